// The text of a document from its file's bytes and back: encodings and the
// ends of lines.

#include "platform/DocumentFile.h"

#include "platform/LargeBuffer.h"
#include "platform/LineMatch.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// The bytes of a slice of DocumentBytes: at least this many, but for the
// last one. Small enough to stay in the processor's cache while it is
// written out.
constexpr qsizetype kSlice = 256 * 1024;

// The lines of a text, whatever their breaks (CR LF, CR or LF).
std::vector<QStringView> SplitLines(QStringView Text)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.push_back(Text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && Text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(Text.mid(start));
    return lines;
}

// The end of each line break of Text: a line that is a line of Lines's text
// keeps its end there, any other gets Main.
std::vector<quint8> CarryLineEnds(const FileLines &Lines, const QString &Text, quint8 Main)
{
    const std::vector<QStringView> old = SplitLines(Lines.text);
    const std::vector<QStringView> now = SplitLines(Text);
    const std::vector<qsizetype> match = MatchLines(old, now);
    std::vector<quint8> ends(now.size() - 1, Main);
    for (size_t i = 0; i + 1 < now.size(); ++i) {
        const qsizetype m = match[i];
        if (m >= 0 && size_t(m) < Lines.ends.size())
            ends[i] = Lines.ends[size_t(m)];
    }
    // Lines that come together anew may not make a CR LF of two breaks: a
    // CR before an empty line ending in LF becomes CR LF itself.
    for (size_t i = 0; i + 1 < ends.size(); ++i)
        if (ends[i] == TextFormat::Cr && ends[i + 1] == TextFormat::Lf && now[i + 1].isEmpty())
            ends[i] = TextFormat::CrLf;
    return ends;
}

// The next CR or LF of Text from From on, through the places of the next
// of each found so far (the end of the text when there is none).
qsizetype NextBreak(QStringView Text, qsizetype From, qsizetype &NextCr, qsizetype &NextLf)
{
    const qsizetype n = Text.size();
    if (NextCr < From) {
        NextCr = Text.indexOf(u'\r', From);
        NextCr = NextCr < 0 ? n : NextCr;
    }
    if (NextLf < From) {
        NextLf = Text.indexOf(u'\n', From);
        NextLf = NextLf < 0 ? n : NextLf;
    }
    return std::min(NextCr, NextLf);
}

// The places of the CRs and LFs of [From, To) of Text, in order, into
// Breaks.
void BreaksWithin(QStringView Text, qsizetype From, qsizetype To, std::vector<qsizetype> &Breaks)
{
    Breaks.clear();
    const QStringView part = Text.sliced(From, To - From);
    qsizetype nextCr = -1, nextLf = -1;
    for (qsizetype i = 0;;) {
        const qsizetype b = NextBreak(part, i, nextCr, nextLf);
        if (b == part.size())
            return;
        Breaks.push_back(From + b);
        i = b + 1;
    }
}

// Appends the UTF-8 bytes of Text at Out and returns the end of what was
// written: at most three bytes a character. A surrogate without its pair
// becomes "?".
char *AppendUtf8(char *Out, QStringView Text)
{
    const char16_t *p = Text.utf16();
    const char16_t *const end = p + Text.size();
    while (p < end) {
        // Eight or four characters of ASCII at once.
#ifdef __SSE2__
        if (end - p >= 8) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i high = _mm_and_si128(eight, _mm_set1_epi16(short(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i *>(Out), _mm_packus_epi16(eight, eight));
                Out += 8;
                p += 8;
                continue;
            }
        }
#endif
        if (end - p >= 4) {
            quint64 four;
            std::memcpy(&four, p, 8);
            if ((four & 0xFF80FF80FF80FF80ull) == 0) {
                Out[0] = char(p[0]);
                Out[1] = char(p[1]);
                Out[2] = char(p[2]);
                Out[3] = char(p[3]);
                Out += 4;
                p += 4;
                continue;
            }
        }
        const char16_t u = *p++;
        if (u < 0x80) {
            *Out++ = char(u);
        } else if (u < 0x800) {
            *Out++ = char(0xC0 | (u >> 6));
            *Out++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *Out++ = char(0xE0 | (u >> 12));
            *Out++ = char(0x80 | ((u >> 6) & 0x3F));
            *Out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            *Out++ = char(0xF0 | (c >> 18));
            *Out++ = char(0x80 | ((c >> 12) & 0x3F));
            *Out++ = char(0x80 | ((c >> 6) & 0x3F));
            *Out++ = char(0x80 | (c & 0x3F));
        } else {
            *Out++ = '?';
        }
    }
    return Out;
}

} // namespace

QString DecodeDocument(const QByteArray &Bytes, TextFormat &Format)
{
    // UTF-8 when the bytes are valid UTF-8, else Windows-1252. One mark at
    // the start is the file's; a second one is a character of the text, so
    // that it is written back.
    bool utf8 = false, bom = false;
    QString raw = DecodeText(Bytes, &utf8, &bom);
    return DocumentText(std::move(raw), !utf8 ? TextFormat::Windows1252 : bom ? TextFormat::Utf8Bom : TextFormat::Utf8,
                        Format);
}

