// The project file's bytes: what is written for a project, what is read
// back from files of this and older versions, and bad input.

#include "TestSupport.h"

#include "files/ProjectFile.h"

#include <QRandomGenerator>

using files::TProjectContent;
using files::TProjectFile;

// Pins the byte format of a project file from both sides: the paths in UTF-8, each closed by CR
// LF, then the main file's zero-based index as a last line without a line end. Qt Test calls a
// slot ending in _data first and then runs the slot of the same name once per row, so the column
// names must match the QFETCH names. One table goes through writing and reading, the other through
// reading alone, and random lists cover mixtures that neither table holds.
class TestProjectFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void reading_data();
    void reading();
    void randomProjects();
    void paths();
};

void TestProjectFile::roundTrip_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("bytes");
    // A project without paths is written as no bytes at all, not as a lone -1, so reading it back
    // finds no index line and MainIndex is -1.
    QTest::newRow("empty project") << QStringList() << -1 << QByteArray();
    QTest::newRow("three, second main")
        << QStringList{"/site/a.htm", "/site/b.html", "/site/sub/c.css"} << 1
        << QByteArray("/site/a.htm\r\n/site/b.html\r\n/site/sub/c.css\r\n1");
    QTest::newRow("no main file") << QStringList{"/site/a.htm", "/site/b.htm"} << -1
                                  << QByteArray("/site/a.htm\r\n/site/b.htm\r\n-1");
    QTest::newRow("non-ASCII paths") << QStringList{QStringLiteral("/été/café.htm"), QStringLiteral("/日本/頁.html")} << 0
                                     << QByteArray("/\xc3\xa9t\xc3\xa9/caf\xc3\xa9.htm\r\n/\xe6\x97\xa5\xe6\x9c\xac/"
                                                   "\xe9\xa0\x81.html\r\n0");
}

void TestProjectFile::roundTrip()
{
    QFETCH(QStringList, paths);
    QFETCH(int, index);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TProjectFile::Write(paths, index), bytes);
    const TProjectContent read = TProjectFile::Read(bytes);
    QCOMPARE(read.Paths, paths);
    QCOMPARE(read.HasIndex, !paths.isEmpty());
    QCOMPARE(read.MainIndex, index);
    QCOMPARE(TProjectFile::Write(read.Paths, read.MainIndex), bytes);
}

void TestProjectFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("hasIndex");
    QTest::addColumn<int>("index");
    QTest::newRow("line end after the index") << QByteArray("/a.htm\r\n/b.htm\r\n1\r\n")
                                              << QStringList{"/a.htm", "/b.htm"} << true << 1;
    QTest::newRow("LF line ends") << QByteArray("/a.htm\n/b.htm\n0") << QStringList{"/a.htm", "/b.htm"} << true << 0;
    QTest::newRow("mixed line ends") << QByteArray("/a.htm\r\n/b.htm\n-1\n")
                                     << QStringList{"/a.htm", "/b.htm"} << true << -1;
    // An older version wrote its paths in the system's 8-bit code page.
    QTest::newRow("Windows-1252 line") << QByteArray("/caf\xe9.htm\r\n/\xc3\xa9.htm\r\n0")
                                       << QStringList{QStringLiteral("/café.htm"), QStringLiteral("/é.htm")} << true << 0;
    QTest::newRow("last line no number") << QByteArray("/a.htm\r\n/b.htm")
                                         << QStringList{"/a.htm", "/b.htm"} << false << -1;
    // The last line is the index only if the whole of it is a number; 1x stays in the list as a
    // path.
    QTest::newRow("last line 1x") << QByteArray("/a.htm\r\n1x") << QStringList{"/a.htm", "1x"} << false << -1;
    QTest::newRow("lone minus") << QByteArray("/a.htm\r\n-") << QStringList{"/a.htm", "-"} << false << -1;
    // Digits too large for an int still make an index line and do not turn up as a path, but the
    // value falls back to -1.
    QTest::newRow("index beyond int") << QByteArray("/a.htm\r\n99999999999") << QStringList{"/a.htm"} << true << -1;
    // Read does not check the index against the number of paths: 3 comes back with an empty list,
    // so the range is the caller's to check.
    QTest::newRow("index only") << QByteArray("3") << QStringList() << true << 3;
    // Empty lines keep their places, because the index counts them: without the first one, index 0
    // would name /a.htm.
    QTest::newRow("empty lines kept") << QByteArray("\r\n/a.htm\r\n\r\n0")
                                      << QStringList{"", "/a.htm", ""} << true << 0;
    QTest::newRow("other system's path") << QByteArray("C:\\site\\a.htm\r\n0")
                                         << QStringList{"C:\\site\\a.htm"} << true << 0;
    // The length is given because the first byte is a NUL, where the constructor would otherwise
    // stop. Of the two CRs just the one next to the LF belongs to the line end. The bytes ff and
    // 80 are not UTF-8 here and are read as Windows-1252, which gives U+00FF and U+20AC.
    QTest::newRow("binary junk") << QByteArray("\x00\x01\xff\r\r\n\x80", 7)
                                 << QStringList{QString(QChar(0)) + QChar(1) + QChar(0xff) + QChar(u'\r'),
                                                QString(QChar(0x20ac))}
                                 << false << -1;
}

void TestProjectFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, paths);
    QFETCH(bool, hasIndex);
    QFETCH(int, index);
    const TProjectContent read = TProjectFile::Read(bytes);
    QCOMPARE(read.Paths, paths);
    QCOMPARE(read.HasIndex, hasIndex);
    QCOMPARE(read.MainIndex, index);
}

// Random lists written and read back against the list itself; and a file of
// 100,000 lines.
void TestProjectFile::randomProjects()
{
    // The fixed seed gives the same lists on each run, so a failure can be repeated.
    QRandomGenerator random(25);
    // A CR can end a path, which then has two CRs before its LF, and reading must take off just
    // one. LF is not among the pieces, since it would split a path into two lines.
    const QStringList pieces{QStringLiteral("a"), QStringLiteral("é"), QStringLiteral(" "), QStringLiteral("12"),
                             QStringLiteral("\r"), QStringLiteral("-"), QStringLiteral("頁"), QStringLiteral("/")};
    for (int round = 0; round < 300; ++round) {
        QStringList paths;
        const int count = random.bounded(8);
        for (int i = 0; i < count; ++i) {
            QString path = QStringLiteral("/");
            for (int k = random.bounded(6); k > 0; --k)
                path += pieces.at(random.bounded(int(pieces.size())));
            paths << path;
        }
        // The upper bound is exclusive: three paths give an index from -1 to 2.
        const int index = count ? random.bounded(-1, count) : -1;
        const QByteArray bytes = TProjectFile::Write(paths, index);
        const TProjectContent read = TProjectFile::Read(bytes);
        QCOMPARE(read.Paths, paths);
        QCOMPARE(read.MainIndex, index);
        QCOMPARE(TProjectFile::Write(read.Paths, read.MainIndex), bytes);
    }
    QStringList many;
    for (int i = 0; i < 100000; ++i)
        many << QStringLiteral("/site/page%1.htm").arg(i);
    const TProjectContent read = TProjectFile::Read(TProjectFile::Write(many, 99999));
    QCOMPARE(read.Paths.size(), 100000);
    QCOMPARE(read.Paths.constLast(), QStringLiteral("/site/page99999.htm"));
    QCOMPARE(read.MainIndex, 99999);
}

void TestProjectFile::paths()
{
    // No such files are made; the dot, the sub/.. pair and the doubled slash go by the text alone,
    // and case is kept.
    QCOMPARE(files::CleanProjectPath(QStringLiteral("/site/./sub/../a.htm")), QStringLiteral("/site/a.htm"));
    QCOMPARE(files::CleanProjectPath(QStringLiteral("/site//A.htm")), QStringLiteral("/site/A.htm"));
    QVERIFY(files::CleanProjectPath(QStringLiteral("/site/A.htm")) != files::CleanProjectPath(QStringLiteral("/site/a.htm")));
    // The folder keeps its closing slash, so folder and name joined give the path again.
    QCOMPARE(files::ProjectFolderOf(QStringLiteral("/site/a.htm")), QStringLiteral("/site/"));
    QCOMPARE(files::ProjectNameOf(QStringLiteral("/site/a.htm")), QStringLiteral("a.htm"));
}

TAVRION_TEST_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
