// The file commands on real files: what is read comes back byte for byte,
// a save never loses the old version, the questions come where they should,
// and new pages, imports and prints have the text they should.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/Import.h"
#include "app/PageHeader.h"
#include "app/main.h"
#include "dialogs/page/Etiquet.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFile.h"
#include "platform/Registry.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>

using namespace platform;

// Runs the editor's file commands by handler name on real files and compares the result on disk
// byte for byte. For each test init makes a fresh folder, kept in m_dir, and cleanup takes back
// the write hook and the fixed date, which are shared by the whole process. Open writes bytes to a
// file there and opens it as a document. Answers go into a DialogScript before the command runs,
// because the dialogs come up inside RunHandler. Two tests differ: one opens files in a child
// process, one presses keys in real message boxes.
class TestFiles : public testsupport::MainWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test slot, and again for each row of a slot
    // with data.
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void openQuestions();
    void openSeveralStopsAtTheFirstFailure();
    void binaryFilesAreNotTakenInPart_data();
    void binaryFilesAreNotTakenInPart();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void eachLineKeepsItsEnd_data();
    void eachLineKeepsItsEnd();
    void charactersTheEditorCannotHold();
    void untitledAsksForAName();
    void saveAsCompletesTheName();
    void saveAll();
    void readOnlyWarning();
    void deletedWhileOpen();
    void backup_data();
    void backup();
    void failedSaveLeavesTheFiles_data();
    void failedSaveLeavesTheFiles();
    void lastModified_data();
    void lastModified();
    void newPage_data();
    void newPage();
    void closeQuestions_data();
    void closeQuestions();
    void closePromptTakesItsButtonsLetters_data();
    void closePromptTakesItsButtonsLetters();
    void closeAllStopsAtCancel();
    void titleAndStatusFollowTheDocuments();
    void reopen();
    void import_data();
    void import();
    void printToPdf();

private:
    // Writes Bytes to Name inside m_dir and opens that file. The result is checked for null by the
    // tests before they use it.
    TMDIChild *Open(const QString &Name, const QByteArray &Bytes);
    // Folder of the current test, without a slash at the end: paths are built by adding one.
    QString m_dir;
};

namespace {

// Name of the write step that is to fail, or null for none. It points into the step value of the
// running test and does not own it, so it must be cleared when that test is over.
const char *g_failStep = nullptr;
// Given to SetWriteStepHook. False makes the save fail at the step of that name, true lets it go
// on, so with g_failStep null each step passes.
bool FailAtStep(const char *Step) { return !g_failStep || qstrcmp(Step, g_failStep) != 0; }

// Answers the headers form with OK and the given texts.
std::function<int(QDialog *)> Headers(const QString &Title, const QString &Author)
{
    // The texts are captured by value because the function is called later, when the command opens
    // the form and the arguments of Headers are gone.
    return [Title, Author](QDialog *d) {
        auto *form = static_cast<TEtiquetteFrm *>(d);
        form->Edit1->setText(Title);
        form->Edit3->setText(Author);
        return int(mrOk);
    };
}

// The files of the folder, but the preview's page beside the document.
QStringList Files(const QDir &Dir)
{
    // Hidden files are listed as well, so a temporary file with a leading dot that a save left
    // behind would be noticed.
    QStringList files = Dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeAll(QStringLiteral("wexp0001.htm"));
    return files;
}

} // namespace

void TestFiles::init()
{
    // The stored settings are deleted before the base init, so that values saved by an earlier
    // test cannot reach this one.
    QFile::remove(TRegIniFile::StorageFile(TMainForm::RegistryKey));
    testsupport::QuietStart();
    MainWindowTest::init();
    m_dir = testsupport::NewFolder(QStringLiteral("files"));
    // With backups off, a save leaves just the document in the folder. The backup tests turn them
    // on themselves.
    f->MakeBackup = false;
}

void TestFiles::cleanup()
{
    // The hook is taken away first. Left in place, it would make the saves of later tests fail at
    // the same step.
    SetWriteStepHook(nullptr);
    g_failStep = nullptr;
    // The null date replaces the day that lastModified and newPage set, so it does not carry over
    // into other tests.
    app::SetToday(QDate());
    MainWindowTest::cleanup();
}

TMDIChild *TestFiles::Open(const QString &Name, const QByteArray &Bytes)
{
    return testsupport::OpenFile(f, m_dir + u'/' + Name, Bytes);
}

// ----- Reading and writing ------------------------------------------------------------------

void TestFiles::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Inserted at the very start of the document; an empty value inserts nothing.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("UTF-8, CR LF, unchanged")
        << QByteArray("<P>caf\xC3\xA9</P>\r\n<BR>\r\n") << "" << QByteArray("<P>caf\xC3\xA9</P>\r\n<BR>\r\n");
    // The typed CR LF is written as LF, the end this file uses, and the mark stays in front of the
    // inserted text.
    QTest::newRow("UTF-8 with a mark, LF")
        << QByteArray("\xEF\xBB\xBF<P>\xE2\x82\xAC</P>\n") << "<HR>\r\n"
        << QByteArray("\xEF\xBB\xBF<HR>\n<P>\xE2\x82\xAC</P>\n");
    // A lone E9 is not valid UTF-8, so the file is read as Windows-1252, and the typed letter is
    // saved as the single byte E0.
    QTest::newRow("Windows-1252, CR LF") << QByteArray("caf\xE9\r\nx") << QString::fromUtf8("\xC3\xA0 ")
                                         << QByteArray("\xE0 caf\xE9\r\nx");
    QTest::newRow("CR line ends") << QByteArray("a\rb\r") << "<B>\r\n" << QByteArray("<B>\ra\rb\r");
    QTest::newRow("no line end at the end") << QByteArray("<HTML>") << "x" << QByteArray("x<HTML>");
    // The typed character has no Windows-1252 code, so the whole file changes to UTF-8: each E9
    // becomes C3 A9, and no mark is added.
    QTest::newRow("Windows-1252 and a character beyond it: UTF-8")
        << QByteArray("\xE9t\xE9\r\n") << QString::fromUtf8("\xE6\x97\xA5")
        << QByteArray("\xE6\x97\xA5\xC3\xA9t\xC3\xA9\r\n");
}

void TestFiles::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    TMDIChild *c = Open(QStringLiteral("page.html"), bytes);
    QVERIFY(c);
    QVERIFY(!c->Memo1->Modified());
    c->Memo1->SetSelStart(0);
    if (!typed.isEmpty())
        f->InsertTagAroundSelection(typed, QString(), 1, true, true);
    // Set by hand because the row without typing has changed nothing, and its text is to be
    // written as well.
    c->Memo1->SetModified(true);
    DialogScript script;
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(testsupport::ReadFile(c->Caption()), saved);
    QVERIFY(!c->Memo1->Modified());
    // Comes before the listing, in which Files leaves out the preview's page. A temporary or
    // backup file left by the save would then make the list longer than page.html.
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(Files(QDir(m_dir)), QStringList{"page.html"});
}

