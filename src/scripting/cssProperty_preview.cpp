// The property editor's preview: the active document with the sheet as the
// controls show it, written beside the document and shown in a browser of
// the editor's own.

#include "scripting/cssProperty.h"

#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFile.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"
#include "platform/WebBrowser.h"
#include "scripting/StyleWriter.h"
#include "scripting/css.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBoxLayout>
#include <QLabel>
#include <QUrl>

#include <stdexcept>

using namespace platform;

void TcssPropertyFrm::CreatePreviewBrowser()
{
    PreviewFolder.clear();
    if (!MainForm || !MainForm->WebBrowser) {
        cssPageCtrl->removeTab(cssPageCtrl->indexOf(TabSheet9));
        return;
    }
    PreviewBrowser = CreateWebBrowserControl(TabSheet9);
    if (!PreviewBrowser) {
        cssPageCtrl->removeTab(cssPageCtrl->indexOf(TabSheet9));
        return;
    }
    PreviewBrowser->setObjectName(QStringLiteral("PreviewBrowser"));
    PreviewBrowser->setMinimumSize(300, 200);
    static_cast<QBoxLayout *>(TabSheet9->layout())->insertWidget(1, PreviewBrowser, 1);
}

void TcssPropertyFrm::cssPageCtrlChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (cssPageCtrl->currentWidget() != TabSheet9 || PreviewBusy || !PreviewBrowser)
        return;
    if (!MainForm || !MainForm->ActiveMDIChild())
        return;
    PreviewBusy = true;
    // 1. The previous page goes.
    if (!PreviewFolder.isEmpty())
        QFile::remove(PreviewFolder + PreviewFileName());
    // 2. An untitled document has no folder to show it from.
    const QString document = MainForm->GetDocumentFileName();
    const QFileInfo info(document);
    PreviewFolder = info.isAbsolute() ? QDir::toNativeSeparators(info.absolutePath() + u'/') : QString();
    if (PreviewFolder.isEmpty()) {
        PreviewBusy = false;
        return;
    }
    // 3. The sheet with the values on screen; the record is put back at
    // once, so that only OK keeps them, whatever happens next.
    SaveRecordBackup();
    StoreControls();
    QString page;
    try {
        const TStyleSheetSource sheet = m_sheet ? m_sheet->Sheet() : TStyleSheetSource{m_records, false, QString(), QString()};
        page = StylePreviewPage(sheet, MainForm->GetEditorText(), MainForm->GetEditorSelText());
    } catch (...) {
        RestoreRecordBackup();
        PreviewBusy = false;
        throw;
    }
    RestoreRecordBackup();
    // 4. The page is written beside the document.
    const QString file = PreviewFolder + PreviewFileName();
    const WriteResult written = WriteFileSafely(file, EncodeDocument(page, TextFormat()), false);
    if (!written.ok()) {
        PreviewFolder.clear();
        PreviewBusy = false;
        MessageBox(file + QStringLiteral("\n")
                       + (written.status == WriteResult::NoSpace ? QStringLiteral("No space left on device") : written.error),
                   LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 5. A page still loading is stopped; then the new one is shown.
    try {
        if (PreviewBrowser->Busy())
            PreviewBrowser->Stop();
        PreviewBrowser->Navigate(QUrl::fromLocalFile(file));
    } catch (const std::exception &) {
        delete PreviewBrowser;
        PreviewBrowser = nullptr;
        cssPageCtrl->removeTab(cssPageCtrl->indexOf(TabSheet9));
    }
    PreviewBusy = false;
}
