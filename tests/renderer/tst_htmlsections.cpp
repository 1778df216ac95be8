/*
 * Exercises the HTML renderer end to end: a test builds a small page from markup, lays it out or
 * paints it at a chosen width, and compares section fields, caret positions, search results or
 * single pixels with expected numbers. The usual path is ReadPage, then LayOutPage or PaintPage,
 * then FindSection to reach the section under test. Expected widths come from the same font
 * metrics the sections use, so they do not depend on the font installed. Later tests turn to the
 * picture cache, the shared character and run stores, and the dropping and deferred freeing of
 * sections. The class has no fields, so each test sets up its own page or list.
 */
#include "TestSupport.h"

#include "GifEncoder.h"
#include "PageImage.h"

#include "platform/MulDiv.h"
#include "renderer/HtmlParser.h"
#include "renderer/HtmlSections.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QTest>

using namespace renderer;
using namespace testsupport;

namespace {

// The first text section holding Text.
TSection *FindSection(const TestPage &Page, const QString &Text)
{
    // Only the list's own sections are walked, not those inside table cells. The cast skips
    // spaces, rules and tables, which hold no text. As the first match wins, tests pick search
    // strings that occur in no earlier section.
    for (const auto &s : Page.List->Sections)
        if (auto *t = dynamic_cast<TSection *>(s.get()); t && t->Buffer.contains(Text))
            return t;
    // A null result means that no text section holds the string; many callers use the result
    // without a check, so the markup of a test must contain it.
    return nullptr;
}

// A W x H picture file of one colour (a red frame around a blue field).
QString MakePicture(const QString &Name, int W, int H)
{
    // A format without an alpha channel, so the picture is opaque and its pixels can be compared
    // exactly.
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    QPainter p(&img);
    p.setPen(QColor(255, 0, 0));
    // A one-pixel pen draws an outline one pixel wider and higher than the rectangle given, hence
    // the - 1: for 100 x 50 the frame covers columns 0 to 99 and rows 0 to 49.
    p.drawRect(0, 0, W - 1, H - 1);
    // The painter has to let go of the image before it is written out.
    p.end();
    const QString path = NewFolder(QStringLiteral("pictures")) + u'/' + Name;
    // Qt picks the file format from the suffix of the name, so Name must end in one it can write,
    // such as .png.
    img.save(path);
    return path;
}

// Metrics of the font in force at a character of the section. With the default 0 this is the font
// of the first run, so widths worked out from it hold only for text in that same font.
const QFontMetrics &MetricsOf(const TSection *S, int Position = 0)
{
    return S->FontRuns.FontObjectAt(Position)->Metrics();
}

// Counts the pixels in R, both edges included, that have exactly the colour C. Blended pixels at
// the edges of smoothed letters do not count, which is why callers compare against loose limits
// rather than exact numbers.
int CountColour(const QImage &Image, const QRect &R, const QColor &C)
{
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x)
            n += Image.pixelColor(x, y) == C;
    return n;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test:
// it fills the table of rows with which the slot of the same name is then run, once for each row.
class TestHtmlSections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appendsText();
    void breaksLines();
    void longWordAloneOnItsLine();
    void alignsLines();
    void newDefaultSizeWithoutNewParse();
    void indentsLists();
    void leftFloatNarrowsLinesBesideIt();
    void breakClearsFloats();
    void sizesPictures_data();
    void sizesPictures();
    void preformattedDoesNotWrap();
    void measuresTextAsDrawn_data();
    void measuresTextAsDrawn();
    void caretAndIndexRoundTrip();
    void searchesText();
    void countsSelection();
    void findsHotSpots();
    void paintsBackgroundBulletsAndSelection();
    void bulletShapes_data();
    void bulletShapes();
    void paintsTransparentGifAndMissingPicture();
    void agesImageCache();
    void pictureSourceAnswersOncePerName_data();
    void pictureSourceAnswersOncePerName();
    void manyFloatsAndPicturesLayOut();
    void paintsSamplePage();
    void textsAndRunsShareTheDocumentsStores();
    void replacedPageGoesInSlices();
    void sectionsLetGoOfFreeOnlyTheirChunks_data();
    void sectionsLetGoOfFreeOnlyTheirChunks();
};

void TestHtmlSections::appendsText()
{
    TSectionList list;
    ApplyTestDefaults(list);
    TSection s(list, 0, nullptr, TMyFont(), 0, 1);
    s.AppendText(u" a");
    s.AppendText(u" ");
    s.AppendText(u" b");
    // The leading blank of the first piece is dropped, the lone blank is kept, and the blank
    // opening the third piece collapses into it: " a", " ", " b" give "a b".
    QCOMPARE(s.Buffer, QStringLiteral("a b"));
    // a section holding exactly 20000 characters takes the next piece whole, then no more
    s.Buffer = QString(20000, u'x');
    s.AppendText(u"yy");
    QCOMPARE(s.Buffer.size(), 20002);
    s.AppendText(u"z");
    QCOMPARE(s.Buffer.size(), 20002);
}

void TestHtmlSections::breaksLines()
{
    QString words;
    // Each word carries its own blank, the last one too, so the text is 60 characters and divides
    // evenly into lines of 15 or 10.
    for (int i = 0; i < 12; ++i)
        words += QStringLiteral("word ");
    TestPage page = ReadPage(words);
    TSection *s = FindSection(page, QStringLiteral("word"));
    QVERIFY(s);
    // The measure leaves out the blank after the third word. At one pixel more than this width
    // three words must still fit, which shows that a blank at the end of a line does not count
    // against the width.
    const int three = MetricsOf(s).horizontalAdvance(QStringLiteral("word word word"));
    LayOutPage(page, three + 1);
    QCOMPARE(s->LineList.size(), size_t(4));
    for (const LineRec &l : s->LineList) {
        // The blank that hangs over the edge still belongs to its line, so no character falls
        // between two lines: 4 lines of 15 make up the 60.
        QCOMPARE(l.ByteCount, 15); // three words and their blanks
        QCOMPARE(l.FontHeight, MetricsOf(s).height());
        QCOMPARE(l.TextX, 0);
    }
    QCOMPARE(s->FlowHeight, 4 * MetricsOf(s).height());
    // a little narrower: two words a line
    LayOutPage(page, three - 1);
    // One pixel less than three words need leaves room for two: 60 characters in lines of 10 give
    // 6 lines.
    QCOMPARE(s->LineList.size(), size_t(6));
    QCOMPARE(s->LineList.front().ByteCount, 10);
}

void TestHtmlSections::longWordAloneOnItsLine()
{
    TestPage page = ReadPage(QStringLiteral("a extraordinarilylongword b"));
    TSection *s = FindSection(page, QStringLiteral("a "));
    QVERIFY(s);
    // The window is narrower than the long word but wider than "a". The word is not split: it
    // moves to a line of its own and sticks out, and the text goes on below it.
    LayOutPage(page, MetricsOf(s).horizontalAdvance(QStringLiteral("extraordinarily")));
    QCOMPARE(s->LineList.size(), size_t(3));
    QCOMPARE(s->Buffer.mid(s->LineList[1].FirstByte, s->LineList[1].ByteCount), QStringLiteral("extraordinarilylongword "));
    QCOMPARE(s->Buffer.mid(s->LineList[2].FirstByte, s->LineList[2].ByteCount), QStringLiteral("b"));
}

void TestHtmlSections::alignsLines()
{
    // The three texts share no letter that is searched for: "h" is in neither "abc" nor "defg", so
    // FindSection cannot stop at an earlier paragraph.
    TestPage page = ReadPage(QStringLiteral("<p align=center>abc <p align=right>defg<p>h"));
    LayOutPage(page, 300);
    TSection *c = FindSection(page, QStringLiteral("abc")), *r = FindSection(page, QStringLiteral("defg"));
    QVERIFY(c && r);
    // the trailing blank is left out of the measure
    QCOMPARE(c->LineList[0].TextX, (300 - MetricsOf(c).horizontalAdvance(QStringLiteral("abc"))) / 2);
    QCOMPARE(r->LineList[0].TextX, 300 - MetricsOf(r).horizontalAdvance(QStringLiteral("defg")));
    // a P without ALIGN keeps the alignment in force
    TSection *h = FindSection(page, QStringLiteral("h"));
    QCOMPARE(h->LineList[0].TextX, 300 - MetricsOf(h).horizontalAdvance(QStringLiteral("h")));
}

