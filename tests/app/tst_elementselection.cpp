// Where each launcher finds the element to edit in a selection, lines made
// into a list, the pop-up edit command's launchers, and how a shared handler
// tells its commands apart by sender.

#include "TestSupport.h"

#include "app/CommandSender.h"
#include "app/ElementSelection.h"

#include <QAction>
#include <QToolButton>

using app::ElementKind;
using app::ElementMatch;

// Needed so that Qt Test can hold the kind in a data column.
Q_DECLARE_METATYPE(app::ElementKind)

class TestElementSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findElement_data();
    void findElement();
    void notTaken();
    void listFromLines_data();
    void listFromLines();
    void editLaunchers();
    void senders();
};

// Text holds the element between "[" and "]"; "@" marks where the begin key
// stands when the element is not taken. Outcome: T taken, B no begin key,
// E no end key, N nested table.
void TestElementSelection::findElement_data()
{
    QTest::addColumn<ElementKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outcome");
    // Compared only for rows of kind List; the others leave it empty.
    QTest::addColumn<QString>("listKind");

    QTest::newRow("rule between words") << ElementKind::Rule << "word [<HR SIZE=2>] other" << "T" << "";
    QTest::newRow("rule in lower case") << ElementKind::Rule << "a [<hr width=50%>]" << "T" << "";
    // The begin key is there but no > follows, so the outcome is E and the position of the tag is
    // still reported.
    QTest::newRow("rule without >") << ElementKind::Rule << "a @<HR SIZE=2" << "E" << "";
    QTest::newRow("no rule") << ElementKind::Rule << "just words" << "B" << "";
    // The > in "a > b" stands inside a quoted value, so the tag runs on to the one after SIZE=2.
    QTest::newRow("rule with a > in a quoted handler")
        << ElementKind::Rule << "x [<HR onClick=\"if (a > b) go()\" SIZE=2>] y" << "T" << "";
    // The quote has no partner, so it cannot protect anything and the tag ends at the first >.
    QTest::newRow("rule with a quote never closed") << ElementKind::Rule << "[<HR onClick=\"a>] b" << "T" << "";
    // The next < comes before any >, so the rule counts as unfinished; otherwise it would swallow
    // the P tag.
    QTest::newRow("rule cut off by the next tag") << ElementKind::Rule << "@<HR SIZE=2\r\n<P>x</P>" << "E" << "";
    QTest::newRow("body") << ElementKind::Body << "<HTML>[<body onLoad=\"a>b\"\r\nbgcolor=red>]x" << "T" << "";
    QTest::newRow("body never closed") << ElementKind::Body << "@<BODY BGCOLOR=red <P>" << "E" << "";
    QTest::newRow("link") << ElementKind::Link << "see [<a href=\"x.htm\">here</a>] now" << "T" << "";
    // ABBR starts with an A but is a different tag: the name must be followed by a blank, a break
    // or the closing >.
    QTest::newRow("link name needs its blank") << ElementKind::Link << "<ABBR>x</ABBR> <B>" << "B" << "";
    QTest::newRow("link without end") << ElementKind::Link << "x @<A HREF=y>z" << "E" << "";
    // The element stops at the first </A>, so a second link in the selection is left out.
    QTest::newRow("first link's end") << ElementKind::Link << "[<A HREF=1>a</A>] <A HREF=2>b</A>" << "T" << "";
    // A line break after the name counts as a blank, and the end tag may have a break before its
    // >.
    QTest::newRow("link over lines") << ElementKind::Link << "<abbr>x</abbr> [<a\r\nhref=\"x\"\r\nid=y>z</a\r\n>]" << "T" << "";
    QTest::newRow("link without attributes") << ElementKind::Link << "[<A>x</A>]" << "T" << "";
    QTest::newRow("image") << ElementKind::Image << "a [<IMG SRC=\"a.gif\" ALT=\"x\">] b" << "T" << "";
    QTest::newRow("image on two lines") << ElementKind::Image << "[<img src=a.gif\r\nwidth=3>]" << "T" << "";
    QTest::newRow("image needs its blank") << ElementKind::Image << "<IMGX>" << "B" << "";
    // A tag ends where its attributes do: a ">" or a tag in a quoted value,
    // single or double, does not end it; a quote that holds a ">" and then a
    // tag never closed, and the tag ended at that ">".
    QTest::newRow("image with a > in a single-quoted handler")
        << ElementKind::Image << "a [<IMG SRC=a.gif onClick='if (a > b) go()'>] b" << "T" << "";
    QTest::newRow("image with a tag in a quoted handler")
        << ElementKind::Image << "[<IMG SRC=a.gif onMouseOver=\"document.write('<b>x</b>')\" ALT=y>] z" << "T" << "";
    // Taken as bare pairs, the stray quote after b would shift the pairing and put the tag's real
    // > inside a quoted stretch that ends in the P tag. The tag must still end after WIDTH="1".
    QTest::newRow("image with a > and a line break in a quoted value")
        << ElementKind::Image << "[<IMG ALT=\"a>\r\nb\" c\" WIDTH=\"1\">]\r\n<P CLASS=\"x" << "T" << "";
    // The partner of this quote would be the one after HREF=, past a > and other tags, so the
    // image ends at its first >.
    QTest::newRow("image whose quote closes past the next tag")
        << ElementKind::Image << "[<IMG ALT=\"a>]x</A> <A HREF=\"y\">z</A>" << "T" << "";
    QTest::newRow("image with its name on its own line") << ElementKind::Image << "[<img\r\nsrc=a.gif />]" << "T" << "";
    QTest::newRow("form image quoted") << ElementKind::FormImage << "[<INPUT TYPE=\"IMAGE\" SRC=a.gif>]" << "T" << "";
    QTest::newRow("form image unquoted") << ElementKind::FormImage << "x [<input type=image src=a.gif>]" << "T" << "";
    // Both inputs are image inputs, yet the one with the quoted type is taken although it comes
    // second.
    QTest::newRow("form image quoted first") << ElementKind::FormImage
                                             << "<INPUT TYPE=IMAGE SRC=1> [<INPUT TYPE=\"image\" SRC=2>]" << "T" << "";
    QTest::newRow("not a form image") << ElementKind::FormImage << "<INPUT TYPE=TEXT>" << "B" << "";
    // The type may stand after other attributes, on a new line, with blanks around the equals sign
    // and in single quotes. The text input before it is passed over.
    QTest::newRow("form image typed after its name")
        << ElementKind::FormImage << "<input type='text' name=q> [<input name=\"go\"\r\n type = 'image' src=\"go.png\">]"
        << "T" << "";
    // "type=image" inside the value of another attribute is not a type, so the first input does
    // not count.
    QTest::newRow("form image with a type in a value") << ElementKind::FormImage
                                                       << "<input value=\"b type=image\"> [<input name=a type=image>]" << "T"
                                                       << "";
    QTest::newRow("image type in another tag") << ElementKind::FormImage << "<embed type=image> <input type=submit>"
                                               << "B" << "";
    QTest::newRow("list") << ElementKind::List << "[<UL>\r\n  <LI>a\r\n</UL>]\r\n" << "T" << "UL";
    // The position in the text decides between the list kinds, not an order of the kinds: the MENU
    // starts before the OL.
    QTest::newRow("earliest list wins") << ElementKind::List << "x [<menu><li>a</menu>] <ol><li>b</ol>" << "T"
                                        << "MENU";
    QTest::newRow("ordered before unordered") << ElementKind::List << "[<OL><LI><UL></UL></OL>]" << "T" << "OL";
    // Inner lists are counted, so the first </UL> closes the inner list and the second ends the
    // element. The separate list after it is left out.
    QTest::newRow("nested list inside") << ElementKind::List << "[<UL><LI><UL><LI>x</UL></UL>] <UL></UL>" << "T" << "UL";
    QTest::newRow("nested lists with attributes") << ElementKind::List
                                                  << "[<ul class=\"a\">\r\n<li><ul>\r\n<li>x</li>\r\n</ul></li>\r\n</ul>]"
                                                  << "T" << "UL";
    // With two openings and one closing tag the count never gets back to zero, so the last </UL>
    // there is serves as the end.
    QTest::newRow("nested list never closed") << ElementKind::List << "[<UL><LI><UL><LI>x</UL>]" << "T" << "UL";
    QTest::newRow("list never closed") << ElementKind::List << "@<DL><DT>a<DD>b" << "E" << "DL";
    // OLD is not OL, while a blank before the > of the end tag is accepted.
    QTest::newRow("list name needs its end") << ElementKind::List << "<OLD>x</OLD> [<ol start=3><li>a</ol >]" << "T"
                                             << "OL";
    QTest::newRow("definition list") << ElementKind::List << "[<DL><DT>a<DD>b</DL>]" << "T" << "DL";
    QTest::newRow("list without end") << ElementKind::List << "a @<OL><LI>x" << "E" << "OL";
    // When no list is found the kind still comes back as OL, not empty.
    QTest::newRow("no list") << ElementKind::List << "one\r\ntwo" << "B" << "OL";
    QTest::newRow("font") << ElementKind::Font << "[<FONT SIZE=+1>big</FONT>] x" << "T" << "";
    // Fonts nest like lists: the second </font> ends the element and the surplus one after z stays
    // outside.
    QTest::newRow("nested fonts") << ElementKind::Font << "[<font size=4><FONT COLOR=red>x</FONT> y</font>] z</font>"
                                  << "T" << "";
    // An end tag before the opening one does not count, so the font has a beginning but no end.
    QTest::newRow("font closing before opening") << ElementKind::Font << "x</FONT> @<FONT SIZE=2>y" << "E" << "";
    QTest::newRow("table") << ElementKind::Table << "[<TABLE>\r\n<TR><TD>x</TD></TR>\r\n</TABLE>]" << "T" << "";
    // A second table after the first does no harm here; only one inside the first gives N.
    QTest::newRow("two tables one after the other") << ElementKind::Table << "[<TABLE></TABLE>]<TABLE></TABLE>"
                                                    << "T" << "";
    QTest::newRow("nested table") << ElementKind::Table << "@<TABLE><TR><TD><TABLE></TABLE></TD></TR></TABLE>"
                                  << "N" << "";
    QTest::newRow("table cut off") << ElementKind::Table << "x @<TABLE><TR><TD>" << "E" << "";
    QTest::newRow("3-D table") << ElementKind::Table3d << "[<table border=1></table>]" << "T" << "";
    // Stricter than a plain table: for this kind a second table anywhere after the first gives N,
    // even when it is not nested.
    QTest::newRow("3-D table with another after") << ElementKind::Table3d << "@<TABLE></TABLE><TABLE></TABLE>"
                                                  << "N" << "";
    QTest::newRow("applet") << ElementKind::Applet << "[<APPLET CODE=a.class><PARAM NAME=x></APPLET>]" << "T"
                            << "";
    QTest::newRow("object without end") << ElementKind::Object << "@<OBJECT CLASSID=x>" << "E" << "";
    QTest::newRow("object") << ElementKind::Object << "a [<object data=x></object>]" << "T" << "";
    // The image that follows the map is part of the element, along with the break between them.
    QTest::newRow("map with its image") << ElementKind::Map
                                        << "[<MAP NAME=\"m\">\r\n<AREA HREF=a>\r\n</MAP>\r\n<IMG SRC=\"a.gif\" USEMAP=#m>] x"
                                        << "T" << "";
    QTest::newRow("map without image") << ElementKind::Map << "[<MAP NAME=m></MAP>]" << "T" << "";
    // An image tag that is never closed is left out, and the map alone is taken.
    QTest::newRow("map image without >") << ElementKind::Map << "[<MAP NAME=m></MAP>]<IMG SRC=a" << "T" << "";
    // An image in front of the map is not taken in, nor are the break and the paragraph after it.
    QTest::newRow("map of generated pages") << ElementKind::Map
                                            << "<img src=\"a.png\" usemap=\"#m\"/>\r\n[<map id=\"m\" name=\"m\">\r\n"
                                               "<area shape=\"rect\" href=\"x\" coords=\"1,2,3,4\"/>\r\n</map>]\r\n<p>"
                                            << "T" << "";
    QTest::newRow("map never closed") << ElementKind::Map << "@<map name=m><area href=x>" << "E" << "";
    QTest::newRow("image before the map") << ElementKind::Map << "<IMG SRC=a> @<MAP NAME=m>" << "E" << "";
    // Upper-casing turns ß into SS, so a position found in an upper-cased copy would be one too
    // high. The row requires positions in the text as given.
    QTest::newRow("positions after a sharp s") << ElementKind::Rule << QString::fromUtf16(u"Stra\u00DFe [<hr>]") << "T"
                                               << "";
    QTest::newRow("dotless i is not I") << ElementKind::Image << QString::fromUtf16(u"<\u0131MG SRC=x>") << "B" << "";
}

