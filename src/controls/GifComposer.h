#pragma once

// Composes the frames of a decoded GIF into one picture of the logical image
// size, as the frames' disposal methods say: a frame is drawn over what the
// earlier ones left (its transparent pixels leave it as it was), and when the
// next frame comes it is kept, cleared to the background, or replaced by what
// lay under it before.
//
// The picture is premultiplied ARGB. While some frame of the file is
// transparent, the background is transparent (the control shows what lies
// behind it); otherwise it is opaque black.

#include "controls/GifDecoder.h"

#include <QImage>

#include <vector>

class GifComposer
{
public:
    // Starts over with an empty background of Gif's image size. Gif must
    // outlive the composer's use of it.
    void Start(const GifDecoder &Gif);
    void Clear();

    // Draws frame Index (1-based) at its place; an index outside the frames
    // does nothing. A frame restored to the previous picture first saves the
    // area under it.
    void DrawFrame(int Index);
    // Undoes frame Index as its disposal method says.
    void DisposeFrame(int Index);

    const QImage &Image() const { return m_image; }
    // The background value: transparent, or opaque black.
    QRgb Background() const { return m_background; }

private:
    const TFrame *FrameAt(int Index) const;

    const GifDecoder *m_gif = nullptr;
    QImage m_image;
    QRgb m_background = 0;
    std::vector<QImage> m_saved; // area under each frame of disposal 3
};

// Frame 1 alone as an opaque picture of its own size, its transparent pixels
// in its TransparentColor; a null image when there is no frame 1 or it has
// no pixels.
QImage GifFirstFrameBitmap(const GifDecoder &Gif);
