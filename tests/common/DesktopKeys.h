#pragma once

// Keys as a person types them on a Linux desktop (X11, US keyboard), for the
// tests, which run on the offscreen platform:
// - TypeKey sends the events the X11 platform delivers: the modifiers are
//   pressed first, the key is pressed and released while they are held, and
//   the modifiers are released last; a digit pressed with Shift comes as its
//   shifted character ("!", "@", ... "(", ")") with the key code of the
//   digit's key; Ctrl with a letter types its control character.
// - The offscreen platform gives the toolkit's text boxes the editing keys
//   of another desktop: those a Linux desktop adds (Ctrl+D deletes the
//   selection or the next character, Ctrl+K deletes to the end of the line,
//   Ctrl+E goes to its end, Ctrl+U empties a one-line box) are left unbound
//   there. A LinuxTextKeys set on a window stands in for them: a key press
//   that reaches the text box that has the focus in the window, and that
//   the box and everything up to the window leave unused, does to the box
//   what it does on a Linux desktop.

#include <QObject>

class QEvent;
class QWidget;

namespace testsupport {

// Key is the key cap: 'A'..'Z' or '0'..'9'.
void TypeKey(QWidget *Widget, char Key, Qt::KeyboardModifiers Modifiers);

class LinuxTextKeys final : public QObject
{
public:
    explicit LinuxTextKeys(QWidget *Window);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};

} // namespace testsupport
