// The shell namespace over the file system: names of any bytes, paths to
// lists and back, the desktop and Computer, enumeration, attributes,
// comparison, renaming and icons.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "controls/ImageList.h"
#include "platform/Dialogs.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellNamespace.h"

#include <QMimeDatabase>

#include <sys/stat.h>

using namespace platform::shell;
using namespace shelltest;

namespace {
// The kinds of the items of a list, in order.
QList<int> KindsOf(const ItemIdList &List)
{
    QList<int> kinds;
    for (int i = 0; i < List.count(); ++i) {
        ItemInfo info;
        // An item that does not decode is entered as -1 rather than left out, so entry i of the
        // result still speaks of item i of the list.
        kinds << (DecodeItem(List.itemData(i), info) ? int(info.Kind) : -1);
    }
    return kinds;
}

// The names are fetched in their parsing form and turned back into bytes, because the shown form
// replaces bytes that are not UTF-8 and two different files could then look alike.
QList<QByteArray> NamesOf(const ShellFolder &Folder, const QList<ItemIdList> &Items)
{
    QList<QByteArray> names;
    for (const ItemIdList &item : Items) {
        QString n;
        Folder.GetDisplayNameOf(item, SHGDN_INFOLDER | SHGDN_FORPARSING, n);
        names << EncodeFileName(n);
    }
    return names;
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name, whose body then runs once per row. Tests that need files build them below
// a tree with a name of their own.
class TestShellNamespace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysAgreeWithTheItems_data()
    {
        // The flags travel as int because QFETCH must name the very type of the column; the body
        // casts them to quint32 for the folder.
        QTest::addColumn<int>("flags");
        QTest::newRow("everything") << int(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
        QTest::newRow("no hidden") << int(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
        QTest::newRow("folders") << int(SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN);
        QTest::newRow("files") << int(SHCONTF_NONFOLDERS);
    }
    void keysAgreeWithTheItems()
    {
        // A listing by keys holds what the full one holds, key for key,
        // with links to folders as folders and dangling links as files.
        QFETCH(int, flags);
        const QByteArray root = NewTree(QStringLiteral("keys"));
        MakeFolder(root + "/dir");
        MakeFile(root + "/file", "12345");
        MakeFile(root + "/.hidden");
        // The explicit length of 5 covers the slash, "odd" and the byte 0xFF, which cannot occur
        // in UTF-8.
        MakeFile(root + QByteArray("/odd\xFF", 5));
        MakeLink(root + "/dir", root + "/to-dir");
        MakeLink(root + "/nowhere", root + "/dangling");
        ::mkfifo((root + "/pipe").constData(), 0600);
        ShellFolder folder;
        QVERIFY(ShellFolder::Bind(ParsePath(root), folder));
        QList<ItemIdList> items;
        // EnumObjects is the yardstick here, so the test does not spell out what each set of flags
        // yields, nor how the pipe is classed; it asks that both listings agree. The names
        // themselves are pinned down in enumeration().
        QVERIFY(folder.EnumObjects(quint32(flags), items));
        QList<QByteArray> keys;
        QList<QByteArray> names;
        QVERIFY(folder.EnumKeys(quint32(flags), keys, names));
        QList<QByteArray> expected;
        for (const ItemIdList &item : std::as_const(items))
            expected << ItemIdentityKey(item);
        std::sort(expected.begin(), expected.end());
        // The keys are sorted without their names, so from here on keys[i] and names[i] no longer
        // belong together and just the sizes of the two lists can be compared.
        std::sort(keys.begin(), keys.end());
        QCOMPARE(keys, expected);
        QCOMPARE(names.size(), keys.size());
        // The desktop and Computer are not listed by keys.
        QVERIFY(!ShellFolder::Desktop().EnumKeys(quint32(flags), keys, names));
        // Both can still be listed through EnumObjects, as theDesktop() and
        // computerAndItsVolumes() do; for keys they answer false.
        ShellFolder computer;
        QVERIFY(ShellFolder::Bind(SpecialFolderIdList(CSIDL_DRIVES), computer));
        QVERIFY(!computer.EnumKeys(quint32(flags), keys, names));
        // A modified file keeps its key.
        const ItemIdList before = ParsePath(root + "/file");
        // The file grows from 5 to 14 bytes, so the two lists differ by size even if both writes
        // fall within one tick of the file's time stamp. The key has to leave such state out, or a
        // changed file would look like a new one.
        MakeFile(root + "/file", "longer content");
        QCOMPARE(ItemIdentityKey(ParsePath(root + "/file").last()), ItemIdentityKey(before.last()));
        QVERIFY(ParsePath(root + "/file") != before);
    }

    void namesOfAnyBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QByteArray("index.html");
        QTest::newRow("blanks and backslashes") << QByteArray("my page\\2.htm");
        // These are two, three and four byte sequences. The last one lies above U+FFFF and becomes
        // a surrogate pair in a QString, which the check of the shown name must accept.
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.txt");
        // In UTF-8 the byte 0xE9 opens a three byte sequence, and the dot after it cannot continue
        // one.
        QTest::newRow("latin-1 bytes") << QByteArray("caf\xe9.txt");
        QTest::newRow("lone continuation") << QByteArray("\x80\xbf");
        // C0 AF is a two byte spelling of "/", which UTF-8 forbids. Decoded as a slash, it would
        // turn one name into a path of two steps.
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xafz");
        // Worked out by the UTF-8 scheme these bytes give U+DC80, a lone low surrogate, which
        // valid UTF-8 may not contain.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80");
        // E2 82 are the first two bytes of the euro sign used above; the name ends before the
        // third.
        QTest::newRow("cut sequence") << QByteArray("x\xe2\x82");
        // The bits add up to 0x110000, one past the last code point.
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
    }
    void namesOfAnyBytes()
    {
        QFETCH(QByteArray, bytes);
        const QString name = DecodeFileName(bytes);
        // The round trip must be exact for every row, since a name that came back with other bytes
        // would lead to another file or to none.
        QCOMPARE(EncodeFileName(name), bytes);
        // What is shown holds no lone surrogates.
        const QString shown = DisplayFileName(name);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown.at(i).isHighSurrogate()) {
                QVERIFY(i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate());
                // The low half was checked together with its high half. Without this step the next
                // turn would meet it alone and fail a correct pair.
                ++i;
            } else {
                QVERIFY(!shown.at(i).isSurrogate());
            }
        }
        // The condition picks out the valid rows: fromUtf8 puts U+FFFD in place of bad bytes, and
        // that encodes as EF BF BD, so "caf\xe9.txt" does not come back equal and is passed over.
        if (QString::fromUtf8(bytes).toUtf8() == bytes)
            QCOMPARE(name, QString::fromUtf8(bytes)); // valid UTF-8 reads as usual
    }

