// The project commands: new, open, save, save as, close and reopen a
// project, add and remove the document in front, open the project's files,
// and the look-ups that tell which documents belong to the project. The list
// of the project's files is the project manager's (files/Gestion); the
// project file's bytes are files::TProjectFile's.

#include "app/main.h"

#include "app/AcceptedTypes.h"
#include "app/Childwin.h"
#include "app/RecentFiles.h"
#include "files/Gestion.h"
#include "files/ProjectFile.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFile.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace platform;

namespace {

// The project's name in a question: "[name]?", or "[sans nom]?" while the
// project has no file.
QString ProjectQuestionName(const QString &ProjectFileName)
{
    const QString name =
        ProjectFileName.isEmpty() ? QStringLiteral("sans nom") : files::ProjectNameOf(files::CleanProjectPath(ProjectFileName));
    return u'[' + name + QStringLiteral("]?");
}

// The lines of a project file as paths: a file of this system names it by
// an absolute path; anything else names no file here.
bool NamesAFile(const QString &Path, const QFileInfo &Info)
{
    return Path.startsWith(u'/') && Info.isFile();
}

} // namespace

// ----- Look-ups ------------------------------------------------------------------------------

bool TMainForm::ProjectContainsFile(const QString &FileName)
{
    return ProjectOpen && GestionFrm && GestionFrm->ContainsPath(FileName);
}

bool TMainForm::IsProjectDocument(const QString &FileName) { return ProjectContainsFile(FileName); }

int TMainForm::ProjectFileCount() { return ProjectOpen && GestionFrm ? GestionFrm->Count() : 0; }

QString TMainForm::ProjectMainFile()
{
    if (!ProjectOpen || !GestionFrm || ProjectMainFileIndex < 0 || ProjectMainFileIndex >= GestionFrm->Count())
        return QString();
    return GestionFrm->ItemPath(ProjectMainFileIndex);
}

int TMainForm::GetFileSize(const QString &FileName)
{
    const QFileInfo info(FileName);
    return info.exists() ? int(qMin<qint64>(info.size(), INT_MAX)) : 0;
}

void TMainForm::InitialiseValeursDuProjet()
{
    ProjectFileName.clear();
    ProjectModified = false;
    ProjectOpen = false;
    ProjectMainFileIndex = -1;
    if (GestionFrm)
        GestionFrm->Clear();
}

TGestionFrm *TMainForm::ProjectManager()
{
    if (!GestionFrm)
        GestionFrm = new TGestionFrm(this);
    return GestionFrm;
}

// ----- Loading and writing -------------------------------------------------------------------

