/*
 * Turns rich text (RTF) bytes into UTF-16 text, runs that give a length and a format index, and a
 * list of the distinct formats. ReadRtf empties the result and starts a Reader, whose Run loop
 * splits the data into plain stretches, braces, control words and hex bytes and passes them to the
 * methods that write text, switch formats or fill the tables. The current state is copied to a
 * stack at an opening brace and restored at the closing one. Font and colour tables must come
 * before the text that uses them, because a format's name and colour are looked up once, when it
 * is first used.
 */
#include "platform/RtfReader.h"

#include "platform/TextCodec.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

// Each open group keeps a copy of the state on the stack; the opening brace that would make 4097
// ends the read with an error.
constexpr int kMaximumDepth = 4096;

// Decodes all 256 byte values once, at first use, so that text later costs one lookup a byte. This
// relies on the decoder giving exactly one UTF-16 unit for each byte.
const std::array<char16_t, 256> &Windows1252Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString decoded = DecodeWindows1252(all);
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = decoded.at(i).unicode();
        return t;
    }();
    return table;
}

// Bytes that are text as they stand (all but \ { } and the line ends).
const std::array<bool, 256> &PlainBytes()
{
    static const std::array<bool, 256> plain = [] {
        std::array<bool, 256> t{};
        t.fill(true);
        for (uchar c : {uchar('\\'), uchar('{'), uchar('}'), uchar('\r'), uchar('\n')})
            t[c] = false;
        return t;
    }();
    return plain;
}

// Where the content of the current group goes. Being part of Group, it passes on to nested groups
// and ends with the group that set it.
enum class Destination : quint8 { Text, FontTable, ColorTable, Skip };

struct Group
{
    int Font = 0;
    int HalfPoints = 24;
    int ColorIndex = 0;
    int UnicodeSkip = 1;
    bool Bold = false;
    bool Italic = false;
    Destination Dest = Destination::Text;
};

// The format of text as a small key, turned into attributes once per
// distinct format.
struct FormatKey
{
    int Font;
    int HalfPoints;
    int ColorIndex;
    bool Bold;
    bool Italic;
    friend bool operator==(const FormatKey &A, const FormatKey &B)
    {
        return A.Font == B.Font && A.HalfPoints == B.HalfPoints && A.ColorIndex == B.ColorIndex && A.Bold == B.Bold
               && A.Italic == B.Italic;
    }
};

// Each value gets its own bits: the unsigned casts keep a negative colour index from spilling into
// the font's half, and size * 4 leaves two low bits for bold and italic, so 24 bold gives 97.
size_t qHash(const FormatKey &K, size_t Seed = 0)
{
    return ::qHash(quint64(quint32(K.Font)) << 32 | quint32(K.ColorIndex), Seed)
           ^ ::qHash(K.HalfPoints * 4 + (K.Bold ? 1 : 0) + (K.Italic ? 2 : 0), Seed);
}

// The view has no ending zero, hence the length test first. Whole words only, and case counts:
// "fs" is not "f".
bool Is(QByteArrayView Word, const char *Name)
{
    const size_t n = std::strlen(Name);
    return size_t(Word.size()) == n && std::memcmp(Word.data(), Name, n) == 0;
}

// Groups whose content is not body text. ControlWord asks only for the first word of a group, so
// the same word further on does not drop the text around it.
bool IsSkippedDestination(QByteArrayView Word)
{
    static const char *const names[] = {
        "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr", "headerf", "footerl",
        "footerr", "footerf", "footnote", "object", "fldinst", "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable", "rsidtbl", "generator",
        "pgdsctbl", "revtbl", "filetbl", "bkmkstart", "bkmkend", "nonshppict", "shppict", "author",
        "operator", "title", "subject", "keywords", "comment", "doccomm", "company", "creatim", "revtim",
        "printim", "buptim",
    };
    for (const char *n : names)
        if (Is(Word, n))
            return true;
    return false;
}

// Keeps references to the data and the result, so both must outlive it. It serves a single Run,
// since the tables, the stack and the written length are not reset.
class Reader
{
public:
    Reader(const QByteArray &Data, TRtfText &Out) : m_data(Data), m_out(Out) {}

    bool Run(QString *Error);

private:
    void Emit(char16_t C);
    void BeginText();
    void ControlWord(QByteArrayView Word, bool HasParam, int Param);
    void ControlSymbol(char C);
    void TableText(uchar B);
    int CurrentFormat();

