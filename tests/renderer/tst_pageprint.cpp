/*
 * Tests the printing of pages: page ranges, headers and footers, where a sheet may end, margins,
 * form controls and the errors of the printer object. Whole prints go through TPageViewer::Print
 * into a PDF file whose pages are then counted. The rules for page ends are checked without a
 * printer: a page is laid out with ForPrinting set, one band of it is painted on an image, and
 * PageEnd is read back from the section list. The next page has to start at that end.
 */
#include "TestSupport.h"

#include "PageImage.h"

#include "renderer/PagePrint.h"
#include "renderer/PageViewer.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

using namespace renderer;
using namespace testsupport;

namespace {

// A PDF printer at 600 dpi on A4 without margins of its own.
struct PdfPrinter
{
    QPrinter Printer{QPrinter::HighResolution};
    QString File;

    explicit PdfPrinter(const QString &Name)
    {
        File = NewFolder(QStringLiteral("print")) + u'/' + Name + QStringLiteral(".pdf");
        // A file left from an earlier run would be counted by Pages even if the new print wrote
        // nothing.
        QFile::remove(File);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(File);
        Printer.setResolution(600);
        Printer.setPageSize(QPageSize(QPageSize::A4));
        Printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    // Pages of the file written, -1 when there is none.
    int Pages() const
    {
        QFile f(File);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(f.readAll());
        // Counts page objects and leaves out the page tree, whose type is /Pages: the (?!s)
        // refuses a following s. Reading the file as Latin-1 turns each byte into one character,
        // so the binary parts of the PDF do no harm.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        return int(text.count(page));
    }
};

// The height of the band a page shows, in screen pixels, for 2 cm margins.
int BandHeight()
{
    PdfPrinter p(QStringLiteral("band"));
    const int ly = p.Printer.resolution();
    const int h = p.Printer.pageLayout().paintRectPixels(ly).height();
    // At 600 dpi an A4 sheet is about 7016 pixels high and each margin Round(2 x 600 / 2.54) =
    // 472. That leaves about 6072 device pixels, or 971 screen pixels of 1/96 inch, rounded down.
    return (h - 2 * int(std::lround(2.0 * ly / 2.54))) * 96 / ly;
}

QString Lines(int N)
{
    QString s;
    for (int i = 0; i < N; ++i)
        s += QStringLiteral("line %1<br>").arg(i);
    return s;
}

// The tops of every line of the document's text, through tables.
std::vector<int> LineTops(TSectionList &List)
{
    std::vector<int> tops;
    List.ForEachTextSection([&](TSection &S) {
        // LineTop counts from the top of its section, so the section's Top is added to get heights
        // in the document, the same measure as PageEnd.
        for (const LineRec &l : S.LineList)
            tops.push_back(S.Top + l.LineTop);
    });
    return tops;
}

// Paints the print copy's band Y .. Y + Height as a printed page does and
// gives where the page ends.
int PageEndOf(TSectionList &List, int Width, int Y, int Height)
{
    QImage sheet(Width + 20, 100, QImage::Format_RGB32);
    QPainter p(&sheet);
    // Only PageEnd is of interest, so the image may be far smaller than the band; the painter just
    // needs something to draw on.
    p.translate(0, -Y);
    List.PaintAt(p, QRect(10, Y, Width, Height), Width, 10, 0);
    return List.PageEnd;
}

} // namespace

class TestPagePrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsPageRanges_data();
    void printsPageRanges();
    void headerStopsThePrint();
    void linesAreNotCut();
    void tablesMoveOrAreCut_data();
    void tablesMoveOrAreCut();
    void controlsAreOutlines_data();
    void controlsAreOutlines();
    void marginsLeaveTheUnprintableStrip_data();
    void marginsLeaveTheUnprintableStrip();
    void printerMisuseRaises();
    void printLeavesTheViewerAlone();
};

