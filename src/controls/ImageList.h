#pragma once

// A list of pictures of one size, picked by index, that tells the controls
// showing them when it changes.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

class QPainter;

class TImageList : public QObject
{
    Q_OBJECT
public:
    TImageList(int Width, int Height, QObject *Parent = nullptr);

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    int Count() const { return int(m_pictures.size()); }

    // Appends Picture, cut or padded to the list's size from its top left
    // corner; returns its index.
    int Add(const QPixmap &Picture);
    // Appends Bitmap with every pixel of MaskColor made transparent.
    int AddMasked(const QPixmap &Bitmap, const QColor &MaskColor);
    // Appends the program's picture Name with MaskColor made transparent;
    // -1, and nothing added, when the program has no such picture.
    int AddResource(const QString &Name, const QColor &MaskColor);
    void Clear();

    // Picture Index; a null pixmap for an index outside the list.
    QPixmap Picture(int Index) const;

    // Overlays: a picture of the list drawn over another one (the shell's
    // shortcut arrow). SetOverlayImage makes picture Index overlay number
    // Overlay (0 based); OverlayImage gives the picture of an overlay, -1
    // when it has none.
    void SetOverlayImage(int Index, int Overlay);
    int OverlayImage(int Overlay) const;

    // Draws picture Index with its top left corner at X, Y, and over it the
    // picture of overlay Overlay when that is not negative.
    void Draw(QPainter *Canvas, int X, int Y, int Index, int Overlay = -1) const;

Q_SIGNALS:
    // Pictures were added or removed.
    void Changed();

private:
    QSize m_size;
    QList<QPixmap> m_pictures;
    QList<int> m_overlays;
};
