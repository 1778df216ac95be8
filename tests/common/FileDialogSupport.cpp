/*
 * Builds the handlers that answer the program's file dialog in place of a user, and helpers that
 * read or select its list. A handler is made ahead of time and runs later, when the dialog is up;
 * its return value is the modal result. Also writes a GIF by hand from raw LZW codes.
 */
#include "FileDialogSupport.h"

#include "GifEncoder.h"

#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QTest>
#include <QToolButton>

std::function<int(QDialog *)> ChooseInFileDialog(const QString &Folder, const QString &Name,
                                                 std::function<void(QDialog *)> Touch)
{
    return [Folder, Name, Touch](QDialog *Dialog) {
        auto *form = qobject_cast<TFileManFrm *>(Dialog);
        if (!form)
            return int(platform::mrCancel);
        // setChecked does not emit clicked, so the panels are brought up to date by an explicit
        // call.
        if (!form->PreviewSpdBtn->isChecked()) {
            form->PreviewSpdBtn->setChecked(true);
            form->UpdateViewPanels();
        }
        form->FolderCombo->Folder()->SetPath(Folder);
        TShellList *list = form->FilesListView;
        const int row = list->IndexOfName(Name);
        // A name the list does not hold cancels the dialog, so the caller sees a refusal and not a
        // wrong file.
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

std::function<int(QDialog *)> NoteFolderAndChoose(QStringList &Shown, const QString &Name)
{
    // Shown is held by reference and must outlive the handler; Name is copied.
    return [&Shown, Name](QDialog *Dialog) {
        auto *form = static_cast<TFileManFrm *>(Dialog);
        Shown << form->FilesListView->CurrentPath();
        if (Name.isEmpty())
            return int(platform::mrCancel);
        form->FileNameCombo->setEditText(Name);
        form->OKBtnClick(form->OKBtn);
        return form->result();
    };
}

QStringList ListedNames(TFileManFrm &Form)
{
    QStringList names;
    for (int r = 0; r < Form.FilesListView->ShellModel()->Count(); ++r)
        names << Form.FilesListView->ItemShellData(r)->FileName();
    names.sort();
    return names;
}

void ClickSelect(TFileManFrm &Form, const QStringList &Names)
{
    TShellList *list = Form.FilesListView;
    list->selectionModel()->clearSelection();
    for (const QString &name : Names) {
        const int row = list->IndexOfName(name);
        // On failure this returns from ClickSelect only; the calling test is marked failed but
        // runs on.
        QVERIFY2(row >= 0, qPrintable(name));
        const QModelIndex index = list->ShellModel()->index(row, 0);
        list->selectionModel()->select(index, QItemSelectionModel::Select);
        // NoUpdate moves the current item without touching the selection built so far.
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

QByteArray ClearedGif(int Width, int Height)
{
    QByteArray b("GIF89a");
    const auto word = [&](int v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    word(Width);
    word(Height);
    b.append(char(0x80)).append('\0').append('\0');
    b.append("\0\0\0\xFF\xFF\xFF", 6);
    b.append(',');
    word(0);
    word(0);
    word(Width);
    word(Height);
    b.append('\0');
    b.append(char(2));
    std::vector<std::pair<int, int>> codes;
    // With a code size of 2, 4 is the clear code and 5 the end code. Four pixels give 4 0 0 4 0 0
    // 5, which is 21 bits or 3 bytes; the clears come before the width would grow past three bits.
    for (int i = 0; i < Width * Height; ++i) {
        if (i % 2 == 0)
            codes.emplace_back(4, 3);
        codes.emplace_back(0, 3);
    }
    codes.emplace_back(5, 3);
    b.append(gifenc::SubBlocks(gifenc::PackCodes(codes)));
    b.append(';');
    return b;
}
