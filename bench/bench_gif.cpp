// Decodes a large animated GIF and composes every frame, with the program's
// own decoder and, when it is installed, with giflib on the same bytes in the
// same run. Prints the best time of several rounds and the ratio to giflib.
//
//   bench_gif [FILE.gif] [ROUNDS]
//
// Without a file it makes one: 200 frames of 640 x 480 with a 256-colour
// table, a moving pattern with a dithered part, every frame after the first
// transparent where it repeats the one before (as optimised GIFs are).

#include "BenchSupport.h"

#include "controls/GifComposer.h"
#include "controls/GifDecoder.h"

#include "GifEncoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef TAVRION_HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace {

// The seed is fixed and nothing else is random, so equal arguments give the same picture data on
// each run and timings stay comparable.
QByteArray MakeAnimation(int Frames, int Width, int Height)
{
    QList<QRgb> palette;
    // Red is the index itself, so no two entries share a colour and a wrong index shows in the
    // checksum. Entry 100 is red 100, green 700 & 255 = 188, blue 155.
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, (i * 7) & 255, 255 - i));
    gifenc::Builder b;
    b.Header(Width, Height, palette).Netscape(0);

    std::vector<quint8> previous, frame(size_t(Width) * size_t(Height));
    // One sine per column and one per row are worked out for each frame, 1120 at 640 x 480, and
    // each pixel only adds two of them.
    std::vector<float> sx(static_cast<size_t>(Width)), sy(static_cast<size_t>(Height));
    quint32 seed = 12345;
    for (int t = 0; t < Frames; ++t) {
        for (int x = 0; x < Width; ++x)
            sx[size_t(x)] = std::sin(float(x) / 37.f + float(t) / 9.f);
        for (int y = 0; y < Height; ++y)
            sy[size_t(y)] = std::sin(float(y) / 23.f - float(t) / 13.f);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                // Two sines plus 2 lie between 0 and 4, so v runs from 0 to 252 before the dither.
                float v = (sx[size_t(x)] + sy[size_t(y)] + 2.f) * 63.f;
                if (x > Width / 2 && y > Height / 2) { // a dithered quarter
                    // The seed wraps at 32 bits and carries on from frame to frame, so the noise
                    // differs each time and this quarter seldom repeats. Three of its bits give 0
                    // to 7, shifted to -3.5 to 3.5.
                    seed = seed * 1664525u + 1013904223u;
                    v += float((seed >> 24) & 7) - 3.5f;
                }
                // The lower limit is 1, not 0: index 0 is kept free to mean transparent in the
                // later frames. A v of -3.5 becomes 1, and 255.5 becomes 255.
                frame[size_t(y) * size_t(Width) + size_t(x)] = quint8(std::clamp(int(v), 1, 255));
            }
        if (previous.empty()) {
            b.Control(1, 4).Image(0, 0, Width, Height, frame);
        } else {
            // Pixels equal to the frame before become index 0 and let the canvas show through; the
            // others keep their index. With 80, 90 after 80, 85 the delta is 0, 90.
            std::vector<quint8> delta = frame;
            for (size_t i = 0; i < delta.size(); ++i)
                if (delta[i] == previous[i])
                    delta[i] = 0;
            b.Control(1, 4, 0).Image(0, 0, Width, Height, delta, {}, false, 8);
        }
        // The full frame is kept, not the delta: the next comparison must be with what is on the
        // canvas, where transparent pixels still show the older colour.
        previous = frame;
    }
    return b.Trailer().Bytes;
}

// Takes whole 32-bit pixels, alpha included. The multiplication after each one, wrapping at 64
// bits, makes their order count as well as their values.
quint64 Checksum(const quint32 *Pixels, size_t Count)
{
    quint64 h = 1469598103934665603ull;
    for (size_t i = 0; i < Count; ++i)
        h = (h ^ Pixels[i]) * 1099511628211ull;
    return h;
}

// A decoder that fails returns this with its zeros: no frames, no time, no checksum.
struct Result {
    double decodeMs = 0, composeMs = 0;
    quint64 checksum = 0;
    int frames = 0;
    double total() const { return decodeMs + composeMs; }
};

