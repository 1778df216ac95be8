// The data shell items carry in drag and drop and on the clipboard: the
// list array byte for byte, file addresses, text, and the readers' checks.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/shell/ShellControls.h"

#include <QtEndian>

using namespace platform::shell;
using namespace shelltest;

namespace {
// Reads a little-endian number at byte offset At, which need not be aligned. There is no bounds
// check, so B must hold at least At + 4 bytes.
quint32 U32(const QByteArray &B, int At)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(B.constData()) + At);
}

// The reverse of U32: 12 becomes 0C 00 00 00. With it the malformed blocks are built by hand,
// independently of the encoder.
QByteArray Le32(quint32 V)
{
    uchar b[4];
    qToLittleEndian<quint32>(V, b);
    return QByteArray(reinterpret_cast<const char *>(b), 4);
}
} // namespace

class TestShellTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneItemUnderTheDesktop()
    {
        ScratchPlaces places;
        MakeFile(places.Desktop + "/note.txt");
        const ItemIdList item = ParsePath(places.Desktop + "/note.txt");
        QCOMPARE(item.count(), 1);
        // The null parent stands for the desktop. It is written as an empty list of two zero bytes
        // and reads back equal to ItemIdList::Desktop().
        const QByteArray block = IdListsToHGlobal(ItemIdList(), {item});
        QCOMPARE(U32(block, 0), 1u);  // one item
        // The header is a count and then one offset for the parent and one per item. Here that is
        // 4 + 4 + 4 = 12, where the parent starts; its two bytes put the item at 14.
        QCOMPARE(U32(block, 4), 12u); // the parent list
        QCOMPARE(U32(block, 8), 14u); // the item's list
        QCOMPARE(block.mid(12, 2), QByteArray(2, '\0')); // the desktop: an empty list
        QCOMPARE(block.mid(14), item.bytes());
        QCOMPARE(block.size(), 4 * 1 + 8 + 2 + item.size());
        ItemIdList parent;
        QList<ItemIdList> items;
        QVERIFY(DecodeIdListArray(block, parent, items));
        QCOMPARE(parent, ItemIdList::Desktop());
        QCOMPARE(items, QList<ItemIdList>{item});
    }

    void severalItemsOfAFolder()
    {
        const QByteArray root = NewTree(QStringLiteral("several"));
        MakeFile(root + "/a \xff.htm");
        MakeFolder(root + "/b");
        const ItemIdList folder = ParsePath(root);
        // ParsePath gives a list from the desktop down, while the block wants items relative to
        // their folder, hence last().
        const QList<ItemIdList> items{ParsePath(root + "/a \xff.htm").last(), ParsePath(root + "/b").last()};
        const QByteArray block = IdListsToHGlobal(folder, items);
        QCOMPARE(U32(block, 0), 2u);
        QCOMPARE(U32(block, 4), 16u);
        // Two items make a header of 4 + 3 * 4 = 16 bytes, and the lists follow without gaps. With
        // a parent of 50 bytes and a first item of 30, the items start at 66 and 96.
        QCOMPARE(U32(block, 8), 16u + quint32(folder.size()));
        QCOMPARE(U32(block, 12), 16u + quint32(folder.size() + items[0].size()));
        ItemIdList parent;
        QList<ItemIdList> back;
        QVERIFY(DecodeIdListArray(block, parent, back));
        QCOMPARE(parent, folder);
        QCOMPARE(back, items);
        QCOMPARE(EncodeIdListArray(parent, back), block);
        // No items at all is a block too.
        QVERIFY(DecodeIdListArray(IdListsToHGlobal(folder, {}), parent, back));
        // back held two items from the decoding above, so this also shows that the decoder
        // replaces the old contents rather than appending.
        QVERIFY(back.isEmpty());
    }

    void malformedArraysAreRefused_data()
    {
        QTest::addColumn<QByteArray>("block");
        // An item's count includes its own two bytes: 2 + 3 letters = 5. Two zero bytes then close
        // the list, 7 in all.
        const QByteArray item("\x05\x00\x41\x42\x43\x00\x00", 7);
        // A valid block of 12 + 2 + 7 = 21 bytes, from which most rows below differ in one
        // respect.
        const QByteArray good = Le32(1) + Le32(12) + Le32(14) + QByteArray(2, '\0') + item;
        QTest::newRow("empty") << QByteArray();
        // Even with no items, the offset of the parent and its list are required.
        QTest::newRow("count only") << Le32(0);
        QTest::newRow("count beyond the block") << Le32(1000) + Le32(12) + QByteArray(2, '\0');
        // The header size, 4 + 4 * (count + 1), wraps to 4 in 32 bits for this count, so a check
        // done that way would let it through.
        QTest::newRow("huge count") << Le32(0xFFFFFFFF) + Le32(12) + QByteArray(2, '\0');
        QTest::newRow("parent offset off") << Le32(1) + Le32(13) + Le32(14) + QByteArray(2, '\0') + item;
        // The parent occupies bytes 12 and 13, so an item at 13 would overlap it.
        QTest::newRow("item offset inside the parent") << Le32(1) + Le32(12) + Le32(13) + QByteArray(2, '\0') + item;
        QTest::newRow("item offset past the end") << Le32(1) + Le32(12) + Le32(900) + QByteArray(2, '\0') + item;
        // The item really does start at 15, but the parent ends at 14. Each list must begin
        // exactly where the one before it ends.
        QTest::newRow("gap between lists") << Le32(1) + Le32(12) + Le32(15) + QByteArray(3, '\0') + item;
        QTest::newRow("bytes after the last list") << good + "x";
        QTest::newRow("last list cut short") << good.left(good.size() - 1);
        // The item claims 0x40 = 64 bytes and only 5 are left.
        QTest::newRow("item count past the end")
            << Le32(1) + Le32(12) + Le32(14) + QByteArray(2, '\0') + QByteArray("\x40\x00\x41\x00\x00", 5);
        QTest::newRow("item count below three")
            << Le32(1) + Le32(12) + Le32(14) + QByteArray(2, '\0') + QByteArray("\x02\x00\x00\x00", 4);
        // A count of 1 is smaller than the count field itself; stepping by it would land in the
        // middle of that field.
        QTest::newRow("count of one")
            << Le32(1) + Le32(12) + Le32(14) + QByteArray(2, '\0') + QByteArray("\x01\x00\x00\x00", 4);
    }
    void malformedArraysAreRefused()
    {
        QFETCH(QByteArray, block);
        ItemIdList parent = ItemIdList::OneItem("kept");
        QList<ItemIdList> items{ItemIdList::OneItem("kept")};
        // Both outputs are filled beforehand, so the checks below show that a refused block leaves
        // them alone.
        QVERIFY(!DecodeIdListArray(block, parent, items));
        QCOMPARE(parent, ItemIdList::OneItem("kept"));
        QCOMPARE(items.size(), 1);
    }

    void fileAddresses_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<QByteArray>>("paths");
        QTest::newRow("one") << QByteArray("file:///tmp/a.htm\r\n") << QList<QByteArray>{"/tmp/a.htm"};
        // Escapes are decoded to raw bytes, not to text: %ff gives the single byte FF, and %25 a
        // percent sign that is not decoded again.
        QTest::newRow("escapes") << QByteArray("file:///tmp/a%20b%ff%25.htm") << QList<QByteArray>{"/tmp/a b\xff%.htm"};
        QTest::newRow("line feeds, comments")
            << QByteArray("# dragged\nfile:///a\n\nfile:///b\n") << QList<QByteArray>{"/a", "/b"};
        QTest::newRow("localhost") << QByteArray("file://localhost/x") << QList<QByteArray>{"/x"};
        QTest::newRow("scheme in capitals") << QByteArray("FILE:///x") << QList<QByteArray>{"/x"};
        // An address with a foreign host is no local path. The lines left out do not spoil the
        // good one after them.
        QTest::newRow("other addresses left out")
            << QByteArray("http://example.com/a\r\nfile://elsewhere.example/b\r\nfile:///c\r\n")
            << QList<QByteArray>{"/c"};
        QTest::newRow("only other addresses") << QByteArray("http://example.com/\r\n") << QList<QByteArray>{};
        // A broken escape drops the whole address; it is not kept as literal text.
        QTest::newRow("bad escape") << QByteArray("file:///a%2") << QList<QByteArray>{};
        QTest::newRow("bad hex") << QByteArray("file:///a%zz") << QList<QByteArray>{};
        QTest::newRow("zero byte") << QByteArray("file:///a%00b") << QList<QByteArray>{};
        QTest::newRow("no path") << QByteArray("file://") << QList<QByteArray>{};
        QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{};
    }
    void fileAddresses()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<QByteArray>, paths);
        QList<QByteArray> got;
        // The result is true just when at least one path was found, so a row that expects no paths
        // also expects false.
        QCOMPARE(DecodeUriList(data, got), !paths.isEmpty());
        QCOMPARE(got, paths);
        // The round trip starts from the paths, since the text itself may differ: %ff is read, but
        // %FF is written.
        if (!paths.isEmpty()) {
            QList<QByteArray> again;
            QVERIFY(DecodeUriList(EncodeUriList(paths), again));
            QCOMPARE(again, paths);
        }
    }

    void encodedAddresses()
    {
        // Slashes stay as they are, hex digits are written in capitals, and every address ends
        // with CR LF, the last one too.
        QCOMPARE(EncodeUriList({"/tmp/a b\xff.htm", "/c"}), QByteArray("file:///tmp/a%20b%FF.htm\r\nfile:///c\r\n"));
        QCOMPARE(FileListToHGlobal({DecodeFileName("/x y")}), QByteArray("file:///x%20y\r\n"));
        // The text is UTF-8 with no closing zero: the accented letter takes two bytes, making 5 in
        // all.
        QCOMPARE(StringToHGlobal(QStringLiteral("caf\u00e9")), QByteArray("caf\xc3\xa9"));
    }

    void theDataOfItems()
    {
        ScratchPlaces places;
        const QByteArray root = NewTree(QStringLiteral("data"));
        MakeFile(root + "/a.htm");
        MakeFile(root + "/b.htm");
        const ItemIdList folder = ParsePath(root);
        const QList<ItemIdList> items{ParsePath(root + "/a.htm").last(), ParsePath(root + "/b.htm").last()};
        std::unique_ptr<QMimeData> data(MakeShellMimeData(folder, items));
        QVERIFY(data->hasFormat(ShellIdListFormat()));
        QCOMPARE(data->data(ShellIdListFormat()), IdListsToHGlobal(folder, items));
        QCOMPARE(data->data(QStringLiteral("text/uri-list")), EncodeUriList({root + "/a.htm", root + "/b.htm"}));
        // Here CR LF stands only between the paths, unlike the address list, which also ends with
        // it.
        QCOMPARE(data->text(), DecodeFileName(root + "/a.htm\r\n" + root + "/b.htm"));
        QList<QByteArray> paths;
        QVERIFY(DroppedPaths(data.get(), paths));
        QCOMPARE(paths, (QList<QByteArray>{root + "/a.htm", root + "/b.htm"}));

        // Items without a path carry no address.
        std::unique_ptr<QMimeData> computer(MakeShellMimeData(ItemIdList(), {SpecialFolderIdList(CSIDL_DRIVES)}));
        QVERIFY(computer->hasFormat(ShellIdListFormat()));
        QVERIFY(!computer->hasFormat(QStringLiteral("text/uri-list")));
        QVERIFY(!DroppedPaths(computer.get(), paths));

        // Another program's addresses, or a broken array beside them.
        QMimeData foreign;
        foreign.setData(QStringLiteral("text/uri-list"), "file:///x\r\n");
        QVERIFY(DroppedPaths(&foreign, paths));
        QCOMPARE(paths, QList<QByteArray>{"/x"});
        // This array is too short to decode, so DroppedPaths has to fall back on the address list
        // still held under the other format.
        foreign.setData(ShellIdListFormat(), "\x01\x00\x00\x00");
        QVERIFY(DroppedPaths(&foreign, paths));
        QCOMPARE(paths, QList<QByteArray>{"/x"});
        QVERIFY(!DroppedPaths(nullptr, paths));
    }

    void aTreeNodesData()
    {
        ScratchPlaces places;
        const QByteArray root = NewTree(QStringLiteral("node"));
        MakeFolder(root + "/site");
        TShTreeData desktop;
        desktop.Init(nullptr, ItemIdList());
        // One list for the folder: another parse may read newer times above it.
        const ItemIdList rootList = ParsePath(root);
        TShTreeData parent;
        // Each node is set up with its parent node and a list relative to it. The list from
        // ParsePath starts at the desktop, so it fits directly under that node; the next one needs
        // last().
        parent.Init(&desktop, rootList);
        TShTreeData node;
        node.Init(&parent, ParsePath(root + "/site").last());
        TDataObject_shtv data(node);
        QCOMPARE(data.data(ShellIdListFormat()), IdListsToHGlobal(rootList, {node.RelativeIdList()}));
        // A node's text ends with CR LF even for a single path, unlike the text from
        // MakeShellMimeData.
        QCOMPARE(data.text(), DecodeFileName(root + "/site") + QStringLiteral("\r\n"));
        QCOMPARE(data.data(QStringLiteral("text/uri-list")), EncodeUriList({root + "/site"}));
        // A node not set up carries nothing.
        TShTreeData blank;
        TDataObject_shtv none(blank);
        QVERIFY(none.formats().isEmpty());
    }
};

TAVRION_TEST_MAIN(TestShellTransfer)
#include "tst_shelltransfer.moc"
