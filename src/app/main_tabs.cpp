// The document tabs: one tab per document window, whose Tag is the tab's
// index; the tab's bullet marks unsaved changes. Picking a tab brings its
// document to the front, and the process's current folder follows the
// active document.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/DocumentTabs.h"
#include "platform/Dialogs.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"
#include "platform/shell/ShellNamespace.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QSplitter>

#include <unistd.h>

using namespace platform;

namespace {

// The folder part of a document's caption, with its last separator; empty
// for an untitled document. Only "/" separates folders: a backslash is
// part of a name.
QString CaptionFolder(const QString &Caption)
{
    const qsizetype i = Caption.lastIndexOf(u'/');
    return i >= 0 ? Caption.left(i + 1) : QString();
}

} // namespace

void TMainForm::SetPanel3Height(bool WithRuler)
{
    Panel3->setFixedHeight(TabSet2->height() + 1 + (WithRuler ? Ruler->height() : 0));
}

int TMainForm::AddDocumentTab(const QString &FileName)
{
    // 1. The first document shows the document panels.
    if (Panel3->isHidden()) {
        if (Item(QStringLiteral("Barredestatus1"))->isChecked()) {
            StatusBar1->show();
            BrowserPnl->show();
            const QList<int> sizes = Splitter->sizes();
            if (sizes.size() == 2) {
                const int total = sizes.at(0) + sizes.at(1);
                const int h = std::min(StatusBar1->height(), total);
                Splitter->setSizes({total - h, h});
            }
        }
        BarreIconesPnl->setVisible(Item(QStringLiteral("Barredicone1"))->isChecked());
        Panel3->show();
        const bool ruler = MarginOn || SpecialCharBar;
        Ruler->setVisible(ruler);
        SetPanel3Height(ruler);
    }
    // 2. The selected tab is the program's choice here: nothing is told.
    const int index = TabSet2->addTab(app::DocumentTabText(FileName));
    TabSet2->setCurrentIndex(index);
    TMDIChild *child = ActiveMDIChild();
    TabSet2->SetTabImage(index, child && child->Memo1->Modified() ? 0 : -1);
    TabSet2->update();
    return index;
}

void TMainForm::RemoveDocumentTab(int TabIndex)
{
    if (TabIndex < 0 || TabIndex >= TabSet2->count())
        return;
    TabSet2->removeTab(TabIndex);
    if (TabSet2->count() > 0) {
        // The windows behind the removed tab move up one place.
        for (QMdiSubWindow *w : MDIClient->subWindowList())
            if (auto *child = qobject_cast<TMDIChild *>(w->widget()); child && child->Tag > TabIndex)
                --child->Tag;
    } else {
        // Nothing of the last document stays in the status bar.
        StatusBar1->SetPanelText(0, QString());
        StatusBar1->SetPanelText(1, QString());
        Ruler->hide();
        SetPanel3Height(false);
        HTMLPnl->hide();
        ClearPreview();
        Panel5->hide();
        StatusBar1->hide();
        BrowserPnl->hide();
        Panel3->hide();
        BarreIconesPnl->hide();
    }
    if (TMDIChild *child = ActiveMDIChild())
        TabSet2->setCurrentIndex(child->Tag);
}

void TMainForm::ShowActiveCaption()
{
    const TMDIChild *child = ActiveMDIChild();
    m_title = child ? QStringLiteral("Tavrion - [") + child->Caption() + u']' : QStringLiteral("Tavrion");
    if (windowTitle() == m_title || m_settingTitle)
        return;
    m_settingTitle = true;
    setWindowTitle(m_title);
    m_settingTitle = false;
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The document area puts its own title together as windows come and
    // go, not always for the one in front: the title is the program's.
    if (event->type() == QEvent::WindowTitleChange && !m_title.isNull() && windowTitle() != m_title)
        ShowActiveCaption();
}

void TMainForm::SetActiveTabCaption(const QString &FileName)
{
    const int index = TabSet2->currentIndex();
    if (index >= 0)
        TabSet2->setTabText(index, app::DocumentTabText(FileName));
}

void TMainForm::TabSet2Change(QObject *Sender)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Panel3->setEnabled(false);
    QApplication::processEvents();
    if (!Closing) {
        WindowUpdateLock lock(this);
        ActivateTabDocument();
        QAction *preview = Item(QStringLiteral("Voirnavigateur1"));
        if (preview && preview->isChecked() && TabSet2->count() > 1)
            RunHandler(QStringLiteral("SpeedButton1Click"), Sender);
        lock.Release();
        Panel3->setEnabled(true);
    }
    QApplication::restoreOverrideCursor();
}

void TMainForm::ActivateTabDocument()
{
    const int index = TabSet2->currentIndex();
    if (MDIChildCount() > 0 && index >= 0) {
        for (QMdiSubWindow *w : MDIClient->subWindowList()) {
            auto *child = qobject_cast<TMDIChild *>(w->widget());
            if (!child || child->Tag != index)
                continue;
            MDIClient->setActiveSubWindow(w);
            w->showMaximized();
            child->Memo1->setFocus();
            ShowCaretPosition();
            break;
        }
    }
    UpdateCommandStates();
    EnterDocumentFolder();
}

void TMainForm::EnterDocumentFolder()
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    const QString caption = child->Caption();
    const QString folder = CaptionFolder(caption);
    // Through the name's own bytes: a folder's name need not be UTF-8.
    if (folder.isEmpty() || ::chdir(platform::shell::EncodeFileName(folder).constData()) == 0)
        return;
    // The folder is gone: the document can only be saved under a new name.
    MessageBox(LoadStr(19), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
    child->SetCaption(caption.mid(folder.size()));
    child->Memo1->SetModified(true);
    UpdateCommandStates();
}

void TMainForm::TabSet2MouseMove(QObject *Sender, int X, int Y)
{
    Q_UNUSED(Sender);
    const int tab = TabSet2->tabAt(QPoint(X, Y));
    if (tab < 0)
        return;
    for (QMdiSubWindow *w : MDIClient->subWindowList()) {
        auto *child = qobject_cast<TMDIChild *>(w->widget());
        if (child && child->Tag == tab) {
            TabSet2->setToolTip(child->Caption());
            TabHintRect = TabSet2->tabRect(tab);
            return;
        }
    }
}

void TMainForm::BuildDocumentWindowKeys()
{
    // The keys every document window has of the window system: Ctrl+F4
    // closes the one in front as its close box does (asking about unsaved
    // changes), Ctrl+F6 brings the next one up, as Ctrl+Tab does. The editor
    // leaves Ctrl keys it does not use to the main window.
    auto *close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    connect(close, &QShortcut::activated, this, [this] {
        if (TMDIChild *child = ActiveMDIChild())
            child->close();
    });
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), this);
    connect(next, &QShortcut::activated, this, [this] {
        if (MDIChildCount() < 2)
            return;
        MDIClient->activateNextSubWindow();
        ActivateTabDocument();
    });
}
