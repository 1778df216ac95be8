#pragma once

// The shell list: the items of one folder of the shell namespace with their
// icons and the columns Name, Size, Type and Modified; sorting by column, a
// file filter, the shell's context menus and verbs, renaming in place, new
// folders, drag and drop in both directions, and a refresh when the folder
// changes on disk.
//
// The list is a TShCustomListView over TShListModel: one row per item, each
// row owning the item's TShListData. A fill only enumerates, admits, inserts
// and sorts; texts and icons are asked of the records when the views draw.
//
// Linking. A shell combo (ShellCombo.h) or a shell tree (ShellTree.h) may
// drive the list; they set the links themselves (LinkCombo, LinkTree). The
// links are guarded pointers: a linked control that is freed is forgotten.
//
// Failures. A folder that cannot be bound or read is reported to the user
// with its path and the system's reason; the list keeps the folder it showed
// before. Nothing leaves an event handler.
//
// Implementation: ShellList.cpp (creation, filter, keys, opening, verbs,
// rename, new folders, watching), ShellList_fill.cpp (fill, resync, sort,
// columns, model), ShellList_drag.cpp (drag and drop).

#include "controls/ImageList.h"
#include "files/shell/ShellControls.h"
#include "files/shell/ShellTreeList.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TShCustomShellTree;
class TShCustomShellCombo;
class TShCustomShellList;

// ----- Options -----------------------------------------------------------------------

enum TShellListOption : int {
    ptsloAutoFill = 0,
    ptsloNonFilesystemAncestors = 1,
    ptsloDesignInteractive = 2,
    ptsloDefaultKeyHandling = 3,
    ptsloContextMenus = 4,
    ptsloDontChangeFolder = 5,
    ptsloDontGoBelowBase = 6, // kept; nothing reads it
    ptsloDynamicRefresh = 7,
    ptsloHideFoldersWhenLinkedToTree = 8,
    ptsloOleDrag = 9,
    ptsloOleDrop = 10,
    ptsloFolderContextMenu = 11, // kept; nothing reads it
    ptsloShowHidden = 12,
};
// A set of TShellListOption, bit n for option n.
using TShellListOptions = quint16;
inline constexpr TShellListOptions ShellListOptionBit(TShellListOption Option) { return TShellListOptions(1u << Option); }
inline constexpr TShellListOptions DefaultShellListOptions = 0x1E9B;

// ----- Model -------------------------------------------------------------------------

// One row of the list.
struct TShListRow
{
    std::unique_ptr<TShListData> Data;
    quint32 Attributes = 0;            // asked with 0xF20B0000 when the item was admitted
    platform::shell::ItemInfo Info;    // the item decoded (for sorting)
    QByteArray Key;                    // its identity (ItemIdentityKey)
    QString Caption;                   // filled from the display name when first asked
    int ImageIndex = -1;               // the system icon, asked when first drawn
    QString TypeKey;                   // what a sort by type compares (TypeSortKey)
    bool HasTypeKey = false;           // made when the rows are first sorted by type
};

// The rows of a shell list. Column 0 is the name (DisplayRole, EditRole,
// ImageIndexRole, OverlayIndexRole, CutRole), 1 to 3 the size (right
// aligned), type and date texts of TShListData.
class TShListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TShListModel(TShCustomShellList *List);
    ~TShListModel() override;

    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role) const override;
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role) override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;
    QStringList mimeTypes() const override;

    // The column captions (four unless changed).
    QStringList Captions;

    int Count() const { return int(m_rows.size()); }
    TShListRow &Row(int Index) { return *m_rows[size_t(Index)]; }
    const TShListRow &Row(int Index) const { return *m_rows[size_t(Index)]; }
    // Replaces every row (inside one reset).
    void Reset(std::vector<std::unique_ptr<TShListRow>> Rows);
    // Removes the rows at the given indexes.
    void RemoveRows(QList<int> Rows);
    using RowLess = std::function<bool(const TShListRow &, const TShListRow &)>;
    // Sorts the rows with Less (keeping selections and the current item).
    void SortRows(const RowLess &Less);
    // Adds Rows, sorted by Less, to rows sorted by Less: each goes to its
    // place (keeping selections and the current item).
    void AddSorted(std::vector<std::unique_ptr<TShListRow>> Rows, const RowLess &Less);
    // Every row's texts and icon are asked again.
    void Refreshed();
    // The row of Data; -1 when none.
    int RowOf(const TShListData *Data) const;