Result RunOurs(const QByteArray &File)
{
    Result r;
    QElapsedTimer timer;
    timer.start();
    GifDecoder gif;
    if (gif.Decode(File) != GifDecoder::Ok)
        return r;
    r.decodeMs = bench::Ms(timer);
    timer.restart();
    GifComposer composer;
    composer.Start(gif);
    r.frames = int(gif.Frames.size());
    quint64 sum = 0;
    // Frames are numbered from 1 here. The one before is disposed of just ahead of drawing the
    // next, so the last frame stays on the canvas for the checksum.
    for (int i = 1; i <= r.frames; ++i) {
        composer.DisposeFrame(i - 1);
        composer.DrawFrame(i);
        // One byte of pixel i is read after each frame, so the checksum depends on the pictures in
        // between too, not just on the last.
        sum += composer.Image().constBits()[size_t(i) * 4];
    }
    // The time is taken before the checksum, which is no part of composing.
    r.composeMs = bench::Ms(timer);
    const QImage &img = composer.Image();
    r.checksum = Checksum(reinterpret_cast<const quint32 *>(img.constBits()), size_t(img.width()) * size_t(img.height())) + sum;
    return r;
}

#ifdef TAVRION_HAVE_GIFLIB
// Only points at the caller's bytes, which must outlive the giflib handle reading them.
struct Memory {
    const QByteArray *data;
    qsizetype pos;
};

// Called by giflib for its input. Near the end it gives fewer bytes than asked: with 10 left and
// 256 wanted it copies 10 and returns 10, then 0.
int ReadMemory(GifFileType *Gif, GifByteType *Buffer, int Count)
{
    auto *m = static_cast<Memory *>(Gif->UserData);
    const int n = int(std::min<qsizetype>(Count, m->data->size() - m->pos));
    std::memcpy(Buffer, m->data->constData() + m->pos, size_t(n));
    m->pos += n;
    return n;
}

// The same composition as the program's, over giflib's frames.
Result RunGiflib(const QByteArray &File)
{
    Result r;
    QElapsedTimer timer;
    timer.start();
    Memory memory{&File, 0};
    int error = 0;
    GifFileType *gif = DGifOpen(&memory, &ReadMemory, &error);
    if (!gif)
        return r;
    // Reads and decompresses all the frames at once, which makes the time up to here comparable
    // with Decode. The handle is open even when this fails, so it is closed on that path too.
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return r;
    }
    r.decodeMs = bench::Ms(timer);
    timer.restart();

    const int width = gif->SWidth, height = gif->SHeight;
    r.frames = gif->ImageCount;
    bool someTransparent = false;
    std::vector<GraphicsControlBlock> gcbs(size_t(r.frames));
    for (int i = 0; i < r.frames; ++i) {
        GraphicsControlBlock &g = gcbs[size_t(i)];
        // A frame without a graphic control extension ends up with these values: no disposal and
        // no transparent colour.
        g = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, i, &g);
        someTransparent = someTransparent || g.TransparentColor != NO_TRANSPARENT_COLOR;
    }
    // A single frame with a transparent colour is enough to start from a transparent canvas;
    // otherwise it is opaque black. Disposal to the background fills with the same value.
    const quint32 background = someTransparent ? 0u : 0xFF000000u;
    std::vector<quint32> canvas(size_t(width) * size_t(height), background);
    // The canvas under a frame marked DISPOSE_PREVIOUS, packed at that frame's width. It is filled
    // before the frame is drawn and put back on the next turn.
    std::vector<quint32> saved;
    quint64 sum = 0;
    for (int i = 0; i < r.frames; ++i) {
        if (i > 0) {
            const SavedImage &p = gif->SavedImages[i - 1];
            const GifImageDesc &d = p.ImageDesc;
            if (gcbs[size_t(i - 1)].DisposalMode == DISPOSE_BACKGROUND)
                for (int y = 0; y < d.Height; ++y)
                    std::fill_n(canvas.data() + size_t(d.Top + y) * size_t(width) + size_t(d.Left), d.Width, background);
            else if (gcbs[size_t(i - 1)].DisposalMode == DISPOSE_PREVIOUS)
                for (int y = 0; y < d.Height; ++y)
                    std::memcpy(canvas.data() + size_t(d.Top + y) * size_t(width) + size_t(d.Left),
                                saved.data() + size_t(y) * size_t(d.Width), size_t(d.Width) * 4);
        }
        const SavedImage &s = gif->SavedImages[i];
        const GifImageDesc &d = s.ImageDesc;
        // A frame's own colour table takes precedence over the global one.
        const ColorMapObject *map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        quint32 table[256] = {};
        // Indexes past the end of a short table, or all of them when there is no table, come out
        // opaque black.
        for (int c = 0; c < 256; ++c)
            table[c] = 0xFF000000u;
        // Packed as alpha, red, green, blue: red 1, green 2, blue 3 gives 0xFF010203.
        for (int c = 0; map && c < map->ColorCount && c < 256; ++c)
            table[c] = 0xFF000000u | (quint32(map->Colors[c].Red) << 16) | (quint32(map->Colors[c].Green) << 8)
                | map->Colors[c].Blue;
        // This has to come before the drawing below, or the frame itself would be saved.
        if (gcbs[size_t(i)].DisposalMode == DISPOSE_PREVIOUS) {
            saved.resize(size_t(d.Width) * size_t(d.Height));
            for (int y = 0; y < d.Height; ++y)
                std::memcpy(saved.data() + size_t(y) * size_t(d.Width),
                            canvas.data() + size_t(d.Top + y) * size_t(width) + size_t(d.Left), size_t(d.Width) * 4);
        }
        const int t = gcbs[size_t(i)].TransparentColor;
        for (int y = 0; y < d.Height; ++y) {
            const GifByteType *src = s.RasterBits + size_t(y) * size_t(d.Width);
            quint32 *dst = canvas.data() + size_t(d.Top + y) * size_t(width) + size_t(d.Left);
            if (t != NO_TRANSPARENT_COLOR) {
                for (int x = 0; x < d.Width; ++x)
                    if (src[x] != t)
                        dst[x] = table[src[x]];
            } else {
                for (int x = 0; x < d.Width; ++x)
                    dst[x] = table[src[x]];
            }
        }
        // i counts from 0 here, so i + 1 picks the same pixel for the same frame as RunOurs does;
        // otherwise equal pictures would give different checksums.
        sum += reinterpret_cast<const uchar *>(canvas.data())[size_t(i + 1) * 4];
    }
    r.composeMs = bench::Ms(timer);
    r.checksum = Checksum(canvas.data(), canvas.size()) + sum;
    // Closing also frees the saved frames and colour maps, so it waits until the composing is
    // done.
    DGifCloseFile(gif, &error);
    return r;
}
#endif

