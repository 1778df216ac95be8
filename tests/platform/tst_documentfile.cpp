#include "TestSupport.h"

#include "platform/DocumentFile.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

class TestDocumentFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsByteForByte_data();
    void roundTripsByteForByte();
    void editedTextKeepsTheFormat();
    void charactersBeyondWindows1252();
    void writesWithBackup();
    void interruptedWriteChangesNothing_data();
    void interruptedWriteChangesNothing();
    void killedWriteLeavesTheFilesWhole_data();
    void killedWriteLeavesTheFilesWhole();
    void writeBeyondTheFileSizeLimit();
    void reading_data();
    void reading();
    void keepsPermissions();
    void unwritableTarget();
};

void TestDocumentFile::roundTripsByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("lineEnd");
    QTest::addColumn<int>("lines");
    QTest::newRow("utf8 crlf") << QByteArray("<P>caf\xC3\xA9</P>\r\n<BR>\r\n") << int(TextFormat::Utf8) << int(TextFormat::CrLf) << 3;
    QTest::newRow("utf8 bom lf") << QByteArray("\xEF\xBB\xBF<P>\xE2\x82\xAC</P>\n\n") << int(TextFormat::Utf8Bom) << int(TextFormat::Lf) << 3;
    QTest::newRow("cp1252 crlf") << QByteArray("caf\xE9 \x80\r\nx") << int(TextFormat::Windows1252) << int(TextFormat::CrLf) << 2;
    QTest::newRow("ascii cr") << QByteArray("a\rb\r") << int(TextFormat::Utf8) << int(TextFormat::Cr) << 3;
    QTest::newRow("cp1252 lf, every byte") << [] {
        QByteArray b;
        for (int i = 1; i < 256; ++i)
            if (i != '\r' && i != '\n')
                b.append(char(i));
        return b + "\n";
    }() << int(TextFormat::Windows1252) << int(TextFormat::Lf) << 2;
    QTest::newRow("no line break") << QByteArray("<HTML>") << int(TextFormat::Utf8) << int(TextFormat::CrLf) << 1;
    QTest::newRow("empty") << QByteArray() << int(TextFormat::Utf8) << int(TextFormat::CrLf) << 1;
    QTest::newRow("UTF-8 cut short at the end") << QByteArray("caf\xC3") << int(TextFormat::Windows1252)
                                                << int(TextFormat::CrLf) << 1;
    QTest::newRow("mark of UTF-8, then invalid bytes") << QByteArray("\xEF\xBB\xBF<P>\xFF\xFE\r\n")
                                                       << int(TextFormat::Windows1252) << int(TextFormat::CrLf) << 2;
    QTest::newRow("two marks: the second is a character") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[")
                                                          << int(TextFormat::Utf8Bom) << int(TextFormat::CrLf) << 1;
    QTest::newRow("overlong and surrogate forms") << QByteArray("\xC0\xAF \xED\xA0\x80\n")
                                                  << int(TextFormat::Windows1252) << int(TextFormat::Lf) << 2;
}

void TestDocumentFile::roundTripsByteForByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(int, lineEnd);
    QFETCH(int, lines);
    TextFormat f;
    const QString text = DecodeDocument(bytes, f);
    QCOMPARE(int(f.encoding), encoding);
    QCOMPARE(int(f.lineEnd), lineEnd);
    QCOMPARE(text.count(QLatin1String("\r\n")) + 1, lines);
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
    bool lossless = false;
    QCOMPARE(EncodeDocument(text, f, &lossless), bytes);
    QVERIFY(lossless);

    // Through the disk as well.
    const QString path = testsupport::NewFolder(QStringLiteral("rt")) + QStringLiteral("/page.html");
    QVERIFY(WriteFileSafely(path, EncodeDocument(text, f), false).ok());
    QCOMPARE(testsupport::ReadFile(path), bytes);
}

