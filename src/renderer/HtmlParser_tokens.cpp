// The character and token layer of the page reader, its tables and the value
// readers.

#include "renderer/HtmlParser.h"

#include "platform/StrUtils.h"
#include "platform/StringTable.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <climits>

namespace renderer {

namespace {

// The position of a name is its tag symbol: TagTable maps name to index and TagName maps index
// back, so the order has to match the symbol values. Names placed at EndTagCount or later have no
// end tag symbol, and ReadTag reports their end tags as UnknownSy.
const std::array<const char *, TagCount> TagNames = {
    "HTML", "TITLE", "BODY", "HEAD", "B", "I", "H", "EM", "STRONG", "U", "CITE", "VAR", "TT", "CODE", "KBD",
    "SAMP", "OL", "UL", "DIR", "MENU", "DL", "A", "ADDRESS", "BLOCKQUOTE", "PRE", "CENTER", "TABLE", "TD",
    "TH", "CAPTION", "FORM", "TEXTAREA", "SELECT", "OPTION", "FONT", "SUB", "SUP", "BIG", "SMALL", "P",
    "MAP", "FRAMESET", "NOFRAMES", "SCRIPT", "DIV",
    "LI", "BR", "HR", "DD", "DT", "IMG", "BASE", "TR", "BUTTON", "INPUT", "SELECTED", "BASEFONT", "AREA",
    "FRAME", "PAGE"};

// Names are upper case because ReadAttribute builds the name it looks up from UCh. Up to index 28
// the position is the symbol; from index 30 on the symbol is one less than the position, see
// AttributeTable.
const std::array<const char *, 48> AttributeNames = {
    "HREF", "NAME", "SRC", "ALT", "ALIGN", "TEXT", "BGCOLOR", "LINK", "BACKGROUND", "COLSPAN", "ROWSPAN",
    "BORDER", "CELLPADDING", "CELLSPACING", "VALIGN", "WIDTH", "START", "VALUE", "TYPE", "CHECKBOX",
    "RADIO", "METHOD", "ACTION", "CHECKED", "SIZE", "MAXLENGTH", "COLS", "ROWS", "MULTIPLE", "VALUE",
    "SELECTED", "FACE", "COLOR", "TRANSP", "CLEAR", "ISMAP", "BORDERCOLOR", "USEMAP", "SHAPE", "COORDS",
    "NOHREF", "HEIGHT", "PLAIN", "TARGET", "NORESIZE", "SCROLLING", "HSPACE", "LANGUAGE"};

struct TNamedColor
{
    const char *Name;
    int R, G, B;
};
// Names have to be upper case and at most 10 characters long, since ReadColor compares them with
// the upper-cased value cut to 10.
const std::array<TNamedColor, 16> ColorNames = {{
    {"BLACK", 0, 0, 0},     {"MAROON", 128, 0, 0},   {"GREEN", 0, 128, 0},  {"OLIVE", 128, 128, 0},
    {"NAVY", 0, 0, 128},    {"PURPLE", 128, 0, 128}, {"TEAL", 0, 128, 128}, {"GRAY", 128, 128, 128},
    {"SILVER", 192, 192, 192}, {"RED", 255, 0, 0},   {"LIME", 0, 255, 0},   {"YELLOW", 255, 255, 0},
    {"BLUE", 0, 0, 255},    {"FUCHSIA", 255, 0, 255}, {"AQUA", 0, 255, 255}, {"WHITE", 255, 255, 255},
}};

// Both size tables are indexed by HTML size less one, so size 3 is 12 points in normal text and 10
// in preformatted text.
const std::array<int, 7> NormalSizes = {8, 10, 12, 14, 18, 24, 36};
const std::array<int, 7> PreSizes = {7, 8, 10, 12, 15, 20, 30};

const QHash<QString, int> &TagTable()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (int i = 0; i < TagCount; ++i)
            t.insert(QString::fromLatin1(TagNames[size_t(i)]), i);
        return t;
    }();
    return table;
}

