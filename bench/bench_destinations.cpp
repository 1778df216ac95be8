// Lists the destinations (A elements with NAME) of a generated page of 5 MB,
// as the link dialogs do, and, when it is installed, parses the same page
// with gumbo and collects its named anchors, in the same run. Prints the
// best time of several rounds and the ratio to gumbo.
//
//   bench_destinations [ROUNDS]

#include "BenchSupport.h"

#include "dialogs/page/Lien.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef TAVRION_HAVE_GUMBO
#include <gumbo.h>
#endif

namespace {

#ifdef TAVRION_HAVE_GUMBO
qint64 CountAnchors(const GumboNode *N)
{
    if (N->type != GUMBO_NODE_ELEMENT)
        return 0;
    qint64 n = 0;
    if (N->v.element.tag == GUMBO_TAG_A && gumbo_get_attribute(&N->v.element.attributes, "name"))
        ++n;
    const GumboVector &children = N->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        n += CountAnchors(static_cast<const GumboNode *>(children.data[i]));
    return n;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Every 40th line starts with a destination.
    const QStringList lines = bench::GeneratePage(5 * 1024 * 1024).split(QLatin1String("\r\n"));
    QString page;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k % 40 == 0)
            page += QStringLiteral("<A NAME=\"d%1\">x</A>").arg(k);
        page += lines[k] + QLatin1String("\r\n");
    }
    const QByteArray bytes = page.toUtf8();
    double ours = 1e30;
    qsizetype found = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        found = ScanDestinations(page).size();
        ours = std::min(ours, bench::Ms(t));
    }
    std::printf("destination scan: %.2f ms, %lld destinations\n", ours, static_cast<long long>(found));
#ifdef TAVRION_HAVE_GUMBO
    double peer = 1e30;
    qint64 anchors = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        GumboOutput *out = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.constData(), size_t(bytes.size()));
        anchors = CountAnchors(out->root);
        gumbo_destroy_output(&kGumboDefaultOptions, out);
        peer = std::min(peer, bench::Ms(t));
    }
    std::printf("gumbo: %.2f ms, %lld anchors\nratio (scan / gumbo): %.3f\n", peer, static_cast<long long>(anchors),
                ours / peer);
#else
    std::printf("gumbo not installed: no peer\n");
#endif
    return 0;
}
