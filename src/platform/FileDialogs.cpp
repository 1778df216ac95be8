/*
 * Turns a mode number into a row of settings, and that row into a file question and its answer.
 * AskFileNames takes the answer from the active DialogScript when there is one, without building a
 * dialog, and otherwise runs a QFileDialog set up from the row. Both routes pass save names
 * through CompleteSaveName and ask again when it returns an empty name. The filter text of a mode
 * is loaded from the string table, split into pairs and rebuilt in Qt's form. A cancelled question
 * returns a default answer, with ok false and no files.
 */
#include "platform/FileDialogs.h"

#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

namespace {
using F = FileModeInfo;
// The mode number is the index, so the order of the rows must not change. AskFileNames does not
// read the two folder columns at the end: the start folder reaches it in the request.
const FileModeInfo kModes[16] = {
    {3000, 0, true, false, false, 2026, "Open File(s)", F::Documents, F::Documents},
    {3000, 0, false, false, false, 2026, "Open File(s)", F::Documents, F::Documents},
    {3005, 0, false, false, false, 2026, "Open File(s)", F::None, F::Documents},
    {3000, 0, false, true, false, 7600, "Save As...", F::Documents, F::Documents},
    {3007, 0, false, true, false, 7600, "Save As...", F::Documents, F::Documents},
    {3003, 0, false, false, false, 2026, "Open a graphic file", F::Resources, F::Resources},
    {3002, 0, false, false, false, 2026, "Open File(s)", F::Resources, F::Resources},
    {3001, 0, false, false, false, 2026, "Open File(s)", F::Resources, F::Resources},
    {3004, 0, false, false, false, 2026, "Open File(s)", F::Resources, F::Resources},
    {3006, 0, false, false, false, 2026, "Open File(s)", F::Documents, F::Documents},
    {3007, 0, false, false, false, 2026, "Open File(s)", F::Documents, F::Documents},
    {3008, 0, false, false, false, 2026, "Open File(s)", F::Documents, F::Documents},
    {3009, 3003, true, false, true, 7597, "File Manager", F::None, F::Documents},
    {3009, 3003, false, false, true, 2026, "Open File(s)", F::None, F::Documents},
    {3010, 0, false, false, false, 2026, "Open File(s)", F::None, F::Documents},
    {3010, 0, false, true, false, 7600, "Save As...", F::Documents, F::Documents},
};
// Stands in for a mode outside 0..15: one existing file is opened, with no type list.
const FileModeInfo kNoMode = {0, 0, false, false, false, 2026, "Open File(s)", F::None, F::Documents};

// The type list in the form the file chooser reads: "desc (masks)".
QStringList QtFilters(int Mode)
{
    // QFileDialog separates masks by spaces, so "Pages|*.htm;*.html" becomes "Pages (*.htm
    // *.html)". The order of the types is kept, which lets an index into this list serve as
    // CompleteSaveName's TypeIndex.
    QStringList desc, masks, out;
    SplitFilter(ModeFilter(Mode), desc, masks);
    for (qsizetype i = 0; i < desc.size(); ++i) {
        QString m = masks.at(i);
        m.replace(u';', u' ');
        out << desc.at(i).trimmed() + QStringLiteral(" (") + m + u')';
    }
    return out;
}
} // namespace

const FileModeInfo &FileMode(int Mode)
{
    return Mode >= 0 && Mode < 16 ? kModes[Mode] : kNoMode;
}

QString ModeFilter(int Mode)
{
    const FileModeInfo &m = FileMode(Mode);
    if (m.filter == 0)
        return QString();
    // Two lists join into one run of pairs: "A|*.a" and "B|*.b" give "A|*.a|B|*.b". The first list
    // must hold complete pairs, or the descriptions and masks of the second would change places.
    QString f = LoadStr(m.filter);
    if (m.filter2)
        f += u'|' + LoadStr(m.filter2);
    return f;
}

void SplitFilter(const QString &Filter, QStringList &Descriptions, QStringList &Masks)
{
    Descriptions.clear();
    Masks.clear();
    if (Filter.isEmpty())
        return;
    const QStringList parts = Filter.split(u'|');
    // With "A|*.a|B" there are three parts: the pair at 0 is taken, and at 2 the test 3 < 3 fails,
    // so B is left out. Both lists therefore have equal length, which QtFilters needs when it
    // indexes them together.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        Descriptions << parts.at(i);
        Masks << parts.at(i + 1);
    }
}

QString CompleteSaveName(int Mode, const QString &Name, const QString &Folder, int TypeIndex)
{
    QString name = Name.trimmed();
    const QString fileName = QFileInfo(name).fileName();
    // The suffix starts at the last dot and includes it: "a.b.html" gives ".html". For ".css" it
    // equals the whole file name, which is then rejected, as is a path ending in a slash, whose
    // file name is empty.
    const QString suffix = fileName.contains(u'.') ? fileName.mid(fileName.lastIndexOf(u'.')) : QString();
    if (fileName.isEmpty() || fileName == suffix)
        return QString();
    // The name is taken whole: a full path as it is, any other from the
    // dialog's folder.
    if (QDir::isRelativePath(name))
        name = QDir::cleanPath(QDir(Folder).filePath(name));
    // Only a name without a dot is extended: "site" in mode 4 becomes "site.proj", while
    // "site.old" stays as typed.
    if (suffix.isEmpty()) {
        if (Mode == 4) {
            name += QStringLiteral(".proj");
        } else if (Mode == 15) {
            name += QStringLiteral(".css");
        } else if (Mode == 3) {
            // The order must match the type list of mode 3, since TypeIndex counts in that list.
            // An index outside 0..6, such as the -1 of a filter that was not found, adds nothing.
            static const char *const ext[] = {".html", ".html", ".htm", ".shtml", ".css", ".asp", ".cfm"};
            if (TypeIndex >= 0 && TypeIndex < 7)
                name += QLatin1String(ext[TypeIndex]);
        }
    }
    return name;
}

