/*
 * Walks, cuts and joins item-ID lists as raw bytes by following each count to the next item.
 * CheckedLength tests a chain against the bounds of its block; count and ItemStarts rely on a
 * chain that is already well formed. A cut or joined list loses the old terminator, so the methods
 * that return one append a fresh one.
 */
#include "platform/shell/ItemIdList.h"

namespace platform::shell {

namespace {
// The quint8 casts keep a byte of 0x80 or above from turning negative where char is signed. Bytes
// 14 01 give 0x14 + 0x100 = 276.
int ReadCount(const char *At)
{
    return int(quint8(At[0])) | (int(quint8(At[1])) << 8);
}

// Offsets of the items of a well-formed list: Starts[i] is where item i's
// count lies; the last entry is the terminator's offset.
QList<int> ItemStarts(const QByteArray &Bytes)
{
    // Bytes 05 00 x x x 00 00 give {0, 5}: one entry more than there are items, with the gap
    // between neighbours as an item's size. Nil gives no entries, so size() - 1 is -1 and the
    // callers refuse every index.
    QList<int> starts;
    int pos = 0;
    const int n = int(Bytes.size());
    while (pos + 2 <= n) {
        starts << pos;
        const int cb = ReadCount(Bytes.constData() + pos);
        if (cb == 0)
            break;
        pos += cb;
    }
    return starts;
}
} // namespace

ItemIdList ItemIdList::Desktop()
{
    ItemIdList l;
    l.m_bytes = QByteArray(2, '\0');
    return l;
}

ItemIdList ItemIdList::FromTrusted(const QByteArray &Bytes)
{
    ItemIdList l;
    l.m_bytes = Bytes;
    Q_ASSERT(Bytes.isEmpty() || CheckedLength(Bytes.constData(), int(Bytes.size()), 0) == Bytes.size());
    return l;
}

ItemIdList ItemIdList::FromBytes(const QByteArray &Bytes)
{
    if (Bytes.size() < 2 || CheckedLength(Bytes.constData(), int(Bytes.size()), 0) != Bytes.size())
        return ItemIdList();
    ItemIdList l;
    l.m_bytes = Bytes;
    return l;
}

int ItemIdList::CheckedLength(const char *Block, int BlockSize, int Offset)
{
    if (!Block || Offset < 0 || BlockSize < 2 || Offset > BlockSize - 2)
        return 0;
    // 64 bits wide so that adding a count near the end of a very large block cannot overflow.
    qint64 pos = Offset;
    int items = 0;
    while (pos + 2 <= BlockSize) {
        const int cb = ReadCount(Block + pos);
        if (cb == 0)
            return int(pos + 2 - Offset);
        // An item needs at least one byte of its own after the two of its count, hence 3.
        if (cb < 3 || ++items > MaxItems)
            return 0;
        pos += cb;
    }
    // The last item ran past the block or left no room for a terminator.
    return 0;
}

ItemIdList ItemIdList::OneItem(const QByteArray &Data)
{
    // Three bytes of data give a count of 5 and a list of 7 bytes. Data must hold 1 to 65533 bytes
    // for the count to fit its 16 bits.
    const int cb = int(Data.size()) + 2;
    Q_ASSERT(cb >= 3 && cb <= 0xFFFF);
    QByteArray b;
    b.reserve(cb + 2);
    b.append(char(cb & 0xFF)).append(char(cb >> 8)).append(Data).append(2, '\0');
    ItemIdList l;
    l.m_bytes = b;
    return l;
}

int ItemIdList::count() const
{
    int n = 0;
    int pos = 0;
    const int size = int(m_bytes.size());
    while (pos + 2 <= size) {
        const int cb = ReadCount(m_bytes.constData() + pos);
        if (cb == 0)
            break;
        ++n;
        pos += cb;
    }
    return n;
}

ItemIdList ItemIdList::item(int Index) const
{
    const QList<int> starts = ItemStarts(m_bytes);
    if (Index < 0 || Index >= starts.size() - 1)
        return ItemIdList();
    const int from = starts[Index];
    const int cb = starts[Index + 1] - from;
    ItemIdList l;
    l.m_bytes = m_bytes.mid(from, cb) + QByteArray(2, '\0');
    return l;
}

QByteArray ItemIdList::itemData(int Index) const
{
    const QList<int> starts = ItemStarts(m_bytes);
    if (Index < 0 || Index >= starts.size() - 1)
        return QByteArray();
    return m_bytes.mid(starts[Index] + 2, starts[Index + 1] - starts[Index] - 2);
}

ItemIdList ItemIdList::first(int Count) const
{
    if (isNull())
        return ItemIdList();
    const QList<int> starts = ItemStarts(m_bytes);
    const int items = int(starts.size()) - 1;
    if (Count <= 0)
        return Desktop();
    if (Count >= items)
        return *this;
    ItemIdList l;
    l.m_bytes = m_bytes.left(starts[Count]) + QByteArray(2, '\0');
    return l;
}

ItemIdList ItemIdList::last() const
{
    const int n = count();
    return n > 0 ? item(n - 1) : ItemIdList();
}

ItemIdList ItemIdList::operator+(const ItemIdList &Other) const
{
    ItemIdList l;
    // Both terminators are cut, since one left in the middle would end the list early: 7 and 6
    // bytes join to 5 + 4 + 2 = 11.
    const QByteArray a = size() > 2 ? m_bytes.left(size() - 2) : QByteArray();
    const QByteArray b = Other.size() > 2 ? Other.m_bytes.left(Other.size() - 2) : QByteArray();
    l.m_bytes = a + b + QByteArray(2, '\0');
    return l;
}

} // namespace platform::shell
