// The general preferences command: the form edits the settings, and on OK
// they are applied at once to the bars, the preview and every open
// document.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/Prefer.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "platform/StatusBar.h"
#include "platform/WebBrowser.h"
#include "renderer/FramesetViewer.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

using namespace platform;

namespace {

// The editor of document window Child takes the settings' font and
// background.
void ApplyEditorFontTo(const TMainForm *F, TMDIChild *Child)
{
    QFont font(F->EditorFontName);
    font.setPointSize(F->EditorFontSize);
    Child->Memo1->setFont(font);
    Child->Memo1->SetColor(TMainForm::HtmlToColor(F->BackColorText));
}

} // namespace

void TMainForm::Prefer1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    std::unique_ptr<TPreferenceFrm> form(new TPreferenceFrm(this));
    PreferenceFrm = form.get();
    if (ShowModal(form.get()) != mrOk)
        return;
    const bool appearanceChanged = form->AppearanceChanged;
    form.reset();

    // The built-in viewer draws pictures, or their frames, as the settings
    // say (a page being read takes it at its next reading).
    if (HTML1)
        HTML1->SetViewImages(ViewImages);

    // The character bar follows its setting even while no document is open.
    ScrollingWindow2->setVisible(SpecialCharBar);
    UpdateRuler();
    if (MDIChildCount() == 0)
        return;

    // 1.
    BarreIconesPnl->setVisible(ShowIconBar);
    // 2.
    if (MarginOn || SpecialCharBar) {
        Ruler->show();
        SetPanel3Height(true);
    } else {
        Ruler->hide();
        SetPanel3Height(false);
    }
    if (SpecialCharBar)
        ShowCharacterArrows();
    // 3.
    const bool statusTick = ShowStatusBar;
    if (!ShowPreview && !statusTick) {
        HTMLPnl->hide();
        ClearPreview();
        Panel5->hide();
        StatusBar1->hide();
        BrowserPnl->hide();
    } else {
        if (StatusBar1->isHidden() && statusTick) {
            StatusBar1->show();
            BrowserPnl->show();
        } else {
            StatusBar1->setVisible(statusTick);
        }
        if (!BrowserPnl->isHidden()) {
            if (ShowPreview && HTMLPnl->isHidden()) {
                ArrangePreviewPanels();
            } else if (!HTMLPnl->isHidden() && !ShowPreview) {
                Panel5->hide();
                HTMLPnl->hide();
                ClearPreview();
                SetPreviewHeight(StatusBar1->height());
            }
        } else {
            ArrangePreviewPanels();
        }
    }
    // 4. The engine chosen now takes the panel, and the page is shown again.
    if (ShowPreview) {
        const bool builtIn = BuiltInViewerPreviews();
        if ((builtIn && WebBrowser && !WebBrowser->isHidden()) || (!builtIn && HTML1 && !HTML1->isHidden())) {
            Voirnavigateur1Click(this);
            Voirnavigateur1Click(this);
        }
        SpeedButton1Click(this);
    }
    // 5.
    Panel9MouseMove(this, Qt::LeftButton, 0, 0);
    ApplyMargins();

    // 6. Every document takes the new colours and font; the text, its
    // modified state, the selection and the view stay.
    for (int tab = 0; tab < TabSet2->count(); ++tab) {
        TMDIChild *child = nullptr;
        for (QMdiSubWindow *w : MDIClient->subWindowList())
            if (auto *c = qobject_cast<TMDIChild *>(w->widget()); c && c->Tag == tab)
                child = c;
        if (!child)
            continue;
        BeginBusy();
        TRichEdit *memo = child->Memo1;
        const bool track = child->TrackChanges;
        child->TrackChanges = false;
        memo->BeginUpdate();
        const bool modified = memo->Modified();
        if (appearanceChanged) {
            const bool wrap = memo->WordWrap();
            const int selStart = memo->SelStart();
            const int selLength = memo->SelLength();
            const QPoint view = memo->ScrollPosition();
            memo->SetWordWrap(false);
            memo->setEnabled(false);
            LoadColouredText(child, memo->Text(), false);
            memo->SetWordWrap(wrap);
            memo->SetSel(selStart, selLength);
            memo->SetScrollPosition(view);
        }
        memo->SetModified(modified);
        ApplyEditorFontTo(this, child);
        ApplyMargins();
        memo->EndUpdate();
        child->TrackChanges = track;
        memo->setEnabled(true);
        EndBusy();
    }
}