void TestFiles::openQuestions()
{
    DialogScript script;
    // Missing: the message, nothing opened.
    const QString missing = m_dir + QStringLiteral("/missing.html");
    // Queued before the call, since OpenDocument shows its message and waits for the answer before
    // it returns.
    script.answer(IDOK);
    QVERIFY(!f->OpenDocument(missing));
    QCOMPARE(script.messages().last(), u'[' + missing + QStringLiteral("] does not exist or its access is protected ."));
    QCOMPARE(f->MDIChildCount(), 0);
    // Open twice: No keeps one window, Yes opens a second with the same caption.
    TMDIChild *c = Open(QStringLiteral("twice.htm"), "<P>");
    QVERIFY(c);
    script.answer(IDNO);
    // Answering No makes OpenDocument return false, just as a failed open does, though the file is
    // still open in its first window.
    QVERIFY(!f->OpenDocument(c->Caption()));
    QCOMPARE(script.messages().last(),
             u'[' + c->Caption() + QStringLiteral("] is already open, do you want to open it again?"));
    QCOMPARE(f->MDIChildCount(), 1);
    script.answer(IDYES);
    QVERIFY(f->OpenDocument(c->Caption()));
    QCOMPARE(f->MDIChildCount(), 2);
    QCOMPARE(f->ActiveMDIChild()->Caption(), c->Caption());
    QCOMPARE(f->LastFolder, m_dir);
    QCOMPARE(script.unexpected(), 0);
}

void TestFiles::openSeveralStopsAtTheFirstFailure()
{
    const QString a = testsupport::WriteFile(QStringLiteral("several/a.html"), "a");
    const QString c = testsupport::WriteFile(QStringLiteral("several/c.html"), "c");
    // b fails to open: it is not a text file.
    const QString b = testsupport::WriteFile(QStringLiteral("several/b.html"), QByteArray("b\0b", 3));
    DialogScript script;
    // One answer for the file dialog with three names, then OK for the message about b. Nothing is
    // queued for c, which must not be reached.
    script.files({a, b, c}).answer(IDOK);
    f->RunHandler(QStringLiteral("FileOpenItemClick"), f->Item(QStringLiteral("FileOpenItem")));
    QCOMPARE(script.asked().first().text, QStringLiteral("0")); // several files at once
    QCOMPARE(f->MDIChildCount(), 1);
    QCOMPARE(f->ActiveMDIChild()->Caption(), a);
    QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), QStringLiteral("a"));
    // The first recent file is a, so the failed b did not enter the list above it.
    QCOMPARE(f->Item(QStringLiteral("L1"))->text(), QStringLiteral("&1 ") + a);
    QCOMPARE(script.unexpected(), 0);
}

void TestFiles::binaryFilesAreNotTakenInPart_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("open") << "open";
    QTest::newRow("import") << "import";
    QTest::newRow("reopen a file that became binary") << "reopen";
}

void TestFiles::binaryFilesAreNotTakenInPart()
{
    QFETCH(QString, command);
    // 18 counts the NUL byte and the line end: 7 for the start of the text, 1 for the NUL, 4 for
    // the word, 4 for the tag and 2 for CR LF.
    const QByteArray binary("<P>text\0more</P>\r\n", 18);
    const QString path = testsupport::WriteFile(QStringLiteral("binary/") + command + QStringLiteral(".html"), binary);
    const QString message = u'[' + path + QStringLiteral("] is not a text file: it holds NUL bytes.");
    DialogScript script;
    if (command == QLatin1String("open")) {
        script.files({path}).answer(IDOK);
        f->RunHandler(QStringLiteral("FileOpenItemClick"), f->Item(QStringLiteral("FileOpenItem")));
        QCOMPARE(script.messages(), QStringList{message});
        QCOMPARE(f->MDIChildCount(), 0);
        QVERIFY(!f->Item(QStringLiteral("L1"))->isVisible()); // not a recent file either
    } else if (command == QLatin1String("import")) {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<P>x</P>"));
        // A start and a length: characters 1 and 2 are selected. The failed import must leave this
        // selection as it is.
        c->Memo1->SetSel(1, 2);
        // Three dialogs in the order they come: the file dialog, the import form with OK, and the
        // message that refuses the file.
        script.files({path}).modal([](QDialog *) { return int(mrOk); }).answer(IDOK);
        f->RunHandler(QStringLiteral("Importationdefichier1Click"), f->Item(QStringLiteral("Importationdefichier1")));
        QCOMPARE(script.messages(), QStringList{message});
        QCOMPARE(c->Memo1->Text(), QStringLiteral("<P>x</P>"));
        QCOMPARE(c->Memo1->SelStart(), 1);
        QCOMPARE(c->Memo1->SelLength(), 2);
        QVERIFY(!f->CanUndo());
    } else {
        // Changed on disk after it was opened; the user lets the changes go.
        TMDIChild *c = Open(QStringLiteral("reopened.html"), "<P>text</P>");
        QVERIFY(c);
        c->Memo1->SetSelStart(0);
        f->InsertTagAroundSelection(QStringLiteral("mine "), QString(), 1, true, true);
        // WriteFile takes a path relative to the scratch folder, so the full caption is converted
        // first.
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(c->Caption()), binary);
        // No to saving the changes, then OK for the message.
        script.answer(IDNO).answer(IDOK);
        f->RunHandler(QStringLiteral("ReouvrirFichier1Click"), f->Item(QStringLiteral("ReouvrirFichier1")));
        QCOMPARE(script.messages().last(), u'[' + c->Caption() + QStringLiteral("] is not a text file: it holds NUL bytes."));
        // The document keeps its text and its changes.
        QCOMPARE(c->Memo1->Text(), QStringLiteral("mine <P>text</P>"));
        QVERIFY(c->Memo1->Modified());
        QVERIFY(f->CanUndo());
        QVERIFY(c->Memo1->isEnabled());
    }
    // In the reopen row this is the file written at the top of the test, not the document, which
    // lies in m_dir.
    QCOMPARE(testsupport::ReadFile(path), binary);
    QVERIFY(!f->IsBusy());
    QCOMPARE(script.unexpected(), 0);
}

namespace {

// Opens the file named by the first argument through the open command and
// prints the messages shown and the number of documents opened.
int OpenInChild(const QStringList &Args)
{
    // The child builds a main window of its own, as the one in f belongs to the parent process.
    TMainForm form;
    form.show();
    DialogScript script;
    script.files({Args.value(0)}).answer(IDOK);
    form.RunHandler(QStringLiteral("FileOpenItemClick"), form.Item(QStringLiteral("FileOpenItem")));
    // The parent reads these lines back, so their wording must match what
    // onlyRegularFilesAreOpened expects.
    for (const QString &message : script.messages())
        std::printf("MESSAGE %s\n", qPrintable(message));
    std::printf("DOCUMENTS %d\n", form.MDIChildCount());
    testsupport::CloseDocuments(&form);
    return 0;
}
// The initializer registers the routine under its name before main runs, which lets the child
// process find it by that name. The variable itself is never read.
[[maybe_unused]] const bool openInChildRegistered = testsupport::RegisterChildRoutine("openDocument", OpenInChild);

} // namespace

