/*
 * Tests the string table in two ways: lookups by number in the table the program carries, and the
 * parser fed with small texts that hold comments, blank lines, escapes and a bad line.
 */
#include "TestSupport.h"

#include "platform/StringTable.h"

using namespace platform;

class TestStringTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsByNumber_data();
    void loadsByNumber();
    void parsesEscapesAndRejectsBadLines();
};

void TestStringTable::loadsByNumber_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << 5000 << "Tavrion";
    QTest::newRow("question") << 122 << "Do you want to interrupt the current process?";
    QTest::newRow("leading blank kept") << 11 << " does not exist or its access is protected .";
    QTest::newRow("trailing blank kept") << 926 << "&Edit ";
    QTest::newRow("status line") << 7681 << "Line";
    // A number the table lacks reads as an empty text, and loadsByNumber takes that emptiness to
    // mean HasStr must be false.
    QTest::newRow("unknown") << 64999 << "";
}

void TestStringTable::loadsByNumber()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(LoadStr(id), text);
    QCOMPARE(HasStr(id), !text.isEmpty());
}

void TestStringTable::parsesEscapesAndRejectsBadLines()
{
    QHash<int, QString> t;
    QString error;
    QVERIFY(ParseStringTable("# comment\n1\ta\\tb\\r\\nc\\\\d\\x\r\n\n2\t\n", t, &error));
    // \x is no escape the parser knows, so both its characters stay.
    QCOMPARE(t.value(1), QStringLiteral("a\tb\r\nc\\d\\x"));
    QVERIFY(t.contains(2));
    QHash<int, QString> bad;
    QVERIFY(!ParseStringTable("1\tok\nnot a number\n", bad, &error));
    QVERIFY(error.contains(QLatin1String("line 2")));
    // What stood before the bad line stays in the table although the parse fails.
    QCOMPARE(bad.value(1), QStringLiteral("ok"));
}

TAVRION_TEST_MAIN(TestStringTable)
#include "tst_stringtable.moc"
