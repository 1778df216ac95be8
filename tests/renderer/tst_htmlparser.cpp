/*
 * Checks the HTML reader at three levels: the tokens the tokenizer hands out, the sections, names,
 * maps and forms a document is parsed into, and the page once laid out or painted. Most checks are
 * tables, where a slot ending in _data fills rows and the slot it is named after runs once for
 * each row. Token checks write a token stream as a list of short strings, so that a whole stream
 * compares in one step. The read-on checks collect read points during one parse, cut a second
 * parse back to a point, read on from there and compare the result with a page read whole. They
 * change TReadPoint::Spacing, a setting shared by all readers, and put it back when the slot ends.
 */
#include "TestSupport.h"

#include "PageImage.h"

#include "renderer/HtmlParser.h"
#include "renderer/HtmlSections.h"

#include <QBuffer>
#include <QFile>
#include <QScopedValueRollback>
#include <QSet>

#include <typeinfo>

using namespace renderer;
using namespace testsupport;

namespace {

// The tokens of Html as "NAME", "/NAME", "text:..." , "other:c", "unknown",
// each tag followed by its kept attributes as " SYMBOL=text|int".
QString SymbolName(int Sy)
{
    if (Sy >= 0 && Sy < TagCount)
        return TagName(Sy);
    // End tag symbols lie in a block of their own, in the order of the start tags: taking
    // EndTagBase off gives the index of the matching start tag, so B and /B come from the same
    // name.
    if (Sy >= EndTagBase && Sy < EndTagBase + EndTagCount)
        return u'/' + TagName(Sy - EndTagBase);
    switch (Sy) {
    case UnknownSy: return QStringLiteral("unknown");
    case OtherCharSy: return QStringLiteral("other");
    case TextSy: return QStringLiteral("text");
    // A symbol outside the named ones shows as "?" in the token list, so a comparison fails with a
    // readable text.
    default: return QStringLiteral("?");
    }
}

// Drives a tokenizer whose source the caller has already set: Start comes once, then NextToken
// until EofSy. Sy, LexToken, Attributes and HeadingLevel describe the current token alone, so they
// are written out before the next call.
QStringList Tokens(THtmlTokenizer &T)
{
    QStringList out;
    T.Start();
    // The bound ends the loop even if EofSy does not come; the list is then longer than a row
    // expects and the comparison fails instead of hanging.
    for (int n = 0; n < 10000; ++n) {
        T.NextToken();
        if (T.Sy == EofSy)
            break;
        QString s = SymbolName(T.Sy);
        if (T.Sy == TextSy || T.Sy == OtherCharSy)
            s += u':' + T.LexToken;
        // The first test keeps TagKeepsAttributes to start tag symbols. Each attribute gives its
        // symbol number, its text and its number, as in "IMG 3=ab|0".
        if (T.Sy < TagCount && TagKeepsAttributes(T.Sy))
            for (const TAttribute &a : T.Attributes)
                s += QStringLiteral(" %1=%2|%3").arg(int(a.Symbol)).arg(a.Text).arg(a.IntValue);
        // The heading tags share one symbol, so the level is what tells H1 from H3. It follows the
        // attributes, which is the order the rows expect.
        if (T.Sy == HSy || T.Sy == EndOf(HSy))
            s += QStringLiteral(" level=%1").arg(T.HeadingLevel);
        out << s;
    }
    return out;
}

QStringList Tokens(const QString &Html)
{
    // The source has to be set before the other overload calls Start.
    THtmlTokenizer t;
    t.SetTextSource(Html);
    return Tokens(t);
}

} // namespace

// Qt Test finds the private slots through the meta-object and matches a table to its check by name
// alone, so both slots of a pair must be renamed together. The slots build their own tokenizers
// and pages and don't depend on an earlier slot. As the class stands in a .cpp file with Q_OBJECT,
// the generated .moc has to be included after it, at the end.
class TestHtmlParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entities_data();
    void entities();
    void attributes_data();
    void attributes();
    void commentsAndTags_data();
    void commentsAndTags();
    void unclosedCommentKeepsWhatWasRead();
    void lineEnds_data();
    void lineEnds();
    void readsColors_data();
    void readsColors();
    void fourSourcesGiveTheSameTokens();
    void scriptAndTextAreaReaders();
    void pageText_data();
    void pageText();
    void realPagesText_data();
    void realPagesText();
    void elementHandlers();
    void readOnFromReadPoints_data();
    void readOnFromReadPoints();
    void paragraphRunsAndBodyAttributes();
    void namesBeforeTheBodyTag_data();
    void namesBeforeTheBodyTag();
    void fontSizes();
    void preformattedAndPlainText();
    void framesetDocuments();
    void badInput_data();
    void badInput();
};