void TestFiles::onlyRegularFilesAreOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // after "[path] "
    const QString notAFile = QStringLiteral("is not a file but a device, a pipe or a socket: it cannot be opened.");
    QTest::newRow("a named pipe") << "fifo" << notAFile;
    QTest::newRow("a link to /dev/zero") << "zero" << notAFile;
    // 3 GB are 3 times 2 to the power of 30 bytes, which is 3072 MB of 1048576 bytes each.
    QTest::newRow("a page of 3 GB") << "huge" << "is too large to open (3072 MB).";
}

void TestFiles::onlyRegularFilesAreOpened()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString path = testsupport::NewFolder(QStringLiteral("special")) + QStringLiteral("/page.html");
    if (kind == QLatin1String("fifo")) {
        // Opening a pipe for reading normally waits until someone opens it for writing. Nobody
        // does here, so an open without a check would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        // This f is the file and hides the main window of the same name within the block.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Growing the file by resize writes no data. Where the file system refuses, the row is
        // skipped and does not count as a failure.
        if (!f.resize(qint64(3) << 30)) // sparse: no room taken on the disk
            QSKIP("the scratch folder's file system has no room for a sparse file of 3 GB");
    }
    // The open runs in a process of its own, which is stopped should it wait
    // on the pipe or read the device without end.
    const testsupport::ChildResult r = testsupport::RunChildRoutine("openDocument", {path});
    // Not finished means that the child was stopped because it took too long, as it would when
    // waiting on the pipe.
    QVERIFY2(r.finished, "the open command did not come back");
    QVERIFY(!r.crashed);
    const QString expected = QStringLiteral("MESSAGE [") + path + QStringLiteral("] ") + message;
    // The refusal must be the first line printed, and the count of zero documents the last.
    QVERIFY2(r.output.startsWith(expected + u'\n'), qPrintable(r.output));
    QVERIFY(r.output.endsWith(QStringLiteral("DOCUMENTS 0\n")));
}

void TestFiles::eachLineKeepsItsEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Counted in the editor's text, where each line end takes two characters whatever the file
    // holds.
    QTest::addColumn<int>("position"); // where a character is typed; -1 none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    // CR LF and LF each end two lines and CR ends one, so a save that used one end for the whole
    // file would change it.
    const QByteArray page("<HTML>\r\n<P>one\n<P>two\r<P>three\r\n</HTML>\n");
    QTest::newRow("unedited") << page << -1 << "" << page;
    // The first line takes 6 characters and its end 2, and the next 6 are the second line, so 14
    // is the place right behind "one".
    QTest::newRow("a line edited") << page << 14 << "!" << QByteArray("<HTML>\r\n<P>one!\n<P>two\r<P>three\r\n</HTML>\n");
    // Position 8 is the start of the second line. The typed Enter is saved as CR LF, while the
    // lines around it keep their own ends.
    QTest::newRow("a line typed") << page << 8 << "<HR>\r" << QByteArray("<HTML>\r\n<HR>\r\n<P>one\n<P>two\r<P>three\r\n</HTML>\n");
    // LF ends two of the three lines, so the new line gets LF. Position 9 is the end of the text:
    // three lines of one letter and two characters for the end.
    QTest::newRow("LF the most used") << QByteArray("a\nb\r\nc\n") << 9 << "d\r" << QByteArray("a\nb\r\nc\nd\n");
}

void TestFiles::eachLineKeepsItsEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    TMDIChild *c = Open(QStringLiteral("mixed.html"), bytes);
    QVERIFY(c);
    if (position >= 0) {
        // The characters are typed as keys, so the editor gets the focus first.
        c->Memo1->setFocus();
        c->Memo1->SetSelStart(position);
        testsupport::Type(c, typed);
    }
    c->Memo1->SetModified(true);
    DialogScript script;
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(testsupport::ReadFile(c->Caption()), saved);
    // Saved again after a further edit, the lines keep the ends they have.
    c->Memo1->SetSelStart(0);
    testsupport::Type(c, QStringLiteral("x"));
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    // The first save must not have made the line ends equal, so the second result is the first
    // with an x in front.
    QCOMPARE(testsupport::ReadFile(c->Caption()), QByteArray("x") + saved);
}

