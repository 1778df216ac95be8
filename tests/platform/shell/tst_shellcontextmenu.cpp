// The shell's context menu of items (its verbs, cut, copy and paste through
// the clipboard, delete, properties) and the drop target of a folder.

#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "platform/Dialogs.h"
#include "platform/ShellLaunch.h"
#include "platform/shell/ShellContextMenu.h"
#include "platform/shell/ShellDataTransfer.h"
#include "platform/shell/ShellProperties.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

using namespace platform;
using namespace platform::shell;
using namespace shelltest;

namespace {
// Binds the folder at a path that must already exist. QVERIFY cannot be used here, since it
// returns without a value on failure, so a failed bind ends the whole run instead of handing back
// an unbound folder.
ShellFolder FolderOf(const QByteArray &Path)
{
    ShellFolder f;
    if (!ShellFolder::Bind(ParsePath(Path), f))
        qFatal("cannot bind %s", Path.constData());
    return f;
}

// Gives the id list of a name inside the folder. The result of ParseDisplayName is not looked at,
// so the item has to be made on disk before this is called. DecodeFileName carries names that are
// not UTF-8 as well, which the clipboard test relies on.
ItemIdList ItemOf(const ShellFolder &Folder, const QByteArray &Name)
{
    ItemIdList item;
    Folder.ParseDisplayName(DecodeFileName(Name), item);
    return item;
}

// Lists the verbs a menu offers, in menu order, so comparing the list checks the order too. The
// menu is filled with ids from 50 on, and an action's data holds 50 plus its verb; taking 50 off
// again gives the number GetCommandString expects. Separators carry no command and are passed
// over.
QStringList Offered(ShellContextMenu &Menu)
{
    QMenu menu;
    Menu.QueryContextMenu(&menu, 50, 32767, CMF_EXPLORE);
    QStringList verbs;
    for (QAction *a : menu.actions()) {
        if (!a->isSeparator())
            verbs << Menu.GetCommandString(a->data().toInt() - 50);
    }
    return verbs;
}
} // namespace

