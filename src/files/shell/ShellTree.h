#pragma once

// The shell tree: the shell namespace below a base folder (the desktop
// unless set) as a tree of folders (and, on request, files) with their
// icons. A node is enumerated only when it is first expanded. The tree
// drives a linked shell list and a linked shell combo: a click or a call
// hands the selected folder over at once, keyboard moves after 500 ms of
// rest.
//
// Watching: the folder of every filled node is watched on its own (not its
// sub-folders), on local, network and memory volumes; removable and optical
// volumes are not watched. A change resynchronises the filled nodes 400 ms
// after it while the tree has the focus, 2000 ms otherwise: vanished items
// of every kind go, new folders come.
//
// A folder that cannot be read has no children; a symbolic link to a
// folder is a folder that is entered one level per expansion, never walked.
//
// Implementation: ShellTree.cpp (creation, selection, links, keys, menus,
// renaming, new folders, watching), ShellTree_fill.cpp (the model, filling
// and resynchronising nodes).

#include "controls/ImageList.h"
#include "files/shell/ShellControls.h"
#include "files/shell/ShellTreeList.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TShCustomShellList;
class TShCustomShellCombo;
class TShCustomShellTree;

enum TShellTreeOption : int {
    ptstoAutoFill = 0,
    ptstoVirtualFolders = 1,
    ptstoDesignInteractive = 2,
    ptstoDefaultKeyHandling = 3,
    ptstoContextMenus = 4,
    ptstoDynamicRefresh = 5,
    ptstoIncludeNonFolders = 6,
    ptstoOleDrag = 7,
    ptstoOleDrop = 8,
    ptstoShowHidden = 9,
};
using TShellTreeOptions = quint16;
inline constexpr TShellTreeOptions ShellTreeOptionBit(TShellTreeOption Option) { return TShellTreeOptions(1u << Option); }
inline constexpr TShellTreeOptions DefaultShellTreeOptions = 0x3BB;

// One node of the tree.
struct TShTreeNode
{
    TShTreeNode *Parent = nullptr;
    std::vector<std::unique_ptr<TShTreeNode>> Children;
    std::unique_ptr<TShTreeData> Data;
    QString Text;
    quint32 Attributes = 0;
    bool Filled = false;    // enumerated
    bool HasButton = false; // shows an expand button
    int ImageIndex = -1;    // asked when first drawn
    int SelectedIndex = -1;
    int RowInParent() const;
};

// The nodes of a shell tree (one column).
class TShTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TShTreeModel(TShCustomShellTree *Tree);
    ~TShTreeModel() override;

    QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &Index) const override;
    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &Parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &Parent) const override;
    void fetchMore(const QModelIndex &Parent) override;
    QVariant data(const QModelIndex &Index, int Role) const override;
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;

    TShTreeNode *Root() const { return m_root.get(); }
    TShTreeNode *NodeOf(const QModelIndex &Index) const;
    QModelIndex IndexOf(const TShTreeNode *Node) const;
    void SetRoot(std::unique_ptr<TShTreeNode> Root);
    void Clear();
    void AppendChildren(TShTreeNode *Parent, std::vector<std::unique_ptr<TShTreeNode>> Children);
    void RemoveChild(TShTreeNode *Node);
    void SortChildren(TShTreeNode *Parent);
    void NodeChanged(TShTreeNode *Node);

private:
    TShCustomShellTree *m_tree;
    std::unique_ptr<TShTreeNode> m_root;
};

class TShCustomShellTree : public TShCustomTreeView
{
    Q_OBJECT

public:
    explicit TShCustomShellTree(QWidget *Parent = nullptr);
    ~TShCustomShellTree() override;

    // The root of the tree (the desktop unless set); a change refills.
    TShellLocator *BaseFolder() { return &m_baseFolder; }
    // The folder of the selected node; setting it selects that folder.
    TShellLocator *Folder() { return &m_folder; }

    TShellTreeOptions Options() const { return m_options; }
    void SetOptions(TShellTreeOptions Options);
    bool HasOption(TShellTreeOption Option) const { return m_options & ShellTreeOptionBit(Option); }

    // Full refill from the base folder; the selection follows Folder.
    void FillTree();
    // Refresh of the filled nodes against the disk; the selection stays,
    // or falls back to the nearest node left.
    void ResyncTree();
    // Expands the path to List and selects the deepest node found.
    void SelectIdList(const ItemIdList &List);
    // The combo's and the list's call: the tree selects List.
    void SetFolder(const ItemIdList &List);
    // Selects the ancestor Levels levels above the selected node, at once.
    void GoUp(int Levels);
    // A new folder in the selected node's folder, then its label edit.
    bool CreateNewFolder();
    // The path of the selected node; empty without one.
    QString SelectedPath();
    // Runs Verb on Node's item (nothing for the root).
    bool InvokeNodeVerb(const QModelIndex &Node, const QString &Verb);
    // Shows the shell menu of Node's item at Point (viewport co-ordinates)
    // and runs the entry chosen; nothing for the root.
    void ShowNodeContextMenu(const QModelIndex &Node, const QPoint &Point);
    // Runs the tree's waiting refresh now (when one waits).
    void FlushPendingRefresh();
    // With Run, the linked list's and combo's waiting refreshes run now;
    // then the tree's own.
    void FlushLinkedRefresh(bool Run);

