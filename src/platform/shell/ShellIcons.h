#pragma once

// The icons of the namespace's items: one process-wide picture list per size
// (16 by 16 for small icons, 32 by 32 for large ones), filled on demand from
// the icon theme (by the item's MIME type) and, where the theme has nothing,
// from the style's standard icons. Pictures 0 and 1 of each list are the two
// overlays, made here and always offered: overlay 0 the shared-folder hand,
// overlay 1 the shortcut arrow (drawn over a symbolic link's icon). Item
// icons therefore have indexes of 2 and above. An icon has the same index in
// both lists.
//
// GUI thread only.

#include "platform/shell/ItemIdList.h"

#include <QtGlobal>

class TImageList;

namespace platform::shell {

// The flags of an icon request.
enum : quint32 {
    SHGFI_LARGEICON = 0x0,
    SHGFI_SMALLICON = 0x1,
    SHGFI_OPENICON = 0x2,
};

// The list of small (16) or large (32) icons; never freed.
TImageList *SystemImageList(bool Small);

// The index of Absolute's icon (in either list; SHGFI_SMALLICON is accepted
// and changes nothing), the open folder's icon with SHGFI_OPENICON; -1 for a
// list that is not one of this namespace.
int ItemIconIndex(const ItemIdList &Absolute, quint32 Flags);

} // namespace platform::shell
