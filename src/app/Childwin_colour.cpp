// Colouring as the user types: the text around the caret, the typing
// format, the recolouring of the region a change can affect, and the rules
// of typing, deleting and dragging.

#include "app/Childwin.h"

#include "app/main.h"

#include <QApplication>

using namespace platform;

namespace {

// The character at 1-based index I of a window (#0 beyond it).
QChar At(const QString &W, int I) { return I >= 1 && I <= W.size() ? W.at(I - 1) : QChar(); }

} // namespace

// ----- Reading the text ------------------------------------------------------------

QString TMDIChild::ReadTextWindow(int Position, int Count) const
{
    const int n = Count < 0 ? -Count : Count;
    const int from = Position - n;
    const int to = Position + n; // exclusive
    const int length = Memo1->TextLength();
    QString r;
    r.reserve(2 * n);
    for (int p = from; p < std::min(0, to); ++p)
        r.append(QChar());
    const int a = std::max(0, from);
    const int b = std::min(length, to);
    if (a < b)
        r.append(Memo1->TextRange(a, b));
    while (r.size() < 2 * n)
        r.append(QChar());
    return r;
}

int TMDIChild::OffsetToPreviousText() const
{
    const int s = Memo1->SelStart();
    if (s > 0 && Memo1->CharAt(s - 1) != u'\n')
        return -1;
    int n = -3;
    int p = s - 2; // the first half of the break before the caret's line
    while (p - 1 >= 0 && Memo1->CharAt(p - 1) == u'\n') {
        n -= 2;
        p -= 2;
    }
    return n;
}

// ----- Formats ------------------------------------------------------------------------

bool TMDIChild::HasStateAttributes(quint8 State) const
{
    return MainForm->AttributesHaveState(Memo1->SelAttributes(), State);
}

void TMDIChild::SetTypingState(quint8 State)
{
    Memo1->SetSelColorStyle(MainForm->StateColor(State), MainForm->StateStyle(State));
}

void TMDIChild::SetTypingColours()
{
    const int s = Memo1->SelStart();
    // Nothing stands before the start of the text: it is plain text there,
    // whatever the format of the first character (which the control would
    // otherwise give, taking a comment for one that is not there).
    if (s == 0) {
        SetTypingState(0);
        return;
    }
    const int n = OffsetToPreviousText();
    const QString w = ReadTextWindow(s, n - 3);
    const QChar after = At(w, -(n - 3) + 1);
    // 1. Just after a comment's end.
    if (w.mid(1, 3) == QLatin1String("-->")) {
        SetTypingState(0);
        return;
    }
    // 2. Just after a '>'.
    if (At(w, 4) == u'>' && s > 1) {
        Memo1->SetSelStart(s - 1);
        const bool comment = HasStateAttributes(2);
        Memo1->SetSelStart(s);
        if (!comment)
            SetTypingState(0);
        return;
    }
    // 3. Before a '<'.
    if (after == u'<') {
        if (s == 0) {
            SetTypingState(0);
        } else if (HasStateAttributes(1)) {
            if (At(w, 4) == u'<') {
                // stays in the tag's format
            } else if (At(w, 4) == u'>') {
                SetTypingState(0);
            } else {
                Memo1->SetSelStart(s - 1);
                const TCharAttributes a = Memo1->SelAttributes();
                Memo1->SetSelStart(s);
                Memo1->SetSelAttributes(a);
            }
        } else if (HasStateAttributes(2)) {
            Memo1->SetSelStart(s - 1);
            const TCharAttributes a = Memo1->SelAttributes();
            Memo1->SetSelStart(s);
            Memo1->SetSelAttributes(a);
        } else if (At(w, 4) == u'>') {
            SetTypingState(0);
        } else {
            Memo1->SetSelStart(s - 1);
            SetTypingColours();
            Memo1->SetSelStart(s);
        }
    }
    // 4. Otherwise the format of the character before holds.
}

