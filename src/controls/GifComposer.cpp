/*
 * Keeps one picture and changes it in place as frames come and go. Start borrows the decoded GIF
 * and makes one saved slot for each of its frames, so it has to run after decoding. From then on a
 * caller disposes of the frame shown before it draws the next, since disposing later would wipe
 * pixels of the new one. GifFirstFrameBitmap uses none of this state and reads the decoder's
 * fields alone.
 */
#include "controls/GifComposer.h"

#include <algorithm>
#include <cstring>

void GifComposer::Start(const GifDecoder &Gif)
{
    m_gif = &Gif;
    m_saved.assign(Gif.Frames.size(), QImage());
    m_background = Gif.HasTransparency ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0);
    if (Gif.ImageWidth > 0 && Gif.ImageHeight > 0) {
        m_image = QImage(Gif.ImageWidth, Gif.ImageHeight, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(m_background);
    } else {
        m_image = QImage();
    }
}

void GifComposer::Clear()
{
    m_gif = nullptr;
    m_image = QImage();
    m_saved.clear();
}

// Checks Index against both lists, so that DrawFrame and DisposeFrame can use Index - 1 in m_saved
// as well. It also gives null before Start, after Clear and for a picture without pixels.
const TFrame *GifComposer::FrameAt(int Index) const
{
    if (!m_gif || Index < 1 || size_t(Index) > m_gif->Frames.size() || size_t(Index) > m_saved.size()
        || m_image.isNull())
        return nullptr;
    return m_gif->Frames[size_t(Index - 1)].get();
}

void GifComposer::DrawFrame(int Index)
{
    const TFrame *f = FrameAt(Index);
    if (!f)
        return;
    const QRect area = QRect(f->Left, f->Top, f->Width, f->Height) & m_image.rect();
    if (area.isEmpty())
        return;
    // The copy has to be taken before any pixel is written. It has the size of the clipped area,
    // which DisposeFrame compares before it restores.
    if (f->Disposal == 3)
        m_saved[size_t(Index - 1)] = m_image.copy(area);

    const int w = area.width();
    const qsizetype stride = m_image.bytesPerLine() / 4;
    QRgb *const base = reinterpret_cast<QRgb *>(m_image.bits());
    const QRgb *const table = f->ColorTable.data();
    for (int y = 0; y < area.height(); ++y) {
        // Left and Top are read as unsigned words, so clipping can cut only the right and bottom
        // edges, and each source row starts at its first pixel.
        const quint8 *src = f->Pixels.data() + size_t(y) * size_t(f->Width);
        QRgb *dst = base + (area.top() + y) * stride + area.left();
        if (f->Transparent) {
            const quint8 t = f->TransparentIndex;
            for (int x = 0; x < w; ++x) {
                const quint8 i = src[x];
                // The table's colours are opaque, so they are already valid premultiplied values.
                if (i != t)
                    dst[x] = table[i];
            }
        } else {
            for (int x = 0; x < w; ++x)
                dst[x] = table[src[x]];
        }
    }
}

void GifComposer::DisposeFrame(int Index)
{
    const TFrame *f = FrameAt(Index);
    if (!f)
        return;
    const QRect area = QRect(f->Left, f->Top, f->Width, f->Height) & m_image.rect();
    if (area.isEmpty())
        return;
    const qsizetype stride = m_image.bytesPerLine() / 4;
    // Disposal 0 and 1 match neither branch and leave the frame in the picture.
    if (f->Disposal == 2) {
        QRgb *const base = reinterpret_cast<QRgb *>(m_image.bits());
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::fill_n(base + y * stride + area.left(), area.width(), m_background);
    } else if (f->Disposal == 3) {
        const QImage &saved = m_saved[size_t(Index - 1)];
        if (saved.size() != area.size())
            return; // never drawn: nothing lay under it yet
        QRgb *const base = reinterpret_cast<QRgb *>(m_image.bits());
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(base + (area.top() + y) * stride + area.left(), saved.constScanLine(y),
                        size_t(area.width()) * 4);
    }
}

QImage GifFirstFrameBitmap(const GifDecoder &Gif)
{
    if (Gif.Frames.empty())
        return QImage();
    const TFrame &f = *Gif.Frames.front();
    if (f.Width <= 0 || f.Height <= 0)
        return QImage();
    QImage bitmap(f.Width, f.Height, QImage::Format_RGB32);
    std::array<QRgb, 256> table = f.ColorTable;
    if (f.Transparent)
        table[f.TransparentIndex] = qRgb(f.TransparentColor[0], f.TransparentColor[1], f.TransparentColor[2]);
    for (int y = 0; y < f.Height; ++y) {
        const quint8 *src = f.Pixels.data() + size_t(y) * size_t(f.Width);
        QRgb *dst = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < f.Width; ++x)
            dst[x] = table[src[x]];
    }
    return bitmap;
}