    void pathsToListsAndBack_data()
    {
        QTest::addColumn<QByteArray>("relative");
        QTest::newRow("folder") << QByteArray("site");
        QTest::newRow("blank") << QByteArray("site/my page.html");
        QTest::newRow("backslash") << QByteArray("site/back\\slash.htm");
        QTest::newRow("not UTF-8") << QByteArray("site/\xff\xfe-bytes.htm");
        // The twins differ in case alone, so a lookup that ignored case could give back the path
        // of the other one.
        QTest::newRow("case twin lower") << QByteArray("site/case.htm");
        QTest::newRow("case twin upper") << QByteArray("site/CASE.htm");
        // The path must come back as site/shortcut, not as the folder the link points to, so a
        // list is built from the names as given and not from resolved links.
        QTest::newRow("link to folder") << QByteArray("site/shortcut");
        // The target does not exist, yet the link must parse. Whether an item exists is therefore
        // a question about the link itself, not about what it points to.
        QTest::newRow("dangling link") << QByteArray("site/dangling");
    }
    void pathsToListsAndBack()
    {
        QFETCH(QByteArray, relative);
        ScratchPlaces places;
        const QByteArray root = NewTree(QStringLiteral("names"));
        MakeFolder(root + "/site");
        for (const char *f : {"my page.html", "back\\slash.htm", "\xff\xfe-bytes.htm", "case.htm", "CASE.htm"})
            MakeFile(root + "/site/" + f, "x");
        MakeLink(root, root + "/site/shortcut");
        MakeLink(root + "/nowhere", root + "/site/dangling");
        const QByteArray path = root + '/' + relative;

        const ItemIdList list = ParsePath(path);
        QVERIFY(!list.isNull());
        QCOMPARE(IdListPath(list), path);
        // Computer, the volume, then one item per step below it.
        const QList<int> kinds = KindsOf(list);
        QCOMPARE(kinds.value(0), int(ItemComputer));
        QCOMPARE(kinds.value(1), int(ItemVolume));
        const QByteArray mount = VolumeOf(path).MountPoint;
        // The mount point and the slash after it are cut off and the names left are counted; for
        // "/" the two are one character. For /tmp/t/site/case.htm on "/" that leaves four steps
        // and a list of 6 items; with /tmp as the mount point it leaves three steps and 5 items.
        const int steps = int(path.mid(mount == "/" ? 1 : mount.size() + 1).split('/').size());
        QCOMPARE(list.count(), 2 + steps);
        // Through the QString form too: nothing is lost. The lists are compared
        // as the namespace compares them: the folders above the scratch tree
        // carry sizes and times that other programs may change in between.
        ItemIdList again;
        QVERIFY(ShellFolder::Desktop().ParseDisplayName(DecodeFileName(path), again));
        QCOMPARE(IdListPath(again), path);
        QCOMPARE(KindsOf(again), kinds);
        // It starts at a value other than the expected 0, so a call that succeeded without writing
        // its result would be noticed.
        int order = -1;
        QVERIFY(ShellFolder::Desktop().CompareIDs(ColumnName, again, list, order));
        QCOMPARE(order, 0);
    }

