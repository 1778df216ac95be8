// Asking for files: the program's own file dialog in the mode a command needs,
// and items dragged from its list onto the main window.

#include "app/main.h"

#include "app/Childwin.h"

#include "files/FileMan.h"
#include "files/Gestion.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>


// Runs the dialog and gives the chosen names in Files, which is emptied first and so stays empty
// on cancel. Hooks.Prepare sees the form before it runs, Hooks.Read after it was accepted.
bool TMainForm::ExecuteFileDialog(quint8 Mode, const QString &ProposedName, QStringList &Files,
                                  const FileDialogHooks &Hooks)
{
    FileDialogMode = Mode;
    const TFileManFrm::ModeInfo &mode = TFileManFrm::ModeOf(Mode);
    Files.clear();
    // A browse button's dialog still open: the same form runs again.
    const bool reused = FileManFrm != nullptr;
    // A reused form has no constructor run to set it up, so its mode, folders and name list are
    // reset by hand before FormCreate. It belongs to the outer call, which is why the end of this
    // one leaves it alive.
    if (reused) {
        FileManFrm->Mode = Mode;
        FileManFrm->DocumentFolder = LastFolder;
        FileManFrm->ResourceFolder = LastResourceFolder;
        FileManFrm->FileNameCombo->clear();
        FileManFrm->FileNameCombo->setEditText(QString());
        FileManFrm->FormCreate();
    } else {
        FileManFrm = new TFileManFrm(this, Mode, LastFolder, LastResourceFolder);
    }
    TFileManFrm *form = FileManFrm;
    if (!ProposedName.isEmpty()) {
        form->FileNameCombo->setEditText(ProposedName);
        form->ApplyFileFilter(true);
    }
    // Comes after the proposed name and its filter, so the hook can still change both.
    if (Hooks.Prepare)
        Hooks.Prepare(*form);
    // A reused form may hold the result of its previous run.
    form->setResult(platform::mrNone);
    platform::DialogScript *script = platform::DialogScript::active();
    // An active script whose next entry is not modal answers in place of the user; otherwise the
    // dialog is shown.
    const bool ok = (script && !script->nextIsModal() ? form->AnswerFromScript(*script) : platform::ShowModal(form)) ==
                    platform::mrOk;
    if (ok) {
        // Mode 0 takes all entries of the name list, since several files can be chosen. The other
        // modes take the current text, except mode 12, which returns no name.
        if (Mode == 0) {
            for (int i = 0; i < form->FileNameCombo->count(); ++i)
                Files << form->FileNameCombo->itemText(i);
        } else if (Mode != 12 && !form->FileNameCombo->currentText().isEmpty()) {
            Files << form->FileNameCombo->currentText();
        }
        QString folder = form->CurrentFolder;
        // "/a/b/" is remembered as "/a/b", but the root "/" is kept whole.
        if (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        if (!folder.isEmpty()) {
            if (mode.remembers == TFileManFrm::ModeInfo::Documents)
                LastFolder = folder;
            else if (mode.remembers == TFileManFrm::ModeInfo::Resources)
                LastResourceFolder = folder;
        }
        // Must run before the form is deleted below.
        if (Hooks.Read)
            Hooks.Read(*form);
    }
    if (!reused) {
        delete FileManFrm;
        // OpenFromFolder and the drag handlers take a non-null pointer to mean that the dialog is
        // open.
        FileManFrm = nullptr;
    }
    // Mode 12 succeeds on acceptance alone; the others also need a name.
    return ok && (Mode == 12 || !Files.isEmpty());
}

TMainForm::FileDialogHooks TMainForm::FileDialogHooks::StartingIn(const QString &Folder, int FileType)
{
    FileDialogHooks hooks;
    // An empty folder leaves Prepare unset, so the dialog starts where it would without hooks. The
    // lambda holds copies because it runs after this function has returned.
    if (!Folder.isEmpty())
        hooks.Prepare = [Folder, FileType](TFileManFrm &Form) { Form.StartIn(Folder, FileType); };
    return hooks;
}

QString TMainForm::ActiveDocumentFolder() const
{
    const TMDIChild *child = ActiveMDIChild();
    if (!child)
        return QString();
    const QString caption = child->Caption();
    const qsizetype slash = caption.lastIndexOf(u'/');
    // "/a/b.htm" gives "/a", "/b.htm" gives "/", and an untitled caption without a slash gives an
    // empty string.
    return slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : caption.left(slash);
}

// For commands that need one file: the first name is taken. Mode 12 yields no names, so through
// this overload it returns false.
bool TMainForm::ExecuteFileDialog(quint8 Mode, const QString &ProposedName, QString &FileName,
                                  const FileDialogHooks &Hooks)
{
    QStringList files;
    const bool ok = ExecuteFileDialog(Mode, ProposedName, files, Hooks);
    FileName = files.value(0);
    return ok && !FileName.isEmpty();
}

void TMainForm::FormDragOver(QObject *Sender, QObject *Source, int X, int Y, bool &Accept)
{
    Q_UNUSED(Sender);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    Accept = Source && ((FileManFrm && Source == FileManFrm->FilesListView) ||
                        (GestionFrm && Source == GestionFrm->TreeView1));
}

void TMainForm::FormDragDrop(QObject *Sender, QObject *Source, int X, int Y)
{
    Q_UNUSED(Sender);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // The paths first, in list order: opening a document may change what
    // the list shows.
    QStringList paths;
    if (Source && FileManFrm && Source == FileManFrm->FilesListView) {
        for (const int row : FileManFrm->SelectedRows()) {
            QString path;
            FileManFrm->GetItemPath(row, path);
            paths << path;
        }
    } else if (Source && GestionFrm && Source == GestionFrm->TreeView1) {
        const QList<int> rows = GestionFrm->SelectedIndexes();
        // Walking the whole list puts the selection in list order: rows selected as 5, then 2 are
        // opened as 2, then 5.
        for (int i = 0; i < GestionFrm->Count(); ++i)
            if (rows.contains(i))
                paths << GestionFrm->ItemPath(i);
    } else {
        return;
    }
    for (const QString &path : std::as_const(paths)) {
        // An empty path is skipped, but a document that fails to open ends the batch.
        if (!path.isEmpty() && !OpenDocument(path))
            break;
        if (CancelRequested) {
            // Cleared here so that the interruption does not also stop the next batch.
            CancelRequested = false;
            break;
        }
    }
}

void TMainForm::PostDragDrop(QObject *Source, int X, int Y)
{
    // The drag's own objects (the drag, its data, the list's state) go when
    // the drag returns, and opening a document runs the event loop: the
    // items are opened after that, from the list as it is then.
    QMetaObject::invokeMethod(
        this,
        [this, source = QPointer<QObject>(Source), X, Y] {
            // The pointer turns null if the source is destroyed before the queued call runs, and
            // the drop is then dropped silently.
            if (source)
                FormDragDrop(this, source, X, Y);
        },
        Qt::QueuedConnection);
}
