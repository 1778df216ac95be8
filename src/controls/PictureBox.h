#pragma once

// TPictureBox: an image control that reads a BMP, PNG, GIF or JPEG file,
// chosen by the extension of ImageName, and shows it plain, centred,
// stretched to fill, or stretched with its proportions kept, with an
// optional line of rotated, shadowed text over it.

#include "controls/PictureDll.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

using TColor = QColor;

enum TBorderStyle { bsNone, bsSingle };

// The unit's load-progress routine: while set, every picture the control
// reads reports to it how much is read (0 to 100); it returns 0 to stop the
// read (the picture is then left empty, without a message), else 1.
extern std::function<int(int Percent)> PictureLoadProgress;

class TPictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPictureBox(QWidget *Parent = nullptr);
    ~TPictureBox() override;

    // The picture shown; setting it runs the picture-changed rule (auto-size,
    // opaqueness, repaint). A null image clears the control.
    const QImage &Picture() const { return m_picture; }
    void SetPicture(const QImage &Picture);

    // Setting it reads the file, by its extension (the first four characters
    // from the last dot: ".BMP", ".PNG", ".GIF", ".JPG"); a file that cannot be
    // read is reported in a message box and leaves an empty picture. It reads
    // back upper-cased.
    QString ImageName() const { return m_lastName; }
    void SetImageName(const QString &Name);

    TLoadResolution ImageReadRes() const { return m_readRes; }
    void SetImageReadRes(TLoadResolution Value) { m_readRes = Value; }
    // The resolution ImageReadRes asks of the readers.
    int ReadResolution() const;

    bool ImageDither = true;
    bool LibraryPalette = true; // false: ratio stretching is not looked at
    bool PNGInterLaced = false; // stored only
    TColor TextShadowColor = QColor(Qt::black);
    std::function<void(QObject *Sender)> OnPaint; // at the end of every paint

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return m_center; }
    void SetCenter(bool Value);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool Value);       // true clears StretchRatio
    bool StretchRatio() const { return m_stretchRatio; }
    void SetStretchRatio(bool Value);  // true clears Stretch
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TColor Color() const { return m_color; }
    void SetColor(const TColor &Value);

    QString Text() const { return m_text; }
    void SetText(const QString &Value);
    int TextLeft() const { return m_textLeft; }
    void SetTextLeft(int Value);
    int TextTop() const { return m_textTop; }
    void SetTextTop(int Value);
    int TextRotate() const { return m_textRotate; } // degrees, counter-clockwise
    void SetTextRotate(int Value);
    bool TextShadow() const { return m_textShadow; }
    void SetTextShadow(bool Value);
    bool TextTransParent() const { return m_textTransparent; }
    void SetTextTransParent(bool Value);

    // The colour table a form would realise for this control: the shared
    // ImagePalette when set, else (drawing without it) the picture's own.
    QList<QRgb> GetPalette() const;

    // The client area, inside the border.
    QRect ClientRect() const;
    // Where the picture goes, in client coordinates; empty without one.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    virtual void Paint(QPainter &Canvas);

private:
    void PictureChanged();
    void Load(const QString &Name);
    void DrawText(QPainter &Canvas);
    void UpdateOpaque();

    QImage m_picture;
    QString m_lastName;
    TLoadResolution m_readRes = lAutoMatic;
    bool m_autoSize = false;
    bool m_center = false;
    bool m_stretch = false;
    bool m_stretchRatio = false;
    TBorderStyle m_borderStyle = bsNone;
    TColor m_color;
    QString m_text;
    int m_textLeft = 0;
    int m_textTop = 0;
    int m_textRotate = 0;
    bool m_textShadow = false;
    bool m_textTransparent = true;
};
