#pragma once

// The pop-up help mode of every window. A window's help button, its "What's
// this?" command or Shift+F1 (in any window) turn the cursor into the help
// cursor; the next left click then shows the help of the control under it
// instead of acting on it, and ends the mode (so does Escape, or Shift+F1
// again).
//
// A control's help is the topic of the dialogs' help file (help/help95.hlp)
// that it carries in its "helpContext" property, or that the nearest window
// part around it carries, shown as a pop-up; the main help file is current
// again afterwards. A control with no topic around it up to its window shows
// the page its window's Help button shows. A window that answers the click
// itself (the main window) says so with SetClickHandler.

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace platform {

class HelpMode : public QObject
{
    Q_OBJECT
public:
    // Watches the whole program for Shift+F1 and for the clicks of the mode.
    // The program's start calls it once, after the application is made.
    static void Install();

    static void Enter();
    static void Leave();
    static bool Active();

    // The help topic a click on Control shows: its own, or that of the
    // nearest part around it up to its window; 0 for none.
    static int TopicOf(const QWidget *Control);

    // What the mode's click on Control, at the screen point GlobalPos,
    // shows: the pop-up of its topic, else its window's help page. False
    // when there is neither.
    static bool ShowHelpOf(QWidget *Control, const QPoint &GlobalPos);

    // The mode's click in Window goes to Handler with the window's point of
    // the click, in place of the above (until the window is destroyed).
    static void SetClickHandler(QWidget *Window, std::function<void(const QPoint &At)> Handler);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    HelpMode() = default;
    static HelpMode *Instance();
    // The mode's click on Control at the screen point GlobalPos.
    void Click(QWidget *Control, const QPoint &GlobalPos);

    bool m_swallowRelease = false;
};

} // namespace platform
