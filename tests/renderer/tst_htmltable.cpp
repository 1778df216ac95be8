#include "TestSupport.h"

#include "PageImage.h"

#include "renderer/HtmlParser.h"
#include "renderer/HtmlSections.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>

using namespace renderer;
using namespace testsupport;

namespace {

// Pictures named "w<width>h<height>" come in that size from the request
// handler, so that the cells' widths depend on no font.
void SizedPictures(TSectionList &List)
{
    List.BitmapRequest = [](const QString &Src, QImage &Bitmap, QColor &) {
        static const QRegularExpression re(QStringLiteral("^w(\\d+)h(\\d+)$"));
        const auto m = re.match(Src);
        if (!m.hasMatch())
            return;
        Bitmap = QImage(m.captured(1).toInt(), m.captured(2).toInt(), QImage::Format_RGB32);
        Bitmap.fill(Qt::darkCyan);
    };
}

QString Pic(int W, int H = 10) { return QStringLiteral("<img src=w%1h%2 border=0>").arg(W).arg(H); }

TestPage TablePage(const QString &Html) { return ReadPage(Html, nullptr, SizedPictures); }

ThtmlTable *FirstTable(const TCell &Cell)
{
    for (const auto &s : Cell.Sections)
        if (auto *t = dynamic_cast<ThtmlTable *>(s.get()))
            return t;
    return nullptr;
}

TSection *SectionWith(const TCell &Cell, const QString &Text)
{
    for (const auto &s : Cell.Sections)
        if (auto *t = dynamic_cast<TSection *>(s.get()); t && t->Buffer.contains(Text))
            return t;
    return nullptr;
}

QString Widths(const ThtmlTable &T)
{
    QStringList w;
    for (int c = 0; c < T.ColumnCount; ++c)
        w << QString::number(T.ColumnWidths[size_t(c)]);
    return w.join(u',');
}

QString Columns(int N, const QString &Cell)
{
    QString row = QStringLiteral("<tr>");
    for (int i = 0; i < N; ++i)
        row += QStringLiteral("<td>") + Cell;
    return row;
}

} // namespace

class TestHtmlTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void columnWidths_data();
    void columnWidths();
    void normalisesSpans();
    void paddingAndSpacing_data();
    void paddingAndSpacing();
    void centredTableIsIndented();
    void bottomAlignmentShiftsContent();
    void floatingTableBesideNextParagraph();
    void tooManyColumns();
    void hugeSpansStayBounded();
    void hugeWidthsStayBounded();
    void nestedTablesLayOut();
    void readsTableStructure();
    void hitTestsCaretAndSearchThroughCells();
    void mapsCellsWherePaintDidNotReach_data();
    void mapsCellsWherePaintDidNotReach();
    void mapsTextPushedPastItsCell();
    void paintsColoursAndBorders();
};