void TMainForm::LoadProject(const QString &FileName)
{
    // 1. The file is read whole before anything changes: a file that cannot
    // be read leaves the open project as it was.
    const QString name = files::CleanProjectPath(QFileInfo(FileName).absoluteFilePath());
    QByteArray bytes;
    // Only a regular file the editor could hold is read.
    bool read = FileCanBeRead(name) && QFileInfo(name).isFile() && QFileInfo(name).size() <= MaxDocumentBytes();
    if (read) {
        QFile file(name);
        read = file.open(QIODevice::ReadOnly);
        if (read) {
            bytes = file.readAll();
            read = file.error() == QFileDevice::NoError;
        }
    }
    if (!read) {
        MessageBox(u'[' + FileName + u']' + LoadStr(11), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    files::TProjectContent content = files::TProjectFile::Read(bytes);
    bytes.clear();
    if (content.NotAProject) {
        MessageBox(u'[' + FileName + u']' + LoadStr(8020), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!content.Paths.isEmpty() && content.Paths.first().startsWith(QChar(0xFEFF)))
        content.Paths.first().remove(0, 1);

    // 2.
    TGestionFrm *manager = ProjectManager();
    InitialiseValeursDuProjet();
    {
        WindowUpdateLock lock(manager);
        // 3. The stored index counts the file's lines: once a line is
        // dropped or refused, it may point at another file, so the project
        // then has no main file. A refusal is told once, however many lines
        // it met.
        bool allFound = true;
        bool allAdded = true;
        TAddRefusals refusals;
        for (const QString &line : std::as_const(content.Paths)) {
            const QString path = files::CleanProjectPath(line);
            // A file listed again is refused without a look at the disk.
            if (manager->ContainsPath(path)) {
                refusals.Refuse(54, TGestionFrm::AlreadyIncludedText(files::ProjectNameOf(path)));
                allAdded = false;
                continue;
            }
            const QFileInfo info(path);
            if (!NamesAFile(path, info)) {
                allFound = false;
                continue;
            }
            if (manager->AddFile(files::ProjectNameOf(path), files::ProjectFolderOf(path), info.size(),
                                 ProjectFileDateText(info), &refusals)
                < 0)
                allAdded = false;
        }
        refusals.Tell();
        // 4.
        int index = content.HasIndex ? content.MainIndex : -1;
        if (!allFound) {
            MessageBox(LoadStr(86), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
            index = -1;
        }
        if (!allAdded || index < -1 || index >= manager->Count())
            index = -1;
        // 5.
        if (index != -1) {
            manager->SetMainFile(index);
            ProjectMainFileIndex = index;
        }
    }
    // 6. to 8.
    ProjectFileName = name;
    ProjectOpen = true;
    ProjectModified = false;
    manager->UpdateStatusText();
    manager->show();
    AddRecentProject(name);
    LastFolder = QFileInfo(name).absolutePath();
    UpdateCommandStates();
}

bool TMainForm::WriteProjectFile()
{
    const QByteArray bytes =
        files::TProjectFile::Write(GestionFrm ? GestionFrm->ItemPaths() : QStringList(), GestionFrm ? GestionFrm->MainFileIndex() : -1);
    WriteResult result;
    {
        WaitCursor wait;
        result = WriteFileSafely(ProjectFileName, bytes, false);
    }
    switch (result.status) {
    case WriteResult::Written:
        return true;
    case WriteResult::NoSpace:
        MessageBox(LoadStr(80) + files::ProjectNameOf(ProjectFileName) + u']', LoadStr(5000), MB_OK | MB_ICONSTOP);
        return false;
    case WriteResult::Failed:
    default:
        MessageBox(QStringLiteral("[%1] could not be written: %2. The project is not saved.").arg(ProjectFileName, result.error),
                   LoadStr(5000), MB_OK | MB_ICONSTOP);
        return false;
    }
}

// ----- Shared steps --------------------------------------------------------------------------

bool TMainForm::QuerySaveProject(QObject *Sender)
{
    // 1.
    if (!ProjectModified)
        return true;
    // 2.
    switch (MessageBox(LoadStr(7) + ProjectQuestionName(ProjectFileName), LoadStr(5000),
                       MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // 3. A project left unnamed, or whose file could not be written,
        // is not saved: the caller stops.
        SauvegarderProjet1Click(Sender);
        return !ProjectFileName.isEmpty() && !ProjectModified;
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool TMainForm::CloseProjectDocuments()
{
    if (!GestionFrm || MDIChildCount() == 0 || GestionFrm->Count() == 0)
        return true;
    // The documents of the project, in the order of its list.
    QList<QPointer<TMDIChild>> documents;
    for (int item = 0; item < GestionFrm->Count(); ++item) {
        const QString path = files::CleanProjectPath(GestionFrm->ItemPath(item));
        for (int i = 0; i < MDIChildCount(); ++i) {
            TMDIChild *child = MDIChildren(i);
            if (child && files::CleanProjectPath(child->Caption()) == path && !documents.contains(child))
                documents.append(child);
        }
    }
    if (documents.isEmpty())
        return true;
    if (MessageBox(LoadStr(84) + u' ' + ProjectQuestionName(ProjectFileName), LoadStr(5000), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return true;
    // Each document goes through its own close, which lets the user save
    // its changes; Cancel there keeps it and the rest open.
    for (const QPointer<TMDIChild> &child : std::as_const(documents)) {
        if (!child)
            continue;
        SelectDocument(child);
        if (ActiveMDIChild() != child || !CloseActiveDocument())
            return false;
    }
    if (TMDIChild *active = ActiveMDIChild())
        SelectDocument(active);
    ApplyMargins();
    UpdateCommandStates();
    return true;
}

void TMainForm::SelectDocument(TMDIChild *Child)
{
    if (!Child)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(Child->parentWidget())) {
        MDIClient->setActiveSubWindow(sub);
        sub->showMaximized();
    }
    if (Child->Tag >= 0 && Child->Tag < TabSet2->count() && TabSet2->currentIndex() != Child->Tag)
        TabSet2->setCurrentIndex(Child->Tag);
}

bool TMainForm::OpenProjectDocument(const QString &FileName)
{
    // 1.
    if (!isEnabled())
        return true;
    // 2. A document open under that very path comes to the front.
    for (int i = 0; i < MDIChildCount(); ++i) {
        TMDIChild *child = MDIChildren(i);
        if (child && child->Caption() == FileName) {
            if (child->Tag >= 0 && child->Tag < TabSet2->count()) {
                TabSet2->setCurrentIndex(child->Tag);
                TabSet2Change(this);
            }
            return true;
        }
    }
    // 3.
    if (!FileCanBeRead(FileName)) {
        MessageBox(u'[' + FileName + u']' + LoadStr(11), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    // 4. Opening a file of the project changes neither the project nor the
    // folder the file dialog starts in. A file that cannot be taken (told by
    // the open) lets the caller go on with its next file.
    const bool projectModified = ProjectModified;
    const QString lastFolder = LastFolder;
    OpenDocument(FileName);
    ProjectModified = projectModified;
    LastFolder = lastFolder;
    UpdateCommandStates();
    return !Closing;
}

// ----- Commands ------------------------------------------------------------------------------

void TMainForm::NouveauProjet1Click(QObject *Sender)
{
    // 1. and 2.
    if (!QuerySaveProject(Sender) || !CloseProjectDocuments())
        return;
    InitialiseValeursDuProjet();
    // 3. to 5.
    TGestionFrm *manager = ProjectManager();
    WaitCursor wait;
    manager->Clear();
    ProjectFileName.clear();
    ProjectModified = true;
    ProjectOpen = true;
    manager->UpdateStatusText();
    manager->show();
    UpdateCommandStates();
}

void TMainForm::OuvrirProjet1Click(QObject *Sender)
{
    QString name;
    if (!ExecuteFileDialog(10, QString(), name) || name.isEmpty())
        return;
    if (!QuerySaveProject(Sender) || !CloseProjectDocuments())
        return;
    LoadProject(name);
}

void TMainForm::P4Click(QObject *Sender)
{
    const auto *item = qobject_cast<QAction *>(Sender);
    if (!item)
        return;
    const QString path = app::RecentPath(item->text());
    if (path.isEmpty() || !QuerySaveProject(Sender) || !CloseProjectDocuments())
        return;
    LoadProject(path);
}

void TMainForm::SauvegarderProjet1Click(QObject *Sender)
{
    if (!ProjectOpen)
        return;
    // 1.
    if (ProjectFileName.isEmpty()) {
        SauvegarderProjetcomme1Click(Sender);
        return;
    }
    // 2. A project file that could not be written leaves the project
    // modified, and none of its documents is saved.
    if (!WriteProjectFile())
        return;
    // 3.
    if (MDIChildCount() > 0 && GestionFrm && GestionFrm->Count() > 0) {
        const QString mainFile = ProjectMainFile();
        WaitCursor wait;
        for (int i = 0; i < MDIChildCount(); ++i) {
            TMDIChild *child = MDIChildren(i);
            if (!child || GestionFrm->IndexOfPath(child->Caption()) < 0)
                continue;
            if (child->Memo1->Modified() || (!mainFile.isEmpty() && child->Caption() == mainFile))
                SaveDocument(i);
        }
    }
    // 4.
    ProjectModified = false;
    UpdateCommandStates();
}

void TMainForm::SauvegarderProjetcomme1Click(QObject *Sender)
{
    if (!ProjectOpen)
        return;
    // 1.
    QString name;
    const QString proposed =
        ProjectFileName.isEmpty() ? LoadStr(925) : files::ProjectNameOf(files::CleanProjectPath(ProjectFileName));
    if (!ExecuteFileDialog(4, proposed, name) || name.isEmpty())
        return;
    name = files::CleanProjectPath(QFileInfo(name).absoluteFilePath());
    // 2.
    if (QFileInfo::exists(name)
        && MessageBox(LoadStr(2) + u'[' + files::ProjectNameOf(name) + QStringLiteral("]?"), LoadStr(5000),
                      MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    // 3. The new name holds only once the project is written under it.
    const QString oldName = ProjectFileName;
    ProjectFileName = name;
    if (!WriteProjectFile()) {
        ProjectFileName = oldName;
        return;
    }
    if (GestionFrm)
        GestionFrm->UpdateStatusText();
    AddRecentProject(name);
    SauvegarderProjet1Click(Sender);
}

void TMainForm::FermerProjet1Click(QObject *Sender)
{
    if (!QuerySaveProject(Sender) || !CloseProjectDocuments())
        return;
    InitialiseValeursDuProjet();
    if (GestionFrm) {
        GestionFrm->hide();
        delete GestionFrm;
        GestionFrm = nullptr;
    }
    UpdateCommandStates();
}

void TMainForm::Gestionnairedeprojet1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!GestionFrm)
        return;
    GestionFrm->setVisible(!GestionFrm->isVisible());
}

void TMainForm::Ou1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!GestionFrm)
        return;
    // 1.
    if (GestionFrm->Count() == 0) {
        MessageBox(LoadStr(107), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 2. The list may change (or the project close) while the files load.
    const QStringList paths = GestionFrm->ItemPaths();
    OpeningProjectFiles = true;
    for (const QString &path : paths) {
        if (QFileInfo(path).isFile() && !OpenProjectDocument(path))
            break;
        if (CancelRequested) {
            CancelRequested = false;
            break;
        }
        if (Closing)
            break;
    }
    OpeningProjectFiles = false;
    UpdateCommandStates();
}

void TMainForm::Ajouterauprojet1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child || !ProjectOpen)
        return;
    const QString path = files::CleanProjectPath(child->Caption());
    // 1.
    if (!IsAcceptedType(path)) {
        MessageBox(LoadStr(53), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 2. and 3.
    TGestionFrm *manager = ProjectManager();
    manager->AddFile(files::ProjectNameOf(path), files::ProjectFolderOf(path), GetFileSize(path), ProjectFileDateText(path));
    manager->UpdateStatusText();
    UpdateCommandStates();
}

void TMainForm::Enleverduprojet1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    const QString path = child->Caption();
    const int index = GestionFrm ? GestionFrm->IndexOfPath(path) : -1;
    if (index < 0) {
        MessageBox(u'[' + path + u']' + LoadStr(66), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    GestionFrm->RemoveFile(index);
}
