// The program's own open and save dialog: the form, its modes and its OK.

#include "files/FileMan.h"

#include "app/main.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"
#include "platform/shell/ShellNamespace.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

// Runs a dialog that picks files to open or a name to save under. The mode number decides which
// types are listed, whether several files may be chosen, and whether OK builds a save name or
// collects existing files. The typed pattern or the chosen type becomes lower-case masks, which
// the list's add-item callback tests as the list fills. OK, a double-click and Enter lead to
// shared acceptance code that leaves the result in FileNameCombo and closes with mrOk. NameTyped
// settles whether a typed name or the list selection counts, and FilterBusy blocks re-entry into
// filtering.
TFileManFrm *FileManFrm = nullptr;

// Walks name and mask together, and on a mismatch goes back to the last star and lets it swallow
// one more character. With "index.html" against "*.htm", the mask is used up at the final "l", the
// star is widened, no later dot is found and the result is false, so a mask must cover the whole
// name.
bool MatchesMask(const QString &Name, const QString &Mask)
{
    const qsizetype n = Name.size(), m = Mask.size();
    qsizetype i = 0, j = 0;
    qsizetype star = -1, resume = 0; // the last star met, and where its run ends
    while (i < n) {
        // A star of the mask is a star even where the name holds one.
        if (j < m && Mask.at(j) == u'*') {
            // The star is first taken as an empty run; resume marks the name position from which a
            // retry widens it.
            star = j++;
            resume = i;
        } else if (j < m && (Mask.at(j) == u'?' || Mask.at(j) == Name.at(i))) {
            ++i;
            ++j;
        } else if (star >= 0) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up here, so what is left of the mask may only be stars, which match nothing
    // at all: "a*" admits "a".
    while (j < m && Mask.at(j) == u'*')
        ++j;
    return j == m;
}

namespace {

// What a path names, asked through its own bytes (a name need not be
// UTF-8), its links followed: a broken link names nothing.
enum class PathKind { None, File, Folder };
// Whatever stat reaches that is not a folder counts as File, devices and sockets included. An
// empty path or a failed stat gives None, so callers may pass the empty result of TypedPath
// straight in.
PathKind KindOf(const QString &Path)
{
    struct stat st{};
    if (Path.isEmpty() || ::stat(platform::shell::EncodeFileName(Path).constData(), &st) != 0)
        return PathKind::None;
    return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::File;
}

bool HasWildcard(const QString &Text) { return Text.contains(u'*') || Text.contains(u'?'); }

// Catches Enter in the file-name box before the dialog's own key handling sees it. It is a child
// of the form, so the form pointer it keeps needs no separate ownership.
class FileManNameBox : public QObject
{
public:
    explicit FileManNameBox(TFileManFrm *Form) : QObject(Form), m_form(Form) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(Event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_form->FileNameComboEnter();
                // Returning true ends the key here, so one press cannot go on to the combo or to a
                // default button and be acted on twice.
                return true;
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    TFileManFrm *m_form;
};

} // namespace

// BuildForm has to come first, because FormCreate fills and reads the widgets it makes. FormCreate
// is separate so that a live form can be prepared again without building its controls twice.
TFileManFrm::TFileManFrm(QWidget *Parent, quint8 Mode, const QString &DocumentFolder, const QString &ResourceFolder)
    : QDialog(Parent), Mode(Mode), DocumentFolder(DocumentFolder), ResourceFolder(ResourceFolder)
{
    setObjectName(QStringLiteral("FileManFrm"));
    BuildForm();
    FormCreate();
}

TFileManFrm::~TFileManFrm() = default;

void TFileManFrm::BuildForm()
{
    auto *lookIn = new QLabel(QStringLiteral("Look in:"), this);
    FolderCombo = platform::MakeControl<TShellCombo>(this, "FolderCombo");
    FilesListView = platform::MakeControl<TShellList>(this, "FilesListView");
    UpOneLevelSpdBtn = platform::MakeControl<QToolButton>(this, "UpOneLevelSpdBtn");
    UpOneLevelSpdBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    UpOneLevelSpdBtn->setToolTip(QStringLiteral("Up One Level"));
    connect(UpOneLevelSpdBtn, &QToolButton::clicked, this, [this] { UpOneLevelSpdBtnClick(UpOneLevelSpdBtn); });
    FolderCombo->SetShellList(FilesListView);
    FolderCombo->setMinimumWidth(260);
    lookIn->setBuddy(FolderCombo);

    FileNameCombo = platform::MakeControl<QComboBox>(this, "FileNameCombo");
    FileNameCombo->setEditable(true);
    // In mode 0 the items of this box are the result, so the combo must not add typed text to them
    // by itself when Enter is pressed.
    FileNameCombo->setInsertPolicy(QComboBox::NoInsert);
    // Keys reach the box's editor directly or through the combo.
    auto *nameBox = new FileManNameBox(this);
    FileNameCombo->installEventFilter(nameBox);
    FileNameCombo->lineEdit()->installEventFilter(nameBox);
    FileTypeCombo = platform::MakeControl<QComboBox>(this, "FileTypeCombo");
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the type list in FormCreate does not run this handler.
    connect(FileTypeCombo, &QComboBox::activated, this, [this] { FileTypeComboChange(FileTypeCombo); });

    OKBtn = platform::MakeButton(this, "OKBtn", &TFileManFrm::OKBtnClick);
    OKBtn->setAutoDefault(false);
    CancelBtn = platform::MakeButton(this, "CancelBtn", &TFileManFrm::CancelBtnClick);
    CancelBtn->setText(QStringLiteral("Cancel"));
    CancelBtn->setAutoDefault(false);
    Button3 = platform::MakeButton(this, "Button3", &TFileManFrm::Button3Click);
    Button3->setText(QStringLiteral("&Help"));
    Button3->setAutoDefault(false);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));

    FilesListView->SetViewStyle(vsList);
    // Decides for each item whether the list shows it. Folders leave early and keep their
    // admission whatever the masks say, so the user can still walk through them.
    FilesListView->OnAddItem = [this](QObject *, const ShellFolder &Folder, const ItemIdList &, const ItemIdList &Item,
                                      quint32 Attribs, bool &AllowAdd) {
        if (!AllowAdd || (Attribs & platform::shell::SFGAO_FOLDER))
            return;
        const QByteArray path = Folder.ItemPath(Item);
        if (!Masks.isEmpty()) {
            // Lowered to agree with Masks, which ApplyFileFilter stores in lower case; MatchesMask
            // itself compares exactly.
            QString name = platform::shell::DecodeFileName(path.mid(path.lastIndexOf('/') + 1)).toLower();
            // A name such as "README" is tested as "readme.", which has the dot "*.*" asks for.
            if (!name.contains(u'.'))
                name += u'.'; // so that "*.*" admits a name without a dot
            AllowAdd = std::any_of(Masks.cbegin(), Masks.cend(), [&](const QString &m) { return MatchesMask(name, m); });
        }
        // The masks are tried first, so a file they reject is not put through the find criteria,
        // which may have to look inside it.
        AllowAdd = AllowAdd && MeetsFindCriteria(platform::shell::DecodeFileName(path));
    };
    FilesListView->OnDblClickOpen = [this](QObject *, bool &Handled) { ListDblClick(Handled); };
    FilesListView->OnFillComplete = [this](QObject *) { FillComplete(); };
    FilesListView->OnStartDrag = [this](QObject *) { ListDragStarted(); };
    FilesListView->OnEndDrag = [this](QObject *, bool Accepted) { ListDragEnded(Accepted); };
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(FilesListView->IconView()),
                                    static_cast<QAbstractItemView *>(FilesListView->ReportView())})
        connect(view, &QAbstractItemView::pressed, this, [this] { ListPressed(); });
    // The status bar counts the items shown and chosen as they change; a
    // choice in the list wins over a name typed before it.
    connect(FilesListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        NameTyped = false;
        UpdateStatus();
    });
    QAbstractItemModel *rows = FilesListView->ShellModel();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &TFileManFrm::UpdateStatus);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &TFileManFrm::UpdateStatus);
    connect(rows, &QAbstractItemModel::modelReset, this, &TFileManFrm::UpdateStatus);
    // textEdited reports only edits by the user; setEditText calls in this code do not raise the
    // flag, so a name the program puts in the box does not override the list selection.
    connect(FileNameCombo->lineEdit(), &QLineEdit::textEdited, this, [this] { NameTyped = true; });

    auto *top = new QHBoxLayout;
    top->addWidget(lookIn);
    top->addWidget(FolderCombo, 1);
    top->addWidget(UpOneLevelSpdBtn);
    auto *bottom = new QGridLayout;
    auto *nameLabel = new QLabel(QStringLiteral("File name:"), this);
    nameLabel->setBuddy(FileNameCombo);
    auto *typeLabel = new QLabel(QStringLiteral("Files of type:"), this);
    typeLabel->setBuddy(FileTypeCombo);
    bottom->addWidget(nameLabel, 0, 0);
    bottom->addWidget(FileNameCombo, 0, 1);
    bottom->addWidget(OKBtn, 0, 2);
    bottom->addWidget(typeLabel, 1, 0);
    bottom->addWidget(FileTypeCombo, 1, 1);
    bottom->addWidget(CancelBtn, 1, 2);
    bottom->addWidget(Button3, 2, 2);
    bottom->setColumnStretch(1, 1);
    // ViewsPanel, PropertiesPanel and FindPanel start out null and must exist before the layouts
    // below take them. BuildToolButtons also needs the top bar, which is already made.
    BuildViews();
    BuildFindPanel();
    BuildToolButtons(top);
    auto *middle = new QHBoxLayout;
    middle->addWidget(ViewsPanel, 2);
    middle->addWidget(FilesListView, 3);
    middle->addWidget(PropertiesPanel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle, 1);
    main->addLayout(bottom);
    main->addWidget(FindPanel);
    main->addWidget(StatusBar);
    setMinimumSize(540, 377);
    resize(640, 440);
}

