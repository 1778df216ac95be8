// Find and replace: the find window's command, the search in the active
// document, find next, and the replacement of every occurrence in one or
// several documents. The progress panel shared with the other whole-text
// commands lives here too.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/FindReplace.h"
#include "app/Recherch.h"
#include "platform/Dialogs.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <memory>

using namespace platform;

// ----- The progress panel ------------------------------------------------------------------------

void TMainForm::ShowGauge(qsizetype Length)
{
    // The caption label is made on the first call only. Later calls find it again by its object
    // name, so the panel never gathers a second one.
    auto *caption = GaugePn->findChild<QLabel *>(QStringLiteral("GaugeCaption"));
    if (!caption) {
        caption = new QLabel(GaugePn);
        caption->setObjectName(QStringLiteral("GaugeCaption"));
        static_cast<QHBoxLayout *>(GaugePn->layout())->insertWidget(0, caption);
    }
    caption->setText(QStringLiteral("  ") + QString::number(Length) + LoadStr(884));
    Gauge->setValue(0);
    GaugePn->show();
    StatusBar1->hide();
}

void TMainForm::HideGauge()
{
    GaugePn->hide();
    // The status bar comes back only if its menu item is checked, so a bar the user has turned off
    // stays hidden after the progress panel closes.
    if (QAction *status = Item(QStringLiteral("Barredestatus1")); status && status->isChecked())
        StatusBar1->show();
}

std::function<bool(int)> TMainForm::GaugeProgress()
{
    // The timer is held by a shared pointer because the returned function outlives this call and
    // may be copied; all copies then measure the same slice.
    auto slice = std::make_shared<QElapsedTimer>();
    slice->start();
    return [this, slice](int Percent) {
        // The bar moves, and the interface breathes, once per slice of time
        // rather than at every step (the bar repaints itself at once when
        // it moves), so that a long text costs no more than its work.
        if (slice->elapsed() >= 40) {
            Gauge->setValue(Percent);
            QApplication::processEvents();
            slice->restart();
        }
        // Both flags are read at every call, not once per slice. False asks the running work to
        // stop.
        return !CancelRequested && !Closing;
    };
}

void TMainForm::LoadRewrittenText(TMDIChild *Child, const QString &OldText, const QString &NewText)
{
    // Both flags are put back to their earlier values rather than to true, so a document that had
    // tracking or notification off keeps it off.
    const bool savedTrack = Child->TrackChanges;
    const bool savedNotify = Child->NotifyChanges;
    Child->TrackChanges = false;
    Child->NotifyChanges = false;
    // The load runs with tracking off, so the undo step is recorded by hand: one record holds the
    // old text and, through UndoCurrent, the new one. The record must be added before Text2 is
    // filled in.
    Child->AddUndoRecord(OldText, QString(), 13);
    Child->UndoCurrent->Text2 = NewText;
    LoadColouredText(Child, NewText, true);
    Child->Memo1->SetModified(true);
    Child->TrackChanges = savedTrack;
    Child->NotifyChanges = savedNotify;
}

// ----- The find window ---------------------------------------------------------------------------

void TMainForm::SpeedButton22Click(QObject *Sender)
{
    if (!RechercheFrm)
        RechercheFrm = new TRechercheFrm(this);
    // Any other sender, a null one included, opens the window in replace mode.
    const bool find = Sender && (Sender == Item(QStringLiteral("SpeedButton22"))
                                 || Sender == Item(QStringLiteral("RechercherMenu")));
    RechercheFrm->SetReplaceMode(!find);
    RechercheFrm->show();
    RechercheFrm->raise();
    RechercheFrm->activateWindow();
}

