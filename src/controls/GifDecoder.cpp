/*
 * Turns the bytes of a GIF into frames of colour indices in one forward pass. Decode walks the
 * blocks with the shared read position m_pos; a graphic control block waits in m_control and
 * comment text in m_comment until the next image takes them. For an image, TFrame::Read checks the
 * descriptor, the colours and the memory budget, and DecodePixels then joins the sub-blocks and
 * unpacks the codes. Each parsing step asks Need or compares m_pos with m_size before it reads,
 * and the result of Read decides whether the frame is kept and the walk goes on.
 */
#include "controls/GifDecoder.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Joins two bytes, low byte first: 0x2C, 0x01 gives 44 + 256 = 300.
int Word(const quint8 *P) { return P[0] | (P[1] << 8); }

constexpr int MaxCodes = 4096;       // LZW codes are at most 12 bits
constexpr int MinCodeSizeLow = 2;    // the range a GIF image may name
constexpr int MinCodeSizeHigh = 8;

// Fills all 256 entries before reading Count of them, so that any 8-bit index finds a colour: with
// a table of 4 entries, index 200 is black. Count must not exceed 256, and Src must hold 3 * Count
// bytes.
void ReadColorTable(const quint8 *Src, int Count, std::array<QRgb, 256> &Table)
{
    Table.fill(qRgb(0, 0, 0));
    for (int i = 0; i < Count; ++i)
        Table[size_t(i)] = qRgb(Src[3 * i], Src[3 * i + 1], Src[3 * i + 2]);
}

} // namespace

qint64 GifDecoder::MemoryUsed() const
{
    return qint64(ImageWidth) * ImageHeight * 4 + m_framesMemory;
}

void GifDecoder::Reset()
{
    ScreenWidth = ScreenHeight = 0;
    ImageWidth = ImageHeight = 0;
    ColorBits = 0;
    LoopCount = 1;
    HasTransparency = false;
    Truncated = false;
    GlobalTable.fill(qRgb(0, 0, 0));
    Frames.clear();
    m_framesMemory = 0;
    m_control.fill(0);
    m_comment.clear();
    m_pos = 0;
}

// Without a handler the answer is true, so decoding goes on. The percentage comes from m_pos,
// which DecodePixels sets for the moment of its own reports.
bool GifDecoder::Report()
{
    if (!OnProgress)
        return true;
    const int percent = m_size > 0 ? int(m_pos * 100 / m_size) : 100;
    return OnProgress(m_pos, m_size, percent);
}

// Finds the last sub-block that starts at or before CodeByte and adds the distance into it. With
// blocks noted as (0, 800) and (255, 1056), code byte 300 lies 45 bytes into the second, so the
// result is 1101; the length byte between the blocks is thereby counted. With no blocks noted it
// falls back to m_pos.
qint64 GifDecoder::FileOffsetOf(qint64 CodeByte) const
{
    auto it = std::upper_bound(m_blockStarts.begin(), m_blockStarts.end(), CodeByte,
                               [](qint64 v, const std::pair<qint64, qint64> &b) { return v < b.first; });
    if (it == m_blockStarts.begin())
        return m_pos;
    --it;
    return it->second + (CodeByte - it->first);
}

GifDecoder::Status GifDecoder::Decode(const QByteArray &Data)
{
    return Decode(reinterpret_cast<const quint8 *>(Data.constData()), Data.size());
}