    const QByteArray &m_data;
    TRtfText &m_out;
    std::vector<Group> m_stack;
    Group m_group;
    int m_defaultFont = 0;
    int m_skip = 0;            // fallback characters still to skip after \u
    bool m_groupStart = false; // the next control word is the first of a group
    bool m_formatChanged = true;
    // The text, written in place.
    char16_t *m_text = nullptr;
    // Units written so far; Out.Text is larger while reading and is cut to this length at the end
    // of Run.
    qsizetype m_length = 0;
    // Formats.
    QHash<FormatKey, int> m_formatIndex;
    // Font and colour tables.
    QHash<int, QString> m_fonts;
    // -1 until the font table names a number with \f; a name that ends before that is dropped.
    int m_tableFont = -1;
    QByteArray m_fontName;
    std::vector<QRgb> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
};

// Finds the format's index by its key, or builds the attributes from the tables as they are now. A
// font number without an entry gives an empty name, and a colour index outside the table leaves
// Color at its default.
int Reader::CurrentFormat()
{
    const FormatKey key{m_group.Font, m_group.HalfPoints, m_group.ColorIndex, m_group.Bold, m_group.Italic};
    const auto it = m_formatIndex.constFind(key);
    if (it != m_formatIndex.constEnd())
        return it.value();
    TCharAttributes a;
    a.Bold = m_group.Bold;
    a.Italic = m_group.Italic;
    a.FontName = m_fonts.value(m_group.Font);
    a.SizeHalfPoints = m_group.HalfPoints;
    if (m_group.ColorIndex >= 0 && size_t(m_group.ColorIndex) < m_colors.size())
        a.Color = m_colors[size_t(m_group.ColorIndex)];
    const int index = int(m_out.Formats.size());
    m_out.Formats.push_back(a);
    m_formatIndex.insert(key, index);
    return index;
}

// Starts or continues the run the next characters belong to.
void Reader::BeginText()
{
    if (!m_formatChanged)
        return;
    m_formatChanged = false;
    const int f = CurrentFormat();
    if (m_out.Runs.empty() || m_out.Runs.back().Format != f)
        m_out.Runs.push_back({0, f});
}

void Reader::Emit(char16_t C)
{
    if (m_group.Dest != Destination::Text)
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    BeginText();
    if (m_length >= m_out.Text.size()) {
        m_out.Text.resize(std::max<qsizetype>(64, m_out.Text.size() * 2));
        // Resizing may move the buffer, so the pointer must be taken again.
        m_text = reinterpret_cast<char16_t *>(m_out.Text.data());
    }
    m_text[m_length++] = C;
    ++m_out.Runs.back().Length;
}

// A semicolon closes an entry in either table. For a colour table of ";\red255;" the first one
// stores black as entry 0 and the second stores red as entry 1. Font names stop growing at 256
// bytes.
void Reader::TableText(uchar B)
{
    if (m_group.Dest == Destination::FontTable) {
        if (B == ';') {
            if (m_tableFont >= 0)
                m_fonts.insert(m_tableFont, DecodeWindows1252(m_fontName).trimmed());
            m_fontName.clear();
        } else if (m_fontName.size() < 256) {
            m_fontName.append(char(B));
        }
    } else if (m_group.Dest == Destination::ColorTable) {
        if (B == ';') {
            m_colors.push_back(qRgb(m_red, m_green, m_blue));
            m_red = m_green = m_blue = 0;
        }
    }
}

void Reader::ControlSymbol(char C)
{
    switch (C) {
    case '\\':
    case '{':
    case '}':
        if (m_group.Dest == Destination::Text)
            Emit(char16_t(uchar(C)));
        else
            TableText(uchar(C));
        break;
    case '~':
        Emit(0x00A0);
        break;
    case '_':
        Emit(0x2011);
        break;
    case '*':
        // The group is dropped whole: its destination word comes next, and ControlWord returns at
        // once under Skip.
        m_group.Dest = Destination::Skip;
        break;
    case '\r':
    case '\n':
        // A backslash before a line end is a line break in the text. With CR LF the CR gives the
        // break, and Run then passes over the LF as a line end of the data.
        Emit(u'\n');
        break;
    default:
        // Optional hyphens and the like show nothing, but still count as a
        // fallback character.
        if (m_skip > 0 && m_group.Dest == Destination::Text)
            --m_skip;
        break;
    }
}

