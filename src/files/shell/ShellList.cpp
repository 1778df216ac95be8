// The shell list: creation, options, filter, keys, opening, verbs, renaming,
// new folders, context menus and watching.

#include "files/shell/ShellList.h"

#include "files/shell/ShellCombo.h"
#include "files/shell/ShellTree.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>

#include <dirent.h>

using namespace platform::shell;

namespace {
// Posted to the list to start the label edit of a folder it just made.
constexpr int WM_EDIT_NEW_FOLDER = 1126; // WM_USER + 102

// 1126 lies between QEvent::User (1000) and QEvent::MaxUser (65535), so the number cannot collide
// with one of Qt's own event types.
class TEditNewFolderEvent : public QEvent
{
public:
    TEditNewFolderEvent()
        : QEvent(QEvent::Type(WM_EDIT_NEW_FOLDER))
    {
    }
};

constexpr int ListFirstMenuId = 50;
} // namespace

TShCustomShellList::TShCustomShellList(QWidget *Parent)
    : TShCustomListView(Parent)
{
    m_model = new TShListModel(this);
    setModel(m_model);
    // Any change of the locator's folder arrives at FolderChanged, so code that wants another
    // folder shown sets m_folder and does not call FillList itself.
    m_folder.OnChange = [this](TShellLocator *) { FolderChanged(); };
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &QTimer::timeout, this, &TShCustomShellList::RefreshTimerFired);
    SetSmallImages(GetSystemImageList(SHIL_KIND_SMALL));
    SetLargeImages(GetSystemImageList(SHIL_KIND_LARGE));
    // Drag and drop start enabled because DefaultShellListOptions (0x1E9B) has bits 9 and 10 set.
    // SetOptions acts only on bits that change, so these two calls must agree with the default.
    SetDragEnabled(true);
    SetDropsAccepted(true);
    Header()->setSectionsClickable(true);
    Header()->setSortIndicatorShown(false);
    Header()->setStretchLastSection(false);
    connect(Header(), &QHeaderView::sectionClicked, this, &TShCustomShellList::ColClick);
    // Both views are wired alike, so editing works the same whichever of them is showing.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(IconView()), static_cast<QAbstractItemView *>(ReportView())}) {
        view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
        // Queued, so that the handler runs after the view has finished closing its editor.
        // OnLabelEditEnded asks IsEditing(), and a refresh run from inside closeEditor would
        // change rows under the view.
        connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &TShCustomShellList::OnLabelEditEnded,
                Qt::QueuedConnection);
    }
    OnDblClick = [this](QObject *, const QModelIndex &) { OpenSelection(); };
    InitDefaultKeys();
}

TShCustomShellList::~TShCustomShellList()
{
    // Hidden and without its rows before the views go: nothing asks this
    // half-gone list for texts while its window closes.
    AbandonFill();
    hide();
    // The widths are saved while the model is still attached: without a model the header has no
    // sections left to measure.
    SaveColumnWidths();
    setModel(nullptr);
    m_watcher.reset();
    // m_folder is destroyed after this body has run, so its callback into the list is cut first.
    m_folder.OnChange = nullptr;
}

void TShCustomShellList::showEvent(QShowEvent *Event)
{
    TShCustomListView::showEvent(Event);
    // The first showing is where the window is made: the first fill.
    if (!m_shown) {
        // Set before the fill, so a further show event during it does not start a second one. A
        // list that already has rows or a folder by its first showing is not filled again.
        m_shown = true;
        if (HasOption(ptsloAutoFill) && m_model->Count() == 0 && m_currentIdList.isNull())
            FillList();
    }
}

void TShCustomShellList::SetOptions(TShellListOptions Options)
{
    const TShellListOptions old = m_options;
    m_options = Options;
    // Only the options that differ are acted on. For example 0x1E9B changed to 0x1C9B gives
    // 0x0200, which is bit 9, so only ptsloOleDrag is applied.
    const TShellListOptions changed = old ^ Options;
    if (changed & ShellListOptionBit(ptsloOleDrop))
        SetDropsAccepted(HasOption(ptsloOleDrop));
    if (changed & ShellListOptionBit(ptsloOleDrag))
        SetDragEnabled(HasOption(ptsloOleDrag));
    // Before the first fill there is no folder to watch or refill; the new options are already
    // stored in m_options for later.
    if (m_currentIdList.isNull())
        return;
    if (changed & ShellListOptionBit(ptsloDynamicRefresh)) {
        if (HasOption(ptsloDynamicRefresh))
            StartWatching();
        else if (m_watcher)
            m_watcher->RemoveAllWatches();
    }
    // Items the options no longer admit go too: a full refill.
    if (changed & (ShellListOptionBit(ptsloHideFoldersWhenLinkedToTree) | ShellListOptionBit(ptsloShowHidden)))
        FillList();
}