void TestHtmlParser::entities_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("amp") << "a&amp;b" << "a&b";
    // Names are matched with their case: "amp" is a reference, "AMP" is plain text, ampersand and
    // semicolon included.
    QTest::newRow("AMP unknown") << "&AMP;" << "&AMP;";
    QTest::newRow("eacute without semicolon") << "&eacute" << QString(QChar(233));
    QTest::newRow("233") << "&#233;" << QString(QChar(233));
    // Among the control characters 8 is refused and left as written, while 9, the tab, is accepted
    // below and turns into a blank like other white space.
    QTest::newRow("8 stays") << "&#8;" << "&#8;";
    QTest::newRow("ampersand blank") << "& b" << "& b";
    // 150 is a control code in Unicode but the en dash in Windows-1252, so 128 to 159 go through
    // that code page: 150 gives U+2013, and hexadecimal 93, which is 147, gives U+201C further
    // down.
    QTest::newRow("128-159 as Windows-1252") << "&#150;" << QString(QChar(0x2013));
    QTest::newRow("9 is a blank") << "a&#9;b" << "a b";
    QTest::newRow("nbsp") << "&nbsp;" << QString(QChar(160));
    QTest::newRow("yuml") << "&yuml;" << QString(QChar(255));
    QTest::newRow("quot lt gt") << "&quot;&lt;&gt;" << "\"<>";
    // numeric references of every form
    QTest::newRow("four digits") << "&#1234;" << QString(QChar(0x4D2));
    QTest::newRow("above 255") << "don&#8217;t" << QStringLiteral("don\u2019t");
    // The first character that is no digit ends the number. It is not swallowed: the blank after
    // 8217 is still in the text.
    QTest::newRow("above 255 without semicolon") << "&#8217 x" << QStringLiteral("\u2019 x");
    QTest::newRow("leading zeros") << "&#00233;" << QString(QChar(233));
    QTest::newRow("hex") << "&#x2019;" << QString(QChar(0x2019));
    QTest::newRow("hex, capital X and digits") << "&#X201C;&#x201d;" << QStringLiteral("\u201C\u201D");
    QTest::newRow("hex below 256") << "&#x41;&#xe9;" << QStringLiteral("A\u00E9");
    QTest::newRow("hex 9 is a blank") << "a&#x9;b" << "a b";
    QTest::newRow("hex 128-159 as Windows-1252") << "&#x93;" << QString(QChar(0x201C));
    // 128512 and hexadecimal 1F600 are the same character. It lies above FFFF, so it takes two
    // UTF-16 units in the text.
    QTest::newRow("past the first plane") << "&#128512;&#x1F600;" << QStringLiteral("\U0001F600\U0001F600");
    // 10FFFD is the highest code that is accepted here; 10FFFE and 10FFFF are not characters in
    // Unicode.
    QTest::newRow("last character") << "&#x10FFFD;" << QStringLiteral("\U0010FFFD");
    // HTML 4 names
    QTest::newRow("rsquo euro hellip mdash") << "&rsquo;&euro;&hellip;&mdash;" << QStringLiteral("\u2019\u20AC\u2026\u2014");
    QTest::newRow("Greek") << "&Omega;&alpha;&thetasym;" << QStringLiteral("\u03A9\u03B1\u03D1");
    QTest::newRow("symbols") << "&alefsym;&hearts;&rArr;&lceil;&trade;" << QStringLiteral("\u2135\u2665\u21D2\u2308\u2122");
    QTest::newRow("special") << "&OElig;&Scaron;&zwj;&lsaquo;&fnof;&circ;" << QStringLiteral("\u0152\u0160\u200D\u2039\u0192\u02C6");
    QTest::newRow("times and divide") << "&times;&divide;" << QStringLiteral("\u00D7\u00F7");
    QTest::newRow("name without semicolon") << "&rsquo x" << QStringLiteral("\u2019 x");
    // references that name no character stay as written
    QTest::newRow("no digit") << "&#;" << "&#;";
    QTest::newRow("hex without digits") << "&#x;&#xZZ;" << "&#x;&#xZZ;";
    QTest::newRow("zero") << "&#0;" << "&#0;";
    QTest::newRow("control") << "&#x1F;" << "&#x1F;";
    // 55296 is D800 in decimal. Half a surrogate pair is no character, and letting it through
    // would put broken UTF-16 into the text.
    QTest::newRow("surrogate") << "&#xD800;&#55296;" << "&#xD800;&#55296;";
    // 65535 is FFFF, which like FFFE is set aside by Unicode as no character.
    QTest::newRow("not a character") << "&#xFFFE;&#65535;" << "&#xFFFE;&#65535;";
    // 1114112 is 110000 in hexadecimal, one past the last code there is.
    QTest::newRow("past the last character") << "&#x110000;&#1114112;" << "&#x110000;&#1114112;";
    // This number does not fit 64 bits. Reading the digits must not wrap round to some valid code;
    // the reference stays as text.
    QTest::newRow("far past") << "&#99999999999999999999999;" << "&#99999999999999999999999;";
    QTest::newRow("name in capitals") << "&RSQUO;&Euro;" << "&RSQUO;&Euro;";
    QTest::newRow("not an HTML 4 name") << "&apos;&nosuch;" << "&apos;&nosuch;";
    QTest::newRow("longer than any name") << "&abcdefghij;" << "&abcdefghij;";
    // The known name "thetasym" is followed by one more letter. A match on the beginning alone
    // would give the theta symbol and a stray "x;".
    QTest::newRow("a name and more letters") << "&thetasymx;" << "&thetasymx;";
}

void TestHtmlParser::entities()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QString joined;
    // The text may come in several tokens, so they are joined before the comparison. Any token of
    // another kind fails the row, and mid(5) takes off the "text:" in front.
    for (const QString &t : Tokens(html)) {
        QVERIFY2(t.startsWith(u"text:"), qPrintable(t));
        joined += t.mid(5);
    }
    QCOMPARE(joined, text);
}

void TestHtmlParser::attributes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("tokens");
    // The numbers come from the enumerators, so these rows still hold when attributes are
    // renumbered. The string is built the way Tokens writes it: number, "=", text, "|", number
    // value.
    const QString width = QString::number(WidthAttr), size = QString::number(SizeAttr),
                  border = QString::number(BorderAttr), alt = QString::number(AltAttr),
                  unknown = QString::number(UnknownAttr), src = QString::number(SrcAttr),
                  align = QString::number(AlignAttr);
    // The text keeps the percent sign while the number is 50, so a reader of the attribute can
    // tell 50% from 50 pixels.
    QTest::newRow("percent") << "<img width=50%>" << QStringList{"IMG " + width + "=50%|50"};
    QTest::newRow("quoted percent") << "<img width=\"50%\">" << QStringList{"IMG " + width + "=50%|50"};
    // The sign stays in the text. It is what tells a relative size (+1) from the absolute size 1,
    // as the number is 1 for both.
    QTest::newRow("plus one") << "<font size=+1>" << QStringList{"FONT " + size + "=+1|1"};
    // BORDER without a value counts as 1, though its text is empty.
    QTest::newRow("bare BORDER") << "<img border>" << QStringList{"IMG " + border + "=|1"};
    // Letters after the digits make the value no number, so it reads as 0 and not as 12. The text
    // of this WIDTH comes back in capitals.
    QTest::newRow("12px") << "<img width=12px>" << QStringList{"IMG " + width + "=12PX|0"};
    // Blanks at both ends of a quoted value are dropped, those inside it stay.
    QTest::newRow("single quotes with blanks") << "<img alt=' a b '>" << QStringList{"IMG " + alt + "=a b|0"};
    QTest::newRow("greater-than in quotes") << "<img alt=\"a>b\">x"
                                            << QStringList{"IMG " + alt + "=a>b|0", "text:x"};
    // The name ends at the hyphen and the tag is not read further: SRC, which follows, is lost,
    // and one unknown attribute without text or number remains.
    QTest::newRow("hyphenated name loses the rest")
        << "<img data-x=1 src=a.gif>" << QStringList{"IMG " + unknown + "=|0"};
    QTest::newRow("entity in value") << "<img alt=\"&lt;b&gt;\">" << QStringList{"IMG " + alt + "=<b>|0"};
    // A number that does not fit a signed 32-bit integer reads as 0, its digits kept in the text.
    // The next row is the nearest such case: 2147483648 is one more than the largest value.
    QTest::newRow("past 32 bits") << "<img width=99999999999>" << QStringList{"IMG " + width + "=99999999999|0"};
    QTest::newRow("2^31") << "<img width=2147483648>" << QStringList{"IMG " + width + "=2147483648|0"};
    QTest::newRow("H3 with ALIGN") << "<H3 ALIGN=center>" << QStringList{"H " + align + "=center|0 level=3"};
    // H7 still gives the heading symbol, but with level 0 and without its ALIGN, which H3 keeps in
    // the row above.
    QTest::newRow("H7") << "<h7 align=left>" << QStringList{"H level=0"};
    QTest::newRow("dropped attributes") << "<b src=x>" << QStringList{"B"};
    QTest::newRow("bare word") << "<img src=a.gif>" << QStringList{"IMG " + src + "=a.gif|0"};
}

void TestHtmlParser::attributes()
{
    QFETCH(QString, html);
    QFETCH(QStringList, tokens);
    QCOMPARE(Tokens(html), tokens);
}