bool TMainForm::FindInDocument(const QString &Text, bool Globally, bool InSelection, bool Quiet, unsigned Options)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child || Text.isEmpty())
        return false;
    TRichEdit *memo = child->Memo1;
    const auto find = [memo, &Text, Options](int Start, int End) { return memo->FindText(Text, Start, End, Options); };
    int found = -1;
    if (InSelection) {
        // 1.
        found = find(memo->SelStart(), memo->SelStart() + memo->SelLength());
    } else {
        // 2.
        memo->SetSelStart(memo->SelStart() + memo->SelLength());
        const int searchStart = RechercheFrm ? RechercheFrm->SearchStart : -1;
        const bool wrapPending = RechercheFrm && RechercheFrm->WrapPending;
        // The search starts at the end of the former selection, so the match just found is not
        // found again: a match at 10 of length 4 makes the next search start at 14.
        const app::TFindStep step =
            app::FindFrom(memo->SelStart(), memo->TextLength(), Globally, searchStart, wrapPending, find);
        // This comes before the test for no match, so a wrapped search that finds nothing still
        // leaves the caret at 0. Clearing WrapPending lets the wrap be used once.
        if (step.Wrapped) {
            memo->SetSelStart(0);
            RechercheFrm->WrapPending = false;
        }
        found = step.Found;
    }
    if (found < 0)
        return false;
    // 3.
    memo->SetSel(found, int(Text.size()));
    ShowCaretPosition();
    if (!Quiet && RechercheFrm) {
        raise();
        // The added 4 also keeps the divisor below above zero.
        const int lineHeight = std::abs(QFontInfo(memo->font()).pixelSize()) + 4;
        const int visibleLines = (child->height() - 40) / lineHeight + 1;
        const int caretLine = memo->cursorRect().top() / lineHeight + 1;
        const QRect main = frameGeometry();
        const int height = RechercheFrm->frameGeometry().height();
        const int top = caretLine <= visibleLines / 2 ? main.top() + main.height() - height - 2 : main.top() + 2;
        RechercheFrm->move(RechercheFrm->frameGeometry().left(), top);
        RechercheFrm->raise();
        RechercheFrm->activateWindow();
    }
    return true;
}

void TMainForm::RpterEncore1Click(QObject *Sender)
{
    // The texts and options are read from the find window, so nothing can be repeated until it has
    // been opened once.
    if (!RechercheFrm || !ActiveMDIChild())
        return;
    TRechercheFrm *w = RechercheFrm;
    const QString text = w->ComboBox1->currentText();
    if (w->ReplaceMode()) {
        if (!text.isEmpty() && !w->ComboBox2->currentText().isEmpty())
            w->Button4Click(Sender);
    } else if (!text.isEmpty()) {
        if (!FindInDocument(text, false, w->ItemIndex(w->RadioEtendue) == 1, true, w->FileOptions()))
            MessageBox(LoadStr(33), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
    }
}

// ----- Replace all -------------------------------------------------------------------------------

void TMainForm::ReplaceAll(const QString &FindText, const QString &ReplaceText, int Mode, bool WholeWord,
                           bool CaseSensitive, bool WholeDocument)
{
    // GaugeProgress processes events during the run, so the command can arrive again before the
    // first one ends; it is refused here.
    if (IsBusy())
        return;
    // A document may be closed while events are processed. Its guarded pointer then turns null,
    // and the loop tests it again after each replacement.
    QList<QPointer<TMDIChild>> documents;
    if (Mode == 0) {
        documents << ActiveMDIChild();
    } else {
        for (int i = 0; i < MDIChildCount(); ++i)
            if (TMDIChild *child = MDIChildren(i); child && (Mode == 1 || ProjectContainsFile(child->Caption())))
                documents << child;
    }
    // 1.
    BeginBusy();
    int total = 0;
    for (const QPointer<TMDIChild> &child : documents) {
        if (!child)
            continue;
        // 1.1
        child->Memo1->setEnabled(false);
        const QString whole = child->Memo1->Text();
        QString before;
        QString text = whole;
        // The text before the caret is set aside and joined back unchanged: with the caret at 100
        // in a text of 250, only the last 150 characters are searched.
        if (!WholeDocument) {
            const int caret = child->Memo1->SelStart();
            before = whole.left(caret);
            text = whole.mid(caret);
        }
        // 1.2 and 1.3
        ShowGauge(text.size());
        const app::TTextRewrite result =
            app::ReplaceAllInText(text, FindText, ReplaceText, WholeWord, CaseSensitive, GaugeProgress());
        // 1.4 A document closed meanwhile, or an interrupted one, stays as it was.
        if (child && result.Completed && result.Count > 0) {
            LoadRewrittenText(child, whole, before + result.Text);
            TabSet2->SetTabImage(child->Tag, 0);
            TabSet2->update();
            total += result.Count;
        }
        // 1.5
        HideGauge();
        if (child)
            child->Memo1->setEnabled(true);
        // Resetting the flag keeps the next run from stopping at once. Documents already rewritten
        // keep their replacements, and the remaining ones are not touched.
        if (!result.Completed) {
            CancelRequested = false;
            break;
        }
    }
    EndBusy();
    UpdateCommandStates();
    ShowCaretPosition();
    ReactivateActiveChild();
    // 2.
    MessageBox(LoadStr(33) + u' ' + QString::number(total) + LoadStr(35), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
}