    void caseTwinsAreTwoItems()
    {
        const QByteArray root = NewTree(QStringLiteral("twins"));
        MakeFile(root + "/a.htm");
        MakeFile(root + "/A.htm");
        const ItemIdList a = ParsePath(root + "/a.htm");
        const ItemIdList b = ParsePath(root + "/A.htm");
        int r = 0;
        QVERIFY(ShellFolder::Desktop().CompareIDs(ColumnName, a, b, r));
        QVERIFY(r != 0);
        int back = 0;
        QVERIFY(ShellFolder::Desktop().CompareIDs(ColumnName, b, a, back));
        // The order has to be the same from both sides. A sort by CompareIDs, as in comparison(),
        // has no defined result if each twin claims to come before the other, and an answer of 0
        // would make the two files one item.
        QCOMPARE(back, -r);
        QVERIFY(ShellFolder::Desktop().CompareIDs(ColumnName, a, a, r));
        QCOMPARE(r, 0);
    }

    void missingAndRelativePathsFail()
    {
        const QByteArray root = NewTree(QStringLiteral("missing"));
        // Failure is a null list. An empty one would not do as a sign of it, because the empty
        // list is the desktop.
        QVERIFY(ParsePath(root + "/nothing-here").isNull());
        QVERIFY(ParsePath("relative/path").isNull());
        QVERIFY(ParsePath("").isNull());
        ItemIdList l;
        QVERIFY(!ShellFolder::Desktop().ParseDisplayName(QString(), l));
        // Steps back and doubled separators are read as the path they mean.
        MakeFolder(root + "/a");
        // Read step by step: the doubled slash counts as one, "." stays in a, ".." goes back to
        // the root of the tree, the second a enters the folder again and the last slash is
        // dropped. The folder has to exist, since missing paths fail.
        QCOMPARE(IdListPath(ParsePath(root + "//a/./../a/")), root + "/a");
    }