void TestHtmlTable::columnWidths_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("widths");
    // no border: padding 1, spacing 3, so a cell adds 2 x 1 + 3 - 1 = 4 to its content
    QTest::newRow("natural widths") << QStringLiteral("<table><tr><td>%1<td>%2</table>").arg(Pic(40), Pic(60)) << 600
                                    << QStringLiteral("44,64");
    QTest::newRow("minimums past the window")
        << QStringLiteral("<table><tr><td>%1<td>%1<td>%1</table>").arg(Pic(200)) << 300 << QStringLiteral("204,204,204");
    // 30% and 20% of what the columns need, the unsized column the rest
    QTest::newRow("30% 20% unsized")
        << QStringLiteral("<table><tr><td width=30%>%1<td width=20%>%1<td>%1</table>").arg(Pic(60)) << 1000
        << QStringLiteral("96,64,160");
    QTest::newRow("30% 20% unsized, table 500 wide")
        << QStringLiteral("<table width=500><tr><td width=30%>%1<td width=20%>%1<td>%1</table>").arg(Pic(60)) << 1000
        << QStringLiteral("149,99,249");
    // a span shares its width out in proportion to the columns it covers
    QTest::newRow("span over unequal columns")
        << QStringLiteral("<table><tr><td>%1<td>%2<tr><td colspan=2>%3</table>").arg(Pic(40), Pic(10), Pic(150))
        << 1000 << QStringLiteral("117,37");
    QTest::newRow("span over unequal columns, pixel widths")
        << QStringLiteral("<table><tr><td width=44>%1<td width=14>%2<tr><td colspan=2>%3</table>")
               .arg(Pic(40), Pic(10), Pic(150))
        << 1000 << QStringLiteral("117,37");
    // a percentage column and an unsized one that fit
    QTest::newRow("60% beside an unsized column")
        << QStringLiteral("<table><tr><td width=60%>%1<td>%2</table>").arg(Pic(100), Pic(50)) << 400
        << QStringLiteral("104,69");
    // what the percentages ask is more than the window: they shrink until it fits
    QTest::newRow("90% shrunk to the window")
        << QStringLiteral("<table><tr><td width=90%>%1<td>%2</table>").arg(Pic(100), Pic(50)) << 250
        << QStringLiteral("193,54");
    // in a sized table the percentages are taken even past 100
    QTest::newRow("percentages past 100 in a sized table")
        << QStringLiteral("<table width=200><tr><td width=90%>%1<td width=90%>%1</table>").arg(Pic(30)) << 400
        << QStringLiteral("177,177");
    // pixel widths are kept while they fit
    QTest::newRow("pixel widths")
        << QStringLiteral("<table><tr><td width=100>%1<td width=50>%1</table>").arg(Pic(20)) << 400
        << QStringLiteral("100,50");
}

void TestHtmlTable::columnWidths()
{
    QFETCH(QString, html);
    QFETCH(int, width);
    QFETCH(QString, widths);
    TestPage page = TablePage(html);
    LayOutPage(page, width);
    ThtmlTable *t = FirstTable(*page.List);
    QVERIFY(t);
    QCOMPARE(Widths(*t), widths);
    int sum = t->CellSpacing;
    for (int c = 0; c < t->ColumnCount; ++c)
        sum += t->ColumnWidths[size_t(c)];
    QCOMPARE(t->TableWidth, sum);
    QCOMPARE(page.MaxWidth, t->OuterWidth);
}

void TestHtmlTable::normalisesSpans()
{
    // COLSPAN=3 in a row of one cell makes three grid columns; a ROWSPAN
    // past the last row is cut to the rows left
    TestPage page = TablePage(QStringLiteral("<table><tr><td colspan=3>%1<tr><td rowspan=5>%2<td>%2<td>%2"
                                             "<tr><td>%2<td>%2</table>")
                                  .arg(Pic(90), Pic(20)));
    LayOutPage(page, 600);
    ThtmlTable *t = FirstTable(*page.List);
    QVERIFY(t);
    QCOMPARE(t->ColumnCount, 3);
    QCOMPARE(int(t->Rows.size()), 3);
    for (const auto &row : t->Rows)
        QCOMPARE(int(row->Cells.size()), 3);
    QVERIFY(!t->Rows[0]->Cells[1].Cell && !t->Rows[0]->Cells[2].Cell);
    QCOMPARE(t->Rows[1]->Cells[0].Cell->SpanRows, 2);
    QVERIFY(!t->Rows[2]->Cells[0].Cell); // the dummy of the row span
    QVERIFY(t->Rows[2]->Cells[1].Cell && t->Rows[2]->Cells[2].Cell);
    // the spanning cell is as wide as its three columns and as tall as its two rows
    TCellObj *wide = t->Rows[0]->Cells[0].Cell.get();
    QCOMPARE(wide->SpanWidth, t->ColumnWidths[0] + t->ColumnWidths[1] + t->ColumnWidths[2]);
    TCellObj *tall = t->Rows[1]->Cells[0].Cell.get();
    QCOMPARE(tall->SpanHeight, t->Rows[1]->RowHeight + t->Rows[2]->RowHeight);
}

