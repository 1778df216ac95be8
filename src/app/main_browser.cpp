// The outside preview: the document (or the project's main page, or a
// temporary copy of the document) is handed to the browser program the
// preferences name, started with the page; and the Options menu's choice of
// that browser.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/ExternalBrowser.h"
#include "app/PreviewPages.h"
#include "platform/Dialogs.h"
#include "platform/ShellLaunch.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

using namespace platform;

namespace {

bool HasFolder(const QString &Caption) { return Caption.contains(u'/'); }

} // namespace

void TMainForm::SpeedButton26Click(QObject *Sender)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    // 1.
    if (!ExternalPreviewFile.isEmpty()) {
        QFile::remove(ExternalPreviewFile);
        ExternalPreviewFile.clear();
    }
    // 2.
    const QString program = BrowserNumber == 1 ? BrowserPath : BrowserNumber == 2 ? BrowserPath2 : QString();
    if (BrowserNumber != 1 && BrowserNumber != 2) {
        // Said first, so that the preferences do not open without a word.
        MessageBox(LoadStr(148), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        Prefer1Click(Sender);
        return;
    }
    // 3. What the browser shows.
    const auto askProject = [this, Sender](unsigned Buttons) {
        const int answer = MessageBox(LoadStr(13), LoadStr(5000), Buttons | MB_ICONQUESTION);
        if (answer == IDYES)
            RunHandler(QStringLiteral("SauvegarderProjet1Click"), Sender);
        return answer != IDCANCEL;
    };
    if (ProjectOpen && ProjectMainFileIndex >= 0 && !ProjectMainFile().isEmpty()) {
        // The project's main page.
        if (ProjectModified && !askProject(MB_YESNOCANCEL))
            return;
    } else if (CheckFiles) {
        // The document itself, as saved.
        if (ProjectOpen && ProjectModified && !askProject(MB_YESNOCANCEL))
            return;
        if (HasFolder(child->Caption())) {
            if (child->Memo1->Modified()) {
                const int answer = MessageBox(LoadStr(87), LoadStr(5000), MB_YESNOCANCEL | MB_ICONQUESTION);
                if (answer == IDCANCEL)
                    return;
                if (answer == IDYES)
                    FileSaveItemClick(Sender);
            }
        } else {
            QPointer<TMDIChild> saved(child);
            FileSaveAsItemClick(Sender);
            if (!saved || !HasFolder(saved->Caption())) {
                MessageBox(LoadStr(14), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
                return;
            }
        }
    } else {
        // A temporary copy of the document.
        if (ProjectOpen && ProjectModified)
            askProject(MB_YESNO);
        const QString path = app::PreviewFolder(child->Caption(), ProgramFolder) + QLatin1String(app::ExternalPreviewName);
        const WriteResult written = app::WritePreviewPage(path, child->Memo1->Text(), child->FileFormat);
        if (written.status == WriteResult::NoSpace) {
            MessageBox(LoadStr(103), LoadStr(5000), MB_OK | MB_ICONSTOP);
            return;
        }
        if (!written.ok()) {
            MessageBox(QStringLiteral("[%1] could not be written: %2.").arg(path, written.error), LoadStr(5000),
                       MB_OK | MB_ICONSTOP);
            return;
        }
        ExternalPreviewFile = path;
    }
    // 4. The browser is started with the page.
    CloseToolWindows();
    if (!StartBrowser(program))
        Prefer1Click(Sender);
}

void TMainForm::CloseToolWindows()
{
    // The special characters, the tag and script references, the find
    // window and the project manager, when they are open.
    for (const char *name : {"charsetFrm", "TagFrm", "ScriptFrm", "RechercheFrm", "GestionFrm"}) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                w->close();
    }
}

bool TMainForm::StartBrowser(const QString &Program)
{
    const QFileInfo info(Program);
    if (Program.isEmpty() || !info.exists() || info.isDir()) {
        MessageBox(LoadStr(91), LoadStr(5000), MB_OK | MB_ICONSTOP);
        return false;
    }
    // The page: the project's main page, else the temporary copy, else the
    // document itself.
    QString page;
    if (ProjectOpen && ProjectMainFileIndex >= 0 && !ProjectMainFile().isEmpty())
        page = ProjectMainFile();
    else if (!CheckFiles)
        page = ExternalPreviewFile;
    else if (TMDIChild *child = ActiveMDIChild())
        page = child->Caption();
    // The parameter text is one argument: a path with blanks stays whole.
    const QString parameters = app::BrowserParameters(Program, page, ExplorerOption);
    // The browser's own window decides its size: MaximizeViewer cannot reach
    // another program's window on every platform.
    // A browser that starts but gives up at once (one that refuses to run
    // as root, say) is reported with what it wrote, a moment later.
    QPointer<TMainForm> self(this);
    const auto failed = [self](const QString &Why) {
        if (self && !self->Closing)
            MessageBox(LoadStr(12) + QStringLiteral("\n\n") + Why, LoadStr(5000), MB_OK | MB_ICONSTOP);
    };
    if (!StartWatchedProgram(info.absoluteFilePath(), {parameters.mid(1)}, info.absolutePath(), failed)) {
        MessageBox(LoadStr(12), LoadStr(5000), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

// ----- The Options menu's browser choice ------------------------------------------------------

void TMainForm::Options1Click(QObject *Sender)
{
    File1Click(Sender);
    if (QAction *a = Item(QStringLiteral("Netscape1")))
        a->setChecked(BrowserNumber == 1);
    if (QAction *a = Item(QStringLiteral("Explorer1")))
        a->setChecked(BrowserNumber == 2);
}

void TMainForm::Netscape1Click(QObject *Sender)
{
    QAction *netscape = Item(QStringLiteral("Netscape1"));
    QAction *explorer = Item(QStringLiteral("Explorer1"));
    if (Sender && Sender == netscape)
        BrowserNumber = 1;
    else if (Sender && Sender == explorer)
        BrowserNumber = 2;
    else
        return;
    if (netscape)
        netscape->setChecked(BrowserNumber == 1);
    if (explorer)
        explorer->setChecked(BrowserNumber == 2);
}
