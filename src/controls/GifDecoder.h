#pragma once

// The program's own GIF decoder: reads GIF87a and GIF89a data (global and
// local colour tables, interlaced images, LZW codes up to 12 bits, graphic
// control, comment and NETSCAPE 2.0 loop blocks) into a list of frames of
// colour indices. It knows nothing of windows; the animated picture control
// and the compositor work from what it leaves in its fields.
//
// Bad data never makes it read outside its input, loop without end or
// allocate beyond MemoryBudget: a file that ends early keeps the frames read
// so far, a frame it cannot read ends the parse there, and a logical screen
// too large for the budget is refused as a whole.

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GifDecoder;

// How reading one frame ended: Ok, read; Ended, kept, but the data ended
// inside its image data; Refused, not kept, the parse ends; Aborted, the
// progress handler asked to stop.
enum class TFrameRead { Ok, Ended, Refused, Aborted };

// One image of a GIF file.
class TFrame
{
public:
    int Left = 0;              // position and size in the logical image
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int LocalColorBits = 0;    // size exponent of its own colour table; 0 without one
    int Delay = 1;             // display time in milliseconds, at least 1
    quint8 Disposal = 0;       // 0 none, 1 keep, 2 restore to background, 3 restore to previous
    bool HasLocalTable = false;
    bool Interlaced = false;
    bool Transparent = false;
    quint8 TransparentIndex = 0;
    std::array<quint8, 3> TransparentColor{}; // red, green, blue of that index
    QString Comment;           // text of the comment blocks that preceded it
    // Its colours (its own table, or the file's global one), opaque; entries
    // the file does not give are black.
    std::array<QRgb, 256> ColorTable{};
    // Width x Height colour indices, row by row, top row first.
    std::vector<quint8> Pixels;

    // Reads the frame whose image descriptor starts at Owner's read
    // position, and leaves that position behind its image data.
    TFrameRead Read(GifDecoder &Owner);

private:
    TFrameRead DecodePixels(GifDecoder &Owner, int MinCodeSize);
};

class GifDecoder
{
public:
    enum Status {
        Ok,        // parsed (possibly ending early: see Truncated)
        NoData,    // nothing to read
        NotGif,    // the data does not start with "GIF"
        TooLarge,  // the logical screen needs more memory than the budget
        Aborted,   // the progress handler asked to stop
    };

    static constexpr int MaxFrames = 256;
    static constexpr qint64 DefaultMemoryBudget = qint64(256) << 20;

    // Called before each block and, in frames above 100,000 pixels, every 64
    // rows (32 for frames wider than 320 pixels); returns false to stop.
    using ProgressHandler = std::function<bool(qint64 BytesProcessed, qint64 BytesToProcess, int Percent)>;

    Status Decode(const QByteArray &Data);
    Status Decode(const quint8 *Data, qint64 Size);

    // Limit on what one file may need: 4 bytes a pixel of the logical image
    // (the composite it is drawn into), 1 byte a pixel of every frame, and 4
    // bytes a pixel of every frame that is restored to the previous picture.
    qint64 MemoryBudget = DefaultMemoryBudget;
    ProgressHandler OnProgress;

    // ----- What the last Decode left ---------------------------------------
    int ScreenWidth = 0;       // the logical screen descriptor's size
    int ScreenHeight = 0;
    int ImageWidth = 0;        // the screen, widened to hold every frame
    int ImageHeight = 0;
    int ColorBits = 0;         // largest colour table exponent (global or local)
    int LoopCount = 1;         // NETSCAPE 2.0 loop count; 1 when the file names none
    bool HasTransparency = false; // some frame is transparent
    bool Truncated = false;    // the data ended before its trailer
    std::array<QRgb, 256> GlobalTable{};
    std::vector<std::unique_ptr<TFrame>> Frames;

    // Bytes of the budget the frames read so far take.
    qint64 MemoryUsed() const;

private:
    friend class TFrame;

    void Reset();
    bool Report();
    bool Need(qint64 Count) const { return m_size - m_pos >= Count; }
    qint64 FileOffsetOf(qint64 CodeByte) const;

    const quint8 *m_data = nullptr;
    qint64 m_size = 0;
    qint64 m_pos = 0;
    qint64 m_framesMemory = 0;
    std::array<quint8, 6> m_control{};  // graphic control block
    QByteArray m_comment;

    // Image data of the frame being read: its sub-blocks joined, and where
    // each sub-block started in the file (for progress reports).
    std::vector<quint8> m_codes;
    std::vector<std::pair<qint64, qint64>> m_blockStarts;
    std::vector<quint8> m_scratch;
};
