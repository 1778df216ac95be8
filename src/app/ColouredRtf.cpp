/*
 * Colours markup text by following three states through it: 0 for plain text, 1 inside a tag, 2
 * inside a comment. Convert writes the result as rich text to go after Header, whose font and
 * colour tables its runs refer to by number. Colour gives the same colouring directly as text and
 * format runs, taking its formats from a small sample read back through the RTF reader. StateAfter
 * only follows the state. The state is passed in and returned, so a text can be handled in pieces,
 * and the three loops must keep the same transitions or their results drift apart.
 */
#include "app/ColouredRtf.h"

#include "platform/RtfReader.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace app {

namespace {

// The Windows-1252 byte of each UTF-16 unit, -1 when it has none.
const std::array<qint16, 65536> &ByteTable()
{
    // Built once, on first use, by decoding all 256 bytes and inverting the result, so it agrees
    // with DecodeWindows1252. The decoder must give one UTF-16 unit per byte for the indexing to
    // hold.
    static const std::unique_ptr<std::array<qint16, 65536>> table = [] {
        auto t = std::make_unique<std::array<qint16, 65536>>();
        t->fill(-1);
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString decoded = platform::DecodeWindows1252(all);
        for (int i = 0; i < 256; ++i)
            (*t)[decoded.at(i).unicode()] = qint16(i);
        return t;
    }();
    return *table;
}

constexpr char16_t kNone = 0;

inline char16_t At(const char16_t *Text, qsizetype Length, qsizetype Index)
{
    // Past the end this gives 0, which equals none of the characters looked for, so a look-ahead
    // at the end of the text simply fails to match. Negative indexes are not handled.
    return Index < Length ? Text[Index] : kNone;
}

inline bool CommentOpensAt(const char16_t *T, qsizetype Len, qsizetype P)
{
    // The character at P itself is not tested: callers have already found '<' there.
    return At(T, Len, P + 1) == u'!' && At(T, Len, P + 2) == u'-' && At(T, Len, P + 3) == u'-';
}

inline bool CommentClosesAt(const char16_t *T, qsizetype Len, qsizetype P)
{
    return T[P] == u'-' && At(T, Len, P + 1) == u'-' && At(T, Len, P + 2) == u'>';
}

// The output, written in place and grown as needed.
class Sink
{
public:
    // Appends to what Out already holds. Out is kept larger than its content while the sink lives,
    // and only the destructor cuts it to length, so nothing else may use Out until then.
    Sink(QByteArray &Out, qsizetype Expected) : m_out(Out), m_pos(Out.size())
    {
        m_out.resize(m_pos + Expected + 1024);
        m_p = m_out.data();
    }
    ~Sink() { m_out.resize(m_pos); }

    void Need(qsizetype N)
    {
        if (m_pos + N > m_out.size()) {
            m_out.resize(std::max(m_out.size() * 2, m_pos + N + 4096));
            // The resize may have moved the buffer, so the cached pointer is fetched again.
            m_p = m_out.data();
        }
    }
    void Put(char C)
    {
        Need(1);
        m_p[m_pos++] = C;
    }
    void Put(const char *S, qsizetype N)
    {
        Need(N);
        std::memcpy(m_p + m_pos, S, size_t(N));
        m_pos += N;
    }
    void Put(const QByteArray &B) { Put(B.constData(), B.size()); }
    // One character: its Windows-1252 byte, or \uN? when it has none.
    void Char(char16_t C, const std::array<qint16, 65536> &Bytes)
    {
        const qint16 b = Bytes[C];
        if (b >= 0) {
            Put(char(b));
        } else {
            char buf[16];
            const int n = std::snprintf(buf, sizeof buf, "\\u%d?", int(qint16(C)));
            Put(buf, n);
        }
    }

private:
    QByteArray &m_out;
    qsizetype m_pos;
    char *m_p;
};

// Characters the conversion looks at; every other one is written as it is.
constexpr std::array<bool, 128> kSpecial = [] {
    std::array<bool, 128> t{};
    for (char c : {'\\', '{', '}', '\n', '\r', '<', '>', '-'})
        t[size_t(c)] = true;
    return t;
}();

// The range test comes first because kSpecial has only 128 entries.
inline bool Special(char16_t C) { return C < 128 && kSpecial[C]; }

} // namespace

