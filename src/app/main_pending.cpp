// Routines that the commands of this window call, whose own concerns are
// built later. Each does nothing visible and reports nothing as done.

#include "app/main.h"

#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QFileInfo>

bool TMainForm::IsProjectDocument(const QString &FileName)
{
    Q_UNUSED(FileName);
    return false;
}

bool TMainForm::ProjectContainsFile(const QString &FileName)
{
    // The project's list comes with the project manager; without it no
    // document belongs to a project.
    Q_UNUSED(FileName);
    return false;
}

int TMainForm::ProjectFileCount() { return 0; }

QString TMainForm::ProjectMainFile()
{
    // The project's files come with the project manager.
    return QString();
}

bool TMainForm::QuerySaveProject(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ProjectModified)
        return true;
    // A modified project can only come with the project commands; until
    // then its save is never reported as done.
    const QString name = ProjectFileName.isEmpty() ? QStringLiteral("sans nom") : QFileInfo(ProjectFileName).fileName();
    switch (platform::MessageBox(platform::LoadStr(7) + QStringLiteral("[") + name + QStringLiteral("]?"),
                                 platform::LoadStr(5000), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION)) {
    case platform::IDNO:
        return true;
    case platform::IDYES:
        RunHandler(QStringLiteral("SauvegarderProjet1Click"), Sender);
        return !ProjectModified && !ProjectFileName.isEmpty();
    default:
        return false;
    }
}

bool TMainForm::OpenProjectDocument(const QString &FileName)
{
    // Opened as any document; the project keeps its state and the folder
    // of the last document stays.
    const bool modified = ProjectModified;
    const QString folder = LastFolder;
    OpenDocument(FileName);
    ProjectModified = modified;
    LastFolder = folder;
    return !Closing;
}