GifDecoder::Status GifDecoder::Decode(const quint8 *Data, qint64 Size)
{
    Reset();
    m_data = Data;
    m_size = Data ? Size : 0;
    // Runs on every return below. The input belongs to the caller, so the pointer to it must not
    // outlive the call; the working buffers are emptied with it, while the frames and the other
    // results stay.
    struct Release {
        GifDecoder *d;
        ~Release()
        {
            d->m_data = nullptr;
            d->m_size = 0;
            d->m_codes = {};
            d->m_blockStarts = {};
            d->m_scratch = {};
        }
    } release{this};

    if (m_size <= 0)
        return NoData;
    if (m_size < 3 || std::memcmp(m_data, "GIF", 3) != 0)
        return NotGif;

    // The version is not looked at. A file that ends inside the screen
    // descriptor or the global table ends its parse there.
    m_pos = 6;
    bool ended = false;
    // With fewer than 6 bytes m_pos already lies beyond the end; Need then compares a negative
    // remainder and fails as it should.
    if (!Need(7)) {
        ended = true;
    } else {
        ScreenWidth = Word(m_data + 6);
        ScreenHeight = Word(m_data + 8);
        const quint8 packed = m_data[10];
        m_pos = 13;
        if (qint64(ScreenWidth) * ScreenHeight * 4 > MemoryBudget)
            return TooLarge;
        if (packed & 0x80) {
            ColorBits = (packed & 7) + 1;
            const int count = 1 << ColorBits;
            if (Need(3 * count)) {
                ReadColorTable(m_data + m_pos, count, GlobalTable);
                m_pos += 3 * count;
            } else {
                // Takes the whole entries that are left: 10 remaining bytes give 3 colours, and
                // the rest stay black.
                ReadColorTable(m_data + m_pos, int((m_size - m_pos) / 3), GlobalTable);
                ended = true;
            }
        }
    }
    ImageWidth = ScreenWidth;
    ImageHeight = ScreenHeight;

    // Skips sub-blocks up to and including the zero terminator; false when
    // the data ends first.
    auto skipSubBlocks = [this](QByteArray *Into) {
        while (m_pos < m_size) {
            const int n = m_data[m_pos++];
            if (n == 0)
                return true;
            const qint64 take = std::min<qint64>(n, m_size - m_pos);
            if (Into)
                Into->append(reinterpret_cast<const char *>(m_data + m_pos), take);
            m_pos += take;
        }
        return false;
    };

    bool trailer = false;
    while (!ended && m_pos < m_size) {
        if (!Report())
            return Aborted;
        const qint64 start = m_pos;
        const quint8 introducer = m_data[m_pos];
        if (introducer == 0x21) {
            if (!Need(2)) {
                ended = true;
                break;
            }
            switch (m_data[m_pos + 1]) {
            case 0x01: // plain text: its header and data are passed over
                m_pos += 2;
                ended = !skipSubBlocks(nullptr);
                break;
            case 0xF9: // graphic control: kept for the next image
                if (!Need(8)) {
                    ended = true;
                    break;
                }
                // The copy starts at the block's length byte, so m_control[1] holds the flags, [2]
                // and [3] the delay and [4] the transparent index. A second control block before
                // the image replaces the first.
                std::memcpy(m_control.data(), m_data + m_pos + 2, 6);
                m_pos += 8;
                break;
            case 0xFE: // comment
                m_pos += 2;
                ended = !skipSubBlocks(&m_comment);
                break;
            case 0xFF: // application
                // A loop block is 19 bytes: 14 up to the end of the name, a length byte, an
                // identifier, the count at offset 16 and the terminator. Other application blocks
                // are skipped like plain text.
                if (Need(14) && std::memcmp(m_data + m_pos + 3, "NETSCAPE", 8) == 0
                    && std::memcmp(m_data + m_pos + 11, "2.0", 3) == 0) {
                    if (!Need(19)) {
                        ended = true;
                        break;
                    }
                    LoopCount = Word(m_data + m_pos + 16);
                    m_pos += 19;
                } else {
                    m_pos += 2;
                    ended = !skipSubBlocks(nullptr);
                }
                break;
            default: // an unknown label ends the parse
                break;
            }
        } else if (introducer == 0x2C) {
            // Leaves the loop with the frames kept so far; the result is still Ok.
            if (Frames.size() >= size_t(MaxFrames))
                break;
            auto frame = std::make_unique<TFrame>();
            const TFrameRead r = frame->Read(*this);
            if (r == TFrameRead::Aborted)
                return Aborted;
            if (r == TFrameRead::Refused)
                break;
            ColorBits = std::max(ColorBits, frame->LocalColorBits);
            HasTransparency = HasTransparency || frame->Transparent;
            frame->Comment = QString::fromLatin1(m_comment);
            m_comment.clear();
            // The control block counts for one image only. Without this the next image would
            // inherit its delay, disposal and transparency.
            m_control.fill(0);
            Frames.push_back(std::move(frame));
            if (r == TFrameRead::Ended)
                ended = true;
        } else if (introducer == 0x3B) {
            trailer = true;
            m_pos = m_size;
            break;
        }
        // An unknown label or introducer has not moved m_pos, so going on would read the same byte
        // for ever.
        if (m_pos == start)
            break;
    }
    // A parse that stops at an unknown block still has bytes before it and is not marked as
    // truncated. One that runs out of data is, even exactly between two blocks.
    if (ended || (!trailer && m_pos >= m_size))
        Truncated = true;
    if (ended)
        m_pos = m_size;
    if (!Report())
        return Aborted;
    return Ok;
}

