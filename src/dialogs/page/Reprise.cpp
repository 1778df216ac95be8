/*
 * Reads attribute values back out of the text of a tag, converts colours between their written
 * forms and TColor, and quotes values for writing. The attribute readers rest on one search,
 * FindName, and then work on the characters behind the name it found. Colour texts are tried as
 * names first, through a binary search in a sorted table, and only then as hexadecimal digits. The
 * functions keep no state between calls, so they can be called in any order.
 */
#include "dialogs/page/Reprise.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr char16_t Quote = u'"';

// Changes one character into exactly one character, so the upper-cased text keeps the length of
// the original. QString::toUpper does not promise that: it turns the German sharp s into two
// letters, and every position after it would shift.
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
    // The 0 returned outside the text is neither a quote nor a digit, so a scan built on this
    // function ends by itself at the end of the tag.
    return (Index >= 0 && Index < S.size()) ? S.at(Index).unicode() : char16_t(0);
}

// Where Name first stands in Tag upper-cased (ASCII letters only), from 0;
// -1 when absent. Name is compared as given: a lower-case letter in it never
// matches a letter of the tag.
qsizetype FindName(const QString &Name, const QString &Tag)
{
    const qsizetype n = Name.size();
    // Without the first test an empty name would match at position 0 of any tag.
    if (n == 0 || n > Tag.size())
        return -1;
    const char16_t *name = reinterpret_cast<const char16_t *>(Name.constData());
    const char16_t *tag = reinterpret_cast<const char16_t *>(Tag.constData());
    // The last start tried is the one where the name still fits, so tag[i + k] stays inside the
    // text. For WIDTH= in <img width=5> the match is at 5, and the value begins at 5 + 6 = 11.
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
    // Found is what tells an absent name from one that ends the tag, since the text returned is
    // empty in both cases.
    return p >= 0 ? Tag.mid(p + Name.size()) : QString();
}

// The first 8 characters after Name, upper-cased; Found tells whether Name
// is there at all.
QString AlignWindow(const QString &Name, const QString &Tag, bool *Found)
{
    // When Name is absent the text is empty, so the loop below has nothing to do and Found alone
    // carries the result. An opening quote takes one of the 8 places: for "right"> the window is
    // "RIGHT">, all 8 of them used.
    QString t = After(Name, Tag, Found).left(8);
    for (QChar &c : t)
        c = QChar(AsciiUpper(c.unicode()));
    return t;
}

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for any other character, which
// the callers must test before they add it to a number.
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

