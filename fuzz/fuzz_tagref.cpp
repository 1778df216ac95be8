// Random reference files and letter presses through the tag reference's
// reading and search: every press chooses a node that exists (none without
// nodes), its description and insertion texts are made without fault.
//
// The first byte is the number of presses, the next bytes the letters
// pressed (A to Z); the rest is the file.

#include "dialogs/page/Tag.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Stops the run, naming the line of the check that failed.
void Check(bool Condition, int Line = __builtin_LINE())
{
    if (!Condition) {
        fprintf(stderr, "check on line %d failed\n", Line);
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const size_t presses = std::min<size_t>(Data[0] % 16, Size - 1);
    const QByteArray file(reinterpret_cast<const char *>(Data + 1 + presses), qsizetype(Size - 1 - presses));
    const QStringList lines = SplitRefLines(file);
    const QList<TTagRefNode> nodes = ReadTagNodes(lines);
    if (lines.size() < 2)
        Check(nodes.isEmpty());
    for (const TTagRefNode &n : nodes) {
        Check(n.Line >= 0 && n.Line < lines.size());
        Check(lines.at(n.Line).mid(1) == n.Text);
    }
    int selected = -1;
    for (size_t i = 0; i < presses; ++i) {
        const QChar letter(char16_t(u'A' + Data[1 + i] % 26));
        const int chosen = LetterTarget(nodes, selected, letter);
        if (nodes.isEmpty()) {
            Check(chosen == -1);
            continue;
        }
        Check(chosen >= 0 && chosen < nodes.size());
        selected = chosen;
        const QString text = nodes.at(chosen).Text;
        (void)TagDescription(lines, text);
        QString begin;
        QString end;
        SplitTagText(text, begin, end);
        if (!text.startsWith(QLatin1String("<!--")))
            Check(begin + end == text);
        if (!text.startsWith(u'<'))
            Check(begin.isEmpty());
    }
    return 0;
}
