#include "platform/InputBlocker.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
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

bool InputBlocker::Blocks(QObject *Watched, QEvent *Event) const
{
    if (!m_window || !IsUserInput(Event->type()))
        return false;
    if (Event->type() == QEvent::Shortcut)
        return true; // no command runs by its key meanwhile
    auto *w = qobject_cast<QWidget *>(Watched);
    if (!w)
        return false;
    if (w->window() != m_window)
        return false; // message boxes, menus and other windows stay live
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
