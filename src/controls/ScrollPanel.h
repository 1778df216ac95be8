#pragma once

// A tool-bar panel holding a row (or column) of controls wider than itself,
// scrolled with two small arrow buttons at its ends. The main window keeps
// its icon bar in one.
//
// The panel's own children are the scrolled controls; give them fixed
// places (the panel does not lay them out). The arrow buttons are children
// too and stay at the panel's ends.

#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;
class TCustomScrollPanel;

enum TScrollKind { sbUp, sbDown, sbLeft, sbRight };
enum TScrollDirection { sdHorizontal, sdVertical };

// One arrow of a scroll panel. A click scrolls once, when released; held
// with the panel's AutoRepeat it scrolls again after 360 ms, then every
// 100 ms.
class TScrollButton : public QWidget
{
    Q_OBJECT
public:
    explicit TScrollButton(QWidget *Parent = nullptr);
    ~TScrollButton() override;

    TScrollKind Kind() const { return m_kind; }
    void SetKind(TScrollKind Value);
    // Flat while the mouse is outside.
    bool Flat() const { return m_flat; }
    void SetFlat(bool Value);
    // Taken from the panel at each press.
    bool AutoRepeat() const { return m_autoRepeat; }
    void SetAutoRepeat(bool Value) { m_autoRepeat = Value; }
    // Pixels scrolled per step.
    int Increment() const { return m_increment; }
    void SetIncrement(int Value) { m_increment = Value; }

    // The panel the button scrolls.
    void SetPanel(TCustomScrollPanel *Panel) { m_panel = Panel; }
    TCustomScrollPanel *Panel() const { return m_panel; }

    // One scroll step of the panel.
    virtual void Step();

    bool Pressed() const { return m_pressed; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void TimerFired();

    TScrollKind m_kind = sbUp;
    bool m_flat = true;
    bool m_autoRepeat = false;
    int m_increment = 30;
    bool m_mouseInside = false;
    bool m_pressed = false;
    QTimer *m_timer = nullptr;
    QPointer<TCustomScrollPanel> m_panel;
};

class TCustomScrollPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomScrollPanel(QWidget *Parent = nullptr);
    ~TCustomScrollPanel() override;

    TScrollDirection ScrollDirection() const { return m_direction; }
    void SetScrollDirection(TScrollDirection Value);
    // Show an arrow only when there is something to scroll to on its side.
    bool AutoHide() const { return m_autoHide; }
    void SetAutoHide(bool Value);
    // Transpose the children when the direction changes.
    bool AutoArrange() const { return m_autoArrange; }
    void SetAutoArrange(bool Value) { m_autoArrange = Value; }
    bool AutoRepeat() const { return m_autoRepeat; }
    void SetAutoRepeat(bool Value) { m_autoRepeat = Value; }
    bool FlatButtons() const { return m_flatButtons; }
    void SetFlatButtons(bool Value);
    // Kept; the step width is the buttons' Increment.
    int ScrollAmount() const { return m_scrollAmount; }
    void SetScrollAmount(int Value) { m_scrollAmount = Value; }

    // Before each step, with the arrow's kind; clearing AllowChange stops it.
    std::function<void(QObject *Sender, bool &AllowChange, TScrollKind Kind)> OnScrolling;
    // After each step.
    std::function<void(QObject *Sender, TScrollKind Kind)> OnScrolled;

    TScrollButton *FirstButton() const { return m_first; }
    TScrollButton *SecondButton() const { return m_second; }

    // Moves every child but the arrows by (DX, DY).
    void ScrollBy(int DX, int DY);
    // Shows the arrows where there is more to see.
    void UpdateButtons();

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void childEvent(QChildEvent *Event) override;

private:
    void SetButtonKinds();
    void PlaceButtons();

    TScrollDirection m_direction = sdHorizontal;
    bool m_autoHide = true;
    bool m_autoArrange = false;
    bool m_autoRepeat = false;
    bool m_flatButtons = true;
    int m_scrollAmount = 16;
    TScrollButton *m_first = nullptr;
    TScrollButton *m_second = nullptr;
    QObject *m_watch = nullptr; // tells the panel when a scrolled control changes
};

class TScrollingWindow : public TCustomScrollPanel
{
    Q_OBJECT
public:
    using TCustomScrollPanel::TCustomScrollPanel;
};
