// Squeezing blanks between tags, and taking tags out of a text.

#include "TestSupport.h"

#include "app/TagCompression.h"

using namespace app;

// Each _data function fills the table for the test of the same name, one row per case.
// CompressTags gives back a record with Text and Completed, so stopping early can be told from
// finishing, while StripTags gives back only a string.
class TestTagCompression : public QObject
{
    Q_OBJECT

private slots:
    void compress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("a paragraph on three lines") << "<P>\r\nword\r\n</P>" << "<P> word </P>";
        QTest::newRow("two blanks become one") << "a  b" << "a b";
        // A break becomes a blank of its own and does not merge with the blank before it, so blank
        // plus break gives two.
        QTest::newRow("a blank before a line break leaves two") << "a \r\nb" << "a  b";
        QTest::newRow("blank lines") << "a\r\n\r\n\r\nb" << "a   b";
        QTest::newRow("blanks between tags") << "<B>  </B>   <I>" << "<B> </B> <I>";
        QTest::newRow("tags keep their blanks and breaks") << "<A  HREF=\"x\"\r\n  NAME=y>" << "<A  HREF=\"x\"\r\n  NAME=y>";
        QTest::newRow("braces keep theirs") << "{ a  =  1;\r\n}  x" << "{ a  =  1;\r\n} x";
        // The two blanks shrink to one, the break adds one, and the blank after the break is
        // dropped, which leaves two.
        QTest::newRow("a closing brace is ordinary") << "}  \r\n x" << "}  x";
        QTest::newRow("a > outside a tag is ordinary") << "a >  b" << "a > b";
        QTest::newRow("a tag left open keeps the rest") << "<B \r\n  x" << "<B \r\n  x";
        QTest::newRow("tabs are ordinary") << "a\t\tb" << "a\t\tb";
        QTest::newRow("a lone line feed is dropped") << "a\nb" << "ab";
        QTest::newRow("a leading line break") << "\r\n<P>" << " <P>";
        QTest::newRow("a comment is a tag") << "<!-- a  \r\n b -->  c" << "<!-- a  \r\n b --> c";
        QTest::newRow("empty") << "" << "";
    }

    void compress()
    {
        QFETCH(QString, text);
        const TTextRewrite r = CompressTags(text);
        QTEST(r.Text, "result");
        QVERIFY(r.Completed);
    }

    void compressionStops()
    {
        const QString text = QStringLiteral("<P>\r\n  word\r\n</P>\r\n").repeated(1000);
        // The callback returns false once Percent reaches 30. A stopped run must hand back the
        // whole input, not a half-squeezed text.
        const TTextRewrite r = CompressTags(text, [](int Percent) { return Percent < 30; });
        QVERIFY(!r.Completed);
        QCOMPARE(r.Text, text);
    }

    void strip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("a bold word and more text") << "<B>word</B> more text" << "word more text";
        QTest::newRow("text before the first tag") << "a <I>b</I>" << "a b";
        QTest::newRow("only tags") << "<P><BR></P>" << "";
        QTest::newRow("a < with no > stays") << "a < b" << "a < b";
        // The lone < takes everything up to the > of <I>, so " b <I>" goes with it and "x", " a "
        // and "c" remain.
        QTest::newRow("an unclosed < goes up to the next >") << "<B>x</B> a < b <I>c</I>" << "x a c";
        QTest::newRow("everything after the last unclosed < stays") << "<B>x</B> a < b" << "x a < b";
        QTest::newRow("a > outside a tag stays") << "a > b <B>c</B>" << "a > b c";
        // Quotes are not looked at: the > inside the attribute value closes the tag, and the rest
        // of the value stays as text.
        QTest::newRow("a tag ends at its first >") << "<A TITLE=\"a>b\">x</A>" << "b\">x";
        QTest::newRow("comments go like tags") << "a<!-- c -->b" << "ab";
        QTest::newRow("across lines") << "<A\r\nHREF=x>link</A>\r\n" << "link\r\n";
        QTest::newRow("no tag") << "plain" << "plain";
    }

    void strip()
    {
        QFETCH(QString, text);
        QTEST(StripTags(text), "result");
    }
};

TAVRION_TEST_MAIN(TestTagCompression)
#include "tst_tagcompression.moc"