// ----- Filter ------------------------------------------------------------------------

void TShCustomShellList::SetFileFilter(const QString &Filter)
{
    m_fileFilter = Filter;
    m_maskList.clear();
    if (!Filter.isEmpty()) {
        // Blank parts are dropped and the rest trimmed: "*.htm; ;*.html" gives the two masks
        // "*.htm" and "*.html". m_fileFilter keeps the text as it was given.
        for (const QString &part : Filter.split(u';', Qt::SkipEmptyParts)) {
            const QString mask = part.trimmed();
            if (!mask.isEmpty())
                m_maskList << mask;
        }
    }
    if (HasOption(ptsloAutoFill) && !Filter.isEmpty() && !m_currentIdList.isNull())
        FillList();
}

// Reads the folder once and collects the lower-case names of the files that match a mask, so
// FilterMatches needs only a set lookup for an item. A null m_matchList means that no filter
// applies, while an empty set means that no file passes.
void TShCustomShellList::BeginFilter()
{
    m_matchList.reset();
    const QByteArray path = IdListPath(m_folder.GetIdList());
    if (path.isEmpty() || m_maskList.isEmpty() || m_fileFilter == QLatin1String("*")
        || m_fileFilter == QLatin1String("*.*"))
        return;
    // The names of the files each mask finds, by the system's wildcard
    // rules without regard to case ("*.*" finds every name, with or without
    // a dot).
    QList<QRegularExpression> masks;
    // Each mask becomes one anchored expression: "a?.htm" turns into "a.\.htm", which finds
    // "AB.HTM" but not "ab.html", because the whole name has to match.
    for (const QString &mask : std::as_const(m_maskList)) {
        if (mask == QLatin1String("*.*") || mask == QLatin1String("*")) {
            // One mask that finds everything makes the others pointless, so a single expression
            // replaces those collected so far and the loop ends.
            masks.clear();
            masks << QRegularExpression(QStringLiteral(".*"), QRegularExpression::DotMatchesEverythingOption);
            break;
        }
        QString pattern;
        for (const QChar c : mask) {
            if (c == u'*')
                pattern += QStringLiteral(".*");
            else if (c == u'?')
                pattern += u'.';
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        masks << QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    }
    // The set is made before the folder is opened. If opendir fails it stays empty, and then only
    // folders pass the filter.
    m_matchList = std::make_unique<QSet<QString>>();
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return;
    while (struct dirent *e = ::readdir(dir)) {
        // Folders need no entry, since FilterMatches lets them through by their attributes.
        if (e->d_type == DT_DIR)
            continue;
        const QByteArray name(e->d_name);
        // Some file systems report DT_UNKNOWN for an entry, so the two dot entries can get past
        // the DT_DIR test and are excluded by name.
        if (name == "." || name == "..")
            continue;
        const QString decoded = DecodeFileName(name);
        for (const QRegularExpression &mask : std::as_const(masks)) {
            if (mask.match(decoded).hasMatch()) {
                // Stored in lower case to suit the lookup in FilterMatches. "A.TXT" and "a.txt"
                // share one entry, which does no harm because the masks ignore case as well.
                m_matchList->insert(decoded.toLower());
                break;
            }
        }
    }
    ::closedir(dir);
}

// Gives a filtered answer only between BeginFilter and EndFilter; outside them m_matchList is null
// and every name passes.
bool TShCustomShellList::FilterMatches(const QString &Name, quint32 Attributes) const
{
    if (Attributes & SFGAO_FOLDER)
        return true;
    return !m_matchList || m_matchList->contains(Name.toLower());
}

void TShCustomShellList::EndFilter()
{
    m_matchList.reset();
}

// ----- Records -----------------------------------------------------------------------

TShListData *TShCustomShellList::ItemShellData(int Index) const
{
    if (Index < 0 || Index >= m_model->Count())
        return nullptr;
    return m_model->Row(Index).Data.get();
}

TShListData *TShCustomShellList::SelectedShellData() const
{
    const QModelIndex i = Selected();
    return i.isValid() ? ItemShellData(i.row()) : nullptr;
}

// Compares display names exactly, case included, going down the rows; where two items share a name
// the upper one is found.
int TShCustomShellList::IndexOfName(const QString &Name) const
{
    for (int r = 0; r < m_model->Count(); ++r) {
        TShListData *data = m_model->Row(r).Data.get();
        if (data->DisplayName() == Name)
            return r;
    }
    return -1;
}

QList<ItemIdList> TShCustomShellList::SelectedIdLists() const
{
    QList<ItemIdList> lists;
    QModelIndexList rows = SelectedItems();
    // Selected indexes need not come in row order. Sorting them hands the items to menus and verbs
    // in the order the user sees.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &A, const QModelIndex &B) { return A.row() < B.row(); });
    for (const QModelIndex &i : std::as_const(rows)) {
        if (TShListData *data = ItemShellData(i.row()))
            lists << data->RelativeIdList();
    }
    return lists;
}

// ----- Folder changes and links ------------------------------------------------------

void TShCustomShellList::FolderChanged()
{
    // Passing the folder to a linked control can bring it straight back through
    // SetFolderFromTreeNode or the locator. The depth count stops that echo, so one change causes
    // one fill.
    if (m_changeDepth >= 1)
        return;
    ++m_changeDepth;
    const ItemIdList list = m_folder.GetIdList();
    // With both links set the tree comes first and the combo is not told from here; EnterFolder
    // and GoUpOneLevel choose in the same order.
    if (m_linkedTree)
        m_linkedTree->SetFolder(list);
    else if (m_linkedCombo)
        m_linkedCombo->Folder()->SetIdList(list);
    FillList();
    --m_changeDepth;
}

void TShCustomShellList::SetFolderFromTreeNode(const QModelIndex &Node)
{
    auto *tree = m_linkedTree.data();
    if (!tree)
        return;
    TShTreeData *data = tree->NodeData(Node);
    // Goes through the locator, so FolderChanged does the fill. When the list itself caused the
    // tree to move, the depth count makes this call end there.
    if (data)
        m_folder.SetIdList(data->AbsoluteIdList());
}

TShCustomShellTree *TShCustomShellList::LinkedTree() const
{
    return m_linkedTree.data();
}

TShCustomShellCombo *TShCustomShellList::LinkedCombo() const
{
    return m_linkedCombo.data();
}

void TShCustomShellList::LinkTree(TShCustomShellTree *Tree)
{
    m_linkedTree = Tree;
}

void TShCustomShellList::LinkCombo(TShCustomShellCombo *Combo)
{
    m_linkedCombo = Combo;
}

// ----- Watching ----------------------------------------------------------------------

void TShCustomShellList::StartWatching()
{
    // A refresh still waiting on the timer is dropped, since watching starts afresh here.
    m_refreshTimer->stop();
    if (!m_watcher)
        m_watcher = std::make_unique<TChangeHandlerThread>(this, WM_SHELL_CHANGE);
    else
        m_watcher->RemoveAllWatches();
    const QString path = m_currentFolder.Path();
    // A folder without a path has no directory to watch. The old watches are gone by now, so
    // nothing is watched.
    if (path.isEmpty())
        return;
    int slot = -1;
    // The slot returned is not kept, because watches are taken away all together with
    // RemoveAllWatches.
    m_watcher->AddWatch(path, 3, slot, false);
}

bool TShCustomShellList::RefreshWaiting() const
{
    return m_refreshTimer->isActive();
}

int TShCustomShellList::RefreshInterval() const
{
    return m_refreshTimer->interval();
}

void TShCustomShellList::RefreshTimerFired()
{
    m_refreshTimer->stop();
    // While the linked tree catches up, a folder change it passes on must not start a full fill
    // from FolderChanged; the resync below follows instead.
    ++m_changeDepth;
    if (m_linkedTree)
        m_linkedTree->FlushPendingRefresh();
    --m_changeDepth;
    ResyncList();
}

void TShCustomShellList::FlushPendingRefresh()
{
    if (m_refreshTimer->isActive())
        RefreshTimerFired();
}

// A refill covers a resync, so it clears both flags and only one of the two runs. The flags are
// cleared before the work starts, so a request made during it is kept for the next call.
void TShCustomShellList::RunPendingRefresh(bool Full)
{
    if (m_refillPending || Full) {
        m_refillPending = false;
        m_refreshPending = false;
        FillList();
    } else if (m_refreshPending) {
        m_refreshPending = false;
        ResyncList();
    }
}

bool TShCustomShellList::event(QEvent *Event)
{
    if (Event->type() == QEvent::Type(WM_SHELL_CHANGE)) {
        // m_ignoreNextChange swallows a single report, the one expected from the list's own rename
        // or new folder. During the list's own drag each report is dropped, and the flag is
        // cleared then too.
        if (m_ignoreNextChange || m_ownDragActive) {
            m_ignoreNextChange = false;
            return true;
        }
        const QWidget *focus = QApplication::focusWidget();
        const bool focused = focus && (focus == this || isAncestorOf(focus));
        // Starting a running timer begins its wait again, so a burst of reports ends in one
        // refresh. With the focus in the list, reports at 0, 100 and 300 ms lead to a refresh at
        // 700 ms.
        m_refreshTimer->start(focused ? 400 : 2000);
        return true;
    }
    if (Event->type() == QEvent::Type(WM_EDIT_NEW_FOLDER)) {
        // The name is taken and cleared first, so a second event that finds no name does nothing.
        const QString name = m_newFolderName;
        m_newFolderName.clear();
        if (!name.isEmpty())
            EditLabelOf(name);
        return true;
    }
    return TShCustomListView::event(Event);
}

// ----- Keys --------------------------------------------------------------------------

bool TShCustomShellList::KeyDownHook(QKeyEvent *Event)
{
    // During a label edit the keys belong to the editor; otherwise Delete or Backspace would act
    // on files or folders instead of text.
    if (IsEditing())
        return false;
    if (HasOption(ptsloDefaultKeyHandling)) {
        switch (DefaultKeyOf(Event)) {
        case dkSelectAll:
            View()->selectAll();
            return true;
        case dkRefresh:
            FillList();
            return true;
        case dkDelete:
            InvokeSelectionVerb(QStringLiteral("delete"));
            return true;
        case dkCopy:
            InvokeSelectionVerb(QStringLiteral("copy"));
            return true;
        case dkCut:
            InvokeSelectionVerb(QStringLiteral("cut"));
            return true;
        case dkPaste:
            InvokeFolderVerb(QStringLiteral("paste"));
            return true;
        case dkRename: {
            const QModelIndex i = ItemFocused();
            if (i.isValid())
                EditItem(i);
            return true;
        }
        default:
            break;
        }
    }
    // Enter on the numeric keypad carries KeypadModifier, so it is let in beside plain keys.
    // Combinations with Ctrl, Alt or Shift are left alone.
    if (Event->modifiers() == Qt::NoModifier || Event->modifiers() == Qt::KeypadModifier) {
        if (Event->key() == Qt::Key_Backspace) {
            GoUpOneLevel();
            return true;
        }
        if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
            // In a dialog the list keeps Enter only for a folder, to enter
            // it; otherwise the key goes on to the dialog's default button.
            if (qobject_cast<QDialog *>(GetParentFormHandle(this))) {
                TShListData *data = ItemShellData(ItemFocused().row());
                // With no focused item the row is -1 and data is null, so the test stops before
                // Row() is called with a bad index. An ignored key event travels on to the parent
                // widget.
                if (!data || !(m_model->Row(ItemFocused().row()).Attributes & SFGAO_FOLDER)) {
                    Event->ignore();
                    return true;
                }
            }
            Event->accept();
            OpenSelection();
            return true;
        }
    }
    return false;
}