void TestHtmlSections::newDefaultSizeWithoutNewParse()
{
    TestPage page = ReadPage(QStringLiteral("a<p>b<h1>c</h1><hr size=4>"));
    LayOutPage(page, 300);
    // Collects the heights of the sections that only make room or draw a rule, in document order.
    // The text sections are left out because their heights depend on the font.
    auto heights = [&] {
        QList<int> h;
        for (const auto &s : page.List->Sections) {
            if (dynamic_cast<TParagraphSpace *>(s.get()) || dynamic_cast<THeadingSpace *>(s.get())
                || dynamic_cast<THorzLine *>(s.get()))
                h << s->FlowHeight;
        }
        return h;
    };
    // In order: the space of the P, the spaces before and after the heading, and the rule, which
    // takes 20 less 2 plus its SIZE of 4, so 22.
    QCOMPARE(heights(), (QList<int>{14, 16, 16, 20 - 2 + 4}));
    TSection *b = FindSection(page, QStringLiteral("b"));
    const int before = b->FlowHeight;
    // Only the defaults change here; the sections stay as parsed. The heights have to follow on
    // the next layout, so the sections must work out sizes from the defaults at that time rather
    // than keep the numbers from parsing.
    ApplyTestDefaults(*page.List, 24);
    LayOutPage(page, 300);
    // Doubling the size from 12 to 24 doubles the spaces. For the rule only the 20 is scaled: 20 *
    // 24 / 12 = 40, less 2 plus 4 is 42, since SIZE is in pixels and stays as it is.
    QCOMPARE(heights(), (QList<int>{28, 32, 32, platform::MulDiv(20, 24, 12) - 2 + 4}));
    // The run's font must have been made anew for the new default: 24 * 96 / 72 = 32 pixels.
    QCOMPARE(b->FontRuns.At(0)->Font().Font.pixelSize(), platform::MulDiv(24, 96, 72));
    QVERIFY(b->FlowHeight > before);
}

void TestHtmlSections::indentsLists()
{
    TestPage page = ReadPage(QStringLiteral("<ul><li>a<ul><li>b</ul><li>c<ol><li>d<li>e</ol></ul>f"));
    LayOutPage(page, 400);
    // One list level indents by 35 pixels and levels add up: "a" at 35, "b" in the inner list at
    // 70, "c" back at 35, and "f" after the lists at 0. Ordered and unordered lists indent alike.
    QCOMPARE(FindSection(page, QStringLiteral("a"))->LineList[0].TextX, 35);
    QCOMPARE(FindSection(page, QStringLiteral("b"))->LineList[0].TextX, 70);
    QCOMPARE(FindSection(page, QStringLiteral("c"))->LineList[0].TextX, 35);
    QCOMPARE(FindSection(page, QStringLiteral("d"))->LineList[0].TextX, 70);
    QCOMPARE(FindSection(page, QStringLiteral("f"))->LineList[0].TextX, 0);
    QCOMPARE(FindSection(page, QStringLiteral("d"))->MarkX, 70);
    auto *e = dynamic_cast<TOListItem *>(FindSection(page, QStringLiteral("e")));
    QVERIFY(e);
    // Numbering counts the items of the inner OL alone, where "d" is 1 and "e" is 2; the items of
    // the UL around it do not count.
    QCOMPARE(e->ItemNumber, 2);
}

void TestHtmlSections::leftFloatNarrowsLinesBesideIt()
{
    const QString pic = MakePicture(QStringLiteral("float.png"), 100, 50);
    QString text;
    // Sixty words make enough lines at width 300 to run past the bottom of the 50-pixel picture,
    // so lines beside it and below it are both checked.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("word ");
    TestPage page = ReadPage(QStringLiteral("<img src=\"") + pic + QStringLiteral("\" align=left>") + text + QStringLiteral("<p>after"));
    LayOutPage(page, 300);
    TSection *s = FindSection(page, QStringLiteral("word"));
    QVERIFY(s && s->LineList.size() > 4);
    for (const LineRec &l : s->LineList) {
        // LineTop counts from the top of the section, while the picture's bottom is at 50 in the
        // document, so the section's Top is added before the two are compared.
        const int y = s->Top + l.LineTop;
        // Beside the picture the text starts at its 100 pixels plus 5 of margin. A line counts as
        // beside it when its top is above 50, even if its lower part reaches further down.
        QCOMPARE(l.TextX, y < 50 ? 105 : 0);
    }
    // Makes sure that at least one line started below the picture; otherwise the loop would have
    // tested the narrowed case alone.
    QVERIFY(s->LineList.back().LineTop + s->Top >= 50);
    QCOMPARE(FindSection(page, QStringLiteral("after"))->LineList[0].TextX, 0);
    // a right float narrows from the right
    TestPage right = ReadPage(QStringLiteral("<img src=\"") + pic + QStringLiteral("\" align=right hspace=7><p align=right>x"));
    LayOutPage(right, 300);
    // A picture takes one character, ImageCode, in the text of its section, so searching for that
    // character finds the section that holds the picture.
    TImageObj *img = FindSection(right, QString(QChar(ImageCode)))->ImageObjs.At(0);
    // The 100 pixels and the margin of 5 come off the right edge, then HSPACE is added to the
    // position: 300 - 105 + 7 = 202.
    QCOMPARE(img->FloatX, 300 - 105 + 7);
}

void TestHtmlSections::breakClearsFloats()
{
    const QString pic = MakePicture(QStringLiteral("clear.png"), 40, 50);
    // The test counts on a BR with CLEAR starting a new section, so that FirstChar of the section
    // found below is the first letter after the break.
    TestPage page = ReadPage(QStringLiteral("<img src=\"") + pic + QStringLiteral("\" align=left>text<br clear=left>after<br clear=all>end"));
    LayOutPage(page, 300);
    int x = 0, y = 0;
    TSection *after = FindSection(page, QStringLiteral("after"));
    QVERIFY(page.List->CaretPoint(after->FirstChar, x, y));
    // The picture is 50 high and starts at 0, so the first line below it starts at 51. Without the
    // clearing, "after" would stand beside the picture at a smaller y.
    QCOMPARE(y, 51);
    QCOMPARE(x, 0);
    // The section's first character is the picture itself, so the letter "t" is at FirstChar + 1.
    QVERIFY(page.List->CaretPoint(FindSection(page, QStringLiteral("text"))->FirstChar + 1, x, y));
    QCOMPARE(y, 0);
    QCOMPARE(x, 40 + 5); // beside the picture and its margin
}

void TestHtmlSections::sizesPictures_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QSize>("size");
    QTest::newRow("own") << "" << QSize(200, 50);
    // When only one side is given the other follows the picture's own proportions of 200 to 50: a
    // width of 100 gives 25, and a height of 100 in the next row gives 400.
    QTest::newRow("WIDTH=100") << "width=100" << QSize(100, 25);
    QTest::newRow("HEIGHT=100") << "height=100" << QSize(400, 100);
    QTest::newRow("both") << "width=10 height=20" << QSize(10, 20);
    QTest::newRow("WIDTH=50% ignored") << "width=50%" << QSize(200, 50);
    // The percent sign is passed over and 50 is taken as pixels. The width follows as 50 * 200 /
    // 50 = 200, so the result happens to equal the picture's own size.
    QTest::newRow("HEIGHT=50% as pixels") << "height=50%" << QSize(200, 50);
    // 2147483648 is one more than a 32-bit int can hold. Such a number counts as not given, so the
    // picture keeps its own size instead of taking a wrapped negative width.
    QTest::newRow("WIDTH of 2^31") << "width=2147483648" << QSize(200, 50);
    // The largest int is a readable number, but a side is held to 32767. With HEIGHT given as
    // well, no proportion is worked out from it.
    QTest::newRow("huge WIDTH held") << "width=2147483647 height=5" << QSize(32767, 5);
}