void TestDocumentFile::editedTextKeepsTheFormat()
{
    TextFormat f;
    QString text = DecodeDocument("one\ntwo\n", f);
    text.replace(QLatin1String("two"), QStringLiteral("deux\r\ntrois"));
    QCOMPARE(EncodeDocument(text, f), QByteArray("one\ndeux\ntrois\n"));
    // Mixed breaks: the style used most wins, and every break is written in it.
    QCOMPARE(int(TextFormat().lineEnd), int(TextFormat::CrLf));
    TextFormat m;
    const QString mixed = DecodeDocument("a\r\nb\nc\nd\r\n", m);
    QCOMPARE(int(m.lineEnd), int(TextFormat::CrLf));
    QCOMPARE(EncodeDocument(mixed, m), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
    QVERIFY(HoldsNul(QByteArray("a\0b", 3)));
    QVERIFY(!HoldsNul("ab"));
}

void TestDocumentFile::charactersBeyondWindows1252()
{
    TextFormat f;
    f.encoding = TextFormat::Windows1252;
    bool lossless = true;
    QCOMPARE(EncodeDocument(QStringLiteral("a日"), f, &lossless), QByteArray("a?"));
    QVERIFY(!lossless);
}

void TestDocumentFile::writesWithBackup()
{
    const QString dir = testsupport::NewFolder(QStringLiteral("bak"));
    const QString path = dir + QStringLiteral("/index.backup.html");
    const QString bak = dir + QStringLiteral("/index.backup.bak");
    QCOMPARE(BackupFileName(path), bak);
    QCOMPARE(BackupFileName(dir + QStringLiteral("/noext")), dir + QStringLiteral("/noext.bak"));

    QVERIFY(WriteFileSafely(path, "v1", true).ok());
    QVERIFY(!QFile::exists(bak)); // nothing to back up yet
    QVERIFY(WriteFileSafely(path, "v2", true).ok());
    QCOMPARE(testsupport::ReadFile(path), QByteArray("v2"));
    QCOMPARE(testsupport::ReadFile(bak), QByteArray("v1"));
    QVERIFY(WriteFileSafely(path, "v3", true).ok());
    QCOMPARE(testsupport::ReadFile(bak), QByteArray("v2"));
    QVERIFY(WriteFileSafely(path, "v4", false).ok());
    QCOMPARE(testsupport::ReadFile(bak), QByteArray("v2"));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2); // no stray files
}

static const char *g_failAt = nullptr;
static bool FailAt(const char *Step) { return !g_failAt || qstrcmp(Step, g_failAt) != 0; }

void TestDocumentFile::interruptedWriteChangesNothing_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::newRow("after the temporary file") << QByteArray("temp-written");
    QTest::newRow("after the backup") << QByteArray("backup-made");
    QTest::newRow("after the replacement") << QByteArray("replaced");
}

void TestDocumentFile::interruptedWriteChangesNothing()
{
    QFETCH(QByteArray, step);
    const QString dir = testsupport::NewFolder(QStringLiteral("fail"));
    const QString path = dir + QStringLiteral("/a.htm");
    QVERIFY(WriteFileSafely(path, "first", true).ok());
    QVERIFY(WriteFileSafely(path, "second", true).ok());
    g_failAt = step.constData();
    SetWriteStepHook(FailAt);
    const WriteResult r = WriteFileSafely(path, "third", true);
    SetWriteStepHook(nullptr);
    g_failAt = nullptr;
    QCOMPARE(int(r.status), int(WriteResult::Failed));
    QCOMPARE(testsupport::ReadFile(path), QByteArray("second"));
    QCOMPARE(testsupport::ReadFile(dir + QStringLiteral("/a.bak")), QByteArray("first"));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestDocumentFile::keepsPermissions()
{
    const QString path = testsupport::NewFolder(QStringLiteral("perm")) + QStringLiteral("/p.html");
    QVERIFY(WriteFileSafely(path, "x", false).ok());
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(QFile::setPermissions(path, perms));
    QVERIFY(WriteFileSafely(path, "y", true).ok());
    QCOMPARE(QFile::permissions(path) & ~QFile::Permissions(QFile::ReadOther), perms);
}

void TestDocumentFile::unwritableTarget()
{
    const QString dir = testsupport::NewFolder(QStringLiteral("nowrite"));
    // A folder stands where the file should go, and a path whose folder is missing.
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/taken.html")));
    WriteResult r = WriteFileSafely(dir + QStringLiteral("/taken.html"), "x", true);
    QCOMPARE(int(r.status), int(WriteResult::Failed));
    QVERIFY(!r.error.isEmpty());
    QVERIFY(QFileInfo(dir + QStringLiteral("/taken.html")).isDir());
    r = WriteFileSafely(dir + QStringLiteral("/missing/x.html"), "x", false);
    QCOMPARE(int(r.status), int(WriteResult::Failed));
}

static const char *g_killAt = nullptr;
static bool KillAt(const char *Step)
{
    if (qstrcmp(Step, g_killAt) == 0)
        ::raise(SIGKILL);
    return true;
}

void TestDocumentFile::killedWriteLeavesTheFilesWhole_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<QByteArray>("document"); // what the document's name holds after
    QTest::newRow("killed with the new text beside it") << QByteArray("temp-written") << QByteArray("second");
    QTest::newRow("killed with the old version linked") << QByteArray("backup-made") << QByteArray("second");
    QTest::newRow("killed before the backup is replaced") << QByteArray("replaced") << QByteArray("third");
}

