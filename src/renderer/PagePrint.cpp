#include "renderer/PagePrint.h"

#include "platform/StringTable.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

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

TPagePrinter *CurrentVwPrinter() { return g_current; }

TPagePrinter *ReplaceVwPrinter(TPagePrinter *Printer)
{
    TPagePrinter *old = g_current;
    g_current = Printer;
    return old;
}

} // namespace renderer