// Pages is the exact number of sheets, apart from two codes: -2 asks for the number that follows
// from the height of the layout, and -3 for anything from 2 to 8, since the exact number depends
// on the fonts.
void TestPagePrint::printsPageRanges_data()
{
    QTest::addColumn<QString>("Html");
    QTest::addColumn<int>("From");
    QTest::addColumn<int>("To");
    QTest::addColumn<int>("Pages"); // -1: no file

    const QString three = QStringLiteral("one<page>two<page>three");
    QTest::newRow("three pages") << three << 1 << 9999 << 3;
    QTest::newRow("second only") << three << 2 << 2 << 1;
    QTest::newRow("first two") << three << 1 << 2 << 2;
    QTest::newRow("from past the end") << three << 5 << 9999 << -1;
    QTest::newRow("from one past the end") << three << 4 << 9999 << -1;
    // A break with nothing before it must not give an empty first sheet, and in the row below a
    // break at the end no empty last one.
    QTest::newRow("break at the top") << QStringLiteral("<page>only") << 1 << 9999 << 1;
    QTest::newRow("break at the end") << QStringLiteral("only<page>") << 1 << 9999 << 1;
    QTest::newRow("long text") << Lines(200) << 1 << 9999 << -2;
    // things taller than a page are cut, and the print still ends
    QTest::newRow("picture taller than a page") << QStringLiteral("a<img src=missing.gif width=50 height=2500>b")
                                                << 1 << 9999 << -3;
    QString table = QStringLiteral("<table border=1>");
    for (int r = 0; r < 120; ++r)
        table += QStringLiteral("<tr><td>row %1</td><td><table><tr><td>in</td></tr></table></td></tr>").arg(r);
    QTest::newRow("table taller than a page") << table + QStringLiteral("</table>") << 1 << 9999 << -3;
}

