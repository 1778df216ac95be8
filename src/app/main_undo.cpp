// Undo and redo: each record of the active document's ring is replayed
// backwards or forwards, and what the step touched is recoloured.

#include "app/main.h"
#include "platform/StrUtils.h"

#include "app/Childwin.h"

#include <QApplication>

using namespace platform;

namespace {

// Replays one undo record on a child's rich edit, backwards for undo and forwards for redo; what
// the record's texts and positions mean depends on its Kind. The two button handlers pick the
// record from the ring, switch change tracking off, build a temporary Replay for that one step and
// then refresh the form. UndoHead is the oldest record and its Prev the newest. UndoCurrent is the
// last record still applied, except that UndoFlag 0 at the head means none is. A record's
// positions hold only in the order a case uses them, so its steps cannot be swapped.
class Replay
{
public:
    Replay(TMainForm *Form, TMDIChild *Child) : F(Form), C(Child), M(Child->Memo1) {}

    void Undo(const TUndo &R);
    void Redo(const TUndo &R);

private:
    void Select(int Position, int Length) { M->SetSel(Position, Length); }
    void Caret(int Position) { M->SetSelStart(Position); }
    void Delete() { M->ClearSel(); }
    // "insert T": the typing format at the caret, then T converted; over a
    // selection, T takes its place.
    void Insert(const QString &T)
    {
        M->ClearSel();
        C->SetTypingColours();
        F->InsertColouredText(T);
    }
    void Recolour() { F->RecolourAfterEdit(QString()); }
    void CommentChecks(int At, const QString &T, bool Restored);
    void Reload(const QString &Text);