void TestHtmlParser::commentsAndTags_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("doctype") << "<!DOCTYPE html>a" << QStringList{"text:a"};
    // The double dash before y does not end the comment, because no ">" follows it. The text on
    // both sides then joins into one token, "ab".
    QTest::newRow("inner double dash") << "a<!-- x -- y -->b" << QStringList{"text:ab"};
    // Blanks and line ends may stand between the closing dashes and the ">".
    QTest::newRow("blanks before >") << "a<!-- x -- \r\n >b" << QStringList{"text:ab"};
    QTest::newRow("two in a row") << "a<!-- 1 --><!-- 2 -->b" << QStringList{"text:ab"};
    // A comment is removed inside a quoted value too. The 3 is the number of the ALT attribute
    // written out, so this row has to change if the attributes are renumbered.
    QTest::newRow("in a value") << "<img alt=\"a<!-- x -->b\">" << QStringList{"IMG 3=ab|0"};
    // A blank after "<" does not make it text: everything up to the ">" is read as one unknown tag
    // and its words are dropped.
    QTest::newRow("less-than blank") << "a< b c>d" << QStringList{"text:a", "unknown", "text:d"};
    QTest::newRow("end TR") << "</TR>x" << QStringList{"unknown", "text:x"};
    QTest::newRow("end LI and BR") << "</li></br>" << QStringList{"unknown", "unknown"};
    // A ">" that closes nothing comes as a token of its own and so splits the text around it.
    QTest::newRow("lone greater-than") << "a>b" << QStringList{"text:a", "other:>", "text:b"};
    QTest::newRow("white space collapses") << "a  \r\n  b" << QStringList{"text:a b"};
    QTest::newRow("unknown tag") << "<blink>x</blink>" << QStringList{"unknown", "text:x", "unknown"};
    QTest::newRow("end tags") << "<b></b></p>" << QStringList{"B", "/B", "/P"};
    // The string is put together from parts because a NUL inside a literal would end it there. The
    // NUL comes through as a token of its own.
    QTest::newRow("NUL and control") << QString("a") + QChar(0) + "b" << QStringList{"text:a", QString("other:") + QChar(0), "text:b"};
    const QString pair = QString::fromUcs4(U"\U0001F600");
    // 99 letters and a surrogate pair make 101 units. Ending the run at 100 would cut the pair in
    // half, so this run is one unit longer and "b" starts the next.
    QTest::newRow("runs of 100, no pair split") << QString(99, u'a') + pair + "b"
                                                << QStringList{"text:" + QString(99, u'a') + pair, "text:b"};
    // A run of text is handed out at 100 characters at the latest, unless a pair would be split:
    // 250 gives 100, 100 and 50.
    QTest::newRow("runs of 100") << QString(250, u'c') << QStringList{"text:" + QString(100, u'c'), "text:" + QString(100, u'c'), "text:" + QString(50, u'c')};
    // Character 26 is taken as the end of the input, so the "b" after it is not read.
    QTest::newRow("26 ends the input") << QString("a") + QChar(26) + "b" << QStringList{"text:a"};
}

void TestHtmlParser::commentsAndTags()
{
    QFETCH(QString, html);
    QFETCH(QStringList, tokens);
    QCOMPARE(Tokens(html), tokens);
}

void TestHtmlParser::unclosedCommentKeepsWhatWasRead()
{
    QString error;
    TestPage page = ReadPage(QStringLiteral("<p>kept<p>also kept <!-- never closed"), &error);
    QCOMPARE(error, QStringLiteral("Open comment at end of the HTML File"));
    LayOutPage(page, 400);
    // "kept" takes characters 0 to 3 and the paragraph tags add none, so the second paragraph
    // starts at 4.
    QCOMPARE(page.List->SearchText(0, QStringLiteral("also kept"), true), 4);
    // reading stops inside a cell of nested tables: the tables read so far
    // stay, the text pending in the cell too
    TestPage cut = ReadPage(QStringLiteral("<p>before<table><tr><td>in a cell<td><table><tr><td>inner"
                                           "<td>last words <!-- never closed"),
                            &error);
    QCOMPARE(error, QStringLiteral("Open comment at end of the HTML File"));
    LayOutPage(cut, 400);
    // "last words" was still pending when the comment ran into the end of the input, inside the
    // inner table. Finding it shows that the open cells and tables were closed and joined to the
    // page.
    for (const char *text : {"before", "in a cell", "inner", "last words"})
        QVERIFY2(cut.List->SearchText(0, QLatin1String(text), true) >= 0, text);
    // an unclosed declaration too
    THtmlTokenizer t;
    t.SetTextSource(QStringLiteral("a<!DOCTYPE"));
    t.Start();
    // The very first call throws, although "a" was read before the declaration. That text is not
    // handed out as a token but stays in PendingText, where the caller can still fetch it.
    QVERIFY_THROWS_EXCEPTION(EParseError, t.NextToken());
    QCOMPARE(t.PendingText, QStringLiteral("a"));
}

void TestHtmlParser::lineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << "a\r\nb";
    QTest::newRow("LF CR") << "a\n\rb";
    QTest::newRow("CR") << "a\rb";
    QTest::newRow("LF") << "a\nb";
}

void TestHtmlParser::lineEnds()
{
    QFETCH(QString, text);
    // each is one line end: two lines of preformatted text
    TestPage page = ReadPage(QStringLiteral("<pre>") + text + QStringLiteral("\tc</pre>"));
    QStringList lines;
    for (const auto &s : page.List->Sections)
        if (auto *pre = dynamic_cast<TPreFormated *>(s.get()))
            lines << pre->Buffer;
    // A pair of characters taken as two line ends would give an empty line between "a" and "b c".
    // The tab comes out as a single blank.
    QCOMPARE(lines, (QStringList{"a", "b c"}));
}

void TestHtmlParser::readsColors_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QColor>("color");
    QTest::newRow("#ff0000") << "#ff0000" << true << QColor(255, 0, 0);
    QTest::newRow("ff0000") << "ff0000" << true << QColor(255, 0, 0);
    QTest::newRow("Red") << "Red" << true << QColor(255, 0, 0);
    QTest::newRow("navy") << "navy" << true << QColor(0, 0, 128);
    // The digits are read as one number, not doubled digit by digit: abc is 000abc, so red is 0,
    // green 0a and blue bc.
    QTest::newRow("short hex") << "#abc" << true << QColor(0, 0x0a, 0xbc);
    // Only the lowest 24 bits count: of 12345678 the leading 12 is dropped, which leaves red 34,
    // green 56 and blue 78.
    QTest::newRow("eight digits drop the top") << "12345678" << true << QColor(0x34, 0x56, 0x78);
    QTest::newRow("not a colour") << "orange" << false << QColor();
    QTest::newRow("empty") << "" << false << QColor();
    QTest::newRow("too long") << "#1234567890" << false << QColor();
}

void TestHtmlParser::readsColors()
{
    QFETCH(QString, value);
    QFETCH(bool, ok);
    QFETCH(QColor, color);
    QColor c;
    QCOMPARE(ReadColor(&value, c), ok);
    // The rows for refused values carry an invalid QColor just to fill the column; it is not
    // compared.
    if (ok)
        QCOMPARE(c, color);
    // A null pointer, the case of an attribute that is not there, is refused like a bad value.
    QVERIFY(!ReadColor(nullptr, c));
}