void Reader::ControlWord(QByteArrayView Word, bool HasParam, int Param)
{
    const bool first = m_groupStart;
    m_groupStart = false;
    if (m_group.Dest == Destination::Skip)
        return;
    // The words of every run switch first.
    if (m_group.Dest == Destination::Text && m_skip == 0) {
        if (Is(Word, "plain")) {
            m_group.Bold = false;
            m_group.Italic = false;
            m_group.Font = m_defaultFont;
            m_group.HalfPoints = 24;
            m_group.ColorIndex = 0;
            m_formatChanged = true;
            return;
        }
        if (Is(Word, "f") && HasParam) {
            m_group.Font = Param;
            m_formatChanged = true;
            return;
        }
        if (Is(Word, "fs") && HasParam) {
            m_group.HalfPoints = std::clamp(Param, 1, 3276);
            m_formatChanged = true;
            return;
        }
        if (Is(Word, "cf") && HasParam) {
            m_group.ColorIndex = Param;
            m_formatChanged = true;
            return;
        }
        if (Is(Word, "b")) {
            // A bare \b switches on, \b0 switches off; \i works alike.
            m_group.Bold = !HasParam || Param != 0;
            m_formatChanged = true;
            return;
        }
        if (Is(Word, "i")) {
            m_group.Italic = !HasParam || Param != 0;
            m_formatChanged = true;
            return;
        }
        if (Is(Word, "par") || Is(Word, "line")) {
            Emit(u'\n');
            return;
        }
    }
    // Only as the first word after the opening brace.
    if (first && IsSkippedDestination(Word)) {
        m_group.Dest = Destination::Skip;
        return;
    }
    if (Is(Word, "fonttbl")) {
        m_group.Dest = Destination::FontTable;
        return;
    }
    if (Is(Word, "colortbl")) {
        m_group.Dest = Destination::ColorTable;
        m_red = m_green = m_blue = 0;
        return;
    }
    if (m_group.Dest == Destination::FontTable) {
        if (Is(Word, "f") && HasParam) {
            // Starts a new entry and drops any name left unfinished; the bytes that follow go to
            // TableText as the name. Other words in the font table have no effect.
            m_tableFont = Param;
            m_fontName.clear();
        }
        return;
    }
    if (m_group.Dest == Destination::ColorTable) {
        const int v = std::clamp(Param, 0, 255);
        if (Is(Word, "red"))
            m_red = v;
        else if (Is(Word, "green"))
            m_green = v;
        else if (Is(Word, "blue"))
            m_blue = v;
        return;
    }
    if (Is(Word, "u") && HasParam) {
        // The number is a signed 16-bit one, so units above 32767 arrive negative: -10179 becomes
        // 55357. A character outside the basic plane comes as two such words, one for each
        // surrogate.
        const int unit = Param < 0 ? Param + 65536 : Param;
        const int fallback = m_group.UnicodeSkip;
        m_skip = 0;
        Emit(char16_t(std::clamp(unit, 0, 65535)));
        m_skip = fallback;
        return;
    }
    if (m_skip > 0) {
        // A control word standing as a fallback character.
        --m_skip;
        return;
    }
    if (Is(Word, "tab"))
        Emit(u'\t');
    else if (Is(Word, "uc") && HasParam)
        m_group.UnicodeSkip = std::clamp(Param, 0, 16);
    else if (Is(Word, "deff") && HasParam)
        m_defaultFont = Param;
    else if (Is(Word, "emdash"))
        Emit(0x2014);
    else if (Is(Word, "endash"))
        Emit(0x2013);
    else if (Is(Word, "bullet"))
        Emit(0x2022);
    else if (Is(Word, "lquote"))
        Emit(0x2018);
    else if (Is(Word, "rquote"))
        Emit(0x2019);
    else if (Is(Word, "ldblquote"))
        Emit(0x201C);
    else if (Is(Word, "rdblquote"))
        Emit(0x201D);
}