void TestElementSelection::findElement()
{
    QFETCH(ElementKind, kind);
    QFETCH(QString, text);
    QFETCH(QString, outcome);
    QFETCH(QString, listKind);
    QString plain = text;
    // The opening bracket is the first marker in the text, so its index is also the element's
    // position once the markers are removed. The same holds for @, which stands alone in its rows.
    const int open = int(plain.indexOf(u'['));
    const int at = int(plain.indexOf(u'@'));
    plain.remove(u'[').remove(u']').remove(u'@');
    const ElementMatch m = app::FindElement(kind, plain);
    // The letters follow the numeric order of the outcomes: taken, no begin, no end, nested. A
    // change to the order of the enum needs the same change here.
    QCOMPARE(QString(QChar::fromLatin1("TBEN"[int(m.outcome)])), outcome);
    if (m.outcome == ElementMatch::Taken) {
        const int close = int(text.indexOf(u']'));
        QCOMPARE(m.begin, open);
        // The index of ] still counts the [ before it, hence the 1. In "a [<hr width=50%>]" that
        // is 17 - 2 - 1 = 14, the length of the tag.
        QCOMPARE(m.length, close - open - 1);
    } else if (m.outcome != ElementMatch::NoBegin) {
        QCOMPARE(m.begin, at);
    }
    if (kind == ElementKind::List)
        QCOMPARE(m.listKind, listKind);
}

