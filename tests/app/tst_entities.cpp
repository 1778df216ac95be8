// Accented and special characters to entities and back.

#include "TestSupport.h"

#include "app/Entities.h"

using namespace app;

namespace {

// Runs the two rewrites between special characters and HTML entities, CharsToEntities and
// EntitiesToChars, and checks the text and the replacement count each gives back in a
// TTextRewrite. A slot ending in _data fills rows that the slot of the same name then fetches one
// by one. The last two tests build their own input: one sends a whole range of characters there
// and back, the other stops both rewrites through a progress callback. U turns the UTF-8 literals
// of the rows into QString.
QString U(const char *Utf8) { return QString::fromUtf8(Utf8); }

} // namespace

class TestEntities : public QObject
{
    Q_OBJECT

private slots:
    void forwardTable_data()
    {
        // The column names and types must match the QFETCH lines of forwardTable, which look the
        // values up by name.
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("entity");
        // The trade mark is U+2122 but is written as 153, its Windows-1252 code. In the other
        // numeric rows the number equals the Unicode value, as with 161 for U+00A1.
        QTest::newRow("trade mark") << U("™") << "&#153;";
        QTest::newRow("inverted exclamation") << U("¡") << "&#161;";
        QTest::newRow("diaeresis") << U("¨") << "&#168;";
        QTest::newRow("copyright") << U("©") << "&copy;";
        QTest::newRow("feminine ordinal") << U("ª") << "&#170;";
        QTest::newRow("left guillemet") << U("«") << "&#171;";
        QTest::newRow("registered") << U("®") << "&reg;";
        QTest::newRow("degree") << U("°") << "&#176;";
        QTest::newRow("inverted question") << U("¿") << "&#191;";
        QTest::newRow("A grave") << U("À") << "&Agrave;";
        QTest::newRow("O diaeresis") << U("Ö") << "&Ouml;";
        QTest::newRow("O slash") << U("Ø") << "&Oslash;";
        QTest::newRow("ETH") << U("Ð") << "&ETH;";
        QTest::newRow("THORN") << U("Þ") << "&THORN;";
        QTest::newRow("sharp s") << U("ß") << "&szlig;";
        QTest::newRow("e acute") << U("é") << "&eacute;";
        QTest::newRow("eth") << U("ð") << "&eth;";
        QTest::newRow("thorn") << U("þ") << "&thorn;";
        QTest::newRow("y diaeresis") << U("ÿ") << "&yuml;";
        // Signs that keep their character.
        QTest::newRow("multiplication") << U("×") << U("×");
        QTest::newRow("division") << U("÷") << U("÷");
        QTest::newRow("no-break space") << U("\u00A0") << U("\u00A0");
        QTest::newRow("not sign") << U("¬") << U("¬");
        QTest::newRow("soft hyphen") << U("\u00AD") << U("\u00AD");
        QTest::newRow("macron") << U("¯") << U("¯");
        QTest::newRow("euro, below 153") << U("€") << U("€");
        QTest::newRow("s caron, code 154") << U("š") << U("š");
        QTest::newRow("beyond Windows-1252") << U("Ж") << U("Ж");
        // Tags and entities already in the page must survive, so the markup characters themselves
        // stay as they are.
        QTest::newRow("markup characters") << "<&\">" << "<&\">";
    }

    void forwardTable()
    {
        QFETCH(QString, character);
        QFETCH(QString, entity);
        // The x and y show that the neighbours of the character are kept and that nothing else is
        // added.
        const TTextRewrite r = CharsToEntities(QStringLiteral("x") + character + QStringLiteral("y"));
        QCOMPARE(r.Text, QStringLiteral("x") + entity + QStringLiteral("y"));
        // A row with the same text in both columns expects no replacement: the multiplication sign
        // gives 0, while e acute becomes &eacute; and gives 1.
        QCOMPARE(r.Count, entity == character ? 0 : 1);
    }

