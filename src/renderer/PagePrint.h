#pragma once

// The renderer's printer: one print job on the QPrinter its owner passes,
// page by page, with the checks of misuse that raise EPrinter.

#include <QString>

#include <exception>
#include <memory>

class QPainter;
class QPrinter;

namespace renderer {

class EPrinter : public std::exception
{
public:
    explicit EPrinter(QString Message) : m_message(std::move(Message)), m_utf8(m_message.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &Message() const { return m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};

class TPagePrinter
{
public:
    explicit TPagePrinter(QPrinter &Printer);
    ~TPagePrinter();
    TPagePrinter(const TPagePrinter &) = delete;
    TPagePrinter &operator=(const TPagePrinter &) = delete;

    int PageNumber = 0;
    QString Title;
    bool Printing = false;
    bool Aborted = false;

    // The painter of the open job (none outside one).
    QPainter *Canvas() const { return m_painter.get(); }
    QPrinter &Printer() const { return m_printer; }

    void StartPrintJob();
    void FinishPrintJob();
    void AbortPrintJob();
    void NextPage();
    // The paint rectangle in device pixels.
    int PrintableHeight() const;
    int PrintableWidth() const;

private:
    void RequirePrinting() const;
    void RequireNotPrinting() const;

    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_painter;
};

// Where a page's band lies on the paper for margins in centimetres: in
// device pixels from the paint rectangle's top-left (the ...Px fields), and in
// screen pixels of 1/96 inch.
struct TPrintBands
{
    int LeftPx = 0, RightPx = 0, WidthPx = 0, TopPx = 0, BottomPx = 0, HeightPx = 0;
    int Left = 0, Width = 0, Top = 0, Height = 0, PageW = 0, PageH = 0;
};
TPrintBands PrintBandsFor(QPrinter &Printer, double MarginLeft, double MarginRight, double MarginTop,
                          double MarginBottom);

// The printer in use by the renderer, made on first use over Printer;
// ReplaceVwPrinter installs another and gives back the one before.
TPagePrinter *CurrentVwPrinter();
TPagePrinter *ReplaceVwPrinter(TPagePrinter *Printer);

} // namespace renderer
