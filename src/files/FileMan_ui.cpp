// The file dialog's tool buttons, its folder tree, the list's popup menu and
// keys, new folders, the bank button and deleting for good.

#include "files/FileMan.h"

#include "app/main.h"
#include "controls/CaptionButton.h"
#include "controls/GifAnimation.h"
#include "controls/MediaPlayer.h"
#include "controls/PictureBox.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "files/shell/ShellTree.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "platform/shell/ShellFileOps.h"
#include "platform/shell/ShellNamespace.h"
#include "renderer/FramesetViewer.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Keys and presses of the list's views and of the tree, and the form's
// first showing, handed to the form.
class FileManKeys : public QObject
{
public:
    // Making the form the parent ties the filter's lifetime to the window whose bare pointer it
    // keeps.
    explicit FileManKeys(TFileManFrm *Form) : QObject(Form), m_form(Form) {}

protected:
    // One filter object serves the form, the list's two views and later the tree, so Watched tells
    // whose event it is. Returning true ends the event here; leaving the switch passes it on, and
    // the widget handles it as usual.
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        switch (Event->type()) {
        case QEvent::Show:
            // FormShowTools sizes and centres the window, so a second run would undo a size the
            // user has chosen since. The flag lets the form's first Show through and ignores later
            // ones.
            if (Watched == m_form && !m_shown) {
                m_shown = true;
                m_form->FormShowTools();
            }
            break;
        case QEvent::ShortcutOverride: {
            // Shift+Delete is a cut shortcut elsewhere in the program; here
            // the list and the tree keep it.
            auto *key = static_cast<QKeyEvent *>(Event);
            if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ShiftModifier)) {
                // Accepting a ShortcutOverride tells Qt that the focused widget wants the key
                // itself. The key then arrives as an ordinary KeyPress, handled in the next case,
                // instead of setting off the shortcut.
                Event->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(Event);
            // Stored before the calls below, so that code they reach reads the modifiers of this
            // very key.
            m_form->ShiftState = key->modifiers();
            // The keypad's Enter carries KeypadModifier, which is masked out so that both Enter
            // keys count as plain ones. Ctrl+Enter, Enter in the tree, or a false from
            // ListEnterPressed lets the key go on to the view.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && Watched != m_form->FolderTree
                && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_form->ListEnterPressed())
                return true;
            if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ShiftModifier)) {
                if (Watched == m_form->FolderTree) {
                    // While a name is being edited nothing is deleted, and the event passes on.
                    if (!m_form->FolderTree->IsEditing()) {
                        m_form->DeleteTreeFolder();
                        return true;
                    }
                } else if (!m_form->FilesListView->IsEditing()) {
                    // The key counts as used whatever DeleteSelection returns, so answering No to
                    // its question does not hand the key to the view.
                    m_form->DeleteSelection();
                    return true;
                }
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(Event);
            // Other buttons leave ShiftState as it was. The press is not consumed, so the view
            // still selects with it.
            if (mouse->button() == Qt::LeftButton)
                m_form->ShiftState = mouse->modifiers();
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    TFileManFrm *m_form;
    bool m_shown = false;
};

// The button belongs to the form but is in no layout yet; BuildToolButtons places it in the bar. A
// null Glyph leaves the icon for the caller to set.
QToolButton *MakeSpeedButton(TFileManFrm *Form, const char *Name, const char *Glyph, const QString &Hint,
                             int HelpContext, bool Checkable)
{
    auto *b = new QToolButton(Form);
    b->setObjectName(QLatin1String(Name));
    if (Glyph)
        b->setIcon(QIcon(platform::LoadBitmapResource(QLatin1String(Glyph))));
    b->setToolTip(Hint);
    b->setCheckable(Checkable);
    b->setAutoRaise(true);
    // A click must not take the focus from the tree, because NewFolderSpdBtnClick asks where the
    // focus is to decide where the folder goes.
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("helpContext", HelpContext);
    return b;
}

constexpr int HelpTree = 876;

} // namespace

