#include "platform/RtfReader.h"

#include "platform/TextCodec.h"

#include <QByteArrayView>
#include <QColor>

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int kMaximumDepth = 4096;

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

enum class Destination { Text, FontTable, ColorTable, Skip };

struct Group
{
    bool Bold = false;
    bool Italic = false;
    int Font = 0;
    int HalfPoints = 24;
    int ColorIndex = 0;
    int UnicodeSkip = 1;
    Destination Dest = Destination::Text;
};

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
        if (Word == n)
            return true;
    return false;
}

class Reader
{
public:
    Reader(const QByteArray &Data, TRtfText &Out) : m_data(Data), m_out(Out) {}

    bool Run(QString *Error);

private:
    void EmitChar(char16_t C);
    void EmitByte(uchar B) { EmitChar(Windows1252Table()[B]); }
    void ControlWord(QByteArrayView Word, bool HasParam, int Param);
    void ControlSymbol(char C);
    void TableText(uchar B);
    TCharAttributes Current() const;

    const QByteArray &m_data;
    TRtfText &m_out;
    std::vector<Group> m_stack;
    Group m_group;
    int m_defaultFont = 0;
    int m_skip = 0; // fallback characters still to skip after \u
    bool m_groupStart = false; // the next control word is the first of a group
    bool m_formatChanged = true;
    TCharAttributes m_runAttributes;
    // Font and colour tables.
    QHash<int, QString> m_fonts;
    int m_tableFont = -1;
    QByteArray m_fontName;
    std::vector<QRgb> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
};

TCharAttributes Reader::Current() const
{
    TCharAttributes a;
    a.Bold = m_group.Bold;
    a.Italic = m_group.Italic;
    a.FontName = m_fonts.value(m_group.Font);
    a.SizeHalfPoints = m_group.HalfPoints;
    if (m_group.ColorIndex >= 0 && size_t(m_group.ColorIndex) < m_colors.size())
        a.Color = m_colors[size_t(m_group.ColorIndex)];
    else
        a.Color = 0xFF000000u;
    return a;
}

