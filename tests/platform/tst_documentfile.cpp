#include "TestSupport.h"

#include "platform/DocumentFile.h"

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

TAVRION_TEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
