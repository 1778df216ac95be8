// The document window's keyboard: the keys it takes over and the undo
// records each makes.

#include "app/Childwin.h"

#include "app/main.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTabBar>

using namespace platform;

namespace {

bool Only(TShiftState Shift, TShiftState Keys)
{
    return (Shift & (ssShift | ssCtrl | ssAlt)) == Keys;
}

// Each character upper- or lower-cased on its own, so that the text keeps
// its length.
QString MapCase(const QString &T, bool Upper)
{
    QString r = T;
    for (QChar &c : r)
        c = Upper ? c.toUpper() : c.toLower();
    return r;
}

} // namespace

void TMDIChild::FormKeyDown(int &Key, TShiftState Shift)
{
    if (Key == VK_F1 && Only(Shift, 0)) {
        MainForm->RunHandler(QStringLiteral("Contenu1Click"), nullptr);
    } else if (Key == VK_F3 && Only(Shift, ssShift)) {
        // Shift+F3 toggles the case of the selection (nothing to toggle
        // without one).
        const int s = Memo1->SelStart();
        const int l = Memo1->SelLength();
        if (l <= 0)
            return;
        const QString t = Memo1->SelText();
        const QString changed = MapCase(t, true) == t ? MapCase(t, false) : MapCase(t, true);
        MainForm->InsertTagAroundSelection(changed, QString(), 12, true, true);
        Memo1->SetSelStart(s);
        Memo1->SetSelLength(l);
    }
}

void TMDIChild::FormKeyUp(int &Key, TShiftState Shift)
{
    if ((Key == VK_TAB || Key == VK_F6) && (Shift & ssCtrl)) {
        QApplication::processEvents();
        auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
        if (sub && !sub->isMaximized()) {
            MainForm->TabSet2->setCurrentIndex(Tag);
            MainForm->ActivateTabDocument();
        }
    }
}

bool TMDIChild::RunContinues(quint8 Marker) const
{
    return LastUndoKind == Marker && UndoCurrent && UndoCurrent->Kind == (Marker == 1 ? 4 : Marker == 2 ? 5 : 7);
}

