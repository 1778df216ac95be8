/*
 * Draws one picture, placed by the stretch and centre settings, with a line of text over it. A
 * picture comes from SetPicture directly or from Load, which picks a reader by extension; both
 * ways end in PictureChanged, which adjusts the size and asks for a repaint. paintEvent draws
 * background and border around Paint, and PictureRect works out the placement afresh each time, so
 * setters need only call update. UpdateOpaque and paintEvent share the WA_OpaquePaintEvent
 * attribute, which decides whether the background is filled.
 */
#include "controls/PictureBox.h"

#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>
#include <new>

std::function<int(int Percent)> PictureLoadProgress;

TPictureBox::TPictureBox(QWidget *Parent) : QWidget(Parent)
{
    m_color = palette().color(QPalette::Button);
    resize(105, 105);
}

TPictureBox::~TPictureBox() = default;

void TPictureBox::SetPicture(const QImage &Picture)
{
    m_picture = Picture;
    PictureChanged();
}

void TPictureBox::PictureChanged()
{
    // An empty picture leaves the size alone, as it would otherwise shrink the control to nothing.
    if (m_autoSize && m_picture.width() > 0 && m_picture.height() > 0)
        setGeometry(x(), y(), m_picture.width(), m_picture.height());
    UpdateOpaque();
    update();
}

// The picture covers the whole control, and has no transparent parts: the
// background need not be drawn.
void TPictureBox::UpdateOpaque()
{
    // With the attribute set, Qt does not erase beneath the control and paintEvent skips its own
    // fill, so it must be set only when the picture hides everything.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !m_picture.isNull() && m_picture.size() == size() && !m_picture.hasAlphaChannel());
}

void TPictureBox::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    // A new size can make or break the match with the picture's size.
    UpdateOpaque();
}

int TPictureBox::ReadResolution() const
{
    switch (m_readRes) {
    case lColorVga: return 0;
    case lMonoChrome: return 1;
    case lColor16: return 4;
    case lColor256: return 8;
    case lColorTrue: return 24;
    case lAutoMatic: break;
    }
    // Reached for lAutoMatic, whose answer depends on the screen and not on a fixed figure.
    return ScreenColorBits(this);
}

void TPictureBox::SetImageName(const QString &Name)
{
    Load(Name);
}

void TPictureBox::Load(const QString &Name)
{
    // The extension: from the last dot of the file name part, upper-cased,
    // its first four characters.
    const qsizetype slash = Name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = Name.lastIndexOf(QLatin1Char('.'));
    // "pics/Photo.bmp" has its slash at 4 and its dot at 10 and gives ".BMP"; in "my.pics/photo"
    // the dot comes before the slash, so there is no extension.
    const QString ext = dot > slash ? Name.mid(dot).toUpper().left(4) : QString();

    struct Format {
        const char *ext;
        bool (*read)(const QString &, int, bool, QImage &, const TReadCallback &);
        const char *failed;
    };
    static const Format formats[] = {
        {".BMP", &ReadBmpFile, "Reading bmp file failed"},
        {".PNG", &ReadPngFile, "Reading png file failed"},
        {".GIF", &ReadGifFile, "Reading gif file failed"},
        {".JPG", &ReadJpgFile, "Reading jpg file failed"},
    };
    for (const Format &f : formats) {
        if (ext != QLatin1String(f.ext))
            continue;
        try {
            // Tells a read stopped by the progress routine from one that failed; only the latter
            // gets a message.
            bool stopped = false;
            TReadCallback progress;
            if (PictureLoadProgress)
                progress = [&stopped](int Percent) {
                    // Tested again at each report, since the routine may be cleared while the read
                    // is running.
                    const int go = PictureLoadProgress ? PictureLoadProgress(Percent) : 1;
                    // Once set it stays set, even if a later report returns 1.
                    stopped = stopped || go == 0;
                    return go;
                };
            QImage bitmap;
            if (!f.read(Name, ReadResolution(), ImageDither, bitmap, progress) && !stopped)
                platform::MessageBox(QLatin1String(f.failed), platform::LoadStr(5000),
                                     platform::MB_OK | platform::MB_ICONINFORMATION);
            // Done after a failed read too, so the previous picture does not remain.
            SetPicture(bitmap);
        } catch (const std::bad_alloc &) {
            // Running out of memory empties the control without a message.
            SetPicture(QImage());
        }
        break;
    }
    // Recorded whether or not the read succeeded; with an unknown extension the picture is left as
    // it was.
    m_lastName = Name.toUpper();
}

void TPictureBox::SetAutoSize(bool Value)
{
    m_autoSize = Value;
    // Turning it on fits the control to the present picture at once.
    PictureChanged();
}

void TPictureBox::SetCenter(bool Value)
{
    if (m_center != Value) {
        m_center = Value;
        update();
    }
}

void TPictureBox::SetStretch(bool Value)
{
    if (m_stretch != Value) {
        m_stretch = Value;
        update();
        // The two setters clear each other only when given true, so these calls cannot go round in
        // a loop.
        if (Value)
            SetStretchRatio(false);
    }
}

void TPictureBox::SetStretchRatio(bool Value)
{
    if (m_stretchRatio != Value) {
        m_stretchRatio = Value;
        update();
        if (Value)
            SetStretch(false);
    }
}

void TPictureBox::SetBorderStyle(TBorderStyle Value)
{
    if (m_borderStyle != Value) {
        m_borderStyle = Value;
        update();
    }
}

