// The outside preview: the browser program the preferences name is started
// with the document (saved first when the user says so), or with a
// temporary copy of it beside it; without a browser, or with one that is
// missing or does not start, the user is told and the preferences open; a
// browser that gives up at once is reported with its words; the Options
// menu ticks the chosen browser.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/ShellLaunch.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"

#include <QAction>

using namespace platform;

namespace {

// One program start as the hook receives it, kept so that a test can check what would have been
// run.
struct Start
{
    QString program;
    QStringList arguments;
    QString folder;
};

} // namespace

// Each test has a new main window f, a site folder m_dir and a first browser already chosen. The
// hook set in init puts the starts into m_starts instead of running them; tests that need a real
// process take the hook away.
class TestBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void browserProgramGetsThePage();
    void documentIsSavedFirst_data();
    void documentIsSavedFirst();
    void untitledDocumentMustBeSaved_data();
    void untitledDocumentMustBeSaved();
    void temporaryCopy();
    void noBrowserOpensThePreferences();
    void browserThatGivesUpIsReported_data();
    void browserThatGivesUpIsReported();
    void failures_data();
    void failures();
    void optionsMenuTicksTheBrowser();

private:
    TMDIChild *Open(const QString &Name, const QByteArray &Bytes);
    QString Program(const QString &Name);
    TMainForm *f = nullptr;
    QString m_dir;
    QList<Start> m_starts;
};

void TestBrowser::init()
{
    // Settings stored by an earlier test would otherwise decide the browser and the options of
    // this one.
    QFile::remove(TRegIniFile::StorageFile(TMainForm::RegistryKey));
    {
        // The two switches keep the about box and the tip of the day from opening when the window
        // is shown. The block closes the settings before the main window is built.
        TRegIniFile reg(TMainForm::RegistryKey);
        reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("About"), false);
        reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), false);
    }
    m_starts.clear();
    // Returning true tells the caller that the program started. The hook captures this test
    // object, so cleanup has to remove it.
    SetStartProgramHook([this](const QString &Program, const QStringList &Arguments, const QString &Folder) {
        m_starts << Start{Program, Arguments, Folder};
        return true;
    });
    f = new TMainForm;
    f->show();
    m_dir = testsupport::NewFolder(QStringLiteral("site"));
    // The trailing slash is needed because file names are joined straight to this folder, as
    // temporaryCopy does.
    f->ProgramFolder = testsupport::NewFolder(QStringLiteral("program")) + u'/';
    f->BrowserNumber = 1;
    f->BrowserPath = Program(QStringLiteral("firefox"));
}

void TestBrowser::cleanup()
{
    SetStartProgramHook(nullptr);
    // The documents are closed while the window they belong to still exists; it is deleted only
    // after that.
    testsupport::CloseDocuments(f);
    delete f;
    f = nullptr;
}

TMDIChild *TestBrowser::Open(const QString &Name, const QByteArray &Bytes)
{
    return testsupport::OpenFile(f, m_dir + u'/' + Name, Bytes);
}

// A browser program: a script that writes down its arguments and its
// working folder.
QString TestBrowser::Program(const QString &Name)
{
    const QString folder = testsupport::NewFolder(QStringLiteral("bin"));
    const QString path = folder + u'/' + Name;
    QFile script(path);
    if (script.open(QIODevice::WriteOnly)) {
        // The script writes one line for each argument into a file beside itself and then adds its
        // working folder, so an argument split at a blank would show up as an extra line.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\npwd >> \"$0.args\"\n");
        // Closing writes out the buffered text, so the script is complete before anything runs it.
        script.close();
        // A newly written file is not executable, and the program could not be started without
        // these permissions.
        script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
    return path;
}

void TestBrowser::browserProgramGetsThePage()
{
    // The real start, with a page whose path has a blank.
    SetStartProgramHook(nullptr);
    TMDIChild *child = Open(QStringLiteral("my page.html"), "<P>a</P>");
    QVERIFY(child);
    f->SpeedButton26Click(f->Item(QStringLiteral("SpeedButton26")));
    const QString log = f->BrowserPath + QStringLiteral(".args");
    // The start does not wait for the program, and the script writes its log in two steps. The
    // test therefore waits for both line ends: one for the page and one for the folder.
    QTRY_VERIFY(QFile::exists(log) && testsupport::ReadFile(log).count('\n') == 2);
    QCOMPARE(QString::fromLocal8Bit(testsupport::ReadFile(log)),
             child->Caption() + u'\n' + QFileInfo(f->BrowserPath).absolutePath() + u'\n');
}

void TestBrowser::documentIsSavedFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("started");
    QTest::newRow("yes") << int(IDYES) << true << true;
    // With No the browser still starts, but on the file as it is on disk, without the typed text.
    QTest::newRow("no: shown as stored") << int(IDNO) << false << true;
    QTest::newRow("cancel") << int(IDCANCEL) << false << false;
}