void Reader::EmitChar(char16_t C)
{
    if (m_group.Dest != Destination::Text)
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (m_formatChanged) {
        m_runAttributes = Current();
        m_formatChanged = false;
        if (m_out.Runs.empty() || m_out.Runs.back().Attributes != m_runAttributes)
            m_out.Runs.push_back({0, m_runAttributes});
    }
    m_out.Text.append(QChar(C));
    ++m_out.Runs.back().Length;
}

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
            EmitChar(char16_t(uchar(C)));
        else
            TableText(uchar(C));
        break;
    case '~':
        EmitChar(0x00A0);
        break;
    case '_':
        EmitChar(0x2011);
        break;
    case '*':
        m_group.Dest = Destination::Skip;
        break;
    case '\r':
    case '\n':
        EmitChar(u'\n');
        break;
    default:
        // Optional hyphens, formula characters and the rest show nothing, but
        // still count as a fallback character.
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
    if (first && IsSkippedDestination(Word)) {
        m_group.Dest = Destination::Skip;
        return;
    }
    if (Word == "fonttbl") {
        m_group.Dest = Destination::FontTable;
        return;
    }
    if (Word == "colortbl") {
        m_group.Dest = Destination::ColorTable;
        m_red = m_green = m_blue = 0;
        return;
    }
    if (m_group.Dest == Destination::FontTable) {
        if (Word == "f" && HasParam) {
            m_tableFont = Param;
            m_fontName.clear();
        }
        return;
    }
    if (m_group.Dest == Destination::ColorTable) {
        const int v = std::clamp(Param, 0, 255);
        if (Word == "red")
            m_red = v;
        else if (Word == "green")
            m_green = v;
        else if (Word == "blue")
            m_blue = v;
        return;
    }
    if (Word == "u" && HasParam) {
        const int unit = Param < 0 ? Param + 65536 : Param;
        const int fallback = m_group.UnicodeSkip;
        m_skip = 0;
        EmitChar(char16_t(std::clamp(unit, 0, 65535)));
        m_skip = fallback;
        return;
    }
    if (m_skip > 0) {
        // A control word standing as a fallback character.
        --m_skip;
        return;
    }
    if (Word == "par" || Word == "line") {
        EmitChar(u'\n');
    } else if (Word == "tab") {
        EmitChar(u'\t');
    } else if (Word == "plain") {
        m_group.Bold = false;
        m_group.Italic = false;
        m_group.Font = m_defaultFont;
        m_group.HalfPoints = 24;
        m_group.ColorIndex = 0;
        m_formatChanged = true;
    } else if (Word == "b") {
        m_group.Bold = !HasParam || Param != 0;
        m_formatChanged = true;
    } else if (Word == "i") {
        m_group.Italic = !HasParam || Param != 0;
        m_formatChanged = true;
    } else if (Word == "f" && HasParam) {
        m_group.Font = Param;
        m_formatChanged = true;
    } else if (Word == "fs" && HasParam) {
        m_group.HalfPoints = std::clamp(Param, 1, 3276);
        m_formatChanged = true;
    } else if (Word == "cf" && HasParam) {
        m_group.ColorIndex = Param;
        m_formatChanged = true;
    } else if (Word == "uc" && HasParam) {
        m_group.UnicodeSkip = std::clamp(Param, 0, 16);
    } else if (Word == "deff" && HasParam) {
        m_defaultFont = Param;
    } else if (Word == "emdash") {
        EmitChar(0x2014);
    } else if (Word == "endash") {
        EmitChar(0x2013);
    } else if (Word == "bullet") {
        EmitChar(0x2022);
    } else if (Word == "lquote") {
        EmitChar(0x2018);
    } else if (Word == "rquote") {
        EmitChar(0x2019);
    } else if (Word == "ldblquote") {
        EmitChar(0x201C);
    } else if (Word == "rdblquote") {
        EmitChar(0x201D);
    }
}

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
    m_out.Text.reserve(m_data.size());
    int depth = 0;
    while (i < n) {
        const uchar c = p[i];
        if (c == '{') {
            ++i;
            if (depth >= kMaximumDepth) {
                if (Error)
                    *Error = QStringLiteral("groups nested too deeply");
                return false;
            }
            ++depth;
            m_stack.push_back(m_group);
            m_groupStart = true;
            m_skip = 0;
            continue;
        }
        if (c == '}') {
            ++i;
            m_skip = 0;
            m_groupStart = false;
            if (m_group.Dest == Destination::FontTable && m_tableFont >= 0 && !m_fontName.isEmpty()) {
                m_fonts.insert(m_tableFont, DecodeWindows1252(m_fontName).trimmed());
                m_fontName.clear();
            }
            if (m_stack.empty())
                break;
            m_group = m_stack.back();
            m_stack.pop_back();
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
                if (i < n && p[i] == '-' && i + 1 < n && p[i + 1] >= '0' && p[i + 1] <= '9') {
                    negative = true;
                    ++i;
                }
                int digits = 0;
                while (i < n && p[i] >= '0' && p[i] <= '9') {
                    if (digits < 10)
                        value = value * 10 + (p[i] - '0');
                    ++digits;
                    ++i;
                    hasParam = true;
                }
                if (i < n && p[i] == ' ')
                    ++i;
                value = std::clamp<long long>(negative ? -value : value, -2147483647LL, 2147483647LL);
                ControlWord(word, hasParam, int(value));
                continue;
            }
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
                        EmitByte(uchar(v));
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
        ++i;
        if (c == '\r' || c == '\n')
            continue;
        m_groupStart = false;
        if (m_group.Dest == Destination::Text)
            EmitByte(c);
        else
            TableText(c);
    }
    return true;
}

} // namespace

bool ReadRtf(const QByteArray &Data, TRtfText &Out, QString *Error)
{
    Out.Text.clear();
    Out.Runs.clear();
    Reader reader(Data, Out);
    return reader.Run(Error);
}

} // namespace platform
