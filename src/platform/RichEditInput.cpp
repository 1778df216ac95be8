// The rich-edit control's keys, mouse, and drags of text.

#include "platform/RichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

// The data under this type is the dragging control's address as a decimal number, written when
// mouseMoveEvent starts a drag. dropEvent compares it with its own address, so a drag begun in
// another editor of the same program is taken as text from outside.
const char *const kSelectionMime = "application/x-tavrion-editor-selection";

bool IsNavigationKey(int Key)
{
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END
           || Key == VK_PRIOR || Key == VK_NEXT;
}

// The characters that part words for the word moves (Ctrl+Left and
// Ctrl+Right), as the toolkit's editors have them.
bool IsWordSeparator(QChar C)
{
    // Blanks are not listed, since the word moves test isSpace() beside this. The underscore is
    // not listed either, so "foo_bar" is passed as one word.
    switch (C.unicode()) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':': case ';': case '-':
    case '<': case '>': case '[': case ']': case '(': case ')': case '{': case '}': case '=': case '/':
    case '+': case '%': case '&': case '^': case '*': case '\'': case '"': case '`': case '~': case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

// Used for the double click only. It is narrower than "not a separator": a sign such as § parts no
// words for Ctrl+Left and Ctrl+Right, yet a double click does not join it to the letters beside
// it.
bool IsWordCharacter(QChar C) { return C.isLetterOrNumber() || C.isMark() || C == u'_'; }

} // namespace

// ----- Keys --------------------------------------------------------------------------

TShiftState TRichEdit::ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    // The bits are independent and are or-ed together. ssDouble is never set here;
    // mouseDoubleClickEvent adds it.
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

// Letters and digits map to their character codes whatever the Shift state, so C gives 67 with or
// without Shift. F1 to F12 map by their distance from F1: F5 gives 112 + 4 = 116.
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
    // Without the offset some punctuation would pass for editing keys: the toolkit's code for the
    // full stop is 0x2E, or 46, which is also VK_DELETE. Here it becomes 0xE02E. Only the low 12
    // bits are kept, so these codes stay within 0xE000 to 0xEFFF.
    default:
        // Punctuation and other keys: a code outside the virtual keys the
        // program tests, so that none is taken for another.
        return 0xE000 + (k & 0xFFF);
    }
}

// Decides whether a key comes to the control before the menus see it. With Ctrl, Alt or Meta held,
// only the caret keys, Backspace, Insert and Ctrl+Shift+J are claimed; without them, everything
// but F1 to F12 is. A new key combination for the control has to be let through here if a menu
// shortcut uses it too.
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
    // The toolkit asks this before it looks for a matching shortcut. Accepting makes the key
    // arrive as an ordinary key press; ignoring lets a shortcut take it, and it still arrives as a
    // key press when none matches.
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
        // Tab is taken before the base class sees it, because the toolkit's default handling would
        // move the focus to another widget instead of typing a tab.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    // The margins beside the text are the control's too: a right click there
    // shows its menu as one on the text does (the scroll area would pass it
    // on to the window behind).
    if (Event->type() == QEvent::ContextMenu) {
        contextMenuEvent(static_cast<QContextMenuEvent *>(Event));
        return true;
    }
    if (MarginEvent(Event))
        return true;
    return QAbstractScrollArea::event(Event);
}