    void forwardLeavesCommentsAndXmp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("outside a comment") << U("é<!-- é -->é") << U("&eacute;<!-- é -->&eacute;");
        QTest::newRow("a comment to the end") << U("<!-- é") << U("<!-- é");
        // The closer follows the opener directly, so the comment ends there and the text after it
        // is converted again.
        QTest::newRow("an empty comment") << U("<!---->é") << U("<!---->&eacute;");
        QTest::newRow("a dash pair is no closer") << U("<!-- -> é -- é -->é") << U("<!-- -> é -- é -->&eacute;");
        QTest::newRow("a closer with nothing open") << U("a-->é") << U("a-->&eacute;");
        QTest::newRow("XMP") << U("<XMP>é</XMP>é") << U("<XMP>é</XMP>&eacute;");
        // The tag is matched by case: in lower case it protects nothing and its content is
        // converted.
        QTest::newRow("XMP in lower case is not one") << U("<xmp>é</xmp>") << U("<xmp>&eacute;</xmp>");
        QTest::newRow("XMP to the end") << U("<XMP>é") << U("<XMP>é");
        QTest::newRow("XMP closed at the very end") << U("é<XMP>é</XMP>") << U("&eacute;<XMP>é</XMP>");
        QTest::newRow("a comment right after another")
            << U("<!-- é --><!-- é -->é") << U("<!-- é --><!-- é -->&eacute;");
        QTest::newRow("a comment right after XMP") << U("<XMP>é</XMP><!-- é -->") << U("<XMP>é</XMP><!-- é -->");
        // The opener counts inside XMP too. With no closer the comment runs on past the end tag,
        // so even the last letter stays.
        QTest::newRow("a comment inside XMP") << U("<XMP><!-- é</XMP>é") << U("<XMP><!-- é</XMP>é");
        QTest::newRow("an opener too near the end") << U("é<!--") << U("&eacute;<!--");
    }

    void forwardLeavesCommentsAndXmp()
    {
        QFETCH(QString, text);
        QTEST(CharsToEntities(text).Text, "result");
    }

    void reverse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        QTest::newRow("with a semicolon") << "caf&eacute;" << U("café") << 1;
        QTest::newRow("without") << "caf&eacute." << U("café.") << 1;
        QTest::newRow("only the semicolon right after") << "&eacute ;" << U("é ;") << 1;
        // The name matches as a prefix, and only a semicolon directly behind it is taken. Here an
        // s follows, so both the s and the semicolon stay.
        QTest::newRow("a prefix keeps the letters after it") << "&eacutes;" << U("és;") << 1;
        QTest::newRow("names are case-sensitive") << "&Eacute;&EACUTE;" << U("É&EACUTE;") << 1;
        QTest::newRow("capital and small eth") << "&ETH;&eth;" << U("Ðð") << 2;
        QTest::newRow("registered and copyright") << "&reg;&copy" << U("®©") << 2;
        QTest::newRow("a name that begins with one of the table") << "&regular;" << U("®ular;") << 1;
        // The typographic quotes 145 to 148 come back as plain ASCII ones, so these four cannot be
        // restored by the forward rewrite.
        QTest::newRow("single quotes") << "&#145;a&#146;" << "'a'" << 2;
        QTest::newRow("double quotes around a word") << "&#147;word&#148;" << "\"word\"" << 2;
        QTest::newRow("numeric signs") << "&#161;&#171;&#187;&#176;&#191;&#164;" << U("¡«»°¿¤") << 6;
        QTest::newRow("trade mark") << "&#153;" << U("™") << 1;
        // Numbers match as prefixes too: &#161 is replaced and the remaining 0; is kept.
        QTest::newRow("numeric prefix") << "&#1610;" << U("¡0;") << 1;
        // The numeric forms of characters that have a name are not taken: &#169; stays although
        // &copy; is converted.
        QTest::newRow("numbers not in the table") << "&#160;&#169;&#174;&#233;&#65;" << "&#160;&#169;&#174;&#233;&#65;"
                                                  << 0;
        QTest::newRow("markup entities stay") << "&lt;&gt;&amp;&quot;&nbsp;" << "&lt;&gt;&amp;&quot;&nbsp;" << 0;
        // Unlike the forward rewrite, the reverse one also works inside comments.
        QTest::newRow("comments are not spared") << "<!-- &eacute; -->" << U("<!-- é -->") << 1;
        QTest::newRow("an ampersand before an entity") << "&&eacute;" << U("&é") << 1;
        QTest::newRow("cut short at the end") << "&eacut" << "&eacut" << 0;
        QTest::newRow("at the very end") << "x&uuml" << U("xü") << 1;
        QTest::newRow("a lone ampersand") << "&" << "&" << 0;
    }

    void reverse()
    {
        QFETCH(QString, text);
        const TTextRewrite r = EntitiesToChars(text);
        QTEST(r.Text, "result");
        QTEST(r.Count, "count");
    }

    // Every character the forward command converts comes back, except the
    // apostrophes and quotes, which the forward command never writes.
    void roundTrip()
    {
        // The loop gives 96 characters, 0xA0 to 0xFF, and the trade mark makes 97. Six of them
        // keep their character, which leaves the 91 replacements expected in both directions.
        QString all;
        for (char16_t c = 0xA0; c <= 0xFF; ++c)
            all += QChar(c);
        all += QChar(char16_t(0x2122));
        const TTextRewrite forward = CharsToEntities(all);
        QCOMPARE(forward.Count, 91);
        // What is left beyond ASCII may only be one of the six kept signs; a character the table
        // lacks would show up here.
        for (QChar c : forward.Text)
            QVERIFY2(c.unicode() < 128 || QStringLiteral("\u00A0\u00AC\u00AD\u00AF\u00D7\u00F7").contains(c),
                     qPrintable(forward.Text));
        const TTextRewrite back = EntitiesToChars(forward.Text);
        QCOMPARE(back.Text, all);
        QCOMPARE(back.Count, 91);
    }

    void stopsWithTheTextUntouched()
    {
        // Half of the text is work for the forward rewrite and half for the reverse, so both have
        // something to lose when stopped.
        const QString text = QString(5000, QChar(u'\u00E9')) + QStringLiteral("&eacute;").repeated(5000);
        int calls = 0;
        // Returning false asks the rewrite to stop, which happens at the first report of 50
        // percent or more.
        const auto stopAtHalf = [&calls](int Percent) {
            ++calls;
            return Percent < 50;
        };
        TTextRewrite r = CharsToEntities(text, stopAtHalf);
        QVERIFY(!r.Completed);
        QCOMPARE(r.Text, text);
        QCOMPARE(r.Count, 0);
        // One call for each percent from 0 to 50 makes 51; more would mean that the same percent
        // is reported repeatedly.
        QVERIFY(calls <= 51);
        r = EntitiesToChars(text, stopAtHalf);
        QVERIFY(!r.Completed);
        QCOMPARE(r.Text, text);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in a .cpp file and not in
// a header.
TAVRION_TEST_MAIN(TestEntities)
#include "tst_entities.moc"