// ----- Opening -----------------------------------------------------------------------

void TShCustomShellList::OpenSelection()
{
    // Waiting refreshes run before the selection is read, so what is opened comes from current
    // rows. The list's own comes last, after the linked controls have settled.
    if (m_linkedCombo)
        m_linkedCombo->FlushLinkedRefresh(true);
    if (m_linkedTree)
        m_linkedTree->FlushPendingRefresh();
    FlushPendingRefresh();
    const QModelIndexList rows = SelectedItems();
    // Several items are opened by one default command on a menu made for all of them, so folders
    // among them are not entered in this list.
    if (rows.size() >= 2) {
        std::unique_ptr<ShellContextMenu> menu = m_currentFolder.GetContextMenu(SelectedIdLists());
        if (menu && menu->DefaultCommand() >= 0)
            menu->InvokeCommand(this, menu->DefaultCommand());
        return;
    }
    // With nothing selected the focused item is opened, if there is one.
    const QModelIndex one = rows.isEmpty() ? ItemFocused() : rows.first();
    if (one.isValid())
        OpenItem(one.row());
}

void TShCustomShellList::OpenItem(int Row)
{
    TShListData *data = ItemShellData(Row);
    if (!data)
        return;
    // Copied out of the record, because entering the folder refills the list and that frees the
    // row that data belongs to.
    const ItemIdList absolute = data->AbsoluteIdList();
    // Asked of the folder again instead of taken from the row, whose Attributes date from when the
    // item was admitted.
    const quint32 attributes = m_currentFolder.Attributes(data->RelativeIdList(), SFGAO_FOLDER);
    if (attributes & SFGAO_FOLDER) {
        EnterFolder(absolute);
        return;
    }
    // Only items that are not folders reach OnDblClickOpen. A handler that sets handled to true
    // replaces the default command.
    bool handled = false;
    if (OnDblClickOpen)
        OnDblClickOpen(this, handled);
    if (handled)
        return;
    std::unique_ptr<ShellContextMenu> menu = m_currentFolder.GetContextMenu({data->RelativeIdList()});
    if (menu && menu->DefaultCommand() >= 0)
        menu->InvokeCommand(this, menu->DefaultCommand());
}

