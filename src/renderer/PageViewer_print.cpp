// The page viewer's printing: a copy of the page laid out for the paper and
// painted page by page, each page ending where a break, a table or a line
// would be cut.

#include "renderer/PagePrint.h"
#include "renderer/PageViewer.h"

#include "platform/MulDiv.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <exception>
#include <memory>

namespace renderer {

namespace {

constexpr int ScreenPixelsPerInch = 96;

// Restores the renderer's printer when a print run ends, however it ends.
struct TPrinterSwap
{
    TPagePrinter *Previous;
    explicit TPrinterSwap(TPagePrinter *Printer) : Previous(ReplaceVwPrinter(Printer)) {}
    ~TPrinterSwap() { ReplaceVwPrinter(Previous); }
};

} // namespace

void TPageViewer::MakePrintCopy(TSectionList &Copy)
{
    Copy.Viewer = nullptr;
    Copy.ControlParent = nullptr; // controls are outlines on paper
    Copy.ImagesOn = m_doc.ImagesOn;
    Copy.BitmapRequest = m_doc.BitmapRequest;
    Copy.ExpandSourceName = m_doc.ExpandSourceName;
    Copy.ApplyDefaults(m_defFontName, m_defPreFontName, m_defBackground, m_defHotSpotColor, m_defFontColor,
                       m_defFontSize);
    TNameList names;
    try {
        m_reparse(Copy, names);
    } catch (const std::exception &) {
        // what was read is printed (nothing when the file has gone since)
    }
    Copy.ForPrinting = true;
    Copy.SelFrom = m_doc.SelFrom;
    Copy.SelTo = m_doc.SelTo;
    Copy.SetScrollTop(0);
    Copy.SetBackColor(QColor(255, 255, 255));
}

void TPageViewer::Print(QPrinter &Printer, int FromPage, int ToPage)
{
    LastPrintedPage = 0;
    if (Processing || m_doc.Count() == 0 || !m_reparse)
        return;
    auto copy = std::make_unique<TSectionList>();
    MakePrintCopy(*copy);
    if (copy->Count() == 0)
        return;

    TPagePrinter printer(Printer);
    printer.Title = PageTitle;
    TPrinterSwap swap(&printer);
    LastPrintedPage = 1;
    printer.StartPrintJob();
    QPainter &canvas = *printer.Canvas();

    const TPrintBands bands =
        PrintBandsFor(Printer, PrintMarginLeft, PrintMarginRight, PrintMarginTop, PrintMarginBottom);
    const int left = bands.Left, width = bands.Width;

    int maxWidth = 0, curs = 0;
    QString fault; // reported when the page was shown
    const int docHeight = copy->LayOutWhole(0, width, maxWidth, curs, fault);

    const int top = bands.Top, height = bands.Height, pageH = bands.PageH, pageW = bands.PageW;
    const QRect deviceClip(bands.LeftPx - 1, bands.TopPx - 1, bands.WidthPx + 3, bands.HeightPx + 3);
    const int lx = Printer.resolution(), ly = lx;
    const int s = ScreenPixelsPerInch;
    const qreal scaleX = qreal(lx) / s, scaleY = qreal(ly) / s;
    const auto mapping = [&](int OriginY) {
        canvas.resetTransform();
        canvas.scale(scaleX, scaleY);
        canvas.translate(0, -OriginY);
    };

    int y = 0;
    bool stop = false;
    while (LastPrintedPage <= ToPage && !stop) {
        const bool printed = LastPrintedPage >= FromPage;
        canvas.resetTransform();
        canvas.setClipRect(deviceClip);
        mapping(y - top);
        const QRect clip(left, y, width, height);
        canvas.save();
        copy->PaintAt(canvas, clip, width, printed ? left : left + 3 * width, 0);
        canvas.restore();
        if (printed && (OnPrintHeader || OnPrintFooter)) {
            canvas.save();
            canvas.setClipping(false);
            if (OnPrintHeader) {
                mapping(0);
                OnPrintHeader(this, canvas, LastPrintedPage, pageW, top, stop);
            }
            if (OnPrintFooter) {
                mapping(-(top + height));
                OnPrintFooter(this, canvas, LastPrintedPage, pageW, pageH - (top + height), stop);
            }
            canvas.restore();
        }
        // a page whose end did not come below its top would come again
        // forever: the next one starts under the band
        int next = copy->PageEnd;
        if (next <= y)
            next = y + height;
        y = next;
        if (y >= docHeight)
            stop = true;
        if (!stop && FromPage <= LastPrintedPage && LastPrintedPage < ToPage)
            printer.NextPage();
        ++LastPrintedPage;
    }
    canvas.setClipping(false);
    if (LastPrintedPage <= FromPage)
        printer.AbortPrintJob();
    else
        printer.FinishPrintJob();
    --LastPrintedPage;
}

} // namespace renderer
