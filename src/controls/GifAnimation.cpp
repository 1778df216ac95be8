/*
 * Plays a GIF in a widget. Loading decodes the bytes, starts the composer on the result and draws
 * frame 1; after that a timer tick composes the next frame and repaints. Frames are numbered from
 * 1, and while the animation plays m_currentFrame is the frame to be drawn next, one ahead of the
 * one on screen. Painting works out the style and also starts or stops the timer to suit the
 * present state.
 */
#include "controls/GifAnimation.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include <new>
#include <utility>

TGifAnimation::TGifAnimation(QWidget *Parent) : QWidget(Parent), m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TGifAnimation::TimerTick);
    resize(105, 105);
}

TGifAnimation::~TGifAnimation() = default;

// The vector starts at 0 while frames are numbered from 1; a number out of range gives null, which
// FrameInterval allows for.
const TFrame *TGifAnimation::Frame(int Index) const
{
    if (Index < 1 || Index > FrameCount())
        return nullptr;
    return m_gif.Frames[size_t(Index - 1)].get();
}

bool TGifAnimation::TimerActive() const { return m_timer->isActive(); }
int TGifAnimation::TimerInterval() const { return m_timer->interval(); }

void TGifAnimation::Changing()
{
    if (OnChanging)
        OnChanging(this);
}

void TGifAnimation::Change()
{
    if (OnChange)
        OnChange(this);
}

// ----- Loading -----------------------------------------------------------------

bool TGifAnimation::LoadFromFile(const QString &FileName)
{
    // A progress handler that asks for another file while one decodes gets
    // no answer: the decode under way is not disturbed.
    if (m_decoding)
        return false;
    const QFileInfo info(FileName);
    if (!info.exists() || !info.isFile())
        return false;
    m_fileName = FileName;
    bool ok = false;
    try {
        QFile file(FileName);
        // A file larger than the decoder's memory budget is not read at all and fails like a
        // damaged one.
        if (file.open(QIODevice::ReadOnly) && file.size() <= m_gif.MemoryBudget) {
            m_stream = file.readAll();
            ok = Decode();
        }
    } catch (const std::bad_alloc &) {
        ok = false;
    }
    m_stream = QByteArray();
    if (!ok) {
        // By now the former picture may be gone, so a failure empties the control, file name
        // included.
        Clear();
        return false;
    }
    update();
    return true;
}

void TGifAnimation::SetFileName(const QString &Value)
{
    LoadFromFile(Value);
}

void TGifAnimation::Reset()
{
    m_empty = true;
    m_timer->stop();
    m_composer.Clear();
    // A fresh decoder would bring its own default budget, so the one in force is carried over.
    const qint64 budget = m_gif.MemoryBudget;
    m_gif = GifDecoder();
    m_gif.MemoryBudget = budget;
    m_currentFrame = 1;
    m_loopPass = 1;
    m_firstTick = true;
    m_animatable = false;
}

bool TGifAnimation::Decode()
{
    if (m_decoding)
        return false;
    Reset();
    if (m_stream.isEmpty())
        return false;
    m_stopDecoding = false;
    if (OnProgress)
        m_gif.OnProgress = [this](qint64 Done, qint64 Total, int Percent) {
            bool keep = true;
            if (OnProgress)
                OnProgress(this, int(Done), int(Total), Percent, keep);
            return keep && !m_stopDecoding;
        };
    // The stream is moved out first, so that nothing done from a progress
    // handler can free the bytes under the decoder.
    const QByteArray data = std::exchange(m_stream, QByteArray());
    m_decoding = true;
    GifDecoder::Status status;
    try {
        status = m_gif.Decode(data);
    } catch (...) {
        // If an exception left the flag set, later loads would be refused and Clear would do no
        // more than ask for a stop.
        m_decoding = false;
        m_gif.OnProgress = nullptr;
        throw;
    }
    m_decoding = false;
    m_gif.OnProgress = nullptr;
    // A stop asked for in the last progress call counts even if the decoder still reports Ok.
    if (status != GifDecoder::Ok || m_stopDecoding)
        return false;

    if (m_autoSize)
        setGeometry(x(), y(), m_gif.ImageWidth, m_gif.ImageHeight);
    m_animatable = m_gif.Frames.size() > 1;
    m_empty = false;
    UpdateStyle();
    m_composer.Start(m_gif);
    // Frame 1 is drawn just below, so the first tick draws nothing: it comes after a millisecond
    // and sets the interval to the delay of frame 1.
    m_timer->setInterval(1);
    Changing();
    m_composer.DrawFrame(m_currentFrame);
    Change();
    update();
    return true;
}

