#pragma once

// A small GIF writer for test data and benchmarks: it builds files block by
// block, so that a test can make exactly the file it needs, bad ones included.

#include <QByteArray>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <utility>
#include <vector>

namespace gifenc {

// Packs codes, each of its own bit width, into a byte string, least
// significant bit first (as GIF does).
inline QByteArray PackCodes(const std::vector<std::pair<int, int>> &Codes)
{
    QByteArray out;
    quint32 acc = 0;
    int n = 0;
    for (auto [code, bits] : Codes) {
        acc |= quint32(code) << n;
        n += bits;
        while (n >= 8) {
            out.append(char(acc & 0xFF));
            acc >>= 8;
            n -= 8;
        }
    }
    if (n > 0)
        out.append(char(acc & 0xFF));
    return out;
}

// The LZW codes of Pixels (each below 2^MinCodeSize), with their widths:
// a clear code first, a clear whenever the table is full, the end code last.
// ClearEvery > 0 adds a clear code after that many codes (as some encoders do).
inline std::vector<std::pair<int, int>> LzwCodes(const std::vector<quint8> &Pixels, int MinCodeSize, int ClearEvery = 0)
{
    const int clear = 1 << MinCodeSize;
    std::vector<std::pair<int, int>> codes;
    const size_t span = size_t(1) << MinCodeSize;
    std::vector<int> table(4096 * span, -1); // (prefix, index) -> code
    std::vector<size_t> used;
    int codeSize = MinCodeSize + 1;
    int next = clear + 2;
    int sinceClear = 0;
    auto reset = [&] {
        for (size_t u : used)
            table[u] = -1;
        used.clear();
        codeSize = MinCodeSize + 1;
        next = clear + 2;
        sinceClear = 0;
    };
    codes.emplace_back(clear, codeSize);
    if (Pixels.empty()) {
        codes.emplace_back(clear + 1, codeSize);
        return codes;
    }
    int prefix = Pixels[0];
    for (size_t i = 1; i < Pixels.size(); ++i) {
        const int c = Pixels[i];
        const int found = table[size_t(prefix) * span + size_t(c)];
        if (found >= 0) {
            prefix = found;
            continue;
        }
        codes.emplace_back(prefix, codeSize);
        ++sinceClear;
        if (next < 4096 && !(ClearEvery > 0 && sinceClear >= ClearEvery)) {
            table[size_t(prefix) * span + size_t(c)] = next++;
            used.push_back(size_t(prefix) * span + size_t(c));
            if (next > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            codes.emplace_back(clear, codeSize);
            reset();
        }
        prefix = c;
    }
    codes.emplace_back(prefix, codeSize);
    codes.emplace_back(clear + 1, codeSize);
    return codes;
}

// Cuts Data into sub-blocks of at most BlockSize bytes and adds the zero terminator.
inline QByteArray SubBlocks(const QByteArray &Data, int BlockSize = 255, bool Terminator = true)
{
    QByteArray out;
    for (qsizetype i = 0; i < Data.size(); i += BlockSize) {
        const qsizetype n = std::min<qsizetype>(BlockSize, Data.size() - i);
        out.append(char(n));
        out.append(Data.mid(i, n));
    }
    if (Terminator)
        out.append(char(0));
    return out;
}

// The image data of a frame: code size byte, then the sub-blocks of its codes.
inline QByteArray ImageData(const std::vector<quint8> &Pixels, int MinCodeSize, int ClearEvery = 0)
{
    QByteArray out(1, char(MinCodeSize));
    out.append(SubBlocks(PackCodes(LzwCodes(Pixels, MinCodeSize, ClearEvery))));
    return out;
}

inline int TableBits(qsizetype Count)
{
    int bits = 1;
    while ((qsizetype(1) << bits) < Count)
        ++bits;
    return bits;
}

// The pixels of an interlaced image in the order the file stores them.
inline std::vector<quint8> Interlace(const std::vector<quint8> &Pixels, int Width, int Height)
{
    std::vector<quint8> out;
    static const int starts[4] = {0, 4, 2, 1};
    static const int steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < Height; y += steps[pass])
            out.insert(out.end(), Pixels.begin() + qsizetype(y) * Width, Pixels.begin() + qsizetype(y + 1) * Width);
    return out;
}

class Builder
{
public:
    QByteArray Bytes;

