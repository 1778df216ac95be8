// The item-ID list utilities: measuring, joining, copying and comparing
// lists, paths and special folders, the item array, shortcuts (symbolic
// links) and positional messages.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/shell/ShellUtils.h"

#include "controls/ImageList.h"

using namespace platform::shell;
using namespace shelltest;

namespace {
// A list of items of the given sizes (counts included), filled with their
// size as bytes; an empty size list gives the empty list, {-1} nil.
ItemIdList MakeList(const QList<int> &Sizes)
{
    // An empty size list already means the empty list, so nil needs a mark of its own: {-1}, which
    // can't be a real size.
    if (Sizes == QList<int>{-1})
        return ItemIdList();
    // Starting from the empty list rather than nil makes {} come out as just the terminator, and
    // each item is then joined on behind what is there.
    ItemIdList l = ItemIdList::Desktop();
    // A size counts the two bytes of the count itself, so only cb - 2 bytes of content are made: 5
    // gives three bytes of value 5. Filling with the size makes items of different sizes differ in
    // content too. Sizes start at 3 here; a bare count of 2 is not accepted as an item, as
    // malformedBytesAreNotLists shows.
    for (int cb : Sizes)
        l = l + ItemIdList::OneItem(QByteArray(cb - 2, char(cb)));
    return l;
}
} // namespace