private:
    // Runs Change on the rows between the signals of a new layout; the
    // views' persistent indexes follow the rows they stood for.
    void Rearrange(const std::function<void(std::vector<std::unique_ptr<TShListRow>> &)> &Change);

    TShCustomShellList *m_list;
    std::vector<std::unique_ptr<TShListRow>> m_rows;
};

// ----- The list ----------------------------------------------------------------------

class TShCustomShellList : public TShCustomListView
{
    Q_OBJECT

public:
    explicit TShCustomShellList(QWidget *Parent = nullptr);
    ~TShCustomShellList() override;

    // The folder shown. Setting its list (Folder()->SetIdList, SetPath)
    // refills the list and tells a linked tree or combo.
    TShellLocator *Folder() { return &m_folder; }
    // Takes Locator's folder.
    void SetFolder(const TShellLocator *Locator) { m_folder.Assign(Locator); }

    TShellListOptions Options() const { return m_options; }
    void SetOptions(TShellListOptions Options);
    bool HasOption(TShellListOption Option) const { return m_options & ShellListOptionBit(Option); }

    // Masks separated by ";" ("*.htm;*.html"); the system's wildcards, any
    // case. Folders always pass; "", "*" and "*.*" pass everything; folders
    // without a path are never filtered.
    QString FileFilter() const { return m_fileFilter; }
    void SetFileFilter(const QString &Filter);

    // Full refill; a folder that cannot be shown leaves the previous one
    // (reported). True when the folder is shown (or being filled).
    //
    // A long fill (a folder of many thousand items, or a filter that reads
    // the files) goes on in steps while the window answers: its items show
    // as they are found, each in its place. Esc in the list's window stops
    // it (what was found stays shown); another fill (another folder, another
    // filter) takes its place. A fill of a few hundred items is always done
    // before FillList returns.
    bool FillList();
    // Whether a fill is under way.
    bool Filling() const { return bool(m_fill); }
    // Stops a fill under way: what it found so far stays shown, and a
    // refresh only takes vanished items away until the next fill.
    void StopFill();
    // Runs a fill under way to its end now.
    void FinishFill();
    // Tests: a fill looks at ItemsBeforePause items before it may pause,
    // runs FirstPartMs before it goes on in steps, and each step runs
    // StepMs. Negative values give the program's own.
    static void SetFillPace(qint64 ItemsBeforePause, qint64 FirstPartMs, qint64 StepMs);
    // Refresh against the folder's present content: vanished items go, new
    // ones come, the others keep their place and selection.
    void ResyncList();
    // Makes "New Folder" (numbered when taken) in the folder; with Edit the
    // list then takes the focus and its label is edited. True when made.
    bool CreateNewFolder(bool Edit);
    // The record of row Index (nullptr outside), of the selected item.
    TShListData *ItemShellData(int Index) const;
    TShListData *SelectedShellData() const;
    // Runs Verb ("paste", "properties") on the list's folder itself.
    bool InvokeFolderVerb(const QString &Verb);
    // Runs Verb on the selected items.
    bool InvokeSelectionVerb(const QString &Verb);
    // 1-based column of the sort, negative for descending.
    int SortColumn() const { return m_sortColumn; }
    void SetSortColumn(int Column);
    // A click on column header Column (0-based).
    void ColClick(int Column);
    // The absolute list of the folder shown (nil before the first fill).
    ItemIdList CurrentFolderIdList() const { return m_currentIdList; }
    const ShellFolder &CurrentFolder() const { return m_currentFolder; }
    // The path of the folder shown; empty for a folder without one.
    QString CurrentPath() const { return m_currentFolder.Path(); }
    // Opens the selected items (a folder is entered), as Enter does. In a
    // dialog, Enter on anything but a folder goes to the dialog's default
    // button instead.
    void OpenSelection();
    // Up one level, as Backspace does.
    void GoUpOneLevel();
    // Starts the label edit of the first item named Name; false when none.
    bool EditLabelOf(const QString &Name);
    // The row of the item named Name (display name); -1 when none.
    int IndexOfName(const QString &Name) const;

