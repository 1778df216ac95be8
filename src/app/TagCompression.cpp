/*
 * Rewrites a text in one pass from left to right, either squeezing the white space between tags or
 * dropping the tags.
 */
#include "app/TagCompression.h"

namespace app {

TTextRewrite CompressTags(const QString &Text, const TProgress &Progress)
{
    TTextRewrite r;
    const qsizetype n = Text.size();
    TProgressTicker ticker(Progress, n);
    QString out;
    out.reserve(n);
    bool inTag = false;
    bool inBrace = false;
    bool afterBlank = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (!ticker.At(i)) {
            // A stopped run hands back the whole original, not the part done so far.
            r.Text = Text;
            r.Completed = false;
            return r;
        }
        const QChar c = Text.at(i);
        switch (c.unicode()) {
        case u'<': inTag = true; break;
        case u'>': inTag = false; break;
        case u'{': inBrace = true; break;
        case u'}': inBrace = false; break;
        default: break;
        }
        // The "<" or "{" has already set its flag and is copied here; a closing ">" or "}" goes on
        // below and, not being blank, ends the run.
        if (inTag || inBrace) {
            out += c;
            continue;
        }
        const bool blank = c == u' ';
        const bool lineEnd = c == u'\r' || c == u'\n';
        if (!blank && !lineEnd) {
            out += c;
            afterBlank = false;
        } else if (!afterBlank) {
            // In "a", CR, LF, "b" the CR only opens the run and the LF then adds the blank, giving
            // "a b".
            afterBlank = true;
            if (blank)
                out += c;
        } else if (c == u'\n') {
            out += u' ';
        }
    }
    if (Progress)
        Progress(100);
    r.Text = std::move(out);
    return r;
}

QString StripTags(const QString &Text)
{
    QString r;
    r.reserve(Text.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype open = Text.indexOf(u'<', from);
        if (open < 0)
            break;
        r.append(QStringView(Text).mid(from, open - from));
        const qsizetype close = Text.indexOf(u'>', open + 1);
        if (close < 0) {
            from = open; // the "<" and all after it stay
            break;
        }
        from = close + 1;
    }
    r.append(QStringView(Text).mid(from));
    return r;
}

} // namespace app
