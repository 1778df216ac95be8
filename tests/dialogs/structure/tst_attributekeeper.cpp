// Writing back a tag the user re-edited: what the dialog models is written
// its way, what the user left alone goes back as it was written, and what
// the dialog does not model follows in its order and spelling.

#include "TestSupport.h"

#include "dialogs/structure/AttributeKeeper.h"

class TestAttributeKeeper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startTag()
    {
        const TStartTag t = ReadStartTag(QStringLiteral("x <img\n  src='a b.png' alt=\"\" ISMAP class=c\nclass=d/>"));
        QCOMPARE(t.Name, QStringLiteral("IMG"));
        QCOMPARE(t.Attributes.size(), 5);
        QVERIFY(t.SelfClosed);
        QCOMPARE(t.Find(QStringLiteral("SRC"))->Value, QStringLiteral("a b.png"));
        QCOMPARE(t.Find(QStringLiteral("CLASS"))->Value, QStringLiteral("c"));
        QVERIFY(t.Find(QStringLiteral("ALT"))->HasValue);
        QVERIFY(!t.Find(QStringLiteral("ISMAP"))->HasValue);
        QVERIFY(!ReadStartTag(QStringLiteral("<hr size=3>")).SelfClosed);
        QVERIFY(ReadStartTag(QStringLiteral("no tag < here")).Name.isEmpty());
    }

    void normalTag()
    {
        // Names inside values and single quotes no longer mislead a reader.
        QCOMPARE(NormalTag(ReadStartTag(QStringLiteral("<a title='see href=x' href=y.html href=z>"))),
                 QStringLiteral("<A TITLE=\"see href=x\" HREF=\"y.html\">"));
        QCOMPARE(NormalTag(ReadStartTag(QStringLiteral("<hr noshade title='a \"b\"'>"))),
                 QStringLiteral("<HR NOSHADE TITLE=\"a &quot;b&quot;\">"));
    }

    void keepUntouched_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("written");
        const QString hr = QStringLiteral("<hr class=\"rule\" size='3' align=center id=x>");
        QTest::newRow("unchanged") << "<HR SIZE=3>" << "<HR SIZE=3>" << hr
                                   << "<HR size='3' class=\"rule\" align=center id=x>";
        QTest::newRow("one field changed") << "<HR SIZE=4>" << "<HR SIZE=3>" << hr
                                           << "<HR SIZE=4 class=\"rule\" align=center id=x>";
        QTest::newRow("a default now written") << "<HR ALIGN=left SIZE=3>" << "<HR SIZE=3>" << hr
                                               << "<HR ALIGN=left size='3' class=\"rule\" id=x>";
        QTest::newRow("taken away by the user") << "<HR>" << "<HR SIZE=3>" << hr
                                                << "<HR class=\"rule\" align=center id=x>";
        QTest::newRow("designed addition") << "<IMG SRC=\"a\" BORDER=0>" << "<IMG SRC=\"a\" BORDER=0>"
                                           << "<img src=a alt=''>" << "<IMG src=a BORDER=0 alt=''>";
        QTest::newRow("XHTML empty element") << "<IMG SRC=\"a\">" << "<IMG SRC=\"a\">" << "<img src=\"a\" />"
                                             << "<IMG src=\"a\" />";
        QTest::newRow("content kept") << "<A HREF=\"b\">text</A>" << "<A HREF=\"a\">" << "<a href=\"a\" rel=next>"
                                      << "<A HREF=\"b\" rel=next>text</A>";
        QTest::newRow("repeated modelled name") << "<HR SIZE=3>" << "<HR SIZE=3>" << "<hr size=3 size=5 data-x=1 data-x=2>"
                                                << "<HR size=3 data-x=1 data-x=2>";
        // A quote never closed ran on to the tag's end: written where it
        // stood, it would take in the attributes after it.
        QTest::newRow("quote never closed") << "<IMG SRC=\"a b\">" << "<IMG SRC=\"a b\">" << "<img id=i src=\"a b"
                                            << "<IMG SRC=\"a b\" id=i>";
        // An empty bare value before the next tag: written before another
        // attribute, it would take that one for its value.
        QTest::newRow("empty bare value") << "<IMG SRC=\"\">" << "<IMG SRC=\"\">" << "<img id=i src=<p>"
                                          << "<IMG src=\"\" id=i>";
    }

    void keepUntouched()
    {
        QFETCH(QString, built);
        QFETCH(QString, shown);
        QFETCH(QString, original);
        QFETCH(QString, written);
        const QStringList modelled = {QStringLiteral("SIZE"), QStringLiteral("ALIGN"), QStringLiteral("SRC"),
                                      QStringLiteral("BORDER"), QStringLiteral("HREF")};
        QCOMPARE(KeepUntouched(built, shown, original, modelled), written);
    }
};

TAVRION_TEST_MAIN(TestAttributeKeeper)
#include "tst_attributekeeper.moc"