    // Used by a linked tree: the list shows the node's folder.
    void SetFolderFromTreeNode(const QModelIndex &Node);
    // Runs the refresh that waits on the timer now (when one waits).
    void FlushPendingRefresh();
    // Set by the tree's and the combo's ShellList setters.
    void LinkTree(TShCustomShellTree *Tree);
    void LinkCombo(TShCustomShellCombo *Combo);
    TShCustomShellTree *LinkedTree() const;
    TShCustomShellCombo *LinkedCombo() const;

    TShListModel *ShellModel() const { return m_model; }
    // The data of the selected items (as dragged or copied).
    QMimeData *CreateDataObject() const;

    // Drops, in the platform's terms (the drop handlers use these; tests
    // call them with their own data): the effect a drop of Data at Point
    // (this control's co-ordinates) would have, and the drop itself.
    quint32 DragEnterAt(const QMimeData *Data, const QPoint &Point, quint32 KeyState, quint32 Allowed);
    quint32 DropAt(const QMimeData *Data, const QPoint &Point, quint32 KeyState, quint32 Allowed);

    // Whether the list is taking rows away or adding them for a refresh;
    // the selection it reports meanwhile is half made.
    bool Updating() const { return m_rowsChanging > 0; }

    // Whether a refresh timer runs, and its interval (tests).
    bool RefreshWaiting() const;
    int RefreshInterval() const;
    // Counts of full fills and of resyncs made (tests and benchmarks).
    int FillCount() const { return m_fillCount; }
    int ResyncCount() const { return m_resyncCount; }
    // Whether the next change report is taken as the list's own (tests).
    bool IgnoresNextChange() const { return m_ignoreNextChange; }
    TChangeHandlerThread *Watcher() const { return m_watcher.get(); }

    // Events.
    using TShAddItemEvent = std::function<void(QObject *Sender, const ShellFolder &ParentFolder,
                                               const ItemIdList &ParentAbsIdList, const ItemIdList &ItemRelIdList,
                                               quint32 Attribs, bool &AllowAdd)>;
    TShAddItemEvent OnAddItem;
    std::function<void(QObject *Sender, int Row, TShListData *Data)> OnDeleteItem;
    std::function<void(QObject *Sender, bool &Handled)> OnDblClickOpen;
    std::function<void(QObject *Sender, const QString &Hint)> OnPopupHint;
    std::function<void(QObject *Sender, TShCustomDraw *CD, const QModelIndex &Item, TShListData *Data)> OnCustomDrawSh;
    std::function<void(QObject *Sender, TShCustomDraw *CD, const QModelIndex &Item, TShListData *Data)> OnCustomDrawShEx;
    std::function<void(QObject *Sender)> OnFillComplete;
    // A drag of the selected items out of the list begins, and ends (Accepted
    // when some window took the drop). OnEndDrag runs inside the view's drag
    // handling: what may close or free the list it hands to the event loop.
    std::function<void(QObject *Sender)> OnStartDrag;
    std::function<void(QObject *Sender, bool Accepted)> OnEndDrag;
    // A label edit ended with a new text (after the rename).
    std::function<void(QObject *Sender, const QModelIndex &Item, const QString &Text)> OnEdited;