bool TRichEdit::MarginEvent(QEvent *Event)
{
    // The mouse over the strips beside the text area (outside the viewport
    // but for the scroll bars, which take their own) acts as over the text:
    // the wheel scrolls, a press puts the caret on the line beside it, a
    // drag selects, and text and files may be dropped there. A press there
    // keeps the mouse while it is held, over the text too. A wheel turn or a
    // drag the viewport passed on unhandled is left alone (the viewport
    // takes every press, release and move of its own).
    const QRect text = viewport()->geometry();
    // Events here are in the control's coordinates, while the handlers expect the viewport's, so
    // this offset is subtracted. With the viewport at x = 10, a press at x = 4 reaches
    // mousePressEvent as x = -6.
    const QPoint offset = viewport()->pos();
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(Event);
        QMouseEvent e(m->type(), m->position() - offset, m->scenePosition(), m->globalPosition(), m->button(),
                      m->buttons(), m->modifiers(), m->pointingDevice());
        // The constructor takes no time, so it is copied separately.
        e.setTimestamp(m->timestamp());
        // The flag tells the handlers that the point is in viewport coordinates. ClientX and
        // ClientY then add the offset back, so -6 becomes 4 again for OnMouseDown and OnMouseMove.
        // It must be cleared after the handler returns.
        m_inViewportEvent = true;
        switch (m->type()) {
        case QEvent::MouseButtonPress: mousePressEvent(&e); break;
        case QEvent::MouseButtonRelease: mouseReleaseEvent(&e); break;
        case QEvent::MouseButtonDblClick: mouseDoubleClickEvent(&e); break;
        default: mouseMoveEvent(&e); break;
        }
        m_inViewportEvent = false;
        m->setAccepted(e.isAccepted());
        return true;
    }
    case QEvent::Wheel: {
        auto *w = static_cast<QWheelEvent *>(Event);
        if (text.contains(w->position().toPoint()))
            return false;
        wheelEvent(w);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(Event);
        if (text.contains(d->position().toPoint()))
            return false;
        // The same event at the viewport's point, handled as the viewport's,
        // and what the handler decided given back.
        const QPointF at = d->position() - offset;
        // The drop action goes in before the handler runs, because dropEvent reads it to tell a
        // copy from a move. The handler's choice and its acceptance are copied back afterwards,
        // since the drag's source sees only the original event.
        const auto forward = [d](auto &&Copy, auto Handler) {
            Copy.setDropAction(d->dropAction());
            Handler(&Copy);
            d->setDropAction(Copy.dropAction());
            d->setAccepted(Copy.isAccepted());
        };
        if (Event->type() == QEvent::Drop)
            forward(QDropEvent(at, d->possibleActions(), d->mimeData(), d->buttons(), d->modifiers()),
                    [this](QDropEvent *E) { dropEvent(E); });
        else if (Event->type() == QEvent::DragEnter)
            forward(QDragEnterEvent(at.toPoint(), d->possibleActions(), d->mimeData(), d->buttons(), d->modifiers()),
                    [this](QDragEnterEvent *E) { dragEnterEvent(E); });
        else
            forward(QDragMoveEvent(at.toPoint(), d->possibleActions(), d->mimeData(), d->buttons(), d->modifiers()),
                    [this](QDragMoveEvent *E) { dragMoveEvent(E); });
        return true;
    }
    case QEvent::DragLeave:
        dragLeaveEvent(static_cast<QDragLeaveEvent *>(Event));
        return true;
    default:
        return false;
    }
}