void TestHtmlParser::fourSourcesGiveTheSameTokens()
{
    const QString html = QStringLiteral("<html><body bgcolor=\"#ffffff\">\r\n<h1>Caf\u00e9 &amp; cr\u00e8me</h1>\r\n"
                                        "<p align=center>Line one\r\nline two<!-- note -->\r\n<a href=\"x.htm\">link</a>"
                                        "</body></html>\r\n");
    const QByteArray utf8 = html.toUtf8();
    THtmlTokenizer buffer;
    buffer.SetBufferSource(utf8.constData(), utf8.size());
    const QStringList expected = Tokens(buffer);
    // Without this a tokenizer that yields nothing would pass, since the empty lists would compare
    // equal.
    QVERIFY(expected.size() > 8);

    THtmlTokenizer strings;
    // The closing CR LF is cut off first, because split would turn it into one more, empty string
    // at the end of the list.
    strings.SetStringsSource(html.chopped(2).split(QStringLiteral("\r\n")));
    QCOMPARE(Tokens(strings), expected);

    QByteArray data = utf8;
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    stream.seek(10); // read from its start whatever its position
    THtmlTokenizer fromStream;
    fromStream.SetStreamSource(&stream);
    QCOMPARE(Tokens(fromStream), expected);

    // In Latin-1 and in Windows-1252 the accented e is the single byte E9. Followed by a blank
    // that is not valid UTF-8, so the file's bytes have to be decoded differently from the buffer
    // above to give the same tokens.
    const QString path = WriteFile(QStringLiteral("page.htm"), html.toLatin1()); // Windows-1252
    THtmlTokenizer file;
    file.SetFileSource(path);
    QCOMPARE(Tokens(file), expected);

    THtmlTokenizer missing;
    // A file that cannot be opened shows at once, when the source is set, and not at the first
    // token.
    QVERIFY_THROWS_EXCEPTION(EInOutError, missing.SetFileSource(ScratchFolder() + QStringLiteral("/none.htm")));
}

void TestHtmlParser::scriptAndTextAreaReaders()
{
    QString language, script;
    TestPage page = ReadPage(QStringLiteral("<script language=\"JavaScript\">\n<!-- hide\nif (a<b) x();\n// -->\n</SCRIPT>after"),
                             nullptr, [&](TSectionList &L) {
                                 // The handler is set through ReadPage's callback so that it is in
                                 // place when the SCRIPT tag is read. It writes to locals declared
                                 // before the page, so they outlive the list that keeps the
                                 // handler.
                                 L.ScriptHandler = [&](const QString &Lang, const QString &Text) {
                                     language = Lang;
                                     script = Text;
                                 };
                             });
    QCOMPARE(language, QStringLiteral("JavaScript"));
    // The handler gets the script as written: the comment marks stay and "a<b" starts no tag. Line
    // ends arrive as CR LF although the source has LF alone, and the end tag is recognised in
    // capitals.
    QCOMPARE(script, QStringLiteral("\r\n<!-- hide\r\nif (a<b) x();\r\n// -->\r\n"));
    LayOutPage(page, 300);
    // The script adds no characters to the page, so the text after it starts at 0.
    QCOMPARE(page.List->SearchText(0, QStringLiteral("after"), true), 0);

    // without a handler the script is skipped, its comments still removed
    TestPage skipped = ReadPage(QStringLiteral("<script>a<!-- </script> -->b</script>c"));
    LayOutPage(skipped, 300);
    QCOMPARE(skipped.List->SearchText(0, QStringLiteral("c"), true), 0);
    // The end tag inside the comment does not close the script, or "-->b" would be shown as well.
    // The single character is the "c".
    QCOMPARE(skipped.Chars, 1);

    THtmlTokenizer t;
    t.SetTextSource(QStringLiteral("one &amp;\r\n<b>two</TEXTAREA >"));
    t.Start();
    QStringList got;
    // NextTextAreaToken takes the place of NextToken here. Testing for EofSy as well ends the loop
    // when the end tag is not recognised.
    for (t.NextTextAreaToken(); t.Sy != TextAreaEndSy && t.Sy != EofSy; t.NextTextAreaToken())
        got << QString::number(t.Sy == EolSy ? 0 : t.Sy == UnknownSy ? 1 : 2) + t.LexToken;
    // The digit in front is the kind: 0 a line end, 1 an unknown tag, 2 any other. References stay
    // undecoded, and a tag is given back as text in two parts: "<b" without its ">", which then
    // starts the next run, ">two".
    QCOMPARE(got, (QStringList{"2one &amp;", "0", "1<b", "2>two"}));
    // The loop also stops at the end of the input, so this tells which of the two ended it. The
    // blank in the end tag is allowed.
    QCOMPARE(t.Sy, int(TextAreaEndSy));
}

// What a page shows as text: STYLE and SCRIPT content nowhere, references
// decoded in ordinary and preformatted text, invalid ones as written.
void TestHtmlParser::pageText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text"); // the text sections, blanks trimmed, joined by "|"
    QTest::newRow("STYLE in the head")
        << "<html><head><title>T</title>\n<style type=\"text/css\">\nbody { color: red }\np.x { margin: 0 }\n</style>\n"
           "</head><body>text</body></html>"
        << "text";
    QTest::newRow("STYLE in the body") << "<body><p>one<style>b { font-weight: bold }</style> two" << "one two";
    QTest::newRow("STYLE in comment marks") << "<style><!--\np { x: y }\n--></style>after" << "after";
    // In a STYLE an open comment mark does not hide the end tag, unlike in a SCRIPT, where a
    // comment may hold one. Otherwise the rest of the page would be lost.
    QTest::newRow("STYLE with an open comment mark") << "<style><!-- p { x: y }</style>after" << "after";
    QTest::newRow("STYLE holding markup") << "<style>p:after { content: \"<b>&amp;</b>\" }</style>after" << "after";
    QTest::newRow("STYLE end tag in any case, with a blank") << "<STYLE>a {}</Style >b" << "b";
    // The style sheet must not open a cell or leave text of its own between the row and its first
    // cell.
    QTest::newRow("STYLE between table cells")
        << "<table><tr><style>td { x: y }</style><td>c</td></tr></table>" << "c";
    // Text before and after the style sheet stays in one section: "cd", not "c|d".
    QTest::newRow("STYLE in a cell") << "<table><tr><td>c<style>td { x: y }</style>d</td></tr></table>" << "cd";
    QTest::newRow("STYLE in a list") << "<ul><li>a<style>li {}</style>b</ul>" << "ab";
    QTest::newRow("STYLE in PRE") << "<pre>a<style>p {}</style>b</pre>" << "ab";
    // Without an end tag the rest of the input belongs to the style sheet, and no error is raised.
    QTest::newRow("STYLE never closed") << "a<style>p {} b" << "a";
    QTest::newRow("a stray STYLE end tag") << "a</style>b" << "ab";
    QTest::newRow("a tag named STYLES is not STYLE") << "<styles>shown" << "shown";
    QTest::newRow("SCRIPT in the head") << "<head><script>var s = '<p>no</p>';</script></head><body>yes" << "yes";
    // The TD tags inside the script's string must not become cells. The bar between "a" and "b"
    // shows two sections, one for each real cell.
    QTest::newRow("SCRIPT between table cells")
        << "<table><tr><td>a</td><script>document.write('<td>x</td>')</script><td>b</td></tr></table>" << "a|b";
    QTest::newRow("SCRIPT before a table's first row")
        << "<table><script>var t = 1;</script><tr><td>a</td></tr></table>" << "a";
    QTest::newRow("references in text") << "<p>It&#8217;s &ldquo;q&rdquo; &#x2014; 5&nbsp;&euro;&hellip;"
                                        << QStringLiteral("It\u2019s \u201Cq\u201D \u2014 5\u00A0\u20AC\u2026");
    QTest::newRow("references in PRE") << "<pre>&#x2019;&rsquo;&#9731;</pre>" << QStringLiteral("\u2019\u2019\u2603");
    QTest::newRow("invalid references stay") << "&#xD800; &bogus; &#;" << "&#xD800; &bogus; &#;";
}

