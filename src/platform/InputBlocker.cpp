#include "platform/InputBlocker.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

namespace platform {

InputBlocker::InputBlocker(QWidget *Window) : m_window(Window)
{
    qApp->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    qApp->removeEventFilter(this);
}

static bool IsUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

// Whether Menu is one of Window's menus (they are separate windows, so
// their parent chain is followed past window boundaries).
static bool IsMenuOf(const QMenu *Menu, const QWidget *Window)
{
    for (const QWidget *w = Menu->parentWidget(); w; w = w->parentWidget())
        if (w == Window)
            return true;
    return false;
}

// The input that would choose a command of an open menu: releasing a mouse
// button over an item, or any key but those that move in the menu or close it.
static bool ChoosesMenuItem(const QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        switch (static_cast<const QKeyEvent *>(Event)->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return false;
        default:
            return true;
        }
    default:
        return false;
    }
}

bool InputBlocker::Blocks(QObject *Watched, QEvent *Event) const
{
    if (!m_window || !IsUserInput(Event->type()))
        return false;
    if (Event->type() == QEvent::Shortcut) {
        // No command runs by its key meanwhile; the keys of another window
        // (the underlined letters of a message box's buttons) still work.
        const QWidget *owner = qobject_cast<QWidget *>(Watched);
        if (const auto *shortcut = qobject_cast<QShortcut *>(Watched))
            owner = qobject_cast<QWidget *>(shortcut->parent());
        if (!owner || owner->window() == m_window)
            return true;
        const auto *menu = qobject_cast<const QMenu *>(owner->window());
        return menu && IsMenuOf(menu, m_window);
    }
    auto *w = qobject_cast<QWidget *>(Watched);
    if (!w)
        return false;
    if (w->window() != m_window) {
        // The window's menus open (opening one asks whether to interrupt),
        // but none of their commands can be chosen meanwhile.
        if (const auto *menu = qobject_cast<const QMenu *>(w); menu && IsMenuOf(menu, m_window))
            return ChoosesMenuItem(Event);
        return false; // message boxes and other windows stay live
    }
    auto *main = qobject_cast<QMainWindow *>(m_window.data());
    if (main && main->menuWidget() && (w == main->menuWidget() || main->menuWidget()->isAncestorOf(w)))
        return false; // the menu bar stays live
    return true;
}

bool InputBlocker::eventFilter(QObject *Watched, QEvent *Event)
{
    return Blocks(Watched, Event) ? true : QObject::eventFilter(Watched, Event);
}

} // namespace platform