// Resets the form to its mode in a fixed order: the type list, then the masks, then the start
// folder, and the folder is shown last so that the list is filtered by the new mode.
void TFileManFrm::FormCreate()
{
    // Keeps ApplyFileFilter from working on a half-built type list; it must be cleared again
    // before the call below, which would otherwise return at once.
    FilterBusy = true;
    Masks.clear();
    TypeMasks.clear();
    FileTypeCombo->clear();
    StartFolder.clear();
    CancelBtn->setVisible(true);
    SetupToolButtons();
    PreviewSpdBtn->setChecked(false);
    PropertiesSpdBtn->setChecked(false);
    // A mode of 16 or more gets no types and no remembered folder, so with an empty name box Masks
    // stays empty and the list takes files of any name.
    if (Mode < 16) {
        const ModeInfo &info = ModeOf(Mode);
        FilesListView->SetMultiSelect(info.multi);
        QStringList descriptions;
        SplitFilter(ModeFilter(Mode), descriptions, TypeMasks);
        FileTypeCombo->addItems(descriptions);
        // With five types, lastType picks index 4. An empty list gives no current type, which
        // ApplyFileFilter allows for.
        FileTypeCombo->setCurrentIndex(info.lastType ? int(descriptions.size()) - 1 : 0);
        OKBtn->setText(platform::LoadStr(info.okCaption));
        // A mode that starts in None gets the document folder as well; if that is empty, the
        // fallbacks further down choose.
        StartFolder = info.startsIn == ModeInfo::Resources ? ResourceFolder : DocumentFolder;
        setWindowTitle(QString::fromLatin1(info.caption));
        if (Mode == 12)
            CancelBtn->setVisible(false);
        if (Mode >= 5 && Mode <= 7)
            PreviewSpdBtn->setChecked(true);
        if ((Mode >= 5 && Mode <= 7) || Mode == 12)
            PropertiesSpdBtn->setChecked(true);
    }
    FilterBusy = false;
    // Only the masks are rebuilt here; filling the list now would be wasted, as its folder is not
    // set until the end.
    ApplyFileFilter(false);
    ResetFindPanel();
    ChosenPath = FileNameCombo->currentText();
    // Takes the folder of a proposed full path: "/home/u/a.html" gives "/home/u", and the minimum
    // of 1 keeps "/a.html" at "/" instead of an empty string.
    if (StartFolder.isEmpty() && ChosenPath.contains(u'/'))
        StartFolder = ChosenPath.left(std::max<qsizetype>(1, ChosenPath.lastIndexOf(u'/')));
    if (StartFolder.isEmpty())
        StartFolder = DefaultStartFolder();
    CurrentFolder = StartFolder;
    UpdateViewPanels();
    NameTyped = false;
    // A remembered folder may be gone by now, so it is checked before the combo is sent there.
    if (KindOf(CurrentFolder) == PathKind::Folder)
        FolderCombo->Folder()->SetPath(CurrentFolder);
    else
        FolderCombo->Folder()->SetPath(QString());
    // Typing starts in the file-name box, as in any file dialog.
    FileNameCombo->setFocus(Qt::OtherFocusReason);
}

