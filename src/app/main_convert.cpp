// The whole-text commands of the Edit menu: accented characters to entities
// and back (over the active document or the open documents of the
// project), tag compression and tag stripping. Each change of a document is
// one undo step.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/Entities.h"
#include "app/TagCompression.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace platform;

QString TMainForm::ConvertCharsToEntities(const QString &Text, int &Count)
{
    const app::TTextRewrite r = app::CharsToEntities(Text, GaugeProgress());
    Count = r.Count;
    return r.Text;
}

QString TMainForm::ConvertEntitiesToChars(const QString &Text, int &Count)
{
    const app::TTextRewrite r = app::EntitiesToChars(Text, GaugeProgress());
    Count = r.Count;
    return r.Text;
}

void TMainForm::Conversioncaractres1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    RunEntityConversion(true);
}

void TMainForm::Retourverscaractres1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    RunEntityConversion(false);
}

// Asks first, collects the documents, then converts them one by one, each with its editor
// disabled. Cancelling ends the loop after the document in hand; those already converted stay
// converted.
void TMainForm::RunEntityConversion(bool ToEntities)
{
    TMDIChild *active = ActiveMDIChild();
    if (!active || IsBusy())
        return;
    // 1.
    if (MessageBox(LoadStr(ToEntities ? 22 : 23), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // 2.
    BeginBusy();
    bool projectScope = false;
    if (MDIChildCount() > 1 && ProjectOpen)
        projectScope = MessageBox(LoadStr(102), LoadStr(5000), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    // The list is complete before the first conversion, so a window closed on the way cannot shift
    // the indexes still to be visited. The QPointer entries turn null when their document is
    // destroyed.
    QList<QPointer<TMDIChild>> documents;
    if (projectScope) {
        for (int i = 0; i < MDIChildCount(); ++i)
            if (TMDIChild *child = MDIChildren(i); child && ProjectContainsFile(child->Caption()))
                documents << child;
    } else {
        documents << active;
    }
    // 3.
    int total = 0;
    for (const QPointer<TMDIChild> &child : documents) {
        if (!child)
            continue;
        // a.
        TRichEdit *memo = child->Memo1;
        memo->setEnabled(false);
        const bool savedTrack = child->TrackChanges;
        // Tracking is off while the whole text is exchanged and then goes back to its saved value,
        // which need not have been true.
        child->TrackChanges = false;
        // The word wrap stays as it is: the editor lays the new text out
        // once, with the margins it will keep.
        // b.
        const QString text = memo->Text();
        ShowGauge(text.size());
        // c.
        int count = 0;
        const QString converted = ToEntities ? ConvertCharsToEntities(text, count) : ConvertEntitiesToChars(text, count);
        // Read at once, because CancelRequested is cleared below. What was converted before the
        // stop is still loaded and counted.
        const bool stopped = CancelRequested || Closing;
        if (!child) // closed meanwhile
            continue;
        // d. e. A document with nothing converted keeps its modified flag.
        if (count > 0) {
            LoadRewrittenText(child, text, converted);
            // UpdateCommandStates marks only the current tab, so the other documents of the
            // project get their modified image here. Tag is the tab index that AddDocumentTab
            // returned.
            if (projectScope) {
                TabSet2->SetTabImage(child->Tag, 0);
                TabSet2->update();
            }
            total += count;
        }
        // f.
        child->TrackChanges = savedTrack;
        memo->setEnabled(true);
        UpdateCommandStates();
        if (stopped) {
            CancelRequested = false;
            break;
        }
    }
    // 4.
    HideGauge();
    ApplyMargins();
    // 5.
    EndBusy();
    // The total runs over all converted documents: 3 replacements in one and 5 in another are
    // reported as 8.
    MessageBox(QString::number(total) + LoadStr(ToEntities ? 4 : 5), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
    // 6.
    ReactivateActiveChild();
    ShowCaretPosition();
}

// Works on a copy of the text and loads the result only if the compression ran to its end. The
// editor is disabled meanwhile, so the copy and the document cannot drift apart through typing.
void TMainForm::Compact1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child || IsBusy())
        return;
    // 1.
    if (MessageBox(LoadStr(82), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // 2.
    BeginBusy();
    TRichEdit *memo = child->Memo1;
    memo->setEnabled(false);
    // 3.
    const QString text = memo->Text();
    ShowGauge(text.size());
    // 4.
    QPointer<TMDIChild> alive(child);
    const app::TTextRewrite result = app::CompressTags(text, GaugeProgress());
    // 5. An interrupted compression leaves the document as it was.
    if (alive && result.Completed) {
        // Loading may alter the modified flag, so it is worked out afresh: a document already
        // modified stays so, and an unmodified one becomes so only if the text differs.
        const bool modified = memo->Modified();
        LoadRewrittenText(child, text, result.Text);
        memo->SetModified(modified || result.Text != text);
    }
    ApplyMargins();
    HideGauge();
    if (alive)
        memo->setEnabled(true);
    EndBusy();
    CancelRequested = false;
    UpdateCommandStates();
    ShowCaretPosition();
    ReactivateActiveChild();
    // 6.
    if (result.Completed)
        MessageBox(LoadStr(83), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
}

// Strips the selection, or the whole text once the user agrees. If nothing was removed it stops
// before InsertTagAroundSelection, so no undo step is added.
void TMainForm::MnuSupprimerBaliseClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child || IsBusy())
        return;
    TRichEdit *memo = child->Memo1;
    // 1.
    if (RemoveBlanksOutsideQuotes(memo->SelText()).isEmpty()) {
        if (MessageBox(LoadStr(130), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        memo->SetSel(0, memo->TextLength());
    }
    // 2.
    const QString selected = memo->SelText();
    const QString stripped = app::StripTags(selected);
    // 3.
    if (stripped == selected) {
        MessageBox(LoadStr(8007), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // 4.
    InsertTagAroundSelection(stripped, QString(), 12, true, true);
    BitBtn1Click(Sender);
}
