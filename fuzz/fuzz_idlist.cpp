// Random bytes as item-ID data from outside: a dropped list array, a stored
// "Pidl" property, a bare list, a list of file addresses, an item. The
// readers refuse what is malformed without walking it, and what they accept
// encodes back to the same bytes.

#include "files/shell/ShellControls.h"
#include "platform/shell/ShellDataTransfer.h"
#include "platform/shell/ShellNamespace.h"

#include <cstdint>
#include <cstdlib>

using namespace platform::shell;

namespace {
// Walks every item of a list that was accepted.
void Walk(const ItemIdList &List)
{
    const int n = List.count();
    for (int i = 0; i < n; ++i) {
        ItemInfo info;
        if (DecodeItem(List.itemData(i), info) && EncodeItem(info).itemData(0) != List.itemData(i))
            abort();
    }
    if (n > 0 && (List.first(n - 1) + List.last()) != List)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));

    ItemIdList parent;
    QList<ItemIdList> items;
    if (DecodeIdListArray(bytes, parent, items)) {
        if (EncodeIdListArray(parent, items) != bytes)
            abort();
        Walk(parent);
        for (const ItemIdList &item : items)
            Walk(item);
    }

    TShellLocator locator;
    if (locator.ReadPidl(bytes)) {
        QByteArray expected = bytes;
        expected[0] = bytes.at(0) == 0 ? char(0) : char(1); // any kind but 0 is a special folder
        if (locator.WritePidl() != expected)
            abort();
        Walk(locator.IdList);
    }

    const ItemIdList list = ItemIdList::FromBytes(bytes);
    if (!list.isNull()) {
        if (list.bytes() != bytes)
            abort();
        Walk(list);
    }

    QList<QByteArray> paths;
    if (DecodeUriList(bytes, paths)) {
        QList<QByteArray> again;
        if (!DecodeUriList(EncodeUriList(paths), again) || again != paths)
            abort();
    }

    ItemInfo info;
    if (DecodeItem(bytes, info) && EncodeItem(info).itemData(0) != bytes)
        abort();
    return 0;
}