// Turns one pattern text into Masks. The calls made on the way may lead back here, and FilterBusy
// makes such a nested call do nothing.
void TFileManFrm::ApplyFileFilter(bool Refresh)
{
    if (FilterBusy)
        return;
    FilterBusy = true;
    StatusBar->setText(QStringLiteral("Search for files..."));
    if (FolderTree)
        FolderTreeChange();
    UpdateViewPanels();
    QString pattern;
    const QString typed = FileNameCombo->currentText();
    // In an open mode typed text wins over the chosen type. In a save mode the box holds the name
    // to save under, which must not narrow the list, so the type is used.
    if (!typed.isEmpty() && !IsSaveMode())
        pattern = typed;
    else if (FileTypeCombo->currentIndex() >= 0)
        pattern = TypeMasks.value(FileTypeCombo->currentIndex());
    Masks.clear();
    // "*.HTM;;*.css" becomes "*.htm" and "*.css". An empty pattern leaves no masks, which the list
    // callback takes as no restriction.
    for (const QString &piece : pattern.split(u';', Qt::SkipEmptyParts))
        Masks << piece.toLower();
    if (Refresh)
        FilesListView->FillList();
    FilterBusy = false;
}

void TFileManFrm::GetItemPath(int Index, QString &Path) const
{
    TShListData *data = FilesListView->ItemShellData(Index);
    Path = data ? data->Path() : QString();
}

