/*
 * Simulates typing on a Linux desktop by sending Qt key events straight to a widget, and supplies
 * Emacs-style Ctrl editing keys for text boxes. TypeKey works out the key, text and native codes
 * of one keystroke and passes each press and release through Send, wrapped in those of the
 * modifiers. LinuxTextKeys, installed on a window, acts on Ctrl presses that reach the window
 * itself, and edits the box that has the focus.
 */
#include "DesktopKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace testsupport {

namespace {

// The X key codes of a US keyboard (evdev), and its keysyms.
quint32 KeyCode(char Key)
{
    // Expects the unshifted key, letters in upper case: '1' gives 10, '9' gives 18, and 'S',
    // second in its row, gives 38 + 1 = 39. Any other character, lower-case letters included,
    // gives 0.
    if (Key >= '1' && Key <= '9')
        return quint32(10 + Key - '1');
    if (Key == '0')
        return 19;
    static const char rows[3][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const quint32 starts[3] = {24, 38, 52};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == Key)
                return starts[r] + quint32(i);
    return 0;
}

const quint32 ControlCode = 37, ShiftCode = 50, ControlSym = 0xffe3, ShiftSym = 0xffe1;

void Send(QWidget *Widget, QEvent::Type Type, int Key, Qt::KeyboardModifiers Modifiers, quint32 Code, quint32 Sym,
          const QString &Text)
{
    // Qt offers a press as a ShortcutOverride before the KeyPress, so widgets that claim keys at
    // that stage see it here too. The answer isn't read: the press follows either way.
    if (Type == QEvent::KeyPress) {
        QKeyEvent override(QEvent::ShortcutOverride, Key, Modifiers, Code, Sym, 0, Text);
        override.ignore();
        QApplication::sendEvent(Widget, &override);
    }
    QKeyEvent event(Type, Key, Modifiers, Code, Sym, 0, Text);
    QApplication::sendEvent(Widget, &event);
}

} // namespace

void TypeKey(QWidget *Widget, char Key, Qt::KeyboardModifiers Modifiers)
{
    const bool ctrl = Modifiers & Qt::ControlModifier;
    const bool shift = Modifiers & Qt::ShiftModifier;
    // What the key types, and the key Qt reports for it.
    QChar typed = QLatin1Char(Key);
    if (Key >= 'A' && Key <= 'Z' && !shift)
        typed = QLatin1Char(char(Key - 'A' + 'a'));
    if (Key >= '0' && Key <= '9' && shift)
        typed = QLatin1Char(")!@#$%^&*("[Key - '0']);
    // Qt names a letter key by its capital whatever Shift does, but a shifted digit by its symbol:
    // '2' with Shift is reported as '@', while its native code stays that of '2'.
    const int key = Key >= 'A' && Key <= 'Z' ? int(Key) : int(typed.unicode());
    const quint32 sym = typed.unicode();
    QString text(typed);
    // Ctrl makes '@', the letters and "[\]^_" their control characters.
    if (ctrl && typed.toUpper().unicode() >= 0x40 && typed.toUpper().unicode() <= 0x5f)
        text = QChar(typed.toUpper().unicode() & 0x1f);
    // Holds just Ctrl and Shift; other modifiers passed in are dropped. They are released in the
    // reverse order of pressing, each release no longer carrying its own modifier.
    Qt::KeyboardModifiers held;
    if (ctrl) {
        held |= Qt::ControlModifier;
        Send(Widget, QEvent::KeyPress, Qt::Key_Control, held, ControlCode, ControlSym, QString());
    }
    if (shift) {
        held |= Qt::ShiftModifier;
        Send(Widget, QEvent::KeyPress, Qt::Key_Shift, held, ShiftCode, ShiftSym, QString());
    }
    Send(Widget, QEvent::KeyPress, key, held, KeyCode(Key), sym, text);
    Send(Widget, QEvent::KeyRelease, key, held, KeyCode(Key), sym, text);
    if (shift) {
        held &= ~Qt::ShiftModifier;
        Send(Widget, QEvent::KeyRelease, Qt::Key_Shift, held, ShiftCode, ShiftSym, QString());
    }
    if (ctrl) {
        held &= ~Qt::ControlModifier;
        Send(Widget, QEvent::KeyRelease, Qt::Key_Control, held, ControlCode, ControlSym, QString());
    }
}

LinuxTextKeys::LinuxTextKeys(QWidget *Window) : QObject(Window)
{
    // The window is also the parent, so it deletes the filter, and eventFilter can recognise it
    // through parent().
    Window->installEventFilter(this);
}

bool LinuxTextKeys::eventFilter(QObject *Watched, QEvent *Event)
{
    // A key press climbs from the focused widget to its window only while nobody accepts it, so a
    // box's own handling of a key comes first.
    if (Event->type() != QEvent::KeyPress || Watched != parent())
        return false;
    auto *k = static_cast<QKeyEvent *>(Event);
    QWidget *box = QApplication::focusWidget();
    if (!box || box == Watched || box->window() != Watched || k->modifiers() != Qt::ControlModifier)
        return false;
    // A spin box or a combo box hands its keys to its edit.
    if (!qobject_cast<QPlainTextEdit *>(box) && !qobject_cast<QLineEdit *>(box))
        box = box->findChild<QLineEdit *>();
    const int key = k->key();
    // A box with no edit inside is null by now; both casts then fail and the key is left alone.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box); memo && !memo->isReadOnly()) {
        QTextCursor c = memo->textCursor();
        if (key == Qt::Key_D) {
            if (!c.hasSelection())
                c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else if (key == Qt::Key_K) {
            const QTextBlock block = c.block();
            // A block's length counts its separator: "abc" starting at 10 has length 4, so its end
            // is 13. There Ctrl+K removes the line break and joins the next block.
            if (c.position() == block.position() + block.length() - 1)
                c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            else
                c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else if (key == Qt::Key_E) {
            // In a wrapped paragraph this stops at the end of the displayed line, while Ctrl+K
            // cuts to the end of the block.
            c.movePosition(QTextCursor::EndOfLine);
        } else {
            return false;
        }
        // textCursor() returned a copy, so the moved position must be handed back.
        memo->setTextCursor(c);
        return true;
    }
    if (auto *line = qobject_cast<QLineEdit *>(box); line && !line->isReadOnly()) {
        if (key == Qt::Key_D) {
            line->del();
        } else if (key == Qt::Key_K) {
            // With the cursor at the end the length is 0, and del() finds nothing to remove.
            line->setSelection(line->cursorPosition(), int(line->text().size()) - line->cursorPosition());
            line->del();
        } else if (key == Qt::Key_E) {
            line->end(false);
        } else if (key == Qt::Key_U) {
            line->selectAll();
            line->del();
        } else {
            return false;
        }
        return true;
    }
    return false;
}

} // namespace testsupport