// Takes the path a folder view would take: bind a scratch folder, parse names into items, get
// their context menu or drop target, invoke a verb or drop, then look at the files, the clipboard
// and the questions asked. Questions are answered by a DialogScript, whose answers are queued
// before the call that asks. The clipboard and the launch hook outlive a single test, so they are
// reset after each one.
class TestShellContextMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, failed ones too. The launch
    // hook captures a local variable by reference, so it must not outlive its test, and clipboard
    // contents left behind would enable the Paste that copyAndPaste expects to find disabled.
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        SetShellExecuteHook(nullptr);
    }

    void offeredVerbs_data()
    {
        QTest::addColumn<QList<QByteArray>>("items");
        QTest::addColumn<bool>("handlers");
        QTest::addColumn<QStringList>("verbs");
        // Shared by the first and the last row: two items offer the same verbs as one file without
        // handlers, even when one of the two is a folder and both handlers are set.
        const QStringList file{"open", "cut", "copy", "delete", "properties"};
        QTest::newRow("a file") << QList<QByteArray>{"page.htm"} << false << file;
        // Both handlers are set in this row, yet only rename is added: newfolder needs a folder as
        // the item.
        QTest::newRow("a file, renamed by its control")
            << QList<QByteArray>{"page.htm"} << true
            << QStringList{"open", "cut", "copy", "delete", "rename", "properties"};
        QTest::newRow("a folder") << QList<QByteArray>{"folder"} << true
                                  << QStringList{"open", "cut", "copy", "paste", "delete", "rename", "newfolder",
                                                 "properties"};
        QTest::newRow("two items") << QList<QByteArray>{"page.htm", "folder"} << true << file;
    }
    void offeredVerbs()
    {
        QFETCH(QList<QByteArray>, items);
        QFETCH(bool, handlers);
        QFETCH(QStringList, verbs);
        const QByteArray root = NewTree(QStringLiteral("verbs"));
        MakeFile(root + "/page.htm");
        MakeFolder(root + "/folder");
        const ShellFolder folder = FolderOf(root);
        QList<ItemIdList> lists;
        for (const QByteArray &i : items)
            lists << ItemOf(folder, i);
        auto menu = folder.GetContextMenu(lists);
        if (handlers) {
            // The handlers do nothing, because their presence alone makes the menu offer these
            // verbs.
            menu->SetVerbHandler(VerbRename, [] {});
            menu->SetVerbHandler(VerbNewFolder, [] {});
        }
        QCOMPARE(Offered(*menu), verbs);
        QCOMPARE(menu->DefaultCommand(), int(VerbOpen));
        // A number that stands for no verb must be refused with false.
        QVERIFY(!menu->InvokeCommand(nullptr, VerbCount));
    }

    void placesOutsideTheFileSystem()
    {
        ScratchPlaces places;
        // Computer: only its properties.
        auto computer = ShellFolder::Desktop().GetContextMenu({SpecialFolderIdList(CSIDL_DRIVES)});
        QCOMPARE(Offered(*computer), QStringList{"properties"});
        // With no open verb there is no default command, which is reported as -1.
        QCOMPARE(computer->DefaultCommand(), -1);
        // The desktop itself takes pastes into its folder.
        auto desktop = ShellFolder::Desktop().GetContextMenu({});
        // An empty item list asks for the menu of the folder itself.
        QCOMPARE(Offered(*desktop), (QStringList{"paste", "properties"}));
        QCOMPARE(desktop->Paths(), QList<QByteArray>{places.Desktop});
        // A folder's own menu is its menu as an item of its parent.
        const QByteArray root = NewTree(QStringLiteral("own"));
        auto own = FolderOf(root).GetContextMenu({});
        QCOMPARE(own->Paths(), QList<QByteArray>{root});
        QVERIFY(own->IsOffered(VerbPaste));
    }

    void openHandsItemsToTheDesktop()
    {
        const QByteArray root = NewTree(QStringLiteral("open"));
        MakeFile(root + "/page.htm");
        QList<ShellRequest> seen;
        // The hook takes the place of a real launch and keeps the request. By the convention of
        // ShellExecute a result above 32 means success, so 42 makes InvokeCommand return true.
        SetShellExecuteHook([&seen](const ShellRequest &R) {
            seen << R;
            return 42;
        });
        const ShellFolder folder = FolderOf(root);
        auto menu = folder.GetContextMenu({ItemOf(folder, "page.htm")});
        QVERIFY(menu->InvokeCommand(nullptr, VerbOpen));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(EncodeFileName(seen.first().file), root + "/page.htm");
        // The directory handed over is the folder that holds the item, not the item's own path.
        QCOMPARE(EncodeFileName(seen.first().directory), root);
    }

    void copyAndPaste()
    {
        const QByteArray root = NewTree(QStringLiteral("clipboard"));
        MakeFolder(root + "/from");
        MakeFolder(root + "/to");
        // The byte ff is not valid UTF-8. Finding the same name in the target later shows that the
        // clipboard carried the raw bytes.
        MakeFile(root + "/from/a \xff.htm", "a");
        MakeFile(root + "/from/b.htm", "b");
        const ShellFolder from = FolderOf(root + "/from");
        const ShellFolder top = FolderOf(root);
        // This menu is made while the clipboard is empty and pastes after the copy, so it must
        // look at the clipboard when it is used, not when it is made.
        auto target = top.GetContextMenu({ItemOf(top, "to")});
        {
            QMenu menu;
            target->QueryContextMenu(&menu, 50, 32767, CMF_EXPLORE);
            QAction *paste = nullptr;
            // The action is found by its id, 50 plus the verb; the conditional keeps a match while
            // the loop runs on. Paste has to be in the menu even when it is disabled.
            for (QAction *a : menu.actions())
                paste = a->data().toInt() == 50 + VerbPaste ? a : paste;
            QVERIFY(paste);
            QVERIFY(!paste->isEnabled()); // nothing to paste yet
        }
        auto source = from.GetContextMenu({ItemOf(from, "a \xff.htm"), ItemOf(from, "b.htm")});
        QVERIFY(source->InvokeCommand(nullptr, VerbCopy));
        // The clipboard owns this object and may delete it when its contents change, so the
        // pointer is not used again after the paste.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(QLatin1String(IdListArrayMimeType)));
        // The plain text has one path per line, with CR LF between them and none at the end. Text
        // cannot hold the raw byte ff, so it shows U+FFFD there, and the true name has to travel
        // in another format.
        QCOMPARE(data->text(), QStringLiteral("%1/a \uFFFD.htm\r\n%1/b.htm").arg(DecodeFileName(root + "/from")));
        // The first line of this format names the operation and the file URIs follow; a cut puts
        // "cut" there instead.
        QVERIFY(data->data(QLatin1String(GnomeCopiedFilesMimeType)).startsWith("copy\nfile://"));
        DialogScript script;
        QVERIFY(target->InvokeCommand(nullptr, VerbPaste));
        QCOMPARE(Names(root + "/to"), (QList<QByteArray>{"a \xff.htm", "b.htm"}));
        QCOMPARE(Names(root + "/from"), (QList<QByteArray>{"a \xff.htm", "b.htm"}));
        // Pasting again asks before each name is replaced.
        script.answer(IDNO).answer(IDNO);
        // Both names are refused, so nothing is pasted and the result is false.
        QVERIFY(!target->InvokeCommand(nullptr, VerbPaste));
        // The script was already in place for the first paste, so a count of two also shows that
        // the first one asked nothing.
        QCOMPARE(script.messages().size(), 2);
        // Copied items stay on the clipboard for another paste, unlike cut ones.
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(IdListArrayMimeType)));
    }

    void cutAndPasteMoves()
    {
        const QByteArray root = NewTree(QStringLiteral("cut"));
        MakeFolder(root + "/from");
        MakeFolder(root + "/to");
        MakeFile(root + "/from/page.htm", "page");
        const ShellFolder from = FolderOf(root + "/from");
        const ShellFolder top = FolderOf(root);
        // The source menu is gone at the end of this statement, so what was cut, and that it was a
        // cut, must live on in the clipboard alone.
        QVERIFY(from.GetContextMenu({ItemOf(from, "page.htm")})->InvokeCommand(nullptr, VerbCut));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->data(QLatin1String(GnomeCopiedFilesMimeType)).startsWith("cut\n"));
        DialogScript script;
        QVERIFY(top.GetContextMenu({ItemOf(top, "to")})->InvokeCommand(nullptr, VerbPaste));
        QVERIFY(!Exists(root + "/from/page.htm"));
        QCOMPARE(ReadBytes(root + "/to/page.htm"), QByteArray("page"));
        // Once moved, the items no longer lie where the clipboard says, so their id list must be
        // gone. An empty clipboard may give a null pointer, which is why that is tested first.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()
                     || !QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(IdListArrayMimeType)));
    }

    void pastingWhatAnotherProgramCopied()
    {
        const QByteArray root = NewTree(QStringLiteral("foreign"));
        MakeFolder(root + "/to");
        MakeFile(root + "/x y.txt", "x");
        // Not deleted here, since setMimeData hands the object over to the clipboard.
        auto *data = new QMimeData;
        // There is no id list in this data, so the paste has to work from the URI. The %20 must be
        // decoded, or a file named x y.txt would not be found.
        data->setData(QStringLiteral("text/uri-list"), "file://" + root + "/x%20y.txt\r\n");
        QGuiApplication::clipboard()->setMimeData(data);
        const ShellFolder top = FolderOf(root);
        DialogScript script;
        QVERIFY(top.GetContextMenu({ItemOf(top, "to")})->InvokeCommand(nullptr, VerbPaste));
        QCOMPARE(ReadBytes(root + "/to/x y.txt"), QByteArray("x"));
    }

    void deleteAsksThenUsesTheTrash()
    {
        const QByteArray root = NewTree(QStringLiteral("delete"));
        MakeFile(root + "/page.htm");
        const ShellFolder folder = FolderOf(root);
        // Must be in place before the verb runs; it records in Taken what is handed to the trash.
        ScratchTrash bin;
        DialogScript script;
        // Answers are used in the order they are queued: No for the first delete, Yes for the
        // second, both asked by the same menu object.
        script.answer(IDNO).answer(IDYES);
        auto menu = folder.GetContextMenu({ItemOf(folder, "page.htm")});
        QVERIFY(!menu->InvokeCommand(nullptr, VerbDelete));
        QVERIFY(Exists(root + "/page.htm"));
        QVERIFY(menu->InvokeCommand(nullptr, VerbDelete));
        QVERIFY(!Exists(root + "/page.htm"));
        // One entry after two calls shows that the refused delete handed nothing over.
        QCOMPARE(bin.Taken.size(), 1);
    }

    void properties()
    {
        const QByteArray root = NewTree(QStringLiteral("properties"));
        MakeFile(root + "/page.htm", QByteArray(1536, 'x'));
        // The leading dot makes the link hidden. The link's own size would be the length of the
        // path it holds, so the 1,536 bytes expected below are those of the file it points to.
        MakeLink(root + "/page.htm", root + "/.link.htm");
        const ShellFolder folder = FolderOf(root);
        DialogScript script;
        QString name, size, link;
        bool hidden = false;
        // The dialog can be read only while it is up, so its values are copied into locals and
        // compared afterwards. A failing QCOMPARE could not leave this lambda either, as it
        // returns a result.
        script.modal([&](QDialog *D) {
            auto *dlg = qobject_cast<TShellPropertiesDlg *>(D);
            name = dlg->NameEdit->text();
            size = dlg->SizeValue->text();
            link = dlg->LinkValue->text();
            hidden = dlg->HiddenCheck->isChecked();
            return int(mrOk);
        });
        QVERIFY(folder.GetContextMenu({ItemOf(folder, ".link.htm")})->InvokeCommand(nullptr, VerbProperties));
        QCOMPARE(script.asked().first().kind, DialogRequest::Modal);
        QCOMPARE(script.asked().first().caption, QStringLiteral(".link.htm Properties"));
        QCOMPARE(name, QStringLiteral(".link.htm"));
        QVERIFY2(size.contains(QStringLiteral("1,536 bytes")), qPrintable(size));
        QCOMPARE(EncodeFileName(link), root + "/page.htm");
        QVERIFY(hidden);
    }

    void trackingAMenuGivesTheChosenId()
    {
        const QByteArray root = NewTree(QStringLiteral("track"));
        MakeFile(root + "/page.htm");
        const ShellFolder folder = FolderOf(root);
        auto cm = folder.GetContextMenu({ItemOf(folder, "page.htm")});
        QMenu menu;
        cm->QueryContextMenu(&menu, 50, 32767, CMF_EXPLORE);
        // TrackPopupMenu blocks until the menu closes, so the key press is queued beforehand; the
        // timer fires once the menu's event loop runs.
        QTimer::singleShot(0, &menu, [&menu] {
            for (QAction *a : menu.actions()) {
                if (a->data().toInt() == 50 + VerbCopy)
                    menu.setActiveAction(a);
            }
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        QCOMPARE(TrackPopupMenu(&menu, QPoint(10, 10)), 50 + VerbCopy);
        // Closing the menu without a choice gives 0, so 0 cannot serve as the id of a command.
        QTimer::singleShot(0, &menu, [&menu] { menu.close(); });
        QCOMPARE(TrackPopupMenu(&menu, QPoint(10, 10)), 0);
    }

    void dropEffects_data()
    {
        QTest::addColumn<quint32>("keys");
        QTest::addColumn<quint32>("allowed");
        QTest::addColumn<bool>("sameVolume");
        QTest::addColumn<quint32>("effect");
        const quint32 all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        // Without keys the volumes decide: a move within one volume, a copy between two. The Ctrl
        // and Shift rows below use the volume setting whose default differs from the key's effect,
        // so the key must have made the choice.
        QTest::newRow("plain, one volume") << quint32(MK_LBUTTON) << all << true << quint32(DROPEFFECT_MOVE);
        QTest::newRow("plain, two volumes") << quint32(MK_LBUTTON) << all << false << quint32(DROPEFFECT_COPY);
        QTest::newRow("ctrl") << quint32(MK_CONTROL) << all << true << quint32(DROPEFFECT_COPY);
        QTest::newRow("shift") << quint32(MK_SHIFT) << all << false << quint32(DROPEFFECT_MOVE);
        QTest::newRow("ctrl+shift") << quint32(MK_CONTROL | MK_SHIFT) << all << true << quint32(DROPEFFECT_LINK);
        QTest::newRow("alt") << quint32(MK_ALT) << all << true << quint32(DROPEFFECT_LINK);
        // One volume would give a move, but the source does not allow it, so copy comes next.
        QTest::newRow("move not allowed") << quint32(0) << quint32(DROPEFFECT_COPY | DROPEFFECT_LINK) << true
                                          << quint32(DROPEFFECT_COPY);
        // Ctrl asks for a copy; as the source allows nothing but a link, the link is taken instead
        // of refusing the drop.
        QTest::newRow("only link") << quint32(MK_CONTROL) << quint32(DROPEFFECT_LINK) << true
                                   << quint32(DROPEFFECT_LINK);
        QTest::newRow("nothing allowed") << quint32(0) << quint32(0) << true << quint32(DROPEFFECT_NONE);
    }
    void dropEffects()
    {
        QFETCH(quint32, keys);
        QFETCH(quint32, allowed);
        QFETCH(bool, sameVolume);
        QFETCH(quint32, effect);
        QCOMPARE(ChooseDropEffect(keys, allowed, sameVolume), effect);
    }

    void dropTarget()
    {
        const QByteArray root = NewTree(QStringLiteral("drop"));
        MakeFolder(root + "/from");
        MakeFolder(root + "/to");
        MakeFile(root + "/from/page.htm", "page");
        const ShellFolder from = FolderOf(root + "/from");
        const ShellFolder top = FolderOf(root);
        // Unlike data given to the clipboard, this object stays with the caller, and it must
        // outlive the drag calls that use it.
        std::unique_ptr<QMimeData> data(MakeShellMimeData(from.IdList(), {ItemOf(from, "page.htm")}));
        const quint32 all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

        // Files take no drops; folders do.
        QVERIFY(!from.GetDropTarget(ItemOf(from, "page.htm")));
        // Computer has no folder in the file system to drop into, so there is no target at all.
        QVERIFY(!ShellFolder::Desktop().GetDropTarget(SpecialFolderIdList(CSIDL_DRIVES)));
        auto own = top.GetDropTarget(ItemOf(top, "from"));
        auto other = top.GetDropTarget(ItemOf(top, "to"));
        QVERIFY(own && other);
        // Dropping items where they already lie does nothing.
        QCOMPARE(own->DragEnter(data.get(), MK_LBUTTON, QPoint(), all), quint32(DROPEFFECT_NONE));
        // Even with Ctrl held no second copy of page.htm is made beside the first.
        QCOMPARE(own->Drop(nullptr, data.get(), MK_LBUTTON | MK_CONTROL, QPoint(), all), quint32(DROPEFFECT_NONE));
        // A folder over itself does nothing either.
        std::unique_ptr<QMimeData> folderData(MakeShellMimeData(top.IdList(), {ItemOf(top, "from")}));
        QCOMPARE(own->DragEnter(folderData.get(), MK_LBUTTON, QPoint(), all), quint32(DROPEFFECT_NONE));
        // Elsewhere the keys choose.
        QCOMPARE(other->DragEnter(data.get(), MK_LBUTTON, QPoint(), all), quint32(DROPEFFECT_MOVE));
        // DragOver is not given the data, so the target answers from what DragEnter was given.
        // After DragLeave that is forgotten, and the next DragOver gives no effect.
        QCOMPARE(other->DragOver(MK_LBUTTON | MK_CONTROL, QPoint(), all), quint32(DROPEFFECT_COPY));
        other->DragLeave();
        QCOMPARE(other->DragOver(MK_LBUTTON, QPoint(), all), quint32(DROPEFFECT_NONE));
        DialogScript script;
        // Drop brings its own data and keys, so it works here without a new DragEnter after
        // DragLeave. It returns the effect that was carried out.
        QCOMPARE(other->Drop(nullptr, data.get(), MK_LBUTTON | MK_CONTROL, QPoint(), all), quint32(DROPEFFECT_COPY));
        QCOMPARE(ReadBytes(root + "/to/page.htm"), QByteArray("page"));
        QVERIFY(Exists(root + "/from/page.htm"));
        // A link; then asked about the name it would replace, No does nothing.
        script.answer(IDNO);
        QCOMPARE(other->Drop(nullptr, data.get(), MK_LBUTTON | MK_CONTROL | MK_SHIFT, QPoint(), all),
                 quint32(DROPEFFECT_NONE));
        QCOMPARE(ReadBytes(root + "/to/page.htm"), QByteArray("page"));
        // Data with nothing readable is refused.
        QMimeData junk;
        junk.setData(QLatin1String(IdListArrayMimeType), "\x01\x00\x00\x00garbage");
        QCOMPARE(other->DragEnter(&junk, MK_LBUTTON, QPoint(), all), quint32(DROPEFFECT_NONE));
        QCOMPARE(script.unexpected(), 0);
    }
};

TAVRION_TEST_MAIN(TestShellContextMenu)
#include "tst_shellcontextmenu.moc"