    // Borrowed for one replay and not freed here; M is the Memo1 of C.
    TMainForm *F;
    TMDIChild *C;
    TRichEdit *M;
};

// Characters restored at At (T now stands at [At, At + |T|)) or removed from
// At, together with those around, may complete or break a comment opener or
// closer. The comment region is then recoloured from there, as typing and
// deleting the same characters would; otherwise only around the caret.
void Replay::CommentChecks(int At, const QString &T, bool Restored)
{
    // The recolouring below moves the caret, so it is put back at the end. A selection length is
    // not, so callers select after this call.
    const int caret = M->SelStart();
    const QString before = C->ReadTextWindow(At, -5).left(5);
    // Removed text takes up no room, so both windows then meet at At. Five characters a side
    // suffice: at most three of a mark can lie outside T.
    const int afterAt = Restored ? At + int(T.size()) : At;
    const QString after = C->ReadTextWindow(afterAt, -5).mid(5);
    static const QString opener = QStringLiteral("<!--");
    static const QString closer = QStringLiteral("-->");

    // Where a split opener or closer meets the changed text: the position of
    // its first character in the text as it now stands, or -1.
    auto meets = [&](const QString &Mark) {
        // Tries each cut of the mark in two. With "<" before At and T starting with "!--", k is 1
        // and the mark begins at At - 1. With T ending in "<!" and "--" after it, k is 2:
        // restored, the mark begins two characters before the end of T; removed, its head is gone
        // and At stands in for it.
        for (int k = 1; k < Mark.size(); ++k) {
            const QString head = Mark.left(k);
            const QString tail = Mark.mid(k);
            if (before.endsWith(head) && T.startsWith(tail))
                return At - k;
            if (T.endsWith(head) && after.startsWith(tail))
                return Restored ? At + int(T.size()) - k : At;
        }
        return -1;
    };
    // A whole mark inside T wins over a split one, and openAt is tested before closeAt, so text
    // holding both marks is handled as an opener.
    const int openAt = T.contains(opener) ? (Restored ? At + int(T.indexOf(opener)) : At) : meets(opener);
    const int closeAt = T.contains(closer) ? (Restored ? At + int(T.indexOf(closer)) : At) : meets(closer);

    if (openAt >= 0) {
        M->SetSelStart(std::max(0, openAt));
        if (Restored) {
            C->RecolourFromCaret(2);
        } else {
            C->SetTypingColours();
            // Reads the attributes as SetTypingColours leaves them; if they still have state 2,
            // nothing is recoloured.
            if (!F->AttributesHaveState(M->SelAttributes(), 2))
                C->RecolourToCommentBoundary();
        }
    } else if (closeAt >= 0) {
        if (Restored) {
            // The closer ends the comment: what follows is recoloured.
            M->SetSelStart(closeAt + 3);
            C->RecolourToCommentBoundary();
        } else {
            M->SetSelStart(std::max(0, closeAt));
            // State 2 where the closer stood means that the text after it must now take that state
            // too; otherwise recolouring around the caret will do.
            if (F->AttributesHaveState(M->SelAttributes(), 2))
                C->RecolourFromCaret(2);
            else
                F->RecolourAfterEdit(QString());
        }
    } else {
        M->SetSelStart(Restored ? afterAt : At);
        F->RecolourAfterEdit(QString());
    }
    M->SetSelStart(caret);
}

void Replay::Reload(const QString &Text)
{
    M->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    F->LoadColouredText(C, Text, false);
    QApplication::restoreOverrideCursor();
    M->setEnabled(true);
}

void Replay::Undo(const TUndo &R)
{
    const int lenText = int(R.Text.size());
    const int lenText2 = int(R.Text2.size());
    switch (R.Kind) {
    // Text went in at Position, perhaps over a selection kept in Text2. Text must go before Text2
    // returns, and Text2 ends up selected.
    case 1:
        Select(R.Position, lenText);
        Delete();
        CommentChecks(R.Position, R.Text, false);
        if (!R.Text2.isEmpty()) {
            Caret(R.Position2);
            Insert(R.Text2);
            Recolour();
            Select(R.Position2, lenText2);
        }
        break;
    // A wrap: Text before the selection, Text2 after it. Position2 counts with Text in place, so
    // it shrinks once Text is gone. With "<b>" at 10 and "</b>" at 20, the closing part is then
    // found at 17, and the 20 - 10 - 3 = 7 wrapped characters are selected again.
    case 2:
        M->BeginUpdate();
        Select(R.Position, lenText);
        Delete();
        if (platform::TrimBlanks(R.Text) == QLatin1String("<!--"))
            C->RecolourToCommentBoundary();
        Recolour();
        Select(R.Position2 - lenText, lenText2);
        Delete();
        Recolour();
        Caret(R.Position);
        Recolour();
        M->SetSelLength(R.Position2 - R.Position - lenText);
        M->EndUpdate();
        break;
    // Position is where the removed text ended: "abc" with Position 12 goes back in at 9 and the
    // caret returns to 12.
    case 4:
        Caret(R.Position - lenText);
        Insert(R.Text);
        CommentChecks(R.Position - lenText, R.Text, true);
        Caret(R.Position);
        break;
    // Text holds a count of line breaks, not characters. Each is two characters long, so "3"
    // removes six.
    case 5: {
        const int n = R.Text.toInt();
        Select(R.Position, 2 * n);
        Delete();
        CommentChecks(R.Position, QStringLiteral("\r\n").repeated(n), false);
        if (!R.Text2.isEmpty()) {
            Caret(R.Position2);
            Insert(R.Text2);
            Recolour();
            Select(R.Position2, lenText2);
        }
        break;
    }
    // Text is a number here: "2" brings back a line break, anything else one space. It is also the
    // caret's distance from Position afterwards.
    case 6: {
        const QString put = R.Text == QLatin1String("2") ? QStringLiteral("\r\n") : QStringLiteral(" ");
        Caret(R.Position);
        M->ReplaceSel(put);
        CommentChecks(R.Position, put, true);
        Caret(R.Position + R.Text.toInt());
        break;
    }
    // Two pieces were removed. Text returns first because Position2 counts with it in place; Redo
    // deletes them in the opposite order for the same reason.
    case 7:
        Caret(R.Position);
        Insert(R.Text);
        Recolour();
        if (!R.Text2.isEmpty()) {
            Caret(R.Position2);
            Insert(R.Text2);
        }
        Caret(R.Position);
        break;
    // An empty Text marks a deletion whose text is selected again when it returns; otherwise the
    // caret stays in front of it.
    case 8:
        Caret(R.Position2);
        Insert(R.Text2);
        CommentChecks(R.Position2, R.Text2, true);
        Recolour();
        Caret(R.Position2);
        if (R.Text.isEmpty())
            M->SetSelLength(lenText2);
        break;
    // Kind 9 moved Text2 from Position2 to Position, kind 10 only added it at Position. The new
    // text is removed first, since Position2 counts without it.
    case 9:
    case 10:
        Select(R.Position, lenText2);
        Delete();
        if (R.Text2.contains(QLatin1String("<!--")))
            C->RecolourToCommentBoundary();
        Recolour();
        if (R.Kind == 9) {
            Caret(R.Position2);
            Insert(R.Text2);
            if (R.Text2.contains(QLatin1String("-->")))
                C->RecolourToCommentBoundary();
            Recolour();
        }
        Select(R.Position2, lenText2);
        break;
    // A replacement: Text2 takes the place of Text, and Redo swaps them back.
    case 12:
        Select(R.Position, lenText);
        Insert(R.Text2);
        Select(R.Position2, lenText2);
        break;
    // Text and Text2 are the whole document before and after the change.
    case 13:
        Reload(R.Text);
        break;
    default:
        break;
    }
}

void Replay::Redo(const TUndo &R)
{
    const int lenText = int(R.Text.size());
    const int lenText2 = int(R.Text2.size());
    switch (R.Kind) {
    case 1:
        if (!R.Text2.isEmpty()) {
            Select(R.Position2, lenText2);
            Delete();
        }
        Caret(R.Position);
        Insert(R.Text);
        Recolour();
        Caret(R.Position + lenText);
        break;
    case 2: {
        auto typing = [this](const QString &Text) {
            C->SetTypingColours();
            // State 2 at the caret, or a lone "-->", keeps the plain typing colours instead of
            // those of a tag.
            if (!F->AttributesHaveState(M->SelAttributes(), 2) && platform::TrimBlanks(Text) != QLatin1String("-->"))
                F->SetTagTypingAttributes(Text);
        };
        // The closing part goes in first, while the opening part is still absent; putting Text in
        // at Position then pushes it to Position2.
        Caret(R.Position2 - lenText);
        typing(R.Text2);
        M->ReplaceSel(R.Text2);
        Recolour();
        Caret(R.Position);
        typing(R.Text);
        M->ReplaceSel(R.Text);
        if (platform::TrimBlanks(R.Text) == QLatin1String("<!--"))
            C->RecolourFromCaret(2);
        M->SetSelLength(R.Position2 - R.Position - lenText);
        break;
    }
    case 4:
        Select(R.Position - lenText, lenText);
        Delete();
        CommentChecks(R.Position - lenText, R.Text, false);
        break;
    case 5: {
        const int n = R.Text.toInt();
        if (!R.Text2.isEmpty()) {
            Select(R.Position2, lenText2);
            Delete();
            Recolour();
        }
        Caret(R.Position);
        const QString breaks = QStringLiteral("\r\n").repeated(n);
        M->ReplaceSel(breaks);
        CommentChecks(R.Position, breaks, true);
        break;
    }
    case 6:
        Caret(R.Position);
        M->SetSelLength(R.Text == QLatin1String("2") ? 2 : 1);
        {
            // The record does not hold the characters, so they are read from the document before
            // they are deleted.
            const QString removed = M->SelText();
            Delete();
            CommentChecks(R.Position, removed, false);
        }
        break;
    case 7:
        if (!R.Text2.isEmpty()) {
            Select(R.Position2, lenText2);
            Delete();
        }
        Select(R.Position, lenText);
        Delete();
        Recolour();
        break;
    case 8:
        if (R.Text2.isEmpty())
            break;
        Select(R.Position2, lenText2);
        Delete();
        CommentChecks(R.Position2, R.Text2, false);
        Caret(R.Position);
        Recolour();
        break;
    case 9:
    case 10:
        if (R.Kind == 9) {
            Select(R.Position2, lenText2);
            Delete();
            if (R.Text2.contains(QLatin1String("<!--")))
                C->RecolourToCommentBoundary();
            Recolour();
        }
        Caret(R.Position);
        Insert(R.Text2);
        if (R.Text2.contains(QLatin1String("-->")))
            C->RecolourToCommentBoundary();
        Recolour();
        Select(R.Position, lenText2);
        break;
    case 12:
        Select(R.Position2, lenText2);
        Insert(R.Text);
        break;
    case 13:
        Reload(R.Text2);
        break;
    default:
        break;
    }
}

} // namespace