void TestElementSelection::notTaken()
{
    using app::MissingKey;
    QCOMPARE(app::WhenNotTaken(ElementKind::Link, ElementMatch::NoBegin), MissingKey::Keep);
    QCOMPARE(app::WhenNotTaken(ElementKind::Link, ElementMatch::NoEnd), MissingKey::Keep);
    QCOMPARE(app::WhenNotTaken(ElementKind::Font, ElementMatch::NoEnd), MissingKey::Keep);
    QCOMPARE(app::WhenNotTaken(ElementKind::List, ElementMatch::NoBegin), MissingKey::Keep);
    // The list is the one kind here whose answer depends on the outcome: Keep when no list begins,
    // Collapse when one begins without an end.
    QCOMPARE(app::WhenNotTaken(ElementKind::List, ElementMatch::NoEnd), MissingKey::Collapse);
    // For these eight kinds the answer is Collapse whatever went wrong.
    for (ElementKind k : {ElementKind::Image, ElementKind::FormImage, ElementKind::Rule, ElementKind::Table,
                          ElementKind::Table3d, ElementKind::Applet, ElementKind::Object, ElementKind::Map})
        for (ElementMatch::Outcome o : {ElementMatch::NoBegin, ElementMatch::NoEnd, ElementMatch::Nested})
            QCOMPARE(app::WhenNotTaken(k, o), MissingKey::Collapse);
}