void TestHtmlSections::sizesPictures()
{
    QFETCH(QString, attributes);
    QFETCH(QSize, size);
    const QString pic = MakePicture(QStringLiteral("p200x50.png"), 200, 50);
    // Every row also carries an HSPACE too large for an int; it must end up as 0 side space,
    // whatever the other attributes are.
    TestPage page = ReadPage(QStringLiteral("<img src=\"") + pic + QStringLiteral("\" ") + attributes + QStringLiteral(" hspace=2147483648>"));
    TSection *s = FindSection(page, QString(QChar(ImageCode)));
    QVERIFY(s);
    const TImageObj *img = s->ImageObjs.At(0);
    QVERIFY(!img->IsPlaceholder);
    QCOMPARE(QSize(img->BoxWidth, img->BoxHeight), size);
    QCOMPARE(img->SideSpace, 0);
    LayOutPage(page, 300);
    // The picture stands on the baseline, so the line is raised by what its height exceeds the
    // part of the font above the baseline. With a font 16 high and a descent of 3, a picture 50
    // high raises the line by 50 - 13 = 37, and one 5 high by 0.
    QCOMPARE(s->LineList[0].RaiseAbove,
             std::max(0, size.height() - (s->LineList[0].FontHeight - s->LineList[0].FontDescent)));
}

void TestHtmlSections::measuresTextAsDrawn_data()
{
    QTest::addColumn<QString>("text");
    // With kerning the width of a text is not the sum of the widths of its letters, so a measure
    // that adds up single characters would fail this row.
    QTest::newRow("letters that kern") << QStringLiteral("AVAVA To You, Wave. yes. We, Ty office");
    QTest::newRow("a combining mark") << QStringLiteral("cafe\u0301 au lait");
    QTest::newRow("a control character") << QStringLiteral("ker\u008Fnel text");
    // The Arabic letters join and run from right to left, so the width of a prefix depends on how
    // the whole prefix is shaped.
    QTest::newRow("Arabic among Latin") << QStringLiteral("abc \u0645\u0631\u062D\u0628\u0627 def");
    QTest::newRow("Han and kana") << QStringLiteral("\u6F22\u5B57\u3068\u304B\u306A text");
}

void TestHtmlSections::measuresTextAsDrawn()
{
    // Every piece of a line measures what its font draws, and the fitting
    // count agrees with the measure: the most characters whose width fits.
    QFETCH(QString, text);
    // The page is not laid out here: WidthOf and FitCount are asked of the section as it was
    // parsed.
    TestPage page = ReadPage(text);
    TSection *s = FindSection(page, text.left(3));
    QVERIFY(s);
    const int len = int(s->Buffer.size());
    // Guards the loop below, which would pass without checking much if the reader had cut the text
    // short. The shortest row, Han and kana, has exactly 10 characters.
    QVERIFY(len >= 10);
    for (int k = 1; k <= len; ++k) {
        const int w = s->WidthOf(0, k);
        QCOMPARE(w, MetricsOf(s).horizontalAdvance(s->Buffer.left(k)));
        // Several prefixes can have the same width, as when a combining mark adds none: if "cafe"
        // is as wide with its accent as without, the answer for k = 4 is 5. The loop steps over
        // such ties, because FitCount must give the longest prefix that fits.
        int fit = k;
        while (fit < len && s->WidthOf(0, fit + 1) <= w)
            ++fit;
        QCOMPARE(s->FitCount(0, len, w, false), fit);
    }
}

void TestHtmlSections::preformattedDoesNotWrap()
{
    const QString line = QStringLiteral("a pre line that is much wider than the window it is shown in");
    TestPage page = ReadPage(QStringLiteral("<pre>") + line + QStringLiteral("</pre>"));
    LayOutPage(page, 80);
    TSection *s = FindSection(page, QStringLiteral("pre line"));
    QVERIFY(dynamic_cast<TPreFormated *>(s));
    QCOMPARE(s->LineList.size(), size_t(1));
    // The page reports the width of its widest line, here the whole unbroken line, even though the
    // window is only 80 wide.
    QCOMPARE(page.MaxWidth, MetricsOf(s).horizontalAdvance(line));
    int mn = 0, mx = 0;
    s->WidthRange(mn, mx);
    QCOMPARE(mn, std::min(500, mx));
}

void TestHtmlSections::caretAndIndexRoundTrip()
{
    // The page mixes headings, font changes, list indents, centring and preformatted blanks, since
    // each of them shifts the x of a character in its own way.
    TestPage page = ReadPage(QStringLiteral("<h1>A heading</h1><p>Some <b>bold</b> and <i>italic</i> words that wrap "
                                            "over lines.<ul><li>one item<li>two <a href=x>linked</a></ul>"
                                            "<p align=center>centred text<pre>pre  text\n  line</pre>end"));
    // A narrow window, so that paragraphs wrap and positions at the start of a wrapped line are
    // tested as well.
    LayOutPage(page, 120);
    QVERIFY(page.Chars > 50);
    // Each index goes to a point and back. The first character of a wrapped line must therefore be
    // placed on that line, not at the end of the one above, or the y would lead back to the wrong
    // place.
    for (int i = 0; i < page.Chars; ++i) {
        int x = -1, y = -1;
        QVERIFY2(page.List->CaretPoint(i, x, y), qPrintable(QString::number(i)));
        int caretX = 0, lineTop = 0, lineHeight = 0;
        QCOMPARE(page.List->CharIndexAt(x, y, caretX, lineTop, lineHeight), i);
        QCOMPARE(caretX, x);
        QCOMPARE(lineTop, y);
        QVERIFY(lineHeight > 0);
    }
    int x = 0, y = 0;
    // Valid indexes run from 0 to Chars - 1; the one after the last character has no caret point.
    QVERIFY(!page.List->CaretPoint(page.Chars, x, y));
    // past the middle of a character the caret goes after it
    TSection *s = FindSection(page, QStringLiteral("Some"));
    const int wS = MetricsOf(s).horizontalAdvance(QStringLiteral("S"));
    int caretX = 0, lineTop = 0, lineHeight = 0;
    // The click is 2 pixels beyond the middle of the "S", so the caret goes behind it, at x = wS.
    // The click at x = 1 further down is in its left half and stays before it.
    QCOMPARE(page.List->CharIndexAt(wS / 2 + 2, s->Top, caretX, lineTop, lineHeight), s->FirstChar + 1);
    QCOMPARE(caretX, wS);
    QCOMPARE(page.List->CharIndexAt(1, s->Top, caretX, lineTop, lineHeight), s->FirstChar);
}

void TestHtmlSections::searchesText()
{
    TestPage page = ReadPage(QStringLiteral("Hello World<p>hello again, WORLD"));
    LayOutPage(page, 400);
    // With case respected "world" is nowhere, as the page has only "World" and "WORLD".
    QCOMPARE(page.List->SearchText(0, QStringLiteral("world"), true), -1);
    QCOMPARE(page.List->SearchText(0, QStringLiteral("World"), true), 6);
    QCOMPARE(page.List->SearchText(0, QStringLiteral("world"), false), 6);
    // Indexes run through the whole document and a paragraph break takes none: "Hello World" is 0
    // to 10, so the second paragraph starts at 11 and its "WORLD" 13 characters later, at 24.
    // Starting from 7 passes over the match at 6.
    QCOMPARE(page.List->SearchText(7, QStringLiteral("world"), false), 11 + 13);
    QCOMPARE(page.List->SearchText(0, QStringLiteral("hello"), true), 11);
    QCOMPARE(page.List->SearchText(0, QStringLiteral("missing"), false), -1);
}

