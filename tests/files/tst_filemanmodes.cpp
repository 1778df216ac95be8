// The file dialog's modes as the editor's commands use them: the mode table,
// filters and completed save names, what each mode remembers on OK, scripted
// answers put into the live form, the form run again by a path helper, and
// items dragged from its list onto the main window.

#include "FileDialogSupport.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "EditorSupport.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

namespace {

// Writes Bytes into the file Name of Folder and gives its path.
QString Put(const QString &Folder, const char *Name, const QByteArray &Bytes)
{
    const QString path = Folder + u'/' + QLatin1String(Name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Bytes);
    return path;
}

} // namespace

class TestFileManModes : public MainWindowTest
{
    Q_OBJECT

private slots:
    void splitFilter()
    {
        QStringList d, m;
        TFileManFrm::SplitFilter(QStringLiteral("A (*.a)|*.a|B|*.b;*.c|Lone"), d, m);
        QCOMPARE(d, (QStringList{"A (*.a)", "B"}));
        QCOMPARE(m, (QStringList{"*.a", "*.b;*.c"}));
        TFileManFrm::SplitFilter(QStringLiteral("|||"), d, m);
        QCOMPARE(d, (QStringList{"", ""}));
        TFileManFrm::SplitFilter(TFileManFrm::ModeFilter(12), d, m);
        QCOMPARE(d.size(), 13); // seven document types, then six picture types
        QCOMPARE(d.at(6), QStringLiteral("Text files (*.txt)"));
        QCOMPARE(d.last(), QStringLiteral("All files(*.*)"));
        TFileManFrm::SplitFilter(TFileManFrm::ModeFilter(16), d, m);
        QVERIFY(d.isEmpty() && m.isEmpty());
    }

