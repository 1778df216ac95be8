// The tag-attribute readers over tags as people write them by hand:
// attribute names found inside longer names or quoted values, the short
// window of the alignment readers, cut-off tags and text outside ASCII.

#include "TestSupport.h"

#include "dialogs/page/Reprise.h"

// Pins down what the tag readers give for hand-written markup, including results that look odd but
// are fixed here as the expected ones. Qt Test runs each private slot, and a slot with a twin
// ending in _data runs once per row of the table that the twin fills. The readers search a tag for
// a name that includes its equals sign, take the first hit wherever it lies, and read on from
// there. The colour and text helpers after them work on values already cut out of a tag, and the
// last slot runs the readers over every prefix of whole tags. The slots share no state, so a row
// can be added or run alone.
class TestReprise : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void attributeValue_data();
    void attributeValue();
    void attributeNumber_data();
    void attributeNumber();
    void attributePercent_data();
    void attributePercent();
    void alignment_data();
    void alignment();
    void attributeList_data();
    void attributeList();
    void hexColor_data();
    void hexColor();
    void colorValue_data();
    void colorValue();
    void colorText();
    void quotedValue_data();
    void quotedValue();
    void lineBreaks_data();
    void lineBreaks();
    void cutOffTags_data();
    void cutOffTags();
};