void TestHtmlSections::countsSelection()
{
    TestPage page = ReadPage(QStringLiteral("abc<p>def<ul><li>g</ul>"));
    LayOutPage(page, 400);
    TSectionList &list = *page.List;
    // The selection runs from SelFrom up to but not including SelTo. The lambda sets both on the
    // list and returns the length of the text they stand for, line ends included.
    auto length = [&](int From, int To) {
        list.SelFrom = From;
        list.SelTo = To;
        return list.SelectionLength();
    };
    QCOMPARE(length(2, 2), 0);
    // A selection whose end is before its start counts as empty; the ends are not swapped.
    QCOMPARE(length(3, 1), 0);
    // The end of a section counts as 2 characters when the selection reaches it: abc and its end,
    // def and its end make 10. The list item starts at 6 and is not part of it, so its indent is
    // not counted.
    QCOMPARE(length(0, 6), 3 + 2 + 3 + 2);
    QCOMPARE(length(1, 4), 2 + 2 + 1);
    // a list item selected from its start counts three blanks for its level
    QCOMPARE(length(6, 7), 3 + 1 + 2);
}

void TestHtmlSections::findsHotSpots()
{
    const QString pic = MakePicture(QStringLiteral("map.png"), 100, 60);
    // The map is called "shapes" and the picture asks for "#Shapes", so the names must match
    // whatever their case. BORDER=0 keeps a link border from shifting the points tested inside the
    // pictures.
    TestPage page = ReadPage(
        QStringLiteral("<a href=\"page.htm\" target=\"main\">link <b>bold</b></a> plain ")
        + QStringLiteral("<a href=\"map.cgi\"><img src=\"") + pic + QStringLiteral("\" ismap border=0></a>")
        + QStringLiteral("<map name=shapes><area shape=circle coords=\"20,20,10\" href=\"circle.htm\">")
        + QStringLiteral("<area shape=rect coords=\"0,0,50,50\" href=\"rect.htm\" target=t>")
        + QStringLiteral("<area shape=poly coords=\"60,0,99,0,99,59,7\" href=\"poly.htm\">")
        + QStringLiteral("<area shape=rect coords=\"50,40,99,59\" nohref></map>")
        + QStringLiteral("<p><img src=\"") + pic + QStringLiteral("\" usemap=\"#Shapes\" border=0>"));
    // The page is painted, not just laid out, because the points below are worked out from
    // PaintedX, DrawnX and DrawnY, which tell where things were drawn.
    PaintPage(page, 400);
    TSectionList &list = *page.List;
    TSection *first = FindSection(page, QStringLiteral("link"));
    const LineRec &line = first->LineList[0];
    const int y = first->Top + line.LineTop + 2;
    const QFontMetrics &fm = MetricsOf(first);
    TUrlTarget hit;
    QVERIFY(list.HotSpotAt(line.PaintedX + 2, y, hit));
    QCOMPARE(hit.Url, QStringLiteral("page.htm"));
    QCOMPARE(hit.Target, QStringLiteral("main"));
    // bold text inside the link is part of it
    hit = TUrlTarget();
    // The point is 3 pixels into the "b" of "bold", a run with another font. The target must come
    // from the link, not from the single run.
    QVERIFY(list.HotSpotAt(line.PaintedX + fm.horizontalAdvance(QStringLiteral("link ")) + 3, y, hit));
    QCOMPARE(hit.Url, QStringLiteral("page.htm"));
    QVERIFY(!list.HotSpotAt(line.PaintedX - 3, y, hit));

    const TImageObj *ismap = first->ImageObjs.At(0);
    QVERIFY(list.HotSpotAt(ismap->DrawnX + 5, ismap->DrawnY + 7, hit));
    // For an ISMAP picture the point within the picture is added to the address, counted from its
    // top left corner, hence 5,7.
    QCOMPARE(hit.Url, QStringLiteral("map.cgi?5,7"));

    TSection *second = nullptr;
    // The first section already holds the ISMAP picture, so it is passed over. There is no break,
    // but only one other section has a picture.
    for (const auto &s : list.Sections)
        if (auto *t = dynamic_cast<TSection *>(s.get()); t && t != first && t->ImageObjs.Count())
            second = t;
    QVERIFY(second);
    const TImageObj *mapped = second->ImageObjs.At(0);
    // Takes a point counted from the picture's corner and gives "url|target", or an empty string
    // where there is no hot spot, so that one comparison checks the hit and both its fields.
    auto at = [&](int X, int Y) {
        TUrlTarget t;
        return list.HotSpotAt(mapped->DrawnX + X, mapped->DrawnY + Y, t) ? t.Url + u'|' + t.Target : QString();
    };
    // The point is inside both the circle and the rectangle, and the area written first in the map
    // wins.
    QCOMPARE(at(20, 20), QStringLiteral("circle.htm|"));      // circle first, over the rectangle
    QCOMPARE(at(2, 2), QStringLiteral("rect.htm|t"));         // outside the circle, inside the rectangle
    QCOMPARE(at(50, 50), QStringLiteral("rect.htm|t"));       // the rectangle holds its bottom-right corner
    // The coordinates give the corners (60,0), (99,0) and (99,59); the seventh number has no
    // partner and is left out. At x = 90 the slanted side is at about y = 45, so (90,10) is
    // inside.
    QCOMPARE(at(90, 10), QStringLiteral("poly.htm|"));        // 7 numbers: three points
    QCOMPARE(at(60, 55), QString());                          // NOHREF
    QCOMPARE(at(55, 45), QString());                          // outside all but NOHREF's... the polygon
}

void TestHtmlSections::paintsBackgroundBulletsAndSelection()
{
    TestPage page = ReadPage(QStringLiteral("<body bgcolor=silver><ul><li>one<ul><li>two</ul></ul>"
                                            "<p>selected words here"));
    const QImage plain = PaintPage(page, 300);
    // The pixel lies in the margin around the text, where nothing but the page colour is drawn.
    QCOMPARE(plain.pixelColor(1, 1), QColor(192, 192, 192));
    // Works out where the middle of an item's bullet is drawn: 10 is the left margin of the
    // painted page, the bullet sits 8 pixels left of MarkX, and half a font height above the
    // baseline. With Top and RaiseAbove 0, a font 16 high and a descent of 3, the baseline is at
    // 13 and the middle at 5.
    auto discCentre = [&](const QString &Text) {
        TSection *s = FindSection(page, Text);
        const LineRec &l = s->LineList[0];
        const int baseline = s->Top + l.RaiseAbove + l.FontHeight - l.FontDescent;
        return QPoint(10 + s->MarkX - 8, baseline - l.FontHeight / 2);
    };
    QCOMPARE(plain.pixelColor(discCentre(QStringLiteral("one"))), QColor(0, 0, 128)); // level 1: navy
    QCOMPARE(plain.pixelColor(discCentre(QStringLiteral("two"))), QColor(128, 0, 0)); // level 2: maroon
    // on another page colour the bullet is an outline in the text colour
    TestPage dark = ReadPage(QStringLiteral("<body bgcolor=#203040 text=yellow><ul><li>one</ul>"));
    const QImage other = PaintPage(dark, 300);
    const QPoint c = [&] {
        TSection *s = FindSection(dark, QStringLiteral("one"));
        const LineRec &l = s->LineList[0];
        return QPoint(10 + s->MarkX - 8, s->Top + l.RaiseAbove + l.FontHeight - l.FontDescent - l.FontHeight / 2);
    }();
    // The middle shows the page colour because the bullet is hollow; the count that follows then
    // looks for its ring in the 7 x 7 pixels around that point.
    QCOMPARE(other.pixelColor(c), QColor(0x20, 0x30, 0x40));
    QVERIFY(CountColour(other, QRect(c - QPoint(3, 3), QSize(7, 7)), QColor(255, 255, 0)) > 4);

    // a selected run: background in the text colour, text in the page colour
    TSection *s = FindSection(page, QStringLiteral("selected"));
    const QFontMetrics &fm = MetricsOf(s);
    const int w = fm.horizontalAdvance(QStringLiteral("words"));
    const int x0 = 10 + fm.horizontalAdvance(QStringLiteral("selected "));
    const int baseline = s->Top + s->LineList[0].RaiseAbove + s->LineList[0].FontHeight - s->LineList[0].FontDescent;
    const QRect run(x0, baseline - fm.ascent(), w, fm.ascent() + fm.descent());
    const int blackBefore = CountColour(plain, run, Qt::black);
    // "selected " is 9 characters and "words" is 5, so the selection is from 9 to 14. The page is
    // then painted at the same width again, so that both pictures can be compared pixel by pixel.
    page.List->SelFrom = s->FirstChar + 9;
    page.List->SelTo = s->FirstChar + 14;
    const QImage selected = PaintPage(page, 300);
    const int blackAfter = CountColour(selected, run, Qt::black);
    // In the selected run black is the background and fills most of the rectangle, while before it
    // was only the ink of the letters. The limits of a half and a quarter leave room for different
    // fonts.
    QVERIFY2(blackAfter > run.width() * run.height() / 2, qPrintable(QString::number(blackAfter)));
    QVERIFY(blackBefore < run.width() * run.height() / 4);
    QVERIFY(CountColour(selected, run, QColor(192, 192, 192)) > 0);
    // the unselected words beside it are unchanged
    const QRect before(10, run.top(), x0 - 12, run.height());
    QCOMPARE(selected.copy(before), plain.copy(before));
}