FileAnswer AskFileNames(const FileRequest &Request)
{
    FileAnswer answer;
    const FileModeInfo &mode = FileMode(Request.mode);
    if (DialogScript *s = DialogScript::active()) {
        DialogRequest r;
        r.kind = DialogRequest::File;
        r.text = QString::number(Request.mode);
        r.caption = Request.proposedName;
        r.value = Request.startFolder;
        DialogAnswer a;
        // A failed take or button 0 counts as Cancel.
        if (!s->take(r, a) || a.button == 0)
            return answer;
        answer.files = a.value.toStringList();
        if (mode.save && !answer.files.isEmpty()) {
            // The typed name is completed as the dialog's OK does, with the
            // first file type chosen; an invalid one keeps the dialog open
            // for the next answer.
            const QString name = CompleteSaveName(Request.mode, answer.files.first(), Request.startFolder, 0);
            if (name.isEmpty()) {
                MessageBox(QStringLiteral("Choose a valid filename to save."), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
                // The same request is asked again and takes another answer from the script; this
                // ends with a valid name, a failed take or button 0.
                return AskFileNames(Request);
            }
            answer.files = QStringList{name};
        }
        if (!mode.multi && answer.files.size() > 1)
            answer.files = answer.files.mid(0, 1);
        // Mode 12 may be accepted with no file at all; the folder then stays empty.
        answer.ok = !answer.files.isEmpty() || Request.mode == 12;
        if (!answer.files.isEmpty())
            answer.folder = QFileInfo(answer.files.first()).absolutePath();
        return answer;
    }

    // An open modal dialog comes first as the parent, so that the file dialog belongs to it and
    // not to a window it blocks.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QFileDialog dialog(parent, QString::fromLatin1(mode.caption));
    // Qt wants this option set before the other properties of the dialog, so it stays ahead of the
    // filters and labels.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const QStringList filters = QtFilters(Request.mode);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // A fileType out of range, the default -1 included, falls back to the mode's own choice:
        // the last type for modes 12 and 13, the first for the others.
        if (Request.fileType >= 0 && Request.fileType < filters.size())
            dialog.selectNameFilter(filters.at(Request.fileType));
        else
            dialog.selectNameFilter(mode.lastType ? filters.last() : filters.first());
    }
    // A remembered folder that is empty or no longer exists is replaced by the home folder.
    const QString start = QFileInfo(Request.startFolder).isDir() ? Request.startFolder : QDir::homePath();
    dialog.setDirectory(start);
    dialog.setLabelText(QFileDialog::Accept, LoadStr(mode.okCaption));
    if (mode.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true); // the caller asks
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(mode.multi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!Request.proposedName.isEmpty())
        dialog.selectFile(Request.proposedName);
    // The same dialog object is run again after a refused choice, until a choice is accepted or
    // the user cancels.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return answer;
        const QStringList chosen = dialog.selectedFiles();
        if (mode.save) {
            // Gives -1 when the mode has no filters.
            const int type = int(filters.indexOf(dialog.selectedNameFilter()));
            const QString typed = chosen.isEmpty() ? QString() : chosen.first();
            const QString folder = dialog.directory().absolutePath();
            const QString name = CompleteSaveName(Request.mode, typed, folder, type);
            if (name.isEmpty()) {
                MessageBox(QStringLiteral("Choose a valid filename to save."), LoadStr(5000),
                           MB_OK | MB_ICONEXCLAMATION);
                continue;
            }
            answer.files << name;
        } else {
            // Files only: a device, a pipe or a socket would be waited on or
            // read without end by whoever took it.
            QStringList refused;
            // Regular files are kept, and existing things that are neither file nor folder are
            // reported. Folders and missing paths are dropped without a message.
            for (const QString &f : chosen) {
                const QFileInfo info(f);
                if (info.isFile())
                    answer.files << f;
                else if (info.exists() && !info.isDir())
                    refused << f;
            }
            for (const QString &f : refused)
                MessageBox(u'[' + f + QStringLiteral("] is not a file but a device, a pipe or a socket: it cannot be opened."),
                           LoadStr(5000), MB_OK | MB_ICONINFORMATION);
            // One refused entry rejects the whole choice: with a page and a pipe selected, the
            // pipe is reported and the dialog returns. The list must be emptied first, or the page
            // would be added a second time in the next round.
            if (answer.files.isEmpty() || !refused.isEmpty()) {
                answer.files.clear();
                continue;
            }
        }
        answer.ok = true;
        // There is at least one file here, so first() is valid. The folder comes from that file
        // and can differ from the dialog's folder when a full path was typed.
        answer.folder = QFileInfo(answer.files.first()).absolutePath();
        return answer;
    }
}

} // namespace platform
