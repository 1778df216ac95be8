// The main window's own events and the small shared routines many commands
// call: busy state and the interrupt question, hints, the preview panel's
// title strip, the bars pop-up, What's this mode and the maker's web links.

#include "app/main.h"

#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/HelpMode.h"
#include "platform/InputBlocker.h"
#include "platform/ProgramFolder.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QToolTip>

using namespace platform;

// Calls nest. The step from depth 0 to 1 sets the wait cursor and builds the blocker, so each call
// needs its own EndBusy. After two BeginBusy calls, the first EndBusy takes the depth from 2 to 1
// and the window stays blocked.
void TMainForm::BeginBusy()
{
    if (m_busyDepth++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_blocker = std::make_unique<InputBlocker>(this);
    }
}

void TMainForm::EndBusy()
{
    // A surplus call is ignored. A depth of -1 would make the next BeginBusy miss its test for 0
    // and leave the window unblocked during the work.
    if (m_busyDepth == 0)
        return;
    if (--m_busyDepth == 0) {
        m_blocker.reset();
        QApplication::restoreOverrideCursor();
    }
}

bool TMainForm::IsBusy() const { return m_busyDepth > 0; }

QString TMainForm::RemoveAmpersands(const QString &S)
{
    QString r = S;
    r.remove(u'&');
    return r;
}

// Line and Col count from 0 and are shown from 1. The four parts are right-aligned in fields of 6
// characters, so the text keeps its width while the numbers stay short: Col 4 appears as five
// spaces and "5".
QString TMainForm::FormatCaretPosition(int Line, int Col)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(LoadStr(7681), 6)
        .arg(Line + 1, 6)
        .arg(LoadStr(7682), 6)
        .arg(Col + 1, 6);
}

void TMainForm::File1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!IsBusy())
        return;
    // A yes stops nothing by itself. The loops that open several files test the flag after each
    // document, clear it and leave the remaining files unopened.
    if (MessageBox(LoadStr(122), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) == IDYES)
        CancelRequested = true;
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize(this);
}

void TMainForm::FormResize(QObject *Sender)
{
    Q_UNUSED(Sender);
    UpdateRuler();
    ApplyMargins();
    StatusBar1->SetSizeGrip(!isMaximized());
    // The browser control is sized when it exists and is visible; the built-in viewer is sized
    // whatever its visibility.
    if (!BuiltInViewerPreviews()) {
        if (WebBrowser && WebBrowser->isVisible())
            SizeBrowserControl();
    } else {
        SizeBuiltInViewer();
    }
}

namespace {
int BrowserHeight(const TMainForm *F) { return F->BrowserPnl->height(); }

// The second pane of the splitter gets the height and the first gets the rest, so their sum does
// not change. The request is held between 0 and that sum: with panes of 400 and 200, asking for
// 700 requests 0 and 600.
void SetBrowserHeight(TMainForm *F, int Height)
{
    const QList<int> sizes = F->Splitter->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes.at(0) + sizes.at(1);
    const int h = qBound(0, Height, total);
    F->Splitter->setSizes({total - h, h});
}
} // namespace