void TestHtmlTable::paddingAndSpacing_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("spacing");
    QTest::newRow("defaults, no border") << QString() << 1 << 3;
    QTest::newRow("border") << QStringLiteral("border=1") << 2 << 3;
    QTest::newRow("border, padding 0") << QStringLiteral("border cellpadding=0") << 1 << 3;
    QTest::newRow("spacing 0") << QStringLiteral("cellspacing=0") << 1 << 1;
    QTest::newRow("large values are capped") << QStringLiteral("border=2 cellpadding=900 cellspacing=900") << 50 << 40;
    QTest::newRow("negative values are ignored") << QStringLiteral("cellpadding=-4 cellspacing=-4") << 1 << 3;
}

void TestHtmlTable::paddingAndSpacing()
{
    QFETCH(QString, attributes);
    QFETCH(int, padding);
    QFETCH(int, spacing);
    TestPage page = TablePage(QStringLiteral("<table %1><tr><td>%2</table>").arg(attributes, Pic(30, 20)));
    LayOutPage(page, 600);
    ThtmlTable *t = FirstTable(*page.List);
    QVERIFY(t);
    QCOMPARE(t->CellPadding, padding);
    QCOMPARE(t->CellSpacing, spacing);
    QCOMPARE(t->ColumnWidths[0], 30 + 2 * padding + spacing - 1);
    // the content sits inside the spacing and the padding
    TCellObj *cell = t->Rows[0]->Cells[0].Cell.get();
    QCOMPARE(cell->Content->Top, t->Top + spacing + padding + cell->ContentShift);
    QCOMPARE(t->FlowHeight, t->Rows[0]->RowHeight + spacing);
}

void TestHtmlTable::centredTableIsIndented()
{
    TestPage page = TablePage(QStringLiteral("<table align=center><tr><td>%1</table>").arg(Pic(100)));
    LayOutPage(page, 400);
    ThtmlTable *t = FirstTable(*page.List);
    QCOMPARE(t->TableWidth, 3 + 104);
    QCOMPARE(t->Indent, (400 - 107) / 2);
    TestPage right = TablePage(QStringLiteral("<div align=right><table><tr><td>%1</table></div>").arg(Pic(100)));
    LayOutPage(right, 400);
    QCOMPARE(FirstTable(*right.List)->Indent, 400 - 107);
}

void TestHtmlTable::bottomAlignmentShiftsContent()
{
    TestPage page = TablePage(QStringLiteral("<table><tr><td>%1<td valign=bottom>%2<td>%2<td valign=top>%2</table>")
                                  .arg(Pic(20, 100), Pic(20, 10)));
    LayOutPage(page, 600);
    ThtmlTable *t = FirstTable(*page.List);
    const auto &cells = t->Rows[0]->Cells;
    TCellObj *tall = cells[0].Cell.get();
    TCellObj *bottom = cells[1].Cell.get();
    const int free = bottom->SpanHeight - bottom->ContentHeight - t->CellOverhead();
    QVERIFY(free > 50);
    QCOMPARE(tall->ContentShift, 0);
    QCOMPARE(bottom->ContentShift, free);
    QCOMPARE(cells[2].Cell->ContentShift, free / 2);
    QCOMPARE(cells[3].Cell->ContentShift, 0);
    // the content is placed where it is shifted to
    QCOMPARE(bottom->Content->Top, t->Top + t->CellSpacing + t->CellPadding + free);
}