void TestPagePrint::printsPageRanges()
{
    QFETCH(QString, Html);
    QFETCH(int, From);
    QFETCH(int, To);
    QFETCH(int, Pages);
    TPageViewer view;
    view.resize(400, 300);
    view.LoadStrings(Html.split(u'\n'));
    PdfPrinter pdf(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    view.Print(pdf.Printer, From, To);
    if (Pages == -2) {
        // 200 lines of about 18 pixels need the pages their height asks for
        int height = 0, curs = 0, maxWidth = 0;
        TestPage page = ReadPage(Html);
        height = page.List->LayOut(0, 600, maxWidth, curs);
        const int band = BandHeight();
        // The height divided by the band and rounded up is the least number of sheets: 3600 in
        // bands of 971 need (3600 + 970) / 971 = 4. Up to two more are allowed, because a sheet
        // ends above a line that does not fit and so may stay partly empty.
        QVERIFY(pdf.Pages() >= (height + band - 1) / band);
        QVERIFY(pdf.Pages() <= (height + band - 1) / band + 2);
        QCOMPARE(view.LastPrintedPage, pdf.Pages());
        return;
    }
    if (Pages == -3) {
        QVERIFY2(pdf.Pages() >= 2 && pdf.Pages() <= 8, qPrintable(QString::number(pdf.Pages())));
        return;
    }
    QCOMPARE(pdf.Pages(), Pages);
    // LastPrintedPage is the number in the document, not a count of sheets: printing only page 2
    // gives 2 + 1 - 1 = 2.
    if (Pages > 0)
        QCOMPARE(view.LastPrintedPage, From + Pages - 1);
}

void TestPagePrint::headerStopsThePrint()
{
    TPageViewer view;
    view.LoadStrings({QStringLiteral("one<page>two<page>three")});
    std::vector<int> headers, footers;
    int footerHeight = 0, pageWidth = 0;
    view.OnPrintHeader = [&](QObject *Sender, QPainter &Canvas, int Page, int W, int H, bool &Stop) {
        QCOMPARE(Sender, &view);
        QVERIFY(H > 0);
        Canvas.drawText(10, H / 2, QStringLiteral("header"));
        headers.push_back(Page);
        pageWidth = W;
        // Stop is set while the header of page 1 is drawn. That page is still finished, footer
        // included, and only the next one is left out.
        Stop = Page == 1;
    };
    view.OnPrintFooter = [&](QObject *, QPainter &, int Page, int, int H, bool &) {
        footers.push_back(Page);
        footerHeight = H;
    };
    PdfPrinter pdf(QStringLiteral("header"));
    view.Print(pdf.Printer, 1, 9999);
    QCOMPARE(pdf.Pages(), 1);
    QCOMPARE(headers, std::vector<int>{1});
    QCOMPARE(footers, std::vector<int>{1});
    // A4 is 8.27 inches wide: 793 screen pixels; 2 cm are about 75
    QCOMPARE(pageWidth, 793);
    QVERIFY(qAbs(footerHeight - 75) <= 2);
}

void TestPagePrint::linesAreNotCut()
{
    TestPage page = ReadPage(Lines(120) + QStringLiteral("<p>") + QString(QStringLiteral("word ")).repeated(400));
    page.List->ForPrinting = true;
    LayOutPage(page, 500);
    const std::vector<int> tops = LineTops(*page.List);
    int y = 0, pages = 0;
    while (y < page.Height && pages < 100) {
        // Each band starts where the one before it ended, as the sheets of a print do. An end not
        // below y would loop without progress, so it fails at once, and 100 pages are the outer
        // limit. The last end need not be the top of a line, as no line follows it.
        const int end = PageEndOf(*page.List, 500, y, 700);
        QVERIFY(end > y);
        QVERIFY(end <= y + 700);
        if (end < page.Height)
            QVERIFY2(std::find(tops.begin(), tops.end(), end) != tops.end(),
                     qPrintable(QStringLiteral("page ends at %1, inside a line").arg(end)));
        y = end;
        ++pages;
    }
    QVERIFY(pages >= 3 && pages < 100);
}

void TestPagePrint::tablesMoveOrAreCut_data()
{
    QTest::addColumn<int>("Rows");
    QTest::addColumn<bool>("Moves");
    QTest::newRow("shorter than a page") << 10 << true;
    QTest::newRow("taller than a page") << 80 << false;
}

void TestPagePrint::tablesMoveOrAreCut()
{
    QFETCH(int, Rows);
    QFETCH(bool, Moves);
    QString table = QStringLiteral("<table border=1>");
    for (int r = 0; r < Rows; ++r)
        table += QStringLiteral("<tr><td>cell %1</td><td>x</td></tr>").arg(r);
    table += QStringLiteral("</table>");
    TestPage page = ReadPage(Lines(25) + table + QStringLiteral("after"));
    page.List->ForPrinting = true;
    LayOutPage(page, 500);
    const ThtmlTable *t = nullptr;
    for (const auto &s : page.List->Sections)
        if (auto *found = dynamic_cast<ThtmlTable *>(s.get()))
            t = found;
    QVERIFY(t);
    // A page the table starts in the lower half of and runs past the end
    // of, taller or shorter than the table: its height is taken from the
    // layout, whatever the fonts make of the lines.
    const int band = Moves ? t->Top + t->FlowHeight / 2 : t->Top * 3 / 2;
    // With the table at 450 and 250 high, the band is 450 + 125 = 575: the table starts above its
    // end, runs past it, and would fit on a sheet of its own. The tall table gets 450 x 3 / 2 =
    // 675 and is higher than that, so moving it would not help and it has to be cut.
    QVERIFY2(t->Top > band / 2 && t->Top < band, qPrintable(QStringLiteral("%1 in %2").arg(t->Top).arg(band)));
    QVERIFY(t->Top + t->FlowHeight > band);
    QCOMPARE(t->FlowHeight < band, Moves);
    const int end = PageEndOf(*page.List, 500, 0, band);
    if (Moves)
        QCOMPARE(end, t->Top);
    else
        QVERIFY(end > t->Top);
}

void TestPagePrint::controlsAreOutlines_data()
{
    QTest::addColumn<QString>("Input");
    QTest::addColumn<bool>("Round");
    QTest::newRow("text") << QStringLiteral("text") << false;
    QTest::newRow("check box") << QStringLiteral("checkbox") << false;
    QTest::newRow("radio") << QStringLiteral("radio") << true;
}

void TestPagePrint::controlsAreOutlines()
{
    QFETCH(QString, Input);
    QFETCH(bool, Round);
    TestPage page = ReadPage(QStringLiteral("<form><input type=%1></form>").arg(Input));
    page.List->ForPrinting = true;
    const QImage image = PaintPage(page, 300);
    // the outline's bounding box: its corner is inked for a box, not for a ring
    QRect box;
    // Joins the black pixels into one rectangle, starting from an empty one. If nothing was drawn
    // it stays empty and the size check below fails, before a pixel is read at its corner.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::black))
                box |= QRect(x, y, 1, 1);
    QVERIFY(box.width() > 4 && box.height() > 4);
    QCOMPARE(image.pixelColor(box.topLeft()) == QColor(Qt::black), !Round);
    QVERIFY(image.pixelColor(box.center()) != QColor(Qt::black));
    page.List->ForEachControl([](TFormControlObj &C) { QVERIFY(!C.Control || C.Control->isHidden()); });
}

void TestPagePrint::marginsLeaveTheUnprintableStrip_data()
{
    QTest::addColumn<double>("PrinterMarginMm");
    QTest::newRow("whole sheet") << 0.0;
    QTest::newRow("5 mm unprintable") << 5.0;
}

void TestPagePrint::marginsLeaveTheUnprintableStrip()
{
    QFETCH(double, PrinterMarginMm);
    PdfPrinter pdf(QStringLiteral("margins"));
    pdf.Printer.setPageMargins(QMarginsF(PrinterMarginMm, PrinterMarginMm, PrinterMarginMm, PrinterMarginMm),
                               QPageLayout::Millimeter);
    const QRect full = pdf.Printer.pageLayout().fullRectPixels(600);
    const QRect paint = pdf.Printer.pageLayout().paintRectPixels(600);
    // Shows that the printer took the margin asked for. 5 mm are about 118 device pixels, so
    // LeftPx then comes to about 472 - 118 = 354.
    QCOMPARE(paint.left() == 0, PrinterMarginMm == 0.0);
    const TPrintBands b = PrintBandsFor(pdf.Printer, 2.0, 2.0, 2.0, 2.0);
    // 2 cm at 600 dpi are Round(2 x 600 / 2.54) = 472 device pixels, less
    // what the printer cannot print
    QCOMPARE(b.LeftPx, 472 - paint.left());
    QCOMPARE(b.TopPx, 472 - paint.top());
    QCOMPARE(b.RightPx, 472 - (full.width() - paint.width() - paint.left()));
    QCOMPARE(b.BottomPx, 472 - (full.height() - paint.height() - paint.top()));
    // the band and the margins fill the printable rectangle
    QCOMPARE(b.LeftPx + b.WidthPx + b.RightPx, paint.width());
    QCOMPARE(b.TopPx + b.HeightPx + b.BottomPx, paint.height());
    // in screen pixels of 1/96 inch
    QCOMPARE(b.Left, qRound(b.LeftPx * 96 / 600.0));
    QCOMPARE(b.Width, qRound(b.WidthPx * 96 / 600.0) - 20);
    QCOMPARE(b.PageW, qRound(paint.width() * 96 / 600.0));
}

void TestPagePrint::printerMisuseRaises()
{
    PdfPrinter pdf(QStringLiteral("misuse"));
    TPagePrinter printer(pdf.Printer);
    QVERIFY_THROWS_EXCEPTION(EPrinter, printer.NextPage());
    try {
        // Each call out of its order has to raise: a next page or an end before the start, and a
        // start during a print. QFAIL leaves the test if the call before it raised nothing.
        printer.FinishPrintJob();
        QFAIL("no error");
    } catch (const EPrinter &e) {
        QCOMPARE(e.Message(), QStringLiteral("Printer is not currently printing"));
    }
    printer.StartPrintJob();
    QCOMPARE(printer.PageNumber, 1);
    try {
        printer.StartPrintJob();
        QFAIL("no error");
    } catch (const EPrinter &e) {
        QCOMPARE(e.Message(), QStringLiteral("Printing in progress"));
    }
    printer.NextPage();
    QCOMPARE(printer.PageNumber, 2);
    printer.FinishPrintJob();
    QVERIFY(!printer.Printing);
    QCOMPARE(pdf.Pages(), 2);

    // The folder does not exist, so the print cannot begin; the failed start must not leave the
    // printer marked as printing.
    QPrinter bad;
    bad.setOutputFormat(QPrinter::PdfFormat);
    bad.setOutputFileName(QStringLiteral("/nonexistent-folder/x/out.pdf"));
    TPagePrinter badPrinter(bad);
    try {
        badPrinter.StartPrintJob();
        QFAIL("no error");
    } catch (const EPrinter &e) {
        QCOMPARE(e.Message(), QStringLiteral("Printer selected is not valid"));
    }
    QVERIFY(!badPrinter.Printing);
}

void TestPagePrint::printLeavesTheViewerAlone()
{
    TPageViewer view;
    view.resize(300, 200);
    view.show();
    view.LoadStrings({Lines(100) + QStringLiteral("<form><input type=text><input type=radio></form>")});
    view.ScrollTo(400);
    // Printing lays the page out at the width of the paper, which must not touch the page on the
    // screen: the viewer's place, height and ForPrinting mark have to come out as they went in.
    const quint64 pos = view.Position();
    const int height = view.DocHeight;
    PdfPrinter pdf(QStringLiteral("alone"));
    view.Print(pdf.Printer, 1, 9999);
    QVERIFY(pdf.Pages() >= 2);
    QCOMPARE(view.Position(), pos);
    QCOMPARE(view.DocHeight, height);
    QVERIFY(!view.Document().ForPrinting);
    // a page whose file has gone since it was shown prints as it was read
    const QString gone = NewFolder(QStringLiteral("gone")) + QStringLiteral("/gone.htm");
    {
        QFile f(gone);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<p>soon gone");
    }
    TPageViewer goneView;
    goneView.LoadFromFile(gone);
    QVERIFY(QFile::remove(gone));
    PdfPrinter asRead(QStringLiteral("gone"));
    // The file is deleted by now, so the print can only come from what the viewer kept of the
    // page.
    goneView.Print(asRead.Printer, 1, 9999);
    QCOMPARE(goneView.LastPrintedPage, 1);
    QCOMPARE(asRead.Pages(), 1);
    // nothing loaded: nothing printed
    TPageViewer empty;
    PdfPrinter none(QStringLiteral("empty"));
    empty.Print(none.Printer, 1, 9999);
    QCOMPARE(empty.LastPrintedPage, 0);
    QCOMPARE(none.Pages(), -1);
}

TAVRION_TEST_MAIN(TestPagePrint)
#include "tst_pageprint.moc"
