// The outside browsers: the parameter a started browser gets, the family a
// program belongs to, and the walk that finds browser programs on the disk
// (only programs, not folders or plain files of the name; links to folders
// are not followed; a stop ends the walk with what was found).

#include "TestSupport.h"

#include "app/ExternalBrowser.h"

#include <QDir>
#include <QFile>

class TestExternalBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parameters_data();
    void parameters();
    void family_data();
    void family();
    void walkFindsThePrograms();
    void walkStops();
};

namespace {

// A small file at Path, executable or not.
void MakeFile(const QString &Path, bool Executable)
{
    QDir().mkpath(QFileInfo(Path).path());
    QFile f(Path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    if (Executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

QStringList Walk(const QString &Folder, const QStringList &Names, int StopAfter = -1)
{
    QStringList found;
    int steps = 0;
    app::WalkForPrograms(
        Folder, Names, [&found](const QString &Path) { found << Path; },
        [&steps, StopAfter](int) { return StopAfter < 0 || ++steps < StopAfter; });
    return found;
}

} // namespace

void TestExternalBrowser::parameters_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("explorerOption");
    QTest::addColumn<QString>("parameters");
    QTest::newRow("firefox") << "/usr/bin/firefox" << "/home/ann/site/a b.html" << false
                             << " /home/ann/site/a b.html";
    QTest::newRow("netscape, option set") << "/opt/Netscape/NETSCAPE.EXE" << "C:\\web\\a.htm" << true
                                          << " C:\\web\\a.htm";
    QTest::newRow("explorer") << "/opt/Program Files/Plus!/IEXPLORE.EXE" << "C:\\web\\a.htm" << false
                              << " file://C:\\web\\a.htm";
    QTest::newRow("old explorer") << "/opt/IE/iexplore.exe" << "C:\\web\\a.htm" << true << " file:C:\\web\\a.htm";
}

void TestExternalBrowser::parameters()
{
    QFETCH(QString, program);
    QFETCH(QString, page);
    QFETCH(bool, explorerOption);
    QFETCH(QString, parameters);
    QCOMPARE(app::BrowserParameters(program, page, explorerOption), parameters);
}

void TestExternalBrowser::family_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("family");
    QTest::newRow("firefox") << "/usr/bin/firefox" << 1;
    QTest::newRow("NETSCAPE.EXE") << "/opt/NAV/NETSCAPE.EXE" << 1;
    QTest::newRow("chromium") << "/usr/bin/chromium" << 2;
    QTest::newRow("iexplore.exe") << "/opt/IE/IExplore.exe" << 2;
    QTest::newRow("an editor") << "/usr/bin/vi" << 0;
    QTest::newRow("a folder path") << "/usr/lib/" << 0;
    // Only "/" separates folders: a backslash is part of a name.
    QTest::newRow("a backslash in a name") << "/opt/x\\firefox" << 0;
    QTest::newRow("nothing") << "" << 0;
}

void TestExternalBrowser::family()
{
    QFETCH(QString, program);
    QFETCH(int, family);
    QCOMPARE(app::BrowserFamily(program), family);
}

void TestExternalBrowser::walkFindsThePrograms()
{
    const QString root = testsupport::NewFolder(QStringLiteral("walk"));
    MakeFile(root + QStringLiteral("/usr/bin/firefox"), true);
    MakeFile(root + QStringLiteral("/opt/sea/SeaMonkey"), true);
    MakeFile(root + QStringLiteral("/.hidden/netscape"), true);
    MakeFile(root + QStringLiteral("/docs/firefox"), false);          // not a program
    QDir().mkpath(root + QStringLiteral("/usr/lib/firefox-esr/res")); // a folder of the name
    MakeFile(root + QStringLiteral("/usr/bin/chromium"), true);      // the other family
    // A link to a program counts; a loop of folder links does not hold the walk.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/usr/local-firefox")));
    QVERIFY(QFile::link(root + QStringLiteral("/usr/bin/firefox"), root + QStringLiteral("/usr/local-firefox/firefox-esr")));
    QVERIFY(QFile::link(root + QStringLiteral("/usr"), root + QStringLiteral("/usr/bin/loop")));

    const QStringList found = Walk(root + u'/', app::BrowserProgramNames(1));
    QCOMPARE(found, (QStringList{root + QStringLiteral("/.hidden/netscape"), root + QStringLiteral("/opt/sea/SeaMonkey"),
                                 root + QStringLiteral("/usr/bin/firefox"),
                                 root + QStringLiteral("/usr/local-firefox/firefox-esr")}));
    QCOMPARE(Walk(root + u'/', app::BrowserProgramNames(2)), QStringList{root + QStringLiteral("/usr/bin/chromium")});
    QVERIFY(Walk(root + QStringLiteral("/missing/"), app::BrowserProgramNames(1)).isEmpty());
}

void TestExternalBrowser::walkStops()
{
    const QString root = testsupport::NewFolder(QStringLiteral("stop"));
    MakeFile(root + QStringLiteral("/a/firefox"), true);
    MakeFile(root + QStringLiteral("/b/firefox"), true);
    MakeFile(root + QStringLiteral("/c/firefox"), true);
    // Stopped after the first entry of "a": what was found so far stays.
    QCOMPARE(Walk(root, app::BrowserProgramNames(1), 1), QStringList{root + QStringLiteral("/a/firefox")});
    QCOMPARE(Walk(root, app::BrowserProgramNames(1)).size(), 3);
}

TAVRION_TEST_MAIN(TestExternalBrowser)
#include "tst_externalbrowser.moc"
