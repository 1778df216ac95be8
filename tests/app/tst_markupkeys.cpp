// Finding markup in a page however the page breaks its tags: keys such as
// "<TITLE>", "</HEAD>" and "<META NAME="Author"" in tags written over lines
// (as SGML and DocBook tools write them), with tabs, in any case; a tag
// name that ends a key ends in the text; other texts found as they stand;
// and an element from its start tag through its end tag.

#include "TestSupport.h"

#include "app/MarkupKeys.h"

#include <QRegularExpression>

class TestMarkupKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findKey_data();
    void findKey();
    void elementSpan_data();
    void elementSpan();
};

// The text holds the match between "[" and "]" (none: not found).
void TestMarkupKeys::findKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    // Tags broken before their ">".
    QTest::newRow("title over lines") << "<TITLE>" << "<HEAD\n>[<TITLE\n>]Garden tools</TITLE\n>";
    QTest::newRow("title's end over lines") << "</TITLE>" << "<TITLE\n>Garden tools[</TITLE\n>]<META";
    QTest::newRow("CR LF and tabs") << "</HEAD>" << "x[</head\t\r\n >]y";
    QTest::newRow("one line") << "<TITLE>" << "[<title>]t</title>";
    QTest::newRow("no blank inside a name") << "<TITLE>" << "<TIT LE>";
    QTest::newRow("nothing before the name") << "</HEAD>" << "< /HEAD>";
    // A blank of the key stands for any run of white space.
    QTest::newRow("meta over lines") << "<META NAME=\"Author\"" << ">[<META\nNAME=\"Author\"]\nCONTENT=\"Ann\">";
    QTest::newRow("meta with tabs") << "<META NAME=\"Author\"" << "[<meta\t\tname=\"author\"]>";
    QTest::newRow("meta needs its blank") << "<META NAME=\"Author\"" << "<METANAME=\"Author\">";
    QTest::newRow("description and its content")
        << "<META NAME=\"Description\" CONTENT=\"" << "[<META\nNAME=\"Description\"\nCONTENT=\"]What\">";
    QTest::newRow("blanks in a quoted value are the value's")
        << "<META NAME=\"My Name\"" << "<META NAME=\"My\nName\">[<META NAME=\"My Name\"]>";
    // A name that ends the key ends in the text.
    QTest::newRow("head, not header") << "<HEAD" << "<HEADER>x</HEADER>[<HEAD] PROFILE=\"p\">";
    QTest::newRow("head before a line break") << "<HEAD" << "[<HEAD]\n>";
    QTest::newRow("head at the end") << "<HEAD" << "x[<head]";
    QTest::newRow("body closed at once") << "<BODY" << "<BODYX>[<BODY]>";
    QTest::newRow("a link's start") << "<A " << "<ABBR>[<A\n]HREF=\"x\">";
    // Texts without a tag, as they stand in any case.
    QTest::newRow("plain text") << "function go {" << "[FUNCTION GO {]";
    QTest::newRow("plain text keeps its blanks") << "function go {" << "function\ngo {";
    QTest::newRow("a lone >") << ">" << "<BODY\nX=1[>]";
}

void TestMarkupKeys::findKey()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    QString plain = text;
    if (open >= 0) {
        plain.remove(close, 1);
        plain.remove(open, 1);
    }
    const app::MarkupMatch m = app::FindMarkupKey(plain, key);
    QCOMPARE(m.at, open);
    if (open >= 0) {
        QCOMPARE(m.length, close - open - 1);
        QCOMPARE(app::MarkupKeyAt(plain, key, open).length, m.length);
    }
}

void TestMarkupKeys::elementSpan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("content"); // "-" when no element is found

    QTest::newRow("DocBook") << "<HTML\n><HEAD\n><TITLE\n>Users and Groups</TITLE\n><META\nNAME=\"GENERATOR\">"
                             << "Users and Groups";
    QTest::newRow("lower case with tabs") << "<title\t>Garden\ttools</title\t>" << "Garden\ttools";
    QTest::newRow("attributes") << "<TITLE LANG=\"en\" DIR=\"ltr\"\n>Tools</TITLE>" << "Tools";
    QTest::newRow("a quoted >") << "<TITLE X=\"a>b\">Tools</TITLE>" << "Tools";
    QTest::newRow("empty") << "<TITLE></TITLE>" << "";
    QTest::newRow("not a title") << "<TITLES>x</TITLES>" << "-";
    QTest::newRow("never closed") << "<TITLE>x</TITLE" << "-";
    QTest::newRow("start tag never ends") << "<TITLE x" << "-";
}

void TestMarkupKeys::elementSpan()
{
    QFETCH(QString, text);
    QFETCH(QString, content);
    const app::ElementSpan s = app::FindElementSpan(text, QStringLiteral("TITLE"));
    if (content == QLatin1String("-")) {
        QVERIFY(!s.found());
        return;
    }
    QVERIFY(s.found());
    QCOMPARE(text.mid(s.contentBegin, s.contentEnd - s.contentBegin), content);
    QCOMPARE(s.begin, text.indexOf(QLatin1String("<TITLE"), 0, Qt::CaseInsensitive));
    QString endTag = text.mid(s.contentEnd, s.end - s.contentEnd);
    endTag.remove(QRegularExpression(QStringLiteral("\\s")));
    QCOMPARE(endTag.toUpper(), QStringLiteral("</TITLE>"));
    QCOMPARE(app::StartTagEndOf(text, QStringLiteral("TITLE")), s.contentBegin);
}

TAVRION_TEST_MAIN(TestMarkupKeys)
#include "tst_markupkeys.moc"
