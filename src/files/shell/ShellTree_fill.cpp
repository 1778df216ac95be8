// The shell tree's nodes: the model, filling on demand and resynchronising
// against the disk.

#include "files/shell/ShellTree.h"
#include "platform/WaitCursor.h"

#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace platform::shell;

namespace {
// Keeps a tree of nodes owned through one root and presents it to Qt as a one-column item model,
// reading each folder's items only when needed. A view's fetchMore goes through FillChildren to
// FillNode, which enumerates the folder, filters and sorts the items and inserts them with
// AppendChildren. FillTree builds a new root, while ResyncTree walks the existing nodes and
// removes or adds what differs, so surviving nodes keep their identity. The Filled and HasButton
// flags of a node steer both paths and decide what the view may expand. Model indexes carry raw
// node pointers, so nodes are taken out inside reset or remove notifications.
constexpr quint32 TreeAcceptMask = 0xF20B0000;

} // namespace

// Searches the parent's list from the start, so the cost grows with the number of siblings. The
// root gives 0; a node whose Parent is set but which is not yet in Children gives -1.
int TShTreeNode::RowInParent() const
{
    if (!Parent)
        return 0;
    for (size_t i = 0; i < Parent->Children.size(); ++i) {
        if (Parent->Children[i].get() == this)
            return int(i);
    }
    return -1;
}

// ----- Model -------------------------------------------------------------------------

TShTreeModel::TShTreeModel(TShCustomShellTree *Tree)
    : QAbstractItemModel(Tree)
    , m_tree(Tree)
{
}

TShTreeModel::~TShTreeModel() = default;

TShTreeNode *TShTreeModel::NodeOf(const QModelIndex &Index) const
{
    return Index.isValid() ? static_cast<TShTreeNode *>(Index.internalPointer()) : nullptr;
}

QModelIndex TShTreeModel::IndexOf(const TShTreeNode *Node) const
{
    if (!Node)
        return QModelIndex();
    // A node fresh from MakeNode is not in its parent's list yet, so its row is -1 and it gets an
    // invalid index until AppendChildren has taken it in.
    const int row = Node->RowInParent();
    return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<TShTreeNode *>(Node));
}

QModelIndex TShTreeModel::index(int Row, int Column, const QModelIndex &Parent) const
{
    if (Column != 0 || Row < 0)
        return QModelIndex();
    // The invisible top level holds one row at most, the root node itself; everything else hangs
    // below it.
    if (!Parent.isValid())
        return (Row == 0 && m_root) ? createIndex(0, 0, m_root.get()) : QModelIndex();
    TShTreeNode *node = NodeOf(Parent);
    if (!node || Row >= int(node->Children.size()))
        return QModelIndex();
    return createIndex(Row, 0, node->Children[size_t(Row)].get());
}

QModelIndex TShTreeModel::parent(const QModelIndex &Index) const
{
    TShTreeNode *node = NodeOf(Index);
    if (!node || !node->Parent)
        return QModelIndex();
    return IndexOf(node->Parent);
}

int TShTreeModel::rowCount(const QModelIndex &Parent) const
{
    if (!Parent.isValid())
        return m_root ? 1 : 0;
    TShTreeNode *node = NodeOf(Parent);
    return node ? int(node->Children.size()) : 0;
}

int TShTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool TShTreeModel::hasChildren(const QModelIndex &Parent) const
{
    if (!Parent.isValid())
        return bool(m_root);
    TShTreeNode *node = NodeOf(Parent);
    if (!node)
        return false;
    // Before filling, HasButton is only a promise taken from the attributes; once filled, the real
    // child list decides.
    return node->Filled ? !node->Children.empty() : node->HasButton;
}

bool TShTreeModel::canFetchMore(const QModelIndex &Parent) const
{
    TShTreeNode *node = NodeOf(Parent);
    // Filled ends the fetching even if the folder turned out empty or unreadable, so the view does
    // not ask for it again and again.
    return node && !node->Filled && node->HasButton;
}