// Qt Test finds the private slots by itself. A slot whose name ends in _data fills a table first,
// and the slot without the ending then runs once per row, fetching the columns by name; a renamed
// column has to be renamed in both.
class TestShellUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listRoutines_data()
    {
        QTest::addColumn<QList<int>>("a");
        QTest::addColumn<QList<int>>("b");
        // The size in bytes, terminator included: 0 for nil, 2 for the empty list.
        QTest::addColumn<int>("sizeA");
        QTest::addColumn<QList<int>>("concat");
        QTest::addColumn<int>("countA");
        const QList<int> nil{-1};
        const QList<int> empty;
        // Joining two nils gives the empty list, not nil, so code that joins lists always gets one
        // it can read.
        QTest::newRow("nil") << nil << nil << 0 << empty << 0;
        QTest::newRow("empty") << empty << empty << 2 << empty << 0;
        // 20 + 14 + 2 bytes of terminator = 36. The empty list on the right adds nothing.
        QTest::newRow("20 and 14") << QList<int>{20, 14} << empty << 36 << QList<int>{20, 14} << 2;
        QTest::newRow("empty + one item") << empty << QList<int>{5} << 2 << QList<int>{5} << 0;
        // A nil on either side counts as an empty list; this row has it on the left, the next on
        // the right.
        QTest::newRow("nil + one item") << nil << QList<int>{5} << 0 << QList<int>{5} << 0;
        QTest::newRow("one + nil") << QList<int>{3} << nil << 5 << QList<int>{3} << 1;
        // sizeA and countA speak of the first list only: 3 + 4 + 2 = 9 bytes and two items, while
        // the joined list has four.
        QTest::newRow("two + two") << QList<int>{3, 4} << QList<int>{5, 6} << 9 << QList<int>{3, 4, 5, 6} << 2;
    }
    void listRoutines()
    {
        QFETCH(QList<int>, a);
        QFETCH(QList<int>, b);
        QFETCH(int, sizeA);
        QFETCH(QList<int>, concat);
        QFETCH(int, countA);
        const ItemIdList la = MakeList(a);
        const ItemIdList lb = MakeList(b);
        QCOMPARE(GetIdListSize(la), sizeA);
        QCOMPARE(ConcatIdLists(la, lb), MakeList(concat));
        // Copying nil yields the empty list, so a copy can't be compared with its source directly
        // when the source is nil.
        QCOMPARE(CopyIdList(la), la.isNull() ? ItemIdList::Desktop() : la);
        QCOMPARE(TShIdListArray(la).Count(), countA);
        // The bytes of a nil list must read back as nil, and those of an empty list as a list; the
        // two states must not merge on the way through raw bytes.
        QCOMPARE(ItemIdList::FromBytes(la.bytes()).isNull(), la.isNull());
    }

    void comparingLists_data()
    {
        // The numbers index the array in comparingLists; 4 is a one-byte item that no path was
        // parsed into.
        QTest::addColumn<int>("a"); // 0 nil, 1 empty, 2 a file, 3 another file
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("nil, nil") << 0 << 0 << 0;
        // When just one side is nil or empty the answer is -1 in both directions, as this row and
        // the next show, so it says "different" and gives no order to sort by. Only two lists with
        // items give opposite signs when swapped.
        QTest::newRow("nil, empty") << 0 << 1 << -1;
        QTest::newRow("empty, nil") << 1 << 0 << -1;
        QTest::newRow("empty, empty") << 1 << 1 << 0;
        QTest::newRow("empty, item") << 1 << 2 << -1;
        QTest::newRow("item, empty") << 2 << 1 << -1;
        QTest::newRow("same item") << 2 << 2 << 0;
        QTest::newRow("a before b") << 2 << 3 << -1;
        QTest::newRow("b after a") << 3 << 2 << 1;
        QTest::newRow("foreign bytes") << 2 << 4 << CompareIdListsError;
    }
    void comparingLists()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, result);
        const QByteArray root = NewTree(QStringLiteral("compare"));
        MakeFile(root + "/a.htm");
        MakeFile(root + "/b.htm");
        // The order of this array is what the row numbers refer to, so a new list goes at the end.
        const ItemIdList lists[] = {ItemIdList(), ItemIdList::Desktop(), ParsePath(root + "/a.htm"),
                                    ParsePath(root + "/b.htm"), ItemIdList::OneItem("\x77")};
        const int r = CompareIdLists(lists[a], lists[b]);
        // Only the sign of a comparison counts, so results are folded to -1, 0 or 1.
        // CompareIdListsError is kept as it is; folded to 1, it would look like an ordinary
        // "greater".
        QCOMPARE(r < 0 ? -1 : r > 0 && r != CompareIdListsError ? 1 : r, result);
    }

    void itemArray()
    {
        const ItemIdList three = MakeList({3, 4, 5});
        TShIdListArray array(three);
        QCOMPARE(array.Count(), 3);
        QCOMPARE(array.Item(0), MakeList({3}));
        QCOMPARE(array.Item(2), MakeList({5}));
        // Indexes below zero are refused as well as those past the end.
        QVERIFY_THROWS_EXCEPTION(EShellError, array.Item(-1));
        // Written out by hand because the message is checked too, not just the type of the
        // exception. QFAIL leaves the test if nothing is thrown.
        try {
            array.Item(3);
            QFAIL("no error");
        } catch (const EShellError &e) {
            QCOMPARE(e.Message(), QStringLiteral("TShIdListArray - index 3 out of range"));
        }
        // The argument is how many items to drop from the end, not an index: of three items, 1
        // leaves the first two, 3 leaves none (the desktop), and 4 is more than there are and
        // gives nil.
        QCOMPARE(array.ParentList(1), MakeList({3, 4}));
        QCOMPARE(array.ParentList(3), ItemIdList::Desktop());
        QVERIFY(array.ParentList(4).isNull());
        // One item: its parent is the desktop.
        QCOMPARE(TShIdListArray(MakeList({7})).ParentList(1), ItemIdList::Desktop());
        // The empty list: item 0 is the empty list, beyond is nil, never an error.
        TShIdListArray desktop(ItemIdList::Desktop());
        QCOMPARE(desktop.Item(0), ItemIdList::Desktop());
        QVERIFY(desktop.Item(5).isNull());
        // Nil: an error for any index, nil for parents.
        TShIdListArray nil{ItemIdList()};
        QVERIFY_THROWS_EXCEPTION(EShellError, nil.Item(0));
        QVERIFY(nil.ParentList(1).isNull());
    }

    // Each row breaks one rule of the layout: a two-byte count, low byte first, which includes
    // itself, then the content, and a count of zero at the end. The lengths are passed explicitly
    // because the bytes contain zeros, where a plain C string would stop.
    void malformedBytesAreNotLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // One byte can't even hold a count.
        QTest::newRow("too short") << QByteArray("\x00", 1);
        QTest::newRow("count 1") << QByteArray("\x01\x00\x00\x00", 4);
        // A count of 2 covers only itself and leaves an item without content.
        QTest::newRow("count 2") << QByteArray("\x02\x00\x00\x00", 4);
        // The count claims nine bytes where five are given; following it would read past the
        // buffer.
        QTest::newRow("count beyond") << QByteArray("\x09\x00\x41\x00\x00", 5);
        QTest::newRow("no terminator") << QByteArray("\x03\x00\x41", 3);
        // The list is complete after five bytes, so the sixth makes the whole input invalid rather
        // than being ignored.
        QTest::newRow("bytes after") << QByteArray("\x03\x00\x41\x00\x00\x42", 6);
    }
    void malformedBytesAreNotLists()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(ItemIdList::FromBytes(bytes).isNull());
    }

    void pathsAndSpecialFolders()
    {
        ScratchPlaces places;
        const QByteArray root = NewTree(QStringLiteral("paths"));
        // The byte 0xff never occurs in UTF-8, so the name survives the trip to a QString and back
        // only if decoding and encoding keep raw bytes.
        MakeFile(root + "/page \xff.htm");
        ItemIdList list;
        QVERIFY(PathToIdList(DecodeFileName(root + "/page \xff.htm"), list));
        QString path;
        QVERIFY(IdListToPath(list, path));
        QCOMPARE(EncodeFileName(path), root + "/page \xff.htm");
        // The list still holds the page from above, so the nil check that follows shows that a
        // failure clears the result.
        QVERIFY(!PathToIdList(DecodeFileName(root + "/none"), list));
        QVERIFY(list.isNull());
        QVERIFY(IdListToPath(ItemIdList(), path)); // nil: the desktop
        QCOMPARE(EncodeFileName(path), places.Desktop);
        // Computer is a folder without a path: the call fails and also empties the string, which
        // held the desktop's path until now.
        QVERIFY(!IdListToPath(SpecialFolderIdList(CSIDL_DRIVES), path));
        QVERIFY(path.isEmpty());

        QVERIFY(GetSpecialFolderIdList(nullptr, CSIDL_PERSONAL, list));
        GetSpecialFolderPath(nullptr, CSIDL_PERSONAL, path);
        QCOMPARE(EncodeFileName(path), places.Documents);
        QVERIFY(GetSpecialFolderIdList(nullptr, 0x80 | CSIDL_DRIVES, list)); // masked to 7 bits
        QCOMPARE(list, SpecialFolderIdList(CSIDL_DRIVES));
        QVERIFY(!GetSpecialFolderIdList(nullptr, 0x09, list));
        // This routine gives no success value, so an empty path is the only sign that the folder
        // is unknown. The string held the documents path before.
        GetSpecialFolderPath(nullptr, 0x09, path);
        QVERIFY(path.isEmpty());

        ShellFolder folder;
        QVERIFY(BindToFolder(ItemIdList(), folder));
        QVERIFY(folder.IsDesktop());
        QString name;
        GetDisplayName(nullptr, ItemIdList(), SHGDN_KIND_NORMAL, name);
        QCOMPARE(name, QStringLiteral("Desktop"));
        GetDisplayName(nullptr, SpecialFolderIdList(CSIDL_DRIVES), SHGDN_KIND_FORPARSING, name);
        QVERIFY(name.isEmpty()); // Computer has no path
        QVERIFY(GetSystemImageList(SHIL_KIND_SMALL)->Width() == 16);
        QVERIFY(GetSystemImageList(SHIL_KIND_LARGE)->Width() == 32);
        QVERIFY(GetItemIconIndex(ParsePath(root + "/page \xff.htm"), SHGFI_SMALLICON) >= 2);
    }

    void trailingCharacters_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("result");
        QTest::newRow("added") << "C:" << "C:\\";
        QTest::newRow("already there") << "C:\\" << "C:\\";
        // An empty string gets no trailing character; otherwise "no path" would turn into "\\", a
        // root.
        QTest::newRow("empty") << "" << "";
    }
    void trailingCharacters()
    {
        QFETCH(QString, s);
        QFETCH(QString, result);
        QString r;
        AddTrailingChar(s, u'\\', r);
        QCOMPARE(r, result);
        // The characters of a text, pairs of surrogates whole.
        const QString text = QStringLiteral("a\U0001F600b");
        QString copy;
        int i = 0;
        QList<int> steps;
        // The position is passed by reference and moved on by the call, which is what ends the
        // loop. The middle character lies beyond U+FFFF and takes two UTF-16 units, hence steps of
        // 1, 2 and 1 over a text of size 4.
        while (i < text.size()) {
            const int before = i;
            AppendMbcsChar(i, text, copy);
            steps << i - before;
        }
        QCOMPARE(copy, text);
        QCOMPARE(steps, (QList<int>{1, 2, 1}));
    }

    void positionalMessages_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("result");
        QTest::newRow("empty") << "" << QStringList{"x"} << "";
        QTest::newRow("second between quotes") << "Unable to create the folder '%2'\n\n%1" << QStringList{"why", "name"}
                                               << "Unable to create the folder 'name'\n\nwhy";
        QTest::newRow("twice") << "%1-%1" << QStringList{"a"} << "a-a";
        QTest::newRow("percent") << "100%% %1" << QStringList{"x"} << "100% x";
        // A format between exclamation marks after the number is swallowed, and the argument goes
        // in as it is.
        QTest::newRow("printf kind") << "%1!s! and %2" << QStringList{"a", "b"} << "a and b";
        // Both digits belong to the number. Read as %1 followed by a plain 0, this would give
        // "10".
        QTest::newRow("two digits") << "%10" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}
                                    << "ten";
        QTest::newRow("missing string") << "[%3]" << QStringList{"a"} << "[]";
        // A percent sign followed by neither a digit nor another percent sign stays as text, also
        // at the very end.
        QTest::newRow("lone percent") << "50% of %" << QStringList{} << "50% of %";
    }
    void positionalMessages()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, args);
        QFETCH(QString, result);
        // Filled beforehand so that the empty format proves the result is replaced, not left alone
        // or appended to.
        QString r = QStringLiteral("old");
        FormatStrPos(format, args, r);
        QCOMPARE(r, result);
    }

    void tooManySubstitutionStrings()
    {
        QStringList fifty;
        for (int i = 0; i < 50; ++i)
            fifty << QString::number(i);
        QString r;
        // Fifty strings are still accepted. Numbers start at 1, so %50 takes fifty[49], which is
        // "49".
        FormatStrPos(QStringLiteral("%50"), fifty, r);
        QCOMPARE(r, QStringLiteral("49"));
        try {
            // The limit is on how many strings are passed: 51 are refused even though the format
            // uses only the first.
            FormatStrPos(QStringLiteral("%1"), fifty + QStringList{"one more"}, r);
            QFAIL("no error");
        } catch (const EShellError &e) {
            QCOMPARE(e.Message(), QStringLiteral("FormatStrPos: Too many substitution strings"));
        }
    }

    void shortcutsAreSymbolicLinks()
    {
        const QByteArray root = NewTree(QStringLiteral("links"));
        MakeFolder(root + "/site");
        MakeFile(root + "/site/page.htm", "12345");
        // A relative target counts from the folder the link is in, not from the current directory.
        MakeLink("site", root + "/to-site");
        // From inside site, ".." leads back to the root of the tree. No folder of that name is
        // made there, so the target has to be worked out without existing.
        MakeLink("../links-elsewhere/none", root + "/site/dangling");
        MakeLink(root + "/site/page.htm", root + "/page.lnk");
        TShellLinkInfo info;
        QVERIFY(ResolveShortcut(DecodeFileName(root + "/to-site"), info, true));
        QCOMPARE(EncodeFileName(info.Path), root + "/site");
        QVERIFY(info.FindData.Exists && info.FindData.Directory);
        QCOMPARE(IdListPath(info.IdList), root + "/site");
        // With false no item list is made. The same info still holds the list of the previous
        // call, so the nil check below also shows that old results are cleared.
        QVERIFY(ResolveShortcut(DecodeFileName(root + "/page.lnk"), info, false));
        QCOMPARE(info.FindData.Size, 5);
        QVERIFY(info.IdList.isNull());
        QCOMPARE(info.ShowCmd, 1);
        // A dangling link still names its target; a file is no shortcut.
        QVERIFY(ResolveShortcut(DecodeFileName(root + "/site/dangling"), info, true));
        QCOMPARE(EncodeFileName(info.Path), root + "/links-elsewhere/none");
        QVERIFY(!info.FindData.Exists);
        // Nil although a list was asked for: the target doesn't exist, so there is nothing to make
        // one from.
        QVERIFY(info.IdList.isNull());
        QVERIFY(!ResolveShortcut(DecodeFileName(root + "/site/page.htm"), info, true));
        QVERIFY(!ResolveShortcut(QString(), info, true));
    }
};

TAVRION_TEST_MAIN(TestShellUtils)
#include "tst_shellutils.moc"