// The name is matched as plain text, not as a parsed attribute. The value starts right behind the
// equals sign, less one double quote if there is one, and ends at a double quote, a >, a line
// break or, unless spaces are allowed, a blank.
void TestReprise::attributeValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("allowSpaces");
    QTest::addColumn<QString>("value");

    // The tag is matched without regard to case, but the value must come back in the case in which
    // it was written, so a file name such as Logo.gif survives.
    QTest::newRow("quoted") << "SRC=" << R"(<IMG SRC="images/Logo.gif" WIDTH=88>)" << false << "images/Logo.gif";
    QTest::newRow("unquoted ends at blank") << "BORDER=" << "<IMG SRC=a.gif BORDER=2 ALT=x>" << false << "2";
    QTest::newRow("unquoted ends at >") << "HEIGHT=" << "<IMG SRC=a.gif HEIGHT=31>" << false << "31";
    QTest::newRow("lower-case tag, value keeps case") << "HREF=" << R"(<a href="Pages/Index.HTML">)" << false << "Pages/Index.HTML";
    QTest::newRow("mixed-case name in tag") << "BGCOLOR=" << "<body BgColor=#FfFfCc>" << false << "#FfFfCc";
    // SRC= also occurs in LOWSRC=, and the first hit counts. Callers that want the attribute
    // itself put a blank before the name, as the next row does.
    QTest::newRow("LOWSRC before SRC wins") << "SRC=" << R"(<IMG LOWSRC="lo.gif" SRC="hi.gif">)" << true << "lo.gif";
    QTest::newRow("leading blank skips LOWSRC") << " SRC=" << R"(<IMG LOWSRC="lo.gif" SRC="hi.gif">)" << true << "hi.gif";
    QTest::newRow("ALIGN= inside VALIGN=") << "ALIGN=" << "<TD VALIGN=TOP ALIGN=RIGHT>" << false << "TOP";
    // Quotes do not shield a name: the hit lies inside the ALT text, the value starts at the 5 and
    // the blank before "pixels" ends it, so WIDTH=40 is never reached.
    QTest::newRow("name inside a quoted value") << "WIDTH=" << R"(<IMG ALT="WIDTH=5 pixels" WIDTH=40>)" << false << "5";
    QTest::newRow("COLOR= inside BGCOLOR=") << "COLOR=" << R"(<TABLE BGCOLOR="#C0C0C0" BORDERCOLOR=navy>)" << false << "#C0C0C0";
    QTest::newRow("SIZE= inside a style value") << "SIZE=" << R"(<FONT STYLE="font-size=3" SIZE=2>)" << false << "3";
    // The equals sign belongs to the name searched for, so "ALIGN =" holds no match and the result
    // is the same as for an absent attribute.
    QTest::newRow("blanks around = hide the name") << "ALIGN=" << "<IMG SRC=a.gif ALIGN = left>" << false << "";
    QTest::newRow("two words, spaces not allowed") << "ALT=" << R"(<IMG SRC=a.gif ALT="Our new shop">)" << false << "Our";
    QTest::newRow("two words, spaces allowed") << "ALT=" << R"(<IMG SRC=a.gif ALT="Our new shop">)" << true << "Our new shop";
    // With spaces allowed and no quote to close the value, only the > is left to end it, so the
    // next attribute becomes part of the value.
    QTest::newRow("spaces allowed, unquoted runs to >") << "ALT=" << "<IMG ALT=Our shop WIDTH=4>" << true << "Our shop WIDTH=4";
    QTest::newRow("line feed ends value") << "SRC=" << "<IMG SRC=a.gif\nWIDTH=5>" << false << "a.gif";
    QTest::newRow("carriage return ends value") << "SRC=" << "<IMG SRC=a.gif\r\nWIDTH=5>" << false << "a.gif";
    // The line break ends a value only while spaces are not allowed; here it is kept as part of
    // the text.
    QTest::newRow("line break kept when spaces allowed") << "ALT=" << "<IMG ALT=\"two\r\nlines\">" << true << "two\r\nlines";
    // Only a blank, a double quote, a > or a line break counts as an end, so the tab and the
    // attribute behind it are read as value up to the >.
    QTest::newRow("tab does not end value") << "NAME=" << "<A NAME=top\tHREF=x>" << false << "top\tHREF=x";
    QTest::newRow("single quotes are plain text") << "SRC=" << "<IMG SRC='my pic.gif'>" << false << "'my";
    QTest::newRow("empty quoted value") << "ALT=" << R"(<IMG ALT="" SRC=a.gif>)" << true << "";
    // The first quote is skipped as the opening one and the second already closes the value, so
    // the x is not reached.
    QTest::newRow("only one quote skipped") << "ALT=" << R"(<IMG ALT=""x"">)" << true << "";
    QTest::newRow("blank after = gives empty") << "TARGET=" << "<A TARGET= _top>" << false << "";
    QTest::newRow("absent") << "USEMAP=" << "<IMG SRC=a.gif>" << false << "";
    // Only the tag is matched without regard to case. The name must be passed in capitals, or
    // nothing is found even where the tag spells it the same way.
    QTest::newRow("name passed in lower case is never found") << "src=" << "<img src=a.gif>" << false << "";
    // A plain text search finds an empty string at place 0, so the reader has to treat an empty
    // name as absent.
    QTest::newRow("empty name is never found") << "" << "<IMG SRC=a.gif>" << true << "";
    QTest::newRow("tag ends after name") << "WIDTH=" << "<IMG SRC=a.gif WIDTH=" << false << "";
    QTest::newRow("tag ends after quote") << "ALT=" << "<IMG ALT=\"" << true << "";
    QTest::newRow("no closing >") << "SRC=" << "<IMG SRC=\"a b.gif" << true << "a b.gif";
    // Full uppercasing turns the sharp s into SS, one character more. A place found in such a copy
    // would be one too far in the original tag, and the value would start at ".gif" instead of
    // "x.gif".
    QTest::newRow("sharp s before the name") << "SRC=" << QString::fromUtf16(u"<IMG ALT=Stra\u00DFe SRC=x.gif>") << false << "x.gif";
    // The fi ligature is the same trap: uppercased it becomes the two letters FI.
    QTest::newRow("ligature before the name") << "HREF=" << QString::fromUtf16(u"<A TITLE=\uFB01le HREF=f.htm>") << false << "f.htm";
    // The dotless i uppercases to a plain I, so a Unicode uppercase copy would read WIDTH here.
    // The match folds the case of ASCII letters only.
    QTest::newRow("dotless i does not spell WIDTH") << "WIDTH=" << QString::fromUtf16(u"<HR w\u0131dth=50>") << false << "";
    QTest::newRow("value outside ASCII") << "ALT=" << QString::fromUtf16(u"<IMG ALT=\"\u00E9t\u00E9 \U0001F600\">") << true << QString::fromUtf16(u"\u00E9t\u00E9 \U0001F600");
}

