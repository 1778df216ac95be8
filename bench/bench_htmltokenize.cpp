// Tokenizes a generated page of 5 MB and of 10 MB with the renderer's page
// reader (decoding the bytes as a file is decoded, then every token to the
// end) and, when it is installed, parses the same bytes with gumbo in the
// same run. Prints the best time of several rounds, the ratio to gumbo and
// the 10 MB / 5 MB ratio (the reader is linear: about 2).
//
//   bench_htmltokenize [ROUNDS]

#include "BenchSupport.h"

#include "renderer/HtmlParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef TAVRION_HAVE_GUMBO
#include <gumbo.h>
#endif

namespace {

struct Result
{
    double ms = 0;
    qint64 tokens = 0;
};

Result RunOurs(const QByteArray &Page)
{
    QElapsedTimer timer;
    timer.start();
    renderer::THtmlTokenizer t;
    t.SetBufferSource(Page.constData(), Page.size());
    Result r;
    t.Start();
    for (t.NextToken(); t.Sy != renderer::EofSy; t.NextToken())
        ++r.tokens;
    r.ms = bench::Ms(timer);
    return r;
}

#ifdef TAVRION_HAVE_GUMBO
qint64 CountNodes(const GumboNode *N)
{
    qint64 n = 1;
    if (N->type == GUMBO_NODE_ELEMENT)
        for (unsigned i = 0; i < N->v.element.children.length; ++i)
            n += CountNodes(static_cast<const GumboNode *>(N->v.element.children.data[i]));
    return n;
}

Result RunGumbo(const QByteArray &Page)
{
    QElapsedTimer timer;
    timer.start();
    GumboOutput *out = gumbo_parse_with_options(&kGumboDefaultOptions, Page.constData(), size_t(Page.size()));
    Result r;
    r.ms = bench::Ms(timer);
    r.tokens = CountNodes(out->root);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return r;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    double ours[2] = {0, 0};
    const qsizetype sizes[2] = {qsizetype(5) << 20, qsizetype(10) << 20};
    for (int i = 0; i < 2; ++i) {
        const QByteArray page = bench::GeneratePage(sizes[i], bench::PageText::French).toUtf8();
        const Result r = bench::FastestRun(RunOurs, page, rounds);
        ours[i] = r.ms;
        std::printf("%2d MB  tavrion: %8.1f ms, %lld tokens (best of %d)\n", int(sizes[i] >> 20), r.ms,
                    static_cast<long long>(r.tokens), rounds);
#ifdef TAVRION_HAVE_GUMBO
        const Result g = bench::FastestRun(RunGumbo, page, rounds);
        std::printf("%2d MB  gumbo:   %8.1f ms, %lld nodes\n", int(sizes[i] >> 20), g.ms,
                    static_cast<long long>(g.tokens));
        std::printf("%2d MB  ratio tavrion/gumbo: %.2f\n", int(sizes[i] >> 20), r.ms / g.ms);
#endif
    }
#ifndef TAVRION_HAVE_GUMBO
    std::printf("gumbo not found at configure time: no peer to compare with\n");
#endif
    std::printf("ratio 10 MB / 5 MB: %.2f\n", ours[1] / ours[0]);
    return 0;
}
