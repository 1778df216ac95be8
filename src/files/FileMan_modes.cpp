// The file dialog's modes: their file types, captions and folders, the names
// the save modes complete, answers scripted by tests, and files dragged from
// the list onto the main window.

#include "files/FileMan.h"

#include "app/AcceptedTypes.h"
#include "app/main.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>

#include <algorithm>

namespace {

using M = TFileManFrm::ModeInfo;
// Indexed directly by the mode number, so the order of the rows matters: CompleteSaveName tests
// for modes 3, 4 and 15, which are the rows captioned "Save As...". A row added or removed also
// changes the bound 16 that ModeOf checks.
const M kModes[16] = {
    {3000, 0, true, false, false, 2026, "Open File(s)", M::Documents, M::Documents, 86},
    {3000, 0, false, false, false, 2026, "Open File(s)", M::Documents, M::Documents, 86},
    {3005, 0, false, false, false, 2026, "Open File(s)", M::None, M::Documents, 86},
    {3000, 0, false, true, false, 7600, "Save As...", M::Documents, M::Documents, 162},
    {3007, 0, false, true, false, 7600, "Save As...", M::Documents, M::Documents, 162},
    {3003, 0, false, false, false, 2026, "Open a graphic file", M::Resources, M::Resources, 86},
    {3002, 0, false, false, false, 2026, "Open File(s)", M::Resources, M::Resources, 86},
    {3001, 0, false, false, false, 2026, "Open File(s)", M::Resources, M::Resources, 86},
    {3004, 0, false, false, false, 2026, "Open File(s)", M::Resources, M::Resources, 86},
    {3006, 0, false, false, false, 2026, "Open File(s)", M::Documents, M::Documents, 86},
    {3007, 0, false, false, false, 2026, "Open File(s)", M::Documents, M::Documents, 86},
    {3008, 0, false, false, false, 2026, "Open File(s)", M::Documents, M::Documents, 86},
    {3009, 3003, true, false, true, 7597, "File Manager", M::None, M::Documents, 350},
    {3009, 3003, false, false, true, 2026, "Open File(s)", M::None, M::Documents, 86},
    {3010, 0, false, false, false, 2026, "Open File(s)", M::None, M::Documents, 86},
    {3010, 0, false, true, false, 7600, "Save As...", M::Documents, M::Documents, 162},
};
// Stands in for every number outside 0 to 15. Its filter is 0, for which ModeFilter gives an empty
// string.
const M kNoMode = {0, 0, false, false, false, 2026, "Open File(s)", M::None, M::Documents, 86};

} // namespace

// Returns a reference to a constant table entry, so callers may keep it, and no mode number,
// negative ones included, reads outside the table.
const TFileManFrm::ModeInfo &TFileManFrm::ModeOf(int Mode)
{
    return Mode >= 0 && Mode < 16 ? kModes[Mode] : kNoMode;
}

// Gives descriptions and masks in turn, parted by bars, which is the form SplitFilter takes apart.
// A mode with a second filter gets its pairs after those of the first: mode 12 joins strings 3009
// and 3003.
QString TFileManFrm::ModeFilter(int Mode)
{
    const ModeInfo &m = ModeOf(Mode);
    if (m.filter == 0)
        return QString();
    QString f = platform::LoadStr(m.filter);
    if (m.filter2)
        f += u'|' + platform::LoadStr(m.filter2);
    return f;
}

// Keeps the two lists equally long, so that one index finds a description and its mask:
// "Pages|*.htm|All|*.*" gives "Pages", "All" and "*.htm", "*.*". Whatever the lists held before is
// dropped, even for an empty filter.
void TFileManFrm::SplitFilter(const QString &Filter, QStringList &Descriptions, QStringList &Masks)
{
    Descriptions.clear();
    Masks.clear();
    if (Filter.isEmpty())
        return;
    const QStringList parts = Filter.split(u'|');
    // A last description without a mask is left out: with three parts, the round at 2 fails
    // because 3 is not below 3.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        Descriptions << parts.at(i);
        Masks << parts.at(i + 1);
    }
}

// Returns the full path to save to, or an empty string when there is no usable name. In mode 3
// with type 2, "notes" in /home/a becomes /home/a/notes.htm.
QString TFileManFrm::CompleteSaveName(int Mode, const QString &Name, const QString &Folder, int TypeIndex)
{
    QString name = Name.trimmed();
    const QString fileName = QFileInfo(name).fileName();
    const QString suffix = fileName.contains(u'.') ? fileName.mid(fileName.lastIndexOf(u'.')) : QString();
    // Refuses a name ending in a slash, whose file part is empty, and one that is nothing but a
    // suffix, such as ".css".
    if (fileName.isEmpty() || fileName == suffix)
        return QString();
    // A full path is taken whole; any other name is read from the folder.
    if (QDir::isRelativePath(name))
        name = QDir::cleanPath(QDir(Folder).filePath(name));
    // A suffix the user typed is kept, whatever it is: "notes.v2" gets nothing added, and a lone
    // dot at the end counts as a suffix too.
    if (suffix.isEmpty()) {
        if (Mode == 4) {
            name += QStringLiteral(".proj");
        } else if (Mode == 15) {
            name += QStringLiteral(".css");
        } else if (Mode == 3) {
            static const char *const ext[] = {".html", ".html", ".htm", ".shtml", ".css", ".asp", ".cfm"};
            // The index picks the extension by its place in the array, so the array must follow
            // the order of the mode's file types. Outside 0 to 6 the name stays without one.
            if (TypeIndex >= 0 && TypeIndex < 7)
                name += QLatin1String(ext[TypeIndex]);
        }
    }
    return name;
}

