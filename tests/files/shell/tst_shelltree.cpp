// The shell tree: filling on demand, handing the selection to a linked list,
// following folders made and removed on disk, and resynchronising.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "files/shell/ShellTree.h"
#include "platform/shell/ShellDataTransfer.h"
#include "platform/shell/ShellFileOps.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QProcess>

using namespace platform;
using namespace platform::shell;
using namespace shelltest;

namespace {
// Gives the caller a shown tree whose model has Base as its single starting point: the tests take
// index(0, 0) as that folder and find its children there without expanding it. Paths on disk are
// bytes here and QString in the tree, hence the DecodeFileName. The caller owns the tree, and
// keeps it on the stack frame through the unique_ptr.
std::unique_ptr<TShellTree> TreeOn(const QByteArray &Base)
{
    auto tree = std::make_unique<TShellTree>();
    tree->resize(300, 500);
    tree->BaseFolder()->SetPath(DecodeFileName(Base));
    tree->show();
    return tree;
}
} // namespace

// The tests work on real folders: NewTree makes a root under a name of its own, the test fills it,
// and TreeOn opens a tree there. Only then is something changed, through the tree, a linked
// control or the disk, and the selected path, the nodes and the linked list are compared. Lists
// and combos are declared after the tree, so they are destroyed before it and the tree has to cope
// with their going.
class TestShellTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foldersAreEnumeratedWhenExpanded()
    {
        const QByteArray root = NewTree(QStringLiteral("lazy"));
        MakeFolder(root + "/a");
        MakeFolder(root + "/a/deep");
        MakeFolder(root + "/a/deep/deeper");
        MakeFolder(root + "/b");
        MakeFile(root + "/file");
        auto tree = TreeOn(root);
        const QModelIndex top = tree->ShellModel()->index(0, 0);
        QVERIFY(tree->NodeFilled(top));
        // The root holds a, b and file. A count of 2 shows that the plain file got no node.
        QCOMPARE(tree->ShellModel()->rowCount(top), 2); // folders only
        const QModelIndex a = tree->ChildNamed(top, QStringLiteral("a"));
        QVERIFY(a.isValid());
        QVERIFY(!tree->NodeFilled(a));
        // An unfilled node still reports children, or the view would draw no button and the user
        // could never expand it.
        QVERIFY(tree->ShellModel()->hasChildren(a));
        // Opening the tree has already enumerated the root, so the count is taken as a base.
        // Expanding a must add exactly 1: a second enumeration would mean that deep was read
        // ahead.
        const int enumerations = tree->EnumerationCount();
        tree->expand(a);
        QVERIFY(tree->NodeFilled(a));
        QCOMPARE(tree->EnumerationCount(), enumerations + 1);
        const QModelIndex deep = tree->ChildNamed(a, QStringLiteral("deep"));
        QVERIFY(deep.isValid());
        QVERIFY(!tree->NodeFilled(deep));
        // A folder that turns out empty loses its button.
        const QModelIndex b = tree->ChildNamed(top, QStringLiteral("b"));
        tree->expand(b);
        QVERIFY(!tree->ShellModel()->hasChildren(b));
    }

    void symbolicLinkLoopsAreEnteredOneLevelAtATime()
    {
        const QByteArray root = NewTree(QStringLiteral("loop"));
        MakeFolder(root + "/x");
        // x/back points to the root, so the path x/back/x/back goes on without end. Filling by
        // recursion would never finish here.
        MakeLink(root, root + "/x/back");
        auto tree = TreeOn(root);
        const QModelIndex top = tree->ShellModel()->index(0, 0);
        QModelIndex node = tree->ChildNamed(top, QStringLiteral("x"));
        const int enumerations = tree->EnumerationCount();
        // A round goes down two levels, through x and then back, and expands both. After the first
        // round node is root/x/back/x, and three rounds make the 6 enumerations checked below.
        for (int i = 0; i < 3; ++i) {
            tree->expand(node);
            node = tree->ChildNamed(node, QStringLiteral("back"));
            QVERIFY(node.isValid());
            // The link has just been listed by its parent and must not be entered yet; this is
            // what stops the loop from unrolling by itself.
            QVERIFY(!tree->NodeFilled(node));
            tree->expand(node);
            node = tree->ChildNamed(node, QStringLiteral("x"));
            QVERIFY(node.isValid());
        }
        QCOMPARE(tree->EnumerationCount(), enumerations + 6);
    }

    void keyboardHandsOverAfterRestClicksAtOnce()
    {
        const QByteArray root = NewTree(QStringLiteral("keys"));
        // The names run from d10 to d21. With two digits throughout, sorting by name gives the
        // numeric order that the key presses count on.
        for (int i = 0; i < 12; ++i)
            MakeFolder(root + "/d" + QByteArray::number(10 + i));
        auto tree = TreeOn(root);
        TShellList list;
        tree->SetShellList(&list);
        // The window has to be active before setFocus can give the tree the keyboard focus.
        tree->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tree.get()));
        tree->setFocus();
        const QModelIndex top = tree->ShellModel()->index(0, 0);
        tree->setCurrentIndex(top);
        // Selecting the root also reaches the list with a delay. Waiting for it here keeps that
        // fill out of the count taken next.
        QTRY_COMPARE(list.CurrentPath(), DecodeFileName(root));
        const int fills = list.FillCount();
        // From the root the first Down reaches d10 and the tenth d19, which is the folder the list
        // must end up with.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(tree.get(), Qt::Key_Down);
        // Ten moves in quick succession have not filled the list at all; the hand-over waits until
        // the selection rests.
        QCOMPARE(list.FillCount(), fills);
        QTRY_COMPARE_WITH_TIMEOUT(list.FillCount(), fills + 1, 3000);
        QCOMPARE(list.CurrentPath(), DecodeFileName(root + "/d19"));
        // A further wait catches fills that come late: the ten moves together may cost one fill,
        // not one now and others afterwards.
        QTest::qWait(700);
        QCOMPARE(list.FillCount(), fills + 1);
        // A click hands over at once.
        const QModelIndex d12 = tree->ChildNamed(top, QStringLiteral("d12"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(d12).center());
        // Compared without waiting, so the hand-over has to happen while the click is being
        // handled and not through the delay used for keys.
        QCOMPARE(list.CurrentPath(), DecodeFileName(root + "/d12"));
        QCOMPARE(list.FillCount(), fills + 2);
    }

    void followsFoldersMadeAndRemovedOutside()
    {
        const QByteArray root = NewTree(QStringLiteral("treewatch"));
        MakeFolder(root + "/open");
        auto tree = TreeOn(root);
        const QModelIndex top = tree->ShellModel()->index(0, 0);
        const QModelIndex open = tree->ChildNamed(top, QStringLiteral("open"));
        tree->expand(open);
        // The watch must exist before mkdir runs. A folder made earlier than that would raise no
        // change notice, and the waits below would time out.
        QVERIFY(tree->WatchedFolders().contains(DecodeFileName(root + "/open")));
        // Another process makes the folder, so no call on the tree announces it and the watch is
        // the way it can be noticed.
        QProcess p;
        p.start(QStringLiteral("mkdir"), {DecodeFileName(root + "/open/made")});
        QVERIFY(p.waitForFinished());
        // A change first leaves a refresh waiting, and the node appears when that refresh has run.
        // The two waits follow this order.
        QTRY_VERIFY_WITH_TIMEOUT(tree->RefreshWaiting(), 3000);
        // open is a plain index used again after the refreshes, so they have to change the rows
        // below it and leave the node itself in place.
        QTRY_VERIFY_WITH_TIMEOUT(tree->ChildNamed(open, QStringLiteral("made")).isValid(), 5000);
        p.start(QStringLiteral("rmdir"), {DecodeFileName(root + "/open/made")});
        QVERIFY(p.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!tree->ChildNamed(open, QStringLiteral("made")).isValid(), 5000);
    }

    void resyncKeepsTheSelectionOrFallsBack()
    {
        const QByteArray root = NewTree(QStringLiteral("resync"));
        MakeFolder(root + "/stay");
        MakeFolder(root + "/go");
        MakeFolder(root + "/go/inner");
        auto tree = TreeOn(root);
        TShellList list;
        tree->SetShellList(&list);
        const QModelIndex top = tree->ShellModel()->index(0, 0);
        // Setting the path on Folder() moves the selection before it returns, as the next line
        // checks without waiting.
        tree->Folder()->SetPath(DecodeFileName(root + "/stay"));
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root + "/stay"));
        MakeFolder(root + "/new");
        // Called right after the disk change, so the result does not depend on when a watch
        // reports it. The new sibling must come in without disturbing the selected node.
        tree->ResyncTree();
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root + "/stay"));
        QVERIFY(tree->ChildNamed(top, QStringLiteral("new")).isValid());
        // The selected folder (below one that goes) vanishes: the parent.
        tree->Folder()->SetPath(DecodeFileName(root + "/go/inner"));
        QCOMPARE(list.CurrentPath(), DecodeFileName(root + "/go/inner"));
        QVERIFY(RemoveTree(root + "/go"));
        // Both inner and its parent go are missing now. The selection therefore climbs two levels,
        // to the nearest folder that still exists, and takes the list along.
        tree->ResyncTree();
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root));
        QCOMPARE(list.CurrentPath(), DecodeFileName(root));
        QVERIFY(!tree->ChildNamed(top, QStringLiteral("go")).isValid());
    }

    void goUpAndNewFolders()
    {
        const QByteArray root = NewTree(QStringLiteral("treeup"));
        MakeFolder(root + "/a");
        MakeFolder(root + "/a/b");
        auto tree = TreeOn(root);
        tree->Folder()->SetPath(DecodeFileName(root + "/a/b"));
        tree->GoUp(1);
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root + "/a"));
        // From a the root is one step up. The other four steps are dropped, since going up stops
        // at the base folder.
        tree->GoUp(5);
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root));
        // The folder is made inside the selected one, which GoUp has left at the root. The current
        // node remains the root, so the new node is looked up below it, while a label editor is
        // already open.
        QVERIFY(tree->CreateNewFolder());
        QVERIFY(IsFolder(root + "/New Folder"));
        QVERIFY(tree->ChildNamed(tree->currentIndex(), QStringLiteral("New Folder")).isValid());
        QVERIFY(tree->IsEditing());
    }

    void aComboDrivesTheTreeWhichDrivesTheList()
    {
        const QByteArray root = NewTree(QStringLiteral("chain"));
        MakeFolder(root + "/one");
        MakeFolder(root + "/one/two");
        auto tree = TreeOn(root);
        TShellList list;
        TShellCombo combo;
        tree->SetShellList(&list);
        // Linking from the combo's side also enters the combo in the tree, which is what lets a
        // move in the tree travel back to it.
        combo.SetShellTree(tree.get());
        QCOMPARE(tree->LinkedCombo(), &combo);
        // The combo's choice selects the folder in the tree; the list follows.
        combo.Folder()->SetPath(DecodeFileName(root + "/one/two"));
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root + "/one/two"));
        QCOMPARE(list.CurrentPath(), DecodeFileName(root + "/one/two"));
        // Backspace in the list moves the tree up, and the combo with it.
        QTest::keyClick(list.View(), Qt::Key_Backspace);
        // The key goes to the list's inner view, but it is the tree that moves from two to one.
        // List and combo then take the new folder from it, so the three cannot drift apart.
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root + "/one"));
        QCOMPARE(list.CurrentPath(), DecodeFileName(root + "/one"));
        QString comboPath;
        combo.Folder()->GetPath(comboPath);
        QCOMPARE(comboPath, DecodeFileName(root + "/one"));
        // The path alone would not show what the user sees, so the caption of the combo's current
        // row is checked as well.
        QCOMPARE(combo.Items(combo.currentIndex())->Caption, QStringLiteral("one"));
        // A freed list is forgotten by the tree.
        {
            TShellList other;
            tree->SetShellList(&other);
            // A tree feeds one list at a time. Linking other releases the first list, which must
            // no longer point to the tree.
            QCOMPARE(list.LinkedTree(), nullptr);
        }
        QCOMPARE(tree->ShellList(), nullptr);
        // Moving the selection is the moment the tree would hand over to its list. With the link
        // cleared it just moves, from one to the root, and touches no freed object.
        tree->GoUp(1);
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root));
    }

    void renamingAndDropping()
    {
        const QByteArray root = NewTree(QStringLiteral("treerename"));
        MakeFolder(root + "/old");
        MakeFolder(root + "/old/child");
        MakeFolder(root + "/target");
        MakeFile(root + "/payload", "payload");
        auto tree = TreeOn(root);
        TShellList list;
        tree->SetShellList(&list);
        const QModelIndex top = tree->ShellModel()->index(0, 0);
        // The root is not renamed; a folder is, on disk, and the list that
        // shows it follows.
        QVERIFY(!tree->CanEdit(top));
        tree->Folder()->SetPath(DecodeFileName(root + "/old"));
        const QModelIndex old = tree->currentIndex();
        // Expanding creates the node for child before the rename, so its stored path is an old one
        // that has to be corrected and not one read afresh.
        tree->expand(old);
        QVERIFY(tree->CanEdit(old));
        // An editor commits its text through setData with EditRole, so this takes the same way as
        // a label edit. The folder on disk is already renamed when it returns.
        QVERIFY(tree->ShellModel()->setData(old, QStringLiteral("new"), Qt::EditRole));
        QVERIFY(IsFolder(root + "/new/child"));
        QVERIFY(!Exists(root + "/old"));
        QCOMPARE(tree->SelectedPath(), DecodeFileName(root + "/new"));
        QCOMPARE(list.CurrentPath(), DecodeFileName(root + "/new"));
        // The nodes below take the new path too.
        const QModelIndex child = tree->ChildNamed(tree->currentIndex(), QStringLiteral("child"));
        QCOMPARE(tree->NodeData(child)->GetPath(), DecodeFileName(root + "/new/child"));
        // Files dropped on a folder node go into that folder.
        QMimeData data;
        // text/uri-list is the standard format for dragged files; the paths go in as bytes and are
        // encoded as URIs.
        data.setData(QStringLiteral("text/uri-list"), EncodeUriList({root + "/payload"}));
        const QModelIndex target = tree->ChildNamed(top, QStringLiteral("target"));
        QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
        tree->scrollTo(target);
        QTRY_VERIFY(tree->visualRect(target).isValid());
        const QPoint at = tree->visualRect(target).center();
        // Makes sure that the point really hits target, otherwise the drop could land on another
        // node and the later checks would mislead.
        QCOMPARE(tree->indexAt(at), target);
        // Copy and move are both offered, and Control decides for copy. That is why the payload
        // must exist in both places after the drop. Positions are those of the viewport, so the
        // events are sent there.
        QDragEnterEvent over(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(tree->viewport(), &over);
        QCOMPARE(over.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
        // The copy is complete when sendEvent returns; the file is read without waiting.
        QVERIFY(drop.isAccepted());
        QCOMPARE(ReadBytes(root + "/target/payload"), QByteArray("payload"));
        QVERIFY(Exists(root + "/payload"));
        // Over empty space nothing is taken.
        QDragEnterEvent enter(QPoint(5, tree->viewport()->height() - 3), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::ControlModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        // The point lies 3 pixels above the lower edge, below the few rows of this tree, so no
        // folder can receive the files and the action becomes none.
        QCOMPARE(enter.dropAction(), Qt::IgnoreAction);
    }

    // A right click on a folder node shows the node's shell menu, the same
    // one Shift+F10 shows, with Rename, which starts the label edit.
    void rightClickShowsTheNodeMenu()
    {
        const QByteArray root = NewTree(QStringLiteral("treemenu"));
        MakeFolder(root + "/folder");
        auto tree = TreeOn(root);
        tree->SetOptions(0x1BB); // the file dialog's tree
        tree->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tree.get()));
        const QModelIndex top = tree->ShellModel()->index(0, 0);
        tree->expand(top);
        const QModelIndex folder = tree->ChildNamed(top, QStringLiteral("folder"));
        QVERIFY(folder.isValid());
        tree->setCurrentIndex(folder);
        tree->setFocus();
        // The keyboard's menu is recorded first and serves as the reference for the mouse's:
        // ContextMenuTexts runs the given action and returns the texts of the menu it opens.
        const QStringList byKeys = ContextMenuTexts([&] { QTest::keyClick(tree.get(), Qt::Key_F10, Qt::ShiftModifier); });
        // The texts keep the & of their mnemonics, so the comparison needs it too. On failure the
        // whole menu is printed, its entries joined by |.
        QVERIFY2(byKeys.contains(QStringLiteral("Rena&me")), qPrintable(byKeys.join(u'|')));
        QVERIFY(byKeys.contains(QStringLiteral("&Delete")));
        const QPoint at = tree->visualRect(folder).center();
        const auto rightClick = [&] {
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
            QApplication::sendEvent(tree->viewport(), &click);
        };
        QCOMPARE(ContextMenuTexts(rightClick), byKeys);
        // Rename chosen from the menu edits the node's label.
        QCOMPARE(ContextMenuTexts(rightClick, QStringLiteral("Rena&me")), byKeys);
        // Waits, since the label edit may begin after the menu has closed.
        QTRY_VERIFY(tree->IsEditing());
        QCOMPARE(tree->currentIndex(), folder);
        // The root has no menu of its own.
        const QPoint onRoot = tree->visualRect(top).center();
        QVERIFY(ContextMenuTexts([&] {
                    QContextMenuEvent click(QContextMenuEvent::Mouse, onRoot, tree->viewport()->mapToGlobal(onRoot));
                    QApplication::sendEvent(tree->viewport(), &click);
                }).isEmpty());
    }

    void watchesOnlyFixedVolumes()
    {
        const QByteArray root = NewTree(QStringLiteral("media"));
        VolumeInfo removable;
        // The test folder itself is declared the mount point of a removable volume. Nothing is
        // mounted; the tree merely finds the folder on such a volume.
        removable.MountPoint = root;
        removable.FileSystem = "vfat";
        removable.Removable = true;
        SetExtraVolumes({removable});
        auto tree = TreeOn(root);
        QVERIFY(!tree->WatchedFolders().contains(DecodeFileName(root)));
        SetExtraVolumes({});
        // Withdrawing the volume does not by itself start a watch. Filling again makes the tree
        // judge the folder anew, now as part of the fixed volume.
        tree->FillTree();
        QVERIFY(tree->WatchedFolders().contains(DecodeFileName(root)));
    }
};

TAVRION_TEST_MAIN(TestShellTree)
#include "tst_shelltree.moc"