void TRichEdit::keyPressEvent(QKeyEvent *Event)
{
    Event->accept();
    // A read-only control stops here, before OnKeyDown, so even the arrow keys neither reach the
    // program nor move the caret.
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

// The one path for keys, whether pressed by the user, sent by TypeKey or sent by PerformKeyDown.
// Key stays the key as it came, while the local key is what OnKeyDown left of it; comparing the
// two later decides which characters are typed. Typed is false for a bare key-down message, which
// ends after the control's own action and brings no character.
void TRichEdit::ProcessKey(int Key, TShiftState Shift, const QString &Text, bool Typed)
{
    // A key sent by a handler of another key is part of that one.
    struct KeyScope
    {
        // The depth is raised as outer is worked out, so only the outermost key sees 0. It alone
        // restarts the change watch and calls OnKeyHandled; a key sent from within a handler adds
        // its changes to the same watch.
        explicit KeyScope(TRichEdit *Editor) : e(Editor), outer(Editor->m_keyDepth++ == 0)
        {
            if (outer)
                e->StartChangeWatch();
        }
        ~KeyScope()
        {
            // The guarded pointer turns null when the control is destroyed, so neither the depth
            // nor the handler is touched then.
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
    // Shift alone still counts as plain, as capitals are typed with it.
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
    // This comes before the characters, so by the time OnKeyPress sees the '\b' of a Backspace the
    // text is already gone.
    DefaultKeyDown(key, Shift);
    if (!Typed)
        return;
    // The characters the key types, as the character messages brought them.
    QString chars;
    // Return types a break even when a handler turned another key into it, and whatever modifiers
    // are held. Backspace gives its character only when it was the key pressed. Ordinary text is
    // typed only if the handler left the key unchanged, so a replaced key does not also type its
    // old letter. Control codes in the event's text, such as those of Ctrl combinations, are
    // dropped.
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
        // The handler may exchange the character as well as stop it; DefaultChar gets whatever it
        // leaves. Each 16-bit unit is passed by itself, so a character outside the basic plane
        // calls the handler twice.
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
    if (IsNavigationKey(Key))
        MoveCaret(Key, Shift);
}

// Removes the selection, or with none what follows the caret. In "ab", CR, LF, "cd" with the caret
// at 2, the character there is CR, so [2, 4) goes and "abcd" is left with the caret still at 2.
void TRichEdit::DeleteForward()
{
    {
        // The caret is set before this scope closes, because closing the outermost scope runs
        // OnChange, which must find the caret already at its new place. The scroll is asked for
        // afterwards, once the handler has made its own changes.
        EditScope scope(this);
        if (m_anchor == m_caret) {
            const int p = m_caret;
            if (p >= TextLength())
                return;
            // A line break goes whole.
            ReplaceRange(p, p + (CharAt(p) == u'\r' ? 2 : 1), QStringView(), m_defaultFormat);
            SetCaret(p, p);
        } else {
            const int s = SelStart();
            ReplaceRange(s, s + SelLength(), QStringView(), m_defaultFormat);
            SetCaret(s, s);
        }
    }
    ScrollToCaretLater();
}

void TRichEdit::DeleteBackward()
{
    {
        EditScope scope(this);
        if (m_anchor == m_caret) {
            const int p = m_caret;
            if (p == 0)
                return;
            // The mirror of DeleteForward: with the caret at 4 after a break at 2 and 3, the
            // character before is LF, so from is 2 and both halves go. Taking one character would
            // leave a lone CR, which the CR LF form of the text does not allow.
            const int from = p - (CharAt(p - 1) == u'\n' ? 2 : 1);
            ReplaceRange(from, p, QStringView(), m_defaultFormat);
            SetCaret(from, from);
        } else {
            const int s = SelStart();
            ReplaceRange(s, s + SelLength(), QStringView(), m_defaultFormat);
            SetCaret(s, s);
        }
    }
    ScrollToCaretLater();
}

// The tests are repeated here because OnKeyPress may have put in any character. Control codes
// other than tab and the breaks are dropped without a change to the text.
void TRichEdit::DefaultChar(QChar Char)
{
    if (Char == u'\b') {
        // deleted on the key already
    } else if (Char == u'\r' || Char == u'\n') {
        ReplaceSel(QStringLiteral("\n"));
    } else if (Char == u'\t' || (Char.unicode() >= 0x20 && Char.unicode() != 0x7F)) {
        ReplaceSel(QString(Char));
    }
}

// ----- Caret moves --------------------------------------------------------------------

int TRichEdit::NextCaretPosition(int Position, bool Word) const
{
    const int length = TextLength();
    if (Position >= length)
        return length;
    // A line break is passed whole.
    if (CharAt(Position) == u'\r')
        return Position + 2;
    int p = Position;
    if (!Word) {
        ++p;
        while (p < length && (CharAt(p).isMark() || (CharAt(p).isLowSurrogate() && CharAt(p - 1).isHighSurrogate())))
            ++p;
        return p;
    }
    // To the start of the next word, within the paragraph.
    const auto atEnd = [this, length](int P) { return P >= length || CharAt(P) == u'\r'; };
    // A run of separators is a stop of its own, and the blanks after a run belong to it. In "foo,
    // bar" the stops from 0 are 3, before the comma, then 5, after the comma and the blank, then
    // 8. Starting on a blank, only the blanks are passed.
    if (IsWordSeparator(CharAt(p))) {
        ++p;
        while (!atEnd(p) && IsWordSeparator(CharAt(p)))
            ++p;
    } else {
        while (!atEnd(p) && !CharAt(p).isSpace() && !IsWordSeparator(CharAt(p)))
            ++p;
    }
    while (!atEnd(p) && CharAt(p).isSpace())
        ++p;
    return p;
}

// Works backwards on the character before the position, so every test looks at p - 1 where
// NextCaretPosition looks at p.
int TRichEdit::PreviousCaretPosition(int Position, bool Word) const
{
    if (Position <= 0)
        return 0;
    // A line break is passed whole.
    if (CharAt(Position - 1) == u'\n')
        return Position - 2;
    int p = Position;
    if (!Word) {
        --p;
        while (p > 0 && (CharAt(p).isMark() || (CharAt(p).isLowSurrogate() && CharAt(p - 1).isHighSurrogate())))
            --p;
        return p;
    }
    // To the start of the word before, within the paragraph.
    const auto atStart = [this](int P) { return P <= 0 || CharAt(P - 1) == u'\n'; };
    // Blanks are passed first here, not last, so that the stops agree with those of the forward
    // move: "foo, bar" gives 5, 3 and 0 from the end at 8.
    while (!atStart(p) && CharAt(p - 1).isSpace())
        --p;
    if (!atStart(p) && IsWordSeparator(CharAt(p - 1))) {
        --p;
        while (!atStart(p) && IsWordSeparator(CharAt(p - 1)))
            --p;
    } else {
        while (!atStart(p) && !CharAt(p - 1).isSpace() && !IsWordSeparator(CharAt(p - 1)))
            --p;
    }
    return p;
}

// Works out the new place of the caret in to, then sets it once at the end. With Shift the anchor
// stays and the selection grows or shrinks; without it the anchor follows the caret and any
// selection collapses.
void TRichEdit::MoveCaret(int Key, TShiftState Shift)
{
    const bool extend = (Shift & ssShift) != 0;
    const bool ctrl = (Shift & ssCtrl) != 0;
    const int length = TextLength();
    int to = m_caret;
    // Stays -1 for moves that are not up or down, which then leave m_goalX unwritten here.
    int goal = -1;
    const auto lineX = [this](const LineSpan &S, int P) { return int(LineXOf(S, P)); };
    // Only the part of the line about X is laid out, which keeps a vertical move cheap on a very
    // long line. The result is snapped, as a caret must not stand between CR and LF.
    const auto atX = [this](const LineSpan &S, int X) { return Snap(ShowLine(S, X, X).PositionAt(X)); };
    // Up and Down (and the page keys) keep the caret near where the first
    // of them found it.
    const auto vertical = [&](int Lines) {
        const LineSpan here = LineOf(m_caret);
        goal = m_goalX >= 0 ? m_goalX : lineX(here, m_caret);
        const int count = DisplayLineCount();
        const int target = std::clamp(here.Line + Lines, 0, std::max(0, count - 1));
        if (target == here.Line)
            return m_caret;
        return atX(LineAt(target), goal);
    };
    switch (Key) {
    case VK_LEFT:
        // An unextended Left or Right over a selection only collapses it to that side, without a
        // further step; Ctrl makes no difference then.
        if (m_anchor != m_caret && !extend)
            to = SelStart();
        else
            to = PreviousCaretPosition(m_caret, ctrl);
        break;
    case VK_RIGHT:
        if (m_anchor != m_caret && !extend)
            to = SelStart() + SelLength();
        else
            to = NextCaretPosition(m_caret, ctrl);
        break;
    case VK_UP:
    case VK_DOWN:
        if (ctrl) {
            // Ctrl with Up or Down scrolls the view by a line.
            QScrollBar *v = verticalScrollBar();
            v->setValue(v->value() + (Key == VK_UP ? -1 : 1));
            // Leaves before SetCaret, so the caret, the selection and the goal are untouched and
            // the view is not pulled back to the caret.
            return;
        }
        to = vertical(Key == VK_UP ? -1 : 1);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        const int page = VisibleLines();
        to = vertical(Key == VK_PRIOR ? -page : page);
        QScrollBar *v = verticalScrollBar();
        // The view moves by the same page as the caret, so the caret keeps about its height on the
        // screen. The scroll bar holds the value within its own range.
        v->setValue(v->value() + (Key == VK_PRIOR ? -page : page));
        break;
    }
    case VK_HOME:
        to = ctrl ? 0 : LineOf(m_caret).Start;
        break;
    case VK_END:
        if (ctrl) {
            to = length;
        } else {
            // If "hello world" wraps so that this line is [0, 6), position 5 is the blank and 6
            // begins the next line; End then goes to 5, not 6.
            const LineSpan s = LineOf(m_caret);
            to = s.End;
            // The end of a line that wraps is before the blank it wraps at,
            // so that the caret stays on that line.
            if (s.End < length && CharAt(s.End) != u'\r' && s.End > s.Start && CharAt(s.End - 1).isSpace())
                to = s.End - 1;
        }
        break;
    default:
        return;
    }
    SetCaret(extend ? m_anchor : to, to);
    // Written after SetCaret so that the goal stands whatever setting the caret does to it.
    if (goal >= 0)
        m_goalX = goal;
    ScrollToCaretLater();
}

// Over a letter, digit, mark or underscore the selection spreads both ways to the whole word; over
// any other character it takes that one alone. At a break or at the end of the text s and e stay
// equal, so only the caret is placed.
void TRichEdit::SelectWordAt(int Position)
{
    int s = Snap(Position);
    int e = s;
    const int length = TextLength();
    if (s < length && IsWordCharacter(CharAt(s))) {
        while (s > 0 && IsWordCharacter(CharAt(s - 1)))
            --s;
        while (e < length && IsWordCharacter(CharAt(e)))
            ++e;
    } else if (s < length && CharAt(s) != u'\r') {
        e = s + 1;
    }
    SetCaret(s, e);
}

void TRichEdit::PerformKeyDown(int Key, TShiftState Shift) { ProcessKey(Key, Shift, QString(), false); }

void TRichEdit::TypeKey(int Key, TShiftState Shift, QChar Char)
{
    ProcessKey(Key, Shift, Char.isNull() ? QString() : QString(Char), true);
    // OnKeyUp gets the key as it was sent, not what OnKeyDown may have changed it to.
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
    // No key-down goes with this text, so the watch that ProcessKey would start is started here,
    // once for the whole commit, and OnKeyHandled is called once at its end.
    StartChangeWatch();
    const QPointer<TRichEdit> alive(this);
    for (QChar c : Event->commitString()) {
        QChar ch = c;
        if (OnKeyPress)
            OnKeyPress(ch);
        // A handler may close the window and destroy the control, so this is tested before any
        // member is used again.
        if (!alive)
            return;
        if (!ch.isNull())
            DefaultChar(ch);
    }
    if (OnKeyHandled)
        OnKeyHandled();
}

QVariant TRichEdit::inputMethodQuery(Qt::InputMethodQuery Query) const
{
    switch (Query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        // cursorRect is in viewport coordinates, while the input method asks for the control's
        // own.
        return cursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return m_caret;
    case Qt::ImAnchorPosition:
        return m_anchor;
    case Qt::ImCurrentSelection:
        return SelText();
    case Qt::ImSurroundingText: {
        const int from = std::max(0, m_caret - 256);
        return TextRange(from, m_caret + 256);
    }
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(Query);
    }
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
        const bool r = QAbstractScrollArea::viewportEvent(Event);
        m_inViewportEvent = false;
        return r;
    }
    case QEvent::Resize: {
        // The base class goes first so the viewport has settled. The wrap width is then renewed
        // before the scroll bars, whose range depends on how many lines the new width gives.
        const bool r = QAbstractScrollArea::viewportEvent(Event);
        WidthChanged();
        UpdateScrollBars();
        return r;
    }
    default:
        return QAbstractScrollArea::viewportEvent(Event);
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
        const QPoint point = Event->position().toPoint();
        // A plain press inside the selection may begin a drag, so the selection is left alone and
        // only the point is kept. The range is half open: with [3, 7) selected, a press at 7 is
        // outside it and places the caret.
        if (Event->button() == Qt::LeftButton && !(Event->modifiers() & Qt::ShiftModifier) && m_anchor != m_caret) {
            const int q = PositionAt(point);
            if (q >= SelStart() && q < SelStart() + SelLength()) {
                m_dragCandidate = true;
                m_pressPoint = point;
            }
        }
        if (!m_dragCandidate && Event->button() == Qt::LeftButton) {
            const int at = PositionAt(point);
            SetCaret((Event->modifiers() & Qt::ShiftModifier) ? m_anchor : at, at);
            m_selecting = true;
            m_lastMousePoint = point;
        }
    }
    Event->accept();
    // Called after the caret has moved, so the handler sees the new position, except on a press
    // that may become a drag.
    if (OnMouseDown)
        OnMouseDown(Event->button(), shift, ClientX(Event), ClientY(Event));
}

