// The image map's markup: maps read back and written again, zones read from
// their AREA text and made again, the handlers of a zone, and the closing of
// a polygon drawn point by point.

#include "TestSupport.h"

#include "dialogs/page/MapMarkup.h"

#include <QTest>

class TestMapMarkup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("imageTag");
        QTest::newRow("quoted usemap") << "<MAP NAME=\"m\">\r\n  <AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\" HREF=\"a.htm\">\r\n"
                                          "  <AREA SHAPE=\"CIRCLE\" COORDS=\"15,25,5\" NOHREF>\r\n</MAP>\r\n"
                                          "<IMG SRC=\"p.gif\" WIDTH=\"80\" USEMAP=\"#m\">"
                                       << "<IMG SRC=\"p.gif\" WIDTH=\"80\">";
        QTest::newRow("unquoted usemap, last") << "<MAP NAME=\"m\">\r\n</MAP>\r\n<IMG SRC=p.gif USEMAP=#m>"
                                               << "<IMG SRC=p.gif>";
        QTest::newRow("event comparing in the image") << "<MAP NAME=\"m\">\r\n</MAP>\r\n"
                                                         "<IMG SRC=\"p.gif\" onClick=\"if (a > b) go()\" USEMAP=\"#m\">"
                                                      << "<IMG SRC=\"p.gif\" onClick=\"if (a > b) go()\">";
    }

    void roundTrip()
    {
        QFETCH(QString, markup);
        QFETCH(QString, imageTag);
        const TMapText m = ReadMapText(markup);
        QCOMPARE(m.Name, QStringLiteral("m"));
        QCOMPARE(m.ImageTag, imageTag);
        QCOMPARE(BuildMapMarkup(m.Name, m.Areas, m.ImageTag),
                 QString(markup).replace(QLatin1String("USEMAP=#m"), QLatin1String("USEMAP=\"#m\"")));
    }

    // A map written back over the one read: its tag as written while the
    // name stays, and with whatever the tag as read ran on over when the
    // name changes; either way the map reads back with the same zones.
    void editedMapReadsBack_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        // A quote inside the name leaves one open: the tag as read runs on
        // over the first zone.
        const QString runOn = QStringLiteral("<map name=\"x=\"rect\" coords=\"1\" href=\"a\">\n"
                                             "<area alt=\"G coords=\"1,2\" href=\"b\">\n"
                                             "<area shape=\"rect\" coords=\"1,2,3,4\">\n</map>");
        QTest::newRow("quote in the name") << runOn << QStringLiteral("x=") << runOn.left(runOn.size() - 6) + QStringLiteral("</MAP>");
        QTest::newRow("quote in the name, renamed")
            << runOn << QStringLiteral("y")
            << QStringLiteral("<MAP NAME=\"y\" rect\" coords=\"1\" href=\"a\">\n<area alt=\"G coords=\"1,2\" href=\"b\">"
                              "\n<area shape=\"rect\" coords=\"1,2,3,4\">\n</MAP>");
        const QString open = QStringLiteral("<map id=\"v\" name=\"map>");
        QTest::newRow("name never closed") << open << QStringLiteral("map") << open + QStringLiteral("\r\n</MAP>");
        QTest::newRow("tag never ended") << QStringLiteral("<map name=\"na\r") << QStringLiteral("na\r")
                                         << QStringLiteral("<MAP NAME=\"na\r\">\r\n</MAP>");
        QTest::newRow("quote in the name never closed")
            << QStringLiteral("<map id=\"v\" name=\"ma \n</map>") << QStringLiteral("ma \n")
            << QStringLiteral("<MAP NAME=\"ma \n\" id=\"v\">\r\n</MAP>");
        // The name's quote holds a ">" and a line break, and a quote opened
        // later in the tag is left open: the tag ends where its attributes do.
        QTest::newRow("name holding a > and a line break")
            << QStringLiteral("<map name=\"n>\r\nx\" y\" z=\"1\">\r\n<area alt=\"a") << QStringLiteral("n>\r\nx")
            << QStringLiteral("<map name=\"n>\r\nx\" y\" z=\"1\">\r\n</MAP>");
        // A name holding a double quote goes in single quotes.
        QTest::newRow("double quote in a name whose single quote never closed")
            << QStringLiteral("<map name=' c\"x") << QStringLiteral(" c\"x") << QStringLiteral("<MAP NAME=' c\"x'>\r\n</MAP>");
        // Quoted values joined by commas read as one, which then holds both
        // kinds of quote and a blank: the tag, never ended, is written again
        // in a form that reads back the same.
        QTest::newRow("name of joined values with both quotes, tag never ended")
            << QStringLiteral("<map name=\"a b\",\"c'd\"") << QStringLiteral("a b\",\"c'd")
            << QStringLiteral("<MAP name=\"a b\",\"c'd\">\r\n</MAP>");
        const QString plain = QStringLiteral("<map name=\"m\" id=\"m\">\r\n<area shape=\"rect\" coords=\"1,2,3,4\">\r\n</map>");
        QTest::newRow("as written") << plain << QStringLiteral("m") << plain.left(plain.size() - 6) + QStringLiteral("</MAP>");
        // Renamed: the image is written again with its new USEMAP, after its
        // events (one comparing two numbers).
        QTest::newRow("renamed, an event comparing in the image")
            << QStringLiteral("<MAP NAME=\"m\">\r\n</MAP>\r\n<IMG SRC=\"p.gif\" onClick=\"if (a > b) go()\" USEMAP=\"#m\">")
            << QStringLiteral("n")
            << QStringLiteral("<MAP NAME=\"n\">\r\n</MAP>\r\n<IMG SRC=\"p.gif\" onClick=\"if (a > b) go()\" USEMAP=\"#n\">");
    }

    void editedMapReadsBack()
    {
        QFETCH(QString, markup);
        QFETCH(QString, name);
        QFETCH(QString, written);
        const TMapText m = ReadMapText(markup);
        QVERIFY(!m.Name.isEmpty());
        const QString w = BuildEditedMapMarkup(m, name, m.Areas, m.ImageTag);
        QCOMPARE(w, written);
        const TMapText back = ReadMapText(w);
        QCOMPARE(back.Name, name);
        QCOMPARE(back.Areas, m.Areas);
    }

    void readsAnyCase()
    {
        const TMapText m = ReadMapText(QStringLiteral("<map name=\"low\"><area shape=rect coords=\"1,2,3,4\" href=x>"
                                                      "<Area SHAPE=\"POLY\" COORDS=\"0,0,9,0,9,9\"></map><img src=\"p.png\" usemap=\"#low\">"));
        QCOMPARE(m.Name, QStringLiteral("low"));
        QCOMPARE(m.Areas.size(), 2);
        QCOMPARE(m.ImageTag, QStringLiteral("<img src=\"p.png\">"));
    }

    void badInput()
    {
        // No name: nothing; an AREA without ">" ends the reading.
        QVERIFY(ReadMapText(QStringLiteral("<MAP><AREA SHAPE=RECT>")).Areas.isEmpty());
        const TMapText m = ReadMapText(QStringLiteral("<MAP NAME=m><AREA SHAPE=RECT COORDS=1,2,3,4><AREA SHAPE=RECT"));
        QCOMPARE(m.Areas, QStringList{QStringLiteral("<AREA SHAPE=RECT COORDS=1,2,3,4>")});
        // Odd, negative, non-numeric coordinates and unknown shapes.
        QCOMPARE(ReadZone(QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"a,-5,x\">")).Frame, QRect(0, -5, 0, 5));
        QCOMPARE(ReadZone(QStringLiteral("<AREA SHAPE=\"STAR\" COORDS=\"1,2\">")).Shape, zsNone);
        QCOMPARE(ReadZone(QStringLiteral("<AREA SHAPE=\"POLY\" COORDS=\"1,2,3\">")).Points,
                 (QVector<QPoint>{QPoint(1, 2), QPoint(1, 2)}));
        QCOMPARE(ReadZone(QStringLiteral("<AREA SHAPE=\"CIRC\" COORDS=\"99999999999,1,2\">")).Shape, zsCircle);
        // A polygon of many points is kept whole.
        QStringList c;
        for (int i = 0; i < 200; ++i)
            c << QString::number(i) << QString::number(i * 2);
        const TZone big = ReadZone(QStringLiteral("<AREA SHAPE=POLY COORDS=\"") + c.join(u',') + u'"' + u'>');
        QCOMPARE(big.Points.size(), 201);
        QCOMPARE(AreaText(zsPolygon, 0, 0, 0, 0, big.Points.mid(0, 200)),
                 QStringLiteral("<AREA SHAPE=\"POLY\" COORDS=\"") + c.join(u',') + u'"');
    }

    void areaText()
    {
        QCOMPARE(AreaText(zsRectangle, 10, 20, 30, 40), QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\""));
        QCOMPARE(AreaText(zsCircle, 10, 20, 5, 0), QStringLiteral("<AREA SHAPE=\"CIRCLE\" COORDS=\"15,25,5\""));
        const QString area = AreaText(zsRectangle, 1, 2, 3, 4);
        QCOMPARE(ZoneTag(area, QStringLiteral("_top"), QStringLiteral("a.htm"), 0), area + " TARGET=\"_top\" HREF=\"a.htm\">");
        QCOMPARE(ZoneTag(area, QStringLiteral("_top"), QString(), 0), QString());
        QCOMPARE(ZoneTag(area, QStringLiteral("#d"), QString(), 1), area + " HREF=\"#d\">");
        QCOMPARE(ZoneTag(area, QString(), QString(), 1), QString());
        QCOMPARE(ZoneTag(area, QString(), QString(), 2), area + " NOHREF>");
    }

    void zoneEvents()
    {
        const QString zone = QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\" NOHREF>");
        const QString once = ZoneWithEvents(zone, QStringLiteral(" onClick=\"a()\""));
        QCOMPARE(once, QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\" NOHREF  onClick=\"a()\">"));
        QCOMPARE(ZoneWithEvents(once, QStringLiteral(" onMouseOver=\"b()\"")),
                 QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\" NOHREF  onMouseOver=\"b()\">"));
        QCOMPARE(ZoneWithEvents(once, QString()), zone);
    }

    void previousData_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("zone");
        const QString area = QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\"");
        QTest::newRow("link and events") << QStringLiteral("<AREA SHAPE=\"POLY\" COORDS=\"9,9,20,9,20,20\" TARGET=\"t\" HREF=\"a b.htm\"  onClick=\"c()\">")
                                         << area + QStringLiteral(" TARGET=\"t\" HREF=\"a b.htm\"  onClick=\"c()\">");
        QTest::newRow("blanks in the coordinates") << QStringLiteral("<area shape=rect coords=\"5, 6, 7, 8\" nohref>")
                                                   << area + QStringLiteral(" nohref>");
        QTest::newRow("unquoted coordinates") << QStringLiteral("<AREA COORDS=5,6,7,8 HREF=x.htm>")
                                              << area + QStringLiteral(" HREF=x.htm>");
        QTest::newRow("nothing after") << QStringLiteral("<AREA SHAPE=RECT COORDS=\"5,6,7,8\">") << area + QStringLiteral(">");
        QTest::newRow("no end") << QStringLiteral("<AREA SHAPE=RECT COORDS=\"5,6 NOHREF") << area + QStringLiteral(">");
    }

    void previousData()
    {
        QFETCH(QString, kept);
        QFETCH(QString, zone);
        QCOMPARE(ZoneWithPreviousData(QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\""), kept), zone);
    }

    void polygonClosure()
    {
        // The new edge down from (5, 10) crosses the first edge at (5, 0).
        QVector<QPoint> p{QPoint(0, 0), QPoint(10, 0), QPoint(5, 10), QPoint(5, -5)};
        QVERIFY(CheckPolygonClosure(p, 3));
        QCOMPARE(p, (QVector<QPoint>{QPoint(5, 0), QPoint(10, 0), QPoint(5, 10), QPoint(5, 0)}));
        // The crossing of a later edge drops the points before it.
        QVector<QPoint> q{QPoint(100, 100), QPoint(0, 0), QPoint(10, 0), QPoint(5, 10), QPoint(5, -5)};
        QVERIFY(CheckPolygonClosure(q, 4));
        QCOMPARE(q, (QVector<QPoint>{QPoint(5, 0), QPoint(10, 0), QPoint(5, 10), QPoint(5, 0)}));
        // Touching the adjacent edge does not close.
        QVector<QPoint> r{QPoint(0, 0), QPoint(10, 0), QPoint(20, 0), QPoint(15, 0)};
        QVERIFY(!CheckPolygonClosure(r, 3) || r.size() == 4);
        QVector<QPoint> s{QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(20, 20)};
        QVERIFY(!CheckPolygonClosure(s, 3));
        QCOMPARE(s.size(), 4);
    }
};

TAVRION_TEST_MAIN(TestMapMarkup)
#include "tst_mapmarkup.moc"