void TestReprise::attributeValue()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(bool, allowSpaces);
    QFETCH(QString, value);
    QCOMPARE(GetAttributeValue(name, tag, allowSpaces), value);
}

// The result tells three cases apart: -1 when the name is not found, 0 when it is found without
// leading digits, otherwise the number formed by the digits up to the first other character.
void TestReprise::attributeNumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("number");

    QTest::newRow("plain") << "WIDTH=" << "<HR WIDTH=50 SIZE=2>" << 50;
    QTest::newRow("quoted percent") << "WIDTH=" << R"(<TD WIDTH="75%">)" << 75;
    QTest::newRow("unquoted percent") << "WIDTH=" << "<TABLE WIDTH=100%>" << 100;
    QTest::newRow("units after the number") << "HEIGHT=" << "<IMG HEIGHT=40px>" << 40;
    QTest::newRow("leading zeros") << "LOOP=" << "<IMG DYNSRC=a.avi LOOP=007>" << 7;
    QTest::newRow("letters") << "WIDTH=" << "<HR WIDTH=abc>" << 0;
    // The sign is no digit, so reading stops at once. A result of -1 therefore still means that
    // the attribute is absent and not that it holds -1.
    QTest::newRow("minus sign") << "LOOP=" << "<IMG LOOP=-1>" << 0;
    QTest::newRow("blank before the number") << "WIDTH=" << "<HR WIDTH= 50>" << 0;
    // The name may carry the value too. Behind it comes the >, which gives 0, so a result of 0 or
    // more answers whether the tag holds START=MOUSEOVER.
    QTest::newRow("presence test on a word") << "START=MOUSEOVER" << "<IMG DYNSRC=a.avi START=MOUSEOVER>" << 0;
    QTest::newRow("absent") << "WIDTH=" << "<HR SIZE=2>" << -1;
    QTest::newRow("found inside BORDERWIDTH=") << "WIDTH=" << "<TABLE BORDERWIDTH=3 WIDTH=9>" << 3;
    QTest::newRow("blanks around = hide the name") << "WIDTH=" << "<HR WIDTH = 50>" << -1;
    QTest::newRow("plus sign") << "SIZE=" << "<FONT SIZE=+2>" << 0;
    QTest::newRow("number at the very end") << "WIDTH=" << "<HR WIDTH=640" << 640;
    QTest::newRow("tag ends after name") << "WIDTH=" << "<HR WIDTH=" << 0;
    QTest::newRow("tag ends after quote") << "WIDTH=" << "<HR WIDTH=\"" << 0;
    QTest::newRow("largest Integer") << "WIDTH=" << "<HR WIDTH=2147483647>" << 2147483647;
    // Reading stops before the digit that would pass 2147483647. 214748364 followed by 8 would be
    // 2147483648, so the 8 is left out.
    QTest::newRow("one more keeps the digits that fit") << "WIDTH=" << "<HR WIDTH=2147483648>" << 214748364;
    // Nine nines fit into an int and ten do not, so the result is 999999999.
    QTest::newRow("long run of digits") << "WIDTH=" << "<HR WIDTH=99999999999999>" << 999999999;
    // Arabic-Indic digits count as digits for Unicode but not here, so the number ends before it
    // begins.
    QTest::newRow("digits outside ASCII") << "WIDTH=" << QString::fromUtf16(u"<HR WIDTH=\u0663\u0660>") << 0;
    QTest::newRow("after a sharp s") << "WIDTH=" << QString::fromUtf16(u"<IMG ALT=Stra\u00DFe WIDTH=12>") << 12;
}

void TestReprise::attributeNumber()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(int, number);
    QCOMPARE(GetAttributeNumber(name, tag), number);
}