void TShTreeModel::fetchMore(const QModelIndex &Parent)
{
    m_tree->FillChildren(Parent);
}

QVariant TShTreeModel::data(const QModelIndex &Index, int Role) const
{
    TShTreeNode *node = NodeOf(Index);
    if (!node)
        return QVariant();
    switch (Role) {
    case Qt::DisplayRole:
        return DisplayFileName(node->Text);
    case Qt::EditRole:
        return node->Text;
    case ImageIndexRole:
        return m_tree->NodeImage(node, false);
    case SelectedIndexRole:
        return m_tree->NodeImage(node, true);
    case OverlayIndexRole:
        // The share overlay wins over the link overlay: an item with both attributes gives 0, a
        // plain link 1, and anything else -1 for no overlay.
        if (node->Attributes & SFGAO_SHARE)
            return 0;
        return (node->Attributes & SFGAO_LINK) ? 1 : -1;
    case CutRole:
        return bool(node->Attributes & SFGAO_GHOSTED);
    default:
        return QVariant();
    }
}

bool TShTreeModel::setData(const QModelIndex &Index, const QVariant &Value, int Role)
{
    if (Role != Qt::EditRole || !Index.isValid())
        return false;
    return m_tree->Edit(Index, Value.toString());
}

Qt::ItemFlags TShTreeModel::flags(const QModelIndex &Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (m_tree->CanEdit(Index))
        f |= Qt::ItemIsEditable;
    return f;
}

void TShTreeModel::SetRoot(std::unique_ptr<TShTreeNode> Root)
{
    beginResetModel();
    m_root = std::move(Root);
    endResetModel();
}

void TShTreeModel::Clear()
{
    beginResetModel();
    // The nodes are detached during the reset but live on in this local until the method ends, so
    // OnDeleteItem can still read their data. It runs after the reset, children before their
    // parent, and gets an invalid index because the model is already empty.
    std::unique_ptr<TShTreeNode> old = std::move(m_root);
    endResetModel();
    if (old && m_tree->OnDeleteItem) {
        std::function<void(TShTreeNode *)> tell = [&](TShTreeNode *Node) {
            for (auto &child : Node->Children)
                tell(child.get());
            m_tree->OnDeleteItem(m_tree, QModelIndex(), Node->Data.get());
        };
        tell(old.get());
    }
}

void TShTreeModel::AppendChildren(TShTreeNode *Parent, std::vector<std::unique_ptr<TShTreeNode>> Children)
{
    // With nothing to add, the last row below would come before the first, a range beginInsertRows
    // does not accept. With 3 children present and 2 new ones, the range is 3 to 4.
    if (Children.empty())
        return;
    const int first = int(Parent->Children.size());
    beginInsertRows(IndexOf(Parent), first, first + int(Children.size()) - 1);
    for (auto &child : Children) {
        child->Parent = Parent;
        Parent->Children.push_back(std::move(child));
    }
    endInsertRows();
}

void TShTreeModel::RemoveChild(TShTreeNode *Node)
{
    TShTreeNode *parent = Node->Parent;
    if (!parent)
        return;
    const int row = Node->RowInParent();
    if (row < 0)
        return;
    // The handler runs before the removal starts, while the node's index and data are still valid.
    // The erase below destroys the node with its whole subtree, so no pointer into it may be used
    // afterwards.
    if (m_tree->OnDeleteItem)
        m_tree->OnDeleteItem(m_tree, IndexOf(Node), Node->Data.get());
    beginRemoveRows(IndexOf(parent), row, row);
    parent->Children.erase(parent->Children.begin() + row);
    endRemoveRows();
}