// TYPE=DISC is a filled disc and TYPE=CIRCLE a hollow one on any page; without
// a TYPE the page's colours choose (filled on light pages, else hollow).
void TestHtmlSections::bulletShapes_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QColor>("ink");   // the bullet's colour
    QTest::addColumn<bool>("filled");
    const QString white = QStringLiteral("<body>"), dark = QStringLiteral("<body bgcolor=#203040 text=yellow>");
    const QColor navy(0, 0, 128), yellow(255, 255, 0);
    QTest::newRow("light page") << white << QString() << navy << true;
    QTest::newRow("light page, DISC") << white << QStringLiteral("DISC") << navy << true;
    QTest::newRow("light page, circle") << white << QStringLiteral("circle") << navy << false;
    // A TYPE that is not known counts as none, so the page's colours choose, and on a light page
    // that gives the filled disc.
    QTest::newRow("light page, unknown type") << white << QStringLiteral("hexagon") << navy << true;
    QTest::newRow("dark page") << dark << QString() << yellow << false;
    QTest::newRow("dark page, DISC") << dark << QStringLiteral("DISC") << yellow << true;
    QTest::newRow("dark page, disc in quotes") << dark << QStringLiteral("\"disc\"") << yellow << true;
    QTest::newRow("dark page, CIRCLE") << dark << QStringLiteral("CIRCLE") << yellow << false;
}

void TestHtmlSections::bulletShapes()
{
    QFETCH(QString, body);
    QFETCH(QString, type);
    QFETCH(QColor, ink);
    QFETCH(bool, filled);
    // The attribute is left out altogether when the row has no type. Otherwise the value goes in
    // as written, so a row can bring its own quotes.
    TestPage page = ReadPage(body + QStringLiteral("<ul") + (type.isEmpty() ? QString() : QStringLiteral(" type=") + type)
                             + QStringLiteral("><li>one</ul>"));
    const QImage image = PaintPage(page, 300);
    TSection *s = FindSection(page, QStringLiteral("one"));
    QVERIFY(s);
    const LineRec &l = s->LineList[0];
    const QPoint centre(10 + s->MarkX - 8, s->Top + l.RaiseAbove + l.FontHeight - l.FontDescent - l.FontHeight / 2);
    // The disc is 5 pixels across: its ring is inked either way, its
    // centre only when filled.
    QVERIFY(CountColour(image, QRect(centre - QPoint(3, 3), QSize(7, 7)), ink) > 4);
    // Compares two truths, so a hollow bullet with an inked middle fails just as a filled one with
    // an empty middle does.
    QCOMPARE(image.pixelColor(centre) == ink, filled);
}

void TestHtmlSections::paintsTransparentGifAndMissingPicture()
{
    gifenc::Builder b;
    b.Header(4, 4, {qRgb(0, 200, 0), qRgb(255, 255, 255)}).Control(0, 0, 1);
    // The four corners have colour 0, green, and the rest colour 1, white, which is the
    // transparent one. Drawn at 40 x 40 each GIF pixel becomes 10 x 10, so the point (2,2) tested
    // below is in the green corner and (20,20) in a transparent pixel.
    b.Image(0, 0, 4, 4, {0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0}).Trailer();
    const QString gif = WriteFile(QStringLiteral("transparent.gif"), b.Bytes);
    QColor key;
    QVERIFY(ReadGifTransparentColor(gif, key));
    QCOMPARE(key, QColor(255, 255, 255));

    TestPage page = ReadPage(QStringLiteral("<body bgcolor=red><img src=\"") + gif + QStringLiteral("\" width=40 height=40>")
                             + QStringLiteral("<p><img src=\"missing.gif\" alt=\"Missing\" width=200 height=100>")
                             + QStringLiteral("<p><img src=\"missing.gif\" alt=\"Small\" width=10>"));
    const QImage image = PaintPage(page, 300);
    TSection *s = FindSection(page, QString(QChar(ImageCode)));
    const TImageObj *img = s->ImageObjs.At(0);
    QVERIFY(!img->IsPlaceholder);
    QCOMPARE(img->TransparentKind, quint8(2));
    const QPoint at(img->DrawnX, img->DrawnY);
    QCOMPARE(image.pixelColor(at + QPoint(2, 2)), QColor(0, 200, 0));    // opaque corner
    QCOMPARE(image.pixelColor(at + QPoint(20, 20)), QColor(255, 0, 0));  // transparent middle

    TImageObj *missing = nullptr, *small = nullptr;
    // Both pictures that fail have the same SRC, so they are told apart by their ALT text.
    for (const auto &sec : page.List->Sections)
        if (auto *t = dynamic_cast<TSection *>(sec.get())) {
            for (const auto &i : t->ImageObjs) {
                if (i->AltText == QStringLiteral("Missing"))
                    missing = i.get();
                else if (i->AltText == QStringLiteral("Small"))
                    small = i.get();
            }
        }
    QVERIFY(missing && missing->IsPlaceholder && small);
    // A placeholder keeps the size the page asked for, so the text around it is laid out as it
    // would be around the real picture.
    QCOMPARE(missing->LayoutWidth(), 200);
    QCOMPARE(missing->LayoutHeight(), 100);
    QVERIFY(missing->Framed);
    const QPoint m(missing->DrawnX, missing->DrawnY);
    // the outline in the text colour, the stand-in picture 3 pixels in, the ALT text beside it
    QCOMPARE(image.pixelColor(m + QPoint(100, 0)), QColor(Qt::black));
    QCOMPARE(image.pixelColor(m + QPoint(199, 50)), QColor(Qt::black));
    QCOMPARE(image.pixelColor(m + QPoint(0, 99)), QColor(Qt::black));
    const QImage &stand = PlaceholderPicture();
    // The placeholder picture is drawn 3 pixels in from the frame; the pixel compared is in the
    // middle of its width, 2 rows down.
    QCOMPARE(image.pixelColor(m + QPoint(3 + stand.width() / 2, 3 + 2)),
             stand.pixelColor(stand.width() / 2, 2));
    const QRect alt(m.x() + 3 + stand.width() + 8, m.y() + 3, 100, stand.height() / 2 + 12);
    // Whatever is not the red of the page in this area is ink of the ALT text. Counting it this
    // way needs no knowledge of how the letters are smoothed.
    QVERIFY(alt.width() * alt.height() - CountColour(image, alt, QColor(255, 0, 0)) > 20);
    // too small for the outline: no frame, the stand-in's own size
    QVERIFY(!small->Framed);
    QCOMPARE(small->LayoutWidth(), stand.width());
    // Two pixels to the right of the placeholder picture the page shows through, so neither a
    // frame nor ALT text was drawn there.
    QCOMPARE(image.pixelColor(QPoint(small->DrawnX + stand.width() + 2, small->DrawnY + 1)), QColor(255, 0, 0));
}

