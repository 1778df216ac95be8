#include "TestSupport.h"

#include "platform/DocumentFile.h"
#include "platform/LargeBuffer.h"
#include "platform/TextStore.h"

#include <QFile>

#include <cstdint>
#include <cstring>

#include <sys/mman.h>

using namespace platform;

class TestLargeBuffer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void largeBuffersAreAdvised_data();
    void largeBuffersAreAdvised();
    void largePagesReadAndWriteBack_data();
    void largePagesReadAndWriteBack();
};

namespace {

// The flags of the mapping that holds Address, from /proc/self/smaps ("hg":
// advised for large pages); empty where there is no such file.
QByteArray MappingFlags(const void *Address)
{
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<std::uintptr_t>(Address);
    bool inside = false;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.left(space).endsWith(':')) {
            const auto from = std::uintptr_t(line.left(dash).toULongLong(nullptr, 16));
            const auto to = std::uintptr_t(line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16));
            inside = from <= at && at < to;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line.mid(8).trimmed() + ' ';
        }
    }
    return {};
}

bool LargePagesOffered()
{
    QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return f.open(QIODevice::ReadOnly) && !f.readAll().contains("[never]");
}

} // namespace

void TestLargeBuffer::largeBuffersAreAdvised_data()
{
    QTest::addColumn<qsizetype>("bytes");
    QTest::newRow("16 MB") << qsizetype(16) * 1024 * 1024;
    QTest::newRow("just large enough") << qsizetype(kLargeBufferBytes);
}

void TestLargeBuffer::largeBuffersAreAdvised()
{
    QFETCH(qsizetype, bytes);
    if (!LargePagesOffered() || MappingFlags(&bytes).isEmpty())
        QSKIP("this system offers no large pages on advice");

    // Bytes and characters alike; the advice covers the whole large pages
    // inside the buffer, so the middle of it tells.
    QByteArray b;
    ReserveLarge(b, bytes);
    QVERIFY(b.capacity() >= bytes);
    b.resize(bytes);
    std::memset(b.data(), 'x', size_t(bytes));
    QVERIFY(MappingFlags(b.constData() + bytes / 2).contains(" hg "));

    QString s;
    ReserveLarge(s, bytes / 2);
    s.fill(u'y', bytes / 2);
    QVERIFY(MappingFlags(s.constData() + bytes / 4).contains(" hg "));

    // What a buffer holds is kept when it grows into a large one.
    QByteArray grown("<HTML>");
    ReserveLarge(grown, bytes);
    QCOMPARE(grown, QByteArray("<HTML>"));

    // Below the size nothing is asked (a mapping of its own, so that no
    // advice given to memory before can show).
    const size_t small = kLargeBufferBytes - 1;
    void *fresh = ::mmap(nullptr, small, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(fresh != MAP_FAILED);
    AdviseLargeBuffer(fresh, small);
    bool advised = false;
    for (size_t at = 0; at < small; at += 256 * 1024)
        advised = advised || MappingFlags(static_cast<char *>(fresh) + at).contains(" hg ");
    ::munmap(fresh, small);
    QVERIFY(!advised);
}

void TestLargeBuffer::largePagesReadAndWriteBack_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::newRow("UTF-8, LF") << QByteArray("<P>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80</P>\n")
                               << QStringLiteral("<P>café € \U0001F600</P>\r\n") << int(TextFormat::Utf8);
    QTest::newRow("UTF-8 with its mark, CR LF") << QByteArray("<TD>\xC3\xBC</TD>\r\n")
                                                << QStringLiteral("<TD>ü</TD>\r\n") << int(TextFormat::Utf8Bom);
    QTest::newRow("Windows-1252, CR") << QByteArray("<B>caf\xE9 \x80</B>\r") << QStringLiteral("<B>café €</B>\r\n")
                                      << int(TextFormat::Windows1252);
}

void TestLargeBuffer::largePagesReadAndWriteBack()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    // Far beyond the size from which every buffer on the way is advised.
    const qsizetype lines = qsizetype(3 * kLargeBufferBytes) / line.size();
    QByteArray bytes = encoding == TextFormat::Utf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    QString expected;
    for (qsizetype i = 0; i < lines; ++i) {
        bytes += line;
        expected += text;
    }
    const QString path = testsupport::WriteFile(QStringLiteral("large/page.html"), bytes);

    QString read;
    TextFormat format;
    QCOMPARE(int(ReadDocument(path, read, format)), int(ReadStatus::Read));
    QCOMPARE(int(format.encoding), encoding);
    QVERIFY(read == expected);
    QVERIFY(EncodeDocument(read, format) == bytes);

    // Read whole after an edit, as a save does.
    TTextStore store;
    store.Assign(read);
    store.Insert(int(text.size()), u"<BR>");
    const QString edited = store.Text();
    QCOMPARE(edited.size(), expected.size() + 4);
    QVERIFY(edited.startsWith(text + QStringLiteral("<BR>") + text));
    QVERIFY(edited.endsWith(text + text));
}

TAVRION_TEST_MAIN(TestLargeBuffer)
#include "tst_largebuffer.moc"
