/*
 * Converts shell items to and from the formats used by the clipboard and by drags.
 * MakeShellMimeData writes an item-ID list array, a list of file addresses and plain text;
 * DroppedPaths reads the array first and the addresses second. The two decoders treat their input
 * as foreign: they check it completely and fill the caller's results only on success.
 */
#include "platform/shell/ShellDataTransfer.h"

#include "platform/shell/ShellNamespace.h"

#include <QSysInfo>
#include <QMimeData>
#include <QtEndian>

#include <limits>

namespace platform::shell {

namespace {
constexpr qint64 MaxArrayCount = 1000000;

void AppendU32(QByteArray &B, quint32 V)
{
    uchar b[4];
    qToLittleEndian<quint32>(V, b);
    B.append(reinterpret_cast<const char *>(b), 4);
}

// Does no bounds check: the caller must make sure that four bytes lie at At.
quint32 ReadU32(const QByteArray &B, qsizetype At)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(B.constData()) + At);
}

int HexValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// Decodes "%41" to 4 * 16 + 1 = 65, 'A'. A cut-off or non-hex escape fails and may leave Out
// partly filled; '+' is kept as it is.
bool PercentDecode(const QByteArray &In, QByteArray &Out)
{
    Out.clear();
    for (qsizetype i = 0; i < In.size(); ++i) {
        const char c = In.at(i);
        if (c != '%') {
            Out.append(c);
            continue;
        }
        if (i + 2 >= In.size())
            return false;
        const int hi = HexValue(In.at(i + 1));
        const int lo = HexValue(In.at(i + 2));
        if (hi < 0 || lo < 0)
            return false;
        Out.append(char(hi * 16 + lo));
        i += 2;
    }
    return true;
}
} // namespace

QByteArray EncodeIdListArray(const ItemIdList &ParentList, const QList<ItemIdList> &ItemLists)
{
    const QByteArray parent = ParentList.isNull() ? ItemIdList::Desktop().bytes() : ParentList.bytes();
    const quint32 n = quint32(ItemLists.size());
    QByteArray block;
    // The header is the count plus n + 1 offsets, the parent's first. Two items give 4 * 2 + 8 =
    // 16; with a parent of 9 bytes and a first item of 7, the items start at 25 and 32.
    quint32 offset = 4 * n + 8;
    AppendU32(block, n);
    AppendU32(block, offset);
    offset += quint32(parent.size());
    for (const ItemIdList &item : ItemLists) {
        AppendU32(block, offset);
        // A nil item counts as 2 bytes because the second loop writes it as the empty list; both
        // loops must agree or the later offsets are wrong.
        offset += quint32(item.isNull() ? 2 : item.size());
    }
    block += parent;
    for (const ItemIdList &item : ItemLists)
        block += item.isNull() ? ItemIdList::Desktop().bytes() : item.bytes();
    return block;
}

bool DecodeIdListArray(const QByteArray &Block, ItemIdList &ParentList, QList<ItemIdList> &ItemLists)
{
    const qint64 size = Block.size();
    // The smallest block is 10 bytes: a count of 0, the parent's offset and an empty parent. The
    // upper limit is there because CheckedLength takes int sizes.
    if (size < 10 || size > std::numeric_limits<int>::max())
        return false;
    const qint64 n = ReadU32(Block, 0);
    // Tested before reserve, so a false count cannot ask for more memory than the block's own size
    // justifies.
    if (n > MaxArrayCount || 8 + 4 * n > size)
        return false;
    qint64 expected = 4 * n + 8;
    QList<ItemIdList> lists;
    lists.reserve(n + 1);
    for (qint64 i = 0; i <= n; ++i) {
        const qint64 offset = ReadU32(Block, 4 + 4 * i);
        // Each list must start exactly where the one before ended, which rules out gaps, overlaps
        // and another order. Round 0 is the parent, hence n + 1 rounds.
        if (offset != expected)
            return false;
        const int length = ItemIdList::CheckedLength(Block.constData(), int(size), int(offset));
        if (length == 0)
            return false;
        lists << ItemIdList::FromBytes(Block.mid(offset, length));
        expected += length;
    }
    if (expected != size)
        return false;
    ParentList = lists.takeFirst();
    ItemLists = lists;
    return true;
}

QByteArray EncodeUriList(const QList<QByteArray> &Paths)
{
    QByteArray out;
    for (const QByteArray &path : Paths) {
        out += "file://";
        for (char c : path) {
            const uchar u = uchar(c);
            if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '.'
                || c == '_' || c == '~' || c == '/')
                out.append(c);
            else
                out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        }
        out += "\r\n";
    }
    return out;
}

bool DecodeUriList(const QByteArray &Data, QList<QByteArray> &Paths)
{
    QList<QByteArray> paths;
    // Lines that are merely not for us (comments, other schemes, other hosts) are skipped, while a
    // malformed local address fails the whole list.
    for (QByteArray line : Data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (!line.left(7).toLower().startsWith("file://"))
            continue; // an address of another kind
        QByteArray rest = line.mid(7);
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0)
            return false;
        const QByteArray host = rest.left(slash).toLower();
        if (!host.isEmpty() && host != "localhost" && host != QSysInfo::machineHostName().toUtf8().toLower())
            continue; // another machine's file
        QByteArray path;
        // The zero byte is looked for after decoding, since "%00" would otherwise cut the path
        // short wherever it is used as a C string.
        if (!PercentDecode(rest.mid(slash), path) || path.contains('\0') || !path.startsWith('/'))
            return false;
        paths << path;
    }
    if (paths.isEmpty())
        return false;
    Paths = paths;
    return true;
}

// The caller owns the result until it hands it on. Items without a path appear in the array only,
// not among the addresses or in the text.
QMimeData *MakeShellMimeData(const ItemIdList &ParentList, const QList<ItemIdList> &ItemLists, bool TrailingLineEnd)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(IdListArrayMimeType), EncodeIdListArray(ParentList, ItemLists));
    QList<QByteArray> paths;
    QStringList texts;
    for (const ItemIdList &item : ItemLists) {
        const QByteArray path = IdListPath(ParentList + item);
        if (path.isEmpty())
            continue;
        paths << path;
        texts << DisplayFileName(DecodeFileName(path));
    }
    if (!paths.isEmpty())
        data->setData(QStringLiteral("text/uri-list"), EncodeUriList(paths));
    QString text = texts.join(QStringLiteral("\r\n"));
    if (TrailingLineEnd && !texts.isEmpty())
        text += QStringLiteral("\r\n");
    data->setText(text);
    return data;
}

bool DroppedPaths(const QMimeData *Data, QList<QByteArray> &Paths)
{
    Paths.clear();
    if (!Data)
        return false;
    ItemIdList parent;
    QList<ItemIdList> items;
    // The array is preferred, but if it is malformed or none of its items has a path, the address
    // list gets its turn. If only some items have paths, those are the result.
    if (Data->hasFormat(QLatin1String(IdListArrayMimeType))
        && DecodeIdListArray(Data->data(QLatin1String(IdListArrayMimeType)), parent, items)) {
        for (const ItemIdList &item : items) {
            const QByteArray path = IdListPath(parent + item);
            if (!path.isEmpty())
                Paths << path;
        }
        if (!Paths.isEmpty())
            return true;
    }
    if (Data->hasFormat(QStringLiteral("text/uri-list")))
        return DecodeUriList(Data->data(QStringLiteral("text/uri-list")), Paths);
    return false;
}

} // namespace platform::shell