void TestHtmlSections::agesImageCache()
{
    int requests = 0;
    TSectionList list;
    list.BitmapRequest = [&](const QString &, QImage &Bitmap, QColor &) {
        ++requests;
        Bitmap = QImage(8, 8, QImage::Format_RGB32);
        Bitmap.fill(Qt::green);
    };
    TNameList names;
    // Stands for opening a new document in the same list: the cache ages first, then the old
    // sections go, and the new text is read. The cache stays across the calls, so requests counts
    // only the pictures it could not supply.
    auto load = [&](bool WithPicture) {
        list.ImageCache.AgeAll();
        list.Clear();
        ApplyTestDefaults(list);
        names.clear();
        ParseDocumentText(list, names, WithPicture ? QStringLiteral("<img src=a.gif><img src=' A.GIF '>")
                                                   : QStringLiteral("text"));
    };
    // count 0: every document reads its pictures again
    list.ImageCache.SetMaxAge(0);
    load(true);
    QCOMPARE(requests, 1); // the second SRC names the same picture
    load(true);
    QCOMPARE(requests, 2);
    // count 4: three documents without the picture keep it, four drop it
    list.ImageCache.SetMaxAge(4);
    load(true);
    // The picture of the last load is still in the cache, since the limit was raised before the
    // next aging could drop it; no new request is needed.
    QCOMPARE(requests, 2);
    // Each load ages the cache before it reads. Three loads without the picture and the one that
    // uses it again make four agings, which a limit of 4 allows; four such loads further down make
    // five, and the picture is asked for again.
    for (int i = 0; i < 3; ++i)
        load(false);
    load(true);
    QCOMPARE(requests, 2);
    for (int i = 0; i < 4; ++i)
        load(false);
    load(true);
    QCOMPARE(requests, 3);
    // a smaller limit frees older pictures at once
    for (int i = 0; i < 2; ++i)
        load(false);
    QCOMPARE(list.ImageCache.Count(), 1);
    // The picture has been aged twice since its last use, which is over the new limit of 1. It
    // goes within this call, without waiting for the next aging.
    list.ImageCache.SetMaxAge(1);
    QCOMPARE(list.ImageCache.Count(), 0);
}

void TestHtmlSections::pictureSourceAnswersOncePerName_data()
{
    // The source knows its names as a file system on this platform does,
    // case and all; the cache holds a picture under its name in any case.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QList<int>>("widths"); // of each picture, 0 when missing
    // In a C++ string a hex escape takes in every hex digit that follows. Here the control
    // character is followed by "P", which is none; a name starting with a letter from a to f would
    // be swallowed into the escape.
    QTest::newRow("blanks and control characters trimmed")
        << QStringLiteral("<img src=\x04Pic.gif><img src=\" \x04Pic.gif\t\"><img src=Pic.gif>") << QStringList{QStringLiteral("Pic.gif")}
        << QStringList{QStringLiteral("Pic.gif")} << QList<int>{7, 7, 7};
    QTest::newRow("control character after the name")
        << QStringLiteral("<img src=Pic.gif\x04><img src=Pic.gif>") << QStringList{QStringLiteral("Pic.gif")}
        << QStringList{QStringLiteral("Pic.gif")} << QList<int>{7, 7};
    QTest::newRow("the name as written, the picture for every case")
        << QStringLiteral("<img src=pic.gif><img src=PIC.GIF><img src=Pic.Gif>")
        << QStringList{QStringLiteral("pic.gif")} << QStringList{QStringLiteral("pic.gif")} << QList<int>{7, 7, 7};
    // The source knows only "pic.gif" and is asked for "PIC.GIF", so it has no picture. That
    // answer is kept for the second image too, although its own spelling would have been found.
    QTest::newRow("missing first: missing for every case")
        << QStringLiteral("<img src=PIC.GIF><img src=pic.gif>") << QStringList{QStringLiteral("pic.gif")}
        << QStringList{QStringLiteral("PIC.GIF")} << QList<int>{0, 0};
    // The width of a picture is the length of the name it was asked under, so 5 is a.gif, 6 is
    // cc.gif and 0 is bb.gif, which the source does not know.
    QTest::newRow("other names asked each")
        << QStringLiteral("<img src=a.gif><img src=bb.gif><img src=A.GIF><img src=cc.gif>")
        << QStringList{QStringLiteral("a.gif"), QStringLiteral("cc.gif")}
        << QStringList{QStringLiteral("a.gif"), QStringLiteral("bb.gif"), QStringLiteral("cc.gif")}
        << QList<int>{5, 0, 5, 6};
}

void TestHtmlSections::pictureSourceAnswersOncePerName()
{
    // A picture is asked of the source under its SRC trimmed of blanks and
    // control characters, as written otherwise; whatever the source answers
    // for the first picture of a name (no picture too) is what every picture
    // of the page whose SRC differs in case or blanks alone shows. A page
    // read again asks again for what was missing: the file may be there now.
    QFETCH(QString, html);
    QFETCH(QStringList, known);
    QFETCH(QStringList, asked);
    QFETCH(QList<int>, widths);
    QStringList askedNow;
    // The list known is captured by reference, so giving it new contents later in the test changes
    // what the source answers. The comparison respects case.
    const auto source = [&](const QString &Src, QImage &Bitmap, QColor &) {
        askedNow << Src;
        if (known.contains(Src)) {
            Bitmap = QImage(int(Src.size()), 4, QImage::Format_RGB32);
            Bitmap.fill(Qt::green);
        }
    };
    // Lists the picture widths in document order, with 0 for a placeholder, which allows them to
    // be compared with the column of the row in one step.
    const auto widthsOf = [](TSectionList &List) {
        QList<int> got;
        List.ForEachTextSection([&](TSection &S) {
            for (int i = 0; i < S.ImageObjs.Count(); ++i) {
                const TImageObj *image = S.ImageObjs.At(i);
                got << (image->IsPlaceholder ? 0 : image->Picture.width());
            }
        });
        return got;
    };
    // The request handler has to be in place before the text is parsed, because the pictures are
    // asked for while the page is read.
    TestPage page = ReadPage(html, nullptr, [&](TSectionList &List) { List.BitmapRequest = source; });
    QCOMPARE(askedNow, asked);
    QCOMPARE(widthsOf(*page.List), widths);

    // Read again into the same list, its cache kept, every name asked now
    // known: only the names that were missing are asked for again, and every
    // picture shows.
    QStringList again;
    // In the last row a.gif, bb.gif and cc.gif were asked for and only bb.gif was unknown, so
    // bb.gif alone is expected the second time; the others come from the cache.
    for (const QString &name : asked)
        if (!known.contains(name))
            again << name;
    askedNow.clear();
    known = asked;
    page.List->Clear();
    TNameList names;
    ParseDocumentText(*page.List, names, html);
    QCOMPARE(askedNow, again);
    QVERIFY(!widthsOf(*page.List).contains(0));
}

void TestHtmlSections::manyFloatsAndPicturesLayOut()
{
    // 50,000 floating pictures that fail: laid out and painted without
    // quadratic margin scans, every one a placeholder
    QString html;
    // The longest piece is 35 characters, so 40 for each picture holds the whole text without
    // growing the string.
    html.reserve(50000 * 40);
    // Left floats 300 high alternate with small ones on both sides, so that many floats are open
    // at the same time and the margins at any height depend on a long list of them.
    for (int i = 0; i < 50000; ++i)
        html += i % 3 == 0   ? QStringLiteral("<img src=x align=left height=300>w ")
                : i % 3 == 1 ? QStringLiteral("<img src=y align=right> ")
                             : QStringLiteral("<img src=z align=left> ");
    TestPage page = ReadPage(html);
    int images = 0;
    for (const auto &s : page.List->Sections)
        if (auto *t = dynamic_cast<TSection *>(s.get()))
            images += t->ImageObjs.Count();
    QCOMPARE(images, 50000);
    const QImage image = PaintPage(page, 600, 800);
    QVERIFY(page.Height > 300);
    QVERIFY(!image.isNull());
}