void TestBrowser::documentIsSavedFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, started);
    TMDIChild *child = Open(QStringLiteral("a.html"), "<P>a</P>");
    QVERIFY(child);
    // The caret goes to the end so that the typed text is appended, which gives the exact bytes
    // compared below.
    child->Memo1->SetSelStart(child->Memo1->TextLength());
    testsupport::Type(child, QStringLiteral("<B>b</B>"));
    QVERIFY(child->Memo1->Modified());
    DialogScript script;
    script.answer(answer);
    f->SpeedButton26Click(f->Item(QStringLiteral("SpeedButton26")));
    QCOMPARE(script.messages(), QStringList{LoadStr(87)});
    QCOMPARE(script.asked().at(0).flags, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    QCOMPARE(testsupport::ReadFile(child->Caption()), saved ? QByteArray("<P>a</P><B>b</B>") : QByteArray("<P>a</P>"));
    QCOMPARE(m_starts.size(), started ? 1 : 0);
    if (started) {
        QCOMPARE(m_starts.at(0).program, f->BrowserPath);
        QCOMPARE(m_starts.at(0).arguments, QStringList{child->Caption()});
        QCOMPARE(m_starts.at(0).folder, QFileInfo(f->BrowserPath).absolutePath());
    }
    // Once the document itself has been handed to the browser, there is no temporary copy to
    // remember or delete.
    QVERIFY(f->ExternalPreviewFile.isEmpty());
}

void TestBrowser::untitledDocumentMustBeSaved_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("named") << true;
    QTest::newRow("left untitled") << false;
}

// An untitled document has no path to hand over, so the preview asks for a file name first. Giving
// one saves and starts; cancelling leads to a message and no start.
void TestBrowser::untitledDocumentMustBeSaved()
{
    QFETCH(bool, named);
    f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<P>new</P>"));
    const QString name = m_dir + QStringLiteral("/new.html");
    DialogScript script;
    if (named)
        script.files({name});
    else
        script.cancel().answer(IDOK);
    f->SpeedButton26Click(f->Item(QStringLiteral("SpeedButton26")));
    if (named) {
        QVERIFY(script.messages().isEmpty());
        QCOMPARE(m_starts.size(), 1);
        QCOMPARE(m_starts.at(0).arguments, QStringList{name});
        QCOMPARE(testsupport::ReadFile(name), QByteArray("<P>new</P>"));
    } else {
        QCOMPARE(script.messages(), QStringList{LoadStr(14)});
        // The cancelled file dialog is also in the list of what was asked, so the message is its
        // last entry and not its first.
        QCOMPARE(script.asked().last().flags, unsigned(MB_OK | MB_ICONINFORMATION));
        QVERIFY(m_starts.isEmpty());
    }
}