QString TFileManFrm::DefaultStartFolder()
{
    // Never the program's own folder, where pages would be lost at the next
    // update: the active document's folder, else the user's home folder.
    if (MainForm && MainForm->ActiveMDIChild()) {
        const QString document = MainForm->GetDocumentFileName();
        const qsizetype slash = document.lastIndexOf(u'/');
        // The slash is kept for the check so that "/index.html" tests "/" and not an empty path. A
        // document name without a slash, or one whose folder is gone, falls through to the home
        // folder.
        if (slash >= 0 && KindOf(document.left(slash + 1)) == PathKind::Folder)
            return slash == 0 ? QStringLiteral("/") : document.left(slash);
    }
    return QDir::homePath();
}

void TFileManFrm::FillComplete()
{
    UpdateStatus();
}

void TFileManFrm::UpdateStatus()
{
    ItemCount = FilesListView->ShellModel()->Count();
    // While the list is still filling, only the running count is shown; the selection is left out
    // until the fill is over.
    if (FilesListView->Filling()) {
        StatusBar->setText(QStringLiteral("Search for files... %1 %2").arg(ItemCount).arg(QStringLiteral("item(s) found")));
        return;
    }
    StatusBar->setText(QStringLiteral("%1 %2, %3 %4")
                           .arg(ItemCount)
                           .arg(QStringLiteral("item(s) found"))
                           .arg(SelectedRows().size())
                           .arg(QStringLiteral("selected")));
}

