// The undo writer of the document window: records steps in its ring of at
// most 32, reusing the oldest.

#include "app/Childwin.h"

namespace {
constexpr quint8 kRingSize = 32;
}

// UndoCurrent is the newest step that still stands, except that UndoFlag 0 with UndoCurrent at
// UndoHead means none does. A selection found here resets LastUndoKind, so a caller starting a run
// sets it after this call, as Memo1KeyDown does.
void TMDIChild::AddUndoRecord(const QString &Text, const QString &Text2, quint8 Kind)
{
    // 1. The record to fill.
    TUndo *rec = nullptr;
    if (!UndoHead) {
        rec = new TUndo;
        rec->Next = rec;
        rec->Prev = rec;
        UndoHead = rec;
        UndoCurrent = rec;
        UndoCount = 1;
    } else if (UndoCount < kRingSize && UndoCurrent == UndoHead->Prev && UndoFlag == 1) {
        rec = new TUndo;
        rec->Prev = UndoCurrent;
        rec->Next = UndoHead;
        UndoCurrent->Next = rec;
        UndoHead->Prev = rec;
        UndoCurrent = rec;
        ++UndoCount;
    } else if (UndoCurrent != UndoHead->Prev || UndoFlag == 0) {
        // Steps were undone: the first undone record is reused and the rest
        // of the redo history dropped.
        if (!(UndoCurrent == UndoHead && UndoFlag == 0))
            UndoCurrent = UndoCurrent->Next;
        // With five records and UndoCurrent moved from the second to the third, the third is
        // reused, the fourth and fifth are freed and UndoCount ends at 3.
        TUndo *r = UndoCurrent->Next;
        while (r != UndoHead) {
            TUndo *next = r->Next;
            delete r;
            --UndoCount;
            r = next;
        }
        UndoCurrent->Next = UndoHead;
        UndoHead->Prev = UndoCurrent;
        rec = UndoCurrent;
    } else {
        // Full: the oldest record becomes the newest.
        UndoHead = UndoHead->Next;
        // Moving UndoHead on by one leaves the old head just before it, in the newest place, so no
        // link changes and UndoCount stays at 32.
        rec = UndoHead->Prev;
        UndoCurrent = rec;
    }

    // 2.
    UndoFlag = 1;
    rec->Kind = Kind;
    rec->Position = 0;
    rec->Position2 = 0;
    rec->Text.clear();
    rec->Text2.clear();

    // 3. The selection is saved, and deleted for every kind but 2, 9, 10, 13.
    const int selStart = Memo1->SelStart();
    const int selLength = Memo1->SelLength();
    if (selLength > 0) {
        LastUndoKind = 0;
        rec->Position2 = selStart;
        rec->Text2 = Memo1->SelText();
        if (Kind != 2 && Kind != 9 && Kind != 10 && Kind != 13)
            Memo1->ClearSel();
    }

    // 4.
    switch (Kind) {
    case 1:
    case 4:
    case 5:
    case 7:
    case 8:
    case 12:
    case 13:
        rec->Position = Memo1->SelStart();
        rec->Text = Text;
        break;
    case 2: {
        rec->Position = selStart;
        rec->Text = Text;
        int end = selStart + selLength + int(Text.size());
        // The selection can count two more than the text holds. With 100 characters selected as
        // 102 from 0 and a Text of 3, the end 105 becomes 103.
        if (selLength == Memo1->TextLength() + 2)
            end -= 2;
        rec->Position2 = end;
        rec->Text2 = Text2;
        break;
    }
    case 6: {
        const int caret = Memo1->SelStart();
        // A CR LF pair goes as two characters, anything else as one: with the caret at 20,
        // Position is 18 and Text "2", or 19 and "1".
        if (Memo1->CharAt(caret - 2) == u'\r' && Memo1->CharAt(caret - 1) == u'\n') {
            rec->Position = caret - 2;
            rec->Text = QStringLiteral("2");
        } else {
            rec->Position = caret - 1;
            rec->Text = QStringLiteral("1");
        }
        break;
    }
    case 9:
    case 10:
        rec->Position = Memo1->SelStart();
        // Replaces the selection start stored above; Text2 keeps the selected text.
        rec->Position2 = MouseDownPos;
        break;
    default:
        break;
    }
}

bool TMDIChild::CanUndo() const
{
    return UndoHead && (UndoCurrent != UndoHead || UndoFlag == 1);
}

bool TMDIChild::CanRedo() const
{
    return UndoHead && (UndoCurrent != UndoHead->Prev || UndoFlag == 0);
}

void TMDIChild::ClearUndoRing()
{
    if (!UndoHead)
        return;
    // The loop below ends on null; in a closed ring it would come back to the freed head.
    UndoHead->Prev->Next = nullptr; // open the ring
    for (TUndo *r = UndoHead; r;) {
        TUndo *next = r->Next;
        delete r;
        r = next;
    }
    UndoHead = nullptr;
    UndoCurrent = nullptr;
    UndoCount = 0;
    UndoFlag = 0;
}
