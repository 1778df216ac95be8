// The preview panel below the documents: the active document is shown by
// the built-in viewer from the editor's text, or written to a temporary page
// beside it that the browser control shows, as wide as the size menu says;
// the panel's parts show as the bar and preview ticks ask, and its top edge
// is dragged within bounds.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/PreviewPageWriter.h"
#include "app/PreviewPages.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/WebBrowser.h"
#include "renderer/FramesetViewer.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace platform;

namespace {

// The page the panel shows when it is emptied.
const char kEmptyPage[] = "<HTML><BODY></BODY></HTML>";

// Whether the preview itself (its title strip and its page) is hidden: the
// panel below the documents holds only its bars then.
bool PreviewHidden(const TMainForm *F) { return F->Panel5->isHidden() && F->HTMLPnl->isHidden(); }

// With the preview hidden, the panel below the documents is no taller than
// its bars (the status bar or the gauge), whatever sets the splitter's
// sizes, and the splitter shows no grip: the documents reach down to the
// bars. Shown, the preview's height is free again.
void FitHiddenPreview(TMainForm *F)
{
    const bool hidden = PreviewHidden(F);
    int bars = 0;
    for (const QWidget *bar : {static_cast<QWidget *>(F->GaugePn), static_cast<QWidget *>(F->StatusBar1)})
        if (!bar->isHidden())
            bars += bar->height();
    F->BrowserPnl->setMaximumHeight(hidden ? bars : QWIDGETSIZE_MAX);
    if ((F->Splitter->handleWidth() == 0) != hidden)
        F->Splitter->setHandleWidth(hidden ? 0 : -1); // (-1: the style's width)
    if (QSplitterHandle *handle = F->Splitter->handle(1))
        handle->setCursor(hidden ? Qt::ArrowCursor : Qt::SplitVCursor);
}

// Mouse and size events of the preview panel's parts, handed to the main
// window: the engine follows the size of its panel, and the splitter's drag
// goes through the panel's bounds (none while the preview is hidden).
class TPreviewEvents : public QObject
{
public:
    explicit TPreviewEvents(TMainForm *Form) : QObject(Form) {}

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        auto *f = qobject_cast<TMainForm *>(parent());
        if (!f)
            return false;
        if ((Event->type() == QEvent::ShowToParent || Event->type() == QEvent::HideToParent)
            && (Watched == f->HTMLPnl || Watched == f->Panel5 || Watched == f->GaugePn || Watched == f->StatusBar1)) {
            FitHiddenPreview(f);
            return false;
        }
        if (Watched == f->HTMLPnl) {
            if (Event->type() == QEvent::Resize && !f->HTMLPnl->size().isEmpty()) {
                if (f->BuiltInViewerPreviews())
                    f->SizeBuiltInViewer();
                else if (f->WebBrowser && !f->WebBrowser->isHidden())
                    f->SizeBrowserControl();
            }
            return false;
        }
        if (Watched != f->Splitter->handle(1))
            return false;
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            // The height the user left the preview at is the one it comes
            // back with.
            if (!f->HTMLPnl->isHidden() && !f->BrowserPnl->isHidden() && f->SavedBrowserHeight == 0)
                f->ViewerHeight = quint16(f->BrowserPnl->height());
            return true;
        case QEvent::MouseMove: {
            if (PreviewHidden(f))
                return true;
            const auto *m = static_cast<QMouseEvent *>(Event);
            const QPoint at = m->position().toPoint();
            f->Panel9MouseMove(Watched, m->buttons(), at.x(), at.y());
            return true;
        }
        default:
            return false;
        }
    }
};

bool PreviewTicked(const TMainForm *F) { return F->ShowPreview; }

} // namespace

// ----- Set-up ---------------------------------------------------------------------------------

void TMainForm::SetUpPreviewPanel()
{
    auto *events = new TPreviewEvents(this);
    for (QWidget *part : {HTMLPnl, Panel5, GaugePn, static_cast<QWidget *>(StatusBar1)})
        part->installEventFilter(events);
    FitHiddenPreview(this);
    if (QSplitterHandle *handle = Splitter->handle(1))
        handle->installEventFilter(events);
    connect(RefreshBtn, &QToolButton::clicked, this, [this] { SpeedButton1Click(RefreshBtn); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Voirnavigateur1Click(SpeedButton2); });
}

bool TMainForm::BuiltInViewerPreviews() const { return HTML1 && (UseBuiltInViewer || !WebBrowser); }