void TShTreeModel::SortChildren(TShTreeNode *Parent)
{
    if (Parent->Children.size() < 2)
        return;
    ShellFolder folder;
    if (!Parent->Data || !Parent->Data->ShellFolder(folder))
        return;
    Q_EMIT layoutAboutToBeChanged({QPersistentModelIndex(IndexOf(Parent))}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes store rows, which the sort changes. The node behind each is noted first
    // and its index is made again afterwards, so the view's expanded and current items follow
    // their nodes, say from row 2 to row 0.
    const QModelIndexList before = persistentIndexList();
    std::vector<TShTreeNode *> nodes;
    nodes.reserve(size_t(before.size()));
    for (const QModelIndex &i : before)
        nodes.push_back(NodeOf(i));
    std::stable_sort(Parent->Children.begin(), Parent->Children.end(),
                     [&folder](const std::unique_ptr<TShTreeNode> &A, const std::unique_ptr<TShTreeNode> &B) {
                         int r = 0;
                         if (!A->Data || !B->Data
                             || !folder.CompareIDs(ColumnName, A->Data->RelativeIdList(), B->Data->RelativeIdList(), r))
                             r = 0;
                         // The order sits in the low 16 bits as a signed number: 0xFFFF is 65535
                         // as an int but -1 as qint16, meaning A comes first. A failed comparison
                         // counts as equal, and the stable sort then leaves the pair in its
                         // present order.
                         return qint16(r) < 0;
                     });
    QModelIndexList after;
    after.reserve(before.size());
    for (TShTreeNode *n : nodes)
        after << IndexOf(n);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({QPersistentModelIndex(IndexOf(Parent))}, QAbstractItemModel::VerticalSortHint);
}

void TShTreeModel::NodeChanged(TShTreeNode *Node)
{
    const QModelIndex i = IndexOf(Node);
    if (i.isValid())
        Q_EMIT dataChanged(i, i);
}

// ----- Filling -----------------------------------------------------------------------

TShTreeData *TShCustomShellTree::NodeData(const QModelIndex &Node) const
{
    // NodeOf casts the index's internal pointer blindly, so an index of another model must be
    // turned away before it gets there.
    if (Node.model() != m_model)
        return nullptr;
    TShTreeNode *node = m_model->NodeOf(Node);
    return node ? node->Data.get() : nullptr;
}

bool TShCustomShellTree::NodeFilled(const QModelIndex &Node) const
{
    TShTreeNode *node = m_model->NodeOf(Node);
    return node && node->Filled;
}

int TShCustomShellTree::NodeImage(TShTreeNode *Node, bool Selected)
{
    // A reference, so the icon found is stored in the node and later paints skip the shell lookup.
    // A negative value means not known yet; a lookup that yields one is tried again on the next
    // call.
    int &index = Selected ? Node->SelectedIndex : Node->ImageIndex;
    if (index < 0 && Node->Data)
        index = GetItemIconIndex(Node->Data->AbsoluteIdList(), SHGFI_SMALLICON | (Selected ? quint32(SHGFI_OPENICON) : 0u));
    return index;
}

void TShCustomShellTree::FillTree()
{
    // Rebuilding would destroy the nodes that a running drag or an open editor still refers to, so
    // the request is only noted.
    if (m_ownDragActive || state() == QAbstractItemView::EditingState) {
        m_refreshPending = true;
        return;
    }
    platform::WaitCursor wait;
    ++m_changeDepth;
    selectionModel()->clearSelection();
    m_model->Clear();
    --m_changeDepth;
    ShellFolder base;
    ItemIdList baseList = m_baseFolder.GetIdList();
    if (!ShellFolder::Bind(baseList, base)) {
        // A base that is gone: the desktop stands in.
        baseList = ItemIdList::Desktop();
        base = ShellFolder::Desktop();
    }
    auto root = std::make_unique<TShTreeNode>();
    root->Data = std::make_unique<TShTreeData>(this);
    root->Data->Init(nullptr, CopyIdList(baseList), &base);
    QString name;
    if (baseList.isEmpty())
        base.GetDisplayNameOf(ItemIdList(), SHGDN_INFOLDER, name);
    else
        GetDisplayName(nullptr, baseList, SHGDN_KIND_INFOLDER, name);
    root->Text = name;
    root->Attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
    root->HasButton = true;
    // The raw pointer stays good after the move, which hands over ownership but leaves the object
    // in place. The root must be in the model before FillNode, since AppendChildren needs its
    // index to announce the rows.
    TShTreeNode *rootNode = root.get();
    m_model->SetRoot(std::move(root));
    FillNode(base, rootNode);
    expand(m_model->IndexOf(rootNode));
    // The root becomes current only when both tests hold; a list that is empty but not null still
    // goes through SelectIdList.
    if (m_folder.GetIdList().isEmpty() && m_folder.IdList.isNull()) {
        ++m_changeDepth;
        setCurrentIndex(m_model->IndexOf(rootNode));
        --m_changeDepth;
    } else {
        SelectIdList(m_folder.GetIdList());
    }
    m_selectNow = 0;
    if (HasOption(ptstoDynamicRefresh))
        StartWatching();
}

bool TShCustomShellTree::AdmitItem(const ShellFolder &Folder, const ItemIdList &ParentList, const ItemIdList &Item,
                                   quint32 &Attributes)
{
    Attributes = Folder.Attributes(Item, TreeAcceptMask);
    // This test comes first, so OnAddItem is not asked about items the options already rule out.
    // Either of the two file system attributes is enough to pass.
    if (!HasOption(ptstoVirtualFolders) && !(Attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)))
        return false;
    return AcceptItem(Folder, ParentList, Item, Attributes);
}