    // The model's hooks (not for other callers).
    bool CanEdit(int Row);
    bool Edit(int Row, const QString &Text);

protected:
    bool event(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void CustomDrawHook(TShCustomDraw *CD, const QModelIndex &Item) override;
    void ContextHook(const QPoint &Point, QMenu *&Menu) override;
    bool KeyDownHook(QKeyEvent *Event) override;
    void BeginDrag(Qt::MouseButton Button, Qt::DropActions Actions,
                   const std::function<void(Qt::DropActions)> &Default) override;
    bool DragHook(QEvent *Event) override;

    virtual bool AcceptItem(const ShellFolder &Folder, const ItemIdList &AbsIdList, const ItemIdList &Item,
                            quint32 &Attributes);
    virtual void BeginFilter();
    virtual bool FilterMatches(const QString &Name, quint32 Attributes) const;
    virtual void EndFilter();
    virtual void StartWatching();
    virtual void DoFillComplete();

private:
    // A fill under way: the folder's items one at a time, and the rows
    // admitted that are not shown yet.
    struct FillRun
    {
        FillRun(const ShellFolder &Folder, quint32 Flags) : Folder(Folder), Items(Folder, Flags) {}
        ShellFolder Folder;
        platform::shell::ShellEnumerator Items;
        std::vector<std::unique_ptr<TShListRow>> Rows;
        qint64 Seen = 0;          // items looked at
        bool InSteps = false;     // goes on while the window answers
        QElapsedTimer Shown;      // since rows were last shown
    };
    // Runs the fill under way for about Budget ms; true when it is done.
    bool RunFill(qint64 Budget);
    void FillStep();
    void EndFill(bool Complete);
    void AbandonFill();
    // Shows new rows, each in its place for the sort column.
    void AddRows(std::vector<std::unique_ptr<TShListRow>> Rows);
    // The sort column's comparison (the rows' type keys made first when
    // the column is Type).
    TShListModel::RowLess SortLess(std::vector<std::unique_ptr<TShListRow>> *Extra = nullptr);
    void SetupColumns();
    void SaveColumnWidths();
    void SortItems();
    void FolderChanged();
    void RefreshTimerFired();
    void OpenItem(int Row);
    void EnterFolder(const ItemIdList &List);
    void OnLabelEditEnded();
    std::unique_ptr<TShListRow> MakeRow(const ShellFolder &Folder, const ItemIdList &Item, quint32 Attributes);
    QList<ItemIdList> SelectedIdLists() const;
    std::unique_ptr<ShellDropTarget> DropTargetAt(const QPoint &Point, const QMimeData *Data, QModelIndex *Item);
    void RunPendingRefresh(bool Full);
    // Marks the rows as changing while it lives; a refresh or fill asked
    // for meanwhile runs after it.
    class RowsChange
    {
    public:
        explicit RowsChange(TShCustomShellList *List);
        ~RowsChange();

    private:
        TShCustomShellList *m_list;
    };

    TShellLocator m_folder;
    TShListModel *m_model = nullptr;
    ShellFolder m_currentFolder;
    ItemIdList m_currentIdList;
    TShellListOptions m_options = DefaultShellListOptions;
    QString m_fileFilter;
    QStringList m_maskList;
    std::unique_ptr<QSet<QString>> m_matchList;
    QTimer *m_refreshTimer = nullptr;
    QPointer<TShCustomShellTree> m_linkedTree;
    QPointer<TShCustomShellCombo> m_linkedCombo;
    int m_sortColumn = 1;
    int m_changeDepth = 0;
    bool m_ignoreNextChange = false;
    std::unique_ptr<TChangeHandlerThread> m_watcher;
    QString m_newFolderName;
    bool m_ownDragActive = false;
    const QMimeData *m_ownDragData = nullptr;
    Qt::MouseButton m_ownDragButton = Qt::NoButton;
    qint64 m_lastScrollTick = 0;
    bool m_refreshPending = false;
    bool m_refillPending = false;
    bool m_columnsSaveable = false;
    bool m_shown = false;
    int m_fillCount = 0;
    int m_resyncCount = 0;
    int m_rowsChanging = 0;            // RowsChange objects alive
    std::unique_ptr<FillRun> m_fill;   // the fill under way
    QTimer *m_fillTimer = nullptr;     // its next step
    QObject *m_fillEscape = nullptr;   // takes Esc while a fill runs in steps
    bool m_incomplete = false;         // the last fill was stopped
    friend class TShListModel;
};

// The published list.
class TShellList : public TShCustomShellList
{
    Q_OBJECT

public:
    using TShCustomShellList::TShCustomShellList;
};