void TestFiles::charactersTheEditorCannotHold()
{
    // U+2029, U+FDD0 and U+FDD1 in a page of two lines.
    const QByteArray bytes("<P>a\xE2\x80\xA9" "b\xEF\xB7\x90" "c\xEF\xB7\x91</P>\r\n<BR>");
    TMDIChild *c = Open(QStringLiteral("chars.html"), bytes);
    QVERIFY(c);
    // Qt's text documents use U+2029 as the end of a paragraph and the other two as frame marks.
    // Taken literally, they would add lines or upset the structure.
    QCOMPARE(c->Memo1->LineCount(), 2);
    QCOMPARE(c->Memo1->Line(1), QStringLiteral("<BR>"));
    // Copied, they are themselves.
    c->Memo1->SetSel(4, 5);
    f->RunHandler(QStringLiteral("CopyBtnClick"), f->Item(QStringLiteral("CopierMenu")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\u2029b\uFDD0c\uFDD1"));
    // Unedited, the page is saved as it came; pasted, they come in as
    // themselves too.
    c->Memo1->SetModified(true);
    DialogScript script;
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    QCOMPARE(testsupport::ReadFile(c->Caption()), bytes);
    c->Memo1->SetSelStart(c->Memo1->TextLength());
    QApplication::clipboard()->setText(QStringLiteral("\u2029\uFDD1"));
    f->RunHandler(QStringLiteral("PasteBtnClick"), f->Item(QStringLiteral("Coller1")));
    // The pasted U+2029 is a character of the last line and must not start a new one.
    QCOMPARE(c->Memo1->LineCount(), 2);
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    QCOMPARE(testsupport::ReadFile(c->Caption()), bytes + "\xE2\x80\xA9\xEF\xB7\x91");
    QCOMPARE(script.asked().size(), 0);
}

void TestFiles::untitledAsksForAName()
{
    DialogScript script;
    // Creating a page brings up the headers form, so its answer is queued before the command.
    script.modal(Headers(QStringLiteral("Home"), QStringLiteral("Me")));
    f->RunHandler(QStringLiteral("FileNewItemClick"), f->Item(QStringLiteral("FileNewItem")));
    TMDIChild *c = f->ActiveMDIChild();
    QVERIFY(c);
    QCOMPARE(c->Caption(), QStringLiteral("NoName.html"));
    const QString name = m_dir + QStringLiteral("/home.html");
    script.files({name});
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    const DialogRequest asked = script.asked().last();
    QCOMPARE(asked.kind, DialogRequest::File);
    // For a file dialog the request's text holds the mode as a number; 3 is the mode of the save
    // commands.
    QCOMPARE(asked.text, QStringLiteral("3"));
    QCOMPARE(asked.caption, QStringLiteral("NoName.html")); // the name proposed
    QCOMPARE(c->Caption(), name);
    QVERIFY(!c->Memo1->Modified());
    QCOMPARE(f->Item(QStringLiteral("L1"))->text(), QStringLiteral("&1 ") + name);
    const QByteArray bytes = testsupport::ReadFile(name);
    QVERIFY(bytes.startsWith("<!DOCTYPE HTML PUBLIC"));
    QVERIFY(bytes.contains("<TITLE>Home</TITLE>\r\n"));
    QVERIFY(bytes.endsWith("</HTML>\r\n"));
    // No CR is doubled, and there are as many LF as CR LF pairs, so no line ends in a bare LF.
    QVERIFY(!bytes.contains("\r\r") && bytes.count('\n') == bytes.count("\r\n"));
    QCOMPARE(script.unexpected(), 0);
}

void TestFiles::saveAsCompletesTheName()
{
    TMDIChild *c = Open(QStringLiteral("first.htm"), "<P>\n");
    QVERIFY(c);
    DialogScript script;
    // Nothing but an extension: the message, and the dialog asks again; a
    // bare name goes into the last folder with the type's extension.
    script.files({QStringLiteral(".html")}).answer(IDOK).files({QStringLiteral("copy")});
    f->RunHandler(QStringLiteral("FileSaveAsItemClick"), f->Item(QStringLiteral("FileSaveAsItem")));
    QCOMPARE(script.asked().at(0).caption, QStringLiteral("first.htm"));
    QCOMPARE(script.asked().at(1).text, QStringLiteral("Choose a valid filename to save."));
    // The bare name "copy" gets the folder of the document opened last and the extension .html,
    // although that document was a .htm file.
    const QString copy = m_dir + QStringLiteral("/copy.html");
    QCOMPARE(c->Caption(), copy);
    QCOMPARE(testsupport::ReadFile(copy), QByteArray("<P>\n"));
    QCOMPARE(f->Item(QStringLiteral("L1"))->text(), QStringLiteral("&1 ") + copy);
    // The new name pushes the file opened before down to the second place.
    QCOMPARE(f->Item(QStringLiteral("L2"))->text(), QStringLiteral("&2 ") + m_dir + QStringLiteral("/first.htm"));
    // Saving as an existing file asks first; No writes nothing.
    script.files({QStringLiteral("first.htm")}).answer(IDNO);
    f->RunHandler(QStringLiteral("FileSaveAsItemClick"), f->Item(QStringLiteral("FileSaveAsItem")));
    QCOMPARE(script.messages().last(), QStringLiteral("Do you want to save over the document [first.htm]?"));
    // The document still has the name of the copy, so refusing to overwrite changed neither the
    // caption nor the file it belongs to.
    QCOMPARE(c->Caption(), copy);
    QCOMPARE(script.unexpected(), 0);
}

void TestFiles::saveAll()
{
    TMDIChild *a = Open(QStringLiteral("a.html"), "a");
    TMDIChild *b = Open(QStringLiteral("b.html"), "b");
    QVERIFY(a && b);
    TMDIChild *u = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("untitled"));
    const QString taken = m_dir + QStringLiteral("/taken.html");
    // The file exists already, so the name chosen for the untitled document leads to the question
    // about overwriting.
    testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(taken), "old");
    // Only a and the untitled document are changed; b stays as it was opened.
    for (TMDIChild *c : {a, u}) {
        c->Memo1->SetSelStart(0);
        c->Memo1->ReplaceSel(QStringLiteral("new "));
        c->Memo1->SetModified(true);
    }
    const QByteArray bBefore = testsupport::ReadFile(b->Caption());
    DialogScript script;
    // The name for the untitled document, then Yes to overwriting it. Nothing is queued for a,
    // which has a name already.
    script.files({taken}).answer(IDYES);
    f->RunHandler(QStringLiteral("SauverTout1Click"), f->Item(QStringLiteral("SauverTout1")));
    // The untitled one asks its name with no brackets around it.
    QCOMPARE(script.messages(), QStringList{"Do you want to save over the document taken.html?"});
    QCOMPARE(testsupport::ReadFile(a->Caption()), QByteArray("new a"));
    QCOMPARE(testsupport::ReadFile(taken), QByteArray("new untitled"));
    QCOMPARE(u->Caption(), taken);
    QCOMPARE(testsupport::ReadFile(b->Caption()), bBefore);
    for (TMDIChild *c : {a, b, u})
        QVERIFY(!c->Memo1->Modified());
    QCOMPARE(script.unexpected(), 0);
}