bool TShCustomShellTree::AcceptItem(const ShellFolder &Folder, const ItemIdList &ParentList, const ItemIdList &Item,
                                    quint32 Attributes)
{
    // Without a handler every item that gets this far is accepted.
    bool allow = true;
    if (OnAddItem)
        OnAddItem(this, Folder, ParentList, Item, Attributes, allow);
    return allow;
}

std::unique_ptr<TShTreeNode> TShCustomShellTree::MakeNode(TShTreeNode *Parent, const ShellFolder &Folder,
                                                          const ItemIdList &Item, quint32 Attributes)
{
    auto node = std::make_unique<TShTreeNode>();
    node->Parent = Parent;
    node->Data = std::make_unique<TShTreeData>(this);
    node->Data->Init(Parent->Data.get(), Item);
    Folder.GetDisplayNameOf(Item, SHGDN_INFOLDER, node->Text);
    node->Attributes = Attributes;
    // With files shown, a folder holding only files must still open, so SFGAO_FOLDER alone earns a
    // button. With folders only, both bits are needed: the same folder gets none, as it would open
    // to nothing.
    if (HasOption(ptstoIncludeNonFolders))
        node->HasButton = Attributes & (SFGAO_HASSUBFOLDER | SFGAO_FOLDER);
    else
        node->HasButton = (Attributes & SFGAO_HASSUBFOLDER) && (Attributes & SFGAO_FOLDER);
    return node;
}