// UpOneLevelSpdBtn, PropertiesSpdBtn, PreviewSpdBtn and FilesListView must exist before this call,
// since they are set up here but not made. The view buttons, the popup and the key filter are made
// here, so SetupToolButtons and ViewStyleClick have to come later.
void TFileManFrm::BuildToolButtons(QHBoxLayout *Bar)
{
    UpOneLevelSpdBtn->setIcon(QIcon(platform::LoadBitmapResource(QStringLiteral("BMP_Parent"))));
    UpOneLevelSpdBtn->setAutoRaise(true);
    UpOneLevelSpdBtn->setFocusPolicy(Qt::NoFocus);
    UpOneLevelSpdBtn->setProperty("helpContext", 866);
    LargeIconsSpdBtn = MakeSpeedButton(this, "LargeIconsSpdBtn", "BMP_GrosIcone", platform::LoadStr(7698), 867, true);
    SmallIconsSpdBtn = MakeSpeedButton(this, "SmallIconsSpdBtn", "BMP_PetitIcone", platform::LoadStr(7697), 868, true);
    ListSpdBtn = MakeSpeedButton(this, "ListSpdBtn", "BMP_LISTE", platform::LoadStr(7696), 869, true);
    DetailsSpdBtn = MakeSpeedButton(this, "DetailsSpdBtn", "BMP_DETAILS", platform::LoadStr(7695), 870, true);
    PropertiesSpdBtn->setIcon(QIcon(platform::LoadBitmapResource(QStringLiteral("BMP_INFO"))));
    PropertiesSpdBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    PropertiesSpdBtn->setAutoRaise(true);
    PropertiesSpdBtn->setFocusPolicy(Qt::NoFocus);
    PropertiesSpdBtn->setProperty("helpContext", 871);
    PreviewSpdBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    PreviewSpdBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    PreviewSpdBtn->setAutoRaise(true);
    PreviewSpdBtn->setFocusPolicy(Qt::NoFocus);
    PreviewSpdBtn->setProperty("helpContext", 872);
    NewFolderSpdBtn = MakeSpeedButton(this, "NewFolderSpdBtn", "BMP_Dossier", QStringLiteral("Create New Folder"), 873,
                                      false);
    FoldersSpdBtn = MakeSpeedButton(this, "FoldersSpdBtn", nullptr, QStringLiteral("Files"), 874, true);
    FoldersSpdBtn->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    SpeedButton1 = MakeSpeedButton(this, "SpeedButton1", "BMP_BANQUEICONE", QStringLiteral("Icon bank directory"), 875,
                                   false);
    // Stays hidden until SetupToolButtons knows whether the mode has a bank folder.
    SpeedButton1->hide();
    UpOneLevelSpdBtn->setToolTip(QStringLiteral("Up One Level"));
    PreviewSpdBtn->setToolTip(platform::LoadStr(232));
    PropertiesSpdBtn->setToolTip(platform::LoadStr(242));

    // Adds a line at the bar's present end, so the order of the calls below is the order on the
    // screen.
    const auto separator = [this, Bar] {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        Bar->addWidget(line);
    };
    Bar->addWidget(NewFolderSpdBtn);
    separator();
    for (QToolButton *b : {LargeIconsSpdBtn, SmallIconsSpdBtn, ListSpdBtn, DetailsSpdBtn})
        Bar->addWidget(b);
    separator();
    Bar->addWidget(FoldersSpdBtn);
    Bar->addWidget(PreviewSpdBtn);
    Bar->addWidget(PropertiesSpdBtn);
    Bar->addWidget(SpeedButton1);

    // A button's place in this array is the number ViewStyleClick receives: a click on ListSpdBtn
    // sends 2. ViewStyleClick and LvPopupPopup list the buttons and menu items in the same order,
    // and the lists must stay alike.
    const QToolButton *views[] = {LargeIconsSpdBtn, SmallIconsSpdBtn, ListSpdBtn, DetailsSpdBtn};
    for (int style = 0; style < 4; ++style)
        connect(views[style], &QToolButton::clicked, this, [this, style] { ViewStyleClick(style); });
    connect(NewFolderSpdBtn, &QToolButton::clicked, this, [this] { NewFolderSpdBtnClick(NewFolderSpdBtn); });
    // Both buttons share one handler, which tells them apart by Sender. Qt has already toggled the
    // button when clicked is emitted, so the handler reads the new state.
    connect(FoldersSpdBtn, &QToolButton::clicked, this, [this] { PreviewSpdBtnClick(FoldersSpdBtn); });
    connect(PreviewSpdBtn, &QToolButton::clicked, this, [this] { PreviewSpdBtnClick(PreviewSpdBtn); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });

    // The list's popup, shown where no item is under the mouse.
    LvPopup = new QMenu(this);
    LvPopup->setObjectName(QStringLiteral("LvPopup"));
    QMenu *view = LvPopup->addMenu(QStringLiteral("&View"));
    LargeIcons1 = view->addAction(QStringLiteral("Lar&ge Icons"));
    SmallIcons1 = view->addAction(QStringLiteral("S&mall Icons"));
    List1 = view->addAction(QStringLiteral("&List"));
    Details1 = view->addAction(QStringLiteral("&Details"));
    QAction *items[] = {LargeIcons1, SmallIcons1, List1, Details1};
    for (int style = 0; style < 4; ++style) {
        items[style]->setCheckable(true);
        items[style]->setData(style); // the item's tag: its view style
        connect(items[style], &QAction::triggered, this, [this, style] { ViewStyleClick(style); });
    }
    LvPopup->addSeparator();
    Paste1 = LvPopup->addAction(QStringLiteral("&Paste"));
    connect(Paste1, &QAction::triggered, this, [this] { Paste1Click(Paste1); });
    LvPopup->addSeparator();
    QMenu *newMenu = LvPopup->addMenu(QStringLiteral("Ne&w"));
    Folder1 = newMenu->addAction(QIcon(platform::LoadBitmapResource(QStringLiteral("BMP_Dossier"))),
                                 QStringLiteral("&Folder"));
    connect(Folder1, &QAction::triggered, this, [this] { NewFolderSpdBtnClick(Folder1); });
    LvPopup->addSeparator();
    Properties1 = LvPopup->addAction(QStringLiteral("P&roperties"));
    connect(Properties1, &QAction::triggered, this, [this] { Properties1Click(Properties1); });
    // aboutToShow comes before the menu is drawn, in time for the check marks to be brought up to
    // date.
    connect(LvPopup, &QMenu::aboutToShow, this, &TFileManFrm::LvPopupPopup);
    FilesListView->PopupMenu = LvPopup;

    auto *keys = new FileManKeys(this);
    // Kept in a member because the folder tree is made later, in PreviewSpdBtnClick, and needs the
    // same filter.
    ToolKeys = keys;
    // The form is watched for its first Show. A key press that reaches the form itself takes the
    // list's branch in the filter.
    installEventFilter(keys);
    // Key events go to a view and mouse events to its viewport, so both are watched, for the icon
    // view and the report view alike.
    FilesListView->IconView()->installEventFilter(keys);
    FilesListView->ReportView()->installEventFilter(keys);
    FilesListView->IconView()->viewport()->installEventFilter(keys);
    FilesListView->ReportView()->viewport()->installEventFilter(keys);
    // A QShortcut works for the whole window by default, so F1 answers whichever control has the
    // focus.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { Button3Click(Button3); });

    // The title bar's help button, at the end of the bar: a click on a
    // control then shows its topic.
    separator();
    TCaptionButton::HelpButton(this)->PlaceInBar(Bar);
}

