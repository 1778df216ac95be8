// The applet dialog's preview: a page beside the document holding the
// applet, shown in the dialog's own browser.

#include "dialogs/structure/applet.h"

#include "app/main.h"
#include "platform/DocumentFile.h"
#include "platform/FormParts.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using namespace platform;

namespace {
const QString PreviewPageName = QStringLiteral("wexp0002.htm");
}

void TAppletFrm::DeletePreviewPage()
{
    // The folder is enough to find the page again because its name is fixed. Clearing it makes a
    // second call do nothing.
    if (!PreviewFolder.isEmpty())
        QFile::remove(QDir(PreviewFolder).filePath(PreviewPageName));
    PreviewFolder.clear();
}

void TAppletFrm::AppletPgCtrlChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // PreviewBusy turns away a call that arrives while an earlier one is still at work.
    if (AppletPgCtrl->ActivePage() != TabSheet3 || PreviewBusy || !PreviewBrowser)
        return;
    // 1. and 2.
    PreviewBusy = 1;
    // The old page goes first, while PreviewFolder still names its folder; the document may have
    // another one by now.
    DeletePreviewPage();
    TMainForm *f = MainForm;
    const QString document = f && f->ActiveMDIChild() ? f->GetDocumentFileName() : QString();
    const QString folder = document.contains(u'/') ? QFileInfo(document).absolutePath() : QString();
    // 3. A page still loading is stopped rather than waited for.
    try {
        if (PreviewBrowser->Busy())
            PreviewBrowser->Stop();
    } catch (const std::exception &) {
    }
    // 4.
    if (!folder.isEmpty()) {
        const TAppletFields fields = Fields();
        // A relative CODE is looked up beside the document: Clock.class with /pages/a.htm gives
        // /pages/Clock.class.
        const QString code = QFileInfo(fields.Code).isAbsolute() ? fields.Code : QDir(folder).filePath(fields.Code);
        const QString page = AppletPreviewPage(fields, BuildAppletTag(fields, m_events->GetEventAttributes()),
                                               !fields.Code.isEmpty() && QFileInfo(code).isFile());
        const QString file = QDir(folder).filePath(PreviewPageName);
        // The folder is recorded only after a successful write, so DeletePreviewPage has nothing
        // to remove after a failed one.
        if (WriteFileSafely(file, page.toUtf8(), false).ok()) {
            PreviewFolder = folder;
            PreviewBrowser->Navigate(QUrl::fromLocalFile(file));
        }
    }
    // 5.
    PreviewBusy = 0;
}
