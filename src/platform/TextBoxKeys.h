#pragma once

// The keys of the text boxes whose forms give Ctrl keys commands of their
// own, and the one-step undo of the memos.
//
// A form's key handlers test the key pressed, not the character it types:
// KeyOf gives 'A'..'Z' for a letter key and '0'..'9' for a key of the digit
// row also when Shift makes it type its shifted character ("!" or "@" on a
// US keyboard, where the toolkit reports that character as the key).
//
// The toolkit's text boxes have editing keys of their own, which on a Linux
// desktop include many Ctrl letters (Ctrl+D deletes, Ctrl+K deletes to the
// end of the line, Ctrl+E goes to its end, Ctrl+U empties a line box, and
// Ctrl+A, Ctrl+Z, ...), and they act on the key press. A TCommandKeys set on
// a text box keeps the press of every key its form gives a command from the
// box: the form's key-down handler sees it first, and the form's key-up
// handler acts on the release, so that the command and nothing else
// happens.

#include <QObject>

#include <functional>

class QKeyEvent;
class QPlainTextEdit;
class QWidget;

namespace platform {

// The key of Event: Qt::Key_0..Qt::Key_9 for a key of the digit row (not the
// keypad), with or without Shift; otherwise Event->key().
int KeyOf(const QKeyEvent *Event);

class TCommandKeys final : public QObject
{
    Q_OBJECT

public:
    // Whether the form gives Key (KeyOf) with Modifiers a command here.
    using CommandTest = std::function<bool(int Key, Qt::KeyboardModifiers Modifiers)>;
    // The form's key-down handler of the box: true when it took the key.
    using KeyDownHandler = std::function<bool(QKeyEvent *Event)>;

    // Guards Box (a text box, a spin box or an editable combo box); the
    // guard belongs to Box.
    TCommandKeys(QWidget *Box, CommandTest IsCommand, KeyDownHandler KeyDown = {});

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    CommandTest m_isCommand;
    KeyDownHandler m_keyDown;
};

// The memos' Undo/Redo: one step that the next use takes back. Undo undoes
// the last change; used again before any other change, it redoes it; and so
// on, back and forth. A change made meanwhile is the next one undone.
class TUndoToggle final : public QObject
{
    Q_OBJECT

public:
    // The toggle belongs to Memo.
    explicit TUndoToggle(QPlainTextEdit *Memo);

    bool CanUndo() const;
    void Undo();

private:
    QPlainTextEdit *m_memo;
    bool m_undone = false; // the last change was this toggle's undo
};

} // namespace platform