void TestHtmlTable::floatingTableBesideNextParagraph()
{
    TestPage page = TablePage(QStringLiteral("Before<br><table align=left><tr><td>%1</table>Beside the table")
                                  .arg(Pic(100, 50)));
    LayOutPage(page, 500);
    ThtmlTable *t = FirstTable(*page.List);
    QVERIFY(t && t->Floating);
    QCOMPARE(t->FlowHeight, 0);
    QVERIFY(t->PaintHeight > 50);
    TSection *beside = SectionWith(*page.List, QStringLiteral("Beside"));
    QVERIFY(beside);
    QCOMPARE(beside->Top, t->Top);
    QCOMPARE(beside->LineList[0].TextX, t->OuterWidth + t->FloatSpace + 1);
    // the page reaches down to the table's bottom
    QVERIFY(page.Height >= t->Top + t->PaintHeight);
    // the floating table's own text is found under the mouse, beside the flow
    TestPage text = TablePage(QStringLiteral("<table align=right><tr><td>Floating words</table>Flowing text"));
    PaintPage(text, 500);
    const int at = text.List->SearchText(0, QStringLiteral("words"), true);
    int x = 0, y = 0, caretX = 0, lineTop = 0, lineHeight = 0;
    QVERIFY(text.List->CaretPoint(at, x, y));
    QCOMPARE(text.List->CharIndexAt(x + 1, y + 1, caretX, lineTop, lineHeight), at);
    QCOMPARE(lineTop, y);
    // of two ALIGNs the last holds: centred after left, the table takes its
    // height in the flow and the text follows below it
    TestPage twice = TablePage(QStringLiteral("<table align=left align=center><tr><td>%1</table>Below the table")
                                   .arg(Pic(100, 50)));
    LayOutPage(twice, 500);
    t = FirstTable(*twice.List);
    QVERIFY(t && !t->Floating);
    QCOMPARE(t->TableAlign, quint8(2));
    QVERIFY(t->FlowHeight > 50);
    QVERIFY(SectionWith(*twice.List, QStringLiteral("Below"))->Top >= t->Top + t->FlowHeight);
}

void TestHtmlTable::tooManyColumns()
{
    TestPage ok = TablePage(QStringLiteral("<table>") + Columns(100, Pic(2)) + QStringLiteral("</table>"));
    LayOutPage(ok, 800);
    QCOMPARE(FirstTable(*ok.List)->ColumnCount, 100);

    TestPage bad = TablePage(QStringLiteral("Shown<table>") + Columns(101, Pic(2))
                             + QStringLiteral("</table>Shown after"));
    try {
        LayOutPage(bad, 800);
        QFAIL("101 columns laid out");
    } catch (const EProcessError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Table has too many Columns"));
    }
    // the rest of the page lays out once the error has been given
    LayOutPage(bad, 800);
    QVERIFY(SectionWith(*bad.List, QStringLiteral("Shown after"))->Top > 0);
    QCOMPARE(FirstTable(*bad.List)->Rows.size(), size_t(0));

    // Several tables at fault, one inside a cell of another: a whole layout
    // empties each of them and lays out the rest, with the first message.
    const QString row = Columns(101, Pic(2));
    TestPage two = TablePage(QStringLiteral("<table>") + row + QStringLiteral("</table>Between<table><tr><td>x<td><table>")
                             + row + QStringLiteral("</table></table><table>") + row
                             + QStringLiteral("</table>Last"));
    int maxWidth = 0, curs = 0;
    QString fault;
    const int height = two.List->LayOutWhole(0, 800, maxWidth, curs, fault);
    QCOMPARE(fault, QStringLiteral("Table has too many Columns"));
    QVERIFY(SectionWith(*two.List, QStringLiteral("Last"))->Top > 0);
    QVERIFY(height > SectionWith(*two.List, QStringLiteral("Last"))->Top);
    QVERIFY(curs > 0);
    // and a page without one reports none
    TestPage fine = TablePage(QStringLiteral("<table><tr><td>a</table>"));
    curs = 0;
    QVERIFY(fine.List->LayOutWhole(0, 800, maxWidth, curs, fault) > 0);
    QVERIFY(fault.isEmpty());
}

