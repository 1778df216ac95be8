// The program's own file dialog driven as a user drives it, on a folder of
// odd names made here: bytes that are not UTF-8, a backslash, a new line,
// links (one of them broken). Files are opened and saved back under their
// own names; typed names and paths open in one step or are said not to
// exist; Delete sends items to the trash of an account that has none yet;
// a first start opens the dialog in the home folder; the status bar and the
// order follow the folder; a long fill leaves the window answering.

#include "EditorSupport.h"
#include "FileDialogSupport.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "controls/ImageTabs.h"
#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "platform/shell/ShellNamespace.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

using namespace platform;
using namespace platform::shell;
using namespace shelltest;
using namespace testsupport;

namespace {

// The folder of odd names.
QByteArray OddFolder()
{
    const QByteArray root = NewTree(QStringLiteral("odd"));
    MakeFile(root + "/caf\xe9.htm", "<p>caf\xe9</p>\r\n"); // its text Windows-1252 too
    MakeFile(root + "/back\\slash.htm", "<p>back</p>\r\n");
    MakeFile(root + "/new\nline.htm", "<p>new</p>\r\n");
    MakeFile(root + "/plain.htm", "<p>plain</p>\r\n");
    MakeLink("plain.htm", root + "/link.htm");
    MakeLink("gone.htm", root + "/broken.htm");
    MakeFolder(root + "/sub");
    MakeFile(root + "/sub/inner.htm", "<p>inner</p>\r\n");
    return root;
}

// The row of the item whose name has exactly these bytes; -1 when none.
int RowOf(TFileManFrm *Form, const QByteArray &Name)
{
    TShellList *list = Form->FilesListView;
    for (int r = 0; r < list->ShellModel()->Count(); ++r) {
        if (EncodeFileName(list->ItemShellData(r)->FileName()) == Name)
            return r;
    }
    return -1;
}

// A click on the item Name in the list (shown in details).
void ClickItem(TFileManFrm *Form, const QByteArray &Name)
{
    Form->ViewStyleClick(3);
    const int row = RowOf(Form, Name);
    QVERIFY2(row >= 0, Name.constData());
    auto *view = static_cast<QTreeView *>(Form->FilesListView->View());
    const QRect rect = view->visualRect(Form->FilesListView->ShellModel()->index(row, 0));
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCOMPARE(Form->SelectedRows(), QList<int>{row});
}

// The dialog as a user works it: shown, in Folder with every file listed,
// then Work; gives the dialog's result.
std::function<int(QDialog *)> InDialog(const QByteArray &Folder, const std::function<void(TFileManFrm *)> &Work)
{
    return [Folder, Work](QDialog *Dialog) {
        auto *form = static_cast<TFileManFrm *>(Dialog);
        form->show();
        form->FolderCombo->Folder()->SetPath(DecodeFileName(Folder));
        form->FileTypeCombo->setCurrentIndex(form->FileTypeCombo->count() - 1); // all files
        form->FileTypeComboChange(form->FileTypeCombo);
        Work(form);
        const int result = form->result();
        form->hide();
        return result;
    };
}

QString Missing(const QString &Path)
{
    return u'[' + Path + QStringLiteral("] does not exist or its access is protected .");
}

} // namespace