void TestBrowser::temporaryCopy()
{
    // With this option off the preview does not offer to save but writes the present text to a
    // copy and shows that.
    f->CheckFiles = false;
    TMDIChild *a = Open(QStringLiteral("a.html"), "<P>a</P>\n");
    QVERIFY(a);
    a->Memo1->SetSelStart(a->Memo1->TextLength());
    testsupport::Type(a, QStringLiteral("x"));
    DialogScript script; // nothing is asked: the copy holds the changes
    f->SpeedButton26Click(f->Item(QStringLiteral("SpeedButton26")));
    // The copy goes beside the document, so relative links in the page still lead to the same
    // files.
    const QString copy = m_dir + QStringLiteral("/wexp0000.htm");
    QCOMPARE(f->ExternalPreviewFile, copy);
    QCOMPARE(testsupport::ReadFile(copy), QByteArray("<P>a</P>\nx"));
    // The user's own file must stay as it was; the typed "x" is in the copy alone.
    QCOMPARE(testsupport::ReadFile(a->Caption()), QByteArray("<P>a</P>\n"));
    QCOMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.at(0).arguments, QStringList{copy});

    // The next preview, of an untitled page, replaces the copy.
    f->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("<P>new</P>"));
    f->SpeedButton26Click(f->Item(QStringLiteral("SpeedButton26")));
    // An untitled page has no folder of its own, so its copy goes to the program folder.
    const QString second = f->ProgramFolder + QStringLiteral("wexp0000.htm");
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(testsupport::ReadFile(second), QByteArray("<P>new</P>"));
    QCOMPARE(m_starts.at(1).arguments, QStringList{second});
    QCOMPARE(script.asked().size(), 0);

    // The close deletes it.
    script.answer(IDNO).answer(IDNO);
    // Both documents hold unsaved text, which is why two answers of No are ready for the close.
    f->close();
    QVERIFY(!QFile::exists(second));
}

void TestBrowser::noBrowserOpensThePreferences()
{
    QVERIFY(Open(QStringLiteral("a.html"), "<P>a</P>"));
    // 0 means that no browser is chosen, although BrowserPath still names a program from init.
    f->BrowserNumber = 0;
    DialogScript script;
    // The first answer closes the message, the second cancels the preferences that open after it.
    script.answer(IDOK).cancel();
    f->SpeedButton26Click(f->Item(QStringLiteral("SpeedButton26")));
    // Why the preferences open is said first.
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(script.asked().at(0).kind, DialogRequest::Message);
    QCOMPARE(script.asked().at(0).text, LoadStr(148));
    QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONINFORMATION));
    QCOMPARE(script.asked().at(1).kind, DialogRequest::Modal);
    QCOMPARE(script.asked().at(1).text, QStringLiteral("TPreferenceFrm"));
    QVERIFY(m_starts.isEmpty());
}

void TestBrowser::browserThatGivesUpIsReported_data()
{
    QTest::addColumn<QByteArray>("script"); // the browser program's body
    QTest::addColumn<QString>("message");   // what follows string 12; empty: no message
    // The program's own words from its error output are shown when there are some; otherwise the
    // exit status is given.
    QTest::newRow("refuses to run") << QByteArray("echo '[12:12:ERROR:zygote] Running as root without --no-sandbox "
                                                  "is not supported.' >&2\nexit 1\n")
                                    << "[12:12:ERROR:zygote] Running as root without --no-sandbox is not supported.";
    QTest::newRow("ends with an error, silent") << QByteArray("exit 3\n")
                                                << "The program ended with the exit status 3.";
    // Words on the error output alone are no failure: with exit status 0 nothing is reported.
    QTest::newRow("shows the page and ends") << QByteArray("echo 'a warning of its own' >&2\nexit 0\n") << "";
}

