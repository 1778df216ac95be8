#pragma once

// TCaptionButton: an extra button beside its owner's title, such as the help
// button that starts the pop-up help mode. A title bar cannot be drawn into
// here, so the button stands in the owner: at the corner of a menu bar or in
// a bar of the owner when placed there, else at the top of the owner,
// measured from its left or right edge and following it when the owner is
// resized.

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QMenuBar;

class TCaptionButton : public QWidget
{
    Q_OBJECT
public:
    enum TStandardButton { tsbNone, tsbClose, tsbHelp, tsbMax, tsbMin, tsbRestore };

    explicit TCaptionButton(QWidget *Owner);
    ~TCaptionButton() override;

    // The owner's help button: a standard help button that toggles, enters
    // the pop-up help mode when pressed and stays down while the mode lasts.
    static TCaptionButton *HelpButton(QWidget *Owner);

    // Puts the button at the right corner of a menu bar, which then places it.
    void PlaceInMenuBar(QMenuBar *Bar);
    // Puts the button at the end of a bar of the owner's layout.
    void PlaceInBar(QBoxLayout *Bar);
    // Keeps the top of the owner free for the button: its layout starts
    // below it, and the button stands at the layout's right margin.
    void MakeRoom();

    // A standard button of that kind in place of glyph and caption.
    TStandardButton Standard() const { return m_standard; }
    void SetStandard(TStandardButton Value);
    QPixmap Glyph() const { return m_glyph; }
    void SetGlyph(const QPixmap &Value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Value);
    // Only its pixel size is used for the caption.
    QFont CaptionFont() const { return m_font; }
    void SetCaptionFont(const QFont &Value);
    // Placement of glyph and caption inside the button.
    Qt::Alignment ImageAlign() const { return m_imageAlign; }
    void SetImageAlign(Qt::Alignment Value);
    // How ButtonLeft is measured: from the owner's left edge (AlignLeft),
    // back from its right edge (AlignRight), or not at all (centred).
    Qt::Alignment ButtonAlign() const { return m_buttonAlign; }
    void SetButtonAlign(Qt::Alignment Value);
    int ButtonLeft() const { return m_left; }
    void SetButtonLeft(int Value);
    // Top, width and height are ignored while AutoSize is set.
    int ButtonTop() const { return m_top; }
    void SetButtonTop(int Value);
    int ButtonWidth() const { return m_width; }
    void SetButtonWidth(int Value);
    int ButtonHeight() const { return m_height; }
    void SetButtonHeight(int Value);
    // Take top, width and height from the standard metrics at every drawing.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    // Each press flips Down.
    bool Toggle() const { return m_toggle; }
    void SetToggle(bool Value) { m_toggle = Value; }
    bool Down() const { return m_down; }

    // The standard size of a title-bar button.
    static int StandardWidth() { return 18; }
    static int StandardHeight() { return 18; }

    QSize sizeHint() const override;

    std::function<void(QObject *Sender)> OnClick;
    std::function<void(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseDown;
    std::function<void(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseUp;

protected:
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    // Size and place from the properties.
    void Redraw();

    QPointer<QWidget> m_owner;
    // Placed by a menu bar or a layout rather than by the properties.
    bool m_placed = false;
    TStandardButton m_standard = tsbNone;
    QPixmap m_glyph;
    QString m_caption;
    QFont m_font;
    Qt::Alignment m_imageAlign = Qt::AlignLeft;
    Qt::Alignment m_buttonAlign = Qt::AlignRight;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_autoSize = false;
    bool m_toggle = false;
    bool m_down = false;
    bool m_mouseIn = false;
};