void TestHtmlTable::hugeSpansStayBounded()
{
    // a column span of 10^9 is refused before its dummies are made
    TestPage wide = TablePage(QStringLiteral("<table><tr><td colspan=1000000000>x</table>"));
    QVERIFY_THROWS_EXCEPTION(EProcessError, LayOutPage(wide, 400));
    // a row span of 10^9 is cut to the rows there are
    QString rows = QStringLiteral("<table><tr><td rowspan=1000000000>x<td>y<tr><td>a<td rowspan=4999>b");
    for (int i = 1; i < 5000; ++i)
        rows += QStringLiteral("<tr><td>a");
    TestPage tall = TablePage(rows + QStringLiteral("</table>"));
    LayOutPage(tall, 400);
    ThtmlTable *t = FirstTable(*tall.List);
    QCOMPARE(t->Rows[0]->Cells[0].Cell->SpanRows, 5001);
    QCOMPARE(t->Rows[1]->Cells[2].Cell->SpanRows, 4999);
    QCOMPARE(t->ColumnCount, 3);
    // spans overlapping past the column limit are refused, not laid out
    QString overlapping = QStringLiteral("<table>");
    for (int i = 0; i < 200; ++i)
        overlapping += QStringLiteral("<tr><td rowspan=200>a");
    TestPage many = TablePage(overlapping + QStringLiteral("</table>"));
    QVERIFY_THROWS_EXCEPTION(EProcessError, LayOutPage(many, 400));
}

void TestHtmlTable::hugeWidthsStayBounded()
{
    // Columns each as wide as a page may be: every cell is placed no left
    // of the one before it, within the page's bounds (the cells past them
    // at their edge), a table inside one too, itself as wide and framed;
    // nothing wraps around to the left.
    const QString cell = QStringLiteral("<td width=2147483647>%1");
    TestPage page = TablePage(QStringLiteral("<table border=1 cellpadding=9><tr>") + cell.arg(QStringLiteral("first"))
                              + cell.arg(QStringLiteral("second"))
                              + cell.arg(QStringLiteral("<table border=1><tr>") + cell.arg(QStringLiteral("inner"))
                                         + QStringLiteral("</table>"))
                              + QStringLiteral("</table>After"));
    LayOutPage(page, 800);
    PaintPage(page, 800);
    ThtmlTable *t = FirstTable(*page.List);
    QVERIFY(t && t->Rows.size() == 1 && t->Rows[0]->Cells.size() == 3);
    const auto content = [t](int C) -> const TCell & { return *t->Rows[0]->Cells[size_t(C)].Cell->Content; };
    ThtmlTable *inner = FirstTable(content(2));
    QVERIFY(inner);
    const TSection *sections[] = {SectionWith(content(0), QStringLiteral("first")),
                                  SectionWith(content(1), QStringLiteral("second")),
                                  SectionWith(*inner->Rows[0]->Cells[0].Cell->Content, QStringLiteral("inner"))};
    int last = -1;
    for (const TSection *s : sections) {
        QVERIFY(s && !s->LineList.empty());
        const int x = s->LineList.front().PaintedX;
        QVERIFY2(x >= last && x > 0 && x <= int(CoordinateLimit), qPrintable(QString::number(x)));
        last = x;
    }

    // Beside a table floated left that is itself that wide, in a cell
    // placed at the page's edge.
    const auto besideFloat = [&cell](const QString &Markup) {
        return TablePage(QStringLiteral("<table><th><td><table align=left>") + cell.arg(QString())
                         + QStringLiteral("</table>") + Markup + QStringLiteral("<tr>") + cell.arg(QString()));
    };
    // Text there is held at the edge too, and its characters still map to
    // their points and back.
    TestPage beside = besideFloat(QStringLiteral("e"));
    PaintPage(beside, 800);
    const int at = beside.List->SearchText(0, QStringLiteral("e"), true);
    QVERIFY(at >= 0);
    int x = 0, y = 0;
    QVERIFY(beside.List->CaretPoint(at, x, y));
    QVERIFY2(x > 0 && x <= int(CoordinateLimit), qPrintable(QString::number(x)));
    int caretX = 0, lineTop = 0, lineHeight = 0;
    QCOMPARE(beside.List->CharIndexAt(x, y, caretX, lineTop, lineHeight), at);

    // A rule there starts at the edge too, so none of it is on the page:
    // nothing is painted but the background.
    TestPage rule = besideFloat(QStringLiteral("<hr>"));
    const QImage painted = PaintPage(rule, 800);
    const QRgb background = rule.List->BackColor.rgb();
    for (int py = 0; py < painted.height(); ++py)
        for (int px = 0; px < painted.width(); ++px)
            QVERIFY2(painted.pixel(px, py) == background, qPrintable(QStringLiteral("%1,%2").arg(px).arg(py)));
}

