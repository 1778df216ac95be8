#pragma once

// Pages of the built-in renderer for tests: read from HTML text, laid out at
// a width and painted into an image as the viewer paints them (page colour,
// background tile, the document 10 pixels in from the left).

#include "renderer/HtmlParser.h"
#include "renderer/HtmlSections.h"

#include <QImage>

#include <memory>

namespace testsupport {

struct TestPage
{
    std::unique_ptr<renderer::TSectionList> List = std::make_unique<renderer::TSectionList>();
    renderer::TNameList Names;
    renderer::TParseResult Info;
    int Height = 0;   // of the last layout
    int MaxWidth = 0; // of the last layout
    int Chars = 0;    // characters of the document
};

// The document's defaults as the viewer gives them: Times New Roman, Courier
// New, white page, blue links, black text, 12 points; pictures shown.
void ApplyTestDefaults(renderer::TSectionList &List, int FontSize = 12);

// Reads Html into a fresh page; ParseError (when given) receives the text of
// an unclosed-comment error instead of it being raised.
TestPage ReadPage(const QString &Html, QString *ParseError = nullptr,
                  const std::function<void(renderer::TSectionList &)> &Prepare = nullptr);

// Lays the page out for Width pixels.
void LayOutPage(TestPage &Page, int Width);

// Lays out for Width and paints the whole document (or Height rows from
// ScrollTop) into an image Width + 20 pixels wide.
QImage PaintPage(TestPage &Page, int Width, int Height = -1, int ScrollTop = 0);

} // namespace testsupport