void TMainForm::SetPreviewHeight(int Height)
{
    const QList<int> sizes = Splitter->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes.at(0) + sizes.at(1);
    const int h = qBound(0, Height, total);
    if (sizes.at(1) != h)
        Splitter->setSizes({total - h, h});
}

// ----- Sizes ----------------------------------------------------------------------------------

namespace {

void SizePreviewControl(QWidget *Control, const QWidget *Panel, int Resolution, bool Show = true)
{
    if (!Control)
        return;
    // Placed before it shows: a control shown first and then moved is put
    // on the screen twice.
    Control->setGeometry(app::PreviewEngineRect(Resolution, Panel->size()));
    if (Show)
        Control->show();
}

} // namespace

void TMainForm::SizeBrowserControl() { SizePreviewControl(WebBrowser, HTMLPnl, PreviewResolution); }

void TMainForm::SizeBuiltInViewer() { SizePreviewControl(HTML1, HTMLPnl, PreviewResolution); }

void TMainForm::N640Click(QObject *Sender)
{
    static const char *const items[] = {"N640", "N800", "N1024", "NMax"};
    for (const char *name : items)
        if (QAction *a = Item(QLatin1String(name)))
            a->setChecked(false);
    LblRes->setText(QStringLiteral(" "));
    for (int i = 0; i < 4; ++i) {
        QAction *a = Item(QLatin1String(items[i]));
        if (!a || Sender != a)
            continue;
        a->setChecked(true);
        LblRes->setText(LblRes->text() + LoadStr(846 + i));
        PreviewResolution = i;
    }
    SpeedButton1Click(Sender);
}

void TMainForm::Panel9MouseMove(QObject *Sender, Qt::MouseButtons Buttons, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(X);
    if (!(Buttons & Qt::LeftButton))
        return;
    const int client = centralWidget() ? centralWidget()->height() : height();
    const int upper = client - TabSet2->height() - Panel4->height()
                      - (BarreIconesPnl->isVisible() ? BarreIconesPnl->height() : 0);
    const int lower = (Panel5->isVisible() ? Panel5->height() : 0) + (StatusBar1->isVisible() ? StatusBar1->height() : 0);
    if (Y == 0 && SavedBrowserHeight != 0) {
        // Held to the bounds again (the bars or the preferences changed): a
        // maximised panel stays so, as tall as they now allow; only a drag
        // of its edge ends that.
        SetPreviewHeight(std::max(upper, lower));
        return;
    }
    const app::TPreviewHeight h = app::ClampPreviewHeight(BrowserPnl->height() - Y, upper, lower);
    if (h.Taken && SavedBrowserHeight != 0) {
        MaxBtn->setIcon(QIcon(LoadBitmapResource(QStringLiteral("BMP_MAXIMIZE"))));
        MaxBtn->setProperty("glyph", QStringLiteral("BMP_MAXIMIZE"));
        SavedBrowserHeight = 0;
    }
    SetPreviewHeight(h.Height);
}

// ----- Showing and hiding ----------------------------------------------------------------------

void TMainForm::Voirnavigateur1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QAction *tick = Item(QStringLiteral("Voirnavigateur1"));
    // The setting is the tick as it stood (a menu item ticks itself before
    // its command runs).
    if (PreviewTicked(this)) {
        ClearPreview();
        if (StatusBar1->isHidden())
            BrowserPnl->hide();
        Panel5->hide();
        HTMLPnl->hide();
        SetPreviewHeight(StatusBar1->height());
        tick->setChecked(false);
        ShowPreview = false;
    } else {
        tick->setChecked(true);
        ShowPreview = true;
        if (MDIChildCount() > 0)
            ArrangePreviewPanels();
    }
}

void TMainForm::ArrangePreviewPanels()
{
    // 1.
    const bool status = ShowStatusBar;
    const bool preview = PreviewTicked(this);
    if (status)
        StatusBar1->show();
    if (preview) {
        Panel5->show();
        HTMLPnl->show();
    }
    if (!status && !preview)
        return;
    // 2. and 3.
    BrowserPnl->show();
    const auto sizeEngine = [this] {
        if (BuiltInViewerPreviews())
            SizeBuiltInViewer();
        else
            SizeBrowserControl();
    };
    if (status && preview) {
        SetPreviewHeight(ViewerHeight);
        sizeEngine();
        if (HTMLPnl->height() == 0) {
            SetPreviewHeight(BrowserPnl->height() + 1);
            sizeEngine();
            SetPreviewHeight(BrowserPnl->height() - 1);
        }
        SpeedButton1Click(this);
    } else if (status) {
        SetPreviewHeight(StatusBar1->height());
    } else {
        SetPreviewHeight(ViewerHeight - StatusBar1->height());
        sizeEngine();
        SpeedButton1Click(this);
    }
}

