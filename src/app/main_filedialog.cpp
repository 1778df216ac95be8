// Asking for files: the program's own file dialog in the mode a command needs.

#include "app/main.h"

#include "files/FileMan.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"

#include <QFileInfo>

bool TMainForm::ExecuteFileDialog(quint8 Mode, const QString &ProposedName, QStringList &Files)
{
    FileDialogMode = Mode;
    const platform::FileModeInfo &mode = platform::FileMode(Mode);
    Files.clear();
    TFileManFrm::ChosenDimensions.clear();
    TFileManFrm::ChosenPicture = QImage();
    if (platform::DialogScript *script = platform::DialogScript::active(); script && !script->nextIsModal()) {
        // A scripted file answer (the commands' own tests).
        platform::FileRequest request;
        request.mode = Mode;
        request.proposedName = ProposedName;
        request.startFolder = mode.startsIn == platform::FileModeInfo::Resources ? LastResourceFolder : LastFolder;
        const platform::FileAnswer answer = platform::AskFileNames(request);
        Files = answer.files;
        if (!answer.ok)
            return false;
        if (!answer.folder.isEmpty()) {
            if (mode.remembers == platform::FileModeInfo::Documents)
                LastFolder = answer.folder;
            else if (mode.remembers == platform::FileModeInfo::Resources)
                LastResourceFolder = answer.folder;
        }
        return true;
    }

    FileManFrm = new TFileManFrm(this, Mode, LastFolder, LastResourceFolder);
    if (!ProposedName.isEmpty()) {
        FileManFrm->FileNameCombo->setEditText(ProposedName);
        FileManFrm->ApplyFileFilter(true);
    }
    const bool ok = platform::ShowModal(FileManFrm) == platform::mrOk;
    if (ok) {
        if (Mode == 0) {
            for (int i = 0; i < FileManFrm->FileNameCombo->count(); ++i)
                Files << FileManFrm->FileNameCombo->itemText(i);
        } else if (Mode != 12 && !FileManFrm->FileNameCombo->currentText().isEmpty()) {
            Files << FileManFrm->FileNameCombo->currentText();
        }
        QString folder = FileManFrm->CurrentFolder;
        if (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        if (!folder.isEmpty()) {
            if (mode.remembers == platform::FileModeInfo::Documents)
                LastFolder = folder;
            else if (mode.remembers == platform::FileModeInfo::Resources)
                LastResourceFolder = folder;
        }
    }
    if (ok)
        FileManFrm->KeepPreviewOf(Files.value(0));
    delete FileManFrm;
    FileManFrm = nullptr;
    return ok && (Mode == 12 || !Files.isEmpty());
}

bool TMainForm::ExecuteFileDialog(quint8 Mode, const QString &ProposedName, QString &FileName)
{
    QStringList files;
    const bool ok = ExecuteFileDialog(Mode, ProposedName, files);
    FileName = files.value(0);
    return ok && !FileName.isEmpty();
}