void TMDIChild::Memo1KeyDown(int &Key, TShiftState Shift)
{
    const bool savedTrack = TrackChanges;
    TrackChanges = false;
    MainForm->ShowCaretPosition();

    // 1. Insert toggles insert and overwrite typing.
    if (Key == VK_INSERT && Only(Shift, 0)) {
        MainForm->InsertMode = !MainForm->InsertMode;
        MainForm->StatusBar1->SetPanelText(2, LoadStr(MainForm->InsertMode ? 7684 : 7685));
        Key = 0;
    } else if (!((Shift & ssCtrl) && (Shift & ssShift))) {
        // 2. The clipboard keys of the old keyboard layout.
        if (Key == VK_INSERT && (Shift & ssShift)) {
            MainForm->PasteBtnClick(nullptr);
            Key = 0;
        } else if (Key == VK_DELETE && (Shift & ssShift)) {
            MainForm->CutBtnClick(nullptr);
            Key = 0;
        } else if (Key == VK_INSERT && (Shift & ssCtrl)) {
            MainForm->CopyBtnClick(nullptr);
            Key = 0;
        }
    }
    // Ctrl+Delete deletes the word to the right when it is released; its
    // press, when the menus leave it to the editor, deletes nothing more.
    if (Key == VK_DELETE && Only(Shift, ssCtrl))
        Key = 0;
    // 3. Ctrl+Shift+J is Enter.
    if (Key == 'J' && Only(Shift, ssCtrl | ssShift))
        Key = VK_RETURN;
    // 4.
    const int entryKey = Key;
    TShiftState shift = Shift;

    // 5. Ctrl+Backspace: select back to the start of the word.
    if (Key == VK_BACK && Only(Shift, ssCtrl)) {
        const int l = Memo1->SelLength();
        Memo1->SetSelLength(0);
        const int s = Memo1->SelStart();
        Memo1->PerformKeyDown(VK_LEFT, ssCtrl);
        Memo1->SetSelLength(s - Memo1->SelStart() + l);
        shift = 0;
    }
    Q_UNUSED(shift);

    // 6. Backspace on a selection deletes it as Delete does.
    BackspaceAsDelete = false;
    m_backspaceDeleted.clear();
    bool onSelection = false;
    if (Memo1->SelLength() > 0 && Key != 0) {
        if (Key == VK_BACK) {
            Key = VK_DELETE;
            BackspaceAsDelete = true;
        }
        onSelection = true;
    }

    // 7.
    const bool wasDelete = Key == VK_DELETE;
    switch (Key) {
    case VK_BACK: {
        const int s = Memo1->SelStart();
        const int lineStart = Memo1->LineIndex(Memo1->LineFromChar(s));
        const QChar before = Memo1->CharAt(s - 1);
        if (s > 0)
            m_backspaceDeleted = before == u'\n' ? QStringLiteral("\r\n") : QString(before);
        if (s == 0) {
            // Nothing before the caret: nothing is deleted, nothing recorded.
        } else if (s == lineStart && (before == u'\n' || before == u' ')) {
            // A line break, or the blank at which a long line wraps.
            AddUndoRecord(QString(), QString(), 6);
            LastUndoKind = 0;
        } else {
            if (CanUndo() && UndoCurrent
                && (Memo1->SelLength() > 0 || UndoCurrent->Position - UndoCurrent->Text.size() != s))
                LastUndoKind = 0;
            if (RunContinues(1)) {
                UndoCurrent->Text.prepend(before);
            } else {
                AddUndoRecord(QString(before), QString(), 4);
                LastUndoKind = 1;
            }
        }
        break;
    }
    case VK_TAB:
        Memo1->SetSelLength(0);
        AddUndoRecord(QStringLiteral("\t"), QString(), 1);
        LastUndoKind = 0;
        break;
    case VK_RETURN: {
        const int s = Memo1->SelStart();
        if (CanUndo() && UndoCurrent
            && (Memo1->SelLength() > 0 || UndoCurrent->Position + 2 * UndoCurrent->Text.toInt() != s))
            LastUndoKind = 0;
        if (RunContinues(2)) {
            UndoCurrent->Text = QString::number(UndoCurrent->Text.toInt() + 1);
        } else {
            const bool selection = Memo1->SelLength() > 0;
            AddUndoRecord(QStringLiteral("1"), QString(), 5);
            LastUndoKind = 2;
            // The selection the Enter replaces is gone: what that does to
            // the colours is mended before the break goes in.
            if (selection)
                RecolourAfterRemoval(UndoCurrent->Text2);
        }
        break;
    }
    case VK_DELETE: {
        bool single = false;
        bool recorded = false;
        if (Memo1->SelLength() == 0) {
            Memo1->SetSelLength(1);
            single = true;
        }
        if (Memo1->SelLength() > 0) {
            AddUndoRecord(QString(), QString(), 8);
            recorded = true;
            Key = 0;
            LastUndoKind = 0;
            if (BackspaceAsDelete)
                m_backspaceDeleted = UndoCurrent->Text2;
        } else {
            const int s = Memo1->SelStart();
            const int line = Memo1->LineFromChar(s);
            const QString text = Memo1->Line(line);
            if (s >= Memo1->TextLength()) {
                // The very end of the text: nothing to delete, nothing recorded.
                Key = 0;
            } else if (text.isEmpty()) {
                Memo1->SetSelLength(2);
                AddUndoRecord(QString(), QString(), 8);
                recorded = true;
                Key = 0;
                LastUndoKind = 0;
            } else {
                const int col = s - Memo1->LineIndex(line);
                const QString ch = col < text.size() ? QString(text.at(col)) : QStringLiteral("\r\n");
                if (CanUndo() && UndoCurrent && UndoCurrent->Position != s)
                    LastUndoKind = 0;
                if (RunContinues(3)) {
                    UndoCurrent->Text += ch;
                } else {
                    AddUndoRecord(ch, QString(), 7);
                    LastUndoKind = 3;
                }
                recorded = true;
                // The deletion is made here, before the recolouring below
                // looks at the text.
                Memo1->SetSel(s, ch.size());
                Memo1->ClearSel();
                Key = 0;
            }
        }
        if (single && recorded && UndoCurrent && UndoCurrent->Kind != 7)
            UndoCurrent->Text = QStringLiteral("x");
        break;
    }
    default:
        break;
    }

    // 8. The recolouring after a deletion.
    if ((onSelection || wasDelete) && (entryKey == VK_DELETE || entryKey == VK_BACK))
        RecolourAfterDeletion();

    TrackChanges = savedTrack;
    BackspaceAsDelete = false;
    MainForm->UpdateCommandStates();
}

void TMDIChild::Memo1KeyUp(int &Key, TShiftState Shift)
{
    if (Key == VK_DELETE && Only(Shift, ssCtrl))
        WordDeleteRight();
    MainForm->ShowCaretPosition();
}

void TMDIChild::WordDeleteRight()
{
    const int l = Memo1->SelLength();
    Memo1->SetSelLength(0);
    const int s = Memo1->SelStart();
    Memo1->PerformKeyDown(VK_CONTROL, ssCtrl);
    Memo1->PerformKeyDown(VK_RIGHT, ssCtrl);
    Memo1->SetSelLength(s - Memo1->SelStart() + l);
    Memo1->PerformKeyDown(VK_DELETE, 0);
}