// Mode has to be set before this call, since the bank button and the place of Button3 depend on
// it. Without MainForm the two folder members keep the values they had.
void TFileManFrm::SetupToolButtons()
{
    if (MainForm) {
        ImagesFolder = MainForm->ImagesFolder;
        SoundsFolder = MainForm->SoundsFolder;
    }
    // setChecked does not emit clicked, so PreviewSpdBtnClick does not run and the tree has to be
    // hidden by hand.
    FoldersSpdBtn->setChecked(false);
    if (FolderTree)
        FolderTree->hide();
    ViewStyleClick(vsList);
    const bool sounds = Mode == 6 || Mode == 7;
    SpeedButton1->setIcon(QIcon(platform::LoadBitmapResource(sounds ? QStringLiteral("BMP_BANQUEMIDI")
                                                                    : QStringLiteral("BMP_BANQUEICONE"))));
    // Has to follow the reading of the folders above, as BankFolder returns them. In mode 5 with
    // an empty ImagesFolder, for example, the button stays hidden.
    SpeedButton1->setVisible(!BankFolder().isEmpty());
    // Without Cancel, Help takes its place.
    if (auto *grid = findChild<QGridLayout *>(); grid && grid->indexOf(Button3) >= 0) {
        // Taken out first so that the grid does not hold the button twice. Button3 then goes to
        // column 2, in row 1 for mode 12 and in row 2 otherwise.
        grid->removeWidget(Button3);
        grid->addWidget(Button3, Mode == 12 ? 1 : 2, 2);
    }
}