void TestHtmlSections::paintsSamplePage()
{
    const QString pic = MakePicture(QStringLiteral("sample.png"), 120, 80);
    gifenc::Builder b;
    b.Header(16, 16, {qRgb(255, 255, 255), qRgb(200, 120, 0)}).Control(0, 0, 0);
    std::vector<quint8> disc(256);
    // Marks the pixels less than 7 from the centre at (7.5, 7.5), row by row. The corner (0,0) has
    // a squared distance of 112.5, not under 49, and gets 0; (7,7) has 0.5 and gets 1.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            disc[size_t(y * 16 + x)] = (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 49 ? 1 : 0;
    b.Image(0, 0, 16, 16, disc).Trailer();
    const QString gif = WriteFile(QStringLiteral("disc.gif"), b.Bytes);
    const QString html =
        QStringLiteral("<html><head><title>Sample</title></head><body bgcolor=\"#fffff0\" link=\"#0000c0\">")
        + QStringLiteral("<h1>The renderer</h1><p>A paragraph of <b>bold</b>, <i>italic</i>, <u>underlined</u> and ")
        + QStringLiteral("<tt>fixed</tt> text, with a <a href=\"next.htm\">link</a> and an inline <img src=\"") + gif + QStringLiteral("\"> ")
        + QStringLiteral("picture. Caf&eacute; cr&egrave;me &amp; &lt;tags&gt;.</p>")
        + QStringLiteral("<h2>Floating pictures</h2><img src=\"") + pic + QStringLiteral("\" align=left>")
        + QStringLiteral("This text runs beside a picture that floats to the left. It goes on for a while so that the ")
        + QStringLiteral("lines wrap beside the picture and then below it, at the full width of the page.")
        + QStringLiteral("<br clear=left><img src=\"") + pic + QStringLiteral("\" align=right width=60>A small picture floats right.")
        + QStringLiteral("<h3>Lists</h3><ul><li>First item<li>Second item with a <a href=\"#x\">link</a>")
        + QStringLiteral("<ul><li>Nested item<ol><li>Numbered<li>Numbered again</ol></ul><li>Third item</ul>")
        + QStringLiteral("<dl><dt>Term<dd>Its definition</dl><hr width=80%>")
        + QStringLiteral("<pre>Preformatted   text\n  keeps its   blanks</pre>")
        + QStringLiteral("<center>Centred <font color=red size=+1>red</font> text</center>")
        + QStringLiteral("<p align=right>Right aligned<p><a href=\"x.htm\"><img src=\"missing.gif\" alt=\"Missing picture\" ")
        + QStringLiteral("width=180 height=40></a> <sub>sub</sub> and <sup>sup</sup></body></html>");
    // The environment variable chooses where the painted pages are saved, for looking at them
    // afterwards; when it is not set they go to a new test folder.
    const QString out = qEnvironmentVariable("TAVRION_RENDER_OUT", NewFolder(QStringLiteral("render")));
    QDir().mkpath(out);
    int heights[2] = {0, 0};
    const int widths[2] = {600, 300};
    for (int i = 0; i < 2; ++i) {
        TestPage page = ReadPage(html);
        QCOMPARE(page.Info.Title, QStringLiteral("Sample"));
        const QImage image = PaintPage(page, widths[i]);
        QVERIFY(image.save(QStringLiteral("%1/sample-%2.png").arg(out).arg(widths[i])));
        heights[i] = page.Height;
        QCOMPARE(image.pixelColor(2, 2), QColor(0xff, 0xff, 0xf0));
        // the heading's text is drawn in black at the top
        TSection *h1 = FindSection(page, QStringLiteral("The renderer"));
        QVERIFY(CountColour(image, QRect(10, h1->Top, 100, h1->FlowHeight), Qt::black) > 20);
    }
    // The same text at half the width wraps into more lines, so the page must come out taller.
    QVERIFY(heights[1] > heights[0]);
}

void TestHtmlSections::textsAndRunsShareTheDocumentsStores()
{
    QString html = QStringLiteral("<h1>A heading</h1><p>Some <b>bold</b> and <i>italic</i> words, "
                                  "<a href=x>a link</a>.<table><tr><td>a <b>cell</b><td>another</table>"
                                  "<ul><li>one<li>two</ul><pre>pre  text\n  line</pre>");
    for (int i = 0; i < 3000; ++i)
        html += QStringLiteral("<p>Paragraph %1 with <b>bold</b> and <a href=p%1>a link</a>.").arg(i);
    // One word of 9000 letters puts a text far longer than the others into the store, so that the
    // limits on reserved room also hold for mixed lengths.
    html += QStringLiteral("<p>") + QString(9000, u'w') + QStringLiteral(" the end");
    TestPage page = ReadPage(html);
    // Every text section's characters lie in the document's one store (no
    // room of their own), through the cells of tables too.
    qsizetype characters = 0;
    int sections = 0;
    page.List->ForEachTextSection([&](TSection &S) {
        ++sections;
        characters += S.Buffer.size();
        // In Qt 6 a string that only refers to characters held elsewhere reports a capacity of 0.
        // A check that fails inside this lambda is recorded but leaves the lambda only, so the
        // walk goes on with the next section.
        QCOMPARE(S.Buffer.capacity(), qsizetype(0));
    });
    QVERIFY(sections > 3000);
    // The characters in use add up exactly to the lengths of all texts, so nothing is stored twice
    // or left behind while reading; the next check allows less than a quarter of that as spare
    // room.
    QCOMPARE(page.List->Texts.Used(), characters);
    QVERIFY(page.List->Texts.Reserved() < characters + characters / 4);
    // A short page takes room for its few characters, not a chunk made for
    // long pages.
    TestPage small = ReadPage(QStringLiteral("<p>Some <b>bold</b> words.<table><tr><td>a cell</table>"));
    QVERIFY(small.List->Texts.Used() > 0);
    QVERIFY(small.List->Texts.Reserved() <= 4 * 1024);
    // The blank after the number matters in these searches: "Paragraph 1" without it would also
    // match 10, 11 or 100.
    TSection *bold = FindSection(page, QStringLiteral("Paragraph 2999 "));
    QVERIFY(bold);
    // The runs are the plain start, "bold", " and ", the link and the full stop, so the bold one
    // is number 1 and the link number 3.
    QCOMPARE(bold->FontRuns.Count(), 5);
    QVERIFY(bold->FontRuns.At(1)->Font().Font.bold());
    QCOMPARE(bold->FontRuns.At(3)->UrlTarget().Url, QStringLiteral("p2999"));

    // Laid out and painted, the page is the one a page of fresh sections
    // gives: the sections are made again with texts of their own.
    LayOutPage(page, 300);
    const int height = page.Height;
    const QImage painted = PaintPage(page, 300, 400, 2000);
    TestPage fresh = ReadPage(html);
    fresh.List->ForEachTextSection([](TSection &S) {
        // Building the string from pointer and length copies the characters, so the section no
        // longer refers to the store, and the check after it sees a capacity above 0.
        S.Buffer = QString(S.Buffer.constData(), S.Buffer.size());
        QVERIFY(S.Buffer.isEmpty() || S.Buffer.capacity() > 0);
    });
    LayOutPage(fresh, 300);
    QCOMPARE(fresh.Height, height);
    QCOMPARE(PaintPage(fresh, 300, 400, 2000), painted);

    // A section changed after it is complete has a text of its own; the
    // others keep theirs.
    TSection *first = FindSection(page, QStringLiteral("Paragraph 0 "));
    first->AppendText(u" more");
    QVERIFY(first->Buffer.endsWith(QStringLiteral("a link. more")));
    QVERIFY(FindSection(page, QStringLiteral("Paragraph 1 ")));
    QVERIFY(FindSection(page, QStringLiteral("Paragraph 1 "))->Buffer.startsWith(QStringLiteral("Paragraph 1 ")));
}

