// Starting another program: a program runs with its parameters in its
// working folder; what cannot be started says why, and so does a program
// that gives up at once; web addresses go to the user's browser; a test
// hook sees every request.

#include "TestSupport.h"

#include "platform/ShellLaunch.h"

#include <QDir>
#include <QFile>

using namespace platform;

class TestShellLaunch : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row, even one that failed, so a hook that captures a
    // local variable by reference is gone before the next test starts.
    void cleanup() { SetShellExecuteHook(nullptr); }

    void startsAProgramInItsFolder()
    {
        const QString dir = testsupport::NewFolder(QStringLiteral("work"));
        // The script writes to a temporary name and renames it last. The test polls for
        // started.txt, so it can't read the file half written.
        const QString program = testsupport::WriteFile(QStringLiteral("bin/record.sh"),
                                                       "#!/bin/sh\n"
                                                       "printf '%s|' \"$@\" > started.tmp\n"
                                                       "pwd >> started.tmp\n"
                                                       "mv started.tmp started.txt\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const int r = ShellExecute(QString(), program, QStringLiteral("one \"two words\""), dir, SW_SHOWNORMAL);
        // By the Windows convention for ShellExecute, a result above 32 means success and lower
        // values are error codes.
        QVERIFY(r > 32);
        const QString out = dir + QStringLiteral("/started.txt");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        // Each argument is followed by a bar, so "one|two words|" proves that the quoted words
        // arrived as one argument without their quotes. The canonical path resolves symbolic
        // links, and trimming removes the line end that pwd adds.
        QCOMPARE(QString::fromUtf8(testsupport::ReadFile(out)).trimmed(),
                 QStringLiteral("one|two words|") + QFileInfo(dir).canonicalFilePath());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("file"); // relative to the scratch folder; empty: none
        QTest::addColumn<QString>("directory");
        QTest::addColumn<int>("result");
        QTest::newRow("no file named") << "" << "" << int(SE_ERR_FNF);
        QTest::newRow("no such file") << "nowhere/program" << "" << int(SE_ERR_FNF);
        // The program file does exist in this row, so the result has to come from the missing
        // folder.
        QTest::newRow("no such working folder") << "bin/record.sh" << "no/such/folder" << int(SE_ERR_PNF);
    }

    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QString, directory);
        QFETCH(int, result);
        testsupport::WriteFile(QStringLiteral("bin/record.sh"), "#!/bin/sh\n");
        const QDir scratch(testsupport::ScratchFolder());
        // Empty values are passed on as empty strings, because filePath() of an empty name would
        // give the scratch folder itself.
        QCOMPARE(ShellExecute(QString(), file.isEmpty() ? QString() : scratch.filePath(file), QString(),
                              directory.isEmpty() ? QString() : scratch.filePath(directory), SW_SHOWNORMAL),
                 result);
    }

    void watchedStartReportsAnEarlyEnd_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why"); // empty: nothing reported
        // Both lines come back as one report, with the line break between them kept and the last
        // one dropped.
        QTest::newRow("error output") << QByteArray("echo first >&2\necho 'second line' >&2\nexit 1\n")
                                      << "first\nsecond line";
        QTest::newRow("no output") << QByteArray("exit 4\n") << "The program ended with the exit status 4.";
        // The shell kills itself with a signal it can't catch, so there is no exit status to
        // report.
        QTest::newRow("killed") << QByteArray("kill -9 $$\n") << "The program stopped abnormally.";
        // Error output alone is no failure: with exit status 0 nothing is reported.
        QTest::newRow("ends well, with warnings") << QByteArray("echo warning >&2\nexit 0\n") << "";
    }

    void watchedStartReportsAnEarlyEnd()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, why);
        // The row's name becomes the file name, so "error output" gives watched/error_output.sh.
        // The script first creates a marker beside itself, and since each row has its own script,
        // a marker can't stem from another row.
        const QString program = testsupport::WriteFile(QStringLiteral("watched/%1.sh").arg(QTest::currentDataTag()).replace(u' ', u'_'),
                                                       "#!/bin/sh\ntouch \"$0.ran\"\n" + body);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QStringList reports;
        // The start succeeds even for scripts that fail a moment later; their end arrives through
        // the callback. It holds a reference to the local list, so the test waits for the report
        // before it returns.
        QVERIFY(StartWatchedProgram(program, {}, testsupport::ScratchFolder(),
                                    [&reports](const QString &Why) { reports << Why; }));
        // A missing report can't be waited for directly. The marker shows that the script has
        // begun, and the extra 300 ms gives an unwanted report time to arrive.
        if (why.isEmpty()) {
            QTRY_VERIFY(QFile::exists(program + QStringLiteral(".ran")));
            QTest::qWait(300);
            QCOMPARE(reports, QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(reports, QStringList{why}, 10000);
        }
        // What cannot be started at all is refused at once.
        QVERIFY(!StartWatchedProgram(testsupport::ScratchFolder() + QStringLiteral("/no/such/program"), {},
                                     testsupport::ScratchFolder(), [&reports](const QString &Why) { reports << Why; }));
    }

    void webAddressOpener()
    {
        // The BROWSER variable's first program found, "%s" taking the address.
        const QString bin = testsupport::NewFolder(QStringLiteral("browsers"));
        for (const char *name : {"lynx", "xdg-open"}) {
            const QString path = bin + u'/' + QLatin1String(name);
            testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(path), "#!/bin/sh\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        // A failed check returns from the function at once, so the environment is put back by a
        // destructor. A null value means that BROWSER was not set at all, which differs from set
        // but empty.
        struct Restore
        {
            QByteArray path, browser;
            ~Restore()
            {
                qputenv("PATH", path);
                if (browser.isNull())
                    qunsetenv("BROWSER");
                else
                    qputenv("BROWSER", browser);
            }
        } restore{path, browser};
        qputenv("PATH", bin.toLocal8Bit());
        // The space checks that the address stays a single argument.
        const QString address = QStringLiteral("https://example.org/a b");
        QStringList arguments;
        // Entries are separated by colons and tried in order: "nothere" isn't in PATH, so lynx is
        // taken and xdg-open is not reached.
        qputenv("BROWSER", "nothere:lynx -dump %s:xdg-open");
        QCOMPARE(WebAddressOpener(address, arguments), bin + QStringLiteral("/lynx"));
        QCOMPARE(arguments, (QStringList{QStringLiteral("-dump"), address}));
        qunsetenv("BROWSER");
        QCOMPARE(WebAddressOpener(address, arguments), bin + QStringLiteral("/xdg-open"));
        // The list still held "-dump" from the call before, so this also checks that old arguments
        // are replaced and not added to.
        QCOMPARE(arguments, QStringList{address});
        // None at all: the address is not opened, and the user learns why.
        qputenv("PATH", testsupport::NewFolder(QStringLiteral("empty")).toLocal8Bit());
        QCOMPARE(WebAddressOpener(address, arguments), QString());
        // With a hook set, the request would go to the hook, so it is removed to exercise the real
        // opening.
        SetWebAddressHook(nullptr);
        QStringList reports;
        OpenWebAddress(address, [&reports](const QString &Why) { reports << Why; });
        // The report is expected without any waiting, so the callback has to run before
        // OpenWebAddress returns.
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.first().contains(QLatin1String("No web browser was found")), qPrintable(reports.first()));
        // A browser that gives up is heard with its words.
        const QString failing = bin + QStringLiteral("/failing");
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(failing),
                               "#!/bin/sh\necho \"cannot show $1\" >&2\nexit 1\n");
        QFile::setPermissions(failing, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // This entry is a full path, so it is found although PATH names an empty folder. It has no
        // "%s", and the script still gets the address as its first argument.
        qputenv("BROWSER", failing.toLocal8Bit());
        reports.clear();
        OpenWebAddress(address, [&reports](const QString &Why) { reports << Why; });
        QTRY_COMPARE_WITH_TIMEOUT(reports, QStringList{QStringLiteral("cannot show ") + address}, 10000);
        // Leaves a hook that does nothing, so a later OpenWebAddress in this process starts no
        // browser. cleanup() resets only the ShellExecute hook.
        SetWebAddressHook([](const QString &, const std::function<void(const QString &)> &) {});
    }

    void theHookSeesTheRequest()
    {
        QList<ShellRequest> seen;
        // The hook's return value becomes the result of ShellExecute unchanged, and /x/y need not
        // exist because the hook answers in place of a real start.
        SetShellExecuteHook([&seen](const ShellRequest &R) {
            seen << R;
            return 7;
        });
        QCOMPARE(ShellExecute(QStringLiteral("open"), QStringLiteral("/x/y"), QStringLiteral("-a"),
                              QStringLiteral("/x"), SW_SHOWMAXIMIZED),
                 7);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().verb, QStringLiteral("open"));
        QCOMPARE(seen.first().file, QStringLiteral("/x/y"));
        QCOMPARE(seen.first().parameters, QStringLiteral("-a"));
        QCOMPARE(seen.first().directory, QStringLiteral("/x"));
        QCOMPARE(seen.first().show, int(SW_SHOWMAXIMIZED));
    }
};

TAVRION_TEST_MAIN(TestShellLaunch)
#include "tst_shelllaunch.moc"