// The type is chosen before the folder is set, and the filter is applied last, when both are in
// place. An index out of range keeps the present type.
void TFileManFrm::StartIn(const QString &Folder, int FileType)
{
    if (FileType >= 0 && FileType < FileTypeCombo->count())
        FileTypeCombo->setCurrentIndex(FileType);
    if (NamesFolder(Folder)) {
        StartFolder = QDir::cleanPath(QFileInfo(Folder).absoluteFilePath());
        CurrentFolder = StartFolder;
        FolderCombo->Folder()->SetPath(StartFolder);
    }
    ApplyFileFilter(true);
}

// Plays the user's part: each round takes one answer, enters it through the same handlers as
// typing and clicking, and asks again unless the dialog ended with mrOk.
int TFileManFrm::AnswerFromScript(platform::DialogScript &Script)
{
    using namespace platform;
    for (;;) {
        DialogRequest request;
        request.kind = DialogRequest::File;
        request.text = QString::number(Mode);
        request.caption = FileNameCombo->currentText();
        request.value = FilesListView->CurrentPath();
        DialogAnswer answer;
        // This is the way out of the loop when no answer is accepted: a script with nothing left
        // to give, or button 0, cancels.
        if (!Script.take(request, answer) || answer.button == 0)
            return mrCancel;
        const QStringList paths = answer.value.toStringList();
        // Clears the outcome of an earlier round, so that the test at the end sees only what this
        // answer led to.
        setResult(mrNone);
        if (IsSaveMode() || paths.isEmpty()) {
            // An empty list gives an empty name here, where first() would need at least one
            // element.
            FileNameCombo->setEditText(paths.value(0));
            OKBtnClick(OKBtn);
        } else {
            // The list goes to the first file's folder and selects the files
            // it shows there.
            const QFileInfo first(paths.first());
            if (first.isAbsolute() && QFileInfo(first.absolutePath()).isDir() &&
                QDir(first.absolutePath()) != QDir(FilesListView->CurrentPath()))
                FolderCombo->Folder()->SetPath(QDir::cleanPath(first.absolutePath()));
            FilesListView->FinishFill();
            // Files the chosen type hides are shown as a user would: by
            // choosing the type that lists every file, when the mode has one.
            for (const QString &path : paths) {
                const QFileInfo info(path);
                if (QDir(info.absolutePath()) != QDir(FilesListView->CurrentPath()) ||
                    FilesListView->IndexOfName(info.fileName()) >= 0 || !info.exists())
                    continue;
                for (int type = 0; type < TypeMasks.size(); ++type) {
                    const QString masks = TypeMasks.at(type);
                    // "*.*" counts anywhere in a list of masks, but a bare "*" only when it is the
                    // whole mask, since "*.htm" holds a star as well.
                    if (type != FileTypeCombo->currentIndex() &&
                        (masks.contains(QLatin1String("*.*")) || masks.trimmed() == QLatin1String("*"))) {
                        FileTypeCombo->setCurrentIndex(type);
                        FileTypeComboChange(FileTypeCombo);
                        break;
                    }
                }
                // One hidden file is enough to decide, as the type applies to the whole list.
                break;
            }
            QItemSelectionModel *selection = FilesListView->selectionModel();
            selection->clearSelection();
            bool selected = false;
            for (const QString &path : paths) {
                const QFileInfo info(path);
                if (QDir(info.absolutePath()) != QDir(FilesListView->CurrentPath()))
                    continue;
                const int row = FilesListView->IndexOfName(info.fileName());
                if (row < 0)
                    continue;
                // Select adds the row to those already chosen, so the files build up one by one;
                // the selection was cleared once before the loop.
                selection->select(FilesListView->ShellModel()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
                selected = true;
            }
            if (selected) {
                OKBtnClick(OKBtn);
            } else {
                // Not in the list (another type, or hidden): typed in whole,
                // which opens an existing file at once.
                FileNameCombo->setEditText(paths.first());
                FileNameComboEnter();
            }
        }
        if (result() == mrOk)
            return mrOk;
    }
}

// Selected cells are reported one by one, so a row with several columns can turn up repeatedly.
// Sorting comes first because unique only removes neighbours: 4, 1, 4 becomes 1, 4, 4 and then 1,
// 4.
QList<int> TFileManFrm::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : FilesListView->selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TFileManFrm::ListDragStarted()
{
    DraggingFiles = true;
}

void TFileManFrm::ListDragEnded(bool Accepted)
{
    const bool dragging = DraggingFiles;
    // Cleared before the early returns, so that no way out leaves a finished drag marked as
    // running.
    DraggingFiles = false;
    if (Accepted || !dragging || !MainForm)
        return;
    // The modal form keeps the main window from taking the drop itself: a
    // drag that ends over it opens the dragged items there, once the drag
    // has returned.
    QWidget *under = QApplication::widgetAt(QCursor::pos());
    // The pointer may be over any child of the main window, hence the comparison of top-level
    // windows; over no widget of this program there is nothing to compare.
    if (!under || under->window() != MainForm)
        return;
    const QPoint at = MainForm->mapFromGlobal(QCursor::pos());
    MainForm->PostDragDrop(FilesListView, at.x(), at.y());
}