TFrameRead TFrame::Read(GifDecoder &Owner)
{
    GifDecoder &g = Owner;
    // Image descriptor, colour table and code size must all be there; a frame
    // cut short before its image data is not kept.
    if (!g.Need(10)) {
        g.m_pos = g.m_size;
        return TFrameRead::Refused;
    }
    const quint8 *desc = g.m_data + g.m_pos;
    Left = Word(desc + 1);
    Top = Word(desc + 3);
    Width = Word(desc + 5);
    Height = Word(desc + 7);
    const quint8 packed = desc[9];
    g.m_pos += 10;
    if (packed & 0x80) {
        HasLocalTable = true;
        LocalColorBits = (packed & 7) + 1;
        const int count = 1 << LocalColorBits;
        if (!g.Need(3 * count)) {
            g.m_pos = g.m_size;
            return TFrameRead::Refused;
        }
        ReadColorTable(g.m_data + g.m_pos, count, ColorTable);
        g.m_pos += 3 * count;
    } else {
        ColorTable = g.GlobalTable;
    }
    Interlaced = (packed & 0x40) != 0;

    const int disposal = (g.m_control[1] & 0x1C) >> 2;
    // The field has three bits; the values 4 to 7 are treated as restore to background.
    Disposal = quint8(disposal > 3 ? 2 : disposal);
    // The file counts in hundredths of a second: 5 becomes 50 ms, and 0 becomes 1 ms.
    Delay = std::max(10 * Word(&g.m_control[2]), 1);
    Transparent = (g.m_control[1] & 0x01) != 0;
    TransparentIndex = g.m_control[4];
    if (Transparent) {
        const QRgb c = ColorTable[TransparentIndex];
        TransparentColor = {quint8(qRed(c)), quint8(qGreen(c)), quint8(qBlue(c))};
    }

    if (!g.Need(1)) {
        g.m_pos = g.m_size;
        return TFrameRead::Refused;
    }
    const int minCodeSize = g.m_data[g.m_pos++];
    // The upper bound keeps every colour code below 256, so that it fits a byte of Pixels.
    if (minCodeSize < MinCodeSizeLow || minCodeSize > MinCodeSizeHigh)
        return TFrameRead::Refused;

    // The budget: the logical image as this frame widens it, every frame's
    // pixels, and the saved area of frames restored to the previous picture.
    const qint64 width = std::max<qint64>(g.ImageWidth, qint64(Left) + Width);
    const qint64 height = std::max<qint64>(g.ImageHeight, qint64(Top) + Height);
    const qint64 pixels = qint64(Width) * Height;
    // A 100 x 100 frame counts 10,000 bytes, or 50,000 with disposal 3 for the 4-byte pixels saved
    // under it. The check comes before Pixels is allocated and before the image size is widened,
    // so a refused frame leaves both the size and the count as they were.
    const qint64 bytes = pixels * (Disposal == 3 ? 5 : 1);
    if (width * height * 4 + g.m_framesMemory + bytes > g.MemoryBudget)
        return TFrameRead::Refused;
    g.ImageWidth = int(width);
    g.ImageHeight = int(height);
    g.m_framesMemory += bytes;

    return DecodePixels(Owner, minCodeSize);
}

