// The text of a new page and the rules of its "LAST MODIFIED: " stamp.

#include "TestSupport.h"

#include "app/PageHeader.h"

using namespace app;

// Checks the page header functions on plain strings and dates, with no window or file behind them.
// Qt Test runs a slot that has a _data partner once per row, and each row of newPage and stampLine
// carries its expected result next to its input.
class TestPageHeader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newPage_data();
    void newPage();
    void dateHasEightCharacters_data();
    void dateHasEightCharacters();
    void stampLine_data();
    void stampLine();
};

void TestPageHeader::newPage_data()
{
    QTest::addColumn<bool>("prolog");
    QTest::addColumn<bool>("comment");
    QTest::addColumn<QStringList>("head");
    // The top and bottom lines are equally wide: 5 characters plus 49 stars, and 50 stars plus 4
    // characters, both make 54.
    const QStringList comment{
        QStringLiteral("<!-- ") + QString(49, u'*'),
        "        TAVRION EDITOR",
        "        CREATION DATE: 03/09/24",
        "        LAST MODIFIED: 03/09/24",
        QString(50, u'*') + QStringLiteral(" -->"),
    };
    const QString doctype = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
    QTest::newRow("neither") << false << false << QStringList();
    QTest::newRow("DOCTYPE only") << true << false << QStringList{doctype};
    QTest::newRow("comment only") << false << true << comment;
    QTest::newRow("both") << true << true << (QStringList{doctype} + comment);
}

void TestPageHeader::newPage()
{
    QFETCH(bool, prolog);
    QFETCH(bool, comment);
    QFETCH(QStringList, head);
    TPageHeaders h;
    // Quotes, angle brackets and the ampersand are expected back unescaped, so escaping them in
    // NewPageLines would fail all four rows.
    h.Title = QStringLiteral("A \"quoted\" title");
    h.Description = QStringLiteral("about <things> & more");
    // A null author still has to give its META line, with empty CONTENT.
    h.Author = QString();
    h.Keywords = QStringLiteral("a, \"b\"");
    const QStringList expected = head + QStringList{
        "<HTML>",
        "<HEAD>",
        "<TITLE>A \"quoted\" title</TITLE>",
        "<META NAME=\"Author\" CONTENT=\"\">",
        "<META NAME=\"Description\" CONTENT=\"about <things> & more\">",
        "<META NAME=\"Keywords\" CONTENT=\"a, \"b\"\">",
        "</HEAD>",
        "<BODY>",
        "",
        "",
        "</BODY>",
        "</HTML>",
    };
    QCOMPARE(NewPageLines(h, prolog, comment, QStringLiteral("03/09/24")), expected);
}

void TestPageHeader::dateHasEightCharacters_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("single-digit day and month") << QDate(2001, 2, 3);
    QTest::newRow("two-digit day and month") << QDate(1999, 12, 31);
    QTest::newRow("year 2000") << QDate(2000, 1, 1);
}

void TestPageHeader::dateHasEightCharacters()
{
    QFETCH(QDate, date);
    const QString s = DateToStr(date);
    // Day, month and year take two digits each: 3 February 2001 must fill 8 characters and contain
    // "01". The order of day and month is not checked here.
    QCOMPARE(s.size(), 8);
    QVERIFY(s.contains(date.toString(QStringLiteral("yy"))));
    QVERIFY(IsStampLine(StampLine(s)));
    QVERIFY(StampIsCurrent(StampLine(s), s));
    // Fixed for tests, and back to the clock.
    SetToday(date);
    QCOMPARE(Today(), date);
    // An invalid date ends the override; without this call the later tests would go on with the
    // row's date.
    SetToday(QDate());
    QCOMPARE(Today(), QDate::currentDate());
}

void TestPageHeader::stampLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("stamp");
    QTest::newRow("as written") << "        LAST MODIFIED: 01/02/03" << true;
    QTest::newRow("lower case, no indent") << "last modified: 01/02/03" << true;
    QTest::newRow("tab and trailing blanks") << "\tLAST MODIFIED: 01/02/03   " << true;
    // The date part must be 8 characters long: 01/02/2003 has 10 and 1/2/03 has 6, so both are
    // refused.
    QTest::newRow("four-digit year") << "        LAST MODIFIED: 01/02/2003" << false;
    QTest::newRow("short date") << "        LAST MODIFIED: 1/2/03" << false;
    QTest::newRow("creation line") << "        CREATION DATE: 01/02/03" << false;
    QTest::newRow("label inside") << "<P>LAST MODIFIED: 01/02/03" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPageHeader::stampLine()
{
    QFETCH(QString, line);
    QFETCH(bool, stamp);
    QCOMPARE(IsStampLine(line), stamp);
    // Line 3 holding the label keeps the stamp there; otherwise it is looked
    // for one line further (after a DOCTYPE line).
    QCOMPARE(StampLineIndex(line), line.toUpper().contains(QLatin1String("LAST MODIFIED: ")) ? 3 : 4);
}

TAVRION_TEST_MAIN(TestPageHeader)
#include "tst_pageheader.moc"
