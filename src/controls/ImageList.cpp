/*
 * Holds pictures of one common size and draws them by index, with a second picture on top if
 * asked. AddResource and AddMasked both end in Add, which brings the picture to the list's size.
 * Overlay slots hold plain picture indexes, resolved only when drawing.
 */
#include "controls/ImageList.h"

#include "platform/Bitmaps.h"

#include <QImage>
#include <QPainter>

TImageList::TImageList(int Width, int Height, QObject *Parent) : QObject(Parent), m_size(Width, Height) {}

int TImageList::Add(const QPixmap &Picture)
{
    QPixmap p = Picture;
    // Nothing is scaled: a larger picture loses its right and bottom, a smaller one gets
    // transparent edges.
    if (p.size() != m_size) {
        QPixmap fitted(m_size);
        fitted.fill(Qt::transparent);
        QPainter painter(&fitted);
        painter.drawPixmap(0, 0, Picture);
        painter.end();
        p = fitted;
    }
    m_pictures.append(p);
    Q_EMIT Changed();
    return Count() - 1;
}

int TImageList::AddMasked(const QPixmap &Bitmap, const QColor &MaskColor)
{
    QImage image = Bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = MaskColor.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == mask && qAlpha(line[x]) == 255)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return Add(QPixmap::fromImage(image));
}

int TImageList::AddResource(const QString &Name, const QColor &MaskColor)
{
    const QPixmap bitmap = platform::LoadBitmapResource(Name);
    if (bitmap.isNull())
        return -1;
    return AddMasked(bitmap, MaskColor);
}

void TImageList::Clear()
{
    if (m_pictures.isEmpty())
        return;
    m_pictures.clear();
    Q_EMIT Changed();
}

QPixmap TImageList::Picture(int Index) const
{
    return Index >= 0 && Index < Count() ? m_pictures.at(Index) : QPixmap();
}

void TImageList::SetOverlayImage(int Index, int Overlay)
{
    if (Overlay < 0)
        return;
    while (m_overlays.size() <= Overlay)
        m_overlays.append(-1);
    m_overlays[Overlay] = Index;
}

int TImageList::OverlayImage(int Overlay) const
{
    return Overlay >= 0 && Overlay < m_overlays.size() ? m_overlays.at(Overlay) : -1;
}

void TImageList::Draw(QPainter *Canvas, int X, int Y, int Index, int Overlay) const
{
    if (!Canvas)
        return;
    const QPixmap p = Picture(Index);
    if (!p.isNull())
        Canvas->drawPixmap(X, Y, p);
    const QPixmap o = Picture(OverlayImage(Overlay));
    if (!o.isNull())
        Canvas->drawPixmap(X, Y, o);
}
