// Random page text through the whole-text rewrites: the entity conversions
// both ways, tag compression, tag stripping and replace all. None fails or
// reads past the text, and each result keeps the rules it promises.
//
// The first byte chooses whether the rest is read as UTF-8 or as raw UTF-16
// (so that lone surrogates and every Windows-1252 sign reach the rewrites)
// and the options of replace all; the text's first line is the text to find
// and its second line the replacement.

#include "app/Entities.h"
#include "app/FindReplace.h"
#include "app/TagCompression.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace app;

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Longer inputs only repeat what this much already holds.
    if (Size > 16 * 1024)
        return 0;
    if (Size == 0)
        return 0;
    const uint8_t selector = Data[0];
    const char *rest = reinterpret_cast<const char *>(Data + 1);
    const qsizetype restSize = qsizetype(Size - 1);
    const QString text = (selector & 0x80) ? QString(reinterpret_cast<const QChar *>(rest), restSize / 2)
                                           : QString::fromUtf8(rest, restSize);

    // To entities: nothing converted leaves the text as it was; the text
    // grows by at least 3 characters per conversion; without an "&" of its
    // own, the return to characters gives the text back.
    const TTextRewrite forward = CharsToEntities(text);
    Check(forward.Completed && forward.Count >= 0);
    Check(forward.Count > 0 || forward.Text == text);
    Check(forward.Text.size() >= text.size() + 3 * forward.Count);
    if (!text.contains(u'&')) {
        const TTextRewrite back = EntitiesToChars(forward.Text);
        Check(back.Text == text);
        Check(back.Count == forward.Count);
    }

    // To characters: each conversion takes at least 3 characters away.
    const TTextRewrite reverse = EntitiesToChars(text);
    Check(reverse.Completed);
    Check(reverse.Count > 0 || reverse.Text == text);
    Check(reverse.Text.size() <= text.size() - 3 * reverse.Count);

    // Compression never lengthens; a text without blanks or line breaks is
    // left alone.
    const TTextRewrite compressed = CompressTags(text);
    Check(compressed.Completed && compressed.Text.size() <= text.size());
    if (!text.contains(u' ') && !text.contains(u'\r') && !text.contains(u'\n'))
        Check(compressed.Text == text);

    // Stripping leaves no "<" followed by a ">".
    const QString stripped = StripTags(text);
    Check(stripped.size() <= text.size());
    const qsizetype open = stripped.indexOf(u'<');
    Check(open < 0 || stripped.indexOf(u'>', open) < 0);
    Check(text.contains(u'<') || stripped == text);

    // Replace all: the length changes by the replacements made.
    const QStringList lines = text.split(u'\n');
    const QString find = lines.value(0);
    const QString replacement = lines.value(1);
    const TTextRewrite replaced = ReplaceAllInText(text, find, replacement, selector & 1, selector & 2);
    Check(replaced.Completed);
    Check(replaced.Text.size() == text.size() + replaced.Count * (replacement.size() - find.size()));
    Check(replaced.Count > 0 || replaced.Text == text);
    if (!find.isEmpty())
        Check(replaced.Count >= 1); // the first line is itself an occurrence
    return 0;
}
