// The rich-edit control's keys, mouse, and drags of text.

#include "platform/RichEdit.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

const char *const kSelectionMime = "application/x-tavrion-editor-selection";

bool IsNavigationKey(int Key)
{
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END
           || Key == VK_PRIOR || Key == VK_NEXT;
}

Qt::Key QtKeyOf(int Key)
{
    switch (Key) {
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    default: return Qt::Key_unknown;
    }
}

Qt::KeyboardModifiers ModifiersOf(TShiftState Shift)
{
    Qt::KeyboardModifiers m;
    if (Shift & ssShift)
        m |= Qt::ShiftModifier;
    if (Shift & ssCtrl)
        m |= Qt::ControlModifier;
    if (Shift & ssAlt)
        m |= Qt::AltModifier;
    return m;
}

} // namespace

// ----- Keys --------------------------------------------------------------------------

TShiftState TRichEdit::ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    TShiftState s = 0;
    if (Modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (Modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (Modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (Buttons & Qt::LeftButton)
        s |= ssLeft;
    if (Buttons & Qt::RightButton)
        s |= ssRight;
    if (Buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

int TRichEdit::VirtualKeyOf(const QKeyEvent *Event)
{
    const int k = Event->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default:
        // Punctuation and other keys: a code outside the virtual keys the
        // program tests, so that none is taken for another.
        return 0xE000 + (k & 0xFFF);
    }
}

bool TRichEdit::WantsKey(const QKeyEvent *Event) const
{
    const int vk = VirtualKeyOf(Event);
    const Qt::KeyboardModifiers m = Event->modifiers();
    if (m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        if (IsNavigationKey(vk) || vk == VK_BACK || vk == VK_INSERT)
            return true;
        if (vk == 'J' && (m & Qt::ControlModifier) && (m & Qt::ShiftModifier))
            return true;
        return false; // the menus' shortcuts
    }
    if (vk >= VK_F1 && vk <= VK_F12)
        return false;
    return true;
}

bool TRichEdit::event(QEvent *Event)
{
    if (Event->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(Event);
        if (WantsKey(k))
            k->accept();
        else
            k->ignore();
        return true;
    }
    if (Event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(Event);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QPlainTextEdit::event(Event);
}

void TRichEdit::keyPressEvent(QKeyEvent *Event)
{
    Event->accept();
    if (isReadOnly())
        return;
    ProcessKey(VirtualKeyOf(Event), ShiftOf(Event->modifiers()), Event->text(), true);
}

void TRichEdit::keyReleaseEvent(QKeyEvent *Event)
{
    Event->accept();
    int key = VirtualKeyOf(Event);
    if (OnKeyUp)
        OnKeyUp(key, ShiftOf(Event->modifiers()));
}

void TRichEdit::ProcessKey(int Key, TShiftState Shift, const QString &Text, bool Typed)
{
    // A key sent by a handler of another key is part of that one.
    struct KeyScope
    {
        explicit KeyScope(TRichEdit *Editor) : e(Editor), outer(Editor->m_keyDepth++ == 0)
        {
            if (outer)
                e->StartChangeWatch();
        }
        ~KeyScope()
        {
            if (!e)
                return; // closed by a handler of the key
            --e->m_keyDepth;
            if (outer && e->OnKeyHandled)
                e->OnKeyHandled();
        }
        KeyScope(const KeyScope &) = delete;
        KeyScope &operator=(const KeyScope &) = delete;
        QPointer<TRichEdit> e;
        bool outer;
    } scope(this);
    int key = Key;
    if (OnKeyDown)
        OnKeyDown(key, Shift);
    const bool plain = !(Shift & (ssCtrl | ssAlt));
    if (key == 0) {
        // A stopped Backspace still brings its character message (the
        // control itself does nothing with it).
        if (Typed && Key == VK_BACK && plain && OnKeyPress) {
            QChar ch(u'\b');
            OnKeyPress(ch);
        }
        return;
    }
    DefaultKeyDown(key, Shift);
    if (!Typed)
        return;
    // The characters the key types, as the character messages brought them.
    QString chars;
    if (key == VK_RETURN)
        chars = QStringLiteral("\r");
    else if (key == VK_BACK && Key == VK_BACK)
        chars = QStringLiteral("\b");
    else if (key == VK_TAB && plain)
        chars = QStringLiteral("\t");
    else if (key == Key && plain)
        for (QChar c : Text)
            if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
                chars.append(c);
    for (QChar c : chars) {
        QChar ch = c;
        if (OnKeyPress)
            OnKeyPress(ch);
        if (!ch.isNull())
            DefaultChar(ch);
    }
}

void TRichEdit::DefaultKeyDown(int Key, TShiftState Shift)
{
    // Delete and Backspace delete on the key itself, before the character
    // message (which the control then ignores for Backspace).
    if (Key == VK_DELETE) {
        DeleteForward();
        return;
    }
    if (Key == VK_BACK) {
        DeleteBackward();
        return;
    }
    if (IsNavigationKey(Key)) {
        QKeyEvent ev(QEvent::KeyPress, QtKeyOf(Key), ModifiersOf(Shift));
        QPlainTextEdit::keyPressEvent(&ev);
    }
}

void TRichEdit::DeleteForward()
{
    QTextCursor c = textCursor();
    {
        EditScope scope(this);
        if (!c.hasSelection()) {
            const int p = c.position();
            if (p >= document()->characterCount() - 1)
                return;
            c.setPosition(p + 1, QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
    }
    setTextCursor(c);
}

void TRichEdit::DeleteBackward()
{
    QTextCursor c = textCursor();
    {
        EditScope scope(this);
        if (!c.hasSelection()) {
            const int p = c.position();
            if (p == 0)
                return;
            c.setPosition(p - 1, QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
    }
    setTextCursor(c);
}

void TRichEdit::DefaultChar(QChar Char)
{
    if (Char == u'\b') {
        // deleted on the key already
    } else if (Char == u'\r' || Char == u'\n') {
        ReplaceSel(QStringLiteral("\n"));
        ensureCursorVisible();
    } else if (Char == u'\t' || (Char.unicode() >= 0x20 && Char.unicode() != 0x7F)) {
        ReplaceSel(QString(Char));
        ensureCursorVisible();
    }
}

void TRichEdit::PerformKeyDown(int Key, TShiftState Shift) { ProcessKey(Key, Shift, QString(), false); }

void TRichEdit::TypeKey(int Key, TShiftState Shift, QChar Char)
{
    ProcessKey(Key, Shift, Char.isNull() ? QString() : QString(Char), true);
    int key = Key;
    if (OnKeyUp)
        OnKeyUp(key, Shift);
}

void TRichEdit::inputMethodEvent(QInputMethodEvent *Event)
{
    Event->accept();
    if (isReadOnly())
        return;
    // Committed text arrives as typed characters; the composition itself is
    // not shown in the text.
    if (Event->commitString().isEmpty())
        return;
    StartChangeWatch();
    const QPointer<TRichEdit> alive(this);
    for (QChar c : Event->commitString()) {
        QChar ch = c;
        if (OnKeyPress)
            OnKeyPress(ch);
        if (!alive)
            return;
        if (!ch.isNull())
            DefaultChar(ch);
    }
    if (OnKeyHandled)
        OnKeyHandled();
}

// ----- Mouse -------------------------------------------------------------------------

bool TRichEdit::viewportEvent(QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        m_inViewportEvent = true;
        const bool r = QPlainTextEdit::viewportEvent(Event);
        m_inViewportEvent = false;
        return r;
    }
    default:
        return QPlainTextEdit::viewportEvent(Event);
    }
}

int TRichEdit::ClientX(const QMouseEvent *Event) const
{
    const int x = int(Event->position().x());
    return m_inViewportEvent ? x + viewport()->x() : x;
}

int TRichEdit::ClientY(const QMouseEvent *Event) const
{
    const int y = int(Event->position().y());
    return m_inViewportEvent ? y + viewport()->y() : y;
}

void TRichEdit::mousePressEvent(QMouseEvent *Event)
{
    const TShiftState shift = ShiftOf(Event->modifiers(), Event->buttons());
    if (m_inViewportEvent) {
        m_dragCandidate = false;
        const QTextCursor c = textCursor();
        if (Event->button() == Qt::LeftButton && !(Event->modifiers() & Qt::ShiftModifier) && c.hasSelection()) {
            const int q = cursorForPosition(Event->position().toPoint()).position();
            if (q >= c.selectionStart() && q < c.selectionEnd()) {
                m_dragCandidate = true;
                m_pressPoint = Event->position().toPoint();
            }
        }
        if (!m_dragCandidate && Event->button() != Qt::RightButton)
            QPlainTextEdit::mousePressEvent(Event);
    }
    Event->accept();
    if (OnMouseDown)
        OnMouseDown(Event->button(), shift, ClientX(Event), ClientY(Event));
}

void TRichEdit::mouseMoveEvent(QMouseEvent *Event)
{
    if (m_inViewportEvent) {
        if (m_dragCandidate) {
            if ((Event->buttons() & Qt::LeftButton)
                && (Event->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
                m_dragCandidate = false;
                auto *mime = new QMimeData;
                mime->setText(SelText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                mime->setData(QLatin1String(kSelectionMime), QByteArray::number(quintptr(this)));
                auto *drag = new QDrag(this);
                drag->setMimeData(mime);
                // Text dragged to another program is copied: only a drop here
                // moves it, through MoveSelectionTo.
                drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
            }
        } else {
            QPlainTextEdit::mouseMoveEvent(Event);
        }
    }
    if (OnMouseMove)
        OnMouseMove(ShiftOf(Event->modifiers(), Event->buttons()), ClientX(Event), ClientY(Event));
}

void TRichEdit::mouseReleaseEvent(QMouseEvent *Event)
{
    if (m_inViewportEvent) {
        if (m_dragCandidate) {
            m_dragCandidate = false;
            setTextCursor(cursorForPosition(Event->position().toPoint()));
        } else if (Event->button() == Qt::LeftButton) {
            QPlainTextEdit::mouseReleaseEvent(Event);
        }
    }
    Event->accept();
}

void TRichEdit::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (m_inViewportEvent && Event->button() == Qt::LeftButton)
        QPlainTextEdit::mouseDoubleClickEvent(Event);
    Event->accept();
}

void TRichEdit::ClickAt(const QPoint &ClientPos)
{
    const QPoint p = ClientPos - viewport()->pos();
    setTextCursor(cursorForPosition(p));
}

void TRichEdit::contextMenuEvent(QContextMenuEvent *Event)
{
    Event->accept();
    if (PopupMenu)
        PopupMenu->popup(Event->globalPos());
}

// ----- Drag and drop -------------------------------------------------------------------

void TRichEdit::dragEnterEvent(QDragEnterEvent *Event)
{
    if (Event->mimeData()->hasUrls()) {
        Event->acceptProposedAction();
        return;
    }
    if (Event->mimeData()->hasText() && !isReadOnly())
        QPlainTextEdit::dragEnterEvent(Event);
    else
        Event->ignore();
}

void TRichEdit::dragMoveEvent(QDragMoveEvent *Event)
{
    if (Event->mimeData()->hasUrls()) {
        Event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dragMoveEvent(Event);
}

void TRichEdit::dropEvent(QDropEvent *Event)
{
    const QMimeData *mime = Event->mimeData();
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave); // takes the drop caret away
    if (mime->hasUrls()) {
        QStringList files;
        for (const QUrl &url : mime->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
        Event->acceptProposedAction();
        if (OnDropFiles && !files.isEmpty())
            OnDropFiles(files);
        return;
    }
    if (!mime->hasText() || isReadOnly()) {
        Event->ignore();
        return;
    }
    const int q = cursorForPosition(Event->position().toPoint()).position();
    const int position = FromDocumentPosition(q);
    const bool internal = mime->data(QLatin1String(kSelectionMime)) == QByteArray::number(quintptr(this));
    if (internal) {
        const bool copy = Event->dropAction() == Qt::CopyAction;
        MoveSelectionTo(position, copy);
        Event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        Event->accept();
        return;
    }
    SetSelStart(position);
    Event->acceptProposedAction();
    if (OnDropText)
        OnDropText(mime->text());
}

bool TRichEdit::MoveSelectionTo(int Position, bool Copy)
{
    QTextCursor c = textCursor();
    if (!c.hasSelection())
        return false;
    const int qs = c.selectionStart();
    const int qe = c.selectionEnd();
    const int s = FromDocumentPosition(qs);
    const int e = FromDocumentPosition(qe);
    Position = std::clamp(Position, 0, TextLength());
    if (!Copy && Position >= s && Position <= e)
        return false;
    if (Copy && Position > s && Position < e)
        return false;
    const QString text = c.selectedText().replace(QChar(0x2029), u'\n');
    const std::vector<TCharRuns::Run> runs = m_runs.Slice(qs, qe);
    int qp = ToDocumentPosition(Position);
    StartChangeWatch();
    m_lastDropCopy = Copy;
    m_dropping = true;
    {
        EditScope scope(this);
        if (!Copy) {
            c.removeSelectedText();
            if (qp > qs)
                qp -= qe - qs;
        }
        QTextCursor ins(document());
        ins.setPosition(qp);
        InsertRuns(ins, text, runs);
        QTextCursor sel(document());
        sel.setPosition(qp);
        sel.setPosition(qp + (qe - qs), QTextCursor::KeepAnchor);
        setTextCursor(sel);
    }
    m_dropping = false;
    return true;
}

void TRichEdit::insertFromMimeData(const QMimeData *Source)
{
    // Text enters only through the program's own commands.
    Q_UNUSED(Source);
}

QMimeData *TRichEdit::createMimeDataFromSelection() const
{
    auto *mime = new QMimeData;
    mime->setText(SelText());
    return mime;
}

} // namespace platform