TFrameRead TFrame::DecodePixels(GifDecoder &Owner, int MinCodeSize)
{
    GifDecoder &g = Owner;
    // The sub-blocks are joined first, so that the code reader runs over one
    // buffer; the read position then stands behind the image data whatever
    // the codes say.
    g.m_codes.clear();
    g.m_blockStarts.clear();
    bool ended = false;
    for (;;) {
        if (g.m_pos >= g.m_size) {
            ended = true;
            break;
        }
        const int n = g.m_data[g.m_pos++];
        if (n == 0)
            break;
        const qint64 take = std::min<qint64>(n, g.m_size - g.m_pos);
        g.m_blockStarts.emplace_back(qint64(g.m_codes.size()), g.m_pos);
        g.m_codes.insert(g.m_codes.end(), g.m_data + g.m_pos, g.m_data + g.m_pos + take);
        g.m_pos += take;
        if (take < n) {
            ended = true;
            break;
        }
    }

    const size_t width = size_t(Width);
    const size_t total = width * size_t(Height);
    // Pixels the codes never reach keep index 0, so a frame cut short still has its full Width x
    // Height indices.
    Pixels.assign(total, 0);
    if (total == 0)
        return ended ? TFrameRead::Ended : TFrameRead::Ok;
    quint8 *out = Pixels.data();
    if (Interlaced) {
        g.m_scratch.assign(total, 0);
        out = g.m_scratch.data();
    }

    const bool reporting = bool(g.OnProgress) && total > 100000;
    const size_t reportStep = (Width > 320 ? 32 : 64) * width;
    // When nothing is to be reported the mark lies beyond total, which p cannot pass.
    size_t nextReport = reporting ? 0 : total + 1;

    const quint8 *in = g.m_codes.data();
    const quint8 *const inBegin = in;
    const quint8 *const inEnd = in + g.m_codes.size();
    quint64 bits = 0;
    int bitCount = 0;

    const int clearCode = 1 << MinCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = MinCodeSize + 1;
    int codeMask = (1 << codeSize) - 1;
    int limit = clearCode * 2;
    int nextFree = clearCode + 2;

    // Each code above the end code stands for a string that has already been
    // written once: where it starts in the output and how long it is.
    std::array<quint32, MaxCodes> offsets;
    std::array<quint32, MaxCodes> lengths;
    bool havePrevious = false;
    size_t prevPos = 0;
    quint32 prevLen = 0;
    size_t p = 0;

    while (p < total) {
        if (bitCount < codeSize) {
            if (inEnd - in >= 8) {
                // Loads 8 bytes but counts only the whole ones that fit: with 5 bits held, 7 bytes
                // are taken and bitCount becomes 61. The 3 bits above that already belong to the
                // eighth byte; the next refill puts the same values over them, so they do no harm.
                bits |= qFromLittleEndian<quint64>(in) << bitCount;
                const int take = (63 - bitCount) >> 3;
                in += take;
                bitCount += take * 8;
            } else {
                while (bitCount < codeSize && in < inEnd) {
                    bits |= quint64(*in++) << bitCount;
                    bitCount += 8;
                }
                if (bitCount < codeSize)
                    break; // the data has ended
            }
        }
        const int code = int(bits & quint64(codeMask));
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clearCode) {
            codeSize = MinCodeSize + 1;
            codeMask = (1 << codeSize) - 1;
            limit = clearCode * 2;
            nextFree = clearCode + 2;
            havePrevious = false;
            // The tables need no clearing, since only codes below nextFree are looked up and each
            // entry is written before nextFree passes it.
            continue;
        }
        if (code == endCode)
            break;

        quint32 len;
        if (!havePrevious) {
            // The first code after a clear must be a colour index.
            if (code > clearCode)
                break;
            out[p] = quint8(code);
            len = 1;
            havePrevious = true;
        } else {
            if (code < clearCode) {
                out[p] = quint8(code);
                len = 1;
            } else if (code < nextFree) {
                len = lengths[size_t(code)];
                const quint32 room = quint32(std::min<size_t>(len, total - p));
                // The string ends at or before p, so source and target do not overlap. room cuts a
                // string that would run past the last pixel.
                std::memcpy(out + p, out + offsets[size_t(code)], room);
            } else {
                // A code not yet in the table: the previous string and its
                // own first character.
                len = prevLen + 1;
                const quint32 room = quint32(std::min<size_t>(len, total - p));
                const quint8 first = out[prevPos];
                std::memcpy(out + p, out + prevPos, std::min(room, prevLen));
                if (room == len)
                    out[p + prevLen] = first;
            }
            if (nextFree < MaxCodes) {
                // The new entry is the previous string and the first index of the current one. As
                // the current string was written right behind the previous, the entry already
                // stands in the output at prevPos, one longer than prevLen, and nothing has to be
                // copied.
                offsets[size_t(nextFree)] = quint32(prevPos);
                lengths[size_t(nextFree)] = prevLen + 1;
                ++nextFree;
                // With a minimum size of 2 codes start at 3 bits; when nextFree reaches 8 they
                // grow to 4 bits and the limit to 16. At limit 4096 the size stays at 12 bits.
                if (nextFree >= limit && limit < MaxCodes) {
                    limit *= 2;
                    ++codeSize;
                    codeMask = (1 << codeSize) - 1;
                }
            }
        }
        prevPos = p;
        prevLen = len;
        p = std::min(total, p + len);

        if (p >= nextReport) {
            // Report reads m_pos, which already stands behind the image data. It is set to the
            // place of the codes being read and then put back, so that the block loop goes on from
            // the right byte.
            const qint64 saved = g.m_pos;
            g.m_pos = g.FileOffsetOf(qint64(in - inBegin));
            const bool go = g.Report();
            g.m_pos = saved;
            if (!go)
                return TFrameRead::Aborted;
            nextReport += reportStep;
        }
    }

    if (Interlaced) {
        static constexpr int Starts[4] = {0, 4, 2, 1};
        static constexpr int Steps[4] = {8, 8, 4, 2};
        // Rows arrive in four passes; for a height of 10 they belong to rows 0, 8, 4, 2, 6, 1, 3,
        // 5, 7, 9. row counts them in the order they arrived.
        size_t row = 0;
        for (int pass = 0; pass < 4; ++pass)
            for (int y = Starts[pass]; y < Height; y += Steps[pass])
                std::memcpy(Pixels.data() + size_t(y) * width, g.m_scratch.data() + width * row++, width);
    }
    return ended ? TFrameRead::Ended : TFrameRead::Ok;
}
