/*
 * Runs one print job at a time on a printer that the caller owns, and works out where a page's
 * band lies on the paper. StartPrintJob opens the painter, NextPage moves on, and FinishPrintJob
 * or AbortPrintJob closes the job; a call out of that order throws EPrinter. PrintBandsFor needs
 * no open job. A file-wide pointer, which owns nothing, names the printer in use.
 */
#include "renderer/PagePrint.h"

#include "platform/MulDiv.h"
#include "platform/StringTable.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace renderer {

namespace {
TPagePrinter *g_current = nullptr;
}

TPagePrinter::TPagePrinter(QPrinter &Printer) : m_printer(Printer) {}

TPagePrinter::~TPagePrinter()
{
    if (Printing) {
        try {
            FinishPrintJob();
        } catch (...) { // nothing may leave a destructor
        }
    }
    // Without this, CurrentVwPrinter would hand out a pointer to a destroyed object.
    if (g_current == this)
        g_current = nullptr;
}

void TPagePrinter::RequirePrinting() const
{
    if (!Printing)
        throw EPrinter(platform::LoadStr(65399));
}

void TPagePrinter::RequireNotPrinting() const
{
    if (Printing)
        throw EPrinter(platform::LoadStr(65400));
}

void TPagePrinter::StartPrintJob()
{
    RequireNotPrinting();
    if (!m_printer.isValid())
        throw EPrinter(platform::LoadStr(65401));
    m_printer.setDocName(Title.left(31));
    // Held locally until begin succeeds, so a failed start leaves the object in its idle state.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&m_printer))
        throw EPrinter(platform::LoadStr(65401));
    m_painter = std::move(painter);
    Printing = true;
    Aborted = false;
    PageNumber = 1;
}

void TPagePrinter::FinishPrintJob()
{
    RequirePrinting();
    if (m_painter)
        m_painter->end();
    m_painter.reset();
    // The painter is gone before the file is removed, and Aborted is read before it is reset
    // below.
    if (Aborted && m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty())
        QFile::remove(m_printer.outputFileName()); // a file job leaves nothing behind
    Printing = false;
    Aborted = false;
    PageNumber = 0;
}

void TPagePrinter::AbortPrintJob()
{
    RequirePrinting();
    m_printer.abort();
    // Set before FinishPrintJob, which looks at it to decide whether to delete the PDF.
    Aborted = true;
    FinishPrintJob();
}

void TPagePrinter::NextPage()
{
    RequirePrinting();
    m_printer.newPage();
    ++PageNumber;
}

int TPagePrinter::PrintableHeight() const
{
    return m_printer.pageLayout().paintRectPixels(m_printer.resolution()).height();
}

int TPagePrinter::PrintableWidth() const
{
    return m_printer.pageLayout().paintRectPixels(m_printer.resolution()).width();
}

TPrintBands PrintBandsFor(QPrinter &Printer, double MarginLeft, double MarginRight, double MarginTop,
                          double MarginBottom)
{
    constexpr int s = 96; // screen pixels per inch
    const int lx = Printer.resolution();
    const int ly = lx;
    const QPageLayout layout = Printer.pageLayout();
    const QRect full = layout.fullRectPixels(lx);
    const QRect paint = layout.paintRectPixels(lx);
    // the unprintable strips: the paint rectangle's offset, and what is left
    // of the paper right of it and under it
    const int ox = paint.left(), oy = paint.top();
    const int right = std::max(0, full.width() - paint.width() - ox);
    const int bottom = std::max(0, full.height() - paint.height() - oy);
    TPrintBands b;
    // At 300 dots per inch a margin of 2.54 cm is 300 pixels; with an unprintable strip of 50,
    // LeftPx is 250 and Left is 250 * 96 / 300 = 80. A margin narrower than the strip gives a
    // negative value.
    b.LeftPx = int(std::lround(MarginLeft * lx / 2.54)) - ox;
    b.RightPx = int(std::lround(MarginRight * lx / 2.54)) - right;
    b.WidthPx = paint.width() - (b.LeftPx + b.RightPx);
    b.Left = platform::MulDiv(b.LeftPx, s, lx);
    // Margins wider than the paper would make this zero or less, so it is held at 1.
    b.Width = std::max(1, platform::MulDiv(b.WidthPx, s, lx) - 20);
    b.TopPx = int(std::lround(MarginTop * ly / 2.54)) - oy;
    b.BottomPx = int(std::lround(MarginBottom * ly / 2.54)) - bottom;
    b.HeightPx = paint.height() - (b.TopPx + b.BottomPx);
    b.Top = platform::MulDiv(b.TopPx, s, ly);
    b.Height = std::max(1, platform::MulDiv(b.HeightPx, s, ly));
    b.PageH = platform::MulDiv(paint.height(), s, ly);
    b.PageW = platform::MulDiv(paint.width(), s, lx);
    return b;
}

// Null until ReplaceVwPrinter installs a printer, and again once that one is destroyed.
TPagePrinter *CurrentVwPrinter() { return g_current; }

TPagePrinter *ReplaceVwPrinter(TPagePrinter *Printer)
{
    TPagePrinter *old = g_current;
    g_current = Printer;
    return old;
}

} // namespace renderer