void TPictureBox::SetColor(const TColor &Value)
{
    if (m_color != Value) {
        m_color = Value;
        update();
    }
}

void TPictureBox::SetText(const QString &Value)
{
    if (m_text != Value) {
        m_text = Value;
        update();
    }
}

void TPictureBox::SetTextLeft(int Value)
{
    if (m_textLeft != Value) {
        m_textLeft = Value;
        update();
    }
}

void TPictureBox::SetTextTop(int Value)
{
    if (m_textTop != Value) {
        m_textTop = Value;
        update();
    }
}

void TPictureBox::SetTextRotate(int Value)
{
    // The angle is kept as given: 450 reads back as 450 and draws like 90.
    if (m_textRotate != Value) {
        m_textRotate = Value;
        update();
    }
}

void TPictureBox::SetTextShadow(bool Value)
{
    if (m_textShadow != Value) {
        m_textShadow = Value;
        update();
    }
}

void TPictureBox::SetTextTransParent(bool Value)
{
    if (m_textTransparent != Value) {
        m_textTransparent = Value;
        update();
    }
}

QList<QRgb> TPictureBox::GetPalette() const
{
    if (!ImagePalette.isEmpty())
        return ImagePalette;
    if (!LibraryPalette && !m_picture.isNull())
        return m_picture.colorTable();
    // Empty when the shared palette is in use but has no colours, or when there is no picture.
    return {};
}

QRect TPictureBox::ClientRect() const
{
    // A single border takes one pixel from each side: a control of 105 by 105 leaves 103 by 103,
    // starting at 1, 1.
    return m_borderStyle == bsSingle ? rect().adjusted(1, 1, -1, -1) : rect();
}

QRect TPictureBox::PictureRect() const
{
    // Also keeps the ratios below from dividing by zero.
    if (m_picture.isNull())
        return QRect();
    const int w = m_picture.width(), h = m_picture.height();
    const QRect client = ClientRect();
    const int cw = client.width(), ch = client.height();

    if (!LibraryPalette) {
        if (m_stretch)
            return QRect(0, 0, cw, ch);
        // A picture wider or taller than the control gets a negative offset, so its middle shows.
        if (m_center)
            return QRect((width() - w) / 2, (height() - h) / 2, w, h);
        return QRect(0, 0, w, h);
    }
    if (m_stretchRatio) {
        const double rx = double(cw) / w, ry = double(ch) / h;
        // The smaller ratio decides. A 100 by 100 picture in a 200 by 100 client has ratios 2 and
        // 1, so 100 pixels are spare and it lands at 50, 0 with its size unchanged.
        if (rx > ry) {
            const double spare = cw - w * ry;
            return QRect(qRound(spare / 2), 0, qRound(cw - spare), ch);
        }
        // Here the width fits and the spare height is split above and below; equal ratios come
        // here too, with nothing spare.
        const double spare = ch - h * rx;
        return QRect(0, qRound(spare / 2), cw, qRound(ch - spare));
    }
    if (m_stretch)
        return QRect(0, 0, cw, ch);
    QRect r(0, 0, w, h);
    if (m_center)
        r.translate((cw - w) / 2, (ch - h) / 2);
    return r;
}

void TPictureBox::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        canvas.fillRect(rect(), m_color);
    const QRect client = ClientRect();
    // Set before the translation, or the clip would be shifted along with the drawing.
    canvas.setClipRect(client);
    // From here 0, 0 is the corner inside the border, as PictureRect and the text positions
    // expect.
    canvas.translate(client.topLeft());
    Paint(canvas);
    if (m_borderStyle == bsSingle) {
        // The border lies outside the client area, so both the shift and the clip must go before
        // it is drawn.
        canvas.resetTransform();
        canvas.setClipping(false);
        canvas.setPen(palette().color(QPalette::WindowText));
        canvas.setBrush(Qt::NoBrush);
        // A one pixel pen draws one pixel beyond the rectangle's width and height, hence the -1 to
        // stay inside the control.
        canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TPictureBox::Paint(QPainter &Canvas)
{
    // Stretched pictures are drawn pixel for pixel, as the colour tables of
    // indexed pictures want.
    if (!m_picture.isNull())
        Canvas.drawImage(PictureRect(), m_picture);
    if (!m_text.isEmpty())
        DrawText(Canvas);
    if (OnPaint)
        OnPaint(this);
}

void TPictureBox::DrawText(QPainter &Canvas)
{
    Canvas.save();
    Canvas.setFont(font());
    const QFontMetrics metrics(font());
    auto drawAt = [&](int X, int Y, const QColor &Color) {
        // Saved for each pass, so the shadow's shift and turn are not added to those of the text.
        Canvas.save();
        Canvas.translate(X, Y);
        // Done after the move, so the text turns about its own top left corner; QPainter turns
        // clockwise, hence the minus.
        Canvas.rotate(-m_textRotate);
        if (!m_textTransparent)
            Canvas.fillRect(QRect(0, 0, metrics.horizontalAdvance(m_text), metrics.height()), m_color);
        Canvas.setPen(Color);
        // drawText takes the baseline, so the ascent is added to make Y the top of the text.
        Canvas.drawText(0, metrics.ascent(), m_text);
        Canvas.restore();
    };
    // The shadow goes first so that the text covers it: text at 10, 10 has its shadow at 12, 12.
    if (m_textShadow)
        drawAt(m_textLeft + 2, m_textTop + 2, TextShadowColor);
    drawAt(m_textLeft, m_textTop, palette().color(QPalette::WindowText));
    Canvas.restore();
}