void TMDIChild::ColourRange(quint8 State, int Start, int Length)
{
    if (State > 2)
        return;
    const int s = Memo1->SelStart();
    const int l = Memo1->SelLength();
    Memo1->SetSel(Start, Length);
    if (Memo1->SelLength() > 0)
        SetTypingState(State);
    Memo1->SetSel(s, l);
}

// ----- Recolouring ----------------------------------------------------------------------

void TMDIChild::CutAndReinsert(int Start, int End, quint8 State)
{
    // The region takes the state's format. The text itself stays as it is,
    // which keeps the view and the caret still; the visible result is that of
    // re-inserting it in that format.
    Memo1->BeginUpdate();
    const QPoint view = Memo1->ScrollPosition();
    Memo1->SetSel(Start, End - Start);
    if (Memo1->SelLength() > 0)
        SetTypingState(State);
    Memo1->SetSelStart(Start);
    Memo1->SetScrollPosition(view);
    Memo1->EndUpdate();
}

void TMDIChild::RecolourFromCaret(quint8 State)
{
    const int caret = Memo1->SelStart();
    int start = caret;
    const QString k = ReadTextWindow(caret, -5);
    bool ontoOpener = false;
    if (State == 1 && At(k, 5) == u'<' && k.mid(5, 3) == QLatin1String("!--")) {
        --start;
        State = 2;
        ontoOpener = true;
    }
    const int length = Memo1->TextLength();
    // The attributes of the character after the caret.
    auto stateAfterCaret = [&](quint8 Tested) {
        const int next = Memo1->CharAt(caret) == u'\r' ? caret + 2 : caret + 1;
        Memo1->SetSelStart(std::min(next, length));
        const bool has = HasStateAttributes(Tested);
        Memo1->SetSelStart(caret);
        return has;
    };
    switch (State) {
    case 0: {
        int end = Memo1->FindText(QStringLiteral("<"), start, length, 0);
        if (end < 0)
            end = length;
        if (!stateAfterCaret(0)) {
            if (end - start > 2) {
                CutAndReinsert(start, end, 0);
            } else if (end - start >= 1 && Memo1->CharAt(caret) != u'\r') {
                Memo1->SetSel(start, end - start);
                SetTypingState(0);
            }
        }
        Memo1->SetSelStart(start);
        SetTypingState(0);
        break;
    }
    case 1: {
        int end;
        // The tag ends just past its '>', or where the next one starts; a
        // '>' closes it also when no '<' follows.
        int lt = Memo1->FindText(QStringLiteral("<"), start, length, 0);
        if (lt < 0)
            lt = length;
        const int gt = Memo1->FindText(QStringLiteral(">"), start, lt, 0);
        end = gt >= 0 ? gt + 1 : lt;
        if (!stateAfterCaret(1) && end > start)
            CutAndReinsert(start, end, 1);
        break;
    }
    case 2: {
        int end = Memo1->FindText(QStringLiteral("-->"), start, length, 0);
        if (end < 0)
            end = length;
        if (!stateAfterCaret(2) && end > start) {
            const bool wait = end - start > 65536;
            if (wait)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            CutAndReinsert(start, std::min(end + 3, length), 2);
            Memo1->SetSelStart(ontoOpener ? start + 1 : start);
            if (wait)
                QApplication::restoreOverrideCursor();
        }
        break;
    }
    default:
        break;
    }
}

void TMDIChild::RecolourToCommentBoundary()
{
    const int s = Memo1->SelStart();
    const int l = Memo1->SelLength();
    const QPoint view = Memo1->ScrollPosition();
    Memo1->BeginUpdate();
    if (l == 0) {
        const int length = Memo1->TextLength();
        const int open = Memo1->FindText(QStringLiteral("<!--"), s, length, 0);
        const int close = Memo1->FindText(QStringLiteral("-->"), s, length, 0);
        int end = length;
        if (open >= 0 && (close < 0 || open < close + 3))
            end = open;
        else if (close >= 0)
            end = close + 3;
        Memo1->SetSel(s, end - s);
    }
    if (Memo1->SelLength() > 0) {
        const QString text = Memo1->SelText();
        Memo1->ClearSel();
        SetTypingState(0);
        MainForm->InsertColouredText(text);
    }
    Memo1->SetSel(s, l);
    Memo1->SetScrollPosition(view);
    Memo1->EndUpdate();
}