void TShCustomShellList::EnterFolder(const ItemIdList &List)
{
    if (HasOption(ptsloDontChangeFolder))
        return;
    if (m_linkedTree)
        m_linkedTree->SetFolder(List);
    else if (m_linkedCombo)
        m_linkedCombo->Folder()->SetIdList(List);
    else
        m_folder.SetIdList(List);
    // A linked control that could not take the folder leaves the list where
    // it is; otherwise the list follows through its locator.
    if (m_currentIdList != List && m_folder.GetIdList() != List)
        m_folder.SetIdList(List);
}

void TShCustomShellList::GoUpOneLevel()
{
    if (HasOption(ptsloDontChangeFolder))
        return;
    if (m_linkedTree) {
        m_linkedTree->GoUp(1);
        return;
    }
    if (m_linkedCombo) {
        m_linkedCombo->GoUp(1);
        return;
    }
    const ItemIdList list = m_folder.GetIdList();
    // An empty list is the top of the namespace and has no parent, so going up from there does
    // nothing.
    if (!list.isEmpty())
        m_folder.SetIdList(list.parent());
}

// ----- Verbs and menus ---------------------------------------------------------------

bool TShCustomShellList::InvokeSelectionVerb(const QString &Verb)
{
    const QList<ItemIdList> items = SelectedIdLists();
    if (items.isEmpty())
        return false;
    std::unique_ptr<ShellContextMenu> menu = m_currentFolder.GetContextMenu(items);
    if (!menu)
        return false;
    const bool done = InvokeVerb(menu.get(), this, Verb);
    // The rows are brought up to date at once, without waiting for a change report and its delay
    // of up to two seconds.
    if (done)
        ResyncList();
    return done;
}