void TestHtmlTable::nestedTablesLayOut()
{
    // each table measures its cells once per pass: thirty levels lay out at once
    QString html = QStringLiteral("deepest");
    for (int i = 0; i < 30; ++i)
        html = QStringLiteral("<table border=1><tr><td>%1<td>level %2</table>").arg(html).arg(i);
    TestPage page = TablePage(html);
    LayOutPage(page, 800);
    const int first = page.Height;
    LayOutPage(page, 300);
    QVERIFY(first > 30 * 2);
    // the innermost text still maps to its place and back
    const int at = page.List->SearchText(0, QStringLiteral("deepest"), true);
    QVERIFY(at >= 0);
    int x = 0, y = 0;
    PaintPage(page, 800);
    QVERIFY(page.List->CaretPoint(at, x, y));
    int caretX = 0, lineTop = 0, lineHeight = 0;
    QCOMPARE(page.List->CharIndexAt(x + 1, y + 1, caretX, lineTop, lineHeight), at);
}

void TestHtmlTable::readsTableStructure()
{
    // text between cells is shown above the table
    TestPage between = TablePage(QStringLiteral("<table><tr><td>A</td> between <td>B</td></table>after"));
    int tableAt = -1, textAt = -1;
    for (int i = 0; i < between.List->Count(); ++i) {
        if (dynamic_cast<ThtmlTable *>(between.List->At(i)))
            tableAt = i;
        if (auto *s = dynamic_cast<TSection *>(between.List->At(i)); s && s->Buffer.contains(u"between"))
            textAt = i;
    }
    QVERIFY(textAt >= 0 && textAt < tableAt);
    QCOMPARE(FirstTable(*between.List)->Rows[0]->Cells.size(), size_t(2));

    // a cell before any TR goes into the first row; two TRs in a row give an empty row
    TestPage early = TablePage(QStringLiteral("<table><td>A<td>B<tr><td>C<tr><tr><td>D</table>"));
    ThtmlTable *t = FirstTable(*early.List);
    QCOMPARE(t->Rows.size(), size_t(4));
    QCOMPARE(t->Rows[0]->Cells.size(), size_t(2));
    QCOMPARE(t->Rows[1]->Cells.size(), size_t(1));
    QCOMPARE(t->Rows[2]->Cells.size(), size_t(0));
    LayOutPage(early, 300);

    // the end of BODY in a cell ends the cell's content and the page
    TestPage ended = TablePage(QStringLiteral("<table><tr><td>A</body>B</table>C"));
    t = FirstTable(*ended.List);
    QVERIFY(t);
    TSection *a = SectionWith(*t->Rows[0]->Cells[0].Cell->Content, QStringLiteral("A"));
    QVERIFY(a && !a->Buffer.contains(u'B'));
    QVERIFY(!SectionWith(*ended.List, QStringLiteral("C")));
    QVERIFY(!SectionWith(*ended.List, QStringLiteral("B")));

    // TH is bold and centred, a caption at the bottom, an unclosed table ends with the page
    TestPage heads = TablePage(QStringLiteral("<table><caption align=bottom>Cap</caption><tr><th>Head<td>Cell"));
    t = FirstTable(*heads.List);
    QVERIFY(t && !t->CaptionOnTop);
    TSection *head = SectionWith(*t->Rows[0]->Cells[0].Cell->Content, QStringLiteral("Head"));
    QVERIFY(head->FontRuns.At(0)->Font().Font.bold());
    QCOMPARE(head->LineAlign, quint8(2));
    QVERIFY(SectionWith(*t->Caption->Content, QStringLiteral("Cap")));
    LayOutPage(heads, 400);
    QVERIFY(t->Caption->Content->Top >= t->Top + t->BodyHeight);
}