void TShCustomShellTree::FillNode(const ShellFolder &Folder, TShTreeNode *Node)
{
    quint32 flags = SHCONTF_FOLDERS;
    if (HasOption(ptstoIncludeNonFolders))
        flags |= SHCONTF_NONFOLDERS;
    if (HasOption(ptstoShowHidden))
        flags |= SHCONTF_INCLUDEHIDDEN;
    // Set before the enumeration, so a fetch arriving meanwhile, for example from a handler, finds
    // nothing left to do. It also stays set if the enumeration fails, and the node then simply
    // loses its button.
    Node->Filled = true;
    ++m_enumerations;
    QList<ItemIdList> items;
    if (!Folder.EnumObjects(flags, items)) {
        Node->HasButton = false;
        m_model->NodeChanged(Node);
        return;
    }
    const ItemIdList parentList = Node->Data->AbsoluteIdList();
    std::vector<std::unique_ptr<TShTreeNode>> children;
    children.reserve(size_t(items.size()));
    for (const ItemIdList &item : std::as_const(items)) {
        quint32 attributes = 0;
        if (AdmitItem(Folder, parentList, item, attributes))
            children.push_back(MakeNode(Node, Folder, item, attributes));
    }
    // The new nodes are not in the model yet, so they can be sorted here without the layout
    // signals SortChildren has to send.
    std::stable_sort(children.begin(), children.end(),
                     [&Folder](const std::unique_ptr<TShTreeNode> &A, const std::unique_ptr<TShTreeNode> &B) {
                         int r = 0;
                         if (!Folder.CompareIDs(ColumnName, A->Data->RelativeIdList(), B->Data->RelativeIdList(), r))
                             r = 0;
                         return qint16(r) < 0;
                     });
    if (children.empty())
        Node->HasButton = false;
    m_model->AppendChildren(Node, std::move(children));
    m_model->NodeChanged(Node);
    DoFillComplete();
}

void TShCustomShellTree::FillChildren(const QModelIndex &Index)
{
    TShTreeNode *node = m_model->NodeOf(Index);
    // Makes repeated calls harmless: a node is filled once, and later changes on disk come in
    // through the resync.
    if (!node || node->Filled || !node->HasButton || !node->Data)
        return;
    platform::WaitCursor wait;
    ShellFolder folder;
    if (!node->Data->ShellFolder(folder)) {
        // A folder that can't be opened counts as filled and empty, which takes its button away
        // and stops further fetches.
        node->Filled = true;
        node->HasButton = false;
        m_model->NodeChanged(node);
        return;
    }
    FillNode(folder, node);
    if (HasOption(ptstoDynamicRefresh))
        StartWatching();
}

void TShCustomShellTree::DoFillComplete()
{
    if (OnFillComplete)
        OnFillComplete(this);
}

// Compares the stored Text exactly, case included, not the form shown by DisplayRole. It looks
// only at children already loaded and returns the first match.
QModelIndex TShCustomShellTree::ChildNamed(const QModelIndex &Parent, const QString &Name) const
{
    TShTreeNode *node = m_model->NodeOf(Parent);
    if (!node)
        return QModelIndex();
    for (auto &child : node->Children) {
        if (child->Text == Name)
            return m_model->IndexOf(child.get());
    }
    return QModelIndex();
}

// Searches depth first through loaded nodes and fills nothing, so an item inside a folder not yet
// opened gives an invalid index.
QModelIndex TShCustomShellTree::FindIdList(const ItemIdList &List) const
{
    TShTreeNode *root = m_model->Root();
    if (!root)
        return QModelIndex();
    std::function<TShTreeNode *(TShTreeNode *)> find = [&](TShTreeNode *Node) -> TShTreeNode * {
        if (Node->Data && CompareIdLists(Node->Data->AbsoluteIdList(), List) == 0)
            return Node;
        for (auto &child : Node->Children) {
            if (TShTreeNode *n = find(child.get()))
                return n;
        }
        return nullptr;
    };
    return m_model->IndexOf(find(root));
}

// ----- Resync ------------------------------------------------------------------------

