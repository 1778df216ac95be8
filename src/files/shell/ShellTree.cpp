// The shell tree: creation, selection and its hand-over, links, keys,
// menus, renaming, new folders, drag and drop and watching.

#include "files/shell/ShellTree.h"

#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

using namespace platform::shell;

namespace {
// Keeps one selected folder in step between the tree's current node, its folder locator, a linked
// list and a linked combo. A new current node reaches HandOver directly or through the timer, and
// a changed locator comes back through SelectIdList, which walks the nodes down to it. A raised
// m_changeDepth marks the tree's own changes and stops these two paths from feeding each other.
// Shell verbs, new folders, drags and watcher notices lead to ResyncTree, while a rename updates
// its node in place.
constexpr int TreeFirstMenuId = 50;
// Watches the tree may hold at once (one per filled folder).
constexpr int TreeWatchTable = 512;

// Whether a folder's volume is one the tree watches: local, network or in
// memory; not removable or optical media.
bool WatchableVolume(const QByteArray &Path)
{
    const VolumeInfo volume = VolumeOf(Path);
    if (volume.Removable)
        return false;
    // Compared in lower case. A name other than the two below passes, even an empty one, so a
    // volume of unknown type is watched.
    const QByteArray fs = volume.FileSystem.toLower();
    return fs != "iso9660" && fs != "udf";
}
} // namespace

TShCustomShellTree::TShCustomShellTree(QWidget *Parent)
    : TShCustomTreeView(Parent)
{
    m_model = new TShTreeModel(this);
    setModel(m_model);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    SetImages(GetSystemImageList(SHIL_KIND_SMALL));
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TShCustomShellTree::TimerFired);
    // The locators report changes through these callbacks, including changes the tree makes
    // itself. Code here that must not trigger a new selection raises m_changeDepth around
    // SetIdList.
    m_baseFolder.OnChange = [this](TShellLocator *) { BaseFolderChanged(); };
    m_folder.OnChange = [this](TShellLocator *) { FolderChanged(); };
    // Must follow setModel, which creates the selection model this connects to. Another setModel
    // call would bring a new selection model without this connection.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &Current, const QModelIndex &) { CurrentChanged(Current); });
    // Queued, so the check runs from the event loop once the view has finished with the editor. A
    // refresh held back during label editing is made then, unless another edit has already begun.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] {
                if (m_refreshPending && state() != QAbstractItemView::EditingState)
                    ResyncTree();
            },
            Qt::QueuedConnection);
    InitDefaultKeys();
}

TShCustomShellTree::~TShCustomShellTree()
{
    // Hidden and without its nodes before the view goes.
    hide();
    // Order matters here: the watcher stops first, then the locator callbacks go, and the raised
    // depth keeps a late current change from reaching the linked controls while the model is
    // detached.
    m_watcher.reset();
    m_baseFolder.OnChange = nullptr;
    m_folder.OnChange = nullptr;
    ++m_changeDepth;
    setModel(nullptr);
}

