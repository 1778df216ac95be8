/*
 * Works out where a search has to look and replaces text throughout a string. FindFrom never sees
 * the document: it picks one or two ranges and leaves the looking to the callback, while the
 * caller keeps the caret, the starting point and the pending wrap between calls. ReplaceAllInText
 * copies the stretches between matches into a new string.
 */
#include "app/FindReplace.h"

#include "platform/CharClass.h"

namespace app {

TFindStep FindFrom(int Caret, int TextLength, bool Globally, int SearchStart, bool WrapPending,
                   const TRangeFinder &Find)
{
    TFindStep step;
    // With the caret at 40, a start at 30 and a length of 100, a pending wrap searches 40 to 100
    // and then 0 to 30. Once the wrap is done, the end is 30.
    const int end = (Globally && !WrapPending) ? SearchStart : TextLength;
    if (end > Caret)
        step.Found = Find(Caret, end);
    if (step.Found < 0 && Globally && WrapPending) {
        // Set even when the second range is empty or holds nothing, so the caller can clear its
        // pending wrap.
        step.Wrapped = true;
        if (SearchStart > 0)
            step.Found = Find(0, SearchStart);
    }
    return step;
}

TTextRewrite ReplaceAllInText(const QString &Text, const QString &Find, const QString &Replacement, bool WholeWord,
                              bool CaseSensitive, const TProgress &Progress)
{
    TTextRewrite r;
    // An empty Find would match at every position and the loop, moving on by m = 0, would never
    // end.
    if (Find.isEmpty() || Text.size() < Find.size()) {
        r.Text = Text;
        return r;
    }
    const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype n = Text.size();
    const qsizetype m = Find.size();
    TProgressTicker ticker(Progress, n + 1);
    QString out;
    qsizetype from = 0; // what is not yet in out begins here
    // Searching Text and not out keeps a replacement that contains Find from being replaced again.
    // Matches do not overlap: "aa" is found once in "aaa".
    for (qsizetype p = Text.indexOf(Find, 0, cs); p >= 0; p = Text.indexOf(Find, p + m, cs)) {
        if (!ticker.At(p)) {
            r.Text = Text;
            r.Count = 0;
            r.Completed = false;
            return r;
        }
        if (WholeWord) {
            // The edges of the text count as word boundaries. "cat" in "cats" is refused because
            // of the "s" after it.
            const bool before = p > 0 && platform::IsLetterOrDigit(Text.at(p - 1));
            const bool after = p + m < n && platform::IsLetterOrDigit(Text.at(p + m));
            if (before || after)
                continue; // stays in the text as it stands
        }
        if (out.isEmpty())
            out.reserve(n + (Replacement.size() > m ? n / 8 : 0));
        out.append(QStringView(Text).mid(from, p - from));
        out.append(Replacement);
        from = p + m;
        ++r.Count;
    }
    if (r.Count == 0) {
        r.Text = Text;
    } else {
        out.append(QStringView(Text).mid(from));
        r.Text = std::move(out);
    }
    if (Progress)
        Progress(100);
    return r;
}

bool SelectionMatches(const QString &Selected, const QString &Find, bool CaseSensitive)
{
    return Selected.compare(Find, CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

} // namespace app