// The second VALUE, at index 29, takes no symbol of its own, so later names move down by one:
// SELECTED at index 30 gets 29 and LANGUAGE at index 47 gets 46. Inserting VALUE again replaces
// its first entry.
const QHash<QString, int> &AttributeTable()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        // the table names VALUE twice (rows 18 and 30); both have one symbol
        for (int i = 0; i < int(AttributeNames.size()); ++i)
            t.insert(QString::fromLatin1(AttributeNames[size_t(i)]), i < 29 ? i : i == 29 ? int(ValueAttr) : i - 1);
        return t;
    }();
    return table;
}

// ASCII letters only. Tag, attribute and entity names are read with this test, so an accented
// letter ends a name.
bool IsLetter(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }
bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }
char16_t AsciiUpper(char16_t C) { return C >= u'a' && C <= u'z' ? char16_t(C - 32) : C; }

// Characters of a text run: CR, 32-37, 39-59, 61, 63 and up.
bool IsRunChar(char16_t C)
{
    return C == 13 || (C >= 32 && C != u'&' && C != u'<' && C != u'>');
}

// Characters that may be split from the next at the end of a run.
bool IsHighSurrogate(char16_t C) { return C >= 0xD800 && C <= 0xDBFF; }

// A decimal integer of 32 bits with an optional sign, else 0.
int DecimalValue(QStringView S)
{
    if (S.isEmpty())
        return 0;
    qsizetype i = 0;
    bool negative = false;
    if (S[0] == u'+' || S[0] == u'-') {
        negative = S[0] == u'-';
        i = 1;
    }
    if (i >= S.size())
        return 0;
    qint64 v = 0;
    for (; i < S.size(); ++i) {
        if (!IsDigit(S[i].unicode()))
            return 0;
        v = v * 10 + (S[i].unicode() - u'0');
        // The limit is one above INT_MAX so that the digits of -2147483648 pass here; without a
        // minus sign the same digits give 0 at the final range check. Stopping inside the loop
        // also keeps a long row of digits from overflowing the 64-bit sum.
        if (v > qint64(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        v = -v;
    return v < INT_MIN || v > INT_MAX ? 0 : int(v);
}

} // namespace

QString TagName(int StartSymbol)
{
    return StartSymbol >= 0 && StartSymbol < TagCount ? QString::fromLatin1(TagNames[size_t(StartSymbol)]) : QString();
}

// ReadTag asks this with the start symbol, for end tags as well. A tag missing from the list still
// has its attributes parsed, but they are thrown away, so a tag that gains an attribute has to be
// added here.
bool TagKeepsAttributes(int S)
{
    switch (S) {
    case BodySy: case PSy: case DivSy: case BRSy: case HSy: case HRSy: case BaseSy: case OLSy: case ULSy:
    case ImageSy: case ASy: case TableSy: case TDSy: case TRSy: case THSy: case CaptionSy: case InputSy:
    case FormSy: case TextAreaSy: case SelectSy: case OptionSy: case FontSy: case BaseFontSy: case MapSy:
    case AreaSy: case FrameSetSy: case FrameSy: case ScriptSy:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Value readers

bool ReadColor(const QString *Value, QColor &Color)
{
    if (!Value || Value->isEmpty())
        return false;
    // Names are tried before hex digits. On any failure the function returns false and leaves
    // Color as the caller set it.
    const QString upper = Value->toUpper().left(10);
    for (const TNamedColor &c : ColorNames)
        if (upper == QLatin1String(c.Name)) {
            Color = QColor(c.R, c.G, c.B);
            return true;
        }
    QString s = *Value;
    const qsizetype hash = s.indexOf(u'#');
    if (hash >= 0)
        s.remove(hash, 1);
    s = s.trimmed();
    // Eight hex digits are the most that fit the 32 bits of v.
    if (s.isEmpty() || s.size() > 8)
        return false;
    quint32 v = 0;
    for (QChar c : s) {
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
                      : (c.unicode() >= u'a' && c.unicode() <= u'f') ? c.unicode() - u'a' + 10
                      : (c.unicode() >= u'A' && c.unicode() <= u'F') ? c.unicode() - u'A' + 10
                                                                       : -1;
        if (d < 0)
            return false;
        v = (v << 4) | quint32(d);
    }
    // The low 24 bits are red, green and blue: "#FF8000" gives 0xFF8000, that is 255, 128, 0. With
    // eight digits the top two are not used.
    Color = QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
    return true;
}

namespace {

// A missing attribute gives an empty string, which matches none of the words its callers compare
// with, so they fall through to their default.
QString AttributeWord(const TAttributeList &Attributes, TAttrSymbol Symbol, int Length)
{
    const TAttribute *a = Attributes.FindAttribute(Symbol);
    return a ? a->Text.toLower().left(Length) : QString();
}

} // namespace

quint8 ReadCellAlign(const TAttributeList &Attributes)
{
    const QString s = AttributeWord(Attributes, AlignAttr, 9);
    return s == u"left" ? 1 : s == u"center" ? 2 : s == u"right" ? 3 : 0;
}

// Default comes back both when the attribute is absent and when its word is unknown.
quint8 ReadCellVAlign(const TAttributeList &Attributes, quint8 Default)
{
    if (!Attributes.Has(VAlignAttr))
        return Default;
    const QString s = AttributeWord(Attributes, VAlignAttr, 9);
    return s == u"top" ? 0 : s == u"middle" ? 1 : s == u"bottom" ? 2 : Default;
}

// Gives the HTML size, 1 to 7, of a size in points: 12 points of normal text give 3. Only exact
// table entries match; anything else gives -1, which the caller has to handle.
int FindFontSize(bool Preformatted, int Points)
{
    for (int i = 0; i < 7; ++i) {
        if (Preformatted && PreSizes[size_t(i)] == Points)
            return i + 1;
        if (NormalSizes[size_t(i)] == Points)
            return i + 1;
    }
    return -1;
}

int FontSizePoints(bool Preformatted, int HtmlSize)
{
    // Sizes out of range go to the nearest end: 0 is taken as 1 (8 points, or 7 preformatted) and
    // 9 as 7 (36 or 30).
    const int i = std::clamp(HtmlSize, 1, 7) - 1;
    return Preformatted ? PreSizes[size_t(i)] : NormalSizes[size_t(i)];
}

// ---------------------------------------------------------------------------
// Sources

THtmlTokenizer::THtmlTokenizer() = default;
THtmlTokenizer::~THtmlTokenizer() = default;

QString TTextSource::Whole() const
{
    // The string starts with undefined contents, so Read has to write each character from 0 up to
    // the size. A negative Length counts as 0.
    QString s(std::max<qsizetype>(0, Length), Qt::Uninitialized);
    if (!s.isEmpty() && Read)
        Read(0, s.size(), s.data());
    return s;
}

TTextSource TextSourceOf(const QString &Text)
{
    TTextSource s;
    s.Length = Text.size();
    // The lambda holds its own QString, which shares the data, so the source stays usable after
    // the caller's string is gone. From and To are not checked and have to lie within Length.
    s.Read = [Text](qsizetype From, qsizetype To, QChar *Out) {
        std::copy(Text.constData() + From, Text.constData() + To, Out);
    };
    return s;
}

void THtmlTokenizer::SetChunkedSource(const TTextSource &Source)
{
    // This has to come first: SetTextSource clears m_chunked as part of its reset and would wipe a
    // source assigned before it.
    SetTextSource(QString());
    m_chunked = Source;
}

// A piece as large as a page's usual screenful many times over, small
// beside a large page.
qsizetype THtmlTokenizer::ChunkLength = 64 * 1024;

bool THtmlTokenizer::NextChunk()
{
    if (!m_chunked.Read || m_pos >= m_chunked.Length)
        return false;
    // The lower bound of 1 makes each piece advance even if ChunkLength is set to 0 or less. A
    // text of 100000 characters comes in pieces of 65536 and 34464 with the default length.
    const qsizetype n = std::min(std::max<qsizetype>(1, ChunkLength), m_chunked.Length - m_pos);
    m_src.resize(n);
    m_chunked.Read(m_pos, m_pos + n, m_src.data());
    // m_pos counts from the start of the whole text and m_base is where the held piece begins, so
    // m_pos - m_base indexes m_src. Both steps belong together: new contents with the old base
    // would read the wrong characters.
    m_base = m_pos;
    return true;
}

// The other setters end up here, so state that must not leak from one text to the next is reset
// here. No character is read yet: Ch keeps its old value until Start is called, and Sy until the
// first token is read.
void THtmlTokenizer::SetTextSource(const QString &Text)
{
    m_src = Text;
    m_chunked = TTextSource();
    m_base = 0;
    m_pos = 0;
    m_pushed = -1;
    m_inComment = false;
    m_scriptPending = false;
    StripComments = true;
    Preformatted = false;
    Attributes.Clear();
}

void THtmlTokenizer::SetFileSource(const QString &FileName)
{
    QFile f(FileName);
    // The exception leaves before SetTextSource runs, so a file that cannot be opened leaves the
    // previous source in place.
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(platform::LoadStr(1001) + u'[' + FileName + u']');
    SetTextSource(platform::DecodeText(f.readAll()));
}

void THtmlTokenizer::SetBufferSource(const char *Buffer, qsizetype Length)
{
    // fromRawData wraps the caller's bytes without copying them, so Buffer has to stay valid while
    // they are decoded. A null Buffer or a Length of 0 or less gives an empty text.
    SetTextSource(Buffer && Length > 0 ? platform::DecodeText(QByteArray::fromRawData(Buffer, Length)) : QString());
}

void THtmlTokenizer::SetStringsSource(const QStringList &Strings)
{
    QString text;
    qsizetype n = 0;
    for (const QString &s : Strings)
        n += s.size() + 1;
    text.reserve(n);
    for (const QString &s : Strings) {
        text += s;
        // Each string gets a line end, the last one too: "ab" and "c" become five characters,
        // which is the sum reserved above.
        text += u'\r';
    }
    SetTextSource(text);
}

void THtmlTokenizer::SetStreamSource(QIODevice *Stream)
{
    QByteArray data;
    if (Stream) {
        // A stream that can seek is read from its beginning, wherever it stood; a sequential one
        // gives only what is still to come. A null Stream gives empty data.
        if (!Stream->isSequential())
            Stream->seek(0);
        data = Stream->readAll();
    }
    SetTextSource(platform::DecodeText(data));
}

void THtmlTokenizer::Start()
{
    NextChar();
}

THtmlTokenizer::TState THtmlTokenizer::SaveState() const
{
    // The values are matched to the fields of TState by position, so a field added or moved there
    // has to be added or moved here, and in RestoreState. The text itself is not saved: a state is
    // only good for the source it was taken from.
    return TState{Ch, UCh, Sy, LexToken, HeadingLevel, Attributes, StripComments, Preformatted, PendingText,
                  m_pos, m_pushed, m_inComment, m_scriptPending};
}

void THtmlTokenizer::RestoreState(const TState &S)
{
    Ch = S.Ch;
    UCh = S.UCh;
    Sy = S.Sy;
    LexToken = S.LexToken;
    HeadingLevel = S.HeadingLevel;
    Attributes = S.Attributes;
    StripComments = S.StripComments;
    Preformatted = S.Preformatted;
    PendingText = S.PendingText;
    // The pushed-back character was read before m_pos, so the position alone would lose it.
    m_pushed = S.Pushed;
    m_inComment = S.InComment;
    m_scriptPending = S.ScriptPending;
    // The piece held is read again from there.
    m_pos = S.Pos;
    if (m_chunked.Read) {
        // With no piece held and m_base equal to m_pos, the next read finds nothing left and
        // NextChunk loads from the restored position. Keeping the old piece could put m_pos before
        // m_base. A whole text needs none of this, as its base stays 0.
        m_src.clear();
        m_base = m_pos;
    }
}

// ---------------------------------------------------------------------------
// Characters

char16_t THtmlTokenizer::ReadRawChar()
{
    if (m_pos - m_base >= m_src.size() && !NextChunk())
        return EofChar;
    const char16_t c = m_src.at(m_pos++ - m_base).unicode();
    if (c == EofChar) {
        // a 26 in the data ends the input
        m_pos = m_base + m_src.size();
        // Going to the end of the whole source, not just of this piece, makes NextChunk refuse
        // from now on, so later reads keep returning EofChar.
        if (m_chunked.Read)
            m_pos = std::max(m_pos, m_chunked.Length);
    }
    return c;
}

// Turns raw characters into the ones the tokens see: CR, LF, CR LF and LF CR each become a single
// 13, and a tab becomes a space. One character of look-ahead may stay in m_pushed, still raw, for
// the next call.
void THtmlTokenizer::ReadCharNormalized()
{
    char16_t c;
    if (m_pushed >= 0) {
        c = char16_t(m_pushed);
        m_pushed = -1;
    } else {
        c = ReadRawChar();
    }
    if (c == 10 || c == 13) {
        const char16_t partner = c == 10 ? 13 : 10;
        const char16_t next = ReadRawChar();
        // Only the opposite character completes a pair. Two LFs in a row therefore give two line
        // ends: the second is pushed back and starts its own.
        if (next != partner)
            m_pushed = next;
        c = 13;
    } else if (c == 9) {
        c = u' ';
    }
    Ch = c;
    UCh = AsciiUpper(c);
    if (c == EofChar && m_inComment) {
        // Cleared before the throw so that a caller that goes on reading gets plain EofChar and
        // not the same error again.
        m_inComment = false;
        throw EParseError(platform::LoadStr(1008));
    }
}

// Passes over "<!>", a comment or another "<!" construct and leaves Ch on its closing ">". The
// loops test no end mark because m_inComment makes ReadCharNormalized throw there.
void THtmlTokenizer::SkipConstruct()
{
    // "<!" has been read
    m_inComment = true;
    ReadCharNormalized();
    if (Ch == u'>') {
        m_inComment = false;
        return;
    }
    const char16_t first = Ch;
    ReadCharNormalized();
    if (first == u'-' && Ch == u'-') {
        int dashes = 0;
        for (;;) {
            ReadCharNormalized();
            if (Ch == u'-') {
                ++dashes;
                continue;
            }
            // A comment closes at two or more dashes, optional blanks and ">", so "-->", "--->"
            // and "-- >" all end it. The dashes of the opening "<!--" are not counted: "<!-->" is
            // still open.
            if (dashes >= 2) {
                while (Ch == u' ' || Ch == 13)
                    ReadCharNormalized();
                if (Ch == u'>')
                    break;
                // A dash found after the blanks may begin a new closing run and counts as its
                // first; "-- ->" does not close, while "-- -->" does.
                dashes = Ch == u'-' ? 1 : 0;
                continue;
            }
            dashes = 0;
        }
    } else {
        while (Ch != u'>')
            ReadCharNormalized();
    }
    m_inComment = false;
}

void THtmlTokenizer::NextChar()
{
    // Most characters are plain text of the piece read now: no line end,
    // tab, end mark or possible comment.
    if (m_pushed < 0) {
        const qsizetype i = m_pos - m_base;
        if (i < m_src.size()) {
            const char16_t c = m_src.constData()[i].unicode();
            // Codes below 32 go to the slow path, which handles tabs, line ends and the end mark.
            // So does "<" while comments are stripped, since the character after it has to be
            // seen.
            if (c >= 32 && (c != u'<' || !StripComments)) {
                ++m_pos;
                Ch = c;
                UCh = AsciiUpper(c);
                return;
            }
        }
    }
    for (;;) {
        ReadCharNormalized();
        if (Ch != u'<' || !StripComments)
            return;
        const char16_t peek = m_pushed >= 0 ? char16_t(m_pushed) : ReadRawChar();
        m_pushed = -1;
        if (peek != u'!') {
            // The character after "<" goes back unprocessed, so a line end or tab there is still
            // normalised by the next call.
            m_pushed = peek;
            return;
        }
        SkipConstruct();
        // reading goes on after the construct's ">"
    }
}

// Moves by NextChar, so blanks on both sides of a stripped comment are passed over as one run.
void THtmlTokenizer::SkipBlanks()
{
    while (Ch == u' ' || Ch == 13)
        NextChar();
}

// ---------------------------------------------------------------------------
// Tokens

void THtmlTokenizer::NextToken()
{
    ++m_tokens;
    // NextScriptToken clears the flag, so this applies only when the caller asked for an ordinary
    // token right after the SCRIPT tag.
    if (m_scriptPending) {
        // a SCRIPT whose handler did not read it
        m_scriptPending = false;
        SkipRawText(u"SCRIPT");
    }
    // The token's text is kept in the room of the last one: most tokens
    // then cost no allocation.
    LexToken.truncate(0);
    if (Ch == EofChar) {
        Sy = EofSy;
        return;
    }
    if (Ch == u'<') {
        ReadTag();
        return;
    }
    if (Ch == u'&') {
        LexToken = ReadEntity();
        Sy = TextSy;
        return;
    }
    try {
        while (IsRunChar(Ch)) {
            // Outside preformatted text a run of spaces and line ends becomes one space: "a",
            // space, line end, space, "b" reads as "a b".
            if (!Preformatted && (Ch == u' ' || Ch == 13)) {
                LexToken += u' ';
                SkipBlanks();
            } else {
                LexToken += QChar(Ch);
                NextChar();
            }
            // A long run is cut at MaxTextRun, but if the cut would fall after a high surrogate
            // one more character is taken, so a pair is not divided between two tokens.
            if (LexToken.size() >= MaxTextRun && !(IsHighSurrogate(LexToken.back().unicode()) && IsRunChar(Ch)))
                break;
        }
    } catch (const EParseError &) {
        // the text read before an unclosed comment is still shown
        Sy = TextSy;
        PendingText = LexToken;
        throw;
    }
    if (!LexToken.isEmpty()) {
        Sy = TextSy;
        return;
    }
    // What gets here is ">" or a control character that no run takes. Reading past it is what
    // keeps the caller's loop moving.
    Sy = OtherCharSy;
    LexToken += QChar(Ch);
    NextChar();
}

void THtmlTokenizer::CollectRun(bool ScriptRun)
{
    Q_UNUSED(ScriptRun);
    // "&" does not stop the run, so entities in text areas and scripts stay as written.
    while (Ch != 13 && Ch != u'<' && Ch != EofChar) {
        LexToken += QChar(Ch);
        NextChar();
        if (LexToken.size() >= MaxTextRun && !(IsHighSurrogate(LexToken.back().unicode()) && Ch != EofChar))
            break;
    }
}

void THtmlTokenizer::NextTextAreaToken()
{
    ++m_tokens;
    LexToken.truncate(0);
    if (Ch == EofChar) {
        Sy = EofSy;
        return;
    }
    if (Ch == 13) {
        Sy = EolSy;
        NextChar();
        return;
    }
    if (Ch == u'<') {
        LexToken += u'<';
        NextChar();
        // The word stops before the blank or ">", which stays in Ch: "<b>" gives the unknown token
        // "<b" and a text token starting with ">". After TextAreaEndSy the rest of the end tag is
        // likewise still to be read.
        while (Ch != u' ' && Ch != 13 && Ch != u'>' && Ch != EofChar && LexToken.size() < MaxTokenText) {
            LexToken += QChar(Ch);
            NextChar();
        }
        if (LexToken.compare(u"</textarea", Qt::CaseInsensitive) == 0) {
            Sy = TextAreaEndSy;
        } else {
            Sy = UnknownSy;
        }
        return;
    }
    Sy = TextSy;
    CollectRun(false);
}

void THtmlTokenizer::NextScriptToken()
{
    ++m_tokens;
    // The script is being read here, so a later NextToken must not skip to another SCRIPT end tag.
    m_scriptPending = false;
    LexToken.truncate(0);
    if (Ch == EofChar) {
        Sy = EofSy;
        return;
    }
    if (Ch == 13) {
        Sy = EolSy;
        NextChar();
        return;
    }
    if (Ch == u'<') {
        LexToken += u'<';
        NextChar();
        // Seven characters are just enough for "/script". With "</scripts>" the eighth is "s" and
        // not ">", so the token is unknown and the script goes on.
        for (int n = 0; n < 7 && (Ch == u'/' || IsLetter(Ch)); ++n) {
            LexToken += QChar(Ch);
            NextChar();
        }
        if (Ch == u'>' && LexToken.compare(u"</script", Qt::CaseInsensitive) == 0) {
            Sy = ScriptEndSy;
            LexToken += u'>';
            NextChar();
        } else {
            Sy = UnknownSy;
        }
        return;
    }
    Sy = TextSy;
    CollectRun(true);
}

// Reads one attribute at Ch and returns false when no letter starts a name, which ends ReadTag's
// loop. It returns true for an attribute it does not keep, as the ones after it still have to be
// read.
bool THtmlTokenizer::ReadAttribute(bool Keep)
{
    // The name and the value are read into rooms kept from one attribute to
    // the next; a kept value then takes one allocation of its own size, and
    // an attribute not kept none.
    SkipBlanks();
    m_attrName.truncate(0);
    while (IsLetter(Ch)) {
        // A name past MaxTokenText is cut but still read to its end; stopping early would make its
        // tail look like another attribute.
        if (m_attrName.size() < MaxTokenText)
            m_attrName += QChar(UCh);
        NextChar();
    }
    if (m_attrName.isEmpty())
        return false;
    TAttribute a;
    a.Symbol = TAttrSymbol(AttributeTable().value(m_attrName, int(UnknownAttr)));
    SkipBlanks();
    // BORDER written without a value, or with an unquoted word as its value, counts as 1; a quoted
    // or numeric value replaces this.
    a.IntValue = a.Symbol == BorderAttr ? 1 : 0;
    QString &value = m_attrValue;
    value.truncate(0);
    if (Ch == u'=') {
        NextChar();
        SkipBlanks();
        if (Ch == u'"' || Ch == u'\'') {
            const char16_t quote = Ch;
            NextChar();
            while (Ch != quote && Ch != EofChar) {
                if (Ch == u'&') {
                    const QString entity = ReadEntity();
                    if (Keep)
                        value += entity;
                    // ReadEntity has already moved past the reference, so another NextChar would
                    // drop a character.
                    continue;
                }
                if (Ch != 13 && Keep)
                    value += QChar(Ch);
                NextChar();
            }
            if (Ch == quote)
                NextChar();
            a.Text = platform::BlankTrimmed(value).toString();
            // A quoted "50%" gives IntValue 50, while Text keeps the percent sign for callers that
            // need to tell the two apart.
            QStringView number(a.Text);
            if (number.endsWith(u'%'))
                number.chop(1);
            a.IntValue = DecimalValue(number);
        } else if (Ch == u'+' || Ch == u'-' || IsDigit(Ch)) {
            while (Ch != u' ' && Ch != 13 && Ch != u'%' && Ch != u'>' && Ch != EofChar) {
                if (Keep)
                    value += QChar(UCh);
                NextChar();
            }
            a.IntValue = DecimalValue(value);
            // The percent sign may stand apart from the number: 50 % gives the Text "50%" and
            // IntValue 50. A value such as 10px has IntValue 0, because DecimalValue takes digits
            // only.
            SkipBlanks();
            if (Ch == u'%') {
                if (Keep)
                    value += u'%';
                NextChar();
            }
            a.Text = QStringView(value).toString();
        } else {
            while (Ch != u' ' && Ch != 13 && Ch != u'>' && Ch != EofChar) {
                if (Keep)
                    value += QChar(Ch);
                NextChar();
            }
            a.Text = QStringView(value).toString();
        }
    }
    if (Keep)
        Attributes.Add(std::move(a));
    return true;
}

void THtmlTokenizer::ReadTag()
{
    // at "<"
    NextChar();
    bool endTag = false;
    if (Ch == u'/') {
        endTag = true;
        NextChar();
    }
    LexToken.truncate(0);
    while (IsLetter(Ch)) {
        if (LexToken.size() < MaxTokenText)
            LexToken += QChar(UCh);
        NextChar();
    }
    const int start = TagTable().value(LexToken, -1);
    if (start < 0 || (endTag && start >= EndTagCount))
        Sy = UnknownSy;
    else
        Sy = endTag ? EndOf(start) : start;
    SkipBlanks();
    HeadingLevel = 0;
    // The name loop stops at a digit, so "<H2>" arrives here as the name H with "2" in Ch. Other
    // headings keep level 0.
    if (start == HSy && Ch >= u'1' && Ch <= u'6') {
        HeadingLevel = Ch - u'0';
        NextChar();
    }
    const bool keep = start >= 0 && TagKeepsAttributes(start) && Sy != UnknownSy;
    // Cleared only for a tag that keeps attributes; after other tags the list still holds those of
    // an earlier tag.
    if (keep)
        Attributes.Clear();
    while (ReadAttribute(keep)) {
    }
    // The attribute loop ends at the first character that starts no name, such as "/" or a digit;
    // the rest of the tag is passed over.
    while (Ch != u'>' && Ch != EofChar)
        NextChar();
    // The content of STYLE is never text of the page; that of SCRIPT goes
    // to a script reader, or is passed over by the next token.
    m_scriptPending = !endTag && start == ScriptSy;
    if (!endTag && LexToken == u"STYLE") {
        const bool strip = StripComments;
        // Stripping has to be off before the ">" is left: otherwise a "<!--" right behind it would
        // be taken as a comment by NextChar, and an unclosed one would throw.
        StripComments = false;
        if (Ch == u'>')
            NextChar();
        StripComments = strip;
        SkipRawText(u"STYLE");
        return;
    }
    if (Ch == u'>')
        NextChar();
}

void THtmlTokenizer::SkipRawText(QStringView EndName)
{
    // Everything up to "</" and the name (any case) followed by no letter,
    // comment marks included; then past that end tag's ">".
    const bool strip = StripComments;
    StripComments = false;
    while (Ch != EofChar) {
        if (Ch != u'<') {
            NextChar();
            continue;
        }
        NextChar();
        // The character is tested again without reading on, since it may itself be the "<" of the
        // end tag, as in "<</style>".
        if (Ch != u'/')
            continue;
        NextChar();
        qsizetype matched = 0;
        // The comparison uses UCh, so EndName has to be given in upper case.
        while (matched < EndName.size() && UCh == EndName[matched].unicode()) {
            NextChar();
            ++matched;
        }
        if (matched == EndName.size() && !IsLetter(Ch)) {
            while (Ch != u'>' && Ch != EofChar)
                NextChar();
            break;
        }
    }
    // Restored before the ">" is left, so that a comment directly after the end tag is stripped as
    // usual.
    StripComments = strip;
    if (Ch == u'>')
        NextChar();
}

QString THtmlTokenizer::ReadEntity()
{
    // at "&"; a reference that names no character stays as written
    QString text = QStringLiteral("&");
    NextChar();
    if (Ch == u'#') {
        text += u'#';
        NextChar();
        bool hex = false;
        if (Ch == u'x' || Ch == u'X') {
            hex = true;
            text += QChar(Ch);
            NextChar();
        }
        QString digits;
        qint64 v = 0;
        for (;;) {
            int d = -1;
            if (IsDigit(Ch))
                d = Ch - u'0';
            else if (hex && Ch >= u'a' && Ch <= u'f')
                d = Ch - u'a' + 10;
            else if (hex && Ch >= u'A' && Ch <= u'F')
                d = Ch - u'A' + 10;
            if (d < 0)
                break;
            digits += QChar(Ch);
            // For "&#65;" v goes 6, 65; "&#x41;" gives 4 * 16 + 1, also 65. The cap keeps a long
            // number from overflowing, while its digits are kept for the text returned when it
            // names no character.
            v = std::min<qint64>(v * (hex ? 16 : 10) + d, qint64(0x110000)); // past every character
            NextChar();
        }
        bool semicolon = false;
        if (Ch == u';') {
            semicolon = true;
            NextChar();
        }
        const QString decoded = digits.isEmpty() ? QString() : ReferencedText(v);
        if (!decoded.isEmpty())
            return decoded;
        return text + digits + (semicolon ? QStringLiteral(";") : QString());
    }
    QString name;
    while (IsLetter(Ch) || IsDigit(Ch)) {
        name += QChar(Ch);
        NextChar();
        if (name.size() > MaxEntityName)
            return text + name; // longer than any name: the rest reads as text
    }
    bool semicolon = false;
    if (Ch == u';') {
        semicolon = true;
        NextChar();
    }
    // A code of 0 means the name is unknown, and the reference comes back as written, with its
    // semicolon if it had one. A code above 0xFFFF becomes two UTF-16 units here.
    if (const char32_t c = EntityCode(name))
        return QString::fromUcs4(&c, 1);
    return text + name + (semicolon ? QStringLiteral(";") : QString());
}

quint8 THtmlTokenizer::ReadParagraphAlign(quint8 Current) const
{
    // An end tag of P carries no alignment of its own. Current also stays when ALIGN is missing or
    // holds another word.
    if (Sy == EndOf(PSy))
        return Current;
    const TAttribute *a = Attributes.FindAttribute(AlignAttr);
    if (!a)
        return Current;
    const QString s = a->Text.toLower().left(10);
    return s == u"left" ? 1 : s == u"center" ? 2 : s == u"right" ? 3 : Current;
}

} // namespace renderer
