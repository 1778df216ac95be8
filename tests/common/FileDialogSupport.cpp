#include "FileDialogSupport.h"

#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QToolButton>

std::function<int(QDialog *)> ChooseInFileDialog(const QString &Folder, const QString &Name,
                                                 std::function<void(QDialog *)> Touch)
{
    return [Folder, Name, Touch](QDialog *Dialog) {
        auto *form = qobject_cast<TFileManFrm *>(Dialog);
        if (!form)
            return int(platform::mrCancel);
        if (!form->PreviewSpdBtn->isChecked()) {
            form->PreviewSpdBtn->setChecked(true);
            form->UpdateViewPanels();
        }
        form->FolderCombo->Folder()->SetPath(Folder);
        TShellList *list = form->FilesListView;
        const int row = list->IndexOfName(Name);
        if (row < 0)
            return int(platform::mrCancel);
        list->selectionModel()->clearSelection();
        list->selectionModel()->select(list->ShellModel()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (Touch)
            Touch(Dialog);
        form->FileNameCombo->setEditText(QDir(Folder).filePath(Name));
        return int(platform::mrOk);
    };
}