void TMDIChild::RecolourChanges()
{
    int from = 0;
    int to = 0;
    if (!MainForm || !Memo1->ChangedSpan(from, to))
        return;
    // The colours tell the states apart only when their formats differ.
    const auto same = [](quint8 A, quint8 B) {
        return (MainForm->StateColor(A).rgb() & 0xFFFFFFu) == (MainForm->StateColor(B).rgb() & 0xFFFFFFu)
               && MainForm->StateStyle(A) == MainForm->StateStyle(B);
    };
    if (same(0, 1) || same(0, 2) || same(1, 2))
        return;
    const int length = Memo1->TextLength();
    // Characters that may belong to a "<!--" or a "-->" that the change made
    // or broke, and line breaks, whose format shows nothing, do not tell the
    // state in which the text goes on: start before them.
    const auto unsure = [](QChar C) {
        return C == u'<' || C == u'!' || C == u'-' || C == u'>' || C == u'\r' || C == u'\n';
    };
    int p = std::clamp(from, 0, length);
    to = std::clamp(to, p, length);
    while (p > 0 && unsure(Memo1->CharAt(p - 1)))
        --p;
    quint8 state = p == 0 ? 0 : MainForm->StateOfAttributes(Memo1->AttributesAt(p - 1));
    const auto stateOf = [](const TCharAttributes &A) -> qint8 {
        for (quint8 s : {quint8(2), quint8(1), quint8(0)})
            if (MainForm->AttributesHaveState(A, s))
                return qint8(s);
        return -1;
    };

    // Characters whose colour differs, gathered into stretches of one state.
    int fixStart = 0;
    int fixLength = 0;
    quint8 fixState = 0;
    const auto flush = [&] {
        if (fixLength > 0)
            Memo1->SetRangeColorStyle(fixStart, fixLength, MainForm->StateColor(fixState),
                                      MainForm->StateStyle(fixState));
        fixLength = 0;
    };
    const auto mend = [&](int At, quint8 State) {
        if (fixLength > 0 && (fixStart + fixLength != At || fixState != State))
            flush();
        if (fixLength == 0) {
            fixStart = At;
            fixState = State;
        }
        ++fixLength;
    };

    // The conversion's rules, over pieces of the text that grow while the
    // colours keep differing, until a character beyond the changed stretch
    // (whose colour is still that of a load) that ends no construct has the
    // colour of the state after it: from there on the colours are right.
    int piece = 64;
    bool agreed = false;
    while (p < length && !agreed) {
        const int end = std::min(length, p + piece);
        const int readEnd = std::min(length, end + 3); // the rules look three characters ahead
        piece = std::min(piece * 4, 1 << 16);
        const QString t = Memo1->TextRange(p, readEnd);
        std::vector<qint8> found(size_t(readEnd - p), -1);
        Memo1->ForEachFormat(p, readEnd, [&](int S, int L, const TCharAttributes &A) {
            std::fill_n(found.begin() + (S - p), L, stateOf(A));
        });
        const int n = end - p;
        const int size = int(t.size());
        const auto at = [&t, size](int I) { return I < size ? t.at(I) : QChar(); };
        int i = 0;
        while (i < n) {
            const QChar c = t.at(i);
            int count = 1;
            quint8 colour = state;
            if (state != 2 && c == u'<' && at(i + 1) == u'!' && at(i + 2) == u'-' && at(i + 3) == u'-') {
                count = 4;
                colour = 2;
                state = 2;
            } else if (state == 0) {
                if (c == u'<')
                    colour = state = 1;
            } else if (state == 1) {
                if (c == u'>')
                    state = 0;
            } else if (c == u'-' && at(i + 1) == u'-' && at(i + 2) == u'>') {
                count = 3;
                state = 0;
            }
            count = std::min(count, size - i);
            for (int k = 0; k < count; ++k)
                if (found[size_t(i + k)] != qint8(colour))
                    mend(p + i + k, colour);
            i += count;
            if (count == 1 && !unsure(c) && p + i > to && found[size_t(i - 1)] == qint8(state)) {
                agreed = true;
                break;
            }
        }
        p += i;
    }
    flush();
}