// The reader looks for a percent sign from the place where the name is found up to the next blank
// or the end of the text. Nothing else stops it, which the rows with quotes, > and line breaks
// show.
void TestReprise::attributePercent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("percent");

    QTest::newRow("percent") << "WIDTH=" << "<HR WIDTH=75%>" << true;
    QTest::newRow("pixels then blank") << "WIDTH=" << "<HR WIDTH=75 ALIGN=LEFT>" << false;
    // An absent attribute gives true, so the answer means something only when the attribute is
    // known to be there, for example because GetAttributeNumber did not give -1.
    QTest::newRow("absent counts as percent") << "WIDTH=" << "<HR SIZE=3>" << true;
    QTest::newRow("quotes do not stop") << "WIDTH=" << R"(<TD WIDTH="75%">)" << true;
    // The scan runs past the > into the cell's content and meets the sign of "50%" there, as no
    // blank comes before it.
    QTest::newRow("> does not stop") << "WIDTH=" << "<TD WIDTH=75>50%</TD>" << true;
    QTest::newRow("line break does not stop") << "WIDTH=" << "<TD WIDTH=50\r\nHEIGHT=20%>" << true;
    QTest::newRow("no blank before the next attribute") << "WIDTH=" << R"(<TD WIDTH="50"HEIGHT="20%">)" << true;
    // The blank behind 50 ends the scan before it reaches the 20% of HEIGHT.
    QTest::newRow("percent of a later attribute") << "WIDTH=" << "<TD WIDTH=50 HEIGHT=20%>" << false;
    QTest::newRow("pixels at the end of the tag") << "WIDTH=" << "<HR WIDTH=75" << false;
    QTest::newRow("tag ends after name") << "HEIGHT=" << "<TD HEIGHT=" << false;
    // The scan starts at the name itself and not behind it, so the blank that leads the name ends
    // it. Names with a leading blank, useful for the other readers, do not work with this one.
    QTest::newRow("leading blank in the name stops at once") << " WIDTH=" << "<HR WIDTH=75%>" << false;
}

void TestReprise::attributePercent()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(bool, percent);
    QCOMPARE(IsAttributePercent(name, tag), percent);
}

// Each row gives the results of all three alignment readers for one name and tag. They look for
// keywords in the 8 characters behind the name. The vertical value is 0 for none, 1 top, 2 bottom,
// 3 baseline; the horizontal one is 255 for none, 1 left, 2 center, 3 right; the index is 0 left,
// 1 center, 2 right, and 0 also when nothing is found.
void TestReprise::alignment_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("vAlignValue");
    QTest::addColumn<int>("alignValue");
    QTest::addColumn<int>("alignIndex");

    QTest::newRow("bottom") << "VALIGN=" << "<TD VALIGN=BOTTOM>" << 2 << 255 << 0;
    QTest::newRow("quoted top") << "VALIGN=" << R"(<TD VALIGN="top">)" << 1 << 255 << 0;
    QTest::newRow("baseline unquoted") << "VALIGN=" << "<TR VALIGN=baseline>" << 3 << 255 << 0;
    // The opening quote takes one of the 8 places, which leaves "BASELIN" and no match. Unquoted,
    // as in the row before, the word fits exactly.
    QTest::newRow("baseline quoted is cut") << "VALIGN=" << R"(<TR VALIGN="BASELINE">)" << 0 << 255 << 0;
    QTest::newRow("absbottom is cut") << "ALIGN=" << "<IMG ALIGN=ABSBOTTOM>" << 0 << 255 << 0;
    // The keyword may stand anywhere in the window, so the end of TEXTTOP counts as TOP.
    QTest::newRow("texttop holds TOP") << "ALIGN=" << "<IMG ALIGN=TEXTTOP>" << 1 << 255 << 0;
    QTest::newRow("right") << " ALIGN=" << "<TD ALIGN=right>" << 0 << 3 << 2;
    QTest::newRow("left") << " ALIGN=" << "<TD ALIGN=Left>" << 0 << 1 << 0;
    QTest::newRow("quoted center") << " ALIGN=" << R"(<P ALIGN="CENTER">)" << 0 << 2 << 1;
    QTest::newRow("justify") << " ALIGN=" << "<P ALIGN=JUSTIFY>" << 0 << 255 << 0;
    // The hit lies inside VALIGN=, and the window "TOP ALIG" holds TOP but no horizontal keyword.
    QTest::newRow("ALIGN= inside VALIGN=") << "ALIGN=" << "<TD VALIGN=TOP ALIGN=RIGHT>" << 1 << 255 << 0;
    QTest::newRow("leading blank skips VALIGN") << " ALIGN=" << "<TD VALIGN=TOP ALIGN=RIGHT>" << 0 << 3 << 2;
    QTest::newRow("absent, other attributes ignored") << "VALIGN=" << "<TD ALIGN=BOTTOM BGCOLOR=#000000>" << 0 << 255 << 0;
    QTest::newRow("absent with leading blank") << " ALIGN=" << "<TD VALIGN=RIGHT>" << 0 << 255 << 0;
    QTest::newRow("blanks around = hide the name") << " ALIGN=" << "<TD ALIGN = RIGHT>" << 0 << 255 << 0;
    // The window is "X RIGHT=": it does not stop at the blank, so the name of the next attribute
    // is taken as the value.
    QTest::newRow("window reaches the next attribute") << " ALIGN=" << "<TD ALIGN=X RIGHT=1>" << 0 << 3 << 2;
    QTest::newRow("window ends after 8 characters") << "VALIGN=" << "<TD VALIGN=MIDDLE ALIGN=BOTTOM>" << 0 << 255 << 0;
    // The window holds "LEFTRIGH", so only LEFT is complete.
    QTest::newRow("later keyword cut by the window") << " ALIGN=" << "<TD ALIGN=LEFTRIGHT>" << 0 << 1 << 0;
    QTest::newRow("tag ends after name") << " ALIGN=" << "<TD ALIGN=" << 0 << 255 << 0;
    QTest::newRow("short tail") << " ALIGN=" << "<TD ALIGN=LEFT" << 0 << 1 << 0;
}

