// Starting another program: a program runs with its parameters in its
// working folder; what cannot be started says why; a test hook sees every
// request.

#include "TestSupport.h"

#include "platform/ShellLaunch.h"

#include <QFile>

using namespace platform;

class TestShellLaunch : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetShellExecuteHook(nullptr); }

    void startsAProgramInItsFolder()
    {
        const QString dir = testsupport::NewFolder(QStringLiteral("work"));
        const QString program = testsupport::WriteFile(QStringLiteral("bin/record.sh"),
                                                       "#!/bin/sh\n"
                                                       "printf '%s|' \"$@\" > started.tmp\n"
                                                       "pwd >> started.tmp\n"
                                                       "mv started.tmp started.txt\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const int r = ShellExecute(QString(), program, QStringLiteral("one \"two words\""), dir, SW_SHOWNORMAL);
        QVERIFY(r > 32);
        const QString out = dir + QStringLiteral("/started.txt");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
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
        QTest::newRow("no such working folder") << "bin/record.sh" << "no/such/folder" << int(SE_ERR_PNF);
    }

    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QString, directory);
        QFETCH(int, result);
        testsupport::WriteFile(QStringLiteral("bin/record.sh"), "#!/bin/sh\n");
        const QDir scratch(testsupport::ScratchFolder());
        QCOMPARE(ShellExecute(QString(), file.isEmpty() ? QString() : scratch.filePath(file), QString(),
                              directory.isEmpty() ? QString() : scratch.filePath(directory), SW_SHOWNORMAL),
                 result);
    }

    void theHookSeesTheRequest()
    {
        QList<ShellRequest> seen;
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