// ----- Typing -----------------------------------------------------------------------------

void TMDIChild::Memo1KeyPress(QChar &Key)
{
    if (BackspaceAsDelete)
        return;
    const bool savedTrack = TrackChanges;
    TrackChanges = false;
    TypingRules(Key);
    TrackChanges = savedTrack;
    MainForm->ShowCaretPosition();
}

void TMDIChild::TypingRules(QChar &Key)
{
    const bool printable = Key.unicode() >= 0x20;
    bool recorded = false;
    // Typing over a selection, or over a character in overwrite mode: the
    // undo writer takes the old text away first (as in 4. below), and what
    // its removal does to a comment is recoloured before the rules look at
    // the text as it now stands.
    if (printable && (Memo1->SelLength() > 0 || !MainForm->InsertMode)) {
        const QString removed = RecordTyped(Key);
        recorded = true;
        if (!removed.isEmpty())
            RecolourAfterRemoval(removed);
    }
    // 2.
    const bool hadSelection = Memo1->SelLength() > 0;
    if (!hadSelection)
        SetTypingColours();
    TextWindow = ReadTextWindow(Memo1->SelStart(), -5);
    const QString before = TextWindow.left(5);
    const QString after = TextWindow.mid(5);
    auto ends = [&before](const char *T) { return before.endsWith(QLatin1String(T)); };
    auto begins = [&after](const char *T) { return after.startsWith(QLatin1String(T)); };
    const bool selectionOrOverwrite = hadSelection;
    int code = 0;
    const int s = Memo1->SelStart();

    // 3. By character.
    switch (Key.unicode()) {
    case u'<':
        if (begins("!--")) {
            RecolourFromCaret(2);
            SetTypingState(2);
        } else if (HasStateAttributes(2)) {
            // inside a comment: typed as it is
        } else {
            RecolourFromCaret(1);
            SetTypingState(1);
            if (selectionOrOverwrite)
                code = 4;
        }
        break;
    case u'>':
        if (HasStateAttributes(2) && ends("--") && !ends("<!--"))
            code = selectionOrOverwrite ? 6 : 1;
        else if (HasStateAttributes(2)) {
            // inside a comment: typed as it is
        } else
            code = selectionOrOverwrite ? 5 : 2;
        break;
    case u'!':
        if (ends("<") && begins("--")) {
            ColourRange(0, s - 1, 3);
            Memo1->SetSelStart(s - 1);
            RecolourFromCaret(2);
            Memo1->SetSelStart(s);
        }
        break;
    case u'-':
        if (ends("<!") && begins("-")) {
            ColourRange(0, s - 2, 2);
            Memo1->SetSelStart(s - 2);
            RecolourFromCaret(2);
            Memo1->SetSelStart(s);
        } else if (ends("<!-")) {
            ColourRange(0, s - 3, 3);
            Memo1->SetSelStart(s - 3);
            RecolourFromCaret(2);
            Memo1->SetSelStart(s);
        } else if (begins("->")) {
            Memo1->SetSelStart(s + 2);
            RecolourToCommentBoundary();
            Memo1->SetSelStart(s);
        } else if (ends("-") && begins(">")) {
            Memo1->SetSelStart(s + 1);
            RecolourToCommentBoundary();
            Memo1->SetSelStart(s);
        }
        break;
    case u'\b': {
        // The character is already deleted: before and after are the text
        // around the caret as it now stands, and the deleted text is known.
        const QString deleted = m_backspaceDeleted;
        if (deleted.isEmpty())
            break; // nothing was deleted
        // An opener or closer formed by joining its two halves.
        if (RecolourFormedComment(before, after, s)) {
            // recoloured from the new opener or closer
        } else if (UndoCurrent && UndoCurrent->Text.isEmpty()) {
            // a selection deleted: recoloured with its deletion already
        } else {
            // An opener or closer broken by the deletion, else the state of
            // the text before the caret.
            const bool opener = RecolourBrokenOpener(before, deleted, after, s);
            const bool closer = RecolourBrokenCloser(before, deleted, after, s);
            if (!opener && !closer)
                BackspaceStateRule(before, deleted, s);
        }
        break;
    }
    case u'\r':
        code = 3;
        break;
    default:
        break;
    }

    // 4. The typed text is recorded for undo.
    if (printable) {
        if (!recorded)
            RecordTyped(Key);
        if (selectionOrOverwrite)
            MainForm->RecolourAfterEdit(QString(Key));

        // The comment-breaking rules: the character goes in here.
        const bool notDash = Key != u'-';
        int rule = 0;
        if (ends("<") && begins("!--"))
            rule = 1;
        else if (ends("<!") && begins("--"))
            rule = 2;
        else if (ends("<!-") && begins("-"))
            rule = 3;
        else if (ends("--") && begins(">") && notDash && HasStateAttributes(2))
            rule = 4;
        else if (ends("-") && begins("->") && notDash && HasStateAttributes(2))
            rule = 5;
        if (rule != 0) {
            if (rule >= 4)
                SetTypingState(2);
            Memo1->ReplaceSel(QString(Key));
            const int s2 = Memo1->SelStart();
            Key = QChar();
            switch (rule) {
            case 1: Memo1->SetSelStart(s2 - 2); RecolourToCommentBoundary(); break;
            case 2: Memo1->SetSelStart(s2 - 3); RecolourToCommentBoundary(); break;
            case 3: Memo1->SetSelStart(s2 - 4); RecolourToCommentBoundary(); break;
            case 4: Memo1->SetSelStart(s2 + 1); RecolourFromCaret(2); break;
            default: Memo1->SetSelStart(s2 + 2); RecolourFromCaret(2); break;
            }
            Memo1->SetSelStart(s2);
            MainForm->UpdateCommandStates();
        }
    }

    // 5. The pending action.
    auto insertKey = [this, &Key] {
        if (!Key.isNull())
            Memo1->ReplaceSel(QString(Key));
    };
    switch (code) {
    case 1:
        insertKey();
        RecolourToCommentBoundary();
        Key = QChar();
        MainForm->UpdateCommandStates();
        break;
    case 2:
        insertKey();
        RecolourFromCaret(0);
        Key = QChar();
        MainForm->UpdateCommandStates();
        break;
    case 3:
        EnterRules(before, after, Memo1->SelStart());
        Key = QChar();
        MainForm->UpdateCommandStates();
        break;
    case 4: {
        const int c = Memo1->SelStart();
        Memo1->SetSelStart(c + 1);
        const TCharAttributes a = Memo1->SelAttributes();
        Memo1->SetSelStart(c);
        Memo1->SetSelAttributes(a);
        insertKey();
        Key = QChar();
        MainForm->UpdateCommandStates();
        break;
    }
    case 5: {
        const int c = Memo1->SelStart();
        Memo1->SetSel(c - 1, 1);
        const QString ch = Memo1->SelText();
        const TCharAttributes a = Memo1->SelAttributes();
        Memo1->SetSelStart(c);
        if (ch != QLatin1String(">"))
            Memo1->SetSelAttributes(a);
        else
            SetTypingColours();
        insertKey();
        Key = QChar();
        MainForm->UpdateCommandStates();
        break;
    }
    case 6: {
        const int c = Memo1->SelStart();
        Memo1->SetSelStart(c - 1);
        const TCharAttributes a = Memo1->SelAttributes();
        Memo1->SetSelStart(c);
        Memo1->SetSelAttributes(a);
        insertKey();
        RecolourToCommentBoundary();
        Key = QChar();
        MainForm->UpdateCommandStates();
        break;
    }
    default:
        break;
    }
}