bool TShCustomShellList::InvokeFolderVerb(const QString &Verb)
{
    if (m_currentIdList.isNull())
        return false;
    // An empty item list asks for the menu of the folder itself, which is what a verb such as
    // "paste" acts on.
    std::unique_ptr<ShellContextMenu> menu = m_currentFolder.GetContextMenu({});
    if (!menu)
        return false;
    // The new-folder verb is carried out by the list itself, so the folder's label goes into
    // editing once it is made. The captured pointer is good because the menu lives only within
    // this call.
    menu->SetVerbHandler(VerbNewFolder, [this] { CreateNewFolder(true); });
    const bool done = InvokeVerb(menu.get(), this, Verb);
    if (done)
        ResyncList();
    return done;
}

void TShCustomShellList::ContextHook(const QPoint &Point, QMenu *&Menu)
{
    Q_UNUSED(Point);
    // On this and the other early returns Menu is left as the caller passed it; it is set to null
    // only once the list has a menu of its own to show.
    if (!HasOption(ptsloContextMenus) || m_ownDragActive)
        return;
    const QList<ItemIdList> items = SelectedIdLists();
    if (items.isEmpty())
        return;
    std::unique_ptr<ShellContextMenu> context;
    std::unique_ptr<QMenu> menu;
    // Rename (offered for one item) edits the label of the item chosen.
    const QPersistentModelIndex item = Selected();
    const auto rename = [this, item] {
        if (item.isValid())
            EditItem(item);
    };
    if (!GetContextMenu(m_currentFolder, items, ListFirstMenuId, CMF_EXPLORE, context, menu, rename))
        return;
    Menu = nullptr;
    if (OnPopupHint) {
        connect(menu.get(), &QMenu::hovered, this, [this](QAction *Action) {
            OnPopupHint(this, Action->statusTip().isEmpty() ? Action->toolTip() : Action->statusTip());
        });
    }
    const int id = TrackPopupMenu(menu.get(), mapToGlobal(Point));
    // Ids start at 50 and commands at 0, so id 53 runs command 3. An id below 50 runs no command
    // here.
    if (id >= ListFirstMenuId && context->InvokeCommand(this, id - ListFirstMenuId))
        ResyncList();
}

