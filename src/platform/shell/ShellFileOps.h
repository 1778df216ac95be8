#pragma once

// What the shell does to files when the user pastes, drops or deletes them:
// copies, moves and links into a folder, deletion through the trash. Paths
// are byte paths (any name). Questions and failures go through the program's
// message boxes (scriptable in tests).

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform::shell {

enum class TransferKind { Copy, Move, Link };

// Copies, moves or links (a symbolic link to the source) every item of
// Sources into the folder Target, under its own name.
// - A name Target holds already is replaced only when the user says Yes
//   (No leaves that item, Cancel stops); the old item goes only once the new
//   one is in place.
// - An item never replaces itself, and a folder never goes into itself or
//   one of its sub-folders (refused with a message).
// - A move within one volume renames; across volumes the source is removed
//   only after its copy is complete.
// Failures are reported and the next item is tried. Returns false when
// something failed or the user cancelled.
bool TransferItems(QWidget *Owner, const QList<QByteArray> &Sources, const QByteArray &Target, TransferKind Kind);

// Asks, then sends Paths to the trash; an item the trash does not take is
// deleted for good only when the user says so. False when anything was left.
bool DeleteItems(QWidget *Owner, const QList<QByteArray> &Paths);

// Moves one item to the trash, as freedesktop.org's trash specification
// says: the home trash ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash,
// made with its "files" and "info" folders when missing) for an item on the
// home trash's volume; on another volume that volume's own trash, in its top
// folder: ".Trash/$uid" when ".Trash" is a sticky folder and not a link,
// else ".Trash-$uid". The item keeps its name in the trash (numbered when
// taken) and an info file says where it was and when it went. Nothing is
// ever written beside the item. False when there is no trash for it (an
// item of the trash itself, a volume that takes none).
bool MoveToTrash(const QByteArray &Path);
// Tests replace the trash: the hook says whether it took the item. An empty
// hook restores the system's trash.
void SetMoveToTrashHook(std::function<bool(const QByteArray &Path)> Hook);

// Copies a file, a symbolic link (as a link) or a folder with everything in
// it to To, which must not exist; keeps modes and modification times. On
// failure Error says why and what was made is removed.
bool CopyTree(const QByteArray &From, const QByteArray &To, QString *Error);
// Removes a file, a link or a folder with everything in it, for good.
bool RemoveTree(const QByteArray &Path);
// Whether two existing paths lie on one volume.
bool SameVolume(const QByteArray &A, const QByteArray &B);

// The folder part and the name part of a clean path.
QByteArray FolderOfPath(const QByteArray &Path);
QByteArray NameOfPath(const QByteArray &Path);

} // namespace platform::shell
