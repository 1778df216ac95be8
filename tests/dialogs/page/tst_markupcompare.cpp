// The comparison of re-edited markup with the original that the re-edit
// tests rely on: what counts as the same markup, what as a loss, and the
// designed additions.

#include "TestSupport.h"

#include "MarkupCompare.h"

using markup::Allowance;
using markup::Compare;
using markup::Difference;

// Feeds pairs of markup strings to Compare and checks the verdicts of the Comparison it returns.
// Each _data method fills the table for the test of the same name, which QtTest runs once per row.
// Three verdicts of rising tolerance are involved: equal() accepts no difference, kept() also
// accepts additions named in an Allowance, and onlyAttributeChanged() demands one particular
// change. The report text is compared literally, so its wording is part of what is tested.
class TestMarkupCompare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameMarkup_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("written");
        QTest::newRow("case and quoting of names") << "<a href='x.html' class=y>t</a>" << "<A HREF=\"x.html\" CLASS=\"y\">t</A>";
        // Values are compared after decoding: &#34; and &#x22; both stand for the quote that the
        // other side writes as &quot;, and a bare & equals &amp;.
        QTest::newRow("entities in values") << "<img alt=\"a &amp; b &#34;c&#x22;\" src=x>"
                                            << "<IMG SRC=\"x\" ALT=\"a & b &quot;c&quot;\">";
        QTest::newRow("attribute order") << "<hr size=3 width=50%>" << "<HR WIDTH=50% SIZE=3>";
        // The written list leaves out both </li> tags and uses other line ends and indents;
        // neither may count as a difference.
        QTest::newRow("layout between tags") << "<ul>\n<li>a</li>\n<li>b</li></ul>" << "<UL>\r\n  <LI>a\r\n  <LI>b\r\n</UL>";
        QTest::newRow("attributes over lines") << "<a\n  href=\"x\"\n  id=\"y\">t</a>" << "<A HREF=\"x\" ID=\"y\">t</A>";
        // The first value wins, as in HTML parsing: size=4 is ignored and 3 is compared with 3.
        QTest::newRow("a repeated name counts once") << "<hr size=3 size=4>" << "<HR SIZE=3>";
        QTest::newRow("self-closing slash") << "<img src=\"a\"/>" << "<IMG SRC=\"a\">";
    }

    void sameMarkup()
    {
        QFETCH(QString, original);
        QFETCH(QString, written);
        const markup::Comparison c = Compare(original, written);
        QVERIFY2(c.equal(), qPrintable(c.report()));
    }

    void losses_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("report");
        QTest::newRow("attribute dropped") << "<a href=x id=top>t</a>" << "<A HREF=\"x\">t</A>" << "A id=\"top\" lost";
        // An attribute with an empty value is not the same as a missing one, so dropping alt="" is
        // a loss.
        QTest::newRow("empty value dropped") << "<img src=a alt=\"\">" << "<IMG SRC=\"a\">" << "IMG alt=\"\" lost";
        QTest::newRow("value changed") << "<body text=white>" << "<BODY TEXT=\"#000000\">"
                                       << "BODY text: \"white\" became \"#000000\"";
        QTest::newRow("value case counts") << "<a href=X.html>t</a>" << "<A HREF=x.html>t</A>"
                                           << "A href: \"X.html\" became \"x.html\"";
        // Every lost token gets its own line, in document order. The LI itself matches and stays
        // out of the report.
        QTest::newRow("text lost") << "<li class=x>one <b>two</b>" << "<LI CLASS=x>" << "lost \"one\"\nlost <B>\nlost \"two\"\nlost </B>";
        QTest::newRow("element inserted") << "<hr>" << "<TABLE></TABLE><HR>" << "inserted <TABLE>\ninserted </TABLE>";
        // Inside PRE a line break is text, unlike the layout between the list tags above, and the
        // report quotes it unescaped.
        QTest::newRow("line breaks of PRE") << "<pre>a\nb</pre>" << "<PRE>a b</PRE>" << "lost \"a\nb\"\ninserted \"a b\"";
    }

    void losses()
    {
        QFETCH(QString, original);
        QFETCH(QString, written);
        QFETCH(QString, report);
        const markup::Comparison c = Compare(original, written);
        QVERIFY(!c.kept());
        QCOMPARE(c.report(), report);
    }

    void designedAdditions()
    {
        // A rule with a value permits that value alone, one without permits whatever value is
        // added, and anyCase ignores letter case in the values of ALIGN.
        const Allowance allowed = Allowance().add(QStringLiteral("IMG BORDER=0")).add(QStringLiteral("BODY BGCOLOR"))
                                      .anyCase(QStringLiteral("ALIGN"));
        markup::Comparison c = Compare(QStringLiteral("<img src=a align=Left>"),
                                       QStringLiteral("<IMG SRC=\"a\" BORDER=0 ALIGN=left>"), allowed);
        QVERIFY(c.kept());
        QVERIFY(!c.equal());
        // Only BORDER is recorded as designed; Left against left leaves no entry.
        QCOMPARE(c.designed.size(), 1);
        QCOMPARE(c.designed.at(0).attribute, QStringLiteral("border"));
        // Another value than the designed one is not.
        c = Compare(QStringLiteral("<img src=a>"), QStringLiteral("<IMG SRC=a BORDER=1>"), allowed);
        QVERIFY(!c.kept());
        // Nor is a change of a value the page had.
        c = Compare(QStringLiteral("<img src=a border=2>"), QStringLiteral("<IMG SRC=a BORDER=0>"), allowed);
        QVERIFY(!c.kept());
        c = Compare(QStringLiteral("<body>"), QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">"), allowed);
        QVERIFY(c.kept());
    }

    void oneAttributeChanged()
    {
        markup::Comparison c = Compare(QStringLiteral("<hr width=50 class=x>"), QStringLiteral("<HR WIDTH=60 class=x>"));
        QVERIFY(c.onlyAttributeChanged(QStringLiteral("hr"), QStringLiteral("WIDTH")));
        // WIDTH changes here too, but the lost class is a second difference, which makes the
        // answer false.
        c = Compare(QStringLiteral("<hr width=50 class=x>"), QStringLiteral("<HR WIDTH=60>"));
        QVERIFY(!c.onlyAttributeChanged(QStringLiteral("hr"), QStringLiteral("WIDTH")));
        // No change at all is also false, so a re-edit that wrote nothing cannot pass as a
        // successful one.
        c = Compare(QStringLiteral("<hr class=x>"), QStringLiteral("<HR class=x>"));
        QVERIFY(!c.onlyAttributeChanged(QStringLiteral("hr"), QStringLiteral("WIDTH")));
    }
};

TAVRION_TEST_MAIN(TestMarkupCompare)
#include "tst_markupcompare.moc"