// ----- Refresh --------------------------------------------------------------------------------

void TMainForm::ShowEnginePage(const platform::TTextStore &Text, const TextFormat &Format)
{
    // The text as it stands now, read whole on the writing thread: the
    // editor's pieces are shared with it, not copied.
    PreviewWriter->Write(
        InternalPreviewFile,
        [Text, Format](const QString &Path) {
            return FileCanBeWritten(Path) && app::WritePreviewPage(Path, Text.Text(), Format).ok();
        },
        this,
        [this, page = InternalPreviewFile](bool Written) {
            // A page that cannot go beside the document: the panel shows
            // nothing rather than another document's page.
            NavigateEngine(Written ? QUrl::fromLocalFile(page) : QUrl(QStringLiteral("about:blank")));
        });
}

void TMainForm::ShowEmptyEnginePage()
{
    PreviewWriter->Write(
        InternalPreviewFile,
        [](const QString &Path) {
            return FileCanBeWritten(Path)
                   && app::WritePreviewPage(Path, QString::fromLatin1(kEmptyPage), platform::TextFormat()).ok();
        },
        this,
        [this, page = InternalPreviewFile](bool Written) {
            try {
                if (Written && WebBrowser)
                    WebBrowser->Navigate(QUrl::fromLocalFile(page));
            } catch (...) {
                // An engine that fails here is found out by the next refresh.
            }
        });
}

void TMainForm::NavigateEngine(const QUrl &Url)
{
    if (!WebBrowser)
        return;
    try {
        WebBrowser->Navigate(Url);
    } catch (...) {
        BrowserControlFailed();
    }
}

void TMainForm::WaitForPreviewPages() { PreviewWriter->Wait(); }

void TMainForm::ReplaceBusyBrowserControl()
{
    WebBrowser->Stop();
    if (!WebBrowser->Busy())
        return;
    // A control that cannot be stopped is replaced by a new one.
    platform::WebBrowserControl *old = WebBrowser;
    WebBrowser = nullptr;
    old->hide();
    old->deleteLater();
    CreateWebBrowser();
    if (!WebBrowser)
        throw std::runtime_error("the browser control cannot be made again");
}