// In an open mode the new type replaces any typed pattern; in a save mode it changes the extension
// of the name in the box.
void TFileManFrm::FileTypeComboChange(QObject *)
{
    const QString text = FileNameCombo->currentText();
    FileNameCombo->lineEdit()->selectAll();
    // Keeps the typed text in the drop-down before it is replaced, once only.
    if (!text.isEmpty() && FileNameCombo->findText(text) < 0)
        FileNameCombo->addItem(text);
    const QString masks = TypeMasks.value(FileTypeCombo->currentIndex());
    if (!IsSaveMode()) {
        // The box must be emptied before filtering, since ApplyFileFilter prefers typed text and
        // would ignore the new type.
        FileNameCombo->setEditText(QString());
    } else if (!text.isEmpty()) {
        QString ext;
        // A single mask "*.css" gives ".css", while "*.*" gives nothing and leaves the name alone.
        // From a list the first mask counts: in "*.html;*.htm" the semicolon is at 6, so five
        // characters from position 1 give ".html".
        if (!masks.contains(u';')) {
            if (!masks.contains(QLatin1String(".*")) && masks.contains(u'.'))
                ext = masks.mid(masks.lastIndexOf(u'.'));
        } else {
            ext = masks.mid(1, masks.indexOf(u';') - 1);
        }
        if (!ext.isEmpty()) {
            const qsizetype slash = text.lastIndexOf(u'/');
            const qsizetype dot = text.lastIndexOf(u'.');
            // A dot counts as the start of an extension only after the last slash: "page.html"
            // becomes "page.css", but "/my.site/page" keeps its folder and becomes
            // "/my.site/page.css".
            const QString base = dot > slash ? text.left(dot) : text;
            FileNameCombo->setEditText(base + ext);
        }
    }
    // Compares with the masks in force, not with the previous type, so choosing the same type
    // again after a typed pattern still refills the list, while an unchanged filter costs nothing.
    if (masks.toLower() != Masks.join(u';'))
        ApplyFileFilter(true);
}

