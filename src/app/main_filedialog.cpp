// Asking for files: the program's modes over the platform's file chooser.

#include "app/main.h"

#include "platform/FileDialogs.h"

bool TMainForm::ExecuteFileDialog(quint8 Mode, const QString &ProposedName, QStringList &Files)
{
    FileDialogMode = Mode;
    const platform::FileModeInfo &mode = platform::FileMode(Mode);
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

bool TMainForm::ExecuteFileDialog(quint8 Mode, const QString &ProposedName, QString &FileName)
{
    QStringList files;
    const bool ok = ExecuteFileDialog(Mode, ProposedName, files);
    FileName = files.value(0);
    return ok && !FileName.isEmpty();
}