void TGifAnimation::Clear()
{
    // Asked from a progress handler: the decode stops at once, and the
    // failed load clears the control.
    if (m_decoding) {
        m_stopDecoding = true;
        return;
    }
    Reset();
    m_fileName.clear();
    m_composer.Clear();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

QImage TGifAnimation::GetFirstFrameBitmap() const
{
    if (m_empty)
        return QImage();
    return GifFirstFrameBitmap(m_gif);
}

// ----- Properties ------------------------------------------------------------

int TGifAnimation::FrameInterval(int Index) const
{
    const TFrame *f = Frame(Index);
    const int delay = f ? f->Delay : 1;
    // The speed is a percentage: a delay of 80 gives 40 ms at speed 200 and 160 ms at speed 50.
    // The product is taken in 64 bits because it may exceed an int, and an interval of 0 would
    // fire without pause.
    return std::max(int(qint64(delay) * 100 / m_speed), 1);
}

// The animation has played the passes the file asks for.
bool TGifAnimation::Finished() const
{
    return !m_loop && m_gif.LoopCount > 0 && m_loopPass > m_gif.LoopCount;
}

void TGifAnimation::SetAnimate(bool Value)
{
    if (m_animate == Value)
        return;
    m_animate = Value;
    m_loopPass = 1;
    if (Value) {
        if (FrameCount() >= 2)
            m_timer->setInterval(FrameInterval(m_currentFrame));
        if (m_animatable && !m_empty)
            m_timer->start();
    } else {
        m_timer->stop();
        // The frame on screen is one behind: when m_currentFrame is 4, frame 3 is disposed of and
        // frame 1 is drawn.
        if (m_currentFrame > 1) {
            m_composer.DisposeFrame(m_currentFrame - 1);
            m_currentFrame = 1;
            m_composer.DrawFrame(m_currentFrame);
            update();
        }
    }
}

void TGifAnimation::SetLoop(bool Value)
{
    if (m_loop == Value)
        return;
    // Taken before m_loop changes, because Finished is false whenever m_loop is set.
    const bool finished = Finished();
    m_loop = Value;
    if (Value && finished) {
        m_currentFrame = 1;
        m_loopPass = 1;
        if (FrameCount() >= 2 && m_animate)
            m_timer->setInterval(FrameInterval(1));
        if (m_animate && m_animatable)
            m_timer->start();
    }
}

void TGifAnimation::SetSpeed(int Value)
{
    if (m_speed == Value)
        return;
    // FrameInterval divides by the speed, so 0 and negative values become 1.
    m_speed = std::max(Value, 1);
    // The short wait brings the next tick soon, and that tick sets the interval from the new
    // speed.
    if (m_animate && FrameCount() >= 2)
        m_timer->setInterval(1);
}

void TGifAnimation::SetCurrentFrame(int Value)
{
    if (m_empty || Value == m_currentFrame || Value < 1 || Value > FrameCount())
        return;
    Changing();
    m_composer.DisposeFrame(m_currentFrame);
    m_currentFrame = Value;
    m_composer.DrawFrame(m_currentFrame);
    repaint();
    Change();
}

void TGifAnimation::SetAutoSize(bool Value)
{
    if (m_autoSize == Value)
        return;
    m_autoSize = Value;
    if (Value && !m_empty) {
        setGeometry(x(), y(), m_gif.ImageWidth, m_gif.ImageHeight);
        update();
    }
}

void TGifAnimation::SetCenter(bool Value)
{
    if (m_center != Value) {
        m_center = Value;
        update();
    }
}

void TGifAnimation::SetStretch(bool Value)
{
    if (m_stretch != Value) {
        m_stretch = Value;
        update();
    }
}

void TGifAnimation::SetStretchRatio(bool Value)
{
    if (m_stretchRatio != Value) {
        m_stretchRatio = Value;
        update();
    }
}

void TGifAnimation::SetTile(bool Value)
{
    if (m_tile != Value) {
        m_tile = Value;
        update();
    }
}

void TGifAnimation::SetVisible(bool Value)
{
    if (m_visible != Value) {
        m_visible = Value;
        update();
    }
}

// ----- Animation -------------------------------------------------------------

void TGifAnimation::TimerTick()
{
    if (m_empty)
        return;
    Changing();
    if (m_firstTick) {
        m_firstTick = false;
    } else {
        // The frame before 1 is the last one: of three frames, 3 is disposed of before 1 is drawn
        // again.
        m_composer.DisposeFrame(m_currentFrame > 1 ? m_currentFrame - 1 : FrameCount());
        m_composer.DrawFrame(m_currentFrame);
        repaint();
    }
    // Set before the number moves on, because the delay belongs to the frame just drawn.
    m_timer->setInterval(FrameInterval(m_currentFrame));
    ++m_currentFrame;
    // With a LoopCount of 2 and three frames, m_loopPass rises to 2 after the first pass and to 3
    // after the second, where the timer stops with frame 3 left on screen. A LoopCount of 0 plays
    // endlessly.
    if (!m_loop && m_gif.LoopCount > 0 && m_currentFrame > FrameCount()) {
        ++m_loopPass;
        if (m_loopPass > m_gif.LoopCount) {
            m_timer->stop();
            Change();
            return;
        }
    }
    if (m_currentFrame > FrameCount() || m_currentFrame < 1)
        m_currentFrame = 1;
    Change();
}

// ----- Painting --------------------------------------------------------------

// Whether the picture is stretched, and whether it covers the whole control
// so that nothing behind it need be drawn.
bool TGifAnimation::UpdateStyle()
{
    const int iw = m_gif.ImageWidth, ih = m_gif.ImageHeight;
    m_needsStretch = (m_stretch || m_stretchRatio) && (width() != iw || height() != ih);
    // Keeping the proportions can leave bands beside the picture, so this mode alone does not
    // count as covering the control.
    const bool ratioBands = m_needsStretch && !m_stretch;
    const bool covers = m_tile || m_stretch || (width() <= iw && height() <= ih && !ratioBands);
    const bool opaque = !m_empty && m_visible && !m_gif.HasTransparency && covers;
    const bool changed = opaque != testAttribute(Qt::WA_OpaquePaintEvent);
    // With the attribute set, Qt does not draw the background first, so pixels left unpainted
    // would show stale content.
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    return changed;
}

// Where a stretched picture goes: the whole control, or with StretchRatio
// alone the largest rectangle of the picture's proportions centred in it.
QRect TGifAnimation::StretchTarget() const
{
    const QRect r = rect();
    if (!m_stretchRatio || m_stretch)
        return r;
    const int iw = m_gif.ImageWidth, ih = m_gif.ImageHeight;
    if (iw <= 0 || ih <= 0)
        return r;
    const float cw = float(r.width()), ch = float(r.height());
    const float rx = cw / float(iw), ry = ch / float(ih);
    // For a 100 by 100 picture in a 200 by 100 control, rx is 2 and ry is 1, so the height
    // decides: spare is 50 and the picture spans 50 to 150.
    if (rx > ry) {
        const float spare = (cw - float(iw) * ry) * 0.5f;
        const int left = qRound(spare), right = qRound(cw - spare);
        return QRect(left, 0, right - left, r.height());
    }
    const float spare = (ch - float(ih) * rx) * 0.5f;
    const int top = qRound(spare), bottom = qRound(ch - spare);
    return QRect(0, top, r.width(), bottom - top);
}

void TGifAnimation::paintEvent(QPaintEvent *)
{
    // When the control stops covering what lies behind it, the area behind
    // must be drawn first: another paint is asked for.
    if (UpdateStyle())
        update();
    {
        QPainter canvas(this);
        Paint(canvas);
    }
    // A load only sets the timer's interval; the painting it asks for starts the timer here. An
    // animation that was switched off or has finished is stopped likewise.
    const bool run = m_animatable && m_animate && !m_empty && !Finished();
    if (run && !m_timer->isActive())
        m_timer->start();
    else if (!run && m_timer->isActive())
        m_timer->stop();
}

void TGifAnimation::Paint(QPainter &Canvas)
{
    const QImage &image = m_composer.Image();
    if (m_empty || m_gif.Frames.empty() || !m_visible || image.isNull())
        return;
    const int iw = image.width(), ih = image.height();
    // With an opaque first frame the composite is shown as it stands, black
    // where no frame has drawn; with a transparent one what lies behind the
    // control shows through.
    const bool seeThrough = m_gif.Frames.front()->Transparent;
    auto draw = [&](const QRect &Target) {
        if (!seeThrough && m_gif.HasTransparency)
            Canvas.fillRect(Target, Qt::black);
        Canvas.drawImage(Target, image);
    };
    if (m_needsStretch) {
        draw(StretchTarget());
    } else if (m_tile) {
        // The inclusive bounds add the cut-off tile at the far edge: a width of 250 with pictures
        // 100 wide gives columns 0 to 2, at 0, 100 and 200.
        for (int col = 0; col <= width() / iw; ++col)
            for (int row = 0; row <= height() / ih; ++row)
                draw(QRect(col * iw, row * ih, iw, ih));
    } else if (m_center) {
        // A picture larger than the control gets a negative offset and is cropped evenly: a width
        // of 140 in 100 starts at -20.
        draw(QRect((width() - iw) / 2, (height() - ih) / 2, iw, ih));
    } else {
        draw(QRect(0, 0, iw, ih));
    }
}