QString TMDIChild::RecordTyped(QChar Key)
{
    if (CanUndo() && UndoCurrent
        && (Memo1->SelLength() > 0 || UndoCurrent->Position + UndoCurrent->Text.size() != Memo1->SelStart()))
        LastUndoKind = 0;
    QString removed;
    if (MainForm->InsertMode) {
        if (LastUndoKind == 5 && UndoCurrent) {
            UndoCurrent->Text += Key;
        } else {
            const bool selection = Memo1->SelLength() > 0;
            AddUndoRecord(QString(Key), QString(), 1);
            LastUndoKind = 5;
            if (selection)
                removed = UndoCurrent->Text2;
        }
    } else {
        if (Memo1->SelLength() == 0)
            Memo1->SetSelLength(1);
        if (LastUndoKind == 6 && UndoCurrent) {
            removed = Memo1->SelText();
            UndoCurrent->Text += Key;
            UndoCurrent->Text2 += removed;
            Memo1->ClearSel();
        } else {
            const bool selection = Memo1->SelLength() > 0;
            AddUndoRecord(QString(Key), QString(), 1);
            LastUndoKind = 6;
            if (selection)
                removed = UndoCurrent->Text2;
        }
    }
    return removed;
}

void TMDIChild::EnterRules(const QString &Before, const QString &After, int S)
{
    const QString d = UndoCurrent ? UndoCurrent->Text2 : QString();
    auto ends = [&Before](const char *T) { return Before.endsWith(QLatin1String(T)); };
    auto begins = [&After](const char *T) { return After.startsWith(QLatin1String(T)); };
    auto breakOpenerAt = [this, S](int P) {
        Memo1->SetSelStart(P);
        SetTypingColours();
        if (!HasStateAttributes(2))
            RecolourToCommentBoundary();
        Memo1->SetSelStart(S);
    };
    auto commentFrom = [this, S](int P, bool OnlyInComment) {
        Memo1->SetSelStart(P);
        if (!OnlyInComment || HasStateAttributes(2))
            RecolourFromCaret(2);
        Memo1->SetSelStart(S);
    };
    if (ends("<") && d.startsWith(QLatin1String("!--")))
        breakOpenerAt(S - 1);
    else if (ends("<!") && d.startsWith(QLatin1String("--")))
        breakOpenerAt(S - 2);
    else if (ends("<!-") && d.startsWith(QLatin1String("-")))
        breakOpenerAt(S - 3);
    else if (begins("->") && d.endsWith(QLatin1String("-")))
        commentFrom(S + 2, false);
    else if (begins(">") && d.endsWith(QLatin1String("--")))
        commentFrom(S + 1, false);
    else if (ends("--") && begins(">"))
        commentFrom(S + 1, true);
    else if (ends("-") && begins("->"))
        commentFrom(S + 2, true);

    Memo1->ReplaceSel(QStringLiteral("\r\n"));
    const int s2 = Memo1->SelStart();
    auto breakOpenerAfter = [this, s2](int P) {
        Memo1->SetSelStart(P);
        SetTypingColours();
        if (!HasStateAttributes(2))
            RecolourToCommentBoundary();
        Memo1->SetSelStart(s2);
    };
    if (ends("<") && begins("!--")) {
        breakOpenerAfter(s2 - 3);
    } else if (ends("<!") && begins("--")) {
        breakOpenerAfter(s2 - 4);
    } else if (ends("<!-") && begins("-")) {
        breakOpenerAfter(s2 - 5);
    } else {
        const int l = Memo1->SelLength();
        const int back = Before.mid(3, 2) == QLatin1String("\r\n") ? 3 : 1;
        Memo1->SetSelStart(std::max(0, s2 - back));
        quint8 state = 0;
        if (HasStateAttributes(2)) {
            const QString closer = QString(At(Before, 4 - back)) + At(Before, 5 - back) + At(Before, 6 - back);
            state = closer == QLatin1String("-->") ? 0 : 2;
        } else if (HasStateAttributes(1)) {
            state = At(Before, 6 - back) == u'>' ? 0 : 1;
        }
        MainForm->ColourState = state;
        Memo1->SetSelStart(s2);
        RecolourFromCaret(MainForm->ColourState);
        Memo1->SetSelLength(l);
    }
}

