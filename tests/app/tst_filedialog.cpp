// The editor's file commands through the program's own file dialog: the
// dialog comes up in the command's mode, and what it gives back is used.

#include "TestSupport.h"
#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "files/FileMan.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>

using namespace platform;
using namespace testsupport;

// Runs the main window's file commands with the program's own TFileManFrm in place of a queued
// file name. A DialogScript holds a function that is called with the dialog while RunHandler is
// still running, so it must be queued first. The first test only reads the dialog's mode and
// cancels; the second selects two files in the list, presses OK and looks at the documents that
// opened.
class TestFileDialog : public MainWindowTest
{
    Q_OBJECT

private slots:
    void commandsOpenTheDialogInTheirMode_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("item");
        // The value expected in TFileManFrm::Mode. The three save commands share mode 3.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("document"); // an untitled, changed document first
        QTest::newRow("open") << "FileOpenItemClick" << "FileOpenItem" << 0 << false;
        QTest::newRow("file manager") << "ExplorerbtnClick" << "mnuFileManager" << 12 << false;
        QTest::newRow("save untitled") << "FileSaveItemClick" << "FileSaveItem" << 3 << true;
        QTest::newRow("save as") << "FileSaveAsItemClick" << "FileSaveAsItem" << 3 << true;
        QTest::newRow("save all") << "SauverTout1Click" << "SauverTout1" << 3 << true;
        QTest::newRow("import") << "Importationdefichier1Click" << "Importationdefichier1" << 9 << true;
        QTest::newRow("quick image") << "ImageRapide1Click" << "ImageRapide1" << 5 << true;
        QTest::newRow("quick link") << "Lienexternerapide1Click" << "Lienexternerapide1" << 1 << true;
    }
    void commandsOpenTheDialogInTheirMode()
    {
        QFETCH(QString, handler);
        QFETCH(QString, item);
        QFETCH(int, mode);
        QFETCH(bool, document);
        if (document) {
            TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<P>x</P>"));
            // Marked as changed, so that the save commands have something to save.
            c->Memo1->SetModified(true);
        }
        QVERIFY(f->Item(item));
        // RunHandler is given the handler by name, so the state of the menu item is checked
        // separately.
        QVERIFY(f->Item(item)->isEnabled());
        DialogScript script;
        int seen = -1;
        QString className;
        bool live = false;
        script.modal([&](QDialog *d) {
            className = QString::fromLatin1(d->metaObject()->className());
            seen = static_cast<TFileManFrm *>(d)->Mode;
            // The global FileManFrm must point to this dialog while it is open and be null again
            // once the command has returned.
            live = FileManFrm == d;
            // Cancel ends the command before any file is touched.
            return int(mrCancel);
        });
        f->RunHandler(handler, f->Item(item));
        QCOMPARE(className, QStringLiteral("TFileManFrm"));
        QCOMPARE(seen, mode);
        QVERIFY(live);
        QCOMPARE(FileManFrm, nullptr);
        QCOMPARE(script.unexpected(), 0);
    }

    void openTwoFilesThroughTheForm()
    {
        const QString folder = NewFolder(QStringLiteral("dialogopen"));
        for (const char *name : {"one.htm", "two.html"}) {
            QFile file(QDir(folder).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<p>text</p>");
        }
        // The dialog is expected to list this folder, as the names are looked up in its list
        // below.
        f->LastFolder = folder;
        DialogScript script;
        script.modal([](QDialog *d) {
            auto *form = static_cast<TFileManFrm *>(d);
            TShellList *list = form->FilesListView;
            // Select without Clear adds each row to the selection, so the first file stays
            // selected when the second is added.
            for (const char *name : {"one.htm", "two.html"})
                list->selectionModel()->select(list->ShellModel()->index(list->IndexOfName(QLatin1String(name)), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // The button's handler is called directly; the result it sets on the form is passed on
            // as the outcome of the modal call.
            form->OKBtnClick(form->OKBtn);
            return form->result();
        });
        f->RunHandler(QStringLiteral("FileOpenItemClick"), f->Item(QStringLiteral("FileOpenItem")));
        QStringList captions;
        // Captions hold full paths, so only the file names are compared, whatever order the
        // windows have.
        for (int i = 0; i < f->MDIChildCount(); ++i)
            captions << QFileInfo(f->MDIChildren(i)->Caption()).fileName();
        QVERIFY2(captions.contains("one.htm") && captions.contains("two.html"), qPrintable(captions.join(u',')));
        // Compared as QDir, so that a different spelling of the path, such as a trailing slash,
        // does not matter.
        QCOMPARE(QDir(f->LastFolder), QDir(folder));
        QCOMPARE(script.unexpected(), 0);
    }
};

TAVRION_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
