#pragma once

// The shell namespace over the Linux file system: every place the file
// dialog, the folder tree, list and combo and the project manager show is an
// item of one tree of folders, named by an item-ID list (ItemIdList.h).
//
//   Desktop                      the root: the empty list. Its path is the
//   |                            desktop folder (XDG), else the home folder.
//   +-- Computer                 no path (CSIDL_DRIVES, 0x11)
//   |   +-- /                    the root file system, always first
//   |   +-- /home, /media/usb... every other valid, ready volume (mount
//   |       +-- folders, files   points of pseudo file systems are left out)
//   +-- Home                     the home folder
//   |   +-- folders, files
//   +-- the desktop folder's folders and files
//
// Items. Each item of a list is: cb (16 bits, little-endian), a kind byte,
// and for a folder or a file: its size (64 bits), its modification time
// (64 bits, milliseconds since 1970 UTC, both little-endian) and the name's
// raw bytes; a volume carries its mount point's bytes. So a list compares
// and sorts by every column without asking the disk, and any name a Linux
// file system holds (blanks, backslashes, bytes that are not UTF-8) survives
// the round trip path -> list -> path.
//
// Paths. A path parses to Computer, its longest mount point, then one item
// per step below it; a path inside the desktop folder parses to items of the
// desktop (so the desktop's files show on the desktop), the desktop folder
// itself to its path below Computer. A path that does not exist fails.
//
// Names and paths are QStrings that carry any bytes: DecodeFileName turns
// every byte that is not part of valid UTF-8 into U+DC80 + byte (a lone
// surrogate), EncodeFileName turns it back. Qt's own QFile::encodeName would
// lose them, so file operations on such names go through the byte paths
// (PathBytes) and the system calls.
//
// Attributes keep the platform's values, so masks such as 0xF20B0000 read as
// written: hidden is a name starting with a dot (SFGAO_GHOSTED), a symbolic
// link is SFGAO_LINK (and a link to a folder is a folder), every folder has
// SFGAO_HASSUBFOLDER (not checked on the disk), SFGAO_SHARE is never set.
//
// Everything here runs on the GUI thread, except ChangeNotifier (see there).
//
// The platform's shell interfaces and what stands for them in this layer:
//   item-ID list (PIDL), IMalloc    ItemIdList, a value: nothing to free
//   IShellFolder                    ShellFolder (ShellFolder::Bind binds an
//                                   absolute list; BindToObject, EnumObjects,
//                                   GetAttributesOf, GetDisplayNameOf (a
//                                   QString, no STRRET), ParseDisplayName,
//                                   CompareIDs, SetNameOf)
//   GetUIObjectOf(IContextMenu)     ShellFolder::GetContextMenu ->
//                                   ShellContextMenu (ShellContextMenu.h);
//                                   TrackPopupMenu with TPM_RETURNCMD
//   GetUIObjectOf(IDropTarget)      ShellFolder::GetDropTarget ->
//                                   ShellDropTarget (ShellContextMenu.h)
//   IDataObject, "Shell IDList      QMimeData with IdListArrayMimeType,
//   Array", CF_HDROP, CF_TEXT       text/uri-list, text/plain
//                                   (ShellDataTransfer.h); IDropSource: QDrag
//   CreateViewObject(IShellDetails) none: lists show their own four columns
//   SHGetSpecialFolderLocation      SpecialFolderIdList
//   SHGetPathFromIDList             IdListPath
//   SHGetFileInfo, system image     ItemIconIndex, SystemImageList
//   lists, overlays                 (ShellIcons.h)
//   FindFirstChangeNotification     ChangeNotifier (ChangeNotify.h)
//   file copy, move, delete         TransferItems, DeleteItems (ShellFileOps.h)
// The shell controls' own units (item-ID utilities, shared services,
// records, change watcher, locator, view bases) are in src/files/shell/.

#include "platform/shell/ItemIdList.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QWidget;

