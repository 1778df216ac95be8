#pragma once

// The shell controls' shared units: the services every shell control uses
// (default keys, new folders, item details, verbs and context menus, drop
// effects), the per-item records of the tree, the list and the combo, the
// folder change watcher (the program's only worker thread), the folder
// locator with its stored form, and the data the controls carry in drag and
// drop and on the clipboard.
//
// The namespace these run over is platform/shell (ShellNamespace.h): lists,
// folders, attributes, context menus and drop targets. The view bases the
// controls derive from are ShellTreeList.h and ShellImageCombo.h.
//
// Implementation: ShellControls_services.cpp, _records.cpp, _watcher.cpp,
// _locator.cpp, _transfer.cpp.

#include "files/shell/ShellUtils.h"
#include "platform/shell/ChangeNotify.h"
#include "platform/shell/ShellContextMenu.h"
#include "platform/shell/ShellDataTransfer.h"
#include "platform/shell/ShellNamespace.h"

#include <QEvent>
#include <QMimeData>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractScrollArea;
class QKeyEvent;
class QMenu;
class QObject;
class QWidget;
class TShCustomTreeView;
class TShCustomListView;
class TShCustomImageCombo;

using platform::shell::ShellContextMenu;
using platform::shell::ShellDropTarget;

// =====================================================================================
// Default keys
// =====================================================================================

// A shortcut: the key's code (the platform's virtual-key numbers: 'A' 65,
// F1 112, Del 46 ...) in the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
using TShortCut = quint16;
enum : TShortCut { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };

// One default key: its text and, once InitDefaultKeys ran, its shortcut.
struct TShellControlDefKeyRec
{
    QString Text;
    TShortCut ShortCut = 0;
};

// The seven default keys, in this order.
enum TShellDefaultKey : int {
    dkSelectAll = 0, // Ctrl+A
    dkDelete = 1,    // Del
    dkCopy = 2,      // Ctrl+C
    dkCut = 3,       // Ctrl+X
    dkPaste = 4,     // Ctrl+V
    dkRefresh = 5,   // F5
    dkRename = 6,    // F2
    dkCount = 7,
};

// "Shift+", "Ctrl+", "Alt+" for the bits present, in that order, then the
// key's name; empty when the key has no name.
QString ShortCutToText(TShortCut ShortCut);
// The shortcut a text names ("^C" and "ctrl+c" too); 0 when none.
TShortCut TextToShortCut(const QString &Text);
// Fills the shortcuts of the default key table (once).
void InitDefaultKeys();
// The default key table (InitDefaultKeys done).
const TShellControlDefKeyRec *ShellControlDefKeys();
// The shortcut of a key press in the same terms (0 for keys without a code).
TShortCut KeyEventToShortCut(const QKeyEvent *Event);
// The index of the default key Event presses, -1 when none.
int DefaultKeyOf(const QKeyEvent *Event);

// =====================================================================================
// Folders, details, verbs
// =====================================================================================

// Makes "New Folder", or "New Folder (2)" ... up to 50 when the name is
// taken, in ParentPath (empty: the current folder). On success Name is the
// name made. Any other failure shows "Unable to create the folder '<name>'"
// with the system's reason; False.
bool CreateUniqueFolder(const QString &ParentPath, QString &Name);

// "<kilobytes>KB": the size in kilobytes rounded up, with the locale's
// thousands separator ("0KB", "1KB", "2KB" for 1025 bytes, "1,024KB").
void FormatSizeKB(qint64 Size, QString &Text);

// The size (files only), date and type texts of an item, read from the disk;
// volumes and Computer have none.
void GetItemDetails(const ItemIdList &AbsoluteIdList, quint32 Attributes, QString &SizeText, QString &DateText,
                    QString &TypeText);
// "System Folder" for items outside the file system, else the type of the
// item (at most 80 characters).
void GetTypeText(const QString &Path, quint32 Attributes, QString &Text);

// The command offset of Verb in ContextMenu ("delete", "copy", "paste",
// "properties" ...), without regard to case; -1 when it offers none.
int FindVerbCommand(ShellContextMenu *ContextMenu, const QString &Verb);
// Runs a verb given by its text or its command offset.
bool InvokeVerb(ShellContextMenu *ContextMenu, QWidget *Window, const QString &Verb);
bool InvokeVerb(ShellContextMenu *ContextMenu, QWidget *Window, int Offset);