// The colour names of HTML and CSS, sorted, with their red, green and blue.
struct NamedColor
{
    const char *name;
    quint32 rgb;
};
// NamedColorValue searches this table by halves, so a new entry must be in lower case and stand at
// its place in byte order; out of order, it or its neighbours may no longer be found. The values
// are written 0xRRGGBB, the layout FromRgb takes apart.
constexpr NamedColor ColorNames[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkgrey", 0xA9A9A9}, {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC}, {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B}, {"darkslategray", 0x2F4F4F}, {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969}, {"dimgrey", 0x696969}, {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0}, {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF}, {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080},
    {"green", 0x008000}, {"greenyellow", 0xADFF2F}, {"grey", 0x808080}, {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C}, {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA}, {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD}, {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgray", 0xD3D3D3}, {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE}, {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000}, {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6}, {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399},
    {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
};

// The colour named Name (any case), or -1.
qint64 NamedColorValue(const QString &Name)
{
    // The longest name in the table, lightgoldenrodyellow, has 20 letters. A longer name added to
    // the table needs this limit raised as well.
    if (Name.isEmpty() || Name.size() > 20)
        return -1;
    QByteArray lower(Name.size(), '\0');
    for (qsizetype i = 0; i < Name.size(); ++i) {
        const char16_t c = Name.at(i).unicode();
        // Only ASCII letters pass, which is what makes the narrowing to char and the bit operation
        // below lossless. A digit, a blank or a # ends the search here, so callers trim first.
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return -1;
        // Setting bit 0x20 lowers an ASCII letter and leaves a lower-case one alone: W is 0x57 and
        // becomes 0x77, w.
        lower[i] = char(c | 0x20);
    }
    const auto *end = std::end(ColorNames);
    const auto *it = std::lower_bound(std::begin(ColorNames), end, lower,
                                      [](const NamedColor &A, const QByteArray &B) { return qstrcmp(A.name, B.constData()) < 0; });
    // lower_bound gives the first entry not less than the name, which may be a different name or
    // the end, hence both tests. The result is 64 bits wide so that -1 stays apart from black,
    // whose value is 0.
    return it != end && lower == it->name ? qint64(it->rgb) : -1;
}

// Takes 0xRRGGBB apart, red from the highest byte: 0xFFA500 gives 255, 165, 0.
TColor FromRgb(quint32 Rgb)
{
    return TColor(int((Rgb >> 16) & 0xFF), int((Rgb >> 8) & 0xFF), int(Rgb & 0xFF));
}

} // namespace

QString GetAttributeValue(const QString &Name, const QString &Tag, bool AllowSpaces)
{
    bool found = false;
    const QString r = After(Name, Tag, &found);
    if (!found)
        return QString();
    // Only one opening quote is skipped; a second one directly after it ends the value at once, so
    // that "" reads as empty.
    qsizetype from = r.startsWith(QChar(Quote)) ? 1 : 0;
    qsizetype to = from;
    for (; to < r.size(); ++to) {
        const char16_t c = r.at(to).unicode();
        if (c == Quote || c == u'>')
            break;
        // This test also applies inside quotes: "a b.gif" gives a without AllowSpaces and a b.gif
        // with it.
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
    // At allows i to lie just past the end, as it does when the tag stops right after the name.
    if (At(Tag, i) == Quote)
        ++i;
    // The digits that follow, as long as the number they make is still an
    // Integer; whatever else comes (or the end of the tag) ends it.
    qint64 value = 0;
    for (char16_t c = At(Tag, i); IsAsciiDigit(c); c = At(Tag, ++i)) {
        // value is at most the largest int before each step, so ten times it plus a digit cannot
        // overflow 64 bits.
        const qint64 next = value * 10 + (c - u'0');
        // The digit that would go too far is dropped together with those after it, and the number
        // read so far stands: 99999999999 gives 999999999.
        if (next > std::numeric_limits<int>::max())
            break;
        value = next;
    }
    return int(value);
}

bool IsAttributePercent(const QString &Name, const QString &Tag)
{
    const qsizetype p = FindName(Name, Tag);
    // The same answer as for a value with a percent sign, so a caller that must know whether the
    // attribute is there has to ask another way, for instance GetAttributeNumber, which gives -1.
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
    // The tag ended with neither a percent sign nor a blank, as in WIDTH=50>, so the value is a
    // plain number.
    return false;
}

quint8 GetVAlignValue(const QString &Name, const QString &Tag)
{
    bool found = false;
    const QString t = AlignWindow(Name, Tag, &found);
    // An absent attribute and an unknown keyword both give 0, so the result does not tell them
    // apart.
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

// The numbers here differ from those of GetAlignIndex: CENTER is 2 here and 1 there, RIGHT is 3
// here and 2 there. A result of one must not be used where the other is expected. 255 stands for
// no known keyword, and LEFT has a number of its own.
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

// LEFT is not looked for: it falls through to 0 together with an absent name and an unknown
// keyword, so that each tag yields an index from 0 to 2.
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
    // Each round starts on an opening quote. An absent name leaves r empty, so the loop does not
    // run and found needs no test.
    while (i < r.size() && r.at(i) == QChar(Quote)) {
        ++i;
        qsizetype end = r.indexOf(QChar(Quote), i);
        // An item without its closing quote runs to the end of the tag. i then becomes one more
        // than the size, which both loop conditions stand.
        if (end < 0)
            end = r.size();
        items.append(r.mid(i, end - i));
        // For "Arial","Times" the first item is taken from 1 to 6, i goes to 7, the comma is
        // skipped, and the next round starts on the quote at 8.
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
    // A colour name, or the short form of three digits, reads as the
    // browsers read it.
    const qint64 named = NamedColorValue(S.trimmed());
    if (named >= 0)
        return FromRgb(quint32(named));
    const QString v = S.startsWith(u'#') ? S.mid(1) : S;
    // The short form needs each digit doubled, which ReadColorValue does: #F80 becomes FF8800. If
    // it holds something other than digits, the code goes on and ends in black below.
    if (S.startsWith(u'#') && v.size() == 3) {
        bool ok = false;
        const TColor c = ReadColorValue(S, &ok);
        if (ok)
            return c;
    }
    // Blue, green and red digits in that order make one hexadecimal number
    // with red in its lowest byte.
    const QString hex = v.mid(4, 2) + v.mid(2, 2) + v.mid(0, 2);
    // For #FF8000 the reordered digits are 0080FF, so the lowest byte gives red FF, the next green
    // 80 and the highest blue 00. At most six digits are taken, which fit in 32 bits.
    quint32 bgr = 0;
    for (const QChar c : hex) {
        const int d = HexDigit(c.unicode());
        if (d < 0)
            return TColor(0, 0, 0);
        bgr = bgr * 16 + quint32(d);
    }
    return TColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

bool IsColorName(const QString &Name)
{
    return NamedColorValue(Name) >= 0;
}

TColor ReadColorValue(const QString &Value, bool *Ok)
{
    // Cleared before anything is read, so each early return reports failure; only the two
    // successful ends set it.
    if (Ok)
        *Ok = false;
    const QString v = Value.trimmed();
    const qint64 named = NamedColorValue(v);
    if (named >= 0) {
        if (Ok)
            *Ok = true;
        return FromRgb(quint32(named));
    }
    const QString digits = v.startsWith(u'#') ? v.mid(1) : v;
    // Three digits count only with the # in front. Any other length is refused, where
    // HexColorToColor would still make a colour of it.
    if (digits.size() != 6 && !(digits.size() == 3 && v.startsWith(u'#')))
        return TColor();
    quint32 rgb = 0;
    for (const QChar c : digits) {
        const int d = HexDigit(c.unicode());
        if (d < 0)
            return TColor();
        rgb = rgb * 16 + quint32(d);
        // The short form counts each digit twice: #F80 grows through FF and FF88 to FF8800.
        if (digits.size() == 3)
            rgb = rgb * 16 + quint32(d);
    }
    if (Ok)
        *Ok = true;
    return FromRgb(rgb);
}

QString ColorValueText(const TColor &Color, const QString &AsRead)
{
    bool ok = false;
    const TColor read = ReadColorValue(AsRead, &ok);
    // Both validity tests are needed: an invalid QColor has the RGB value of black, so without
    // them an unreadable text would pass for black. rgb() leaves transparency out of the
    // comparison. With AsRead Red, pure red gives Red back, while 255, 165, 0 gives #FFA500.
    if (ok && Color.isValid() && read.rgb() == Color.rgb())
        return AsRead;
    if (!Color.isValid())
        return QString();
    // Each part is padded to two digits, so 0 is written 00 and the text has the six digits
    // ReadColorValue asks for.
    return QStringLiteral("#%1%2%3")
        .arg(Color.red(), 2, 16, QLatin1Char('0'))
        .arg(Color.green(), 2, 16, QLatin1Char('0'))
        .arg(Color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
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
    // Trimming comes after the line breaks are gone, so blanks that stood before a final break are
    // removed too. Breaks are dropped, not replaced: two words parted only by a break run
    // together.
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

// The value is escaped before the outer quotes are added; the other way round these would be
// turned into &quot; as well.
QString QuoteValue(const QString &Value) { return QChar(Quote) + EscapeQuotes(Value) + QChar(Quote); }

QString PlainValue(const QString &Value)
{
    // Written bare, an empty value would leave nothing after the equals sign, and a reader could
    // take what follows in the tag for the value.
    if (Value.isEmpty())
        return QuoteValue(Value);
    // One such character is enough to quote the whole value: 50% stays as it is, while a name with
    // a blank in it is quoted.
    for (const QChar c : Value)
        if (c.isSpace() || c == u'"' || c == u'\'' || c == u'`' || c == u'=' || c == u'<' || c == u'>')
            return QuoteValue(Value);
    return Value;
}

QString UnescapeQuotes(const QString &Value)
{
    // Only the exact lower-case spelling &quot; is turned back; other entities stay as they are.
    QString r = Value;
    return r.replace(QLatin1String("&quot;"), QChar(Quote));
}