// An empty result means that there is no bank: SetupToolButtons then hides the button, and
// SpeedButton1Click does nothing.
QString TFileManFrm::BankFolder() const
{
    switch (Mode) {
    case 5:
    case 12:
    case 13:
        return ImagesFolder;
    case 6:
    case 7:
        return SoundsFolder;
    default:
        return QString();
    }
}

void TFileManFrm::ViewStyleClick(int Style)
{
    // Limited before the cast, so that -1 gives style 0 and 7 gives style 3 instead of a value
    // outside the four.
    Style = std::clamp(Style, 0, 3);
    FilesListView->SetViewStyle(TViewStyle(Style));
    QToolButton *buttons[] = {LargeIconsSpdBtn, SmallIconsSpdBtn, ListSpdBtn, DetailsSpdBtn};
    QAction *items[] = {LargeIcons1, SmallIcons1, List1, Details1};
    for (int i = 0; i < 4; ++i) {
        // All four are set, the clicked one too: a click on a button that is already down has just
        // toggled it up, and this puts it down again.
        buttons[i]->setChecked(i == Style);
        items[i]->setChecked(i == Style);
    }
    // The new view shows the same items and selection; the preview keeps.
}

// The buttons hold the current style and the menu copies them at each opening, so the two agree.
void TFileManFrm::LvPopupPopup()
{
    QToolButton *buttons[] = {LargeIconsSpdBtn, SmallIconsSpdBtn, ListSpdBtn, DetailsSpdBtn};
    QAction *items[] = {LargeIcons1, SmallIcons1, List1, Details1};
    for (int i = 0; i < 4; ++i)
        items[i]->setChecked(buttons[i]->isChecked());
}

void TFileManFrm::Paste1Click(QObject *)
{
    // The verb goes to the folder, not to the selected items. The list is read again when the verb
    // reports success.
    if (FilesListView->InvokeFolderVerb(QStringLiteral("paste")))
        FilesListView->ResyncList();
}

void TFileManFrm::Properties1Click(QObject *)
{
    // With nothing selected the command describes the folder the list is showing.
    if (FilesListView->SelectedShellData())
        FilesListView->InvokeSelectionVerb(QStringLiteral("properties"));
    else
        FilesListView->InvokeFolderVerb(QStringLiteral("properties"));
}

