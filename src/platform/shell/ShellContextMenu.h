#pragma once

// The shell's context menu of a set of items (the platform's IContextMenu)
// and the drop target of a folder (IDropTarget).
//
// The menu offers the namespace's verbs, each at a fixed offset from the
// first command id the caller gives (50 in the shell controls):
//
//   offset verb         entry           offered when
//   0      "open"       &Open (default) the items have paths
//   1      "cut"        Cu&t            every item can move
//   2      "copy"       &Copy           every item can be copied
//   3      "paste"      &Paste          one folder (greyed: nothing to paste)
//   4      "delete"     &Delete         every item can be deleted
//   5      "rename"     Rena&me         one item that can be renamed, and a
//                                       rename handler is set
//   6      "newfolder"  New &Folder     one folder, and a handler is set
//   7      "properties" P&roperties     always
//
// Open hands each item to the desktop (platform::ShellExecute). Cut and copy
// put the items on the clipboard (ShellDataTransfer.h); paste copies them, or
// moves them after a cut, into the folder (ShellFileOps.h). Delete asks and
// uses the trash. Rename and new folder are the controls' business: they set
// the handlers. Properties shows a small read-only dialog. Send-to has no
// counterpart on this platform and is not offered.

#include "platform/shell/ShellNamespace.h"

#include <QPoint>

#include <functional>

class QMenu;
class QMimeData;
class QWidget;

namespace platform::shell {

// Verbs by offset.
enum ShellVerb : int {
    VerbOpen = 0,
    VerbCut = 1,
    VerbCopy = 2,
    VerbPaste = 3,
    VerbDelete = 4,
    VerbRename = 5,
    VerbNewFolder = 6,
    VerbProperties = 7,
    VerbCount = 8,
};

// QueryContextMenu's flags (kept for the callers' sake; the menu is the same).
enum : quint32 { CMF_NORMAL = 0x0, CMF_DEFAULTONLY = 0x1, CMF_EXPLORE = 0x4, CMF_CANRENAME = 0x10 };

class ShellContextMenu
{
public:
    // The menu of Items (relative lists) of Folder; with no items, of Folder
    // itself.
    ShellContextMenu(const ShellFolder &Folder, const QList<ItemIdList> &Items);

    // Sets what runs for VerbRename or VerbNewFolder.
    void SetVerbHandler(int Offset, std::function<void()> Handler);

    // Appends the offered verbs to Menu with ids FirstId + offset (none
    // beyond LastId), the default entry in bold; returns the number of ids
    // used (the highest offset + 1), 0 when nothing is offered.
    int QueryContextMenu(QMenu *Menu, int FirstId, int LastId, quint32 Flags);
    // The verb of an offset ("open", "cut" ...); empty for other offsets.
    QString GetCommandString(int Offset) const;
    // Whether the verb at Offset is offered for these items.
    bool IsOffered(int Offset) const;
    // The offset of the default verb (open), -1 when it is not offered.
    int DefaultCommand() const;
    // Runs the verb at Offset for Window; false when it is not offered, was
    // cancelled or failed.
    bool InvokeCommand(QWidget *Window, int Offset);

    // The paths of the items (of the folder itself without items).
    QList<QByteArray> Paths() const;

private:
    bool CanPaste() const;

    ShellFolder m_folder;          // holds the items
    QList<ItemIdList> m_items;     // relative to m_folder
    quint32 m_attributes = 0;      // shared by all items
    std::function<void()> m_rename;
    std::function<void()> m_newFolder;
};

// Shows Menu at GlobalPos and returns the command id of the chosen entry
// (the data of its action), 0 when none was chosen.
int TrackPopupMenu(QMenu *Menu, const QPoint &GlobalPos);

// The effect of a drop with KeyState out of Allowed: Ctrl+Shift or Alt link,
// Ctrl copy, Shift move, else move within one volume and copy across
// volumes; when that is not allowed, the first of copy, move and link that
// is; DROPEFFECT_NONE when none is.
quint32 ChooseDropEffect(quint32 KeyState, quint32 Allowed, bool SameVolume);

// Qt's drag state in the platform's terms.
quint32 KeyStateOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers);
quint32 EffectsOf(Qt::DropActions Actions);
Qt::DropAction ActionOf(quint32 Effect);

// The drop target of a folder: where dropped items are copied, moved or linked.
class ShellDropTarget
{
public:
    explicit ShellDropTarget(const QByteArray &FolderPath);

    QByteArray FolderPath() const { return m_folder; }

    // The effect a drop of Data would have; DROPEFFECT_NONE when Data
    // carries no paths or nothing could be done with them here (items that
    // already lie in this folder, a folder over itself).
    quint32 DragEnter(const QMimeData *Data, quint32 KeyState, const QPoint &Point, quint32 Allowed);
    quint32 DragOver(quint32 KeyState, const QPoint &Point, quint32 Allowed);
    void DragLeave();
    // Carries the drop out (asking before a name is replaced); the effect
    // done, DROPEFFECT_NONE when nothing was done.
    quint32 Drop(QWidget *Owner, const QMimeData *Data, quint32 KeyState, const QPoint &Point, quint32 Allowed);

private:
    quint32 Effect(quint32 KeyState, quint32 Allowed) const;

    QByteArray m_folder;
    QList<QByteArray> m_paths; // what the drag carries, from DragEnter
};

} // namespace platform::shell