// The context menu of Items of Folder and a new popup menu (owned by the
// caller) filled by it with ids from FirstId. The menu's verb "newfolder"
// runs CreateUniqueFolder in the folder; its verb "rename" runs Rename (the
// control's label edit), offered only when Rename is given. Track it with
// platform::shell::TrackPopupMenu; an id of FirstId or above is command
// (id - FirstId).
bool GetContextMenu(const ShellFolder &Folder, const QList<ItemIdList> &Items, int FirstId, quint32 Flags,
                    std::unique_ptr<ShellContextMenu> &ContextMenu, std::unique_ptr<QMenu> &Menu,
                    std::function<void()> Rename = {});

// The folder an absolute list names, when it is there to be shown: false,
// with the system's reason in Reason, for a list that names no folder or a
// folder that is gone from the disk.
bool BindExistingFolder(const ItemIdList &Absolute, ShellFolder &Folder, QString &Reason);
// The message of a folder that cannot be shown: its path (or name) and the
// reason, to the user (stop icon).
void ShowFolderError(const ItemIdList &Absolute, const QString &Reason);

// The parent folder and the two lists of an absolute list for per-item
// calls. The desktop (no items) is first replaced by its folder's list.
bool SplitIdList(const ItemIdList &Absolute, ShellFolder &Folder, ItemIdList &ParentIdList, ItemIdList &ItemList);
// The item's context menu, or its drop target, from its parent folder.
bool GetItemUIObject(const ItemIdList &Absolute, std::unique_ptr<ShellContextMenu> &Object);
bool GetItemUIObject(const ItemIdList &Absolute, std::unique_ptr<ShellDropTarget> &Object);
// The effects (copy 1, move 2, link 4) every item of dragged shell data
// allows; 7 when the data carries no readable list array.
quint32 GetDropEffects(const QMimeData *DataObject);

// Scroll codes of ScrollIfPossible.
enum : int { SB_LINEUP = 0, SB_LINEDOWN = 1 };
// Scrolls Control's bar one line up or down, only when that bar has room.
void ScrollIfPossible(QAbstractScrollArea *Control, Qt::Orientation Bar, int ScrollCode);
// Scrolls a control a drag is over when the point (viewport co-ordinates)
// lies near an edge: one line left or right within 26 pixels of the side,
// up or down within 20 pixels of the top or bottom, at most every 100 ms
// (LastScrollTick, milliseconds, keeps the time of the last scroll).
void DragAutoScroll(QAbstractScrollArea *Control, const QPoint &Point, qint64 &LastScrollTick);
// The control's top-level window when it is a form (a dialog or a main
// window), else nullptr.
QWidget *GetParentFormHandle(QWidget *Control);

// =====================================================================================
// Per-item records
// =====================================================================================

// One tree node's record.
class TShTreeData
{
public:
    explicit TShTreeData(TShCustomTreeView *Tree = nullptr);

    TShCustomTreeView *Tree = nullptr;
    TShTreeData *ParentData = nullptr; // nil at the root

    // Sets the parent record (nil at the root), the node's own list (relative
    // to the parent's folder; at the root, absolute) and, when known, the
    // node's folder.
    void Init(TShTreeData *ParentData, const ItemIdList &RelativeIdList, const ShellFolder *Folder = nullptr);
    bool IsInitialised() const { return m_initialised; }

    const ItemIdList &RelativeIdList() const { return m_relative; }
    // The parent's absolute list joined with the relative one (cached).
    ItemIdList AbsoluteIdList();
    // The node's own folder (cached); false when it is none.
    bool ShellFolder(platform::shell::ShellFolder &Folder);
    // The parent record's folder; false at the root.
    bool ParentFolder(platform::shell::ShellFolder &Folder);
    // The file-system path; empty when it has none. Raises EShellError
    // "TShTreeData not initialised" before Init.
    QString GetPath();
    // The parent folder gives the item both the file-system and the
    // can-rename attributes.
    bool CanRename();
    // Replaces the node's list; the caches are dropped.
    void SetRelativeIdList(const ItemIdList &List);
    void ClearCache();
    // The drop target of the node's item (of the desktop's folder at a
    // desktop root); null when it takes no drops.
    std::unique_ptr<ShellDropTarget> GetDropTarget();

private:
    bool m_initialised = false;
    ItemIdList m_relative;
    ItemIdList m_absolute;
    std::optional<platform::shell::ShellFolder> m_folder;
};

