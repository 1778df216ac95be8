/*
 * Converts text both ways between special characters and HTML entities, building a new string and
 * leaving the caller's text alone. CharsToEntities walks character by character, because it has to
 * know whether it stands inside a comment or an XMP part, and asks EntityOf for each candidate.
 * EntitiesToChars leaps from one "&" to the next and lets EntityAt decide what stands there, by
 * number or by name. The lookup tables are built once, at first use. When the progress callback
 * stops either conversion, the result is the text as given, a count of 0 and Completed false, so a
 * half-converted text never gets out.
 */
#include "app/Entities.h"

#include "app/CharacterBar.h"

#include <QHash>

#include <array>

namespace app {

namespace {

// The Windows-1252 code of C among the codes that have an entity, -1 for
// any other character.
int EntityCode(QChar C)
{
    // From 0xA0 to 0xFF Unicode and Windows-1252 agree, so the character's own value is its code.
    // The trade mark sign lies outside that range and has to be mapped by hand.
    const char16_t u = C.unicode();
    if (u >= 0xA0 && u <= 0xFF)
        return u;
    if (u == 0x2122) // trade mark sign
        return 153;
    return -1;
}

// One row of the name table. A row added here must also keep to the two length limits below and
// must not begin with another row's name, since EntityAt takes the first name that fits.
struct NamedEntity
{
    // Written without the "&" and the ";". Case counts: "ETH" and "eth" are two letters.
    const char *name;
    char16_t character;
};

// The entity names the return to characters knows, with their characters.
const NamedEntity kNamed[] = {
    {"AElig", 198},  {"Aacute", 193}, {"Acirc", 194},  {"Agrave", 192}, {"Aring", 197},  {"Atilde", 195},
    {"Auml", 196},   {"Ccedil", 199}, {"ETH", 208},    {"Eacute", 201}, {"Ecirc", 202},  {"Egrave", 200},
    {"Euml", 203},   {"Iacute", 205}, {"Icirc", 206},  {"Igrave", 204}, {"Iuml", 207},   {"Ntilde", 209},
    {"Oacute", 211}, {"Ocirc", 212},  {"Ograve", 210}, {"Oslash", 216}, {"Otilde", 213}, {"Ouml", 214},
    {"THORN", 222},  {"Uacute", 218}, {"Ucirc", 219},  {"Ugrave", 217}, {"Uuml", 220},   {"Yacute", 221},
    {"aacute", 225}, {"acirc", 226},  {"aelig", 230},  {"agrave", 224}, {"aring", 229},  {"atilde", 227},
    {"auml", 228},   {"ccedil", 231}, {"eacute", 233}, {"ecirc", 234},  {"egrave", 232}, {"eth", 240},
    {"euml", 235},   {"iacute", 237}, {"icirc", 238},  {"igrave", 236}, {"iuml", 239},   {"ntilde", 241},
    {"oacute", 243}, {"ocirc", 244},  {"ograve", 242}, {"oslash", 248}, {"otilde", 245}, {"ouml", 246},
    {"szlig", 223},  {"thorn", 254},  {"uacute", 250}, {"ucirc", 251},  {"ugrave", 249}, {"uuml", 252},
    {"yacute", 253}, {"yuml", 255},   {"reg", 174},    {"copy", 169},
};
// EntityAt tries only names of these lengths, from "ETH" or "reg" up to "Aacute". A longer or
// shorter name put into the table would never be found until these are changed with it.
constexpr int kShortestName = 3;
constexpr int kLongestName = 6;

// The character of numeric entity Code ("&#" and three digits), or a null
// character when the return to characters leaves it alone.
QChar NumericCharacter(int Code)
{
    // Codes 169 and 174 are absent because those two signs are known by name, so "&#169" stays in
    // the text as it is.
    switch (Code) {
    case 145:
    case 146:
        return QChar(u'\'');
    case 147:
    case 148:
        return QChar(u'"');
    case 153:
        return QChar(char16_t(0x2122));
    case 161: case 162: case 163: case 164: case 165: case 166: case 167: case 168:
    case 170: case 171:
    case 176: case 177: case 178: case 179: case 180: case 181: case 182: case 183:
    case 184: case 185: case 186: case 187: case 188: case 189: case 190: case 191:
        return QChar(char16_t(Code));
    default:
        return QChar();
    }
}

const QHash<QString, QChar> &NamedCharacters()
{
    // Filled on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QHash<QString, QChar> table = [] {
        QHash<QString, QChar> t;
        for (const NamedEntity &e : kNamed)
            t.insert(QLatin1String(e.name), QChar(e.character));
        return t;
    }();
    return table;
}

bool IsEntityDigit(QChar C) { return C >= u'0' && C <= u'9'; }

// The entity at Text[At] (an "&"): its length, with the ";" right after it,
// and its character; 0 when no entity of the table starts there.
qsizetype EntityAt(const QString &Text, qsizetype At, QChar &Character)
{
    // The length stays 0 until something matches, and the caller takes 0 as "leave this & alone".
    const qsizetype n = Text.size();
    qsizetype length = 0;
    if (At + 4 < n && Text.at(At + 1) == u'#' && IsEntityDigit(Text.at(At + 2)) && IsEntityDigit(Text.at(At + 3))
        && IsEntityDigit(Text.at(At + 4))) {
        // For "&#153" this gives 1 * 100 + 5 * 10 + 3 = 153, which NumericCharacter turns into the
        // trade mark sign.
        const int code = (Text.at(At + 2).unicode() - u'0') * 100 + (Text.at(At + 3).unicode() - u'0') * 10
                         + (Text.at(At + 4).unicode() - u'0');
        Character = NumericCharacter(code);
        if (!Character.isNull())
            length = 5;
    } else {
        // No name of the table is the start of another, so at most one
        // matches here.
        const QHash<QString, QChar> &names = NamedCharacters();
        // The bound keeps the whole name inside the text: "&reg" as the last four characters still
        // passes, with 3 < 4. For "&eacutes" the lengths 3 to 5 find nothing and 6 finds "eacute",
        // so the length becomes 7 and the "s" stays.
        for (int l = kShortestName; l <= kLongestName && At + l < n; ++l) {
            const auto it = names.constFind(Text.mid(At + 1, l));
            if (it != names.constEnd()) {
                Character = it.value();
                length = 1 + l;
                break;
            }
        }
    }
    // "&eacute;" goes from 7 to 8 here. The test on length keeps a stray ";" from being counted
    // when no entity was found.
    if (length > 0 && At + length < n && Text.at(At + length) == u';')
        ++length;
    return length;
}

} // namespace

