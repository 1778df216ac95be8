#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>

// An item-ID list names one item of the shell namespace by the path of items
// that leads to it from a folder: a run of items, each a 16-bit little-endian
// byte count `cb` (counting its own two bytes) followed by cb - 2 bytes of
// the item's own, and then a 16-bit zero. A list without items (only the two
// zero bytes) names the desktop, the root of the namespace; an absolute list
// starts at the desktop, a relative one at some folder.
//
// ItemIdList is a value type over those bytes. A default-made list is nil,
// which the list routines tell apart from the empty list in one place only
// (comparison); elsewhere nil, like empty, stands for the desktop.
//
// Lists made by the namespace are well formed by construction. Bytes that come
// from outside (a drop, the clipboard, a stored property) go through
// FromBytes, which checks the chain of counts before anything walks it.
namespace platform::shell {

class ItemIdList
{
public:
    ItemIdList() = default; // nil

    // The empty list: the two bytes of the terminator.
    static ItemIdList Desktop();

    // Bytes that are known to be a well-formed list (the namespace's own).
    static ItemIdList FromTrusted(const QByteArray &Bytes);

    // Bytes from outside: the whole of Bytes must be one list, every count at
    // least 3 and inside the block, the terminator its last two bytes. A nil
    // list when they are not.
    static ItemIdList FromBytes(const QByteArray &Bytes);

    // The length of the well-formed list that starts at Offset of Block and
    // ends within it, terminator included; 0 when there is none. At most
    // MaxItems items are walked.
    static int CheckedLength(const char *Block, int BlockSize, int Offset);

    // A list of one item whose own bytes (after the count) are Data.
    static ItemIdList OneItem(const QByteArray &Data);

    bool isNull() const { return m_bytes.isEmpty(); }
    // True for nil and for the empty list: both name the desktop.
    bool isEmpty() const { return m_bytes.size() <= 2; }

    // The list as it lies in memory, terminator included; empty for nil.
    const QByteArray &bytes() const { return m_bytes; }
    // 0 for nil, else the sum of the counts plus the terminator.
    int size() const { return int(m_bytes.size()); }

    // The number of items (0 for nil and for the empty list).
    int count() const;
    // Item Index (0 based) as a list of one item; nil outside the list.
    ItemIdList item(int Index) const;
    // The bytes of item Index after its count; empty outside the list.
    QByteArray itemData(int Index) const;
    // The first Count items; the empty list for Count <= 0 on a list, nil on nil.
    ItemIdList first(int Count) const;
    // The last item as a one-item list; nil without items.
    ItemIdList last() const;
    // All but the last item; the empty list for a one-item list.
    ItemIdList parent() const { return first(count() - 1); }

    // This list's items followed by Other's, ended once; nil and empty
    // operands add nothing, and two such give the empty list.
    ItemIdList operator+(const ItemIdList &Other) const;

    // Byte equality (nil equals only nil).
    bool operator==(const ItemIdList &Other) const { return m_bytes == Other.m_bytes; }
    bool operator!=(const ItemIdList &Other) const { return !(*this == Other); }

    // The bound on the items of one list, and on the count of a list array.
    static constexpr int MaxItems = 4096;

private:
    QByteArray m_bytes;
};

inline size_t qHash(const ItemIdList &List, size_t Seed = 0) { return qHash(List.bytes(), Seed); }

} // namespace platform::shell

Q_DECLARE_METATYPE(platform::shell::ItemIdList)