// Checks the input and closes the form only when there is a result. The early returns leave it
// open for another try, except where OpenTypedName has closed it itself.
void TFileManFrm::OKBtnClick(QObject *)
{
    CurrentFolder = FilesListView->CurrentPath();
    if (!CurrentFolder.isEmpty() && !CurrentFolder.endsWith(u'/'))
        CurrentFolder += u'/';
    // The browsing mode has no result to build, so it goes straight to entering the folder and
    // closing.
    if (Mode != 12) {
        if (IsSaveMode()) {
            const QString name = CompleteSaveName(Mode, FileNameCombo->currentText(), CurrentFolder,
                                                            FileTypeCombo->currentIndex());
            if (name.isEmpty()) {
                platform::MessageBox(QStringLiteral("Choose a valid filename to save."), platform::LoadStr(5000),
                                     platform::MB_OK | platform::MB_ICONEXCLAMATION);
                return;
            }
            FileNameCombo->setEditText(name);
        } else {
            // The chosen files, in list order; folders and virtual items are
            // skipped, and so is an item that names nothing (a broken link,
            // a file gone meanwhile). Whether a file can be read is its
            // reader's business.
            QStringList files;
            QString missing;
            int folderRow = -1;
            for (const int row : SelectedRows()) {
                QString path;
                GetItemPath(row, path);
                TShListData *data = FilesListView->ItemShellData(row);
                const PathKind kind = KindOf(path);
                // Only the first path that names nothing is kept, for the message shown if no file
                // turns up. An empty path belongs to a virtual item and is not reported.
                if (kind == PathKind::None && !path.isEmpty() && missing.isEmpty())
                    missing = path;
                if (folderRow < 0 && data && data->IsFolder())
                    folderRow = row;
                if (kind != PathKind::File)
                    continue;
                files << path;
                // Only mode 0 gives several files; the others stop at the first real file, even if
                // folders or missing items come before it.
                if (Mode != 0)
                    break;
            }
            // A name typed after the last choice in the list is what the
            // user asks for (so is one typed with nothing chosen).
            const QString typed = FileNameCombo->currentText();
            if (!typed.isEmpty() && (NameTyped || files.isEmpty())) {
                OpenTypedName(typed);
                // OpenTypedName settles the outcome, so going on would overwrite its result with
                // the list's files.
                return;
            }
            if (files.isEmpty()) {
                // With no file found, a missing item is reported before a chosen folder is opened.
                if (!missing.isEmpty()) {
                    SayMissing(missing);
                } else if (folderRow >= 0) {
                    // Nothing but folders chosen: Open goes into the first.
                    const QModelIndex folder = FilesListView->ShellModel()->index(folderRow, 0);
                    FilesListView->View()->selectionModel()->setCurrentIndex(
                        folder, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    FilesListView->OpenSelection();
                }
                return;
            }
            FileNameCombo->clear();
            if (Mode == 0)
                FileNameCombo->addItems(files);
            // Adding items to an empty editable combo makes the first one current and shows it, so
            // mode 0 has to empty the text again; callers tell its result by the items.
            FileNameCombo->setEditText(Mode == 0 ? QString() : files.first());
        }
    }
    EnterFolder(FilesListView->CurrentPath());
    done(platform::mrOk);
}

// Changes the working folder of the whole process, which relative paths are resolved against from
// then on. A failure is ignored and leaves the old folder in place.
void TFileManFrm::EnterFolder(const QString &Folder)
{
    if (!Folder.isEmpty())
        [[maybe_unused]] const int rc = ::chdir(platform::shell::EncodeFileName(Folder).constData());
}

// cleanPath works on the text alone: from "/home/u", "../a.html" gives "/home/a.html" without
// looking at the disk or following links. The empty result stands for a list folder that has no
// path.
QString TFileManFrm::TypedPath(const QString &Text) const
{
    if (Text.startsWith(u'/'))
        return QDir::cleanPath(Text);
    const QString folder = FilesListView->CurrentPath();
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder + u'/' + Text);
}

