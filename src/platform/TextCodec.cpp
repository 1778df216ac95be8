/*
 * Turns the bytes of files into text and text back into bytes. Decoding checks the whole input as
 * UTF-8 first and falls back to Windows-1252, one character a byte, as soon as one sequence is
 * malformed. Encoding takes runs of characters that are their own bytes eight at a time where SSE2
 * is there, and looks up the rest in a reverse table of the bytes 0x80..0x9F. The table and its
 * reverse come from the same 32 entries, which is what makes a decode and encode give back the
 * same bytes.
 */
#include "platform/TextCodec.h"

#include "platform/LargeBuffer.h"

#include <QHash>
#include <QStringDecoder>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Characters of bytes 0x80..0x9F; the others map to themselves.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Built at the first call and shared from then on. The 32 characters all differ, so no entry
// replaces another: 0x20AC gives 0x80, and U+0081, which maps to itself, gives 0x81.
const QHash<char16_t, uchar> &ReverseHigh()
{
    static const QHash<char16_t, uchar> map = [] {
        QHash<char16_t, uchar> m;
        for (int i = 0; i < 32; ++i)
            m.insert(kHigh[i], uchar(0x80 + i));
        return m;
    }();
    return map;
}

} // namespace

// Follows each sequence to its end and rebuilds its code point: E2 82 AC gives 0x2, then 0x82,
// then 0x20AC. Empty data is valid.
bool IsValidUtf8(QByteArrayView Data)
{
    const auto *p = reinterpret_cast<const uchar *>(Data.constData());
    const qsizetype n = Data.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        // C0 and C1 could only start overlong forms of ASCII, so two-byte sequences need no such
        // test further down. A following byte (80..BF) in first place ends in the last branch.
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return false;
        // Tested before the following bytes are read, which keeps the loop inside Data. A last
        // character cut short therefore makes all of Data invalid.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            const uchar cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false; // overlong or beyond Unicode
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return false; // surrogates are not characters
        i += len;
    }
    return true;
}

// Looks back three bytes at most: a first byte further back than that has all its followers. For
// 41 E2 82 it skips 82, finds that E2 needs three bytes and returns 1. It does not validate, and
// empty data gives 0.
qsizetype WholeUtf8Length(QByteArrayView Data)
{
    const auto *p = reinterpret_cast<const uchar *>(Data.data());
    const qsizetype n = Data.size();
    for (qsizetype k = n - 1; k >= 0 && k >= n - 3; --k) {
        const uchar c = p[k];
        if ((c & 0xC0) == 0x80)
            continue; // a following byte: its first is further back
        const qsizetype len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return k + len > n ? k : n;
    }
    return n;
}

void AppendDecodedUtf8(QString &Text, QByteArrayView Data)
{
    // Only the first mark of a file is the file's, and it is not handed
    // here: the decoder alone would drop it.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const qsizetype at = Text.size();
    // The required space is an upper bound, so Text is cut afterwards to the end that the decoder
    // reports.
    Text.resize(at + decoder.requiredSpace(Data.size()));
    Text.truncate(decoder.appendToBuffer(Text.data() + at, Data) - Text.constData());
}

void AppendDecodedWindows1252(QString &Text, QByteArrayView Data)
{
    const qsizetype at = Text.size();
    Text.resize(at + Data.size());
    QChar *out = Text.data() + at;
    for (const char b : Data) {
        // A plain char may be signed; without the cast, bytes from 0x80 on would be negative and
        // miss the table.
        const uchar c = uchar(b);
        *out++ = (c >= 0x80 && c <= 0x9F) ? QChar(kHigh[c - 0x80]) : QChar(c);
    }
}

QString DecodeWindows1252(const QByteArray &Data)
{
    QString r;
    ReserveLarge(r, Data.size());
    AppendDecodedWindows1252(r, Data);
    return r;
}