void TMainForm::SpeedButton1Click(QObject *Sender)
{
    // 1. No second refresh while one runs; the commands come back as they
    // were.
    QAction *lancer = Item(QStringLiteral("Lancerlenavigateurinterne1"));
    QAction *lancerBtn = Item(QStringLiteral("LancerIntBtn"));
    struct Commands
    {
        QToolButton *refresh;
        QAction *item;
        QAction *button;
        bool refreshOn, itemOn, buttonOn;
        ~Commands()
        {
            refresh->setEnabled(refreshOn);
            if (item)
                item->setEnabled(itemOn);
            if (button)
                button->setEnabled(buttonOn);
        }
    } commands{RefreshBtn, lancer, lancerBtn, RefreshBtn->isEnabled(), lancer && lancer->isEnabled(),
               lancerBtn && lancerBtn->isEnabled()};
    RefreshBtn->setEnabled(false);
    if (lancer)
        lancer->setEnabled(false);
    if (lancerBtn)
        lancerBtn->setEnabled(false);

    // 2.
    if (!PreviewTicked(this)) {
        Voirnavigateur1Click(Sender);
        return;
    }
    // 3.
    if (Sender && Sender == lancerBtn && HTMLPnl->height() == 0)
        SetPreviewHeight(ViewerHeight);
    // Without a viewer of its own, the program previews with the browser
    // control, made again when it went.
    if (!HTML1 && !WebBrowser)
        CreateWebBrowser();
    // 4.
    const bool builtIn = BuiltInViewerPreviews();
    if (builtIn)
        SizeBuiltInViewer();
    // 5. The former page goes after the writes of it under way; a page
    // not yet shown will not be.
    PreviewWriter->Cancel();
    PreviewWriter->Remove(InternalPreviewFile);
    // The engine not chosen leaves the panel (the choice changed while it
    // showed), and shows nothing more.
    SetUnchosenEngineAside(builtIn);
    TMDIChild *child = ActiveMDIChild();
    const QString folder = app::PreviewFolder(child ? child->Caption() : QString(), ProgramFolder);
    if (builtIn) {
        // 6. The built-in viewer takes the editor's text, read a slice at a
        // time between events, with the document's folder as the base of
        // its links; a refresh asked for keeps the place it was at. The
        // reading starts once the command that asked has returned (a save
        // does not wait for it); until then the panel shows no page rather
        // than the one replaced.
        const bool keepPlace = Sender && (Sender == RefreshBtn || Sender == lancer);
        std::optional<renderer::TPagePosition> place;
        if (keepPlace) {
            // The place of a page itself waiting to be read is the one it
            // is to go to.
            if (HTML1->LoadPending()) {
                place = HTML1->PendingPosition();
            } else if (renderer::TPageViewer *active = HTML1->ActiveViewer()) {
                HTML1->Tag = active->Position();
                place = HTML1->Tag;
            }
        }
        InternalPreviewFile.clear();
        if (child) {
            const QString name = app::PreviewPageName(child->Caption(), ProgramFolder);
            QPointer<TMDIChild> document(child);
            // The text is read from the editor's pieces as they stand then,
            // a piece at a time: no copy of the whole is made for it.
            HTML1->LoadFromTextLater(
                [document](renderer::TTextSource &Text) {
                    if (!document)
                        return false;
                    auto snapshot = std::make_shared<const platform::TTextStore>(document->Memo1->TextSnapshot());
                    Text.Length = snapshot->Length();
                    Text.Read = [snapshot](qsizetype From, qsizetype To, QChar *Out) {
                        snapshot->ForEachSpan(int(From), int(To), [&Out](int, QStringView Span) {
                            Out = std::copy(Span.begin(), Span.end(), Out);
                            return true;
                        });
                    };
                    return true;
                },
                name, [document] { return document ? document->Memo1->Text() : QString(); }, place);
        }
    } else if (WebBrowser) {
        // 7.
        try {
            ReplaceBusyBrowserControl();
            SizeBrowserControl();
            Panel9MouseMove(this, Qt::LeftButton, 0, 0);
            InternalPreviewFile = folder + QLatin1String(app::InternalPreviewName);
            // The page is written once the command that asked has returned
            // (an open or a save does not wait for the copy), then shown.
            if (child)
                ShowEnginePage(child->Memo1->TextSnapshot(), child->FileFormat);
        } catch (...) {
            try {
                if (WebBrowser)
                    WebBrowser->Stop();
            } catch (...) {
            }
            BrowserControlFailed();
        }
    }
    // 8.
    ReactivateActiveChild();
}

void TMainForm::BrowserControlFailed()
{
    UseBuiltInViewer = true;
    if (WebBrowser) {
        platform::WebBrowserControl *old = WebBrowser;
        WebBrowser = nullptr;
        old->hide();
        old->deleteLater();
    }
    // The preview hides (an engine can also die while it is hidden).
    if (PreviewTicked(this))
        Voirnavigateur1Click(this);
    MessageBox(LoadStr(116), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
}

void TMainForm::ClearPreview()
{
    // Whichever engine shows goes (both, should both show).
    if (HTML1 && !HTML1->isHidden()) {
        HTML1->StopLoading();
        HTML1->ClearProcessingList();
        HTML1->hide();
    }
    if (!WebBrowser || WebBrowser->isHidden())
        return;
    WebBrowser->hide();
    if (InternalPreviewFile.isEmpty())
        return;
    try {
        ReplaceBusyBrowserControl();
        // Sized for the next time it shows, and left hidden.
        SizePreviewControl(WebBrowser, HTMLPnl, PreviewResolution, false);
        ShowEmptyEnginePage();
    } catch (...) {
        // An engine that fails here is found out by the next refresh.
    }
}

void TMainForm::SetUnchosenEngineAside(bool BuiltIn)
{
    if (!BuiltIn) {
        if (HTML1 && !HTML1->isHidden()) {
            HTML1->StopLoading();
            HTML1->ClearProcessingList();
            HTML1->hide();
        }
        return;
    }
    if (!WebBrowser)
        return;
    WebBrowser->hide();
    // The page it showed goes, its scripts too (the empty page it was to
    // show once hidden is not written any more).
    const QUrl blank(QStringLiteral("about:blank"));
    try {
        if (WebBrowser->LocationURL().isEmpty() || WebBrowser->LocationURL() == blank)
            return;
        WebBrowser->Stop();
        WebBrowser->Navigate(blank);
    } catch (...) {
        // An engine that fails here is found out when it is chosen again.
    }
}