// Checks that the data, after blanks, starts with "{\rtf", then reads on from that brace, so the
// document group is saved and closed like the others. Data that ends before the last closing brace
// still gives true, with the text read up to there.
bool Reader::Run(QString *Error)
{
    const auto *p = reinterpret_cast<const uchar *>(m_data.constData());
    const qsizetype n = m_data.size();
    qsizetype i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\r' || p[i] == '\n' || p[i] == '\t'))
        ++i;
    if (n - i < 5 || p[i] != '{' || p[i + 1] != '\\' || p[i + 2] != 'r' || p[i + 3] != 't' || p[i + 4] != 'f') {
        if (Error)
            *Error = QStringLiteral("not rich text");
        return false;
    }
    // Text is never longer than the data that holds it.
    m_out.Text.resize(std::max<qsizetype>(64, n));
    m_text = reinterpret_cast<char16_t *>(m_out.Text.data());
    const auto &table = Windows1252Table();
    const auto &plain = PlainBytes();
    int depth = 0;
    bool ok = true;
    while (i < n) {
        const uchar c = p[i];
        if (plain[c]) {
            // Text has come before any word, so a word that follows is not the group's first.
            m_groupStart = false;
            if (m_group.Dest != Destination::Text) {
                TableText(c);
                ++i;
                continue;
            }
            if (m_skip > 0) {
                --m_skip;
                ++i;
                continue;
            }
            // A stretch of plain bytes goes in at once.
            BeginText();
            // Neither the destination nor the fallback count can change within a stretch, since
            // that takes a backslash or a brace and both end it. All of it therefore goes into the
            // one run BeginText chose.
            qsizetype j = i;
            while (j < n && plain[p[j]])
                ++j;
            if (m_length + (j - i) > m_out.Text.size()) {
                m_out.Text.resize(m_length + (j - i) + n / 4 + 64);
                m_text = reinterpret_cast<char16_t *>(m_out.Text.data());
            }
            for (qsizetype k = i; k < j; ++k)
                m_text[m_length++] = table[p[k]];
            m_out.Runs.back().Length += int(j - i);
            i = j;
            continue;
        }
        if (c == '{') {
            ++i;
            if (depth >= kMaximumDepth) {
                if (Error)
                    *Error = QStringLiteral("groups nested too deeply");
                ok = false;
                break;
            }
            ++depth;
            m_stack.push_back(m_group);
            m_groupStart = true;
            // Fallback characters do not reach across a brace; the count ends at the closing one
            // too.
            m_skip = 0;
            continue;
        }
        if (c == '}') {
            ++i;
            m_skip = 0;
            m_groupStart = false;
            // Stores a last font name that its group closed without a semicolon. It must run
            // before the old state is restored, while the group still counts as a font table.
            if (m_group.Dest == Destination::FontTable && m_tableFont >= 0 && !m_fontName.isEmpty()) {
                m_fonts.insert(m_tableFont, DecodeWindows1252(m_fontName).trimmed());
                m_fontName.clear();
            }
            if (m_stack.empty())
                break;
            m_group = m_stack.back();
            m_stack.pop_back();
            // The restored format may differ from the last one used; BeginText compares them when
            // text follows.
            m_formatChanged = true;
            if (--depth == 0)
                break; // the end of the document group
            continue;
        }
        if (c == '\\') {
            ++i;
            if (i >= n)
                break;
            const uchar d = p[i];
            if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                const qsizetype start = i;
                while (i < n && i - start < 32 && ((p[i] >= 'a' && p[i] <= 'z') || (p[i] >= 'A' && p[i] <= 'Z')))
                    ++i;
                const QByteArrayView word(reinterpret_cast<const char *>(p + start), i - start);
                bool hasParam = false;
                bool negative = false;
                long long value = 0;
                // A minus belongs to the number only when a digit follows; otherwise it stays in
                // the data and is read as text.
                if (i < n && p[i] == '-' && i + 1 < n && p[i + 1] >= '0' && p[i + 1] <= '9') {
                    negative = true;
                    ++i;
                }
                int digits = 0;
                while (i < n && p[i] >= '0' && p[i] <= '9') {
                    // Ten digits fit a long long with room to spare. Further ones are passed over,
                    // and the clamp below brings the value into the range of int: 9999999999
                    // becomes 2147483647.
                    if (digits < 10)
                        value = value * 10 + (p[i] - '0');
                    ++digits;
                    ++i;
                    hasParam = true;
                }
                // One blank ends the word and is no text; a second one is.
                if (i < n && p[i] == ' ')
                    ++i;
                value = std::clamp<long long>(negative ? -value : value, -2147483647LL, 2147483647LL);
                ControlWord(word, hasParam, int(value));
                continue;
            }
            // Up to two hex digits give a byte of Windows-1252: \'e9 is 14 * 16 + 9 = 233, an e
            // with an acute accent. A single digit counts by itself, and with none nothing is
            // written. Text goes through Emit, so the byte can also serve as a fallback character.
            if (d == '\'') {
                ++i;
                int v = 0;
                int k = 0;
                for (; k < 2 && i < n; ++k, ++i) {
                    const uchar h = p[i];
                    int x;
                    if (h >= '0' && h <= '9')
                        x = h - '0';
                    else if (h >= 'a' && h <= 'f')
                        x = h - 'a' + 10;
                    else if (h >= 'A' && h <= 'F')
                        x = h - 'A' + 10;
                    else
                        break;
                    v = v * 16 + x;
                }
                m_groupStart = false;
                if (k > 0) {
                    if (m_group.Dest == Destination::Text)
                        Emit(table[uchar(v)]);
                    else
                        TableText(uchar(v));
                }
                continue;
            }
            ++i;
            m_groupStart = false;
            ControlSymbol(char(d));
            continue;
        }
        ++i; // a line end of the data, not of the text
    }
    // Cuts off the unused room, also after the nesting error, which keeps the text read before it.
    m_out.Text.resize(m_length);
    return ok;
}

} // namespace

// Out may be reused, as its old content is dropped. Data that is not rich text leaves it empty.
// Error may be null and is written only on failure.
bool ReadRtf(const QByteArray &Data, TRtfText &Out, QString *Error)
{
    Out.Text.clear();
    Out.Runs.clear();
    Out.Formats.clear();
    Reader reader(Data, Out);
    return reader.Run(Error);
}

} // namespace platform