// All three readers get the same input, so a row about one of them also fixes what the other two
// give for it. The casts bring their results to the int of the columns.
void TestReprise::alignment()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(int, vAlignValue);
    QFETCH(int, alignValue);
    QFETCH(int, alignIndex);
    QCOMPARE(int(GetVAlignValue(name, tag)), vAlignValue);
    QCOMPARE(int(GetAlignValue(name, tag)), alignValue);
    QCOMPARE(int(GetAlignIndex(name, tag)), alignIndex);
}

// Items are the double-quoted strings behind the name. Blanks and commas between them are passed
// over, and anything else ends the list.
void TestReprise::attributeList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("one face before >") << "FACE=" << R"(<FONT FACE="Verdana">)" << QStringList{"Verdana"};
    QTest::newRow("faces as the font dialog writes them") << "FACE=" << R"(<FONT FACE="Arial","Times New Roman" SIZE=2>)"
                                                         << QStringList{"Arial", "Times New Roman"};
    QTest::newRow("blanks and commas between") << "FACE=" << R"(<FONT FACE="Arial" , ,"Courier New">)"
                                              << QStringList{"Arial", "Courier New"};
    // Commas inside the quotes do not split: a face list in one pair of quotes, as style sheets
    // order it, comes back as a single item.
    QTest::newRow("one quoted comma list is one item") << "FACE=" << R"(<font face="Arial, Helvetica, sans-serif">)"
                                                      << QStringList{"Arial, Helvetica, sans-serif"};
    QTest::newRow("unquoted gives none") << "FACE=" << "<FONT FACE=Arial>" << QStringList{};
    QTest::newRow("semicolon ends the list") << "FACE=" << R"(<FONT FACE="A";"B">)" << QStringList{"A"};
    QTest::newRow("empty item") << "FACE=" << R"(<FONT FACE="">)" << QStringList{""};
    QTest::newRow("absent") << "FACE=" << "<FONT SIZE=2>" << QStringList{};
    QTest::newRow("tag ends after name") << "FACE=" << "<FONT FACE=" << QStringList{};
    // Without a closing quote the item takes everything left, the > included.
    QTest::newRow("unclosed quote runs to the end") << "FACE=" << R"(<FONT FACE="Arial>)" << QStringList{"Arial>"};
    // An opening quote alone already makes an item, an empty one, while a tag that ends before the
    // quote gives an empty list.
    QTest::newRow("tag ends after a quote") << "FACE=" << R"(<FONT FACE=")" << QStringList{""};
}

