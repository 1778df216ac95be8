// The insert-tag routine through which markup reaches a document, and the
// edit commands: cut, copy, paste, delete, select all, repeat, and the
// editor's pop-up menu.

#include "app/main.h"
#include "platform/StrUtils.h"

#include "app/Childwin.h"
#include "app/Recherch.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>

using namespace platform;

namespace {

// Line breaks of an inserted text as the editor counts them: every CR, LF
// or CR LF becomes CR LF.
QString CrLf(const QString &S)
{
    // Text without line breaks is returned as it came, without building a copy.
    if (!S.contains(u'\n') && !S.contains(u'\r'))
        return S;
    QString r;
    r.reserve(S.size() + 16);
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S.at(i);
        if (c == u'\r') {
            r += QLatin1String("\r\n");
            // The LF of a pair is skipped, so CR LF stays one break, while CR CR gives two.
            if (i + 1 < S.size() && S.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            r += QLatin1String("\r\n");
        } else {
            r += c;
        }
    }
    return r;
}

void SetItemEnabled(QAction *A, bool On)
{
    if (A && !A->property("unbuilt").toBool() && A->isEnabled() != On)
        A->setEnabled(On);
}

} // namespace

// Puts one text before the selection and one after it, or both at the caret, records them for undo
// and recolours what changed. A caller can join several calls into one undo step by passing
// NewUndoStep true for the first and false for the others.
void TMainForm::InsertTagAroundSelection(const QString &BeginTextIn, const QString &EndTextIn, quint8 UndoKind,
                                         bool RememberAsLast, bool NewUndoStep)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    TRichEdit *memo = child->Memo1;
    // Converted before anything is measured, because the offsets below count characters as the
    // editor holds them: "<P>" followed by a lone LF is 4 characters here but 5 in the document.
    const QString beginText = CrLf(BeginTextIn);
    const QString endText = CrLf(EndTextIn);
    memo->StartChangeWatch();

    // 1.
    child->NotifyChanges = false;
    const bool savedTrack = child->TrackChanges;
    child->TrackChanges = false;
    child->LastUndoKind = 0;

    // 2. and 3.
    if (NewUndoStep) {
        child->AddUndoRecord(beginText, endText, UndoKind);
        // A step that leaves no selection puts both texts in at the caret,
        // one after the other: the step holds both, so that its undo takes
        // both away.
        if (UndoKind != 2 && memo->SelLength() < 1)
            child->UndoCurrent->Text += endText;
        // A new step starts the remembered lists afresh. Further pieces of the same step only
        // append, so the repeat command can replay all of them.
        if (RememberAsLast) {
            LastBeginTags.clear();
            LastEndTags.clear();
        }
    } else if (child->UndoCurrent) {
        // A further piece of the same step. Without a selection both texts go
        // in at the caret, so the step holds both.
        child->UndoCurrent->Text += beginText;
        if (memo->SelLength() < 1)
            child->UndoCurrent->Text += endText;
    }
    // 4.
    if (RememberAsLast && (!BeginTextIn.isEmpty() || !EndTextIn.isEmpty())) {
        LastBeginTags << BeginTextIn;
        LastEndTags << EndTextIn;
    }
    // 5.
    const int l = memo->SelLength();
    const int s = memo->SelStart();
    const int beginLength = int(beginText.size());
    if (l < 1) {
        // 6. Both texts at the caret, the caret between them.
        child->SetTypingColours();
        InsertColouredText(beginText + endText);
        RecolourAfterEdit(QString());
        child->RecolourChanges();
        // With the caret at 10 and "<B>" as the first text, the caret ends at 13, before the
        // closing tag. When the second text is empty this is simply the end of the insertion.
        memo->SetSelStart(s + beginLength);
    } else {
        // 7. Around the selection.
        memo->SetSelLength(0);
        child->SetTypingColours();
        if (beginText.contains(u'<'))
            SetTagTypingAttributes(beginText);
        memo->ReplaceSel(beginText);
        // Where the old text lies once the first one is in. With a selection of 5 characters at 10
        // and "<B>", it runs from 13 to 18; the second text goes in at 18, and the last step
        // selects 5 characters from 13 again.
        const int oldStart = s + beginLength;
        const int oldEnd = oldStart + l;
        if (platform::TrimBlanks(beginText) == QLatin1String("<!--")) {
            const int caret = memo->SelStart();
            // Comment colour reaches to the first closing mark inside the old text, including its
            // 3 characters: caret 14 and a mark at 20 give a length of 9. Without a mark the whole
            // old text is coloured.
            const int found = memo->FindText(QStringLiteral("-->"), caret, caret + l, 0);
            if (found >= 0)
                memo->SetSel(caret, found + 3 - caret);
            else
                memo->SetSel(caret, l);
            const bool closes = memo->SelText().contains(QLatin1String("-->"));
            memo->SetSelColorStyle(CommentColor, CommentStyle);
            memo->SetSelStart(oldEnd);
            // If the old text already closed the comment, what follows is typed as plain text;
            // otherwise the second text still belongs to the markup.
            if (closes)
                SetPlainTypingAttributes();
            else if (beginText.contains(u'<'))
                SetTagTypingAttributes(beginText);
        } else {
            memo->SetSelStart(oldEnd);
            child->SetTypingColours();
            if (beginText.contains(u'<'))
                SetTagTypingAttributes(beginText);
        }
        memo->ReplaceSel(endText);
        const int p = memo->SelStart();
        if (platform::TrimBlanks(endText) == QLatin1String("-->")) {
            // The attributes just past the insertion tell how the following text is coloured, and
            // so which recolouring is needed. Both branches bring the caret back to p before they
            // go on from there.
            memo->SetSelStart(p + 1);
            child->SetTypingColours();
            if (AttributesHaveState(memo->SelAttributes(), 2)) {
                memo->SetSelStart(p);
                child->RecolourToCommentBoundary();
            } else {
                memo->SetSelStart(p - 3);
                RecolourAfterEdit(QString());
                memo->SetSelStart(p);
                child->RecolourFromCaret(0);
            }
        } else if (AttributesHaveState(memo->SelAttributes(), 1)) {
            child->RecolourFromCaret(0);
        }
        SetPlainTypingAttributes();
        // The selection covers the old text without the added ones, so a following pair goes
        // inside this one.
        memo->SetSel(oldStart, l);
    }
    // 8.
    child->TrackChanges = savedTrack;
    child->NotifyChanges = true;
    // 9.
    UpdateCommandStates();
    ShowCaretPosition();
}

