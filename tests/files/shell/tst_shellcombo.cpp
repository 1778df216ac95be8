// The shell combo: its entries for a folder deep down, going up, choosing an
// entry, and its links.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "files/shell/ShellTree.h"
#include "platform/Dialogs.h"
#include "platform/shell/ShellFileOps.h"

using namespace platform;
using namespace platform::shell;
using namespace shelltest;

// Checks that the combo lists its entries in tree order with the right indents, and that the combo
// and a linked list follow each other's folder. The tests set a path or an item list on Folder()
// and read the entries and the current index back. Entries are mostly looked up by item list,
// because their positions depend on the volumes and desktop folders present. The link works in
// both directions, and a list has to be unlinked before a tree can take its place.
class TestShellCombo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orderForAFolderThreeLevelsDown()
    {
        ScratchPlaces places;
        // Has to be there before the combo is filled, as the last check looks for it.
        MakeFolder(places.Desktop + "/On the desktop");
        const QByteArray root = NewTree(QStringLiteral("combo"));
        MakeFolder(root + "/l1");
        MakeFolder(root + "/l1/l2");
        MakeFolder(root + "/l1/l2/l3");
        TShellCombo combo;
        combo.Folder()->SetPath(DecodeFileName(root + "/l1/l2/l3"));
        QVERIFY(combo.count() > 5);
        // The desktop first.
        QCOMPARE(combo.Items(0)->Indent, 0);
        // Item lists start from the desktop, so its own list is empty.
        QVERIFY(combo.ItemShellData(0)->AbsoluteIdList.isEmpty());
        // Computer among the desktop's folders, its volumes right after it.
        const int computer = combo.IndexOfIdList(SpecialFolderIdList(CSIDL_DRIVES));
        QVERIFY(computer > 0);
        QCOMPARE(combo.Items(computer)->Indent, 1);
        QCOMPARE(combo.Items(computer + 1)->Indent, 2);
        QCOMPARE(combo.ItemShellData(computer + 1)->AbsoluteIdList, ParsePath("/"));
        // The chain under the current volume, each a level deeper, ending in
        // the current folder with the open icon.
        const QByteArray volume = VolumeOf(root).MountPoint;
        const int v = combo.IndexOfIdList(ParsePath(volume));
        QVERIFY(v > computer);
        QCOMPARE(combo.Items(v)->Indent, 2);
        int i = v + 1;
        // Follows the entries while each is exactly one level deeper than the one before. Indents
        // 2, 3, 4, 5 are walked through and a following 2 or 1 stops the loop, so i - 1 is the end
        // of the chain. The number of folders between the volume and l1 does not matter.
        while (i < combo.count() && combo.Items(i)->Indent == combo.Items(i - 1)->Indent + 1)
            ++i;
        const int current = i - 1;
        QCOMPARE(combo.currentIndex(), current);
        QCOMPARE(combo.Items(current)->Caption, QStringLiteral("l3"));
        QCOMPARE(combo.Items(current - 1)->Caption, QStringLiteral("l2"));
        QCOMPARE(combo.Items(current - 2)->Caption, QStringLiteral("l1"));
        QCOMPARE(combo.Items(current)->ImageIndex,
                 GetItemIconIndex(ParsePath(root + "/l1/l2/l3"), SHGFI_SMALLICON | SHGFI_OPENICON));
        // The desktop's own folders come after Computer's entries.
        bool onDesktop = false;
        // Starting after the current entry makes a match prove the order too. The indent of 1
        // shows that the folder hangs directly under the desktop.
        for (int k = current + 1; k < combo.count(); ++k)
            onDesktop = onDesktop || (combo.Items(k)->Caption == QStringLiteral("On the desktop") && combo.Items(k)->Indent == 1);
        QVERIFY(onDesktop);
    }

    void goingUp()
    {
        TShellCombo combo;
        combo.Folder()->SetPath(QStringLiteral("/"));
        // The desktop has indent 0, Computer 1 and a volume 2, so two single steps up lead from
        // "/" to the desktop.
        QCOMPARE(combo.Items(combo.currentIndex())->Indent, 2);
        combo.GoUp(1);
        QCOMPARE(combo.Folder()->GetIdList(), SpecialFolderIdList(CSIDL_DRIVES));
        QCOMPARE(combo.Items(combo.currentIndex())->Indent, 1);
        combo.GoUp(1);
        QVERIFY(combo.Folder()->GetIdList().isEmpty());
        QCOMPARE(combo.currentIndex(), 0);
        // Nothing above the desktop.
        combo.GoUp(1);
        QCOMPARE(combo.currentIndex(), 0);
    }

    void choosingDrivesTheLinkedList()
    {
        const QByteArray root = NewTree(QStringLiteral("chosen"));
        MakeFolder(root + "/a");
        MakeFolder(root + "/a/b");
        MakeFile(root + "/a/in-a");
        TShellCombo combo;
        TShellList list;
        combo.SetShellList(&list);
        QCOMPARE(list.LinkedCombo(), &combo);
        combo.Folder()->SetPath(DecodeFileName(root + "/a/b"));
        QCOMPARE(list.CurrentPath(), DecodeFileName(root + "/a/b"));
        int changed = 0;
        // Connected after the first SetPath, so the one signal counted comes from choosing the
        // entry.
        connect(&combo, &TShCustomShellCombo::Changed, this, [&changed] { ++changed; });
        const int a = combo.IndexOfIdList(ParsePath(root + "/a"));
        QVERIFY(a > 0);
        // Qt sends activated only when a user chooses, not when the index is set by code, so the
        // test emits it itself.
        Q_EMIT combo.activated(a);
        QCOMPARE(list.CurrentPath(), DecodeFileName(root + "/a"));
        // The folder b and the file in-a.
        QCOMPARE(list.ShellModel()->Count(), 2);
        QCOMPARE(changed, 1);
        // The list entering a folder moves the combo.
        list.Folder()->SetPath(DecodeFileName(root + "/a/b"));
        QCOMPARE(combo.Items(combo.currentIndex())->Caption, QStringLiteral("b"));
        // A tree is not linked while the list is.
        TShellTree tree;
        // The request is refused, not remembered: the same call has to be made again once the list
        // is unlinked.
        combo.SetShellTree(&tree);
        QVERIFY(!combo.ShellTree());
        combo.SetShellList(nullptr);
        // Unlinking on the combo's side clears the list's pointer back as well.
        QVERIFY(!list.LinkedCombo());
        combo.SetShellTree(&tree);
        QCOMPARE(combo.ShellTree(), &tree);
    }

    void freedLinksAreForgotten()
    {
        TShellCombo combo;
        {
            // Destroyed at the end of the block while still linked, so the combo has to drop its
            // pointer without being told by the test.
            TShellList list;
            combo.SetShellList(&list);
        }
        QVERIFY(!combo.ShellList());
        // A pointer left behind would be followed here, when the folder changes.
        combo.Folder()->SetPath(QStringLiteral("/"));
        QVERIFY(combo.count() > 0);
    }

    void aFolderThatIsGoneKeepsThePreviousOne()
    {
        const QByteArray root = NewTree(QStringLiteral("combogone"));
        MakeFolder(root + "/gone");
        TShellCombo combo;
        combo.Folder()->SetPath(DecodeFileName(root));
        // Taken while the folder still exists. After the removal the list is well formed but leads
        // nowhere, which is the case SetIdList has to cope with.
        const ItemIdList gone = ParsePath(root + "/gone");
        QVERIFY(RemoveTree(root + "/gone"));
        DialogScript script;
        script.answer(IDOK);
        combo.Folder()->SetIdList(gone);
        // One message is shown, and both the path and the displayed entry stay with the earlier
        // folder.
        QCOMPARE(script.messages().size(), 1);
        QString path;
        combo.Folder()->GetPath(path);
        QCOMPARE(path, DecodeFileName(root));
        QCOMPARE(combo.Items(combo.currentIndex())->Caption, QFileInfo(DecodeFileName(root)).fileName());
    }
};

TAVRION_TEST_MAIN(TestShellCombo)
#include "tst_shellcombo.moc"
