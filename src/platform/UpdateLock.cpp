/*
 * Two scope guards that pair switching drawing off with switching it on again. Each remembers
 * whether it did the switching, so an early Release() followed by the destructor restores once.
 */
#include "platform/UpdateLock.h"

#include "platform/RichEdit.h"

#include <QWidget>

namespace platform {

WindowUpdateLock::WindowUpdateLock(QWidget *Window) : m_window(Window)
{
    // With nested locks on one window only the outermost holds it, so an inner one ending does not
    // restart drawing.
    if (Window && Window->updatesEnabled()) {
        Window->setUpdatesEnabled(false);
        m_held = true;
    }
}

WindowUpdateLock::~WindowUpdateLock() { Release(); }

void WindowUpdateLock::Release()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_window)
        m_window->setUpdatesEnabled(true);
}

EditorUpdateLock::EditorUpdateLock(TRichEdit *Editor) : m_editor(Editor)
{
    if (Editor) {
        Editor->BeginUpdate();
        m_held = true;
    }
}

EditorUpdateLock::~EditorUpdateLock() { Release(); }

void EditorUpdateLock::Release()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_editor)
        m_editor->EndUpdate();
}

} // namespace platform