void TFileManFrm::SayMissing(const QString &Path)
{
    platform::MessageBox(u'[' + platform::shell::DisplayFileName(Path) + u']' + platform::LoadStr(11),
                         platform::LoadStr(5000), platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Closes the form only for an existing file; in the other cases it stays open, on the followed
// folder or pattern or after a message.
void TFileManFrm::OpenTypedName(const QString &Text)
{
    // A pattern or a folder is followed as "Search" follows it.
    const QString path = HasWildcard(Text) ? QString() : TypedPath(Text);
    const PathKind kind = KindOf(path);
    // The wildcard test is repeated because a pattern was given an empty path above, which KindOf
    // reports as None, just like a missing file.
    if (HasWildcard(Text) || kind == PathKind::Folder) {
        FindNowBtnClick(FindNowBtn);
        return;
    }
    if (kind == PathKind::File) {
        TakeTypedFile(path);
        return;
    }
    // Without a folder to complete the name from, the message shows the text as typed.
    SayMissing(path.isEmpty() ? Text : path);
}

void TFileManFrm::TakeTypedFile(const QString &Path)
{
    // Mode 0 gives its files in the items (not the typed history).
    if (Mode == 0) {
        FileNameCombo->clear();
        FileNameCombo->addItem(Path);
        FileNameCombo->setEditText(QString());
    } else {
        FileNameCombo->setEditText(Path);
    }
    // The folder remembered is the file's own.
    const qsizetype slash = Path.lastIndexOf(u'/');
    // Replaces the list's folder that OKBtnClick stored, since a typed path may lead elsewhere.
    // "/home/u/a.html" gives "/home/u/" and "/a.html" gives "/", both with the trailing slash
    // CurrentFolder carries.
    CurrentFolder = slash <= 0 ? QStringLiteral("/") : Path.left(slash + 1);
    EnterFolder(CurrentFolder);
    done(platform::mrOk);
}

void TFileManFrm::CancelBtnClick(QObject *)
{
    done(platform::mrCancel);
}

void TFileManFrm::Button3Click(QObject *)
{
    platform::ShowMoravelTopic(ModeOf(Mode).helpContext);
}

void TFileManFrm::UpOneLevelSpdBtnClick(QObject *)
{
    FolderCombo->GoUp(1);
}

// Leaving Handled untouched lets the list open the item itself, as it does for folders and in the
// browsing mode.
void TFileManFrm::ListDblClick(bool &Handled)
{
    if (Mode == 12)
        return;
    TShListData *data = FilesListView->SelectedShellData();
    if (data && data->IsFolder())
        return; // the list opens the folder
    // Claims the double-click before OK runs, so the list does not open the file as well.
    Handled = true;
    OKBtnClick(OKBtn);
}

bool TFileManFrm::ListEnterPressed()
{
    // While a label is being edited, Enter belongs to that editor and ends the renaming.
    if (FilesListView->IsEditing())
        return false;
    const QModelIndex focused = FilesListView->ItemFocused();
    TShListData *data = focused.isValid() ? FilesListView->ItemShellData(focused.row()) : nullptr;
    if (!data || data->IsFolder())
        return false; // the list enters a folder itself
    // A file: what a double-click does, OK with the files chosen (the
    // browsing mode leaves it to the list).
    if (Mode == 12) {
        FilesListView->OpenSelection();
    } else {
        ListPressed(); // a save mode takes the file's name, as a click gives it
        OKBtnClick(OKBtn);
    }
    return true;
}

// In a save mode a click on a file offers its name for reuse. Only the last part of the path goes
// in the box; CompleteSaveName puts the folder back at OK. Open modes read the selection instead.
void TFileManFrm::ListPressed()
{
    if (!IsSaveMode())
        return;
    TShListData *data = FilesListView->SelectedShellData();
    if (data && !data->IsFolder())
        FileNameCombo->setEditText(QFileInfo(data->Path()).fileName());
}

void TFileManFrm::FileNameComboEnter()
{
    const QString text = FileNameCombo->currentText();
    const bool wildcard = HasWildcard(text);
    // Text that is empty or has wildcards is not looked up on disk; both end in the search below
    // in any mode.
    const PathKind kind = text.isEmpty() || wildcard ? PathKind::None : KindOf(TypedPath(text));
    // A plain name in a save mode need not exist yet, so None is accepted here. Only the name of
    // an existing folder is held back, to be entered rather than saved over.
    if (IsSaveMode() && !text.isEmpty() && !wildcard && kind != PathKind::Folder) {
        OKBtnClick(OKBtn);
        return;
    }
    // In an open dialog Enter does what Open does with the name: an existing
    // file opens at once, a name of nothing is said not to exist and the
    // list stays on its folder; patterns, folders and the ways up are
    // followed.
    const bool up = text == QLatin1String("..") || text == QLatin1String("...");
    // "..." is not a folder the disk knows, so without the test for the ways up it would be
    // reported as missing. Mode 12 is kept out because OpenTypedName would close the form on an
    // existing file.
    if (!IsSaveMode() && Mode != 12 && !text.isEmpty() && !wildcard && !up && kind != PathKind::Folder) {
        OpenTypedName(text);
        return;
    }
    FindNowBtnClick(FindNowBtn);
}