class TestFileManNames : public MainWindowTest
{
    Q_OBJECT

private slots:
    void oddNamesOpenAndSaveBack_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("written"); // the file after a letter typed and Ctrl+S
        QTest::addColumn<QString>("tab");
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9.htm") << QByteArray("x<p>caf\xe9</p>\r\n")
                                   << QStringLiteral("caf") + QChar(0xDCE9);
        QTest::newRow("a backslash") << QByteArray("back\\slash.htm") << QByteArray("x<p>back</p>\r\n")
                                     << QStringLiteral("back\\sla~");
        QTest::newRow("a new line") << QByteArray("new\nline.htm") << QByteArray("x<p>new</p>\r\n")
                                    << QStringLiteral("new\nline");
        QTest::newRow("a link") << QByteArray("link.htm") << QByteArray("x<p>plain</p>\r\n") << QStringLiteral("link");
    }
    void oddNamesOpenAndSaveBack()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, written);
        QFETCH(QString, tab);
        const QByteArray folder = OddFolder();
        const QByteArray old = ReadBytes(folder + '/' + name);
        QList<QByteArray> after = Names(folder);
        after << name.left(name.lastIndexOf('.')) + ".bak";
        std::sort(after.begin(), after.end());
        f->MakeBackup = true;
        DialogScript script;
        script.modal(InDialog(folder, [&](TFileManFrm *Form) {
            ClickItem(Form, name);
            QTest::mouseClick(Form->OKBtn, Qt::LeftButton);
        }));
        f->FileOpenItemClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList());
        TMDIChild *child = f->ActiveMDIChild();
        QVERIFY(child);
        // The document keeps the name's own bytes: its folder is entered, it
        // is not modified, its tab shows its name.
        QCOMPARE(EncodeFileName(child->Caption()), folder + '/' + name);
        QVERIFY(!child->Memo1->Modified());
        QCOMPARE(f->TabSet2->tabText(child->Tag), tab);
        QCOMPARE(QDir::currentPath(), DecodeFileName(folder));
        QCOMPARE(EncodeFileName(f->LastFolder), folder);
        // Saved back under the same name, without a question, the old text
        // its backup: nothing else new in the folder, a link still a link.
        child->Memo1->SetSelStart(0);
        Type(child, QStringLiteral("x"));
        f->FileSaveItemClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList());
        QVERIFY(!child->Memo1->Modified());
        QCOMPARE(ReadBytes(folder + '/' + name), written);
        QCOMPARE(ReadBytes(folder + '/' + name.left(name.lastIndexOf('.')) + ".bak"), old);
        testsupport::PreviewPagesWritten(f);
        QList<QByteArray> names = Names(folder);
        names.removeAll("wexp0001.htm"); // the preview's page, written beside the document
        QCOMPARE(names, after);
        struct stat st;
        QCOMPARE(::lstat((folder + "/link.htm").constData(), &st), 0);
        QVERIFY(S_ISLNK(st.st_mode));
    }

    void typedNamesThatNameNothingAreSaidToBeMissing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");  // "~" stands for the folder
        QTest::addColumn<QString>("shown");  // the path in the message
        QTest::addColumn<bool>("enter");     // Enter in the name box, else Open
        for (const bool enter : {false, true}) {
            const char *how = enter ? "Enter" : "Open";
            QTest::addRow("%s: a name", how) << 0 << "nothere.htm" << "~/nothere.htm" << enter;
            QTest::addRow("%s: a broken link", how) << 0 << "broken.htm" << "~/broken.htm" << enter;
            QTest::addRow("%s: a full path", how) << 1 << "~/sub/nothere.htm" << "~/sub/nothere.htm" << enter;
            QTest::addRow("%s: a path from the folder", how) << 9 << "sub/nothere.htm" << "~/sub/nothere.htm" << enter;
            QTest::addRow("%s: a missing folder", how) << 5 << "~/nowhere/x.gif" << "~/nowhere/x.gif" << enter;
        }
    }
    void typedNamesThatNameNothingAreSaidToBeMissing()
    {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, enter);
        const QString folder = DecodeFileName(OddFolder());
        TFileManFrm form(nullptr, quint8(mode), folder, folder);
        form.show();
        form.FileTypeCombo->setCurrentIndex(form.FileTypeCombo->count() - 1); // all files
        form.FileTypeComboChange(form.FileTypeCombo);
        form.FilesListView->FinishFill();
        const int listed = form.FilesListView->ShellModel()->Count();
        const QString status = form.StatusBar->text();
        QVERIFY(listed > 0);
        QTest::keyClicks(form.FileNameCombo->lineEdit(), typed.replace(u'~', folder));
        {
            DialogScript script;
            script.answer(IDOK);
            if (enter)
                QTest::keyClick(form.FileNameCombo->lineEdit(), Qt::Key_Return);
            else
                QTest::mouseClick(form.OKBtn, Qt::LeftButton);
            QCOMPARE(script.messages(), QStringList{Missing(shown.replace(u'~', folder))});
        }
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), 0);
        // The list stays on its folder, every item still shown.
        form.FilesListView->FinishFill();
        QCOMPARE(form.FilesListView->CurrentPath(), folder);
        QCOMPARE(form.FilesListView->ShellModel()->Count(), listed);
        QCOMPARE(form.StatusBar->text(), status);
        // A broken link chosen in the list is said to be missing too.
        if (typed.endsWith(QLatin1String("broken.htm"))) {
            form.FileNameCombo->setEditText(QString());
            ClickItem(&form, "broken.htm");
            DialogScript again;
            again.answer(IDOK);
            QTest::mouseClick(form.OKBtn, Qt::LeftButton);
            QCOMPARE(again.messages(), QStringList{Missing(folder + QStringLiteral("/broken.htm"))});
            QCOMPARE(form.result(), 0);
        }
    }

    void openOnAFolderGoesIntoIt_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("several files") << 0;
        QTest::newRow("one file") << 1;
        QTest::newRow("a picture") << 5;
    }
    void openOnAFolderGoesIntoIt()
    {
        QFETCH(int, mode);
        const QByteArray folder = OddFolder();
        TFileManFrm form(nullptr, quint8(mode), DecodeFileName(folder), DecodeFileName(folder));
        form.show();
        form.FileTypeCombo->setCurrentIndex(form.FileTypeCombo->count() - 1); // all files
        form.FileTypeComboChange(form.FileTypeCombo);
        ClickItem(&form, "sub");
        DialogScript script;
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        form.FilesListView->FinishFill();
        QCOMPARE(script.messages(), QStringList());
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), 0);
        QCOMPARE(form.FilesListView->CurrentPath(), DecodeFileName(folder + "/sub"));
        QVERIFY(RowOf(&form, "inner.htm") >= 0);
        // Open on the file there takes it.
        ClickItem(&form, "inner.htm");
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        QCOMPARE(form.result(), int(mrOk));
        QCOMPARE(mode == 0 ? form.FileNameCombo->itemText(0) : form.FileNameCombo->currentText(),
                 DecodeFileName(folder + "/sub/inner.htm"));
    }

    void typedNameOfAnExistingFileWinsOverAnEarlierChoice()
    {
        const QString folder = DecodeFileName(OddFolder());
        TFileManFrm form(nullptr, 1, folder, folder);
        form.show();
        ClickItem(&form, "plain.htm");
        QTest::keyClicks(form.FileNameCombo->lineEdit(), QStringLiteral("sub/inner.htm"));
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        QCOMPARE(form.result(), int(mrOk));
        QCOMPARE(form.FileNameCombo->currentText(), folder + QStringLiteral("/sub/inner.htm"));
        QCOMPARE(form.CurrentFolder, folder + QStringLiteral("/sub/"));
    }

    void oneEnterOpensATypedPath_data()
    {
        QTest::addColumn<QString>("typed"); // "~" stands for the folder
        QTest::newRow("a full path") << "~/sub/inner.htm";
        QTest::newRow("a path from the folder") << "sub/inner.htm";
        QTest::newRow("a name in the folder") << "plain.htm";
    }
    void oneEnterOpensATypedPath()
    {
        QFETCH(QString, typed);
        const QByteArray folder = OddFolder();
        const QString path = DecodeFileName(folder) + (typed.contains(u'/') ? QStringLiteral("/sub/inner.htm")
                                                                              : QStringLiteral("/plain.htm"));
        DialogScript script;
        script.modal(InDialog(folder, [&](TFileManFrm *Form) {
            QTest::keyClicks(Form->FileNameCombo->lineEdit(), typed.replace(u'~', DecodeFileName(folder)));
            QTest::keyClick(Form->FileNameCombo->lineEdit(), Qt::Key_Return);
        }));
        f->FileOpenItemClick(nullptr); // mode 0
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList());
        QVERIFY(f->ActiveMDIChild());
        QCOMPARE(f->ActiveMDIChild()->Caption(), path);
        QCOMPARE(f->LastFolder, QFileInfo(path).absolutePath());
    }

    void firstStartOpensInTheHomeFolder()
    {
        // A new account: empty settings, no trash, a home folder of its own.
        delete f;
        f = nullptr;
        QDir(ScratchFolder() + QStringLiteral("/config")).removeRecursively();
        QDir().mkpath(ScratchFolder() + QStringLiteral("/config"));
        QuietStart();
        ScratchHome home;
        f = new TMainForm;
        f->show();
        QVERIFY(f->LastFolder.isEmpty());
        QVERIFY(f->LastResourceFolder.isEmpty());
        const auto startsIn = [&](int Mode) {
            QString start;
            DialogScript script;
            script.modal([&](QDialog *Dialog) {
                start = static_cast<TFileManFrm *>(Dialog)->FilesListView->CurrentPath();
                return int(mrCancel);
            });
            QStringList files;
            f->ExecuteFileDialog(quint8(Mode), QString(), files);
            return start;
        };
        // Never among the program's own files.
        for (int mode : {0, 3, 5, 10, 12, 16})
            QCOMPARE(startsIn(mode), DecodeFileName(home.Home));
        // With a document open, its folder.
        const QByteArray folder = OddFolder();
        QVERIFY(OpenFile(f, DecodeFileName(folder + "/sub/page.htm"), "<p>page"));
        f->LastFolder.clear();
        f->LastResourceFolder.clear();
        for (int mode : {0, 3, 5})
            QCOMPARE(startsIn(mode), DecodeFileName(folder + "/sub"));
    }

    void deleteSendsToATrashMadeForIt()
    {
        ScratchHome home;
        const QByteArray trash = home.Home + "/.local/share/Trash";
        const QByteArray folder = OddFolder();
        TFileManFrm form(nullptr, 0, DecodeFileName(folder), QString());
        form.show();
        form.FileTypeCombo->setCurrentIndex(form.FileTypeCombo->count() - 1); // all files
        form.FileTypeComboChange(form.FileTypeCombo);
        const int shown = form.FilesListView->ShellModel()->Count();
        for (const QByteArray &name : {QByteArray("plain.htm"), QByteArray("caf\xe9.htm")}) {
            ClickItem(&form, name);
            DialogScript script;
            script.answer(IDYES);
            QTest::keyClick(form.FilesListView->View(), Qt::Key_Delete);
            QCOMPARE(script.unexpected(), 0);
            QCOMPARE(script.messages().size(), 1);
            QVERIFY(script.messages().first().startsWith(QStringLiteral("Are you sure you want to send '")));
            QVERIFY(!Exists(folder + '/' + name));
            QVERIFY(Exists(trash + "/files/" + name));
            QVERIFY(ReadBytes(trash + "/info/" + name + ".trashinfo")
                        .contains("\nPath=" + (folder + '/' + name).toPercentEncoding("/") + '\n'));
            QCOMPARE(RowOf(&form, name), -1);
        }
        // Nothing was written into the folder shown.
        QVERIFY(!Exists(folder + "/files") && !Exists(folder + "/info"));
        QCOMPARE(form.FilesListView->ShellModel()->Count(), shown - 2);
        QCOMPARE(form.StatusBar->text(), QStringLiteral("%1 item(s) found, 0 selected").arg(shown - 2));
    }

    void statusAndOrderFollowTheFolder()
    {
        const QByteArray folder = NewTree(QStringLiteral("follow"));
        for (const char *name : {"b.htm", "d.htm", "f.htm"})
            MakeFile(folder + '/' + name);
        TFileManFrm form(nullptr, 0, DecodeFileName(folder), QString());
        form.show();
        QCOMPARE(form.StatusBar->text(), QStringLiteral("3 item(s) found, 0 selected"));
        // Files appear and vanish: the count and the order follow.
        MakeFile(folder + "/a.htm");
        MakeFile(folder + "/e.htm");
        MakeFile(folder + "/c.htm");
        QVERIFY(QFile::remove(DecodeFileName(folder + "/d.htm")));
        form.FilesListView->ResyncList();
        QStringList order;
        for (int r = 0; r < form.FilesListView->ShellModel()->Count(); ++r)
            order << form.FilesListView->ItemShellData(r)->FileName();
        QCOMPARE(order, (QStringList{"a.htm", "b.htm", "c.htm", "e.htm", "f.htm"}));
        QCOMPARE(form.StatusBar->text(), QStringLiteral("5 item(s) found, 0 selected"));
        ClickSelect(form, {"c.htm", "e.htm"});
        QCOMPARE(form.StatusBar->text(), QStringLiteral("5 item(s) found, 2 selected"));
    }

    void theWindowAnswersWhileAListFills()
    {
        // Every fill goes on in steps after its first item (the pace of a
        // large folder or a long search, whatever the machine's speed).
        TShCustomShellList::SetFillPace(1, 0, 0);
        const auto restore = qScopeGuard([] { TShCustomShellList::SetFillPace(-1, -1, -1); });
        const QByteArray folder = NewTree(QStringLiteral("long"));
        for (int i = 0; i < 60; ++i)
            MakeFile(folder + "/page" + QByteArray::number(i) + ".htm", "<p>the word</p>");
        TFileManFrm form(nullptr, 0, QString(), QString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.FolderCombo->Folder()->SetPath(DecodeFileName(folder));
        QVERIFY(form.FilesListView->Filling());
        QVERIFY(form.StatusBar->text().startsWith(QStringLiteral("Search for files...")));
        // A key typed meanwhile shows at once.
        form.FileNameCombo->lineEdit()->setFocus();
        QCoreApplication::postEvent(form.FileNameCombo->lineEdit(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        QCoreApplication::processEvents();
        QCOMPARE(form.FileNameCombo->currentText(), QStringLiteral("x"));
        QVERIFY(form.FilesListView->Filling());
        form.FileNameCombo->setEditText(QString());
        QTRY_VERIFY(!form.FilesListView->Filling());
        QCOMPARE(form.StatusBar->text(), QStringLiteral("60 item(s) found, 0 selected"));
        // A search by text: Esc stops it and leaves the dialog open.
        form.TextCombo->setEditText(QStringLiteral("word"));
        form.FindNowBtnClick(form.FindNowBtn);
        QVERIFY(form.FilesListView->Filling());
        QCoreApplication::postEvent(form.FilesListView->View(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QTRY_VERIFY(!form.FilesListView->Filling());
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), 0);
        const int found = form.FilesListView->ShellModel()->Count();
        QVERIFY(found < 60);
        QCOMPARE(form.StatusBar->text(), QStringLiteral("%1 item(s) found, 0 selected").arg(found));
        // A new folder stops a fill too.
        form.FindNowBtnClick(form.FindNowBtn);
        QVERIFY(form.FilesListView->Filling());
        form.FolderCombo->Folder()->SetPath(DecodeFileName(folder + "/.."));
        form.FilesListView->FinishFill();
        QCOMPARE(form.FilesListView->CurrentPath(), QFileInfo(DecodeFileName(folder)).absolutePath());
        QTest::qWait(50);
        QCOMPARE(RowOf(&form, "page1.htm"), -1);
    }
};

TAVRION_TEST_MAIN(TestFileManNames)
#include "tst_filemannames.moc"
