/*
 * Reads HTML text into a page, lays it out for a width and paints it into an image. Reading fills
 * the page's section list, names and parse result; laying out stores the sizes on the page.
 * Painting lays the page out again first, so a page just read can be painted directly.
 */
#include "PageImage.h"

#include <QPainter>

using namespace renderer;

namespace testsupport {

void ApplyTestDefaults(TSectionList &List, int FontSize)
{
    List.ApplyDefaults(QStringLiteral("Times New Roman"), QStringLiteral("Courier New"), QColor(Qt::white),
                       QColor(Qt::blue), QColor(Qt::black), FontSize);
}

TestPage ReadPage(const QString &Html, QString *ParseError, const std::function<void(TSectionList &)> &Prepare)
{
    TestPage page;
    ApplyTestDefaults(*page.List);
    // Runs after the defaults and before parsing, so what it sets replaces a default and is in
    // place while the text is read.
    if (Prepare)
        Prepare(*page.List);
    try {
        page.Info = ParseDocumentText(*page.List, page.Names, Html);
    } catch (const EParseError &e) {
        if (!ParseError)
            throw;
        *ParseError = e.Message();
    }
    return page;
}

void LayOutPage(TestPage &Page, int Width)
{
    int maxWidth = 0, curs = 0;
    Page.Height = Page.List->LayOut(0, Width, maxWidth, curs);
    Page.MaxWidth = maxWidth;
    Page.Chars = curs;
}

QImage PaintPage(TestPage &Page, int Width, int Height, int ScrollTop)
{
    LayOutPage(Page, Width);
    const int h = Height > 0 ? Height : std::max(1, Page.Height + 2);
    QImage image(Width + 20, h, QImage::Format_ARGB32_Premultiplied);
    TSectionList &list = *Page.List;
    image.fill(list.BackColor);
    QPainter p(&image);
    const QImage tile = list.BackgroundImage();
    // The start row moves the tiles with the text: scrolled by 130 with a tile 60 high, the first
    // row is drawn at -10. A null tile has height 0 and would divide by zero.
    if (!tile.isNull())
        for (int y = -(ScrollTop % tile.height()); y < h; y += tile.height())
            for (int x = 0; x < image.width(); x += tile.width())
                p.drawImage(x, y, tile);
    list.SetScrollTop(ScrollTop);
    list.PaintAt(p, QRect(0, 0, image.width(), h), 1300, 10, 0);
    p.end();
    return image;
}

} // namespace testsupport
