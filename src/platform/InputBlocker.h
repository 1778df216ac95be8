#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

// While installed, keeps the user's mouse and key input away from a window
// (a long operation runs and lets the event loop turn) but lets the window's
// menu bar and other windows (message boxes) take input, so that opening a
// menu can still ask whether to interrupt. The window's menus open and close,
// but no command can be chosen in them.
class InputBlocker : public QObject
{
    Q_OBJECT
public:
    explicit InputBlocker(QWidget *Window);
    ~InputBlocker() override;

    // Whether Event on Watched would be kept from its receiver.
    bool Blocks(QObject *Watched, QEvent *Event) const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace platform