void TestHtmlTable::hitTestsCaretAndSearchThroughCells()
{
    TestPage page = TablePage(QStringLiteral("Top text<table border=1><caption>The caption</caption>"
                                             "<tr><td>first cell<td><a href=\"linked.htm\">a link</a>"
                                             "<tr><td colspan=2 align=right>wide cell</table>Bottom text"));
    TSectionList &list = *page.List;
    // every character maps to a point and back, through the caption and the
    // cells: when laid out, and where painted
    auto roundTrip = [&] {
        for (int i = 0; i < page.Chars; ++i) {
            int x = 0, y = 0;
            QVERIFY2(list.CaretPoint(i, x, y), qPrintable(QString::number(i)));
            int caretX = 0, lineTop = 0, lineHeight = 0;
            QCOMPARE(list.CharIndexAt(x, y, caretX, lineTop, lineHeight), i);
            QCOMPARE(lineTop, y);
        }
    };
    LayOutPage(page, 300);
    roundTrip();
    PaintPage(page, 500);
    roundTrip();
    // in a window narrower than the words a line's last blank lies past its
    // cell: it still maps back
    PaintPage(page, 1);
    roundTrip();
    TestPage narrow = TablePage(QStringLiteral("<table><td>cell before tr<tr><td>A<td>B</table>"));
    PaintPage(narrow, 1);
    for (int i = 0; i < narrow.Chars; ++i) {
        int x = 0, y = 0, caretX = 0, lineTop = 0, lineHeight = 0;
        QVERIFY(narrow.List->CaretPoint(i, x, y));
        QCOMPARE(narrow.List->CharIndexAt(x, y, caretX, lineTop, lineHeight), i);
    }
    // the link in the second cell is a hot spot where its first character is
    const int at = list.SearchText(0, QStringLiteral("a link"), true);
    QVERIFY(at > list.SearchText(0, QStringLiteral("first cell"), true));
    QVERIFY(list.SearchText(0, QStringLiteral("caption"), false) < at);
    QVERIFY(list.SearchText(at, QStringLiteral("wide"), true) > at);
    int x = 0, y = 0;
    QVERIFY(list.CaretPoint(at, x, y));
    TUrlTarget hit;
    QVERIFY(list.HotSpotAt(x + 2, y + 2, hit));
    QCOMPARE(hit.Url, QStringLiteral("linked.htm"));
    QVERIFY(!list.HotSpotAt(x - 30, y + 2, hit) || hit.Url == QStringLiteral("linked.htm"));
    // a selection through the cells counts their text
    list.SelFrom = list.SearchText(0, QStringLiteral("first"), true);
    list.SelTo = list.SearchText(0, QStringLiteral("wide"), true) + 4;
    QVERIFY(list.SelectionLength() >= QStringLiteral("first cell").size() + 6 + 4);
}

void TestHtmlTable::mapsCellsWherePaintDidNotReach_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("floating table nested beside text, caption below")
        << QStringLiteral("<table><caption align=bottom>Cap</caption><tr><td>a<td>b<td>first line"
                          "<table align=left hspace=9><tr><td>in</table>beside<tr><td>d</table>after");
    QTest::newRow("paragraphs in a cell")
        << QStringLiteral("<table border=1><tr><td>a<td>first line<p>second<p>third</table>after");
}