void TestReprise::attributeList()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(QStringList, items);
    QCOMPARE(GetAttributeList(name, tag), items);
}

// This reader always gives a colour: text that is neither a number nor a known name becomes black,
// so its result cannot tell "black" from "unreadable". ReadColorValue, tested below, reports that.
void TestReprise::hexColor_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("color");

    QTest::newRow("empty is no colour") << "" << clNone;
    QTest::newRow("red") << "#FF0000" << QColor(255, 0, 0);
    QTest::newRow("green with #") << "#00FF00" << QColor(0, 255, 0);
    QTest::newRow("green without #") << "00FF00" << QColor(0, 255, 0);
    QTest::newRow("blue") << "#0000ff" << QColor(0, 0, 255);
    QTest::newRow("mixed digits") << "#1a2B3c" << QColor(0x1A, 0x2B, 0x3C);
    QTest::newRow("only six characters read") << "#12345678" << QColor(0x12, 0x34, 0x56);
    // Behind a sharp, three digits are doubled one by one, so F becomes FF.
    QTest::newRow("three digits, as browsers read them") << "#FFF" << QColor(0xFF, 0xFF, 0xFF);
    // Without the sharp the digits are taken in pairs instead: FF for red, the single F left over
    // as 0F for green, and nothing, so 0, for blue.
    QTest::newRow("three digits without #") << "FFF" << QColor(0xFF, 0x0F, 0x00);
    // The same reading in pairs applies to four digits behind a sharp: FF, 00 and a missing blue
    // of 0.
    QTest::newRow("four digits") << "#FF00" << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("sharp only") << "#" << QColor(0, 0, 0);
    QTest::newRow("colour name") << "red" << QColor(255, 0, 0);
    QTest::newRow("colour name in capitals") << "WHITE" << QColor(255, 255, 255);
    QTest::newRow("CSS colour name") << "DarkSlateGray" << QColor(0x2F, 0x4F, 0x4F);
    QTest::newRow("no colour name") << "reddish" << QColor(0, 0, 0);
    QTest::newRow("two sharps") << "##FF0000" << QColor(0, 0, 0);
    QTest::newRow("dollar") << "$FF0000" << QColor(0, 0, 0);
    // One bad character spoils the whole colour: the FF in front is not kept as red.
    QTest::newRow("blank inside") << "#FF 000" << QColor(0, 0, 0);
    QTest::newRow("full-width digits") << QString::fromUtf16(u"#\uFF10\uFF10FF00") << QColor(0, 0, 0);
}

void TestReprise::hexColor()
{
    QFETCH(QString, value);
    QFETCH(QColor, color);
    QCOMPARE(HexColorToColor(value), color);
}

// ReadColorValue is the strict reader: it takes six digits with or without a sharp, three digits
// with one, and colour names, and reports all else through its flag with an invalid QColor as
// result.
void TestReprise::colorValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QColor>("color");

    QTest::newRow("number") << "#1a2B3c" << true << QColor(0x1A, 0x2B, 0x3C);
    QTest::newRow("number without #") << "FF0000" << true << QColor(255, 0, 0);
    QTest::newRow("short number") << "#0f8" << true << QColor(0x00, 0xFF, 0x88);
    QTest::newRow("HTML name") << "white" << true << QColor(255, 255, 255);
    QTest::newRow("HTML name in capitals") << "BLACK" << true << QColor(0, 0, 0);
    QTest::newRow("CSS name") << "rebeccapurple" << true << QColor(0x66, 0x33, 0x99);
    QTest::newRow("grey spelled either way") << "LightGrey" << true << QColor(0xD3, 0xD3, 0xD3);
    QTest::newRow("blanks around") << " navy " << true << QColor(0, 0, 0x80);
    QTest::newRow("empty") << "" << false << QColor();
    QTest::newRow("unknown name") << "blu" << false << QColor();
    QTest::newRow("five digits") << "#12345" << false << QColor();
    // HexColorToColor makes FF0F00 of the same text; here it is refused, since three digits count
    // as a number only behind a sharp.
    QTest::newRow("short number without #") << "fff" << false << QColor();
    QTest::newRow("not hexadecimal") << "#GG0000" << false << QColor();
}