// One list item's record: the item of the folder the list showed when the
// record was made.
class TShListData
{
public:
    TShListData(TShCustomListView *List, const ShellFolder &Folder, const ItemIdList &RelativeIdList);

    TShCustomListView *List = nullptr;
    ShellFolder Folder; // the folder the item belongs to

    const ItemIdList &RelativeIdList() const { return m_relative; }
    // The folder's list joined with the item's (cached).
    ItemIdList AbsoluteIdList();
    // The item's attributes for 0xF00F0037.
    quint32 Attributes();
    bool IsFolder();    // SFGAO_FOLDER
    bool IsShortcut();  // a symbolic link
    bool CanRename();   // SFGAO_FILESYSTEM and SFGAO_CANRENAME
    bool Validate();    // the item is still there
    QString DisplayName(); // cached
    QString FileName();    // the name part of the path
    QString Path();
    // Takes the new list; the caches are dropped.
    void SetRelativeIdList(const ItemIdList &List);
    // Drops the cached texts and absolute list.
    void ClearCache();
    // Loaded together, once: the texts of GetItemDetails.
    QString SizeText();
    QString TypeText();
    QString DateText();
    // Column 1 size, 2 type, 3 date; other columns empty.
    QString ColumnText(int Column);

private:
    void LoadDetails();

    ItemIdList m_relative;
    ItemIdList m_absolute;
    QString m_displayName;
    bool m_haveName = false;
    bool m_detailsLoaded = false;
    QString m_sizeText;
    QString m_typeText;
    QString m_dateText;
};

// One combo entry's record.
class TShComboData
{
public:
    explicit TShComboData(TShCustomImageCombo *Combo = nullptr);

    TShCustomImageCombo *Combo = nullptr;
    ShellFolder ParentFolder;
    ItemIdList ParentIdList;
    ItemIdList RelativeIdList;
    ItemIdList AbsoluteIdList; // ParentIdList + RelativeIdList

    void Init(const ShellFolder &Folder, const ItemIdList &ParentIdList, const ItemIdList &RelativeIdList);
};

// =====================================================================================
// Folder change watcher
// =====================================================================================

// The message the watcher posts to its window: event type MessageId (the
// controls pass 1125), WParam the slot of the watch that fired, LParam 0.
class TShellChangeEvent : public QEvent
{
public:
    TShellChangeEvent(int MessageId, int WParam)
        : QEvent(QEvent::Type(MessageId))
        , WParam(WParam)
    {
    }
    const int WParam;
    const int LParam = 0;
};

// The message number both shell controls use (WM_USER + 101).
inline constexpr int WM_SHELL_CHANGE = 1125;

// Watches folders on a thread of its own and posts TShellChangeEvent to
// Window when one changes; the control then refreshes itself on the GUI
// thread. The GUI thread adds and clears watches through commands, each
// waited for at most CommandTimeout ms.
//
// - The table has TableSize slots (64 by default, as many as one wait of the
//   platform takes); one is the command's, so TableSize - 1 watches fit.
//   An add beyond them is refused and its watch closed. The tree, watching
//   every filled folder, asks for a larger table.
// - A watch is inotify's: one folder, not its sub-folders (Subtree is
//   accepted and watches the folder alone). Filter 1 reports file names
//   created, deleted or renamed, 2 folder names, 3 both. A folder that goes
//   away posts once more and frees its slot.
// - Commands are numbered: an acknowledgement that comes late is never taken
//   for the next command's. A late add is still filed.
// - Destruction ends the thread within DestroyTimeout ms; a thread that does
//   not end by then keeps its table and closes its watches itself when it
//   ends, and posts nothing more.
// All public calls are for the GUI thread.
class TChangeHandlerThread
{
public:
    static constexpr int MaxWatches = 64;
    static constexpr int CommandTimeout = 2000;
    static constexpr int DestroyTimeout = 30000;

    TChangeHandlerThread(QObject *Window, int MessageId, int TableSize = MaxWatches);
    ~TChangeHandlerThread();
    TChangeHandlerThread(const TChangeHandlerThread &) = delete;
    TChangeHandlerThread &operator=(const TChangeHandlerThread &) = delete;

