// The running instance's side of the hand-over, and files dropped on the
// main window.

#include "app/main.h"

#include "app/AcceptedTypes.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTextStream>
#include <QUrl>

void TMainForm::LogHandOver(const QString &Line)
{
    m_handOverLog << Line;
    const QString logFile = qEnvironmentVariable("TAVRION_HANDOVER_LOG");
    if (!logFile.isEmpty()) {
        QFile f(logFile);
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream(&f) << Line << '\n';
        }
    }
    Q_EMIT handOverReceived(Line);
}

void TMainForm::BigServerActivate()
{
    LogHandOver(QStringLiteral("ACTIVATE"));
    // Bring the window (or its last active dialog) to the front.
    QWidget *last = QApplication::activeModalWidget();
    if (!last)
        last = this;
    raise();
    if (last->isMinimized())
        last->showNormal();
    else
        last->activateWindow();
    last->raise();
}

void TMainForm::BigServerExecuteMacro(QObject *Sender, const QStringList &Msg)
{
    Q_UNUSED(Sender);
    if (Msg.isEmpty())
        return;
    const QString first = Msg.first();
    LogHandOver(QStringLiteral("EXECUTE ") + first);
    if (!IsAcceptedType(first))
        return;
    OpenDocument(ExpandLongPath(first));
}

QString TMainForm::GetLongFileNamePart(const QString &Path) const
{
    // File names have one form here: the entry's own name when it exists.
    const QFileInfo info(Path);
    return info.exists() ? info.fileName() : QString();
}

QString TMainForm::ExpandLongPath(const QString &Path) const
{
    // Names have no short forms on this platform: the path is used as it
    // stands and made absolute against the current folder.
    if (Path.isEmpty())
        return Path;
    return QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
}

void TMainForm::WMDropFiles(const QStringList &Files)
{
    // The program's file dialog closes as cancelled first (it comes with the
    // file dialog).
    for (const QString &file : Files) {
        if (IsAcceptedType(file) && !OpenDocument(file))
            break;
        if (CancelRequested) {
            CancelRequested = false;
            break;
        }
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QMainWindow::dragEnterEvent(event);
}

void TMainForm::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        QMainWindow::dropEvent(event);
        return;
    }
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    WMDropFiles(files);
}