QByteArray RtfStyleCodes(quint8 Style)
{
    // Bit 1 is bold and bit 2 italic, so 3 gives both codes. The result always ends in a blank,
    // which closes the last control word: without it, a digit at the start of the text would be
    // read as part of the colour number before it.
    QByteArray r;
    if (Style & 1)
        r += "\\b ";
    if (Style & 2)
        r += "\\i ";
    if (r.isEmpty())
        r = " ";
    return r;
}

QByteArray RtfColourEntry(const QColor &Color)
{
    const QColor c = Color.toRgb();
    return "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
           + QByteArray::number(c.blue()) + ";";
}

TColouredRtfWriter::TColouredRtfWriter(const TRtfColouring &Colouring) : m_colouring(Colouring)
{
    // \plain clears the bold or italic of the run before. \fs counts half points, so a FontSize of
    // 10 is written as \fs20.
    const QByteArray prefix = "\\plain\\f2\\fs" + QByteArray::number(2 * Colouring.FontSize);
    m_tagRun = prefix + "\\cf2" + RtfStyleCodes(Colouring.MarkupStyle);
    m_commentRun = prefix + "\\cf1" + RtfStyleCodes(Colouring.CommentStyle);
    m_textRun = prefix + "\\cf0 ";
}

QByteArray TColouredRtfWriter::Header() const
{
    QByteArray font;
    const QString name = m_colouring.FontName;
    for (QChar c : name) {
        const qint16 b = ByteTable()[c.unicode()];
        if (b >= 0)
            font.append(char(b));
        else
            font.append("\\u" + QByteArray::number(int(qint16(c.unicode()))) + "?");
    }
    // The order of the colours is what \cf0, \cf1 and \cf2 in the constructor's runs rely on:
    // text, comment, markup. The font name likewise must stay \f2. The outer group is left open
    // for Convert to close.
    return "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
           "{\\f2\\fmodern "
           + font + ";}{\\f3\\fswiss\\fcharset1 Arial;}}" + "{\\colortbl" + RtfColourEntry(m_colouring.TextColor)
           + RtfColourEntry(m_colouring.CommentColor) + RtfColourEntry(m_colouring.MarkupColor) + "}\\pard";
}

quint8 TColouredRtfWriter::Convert(const QString &Text, quint8 State, QByteArray &Out,
                                   const std::function<bool(int)> &Progress) const
{
    const auto &bytes = ByteTable();
    const char16_t *t = reinterpret_cast<const char16_t *>(Text.constData());
    const qsizetype len = Text.size();
    Sink out(Out, len + len / 2);

    // The initial run.
    if (State == 1)
        out.Put(m_tagRun);
    else if (State == 2)
        out.Put(m_commentRun);
    else if (len == 0 || t[0] != u'<')
        out.Put(m_textRun);
    else if (len < 4)
        out.Put(m_tagRun);
    else if (CommentOpensAt(t, len, 0))
        out.Put(m_commentRun);
    else
        out.Put(m_tagRun);

    // The opening run does not change the state, so a leading '<' is met again in the loop and its
    // run is written a second time, which sets the same format anew.
    quint8 state = State;
    qsizetype nextReport = 1024;
    for (qsizetype p = 0; p < len; ++p) {
        if (Progress && p >= nextReport) {
            nextReport += 1024;
            // A false from Progress ends the conversion at once, before the closing brace is
            // written.
            if (!Progress(int(p * 100 / len)))
                return state;
        }
        const char16_t c = t[p];
        if (!Special(c)) {
            out.Char(c, bytes);
            continue;
        }
        // The escapes, in every state.
        switch (c) {
        case u'\\':
            out.Put("\\\\", 2);
            continue;
        case u'{':
            out.Put("\\{", 2);
            continue;
        case u'}':
            out.Put("\\}", 2);
            continue;
        case u'\n':
            out.Put("\\par ", 5);
            continue;
        // CR is dropped and LF alone makes the paragraph, so CR LF gives one \par.
        case u'\r':
            continue;
        default:
            break;
        }
        switch (state) {
        case 0:
            if (c == u'<') {
                if (CommentOpensAt(t, len, p)) {
                    out.Put(m_commentRun);
                    out.Put("<!--", 4);
                    // With the loop's own step this passes all four characters, so the dashes of
                    // the opening cannot also close the comment: "<!-->" leaves it open.
                    p += 3;
                    state = 2;
                } else {
                    out.Put(m_tagRun);
                    out.Put('<');
                    state = 1;
                }
            } else {
                out.Put(char(c));
            }
            break;
        case 1:
            // A comment may open inside a tag. When it ends, the state is 0, not the tag again.
            if (c == u'<' && CommentOpensAt(t, len, p)) {
                out.Put(m_commentRun);
                out.Put("<!--", 4);
                p += 3;
                state = 2;
            } else if (c == u'>') {
                // Written before the text run so that the bracket keeps the tag's colour.
                out.Put('>');
                out.Put(m_textRun);
                state = 0;
            } else {
                out.Put(char(c));
            }
            break;
        default:
            if (CommentClosesAt(t, len, p)) {
                out.Put("-->", 3);
                out.Put(m_textRun);
                p += 2;
                state = 0;
            } else {
                out.Put(char(c));
            }
            break;
        }
    }
    if (Progress)
        Progress(100);
    out.Put(m_textRun);
    out.Put('}');
    return state;
}