    void theDesktop()
    {
        ScratchPlaces places;
        MakeFile(places.Desktop + "/note.txt");
        MakeFolder(places.Desktop + "/work");
        MakeFile(places.Desktop + "/work/page.htm");
        MakeFile(places.Desktop + "/.hidden");

        // The desktop is the empty list, its path the desktop folder.
        QCOMPARE(IdListPath(ItemIdList::Desktop()), places.Desktop);
        // A list that was never filled in has the path of the desktop folder too, so the path
        // alone does not tell the two apart.
        QCOMPARE(IdListPath(ItemIdList()), places.Desktop);
        QCOMPARE(ShellFolder::Desktop().PathBytes(), places.Desktop);
        QString name;
        QVERIFY(ShellFolder::Desktop().GetDisplayNameOf(ItemIdList::Desktop(), SHGDN_NORMAL, name));
        QCOMPARE(name, QStringLiteral("Desktop"));

        // A file of the desktop folder is an item of the desktop; the folder
        // itself is named by its path below Computer.
        QCOMPARE(KindsOf(ParsePath(places.Desktop + "/note.txt")), QList<int>{ItemFile});
        QCOMPARE(KindsOf(ParsePath(places.Desktop + "/work/page.htm")), (QList<int>{ItemFolder, ItemFile}));
        QCOMPARE(KindsOf(ParsePath(places.Desktop)).value(0), int(ItemComputer));
        QCOMPARE(IdListPath(ParsePath(places.Desktop + "/work/page.htm")), places.Desktop + "/work/page.htm");

        // Its items: Computer, Home, then the desktop folder's.
        QList<ItemIdList> items;
        QVERIFY(ShellFolder::Desktop().EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items));
        QList<int> kinds;
        // EnumObjects gives lists relative to the folder asked, so the first item of each one
        // tells its kind.
        for (const ItemIdList &i : items)
            kinds << KindsOf(i).value(0);
        QCOMPARE(kinds.mid(0, 2), (QList<int>{ItemComputer, ItemHome}));
        QCOMPARE(items.size(), 4); // Computer, Home, work, note.txt (not the dot file)
        QVERIFY(ShellFolder::Desktop().EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, items));
        QCOMPARE(items.size(), 5);
        // Without the folders flag Computer, Home and work all drop out, which leaves the one
        // visible file.
        QVERIFY(ShellFolder::Desktop().EnumObjects(SHCONTF_NONFOLDERS, items));
        QCOMPARE(NamesOf(ShellFolder::Desktop(), items), QList<QByteArray>{"note.txt"});

        // Home is the home folder.
        ItemInfo home;
        // The kind is enough to describe Home. The item carries no path of its own; the path is
        // looked up when the list is resolved.
        home.Kind = ItemHome;
        QCOMPARE(IdListPath(EncodeItem(home)), places.Home);
        QVERIFY(ShellFolder::Desktop().GetDisplayNameOf(EncodeItem(home), SHGDN_INFOLDER, name));
        QCOMPARE(name, QStringLiteral("Home"));
    }

    void computerAndItsVolumes()
    {
        const ItemIdList computer = SpecialFolderIdList(CSIDL_DRIVES);
        QCOMPARE(KindsOf(computer), QList<int>{ItemComputer});
        QVERIFY(IdListPath(computer).isEmpty()); // Computer has no path
        ShellFolder folder;
        QVERIFY(ShellFolder::Bind(computer, folder));
        QVERIFY(!folder.HasPath());
        QList<ItemIdList> volumes;
        QVERIFY(folder.EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, volumes));
        QVERIFY(!volumes.isEmpty());
        // The volumes come relative to Computer, so Computer's list has to be put in front before
        // a path can be asked for.
        QCOMPARE(IdListPath(computer + volumes.first()), QByteArray("/")); // "/" first
        for (const ItemIdList &v : volumes) {
            const QByteArray path = IdListPath(computer + v);
            QVERIFY2(!path.startsWith("/proc") && !path.startsWith("/sys") && !path.startsWith("/dev"), path);
            // The answer is compared with both bits together, as a mere test for non-zero would
            // pass with one of them missing.
            QVERIFY(folder.Attributes(v, SFGAO_FOLDER | SFGAO_FILESYSTEM) == (SFGAO_FOLDER | SFGAO_FILESYSTEM));
        }
        // The variable goes in as the bits that are asked about and comes back with the ones that
        // hold. Of these three, two remain.
        quint32 a = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
        QVERIFY(ShellFolder::Desktop().GetAttributesOf({computer}, a));
        QCOMPARE(a, quint32(SFGAO_FOLDER | SFGAO_FILESYSANCESTOR)); // not a file-system item
        QString name;
        QVERIFY(ShellFolder::Desktop().GetDisplayNameOf(computer, SHGDN_INFOLDER, name));
        QCOMPARE(name, QStringLiteral("Computer"));
        // A parsing name has to lead back to the item through its path, and Computer has none, so
        // the call fails instead of giving the shown name.
        QVERIFY(!ShellFolder::Desktop().GetDisplayNameOf(computer, SHGDN_FORPARSING, name));
    }

    void pathsStartAtTheirLongestMountPoint()
    {
        const QByteArray root = NewTree(QStringLiteral("volume"));
        MakeFolder(root + "/stick");
        MakeFile(root + "/stick/photo.png");
        VolumeInfo stick;
        stick.MountPoint = root + "/stick";
        stick.Label = QStringLiteral("USB STICK");
        stick.Removable = true;
        // The stick is an ordinary folder of the tree; this entry alone makes it a volume. Without
        // it the list would hold an item for each folder on the way to photo.png, with it the
        // stick's mount point takes them all up and three items remain.
        SetExtraVolumes({stick});
        const ItemIdList list = ParsePath(root + "/stick/photo.png");
        QCOMPARE(KindsOf(list), (QList<int>{ItemComputer, ItemVolume, ItemFile}));
        QCOMPARE(IdListPath(list), root + "/stick/photo.png");
        // The first two items, Computer and the volume, are the full list of the volume itself.
        const ItemIdList volume = list.first(2);
        QString name;
        QVERIFY(ShellFolder::Desktop().GetDisplayNameOf(volume, SHGDN_INFOLDER, name));
        QCOMPARE(name, QStringLiteral("USB STICK (%1)").arg(DecodeFileName(root + "/stick")));
        QVERIFY(ShellFolder::Desktop().Attributes(volume, SFGAO_REMOVABLE | SFGAO_CANMOVE | SFGAO_CANCOPY)
                == (SFGAO_REMOVABLE | SFGAO_CANCOPY)); // a volume is not moved
        ShellFolder computer;
        QVERIFY(ShellFolder::Bind(SpecialFolderIdList(CSIDL_DRIVES), computer));
        QList<ItemIdList> volumes;
        QVERIFY(computer.EnumObjects(SHCONTF_FOLDERS, volumes));
        // The item made by parsing a path and the one made by listing Computer must be equal as
        // lists, or a volume found one way would not be recognised the other way.
        QVERIFY(volumes.contains(volume.last()));
        // The folder holding the mount point is reached through its own volume.
        QCOMPARE(KindsOf(ParsePath(root)).value(1), int(ItemVolume));
        QCOMPARE(IdListPath(ParsePath(root).first(2)), VolumeOf(root).MountPoint);
        // The stick lies below root, so its mount point is no prefix of root's path and must not
        // be picked for it.
        QVERIFY(VolumeOf(root).MountPoint != stick.MountPoint);
        // The extra volumes are shared state that outlasts this function, so they are emptied
        // again before other tests parse paths or list the volumes.
        SetExtraVolumes({});
    }

    void specialFolders()
    {
        ScratchPlaces places;
        QCOMPARE(SpecialFolderIdList(CSIDL_DESKTOP), ItemIdList::Desktop());
        // The desktop and the folder behind it are two ids with one path: the first gives the
        // empty list, the second the folder's own list, which starts at Computer.
        QCOMPARE(IdListPath(SpecialFolderIdList(CSIDL_DESKTOPDIRECTORY)), places.Desktop);
        QCOMPARE(IdListPath(SpecialFolderIdList(CSIDL_PERSONAL)), places.Documents);
        QVERIFY(SpecialFolderIdList(0x09).isNull()); // send-to: unknown here
        QVERIFY(SpecialFolderIdList(0x26).isNull());
        // The system's desktop folder, or home without one, is a folder.
        SetSpecialFolderPath(CSIDL_DESKTOP, QString());
        // Which folder this is depends on the machine, so the test asks no more than that it
        // exists and is a folder.
        QVERIFY(QFileInfo(DesktopFolderPath()).isDir());
    }

    void enumeration_data()
    {
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<QList<QByteArray>>("names");
        // A link is sorted in by its target, so to-sub stands with the folders. The folder .dotdir
        // is missing because a matching kind does not replace the flag for hidden items.
        QTest::newRow("folders") << quint32(SHCONTF_FOLDERS) << QList<QByteArray>{"sub", "to-sub"};
        QTest::newRow("files") << quint32(SHCONTF_NONFOLDERS) << QList<QByteArray>{"a.htm", "broken", "b\xff.txt"};
        QTest::newRow("hidden too") << quint32(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN)
                                    << QList<QByteArray>{".dot", ".dotdir", "a.htm", "b\xff.txt", "broken", "sub", "to-sub"};
    }
    void enumeration()
    {
        QFETCH(quint32, flags);
        QFETCH(QList<QByteArray>, names);
        const QByteArray root = NewTree(QStringLiteral("enum"));
        MakeFile(root + "/a.htm");
        MakeFile(root + "/b\xff.txt");
        MakeFile(root + "/.dot");
        MakeFolder(root + "/.dotdir");
        MakeFolder(root + "/sub");
        MakeLink(root + "/sub", root + "/to-sub");
        MakeLink(root + "/gone", root + "/broken");
        ShellFolder folder;
        QVERIFY(ShellFolder::Bind(ParsePath(root), folder));
        QList<ItemIdList> items;
        QVERIFY(folder.EnumObjects(flags, items));
        QList<QByteArray> got = NamesOf(folder, items);
        // Both sides are sorted because the order of a listing is not at issue here; comparison()
        // deals with order.
        std::sort(got.begin(), got.end());
        std::sort(names.begin(), names.end());
        QCOMPARE(got, names);
    }

    void anUnreadableFolderListsNothing()
    {
        const QByteArray root = NewTree(QStringLiteral("unreadable"));
        MakeFolder(root + "/gone");
        MakeFile(root + "/gone/x");
        // The list is made and bound while the folder still exists, since ParsePath would give a
        // null list afterwards.
        const ItemIdList list = ParsePath(root + "/gone");
        ShellFolder folder;
        QVERIFY(ShellFolder::Bind(list, folder));
        ::unlink((root + "/gone/x").constData());
        ::rmdir((root + "/gone").constData());
        // The list starts with one entry, so finding it empty afterwards shows that EnumObjects
        // clears what it is given, even when there is nothing to read. The call itself still
        // reports success.
        QList<ItemIdList> items{ItemIdList::Desktop()};
        QVERIFY(folder.EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items));
        QVERIFY(items.isEmpty());
        // Root may read a folder whatever its mode, so this part would prove nothing there.
        // Binding to the locked folder still works, as looking at the folder itself needs access
        // to its parent alone. The mode is put back at the end because a folder with mode 0 cannot
        // be emptied.
        if (::geteuid() != 0) {
            MakeFolder(root + "/locked");
            MakeFile(root + "/locked/x");
            ::chmod((root + "/locked").constData(), 0);
            QVERIFY(ShellFolder::Bind(ParsePath(root + "/locked"), folder));
            QVERIFY(folder.EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items));
            QVERIFY(items.isEmpty());
            ::chmod((root + "/locked").constData(), 0755);
        }
    }

    void attributes()
    {
        const QByteArray root = NewTree(QStringLiteral("attributes"));
        MakeFile(root + "/page.htm");
        MakeFile(root + "/.hidden");
        MakeFolder(root + "/folder");
        MakeLink(root + "/page.htm", root + "/link.htm");
        MakeLink(root + "/folder", root + "/link-folder");
        ShellFolder folder;
        QVERIFY(ShellFolder::Bind(ParsePath(root), folder));
        // Names are parsed relative to the folder, so each result is a list of a single item, the
        // form in which the folder's own methods take their items.
        auto item = [&](const char *Name) {
            ItemIdList l;
            folder.ParseDisplayName(QString::fromLatin1(Name), l);
            return l;
        };
        // The answers are compared whole, so a bit of the mask that an item should not have fails
        // the test just as a missing one does.
        const quint32 mask = 0xF20B0000 | SFGAO_CAPABILITYMASK;
        const quint32 file = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK | SFGAO_CANRENAME
                             | SFGAO_CANDELETE | SFGAO_HASPROPSHEET;
        const quint32 dir = file | SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET;
        QCOMPARE(folder.Attributes(item("page.htm"), mask), file);
        QCOMPARE(folder.Attributes(item(".hidden"), mask), file | SFGAO_GHOSTED);
        QCOMPARE(folder.Attributes(item("folder"), mask), dir); // every folder has sub-folders, none is shared
        QCOMPARE(folder.Attributes(item("link.htm"), mask), file | SFGAO_LINK);
        QCOMPARE(folder.Attributes(item("link-folder"), mask), dir | SFGAO_LINK);
        // Several items share what they all have.
        quint32 shared = mask;
        QVERIFY(folder.GetAttributesOf({item("page.htm"), item("folder")}, shared));
        // A folder has all the bits of a file and more, so what the two have in common is exactly
        // the file's set.
        QCOMPARE(shared, file);
        // Validation fails once an item is gone.
        const ItemIdList page = item("page.htm");
        // SFGAO_VALIDATE is a request to check the disk and not an attribute, so it goes in with
        // the mask and is gone from the answer.
        quint32 v = SFGAO_VALIDATE | SFGAO_FILESYSTEM;
        QVERIFY(folder.GetAttributesOf({page}, v));
        QCOMPARE(v, quint32(SFGAO_FILESYSTEM));
        ::unlink((root + "/page.htm").constData());
        v = SFGAO_VALIDATE;
        // The list was made before the file was removed and is still well formed; a look at the
        // disk is what makes the call fail.
        QVERIFY(!folder.GetAttributesOf({page}, v));
        // Foreign bytes are not items.
        v = SFGAO_FOLDER;
        QVERIFY(!folder.GetAttributesOf({ItemIdList::OneItem("\x77junk")}, v));
    }

    void comparison_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<QByteArray>>("order");
        // Folders come first in every column. Files go by name without regard to case, and A.TXT
        // stands before a.txt because the bytes decide between names that are otherwise equal.
        QTest::newRow("name") << int(ColumnName)
                              << QList<QByteArray>{"B-dir", "c-dir", "A.TXT", "a.txt", "b.htm", "Z.png"};
        // The sizes are 1 for b.htm, 2 for both text files and 4 for Z.png. The tie at 2 is
        // settled by name and then by bytes, as in the name column.
        QTest::newRow("size") << int(ColumnSize)
                              << QList<QByteArray>{"B-dir", "c-dir", "b.htm", "A.TXT", "a.txt", "Z.png"};
        QTest::newRow("type") << int(ColumnType)
                              << QList<QByteArray>{"B-dir", "c-dir", "b.htm", "Z.png", "A.TXT", "a.txt"};
    }
    void comparison()
    {
        QFETCH(int, column);
        QFETCH(QList<QByteArray>, order);
        const QByteArray root = NewTree(QStringLiteral("compare"));
        MakeFile(root + "/a.txt", "12");
        MakeFile(root + "/A.TXT", "12");
        MakeFile(root + "/b.htm", "1");
        MakeFile(root + "/Z.png", "1234");
        MakeFolder(root + "/c-dir");
        MakeFolder(root + "/B-dir");
        ShellFolder folder;
        QVERIFY(ShellFolder::Bind(ParsePath(root), folder));
        QList<ItemIdList> items;
        QVERIFY(folder.EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items));
        // The listing comes in no promised order, so it is sorted with CompareIDs itself. That
        // needs a consistent order: a comparison that contradicted itself would leave std::sort
        // without a defined result.
        std::sort(items.begin(), items.end(), [&](const ItemIdList &A, const ItemIdList &B) {
            int r = 0;
            folder.CompareIDs(column, A, B, r);
            return r < 0;
        });
        // The two folders at the front stay where they are and the four files behind them are
        // sorted anew, because the type texts differ with the language and version of the MIME
        // database. Ties go by name without case and then by bytes, the rule CompareIDs has to
        // follow.
        if (column == ColumnType) {
            // The type texts decide, whatever the MIME data base names them.
            std::sort(order.begin() + 2, order.end(), [](const QByteArray &A, const QByteArray &B) {
                const int t = TypeName(A, false).compare(TypeName(B, false), Qt::CaseInsensitive);
                if (t != 0)
                    return t < 0;
                const int n = QString::fromLatin1(A).compare(QString::fromLatin1(B), Qt::CaseInsensitive);
                return n != 0 ? n < 0 : A < B;
            });
        }
        QCOMPARE(NamesOf(folder, items), order);
    }

    void typesAreTheMimeDatabases_data()
    {
        QTest::addColumn<QByteArrayList>("names");
        // Each row asks its names in turn: a name whose extension was seen
        // before has that extension's type only when nothing else in its
        // name (a suffix of two parts, a whole name, a prefix) says more.
        QTest::newRow("one extension, any stem") << QByteArrayList{"index.html", "Makefile.html", "caf\xe9.html"};
        // In the shared MIME database an upper-case .C can mean C++ while .HTML means the same as
        // .html, so case can be neither ignored nor taken literally throughout.
        QTest::newRow("case of the extension") << QByteArrayList{"a.c", "b.C", "c.HTML", "d.html"};
        // The plain notes.gz comes first, so a type remembered for "gz" would be given wrongly to
        // site.tar.gz.
        QTest::newRow("two-part suffixes") << QByteArrayList{"notes.gz", "site.tar.gz", "old.tar.bz2", "x.bz2"};
        // CMakeLists.txt follows a.txt, so a type remembered for "txt" would hide the one that
        // belongs to the whole name.
        QTest::newRow("whole names") << QByteArrayList{"a.txt", "CMakeLists.txt", "makefile", "Makefile", "core"};
        QTest::newRow("prefixes") << QByteArrayList{"a.txt", "README.txt", "readme", "readme.html"};
        QTest::newRow("classes and odd suffixes")
            << QByteArrayList{"page.1", "page.9", "lib.so.1", "libx.so.12", "draft~", "draft.txt~", "a,v"};
        QTest::newRow("no extension, dots at the edges")
            << QByteArrayList{"noext", "other", ".bashrc", ".hidden.css", "trailing.", "..x"};
    }

    void typesAreTheMimeDatabases()
    {
        // Whatever the order the names come in, each has the type that the
        // MIME database gives its whole name.
        QFETCH(QByteArrayList, names);
        QMimeDatabase db;
        // In the second round every name of the row has been seen already, so types remembered
        // from later names get their chance to spoil the earlier ones.
        for (int round = 0; round < 2; ++round) {
            for (const QByteArray &name : std::as_const(names)) {
                const QString expected =
                    db.mimeTypeForFile(DecodeFileName(name), QMimeDatabase::MatchExtension).comment();
                QCOMPARE(TypeName(name, false), expected);
                QCOMPARE(TypeSortKey(name, false), expected.toCaseFolded());
            }
        }
        QVERIFY(TypeName("index.html", false) != TypeName("index.png", false));
        QVERIFY(TypeName("index.html", true) != TypeName("index.html", false));
    }

    void deeperListsCompareLevelByLevel()
    {
        const QByteArray root = NewTree(QStringLiteral("levels"));
        MakeFolder(root + "/a");
        MakeFile(root + "/a/z.htm");
        MakeFile(root + "/b.htm");
        // A folder built without arguments is the desktop, so the full lists from ParsePath can be
        // compared in it.
        const ShellFolder desktop;
        int r = 0;
        QVERIFY(desktop.CompareIDs(ColumnName, ParsePath(root + "/a"), ParsePath(root + "/a/z.htm"), r));
        QCOMPARE(r, -1); // a folder before what lies in it
        // The lists part at the level of a and b.htm, and that level decides; z.htm further down
        // has no say.
        QVERIFY(desktop.CompareIDs(ColumnName, ParsePath(root + "/a/z.htm"), ParsePath(root + "/b.htm"), r));
        QCOMPARE(r, -1); // the folder a before the file b.htm
        // One item in two states of the disk is the same item.
        const ItemIdList before = ParsePath(root + "/b.htm");
        MakeFile(root + "/b.htm", "grown");
        QVERIFY(desktop.CompareIDs(ColumnName, before, ParsePath(root + "/b.htm"), r));
        QCOMPARE(r, 0);
        // Bytes that are no item make the comparison fail. The result has to be checked before r
        // is used, since r says nothing then.
        QVERIFY(!desktop.CompareIDs(ColumnName, before, ItemIdList::OneItem("\x99"), r));
    }

    void renaming()
    {
        const QByteArray root = NewTree(QStringLiteral("rename"));
        MakeFile(root + "/old.htm", "old");
        MakeFile(root + "/taken.htm", "taken");
        ShellFolder folder;
        QVERIFY(ShellFolder::Bind(ParsePath(root), folder));
        ItemIdList item;
        QVERIFY(folder.ParseDisplayName(QStringLiteral("old.htm"), item));

        platform::DialogScript script;
        // Each of the two refused names shows a message, and one answer is laid in for each. The
        // check of unexpected() at the end makes sure that the renames that succeed ask nothing.
        script.answer(platform::IDOK).answer(platform::IDOK);
        ItemIdList renamed;
        // A name that exists is refused, and both files stay as they were.
        QVERIFY(!folder.SetNameOf(nullptr, item, QStringLiteral("taken.htm"), &renamed));
        QCOMPARE(ReadBytes(root + "/old.htm"), QByteArray("old"));
        QCOMPARE(ReadBytes(root + "/taken.htm"), QByteArray("taken"));
        QVERIFY(script.messages().value(0).contains(QStringLiteral("already exists")));
        // So is a name with a slash.
        QVERIFY(!folder.SetNameOf(nullptr, item, QStringLiteral("a/b"), &renamed));
        QCOMPARE(script.messages().size(), 2);
        // A new name, of any bytes, is taken.
        QVERIFY(folder.SetNameOf(nullptr, item, DecodeFileName("new \xff.htm"), &renamed));
        QVERIFY(Exists(root + "/new \xff.htm"));
        QVERIFY(!Exists(root + "/old.htm"));
        QCOMPARE(folder.ItemPath(renamed), root + "/new \xff.htm");
        // Only the case changes: a different name here.
        QVERIFY(folder.SetNameOf(nullptr, renamed, QStringLiteral("NEW.htm"), &renamed));
        // The content is still "old", which shows that the file was moved through both renames and
        // not made anew.
        QCOMPARE(ReadBytes(root + "/NEW.htm"), QByteArray("old"));
        QCOMPARE(script.unexpected(), 0);
    }

    void displayNames()
    {
        const QByteArray root = NewTree(QStringLiteral("display"));
        MakeFile(root + "/caf\xe9.htm");
        ShellFolder folder;
        QVERIFY(ShellFolder::Bind(ParsePath(root), folder));
        ItemIdList item;
        QVERIFY(folder.ParseDisplayName(DecodeFileName("caf\xe9.htm"), item));
        QString name;
        QVERIFY(folder.GetDisplayNameOf(item, SHGDN_INFOLDER, name));
        // The byte E9 is shown as U+FFFD, from which it cannot be recovered, so a shown name must
        // not be used to find the file again.
        QCOMPARE(name, QStringLiteral("caf\uFFFD.htm")); // shown
        QVERIFY(folder.GetDisplayNameOf(item, SHGDN_FORPARSING, name));
        QCOMPARE(EncodeFileName(name), root + "/caf\xe9.htm"); // exact
        // With SHGDN_INFOLDER the parsing name is the bare file name; without it, as above, it is
        // the whole path. Both keep the byte E9.
        QVERIFY(folder.GetDisplayNameOf(item, SHGDN_INFOLDER | SHGDN_FORPARSING, name));
        QCOMPARE(EncodeFileName(name), QByteArray("caf\xe9.htm"));
    }

    void bindingFilesAndForeignListsFails()
    {
        const QByteArray root = NewTree(QStringLiteral("bind"));
        MakeFile(root + "/file.htm");
        ShellFolder folder;
        QVERIFY(!ShellFolder::Bind(ParsePath(root + "/file.htm"), folder));
        QVERIFY(!ShellFolder::Bind(ItemIdList::OneItem("\x50whatever"), folder));
        // A volume item straight under the desktop is not a list of ours.
        ItemInfo v;
        v.Kind = ItemVolume;
        v.Name = "/";
        // The item is well formed in itself; its place is what is wrong, as a volume has to follow
        // Computer. Decoding each item is thus not enough to accept a list.
        QVERIFY(!ShellFolder::Bind(EncodeItem(v), folder));
        QVERIFY(IdListPath(EncodeItem(v)).isEmpty());
        // Items below a file are not either.
        const ItemIdList below = ParsePath(root + "/file.htm") + ParsePath(root + "/file.htm").last();
        QVERIFY(IdListPath(below).isEmpty());
    }

    void icons()
    {
        ScratchPlaces places;
        const QByteArray root = NewTree(QStringLiteral("icons"));
        MakeFile(root + "/page.html");
        MakeFile(root + "/other.html");
        MakeFolder(root + "/folder");
        for (bool small : {true, false}) {
            TImageList *list = SystemImageList(small);
            QVERIFY(list);
            QCOMPARE(list->Width(), small ? 16 : 32);
            // The two overlays are always there.
            QCOMPARE(list->OverlayImage(0), 0);
            QCOMPARE(list->OverlayImage(1), 1);
            QVERIFY(!list->Picture(1).isNull());
            const quint32 size = small ? SHGFI_SMALLICON : SHGFI_LARGEICON;
            const int page = ItemIconIndex(ParsePath(root + "/page.html"), size);
            // Pictures 0 and 1 are the overlays, so the icon of an item starts at 2, and -1 means
            // that there is none.
            QVERIFY(page >= 2);
            QCOMPARE(ItemIconIndex(ParsePath(root + "/other.html"), size), page); // one picture per type
            const int folder = ItemIconIndex(ParsePath(root + "/folder"), size);
            const int open = ItemIconIndex(ParsePath(root + "/folder"), size | SHGFI_OPENICON);
            // The open and the closed folder need pictures of their own, or a tree could not show
            // which folder is open.
            QVERIFY(folder >= 2 && open >= 2 && folder != open && folder != page);
            QVERIFY(ItemIconIndex(SpecialFolderIdList(CSIDL_DRIVES), size) >= 2);
            QVERIFY(ItemIconIndex(ItemIdList::Desktop(), size) >= 2);
            QCOMPARE(ItemIconIndex(ItemIdList::OneItem("\x55"), size), -1);
            QCOMPARE(list->Picture(page).width(), small ? 16 : 32);
            // A picture new to one list has to be added to the other as well; if the counts
            // drifted apart, an index found for one size would show a different picture in the
            // other.
            QCOMPARE(list->Count(), SystemImageList(!small)->Count()); // one index in both sizes
        }
    }
};

// The class is defined in a source file and not in a header, so its moc output has to be included
// after it; without that the members declared by Q_OBJECT would have no definition.
TAVRION_TEST_MAIN(TestShellNamespace)
#include "tst_shellnamespace.moc"
