#pragma once

// Shell items on the clipboard and in drag and drop. A set of items of one
// folder travels as a QMimeData with three formats:
//   IdListArrayMimeType  the item-ID lists, laid out as below, byte for byte;
//   text/uri-list        a file:// address per item that has a path (the
//                        file-drop format other programs read and write);
//   text/plain           the items' paths joined with CR LF.
//
// The list array: count of items n (32-bit little-endian); n + 1 offsets
// (32-bit each) from the start of the block, the first to the parent
// folder's absolute list, the others to the items' relative lists; then the
// parent list (the empty list when there is none) and the n item lists, each
// with its terminator, in the order of the offsets. The block is 4 x n + 8
// bytes plus the sizes of all lists.
//
// Data from outside is checked before it is walked: the readers refuse a
// block that is not laid out exactly so (counts bounded, offsets and item
// counts inside the block, every list terminated), and what they accept
// encodes back to the same bytes.

#include "platform/shell/ItemIdList.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

namespace platform::shell {

// The registered name of the list-array format.
inline constexpr const char *IdListArrayMimeType = "application/x-tavrion-idlist-array";
// Marks data put on the clipboard by a cut (the desktop's two conventions).
inline constexpr const char *GnomeCopiedFilesMimeType = "x-special/gnome-copied-files";
inline constexpr const char *KdeCutSelectionMimeType = "application/x-kde-cutselection";

// The list-array block of a parent list (nil: the empty list) and its items.
QByteArray EncodeIdListArray(const ItemIdList &ParentList, const QList<ItemIdList> &ItemLists);
// Reads a block; false, and nothing filled, for a malformed one.
bool DecodeIdListArray(const QByteArray &Block, ItemIdList &ParentList, QList<ItemIdList> &ItemLists);

// A text/uri-list of file:// addresses of Paths (their bytes percent-encoded).
QByteArray EncodeUriList(const QList<QByteArray> &Paths);
// The local paths of a text/uri-list (CR LF or LF lines, '#' comments, only
// file:// addresses on this machine); false when it holds none or a line is
// malformed.
bool DecodeUriList(const QByteArray &Data, QList<QByteArray> &Paths);

// The data of the items ItemLists of the folder ParentList. Text ends with
// CR LF after the last path when TrailingLineEnd (one dragged tree node).
QMimeData *MakeShellMimeData(const ItemIdList &ParentList, const QList<ItemIdList> &ItemLists,
                             bool TrailingLineEnd = false);

// The paths of the items Data carries: from the list array when it has a
// readable one, else from its file addresses. False when it carries none.
bool DroppedPaths(const QMimeData *Data, QList<QByteArray> &Paths);

} // namespace platform::shell