std::vector<platform::TCharAttributes> TColouredRtfWriter::RunFormats() const
{
    // The three runs written and read back, so that the formats are those
    // a load of the rich text gives, to the last detail of the font name.
    const QByteArray sample = Header() + m_textRun + "a" + m_tagRun + "b" + m_commentRun + "c}";
    // The letters a, b and c stand for states 0, 1 and 2, so a state serves directly as an index
    // into the formats.
    platform::TRtfText read;
    platform::ReadRtf(sample, read);
    std::vector<platform::TCharAttributes> formats(3);
    int at = 0;
    for (const platform::TRtfRun &r : read.Runs) {
        // One run may cover several letters: lengths 2 and 1 give the first run's format to states
        // 0 and 1, and the second's to state 2.
        for (int k = 0; k < r.Length && at + k < 3; ++k)
            formats[size_t(at + k)] = read.Formats[size_t(r.Format)];
        at += r.Length;
    }
    return formats;
}

quint8 TColouredRtfWriter::Colour(const QString &Text, quint8 State, platform::TFormattedText &Out,
                                  const std::function<bool(int)> &Progress) const
{
    Out.Formats = RunFormats();
    Out.Runs.Clear();
    const char16_t *t = reinterpret_cast<const char16_t *>(Text.constData());
    const qsizetype len = Text.size();
    // Breaks all CR LF already: the text goes as it is, each CR taking the
    // format of its break.
    bool asItIs = true;
    // The text can be taken over whole only if each CR is followed by LF and each LF preceded by
    // CR. Otherwise lone LFs become CR LF and lone CRs are dropped.
    for (qsizetype p = Text.indexOf(u'\r'); asItIs && p >= 0; p = Text.indexOf(u'\r', p + 1))
        asItIs = p + 1 < len && t[p + 1] == u'\n';
    for (qsizetype p = Text.indexOf(u'\n'); asItIs && p >= 0; p = Text.indexOf(u'\n', p + 1))
        asItIs = p > 0 && t[p - 1] == u'\r';
    QString normalised;
    if (!asItIs)
        normalised.reserve(len + len / 16);

    // The format of each character written: the state's.
    quint8 runState = 0;
    int runLength = 0;
    int written = 0;
    const auto put = [&](int Count, quint8 S) {
        // A run is held back until the state changes, so neighbours of equal state join: "a<b>c"
        // gives lengths 1, 3, 1 with formats 0, 1, 0. The run lengths must add up to the length of
        // Out.Text.
        if (S != runState && runLength > 0) {
            Out.Runs.Append(runLength, runState);
            runLength = 0;
        }
        runState = S;
        runLength += Count;
        written += Count;
    };
    const auto copy = [&](qsizetype From, qsizetype Count) {
        if (!asItIs)
            normalised.append(QStringView(t + From, Count));
    };

    quint8 state = State;
    qsizetype nextReport = 1024;
    bool stopped = false;
    for (qsizetype p = 0; p < len; ++p) {
        if (Progress && p >= nextReport) {
            nextReport += 1024;
            if (!Progress(int(p * 100 / len))) {
                stopped = true;
                break;
            }
        }
        const char16_t c = t[p];
        if (!Special(c)) {
            // A stretch of characters the conversion writes as they are.
            qsizetype q = p + 1;
            // Ending the stretch at the next report keeps a long plain passage from delaying
            // Progress.
            const qsizetype stop = std::min(len, nextReport);
            while (q < stop && !Special(t[q]))
                ++q;
            put(int(q - p), state);
            copy(p, q - p);
            // The loop's own step then lands on q, the first character not yet handled.
            p = q - 1;
            continue;
        }
        // The escapes, in every state.
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            put(1, state);
            copy(p, 1);
            continue;
        case u'\n':
            // When the text goes as it is, the CR was already counted by its own case; otherwise
            // both characters of the new break are counted here.
            put(asItIs ? 1 : 2, state);
            if (!asItIs)
                normalised.append(QLatin1String("\r\n"));
            continue;
        case u'\r':
            if (asItIs)
                put(1, state);
            continue;
        default:
            break;
        }
        switch (state) {
        case 0:
            if (c == u'<') {
                if (CommentOpensAt(t, len, p)) {
                    put(4, 2);
                    copy(p, 4);
                    p += 3;
                    state = 2;
                } else {
                    put(1, 1);
                    copy(p, 1);
                    state = 1;
                }
            } else {
                put(1, 0);
                copy(p, 1);
            }
            break;
        case 1:
            if (c == u'<' && CommentOpensAt(t, len, p)) {
                put(4, 2);
                copy(p, 4);
                p += 3;
                state = 2;
            } else {
                // The bracket is counted as tag before the state changes, as in Convert.
                put(1, 1);
                copy(p, 1);
                if (c == u'>')
                    state = 0;
            }
            break;
        default:
            if (CommentClosesAt(t, len, p)) {
                put(3, 2);
                copy(p, 3);
                p += 2;
                state = 0;
            } else {
                put(1, 2);
                copy(p, 1);
            }
            break;
        }
    }
    if (Progress && !stopped)
        Progress(100);
    if (runLength > 0)
        Out.Runs.Append(runLength, runState);
    // After a stop, the text is cut to the characters the runs cover; normalised holds no more
    // than those anyway.
    if (asItIs)
        Out.Text = stopped ? Text.left(written) : Text;
    else
        Out.Text = normalised;
    return state;
}

// The characters Convert escapes or drops change no state, so they need no case here. From state
// 0, "<a" gives 1, and ">" passed on with that 1 gives 0. The look-ahead ends with Text, so a
// piece must not be cut inside "<!--" or "-->": "<!" alone gives 1, and the dashes that follow
// then open no comment.
quint8 TColouredRtfWriter::StateAfter(const QString &Text, quint8 State)
{
    const char16_t *t = reinterpret_cast<const char16_t *>(Text.constData());
    const qsizetype len = Text.size();
    quint8 state = State;
    for (qsizetype p = 0; p < len; ++p) {
        const char16_t c = t[p];
        switch (state) {
        case 0:
            if (c == u'<') {
                if (CommentOpensAt(t, len, p)) {
                    p += 3;
                    state = 2;
                } else {
                    state = 1;
                }
            }
            break;
        case 1:
            if (c == u'<' && CommentOpensAt(t, len, p)) {
                p += 3;
                state = 2;
            } else if (c == u'>') {
                state = 0;
            }
            break;
        default:
            if (CommentClosesAt(t, len, p)) {
                p += 2;
                state = 0;
            }
            break;
        }
    }
    return state;
}

} // namespace app