void TestReprise::colorValue()
{
    QFETCH(QString, value);
    QFETCH(bool, read);
    QFETCH(QColor, color);
    // The flag starts as the opposite of what is expected, so a reader that left it untouched
    // would fail the check below.
    bool ok = !read;
    QCOMPARE(ReadColorValue(value, &ok), color);
    QCOMPARE(ok, read);
    // Where the strict reader accepts a value, both readers must agree on the colour. Refused
    // values are left out because HexColorToColor gives black for such text and not an invalid
    // colour.
    if (read)
        QCOMPARE(HexColorToColor(value.trimmed()), color);
}

// ColorValueText takes the colour to write and the text it was read from. The old text is kept
// when it still stands for that colour, so that saving without a change leaves the spelling of the
// page alone.
void TestReprise::colorText()
{
    // A colour left as it was read is written as it was read.
    QCOMPARE(ColorValueText(QColor(255, 255, 255), QStringLiteral("White")), QStringLiteral("White"));
    QCOMPARE(ColorValueText(QColor(255, 255, 255), QStringLiteral("#fff")), QStringLiteral("#fff"));
    // The comparison is by colour and not by text, so digits in small letters stay small although
    // a newly written number has capitals.
    QCOMPARE(ColorValueText(QColor(0x12, 0xAB, 0xCD), QStringLiteral("#12abcd")), QStringLiteral("#12abcd"));
    // A changed one is written as a number.
    QCOMPARE(ColorValueText(QColor(0, 0, 0x80), QStringLiteral("white")), QStringLiteral("#000080"));
    QCOMPARE(ColorValueText(QColor(0x12, 0xAB, 0xCD), QString()), QStringLiteral("#12ABCD"));
    // HexColorToColor would read "nonsense" as black and so as unchanged. The text must be
    // replaced all the same, which calls for the strict reading of the old value.
    QCOMPARE(ColorValueText(QColor(0, 0, 0), QStringLiteral("nonsense")), QStringLiteral("#000000"));
    // An invalid colour means no attribute value, whatever the old text was.
    QCOMPARE(ColorValueText(QColor(), QStringLiteral("white")), QString());
}

// The text starts behind the opening quote of an attribute value. One leading quote is dropped,
// then everything up to and including the first double quote or > is returned; without either the
// result is empty.
void TestReprise::quotedValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    // The closing quote is part of the result, so a caller that wants the bare code has to cut off
    // the last character.
    QTest::newRow("event code") << R"x(alert('Hello')" NAME=pic>)x" << R"x(alert('Hello')")x";
    QTest::newRow("leading quote dropped") << R"("abc" x)" << R"(abc")";
    QTest::newRow("> comes first") << R"(a>b")" << "a>";
    QTest::newRow("quote comes first") << R"(a"b>)" << R"(a")";
    // With an empty value the closing quote comes first and is dropped as a leading one, so
    // reading goes on through the next attribute to the >.
    QTest::newRow("empty value reads on to >") << R"(" NAME=x>)" << " NAME=x>";
    QTest::newRow("two quotes") << R"("")" << R"(")";
    QTest::newRow("neither") << "abc" << "";
    QTest::newRow("quote alone") << R"(")" << "";
    QTest::newRow("empty") << "" << "";
}

// The name has no influence on the result: the same text must give the same value with a name and
// with none.
void TestReprise::quotedValue()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(ExtractQuotedValue(QStringLiteral("ONCLICK"), text), value);
    QCOMPARE(ExtractQuotedValue(QString(), text), value);
}