void TMDIChild::BackspaceStateRule(const QString &Before, const QString &Deleted, int S)
{
    // The rule reads the five characters before the caret as they stood
    // before the deletion (the last of them deleted).
    const QString before = (Before + Deleted).right(5);
    quint8 state = 0;
    int back = 0;
    if (before.mid(3, 2) == QLatin1String("\r\n"))
        back = 2;
    else
        back = 1;
    const int oldCaret = S + int(Deleted.size());
    if (S == 0) {
        // Nothing left before the caret: the text after it decides.
        const QString after = ReadTextWindow(0, -5).mid(5);
        state = after.startsWith(QLatin1String("<!--")) ? 2 : after.startsWith(u'<') ? 1 : 0;
    } else {
        Memo1->SetSelStart(oldCaret - back);
        SetTypingColours();
        const int ci = back == 1 ? 4 : 3; // the character left before the caret
        const QChar c = At(before, ci);
        if (HasStateAttributes(2)) {
            const QString closer = QString(At(before, ci - 2)) + At(before, ci - 1) + c;
            state = closer == QLatin1String("-->") ? 0 : 2;
        } else if (HasStateAttributes(1)) {
            state = c == u'>' ? 0 : 1;
        } else {
            state = c == u'<' ? 1 : 0;
        }
    }
    MainForm->ColourState = state;
    Memo1->SetSelStart(S);
    RecolourFromCaret(state);
}