void TestHtmlParser::pageText()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    const TestPage page = ReadPage(html);
    QStringList shown;
    // This also visits text inside table cells. Sections that are blank after trimming are
    // skipped, so the rows list visible text alone.
    page.List->ForEachTextSection([&](TSection &S) {
        const QString t = S.Buffer.trimmed();
        if (!t.isEmpty())
            shown << t;
    });
    QCOMPARE(shown.join(u'|'), text);
}

// Real pages (tests/renderer/data): no style sheet or script shows as text,
// every reference is decoded.
void TestHtmlParser::realPagesText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("STYLE in the head") << "exslt-constructors.html"
                                       << QStringList{"The EXSLT C library for Gnome", "List of constructors for libexslt"};
    QTest::newRow("STYLE in the body") << "sqlite-backup.html"
                                       << QStringList{"Using the SQLite Online Backup API", "the shell tool"};
    QTest::newRow("hexadecimal references, scripts")
        << "sqlite-gencol.html" << QStringList{QStringLiteral("\u25BA"), "Table Of Contents", "computed columns"};
    QTest::newRow("HTML 4 names") << "sqlite-lts.html" << QStringList{QStringLiteral("Cross-platform Code \u2192")};
}

void TestHtmlParser::realPagesText()
{
    QFETCH(QString, file);
    QFETCH(QStringList, shown);
    TSectionList list;
    ApplyTestDefaults(list);
    TNameList names;
    ParseDocumentFile(list, names, QStringLiteral(TAVRION_TEST_SOURCE_DIR "/renderer/data/") + file);
    QString text;
    // The line end between sections keeps a searched text from matching across the border of two
    // of them.
    list.ForEachTextSection([&](TSection &S) { text += S.Buffer + u'\n'; });
    for (const QString &s : shown)
        QVERIFY2(text.contains(s), qPrintable(s));
    // Nothing of a style sheet or a script, no reference left undecoded.
    for (const char *hidden : {"{", "}", "font-family", "text-decoration", "getElementById", "antiRobot", "&#", "&rarr;",
                               "&nbsp;"})
        QVERIFY2(!text.contains(QLatin1String(hidden)), hidden);
}

namespace {

// What a reader made of a page, laid out 600 pixels wide: each section
// (its kind, place, characters, and for text its runs with their fonts and
// links), the names with the section holding them, the maps, the page's
// colours, the forms and their controls in order.
QStringList Signature(TSectionList &List, const TNameList &Names)
{
    int maxWidth = 0, chars = 0;
    // Laying out comes first: the places, heights and character counts written below are its
    // results. The width is fixed, so two lists with the same content give the same lines.
    const int height = List.LayOut(0, 600, maxWidth, chars);
    QStringList out{QStringLiteral("height %1, width %2, characters %3, maps %4, colours %5 %6 %7")
                        .arg(height)
                        .arg(maxWidth)
                        .arg(chars)
                        .arg(List.MapList.size())
                        .arg(List.TextColor.name(), List.LinkColor.name(), List.BackColor.name())};
    // Two lists hold the same page at different addresses, so a name is compared by the index of
    // the top-level section it lies in. Text in a table cell gets the index of the table.
    QHash<const TSectionBase *, int> holder;
    for (int i = 0; i < List.Count(); ++i) {
        TSectionBase &section = *List.At(i);
        QString line = QStringLiteral("%1 at %2+%3, %4:%5")
                           .arg(QLatin1String(typeid(section).name()))
                           .arg(section.Top)
                           .arg(section.FlowHeight)
                           .arg(section.FirstChar)
                           .arg(section.CharCount);
        ForEachTextSectionOf(section, [&](TSection &T) {
            holder.insert(&T, i);
            line += QStringLiteral(" |%1| align %2 level %3 clear %4")
                        .arg(T.Buffer)
                        .arg(T.LineAlign)
                        .arg(T.NestLevel)
                        .arg(T.ClearKind);
            for (int f = 0; f < T.FontRuns.Count(); ++f) {
                const TFontObj *run = T.FontRuns.At(f);
                line += QStringLiteral(" [%1 %2 %3 %4 %5]")
                            .arg(run->Pos)
                            .arg(run->Font().Font.toString(), run->Font().Color.name())
                            .arg(run->ScriptKind())
                            .arg(run->UrlTarget().Url);
            }
        });
        out << line;
    }
    // A name whose section is not in the list is written with -1. The pointer serves just as a key
    // and is not followed, so a name left over from a removed section shows as a difference.
    for (auto it = Names.cbegin(); it != Names.cend(); ++it)
        out << QStringLiteral("name %1 in %2").arg(it.key()).arg(holder.value(it.value(), -1));
    for (const auto &form : List.Forms) {
        QString line = QStringLiteral("form:");
        for (const TFormControlObj *c : form->Controls)
            line += u' ' + c->Name;
        out << line;
    }
    return out;
}

struct ReadResult
{
    TParseResult Info;
    QString Error;
};

// Reads Source into List with Read, an unclosed comment's message kept.
template <class Read>
ReadResult ReadInto(Read &&R)
{
    ReadResult r;
    try {
        // When the reading throws, Info keeps its default values, while the sections read up to
        // then stay in the caller's list. Exceptions of other types are not caught here.
        r.Info = R();
    } catch (const EParseError &e) {
        r.Error = e.Message();
    }
    return r;
}

// Takes out of List what the reading did from Point on, as the viewer does
// before it reads on: the sections, the names they held, the maps and the
// forms.
void TakeOutFrom(TSectionList &List, TNameList &Names, const TReadPoint &Point)
{
    // The sections taken out are kept alive until the end of the function, so their addresses
    // can't be reused while the names are compared against them.
    const auto taken = List.TakeSectionsFrom(List.IndexOfRead(Point.Sections));
    QSet<const TSectionBase *> gone;
    // A name may be held by text deep inside a table, so the nested text sections are gathered
    // too, not just the top-level ones.
    for (const auto &s : taken)
        ForEachTextSectionOf(*s, [&gone](TSection &T) { gone.insert(&T); });
    // The names go by the section that holds them. One left behind would point to a section
    // destroyed when this function returns. erase gives the next entry, as the erased iterator
    // can't be advanced.
    for (auto it = Names.begin(); it != Names.end();)
        it = gone.contains(it.value()) ? Names.erase(it) : std::next(it);
    // Maps and forms are cut back to their number at the point, which relies on both lists growing
    // at the end as the page is read.
    List.MapList.resize(size_t(Point.Maps));
    List.Forms.resize(size_t(Point.Forms));
}

} // namespace

