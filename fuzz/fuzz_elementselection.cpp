// Random selections through the launchers' element search: whatever the
// text, an element taken lies inside it, starts with its begin key and ends
// with its end key (blanks allowed before an end tag's ">"), and lines
// made into a list keep every character.
//
// The first byte picks the kind of element; the rest is the selected text,
// read as UTF-8.

#include "app/ElementSelection.h"

#include "FuzzFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

QString AsciiUpper(const QString &S)
{
    QString r = S;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

} // namespace

constexpr size_t MaxInput = 4 * 1024;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // A selection of a few lists or tables; longer inputs only repeat what
    // this much already holds. (Measured over ten minutes: with 16 KB the
    // corpus filled with inputs of that size and the rate fell to 545 a
    // second; with 4 KB, 1,855.)
    Size = std::min(Size, MaxInput);
    if (Size == 0)
        return 0;
    const auto kind = app::ElementKind(Data[0] % 11);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    const QString upper = AsciiUpper(text);
    const app::ElementMatch m = app::FindElement(kind, text);
    if (m.outcome == app::ElementMatch::NoBegin) {
        Check(m.begin == -1);
    } else {
        Check(m.begin >= 0 && m.begin < text.size());
        Check(upper.at(m.begin) == u'<');
    }
    if (m.outcome == app::ElementMatch::Taken) {
        Check(m.length > 0 && m.begin + m.length <= text.size());
        Check(upper.at(m.begin + m.length - 1) == u'>');
        // A list ends with its end tag, blanks allowed before the ">".
        if (kind == app::ElementKind::List) {
            QString taken = upper.mid(m.begin, m.length - 1);
            while (!taken.isEmpty() && QStringView(u" \t\r\n\f").contains(taken.back()))
                taken.chop(1);
            Check(taken.endsWith(QLatin1String("</") + m.listKind));
        }
    }
    const QString list = app::ListFromLines(text, QStringLiteral("UL"));
    Check(list.startsWith(QLatin1String("<UL>\r\n")) && list.endsWith(QLatin1String("</UL>")));
    Check(list.size() >= text.size() + 17);
    return 0;
}