void TestHtmlSections::sectionsLetGoOfFreeOnlyTheirChunks_data()
{
    QTest::addColumn<QString>("Html");
    QFile found(QStringLiteral(TAVRION_TEST_SOURCE_DIR "/renderer/data/fuzz-fostered-table.html"));
    QVERIFY(found.open(QIODevice::ReadOnly));
    // Latin-1 turns every byte into exactly one character, so any bytes the file holds reach the
    // parser instead of being replaced as invalid.
    const QString fostered = QString::fromLatin1(found.readAll());
    QTest::newRow("found by fuzzing") << fostered;
    QTest::newRow("found by fuzzing, again and again") << fostered.repeated(12);
    QString nested, stray, runs;
    // Three long texts that strain the stores in different ways. Now and then a very long piece
    // comes among short ones, every 40th, 50th or 60th time, so that chunks of uneven size arise.
    for (int i = 0; i < 300; ++i) {
        nested += QStringLiteral("<p>Paragraph %1 <b>bold</b><table><tr><td>cell %1<table align=left><tr><td>"
                                 "nested %1</table>beside<td>%2</table>\n")
                      .arg(i)
                      .arg(i % 40 == 0 ? QString(700, u'n') : QStringLiteral("short"));
        // The stray words stand after a closed cell and before the next row, so they belong to no
        // cell and the reader has to put them elsewhere, out of the order in which they were read.
        stray += QStringLiteral("<table><tr><td>cell %1</td>stray words %1<tr><td>%2</table><p>after %1\n")
                     .arg(i)
                     .arg(i % 50 == 0 ? QString(3000, u's') : QStringLiteral("two"));
        runs += QStringLiteral("<p>%1<b>b</b><i>i</i><a href=x%2>l</a>").arg(QString(i % 60 == 0 ? 5000 : 20, u'r')).arg(i);
    }
    QTest::newRow("nested tables, long cells") << nested;
    QTest::newRow("words between a table's cells") << stray;
    QTest::newRow("many runs") << runs;
}

void TestHtmlSections::sectionsLetGoOfFreeOnlyTheirChunks()
{
    // Sections let go of in three patterns: the kept ones keep the chunks
    // of the stores their characters and runs lie in, however the reader
    // added sections around the tables it read; what is kept paints, and
    // the page keeps its height once the sections let go of are joined.
    QFETCH(QString, Html);
    for (const int pattern : {0, 1, 2}) {
        // Each pattern starts from a page read afresh, as dropping sections changes the list for
        // good.
        TestPage page = ReadPage(Html);
        LayOutPage(page, 500);
        TSectionList &list = *page.List;
        const int count = list.Count();
        const int height = list.LaidOutHeight();
        const qsizetype reserved = list.Texts.Reserved();
        // Tells for an index whether its section stays. With 7 sections pattern 0 keeps 0, 3 and
        // 6, pattern 1 keeps 3 to 6, and pattern 2 keeps none.
        const auto keep = [&](int I) {
            switch (pattern) {
            case 0: return I % 3 == 0;      // every third kept
            case 1: return I >= count / 2;  // the first half let go of
            default: return false;          // all of it
            }
        };
        // The sections let go of are handed to the caller, and the list keeps an entry in the
        // place of each, so the indexes used in the check below still fit.
        auto dropped = list.DropSections(0, count, keep);
        for (int i = 0; i < list.Count(); ++i)
            QCOMPARE(list.IsDropped(list.At(i)), !keep(i));
        // Here the sections themselves are destroyed and give up their hold on the chunks; the
        // checks after this line are about what is left in the stores.
        dropped.clear();
        list.ForEachTextSection([&](TSection &S) {
            // A negative chunk number means that the section has nothing in that store. For
            // characters this is so exactly when its text is empty, as the last check in this
            // lambda demands.
            QVERIFY(S.TextChunk < 0 || list.Texts.Holds(S.TextChunk));
            QVERIFY(S.RunsChunk < 0 || list.Runs.Holds(S.RunsChunk));
            QCOMPARE(S.Buffer.size() > 0, S.TextChunk >= 0);
        });
        QVERIFY(list.Texts.Reserved() <= reserved);
        // All let go of: only the chunks being filled are left.
        for (int c = 0; pattern == 2 && c < list.Texts.ChunkCount(); ++c)
            QVERIFY(c == list.Texts.FillingChunk() || !list.Texts.Holds(c));
        for (int c = 0; pattern == 2 && c < list.Runs.ChunkCount(); ++c)
            QVERIFY(c == list.Runs.FillingChunk() || !list.Runs.Holds(c));
        QImage image(520, 600, QImage::Format_RGB32);
        // Paints the top, the middle and the last 600 pixels; max keeps the position from going
        // negative on a page shorter than that. The image is not compared: painting has to get
        // through with sections gone.
        for (const int top : {0, height / 2, std::max(0, height - 600)}) {
            QPainter p(&image);
            list.SetScrollTop(top);
            list.PaintAt(p, QRect(0, 0, 520, 600), 1300, 10, 0);
        }
        list.JoinDropped();
        QCOMPARE(list.LaidOutHeight(), height);
        // Joining leaves fewer entries in the list, but ReadIndex still counts in the sections as
        // they were read, so the end of the list maps to the former count.
        QCOMPARE(list.ReadIndex(list.Count()), count);
    }
}

void TestHtmlSections::replacedPageGoesInSlices()
{
    // (The sections go last first: the paragraphs, then the table's rows.)
    QString html = QStringLiteral("<table>");
    for (int i = 0; i < 2000; ++i)
        html += QStringLiteral("<tr><td>row %1<td><b>cell</b>").arg(i);
    html += QStringLiteral("</table><form>");
    for (int i = 0; i < 2000; ++i)
        html += QStringLiteral("<p>Paragraph %1 <input name=n%1>").arg(i);
    html += QStringLiteral("</form>");
    // Declared before the page on purpose: locals are destroyed in reverse order, so the page goes
    // before the widget that is the parent of its controls.
    QWidget panel;
    TestPage page = ReadPage(html, nullptr, [&](TSectionList &L) {
        L.ControlParent = &panel;
        L.DeferFree = true;
    });
    LayOutPage(page, 400);
    QCOMPARE(page.List->Forms.front()->Controls.size(), size_t(2000));
    // A QPointer turns null when its widget is deleted, so the test can tell a control that is
    // merely hidden from one that is gone.
    QPointer<QWidget> control = page.List->Forms.front()->Controls.back()->Control;
    QVERIFY(control);
    // A child widget counts as hidden until it is shown, so without this call the isHidden check
    // after Clear would pass even if Clear did nothing.
    control->show();

    // Cleared, the document is empty at once and its controls out of
    // sight; the sections go a slice at a time between events.
    page.List->Clear();
    QCOMPARE(page.List->Count(), 0);
    QVERIFY(page.List->Forms.empty());
    QCOMPARE(page.List->Texts.Used(), qsizetype(0));
    QVERIFY(control && control->isHidden());
    const qsizetype waiting = TSectionDrop::Pending();
    QVERIFY(waiting > 2000);
    // The deadline has already passed, yet a call must free something, or repeated calls would
    // never finish. It returns false because sections are still waiting.
    QVERIFY(!TSectionDrop::FreeSome(QDeadlineTimer(0)));
    QVERIFY(TSectionDrop::Pending() < waiting);
    QVERIFY(TSectionDrop::Pending() > 0);
    // Runs the event loop until the count reaches 0 or the time allowed by Qt Test is over; the
    // remaining slices are freed between events, with no further call from here.
    QTRY_COMPARE(TSectionDrop::Pending(), qsizetype(0));
    QVERIFY(!control);

    // The document is read again as before.
    ApplyTestDefaults(*page.List);
    ParseDocumentText(*page.List, page.Names, html);
    QCOMPARE(page.List->Forms.front()->Controls.size(), size_t(2000));
    // A document of no viewer frees its sections there and then.
    TSectionList alone;
    alone.DeferFree = false;
    ApplyTestDefaults(alone);
    TNameList names;
    ParseDocumentText(alone, names, html);
    alone.Clear();
    // Nothing was queued: without DeferFree, Clear frees the sections before it returns, so no
    // event loop is needed.
    QCOMPARE(TSectionDrop::Pending(), qsizetype(0));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it is included at the end, where the class is already known.
TAVRION_TEST_MAIN(TestHtmlSections)
#include "tst_htmlsections.moc"