// A page read on from a read point, its text changed just after it, is
// the page the changed text gives read whole: the reader's state at the point
// (divisions, fonts, styles, links, the open section) is as it was.
void TestHtmlParser::readOnFromReadPoints_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("spacing");
    // The page leaves divisions, fonts, links and lists open across paragraphs, so that read
    // points fall where much state is pending and has to be restored.
    QString made = QStringLiteral("<HTML><HEAD><BASE HREF=\"file:///web/\"></HEAD>"
                                  "<BODY TEXT=\"#203040\" LINK=\"#00A000\"><P>First words\n");
    // arg replaces each %1 in the text, so the headings, links, names and maps of a round carry
    // its number. The name "twice" is the same in all four rounds and so has several places that
    // could hold it.
    for (int i = 0; i < 4; ++i)
        made += QStringLiteral("<DIV ALIGN=right><P>Division %1 <FONT SIZE=5 COLOR=red>big red "
                               "<CENTER><H2>Head %1</H2><A HREF=\"p%1.html\">link <B>bold link\n"
                               "<P>still in the link</A> <I>italic <SUB>low</SUB> and</I> plain<BR CLEAR=all>"
                               "after a break<HR><A NAME=\"n%1\">name</A> <A NAME=\"twice\">again</A>"
                               "</CENTER></FONT><UL><LI>item<UL TYPE=circle><LI>inner</UL><P>after the inner list<LI>other</UL>"
                               "<OL START=3><LI>three<P>a paragraph<DIV>in a division</DIV><LI>four<DL><DT>term<DD>said"
                               "</DL><P>after<LI>five</OL><BLOCKQUOTE><P>quoted</BLOCKQUOTE><PRE>  code\n  more</PRE>"
                               "<TABLE BORDER=1><TR><TD>cell %1<TD><P>other</TABLE>"
                               "<MAP NAME=m%1><AREA HREF=a.html COORDS=0,0,5,5></MAP>"
                               "<SCRIPT>var x = \"<B>\";</SCRIPT><!-- a <B> comment -->"
                               "<DIV><P>inner <TT>code</TT> and <BIG>big</BIG></DIV>rest of %1</DIV>\n")
                    .arg(i);
    // For a point before this title, reading on has to find it; for a point after it, the title
    // must not be lost although the tag is not read again.
    made += QStringLiteral("<TITLE>Late title</TITLE><P>Before the forms<FORM><INPUT NAME=q></FORM><P>Between"
                           "<INPUT TYPE=checkbox NAME=c><P>after a control<FORM><SELECT NAME=s><OPTION>one"
                           "<OPTION>two</SELECT><P>inside the form</FORM><P>The end");
    // The edits go in just after a read point. Those that leave something open or close a division
    // change everything that follows, so a wrong state at the point shows in the rest of the page.
    const struct
    {
        const char *Name;
        const char *Edit;
    } edits[] = {{"same text", ""},
                 {"page colours", "<BODY BGCOLOR=\"#FFFFE0\" TEXT=green>"},
                 {"words added", "more words "},
                 {"bold left open", "<B>"},
                 {"a division opened", "<DIV ALIGN=center>"},
                 {"a division closed", "</DIV>"},
                 {"a link opened", "<A HREF=\"x.html\">"},
                 {"a list opened", "<UL><LI>"},
                 {"a table opened", "<TABLE><TR><TD>"},
                 {"a comment left open", "<!-- "}};
    for (const auto &e : edits)
        QTest::newRow(qPrintable(QStringLiteral("made, ") + QLatin1String(e.Name)))
            << made << QString::fromLatin1(e.Edit) << 1;
    // (the page's colours set in the BODY tag, or in none)
    QTest::newRow("made without colours, page colours")
        << QString(made).replace(QStringLiteral("<BODY TEXT=\"#203040\" LINK=\"#00A000\">"), QString())
        << QStringLiteral("<BODY BGCOLOR=\"#FFFFE0\" TEXT=green>") << 1;
    for (const char *file : {"nodejs-synopsis.html", "sqlite-gencol.html", "sqlite-lts.html"}) {
        QFile f(QStringLiteral(TAVRION_TEST_SOURCE_DIR "/renderer/data/") + QLatin1String(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // The edits are picked by position: the same text, bold left open, a division opened and
        // one closed. Reordering the array changes these rows. Each point costs two whole parses
        // and a partial one, so the real pages get fewer edits and a wider spacing than the made
        // page.
        for (const auto &e : {edits[0], edits[3], edits[4], edits[5]})
            QTest::newRow(qPrintable(QLatin1String(file) + QStringLiteral(", ") + QLatin1String(e.Name)))
                << html << QString::fromLatin1(e.Edit) << 97;
    }
}

void TestHtmlParser::readOnFromReadPoints()
{
    QFETCH(QString, html);
    QFETCH(QString, edit);
    QFETCH(int, spacing);
    // The spacing is static and applies to all readers, so it is put back when the slot is left,
    // also when a failed check returns early.
    const QScopedValueRollback<qsizetype> restore(TReadPoint::Spacing, spacing);

    std::vector<TReadPoint> points;
    {
        // This list and its names are destroyed before the points are used, so a read point must
        // not depend on pointers into them.
        TSectionList list;
        ApplyTestDefaults(list);
        TNameList names;
        ReadInto([&] {
            return ParseDocumentSource(list, names, TextSourceOf(html), [&](TReadPoint P) { points.push_back(P); });
        });
    }
    // With too few points the loop below would check little or nothing and still pass.
    QVERIFY2(points.size() >= 5, qPrintable(QString::number(points.size())));
    for (size_t p = 0; p < points.size(); ++p) {
        // (the reader may have looked at the character after the point)
        const TReadPoint &point = points[p];
        // At the end of the input there is no character after the point, so nothing can be changed
        // behind it.
        if (point.Position >= html.size())
            continue;
        // The edit goes in one character after the point, as that character may already have been
        // looked at. For Position 10, left(11) keeps characters 0 to 10 and the edit starts at 11,
        // so both texts agree up to there.
        const QString changed = html.left(point.Position + 1) + edit + html.mid(point.Position + 1);
        TSectionList whole;
        ApplyTestDefaults(whole);
        TNameList wholeNames;
        const ReadResult expected = ReadInto([&] { return ParseDocumentText(whole, wholeNames, changed); });

        // The page as read before, what followed the point taken out, read
        // on in the changed text.
        TSectionList list;
        ApplyTestDefaults(list);
        TNameList names;
        // The original text is read afresh for each point, because taking out and reading on
        // change the list. The changed text comes in only with the next read.
        ReadInto([&] { return ParseDocumentSource(list, names, TextSourceOf(html)); });
        TakeOutFrom(list, names, point);
        const ReadResult read =
            ReadInto([&] { return ParseDocumentSourceFrom(list, names, TextSourceOf(changed), point); });

        const QString where = QStringLiteral("read point %1 at %2").arg(p).arg(point.Position);
        // With the edit that opens a comment both readings end in an error, and it has to be the
        // same one.
        QVERIFY2(read.Error == expected.Error, qPrintable(where + u' ' + read.Error));
        QVERIFY2(read.Info.Title == expected.Info.Title && read.Info.Base == expected.Info.Base, qPrintable(where));
        const QStringList got = Signature(list, names), want = Signature(whole, wholeNames);
        // The first line that differs is reported with both versions, as the whole signatures are
        // too long to compare by eye. The last QFAIL is reached when the common lines agree and
        // one list is longer.
        if (got != want) {
            for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
                if (got[i] != want[i])
                    QFAIL(qPrintable(where + QStringLiteral(": line %1\n%2\n%3").arg(i).arg(got[i], want[i])));
            QFAIL(qPrintable(where + QStringLiteral(": %1 lines, %2 expected").arg(got.size()).arg(want.size())));
        }
    }
}

void TestHtmlParser::elementHandlers()
{
    TestPage page = ReadPage(QStringLiteral(
        "<title> My \r\n page </title><base href=\"file:///c|/web/\" target=main>"
        "<h2>Head</h2>text<a name=here>anchor</a> <b>bold</b><address>addr</address>"
        "<ul><li>one<ol start=4><li>four<li>five</ul><li>after</ol>"
        "<blockquote>quoted</blockquote><hr size=5 width=50%><map name=m><area href=a coords=0,0,5,5></map>"
        "<div>x</div></body>hidden"));
    QCOMPARE(page.Info.Title, QStringLiteral("My page"));
    QCOMPARE(page.Info.Base, QStringLiteral("file:///c|/web/"));
    QCOMPARE(page.Info.BaseTarget, QStringLiteral("main"));
    // The name and the map name below are stored in capitals, whatever the page writes.
    QVERIFY(page.Names.contains(QStringLiteral("HERE")));
    QCOMPARE(page.List->MapList.size(), size_t(1));
    QCOMPARE(page.List->MapList.front()->MapName, QStringLiteral("M"));

    QStringList kinds;
    for (const auto &s : page.List->Sections) {
        auto *t = dynamic_cast<TSection *>(s.get());
        // List items are text sections too, so they are tested first; otherwise they would be
        // listed as plain paragraphs.
        if (auto *ol = dynamic_cast<TOListItem *>(s.get()))
            kinds << QStringLiteral("ol%1:%2:%3").arg(ol->NestLevel).arg(ol->ItemNumber).arg(ol->Buffer);
        else if (auto *ul = dynamic_cast<TUListItem *>(s.get()))
            kinds << QStringLiteral("ul%1:%2").arg(ul->NestLevel).arg(ul->Buffer);
        else if (t && !t->Buffer.isEmpty())
            kinds << QStringLiteral("p%1:%2").arg(t->NestLevel).arg(t->Buffer.trimmed());
        else if (auto *h = dynamic_cast<THorzLine *>(s.get()))
            kinds << QStringLiteral("hr%1:%2%3").arg(h->Thickness).arg(h->RuleWidth).arg(h->WidthIsPercent ? "%" : "");
    }
    // The end tags don't match the lists they close: </ul> ends the inner numbered list, so
    // "after" is an item of the outer list at level 1, and </ol> ends that one. The numbers run
    // from START: 4, then 5. The text after </body> is missing because it is not shown.
    QCOMPARE(kinds, (QStringList{"p0:Head", "p0:textanchor bold", "p0:addr", "ul1:one", "ol2:4:four",
                                 "ol2:5:five", "ul1:after", "p1:quoted", "hr5:50%", "p0:x"}));
    // the heading font is bold and larger than the text's
    TSection *head = nullptr;
    for (const auto &s : page.List->Sections)
        if (auto *t = dynamic_cast<TSection *>(s.get()); t && t->Buffer == u"Head")
            head = t;
    QVERIFY(head);
    QVERIFY(head->FontRuns.At(0)->Font().Font.bold());
    QCOMPARE(head->FontRuns.At(0)->Font().PointSize, 18);
}

void TestHtmlParser::paragraphRunsAndBodyAttributes()
{
    TestPage page = ReadPage(QStringLiteral("<body text=red bgcolor=#00ff00 link=navy>a<p><p></p><p align=right>b"
                                            "<body bgcolor=blue>"));
    // The second BODY tag comes after text, so its blue is ignored and the first colour stays.
    QCOMPARE(page.List->BackColor, QColor(0, 255, 0));
    QCOMPARE(page.List->TextColor, QColor(255, 0, 0));
    QCOMPARE(page.List->LinkColor, QColor(0, 0, 128));
    int spaces = 0;
    TSection *last = nullptr;
    for (const auto &s : page.List->Sections) {
        spaces += dynamic_cast<TParagraphSpace *>(s.get()) != nullptr;
        if (auto *t = dynamic_cast<TSection *>(s.get()); t && !t->Buffer.isEmpty())
            last = t;
    }
    // The run of P tags between "a" and "b" leaves one paragraph space, not one for each tag.
    QCOMPARE(spaces, 1);
    QVERIFY(last && last->Buffer == u"b");
    // 3 is the value ALIGN=right gives, taken from the last P tag of the run.
    QCOMPARE(last->LineAlign, quint8(3));
    QCOMPARE(last->FontRuns.At(0)->Font().Color, QColor(255, 0, 0));

    // BODY after visible text changes nothing, and the text stays
    TestPage late = ReadPage(QStringLiteral("shown<body bgcolor=red>"));
    QCOMPARE(late.List->BackColor, QColor(Qt::white));
    LayOutPage(late, 200);
    QCOMPARE(late.Chars, 5);
}

// A name given before the BODY tag, where nothing is shown yet, is held by
// a section of the page (the BODY tag starts the page's first section
// afresh), and the page read on from any read point holds it alike.
void TestHtmlParser::namesBeforeTheBodyTag_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("plain") << QStringLiteral("<a name=top><body bgcolor=blue text=red>Text<a name=later>more");
    // The NAME has no value and the BODY tag no ">", yet the check expects an entry in the names
    // and a section holding it.
    QTest::newRow("unclosed body tag") << QStringLiteral("<a name><body");
    QTest::newRow("in a list item") << QStringLiteral("<ul><li><a name=top><body bgcolor=blue>item<li>next</ul>");
    QTest::newRow("in a term") << QStringLiteral("<dl><dt><a name=top><body text=green>term<dd>said</dl>");
    QTest::newRow("in preformatted text") << QStringLiteral("<pre><a name=top><body bgcolor=red>code</pre>");
    QTest::newRow("two names, two body tags")
        << QStringLiteral("<a name=one><a name=two><body bgcolor=blue><body text=red>Text");
}