// The tree and the preview share one panel, so pressing one button releases the other; both may be
// up. FormShowTools also calls this directly, after checking the button itself.
void TFileManFrm::PreviewSpdBtnClick(QObject *Sender)
{
    // At most one of the two is down.
    if (Sender == FoldersSpdBtn && FoldersSpdBtn->isChecked())
        PreviewSpdBtn->setChecked(false);
    else if (Sender == PreviewSpdBtn && PreviewSpdBtn->isChecked())
        FoldersSpdBtn->setChecked(false);

    if (FoldersSpdBtn->isChecked()) {
        // The tree is made at the first press and only hidden afterwards, so this wiring is done
        // once.
        if (!FolderTree) {
            FolderTree = new TShellTree(ViewsPanel);
            FolderTree->setObjectName(QStringLiteral("FolderTree"));
            // A tag of 1 marks the tree as being set up, and FolderTreeChange returns at once
            // while it stands.
            FolderTree->setProperty("tag", 1);
            const TShellTreeOptions options =
                ShellTreeOptionBit(ptstoAutoFill) | ShellTreeOptionBit(ptstoVirtualFolders)
                | ShellTreeOptionBit(ptstoDefaultKeyHandling) | ShellTreeOptionBit(ptstoContextMenus)
                | ShellTreeOptionBit(ptstoDynamicRefresh);
            FolderTree->SetOptions(options);
            FolderTree->setFrameShape(QFrame::NoFrame);
            FolderTree->SetOptions(options | ShellTreeOptionBit(ptstoOleDrag) | ShellTreeOptionBit(ptstoOleDrop));
            FolderTree->setProperty("helpContext", HelpTree);
            // Deep folders scroll sideways rather than lose their names.
            FolderTree->setIndentation(12);
            // A stretched last section would fit the column to the view and leave nothing to
            // scroll to, so column 0 follows its contents instead.
            FolderTree->header()->setStretchLastSection(false);
            FolderTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
            ViewsPanel->layout()->addWidget(FolderTree);
            FolderTree->installEventFilter(ToolKeys);
            FolderTree->viewport()->installEventFilter(ToolKeys);
            // Read before the combo and the tree are rewired, so that a folder change set off by
            // the wiring cannot alter what is restored below.
            const QString listPath = FilesListView->CurrentPath();
            const ItemIdList listFolder = FilesListView->CurrentFolderIdList();
            // The combo lets go of the list before it takes the tree. The tree takes the list
            // last, once it stands on the list's folder.
            FolderCombo->SetShellList(nullptr);
            FolderCombo->SetShellTree(FolderTree);
            // The tree opens on the list's folder (the combo shows it already,
            // so setting the combo alone would not reach the tree).
            FolderTree->SetFolder(listFolder);
            FolderTree->SetShellList(FilesListView);
            if (!listPath.isEmpty())
                FolderCombo->Folder()->SetPath(listPath);
            // Connected after the tree has been placed, so that the placing does not clear the
            // labels.
            connect(FolderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    &TFileManFrm::FolderTreeChange);
            FolderTree->setProperty("tag", 0);
        }
        ViewsCaption->clear();
        ViewsCaption->hide();
        // The remembered item is dropped together with what is shown, since the tree takes the
        // preview's place.
        PreviewPath.clear();
        PreviewItem.clear();
        PictureView->hide();
        PictureView->SetPicture(QImage());
        GIFImage->hide();
        GIFImage->Clear();
        FrameViewer1->hide();
        MediaPlayer1->Close();
        MediaPlayer1->hide();
        PreviewBusy = true;
        PreviewBusy = false;
        FolderTree->show();
    } else if (FolderTree) {
        // Hidden, not deleted: the next press shows the same tree again.
        FolderTree->hide();
        if (PreviewSpdBtn->isChecked())
            PreviewPath.clear(); // the preview starts afresh for the selection
    }
    UpdateViewPanels();
}

void TFileManFrm::FolderTreeChange()
{
    if (!FolderTree || FolderTree->property("tag").toInt() == 1)
        return;
    // The labels describe the item chosen before, which no longer applies once another folder is
    // current.
    SizeLabel->clear();
    DateLabel->clear();
}

void TFileManFrm::NewFolderSpdBtnClick(QObject *)
{
    // The tree gets the new folder when it is showing and has the focus; in other cases the folder
    // is made in the list.
    if (FolderTree && FoldersSpdBtn->isChecked() && FolderTree->hasFocus())
        FolderTree->CreateNewFolder();
    else
        FilesListView->CreateNewFolder(true);
}

void TFileManFrm::SpeedButton1Click(QObject *)
{
    const QString bank = BankFolder();
    if (bank.isEmpty())
        return;
    // The bank's path goes into the combo and then to the combo's own Enter handler, so it takes
    // the same route as a typed name.
    FileNameCombo->setEditText(bank);
    FileNameComboEnter();
}