// Returns and line feeds are removed wherever they stand, with nothing put in their place, and
// blanks at the end are dropped.
void TestReprise::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");

    QTest::newRow("list item") << "First item\r\n" << "First item";
    QTest::newRow("broken inside") << "Two\r\nlines  \r\n" << "Twolines";
    // Blanks stand on both sides of the break, so the end is trimmed after the break is gone;
    // trimming first would leave the blanks before it.
    QTest::newRow("blanks before the break") << "Item   \r\n   " << "Item";
    QTest::newRow("inner and leading blanks kept") << " a  b " << " a  b";
    QTest::newRow("lone line feed and return") << "a\nb\rc" << "abc";
    QTest::newRow("only breaks") << "\r\n\r\n" << "";
    QTest::newRow("empty") << "" << "";
}

void TestReprise::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, clean);
    QCOMPARE(RemoveLineBreaks(text), clean);
}

// Every reader over every prefix of real tags: what a half-typed tag gives.
// Run under the sanitizers, this also shows that no reader looks past the
// end of the text.
void TestReprise::cutOffTags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::newRow("image") << R"(<IMG SRC="a b.gif" LOWSRC="lo.gif" WIDTH="50%" HEIGHT=31 ALIGN=ABSMIDDLE ALT="x y">)";
    QTest::newRow("cell") << R"(<TD VALIGN="BOTTOM" ALIGN=RIGHT BGCOLOR="#FFCC00" COLSPAN=2 NOWRAP>)";
    // The sharp s stands before SIZE and COLOR, so the prefixes also cover names found behind a
    // character that grows when uppercased.
    QTest::newRow("font") << QString::fromUtf16(u"<FONT FACE=\"Arial\",\"Stra\u00DFe\" SIZE=+1 COLOR=#00ff00>");
}

// For each prefix the test works out by its own search whether the name is there, and holds the
// readers to that answer. Results without a fixed expectation are thrown away: those calls only
// have to get through the short text.
void TestReprise::cutOffTags()
{
    QFETCH(QString, tag);
    const QStringList names{"SRC=", " SRC=", "WIDTH=", "HEIGHT=", "VALIGN=", " ALIGN=", "BGCOLOR=", "FACE=", "COLOR="};
    // The bounds take in both the empty text and the whole tag.
    for (qsizetype n = 0; n <= tag.size(); ++n) {
        const QString cut = tag.left(n);
        for (const QString &name : names) {
            const qsizetype p = cut.indexOf(name, 0, Qt::CaseInsensitive);
            const bool found = p >= 0;
            // With the cut "<IMG SRC=" the name starts at 5 and is 4 long, which makes 9, the
            // length of the cut: nothing is left for a value.
            const bool atEnd = found && p + name.size() == cut.size();
            const QString value = GetAttributeValue(name, cut, true);
            const int number = GetAttributeNumber(name, cut);
            // Zero or more must mean found and -1 absent at every cut, also where the digits are
            // still missing.
            QCOMPARE(number >= 0, found);
            QVERIFY(found || value.isEmpty());
            // A value is a piece of the tag as written, so a shifted start or a changed case would
            // show here. The empty value passes, as every string contains it.
            QVERIFY(cut.contains(value));
            if (atEnd) {
                // The tag stops right after the name.
                QCOMPARE(value, QString());
                QCOMPARE(number, 0);
                // This differs from an absent name, for which the same reader gives true.
                QCOMPARE(IsAttributePercent(name, cut), false);
                QCOMPARE(GetAlignValue(name, cut), quint8(255));
                QCOMPARE(GetAttributeList(name, cut), QStringList());
            }
            (void)GetVAlignValue(name, cut);
            (void)GetAlignIndex(name, cut);
            (void)HexColorToColor(GetAttributeValue(name, cut, false));
            (void)ExtractQuotedValue(name, cut.mid(p + 1));
            (void)RemoveLineBreaks(cut);
        }
    }
}

// The class has Q_OBJECT and is declared in a .cpp file, so the moc output has to be included
// after it; without that the meta-object code would be missing at link time.
TAVRION_TEST_MAIN(TestReprise)
#include "tst_reprise.moc"
