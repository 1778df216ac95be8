// Reads and lays out a generated page (paragraphs, links, tables) of 1 MB
// and of 2 MB with the built-in renderer at a width of 800 pixels and, when
// it is installed, with litehtml in the same run: its document is made from
// the same text and rendered at the same width, measuring text through
// QFontMetrics in a container that draws nothing, with a short master style
// sheet of its own (the package ships none). Prints the best time of several
// rounds, the ratio to litehtml and the 2 MB / 1 MB ratio (aim: at most 2.2).
//
//   bench_htmllayout [ROUNDS]

#include "BenchSupport.h"

#include "renderer/HtmlParser.h"
#include "renderer/HtmlSections.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#ifdef TAVRION_HAVE_LITEHTML
#include <litehtml/litehtml.h>
#endif

namespace {

// Both runners follow one path: start a timer, build a fresh document from the same UTF-8 bytes,
// lay it out at this width, and return the elapsed time with the document height. The main
// function generates each page once outside the timers and hands it to bench::FastestRun with each
// runner. When litehtml is built in, its runner also needs a container that answers font and
// viewport queries. This width goes into both layout calls and into what the container reports as
// client and media width, so those stay in agreement.
constexpr int LayoutWidth = 800;

struct Result
{
    double ms = 0;
    // Printed beside the time, so a page that was cut short or laid out very differently shows up
    // as an odd height.
    int height = 0;
};

Result RunOurs(const QByteArray &Page)
{
    // Started before the section list exists, so defaults, parsing and layout all count. The time
    // is read before the locals are destroyed, which leaves freeing the document out of it.
    QElapsedTimer timer;
    timer.start();
    renderer::TSectionList list;
    list.ApplyDefaults(QStringLiteral("Times New Roman"), QStringLiteral("Courier New"), QColor(Qt::white),
                       QColor(Qt::blue), QColor(Qt::black), 12);
    renderer::TNameList names;
    renderer::ParseDocumentBuffer(list, names, Page.constData(), Page.size());
    int maxWidth = 0, curs = 0;
    Result r;
    // LayOut also reports through maxWidth and curs; both have to be passed, but just the returned
    // height is kept.
    r.height = list.LayOut(0, LayoutWidth, maxWidth, curs);
    r.ms = bench::Ms(timer);
    return r;
}

#ifdef TAVRION_HAVE_LITEHTML
// Elements start out inline in CSS, so these display rules are what turn paragraphs into blocks
// and the table tags into rows and cells. Dropping them would make litehtml do a different layout
// job and the ratio meaningless.
const char MasterCss[] = R"(
html, address, blockquote, body, dd, div, dl, dt, form, h1, h2, h3, h4, h5, h6, ol, p, ul, center, pre { display: block; }
li { display: list-item; }
head, script, style, title { display: none; }
body { margin: 8px; }
p, dl, blockquote, ul, ol { margin: 1em 0; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var { font-style: italic; }
u { text-decoration: underline; }
a { color: #0000ff; text-decoration: underline; }
pre, tt, code, kbd, samp { font-family: monospace; white-space: pre; }
ul, ol { padding-left: 40px; }
center { text-align: center; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
td, th { display: table-cell; padding: 1px; vertical-align: middle; }
caption { display: table-caption; text-align: center; }
br { display: block; }
)";

// Measures through QFontMetrics and draws nothing.
class MeasuringContainer : public litehtml::document_container
{
public:
    litehtml::uint_ptr create_font(const litehtml::tchar_t *faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int, litehtml::font_metrics *fm) override
    {
        // Takes the first family of the list and strips its quotes: '"Courier New", monospace'
        // becomes Courier New.
        QFont f(QString::fromUtf8(faceName).split(u',').first().trimmed().remove(u'"'));
        // QFont accepts only pixel sizes above zero, hence the floor of 1.
        f.setPixelSize(std::max(1, size));
        // CSS weights are reduced to two steps: 400 stays normal, 700 becomes bold.
        f.setBold(weight >= 600);
        f.setItalic(italic == litehtml::fontStyleItalic);
        auto metrics = std::make_unique<QFontMetrics>(f);
        if (fm) {
            fm->height = metrics->height();
            fm->ascent = metrics->ascent();
            fm->descent = metrics->descent();
            fm->x_height = metrics->xHeight();
            fm->draw_spaces = false;
        }
        m_fonts.push_back(std::move(metrics));
        // The handle is the position counted from 1: the first font gets 1, so 0 never names a
        // font. text_width subtracts the 1 again.
        return litehtml::uint_ptr(m_fonts.size());
    }
    // Fonts stay until the container goes. Erasing an entry here would shift the later ones and
    // make their handles point at the wrong font.
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t *text, litehtml::uint_ptr hFont) override
    {
        // The handle must come from create_font of this same container, as it is used as an index
        // without a check.
        return m_fonts[size_t(hFont - 1)]->horizontalAdvance(QString::fromUtf8(text));
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t *, litehtml::uint_ptr, litehtml::web_color,
                   const litehtml::position &) override
    {
    }
    // Multiplies before dividing to keep integer precision: 12 pt gives 16 px, and 10 pt gives 960
    // / 72, cut to 13.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t *get_default_font_name() const override { return "Times New Roman"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker &) override {}
    void load_image(const litehtml::tchar_t *, const litehtml::tchar_t *, bool) override {}
    void get_image_size(const litehtml::tchar_t *, const litehtml::tchar_t *, litehtml::size &sz) override
    {
        sz.width = 0;
        sz.height = 0;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint &) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders &, const litehtml::position &, bool) override {}
    void set_caption(const litehtml::tchar_t *) override {}
    void set_base_url(const litehtml::tchar_t *) override {}
    void link(const std::shared_ptr<litehtml::document> &, const litehtml::element::ptr &) override {}
    void on_anchor_click(const litehtml::tchar_t *, const litehtml::element::ptr &) override {}
    void set_cursor(const litehtml::tchar_t *) override {}
    void transform_text(litehtml::tstring &, litehtml::text_transform) override {}
    void import_css(litehtml::tstring &, const litehtml::tstring &, litehtml::tstring &) override {}
    void set_clip(const litehtml::position &, const litehtml::border_radiuses &, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position &client) const override
    {
        client.x = 0;
        client.y = 0;
        client.width = LayoutWidth;
        client.height = 600;
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t *, const litehtml::string_map &,
                                                      const std::shared_ptr<litehtml::document> &) override
    {
        // A null result makes litehtml build its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features &media) const override
    {
        media.type = litehtml::media_type_screen;
        // Media queries see the same 800 by 600 viewport as get_client_rect reports.
        media.width = media.device_width = LayoutWidth;
        media.height = media.device_height = 600;
        media.color = 8;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring &language, litehtml::tstring &culture) const override
    {
        language = "en";
        culture.clear();
    }

private:
    // Handles are indexes, not addresses, so they stay valid when the vector grows.
    std::vector<std::unique_ptr<QFontMetrics>> m_fonts;
};

Result RunLitehtml(const QByteArray &Page)
{
    QElapsedTimer timer;
    timer.start();
    // The document keeps pointers to the container and calls it back while being destroyed, so the
    // container must be declared first and outlive it.
    MeasuringContainer container;
    litehtml::context context;
    // Must come before the document is created, since styles are applied during creation.
    context.load_master_stylesheet(MasterCss);
    auto doc = litehtml::document::createFromString(Page.constData(), &container, &context);
    Result r;
    // The height is known only after rendering.
    doc->render(LayoutWidth);
    r.height = doc->height();
    r.ms = bench::Ms(timer);
    return r;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1 round; without an argument there are
    // 3.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    double ours[2] = {0, 0};
    const qsizetype sizes[2] = {qsizetype(1) << 20, qsizetype(2) << 20};
    for (int i = 0; i < 2; ++i) {
        const QByteArray page = bench::GeneratePage(sizes[i]).toUtf8();
        const Result r = bench::FastestRun(RunOurs, page, rounds);
        ours[i] = r.ms;
        std::printf("%d MB  tavrion:  %8.1f ms, height %d (best of %d)\n", int(sizes[i] >> 20), r.ms, r.height, rounds);
#ifdef TAVRION_HAVE_LITEHTML
        const Result l = bench::FastestRun(RunLitehtml, page, rounds);
        std::printf("%d MB  litehtml: %8.1f ms, height %d\n", int(sizes[i] >> 20), l.ms, l.height);
        // Below 1 the built-in renderer is faster: 30 ms against 60 ms prints 0.50.
        std::printf("%d MB  ratio tavrion/litehtml: %.2f\n", int(sizes[i] >> 20), r.ms / l.ms);
#endif
    }
#ifndef TAVRION_HAVE_LITEHTML
    std::printf("litehtml not found at configure time: no peer to compare with\n");
#endif
    // Linear work gives about 2: 40 ms and 84 ms print 2.10, while quadratic work would approach
    // 4.
    std::printf("ratio 2 MB / 1 MB: %.2f\n", ours[1] / ours[0]);
    return 0;
}