void TestElementSelection::listFromLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("list");

    QTest::newRow("two lines") << "a\r\nb" << "UL" << "<UL>\r\n  <LI>a\r\n  <LI>b\r\n</UL>";
    // A break at the end closes the last line and adds no empty item, and the result has no break
    // after its end tag.
    QTest::newRow("lines ending in a break") << "a\r\nb\r\n" << "OL" << "<OL>\r\n  <LI>a\r\n  <LI>b\r\n</OL>";
    QTest::newRow("one line") << "only" << "MENU" << "<MENU>\r\n  <LI>only\r\n</MENU>";
    // A definition list puts both tags before every line, since nothing in the text tells terms
    // from definitions.
    QTest::newRow("definition list") << "term\r\nmore" << "DL" << "<DL>\r\n  <DD><DT>term\r\n  <DD><DT>more\r\n</DL>";
    // An empty line between others is kept as an item without text.
    QTest::newRow("empty line inside") << "a\r\n\r\nb" << "UL" << "<UL>\r\n  <LI>a\r\n  <LI>\r\n  <LI>b\r\n</UL>";
    // A lone break is one empty line, so the list has one empty item, not two and not none.
    QTest::newRow("a break alone") << "\r\n" << "UL" << "<UL>\r\n  <LI>\r\n</UL>";
}