// Serves both title strip buttons, told apart by Sender. Any other sender returns before the
// preview is resized.
void TMainForm::MinBtnMouseUp(QObject *Sender)
{
    if (Sender == MinBtn) {
        // The smallest height still leaves room for Panel5 and the status bar; a hidden one counts
        // as 0.
        const int h = (Panel5->isVisible() ? Panel5->height() : 0)
                      + (StatusBar1->isVisible() ? StatusBar1->height() : 0);
        if (BrowserHeight(this) != h)
            SetBrowserHeight(this, h);
    } else if (Sender == MaxBtn) {
        // SavedBrowserHeight is also the state of the button: 0 means the next click enlarges the
        // panel, any other value is the height to go back to. It is therefore set to 0 again after
        // restoring.
        if (SavedBrowserHeight != 0) {
            MaxBtn->setIcon(QIcon(LoadBitmapResource(QStringLiteral("BMP_MAXIMIZE"))));
            MaxBtn->setProperty("glyph", QStringLiteral("BMP_MAXIMIZE"));
            SetBrowserHeight(this, SavedBrowserHeight);
            SavedBrowserHeight = 0;
        } else {
            MaxBtn->setIcon(QIcon(LoadBitmapResource(QStringLiteral("BMP_RESTORE"))));
            MaxBtn->setProperty("glyph", QStringLiteral("BMP_RESTORE"));
            // Taken before the panel grows, since the old height cannot be found afterwards.
            SavedBrowserHeight = BrowserHeight(this);
            // What is left of the central area below the fixed strips. With 800 in all, 25 for the
            // tabs, 30 for Panel4 and 40 for a visible icon bar, the panel gets 705.
            const int h = centralWidget()->height() - TabSet2->height() - Panel4->height()
                          - (BarreIconesPnl->isVisible() ? BarreIconesPnl->height() : 0);
            if (h != BrowserHeight(this))
                SetBrowserHeight(this, h);
        }
    } else {
        return;
    }
    if (!BuiltInViewerPreviews())
        SizeBrowserControl();
    else
        SizeBuiltInViewer();
}

// Starts a drag of the title strip. HTMLPnl stays hidden and the splitter's opaque resizing stays
// off until Image2MouseUp undoes both, so the two must run as a pair.
void TMainForm::Image2MouseDown()
{
    m_draggingTitle = true;
    Splitter->setOpaqueResize(false);
    HTMLPnl->hide();
}

void TMainForm::Image2MouseUp()
{
    m_draggingTitle = false;
    // Sized while still hidden, so that the page comes back at its final size.
    if (!BuiltInViewerPreviews())
        SizeBrowserControl();
    else
        SizeBuiltInViewer();
    HTMLPnl->show();
    Splitter->setOpaqueResize(true);
    // The height is kept in 16 bits, once the drag has settled it.
    ViewerHeight = quint16(BrowserHeight(this));
}

void TMainForm::LblResClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    PopupMenu6->popup(QCursor::pos());
}

void TMainForm::PopupMenu6Popup(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without a screen the width counts as 1024, which leaves all three sizes enabled.
    const int width = screen ? screen->geometry().width() : 1024;
    Item(QStringLiteral("N640"))->setEnabled(true);
    // The tests are for exact widths: 640 disables the two larger sizes and 800 disables N1024.
    // Any other width, 1366 for example, enables all three.
    if (width == 640) {
        Item(QStringLiteral("N800"))->setEnabled(false);
        Item(QStringLiteral("N1024"))->setEnabled(false);
    } else if (width == 800) {
        Item(QStringLiteral("N800"))->setEnabled(true);
        Item(QStringLiteral("N1024"))->setEnabled(false);
    } else {
        Item(QStringLiteral("N800"))->setEnabled(true);
        Item(QStringLiteral("N1024"))->setEnabled(true);
    }
}

// Copies captions and ticks from the string table and the main menu items just before the menu
// shows, so the two menus need no syncing elsewhere. A new row needs its pop-up item, caption
// number and source item.
void TMainForm::PopBarresPopup(QObject *Sender)
{
    Q_UNUSED(Sender);
    const struct { const char *item; int caption; const char *source; } rows[] = {
        {"PopStatut", 7635, "Barredestatus1"},
        {"PopIcone", 7636, "Barredicone1"},
        {"PopMarge", 7637, "Barredesmarges1"},
        {"PopNavigateur", 7749, "Voirnavigateur1"},
    };
    for (const auto &r : rows) {
        QAction *a = Item(QLatin1String(r.item));
        a->setText(LoadStr(r.caption));
        a->setCheckable(true);
        a->setChecked(Item(QLatin1String(r.source))->isChecked());
    }
}

void TMainForm::MnuWhatisitClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    platform::HelpMode::Enter();
}