    // Watches Path; on success Slot is the watch's slot. False for an empty
    // path, a folder that cannot be watched, a full table, or no
    // acknowledgement in time.
    bool AddWatch(const QString &Path, quint32 Filter, int &Slot, bool Subtree);
    // Ends the watch in Slot.
    void RemoveWatch(int Slot);
    // Ends every watch.
    void RemoveAllWatches();

    int TableSize() const { return m_tableSize; }
    // The watches the system holds for this watcher (tests).
    int SystemWatchCount() const;

    // Tests: runs on the watcher thread before each command (its number:
    // 0 add, 1 remove one, 2 remove all, 3 quit). Set it while no watcher
    // runs; empty removes it.
    static void SetCommandHook(std::function<void(int Command)> Hook);
    // Tests: how long destruction waits for the thread (DestroyTimeout
    // unless set; 0 restores it).
    static void SetDestroyTimeout(int Milliseconds);

    struct State;

private:
    bool Command(int Kind, int Handle, quint32 Filter, int Index, int *NewSlot);

    std::shared_ptr<State> m_state;
    int m_tableSize;
};

// =====================================================================================
// Folder locator
// =====================================================================================

// Names one shell folder for a control, by an absolute list or by a special
// folder number, and tells its owner when the folder changes.
class TShellLocator
{
public:
    TShellLocator() = default;
    virtual ~TShellLocator() = default;

    quint8 Kind = 0;   // 0 by item-ID list, 1 by special folder
    ItemIdList IdList; // Kind 0: the list (nil: the desktop); Kind 1: the resolved list
    quint8 Csidl = 0;  // Kind 1: the special folder
    // Set by the owning control: runs when the folder changes.
    std::function<void(TShellLocator *Sender)> OnChange;

    // The folder's list (nil: the desktop); resolves a special folder once.
    ItemIdList GetIdList();
    // Locates List (nil or empty: the desktop); fires Change when the
    // folder changed.
    void SetIdList(const ItemIdList &List);
    void SetDesktop() { SetIdList(ItemIdList()); }
    // The folder's file-system path (the desktop's folder for the desktop);
    // empty for a folder without one.
    void GetPath(QString &Path);
    // Locates Path; an empty or unknown path locates the desktop.
    void SetPath(const QString &Path);
    // Takes Source's folder (nil: the desktop); fires Change when it differs.
    void Assign(const TShellLocator *Source);
    bool SameFolder(const TShellLocator *Other);

    // The stored property "Pidl": written only for a list or a special
    // folder. Kind 0: the byte 0, the list's length (32-bit little-endian)
    // and the list; else the byte 1 and the number. HasPidl says whether
    // there is something to write.
    bool HasPidl() const { return Kind != 0 || !IdList.isNull(); }
    QByteArray WritePidl() const;
    // Reads a stored property (any kind byte other than 0 is a special
    // folder). Refuses (false, nothing changed) data that is malformed: cut
    // short, a list that is not well formed, bytes left over. Fires nothing.
    bool ReadPidl(const QByteArray &Data);

protected:
    virtual void Change();
};

// =====================================================================================
// Process-wide state of the shell controls
// =====================================================================================

// The clipboard and drag format of shell items ("Shell IDList Array").
QString ShellIdListFormat();

// The column widths every shell list of the process shares: the width
// stream (a 32-bit count, then one 32-bit width per column) and the cached
// copy of the 22-byte "DirectoryCols" value with the count of bytes read.
struct TShellColumnState
{
    QByteArray WidthStream;
    QByteArray DirectoryCols = QByteArray(22, '\0');
    int DirectoryColsCount = 0;
};
TShellColumnState &ShellColumnState();

// =====================================================================================
// Data transfer
// =====================================================================================

// The "Shell IDList Array" block of a parent list (nil: none) and items.
QByteArray IdListsToHGlobal(const ItemIdList &ParentList, const QList<ItemIdList> &ItemLists);
// The file-drop data (text/uri-list) of paths.
QByteArray FileListToHGlobal(const QStringList &Names);
// The text data: the text's UTF-8 bytes.
QByteArray StringToHGlobal(const QString &Text);

// The data a tree node carries when it is dragged: the list array of the
// node's item under its parent, its path as a file address, and the path
// followed by CR LF as text.
class TDataObject_shtv : public QMimeData
{
    Q_OBJECT

public:
    explicit TDataObject_shtv(TShTreeData &Node);
};
