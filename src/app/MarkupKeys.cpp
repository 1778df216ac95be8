/*
 * Finds markup keys in page text and turns them into offsets and spans. The matcher MatchLength
 * walks key and text side by side from one fixed position; MarkupKeyAt asks it about a single
 * place, and FindMarkupKey tries it wherever the key's first character occurs. The element
 * functions combine such matches with TagEnd, which supplies the position of a start tag's ">". No
 * state is kept between calls.
 */
#include "app/MarkupKeys.h"

#include "app/ElementSelection.h"

namespace app {

namespace {

// One code unit in gives one code unit out, so folding case cannot shift an offset.
char16_t AsciiUpper(char16_t C)
{
    return (C >= u'a' && C <= u'z') ? char16_t(C - (u'a' - u'A')) : C;
}

bool IsWhite(char16_t C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

bool IsNameChar(char16_t C)
{
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || (C >= u'0' && C <= u'9');
}

// How many characters of Text from At the key covers, or -1.
qsizetype MatchLength(const QString &Text, const QString &Key, qsizetype At)
{
    const qsizetype n = Text.size();
    const qsizetype keySize = Key.size();
    if (keySize == 0 || At < 0 || At >= n)
        return -1;
    const char16_t *text = reinterpret_cast<const char16_t *>(Text.constData());
    const char16_t *key = reinterpret_cast<const char16_t *>(Key.constData());
    qsizetype t = At;
    bool inTag = false;  // after a "<" of the key, before its ">"
    bool quoted = false; // inside a double-quoted value of that tag
    bool inName = false; // in the tag's name, right after "<" or "</"
    for (qsizetype k = 0; k < keySize; ++k) {
        const char16_t c = key[k];
        // A blank needs at least one white character in the text, and a run of blanks in the key
        // counts as one. The key "<META NAME" matches "<META", CR, LF, two blanks, "NAME" and
        // covers 13 characters.
        if (inTag && !quoted && c == u' ') {
            if (t >= n || !IsWhite(text[t]))
                return -1;
            while (t < n && IsWhite(text[t]))
                ++t;
            while (k + 1 < keySize && key[k + 1] == u' ')
                ++k;
            inName = false;
            continue;
        }
        // The key "<TITLE>" on "<TITLE", line feed, ">" returns 8, one more than the key's own
        // size.
        if (inTag && !quoted && c == u'>') {
            while (t < n && IsWhite(text[t]))
                ++t;
            if (t >= n || text[t] != u'>')
                return -1;
            ++t;
            inTag = inName = false;
            continue;
        }
        if (t >= n || AsciiUpper(text[t]) != AsciiUpper(c))
            return -1;
        ++t;
        if (c == u'<' && !quoted) {
            inTag = inName = true;
            continue;
        }
        if (inTag && c == u'"')
            quoted = !quoted;
        // The "/" right after "<" keeps the name open, so "</HEAD" is held to a whole name as
        // "<HEAD" is. Reading key[k - 1] needs no check: inName is set only after a "<", so k is
        // at least 1 here.
        if (inName && !IsNameChar(c) && !(c == u'/' && key[k - 1] == u'<'))
            inName = false;
    }
    // A name that ends the key ends in the text.
    if (inName && IsNameChar(key[keySize - 1]) && t < n && !IsWhite(text[t]) && text[t] != u'>' && text[t] != u'/')
        return -1;
    return t - At;
}

} // namespace

bool IsMarkupKey(const QString &Key) { return Key.contains(u'<'); }

MarkupMatch MarkupKeyAt(const QString &Text, const QString &Key, qsizetype At)
{
    if (!IsMarkupKey(Key)) {
        if (At >= 0 && !Key.isEmpty() && QStringView(Text).mid(At).startsWith(Key, Qt::CaseInsensitive))
            return MarkupMatch{At, Key.size()};
        return MarkupMatch();
    }
    const qsizetype length = MatchLength(Text, Key, At);
    return length < 0 ? MarkupMatch() : MarkupMatch{At, length};
}

MarkupMatch FindMarkupKey(const QString &Text, const QString &Key, qsizetype From)
{
    if (Key.isEmpty())
        return MarkupMatch();
    From = std::max<qsizetype>(From, 0);
    if (!IsMarkupKey(Key)) {
        const qsizetype p = Text.indexOf(Key, From, Qt::CaseInsensitive);
        return p < 0 ? MarkupMatch() : MarkupMatch{p, Key.size()};
    }
    // A key may begin with text before its "<", so candidates are found by its first character in
    // either case.
    const QChar first = Key.at(0);
    for (qsizetype p = Text.indexOf(first, From, Qt::CaseInsensitive); p >= 0;
         p = Text.indexOf(first, p + 1, Qt::CaseInsensitive)) {
        const qsizetype length = MatchLength(Text, Key, p);
        if (length >= 0)
            return MarkupMatch{p, length};
    }
    return MarkupMatch();
}

QList<qsizetype> MarkupKeyStarts(const QString &Text, const QString &Key)
{
    QList<qsizetype> starts;
    // The next search starts one past the match's start, not its end, which is what lets matches
    // overlap.
    for (MarkupMatch m = FindMarkupKey(Text, Key); m.found(); m = FindMarkupKey(Text, Key, m.at + 1))
        starts.append(m.at);
    return starts;
}

qsizetype StartTagEndOf(const QString &Text, const QString &Name)
{
    const MarkupMatch m = FindMarkupKey(Text, u'<' + Name);
    if (!m.found())
        return -1;
    const qsizetype e = TagEnd(Text, m.at);
    return e < 0 ? -1 : e + 1;
}

ElementSpan FindElementSpan(const QString &Text, const QString &Name)
{
    ElementSpan s;
    const MarkupMatch open = FindMarkupKey(Text, u'<' + Name);
    if (!open.found())
        return s;
    const qsizetype gt = TagEnd(Text, open.at);
    if (gt < 0)
        return s;
    // The search begins after the start tag. The first end tag wins, so in "<B>a<B>b</B>c</B>" the
    // span stops at the inner "</B>".
    const MarkupMatch close = FindMarkupKey(Text, QLatin1String("</") + Name + u'>', gt + 1);
    if (!close.found())
        return s;
    // The fields are filled only once both tags are known, so a half-found element still reports
    // found() as false.
    s.begin = open.at;
    s.contentBegin = gt + 1;
    s.contentEnd = close.at;
    s.end = close.end();
    return s;
}

} // namespace app