    TShCustomShellList *ShellList() const;
    void SetShellList(TShCustomShellList *List);
    void LinkCombo(TShCustomShellCombo *Combo);
    TShCustomShellCombo *LinkedCombo() const;

    TShTreeModel *ShellModel() const { return m_model; }
    TShTreeData *NodeData(const QModelIndex &Node) const;
    // The child of Parent named Name (display name); invalid when none.
    QModelIndex ChildNamed(const QModelIndex &Parent, const QString &Name) const;
    // The node of an absolute list among the filled nodes; invalid when none.
    QModelIndex FindIdList(const ItemIdList &List) const;
    // Whether a label is being edited.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // Whether Node was enumerated.
    bool NodeFilled(const QModelIndex &Node) const;

    // Fills Node's children when they were never enumerated.
    void FillChildren(const QModelIndex &Node);

    // Tests: the watched folders, the timer, fill and hand-over counts.
    QStringList WatchedFolders() const { return m_watched; }
    bool RefreshWaiting() const;
    int EnumerationCount() const { return m_enumerations; }
    int HandOverCount() const { return m_handOvers; }

    // Events.
    using TShAddItemEvent = std::function<void(QObject *Sender, const ShellFolder &ParentFolder,
                                               const ItemIdList &ParentAbsIdList, const ItemIdList &ItemRelIdList,
                                               quint32 Attribs, bool &AllowAdd)>;
    TShAddItemEvent OnAddItem;
    std::function<void(QObject *Sender, const QModelIndex &Node, TShTreeData *Data)> OnDeleteItem;
    std::function<void(QObject *Sender)> OnFillComplete;
    std::function<void(QObject *Sender, const QModelIndex &Node, const QString &Text)> OnEdited;

    // The model's hooks (not for other callers).
    bool CanEdit(const QModelIndex &Node);
    bool Edit(const QModelIndex &Node, const QString &Text);
    int NodeImage(TShTreeNode *Node, bool Selected);

protected:
    bool event(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void startDrag(Qt::DropActions Actions) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dragLeaveEvent(QDragLeaveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;
    void ContextHook(const QPoint &Point, QMenu *&Menu) override;

    virtual bool AcceptItem(const ShellFolder &Folder, const ItemIdList &ParentList, const ItemIdList &Item,
                            quint32 Attributes);
    virtual void DoFillComplete();

private:
    void FillNode(const ShellFolder &Folder, TShTreeNode *Node);
    std::unique_ptr<TShTreeNode> MakeNode(TShTreeNode *Parent, const ShellFolder &Folder, const ItemIdList &Item,
                                          quint32 Attributes);
    bool AdmitItem(const ShellFolder &Folder, const ItemIdList &ParentList, const ItemIdList &Item, quint32 &Attributes);
    void ResyncNode(TShTreeNode *Node, TShTreeNode *&Selected, TShTreeNode *&Fallback);
    void CurrentChanged(const QModelIndex &Current);
    void HandOver(const QModelIndex &Node);
    void TimerFired();
    void StartWatching();
    void BaseFolderChanged();
    void FolderChanged();
    quint32 DropEffectAt(QDropEvent *Event, bool Drop);

    TShellLocator m_baseFolder;
    TShellLocator m_folder;
    TShTreeModel *m_model = nullptr;
    QTimer *m_timer = nullptr;
    int m_timerReason = 0;
    QPointer<TShCustomShellList> m_shellList;
    QPointer<TShCustomShellCombo> m_linkedCombo;
    TShellTreeOptions m_options = DefaultShellTreeOptions;
    int m_selectNow = 0;
    int m_changeDepth = 0;
    bool m_ignoreNextChange = false;
    std::unique_ptr<TChangeHandlerThread> m_watcher;
    QStringList m_watched;
    QHash<QString, int> m_watchSlots; // folder -> the watcher's slot
    quint32 m_watchFilter = 2;
    bool m_ownDragActive = false;
    qint64 m_lastScrollTick = 0;
    bool m_refreshPending = false;
    bool m_shown = false;
    int m_enumerations = 0;
    int m_handOvers = 0;
    friend class TShTreeModel;
};

class TShellTree : public TShCustomShellTree
{
    Q_OBJECT

public:
    using TShCustomShellTree::TShCustomShellTree;
};