void TMainForm::SaveSelectedText()
{
    if (TMDIChild *child = ActiveMDIChild())
        SelectedText = child->Memo1->SelText();
}

// ----- Clipboard --------------------------------------------------------------------------

void TMainForm::CopyBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    // An empty selection leaves the clipboard as it was.
    const QString text = child->Memo1->SelText();
    if (!text.isEmpty()) {
#ifdef Q_OS_WIN
        QApplication::clipboard()->setText(text);
#else
        QString lf = text;
        // The editor's text has CR LF breaks, while programs on other systems expect a single LF.
        // The replacement changes its string in place, hence the separate copy.
        QApplication::clipboard()->setText(lf.replace(QLatin1String("\r\n"), QLatin1String("\n")));
#endif
    }
    UpdateCommandStates();
}

void TMainForm::CutBtnClick(QObject *Sender)
{
    // Copying comes first, because deleting takes the selection away.
    CopyBtnClick(Sender);
    EffacerClick(Sender);
}

// Deletes the selection as an undo step of its own. The record is added before ClearSel, while the
// selected text is still in the document.
void TMainForm::EffacerClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    // Only in the editor, and only with something to delete.
    if (!child || focusWidget() != child->Memo1 || child->Memo1->SelLength() < 1)
        return;
    // 1.
    const bool savedTrack = child->TrackChanges;
    child->TrackChanges = false;
    child->NotifyChanges = false;
    child->Memo1->StartChangeWatch();
    // 2.
    child->AddUndoRecord(QString(), QString(), 8);
    // 3.
    child->Memo1->ClearSel();
    RecolourAfterEdit(QString());
    child->RecolourChanges();
    child->LastUndoKind = 0;
    // 4.
    child->TrackChanges = savedTrack;
    child->NotifyChanges = true;
    UpdateCommandStates();
}