    static void Word(QByteArray &B, int V)
    {
        B.append(char(V & 0xFF));
        B.append(char((V >> 8) & 0xFF));
    }

    static void Table(QByteArray &B, const QList<QRgb> &Colors)
    {
        const int count = 1 << TableBits(Colors.size());
        for (int i = 0; i < count; ++i) {
            const QRgb c = i < Colors.size() ? Colors[i] : 0;
            B.append(char(qRed(c)));
            B.append(char(qGreen(c)));
            B.append(char(qBlue(c)));
        }
    }

    Builder &Header(int Width, int Height, const QList<QRgb> &Global = {}, int Background = 0)
    {
        Bytes = "GIF89a";
        Word(Bytes, Width);
        Word(Bytes, Height);
        const int packed = Global.isEmpty() ? 0 : (0x80 | 0x70 | (TableBits(Global.size()) - 1));
        Bytes.append(char(packed));
        Bytes.append(char(Background));
        Bytes.append(char(0));
        if (!Global.isEmpty())
            Table(Bytes, Global);
        return *this;
    }

    Builder &Netscape(int Loops)
    {
        Bytes.append("\x21\xFF\x0B" "NETSCAPE2.0", 14);
        Bytes.append("\x03\x01", 2);
        Word(Bytes, Loops);
        Bytes.append(char(0));
        return *this;
    }

    // Delay in hundredths of a second; TransparentIndex < 0 for none.
    Builder &Control(int Disposal, int Delay, int TransparentIndex = -1)
    {
        Bytes.append("\x21\xF9\x04", 3);
        Bytes.append(char(((Disposal & 7) << 2) | (TransparentIndex >= 0 ? 1 : 0)));
        Word(Bytes, Delay);
        Bytes.append(char(TransparentIndex >= 0 ? TransparentIndex : 0));
        Bytes.append(char(0));
        return *this;
    }

    Builder &Comment(const QByteArray &Text)
    {
        Bytes.append("\x21\xFE", 2);
        Bytes.append(SubBlocks(Text));
        return *this;
    }

    // An image descriptor (with its local table when Local is not empty)
    // followed by Data as it stands.
    Builder &RawImage(int Left, int Top, int Width, int Height, const QByteArray &Data,
                      const QList<QRgb> &Local = {}, bool Interlaced = false)
    {
        Bytes.append(char(0x2C));
        Word(Bytes, Left);
        Word(Bytes, Top);
        Word(Bytes, Width);
        Word(Bytes, Height);
        int packed = Interlaced ? 0x40 : 0;
        if (!Local.isEmpty())
            packed |= 0x80 | (TableBits(Local.size()) - 1);
        Bytes.append(char(packed));
        if (!Local.isEmpty())
            Table(Bytes, Local);
        Bytes.append(Data);
        return *this;
    }

    // An image of Pixels (row by row), compressed; MinCodeSize 0 picks the
    // smallest that fits the colours (at least 2).
    Builder &Image(int Left, int Top, int Width, int Height, const std::vector<quint8> &Pixels,
                   const QList<QRgb> &Local = {}, bool Interlaced = false, int MinCodeSize = 0)
    {
        if (MinCodeSize == 0) {
            int top = 0;
            for (quint8 p : Pixels)
                top = std::max<int>(top, p);
            MinCodeSize = std::max(2, TableBits(top + 1));
        }
        const std::vector<quint8> stored = Interlaced ? Interlace(Pixels, Width, Height) : Pixels;
        return RawImage(Left, Top, Width, Height, ImageData(stored, MinCodeSize), Local, Interlaced);
    }

    Builder &Trailer()
    {
        Bytes.append(char(0x3B));
        return *this;
    }
};

} // namespace gifenc