QString EntityOf(QChar C)
{
    // The same entities the special-character bar inserts, from code 153 on.
    static const std::array<QString, 256> table = [] {
        // Indexed directly by Windows-1252 code. The entries below 153 stay empty and are not
        // asked for, because EntityCode gives 153, a code from 160 up, or -1.
        std::array<QString, 256> t;
        for (int code = 153; code < 256; ++code)
            t[code] = CharacterEntity(code);
        return t;
    }();
    const int code = EntityCode(C);
    return code >= 0 ? table[code] : QString();
}

TTextRewrite CharsToEntities(const QString &Text, const TProgress &Progress)
{
    TTextRewrite r;
    const qsizetype n = Text.size();
    // With a total of n + 1, no position in the loop amounts to the full 100 percent; that is
    // reported once the work is done.
    TProgressTicker ticker(Progress, n + 1);
    QString out;
    // Room for some growth, as an entity is longer than its character. It is only a guess, and the
    // string grows further when it has to.
    out.reserve(n + n / 16);
    // A character is converted only while both flags are off.
    bool inComment = false;
    bool inXmp = false;
    // Looks through a view, so no part of the text is copied for the comparison, which is
    // case-sensitive.
    auto at = [&](qsizetype i, const char *Mark) { return QStringView(Text).mid(i).startsWith(QLatin1String(Mark)); };
    qsizetype i = 0;
    while (i < n) {
        if (!ticker.At(i)) {
            // What is already in out is dropped and the caller gets the text as it came.
            r.Text = Text;
            r.Count = 0;
            r.Completed = false;
            return r;
        }
        const QChar c = Text.at(i);
        // The marks that open and close the parts left alone; each is taken
        // whole, and what follows it is looked at afresh.
        if (c == u'<' && i + 4 < n) {
            if (at(i + 1, "!--")) {
                inComment = true;
                out += QLatin1String("<!--");
                i += 4;
                continue;
            }
            // Only the start of the tag is matched, so its attributes already count as part of
            // what is left alone.
            if (at(i + 1, "XMP")) {
                inXmp = true;
                out += QLatin1String("<XMP");
                i += 4;
                continue;
            }
        }
        // In "--->" the first "-" does not fit and is copied alone, and the mark is then found one
        // character on. A "-->" that ends the text fails the bound and is copied piece by piece,
        // with the same result, as nothing follows it.
        if (c == u'-' && i + 3 < n) {
            if (Text.at(i + 1) == u'-' && Text.at(i + 2) == u'>') {
                inComment = false;
                out += QLatin1String("-->");
                i += 3;
                continue;
            }
        } else if (c == u'<' && i + 5 < n && at(i + 1, "/XMP>")) {
            inXmp = false;
            out += QLatin1String("</XMP>");
            i += 6;
            continue;
        }
        // The cheap comparison comes before the lookup, so plain ASCII text never reaches the
        // table.
        if (!inComment && !inXmp && c.unicode() >= 0xA0) {
            const QString entity = EntityOf(c);
            // Empty for a character that has no entity, such as a no-break space or half of a
            // surrogate pair; it then falls through and is copied below.
            if (!entity.isEmpty()) {
                out += entity;
                ++r.Count;
                ++i;
                continue;
            }
        }
        out += c;
        ++i;
    }
    if (Progress)
        Progress(100);
    // With nothing converted, out holds the same characters as Text, so Text itself is handed
    // back.
    r.Text = r.Count > 0 ? std::move(out) : Text;
    return r;
}