void TestBrowser::browserThatGivesUpIsReported()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    // The real start of a browser that ends at once.
    SetStartProgramHook(nullptr);
    QVERIFY(Open(QStringLiteral("a.html"), "<P>a</P>"));
    // The script leaves a ".ran" file as its first act, which lets the test know that it really
    // ran even when no message is expected.
    const QString program = testsupport::WriteFile(QStringLiteral("giving-up/chromium"),
                                                   "#!/bin/sh\ntouch \"$0.ran\"\n" + script);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    f->BrowserNumber = 2;
    f->BrowserPath2 = program;
    DialogScript answers;
    // An answer is prepared only when a message is expected; one that comes in the other case has
    // none waiting for it.
    if (!message.isEmpty())
        answers.answer(IDOK);
    f->SpeedButton26Click(f->Item(QStringLiteral("SpeedButton26")));
    // Started: nothing is said yet, and the preferences stay closed.
    QCOMPARE(answers.asked().size(), 0);
    if (message.isEmpty()) {
        QTRY_VERIFY(QFile::exists(program + QStringLiteral(".ran")));
        // A missing message can only be shown by waiting: the script has run by now, and this
        // gives a late report time to appear.
        QTest::qWait(300);
        QCOMPARE(answers.asked().size(), 0);
    } else {
        // The report arrives after the command has returned, once the process has ended, so it is
        // waited for, up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(answers.messages(), QStringList{LoadStr(12) + QStringLiteral("\n\n") + message}, 10000);
        QCOMPARE(answers.asked().at(0).flags, unsigned(MB_OK | MB_ICONSTOP));
    }
    QCOMPARE(answers.unexpected(), 0);
}

void TestBrowser::failures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("message");
    QTest::newRow("no such program") << "/nonexistent/firefox" << true << 91;
    // The path exists but is a folder, so checking that it exists is not enough to accept it as a
    // program.
    QTest::newRow("a folder") << "/" << true << 91;
    QTest::newRow("none named") << "" << true << 91;
    // The program is left empty here because the test puts in a script that exists; this case is
    // about the start failing, not the search for the program.
    QTest::newRow("does not start") << "" << false << 12;
}

void TestBrowser::failures()
{
    QFETCH(QString, program);
    QFETCH(bool, starts);
    QFETCH(int, message);
    QVERIFY(Open(QStringLiteral("a.html"), "<P>a</P>"));
    // The second browser is the chosen one.
    f->BrowserNumber = 2;
    // The path must pass the check for a missing program, or message 91 would come before the
    // start is tried and message 12 would never be reached.
    f->BrowserPath2 = message == 12 ? Program(QStringLiteral("chromium")) : program;
    if (!starts)
        SetStartProgramHook([this](const QString &, const QStringList &, const QString &) { return false; });
    DialogScript script;
    script.answer(IDOK).cancel();
    f->SpeedButton26Click(f->Item(QStringLiteral("SpeedButton26")));
    QCOMPARE(script.messages(), QStringList{LoadStr(message)});
    QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONSTOP));
    // Exactly two things are asked: the message first and then the preferences, where the browser
    // can be set right.
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(script.asked().at(1).text, QStringLiteral("TPreferenceFrm"));
}

void TestBrowser::optionsMenuTicksTheBrowser()
{
    QAction *netscape = f->Item(QStringLiteral("Netscape1"));
    QAction *explorer = f->Item(QStringLiteral("Explorer1"));
    QVERIFY(netscape->isEnabled() && explorer->isEnabled());
    // 0 comes last, after both entries have been ticked, so the test also sees that an old tick is
    // taken away.
    const int numbers[] = {1, 2, 0};
    for (int number : numbers) {
        f->BrowserNumber = quint8(number);
        // The ticks are brought up to date when the menu opens, so its handler is called after
        // each change of the number.
        f->Options1Click(f->Submenu(QStringLiteral("Options1")));
        QCOMPARE(netscape->isChecked(), number == 1);
        QCOMPARE(explorer->isChecked(), number == 2);
    }
    explorer->trigger();
    QCOMPARE(int(f->BrowserNumber), 2);
    // Choosing an entry moves the tick at once, without the menu being opened again.
    QVERIFY(explorer->isChecked() && !netscape->isChecked());
    netscape->trigger();
    QCOMPARE(int(f->BrowserNumber), 1);
    QVERIFY(netscape->isChecked() && !explorer->isChecked());
}

TAVRION_TEST_MAIN(TestBrowser)
#include "tst_browser.moc"
