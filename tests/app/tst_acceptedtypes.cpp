/*
 * Checks which file names IsAcceptedType takes: the data slot fills a table of names with the
 * expected answers, and Qt Test runs the comparing slot once for each row.
 */
#include "TestSupport.h"

#include "app/AcceptedTypes.h"

class TestAcceptedTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void accepted_data();
    void accepted();
};

void TestAcceptedTypes::accepted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::newRow("html") << "/a/b/page.html" << true;
    QTest::newRow("capitals") << "/a/PAGE.HTML" << true;
    QTest::newRow("htm") << "x.htm" << true;
    QTest::newRow("shtml") << "x.shtml" << true;
    QTest::newRow("asp") << "x.asp" << true;
    QTest::newRow("cfm") << "x.cfm" << true;
    QTest::newRow("txt") << "x.txt" << true;
    QTest::newRow("css") << "x.css" << true;
    QTest::newRow("doc") << "x.doc" << false;
    QTest::newRow("no extension") << "/a/README" << true;
    // The dot belongs to the folder a.b, so an extension is looked for only behind the last slash.
    QTest::newRow("dot in folder only") << "/a.b/README" << true;
    // Only "/" separates folders: a backslash is part of a name.
    QTest::newRow("a backslash after the dot") << "/a/x.y\\file" << false;
    QTest::newRow("a backslash before the dot") << "/a/back\\slash.htm" << true;
    QTest::newRow("partial extension") << "x.ht" << false;
    QTest::newRow("longer extension") << "x.htmlx" << false;
    QTest::newRow("bare dot") << "x." << false;
    // A plain substring search through a blank-separated list such as ".htm .html" would find "m
    // .h", so a whole extension has to match.
    QTest::newRow("part of two extensions") << "x.m .h" << false;
}

void TestAcceptedTypes::accepted()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QCOMPARE(IsAcceptedType(name), ok);
}

TAVRION_TEST_MAIN(TestAcceptedTypes)
#include "tst_acceptedtypes.moc"