QString DocumentText(QString Decoded, TextFormat::Encoding Encoding, TextFormat &Format)
{
    QString raw = std::move(Decoded);
    Format = TextFormat();
    Format.encoding = Encoding;

    const qsizetype n = raw.size();
    const QChar *in = raw.constData();
    qsizetype crlf = 0, lf = 0, cr = 0;
    for (qsizetype p = raw.indexOf(u'\r'); p >= 0; p = raw.indexOf(u'\r', p + 1))
        ++(p + 1 < n && in[p + 1] == u'\n' ? crlf : cr);
    for (qsizetype p = raw.indexOf(u'\n'); p >= 0; p = raw.indexOf(u'\n', p + 1))
        lf += p == 0 || in[p - 1] != u'\r' ? 1 : 0;
    if (lf > crlf && lf >= cr)
        Format.lineEnd = TextFormat::Lf;
    else if (cr > crlf && cr > lf)
        Format.lineEnd = TextFormat::Cr;
    else
        Format.lineEnd = TextFormat::CrLf;
    if (lf == 0 && cr == 0)
        return raw;

    // Every break becomes CR LF, in place: the text moves right from its
    // end on, break by break (a file's text is read with the room for it).
    // With more than one style, the end of each is noted.
    const bool mixed = (crlf > 0) + (lf > 0) + (cr > 0) > 1;
    std::vector<quint8> ends(mixed ? size_t(crlf + lf + cr) : 0);
    size_t k = ends.size();
    ReserveLarge(raw, n + lf + cr);
    raw.resize(n + lf + cr);
    QChar *d = raw.data();
    // What lies before end has not moved yet; its breaks are found a part
    // at a time, from the last part on.
    constexpr qsizetype kPart = 64 * 1024;
    std::vector<qsizetype> breaks;
    qsizetype end = n, to = raw.size();
    for (qsizetype scanned = n; scanned > 0;) {
        const qsizetype from = std::max<qsizetype>(0, scanned - kPart);
        BreaksWithin(QStringView(d, n), from, scanned, breaks);
        for (auto b = breaks.rbegin(); b != breaks.rend(); ++b) {
            const qsizetype at = *b;
            if (at >= end)
                continue; // the CR of a pair already moved
            const bool pair = d[at] == u'\n' && at > 0 && d[at - 1] == u'\r';
            if (mixed)
                ends[--k] = pair ? TextFormat::CrLf : d[at] == u'\r' ? TextFormat::Cr : TextFormat::Lf;
            const qsizetype after = end - (at + 1);
            std::memmove(d + to - after, d + at + 1, size_t(after) * sizeof(QChar));
            to -= after;
            d[--to] = u'\n';
            d[--to] = u'\r';
            end = pair ? at - 1 : at;
        }
        scanned = std::min(from, end);
    }
    Q_ASSERT(to == end && k == 0);
    if (mixed)
        Format.lines = std::make_shared<const FileLines>(FileLines{raw, std::move(ends)});
    return raw;
}

// ----- The bytes of a document ------------------------------------------------------------

namespace {

// The characters of a text read a window at a time, when they are not held
// as one string.
constexpr qsizetype kWindow = 256 * 1024;

class StringSource : public TextSource
{
public:
    explicit StringSource(const QString &Text) : m_text(Text) {}
    qsizetype Length() const override { return m_text.size(); }
    void Read(qsizetype From, qsizetype To, QChar *Out) const override
    {
        std::copy(m_text.constData() + From, m_text.constData() + To, Out);
    }
    const QString *Whole() const override { return &m_text; }

private:
    const QString &m_text;
};

} // namespace

DocumentBytes::DocumentBytes(const QString &Text, const TextFormat &Format)
    : m_own(std::make_unique<StringSource>(Text)), m_source(m_own.get()), m_format(Format)
{
    Prepare();
}

DocumentBytes::DocumentBytes(const TextSource &Text, const TextFormat &Format) : m_source(&Text), m_format(Format)
{
    Prepare();
}

DocumentBytes::~DocumentBytes() = default;

void DocumentBytes::Prepare()
{
    m_wholeText = m_source->Whole();
    const auto whole = [this]() -> const QString & {
        if (!m_wholeText) {
            m_whole = QString(m_source->Length(), Qt::Uninitialized);
            m_source->Read(0, m_whole.size(), m_whole.data());
            m_wholeText = &m_whole;
        }
        return *m_wholeText;
    };
    // The end of each break: the lines' own when they are known, else the
    // main style.
    const quint8 main = quint8(m_format.lineEnd);
    if (m_format.lines) {
        if (whole() == m_format.lines->text) {
            m_ends = &m_format.lines->ends;
        } else {
            m_carried = CarryLineEnds(*m_format.lines, whole(), main);
            m_ends = &m_carried;
        }
    }
    m_written = m_format;
    m_written.lines.reset();
    if (m_ends && std::any_of(m_ends->begin(), m_ends->end(), [main](quint8 E) { return E != main; })) {
        if (m_ends == &m_carried)
            m_written.lines = std::make_shared<const FileLines>(FileLines{whole(), m_carried});
        else
            m_written.lines = m_format.lines;
    }
    if (m_format.encoding == TextFormat::Windows1252) {
        if (m_wholeText) {
            m_lossless = FitsWindows1252(*m_wholeText);
        } else {
            Restart();
            while (m_lossless && NextWindow()) {
                m_lossless = FitsWindows1252(m_window);
                m_position = m_windowStart + m_window.size();
            }
        }
    }
    Restart();
}