void TMainForm::FileExitItemClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    close();
}

void TMainForm::Barredicone1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QAction *tick = Item(QStringLiteral("Barredicone1"));
    // The new state comes from the stored setting, not from the tick: a checkable action may
    // already have flipped its tick before this handler runs.
    const bool on = !ShowIconBar;
    tick->setChecked(on);
    ShowIconBar = on;
    if (on) {
        // With no document open the choice is recorded but the bar stays hidden.
        if (MDIChildCount() > 0)
            BarreIconesPnl->show();
        Panel9MouseMove(this, Qt::LeftButton, 0, 0);
    } else {
        BarreIconesPnl->hide();
    }
}

void TMainForm::Barredestatus1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QAction *tick = Item(QStringLiteral("Barredestatus1"));
    const bool on = !ShowStatusBar;
    tick->setChecked(on);
    ShowStatusBar = on;
    if (MDIChildCount() > 0) {
        if (on) {
            BrowserPnl->show();
            StatusBar1->show();
            Panel9MouseMove(this, Qt::LeftButton, 0, 0);
        } else {
            // BrowserPnl stays when HTMLPnl is visible in it or elsewhere; otherwise it is hidden
            // along with the status bar.
            if (!HTMLPnl->isVisible())
                BrowserPnl->hide();
            StatusBar1->hide();
        }
    }
    if (!BuiltInViewerPreviews())
        SizeBrowserControl();
    else
        SizeBuiltInViewer();
}

// Focus goes to the document inside the sub-window, not just to its frame. With no active
// sub-window nothing happens.
void TMainForm::ReactivateActiveChild()
{
    if (QMdiSubWindow *w = MDIClient->activeSubWindow()) {
        MDIClient->setActiveSubWindow(w);
        if (w->widget())
            w->widget()->setFocus();
    }
}

// Returning true swallows the event; whatever is not handled goes to the base class at the end.
bool TMainForm::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *w = qobject_cast<QWidget *>(Watched);
    switch (Event->type()) {
    case QEvent::ToolTip:
        // Hints show below the mouse cursor's picture; a document tab's hint
        // stays while the mouse stays on that tab.
        if (w && !w->toolTip().isEmpty() && w->window() == this) {
            const auto *help = static_cast<QHelpEvent *>(Event);
            const QCursor cursor = w->cursor();
            const QPixmap picture = cursor.pixmap();
            // The distance from the hot spot to the bottom of the picture: a picture 32 high with
            // its hot spot at 10 gives 22. A cursor without a pixmap gets 20.
            const int below = picture.isNull() ? 20 : picture.height() - cursor.hotSpot().y();
            const QPoint at = help->globalPos() + QPoint(0, below);
            const QRect rect = (w == TabSet2) ? TabHintRect : QRect();
            QToolTip::showText(at, w->toolTip(), w, rect);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // Any button but the right one starts the drag, whereas the resolution label answers to
        // the left one alone.
        if (Watched == Image2 && static_cast<QMouseEvent *>(Event)->button() != Qt::RightButton) {
            Image2MouseDown();
            return true;
        }
        if (Watched == LblRes && static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) {
            LblResClick(LblRes);
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (Watched == Image2 && m_draggingTitle) {
            const auto *m = static_cast<QMouseEvent *>(Event);
            Panel9MouseMove(Image2, m->buttons(), int(m->position().x()), int(m->position().y()));
            return true;
        }
        // No return here: the tab bar still needs the move for its own handling.
        if (Watched == TabSet2) {
            const QPoint p = static_cast<QMouseEvent *>(Event)->position().toPoint();
            TabSet2MouseMove(TabSet2, p.x(), p.y());
        }
        break;
    case QEvent::MouseButtonRelease:
        // The drag flag decides, not the button, so a release without a started drag passes
        // through.
        if (Watched == Image2 && m_draggingTitle) {
            Image2MouseUp();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(Watched, Event);
}
