// The running instance's side of the hand-over, and files dropped on the
// main window.

#include "app/main.h"

#include "files/FileMan.h"

#include "app/AcceptedTypes.h"
#include "files/Gestion.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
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
    if (!IsOpenableName(first))
        return;
    // The request is answered once its file is in line: the files open in
    // the order they came, one after the other, so that a question about one
    // of them (already open, not found) does not keep the later start waiting.
    m_handedFiles << ExpandLongPath(first);
    QTimer::singleShot(0, this, &TMainForm::OpenHandedFiles);
}

void TMainForm::OpenHandedFiles()
{
    if (m_openingHandedFiles)
        return; // the loop further up takes the new one too
    if (IsBusy()) {
        // A command is running; the files open once it has ended.
        QTimer::singleShot(100, this, &TMainForm::OpenHandedFiles);
        return;
    }
    m_openingHandedFiles = true;
    while (!m_handedFiles.isEmpty()) {
        const QString file = m_handedFiles.takeFirst();
        if (OpenDocument(file))
            LogHandOver(QStringLiteral("OPENED ") + file);
    }
    m_openingHandedFiles = false;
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
    // The program's file dialog closes as cancelled first.
    if (FileManFrm)
        FileManFrm->CancelBtn->click();
    for (const QString &file : Files) {
        if (IsOpenableName(file) && !OpenDocument(file))
            break;
        if (CancelRequested) {
            CancelRequested = false;
            break;
        }
    }
}

// Whether a drag comes from the project manager's list.
static bool FromProjectList(const QDropEvent *Event)
{
    if (!GestionFrm || !Event->mimeData()->hasFormat(TGestionList::DragFormat))
        return false;
    for (auto *o = Event->source(); o; o = o->parent())
        if (o == GestionFrm->TreeView1)
            return true;
    return false;
}

void TMainForm::FormDragDrop(QObject *Source)
{
    FormDragDrop(this, Source, 0, 0);
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (FromProjectList(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QMainWindow::dragEnterEvent(event);
}

void TMainForm::dropEvent(QDropEvent *event)
{
    if (FromProjectList(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        const QPoint at = event->position().toPoint();
        PostDragDrop(GestionFrm->TreeView1, at.x(), at.y());
        return;
    }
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
