// The GIF decoder and the frame compositor on arbitrary bytes: whatever the
// input, the decoder must end, stay within its memory budget and leave frames
// that the compositor can draw and dispose of.

#include "controls/GifComposer.h"
#include "controls/GifDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    GifDecoder gif;
    // A budget far below the program's keeps each run short: every frame,
    // the canvas and each saved area are filled and drawn pixel by pixel,
    // and a 1 MB budget made each run cost milliseconds. 64 KB still holds
    // a 128 x 128 picture of several frames; the checks are the same, and
    // the budget is reached just as often.
    gif.MemoryBudget = qint64(64) << 10;
    // The last byte picks a report at which to stop, now and then.
    const int stopAt = Size > 0 && Data[Size - 1] < 8 ? Data[Size - 1] : -1;
    int reports = 0;
    gif.OnProgress = [&](qint64 Done, qint64 Total, int Percent) {
        if (Done < 0 || Done > Total || Percent < 0 || Percent > 100)
            std::abort();
        return reports++ != stopAt;
    };
    if (gif.Decode(Data, qint64(Size)) != GifDecoder::Ok)
        return 0;

    if (gif.MemoryUsed() > gif.MemoryBudget || gif.Frames.size() > size_t(GifDecoder::MaxFrames))
        std::abort();
    for (const auto &f : gif.Frames)
        if (f->Pixels.size() != size_t(f->Width) * size_t(f->Height) || f->Left + f->Width > gif.ImageWidth
            || f->Top + f->Height > gif.ImageHeight || f->Delay < 1 || f->Disposal > 3)
            std::abort();

    GifComposer composer;
    composer.Start(gif);
    const int count = int(gif.Frames.size());
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i <= count; ++i) {
            composer.DisposeFrame(i > 1 ? i - 1 : count);
            composer.DrawFrame(i);
        }
    const QImage first = GifFirstFrameBitmap(gif);
    if (!first.isNull() && first.width() != gif.Frames.front()->Width)
        std::abort();
    return 0;
}
