// The services the shell controls share (default keys, new folders, item
// details, verbs, item splitting, drop effects) and their per-item records.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/shell/ShellControls.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace platform;
using namespace platform::shell;
using namespace shelltest;

// Runs the helpers shared by the shell controls against small folder trees on disk and compares
// the texts, codes and paths they give. The conversions are table driven: a slot ending in _data
// supplies the rows for the slot of the same name. The other tests make a tree with NewTree, turn
// its paths into item lists with ParsePath and hand these, or folders bound to them, to the code
// under test. Where a message is expected, its answer is scripted before the call. The last tests
// cover the tree, list and combo records, which derive their paths from a parent and an item.
class TestShellControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortcutTexts_data()
    {
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QString>("text");
        // The modifiers are bits added to the key code and have no order of their own. The text
        // has a fixed one, with Shift before Ctrl.
        QTest::newRow("shift first") << int(scCtrl | scShift | 'A') << "Shift+Ctrl+A";
        // The function keys have consecutive codes, so the number is the code less 111: 112 gives
        // F1 and 135 gives F24.
        QTest::newRow("F1") << 112 << "F1";
        QTest::newRow("F24") << 135 << "F24";
        // A code without a name is written as "#" and its decimal value, a form that
        // TextToShortCut reads back.
        QTest::newRow("unnamed code") << 200 << "#200";
        QTest::newRow("Del") << 46 << "Del";
        QTest::newRow("arrows") << int(scAlt | 38) << "Alt+Up";
        // The pad's 5 has the same text as the digit 5, so the way back cannot tell them apart and
        // gives the digit's code.
        QTest::newRow("numeric pad") << 101 << "5";
        QTest::newRow("digit") << int(scCtrl | '7') << "Ctrl+7";
        // Modifiers without a key give an empty text, not a dangling "Ctrl+".
        QTest::newRow("no key") << int(scCtrl) << "";
    }
    void shortcutTexts()
    {
        QFETCH(int, shortcut);
        QFETCH(QString, text);
        QCOMPARE(ShortCutToText(TShortCut(shortcut)), text);
    }

    void textsToShortcuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shortcut");
        // A leading caret stands for Ctrl, so this row and the next give the same code.
        QTest::newRow("caret") << "^C" << int(scCtrl | 'C');
        QTest::newRow("ctrl") << "Ctrl+C" << int(scCtrl | 'C');
        // Case plays no part, neither in the modifier nor in the key name.
        QTest::newRow("lower case") << "ctrl+del" << int(scCtrl | 46);
        QTest::newRow("any order") << "alt+Shift+F5" << int(scAlt | scShift | 116);
        QTest::newRow("pad digits are digits") << "5" << int('5');
        QTest::newRow("a code") << "#200" << 200;
        // An unknown key makes the whole result 0. The Ctrl bit already read is not returned on
        // its own, and the same goes for a prefix with nothing after it.
        QTest::newRow("nonsense") << "Ctrl+Nothing" << 0;
        QTest::newRow("prefix only") << "Ctrl+" << 0;
    }
    void textsToShortcuts()
    {
        QFETCH(QString, text);
        QFETCH(int, shortcut);
        QCOMPARE(int(TextToShortCut(text)), shortcut);
    }

    void defaultKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("entry");
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << int(dkSelectAll);
        QTest::newRow("Del") << int(Qt::Key_Delete) << 0 << int(dkDelete);
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << int(dkCopy);
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << int(dkCut);
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << int(dkPaste);
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << int(dkRefresh);
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << int(dkRename);
        // The modifiers have to match exactly. A Shift too many on Ctrl+C or Del, or a missing
        // Ctrl on A, finds no entry, which is reported as -1.
        QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("plain A") << int(Qt::Key_A) << 0 << -1;
        QTest::newRow("Shift+Del") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << -1;
    }
    void defaultKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, entry);
        // The table is indexed by the same dk constants that DefaultKeyOf returns, so its result
        // can be used to look up the text.
        const TShellControlDefKeyRec *keys = ShellControlDefKeys();
        QCOMPARE(keys[dkSelectAll].Text, QStringLiteral("Ctrl+A"));
        QCOMPARE(keys[dkRename].Text, QStringLiteral("F2"));
        QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(DefaultKeyOf(&e), entry);
    }

    void sizesInKilobytes_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("kilobytes");
        QTest::newRow("0") << qint64(0) << qint64(0);
        // Sizes are rounded up to whole kilobytes: 1 byte already counts as 1 and 1025 bytes as 2,
        // while 0 stays 0.
        QTest::newRow("1") << qint64(1) << qint64(1);
        QTest::newRow("1024") << qint64(1024) << qint64(1);
        QTest::newRow("1025") << qint64(1025) << qint64(2);
        QTest::newRow("1 MB") << qint64(1048576) << qint64(1024);
        // The cast on the first factor makes the whole product 64 bits wide. In int it would
        // overflow.
        QTest::newRow("5 GB") << qint64(5) * 1024 * 1024 * 1024 << qint64(5) * 1024 * 1024;
    }
    void sizesInKilobytes()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, kilobytes);
        QLocale locale;
        QString text;
        FormatSizeKB(size, text);
        // Taken from the locale in force, so the expected text does not depend on a comma being
        // the separator.
        const QString separator = locale.groupSeparator();
        QString digits = QString::number(kilobytes);
        // Works from the right, so a separator put in does not shift the places still to come.
        // "5242880" has 7 digits: one goes in at 4, the next at 1, giving 5,242,880. With three
        // digits or fewer i starts at 0 or below and nothing is inserted.
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, separator);
        QCOMPARE(text, digits + QStringLiteral("KB"));
        if (kilobytes == 1024)
            QCOMPARE(text.size(), 7); // "1,024KB": the thousands separator is there
    }

    void newFoldersGetUniqueNames()
    {
        const QByteArray root = NewTree(QStringLiteral("newfolder"));
        QString name;
        QVERIFY(CreateUniqueFolder(DecodeFileName(root), name));
        QCOMPARE(name, QStringLiteral("New Folder"));
        // A slash at the end of the parent makes no difference. The plain name is taken by now,
        // and the numbering starts at 2.
        QVERIFY(CreateUniqueFolder(DecodeFileName(root + "/"), name));
        QCOMPARE(name, QStringLiteral("New Folder (2)"));
        MakeFile(root + "/New Folder (3)"); // a file takes the name too
        QVERIFY(CreateUniqueFolder(DecodeFileName(root), name));
        QCOMPARE(name, QStringLiteral("New Folder (4)"));
        QVERIFY(IsFolder(root + "/New Folder (4)"));
        // An empty parent is the current folder.
        const QString before = QDir::currentPath();
        // The current folder belongs to the whole process, so it is set back right after the call,
        // before the name is compared.
        QDir::setCurrent(DecodeFileName(root));
        QVERIFY(CreateUniqueFolder(QString(), name));
        QDir::setCurrent(before);
        QCOMPARE(name, QStringLiteral("New Folder (5)"));
    }

    void newFolderFailuresAreShown()
    {
        const QByteArray root = NewTree(QStringLiteral("newfolderfails"));
        DialogScript script;
        script.answer(IDOK);
        // A value to recognise: when the call fails, the caller's string has to stay as it was.
        QString name = QStringLiteral("unchanged");
        QVERIFY(!CreateUniqueFolder(DecodeFileName(root + "/missing"), name));
        QCOMPARE(name, QStringLiteral("unchanged"));
        // The message names the folder that was wanted, then after a blank line gives the system's
        // text for the error, here that of a missing parent.
        QCOMPARE(script.messages(), QStringList{QStringLiteral("Unable to create the folder 'New Folder'\n\n")
                                                + QString::fromLocal8Bit(std::strerror(ENOENT))});
        QCOMPARE(script.asked().first().caption, QStringLiteral("Tavrion"));
        // All fifty names taken.
        MakeFolder(root + "/full");
        MakeFolder(root + "/full/New Folder");
        // With the plain name made above, the numbers 2 to 50 add 49 more. The search ends there
        // instead of trying 51, and the error shown is that the name exists.
        for (int i = 2; i <= 50; ++i)
            MakeFolder(root + "/full/New Folder (" + QByteArray::number(i) + ")");
        script.answer(IDOK);
        QVERIFY(!CreateUniqueFolder(DecodeFileName(root + "/full"), name));
        QCOMPARE(script.messages().last(), QStringLiteral("Unable to create the folder 'New Folder'\n\n")
                                               + QString::fromLocal8Bit(std::strerror(EEXIST)));
    }

    void itemDetails()
    {
        const QByteArray root = NewTree(QStringLiteral("details"));
        // 1500 bytes lie between one and two kilobytes, so the size reads 2KB.
        MakeFile(root + "/page.html", QByteArray(1500, 'x'));
        MakeFolder(root + "/folder");
        QString size, date, type;
        const ItemIdList page = ParsePath(root + "/page.html");
        GetItemDetails(page, SFGAO_FILESYSTEM, size, date, type);
        QCOMPARE(size, QStringLiteral("2KB"));
        QVERIFY(!date.isEmpty());
        QCOMPARE(type, TypeName("page.html", false));
        QVERIFY(!type.isEmpty());
        GetItemDetails(ParsePath(root + "/folder"), SFGAO_FILESYSTEM | SFGAO_FOLDER, size, date, type);
        QVERIFY(size.isEmpty()); // folders have no size
        QVERIFY(!date.isEmpty());
        // Computer is no file system item, and the flag is left out accordingly. All three texts
        // come back empty, so the date left by the folder before has to be cleared and not just
        // skipped.
        GetItemDetails(SpecialFolderIdList(CSIDL_DRIVES), SFGAO_FOLDER, size, date, type);
        QVERIFY(size.isEmpty() && date.isEmpty() && type.isEmpty());
        // Again only the folder flag is passed, and the type is a fixed text.
        GetTypeText(QStringLiteral("/"), SFGAO_FOLDER, type);
        QCOMPARE(type, QStringLiteral("System Folder"));
    }

    void verbsByName()
    {
        const QByteArray root = NewTree(QStringLiteral("verbs"));
        MakeFile(root + "/page.htm");
        std::unique_ptr<ShellContextMenu> menu;
        QVERIFY(GetItemUIObject(ParsePath(root + "/page.htm"), menu));
        // Verb names are matched without regard to case. A verb the menu does not have and a null
        // menu both give -1.
        QCOMPARE(FindVerbCommand(menu.get(), QStringLiteral("COPY")), int(VerbCopy));
        QCOMPARE(FindVerbCommand(menu.get(), QStringLiteral("properties")), int(VerbProperties));
        QCOMPARE(FindVerbCommand(menu.get(), QStringLiteral("paste")), -1); // a file takes no paste
        QCOMPARE(FindVerbCommand(menu.get(), QStringLiteral("explore")), -1);
        QCOMPARE(FindVerbCommand(nullptr, QStringLiteral("copy")), -1);
        // A verb that is not found makes InvokeVerb return false.
        QVERIFY(!InvokeVerb(menu.get(), nullptr, QStringLiteral("explore")));
        ScratchTrash bin;
        DialogScript script;
        // Has to be scripted before the verb runs: deleting asks first, and Yes lets it go ahead.
        script.answer(IDYES);
        QVERIFY(InvokeVerb(menu.get(), nullptr, QStringLiteral("delete")));
        QVERIFY(!Exists(root + "/page.htm"));
    }

    void contextMenuOfAFolderMakesNewFolders()
    {
        const QByteArray root = NewTree(QStringLiteral("menu"));
        MakeFolder(root + "/site");
        ShellFolder folder;
        QVERIFY(BindToFolder(ParsePath(root), folder));
        ItemIdList site;
        QVERIFY(folder.ParseDisplayName(QStringLiteral("site"), site));
        std::unique_ptr<ShellContextMenu> cm;
        std::unique_ptr<QMenu> menu;
        // 50 is the first command id. Each action's data is 50 plus the number of its verb, while
        // InvokeCommand further down takes the verb's number alone.
        QVERIFY(GetContextMenu(folder, {site}, 50, CMF_EXPLORE, cm, menu));
        QAction *newFolder = nullptr;
        // Goes through all the actions and keeps the match found. The pointer stays null if there
        // is none, which the next check catches.
        for (QAction *a : menu->actions())
            newFolder = a->data().toInt() == 50 + VerbNewFolder ? a : newFolder;
        QVERIFY(newFolder);
        QCOMPARE(newFolder->text(), QStringLiteral("New &Folder"));
        // The menu belongs to the item site, so the new folder is made inside site and not next to
        // it in root.
        QVERIFY(cm->InvokeCommand(nullptr, VerbNewFolder));
        QVERIFY(IsFolder(root + "/site/New Folder"));
    }

    void splittingLists()
    {
        ScratchPlaces places;
        MakeFile(places.Desktop + "/note.txt");
        const QByteArray root = NewTree(QStringLiteral("split"));
        MakeFile(root + "/page.htm");
        ShellFolder folder;
        ItemIdList parent, item;
        // Longer lists: the parent folder and the last item.
        QVERIFY(SplitIdList(ParsePath(root + "/page.htm"), folder, parent, item));
        QCOMPARE(folder.PathBytes(), root);
        QVERIFY(SameItem(parent, ParsePath(root)));
        QCOMPARE(folder.ItemPath(item), root + "/page.htm");
        // One item: the desktop and no parent list.
        QVERIFY(SplitIdList(ParsePath(places.Desktop + "/note.txt"), folder, parent, item));
        QVERIFY(folder.IsDesktop());
        QVERIFY(parent.isNull());
        QCOMPARE(item.count(), 1);
        // The desktop itself: its folder's list.
        QVERIFY(SplitIdList(ItemIdList::Desktop(), folder, parent, item));
        QCOMPARE(folder.ItemPath(item), places.Desktop);
        // Drop targets of folders only.
        std::unique_ptr<ShellDropTarget> target;
        QVERIFY(GetItemUIObject(ParsePath(root), target));
        QCOMPARE(target->FolderPath(), root);
        QVERIFY(!GetItemUIObject(ParsePath(root + "/page.htm"), target));
    }

    void dropEffectsOfDraggedItems()
    {
        const QByteArray root = NewTree(QStringLiteral("effects"));
        MakeFile(root + "/a.htm");
        MakeFile(root + "/b.htm");
        ShellFolder folder;
        QVERIFY(BindToFolder(ParsePath(root), folder));
        QList<ItemIdList> items;
        folder.EnumObjects(SHCONTF_NONFOLDERS, items);
        // The mime data comes back as a plain pointer that the caller owns, so it goes straight
        // into a unique_ptr.
        std::unique_ptr<QMimeData> files(MakeShellMimeData(folder.IdList(), items));
        // 7 has the bits for copy, move and link all set. The volume below lacks the one for move.
        QCOMPARE(GetDropEffects(files.get()), quint32(7));
        // A volume can be copied or linked to, not moved.
        ShellFolder computer;
        QVERIFY(BindToFolder(SpecialFolderIdList(CSIDL_DRIVES), computer));
        QList<ItemIdList> volumes;
        computer.EnumObjects(SHCONTF_FOLDERS, volumes);
        std::unique_ptr<QMimeData> volume(MakeShellMimeData(computer.IdList(), {volumes.first()}));
        QCOMPARE(GetDropEffects(volume.get()), quint32(DROPEFFECT_COPY | DROPEFFECT_LINK));
        // Unreadable or missing data allows everything.
        QMimeData none;
        QCOMPARE(GetDropEffects(&none), quint32(7));
        // These bytes do not form an item list. Reading them fails, and the result falls back to
        // all effects instead of none.
        none.setData(ShellIdListFormat(), "\xff\xff\xff\xff");
        QCOMPARE(GetDropEffects(&none), quint32(7));
        QCOMPARE(GetDropEffects(nullptr), quint32(7));
    }

    void scrollingAndForms()
    {
        QDialog dialog;
        auto *list = new QListWidget(&dialog);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        // Low enough that the hundred items added later cannot all fit, which is what gives the
        // scroll bar a range.
        dialog.resize(200, 120);
        list->addItem(QStringLiteral("one"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ScrollIfPossible(list, Qt::Vertical, SB_LINEDOWN);
        QCOMPARE(list->verticalScrollBar()->value(), 0); // no room: nothing
        for (int i = 0; i < 100; ++i)
            list->addItem(QString::number(i));
        // The view lays its items out on a timer of its own: the scroll bar
        // has room once it did.
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        ScrollIfPossible(list, Qt::Vertical, SB_LINEDOWN);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        // Line up is compared with this value and not with 0, so the size of one step does not
        // matter.
        const int down = list->verticalScrollBar()->value();
        ScrollIfPossible(list, Qt::Vertical, SB_LINEUP);
        QVERIFY(list->verticalScrollBar()->value() < down);
        // A null control is accepted and nothing happens.
        ScrollIfPossible(nullptr, Qt::Vertical, SB_LINEUP);
        QCOMPARE(GetParentFormHandle(list), &dialog);
        // A plain widget as the top level is not taken for a form, unlike the dialog above, so the
        // result is null.
        QWidget plain;
        auto *inside = new QWidget(&plain);
        QCOMPARE(GetParentFormHandle(inside), nullptr);
    }

    void treeRecords()
    {
        ScratchPlaces places;
        const QByteArray root = NewTree(QStringLiteral("tree"));
        MakeFolder(root + "/site");
        MakeFile(root + "/site/page.htm");
        TShTreeData desktop;
        // A record is unusable until Init has run, and asking for its path before that throws. If
        // nothing is thrown, QFAIL ends the test.
        try {
            desktop.GetPath();
            QFAIL("no error");
        } catch (const EShellError &e) {
            QCOMPARE(e.Message(), QStringLiteral("TShTreeData not initialised"));
        }
        // No parent and an empty list make this the record of the desktop.
        desktop.Init(nullptr, ItemIdList());
        QCOMPARE(desktop.AbsoluteIdList(), ItemIdList::Desktop());
        QCOMPARE(EncodeFileName(desktop.GetPath()), places.Desktop);
        QVERIFY(!desktop.CanRename());
        auto deskTarget = desktop.GetDropTarget();
        QVERIFY(deskTarget);
        QCOMPARE(deskTarget->FolderPath(), places.Desktop);

        // A node below the desktop and one below it.
        const ItemIdList siteList = ParsePath(root + "/site");
        // Each record is given a pointer to its parent's. Declared in this order, page is
        // destroyed before site and site before desktop, so no pointer outlives its target.
        TShTreeData site;
        site.Init(&desktop, siteList);
        TShTreeData page;
        // Only the last item is passed. The absolute list is the parent's list with this item
        // added, so site has to be initialised first.
        page.Init(&site, ParsePath(root + "/site/page.htm").last());
        QVERIFY(SameItem(page.AbsoluteIdList(), ParsePath(root + "/site/page.htm")));
        QCOMPARE(EncodeFileName(page.GetPath()), root + "/site/page.htm");
        ShellFolder f;
        QVERIFY(site.ShellFolder(f));
        QCOMPARE(f.PathBytes(), root + "/site");
        QVERIFY(!page.ShellFolder(f)); // a file is no folder
        QVERIFY(page.ParentFolder(f));
        QVERIFY(page.CanRename());
        QVERIFY(!page.GetDropTarget());
        QVERIFY(site.GetDropTarget());
        // A new list drops the caches.
        MakeFile(root + "/site/other.htm");
        // The path of page.htm was already asked for above, so a cached one would show up in the
        // next comparison.
        page.SetRelativeIdList(ParsePath(root + "/site/other.htm").last());
        QCOMPARE(EncodeFileName(page.GetPath()), root + "/site/other.htm");
    }

    void listRecords()
    {
        const QByteArray root = NewTree(QStringLiteral("list"));
        // Two bytes, which round up to the 1KB expected below.
        MakeFile(root + "/page.htm", "12");
        MakeFolder(root + "/folder");
        MakeLink(root + "/page.htm", root + "/PAGE.LNK");
        MakeLink(root + "/page.htm", root + "/plain-link");
        ShellFolder folder;
        QVERIFY(BindToFolder(ParsePath(root), folder));
        // Parses the name relative to root and returns a fresh record each time, with nothing
        // loaded yet. The folder is captured by reference and has to be bound before the first
        // call.
        auto record = [&](const char *Name) {
            ItemIdList item;
            folder.ParseDisplayName(QString::fromLatin1(Name), item);
            return TShListData(nullptr, folder, item);
        };
        TShListData page = record("page.htm");
        QVERIFY(!page.IsFolder());
        QVERIFY(!page.IsShortcut());
        QVERIFY(page.CanRename());
        QCOMPARE(page.DisplayName(), QStringLiteral("page.htm"));
        QCOMPARE(page.FileName(), QStringLiteral("page.htm"));
        QCOMPARE(EncodeFileName(page.Path()), root + "/page.htm");
        QVERIFY(SameItem(page.AbsoluteIdList(), ParsePath(root + "/page.htm")));
        // Columns 1 to 3 are size, type and date. A number past them gives an empty text instead
        // of failing.
        QCOMPARE(page.ColumnText(1), QStringLiteral("1KB"));
        QCOMPARE(page.ColumnText(2), page.TypeText());
        QCOMPARE(page.ColumnText(3), page.DateText());
        QVERIFY(page.ColumnText(4).isEmpty());
        QVERIFY(page.Attributes() & SFGAO_FILESYSTEM);
        // Shortcuts are symbolic links, whatever their names.
        QVERIFY(record("PAGE.LNK").IsShortcut());
        QVERIFY(record("plain-link").IsShortcut());
        QVERIFY(record("folder").IsFolder());
        // Texts are loaded once and computed again after ClearCache.
        MakeFile(root + "/page.htm", QByteArray(3000, 'x'));
        // The file has grown to 3000 bytes, but the text loaded before is still returned. After
        // ClearCache the size is read again, and 3000 bytes round up to 3KB.
        QCOMPARE(page.SizeText(), QStringLiteral("1KB"));
        page.ClearCache();
        QCOMPARE(page.SizeText(), QStringLiteral("3KB"));
        QVERIFY(page.Validate());
        ::unlink((root + "/page.htm").constData());
        // The record still holds its item and texts, but Validate looks at the disk and finds the
        // file gone.
        QVERIFY(!page.Validate());
    }

    void comboRecords()
    {
        const QByteArray root = NewTree(QStringLiteral("combo"));
        MakeFolder(root + "/site");
        const ItemIdList site = ParsePath(root + "/site");
        ShellFolder parent;
        QVERIFY(BindToFolder(site.parent(), parent));
        TShComboData data;
        // Takes the parent folder, that folder's absolute list and the item relative to it. The
        // last two joined give the absolute list of the item, here site again.
        data.Init(parent, site.parent(), site.last());
        QCOMPARE(data.AbsoluteIdList, site);
        QCOMPARE(data.ParentFolder.PathBytes(), root);
        TShComboData desktop;
        // The desktop has nothing above it, so both lists are empty and the joined one is the
        // desktop's own.
        desktop.Init(ShellFolder::Desktop(), ItemIdList(), ItemIdList());
        QCOMPARE(desktop.AbsoluteIdList, ItemIdList::Desktop());
    }
};

TAVRION_TEST_MAIN(TestShellControls)
#include "tst_shellcontrols.moc"