void TestFiles::readOnlyWarning()
{
    TMDIChild *c = Open(QStringLiteral("locked.html"), "old");
    QVERIFY(c);
    // The write permission goes after the file was opened, so the open itself is not affected and
    // the save is the first to meet it.
    QVERIFY(QFile::setPermissions(c->Caption(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    c->Memo1->SetSelStart(0);
    f->InsertTagAroundSelection(QStringLiteral("new "), QString(), 1, true, true);
    DialogScript script;
    script.answer(IDOK).cancel(); // the warning, then Save As cancelled
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(script.asked().at(0).text, c->Caption() + QStringLiteral(" is read only."));
    QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
    QCOMPARE(script.asked().at(1).kind, DialogRequest::File);
    QCOMPARE(testsupport::ReadFile(c->Caption()), QByteArray("old"));
    // The edit is still marked as unsaved, so closing the document later would ask about it.
    QVERIFY(c->Memo1->Modified());
    QFile::setPermissions(c->Caption(), QFile::ReadOwner | QFile::WriteOwner);
}

void TestFiles::deletedWhileOpen()
{
    TMDIChild *c = Open(QStringLiteral("gone.html"), "<P>kept</P>");
    QVERIFY(c);
    // The file disappears behind the editor's back, while the window keeps its caption and its
    // text.
    QVERIFY(QFile::remove(c->Caption()));
    DialogScript script;
    // Reopen has nothing to read: the message, and the text stays.
    script.answer(IDOK);
    f->RunHandler(QStringLiteral("ReouvrirFichier1Click"), f->Item(QStringLiteral("ReouvrirFichier1")));
    // The same message as for an untitled document, although this one did come from a file.
    QCOMPARE(script.messages(), QStringList{"You cannot reopen a file that was never saved."});
    QCOMPARE(c->Memo1->Text(), QStringLiteral("<P>kept</P>"));
    // Save writes it again.
    c->Memo1->SetModified(true);
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    QCOMPARE(testsupport::ReadFile(c->Caption()), QByteArray("<P>kept</P>"));
    QVERIFY(!c->Memo1->Modified());
    QCOMPARE(script.unexpected(), 0);
}

void TestFiles::backup_data()
{
    QTest::addColumn<bool>("makeBackup");
    QTest::addColumn<bool>("olderBackup");
    QTest::newRow("backup, first one") << true << false;
    QTest::newRow("backup replaces the older one") << true << true;
    QTest::newRow("no backup") << false << false;
    QTest::newRow("no backup leaves an older one") << false << true;
}

void TestFiles::backup()
{
    QFETCH(bool, makeBackup);
    QFETCH(bool, olderBackup);
    // Only the last extension is replaced: index.backup.html gives index.backup.bak and not
    // index.bak.
    const QString bak = m_dir + QStringLiteral("/index.backup.bak");
    if (olderBackup)
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(bak), "older");
    TMDIChild *c = Open(QStringLiteral("index.backup.html"), "version 1\r\n");
    QVERIFY(c);
    f->MakeBackup = makeBackup;
    c->Memo1->SetSelStart(0);
    f->InsertTagAroundSelection(QStringLiteral("2 "), QString(), 1, true, true);
    DialogScript script;
    QVERIFY(f->SaveActiveDocument(false, c->Caption()));
    QCOMPARE(testsupport::ReadFile(c->Caption()), QByteArray("2 version 1\r\n"));
    // The backup holds the text the file had before this save, in place of an older backup. With
    // backups off, an older one is left alone and none is created.
    if (makeBackup)
        QCOMPARE(testsupport::ReadFile(bak), QByteArray("version 1\r\n"));
    else if (olderBackup)
        QCOMPARE(testsupport::ReadFile(bak), QByteArray("older"));
    else
        QVERIFY(!QFile::exists(bak));
    testsupport::PreviewPagesWritten(f);
    // The document and at most one backup: a third name would be a temporary file that was not
    // removed.
    QCOMPARE(Files(QDir(m_dir)).size(), makeBackup || olderBackup ? 2 : 1);
}

void TestFiles::failedSaveLeavesTheFiles_data()
{
    QTest::addColumn<QByteArray>("step");
    // The three step names are the ones FailAtStep compares with what the save reports, so they
    // must match its spelling exactly.
    QTest::newRow("stopped after the new text was written") << QByteArray("temp-written");
    QTest::newRow("stopped after the backup was made") << QByteArray("backup-made");
    QTest::newRow("stopped before the backup was replaced") << QByteArray("replaced");
    // The empty value means that no step is named; the test then blocks the folder instead of
    // using the hook.
    QTest::newRow("the folder cannot take the file") << QByteArray();
    QTest::newRow("past the file-size limit") << QByteArray("limit");
}

void TestFiles::failedSaveLeavesTheFiles()
{
    QFETCH(QByteArray, step);
    TMDIChild *c = Open(QStringLiteral("keep.html"), "current");
    QVERIFY(c);
    const QString bak = m_dir + QStringLiteral("/keep.bak");
    // An older backup is there from the start, so the test can tell whether the failed save
    // touched it.
    testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(bak), "previous");
    f->MakeBackup = true;
    QString target = c->Caption();
    const bool limit = step == "limit";
    if (step.isEmpty()) {
        // A file stands where the document's folder should be.
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(m_dir + QStringLiteral("/blocker")), "x");
        target = m_dir + QStringLiteral("/blocker/keep.html");
        // The new caption sends the save to a path below a plain file, where nothing can be
        // created.
        c->SetCaption(target);
    } else if (!limit) {
        // The pointer stays valid because step lives until the end of this function.
        g_failStep = step.constData();
        SetWriteStepHook(FailAtStep);
    }
    c->Memo1->SetSelStart(0);
    f->InsertTagAroundSelection(QStringLiteral("edited "), QString(), 1, true, true);
    DialogScript script;
    script.answer(IDOK).cancel(); // the failure, then Save As cancelled
    // What "ulimit -f" does: the bytes past the limit are refused.
    rlimit saved{};
    // The old limit is read in each row, because the line after the save puts it back whether it
    // was lowered or not.
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    if (limit) {
        // Only the soft limit is lowered. The hard limit keeps its value, so the process may raise
        // the soft one again.
        rlimit low = saved;
        // The text to be written, "edited current", has 14 bytes, so the write hits the limit of 4
        // partway.
        low.rlim_cur = 4;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &low), 0);
    }
    // The limit is put back right after the command and before the next check: a failed QCOMPARE
    // leaves the function at once and would keep it for the rest of the run.
    f->RunHandler(QStringLiteral("FileSaveItemClick"), f->Item(QStringLiteral("FileSaveItem")));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(script.asked().size(), 2);
    QVERIFY2(script.asked().at(0).text.startsWith(u'[' + target + QStringLiteral("] could not be written")),
             qPrintable(script.asked().at(0).text));
    // "File too large" is the system's text for EFBIG. Such a write also raises SIGXFSZ, which
    // ends a process by default, so the message is seen only where that signal is ignored or
    // handled.
    if (limit)
        QCOMPARE(script.asked().at(0).text, u'[' + target + QStringLiteral("] could not be written: File too large. "
                                                                         "The file and its backup are as they were."));
    QCOMPARE(script.asked().at(1).kind, DialogRequest::File);
    // The file is named directly and not by the caption, which points below the blocker in one of
    // the rows.
    QCOMPARE(testsupport::ReadFile(m_dir + QStringLiteral("/keep.html")), QByteArray("current"));
    QCOMPARE(testsupport::ReadFile(bak), QByteArray("previous"));
    QVERIFY(c->Memo1->Modified());
    QCOMPARE(c->Caption(), target);
    // In order of name, as Files returns them, which is why the blocker is put in front.
    QStringList expected{"keep.bak", "keep.html"};
    if (step.isEmpty())
        expected.prepend(QStringLiteral("blocker"));
    testsupport::PreviewPagesWritten(f);
    QCOMPARE(Files(QDir(m_dir)), expected);
}

// ----- The stamp of the header comment --------------------------------------------------------

void TestFiles::lastModified_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // These are three full lines, so what a row adds next begins the fourth line.
    const QString head = QStringLiteral("<!-- ***\r\n        TAVRION EDITOR\r\n        CREATION DATE: 01/02/03\r\n");
    QTest::newRow("fourth line, another day")
        << head + "        LAST MODIFIED: 01/02/03\r\n*** -->\r\n<HTML>"
        << head + "        LAST MODIFIED: 12/25/24\r\n*** -->\r\n<HTML>";
    // The extra line in front moves the stamp to the fifth line. It is found in small letters and
    // written anew with eight spaces and capitals.
    QTest::newRow("fifth line, after a DOCTYPE line")
        << "<!DOCTYPE>\r\n" + head + "last modified: 01/02/03\r\n<HTML>"
        << "<!DOCTYPE>\r\n" + head + "        LAST MODIFIED: 12/25/24\r\n<HTML>";
    // Only a date with a two-digit year is replaced; this line stays although its day is not
    // today.
    QTest::newRow("four-digit year left alone")
        << head + "        LAST MODIFIED: 01/02/2003\r\n<HTML>" << head + "        LAST MODIFIED: 01/02/2003\r\n<HTML>";
    QTest::newRow("already today") << head + "        LAST MODIFIED: 12/25/24\r\n<HTML>"
                                   << head + "        LAST MODIFIED: 12/25/24\r\n<HTML>";
    // The words stand in the fifth line too, but behind a tag and without a header comment, so
    // they are text of the page and stay.
    QTest::newRow("no header") << "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<P>Last modified: 01/02/03"
                               << "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<P>Last modified: 01/02/03";
    // The words begin a line, but it is the second one, so they are not taken for the stamp.
    QTest::newRow("two lines") << "a\r\nLAST MODIFIED: 01/02/03" << "a\r\nLAST MODIFIED: 01/02/03";
}