namespace platform::shell {

class ShellContextMenu;
class ShellDropTarget;

// ----- File names -----------------------------------------------------------------

// Bytes of a name or path as a QString, losslessly (see above).
QString DecodeFileName(const QByteArray &Bytes);
// And back.
QByteArray EncodeFileName(const QString &Name);
// The name as shown to the user: escaped bytes appear as U+FFFD.
QString DisplayFileName(const QString &Name);

// ----- Constants of the platform ----------------------------------------------------

// Special folders.
enum : int {
    CSIDL_DESKTOP = 0x00,
    CSIDL_PERSONAL = 0x05,         // the documents folder
    CSIDL_DESKTOPDIRECTORY = 0x10, // the desktop folder on the disk
    CSIDL_DRIVES = 0x11,           // Computer
};

// Item attributes.
enum : quint32 {
    SFGAO_CANCOPY = 0x00000001,
    SFGAO_CANMOVE = 0x00000002,
    SFGAO_CANLINK = 0x00000004,
    SFGAO_CANRENAME = 0x00000010,
    SFGAO_CANDELETE = 0x00000020,
    SFGAO_HASPROPSHEET = 0x00000040,
    SFGAO_DROPTARGET = 0x00000100,
    SFGAO_CAPABILITYMASK = 0x00000177,
    SFGAO_LINK = 0x00010000,
    SFGAO_SHARE = 0x00020000,
    SFGAO_READONLY = 0x00040000,
    SFGAO_GHOSTED = 0x00080000,
    SFGAO_HIDDEN = 0x00080000,
    SFGAO_VALIDATE = 0x01000000, // asked: fails when the item is gone from the disk
    SFGAO_REMOVABLE = 0x02000000,
    SFGAO_BROWSABLE = 0x08000000,
    SFGAO_FILESYSANCESTOR = 0x10000000,
    SFGAO_FOLDER = 0x20000000,
    SFGAO_FILESYSTEM = 0x40000000,
    SFGAO_HASSUBFOLDER = 0x80000000,
};

// What EnumObjects lists.
enum : quint32 {
    SHCONTF_FOLDERS = 0x20,
    SHCONTF_NONFOLDERS = 0x40,
    SHCONTF_INCLUDEHIDDEN = 0x80,
};

// Display-name kinds, combined.
enum : quint32 {
    SHGDN_NORMAL = 0x0000,        // the name shown on its own
    SHGDN_INFOLDER = 0x0001,      // the name within its folder
    SHGDN_FORADDRESSBAR = 0x4000, // (same names here)
    SHGDN_FORPARSING = 0x8000,    // the full path; empty for items without one
};

// Drop effects and the key state of a drag, as the platform's.
enum : quint32 {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4,
    DROPEFFECT_SCROLL = 0x80000000,
};
enum : quint32 {
    MK_LBUTTON = 0x01,
    MK_RBUTTON = 0x02,
    MK_SHIFT = 0x04,
    MK_CONTROL = 0x08,
    MK_MBUTTON = 0x10,
    MK_ALT = 0x20,
};

// The columns CompareIDs sorts by (its first argument).
enum : int { ColumnName = 0, ColumnSize = 1, ColumnType = 2, ColumnModified = 3 };

// ----- Items -------------------------------------------------------------------------

// Kinds of items (the kind byte).
enum ItemKind : quint8 {
    ItemComputer = 0x01,
    ItemHome = 0x02,
    ItemVolume = 0x03,
    ItemFolder = 0x10,
    ItemFile = 0x20,
    ItemLink = 0x01, // added to ItemFolder or ItemFile: a symbolic link
};

// One item decoded.
struct ItemInfo
{
    quint8 Kind = 0;
    qint64 Size = 0;     // files and folders
    qint64 Modified = 0; // milliseconds since 1970 UTC
    QByteArray Name;     // a file's or folder's name, or a volume's mount point