void TShCustomShellTree::ResyncTree()
{
    if (m_ownDragActive || state() == QAbstractItemView::EditingState) {
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;
    if (!m_model->Root()) {
        FillTree();
        return;
    }
    platform::WaitCursor wait;
    // ResyncNode takes this pointer by reference and sets it to null before the node or an
    // ancestor of it is destroyed, so it is never left dangling here.
    TShTreeNode *selected = m_model->NodeOf(currentIndex());
    ++m_changeDepth;
    TShTreeNode *fallback = nullptr;
    ResyncNode(m_model->Root(), selected, fallback);
    --m_changeDepth;
    // The selection stays, or falls back to the nearest node left; the
    // linked controls follow at once.
    TShTreeNode *target = selected ? selected : fallback;
    if (target) {
        m_selectNow = -1;
        // Say the selected folder's parent vanished: ResyncNode has already moved the current
        // index to the grandparent. The index then equals the target, setCurrentIndex would report
        // no change, and HandOver has to pass the new folder on.
        const QModelIndex i = m_model->IndexOf(target);
        if (currentIndex() != i)
            setCurrentIndex(i);
        else if (!selected)
            HandOver(i);
    }
    m_selectNow = 0;
    if (HasOption(ptstoDynamicRefresh))
        StartWatching();
}

void TShCustomShellTree::ResyncNode(TShTreeNode *Node, TShTreeNode *&Selected, TShTreeNode *&Fallback)
{
    // Nodes never enumerated are left for their expansion.
    if (Node->Children.empty() && !Node->Filled && Node != Selected)
        return;
    ShellFolder folder;
    if (!Node->Data || !Node->Data->ShellFolder(folder))
        return;
    // Vanished children go (the selected one hands its place to its parent).
    std::vector<TShTreeNode *> gone;
    QSet<QByteArray> present;
    for (auto &child : Node->Children) {
        // Goes in as the mask of attributes to ask for and comes back holding the child's current
        // ones. A failed query is taken to mean the item is gone.
        quint32 a = 0xF3000000;
        if (!child->Data || !folder.GetAttributesOf({child->Data->RelativeIdList()}, a)) {
            gone.push_back(child.get());
            continue;
        }
        present.insert(ItemIdentityKey(child->Data->RelativeIdList()));
        // A filled node is brought up to date by its own resync below.
        if (child->Children.empty() && !child->HasButton && !child->Filled && (a & SFGAO_HASSUBFOLDER)
            && (a & SFGAO_FOLDER)) {
            child->HasButton = true;
            m_model->NodeChanged(child.get());
        }
    }
    for (TShTreeNode *child : gone) {
        // The selection, or an ancestor of it, goes: its parent takes its place.
        for (TShTreeNode *n = Selected; n; n = n->Parent) {
            if (n == child) {
                Fallback = Node;
                Selected = nullptr;
                // The view's current node moves out of the way first.
                setCurrentIndex(m_model->IndexOf(Node));
                break;
            }
        }
        m_model->RemoveChild(child);
    }
    if (Node->Children.empty() && Node->Filled && !gone.empty()) {
        Node->HasButton = false;
        m_model->NodeChanged(Node);
    }
    // New folders come (files only with a full fill or a fresh expansion).
    if (Node->Filled) {
        quint32 flags = SHCONTF_FOLDERS;
        if (HasOption(ptstoShowHidden))
            flags |= SHCONTF_INCLUDEHIDDEN;
        QList<ItemIdList> items;
        std::vector<std::unique_ptr<TShTreeNode>> added;
        const ItemIdList parentList = Node->Data->AbsoluteIdList();
        if (folder.EnumObjects(flags, items)) {
            for (const ItemIdList &item : std::as_const(items)) {
                // Items that already have a node are skipped, which keeps their expansion and
                // loaded subtree and avoids duplicates.
                if (present.contains(ItemIdentityKey(item)))
                    continue;
                quint32 attributes = 0;
                if (AdmitItem(folder, parentList, item, attributes))
                    added.push_back(MakeNode(Node, folder, item, attributes));
            }
        }
        if (!added.empty()) {
            if (!Node->HasButton) {
                Node->HasButton = true;
                m_model->NodeChanged(Node);
            }
            // New nodes go in at the end and are then sorted among the existing ones, since the
            // rows already on view may only move under SortChildren's layout signals.
            m_model->AppendChildren(Node, std::move(added));
            m_model->SortChildren(Node);
        }
    }
    // Goes down after this level is settled, so no vanished child is visited. Nodes just added
    // return at once, being neither filled nor selected.
    for (size_t i = 0; i < Node->Children.size(); ++i)
        ResyncNode(Node->Children[i].get(), Selected, Fallback);
}