void TestHtmlTable::mapsCellsWherePaintDidNotReach()
{
    // Painted from below the first line of a cell, and then further across
    // (as a page scrolled sideways is), every character still maps to a
    // point and back: the lines the paint did not reach count themselves
    // where it would have put them.
    QFETCH(QString, html);
    TestPage page = TablePage(html);
    TSectionList &list = *page.List;
    LayOutPage(page, 700);
    int x = 0, y = 0, caretX = 0, lineTop = 0, lineHeight = 0;
    QVERIFY(list.CaretPoint(list.SearchText(0, QStringLiteral("first line"), true), x, y));
    QVERIFY(list.CharIndexAt(x, y, caretX, lineTop, lineHeight) >= 0);
    const int scroll = lineTop + lineHeight;
    QVERIFY(scroll < page.Height);
    auto roundTrip = [&] {
        for (int i = 0; i < page.Chars; ++i) {
            QVERIFY2(list.CaretPoint(i, x, y), qPrintable(QString::number(i)));
            QCOMPARE(list.CharIndexAt(x, y, caretX, lineTop, lineHeight), i);
            QCOMPARE(caretX, x);
        }
    };
    PaintPage(page, 700, page.Height - scroll, scroll);
    roundTrip();
    QImage image(720, page.Height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    list.PaintAt(p, QRect(0, 0, 720, page.Height - scroll), 1300, -25, 0);
    p.end();
    roundTrip();
}

void TestHtmlTable::mapsTextPushedPastItsCell()
{
    // The floating table and the space it keeps are wider than the column
    // its cell gets: the text beside it runs on across the next column,
    // where that cell has nothing. Its characters map to points and back,
    // and a link there is still one.
    TestPage page = TablePage(QStringLiteral("<table><tr><td><table align=left hspace=20><tr><td>%1</table>"
                                             "<a href=\"x.htm\">text</a><td valign=bottom>y</table>")
                                  .arg(Pic(40, 60)));
    TSectionList &list = *page.List;
    LayOutPage(page, 400);
    ThtmlTable *t = FirstTable(list);
    QVERIFY(t);
    TSection *text = SectionWith(*t->Rows[0]->Cells[0].Cell->Content, QStringLiteral("text"));
    QVERIFY(text);
    QVERIFY(text->LineList[0].PaintedX > t->PaintLeft + t->ColumnWidths[0]);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < page.Chars; ++i) {
            int x = 0, y = 0, caretX = 0, lineTop = 0, lineHeight = 0;
            QVERIFY(list.CaretPoint(i, x, y));
            QCOMPARE(list.CharIndexAt(x, y, caretX, lineTop, lineHeight), i);
        }
        int x = 0, y = 0;
        QVERIFY(list.CaretPoint(text->FirstChar + 1, x, y));
        TUrlTarget hit;
        QVERIFY(list.HotSpotAt(x + 1, y + 2, hit));
        QCOMPARE(hit.Url, QStringLiteral("x.htm"));
        PaintPage(page, 400);
    }
}

void TestHtmlTable::paintsColoursAndBorders()
{
    TestPage page = TablePage(QStringLiteral("<table bgcolor=#00ff00 bordercolor=#ff0000 cellspacing=6>"
                                             "<tr><td>%1<td bgcolor=#0000ff>%1<tr bgcolor=#ffff00><td>%1<td>%1</table>")
                                  .arg(Pic(30, 30)));
    const QImage image = PaintPage(page, 300);
    ThtmlTable *t = FirstTable(*page.List);
    const auto &r0 = t->Rows[0]->Cells;
    const auto &r1 = t->Rows[1]->Cells;
    auto colourInCell = [&](const TCellObj &, int X0, int Y0) {
        return image.pixelColor(X0 + t->CellSpacing + 1, Y0 + t->CellSpacing + 1);
    };
    const int x0 = t->PaintLeft, x1 = x0 + t->ColumnWidths[0];
    const int y0 = t->Top, y1 = y0 + t->Rows[0]->RowHeight;
    QCOMPARE(colourInCell(*r0[0].Cell, x0, y0), QColor(0, 255, 0));   // the table's colour
    QCOMPARE(colourInCell(*r0[1].Cell, x1, y0), QColor(0, 0, 255));   // its own
    QCOMPARE(colourInCell(*r1[0].Cell, x0, y1), QColor(255, 255, 0)); // the row's
    // the spacing between the cells takes the border colour
    QCOMPARE(image.pixelColor(x0 + 2, y0 + 2), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(x1 + 2, y1 + 2), QColor(255, 0, 0));
}

TAVRION_TEST_MAIN(TestHtmlTable)
#include "tst_htmltable.moc"