void TRichEdit::mouseMoveEvent(QMouseEvent *Event)
{
    if (m_inViewportEvent) {
        const QPoint point = Event->position().toPoint();
        if (m_dragCandidate) {
            if ((Event->buttons() & Qt::LeftButton)
                && (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before exec, which does not return until the drag ends, so that no later
                // move starts a second drag from the same press.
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
        } else if (m_selecting && (Event->buttons() & Qt::LeftButton)) {
            m_lastMousePoint = point;
            const int at = PositionAt(point);
            if (at != m_caret)
                SetCaret(m_anchor, at);
            // A mouse held still outside the view sends no moves, so the timer ticks every 50 ms
            // meanwhile. It is started only when idle, because starting it again on each move
            // would keep putting off the next tick.
            if (viewport()->rect().contains(point))
                m_autoScrollTimer.stop();
            else if (!m_autoScrollTimer.isActive())
                m_autoScrollTimer.start(50, this);
        }
    }
    if (OnMouseMove)
        OnMouseMove(ShiftOf(Event->modifiers(), Event->buttons()), ClientX(Event), ClientY(Event));
}

void TRichEdit::mouseReleaseEvent(QMouseEvent *Event)
{
    if (m_inViewportEvent) {
        if (m_dragCandidate) {
            // The press never grew into a drag, so it was a click on the selection after all: the
            // caret goes there now, as the press left it undone.
            m_dragCandidate = false;
            const int at = PositionAt(Event->position().toPoint());
            SetCaret(at, at);
        } else if (Event->button() == Qt::LeftButton) {
            m_selecting = false;
            m_autoScrollTimer.stop();
            // The selection, where the system keeps one of its own.
            QClipboard *clipboard = QApplication::clipboard();
            if (m_anchor != m_caret && clipboard->supportsSelection())
                clipboard->setText(SelText(), QClipboard::Selection);
        }
    }
    Event->accept();
}

void TRichEdit::mouseDoubleClickEvent(QMouseEvent *Event)
{
    // m_selecting is not set here, so moving the mouse before the release does not change the
    // selected word.
    if (m_inViewportEvent && Event->button() == Qt::LeftButton)
        SelectWordAt(PositionAt(Event->position().toPoint()));
    Event->accept();
    // The second press of a double click is a press too, marked as double.
    if (OnMouseDown)
        OnMouseDown(Event->button(), TShiftState(ShiftOf(Event->modifiers(), Event->buttons()) | ssDouble),
                    ClientX(Event), ClientY(Event));
}

void TRichEdit::ClickAt(const QPoint &ClientPos)
{
    m_selecting = false;
    m_dragCandidate = false;
    m_autoScrollTimer.stop();
    // Works like a click for the caret only; OnMouseDown is not called.
    const int at = PositionAt(ClientPos - viewport()->pos());
    SetCaret(at, at);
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
    // Files are tested before text, because a drag of files often carries their names as text too.
    // They are accepted even when the control is read-only, as they go to OnDropFiles and not into
    // the text.
    if (Event->mimeData()->hasUrls()) {
        Event->acceptProposedAction();
        return;
    }
    if (Event->mimeData()->hasText() && !isReadOnly()) {
        Event->acceptProposedAction();
        m_dropCaret = PositionAt(Event->position().toPoint());
        viewport()->update();
    } else {
        Event->ignore();
    }
}

void TRichEdit::dragMoveEvent(QDragMoveEvent *Event)
{
    if (Event->mimeData()->hasUrls()) {
        Event->acceptProposedAction();
        return;
    }
    if (!Event->mimeData()->hasText() || isReadOnly()) {
        Event->ignore();
        return;
    }
    m_dropCaret = PositionAt(Event->position().toPoint());
    viewport()->update();
    Event->acceptProposedAction();
}

void TRichEdit::dragLeaveEvent(QDragLeaveEvent *Event)
{
    m_dropCaret = -1;
    viewport()->update();
    Event->accept();
}

void TRichEdit::dropEvent(QDropEvent *Event)
{
    const QMimeData *mime = Event->mimeData();
    m_dropCaret = -1; // the drop caret goes
    viewport()->update();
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
    const int position = PositionAt(Event->position().toPoint());
    const bool internal = mime->data(QLatin1String(kSelectionMime)) == QByteArray::number(quintptr(this));
    if (internal) {
        // The drop action is what the user's keys chose during the drag. The start of the drag
        // offers a move as the default, so a plain drop moves the text.
        const bool copy = Event->dropAction() == Qt::CopyAction;
        MoveSelectionTo(position, copy);
        Event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        Event->accept();
        return;
    }
    // For text from elsewhere the control only places the caret; inserting it is left to
    // OnDropText.
    SetSelStart(position);
    Event->acceptProposedAction();
    if (OnDropText)
        OnDropText(mime->text());
}

bool TRichEdit::MoveSelectionTo(int Position, bool Copy)
{
    if (m_anchor == m_caret)
        return false;
    const int s = SelStart();
    const int e = s + SelLength();
    Position = Snap(Position);
    // A move to either edge of the selection would put the text back where it was, so both ends
    // count as inside. A copy at an edge does change the text, so only places strictly within are
    // refused for it.
    if (!Copy && Position >= s && Position <= e)
        return false;
    if (Copy && Position > s && Position < e)
        return false;
    // The text and its formats are taken before the edit, as a move deletes them first.
    const QString text = m_text.Mid(s, e);
    TCharRuns runs;
    m_runs.ForEachRun(s, e, [&runs](int, int L, quint32 F) { runs.Append(L, F); });
    int p = Position;
    StartChangeWatch();
    m_lastDropCopy = Copy;
    m_dropping = true;
    {
        // One scope for both edits makes OnChange run once, with the dropped text already
        // selected. It closes before m_dropping is cleared, so the handler can still ask
        // IsDropping.
        EditScope scope(this);
        if (!Copy) {
            // Deleting first shifts every place after the selection. In "abcdef" with [1, 3) moved
            // to 5, "adef" is left and p becomes 5 - 2 = 3; the insertion gives "adebcf" with [3,
            // 5) selected. A place before the selection needs no shift.
            ReplaceRange(s, e, QStringView(), m_defaultFormat);
            if (p > s)
                p -= e - s;
        }
        ReplaceRange(p, p, text, m_defaultFormat, &runs);
        SetCaret(p, p + (e - s));
    }
    m_dropping = false;
    return true;
}

} // namespace platform