TTextRewrite EntitiesToChars(const QString &Text, const TProgress &Progress)
{
    TTextRewrite r;
    const qsizetype n = Text.size();
    TProgressTicker ticker(Progress, n + 1);
    QString out;
    qsizetype from = 0; // what is not yet in out begins here
    // The search runs over Text and not over out, so a character just produced is never read again
    // as part of an entity.
    for (qsizetype p = Text.indexOf(u'&'); p >= 0; p = Text.indexOf(u'&', p + 1)) {
        if (!ticker.At(p)) {
            r.Text = Text;
            r.Count = 0;
            r.Completed = false;
            return r;
        }
        QChar character;
        const qsizetype length = EntityAt(Text, p, character);
        // The start of the pending stretch does not move, so this "&" is copied along with what
        // surrounds it.
        if (length == 0)
            continue;
        // Empty only before the first conversion, since each one adds a character. The length of
        // the text is enough, because an entity always shrinks to one character.
        if (out.isEmpty())
            out.reserve(n);
        out.append(QStringView(Text).mid(from, p - from));
        out.append(character);
        ++r.Count;
        from = p + length;
        // The loop adds 1 again, so the search resumes right after the entity. In "a&reg;b" p is 1
        // and the length 5, so from becomes 6, p becomes 5 and the next search starts at 6.
        p = from - 1;
    }
    if (Progress)
        Progress(100);
    if (r.Count == 0) {
        r.Text = Text;
    } else {
        // The stretch after the last entity has not been copied yet.
        out.append(QStringView(Text).mid(from));
        r.Text = std::move(out);
    }
    return r;
}

} // namespace app