void TestHtmlParser::namesBeforeTheBodyTag()
{
    QFETCH(QString, html);
    // Lists each name with the index of the section that holds it, or -1 when that section is not
    // in the list.
    const auto holders = [](TSectionList &List, const TNameList &Names) {
        QHash<const TSectionBase *, int> holder;
        for (int i = 0; i < List.Count(); ++i)
            ForEachTextSectionOf(*List.At(i), [&](TSection &T) { holder.insert(&T, i); });
        QStringList out;
        for (auto it = Names.cbegin(); it != Names.cend(); ++it)
            out << it.key() + u' ' + QString::number(holder.value(it.value(), -1));
        return out;
    };
    TestPage page = ReadPage(html);
    QVERIFY(!page.Names.isEmpty());
    const QStringList names = holders(*page.List, page.Names);
    for (const QString &n : names)
        QVERIFY2(!n.endsWith(QStringLiteral(" -1")), qPrintable(n));

    // Read on from every read point: the names are those of the page read
    // whole, each held by a section of the page.
    const QScopedValueRollback<qsizetype> restore(TReadPoint::Spacing, 1);
    std::vector<TReadPoint> points;
    TSectionList list;
    ApplyTestDefaults(list);
    TNameList kept;
    ReadInto([&] { return ParseDocumentSource(list, kept, TextSourceOf(html), [&](TReadPoint P) { points.push_back(P); }); });
    // Collecting read points must not change what is read: the names match those of the plain
    // reading.
    QCOMPARE(holders(list, kept), names);
    QVERIFY(!points.empty());
    for (const TReadPoint &point : points) {
        TSectionList again;
        ApplyTestDefaults(again);
        TNameList read;
        ReadInto([&] { return ParseDocumentSource(again, read, TextSourceOf(html)); });
        // A name whose section is cut off here goes with it and has to come back from reading on.
        // One that was kept must still point into the list afterwards, even if a BODY tag read
        // later starts the first section afresh.
        TakeOutFrom(again, read, point);
        ReadInto([&] { return ParseDocumentSourceFrom(again, read, TextSourceOf(html), point); });
        QVERIFY2(holders(again, read) == names, qPrintable(QStringLiteral("read on from %1").arg(point.Position)));
    }
}

