// Random template bytes to the text put into a page's head: text is refused
// only when it holds a NUL; what is kept is whole lines, each ended by
// CR LF, with no other line end left.

#include "scripting/ScriptGenerator.h"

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
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    QString text;
    const bool ok = scripting::TemplateText(bytes, text);
    Check(ok == !bytes.contains('\0'));
    if (!ok) {
        Check(text.isEmpty());
        return 0;
    }
    // A template of no text (a byte-order mark alone) inserts nothing.
    if (text.isEmpty())
        return 0;
    Check(text.endsWith(QLatin1String("\r\n")));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r')
            Check(i + 1 < text.size() && text.at(i + 1) == u'\n');
        if (text.at(i) == u'\n')
            Check(i > 0 && text.at(i - 1) == u'\r');
    }
    return 0;
}