// ----- Deleting and dragging ---------------------------------------------------------------------

bool TMDIChild::RecolourBrokenOpener(const QString &Left, const QString &Deleted, const QString &Right, int S)
{
    // The text as it stood: three characters before, the deleted text, three
    // after. An opener it held that the deletion cut into is no longer one,
    // unless the deleted text also held the comment's end.
    const QString x = Left.right(3) + Deleted + Right.left(3);
    const int dStart = int(Left.right(3).size());
    const int dEnd = dStart + int(Deleted.size());
    for (qsizetype o = x.indexOf(QLatin1String("<!--")); o >= 0; o = x.indexOf(QLatin1String("<!--"), o + 1)) {
        if (o >= dEnd || o + 4 <= dStart)
            continue;
        if (Deleted.mid(std::max<qsizetype>(0, o - dStart)).contains(QLatin1String("-->")))
            continue;
        const int at = o < dStart ? S - (dStart - int(o)) : S;
        Memo1->SetSelStart(at);
        SetTypingColours();
        if (!HasStateAttributes(2))
            RecolourToCommentBoundary();
        Memo1->SetSelStart(S);
        return true;
    }
    return false;
}

bool TMDIChild::RecolourBrokenCloser(const QString &Left, const QString &Deleted, const QString &Right, int S)
{
    // A closer the deletion cut into without taking it whole: the comment
    // goes on past what is left of it.
    const QString x = Left.right(5) + Deleted + Right.left(3);
    const int dStart = int(Left.right(5).size());
    const int dEnd = dStart + int(Deleted.size());
    for (qsizetype c = x.indexOf(QLatin1String("-->")); c >= 0; c = x.indexOf(QLatin1String("-->"), c + 1)) {
        if (c >= dEnd || c + 3 <= dStart || (c >= dStart && c + 3 <= dEnd))
            continue;
        if (c >= 2 && x.mid(c - 2, 2) == QLatin1String("<!"))
            continue; // the dashes of an opener
        if (!HasStateAttributes(2))
            return false; // no comment to go on
        Memo1->SetSelStart(c + 3 > dEnd ? S + int(c + 3 - dEnd) : S);
        RecolourFromCaret(2);
        Memo1->SetSelStart(S);
        return true;
    }
    return false;
}

void TMDIChild::RecolourAfterDeletion()
{
    RecolourAfterRemoval(UndoCurrent ? UndoCurrent->Text2 : QString());
}

