#include "dialogs/page/Reprise.h"

#include <limits>

namespace {

constexpr char16_t Quote = u'"';

char16_t AsciiUpper(char16_t C)
{
    return (C >= u'a' && C <= u'z') ? char16_t(C - (u'a' - u'A')) : C;
}

bool IsAsciiDigit(char16_t C)
{
    return C >= u'0' && C <= u'9';
}

// The character at Index, or 0 past either end of the text.
char16_t At(const QString &S, qsizetype Index)
{
    return (Index >= 0 && Index < S.size()) ? S.at(Index).unicode() : char16_t(0);
}

// Where Name first stands in Tag upper-cased (ASCII letters only), from 0;
// -1 when absent. Name is compared as given: a lower-case letter in it never
// matches a letter of the tag.
qsizetype FindName(const QString &Name, const QString &Tag)
{
    const qsizetype n = Name.size();
    if (n == 0 || n > Tag.size())
        return -1;
    const char16_t *name = reinterpret_cast<const char16_t *>(Name.constData());
    const char16_t *tag = reinterpret_cast<const char16_t *>(Tag.constData());
    for (qsizetype i = 0, last = Tag.size() - n; i <= last; ++i) {
        qsizetype k = 0;
        while (k < n && AsciiUpper(tag[i + k]) == name[k])
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

// The text after Name, or a null string when Name is absent.
QString After(const QString &Name, const QString &Tag, bool *Found)
{
    const qsizetype p = FindName(Name, Tag);
    *Found = p >= 0;
    return p >= 0 ? Tag.mid(p + Name.size()) : QString();
}

// The first 8 characters after Name, upper-cased; Found tells whether Name
// is there at all.
QString AlignWindow(const QString &Name, const QString &Tag, bool *Found)
{
    QString t = After(Name, Tag, Found).left(8);
    for (QChar &c : t)
        c = QChar(AsciiUpper(c.unicode()));
    return t;
}

int HexDigit(char16_t C)
{
    if (C >= u'0' && C <= u'9')
        return C - u'0';
    if (C >= u'A' && C <= u'F')
        return C - u'A' + 10;
    if (C >= u'a' && C <= u'f')
        return C - u'a' + 10;
    return -1;
}

} // namespace

QString GetAttributeValue(const QString &Name, const QString &Tag, bool AllowSpaces)
{
    bool found = false;
    const QString r = After(Name, Tag, &found);
    if (!found)
        return QString();
    qsizetype from = r.startsWith(QChar(Quote)) ? 1 : 0;
    qsizetype to = from;
    for (; to < r.size(); ++to) {
        const char16_t c = r.at(to).unicode();
        if (c == Quote || c == u'>')
            break;
        if (!AllowSpaces && (c == u' ' || c == u'\n' || c == u'\r'))
            break;
    }
    return r.mid(from, to - from);
}

int GetAttributeNumber(const QString &Name, const QString &Tag)
{
    const qsizetype p = FindName(Name, Tag);
    if (p < 0)
        return -1;
    qsizetype i = p + Name.size();
    if (At(Tag, i) == Quote)
        ++i;
    // The digits that follow, as long as the number they make is still an
    // Integer; whatever else comes (or the end of the tag) ends it.
    qint64 value = 0;
    for (char16_t c = At(Tag, i); IsAsciiDigit(c); c = At(Tag, ++i)) {
        const qint64 next = value * 10 + (c - u'0');
        if (next > std::numeric_limits<int>::max())
            break;
        value = next;
    }
    return int(value);
}

bool IsAttributePercent(const QString &Name, const QString &Tag)
{
    const qsizetype p = FindName(Name, Tag);
    if (p < 0)
        return true;
    // From the start of the name itself: a name passed with a leading blank
    // stops at once.
    for (qsizetype i = p; i < Tag.size(); ++i) {
        const char16_t c = Tag.at(i).unicode();
        if (c == u'%')
            return true;
        if (c == u' ')
            return false;
    }
    return false;
}

quint8 GetVAlignValue(const QString &Name, const QString &Tag)
{
    bool found = false;
    const QString t = AlignWindow(Name, Tag, &found);
    if (!found)
        return 0;
    if (t.contains(QLatin1String("BOTTOM")))
        return 2;
    if (t.contains(QLatin1String("TOP")))
        return 1;
    if (t.contains(QLatin1String("BASELINE")))
        return 3;
    return 0;
}

quint8 GetAlignValue(const QString &Name, const QString &Tag)
{
    bool found = false;
    const QString t = AlignWindow(Name, Tag, &found);
    if (!found)
        return 255;
    if (t.contains(QLatin1String("RIGHT")))
        return 3;
    if (t.contains(QLatin1String("LEFT")))
        return 1;
    if (t.contains(QLatin1String("CENTER")))
        return 2;
    return 255;
}

quint8 GetAlignIndex(const QString &Name, const QString &Tag)
{
    bool found = false;
    const QString t = AlignWindow(Name, Tag, &found);
    if (!found)
        return 0;
    if (t.contains(QLatin1String("RIGHT")))
        return 2;
    if (t.contains(QLatin1String("CENTER")))
        return 1;
    return 0;
}

QStringList GetAttributeList(const QString &Name, const QString &Tag)
{
    QStringList items;
    bool found = false;
    const QString r = After(Name, Tag, &found);
    qsizetype i = 0;
    while (i < r.size() && r.at(i) == QChar(Quote)) {
        ++i;
        qsizetype end = r.indexOf(QChar(Quote), i);
        if (end < 0)
            end = r.size();
        items.append(r.mid(i, end - i));
        i = end + 1;
        while (i < r.size() && (r.at(i) == u' ' || r.at(i) == u','))
            ++i;
    }
    return items;
}

TColor HexColorToColor(const QString &S)
{
    if (S.isEmpty())
        return clNone;
    const QString v = S.startsWith(u'#') ? S.mid(1) : S;
    // Blue, green and red digits in that order make one hexadecimal number
    // with red in its lowest byte. Short values give short pairs: "#FFF"
    // reads as FFF, that is red FF and green 0F.
    const QString hex = v.mid(4, 2) + v.mid(2, 2) + v.mid(0, 2);
    quint32 bgr = 0;
    for (const QChar c : hex) {
        const int d = HexDigit(c.unicode());
        if (d < 0)
            return TColor(0, 0, 0);
        bgr = bgr * 16 + quint32(d);
    }
    return TColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString ExtractQuotedValue(const QString &Name, const QString &S)
{
    Q_UNUSED(Name);
    const qsizetype from = S.startsWith(QChar(Quote)) ? 1 : 0;
    for (qsizetype i = from; i < S.size(); ++i) {
        const char16_t c = S.at(i).unicode();
        if (c == Quote || c == u'>')
            return S.mid(from, i + 1 - from);
    }
    return QString();
}

QString RemoveLineBreaks(const QString &S)
{
    QString r;
    r.reserve(S.size());
    for (const QChar c : S)
        if (c != u'\r' && c != u'\n')
            r.append(c);
    qsizetype end = r.size();
    while (end > 0 && r.at(end - 1) == u' ')
        --end;
    r.truncate(end);
    return r;
}

QString EscapeQuotes(const QString &Value)
{
    QString r = Value;
    return r.replace(QChar(Quote), QLatin1String("&quot;"));
}

QString QuoteValue(const QString &Value) { return QChar(Quote) + EscapeQuotes(Value) + QChar(Quote); }
