#include "platform/TextBoxKeys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace platform {

int KeyOf(const QKeyEvent *Event)
{
    const int key = Event->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)
        || (Event->modifiers() & Qt::KeypadModifier))
        return key;
#if defined(Q_OS_WIN)
    // The virtual key of a digit key is the digit.
    const quint32 virtualKey = Event->nativeVirtualKey();
    if (virtualKey >= '0' && virtualKey <= '9')
        return Qt::Key_0 + int(virtualKey - '0');
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The X keyboard's key codes (X11 and Wayland): the digit row 1 .. 9, 0
    // is 10 .. 19, whatever the layout puts on it.
    const quint32 code = Event->nativeScanCode();
    if (code >= 10 && code <= 19)
        return code == 19 ? int(Qt::Key_0) : Qt::Key_1 + int(code - 10);
#endif
    return key;
}

// ----- TCommandKeys ----------------------------------------------------------------------

TCommandKeys::TCommandKeys(QWidget *Box, CommandTest IsCommand, KeyDownHandler KeyDown)
    : QObject(Box), m_isCommand(std::move(IsCommand)), m_keyDown(std::move(KeyDown))
{
    // A spin box or an editable combo box takes the keys itself and hands
    // them to its edit.
    Box->installEventFilter(this);
}

bool TCommandKeys::eventFilter(QObject *Watched, QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::ShortcutOverride: {
        // A command key is the box's: no shortcut takes it, and its press
        // comes here.
        auto *k = static_cast<QKeyEvent *>(Event);
        if (m_isCommand(KeyOf(k), k->modifiers())) {
            k->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(Event);
        if (m_keyDown && m_keyDown(k))
            return true;
        // The box never sees a command key.
        if (m_isCommand(KeyOf(k), k->modifiers()))
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}

// ----- TUndoToggle -----------------------------------------------------------------------

TUndoToggle::TUndoToggle(QPlainTextEdit *Memo) : QObject(Memo), m_memo(Memo)
{
    // A change made after the undo is the one to undo next.
    connect(Memo->document(), &QTextDocument::undoCommandAdded, this, [this] { m_undone = false; });
}

bool TUndoToggle::CanUndo() const
{
    const QTextDocument *d = m_memo->document();
    return d->isUndoAvailable() || (m_undone && d->isRedoAvailable());
}

void TUndoToggle::Undo()
{
    const QTextDocument *d = m_memo->document();
    if (m_undone && d->isRedoAvailable()) {
        m_memo->redo();
        m_undone = false;
    } else if (d->isUndoAvailable()) {
        m_memo->undo();
        m_undone = true;
    }
}

} // namespace platform
