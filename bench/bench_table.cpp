// The table editor's reader and writer on a 5 MB table (12 columns by 40
// rows of cells holding long inline markup, with spans and attributes the
// grid keeps as written), beside gumbo parsing the same text in the same
// run when it is installed. Prints the best time of several rounds of each
// and the ratios to gumbo.

#include "BenchSupport.h"

#include "dialogs/structure/TableGrid.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

#ifdef TAVRION_HAVE_GUMBO
#include <gumbo.h>
#endif

namespace {

// Builds the table text by repeating one filled cell through a fixed grid of 40 rows and 12
// columns. Characters is a target, not an exact length: tags come on top, each cell's text may
// overshoot its share, and 24 cells are left out under spans.
QString BigTable(qsizetype Characters)
{
    const qsizetype cells = 12 * 40;
    // For 5 << 20 characters this is 5242880 / 480 = 10922 characters a cell.
    const qsizetype perCell = Characters / cells;
    QString unit = QStringLiteral("<B>bold</B> and <A HREF=\"page.html#x\" onclick=\"go(1)\">a link</A> with "
                                  "<FONT COLOR=\"#FF0000\">colour</FONT>, <I>italics</I> &amp; text. ");
    QString content;
    // Whole units only, so the markup is never cut inside a tag; the text ends at or just past
    // perCell.
    while (content.size() < perCell)
        content += unit + QStringLiteral("\r\n");
    QString t = QStringLiteral("<TABLE WIDTH=90% BORDER=1 CELLPADDING=3 ID=\"big\" CLASS=\"data\">\r\n");
    for (int r = 0; r < 40; ++r) {
        t += QStringLiteral("  <TR ALIGN=center BGCOLOR=\"#EEEEEE\" STYLE=\"height:2em\">\r\n");
        for (int c = 0; c < 12; ++c) {
            // Rows 1, 11, 21 and 31 leave out columns 0, 1, 4, 5, 8 and 9, which the ROWSPAN=2
            // cells of the row before fill. Writing them too would push the row past 12 columns.
            if (r % 10 == 1 && (c % 4 == 0 || c % 4 == 1))
                continue; // covered by the cells above
            if (r % 10 == 0 && c % 4 == 0) {
                t += QStringLiteral("    <TD ROWSPAN=2 VALIGN=top ID=\"c%1_%2\" onmouseover=\"h(this)\">\r\n").arg(c).arg(r);
            } else if (r % 10 == 0 && c % 4 == 1) {
                t += QStringLiteral("    <TD ROWSPAN=2 WIDTH=\"20%\" CLASS=\"n\">\r\n");
            } else {
                t += QStringLiteral("    <TD BGCOLOR=\"#FFFFFF\" NOWRAP>\r\n");
            }
            t += content + QStringLiteral("    </TD>\r\n");
        }
        t += QStringLiteral("  </TR>\r\n");
    }
    t += QStringLiteral("</TABLE>\r\n");
    return t;
}

double Best(const std::function<void()> &F, int Rounds)
{
    double best = 1e100;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        F();
        // The minimum is kept because other work on the machine can only lengthen a round.
        best = std::min(best, bench::Ms(timer));
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    const QString table = BigTable(5 << 20);
    // Converted before any timing, so gumbo's figure doesn't include the change to UTF-8.
    const QByteArray utf8 = table.toUtf8();
    const int rounds = 5;
    TTableGrid grid;
    TTableFields fields;
    bool ok = true;
    // ReadTable stands left of && so that it runs in every round, even after a failed one; one
    // failure keeps ok false.
    const double read = Best([&] { ok = ReadTable(table, grid, fields).Ok && ok; }, rounds);
    qsizetype written = 0;
    // Writes what the last read left in grid and fields, so the read must come first. Joining the
    // pieces is part of the time.
    const double write = Best([&] { written = WriteTable(grid, fields).join(QString()).size(); }, rounds);
    std::printf("table of %lld characters, %d x %d, read %s\n", qlonglong(table.size()), grid.ColCount, grid.RowCount,
                ok ? "whole" : "with errors");
    std::printf("tavrion read:  %8.2f ms (best of %d)\n", read, rounds);
    std::printf("tavrion write: %8.2f ms, %lld characters\n", write, qlonglong(written));
#ifdef TAVRION_HAVE_GUMBO
    const double gumbo = Best(
        [&] {
            // Freeing the parse tree is timed along with the parse.
            GumboOutput *out = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
            gumbo_destroy_output(&kGumboDefaultOptions, out);
        },
        rounds);
    std::printf("gumbo parse:   %8.2f ms\n", gumbo);
    std::printf("ratio read/gumbo:  %.3f (aim below 0.25)\n", read / gumbo);
    std::printf("ratio write/gumbo: %.3f (aim below 0.10)\n", write / gumbo);
#else
    Q_UNUSED(utf8);
    std::printf("gumbo not found at configure time: no peer to compare with\n");
#endif
    return 0;
}
