#pragma once

#include <QPointer>

class QWidget;

namespace platform {

class TRichEdit;

// Holds a window's drawing off (the old platform's LockWindowUpdate) while
// a command edits what it shows in several steps, so that the user sees only
// the result. Drawing comes back on Release() or when the lock goes, on every
// path out of the command. A window that was already held off stays so.
class WindowUpdateLock
{
public:
    explicit WindowUpdateLock(QWidget *Window);
    ~WindowUpdateLock();
    WindowUpdateLock(const WindowUpdateLock &) = delete;
    WindowUpdateLock &operator=(const WindowUpdateLock &) = delete;

    void Release();
    bool Held() const { return m_held; }

private:
    QPointer<QWidget> m_window;
    bool m_held = false;
};

// An editor's BeginUpdate with its matching EndUpdate: the editor does not
// draw until Release() or until the lock goes.
class EditorUpdateLock
{
public:
    explicit EditorUpdateLock(TRichEdit *Editor);
    ~EditorUpdateLock();
    EditorUpdateLock(const EditorUpdateLock &) = delete;
    EditorUpdateLock &operator=(const EditorUpdateLock &) = delete;

    void Release();
    bool Held() const { return m_held; }

private:
    QPointer<TRichEdit> m_editor;
    bool m_held = false;
};

} // namespace platform