void TestFiles::lastModified()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    app::SetToday(QDate(2024, 12, 25));
    // Fails early if the locale writes dates in another order, which would make the expected texts
    // below wrong.
    QCOMPARE(app::DateToStr(app::Today()), QStringLiteral("12/25/24")); // the tests' locale
    TMDIChild *c = Open(QStringLiteral("stamp.html"), before.toUtf8());
    QVERIFY(c);
    const int end = c->Memo1->TextLength();
    // Three characters near the end, behind the stamp. In the row with small letters the new stamp
    // is 8 characters longer, so the selection has to move by 8 to hold the same text.
    c->Memo1->SetSel(end - 4, 3);
    const QString selected = c->Memo1->SelText();
    c->Memo1->SetModified(true);
    DialogScript script;
    QVERIFY(f->SaveActiveDocument(false, c->Caption()));
    QCOMPARE(QString::fromUtf8(testsupport::ReadFile(c->Caption())), after);
    // The new date must also be in the editor. If it were only on disk, the open document and its
    // file would differ after the save.
    QCOMPARE(c->Memo1->Text(), after);
    // The selection holds the same text.
    QCOMPARE(c->Memo1->SelText(), selected);
}

// ----- New page -------------------------------------------------------------------------------

void TestFiles::newPage_data()
{
    QTest::addColumn<bool>("prolog");
    QTest::addColumn<bool>("comment");
    // Number of lines before <HTML>; the expected places below are counted from it.
    QTest::addColumn<int>("headLines");
    QTest::newRow("neither") << false << false << 0;
    QTest::newRow("DOCTYPE and comment") << true << true << 6;
}

void TestFiles::newPage()
{
    QFETCH(bool, prolog);
    QFETCH(bool, comment);
    QFETCH(int, headLines);
    app::SetToday(QDate(2001, 2, 3));
    f->AddProlog = prolog;
    f->AddHeaderComment = comment;
    DialogScript script;
    // Cancel makes nothing.
    script.cancel();
    f->NewDocument(QStringLiteral("NoName.html"));
    QCOMPARE(f->MDIChildCount(), 0);
    // The quotes in the title are expected unchanged in the page, not as entities.
    script.modal(Headers(QStringLiteral("Say \"hi\""), QString()));
    f->NewDocument(QStringLiteral("NoName.html"));
    TMDIChild *c = f->ActiveMDIChild();
    QVERIFY(c);
    const QStringList lines = c->Memo1->Text().split(QStringLiteral("\r\n"));
    // Twelve lines of page, each with a line end, and the empty piece that split gives behind the
    // last one make 13.
    QCOMPARE(lines.size(), headLines + 13); // and an empty line after the last break
    QCOMPARE(lines.mid(headLines), (QStringList{"<HTML>", "<HEAD>", "<TITLE>Say \"hi\"</TITLE>",
                                                "<META NAME=\"Author\" CONTENT=\"\">",
                                                "<META NAME=\"Description\" CONTENT=\"\">",
                                                "<META NAME=\"Keywords\" CONTENT=\"\">", "</HEAD>", "<BODY>", "",
                                                "", "</BODY>", "</HTML>", ""}));
    if (comment) {
        // The fixed day is 3 February 2001, written with the month first. With the DOCTYPE line at
        // index 0, the dates stand at 3 and 4.
        QCOMPARE(lines.at(3), QStringLiteral("        CREATION DATE: 02/03/01"));
        QCOMPARE(lines.at(4), QStringLiteral("        LAST MODIFIED: 02/03/01"));
    }
    // A new page counts as changed, so closing it asks about saving although nothing was typed.
    QVERIFY(c->Memo1->Modified());
    QCOMPARE(c->Caption(), QStringLiteral("NoName.html"));
    // The caret on the first empty line of the body.
    const int line = c->Memo1->LineFromChar(c->Memo1->SelStart());
    QCOMPARE(line, headLines + 8);
    QCOMPARE(c->Memo1->SelStart(), c->Memo1->LineIndex(line));
    // The status bar tells that place at once, before any key.
    QCOMPARE(f->StatusBar1->PanelText(0), TMainForm::FormatCaretPosition(line, 0));
    // The markup is coloured as markup.
    QCOMPARE(f->StateOfAttributes(c->Memo1->AttributesAt(c->Memo1->LineIndex(headLines))), quint8(1));
    QCOMPARE(script.unexpected(), 0);
}

// ----- Close and reopen -----------------------------------------------------------------------

void TestFiles::closeQuestions_data()
{
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QList<int>>("answers"); // the save question, then what follows
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("Cancel keeps it") << false << QList<int>{IDCANCEL} << false << QByteArray("disk");
    QTest::newRow("No closes without saving") << false << QList<int>{IDNO} << true << QByteArray("disk");
    // The first Yes is for saving, the second for writing over the file that is there.
    QTest::newRow("Yes saves over the file") << false << QList<int>{IDYES, IDYES} << true << QByteArray("new disk");
    // The 0 stands for the file dialog closed without a name, which leaves the document open.
    QTest::newRow("Yes, then not over the file, then no other name")
        << false << QList<int>{IDYES, IDNO, 0} << false << QByteArray("disk");
    // The last column is not used for this row, as an untitled document has no file to read.
    QTest::newRow("untitled: Yes, then no name: stays open") << true << QList<int>{IDYES, 0} << false << QByteArray();
}

void TestFiles::closeQuestions()
{
    QFETCH(bool, untitled);
    QFETCH(QList<int>, answers);
    QFETCH(bool, closed);
    QFETCH(QByteArray, onDisk);
    TMDIChild *c = untitled ? f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("disk"))
                            : Open(QStringLiteral("close.html"), "disk");
    QVERIFY(c);
    c->Memo1->SetSelStart(0);
    f->InsertTagAroundSelection(QStringLiteral("new "), QString(), 1, true, true);
    // Copied now, because the window may be gone after the close and the name is still needed for
    // the checks.
    const QString caption = c->Caption();
    DialogScript script;
    testsupport::QueueAnswers(script, answers);
    f->RunHandler(QStringLiteral("SpeedButton7Click"), f->Item(QStringLiteral("FileCloseItem")));
    QCOMPARE(script.asked().first().text,
             QStringLiteral("Do you want to save the document changes - [") + caption + QStringLiteral("]?"));
    QCOMPARE(script.asked().first().flags, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    // All queued answers were used, so the questions came in the number the row expects and none
    // was left out.
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(f->MDIChildCount(), closed ? 0 : 1);
    QVERIFY(!f->CloseInProgress && !f->IsBusy());
    if (!untitled)
        QCOMPARE(testsupport::ReadFile(caption), onDisk);
    // A close that was broken off must not lose the mark of the unsaved change.
    if (!closed)
        QVERIFY(f->ActiveMDIChild()->Memo1->Modified());
}

void TestFiles::closePromptTakesItsButtonsLetters_data()
{
    QTest::addColumn<int>("button"); // the button whose underlined letter is pressed on every box
    // Whether the letter is pressed with Alt or alone; both must work.
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("Alt+N") << int(QMessageBox::No) << true << QByteArray("disk");
    QTest::newRow("N") << int(QMessageBox::No) << false << QByteArray("disk");
    QTest::newRow("Alt+Y") << int(QMessageBox::Yes) << true << QByteArray("new disk");
    QTest::newRow("Y") << int(QMessageBox::Yes) << false << QByteArray("new disk");
}