// Gathers the paths and leaves the question and the deleting to Effacer. Returns true when every
// gathered path was removed, and false for an empty selection, a refusal or a failure.
bool TFileManFrm::DeleteSelection()
{
    // Paths left from an earlier call would be deleted along with the new ones, so the list starts
    // empty.
    DeleteList.clear();
    FirstDeletePath.clear();
    FirstDeleteIndex = -1;
    // The views select the name column only: whole rows are not asked for.
    const QModelIndexList rows = FilesListView->SelectedItems();
    for (const QModelIndex &row : rows) {
        QString path;
        GetItemPath(row.row(), path);
        if (path.isEmpty())
            continue; // a virtual item
        // Remembers the first item that has a path. With rows 2, 4 and 7 selected and row 2
        // virtual, FirstDeleteIndex becomes 4 and the list gets two paths.
        if (DeleteList.isEmpty()) {
            FirstDeletePath = path;
            FirstDeleteIndex = row.row();
        }
        DeleteList << path;
    }
    if (DeleteList.isEmpty())
        return false;
    const bool done = Effacer();
    // Cleared whatever the answer was, so that the picture of a deleted file does not stay up.
    PictureView->SetPicture(QImage());
    GIFImage->Clear();
    FrameViewer1->hide();
    return done;
}

bool TFileManFrm::DeleteTreeFolder()
{
    DeleteList.clear();
    FirstDeletePath.clear();
    FirstDeleteIndex = -1;
    if (!FolderTree)
        return false;
    const QString path = FolderTree->SelectedPath();
    // The root and folders without a path are turned away here, before any question is asked.
    if (path.isEmpty() || path == QLatin1String("/"))
        return false;
    DeleteList << path;
    FirstDeletePath = path;
    FirstDeleteIndex = 0;
    const bool done = Effacer();
    PictureView->SetPicture(QImage());
    GIFImage->Clear();
    FrameViewer1->hide();
    return done;
}

// Works on DeleteList, which DeleteSelection or DeleteTreeFolder has filled. Returns false both
// for a refusal and for a failure, so the caller cannot tell them apart.
bool TFileManFrm::Effacer()
{
    if (DeleteList.isEmpty())
        return false;
    // The path is encoded for the file functions, cut down to its last part and decoded again for
    // display, so /tmp/a.txt is asked about as a.txt.
    const QString name = platform::shell::DecodeFileName(
        platform::shell::NameOfPath(platform::shell::EncodeFileName(DeleteList.first())));
    const QString question =
        DeleteList.size() == 1
            ? QStringLiteral("Are you sure you want to delete '%1' for good?\n\nIt does not go to the Trash.").arg(name)
            : QStringLiteral("Are you sure you want to delete these %1 items for good?\n\nThey do not go to the Trash.")
                  .arg(DeleteList.size());
    const int answer = platform::MessageBox(question, QStringLiteral("Confirm File Delete"),
                                            platform::MB_YESNO | platform::MB_ICONQUESTION);
    // Any answer but Yes leaves the files alone.
    if (answer != platform::IDYES)
        return false;
    bool all = true;
    for (const QString &path : std::as_const(DeleteList)) {
        if (!platform::shell::RemoveTree(platform::shell::EncodeFileName(path))) {
            // Copied first, because building and showing the message makes calls that may
            // overwrite errno.
            const int err = errno;
            // Both values go into one arg call, so a %2 inside a file's name is not taken for the
            // place of the error text.
            platform::MessageBox(QStringLiteral("Cannot delete %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err))),
                                 QStringLiteral("Error Deleting File"), platform::MB_OK | platform::MB_ICONSTOP);
            // A failure does not end the loop. If the second of three paths fails, the first and
            // the third are still removed and the result is false.
            all = false;
        }
    }
    return all;
}

void TFileManFrm::FormShowTools()
{
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QSize area = screen->availableSize();
        // Multiplied before dividing, to keep whole numbers exact: an area of 1920 by 1040 gives
        // 1632 by 800. The form's minimum size wins on a small screen.
        resize(std::max(minimumWidth(), area.width() * 85 / 100), std::max(minimumHeight(), area.height() * 77 / 100));
        // Has to follow the resize, since it uses the new size. In the same example the centre
        // 959,519 less 815,399 puts the window at 144,120.
        move(screen->availableGeometry().center() - rect().center());
    }
    if (Mode == 12 && !FoldersSpdBtn->isChecked()) {
        // Checking the button from code does not emit clicked, so the handler is called by hand to
        // build and show the tree.
        FoldersSpdBtn->setChecked(true);
        PreviewSpdBtnClick(FoldersSpdBtn);
    }
}