    bool IsFolder() const { return Kind == ItemComputer || Kind == ItemHome || Kind == ItemVolume || (Kind & 0xF0) == ItemFolder; }
    bool IsFileSystem() const { return Kind != ItemComputer; }
    bool IsLink() const { return (Kind & 0xF0) != 0 && (Kind & ItemLink); }
};

// Reads the bytes of one item (after its count); false for anything that is
// not an item of this namespace.
bool DecodeItem(const QByteArray &Data, ItemInfo &Info);
// The one-item list of Info.
ItemIdList EncodeItem(const ItemInfo &Info);

// ----- Places ------------------------------------------------------------------------

// The desktop folder: the XDG desktop folder when it exists, else home.
QString DesktopFolderPath();
// The file-system path of special folder Csidl; empty for Computer and for
// numbers this namespace does not know.
QString SpecialFolderPath(int Csidl);
// Tests put the desktop (CSIDL_DESKTOP and CSIDL_DESKTOPDIRECTORY), the
// documents folder (CSIDL_PERSONAL) or the home folder (-1) elsewhere; an
// empty Path restores the system's.
void SetSpecialFolderPath(int Csidl, const QString &Path);

struct VolumeInfo
{
    QByteArray MountPoint;
    QString Label;           // may be empty
    QByteArray FileSystem;   // "ext4", "vfat", "nfs"...
    bool Removable = false;  // mounted under /media or /run/media, or optical
    bool Network = false;
};

// "/" first, then every other valid, ready volume that is not a pseudo file
// system, in mount order. Tests may add volumes (SetExtraVolumes).
QList<VolumeInfo> Volumes();
// The volume whose mount point is the longest prefix of Path.
VolumeInfo VolumeOf(const QByteArray &Path);
void SetExtraVolumes(const QList<VolumeInfo> &Volumes);

// ----- Folders -----------------------------------------------------------------------

// A folder of the namespace (the platform's IShellFolder), a value: the
// absolute list that names it and, for file-system folders, its path.
class ShellFolder
{
public:
    ShellFolder(); // the desktop
    static ShellFolder Desktop() { return ShellFolder(); }

    // The folder an absolute list names; false when it names no folder.
    static bool Bind(const ItemIdList &Absolute, ShellFolder &Folder);

    const ItemIdList &IdList() const { return m_idList; }
    bool IsDesktop() const { return m_idList.isEmpty(); }
    bool HasPath() const { return !m_path.isEmpty(); }
    QByteArray PathBytes() const { return m_path; }
    QString Path() const { return DecodeFileName(m_path); }

    // The sub-folder named by a relative list; false when it names no folder.
    bool BindToObject(const ItemIdList &Relative, ShellFolder &Folder) const;

    // The folder's items, as one-item relative lists in the order of the
    // disk. SHCONTF_FOLDERS lists folders, SHCONTF_NONFOLDERS the rest,
    // SHCONTF_INCLUDEHIDDEN adds the dot names. A folder that cannot be read
    // lists nothing (and returns True).
    bool EnumObjects(quint32 Flags, QList<ItemIdList> &Items) const;
    // The same items by their identity keys (ItemIdentityKey) and names
    // only, with as few calls to the disk as the file system allows: for
    // checking a listing against the disk. False (nothing filled) for a
    // folder without a path, the desktop and Computer: use EnumObjects.
    bool EnumKeys(quint32 Flags, QList<QByteArray> &Keys, QList<QByteArray> &Names) const;

    // Attributes: Mask in, the attributes all Items share (AND) out, limited
    // to Mask. With SFGAO_VALIDATE asked, false when an item is gone.
    bool GetAttributesOf(const QList<ItemIdList> &Items, quint32 &Mask) const;
    // One item's attributes for Mask; 0 when it cannot be had.
    quint32 Attributes(const ItemIdList &Item, quint32 Mask) const;

    // The name of Item (a relative list; the empty list names this folder)
    // for Flags; false when there is none.
    bool GetDisplayNameOf(const ItemIdList &Item, quint32 Flags, QString &Name) const;