void TestFiles::closePromptTakesItsButtonsLetters()
{
    // The real message boxes of Close, answered from the keyboard by the
    // letter their button shows underlined, with or without Alt.
    QFETCH(int, button);
    QFETCH(bool, alt);
    QFETCH(QByteArray, onDisk);
    TMDIChild *c = Open(QStringLiteral("keys.html"), "disk");
    QVERIFY(c);
    c->Memo1->SetSelStart(0);
    f->InsertTagAroundSelection(QStringLiteral("new "), QString(), 1, true, true);
    const QString caption = c->Caption();
    QStringList asked;
    QString letters;
    // Becomes null when the box is destroyed, so a second box that happens to get the same address
    // is not taken for the answered one.
    QPointer<QMessageBox> answered;
    QTimer keys;
    // RunHandler does not return while a box is open, so a timer is used: it fires inside the
    // event loop of the box and looks for it every 10 ms.
    keys.setInterval(10);
    connect(&keys, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Nothing to do without a box, before it is shown, or when the key was already sent and
        // the box is about to close.
        if (!box || box == answered || !box->isVisible())
            return;
        // The key is sent only to an active window. Until the activation has taken effect, the
        // function leaves and tries again at the next tick.
        if (!box->isActiveWindow()) {
            box->activateWindow();
            return;
        }
        answered = box;
        asked << box->text();
        const QString text = box->button(QMessageBox::StandardButton(button))->text();
        const qsizetype amp = text.indexOf(u'&');
        // No underlined letter: the question mark makes the check after the command fail, and the
        // box is closed so that the command can return.
        if (amp < 0 || amp + 1 >= text.size()) {
            letters += u'?';
            box->reject();
            return;
        }
        const QChar letter = text.at(amp + 1).toUpper();
        letters += letter;
        // Key_A plus the distance from A gives the key: for N that is 13. This holds for the
        // letters A to Z only.
        QTest::keyClick(box, Qt::Key(Qt::Key_A + (letter.unicode() - u'A')), alt ? Qt::AltModifier : Qt::NoModifier);
    });
    keys.start();
    // A box left unanswered would hold the test: it is closed after a while
    // (long enough for a busy machine).
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->reject();
        // Started again because the command may bring up a further box after the rejected one.
        giveUp.start(20000);
    });
    giveUp.start(20000);
    // Returns once the boxes are closed; until then the two timers do the work.
    f->RunHandler(QStringLiteral("SpeedButton7Click"), f->Item(QStringLiteral("FileCloseItem")));
    keys.stop();
    giveUp.stop();
    QVERIFY(!asked.isEmpty());
    // Only the first text is compared: with Yes the question about overwriting follows and gets
    // the same letter.
    QCOMPARE(asked.first(), QStringLiteral("Do you want to save the document changes - [") + caption + QStringLiteral("]?"));
    QVERIFY2(!letters.contains(u'?'), "a button without an underlined letter");
    QCOMPARE(f->MDIChildCount(), 0);
    QCOMPARE(testsupport::ReadFile(caption), onDisk);
    QVERIFY(!f->CloseInProgress && !f->IsBusy());
}

void TestFiles::closeAllStopsAtCancel()
{
    for (const char *name : {"one.html", "two.html", "three.html"}) {
        // Each file holds its own name as text; the contents play no part in the checks.
        TMDIChild *c = Open(QLatin1String(name), name);
        QVERIFY(c);
        c->Memo1->SetModified(true);
    }
    DialogScript script;
    // No closes the first document, Cancel stops at the second, so two of three remain open and
    // the third is not asked about.
    script.answer(IDNO).answer(IDCANCEL);
    f->RunHandler(QStringLiteral("FermerTouslesFichiers1Click"), f->Item(QStringLiteral("FermerTouslesFichiers1")));
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(f->MDIChildCount(), 2);
    QVERIFY(!f->CloseInProgress);
    // The rest close once nothing is modified.
    for (int i = 0; i < f->MDIChildCount(); ++i)
        f->MDIChildren(i)->Memo1->SetModified(false);
    f->RunHandler(QStringLiteral("FermerTouslesFichiers1Click"), f->Item(QStringLiteral("FermerTouslesFichiers1")));
    QCOMPARE(f->MDIChildCount(), 0);
    QVERIFY(!f->Item(QStringLiteral("FileSaveItem"))->isEnabled()); // no document: no file command
}

void TestFiles::titleAndStatusFollowTheDocuments()
{
    const auto title = [this](const QString &Path) {
        return Path.isEmpty() ? QStringLiteral("Tavrion") : QStringLiteral("Tavrion - [") + Path + u']';
    };
    QCOMPARE(f->windowTitle(), title(QString()));
    TMDIChild *a = Open(QStringLiteral("a.html"), "one\r\ntwo\r\n");
    TMDIChild *b = Open(QStringLiteral("b.html"), "one\r\ntwo three\r\n");
    QVERIFY(a && b);
    // Copied, because the document is saved under another name later in the test.
    const QString aPath = a->Caption();
    QCOMPARE(f->windowTitle(), title(b->Caption()));
    // The first line takes 5 characters with its end, so 9 is column index 4 of the second line.
    // The inserted x moves it to 5, shown as column 6 because the bar counts from 1.
    b->Memo1->SetSelStart(9);
    f->InsertTagAroundSelection(QStringLiteral("x"), QString(), 1, true, true);
    QCOMPARE(f->StatusBar1->PanelText(0), QStringLiteral("  Line      2    Col      6"));
    QCOMPARE(f->StatusBar1->PanelText(1), QStringLiteral("Modified"));
    // Closed, the document in front is the other one.
    DialogScript script;
    script.answer(IDNO);
    f->RunHandler(QStringLiteral("SpeedButton7Click"), f->Item(QStringLiteral("FileCloseItem")));
    QCOMPARE(f->ActiveMDIChild(), a);
    QCOMPARE(f->windowTitle(), title(aPath));
    // The caret of the other document is still at its start, and it has no changes, so the second
    // panel is empty.
    QCOMPARE(f->StatusBar1->PanelText(0), QStringLiteral("  Line      1    Col      1"));
    QCOMPARE(f->StatusBar1->PanelText(1), QString());
    // Saved under another name, the title follows.
    script.files({m_dir + QStringLiteral("/renamed.html")});
    f->RunHandler(QStringLiteral("FileSaveAsItemClick"), f->Item(QStringLiteral("FileSaveAsItem")));
    QCOMPARE(f->windowTitle(), title(m_dir + QStringLiteral("/renamed.html")));
    // The last one closed: nothing of it is left in the title or the status bar.
    f->RunHandler(QStringLiteral("SpeedButton7Click"), f->Item(QStringLiteral("FileCloseItem")));
    QCOMPARE(f->MDIChildCount(), 0);
    QCOMPARE(f->windowTitle(), title(QString()));
    QCOMPARE(f->StatusBar1->PanelText(0), QString());
    QCOMPARE(f->StatusBar1->PanelText(1), QString());
    QCOMPARE(script.unexpected(), 0);
}