void TShCustomShellList::CustomDrawHook(TShCustomDraw *CD, const QModelIndex &Item)
{
    TShCustomListView::CustomDrawHook(CD, Item);
    TShListData *data = Item.isValid() ? ItemShellData(Item.row()) : nullptr;
    // Called for every stage and also without an item, when data is null. OnCustomDrawSh below is
    // narrower: valid items only, just before they are painted.
    if (OnCustomDrawShEx)
        OnCustomDrawShEx(this, CD, Item, data);
    if (OnCustomDrawSh && Item.isValid() && CD->DrawInfo && CD->DrawInfo->DrawStage == CDDS_ITEMPREPAINT)
        OnCustomDrawSh(this, CD, Item, data);
}

// ----- Renaming and new folders ------------------------------------------------------

bool TShCustomShellList::CanEdit(int Row)
{
    if (ReadOnly())
        return false;
    TShListData *data = ItemShellData(Row);
    return data && data->CanRename();
}

bool TShCustomShellList::Edit(int Row, const QString &Text)
{
    TShListData *data = ItemShellData(Row);
    // Empty or unchanged text returns false before the folder is touched, so no rename is tried
    // and OnEdited is not called.
    if (!data || Text.isEmpty() || Text == data->DisplayName())
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the rename, since its change report may arrive soon after. A failed rename brings
    // no report, so the flag is then taken back, or it would swallow a change made by someone
    // else.
    m_ignoreNextChange = true;
    ItemIdList renamed;
    const bool done = m_currentFolder.SetNameOf(this, data->RelativeIdList(), Text, &renamed);
    QGuiApplication::restoreOverrideCursor();
    if (done) {
        // The row stays where it is and takes on the new identity: record, decoded info and key
        // all come from the renamed list. Clearing the caption and setting the icon to -1 makes
        // both be asked again at the next drawing.
        data->SetRelativeIdList(renamed);
        TShListRow &row = m_model->Row(Row);
        DecodeItem(renamed.itemData(0), row.Info);
        row.Key = ItemIdentityKey(renamed);
        row.Caption.clear();
        row.ImageIndex = -1;
        const QModelIndex i = m_model->index(Row, 0);
        // Covers all columns, since a new extension can change the type text as well as the name.
        Q_EMIT m_model->dataChanged(i, m_model->index(Row, m_model->columnCount() - 1));
        if (OnEdited)
            OnEdited(this, i, Text);
    } else {
        m_ignoreNextChange = false;
    }
    return done;
}

void TShCustomShellList::OnLabelEditEnded()
{
    // If another label edit has begun by the time this queued call arrives, the waiting refresh is
    // left until that one ends.
    if (!IsEditing())
        RunPendingRefresh(false);
}

bool TShCustomShellList::EditLabelOf(const QString &Name)
{
    const int row = IndexOfName(Name);
    if (row < 0)
        return false;
    setFocus();
    const QModelIndex i = m_model->index(row, 0);
    // The row becomes both current and the only one selected, so later commands act on the item
    // being edited.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EditItem(i);
    return true;
}

bool TShCustomShellList::CreateNewFolder(bool Edit)
{
    const QString path = m_currentFolder.Path();
    if (m_currentIdList.isNull() || path.isEmpty())
        return false;
    // The list shows the new folder through its own resync below, so the change report for it is
    // not needed. When creation fails the flag is cleared again.
    m_ignoreNextChange = true;
    QString name;
    if (!CreateUniqueFolder(path, name)) {
        m_ignoreNextChange = false;
        return false;
    }
    // The row has to exist before the posted event arrives, because EditLabelOf looks the folder
    // up among the rows.
    ResyncList();
    if (Edit) {
        m_newFolderName = name;
        // Posted, not called directly, so the edit starts after the key or menu command that led
        // here has finished. Qt's event queue owns the event and deletes it.
        QCoreApplication::postEvent(this, new TEditNewFolderEvent);
    }
    return true;
}