    // A name or a path relative to this folder (an absolute path on the
    // desktop) to a relative list; false when it does not exist.
    bool ParseDisplayName(const QString &Name, ItemIdList &Relative) const;

    // Compares two relative lists by Column: folders before files, names
    // without regard to case, ties by the names' exact bytes, so two
    // different items never compare equal. Result is negative, 0 or
    // positive; false when a list is not an item of this namespace.
    bool CompareIDs(int Column, const ItemIdList &A, const ItemIdList &B, int &Result) const;
    // The same comparison for two decoded items (one level).
    static int CompareItemInfo(int Column, const ItemInfo &A, const ItemInfo &B);
    // The same with the items' type keys (TypeSortKey) given, so that a
    // sort by type asks for each item's type only once.
    static int CompareItemInfo(int Column, const ItemInfo &A, const ItemInfo &B, QStringView TypeKeyA,
                               QStringView TypeKeyB);

    // Renames Item to Name (no path). A name that exists already, or an
    // invalid one, is refused with a message to the user. On success
    // NewItem is the renamed item's list.
    bool SetNameOf(QWidget *Owner, const ItemIdList &Item, const QString &Name, ItemIdList *NewItem) const;

    // The context menu of Items (relative lists), or of this folder itself
    // when Items is empty; see ShellContextMenu.h.
    std::unique_ptr<ShellContextMenu> GetContextMenu(const QList<ItemIdList> &Items) const;
    // The drop target of Item, or of this folder when Item is empty; null for
    // an item that takes no drops (a file, Computer).
    std::unique_ptr<ShellDropTarget> GetDropTarget(const ItemIdList &Item) const;

    // The path of an item of this folder; empty when it has none.
    QByteArray ItemPath(const ItemIdList &Relative) const;

private:
    ItemIdList m_idList;
    QByteArray m_path;
};

// The items of a folder one at a time, as EnumObjects lists them: for a
// listing long enough to be taken in parts (the folder stays open meanwhile).
class ShellEnumerator
{
public:
    ShellEnumerator(const ShellFolder &Folder, quint32 Flags);
    ~ShellEnumerator();
    ShellEnumerator(const ShellEnumerator &) = delete;
    ShellEnumerator &operator=(const ShellEnumerator &) = delete;

    // False for a list that names no folder of this namespace (nothing is
    // listed); a folder that cannot be read lists nothing and is valid.
    bool IsValid() const { return m_valid; }
    // The next item, a one-item relative list; false at the end.
    bool Next(ItemIdList &Item);

private:
    QList<ItemIdList> m_fixed; // the places of the desktop, the volumes
    qsizetype m_fixedAt = 0;
    void *m_dir = nullptr;     // the folder's entries (a DIR)
    bool m_valid = false;
    bool m_folders = false;
    bool m_others = false;
    bool m_hidden = false;
};

// The file-system path of an absolute list (nil and empty: the desktop
// folder's); empty when it has none or the list is not one of ours.
QByteArray IdListPath(const ItemIdList &Absolute);
// A path to its absolute list; nil when the path is not absolute or does not
// exist.
ItemIdList ParsePath(const QByteArray &Path);
// The absolute list of special folder Csidl; nil for numbers this namespace
// does not know and folders that do not exist.
ItemIdList SpecialFolderIdList(int Csidl);

// A key of a list's identity: two lists of this namespace have equal keys
// exactly when CompareIDs finds them equal (a file whose size or time
// changed keeps its key). Empty for a list that is not one of ours.
QByteArray ItemIdentityKey(const ItemIdList &List);

// The type text of a name (the MIME type's description), as the list's Type
// column shows it; "folder" for folders. Names that only the glob of their
// last extension matches share one answer, so a folder of many such names
// asks the MIME database once per extension.
QString TypeName(const QByteArray &Name, bool Folder);
// What a sort by type compares: the type text, its case folded.
QString TypeSortKey(const QByteArray &Name, bool Folder);

} // namespace platform::shell