void TestFiles::reopen()
{
    DialogScript script;
    // A document never saved cannot be reopened.
    f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("x"));
    script.answer(IDOK);
    f->RunHandler(QStringLiteral("ReouvrirFichier1Click"), f->Item(QStringLiteral("ReouvrirFichier1")));
    QCOMPARE(script.messages().last(), QStringLiteral("You cannot reopen a file that was never saved."));

    TMDIChild *c = Open(QStringLiteral("reopen.html"), "<P>one");
    QVERIFY(c);
    c->Memo1->SetSelStart(0);
    f->InsertTagAroundSelection(QStringLiteral("changed "), QString(), 1, true, true);
    QVERIFY(f->CanUndo());
    // The file gets other contents while the document holds an unsaved edit, so the two texts can
    // be told apart afterwards.
    testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(c->Caption()), "<P>two\n");
    // Cancel keeps the changes; No takes the file's text.
    script.answer(IDCANCEL);
    f->RunHandler(QStringLiteral("ReouvrirFichier1Click"), f->Item(QStringLiteral("ReouvrirFichier1")));
    QCOMPARE(c->Memo1->Text(), QStringLiteral("changed <P>one"));
    script.answer(IDNO);
    f->RunHandler(QStringLiteral("ReouvrirFichier1Click"), f->Item(QStringLiteral("ReouvrirFichier1")));
    // The editor's text has CR LF although the file holds a bare LF.
    QCOMPARE(c->Memo1->Text(), QStringLiteral("<P>two\r\n"));
    QVERIFY(!c->Memo1->Modified());
    QVERIFY(!f->CanUndo()); // the steps of the old text are gone
    // The end used by the file is taken over on reopening, which the next save needs to write LF
    // again.
    QCOMPARE(c->FileFormat.lineEnd, TextFormat::Lf);
    QCOMPARE(script.unexpected(), 0);
}

// ----- Import and print -----------------------------------------------------------------------

void TestFiles::import_data()
{
    QTest::addColumn<QString>("fileName");
    // The choice in the import form: 0 at the caret, 1 at the start of the document, 2 at the
    // start of the last line.
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("breaks");
    QTest::addColumn<QString>("result");
    // The caret is at 3, behind <P>, so the two imported lines come between the tag and the x.
    QTest::newRow("at the caret") << "in.txt" << 0 << false << "<P>one\r\ntwo\r\nx</P>\r\nend";
    QTest::newRow("at the start, line breaks tags") << "in.txt" << 1 << true
                                                    << "one<BR>\r\ntwo<BR>\r\n<P>x</P>\r\nend";
    QTest::newRow("at the start of the last line") << "in.html" << 2 << false << "<P>x</P>\r\none\r\ntwo\r\nend";
    // The tags are asked for here as well, but the extension is compared by case, so none are
    // added.
    QTest::newRow("capital extension: no tags") << "IN.TXT" << 1 << true << "one\r\ntwo\r\n<P>x</P>\r\nend";
}

void TestFiles::import()
{
    QFETCH(QString, fileName);
    QFETCH(int, where);
    QFETCH(bool, breaks);
    QFETCH(QString, result);
    const QString file = testsupport::NewFolder(QStringLiteral("import")) + u'/' + fileName;
    // The file has LF ends; the expected texts have CR LF, so the import adapts the ends to the
    // editor.
    testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(file), "one\ntwo\n");
    TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<P>x</P>\r\nend"));
    c->Memo1->SetSelStart(3);
    DialogScript script;
    script.files({file}).modal([&](QDialog *d) {
        auto *form = static_cast<TImportFrm *>(d);
        // Checks how the form comes up. A wrong start value or title cancels the import, and the
        // comparison of the text then fails.
        if (form->ItemIndex() != 0 || form->windowTitle() != QLatin1String("Import file"))
            return int(mrCancel);
        form->SetItemIndex(where);
        form->CheckBox1->setChecked(breaks);
        return int(mrOk);
    });
    f->RunHandler(QStringLiteral("Importationdefichier1Click"), f->Item(QStringLiteral("Importationdefichier1")));
    QCOMPARE(script.asked().first().text, QStringLiteral("9"));
    QCOMPARE(c->Memo1->Text(), result);
    // One step to undo.
    f->RunHandler(QStringLiteral("AnnulerBtnClick"), f->Item(QStringLiteral("Undo1")));
    QCOMPARE(c->Memo1->Text(), QStringLiteral("<P>x</P>\r\nend"));
    QCOMPARE(script.unexpected(), 0);
}

void TestFiles::printToPdf()
{
    TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<B>printed</B>\r\nline two"));
    QVERIFY(c);
    const QString pdf = m_dir + QStringLiteral("/out.pdf");
    DialogScript script;
    // The first run is cancelled and must not create a file; the second gets the path as its
    // answer.
    script.cancel();
    f->RunHandler(QStringLiteral("SpeedButton21Click"), f->Item(QStringLiteral("Proprits1")));
    QVERIFY(!QFile::exists(pdf));
    script.value(pdf);
    f->RunHandler(QStringLiteral("SpeedButton21Click"), f->Item(QStringLiteral("Proprits1")));
    const QByteArray bytes = testsupport::ReadFile(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // The job's title, as the PDF writer stores it (UTF-16 with its mark).
    QByteArray title("/Title (\xFE\xFF");
    // Each ASCII character is a zero byte followed by its code in big-endian UTF-16, so N becomes
    // 00 4E.
    for (char ch : QByteArray("NoName.html"))
        title += QByteArray(1, '\0') + ch;
    QVERIFY(bytes.contains(title));
    const auto pages = [](const QByteArray &Pdf) {
        // The text in Latin-1 keeps one character for each byte. The part at the end of the
        // pattern rejects /Pages, the node that groups the pages and is not one itself.
        return int(QString::fromLatin1(Pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    };
    QCOMPARE(pages(bytes), 1);
    // 300 lines of a 9-point font need several pages.
    QString longText;
    for (int i = 1; i <= 300; ++i)
        longText += QStringLiteral("<P>line %1</P>\r\n").arg(i);
    f->CreateDocumentWindow(QStringLiteral("NoName.html"), longText);
    const QString longPdf = m_dir + QStringLiteral("/long.pdf");
    script.value(longPdf);
    f->RunHandler(QStringLiteral("SpeedButton21Click"), f->Item(QStringLiteral("Proprits1")));
    const int longPages = pages(testsupport::ReadFile(longPdf));
    // 4 to 12 pages mean between 75 and 25 lines on a page. The range is wide because the number
    // depends on the font and paper in use.
    QVERIFY2(longPages >= 4 && longPages <= 12, qPrintable(QString::number(longPages)));
    QCOMPARE(script.unexpected(), 0);
}

// As the class with Q_OBJECT is declared in this .cpp file, its moc output has to be included
// after it.
TAVRION_TEST_MAIN(TestFiles)
#include "tst_files.moc"
