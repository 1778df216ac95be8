#pragma once

// TGifAnimation: a control that reads a GIF file with the program's own
// decoder, composes its frames as their disposal methods say, and animates
// them with a timer. It draws plain, centred, stretched, stretched with the
// proportions kept, or tiled; transparent pixels show what lies behind it.
// Invisible (Visible false), it serves to decode a GIF and hand out its first
// frame as a still picture.

#include "controls/GifComposer.h"
#include "controls/GifDecoder.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QTimer;

// Progress while a GIF decodes; clearing KeepOnProcessing stops the load.
using TProgressEvent = std::function<void(QObject *Sender, int BytesProcessed, int BytesToProcess,
                                          int PercentageProcessed, bool &KeepOnProcessing)>;

class TGifAnimation : public QWidget
{
    Q_OBJECT

public:
    explicit TGifAnimation(QWidget *Parent = nullptr);
    ~TGifAnimation() override;

    // Reads and decodes FileName. A missing file gives false and changes
    // nothing; a file that does not decode (or whose load OnProgress stops)
    // gives false and clears the control. A file that ends early keeps the
    // frames read so far.
    bool LoadFromFile(const QString &FileName);
    // Stops the animation, frees the frames and empties the control.
    void Clear();
    // Frame 1 as a new picture of its own size, its transparent pixels in its
    // TransparentColor; a null image when nothing is loaded.
    QImage GetFirstFrameBitmap() const;
    // Parses the bytes read by LoadFromFile; false when they hold no GIF.
    virtual bool Decode();

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &Value); // loads the file
    bool Animate() const { return m_animate; }
    void SetAnimate(bool Value);
    bool Loop() const { return m_loop; }          // repeat for ever, whatever the file says
    void SetLoop(bool Value);
    int Speed() const { return m_speed; }         // percent of the file's delays, at least 1
    void SetSpeed(int Value);
    int CurrentFrame() const { return m_currentFrame; } // 1-based
    void SetCurrentFrame(int Value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return m_center; }
    void SetCenter(bool Value);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool Value);
    bool StretchRatio() const { return m_stretchRatio; } // Stretch wins when both are set
    void SetStretchRatio(bool Value);
    bool Tile() const { return m_tile; }
    void SetTile(bool Value);
    // The control's own visibility flag: false paints nothing, but leaves the
    // widget shown (setVisible is not touched).
    bool Visible() const { return m_visible; }
    void SetVisible(bool Value);

    std::function<void(QObject *Sender)> OnChanging; // before the shown frame changes
    std::function<void(QObject *Sender)> OnChange;   // after it changed
    TProgressEvent OnProgress;

    // ----- What a load left --------------------------------------------------
    bool Empty() const { return m_empty; }
    bool Animatable() const { return m_animatable; }
    int ImageWidth() const { return m_gif.ImageWidth; }
    int ImageHeight() const { return m_gif.ImageHeight; }
    int FrameCount() const { return int(m_gif.Frames.size()); }
    const TFrame *Frame(int Index) const; // 1-based; null outside
    int LoopCount() const { return m_gif.LoopCount; }
    int LoopPass() const { return m_loopPass; }
    // The composed picture of the frames drawn so far.
    const QImage &CompositeImage() const { return m_composer.Image(); }
    bool TimerActive() const;
    int TimerInterval() const;

protected:
    virtual void Changing();
    virtual void Change();
    void paintEvent(QPaintEvent *Event) override;
    virtual void Paint(QPainter &Canvas);

private:
    void Reset();
    void TimerTick();
    // Works out stretching and opaqueness; true when the opaqueness changed.
    bool UpdateStyle();
    int FrameInterval(int Index) const;
    bool Finished() const;
    QRect StretchTarget() const;

    QByteArray m_stream;
    GifDecoder m_gif;
    GifComposer m_composer;
    QTimer *m_timer = nullptr;

    QString m_fileName;
    bool m_animate = false;
    bool m_loop = false;
    int m_speed = 100;
    int m_currentFrame = 1;
    bool m_autoSize = false;
    bool m_center = false;
    bool m_stretch = false;
    bool m_stretchRatio = false;
    bool m_tile = false;
    bool m_visible = true;

    bool m_empty = true;
    bool m_animatable = false;
    int m_loopPass = 1;
    bool m_firstTick = true;
    bool m_needsStretch = false;
    bool m_decoding = false;     // a decode is under way
    bool m_stopDecoding = false; // Clear was asked for during it
};