void TMDIChild::RecolourAfterRemoval(const QString &Removed)
{
    const int s = Memo1->SelStart();
    TextWindow = ReadTextWindow(s, -5);
    const QString before = TextWindow.left(5);
    const QString after = TextWindow.mid(5);
    if (RecolourFormedComment(before, after, s))
        return;
    RecolourBrokenOpener(before, Removed, after, s);
    if (!RecolourBrokenCloser(before, Removed, after, s))
        MainForm->RecolourAfterEdit(QString());
}

bool TMDIChild::RecolourFormedComment(const QString &Before, const QString &After, int S)
{
    // The text on both sides of the caret now joins into an opener or a
    // closer: the comment it opens, or the text after the closer, is
    // recoloured.
    auto joins = [&](const char *Head, const char *Tail) {
        return Before.endsWith(QLatin1String(Head)) && After.startsWith(QLatin1String(Tail));
    };
    int commentAt = -1;
    int boundaryAt = -1;
    if (joins("<", "!--"))
        commentAt = S - 1;
    else if (joins("<!", "--"))
        commentAt = S - 2;
    else if (joins("<!-", "-"))
        commentAt = S - 3;
    else if (joins("-", "->") && !Before.endsWith(QLatin1String("<!-")))
        boundaryAt = S + 2;
    else if (joins("--", ">") && !Before.endsWith(QLatin1String("<!--")))
        boundaryAt = S + 1;
    if (commentAt < 0 && boundaryAt < 0)
        return false;
    // A closer made inside a comment takes the comment's format itself.
    if (boundaryAt >= 0 && HasStateAttributes(2))
        ColourRange(2, boundaryAt - 3, 3);
    Memo1->SetSelStart(commentAt >= 0 ? commentAt : boundaryAt);
    if (commentAt >= 0)
        RecolourFromCaret(2);
    else
        RecolourToCommentBoundary();
    Memo1->SetSelStart(S);
    return true;
}

void TMDIChild::RecolourAfterDrag()
{
    const int s = Memo1->SelStart();
    const int l = Memo1->SelLength();
    QString k = ReadTextWindow(s, -5);
    const QString d = UndoCurrent ? UndoCurrent->Text2 : QString();
    // 1. The start of the dropped text.
    int p = (k.mid(2, 3) + d).indexOf(QLatin1String("<!--")) + 1;
    int q = (d + k.mid(5, 2)).indexOf(QLatin1String("-->")) + 1;
    if (p > 0 && q == 0) {
        Memo1->SetSelStart(s + int(d.size()));
        RecolourFromCaret(2);
        Memo1->SetSelStart(s);
    } else {
        MainForm->RecolourAfterEdit(QString());
    }
    // 2. Its end.
    Memo1->SetSelStart(s + l);
    MainForm->RecolourAfterEdit(QString());
    // 3. The place it came from.
    const int from = Memo1->SelStart() > MouseDownPos ? MouseDownPos : MouseDownPos + l;
    Memo1->SetSelStart(from);
    k = ReadTextWindow(from, -5);
    p = k.indexOf(QLatin1String("<!--")) + 1;
    q = k.indexOf(QLatin1String("-->")) + 1;
    if (p > 0 && q == 0) {
        Memo1->SetSelStart(from + p - 6);
        RecolourFromCaret(2);
    } else {
        MainForm->RecolourAfterEdit(QString());
    }
    // 4. A comment opened or closed by the dropped text.
    p = (k.mid(2, 3) + d).indexOf(QLatin1String("<!--")) + 1;
    q = (d + k.mid(5, 2)).indexOf(QLatin1String("-->")) + 1;
    if (p > 0) {
        Memo1->SetSelStart(s + p - 4);
        RecolourToCommentBoundary();
    } else if (q > 0) {
        Memo1->SetSelStart(MouseDownPos + q + 2 - int(d.size()));
        RecolourFromCaret(2);
    }
    // 5.
    Memo1->SetSel(s, l);
}