void DocumentBytes::Restart()
{
    m_position = 0;
    m_window = QStringView();
    m_windowStart = 0;
    m_break = 0;
    m_nextCr = m_nextLf = -1;
    m_markDue = m_format.encoding == TextFormat::Utf8Bom;
}

bool DocumentBytes::NextWindow()
{
    const qsizetype n = m_source->Length();
    if (m_position >= n)
        return false;
    if (m_wholeText) {
        m_window = QStringView(*m_wholeText).sliced(m_position);
    } else {
        // A window does not end between the two characters of a CR LF or
        // of a pair of surrogates: a CR or a first surrogate at its end
        // opens the next one.
        if (m_windowBuffer.isEmpty())
            m_windowBuffer = QString(std::min(kWindow, n), Qt::Uninitialized);
        QChar *buffer = m_windowBuffer.data();
        qsizetype to = std::min(n, m_position + m_windowBuffer.size());
        m_source->Read(m_position, to, buffer);
        if (to < n && (buffer[to - m_position - 1] == u'\r' || buffer[to - m_position - 1].isHighSurrogate()))
            --to;
        m_window = QStringView(buffer, to - m_position);
    }
    m_windowStart = m_position;
    m_nextCr = m_nextLf = -1;
    return true;
}

qint64 DocumentBytes::MaxSize() const
{
    // A character takes at most three bytes in UTF-8 (a pair of surrogates
    // four), one in Windows-1252; a lone CR or LF may become two.
    const qint64 n = m_source->Length();
    return m_format.encoding == TextFormat::Windows1252 ? 2 * n : 3 + 3 * n;
}

qint64 DocumentBytes::Size()
{
    if (m_size < 0) {
        Restart();
        qint64 size = 0;
        for (QByteArrayView s = Next(); !s.isEmpty(); s = Next())
            size += s.size();
        m_size = size;
        Restart();
    }
    return m_size;
}

QByteArrayView DocumentBytes::Next()
{
    // Room for a slice, the longest run of text then taken (three bytes a
    // character, and one more character so as not to part a pair of
    // surrogates) and a line's end; a short text takes a short buffer.
    if (m_buffer.isEmpty()) {
        m_slice = std::clamp<qsizetype>(m_source->Length(), 64, kSlice);
        m_buffer = QByteArray(m_slice + 3 * (m_slice + 1) + 8, Qt::Uninitialized);
    }
    char *const begin = m_buffer.data();
    char *out = begin;
    if (m_markDue) {
        std::memcpy(out, "\xEF\xBB\xBF", 3);
        out += 3;
        m_markDue = false;
    }
    const bool windows1252 = m_format.encoding == TextFormat::Windows1252;
    while (out - begin < m_slice) {
        if (m_position == m_windowStart + m_window.size() && !NextWindow())
            break;
        const QChar *in = m_window.data();
        const qsizetype n = m_window.size();
        const qsizetype p = m_position - m_windowStart;
        const qsizetype b = NextBreak(m_window, p, m_nextCr, m_nextLf);
        if (b > p) {
            qsizetype take = std::min(b - p, m_slice);
            if (p + take < b && in[p + take - 1].isHighSurrogate())
                ++take;
            const QStringView run(in + p, take);
            out = windows1252 ? AppendWindows1252(out, run) : AppendUtf8(out, run);
            m_position += take;
            continue;
        }
        const bool pair = in[b] == u'\r' && b + 1 < n && in[b + 1] == u'\n';
        switch (m_ends && m_break < m_ends->size() ? (*m_ends)[m_break] : quint8(m_format.lineEnd)) {
        case TextFormat::CrLf:
            *out++ = '\r';
            *out++ = '\n';
            break;
        case TextFormat::Lf:
            *out++ = '\n';
            break;
        default:
            *out++ = '\r';
            break;
        }
        ++m_break;
        m_position = m_windowStart + b + (pair ? 2 : 1);
    }
    return QByteArrayView(begin, out - begin);
}

QByteArray EncodeDocument(const QString &Text, const TextFormat &Format, bool *Lossless, TextFormat *Written)
{
    DocumentBytes bytes(Text, Format);
    QByteArray r;
    ReserveLarge(r, Text.size() + Text.size() / 8 + 3);
    for (QByteArrayView s = bytes.Next(); !s.isEmpty(); s = bytes.Next())
        r.append(s);
    if (Lossless)
        *Lossless = bytes.Lossless();
    if (Written)
        *Written = bytes.Written();
    return r;
}

} // namespace platform
