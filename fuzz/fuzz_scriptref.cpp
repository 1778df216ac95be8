// Random reference files through the tree-text reader and the member
// reader: every node hangs below an earlier node one level up, node texts
// carry no indentation or line end, and members carry no line end.
//
// The first byte picks how the rest is read: UTF-8 or Windows-1252 as the
// files are, or raw UTF-16.

#include "platform/TextCodec.h"
#include "platform/TreeText.h"
#include "scripting/script.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    const QString text = (Data[0] & 1) ? QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2)
                                       : platform::DecodeText(bytes);
    const QList<platform::TTreeTextNode> nodes = platform::ReadTreeText(text);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const platform::TTreeTextNode &n = nodes.at(i);
        Check(!n.Text.isEmpty());
        Check(n.Text.at(0) != u' ' && n.Text.at(0) != u'\t');
        Check(!n.Text.contains(u'\r') && !n.Text.contains(u'\n'));
        if (n.Parent < 0) {
            Check(n.Level == 0);
        } else {
            Check(n.Parent < i);
            Check(n.Level == nodes.at(n.Parent).Level + 1);
        }
        if (i > 0)
            Check(n.Level <= nodes.at(i - 1).Level + 1);
    }
    // The first node's members, and the first line's.
    const QString object = nodes.isEmpty() ? text.left(8) : nodes.first().Text;
    for (const QString &m : ReferenceMembers(text, object))
        Check(!m.contains(u'\r') && !m.contains(u'\n'));
    return 0;
}