// Replays the current record and then steps back. With records A, B and C applied, three calls
// undo C, B and A; the third leaves UndoCurrent on A with UndoFlag 0, and a fourth returns at
// once.
void TMainForm::AnnulerBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    // 1.
    if (!child || !child->UndoHead || (child->UndoCurrent == child->UndoHead && child->UndoFlag == 0))
        return;
    const bool atHead = child->UndoCurrent == child->UndoHead;
    if (atHead)
        child->UndoFlag = 0;
    // 2.
    const bool savedTrack = child->TrackChanges;
    // Both flags stay off during the replay. TrackChanges gets its earlier value back, while
    // NotifyChanges is simply switched on.
    child->TrackChanges = false;
    child->NotifyChanges = false;
    // 3.
    child->Memo1->StartChangeWatch();
    // The record is replayed before UndoCurrent moves; Redo moves first and replays after.
    Replay(this, child).Undo(*child->UndoCurrent);
    child->RecolourChanges();
    // 4.
    if (!atHead)
        child->UndoCurrent = child->UndoCurrent->Prev;
    // 5.
    child->LastUndoKind = 0;
    child->TrackChanges = savedTrack;
    child->NotifyChanges = true;
    UpdateCommandStates();
    ShowCaretPosition();
}

void TMainForm::RefaireBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    // 1.
    if (!child || !child->UndoHead)
        return;
    TUndo *newest = child->UndoHead->Prev;
    if (child->UndoCurrent == newest && child->UndoFlag == 1)
        return;
    // UndoFlag 0 means that UndoCurrent itself is undone, so it is replayed without moving.
    // Otherwise it is already applied and the next record is due. In a ring of one record, newest
    // and head are the same and only the flag tells the two states apart.
    if (child->UndoCurrent == newest || child->UndoFlag == 0)
        child->UndoFlag = 1;
    else
        child->UndoCurrent = child->UndoCurrent->Next;
    // 2. to 5.
    const bool savedTrack = child->TrackChanges;
    child->TrackChanges = false;
    child->NotifyChanges = false;
    child->Memo1->StartChangeWatch();
    Replay(this, child).Redo(*child->UndoCurrent);
    // A wrap put back keeps the colour of the text it wraps, as it did
    // when it was made.
    if (child->UndoCurrent->Kind != 2)
        child->RecolourChanges();
    child->LastUndoKind = 0;
    child->TrackChanges = savedTrack;
    child->NotifyChanges = true;
    UpdateCommandStates();
    ShowCaretPosition();
}