void TMainForm::PasteBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child || !ClipboardHasText())
        return;
    const QString text = QApplication::clipboard()->text();
    // The clipboard can offer text that is empty; stopping here avoids an undo step that changes
    // nothing.
    if (text.isEmpty())
        return;
    child->Memo1->BeginUpdate();
    // The pasted text is passed as the first text with an empty second one, so without a selection
    // the caret ends behind it. It is remembered too, which lets the repeat command paste it
    // again.
    InsertTagAroundSelection(text, QString(), child->Memo1->SelLength() > 0 ? 12 : 1, true, true);
    child->Memo1->EndUpdate();
}

void TMainForm::Selectionnertout1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    // The command acts only when the editor has the focus, so it does not select the document's
    // text while the user is in another field.
    if (child && focusWidget() == child->Memo1)
        child->Memo1->SetSel(0, child->Memo1->TextLength());
}

// ----- Repeat -------------------------------------------------------------------------------

void TMainForm::Rpterdernirecommande1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    const int n = int(LastBeginTags.size());
    if (!child || n == 0)
        return;
    // The lists may change under the replay only through its own calls,
    // which do not remember; take copies all the same.
    const QStringList begins = LastBeginTags;
    const QStringList ends = LastEndTags;
    // Several pieces are shown as one change; the same test below ends the update and restores the
    // cursor, so both calls stay paired.
    if (n > 1) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        child->Memo1->BeginUpdate();
    }
    for (int i = 0; i < n; ++i) {
        const QString end = i < ends.size() ? ends.at(i) : QString();
        // Only the first piece opens an undo step and the others join it, so one undo takes back
        // the whole repeat. Passing false for remembering keeps the lists from growing with each
        // replay.
        InsertTagAroundSelection(begins.at(i), end, end.isEmpty() ? 1 : 2, false, i == 0);
    }
    if (n > 1) {
        child->Memo1->EndUpdate();
        QApplication::restoreOverrideCursor();
    }
}

// ----- The editor's pop-up menu -------------------------------------------------------------

void TMainForm::PopupMenu1Popup(QObject *Sender)
{
    // 1.
    File1Click(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    // 2.
    const bool selection = child->Memo1->SelLength() >= 1;
    for (const char *name : {"Couper1", "CopierMenu", "CouperPopup", "CopierPopup", "Effacer1"})
        SetItemEnabled(Item(QLatin1String(name)), selection);
    const bool paste = ClipboardHasText();
    SetItemEnabled(Item(QStringLiteral("Coller1")), paste);
    SetItemEnabled(Item(QStringLiteral("CollerPopup")), paste);
    // Searching again needs a find window that exists and holds a text to look for; the null test
    // has to come first.
    SetItemEnabled(Item(QStringLiteral("RpterEncore1")), RechercheFrm && !RechercheFrm->ComboBox1->currentText().isEmpty());
    // 3.
    ContextTagName = GetWordAtCaret(true);
    // 4.
    static const QStringList editable = QStringLiteral("A TABLE OBJECT HR IMG MAP APPLET BODY TITLE UL OL MENU DL FONT")
                                            .split(u' ');
    QAction *command = Item(QStringLiteral("Commande1"));
    QAction *separator = Item(QStringLiteral("N36"));
    // The comparison is exact, which works because GetWordAtCaret returns capitals: a caret in
    // "<table" offers the command, while "<p" gives "P", which is not in the list.
    const bool offer = !ContextTagName.isEmpty() && editable.contains(ContextTagName);
    if (command) {
        command->setVisible(offer);
        if (offer)
            command->setText(LoadStr(926) + ContextTagName);
        // A tag whose dialog is not built yet is shown, but cannot be edited.
        command->setEnabled(offer && CanEditTag(ContextTagName));
    }
    // The separator follows the command, so no stray line is left in the menu when nothing is
    // offered.
    if (separator)
        separator->setVisible(offer);
}