// Plain ASCII and empty data count as UTF-8.
QString DecodeText(const QByteArray &Data, bool *Utf8, bool *Bom)
{
    const bool bom = Data.startsWith("\xEF\xBB\xBF");
    if (Bom)
        *Bom = bom;
    if (IsValidUtf8(Data)) {
        if (Utf8)
            *Utf8 = true;
        // Only the first mark is the file's: one behind it is a character of
        // the text.
        const QByteArrayView in = QByteArrayView(Data).sliced(bom ? 3 : 0);
        QString r;
        ReserveLarge(r, in.size() + 1);
        AppendDecodedUtf8(r, in);
        return r;
    }
    if (Utf8)
        *Utf8 = false;
    // In Windows-1252 the bytes EF BB BF are three ordinary characters and stay in the text, so
    // the mark found above no longer counts.
    if (Bom)
        *Bom = false;
    return DecodeWindows1252(Data);
}

namespace {

// How many characters from P on, eight at a time, are their own bytes in
// Windows-1252 (below 0x80 or from 0xA0 to 0xFF); the bytes go to Out when
// it is given.
qsizetype OwnBytes(const char16_t *P, const char16_t *End, char *Out)
{
    // The count is a multiple of eight, and 0 without SSE2. It also stops at a group where just
    // one character does not qualify, so 0 does not mean that the next character fails.
    qsizetype n = 0;
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi16(short(0xFF00));
    const __m128i below = _mm_set1_epi16(0x80);
    const __m128i above = _mm_set1_epi16(0x9F);
    while (End - (P + n) >= 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + n));
        const __m128i wide = _mm_cmpeq_epi16(_mm_and_si128(eight, high), _mm_setzero_si128());
        // The comparisons are signed, so characters from 0x8000 on pass as below 0x80; the mask in
        // wide has already ruled them out.
        const __m128i control =
            _mm_andnot_si128(_mm_cmplt_epi16(eight, below), _mm_andnot_si128(_mm_cmpgt_epi16(eight, above), wide));
        if (_mm_movemask_epi8(_mm_andnot_si128(control, wide)) != 0xFFFF)
            break;
        if (Out)
            _mm_storel_epi64(reinterpret_cast<__m128i *>(Out + n), _mm_packus_epi16(eight, eight));
        n += 8;
    }
#else
    Q_UNUSED(P);
    Q_UNUSED(End);
    Q_UNUSED(Out);
#endif
    return n;
}

} // namespace

// Out needs room for Text.size() bytes. Lossless is only ever cleared, so one flag can serve
// several calls if the caller sets it to true first. Each half of a surrogate pair becomes a "?"
// of its own.
char *AppendWindows1252(char *Out, QStringView Text, bool *Lossless)
{
    const auto &rev = ReverseHigh();
    const char16_t *p = Text.utf16();
    const char16_t *const end = p + Text.size();
    while (p < end) {
        if (const qsizetype n = OwnBytes(p, end, Out)) {
            p += n;
            Out += n;
            continue;
        }
        const char16_t u = *p++;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *Out++ = char(u);
        } else if (auto it = rev.constFind(u); it != rev.cend()) {
            *Out++ = char(*it);
        } else {
            *Out++ = '?';
            if (Lossless)
                *Lossless = false;
        }
    }
    return Out;
}

// Unlike AppendWindows1252, this sets *Lossless in both cases.
QByteArray EncodeWindows1252(const QString &Text, bool *Lossless)
{
    QByteArray r(Text.size(), Qt::Uninitialized);
    bool lossless = true;
    AppendWindows1252(r.data(), Text, &lossless);
    if (Lossless)
        *Lossless = lossless;
    return r;
}

bool FitsWindows1252(QStringView Text)
{
    const auto &rev = ReverseHigh();
    const char16_t *p = Text.utf16();
    const char16_t *const end = p + Text.size();
    while (p < end) {
        if (const qsizetype n = OwnBytes(p, end, nullptr)) {
            p += n;
            continue;
        }
        const char16_t u = *p++;
        // The same test as in AppendWindows1252; the two must agree, or a text said to fit would
        // be written with "?".
        if (!(u < 0x80 || (u >= 0xA0 && u <= 0xFF)) && !rev.contains(u))
            return false;
    }
    return true;
}

} // namespace platform
