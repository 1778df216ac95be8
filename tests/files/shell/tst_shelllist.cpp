// The shell list: sorting, the file filter, hidden items, renaming, new
// folders, following changes on disk, and drag and drop between lists.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/shell/ShellFileOps.h"
#include "platform/shell/ShellDataTransfer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDialog>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QTreeView>
#include <QSettings>

using namespace platform;
using namespace platform::shell;
using namespace shelltest;

namespace {
QStringList RowNames(TShCustomShellList &List)
{
    QStringList names;
    for (int r = 0; r < List.ShellModel()->Count(); ++r)
        names << List.ItemShellData(r)->DisplayName();
    return names;
}

// A list shown on the given folder.
std::unique_ptr<TShellList> ListOn(const QByteArray &Folder, TShellListOptions Options = DefaultShellListOptions)
{
    auto list = std::make_unique<TShellList>();
    list->SetOptions(Options);
    list->SetViewStyle(vsReport);
    list->resize(500, 400);
    list->Folder()->SetPath(DecodeFileName(Folder));
    list->show();
    return list;
}

void Select(TShCustomShellList &List, const QString &Name)
{
    const int row = List.IndexOfName(Name);
    QVERIFY2(row >= 0, qPrintable(Name));
    List.selectionModel()->select(List.ShellModel()->index(row, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A point over the list's background, below its rows.
QPoint Background(TShCustomShellList &List)
{
    return QPoint(List.width() / 2, List.height() - 10);
}
} // namespace

class TestShellList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sorting_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("order");
        // The fixture: folders "zdir" and "Adir"; files of sizes
        // b.txt 10, A.txt 200, c.txt 3, readme 1 and README 2.
        const QStringList byName = {"Adir", "zdir", "A.txt", "b.txt", "c.txt", "README", "readme"};
        // Descending turns the whole order round, folders included.
        const QStringList descending = {"readme", "README", "c.txt", "b.txt", "A.txt", "zdir", "Adir"};
        QTest::newRow("name ascending") << QList<int>{} << byName;
        QTest::newRow("name descending") << QList<int>{0} << descending;
        QTest::newRow("name ascending again") << QList<int>{0, 0} << byName;
        QTest::newRow("size numeric") << QList<int>{1}
                                      << QStringList{"Adir", "zdir", "readme", "README", "c.txt", "b.txt", "A.txt"};
        QTest::newRow("size descending")
            << QList<int>{1, 1} << QStringList{"A.txt", "b.txt", "c.txt", "README", "readme", "zdir", "Adir"};
    }
    void sorting()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, order);
        const QByteArray root = NewTree(QStringLiteral("sorting"));
        MakeFolder(root + "/zdir");
        MakeFolder(root + "/Adir");
        MakeFile(root + "/b.txt", QByteArray(10, 'b'));
        MakeFile(root + "/A.txt", QByteArray(200, 'a'));
        MakeFile(root + "/c.txt", QByteArray(3, 'c'));
        MakeFile(root + "/readme", QByteArray(1, 'r'));
        MakeFile(root + "/README", QByteArray(2, 'R'));
        auto list = ListOn(root);
        for (int column : clicks)
            list->ColClick(column);
        QCOMPARE(RowNames(*list), order);
        // The selection follows its item through a sort.
        Select(*list, QStringLiteral("c.txt"));
        list->ColClick(3);
        QCOMPARE(list->SelectedShellData()->DisplayName(), QStringLiteral("c.txt"));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        const QStringList all = {"sub", "index.htm", "NOEXT", "page.html", "style.css", "x.HTM"};
        QTest::newRow("two masks keep folders") << "*.htm;*.html" << QStringList{"sub", "index.htm", "page.html", "x.HTM"};
        QTest::newRow("empty parts skipped") << ";*.css;" << QStringList{"sub", "style.css"};
        QTest::newRow("star") << "*" << all;
        QTest::newRow("star dot star") << "*.*" << all;
        QTest::newRow("empty") << "" << all;
        QTest::newRow("question mark") << "?.htm" << QStringList{"sub", "x.HTM"};
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        const QByteArray root = NewTree(QStringLiteral("filter"));
        MakeFolder(root + "/sub");
        for (const char *name : {"index.htm", "page.html", "style.css", "x.HTM", "NOEXT"})
            MakeFile(root + "/" + name);
        auto list = ListOn(root);
        list->SetFileFilter(filter);
        list->FillList();
        QCOMPARE(RowNames(*list), names);
    }

    void hiddenItems()
    {
        const QByteArray root = NewTree(QStringLiteral("hidden"));
        MakeFile(root + "/.dot");
        MakeFile(root + "/shown");
        auto list = ListOn(root);
        QCOMPARE(RowNames(*list), (QStringList{".dot", "shown"}));
        QCOMPARE(list->ShellModel()->index(0, 0).data(CutRole).toBool(), true);
        QCOMPARE(list->ShellModel()->index(1, 0).data(CutRole).toBool(), false);
        list->SetOptions(list->Options() & ~ShellListOptionBit(ptsloShowHidden));
        QCOMPARE(RowNames(*list), QStringList{"shown"});
        list->SetOptions(list->Options() | ShellListOptionBit(ptsloShowHidden));
        QCOMPARE(RowNames(*list), (QStringList{".dot", "shown"}));
    }

    void namesOfAnyBytes()
    {
        const QByteArray root = NewTree(QStringLiteral("bytes"));
        const QByteArray odd = QByteArray("caf\xE9 \\ x", 8);
        MakeFile(root + "/" + odd, "latin");
        auto list = ListOn(root);
        QCOMPARE(list->ShellModel()->Count(), 1);
        QCOMPARE(list->ItemShellData(0)->Path(), DecodeFileName(root + "/" + odd));
        // Renamed to a plain name and back to the odd one.
        QVERIFY(list->Edit(0, QStringLiteral("plain")));
        QVERIFY(Exists(root + "/plain"));
        QVERIFY(list->Edit(0, DecodeFileName(odd)));
        QCOMPARE(ReadBytes(root + "/" + odd), QByteArray("latin"));
    }

    void renaming()
    {
        const QByteArray root = NewTree(QStringLiteral("rename"));
        MakeFile(root + "/old.txt", "old");
        MakeFile(root + "/other.txt", "other");
        auto list = ListOn(root);
        const int row = list->IndexOfName(QStringLiteral("old.txt"));
        QVERIFY(list->CanEdit(row));
        QVERIFY(list->ShellModel()->setData(list->ShellModel()->index(row, 0), QStringLiteral("new.txt"), Qt::EditRole));
        QCOMPARE(Names(root), (QList<QByteArray>{"new.txt", "other.txt"}));
        QCOMPARE(list->ItemShellData(row)->DisplayName(), QStringLiteral("new.txt"));
        // An existing name is refused; both files stay as they were.
        DialogScript script;
        script.answer(IDOK);
        QVERIFY(!list->Edit(list->IndexOfName(QStringLiteral("new.txt")), QStringLiteral("other.txt")));
        QCOMPARE(script.messages().size(), 1);
        QCOMPARE(ReadBytes(root + "/new.txt"), QByteArray("old"));
        QCOMPARE(ReadBytes(root + "/other.txt"), QByteArray("other"));
        QCOMPARE(RowNames(*list), (QStringList{"new.txt", "other.txt"}));
    }

    void newFolderInLabelEdit()
    {
        const QByteArray root = NewTree(QStringLiteral("newfolder"));
        MakeFile(root + "/file");
        auto list = ListOn(root);
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list.get()));
        const int fills = list->FillCount();
        QVERIFY(list->CreateNewFolder(true));
        QVERIFY(IsFolder(root + "/New Folder"));
        QTRY_VERIFY(list->IsEditing());
        QCOMPARE(list->SelectedShellData()->DisplayName(), QStringLiteral("New Folder"));
        // Its own change notification is swallowed: no refill under the edit.
        QTest::qWait(700);
        QVERIFY(list->IsEditing());
        QCOMPARE(list->FillCount(), fills);
        // A second one gets a number.
        QVERIFY(list->CreateNewFolder(false));
        QVERIFY(IsFolder(root + "/New Folder (2)"));
    }

    void unreadableAndVanishingFolders()
    {
        const QByteArray root = NewTree(QStringLiteral("vanish"));
        MakeFolder(root + "/locked");
        MakeFile(root + "/locked/inside");
        MakeFolder(root + "/gone");
        auto list = ListOn(root);
        // A folder that cannot be read shows empty, without a message.
        QFile::setPermissions(DecodeFileName(root + "/locked"), QFileDevice::WriteOwner);
        {
            DialogScript script;
            list->Folder()->SetPath(DecodeFileName(root + "/locked"));
            QCOMPARE(script.asked().size(), 0);
            if (::access((root + "/locked").constData(), R_OK) != 0)
                QCOMPARE(list->ShellModel()->Count(), 0);
        }
        QFile::setPermissions(DecodeFileName(root + "/locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A folder removed before it is entered: reported, the list stays.
        list->Folder()->SetPath(DecodeFileName(root));
        const ItemIdList gone = ParsePath(root + "/gone");
        QVERIFY(!gone.isNull());
        QVERIFY(RemoveTree(root + "/gone"));
        {
            DialogScript script;
            script.answer(IDOK);
            list->Folder()->SetIdList(gone);
            QCOMPARE(script.messages().size(), 1);
            QVERIFY(script.messages().first().contains(QStringLiteral("gone")));
        }
        QCOMPARE(list->CurrentPath(), DecodeFileName(root));
        QCOMPARE(list->Folder()->GetIdList(), list->CurrentFolderIdList());
        // The folder shown is removed: its items go at the next refresh.
        MakeFolder(root + "/shown");
        MakeFile(root + "/shown/f");
        list->Folder()->SetPath(DecodeFileName(root + "/shown"));
        QCOMPARE(list->ShellModel()->Count(), 1);
        QVERIFY(RemoveTree(root + "/shown"));
        list->ResyncList();
        QCOMPARE(list->ShellModel()->Count(), 0);
    }

    void followingChangesOnDisk()
    {
        const QByteArray root = NewTree(QStringLiteral("watch"));
        auto list = ListOn(root);
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list.get()));
        list->View()->setFocus();
        QTRY_VERIFY(list->View()->hasFocus());
        QVERIFY(list->Watcher());
        QElapsedTimer clock;
        clock.start();
        int before = list->ResyncCount();
        QProcess touch;
        touch.start(QStringLiteral("touch"), {DecodeFileName(root + "/made-outside")});
        QVERIFY(touch.waitForFinished());
        QTRY_VERIFY(list->RefreshWaiting() || list->ResyncCount() > before);
        QCOMPARE(list->RefreshInterval(), 400);
        QTRY_COMPARE(RowNames(*list), QStringList{"made-outside"});
        // Without the focus the refresh waits 2000 ms.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!list->isActiveWindow());
        before = list->ResyncCount();
        touch.start(QStringLiteral("touch"), {DecodeFileName(root + "/second")});
        QVERIFY(touch.waitForFinished());
        QTRY_VERIFY(list->RefreshWaiting() || list->ResyncCount() > before);
        QCOMPARE(list->RefreshInterval(), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(list->ShellModel()->Count(), 2, 5000);
        // A burst of fifty changes gives one refresh.
        const int resyncs = list->ResyncCount();
        QProcess burst;
        burst.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cd \"$1\" && for i in $(seq 50); do : > f$i; done"),
                                           QStringLiteral("sh"), DecodeFileName(root)});
        QVERIFY(burst.waitForFinished());
        QTRY_COMPARE_WITH_TIMEOUT(list->ShellModel()->Count(), 52, 8000);
        QTest::qWait(300);
        QCOMPARE(list->ResyncCount(), resyncs + 1);
        // A file that goes is taken out.
        QVERIFY(QFile::remove(DecodeFileName(root + "/second")));
        QTRY_COMPARE_WITH_TIMEOUT(list->ShellModel()->Count(), 51, 8000);
    }

    void dragAndDropBetweenLists()
    {
        ScratchTrash trash;
        const QByteArray a = NewTree(QStringLiteral("dragA"));
        const QByteArray b = NewTree(QStringLiteral("dragB"));
        MakeFile(a + "/one.txt", "one from A");
        MakeFile(a + "/two.txt", "two");
        MakeFile(b + "/one.txt", "one of B");
        auto listA = ListOn(a);
        auto listB = ListOn(b);
        // Ctrl copies A's selection into B's folder.
        Select(*listA, QStringLiteral("two.txt"));
        std::unique_ptr<QMimeData> data(listA->CreateDataObject());
        QCOMPARE(listB->DropAt(data.get(), Background(*listB), MK_CONTROL, 7), quint32(DROPEFFECT_COPY));
        QCOMPARE(ReadBytes(b + "/two.txt"), QByteArray("two"));
        QVERIFY(Exists(a + "/two.txt"));
        QVERIFY(listB->IndexOfName(QStringLiteral("two.txt")) >= 0);
        // Dropping on its own background does nothing.
        QCOMPARE(listA->DragEnterAt(data.get(), Background(*listA), MK_SHIFT, 7), quint32(DROPEFFECT_NONE));
        QCOMPARE(listA->DropAt(data.get(), Background(*listA), MK_SHIFT, 7), quint32(DROPEFFECT_NONE));
        QCOMPARE(Names(a), (QList<QByteArray>{"one.txt", "two.txt"}));
        // A name B holds already is asked about; No leaves both as they were.
        Select(*listA, QStringLiteral("one.txt"));
        data.reset(listA->CreateDataObject());
        {
            DialogScript script;
            script.answer(IDNO);
            listB->DropAt(data.get(), Background(*listB), MK_SHIFT, 7);
            QCOMPARE(script.asked().size(), 1);
        }
        QCOMPARE(ReadBytes(a + "/one.txt"), QByteArray("one from A"));
        QCOMPARE(ReadBytes(b + "/one.txt"), QByteArray("one of B"));
        // Shift moves.
        MakeFile(a + "/three.txt", "three");
        listA->ResyncList();
        Select(*listA, QStringLiteral("three.txt"));
        data.reset(listA->CreateDataObject());
        QCOMPARE(listB->DropAt(data.get(), Background(*listB), MK_SHIFT, 7), quint32(DROPEFFECT_MOVE));
        QVERIFY(!Exists(a + "/three.txt"));
        QCOMPARE(ReadBytes(b + "/three.txt"), QByteArray("three"));
        // A plain address list from another program is taken.
        MakeFile(a + "/four.txt", "four");
        QMimeData plain;
        plain.setData(QStringLiteral("text/uri-list"), EncodeUriList({a + "/four.txt"}));
        QCOMPARE(listB->DragEnterAt(&plain, Background(*listB), MK_CONTROL, 7), quint32(DROPEFFECT_COPY));
        QCOMPARE(listB->DropAt(&plain, Background(*listB), MK_CONTROL, 7), quint32(DROPEFFECT_COPY));
        QCOMPARE(ReadBytes(b + "/four.txt"), QByteArray("four"));
        // A malformed list array alone is refused.
        QMimeData broken;
        broken.setData(QString::fromLatin1(IdListArrayMimeType), QByteArray("\x05\x00\x00\x00\xFF\xFF", 6));
        QCOMPARE(listB->DragEnterAt(&broken, Background(*listB), MK_CONTROL, 7), quint32(DROPEFFECT_NONE));
        QCOMPARE(listB->DropAt(&broken, Background(*listB), MK_CONTROL, 7), quint32(DROPEFFECT_NONE));
        // Dropped on a folder item, the items go into that folder.
        MakeFolder(b + "/into");
        listB->ResyncList();
        const QModelIndex into = listB->ShellModel()->index(listB->IndexOfName(QStringLiteral("into")), 0);
        const QPoint over = listB->ItemRect(into).center();
        QCOMPARE(listB->DropAt(&plain, over, MK_CONTROL, 7), quint32(DROPEFFECT_COPY));
        QCOMPARE(ReadBytes(b + "/into/four.txt"), QByteArray("four"));
    }

    // A refresh asked for while the list takes rows away (a handler of its
    // selection signals that runs the event loop, where the refresh timer
    // fires) comes after it: the rows that go are those that went.
    void aRefreshInsideARefreshWaits()
    {
        const QByteArray root = NewTree(QStringLiteral("nested"));
        for (const char *name : {"a.png", "b.png", "c.png", "d.png"})
            MakeFile(root + '/' + name, name);
        auto list = ListOn(root, DefaultShellListOptions & ~ShellListOptionBit(ptsloDynamicRefresh));
        Select(*list, QStringLiteral("b.png"));
        list->SetItemFocused(list->ShellModel()->index(list->IndexOfName(QStringLiteral("b.png")), 0));
        bool nested = false;
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list.get(), [&] {
            if (!std::exchange(nested, true))
                list->ResyncList();
        });
        QVERIFY(QFile::remove(DecodeFileName(root + "/b.png")));
        list->ResyncList();
        QVERIFY(nested);
        QCOMPARE(RowNames(*list), (QStringList{"a.png", "c.png", "d.png"}));
        // The refresh asked for meanwhile runs next, on its own.
        const int resyncs = list->ResyncCount();
        QTRY_COMPARE(list->ResyncCount(), resyncs + 1);
        QCOMPARE(RowNames(*list), (QStringList{"a.png", "c.png", "d.png"}));
    }

    // A press on an item and a move start a drag in every style of the
    // list; drops on a folder item go into that folder in every style.
    void dragsAndDropsInEveryView_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("large icons") << int(vsIcon);
        QTest::newRow("small icons") << int(vsSmallIcon);
        QTest::newRow("list") << int(vsList);
        QTest::newRow("details") << int(vsReport);
    }

    void dragsAndDropsInEveryView()
    {
        QFETCH(int, style);
        const QByteArray root = NewTree(QStringLiteral("dragview%1").arg(style));
        for (const char *name : {"a.html", "b.html", "c.html"})
            MakeFile(root + '/' + name, name);
        MakeFolder(root + "/sub");
        MakeFile(root + "/payload.txt", "payload");
        auto list = ListOn(root);
        list->SetViewStyle(TViewStyle(style));
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        const auto item = [&list](const char *Name) {
            return list->ShellModel()->index(list->IndexOfName(QLatin1String(Name)), 0);
        };
        // What each drag carries, read from the drag itself as it starts.
        QList<QList<QByteArray>> dragged;
        list->OnStartDrag = [&](QObject *) {
            QList<QByteArray> paths;
            const QList<QDrag *> drags = list->findChildren<QDrag *>();
            if (!drags.isEmpty())
                DroppedPaths(drags.last()->mimeData(), paths);
            dragged << paths;
        };
        // An item not selected: the press selects it and the drag takes it.
        DragItemOut(*list, item("b.html"));
        QCOMPARE(dragged, (QList<QList<QByteArray>>{{root + "/b.html"}}));
        QCOMPARE(list->SelectedItems(), QModelIndexList{item("b.html")});
        // An item of a selection: the drag takes the whole selection.
        Select(*list, QStringLiteral("a.html"));
        list->selectionModel()->select(item("c.html"), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        DragItemOut(*list, item("c.html"));
        QCOMPARE(dragged.size(), 2);
        QCOMPARE(dragged.last(), (QList<QByteArray>{root + "/a.html", root + "/c.html"}));
        // The views take drops in this style; a file dropped on the folder
        // item with Shift moves into it.
        QAbstractItemView *view = list->View();
        QVERIFY(view->viewport()->acceptDrops());
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), EncodeUriList({root + "/payload.txt"}));
        const QPoint at = view->visualRect(item("sub")).center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::MoveAction);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(ReadBytes(root + "/sub/payload.txt"), QByteArray("payload"));
        QVERIFY(!Exists(root + "/payload.txt"));
    }

    // The shell menu of one file or one folder offers Rename, whether asked
    // by a right click or the keyboard; choosing it starts the label edit.
    void contextMenuRenames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mouse");
        QTest::newRow("file, right click") << "page.html" << true;
        QTest::newRow("file, Shift+F10") << "page.html" << false;
        QTest::newRow("folder, right click") << "sub" << true;
        QTest::newRow("folder, Shift+F10") << "sub" << false;
    }

    void contextMenuRenames()
    {
        QFETCH(QString, name);
        QFETCH(bool, mouse);
        const QByteArray root = NewTree(QStringLiteral("menurename"));
        MakeFile(root + "/page.html");
        MakeFolder(root + "/sub");
        auto list = ListOn(root);
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list.get()));
        Select(*list, name);
        const QModelIndex item = list->ShellModel()->index(list->IndexOfName(name), 0);
        list->SetItemFocused(item);
        QAbstractItemView *view = list->View();
        view->setFocus();
        const auto open = [&] {
            if (mouse) {
                const QPoint at = view->visualRect(item).center();
                QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
                QApplication::sendEvent(view->viewport(), &click);
            } else {
                QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
            }
        };
        const QStringList texts = ContextMenuTexts(open, QStringLiteral("Rena&me"));
        QVERIFY2(texts.contains(QStringLiteral("Rena&me")), qPrintable(texts.join(u'|')));
        QTRY_VERIFY(list->IsEditing());
        QCOMPARE(list->ItemFocused(), item);
    }

    void defaultKeys()
    {
        ScratchTrash trash;
        const QByteArray root = NewTree(QStringLiteral("keys"));
        MakeFolder(root + "/in");
        MakeFile(root + "/in/inner");
        MakeFile(root + "/a");
        MakeFile(root + "/b");
        auto list = ListOn(root);
        QWidget *view = list->View();
        // Enter on a folder enters it; Backspace goes back up.
        Select(*list, QStringLiteral("in"));
        list->SetItemFocused(list->ShellModel()->index(list->IndexOfName(QStringLiteral("in")), 0));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(list->CurrentPath(), DecodeFileName(root + "/in"));
        QCOMPARE(RowNames(*list), QStringList{"inner"});
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(list->CurrentPath(), DecodeFileName(root));
        // F5 refills; Ctrl+A selects every item.
        const int fills = list->FillCount();
        QTest::keyClick(view, Qt::Key_F5);
        QCOMPARE(list->FillCount(), fills + 1);
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(list->SelectedItems().size(), 3);
        // Del sends the selection to the trash once asked.
        Select(*list, QStringLiteral("b"));
        DialogScript script;
        script.answer(IDYES);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(script.messages().size(), 1);
        QCOMPARE(trash.Taken, QList<QByteArray>{root + "/b"});
        QCOMPARE(RowNames(*list), (QStringList{"in", "a"}));
        // With the folder fixed, neither Enter nor Backspace moves it.
        list->SetOptions(list->Options() | ShellListOptionBit(ptsloDontChangeFolder));
        Select(*list, QStringLiteral("in"));
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(list->CurrentPath(), DecodeFileName(root));
    }

    void enterInADialog()
    {
        const QByteArray root = NewTree(QStringLiteral("dialogkeys"));
        MakeFolder(root + "/sub");
        MakeFile(root + "/page.html");
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *list = new TShellList(&dialog);
        list->SetViewStyle(vsReport);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        layout->addWidget(list);
        layout->addWidget(ok);
        int clicks = 0;
        connect(ok, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        list->Folder()->SetPath(DecodeFileName(root));
        dialog.show();
        bool opened = false;
        list->OnDblClickOpen = [&opened](QObject *, bool &Handled) {
            opened = true;
            Handled = true;
        };
        // A file: the dialog's default button takes Enter.
        const QModelIndex page = list->ShellModel()->index(list->IndexOfName(QStringLiteral("page.html")), 0);
        list->SetItemFocused(page);
        list->selectionModel()->select(page, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(list->View(), Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QVERIFY(!opened);
        QCOMPARE(list->CurrentPath(), DecodeFileName(root));
        // A folder: the list keeps it and enters the folder.
        const QModelIndex sub = list->ShellModel()->index(list->IndexOfName(QStringLiteral("sub")), 0);
        list->SetItemFocused(sub);
        list->selectionModel()->select(sub, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(list->View(), Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QCOMPARE(list->CurrentPath(), DecodeFileName(root + "/sub"));
    }

    void newItemsTakeTheirPlace_data()
    {
        QTest::addColumn<int>("column"); // the sort, as SetSortColumn takes it
        QTest::newRow("by name") << 1;
        QTest::newRow("by size, descending") << -2;
        QTest::newRow("by type") << 3;
    }
    void newItemsTakeTheirPlace()
    {
        QFETCH(int, column);
        const QByteArray root = NewTree(QStringLiteral("inplace"));
        MakeFolder(root + "/sub");
        for (const char *name : {"b.txt", "d.png", "f.htm"})
            MakeFile(root + '/' + name, QByteArray(int(qstrlen(name)) * 7, 'x'));
        auto list = ListOn(root, DefaultShellListOptions & ~ShellListOptionBit(ptsloDynamicRefresh));
        list->SetSortColumn(column);
        // Items come and go on the disk: the refresh puts each new one where
        // the sort wants it, not at the end.
        MakeFile(root + "/a.htm", QByteArray(300, 'a'));
        MakeFile(root + "/zz.txt", QByteArray(1, 'z'));
        MakeFile(root + "/c.gif", QByteArray(40, 'c'));
        MakeFolder(root + "/Asub");
        QVERIFY(QFile::remove(DecodeFileName(root + "/d.png")));
        list->ResyncList();
        QCOMPARE(list->ShellModel()->Count(), 7);
        // The order is the one the folder's own comparison gives, pair by pair.
        for (int r = 1; r < list->ShellModel()->Count(); ++r) {
            int order = 0;
            QVERIFY(list->CurrentFolder().CompareIDs(qAbs(column) - 1, list->ItemShellData(r - 1)->RelativeIdList(),
                                                      list->ItemShellData(r)->RelativeIdList(), order));
            QVERIFY2(column > 0 ? order < 0 : order > 0,
                     qPrintable(RowNames(*list).join(u',')));
        }
        // And a full sort keeps it.
        const QStringList shown = RowNames(*list);
        list->SetSortColumn(column);
        QCOMPARE(RowNames(*list), shown);
    }

    void longFillGoesOnInSteps()
    {
        // Every fill goes on in steps after its first item (the pace of a
        // large folder, whatever the machine's speed).
        TShCustomShellList::SetFillPace(1, 0, 0);
        const auto restore = qScopeGuard([] { TShCustomShellList::SetFillPace(-1, -1, -1); });
        const QByteArray many = NewTree(QStringLiteral("many"));
        const QByteArray few = NewTree(QStringLiteral("few"));
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            const QByteArray name = "f" + QByteArray::number(100 + i) + ".htm";
            MakeFile(many + '/' + name);
            names << QString::fromLatin1(name);
        }
        MakeFile(few + "/only.htm");
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *list = new TShellList(&dialog);
        list->SetViewStyle(vsReport);
        layout->addWidget(list);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The items show as they come, each in its place, and all at the end.
        list->Folder()->SetPath(DecodeFileName(many));
        QVERIFY(list->Filling());
        QVERIFY(list->ShellModel()->Count() < 40);
        QTRY_VERIFY(!list->Filling());
        QCOMPARE(RowNames(*list), names);
        // Esc stops a fill (what it found stays) and leaves the dialog open.
        list->FillList();
        QVERIFY(list->Filling());
        QCoreApplication::postEvent(list->View(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QTRY_VERIFY(!list->Filling());
        const int kept = list->ShellModel()->Count();
        QVERIFY(kept >= 1 && kept < 40);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        // A refresh after a stopped fill brings no items it did not reach; F5 does.
        list->ResyncList();
        QCOMPARE(list->ShellModel()->Count(), kept);
        QTest::keyClick(list->View(), Qt::Key_F5);
        list->FinishFill();
        QCOMPARE(RowNames(*list), names);
        // Another folder takes a fill's place: nothing of the first comes after.
        list->FillList();
        QVERIFY(list->Filling());
        list->Folder()->SetPath(DecodeFileName(few));
        list->FinishFill();
        QCOMPARE(RowNames(*list), QStringList{"only.htm"});
        QTest::qWait(50);
        QCOMPARE(RowNames(*list), QStringList{"only.htm"});
        QCOMPARE(list->CurrentPath(), DecodeFileName(few));
    }

    void dragsNearTheEdgeScroll()
    {
        const QByteArray root = NewTree(QStringLiteral("autoscroll"));
        for (int i = 0; i < 200; ++i)
            MakeFile(root + "/f" + QByteArray::number(1000 + i));
        auto list = ListOn(root);
        list->resize(300, 200);
        QTRY_VERIFY(list->ReportView()->verticalScrollBar()->maximum() > 0);
        QAbstractItemView *view = list->View();
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), EncodeUriList({root + "/f1000"}));
        const QPoint bottom(view->viewport()->width() / 2, view->viewport()->height() - 5);
        QDragEnterEvent enter(bottom, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QTest::qWait(150);
        QDragMoveEvent move(bottom, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QVERIFY(view->verticalScrollBar()->value() > 0);
        // Away from the edges nothing moves.
        const int at = view->verticalScrollBar()->value();
        QTest::qWait(150);
        QDragMoveEvent middle(view->viewport()->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &middle);
        QCOMPARE(view->verticalScrollBar()->value(), at);
        QDragLeaveEvent leave;
        QApplication::sendEvent(view->viewport(), &leave);
    }

    void columnWidths()
    {
        const QByteArray root = NewTree(QStringLiteral("columns"));
        auto list = ListOn(root);
        QCOMPARE(list->Header()->sectionSize(0), 200);
        QCOMPARE(list->Header()->sectionSize(1), 60);
        QCOMPARE(list->Header()->sectionSize(2), 100);
        QCOMPARE(list->Header()->sectionSize(3), 120);
        // A width the user changed carries over to the next list.
        list->Header()->resizeSection(0, 321);
        list.reset();
        auto next = ListOn(root);
        QCOMPARE(next->Header()->sectionSize(0), 321);
        next.reset();
        // A stored "DirectoryCols" of 8 bytes sets the four widths (and,
        // being new, wins over the carried widths); one of 24 is ignored.
        const QString store = TRegIniFile::StorageFile(QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion"));
        const auto storeCols = [&store](const QByteArray &Bytes) {
            QSettings settings(store, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Explorer/DirectoryCols"), Bytes);
        };
        storeCols(QByteArray("\x96\x00\x46\x00\x5A\x00\x6E\x00", 8));
        auto stored = ListOn(root);
        QCOMPARE(stored->Header()->sectionSize(0), 150);
        QCOMPARE(stored->Header()->sectionSize(1), 70);
        QCOMPARE(stored->Header()->sectionSize(2), 90);
        QCOMPARE(stored->Header()->sectionSize(3), 110);
        stored.reset();
        storeCols(QByteArray(24, '\x01'));
        auto tooLong = ListOn(root);
        QCOMPARE(tooLong->Header()->sectionSize(0), 200);
        QCOMPARE(tooLong->Header()->sectionSize(3), 120);
        tooLong.reset();
        QFile::remove(store);
    }
};

TAVRION_TEST_MAIN(TestShellList)
#include "tst_shelllist.moc"