void TestHtmlParser::fontSizes()
{
    // Gives the point size in force at the first "x" of the page, or -1 when no section holds one.
    // The index is needed since a section may have several font runs.
    auto pointsOf = [](const QString &Html) {
        TestPage page = ReadPage(Html);
        for (const auto &s : page.List->Sections)
            if (auto *t = dynamic_cast<TSection *>(s.get()); t && t->Buffer.contains(u'x'))
                return t->FontRuns.FontObjectAt(int(t->Buffer.indexOf(u'x')))->Font().PointSize;
        return -1;
    };
    // Sizes run from 1 to 7 and start at 3, which is 12 points: +2 gives size 5, 18 points.
    QCOMPARE(pointsOf(QStringLiteral("<font size=+2>x")), 18);
    // 9 is above the range and becomes 7, 36 points. BIG at 7 and SMALL at 1 below stay at the
    // ends of the range in the same way.
    QCOMPARE(pointsOf(QStringLiteral("<font size=9>x")), 36);
    // The relative size counts from BASEFONT: 5 less 1 is 4, 14 points. BIG alone also reaches 4,
    // from 3.
    QCOMPARE(pointsOf(QStringLiteral("<basefont size=5><font size=-1>x")), 14);
    QCOMPARE(pointsOf(QStringLiteral("<font size=7><big>x")), 36);
    QCOMPARE(pointsOf(QStringLiteral("<font size=1><small>x")), 8);
    QCOMPARE(pointsOf(QStringLiteral("<big>x")), 14);
    QCOMPARE(pointsOf(QStringLiteral("<font size=99999999999>x")), 8); // past 32 bits: 0, clamped to 1
    QCOMPARE(pointsOf(QStringLiteral("<tt>x")), 10);
    // A heading of level 0 keeps the normal 12 points.
    QCOMPARE(pointsOf(QStringLiteral("<h7>x")), 12);
}

void TestHtmlParser::preformattedAndPlainText()
{
    TestPage page = ReadPage(QString("<pre>a  b<br>c<h1>d</h1><b>e</b>") + QChar(4) + QChar(2) + "f</pre>g");
    QStringList lines;
    for (const auto &s : page.List->Sections)
        if (auto *t = dynamic_cast<TSection *>(s.get()); t && !t->Buffer.isEmpty())
            lines << t->Buffer;
    // BR ends the line, H1 is ignored, placeholders without objects are blanks
    QCOMPARE(lines, (QStringList{"a  b", "cde  f", "g"}));

    TSectionList list;
    ApplyTestDefaults(list);
    TNameList names;
    ParsePlainTextStrings(list, names, {QStringLiteral("<b>x</b> &amp;<!-- gone -->"), QStringLiteral("two")});
    QStringList plain;
    for (const auto &s : list.Sections)
        if (auto *t = dynamic_cast<TPreFormated *>(s.get()))
            plain << t->Buffer;
    // Tags and references stay as written in plain text, but a comment is still removed. After the
    // two strings comes one more line holding a single blank.
    QCOMPARE(plain, (QStringList{"<b>x</b> &amp;", "two", " "}));

    TSectionList open;
    ApplyTestDefaults(open);
    // An unclosed comment throws here as it does in HTML.
    QVERIFY_THROWS_EXCEPTION(EParseError, ParsePlainTextStrings(open, names, {QStringLiteral("a <!-- b")}));
}

void TestHtmlParser::framesetDocuments()
{
    // The words in the title and the P tag in the script don't count as page content, so the
    // FRAMESET is still the first thing. In the next line a BODY tag before it makes the document
    // an ordinary page.
    QVERIFY(TestFramesetText(QStringLiteral("<html><head><title>t</title><script>x<p></script></head><frameset cols=2>")));
    QVERIFY(!TestFramesetText(QStringLiteral("<html><body><frameset>")));
    QVERIFY(!TestFramesetText(QStringLiteral("just text")));
}

void TestHtmlParser::badInput_data()
{
    QTest::addColumn<QString>("html");
    QString nested;
    // Nesting this deep would exhaust the stack if reading, laying out, painting or destroying the
    // page recursed once per level.
    for (int i = 0; i < 100000; ++i)
        nested += QStringLiteral("<ul><li>");
    QTest::newRow("100,000 nested lists") << nested;
    QString divs;
    for (int i = 0; i < 50000; ++i)
        divs += QStringLiteral("<div><center><blockquote>");
    QTest::newRow("nested blocks") << divs;
    // 1 << 20 is 1,048,576 characters, here in a single attribute value; the rows below do the
    // same with a tag name, an entity name and a word that offers no place to break.
    QTest::newRow("megabyte attribute") << "<img alt=\"" + QString(1 << 20, u'a') + "\">x";
    QTest::newRow("megabyte tag name") << "<" + QString(1 << 20, u'B') + ">x";
    QTest::newRow("megabyte entity name") << "&" + QString(1 << 20, u'a');
    QTest::newRow("megabyte word") << QString(1 << 20, u'w');
    QString fonts;
    for (int i = 0; i < 1000; ++i)
        fonts += QStringLiteral("<h1><font size=7><tt><a href=x>");
    QTest::newRow("deep fonts") << fonts + "x";
    // The length 12 is given because the bytes hold a NUL, where a plain string would end.
    // fromLatin1 turns FF and FE into ordinary characters, and character 26 ends the input before
    // " more".
    QTest::newRow("bad UTF-8 and NUL") << QString::fromLatin1(QByteArray("\xff\xfe<b\0>\x1a more", 12));
}

void TestHtmlParser::badInput()
{
    QFETCH(QString, html);
    QString error;
    TestPage page = ReadPage(html, &error);
    // None of these inputs opens a comment or declaration, so reading has to finish without an
    // error message, however odd the markup.
    QCOMPARE(error, QString());
    // Painting takes the page through layout and drawing as well, so a crash or a hang in these
    // shows here too.
    QImage image = PaintPage(page, 300, 400);
    QVERIFY(!image.isNull());
    QVERIFY(page.Height >= 0);
}

TAVRION_TEST_MAIN(TestHtmlParser)
// Every read point of a page is read on from: the rows take long under the
// sanitizer, so they run in four parts.
TAVRION_TEST_ROW_GROUPS(readOnFromReadPoints, 4)
#include "tst_htmlparser.moc"