void TShCustomShellTree::showEvent(QShowEvent *Event)
{
    TShCustomTreeView::showEvent(Event);
    // Only the first show does the work below; hiding and showing the tree again neither scrolls
    // nor fills.
    if (m_shown)
        return;
    m_shown = true;
    // A node selected before the tree had its size is brought into view.
    QTimer::singleShot(0, this, [this] {
        if (currentIndex().isValid())
            scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    // The first fill waits for the first show unless something filled the tree earlier. The linked
    // list is set afterwards because SetShellList skips that step while there is no root.
    if (HasOption(ptstoAutoFill) && !m_model->Root()) {
        FillTree();
        if (m_shellList)
            m_shellList->Folder()->SetIdList(m_folder.GetIdList());
    }
}

void TShCustomShellTree::SetOptions(TShellTreeOptions Options)
{
    // The exclusive or leaves just the bits that differ, so unchanged options cause no work. Going
    // from 0x3BB to 0x39B gives 0x20, which is bit 5, ptstoDynamicRefresh, and only the watching
    // branch runs.
    const TShellTreeOptions changed = m_options ^ Options;
    m_options = Options;
    if (changed & ShellTreeOptionBit(ptstoOleDrop)) {
        setAcceptDrops(HasOption(ptstoOleDrop));
        viewport()->setAcceptDrops(HasOption(ptstoOleDrop));
    }
    if (changed & ShellTreeOptionBit(ptstoOleDrag))
        setDragEnabled(HasOption(ptstoOleDrag));
    if ((changed & ShellTreeOptionBit(ptstoDynamicRefresh)) && m_model->Root()) {
        if (HasOption(ptstoDynamicRefresh))
            StartWatching();
        else if (m_watcher) {
            // The watcher object stays for later use. Both records must be emptied with its
            // watches: StartWatching returns early when the folders equal m_watched, so a stale
            // list would keep watching off after the option is set again.
            m_watcher->RemoveAllWatches();
            m_watched.clear();
            m_watchSlots.clear();
        }
    }
}

// ----- Selection and hand-over -------------------------------------------------------

void TShCustomShellTree::CurrentChanged(const QModelIndex &Current)
{
    TShTreeData *data = NodeData(Current);
    if (!data)
        return;
    // Inside one of the tree's own changes only the locator follows the node; the list and combo
    // are not told.
    if (m_changeDepth >= 1) {
        ++m_changeDepth;
        m_folder.SetIdList(data->AbsoluteIdList());
        --m_changeDepth;
        return;
    }
    // A plain move with a linked list waits for 500 ms of rest, and each further move restarts the
    // timer. Ten arrow presses 100 ms apart therefore give one hand-over, 500 ms after the last.
    // Until then Folder still names the earlier node. Callers set m_selectNow to -1 to skip the
    // wait, and without a list there is none, even with a combo.
    if (m_selectNow == 0 && m_shellList) {
        m_timerReason = 1;
        m_timer->start(500);
        return;
    }
    HandOver(Current);
    m_selectNow = 0;
}

void TShCustomShellTree::HandOver(const QModelIndex &Node)
{
    TShTreeData *data = NodeData(Node);
    if (!data)
        return;
    // While the depth is raised, the locator's callback ends at the first test in SelectIdList,
    // and a call back into SetFolder takes its second branch. Without it the hand-over could start
    // another selection.
    ++m_changeDepth;
    ++m_handOvers;
    m_folder.SetIdList(data->AbsoluteIdList());
    if (m_shellList)
        m_shellList->SetFolderFromTreeNode(Node);
    if (m_linkedCombo)
        m_linkedCombo->SetFolderFromTreeNode(Node);
    --m_changeDepth;
}

void TShCustomShellTree::TimerFired()
{
    m_timer->stop();
    // One timer serves both jobs, so the reason says which is due. It is copied and cleared before
    // the work, so that a timer started during that work keeps its own reason.
    const int reason = m_timerReason;
    m_timerReason = 0;
    if (reason == 1) {
        // The node is read when the timer fires, not when it was started, so the latest current
        // node is handed over, and nothing happens if none is left.
        if (NodeData(currentIndex()))
            HandOver(currentIndex());
    } else if (reason == 2) {
        ResyncTree();
    }
}

bool TShCustomShellTree::RefreshWaiting() const
{
    // The timer also runs for delayed hand-overs, so the reason is tested too.
    return m_timer->isActive() && m_timerReason == 2;
}

void TShCustomShellTree::FlushPendingRefresh()
{
    // Runs whatever the timer holds, so a delayed hand-over is also completed here, not just a
    // refresh.
    if (m_timer->isActive())
        TimerFired();
}

void TShCustomShellTree::FlushLinkedRefresh(bool Run)
{
    if (Run) {
        if (m_shellList)
            m_shellList->FlushPendingRefresh();
    }
    FlushPendingRefresh();
}

void TShCustomShellTree::mousePressEvent(QMouseEvent *Event)
{
    // The base class changes the current node inside its own handler, so the -1 has to be set
    // before the call. It is reset afterwards because a click on the node already current raises
    // no change that would reset it.
    m_selectNow = -1;
    TShCustomTreeView::mousePressEvent(Event);
    m_selectNow = 0;
}

void TShCustomShellTree::SelectIdList(const ItemIdList &List)
{
    // Does nothing during the tree's own changes, which is what ends the loop from HandOver
    // through the locator back to here, and nothing before the first fill.
    if (m_changeDepth >= 1 || !m_model->Root())
        return;
    m_selectNow = -1;
    TShTreeNode *node = m_model->Root();
    const ItemIdList base = node->Data->AbsoluteIdList();
    const int baseDepth = base.count();
    const int depth = List.count();
    // List must begin with the whole base list and be longer. With a base of 1 item and a List of
    // 3, the loop runs for levels 1 and 2: the node found at level 1 is filled and expanded, the
    // one at level 2 just selected, unless hideFolders asks for it to be opened as well.
    if (depth > baseDepth && CompareIdLists(List.first(baseDepth), base) == 0) {
        expand(m_model->IndexOf(node));
        const bool hideFolders =
            m_shellList && m_shellList->HasOption(ptsloHideFoldersWhenLinkedToTree);
        for (int level = baseDepth; level < depth; ++level) {
            // Children exist only after enumeration, so each level is filled before it is
            // searched. When a level has no match or its folder cannot be opened, the loop stops
            // and the deepest node reached so far is selected.
            FillChildren(m_model->IndexOf(node));
            ShellFolder folder;
            if (!node->Data->ShellFolder(folder))
                break;
            const ItemIdList item = List.item(level);
            TShTreeNode *found = nullptr;
            for (auto &child : node->Children) {
                int r = 1;
                // Items are matched by the folder's own comparison. Both a successful call and a
                // result of 0 are needed, and r starts at 1 so that a failed call cannot pass as a
                // match.
                if (child->Data && folder.CompareIDs(ColumnName, child->Data->RelativeIdList(), item, r) && r == 0) {
                    found = child.get();
                    break;
                }
            }
            if (!found)
                break;
            node = found;
            if (level < depth - 1 || hideFolders) {
                FillChildren(m_model->IndexOf(node));
                expand(m_model->IndexOf(node));
            }
        }
    } else if (depth > 0 && CompareIdLists(List, base) != 0) {
        // Outside the base: the root stands for it.
    }
    const QModelIndex i = m_model->IndexOf(node);
    // Setting a new current node hands over through CurrentChanged. If the node is current
    // already, no signal comes, so HandOver is called directly to bring the linked controls into
    // step.
    if (currentIndex() != i)
        setCurrentIndex(i);
    else
        HandOver(i);
    if (node == m_model->Root())
        expand(i);
    scrollTo(i);
    m_selectNow = 0;
    // The walk may have filled nodes, and the folder of each filled node is to be watched.
    if (HasOption(ptstoDynamicRefresh))
        StartWatching();
}

void TShCustomShellTree::SetFolder(const ItemIdList &List)
{
    if (m_changeDepth < 1) {
        // A changed locator calls FolderChanged, which selects the node. The lookup further down
        // covers a locator that already held List while another node is current.
        m_folder.SetIdList(List);
        if (!m_model->Root())
            return;
        // The locator did not change: the node is selected all the same.
        const QModelIndex i = FindIdList(List);
        if (!i.isValid() || i != currentIndex())
            SelectIdList(List);
    } else if (m_shellList) {
        // Called back during the tree's own change: the list is given the tree's folder and List
        // is not used.
        m_shellList->Folder()->SetIdList(m_folder.GetIdList());
    }
}

void TShCustomShellTree::FolderChanged()
{
    if (m_model->Root())
        SelectIdList(m_folder.GetIdList());
}

void TShCustomShellTree::BaseFolderChanged()
{
    // The old selection may lie outside the new base, so the locator goes back to the desktop
    // first. The raised depth keeps this reset from selecting a node in the tree that is about to
    // be replaced.
    ++m_changeDepth;
    m_folder.SetDesktop();
    --m_changeDepth;
    if (HasOption(ptstoAutoFill)) {
        m_selectNow = -1;
        FillTree();
    }
}

void TShCustomShellTree::GoUp(int Levels)
{
    TShTreeNode *node = m_model->NodeOf(currentIndex());
    if (!node)
        return;
    // Stops at the root: 5 levels up from a node 2 levels below the root selects the root.
    for (int i = 0; i < Levels && node->Parent; ++i)
        node = node->Parent;
    m_selectNow = -1;
    setCurrentIndex(m_model->IndexOf(node));
    m_selectNow = 0;
}

QString TShCustomShellTree::SelectedPath()
{
    TShTreeData *data = NodeData(currentIndex());
    return data ? data->GetPath() : QString();
}

// ----- Links -------------------------------------------------------------------------

void TShCustomShellTree::SetShellList(TShCustomShellList *List)
{
    // The former list is unlinked before the pointer changes, so it does not go on referring to
    // this tree.
    if (m_shellList && m_shellList != List)
        m_shellList->LinkTree(nullptr);
    m_shellList = List;
    if (List) {
        List->LinkTree(this);
        if (m_model->Root())
            List->Folder()->SetIdList(m_folder.GetIdList());
    }
}

TShCustomShellList *TShCustomShellTree::ShellList() const
{
    return m_shellList.data();
}

TShCustomShellCombo *TShCustomShellTree::LinkedCombo() const
{
    return m_linkedCombo.data();
}

void TShCustomShellTree::LinkCombo(TShCustomShellCombo *Combo)
{
    m_linkedCombo = Combo;
}

// ----- Watching ----------------------------------------------------------------------

void TShCustomShellTree::StartWatching()
{
    if (!m_watcher)
        m_watcher = std::make_unique<TChangeHandlerThread>(this, WM_SHELL_CHANGE, TreeWatchTable);
    // The folders of the filled nodes, each on its own.
    QStringList folders;
    // Stops at a node that is not filled, since nothing below it is shown yet. Paths are kept once
    // each, and an item without a file system path is skipped, though its children are still
    // visited.
    std::function<void(TShTreeNode *)> collect = [&](TShTreeNode *Node) {
        if (!Node->Filled || !Node->Data)
            return;
        const QByteArray path = IdListPath(Node->Data->AbsoluteIdList());
        if (!path.isEmpty() && WatchableVolume(path)) {
            const QString p = DecodeFileName(path);
            if (!folders.contains(p))
                folders << p;
        }
        for (auto &child : Node->Children)
            collect(child.get());
    };
    if (m_model->Root())
        collect(m_model->Root());
    if (folders == m_watched)
        return;
    // Watches of folders no longer filled end; new ones begin.
    const quint32 filter = HasOption(ptstoIncludeNonFolders) ? 3 : 2;
    // Each watch was added with the filter of its time, so a new filter ends them all and the loop
    // below adds them again.
    if (filter != m_watchFilter) {
        m_watcher->RemoveAllWatches();
        m_watchSlots.clear();
        m_watchFilter = filter;
    }
    for (auto it = m_watchSlots.begin(); it != m_watchSlots.end();) {
        if (!folders.contains(it.key())) {
            m_watcher->RemoveWatch(it.value());
            it = m_watchSlots.erase(it);
        } else {
            ++it;
        }
    }
    m_watched.clear();
    for (const QString &folder : std::as_const(folders)) {
        if (!m_watchSlots.contains(folder)) {
            int slot = -1;
            // A folder that fails is left out of m_watched. The next comparison with the collected
            // folders then differs, which is what brings about another try.
            if (!m_watcher->AddWatch(folder, filter, slot, false))
                continue;
            // A slot freed by a folder that went away may come back: the
            // old entry is stale.
            for (auto it = m_watchSlots.begin(); it != m_watchSlots.end();) {
                if (it.value() == slot) {
                    m_watched.removeAll(it.key());
                    it = m_watchSlots.erase(it);
                } else {
                    ++it;
                }
            }
            m_watchSlots.insert(folder, slot);
        }
        m_watched << folder;
    }
    // A folder that could not be watched is tried again next time.
}

bool TShCustomShellTree::event(QEvent *Event)
{
    if (Event->type() == QEvent::Type(WM_SHELL_CHANGE)) {
        // The tree's own rename or new folder has already updated the nodes, so one notice is
        // swallowed. Notices during its own drag are dropped as well, because startDrag
        // resynchronises when the drag ends.
        if (m_ignoreNextChange || m_ownDragActive) {
            m_ignoreNextChange = false;
            return true;
        }
        const QWidget *focus = QApplication::focusWidget();
        const bool focused = focus && (focus == this || isAncestorOf(focus));
        m_timerReason = 2;
        // Every notice starts the time again, so a burst of changes leads to one refresh after the
        // last of them.
        m_timer->start(focused ? 400 : 2000);
        return true;
    }
    return TShCustomTreeView::event(Event);
}

// ----- Keys and menus ----------------------------------------------------------------

void TShCustomShellTree::keyPressEvent(QKeyEvent *Event)
{
    if (HasOption(ptstoDefaultKeyHandling) && state() != QAbstractItemView::EditingState) {
        const QModelIndex node = currentIndex();
        // A default key counts as used even when its action does nothing. Delete on the root, for
        // example, is accepted here and not passed to the base class.
        bool used = true;
        switch (DefaultKeyOf(Event)) {
        case dkRename:
            if (node.isValid())
                edit(node);
            break;
        case dkRefresh:
            ResyncTree();
            break;
        case dkDelete:
            InvokeNodeVerb(node, QStringLiteral("delete"));
            break;
        case dkCut:
            InvokeNodeVerb(node, QStringLiteral("cut"));
            break;
        case dkCopy:
            InvokeNodeVerb(node, QStringLiteral("copy"));
            break;
        case dkPaste:
            InvokeNodeVerb(node, QStringLiteral("paste"));
            break;
        default:
            used = false;
            break;
        }
        if (used) {
            Event->accept();
            return;
        }
    }
    TShCustomTreeView::keyPressEvent(Event);
}

bool TShCustomShellTree::InvokeNodeVerb(const QModelIndex &Node, const QString &Verb)
{
    TShTreeNode *node = m_model->NodeOf(Node);
    // The root has no parent and is refused, so a verb such as delete cannot reach the base folder
    // from here.
    if (!node || !node->Parent || !node->Data)
        return false;
    std::unique_ptr<ShellContextMenu> menu;
    if (!GetItemUIObject(node->Data->AbsoluteIdList(), menu) || !menu)
        return false;
    const bool done = InvokeVerb(menu.get(), this, Verb);
    // The refresh may remove nodes, so the node pointer must not be used after it.
    if (done)
        ResyncTree();
    return done;
}

void TShCustomShellTree::ContextHook(const QPoint &Point, QMenu *&Menu)
{
    if (!HasOption(ptstoContextMenus))
        return;
    const QModelIndex index = indexAt(Point);
    TShTreeNode *node = m_model->NodeOf(index);
    if (!node || !node->Parent || !node->Data)
        return;
    // The node's shell menu instead of the control's own.
    Menu = nullptr;
    ShowNodeContextMenu(index, Point);
}

void TShCustomShellTree::ShowNodeContextMenu(const QModelIndex &Node, const QPoint &Point)
{
    TShTreeNode *node = m_model->NodeOf(Node);
    if (!node || !node->Parent || !node->Data || node->Data->AbsoluteIdList().isEmpty())
        return;
    ShellFolder parent;
    if (!node->Data->ParentFolder(parent))
        return;
    std::unique_ptr<ShellContextMenu> context;
    std::unique_ptr<QMenu> menu;
    // The menu runs its own event loop, in which a refresh can remove the node. The persistent
    // index then turns invalid and the rename is skipped, where a plain index could point to a
    // deleted node.
    QPersistentModelIndex keep(Node);
    const auto rename = [this, keep] {
        if (keep.isValid())
            edit(keep);
    };
    if (!GetContextMenu(parent, {node->Data->RelativeIdList()}, TreeFirstMenuId, CMF_EXPLORE, context, menu, rename))
        return;
    const int id = TrackPopupMenu(menu.get(), viewport()->mapToGlobal(Point));
    // Shell entries are numbered from TreeFirstMenuId, and the command is the offset from it: id
    // 53 runs command 3. A smaller id runs no shell command here.
    if (id >= TreeFirstMenuId && context->InvokeCommand(this, id - TreeFirstMenuId))
        ResyncTree();
}

// ----- Renaming and new folders ------------------------------------------------------

bool TShCustomShellTree::CanEdit(const QModelIndex &Node)
{
    TShTreeNode *node = m_model->NodeOf(Node);
    return node && node->Parent && node->Data && node->Data->CanRename();
}

bool TShCustomShellTree::Edit(const QModelIndex &Node, const QString &Text)
{
    TShTreeNode *node = m_model->NodeOf(Node);
    if (!node || !node->Data || Text.isEmpty() || Text == node->Text)
        return false;
    ShellFolder parent;
    if (!node->Data->ParentFolder(parent))
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the rename, because the watcher may report it at any moment afterwards. A failed
    // rename clears it again so that the next real change is not lost.
    m_ignoreNextChange = true;
    ++m_changeDepth;
    ItemIdList renamed;
    const bool done = parent.SetNameOf(this, node->Data->RelativeIdList(), Text, &renamed);
    --m_changeDepth;
    QGuiApplication::restoreOverrideCursor();
    if (!done) {
        m_ignoreNextChange = false;
        return false;
    }
    // The node and every node below it take the new name.
    std::function<void(TShTreeNode *)> drop = [&](TShTreeNode *N) {
        N->Data->ClearCache();
        N->ImageIndex = N->SelectedIndex = -1;
        for (auto &child : N->Children)
            drop(child.get());
    };
    node->Data->SetRelativeIdList(renamed);
    drop(node);
    // The label is read back from the folder instead of taken from Text, since the displayed name
    // can differ from what was typed.
    parent.GetDisplayNameOf(renamed, SHGDN_INFOLDER, node->Text);
    m_model->NodeChanged(node);
    if (Node == currentIndex()) {
        // The same node stays current under a new list, so the locator is corrected without
        // starting a selection. The linked controls follow afterwards.
        ++m_changeDepth;
        m_folder.SetIdList(node->Data->AbsoluteIdList());
        --m_changeDepth;
        if (m_shellList)
            m_shellList->Folder()->SetIdList(node->Data->AbsoluteIdList());
        if (m_linkedCombo)
            m_linkedCombo->Folder()->SetIdList(node->Data->AbsoluteIdList());
    }
    if (OnEdited)
        OnEdited(this, Node, Text);
    return true;
}

bool TShCustomShellTree::CreateNewFolder()
{
    const QString path = SelectedPath();
    if (path.isEmpty())
        return false;
    m_ignoreNextChange = true;
    QString name;
    if (!CreateUniqueFolder(path, name)) {
        m_ignoreNextChange = false;
        return false;
    }
    // The refresh brings the new item into a node that is already filled, while FillChildren below
    // serves one never enumerated. The current index is read only after the refresh, which can
    // change the nodes.
    ResyncTree();
    const QModelIndex selected = currentIndex();
    FillChildren(selected);
    expand(selected);
    const QModelIndex child = ChildNamed(selected, name);
    if (child.isValid()) {
        scrollTo(child);
        setFocus();
        edit(child);
    }
    return true;
}

// ----- Drag and drop -----------------------------------------------------------------

void TShCustomShellTree::startDrag(Qt::DropActions Actions)
{
    Q_UNUSED(Actions);
    if (!HasOption(ptstoOleDrag))
        return;
    TShTreeNode *node = m_model->NodeOf(currentIndex());
    if (!node || !node->Parent || !node->Data)
        return;
    ShellFolder parent;
    quint32 mask = SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK;
    // The mask goes in as the question and comes back as the answer. Its bits are then tested with
    // the DROPEFFECT values, so the two sets of constants must agree bit for bit.
    if (!node->Data->ParentFolder(parent) || !parent.GetAttributesOf({node->Data->RelativeIdList()}, mask))
        mask = 7;
    Qt::DropActions actions;
    if (mask & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (mask & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (mask & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    if (!actions)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(new TDataObject_shtv(*node->Data));
    // exec returns only when the drag has ended. Until then the flag holds back refreshes from
    // notices and from a drop on this same tree, so nodes do not vanish in mid-drag; one refresh
    // follows at the end.
    m_ownDragActive = true;
    drag->exec(actions, Qt::CopyAction);
    m_ownDragActive = false;
    drag->deleteLater();
    ResyncTree();
}

quint32 TShCustomShellTree::DropEffectAt(QDropEvent *Event, bool Drop)
{
    const QPoint point = Event->position().toPoint();
    const QModelIndex index = indexAt(point);
    TShTreeNode *node = m_model->NodeOf(index);
    // Over empty space or the root nothing is dropped, except a drop on
    // any node with data.
    if (!node || !node->Data || (!Drop && !node->Parent)) {
        SetDropHighlighted(QModelIndex());
        return DROPEFFECT_NONE;
    }
    std::unique_ptr<ShellDropTarget> target = node->Data->GetDropTarget();
    if (!target) {
        SetDropHighlighted(QModelIndex());
        return DROPEFFECT_NONE;
    }
    const quint32 keys = KeyStateOf(Event->buttons(), Event->modifiers());
    quint32 allowed = EffectsOf(Event->possibleActions());
    quint32 effect = DROPEFFECT_NONE;
    if (!Drop) {
        // While hovering, each call asks a fresh target and leaves it at once, so no target is
        // kept between moves and DragLeave has no open one to close.
        effect = target->DragEnter(Event->mimeData(), keys, point, allowed);
        target->DragLeave();
        SetDropHighlighted(effect != DROPEFFECT_NONE ? index : QModelIndex());
        return effect;
    }
    SetDropHighlighted(QModelIndex());
    // A real drop is limited further to the effects the data itself allows. The target then gets
    // the full sequence of DragEnter, DragOver and Drop, and a refusal at DragEnter is closed with
    // DragLeave.
    allowed &= GetDropEffects(Event->mimeData());
    if (target->DragEnter(Event->mimeData(), keys, point, allowed) == DROPEFFECT_NONE) {
        target->DragLeave();
        return DROPEFFECT_NONE;
    }
    target->DragOver(keys, point, allowed);
    effect = target->Drop(this, Event->mimeData(), keys, point, allowed);
    if (effect != DROPEFFECT_NONE && !m_ownDragActive)
        ResyncTree();
    return effect;
}

void TShCustomShellTree::dragEnterEvent(QDragEnterEvent *Event)
{
    if (!HasOption(ptstoOleDrop)) {
        Event->ignore();
        return;
    }
    m_lastScrollTick = QDateTime::currentMSecsSinceEpoch();
    const quint32 effect = DropEffectAt(Event, false);
    Event->setDropAction(effect ? ActionOf(effect) : Qt::IgnoreAction);
    // Accepted even when nothing can be dropped at this point. Qt sends no move events after an
    // ignored enter, so a drag entering over empty space could otherwise never reach a node.
    Event->accept();
}

void TShCustomShellTree::dragMoveEvent(QDragMoveEvent *Event)
{
    // Scrolling comes first, so the node is looked up at the position the rows have afterwards.
    DragAutoScroll(this, Event->position().toPoint(), m_lastScrollTick);
    const quint32 effect = DropEffectAt(Event, false);
    if (effect) {
        Event->setDropAction(ActionOf(effect));
        Event->accept();
    } else {
        Event->ignore();
    }
}

void TShCustomShellTree::dragLeaveEvent(QDragLeaveEvent *Event)
{
    SetDropHighlighted(QModelIndex());
    Event->accept();
}

void TShCustomShellTree::dropEvent(QDropEvent *Event)
{
    const quint32 effect = DropEffectAt(Event, true);
    if (effect) {
        Event->setDropAction(ActionOf(effect));
        Event->accept();
    } else {
        Event->ignore();
    }
}