void TestElementSelection::listFromLines()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, list);
    QCOMPARE(app::ListFromLines(text, kind), list);
}

void TestElementSelection::editLaunchers()
{
    const QStringList names = QStringLiteral("A TABLE OBJECT HR IMG MAP APPLET BODY TITLE UL OL MENU DL FONT").split(u' ');
    // Matched to the names by position, so the two lists must stay equal in length and order. The
    // four list tags share OLsClick.
    const QStringList launchers = QStringLiteral("ELinkClick TableClick ActiveXClick HRClick ImgClick MapClick JavaClick "
                                                 "BodyClick TitleClick OLsClick OLsClick OLsClick OLsClick FontClick")
                                      .split(u' ');
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(app::EditLauncherOf(names.at(i)), launchers.at(i));
    QCOMPARE(app::EditLauncherOf(QStringLiteral("B")), QString());
    // Names are compared as written: a caller has to pass the tag in upper case, and an unknown or
    // empty name gives an empty launcher.
    QCOMPARE(app::EditLauncherOf(QStringLiteral("ul")), QString());
    QCOMPARE(app::EditLauncherOf(QString()), QString());
}

void TestElementSelection::senders()
{
    QAction item(QStringLiteral("Ordered List"));
    QAction other(QStringLiteral("Bold"));
    QToolButton button;
    button.setToolTip(QStringLiteral("Ordered List"));
    QObject plain;
    plain.setProperty("Hint", QStringLiteral("Menu List"));

    QCOMPARE(app::SenderHint(nullptr), QString());
    // The hint comes from the tooltip of a button, from the Hint property of a plain object and
    // from the text of an action.
    QCOMPARE(app::SenderHint(&button), QStringLiteral("Ordered List"));
    QCOMPARE(app::SenderHint(&plain), QStringLiteral("Menu List"));
    QCOMPARE(app::SenderHint(&other), QStringLiteral("Bold"));

    QVERIFY(app::IsCommand(&item, &item, QStringLiteral("Ordered List")));
    QVERIFY(app::IsCommand(&item, &item));
    // The button is not the item itself but has the same hint, which is how a toolbar button and
    // its menu item count as one command.
    QVERIFY(app::IsCommand(&button, &item, QStringLiteral("Ordered List")));
    // Without a hint to compare, only the very same object counts.
    QVERIFY(!app::IsCommand(&button, &item));
    // A hint is enough even when there is no item to compare with.
    QVERIFY(app::IsCommand(&plain, nullptr, QStringLiteral("Menu List")));
    QVERIFY(!app::IsCommand(&plain, nullptr, QStringLiteral("Ordered List")));
    QVERIFY(!app::IsCommand(&other, &item, QStringLiteral("Ordered List")));
    // No sender is no command, even where the item does not exist.
    QVERIFY(!app::IsCommand(nullptr, nullptr, QStringLiteral("Ordered List")));
    // Two null pointers are equal, so a bare comparison of the pointers would wrongly say yes
    // here.
    QVERIFY(!app::IsCommand(nullptr, nullptr));
    QVERIFY(!app::IsCommand(&plain, nullptr));
}

TAVRION_TEST_MAIN(TestElementSelection)
#include "tst_elementselection.moc"