    void completeSaveName_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("result");
        QTest::newRow("shtml type") << 3 << "page" << 3 << "/site/page.shtml";
        QTest::newRow("cfm type") << 3 << "page" << 6 << "/site/page.cfm";
        QTest::newRow("no type chosen") << 3 << "page" << -1 << "/site/page";
        QTest::newRow("a full path, whole") << 3 << "/other/place/page" << 0 << "/other/place/page.html";
        QTest::newRow("a full path to a bare extension") << 3 << "/other/.html" << 0 << "";
        QTest::newRow("a folder and no name") << 3 << "/other/" << 0 << "";
        QTest::newRow("blanks around") << 3 << "  page  " << 0 << "/site/page.html";
        QTest::newRow("style sheet keeps its own") << 15 << "style.txt" << 0 << "/site/style.txt";
        QTest::newRow("project") << 4 << "site" << 0 << "/site/site.proj";
        QTest::newRow("not a save mode: as typed") << 1 << "page" << 0 << "/site/page";
    }
    void completeSaveName()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, result);
        QCOMPARE(TFileManFrm::CompleteSaveName(mode, name, QStringLiteral("/site"), type), result);
    }

    // Every mode: captions, types, selection, start folder, Cancel, the
    // panels pressed, the help topic, and which remembered folder OK sets.
    void everyMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<int>("types");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("start");    // "docs" or "res"
        QTest::addColumn<QString>("remembers"); // "docs", "res" or ""
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("properties");
        QTest::addColumn<int>("help");
        const QString open = QStringLiteral("Open File(s)"), save = QStringLiteral("Save As...");
        QTest::newRow("0") << 0 << open << "&Open" << 8 << 0 << true << "docs" << "docs" << true << false << false << 86;
        QTest::newRow("1") << 1 << open << "&Open" << 8 << 0 << false << "docs" << "docs" << true << false << false << 86;
        QTest::newRow("2") << 2 << open << "&Open" << 3 << 0 << false << "docs" << "" << true << false << false << 86;
        QTest::newRow("3") << 3 << save << "&Save" << 8 << 0 << false << "docs" << "docs" << true << false << false << 162;
        QTest::newRow("4") << 4 << save << "&Save" << 1 << 0 << false << "docs" << "docs" << true << false << false << 162;
        QTest::newRow("5") << 5 << "Open a graphic file" << "&Open" << 6 << 0 << false << "res" << "res" << true << true
                           << true << 86;
        QTest::newRow("6") << 6 << open << "&Open" << 4 << 0 << false << "res" << "res" << true << true << true << 86;
        QTest::newRow("7") << 7 << open << "&Open" << 1 << 0 << false << "res" << "res" << true << true << true << 86;
        QTest::newRow("8") << 8 << open << "&Open" << 3 << 0 << false << "res" << "res" << true << false << false << 86;
        QTest::newRow("9") << 9 << open << "&Open" << 3 << 0 << false << "docs" << "docs" << true << false << false << 86;
        QTest::newRow("10") << 10 << open << "&Open" << 1 << 0 << false << "docs" << "docs" << true << false << false << 86;
        QTest::newRow("11") << 11 << open << "&Open" << 1 << 0 << false << "docs" << "docs" << true << false << false << 86;
        QTest::newRow("12") << 12 << "File Manager" << "&Close" << 13 << 12 << true << "docs" << "" << false << false
                            << true << 350;
        QTest::newRow("13") << 13 << open << "&Open" << 13 << 12 << false << "docs" << "" << true << false << false << 86;
        QTest::newRow("14") << 14 << open << "&Open" << 6 << 0 << false << "docs" << "" << true << false << false << 86;
        QTest::newRow("15") << 15 << save << "&Save" << 6 << 0 << false << "docs" << "docs" << true << false << false
                            << 162;
    }
    void everyMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, ok);
        QFETCH(int, types);
        QFETCH(int, chosen);
        QFETCH(bool, multi);
        QFETCH(QString, start);
        QFETCH(QString, remembers);
        QFETCH(bool, cancel);
        QFETCH(bool, preview);
        QFETCH(bool, properties);
        QFETCH(int, help);
        const QString docs = NewFolder(QStringLiteral("modes/docs"));
        const QString res = NewFolder(QStringLiteral("modes/res"));
        const QString picked = NewFolder(QStringLiteral("modes/picked"));
        Put(picked, "chosen.x", "x");
        f->LastFolder = docs;
        f->LastResourceFolder = res;
        DialogScript script;
        script.modal([&](QDialog *d) {
            auto *form = static_cast<TFileManFrm *>(d);
            [&] {
                QCOMPARE(form, FileManFrm);
                QCOMPARE(form->windowTitle(), caption);
                QCOMPARE(form->OKBtn->text(), ok);
                QCOMPARE(form->FileTypeCombo->count(), types);
                QCOMPARE(form->FileTypeCombo->currentIndex(), chosen);
                QCOMPARE(form->TypeMasks.size(), types);
                QCOMPARE(form->FilesListView->MultiSelect(), multi);
                QCOMPARE(QDir(form->FilesListView->CurrentPath()), QDir(start == QLatin1String("res") ? res : docs));
                QCOMPARE(form->CancelBtn->isVisibleTo(form), cancel);
                QCOMPARE(form->PreviewSpdBtn->isChecked(), preview);
                QCOMPARE(form->PropertiesSpdBtn->isChecked(), properties);
                QCOMPARE(TFileManFrm::ModeOf(mode).helpContext, help);
            }();
            // OK in another folder, with a file of it chosen or typed.
            form->FolderCombo->Folder()->SetPath(picked);
            form->FileNameCombo->setEditText(QStringLiteral("chosen.x"));
            if (!TFileManFrm::ModeOf(mode).save && mode != 12) {
                form->FileTypeCombo->setCurrentIndex(form->FileTypeCombo->count() - 1);
                form->FileNameCombo->setEditText(QStringLiteral("*"));
                form->ApplyFileFilter(true);
                ClickSelect(*form, {"chosen.x"});
            }
            form->OKBtnClick(form->OKBtn);
            return form->result();
        });
        QStringList files;
        const bool done = f->ExecuteFileDialog(quint8(mode), QString(), files);
        QCOMPARE(f->FileDialogMode, quint8(mode));
        QVERIFY(done);
        QCOMPARE(FileManFrm, nullptr);
        if (mode != 12)
            QCOMPARE(QFileInfo(files.value(0)).fileName(), QStringLiteral("chosen.x"));
        QCOMPARE(QDir(f->LastFolder), QDir(remembers == QLatin1String("docs") ? picked : docs));
        QCOMPARE(QDir(f->LastResourceFolder), QDir(remembers == QLatin1String("res") ? picked : res));
        QCOMPARE(script.unexpected(), 0);
    }

    void startInSetsTheFolderAndTheType()
    {
        const QString folder = NewFolder(QStringLiteral("startin"));
        Put(folder, "iexplore.exe", "x");
        Put(folder, "netscape.exe", "x");
        TFileManFrm form(nullptr, 2, QString(), QString());
        form.StartIn(folder, 1);
        QCOMPARE(form.FileTypeCombo->currentIndex(), 1);
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(folder));
        QCOMPARE(form.Masks, form.TypeMasks.at(1).toLower().split(u';', Qt::SkipEmptyParts));
        QCOMPARE(form.FilesListView->ShellModel()->Count(), 1);
        QCOMPARE(form.FilesListView->ItemShellData(0)->FileName(), QStringLiteral("iexplore.exe"));
        // A folder that is gone and a type out of range change nothing.
        form.StartIn(folder + QStringLiteral("/gone"), 9);
        QCOMPARE(form.FileTypeCombo->currentIndex(), 1);
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(folder));
    }

    // A file answer is put into the live form and OK is pressed: a
    // selection in the open modes, a typed name in the save modes; while the
    // form stays open the next answer is taken.
    void scriptedAnswersGoThroughTheForm()
    {
        const QString folder = NewFolder(QStringLiteral("scripted"));
        const QString a = Put(folder, "a.htm", "a");
        const QString b = Put(folder, "b.html", "b");
        const QString text = Put(folder, "notes.txt", "t");
        f->LastFolder = NewFolder(QStringLiteral("elsewhere"));
        DialogScript script;
        QStringList files;
        // Mode 0: the list's order, a missing file skipped.
        script.files({b, folder + QStringLiteral("/missing.htm"), a});
        QVERIFY(f->ExecuteFileDialog(0, QString(), files));
        QCOMPARE(files, (QStringList{a, b}));
        QCOMPARE(QDir(f->LastFolder), QDir(folder));
        QCOMPARE(script.asked().last().kind, DialogRequest::File);
        QCOMPARE(script.asked().last().text, QStringLiteral("0"));
        // Mode 1, a file of a type the list does not show: typed in whole.
        script.files({text});
        QVERIFY(f->ExecuteFileDialog(1, QString(), files));
        QCOMPARE(files, QStringList{text});
        // Nothing that exists: said so, the form stays open, and the next
        // answer is a cancel.
        script.files({folder + QStringLiteral("/missing.htm")}).answer(IDOK).cancel();
        QVERIFY(!f->ExecuteFileDialog(1, QString(), files));
        QVERIFY(files.isEmpty());
        QCOMPARE(script.messages().last(), u'[' + folder + QStringLiteral("/missing.htm] does not exist or its access is protected ."));
        // Save: the proposed name is asked with; a bare extension is
        // refused with the message, then a name is completed in the list's
        // folder.
        script.files({QStringLiteral(".html")}).answer(IDOK).files({QStringLiteral("saved")});
        QVERIFY(f->ExecuteFileDialog(3, QStringLiteral("NoName.html"), files));
        QCOMPARE(script.asked().at(script.asked().size() - 3).caption, QStringLiteral("NoName.html"));
        QCOMPARE(script.messages().last(), QStringLiteral("Choose a valid filename to save."));
        QCOMPARE(files, QStringList{folder + QStringLiteral("/saved.html")});
        // The file manager: nothing is given back.
        script.files({});
        QVERIFY(f->ExecuteFileDialog(12, QString(), files));
        QVERIFY(files.isEmpty());
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(FileManFrm, nullptr);
    }

    // A browse button's dialog still alive: the path helper's save runs the
    // same form again in mode 3 and leaves it to the browse button.
    void aLiveFormRunsAgainAsASaveDialog()
    {
        const QString folder = NewFolder(QStringLiteral("reuse"));
        const QString picture = folder + QStringLiteral("/pic.png");
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(picture));
        f->LastFolder = folder;
        f->LastResourceFolder = folder;
        f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<P>x</P>"));
        DialogScript script;
        TFileManFrm *outer = nullptr;
        TFileManFrm *inner = nullptr;
        int innerMode = -1;
        QString relative;
        script.files({picture}).answer(IDYES).modal([&](QDialog *d) {
            inner = static_cast<TFileManFrm *>(d);
            innerMode = inner->Mode;
            inner->FileNameCombo->setEditText(QStringLiteral("page"));
            inner->OKBtnClick(inner->OKBtn);
            return inner->result();
        });
        TMainForm::FileDialogHooks hooks;
        hooks.Read = [&](TFileManFrm &Form) {
            outer = &Form;
            relative = f->MakeRelativePath(Form.FileNameCombo->currentText());
            QCOMPARE(FileManFrm, &Form); // still alive
        };
        QString name;
        const bool chosen = f->ExecuteFileDialog(5, QString(), name, hooks);
        QVERIFY(chosen);
        QVERIFY(inner && inner == outer);
        QCOMPARE(innerMode, 3);
        QVERIFY(!FileManFrm);
        QCOMPARE(f->ActiveMDIChild()->Caption(), folder + QStringLiteral("/page.html"));
        QCOMPARE(relative, QStringLiteral("pic.png"));
        QCOMPARE(script.unexpected(), 0);
    }

    // Files dragged from the dialog's list: the main window accepts only
    // that list, and the drop opens its selected items in list order.
    void draggedItemsOpenOnTheMainWindow()
    {
        const QString folder = NewFolder(QStringLiteral("dragged"));
        Put(folder, "one.htm", "<P>one</P>");
        Put(folder, "two.html", "<P>two</P>");
        Put(folder, "three.htm", "<P>three</P>");
        f->LastFolder = folder;
        DialogScript script;
        script.modal([&](QDialog *d) {
            auto *form = static_cast<TFileManFrm *>(d);
            bool accept = true;
            f->FormDragOver(f, form->FolderCombo, 0, 0, accept);
            [&] { QVERIFY(!accept); }();
            f->FormDragOver(f, form->FilesListView, 0, 0, accept);
            [&] { QVERIFY(accept); }();
            ClickSelect(*form, {"two.html", "one.htm"});
            f->FormDragDrop(f, form->FilesListView, 10, 10);
            return int(mrCancel);
        });
        QStringList files;
        QVERIFY(!f->ExecuteFileDialog(0, QString(), files));
        QCOMPARE(f->MDIChildCount(), 2);
        QStringList captions;
        for (int i = 0; i < f->MDIChildCount(); ++i)
            captions << QFileInfo(f->MDIChildren(i)->Caption()).fileName();
        captions.sort();
        QCOMPARE(captions, (QStringList{"one.htm", "two.html"}));
        // With no dialog the drop takes nothing.
        bool accept = true;
        f->FormDragOver(f, nullptr, 0, 0, accept);
        QVERIFY(!accept);
        QCOMPARE(script.unexpected(), 0);
    }

    // A drag out of the list that no window took (the modal dialog keeps
    // the main window from taking it) and that ends over the main window
    // opens the items there; one ending elsewhere opens nothing.
    void aDragEndingOverTheMainWindowOpens()
    {
        const QString folder = NewFolder(QStringLiteral("dragend"));
        Put(folder, "a.htm", "<P>a</P>");
        f->LastFolder = folder;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        DialogScript script;
        script.modal([&](QDialog *d) {
            auto *form = static_cast<TFileManFrm *>(d);
            form->move(f->frameGeometry().right() + 40, f->frameGeometry().top()); // beside the main window
            ClickSelect(*form, {"a.htm"});
            form->ListDragStarted();
            [&] { QVERIFY(form->DraggingFiles); }();
            QCursor::setPos(f->mapToGlobal(f->rect().center()));
            form->ListDragEnded(true); // taken by some window: nothing here
            form->ListDragStarted();
            QCursor::setPos(QPoint(-500, -500));
            form->ListDragEnded(false); // ended nowhere
            [&] { QCOMPARE(f->MDIChildCount(), 0); }();
            form->ListDragStarted();
            QCursor::setPos(f->mapToGlobal(f->rect().center()));
            form->ListDragEnded(false);
            [&] { QVERIFY(!form->DraggingFiles); }();
            // The items open once the drag's end has returned.
            [&] { QCOMPARE(f->MDIChildCount(), 0); }();
            [&] {
                QTRY_COMPARE(f->MDIChildCount() == 1 || QCursor::pos() != f->mapToGlobal(f->rect().center()), true);
            }();
            return int(mrCancel);
        });
        QStringList files;
        f->ExecuteFileDialog(0, QString(), files);
        if (QCursor::pos() != f->mapToGlobal(f->rect().center()))
            QSKIP("this platform does not move the cursor");
        QCOMPARE(f->MDIChildCount(), 1);
        QCOMPARE(QFileInfo(f->ActiveMDIChild()->Caption()).fileName(), QStringLiteral("a.htm"));
    }

    // A file dragged from the dialog's list as a user drags it (a press on
    // its item, moves with the button held) and let go over the main window
    // opens there once the drag has returned, the dialog still open; a
    // document changed before keeps its changes.
    void aDragFromTheListOpensOnceItHasReturned_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("list") << 2;
        QTest::newRow("details") << 3;
    }

    void aDragFromTheListOpensOnceItHasReturned()
    {
        QFETCH(int, style);
        const QString folder = NewFolder(QStringLiteral("dragout%1").arg(style));
        const QString t1 = Put(folder, "t1.html", "<P>t1</P>");
        Put(folder, "t2.html", "<P>t2</P>");
        TMDIChild *mine = Document(QStringLiteral("<P>mine|</P>"));
        mine->Memo1->SetModified(true);
        f->LastFolder = folder;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Opening a document runs the event loop, where Qt frees the drag
        // object it scheduled for deletion when the drag returned (as the
        // running program does): the list must be done with it by then.
        QPointer<TShellList> list;
        bool openedInsideTheDrag = false;
        connect(f->MDIClient, &QMdiArea::subWindowActivated, this, [&](QMdiSubWindow *Window) {
            if (!Window || !list)
                return;
            openedInsideTheDrag = openedInsideTheDrag || list->DragActive();
            for (QDrag *drag : list->findChildren<QDrag *>())
                delete drag;
        });
        const QPoint over = f->mapToGlobal(f->rect().center());
        bool cursorMoves = true;
        DialogScript script;
        script.modal([&](QDialog *d) {
            auto *form = static_cast<TFileManFrm *>(d);
            form->move(f->frameGeometry().right() + 40, f->frameGeometry().top()); // beside the main window
            form->ViewStyleClick(style);
            list = form->FilesListView;
            QCursor::setPos(over); // where the drag is let go
            if (QCursor::pos() != over) {
                cursorMoves = false;
                return int(mrCancel);
            }
            shelltest::DragItemOut(*list, list->ShellModel()->index(list->IndexOfName(QStringLiteral("t1.html")), 0));
            [&] { QCOMPARE(f->MDIChildCount(), 1); }();
            [&] { QTRY_COMPARE(f->MDIChildCount(), 2); }();
            [&] { QVERIFY(!form->DraggingFiles); }();
            return int(mrCancel);
        });
        QStringList files;
        QVERIFY(!f->ExecuteFileDialog(0, QString(), files));
        if (!cursorMoves)
            QSKIP("this platform does not move the cursor");
        QVERIFY(!openedInsideTheDrag);
        QCOMPARE(f->MDIChildCount(), 2);
        QCOMPARE(f->ActiveMDIChild()->Caption(), t1);
        QVERIFY(mine->Memo1->Modified());
        QCOMPARE(script.unexpected(), 0);
    }

    // The drop is handed over only while its list is there: when the dialog
    // has closed before the handed-over opening runs, nothing opens.
    void aDragWhoseDialogClosedOpensNothing()
    {
        const QString folder = NewFolder(QStringLiteral("draggone"));
        Put(folder, "t1.html", "<P>t1</P>");
        f->LastFolder = folder;
        DialogScript script;
        script.modal([&](QDialog *d) {
            auto *form = static_cast<TFileManFrm *>(d);
            ClickSelect(*form, {"t1.html"});
            f->PostDragDrop(form->FilesListView, 10, 10);
            return int(mrCancel);
        });
        QStringList files;
        QVERIFY(!f->ExecuteFileDialog(0, QString(), files));
        QVERIFY(!FileManFrm);
        QCoreApplication::processEvents();
        QCOMPARE(f->MDIChildCount(), 0);
        QCOMPARE(script.unexpected(), 0);
    }

    // Files dropped from outside while the dialog is open: it closes as
    // cancelled first, then the files open.
    void filesDroppedFromOutsideCancelTheDialog()
    {
        const QString a = WriteFile(QStringLiteral("outside/a.htm"), "<P>a</P>");
        const QString b = WriteFile(QStringLiteral("outside/b.htm"), "<P>b</P>");
        DialogScript script;
        int result = -1;
        script.modal([&](QDialog *d) {
            f->WMDropFiles({a, b});
            result = d->result();
            return d->result();
        });
        QStringList files;
        QVERIFY(!f->ExecuteFileDialog(0, QString(), files));
        QCOMPARE(result, int(mrCancel));
        QCOMPARE(f->MDIChildCount(), 2);
        QCOMPARE(script.unexpected(), 0);
    }
};

TAVRION_TEST_MAIN(TestFileManModes)
#include "tst_filemanmodes.moc"