void TestDocumentFile::killedWriteLeavesTheFilesWhole()
{
    QFETCH(QByteArray, step);
    QFETCH(QByteArray, document);
    const QString dir = testsupport::NewFolder(QStringLiteral("killed"));
    const QString path = dir + QStringLiteral("/a.htm");
    QVERIFY(WriteFileSafely(path, "first", true).ok());
    QVERIFY(WriteFileSafely(path, "second", true).ok());
    // The save runs in a process of its own, which is killed at the step.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        g_killAt = step.constData();
        SetWriteStepHook(KillAt);
        WriteFileSafely(path, "third", true);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Each name holds a whole version; what the kill left behind are
    // temporary files only.
    QCOMPARE(testsupport::ReadFile(path), document);
    QCOMPARE(testsupport::ReadFile(dir + QStringLiteral("/a.bak")), QByteArray("first"));
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(files.contains(QStringLiteral("a.htm")) && files.contains(QStringLiteral("a.bak")));
    // The next save puts everything right.
    QVERIFY(WriteFileSafely(path, "fourth", true).ok());
    QCOMPARE(testsupport::ReadFile(path), QByteArray("fourth"));
    QCOMPARE(testsupport::ReadFile(dir + QStringLiteral("/a.bak")), document);
}

void TestDocumentFile::writeBeyondTheFileSizeLimit()
{
    // What "ulimit -f" does: the system refuses the bytes past the limit
    // (and would end the process with a signal, were it not ignored).
    const QString dir = testsupport::NewFolder(QStringLiteral("limit"));
    const QString path = dir + QStringLiteral("/big.html");
    QVERIFY(WriteFileSafely(path, "small", false).ok());
    QVERIFY(WriteFileSafely(path, "small 2", true).ok());
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 8192)
        QSKIP("the file-size limit is already below the test's");
    rlimit low = saved;
    low.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &low), 0);
    const WriteResult r = WriteFileSafely(path, QByteArray(100000, 'x'), true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(int(r.status), int(WriteResult::Failed));
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(testsupport::ReadFile(path), QByteArray("small 2"));
    QCOMPARE(testsupport::ReadFile(dir + QStringLiteral("/big.bak")), QByteArray("small"));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestDocumentFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("a page") << QByteArray("<P>caf\xC3\xA9\n") << int(ReadStatus::Read) << QString::fromUtf8("<P>caf\xC3\xA9\r\n");
    QTest::newRow("invalid UTF-8") << QByteArray("<P>caf\xE9") << int(ReadStatus::Read) << QString::fromUtf8("<P>caf\xC3\xA9");
    QTest::newRow("a NUL byte in the middle") << QByteArray("<P>a\0b</P>", 11) << int(ReadStatus::Binary) << "kept";
    QTest::newRow("a NUL byte at the end") << QByteArray("<P>\0", 4) << int(ReadStatus::Binary) << "kept";
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0P\0>\0", 8) << int(ReadStatus::Binary) << "kept";
    QTest::newRow("missing") << QByteArray() << int(ReadStatus::Unreadable) << "kept";
}

void TestDocumentFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, text);
    const QString dir = testsupport::NewFolder(QStringLiteral("read"));
    const QString path = dir + QStringLiteral("/in.html");
    if (!bytes.isEmpty())
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(path), bytes);
    QString read = QStringLiteral("kept");
    TextFormat format;
    QString error;
    QCOMPARE(int(ReadDocument(path, read, format, &error)), status);
    QCOMPARE(read, text);
    QCOMPARE(error.isEmpty(), status != int(ReadStatus::Unreadable));
}

TAVRION_TEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