// Keeps one whole round, not the lowest of each part: from 5 + 3 ms and 4 + 5 ms it returns 5 + 3.
// The first round is taken unconditionally, since an empty Result totals 0 and could not be
// beaten.
template <typename Run>
Result Best(Run &&F, const QByteArray &File, int Rounds)
{
    Result best;
    for (int i = 0; i < Rounds; ++i) {
        const Result r = F(File);
        if (i == 0 || r.total() < best.total())
            best = r;
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QByteArray file;
    // A "-" in place of the file also asks for the generated animation, so that a number of rounds
    // can follow it.
    if (argc > 1 && std::strcmp(argv[1], "-") != 0) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        file = f.readAll();
    } else {
        QElapsedTimer t;
        t.start();
        file = MakeAnimation(200, 640, 480);
        std::printf("made a 200-frame 640x480 GIF of %.1f MB in %.1f s\n", double(file.size()) / 1e6,
                    double(t.elapsed()) / 1000);
    }
    // Text that is not a number reads as 0 and is raised to one round.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    const Result ours = Best(RunOurs, file, rounds);
    std::printf("tavrion: %d frames, decode %.1f ms + compose %.1f ms = %.1f ms (best of %d)\n", ours.frames,
                ours.decodeMs, ours.composeMs, ours.total(), rounds);
#ifdef TAVRION_HAVE_GIFLIB
    const Result peer = Best(RunGiflib, file, rounds);
    std::printf("giflib %d.%d: %d frames, decode %.1f ms + compose %.1f ms = %.1f ms (best of %d)\n", GIFLIB_MAJOR,
                GIFLIB_MINOR, peer.frames, peer.decodeMs, peer.composeMs, peer.total(), rounds);
    // Below 1 the program's decoder is the faster: 40 ms against 50 ms prints 0.80.
    std::printf("ratio tavrion/giflib: %.2f (decode %.2f)\n", ours.total() / peer.total(), ours.decodeMs / peer.decodeMs);
    std::printf("final pictures %s\n", ours.checksum == peer.checksum ? "match" : "DIFFER");
#else
    std::printf("giflib not found at configure time: no peer to compare with\n");
#endif
    return 0;
}
