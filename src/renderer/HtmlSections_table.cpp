// Tables: the grid with its spans, column widths from the cells' minimum and
// maximum widths and the WIDTH values, row heights and the placing of the
// cells' contents.
//
// A table measures its columns and rows once per layout pass of the
// document and for one available width: a nested table is asked for its
// width range and laid out more than once by the tables around it, and
// measuring it again each time would double the work at every level.

#include "renderer/HtmlSections.h"

#include "platform/StringTable.h"
#include "renderer/HtmlParser.h"

#include <algorithm>
#include <map>

namespace renderer {

namespace {

// A x B / C through a wide product, rounded to the nearest integer (halves
// away from zero); 0 for a zero divisor.
qint64 TableMulDiv(qint64 A, qint64 B, qint64 C)
{
    if (C == 0)
        return 0;
    const __int128 p = __int128(A) * B;
    __int128 q = p / C;
    const __int128 r = p % C;
    // Division cuts toward zero, so the result moves one step away from zero when twice the
    // remainder reaches the divisor. 5 / 2 has quotient 2 and remainder 1, and 2 >= 2 makes it 3;
    // -5 / 2 becomes -3 in the same way.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    const __int128 div = C < 0 ? -__int128(C) : __int128(C);
    if (twice >= div)
        q += ((p < 0) != (C < 0)) ? -1 : 1;
    return qint64(std::clamp<__int128>(q, -CoordinateLimit * 64, CoordinateLimit * 64));
}

// A percentage outside 1 to 100 becomes 0. Pixel values are passed on unchecked, zero and negative
// ones too, as the callers take only values above zero as a given width.
void ReadTableWidth(const TAttribute &A, int &Width, bool &IsPercent)
{
    if (A.Text.contains(u'%')) {
        IsPercent = true;
        Width = A.IntValue >= 1 && A.IntValue <= 100 ? A.IntValue : 0;
    } else {
        IsPercent = false;
        Width = A.IntValue;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Cells and rows

TCellObj::TCellObj(TSectionList &Doc, const TAttributeList &Attributes, quint8 VAlign)
    : VerticalAlign(VAlign), Content(std::make_unique<TCell>(&Doc))
{
    for (const TAttribute &a : Attributes) {
        switch (a.Symbol) {
        case ColSpanAttr:
            // A span is at least 1. Upper bounds wait for Normalise, which knows how many columns
            // and rows there are.
            SpanColumns = std::max(1, a.IntValue);
            break;
        case RowSpanAttr:
            SpanRows = std::max(1, a.IntValue);
            break;
        case WidthAttr:
            ReadTableWidth(a, GivenWidth, GivenIsPercent);
            break;
        case BGColorAttr:
            // A colour that can't be read leaves the flag from an earlier attribute standing.
            HasCellColor = ReadColor(&a.Text, CellColor) || HasCellColor;
            break;
        default:
            break;
        }
    }
}

// Asking the contents means asking all sections, nested tables included, so the answer is kept for
// the layout pass. A new LayoutPass makes it stale.
void TCellObj::ContentRange(int &Min, int &Max)
{
    const int pass = Content->Document ? Content->Document->LayoutPass : 0;
    if (m_rangePass != pass) {
        Content->WidthRange(m_min, m_max);
        m_rangePass = pass;
    }
    Min = m_min;
    Max = m_max;
}

void TCellList::Add(std::unique_ptr<TCellObj> Cell)
{
    TCellSlot slot;
    slot.Cell = std::move(Cell);
    Cells.push_back(std::move(slot));
}

// ---------------------------------------------------------------------------
// The table

ThtmlTable::ThtmlTable(TSectionList &Doc, const TAttributeList &Attributes, quint8 Align)
    : TableAlign(Align), ColumnWidths(MaxColumns + 1, 0), ColumnPercents(MaxColumns + 1, 0)
{
    Document = &Doc;
    // The caption cell is there even for a table without caption text, so the code that lays out,
    // measures and visits it needs no null test.
    Caption = std::make_unique<TCellObj>(Doc, TAttributeList(), 1);
    for (const TAttribute &a : Attributes) {
        switch (a.Symbol) {
        case BorderAttr:
            Border = a.IntValue > 0;
            break;
        case CellPaddingAttr:
            // The stored padding is one more than asked for, and at most 50. A table without a
            // border loses that one again at the end: a value of 3 gives 4 with a border and 3
            // without.
            if (a.IntValue >= 0)
                CellPadding = std::min(a.IntValue + 1, 50);
            break;
        case CellSpacingAttr:
            if (a.IntValue >= 0)
                CellSpacing = std::min(a.IntValue + 1, 40);
            break;
        case WidthAttr:
            ReadTableWidth(a, GivenWidth, GivenIsPercent);
            break;
        case AlignAttr: {
            const QString s = a.Text.toUpper();
            if (s == u"CENTER") { // (the last ALIGN holds: a table centred is not floating)
                TableAlign = 2;
                Floating = false;
            } else if (s == u"LEFT") {
                TableAlign = 1;
                Floating = true;
            } else if (s == u"RIGHT") {
                TableAlign = 3;
                Floating = true;
            }
            break;
        }
        case BGColorAttr:
            HasTableColor = ReadColor(&a.Text, TableColor) || HasTableColor;
            break;
        case BorderColorAttr:
            HasBorderColor = ReadColor(&a.Text, BorderColor) || HasBorderColor;
            break;
        case HSpaceAttr:
            // The absolute value is taken in 64 bits because the smallest int has no positive
            // counterpart. A value of -30 gives 30, cut to 20.
            FloatSpace = int(std::min<qint64>(std::abs(qint64(a.IntValue)), 20));
            break;
        default:
            break;
        }
    }
    if (!Border)
        CellPadding -= 1;
}

// Turns the rows as read into a true grid in which a slot's index is its column. It does so by
// adding empty slots for the places that spans cover, first to the right and then downward. It
// must run before any measuring and works only once, since a second run would add the slots again.
void ThtmlTable::Normalise()
{
    if (ColumnsReady)
        return;
    // a table that cannot be laid out is emptied, so that the rest of the
    // page still lays out once the error has been reported
    auto tooMany = [this] {
        Rows.clear();
        ColumnCount = 0;
        PixelWidthsOnly = false;
        // Marking the emptied table as ready keeps the next try from failing again, which is what
        // lets TSectionList::LayOutWhole finish.
        ColumnsReady = true;
        throw EProcessError(platform::LoadStr(1007));
    };
    bool anyPercent = false, anyWidth = false;
    int columns = 0;
    for (auto &row : Rows) {
        std::vector<TCellSlot> grid;
        for (TCellSlot &slot : row->Cells) {
            if (!slot.Cell) { // already a dummy
                grid.push_back(std::move(slot));
                continue;
            }
            TCellObj &cell = *slot.Cell;
            // A cell's own colour comes first, then the row's, then the table's; each step fills
            // in only what is still open.
            if (row->HasRowColor && !cell.HasCellColor) {
                cell.HasCellColor = true;
                cell.CellColor = row->RowColor;
            }
            if (cell.GivenIsPercent)
                anyPercent = true;
            if (cell.GivenWidth > 0)
                anyWidth = true;
            if (HasTableColor && !cell.HasCellColor) {
                cell.HasCellColor = true;
                cell.CellColor = TableColor;
            }
            const qint64 span = cell.SpanColumns;
            const int rows = cell.SpanRows;
            // Tested in 64 bits and before a single dummy is made, so a huge COLSPAN can neither
            // overflow nor fill memory.
            if (qint64(grid.size()) + span > MaxColumns)
                tooMany();
            // The slot moves but the cell it owns stays where it is, so the reference taken above
            // remains valid.
            grid.push_back(std::move(slot));
            for (qint64 k = 1; k < span; ++k) {
                TCellSlot dummy;
                // Each dummy carries the row span of its cell. The downward step below then
                // reserves the whole block and not just its first column.
                dummy.DummySpanRows = rows;
                grid.push_back(std::move(dummy));
            }
        }
        row->Cells = std::move(grid);
        columns = std::max(columns, int(row->Cells.size()));
    }
    // True only when at least one cell gives a width and none of them a percentage; it chooses
    // between PixelPass and WeightedPass.
    PixelWidthsOnly = !anyPercent && anyWidth;

    const int rowCount = int(Rows.size());
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rowCount; ++r) {
            auto &cells = Rows[size_t(r)]->Cells;
            if (c >= int(cells.size()))
                continue;
            TCellSlot &slot = cells[size_t(c)];
            int k = slot.SpanRows();
            // A row span is cut at the last row: in a table of 3 rows, a span of 5 starting in the
            // second becomes 2.
            if (k > rowCount - r) {
                k = rowCount - r;
                if (slot.Cell)
                    slot.Cell->SpanRows = k;
                else
                    slot.DummySpanRows = k;
            }
            for (int n = 1; n < k; ++n) {
                auto &below = Rows[size_t(r + n)]->Cells;
                if (int(below.size()) >= MaxColumns)
                    tooMany();
                // A shorter row below is filled up first, so that the insertion lands in column c
                // and not at an earlier place.
                while (int(below.size()) < c)
                    below.emplace_back();
                // Pushes the cells below to the right. A cell A over two rows beside B, with C in
                // the next row, becomes "A B" above "empty C", and C now belongs to column 1.
                below.insert(below.begin() + c, TCellSlot());
                // Pushed cells can open new columns. Raising the bound of the running loop makes
                // sure that their row spans are dealt with as well.
                columns = std::max(columns, int(below.size()));
            }
        }
    }
    if (columns > MaxColumns)
        tooMany();
    ColumnCount = columns;
    ColumnsReady = true;
}

// Visits the caption and the real cells in the order in which LayOut counts their characters.
// Visit returns true to stop, and that true is passed on to the caller; dummies are left out.
bool ThtmlTable::VisitCells(const std::function<bool(TCellObj &)> &Visit) const
{
    if (CaptionOnTop && Visit(*Caption))
        return true;
    for (const auto &row : Rows)
        for (const TCellSlot &slot : row->Cells)
            if (slot.Cell && Visit(*slot.Cell))
                return true;
    return !CaptionOnTop && Visit(*Caption);
}

namespace {

// The real cells of a table grouped by span, smaller spans first.
template <class SpanOf>
std::map<int, std::vector<std::pair<int, int>>> CellsBySpan(const std::vector<std::unique_ptr<TCellList>> &Rows,
                                                            SpanOf Span)
{
    std::map<int, std::vector<std::pair<int, int>>> bySpan;
    for (int r = 0; r < int(Rows.size()); ++r) {
        const auto &cells = Rows[size_t(r)]->Cells;
        for (int c = 0; c < int(cells.size()); ++c)
            if (cells[size_t(c)].Cell)
                bySpan[Span(*cells[size_t(c)].Cell)].emplace_back(r, c);
    }
    return bySpan;
}

} // namespace

// Measures columns when widths are given in pixels alone. A WIDTH is a floor under both the
// minimum and the maximum of its column.
void ThtmlTable::PixelPass(Measure &M)
{
    M.Min.assign(size_t(MaxColumns + 1), 0);
    M.Max.assign(size_t(MaxColumns + 1), 0);
    const qint64 overhead = CellOverhead();
    const auto bySpan = CellsBySpan(Rows, [](const TCellObj &C) { return C.SpanColumns; });
    // Narrow spans come first, so a wide cell only adds what the columns under it still lack.
    for (const auto &[s, cells] : bySpan) {
        for (const auto &[r, c] : cells) {
            TCellObj &cell = *Rows[size_t(r)]->Cells[size_t(c)].Cell;
            int mn = 0, mx = 0;
            cell.ContentRange(mn, mx);
            qint64 cmin = mn + overhead, cmax = mx + overhead;
            if (s == 1) {
                // The given width is compared with the whole cell, padding and spacing included:
                // content of 30 with an overhead of 4 and WIDTH 100 gives 100.
                cmin = std::max<qint64>(cmin, cell.GivenWidth);
                cmax = std::max<qint64>(cmax, cell.GivenWidth);
                M.Min[size_t(c)] = std::max(M.Min[size_t(c)], cmin);
                M.Max[size_t(c)] = std::max(M.Max[size_t(c)], cmax);
                continue;
            }
            const int first = c, span = s; // (a lambda takes no structured binding)
            auto grow = [first, span](std::vector<qint64> &V, qint64 Need) {
                qint64 sum = 0;
                for (int k = first; k < first + span; ++k)
                    sum += V[size_t(k)];
                if (sum >= Need)
                    return;
                // Columns grow in proportion to what they have: 30 and 60 with a need of 120 get
                // 10 and 20 more and become 40 and 80. Columns that are all zero share the need
                // evenly.
                for (int k = first; k < first + span; ++k)
                    V[size_t(k)] += sum > 0 ? TableMulDiv(V[size_t(k)], Need - sum, sum) : (Need - sum) / span;
            };
            grow(M.Min, cmin);
            grow(M.Max, cmax);
        }
    }
    // The totals leave out the closing CellSpacing at the right edge, which the callers account
    // for.
    M.TotalMin = M.TotalMax = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        M.TotalMin += M.Min[size_t(c)];
        M.TotalMax += M.Max[size_t(c)];
    }
}

// Measures columns when percentages are present or no width is given at all. Besides the minimum
// and maximum it fills ColumnPercents, which ColumnWidthsFor reads afterwards.
void ThtmlTable::WeightedPass(Measure &M)
{
    M.Min.assign(size_t(MaxColumns + 1), 0);
    M.Max.assign(size_t(MaxColumns + 1), 0);
    // The entries are only raised below, so values from an earlier pass have to be cleared first.
    std::fill(ColumnPercents.begin(), ColumnPercents.end(), 0);
    auto &pct = ColumnPercents;
    const qint64 overhead = CellOverhead();
    const auto bySpan = CellsBySpan(Rows, [](const TCellObj &C) { return C.SpanColumns; });
    for (const auto &[s, cells] : bySpan) {
        for (const auto &[r, c] : cells) {
            TCellObj &cell = *Rows[size_t(r)]->Cells[size_t(c)].Cell;
            int mn = 0, mx = 0;
            cell.ContentRange(mn, mx);
            const qint64 cmin = mn + overhead, cmax = mx + overhead;
            if (s == 1) {
                M.Min[size_t(c)] = std::max(M.Min[size_t(c)], cmin);
                M.Max[size_t(c)] = std::max(M.Max[size_t(c)], cmax);
                pct[size_t(c)] = std::max(pct[size_t(c)], cell.GivenWidth);
                continue;
            }
            qint64 sumMin = 0, sumMax = 0, pctSum = 0;
            int freeCount = 0;
            for (int k = c; k < c + s; ++k) {
                sumMin += M.Min[size_t(k)];
                sumMax += M.Max[size_t(k)];
                if (pct[size_t(k)] > 0)
                    pctSum += pct[size_t(k)];
                else
                    ++freeCount;
            }
            const qint64 width = cell.GivenWidth;
            // No widths play a part here, so the cell's need is split by the columns' present
            // shares: a maximum of 300 over columns of 50 and 100 gives 100 and 200. The std::max
            // keeps a small spanning cell from narrowing a column.
            if (width <= 0 && pctSum < 1) {
                for (int k = c; k < c + s; ++k) {
                    if (sumMin > 0 && sumMax > 0) {
                        M.Max[size_t(k)] = std::max(M.Max[size_t(k)], TableMulDiv(cmax, M.Max[size_t(k)], sumMax));
                        M.Min[size_t(k)] = std::max(M.Min[size_t(k)], TableMulDiv(cmin, M.Min[size_t(k)], sumMin));
                    } else {
                        // With nothing to take a share of, the columns split the need evenly.
                        M.Max[size_t(k)] = cmax / s;
                        M.Min[size_t(k)] = cmin / s;
                    }
                }
                continue;
            }
            // What the spanning cell asks beyond its columns' own percentages goes to the columns
            // without one: 60 over two columns, of which one has 20, leaves 40 for the other.
            const qint64 each = freeCount > 0 ? std::max<qint64>(0, (width - pctSum) / freeCount) : 0;
            const qint64 total = std::max(width, pctSum);
            // All columns have a percentage but together less than the cell asks, so they are
            // scaled up: 10 and 20 under a cell of 60 become 20 and 40.
            if (freeCount == 0 && pctSum < width)
                for (int k = c; k < c + s; ++k)
                    pct[size_t(k)] = int(TableMulDiv(pct[size_t(k)], width, pctSum));
            for (int k = c; k < c + s; ++k) {
                if (pct[size_t(k)] <= 0)
                    pct[size_t(k)] = int(each);
                if (total > 0) {
                    // The contents are then spread by these shares: a maximum of 300 over 20 and
                    // 40 of 60 gives 100 and 200.
                    M.Max[size_t(k)] = std::max(M.Max[size_t(k)], TableMulDiv(cmax, pct[size_t(k)], total));
                    M.Min[size_t(k)] = std::max(M.Min[size_t(k)], TableMulDiv(cmin, pct[size_t(k)], total));
                }
            }
        }
    }
    M.TotalMin = M.TotalMax = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        M.TotalMin += M.Min[size_t(c)];
        M.TotalMax += M.Max[size_t(c)];
    }
}

// The answer for an enclosing cell, worked out once per pass because tables around this one may
// ask repeatedly.
void ThtmlTable::WidthRange(int &Min, int &Max)
{
    if (m_rangePass != Document->LayoutPass) {
        Normalise();
        Measure m;
        if (PixelWidthsOnly)
            PixelPass(m);
        else
            WeightedPass(m);
        qint64 totalMin = m.TotalMin + CellSpacing, totalMax = m.TotalMax + CellSpacing;
        // A pixel width is a floor for the whole table. A percentage can't be used here, since it
        // needs the available width, which is known only in LayOut.
        if (!GivenIsPercent && GivenWidth > 0) {
            totalMin = std::max<qint64>(totalMin, GivenWidth);
            totalMax = std::max<qint64>(totalMax, GivenWidth);
        }
        int cmin = 0, cmax = 0;
        Caption->ContentRange(cmin, cmax);
        CaptionMin = cmin;
        // Both limits take the caption's minimum, so the table is never too narrow for its longest
        // unbreakable part, while a long caption that can wrap does not widen the table.
        m_rangeMin = ClampCoordinate(std::max<qint64>(CaptionMin, totalMin));
        m_rangeMax = ClampCoordinate(std::max<qint64>(CaptionMin, totalMax));
        m_rangePass = Document->LayoutPass;
    }
    Min = m_rangeMin;
    Max = m_rangeMax;
}

void ThtmlTable::ColumnWidthsFor(int Avail)
{
    qint64 w = Avail;
    if (GivenWidth > 0)
        w = GivenIsPercent ? TableMulDiv(Avail, GivenWidth, 100) : GivenWidth;
    // The columns share what the closing spacing leaves, but at least 20. With 800 available, a
    // WIDTH of 50 percent and a spacing of 2 this is 398.
    const qint64 W = std::max<qint64>(w - CellSpacing, 20);
    const bool hasWidth = GivenWidth > 0;

    Normalise();
    Measure m;
    std::vector<qint64> widths(size_t(MaxColumns + 1), 0);
    auto proportional = [&] {
        // Gives each column its minimum and a part of the spare room in proportion to the gap
        // between its minimum and maximum. Minimums 50 and 50, maximums 100 and 300 and W 250
        // leave 150 to share over gaps of 50 and 250, giving 75 and 175. If all maximums fit, they
        // are used as they are and the table stays narrower than W.
        if (m.TotalMax > W && m.TotalMax != m.TotalMin) {
            for (int c = 0; c < ColumnCount; ++c)
                widths[size_t(c)] = m.Min[size_t(c)]
                                    + TableMulDiv(m.Max[size_t(c)] - m.Min[size_t(c)], W - m.TotalMin,
                                                  m.TotalMax - m.TotalMin);
        } else {
            widths = m.Max;
        }
    };
    if (PixelWidthsOnly) {
        PixelPass(m);
        // Columns are not pressed below their minimums; the table then becomes wider than the room
        // it has.
        if (m.TotalMin >= W)
            widths = m.Min;
        else
            proportional();
    } else {
        WeightedPass(m);
        // A working copy, because the percentages are cut down below while the member keeps what
        // WeightedPass found.
        std::vector<qint64> p(ColumnPercents.begin(), ColumnPercents.end());
        if (m.TotalMin >= W) {
            widths = m.Min;
        } else {
            qint64 pctTotal = 0;
            for (int c = 0; c < ColumnCount; ++c)
                pctTotal += std::max<qint64>(0, p[size_t(c)]);
            bool done = false;
            // Percentages that add up to more than 100 are followed only if the table has a width
            // of its own; otherwise the columns are spread by proportional().
            if ((pctTotal >= 1 && pctTotal <= 100) || hasWidth) {
                qint64 other = 0, byPct = 0;
                for (int c = 0; c < ColumnCount; ++c) {
                    // Finds the table width at which each percentage column could show its
                    // maximum: 120 at 30 percent needs 400.
                    if (p[size_t(c)] > 0)
                        byPct = std::max(byPct, TableMulDiv(m.Max[size_t(c)], 100, p[size_t(c)]));
                    else
                        other += m.Max[size_t(c)];
                }
                // The other columns must fit in the percentage left over: 300 beside 40 percent
                // needs 500. With nothing left over for them the result is a large width, which
                // sends ordinary sizes to the shrinking loop.
                const qint64 byOther = pctTotal < 100 ? TableMulDiv(other, 100, 100 - pctTotal) : other > 0 ? 30000 : 0;
                qint64 needed = std::max(byPct, byOther);
                // All wishes fit. A table with its own width is stretched to it; the percentage
                // columns take their share and the others divide the room left by their maximums.
                if (needed <= W) {
                    if (hasWidth)
                        needed = W;
                    const qint64 room = TableMulDiv(needed, 100 - pctTotal, 100);
                    for (int c = 0; c < ColumnCount; ++c)
                        widths[size_t(c)] = p[size_t(c)] > 0 ? TableMulDiv(needed, p[size_t(c)], 100)
                                            : other > 0       ? TableMulDiv(m.Max[size_t(c)], room, other)
                                                              : 0;
                    done = true;
                } else {
                    // shrink the percentages until what they ask fits beside the others' minimums
                    for (int round = 0; round < 10000; ++round) {
                        qint64 otherMin = 0, pctPixels = 0;
                        bool any = false;
                        for (int c = 0; c < ColumnCount; ++c) {
                            if (p[size_t(c)] > 0) {
                                const qint64 cw = TableMulDiv(W, p[size_t(c)], 100) - 1;
                                // A percentage too small for the column's contents is given up,
                                // and the column counts with its minimum from then on. The next
                                // round sees it as an ordinary column.
                                if (cw < m.Min[size_t(c)]) {
                                    p[size_t(c)] = 0;
                                } else {
                                    pctPixels += cw;
                                    any = true;
                                    continue;
                                }
                            }
                            otherMin += m.Min[size_t(c)];
                        }
                        // With no percentage left, done stays false and proportional() spreads the
                        // widths by minimum and maximum alone.
                        if (!any)
                            break;
                        if (pctPixels + otherMin > W) {
                            if (pctPixels <= 0) { // nothing to scale by: the percentages go
                                for (int c = 0; c < ColumnCount; ++c)
                                    p[size_t(c)] = 0;
                                break;
                            }
                            // Scales the percentages to the room beside the minimums. With W 400
                            // and small contents, 80 and 60 ask for 319 + 239 = 558, become 57 and
                            // 43, and then ask for 227 + 171 = 398, which fits. Division cuts
                            // downward, so the values shrink toward a fit.
                            for (int c = 0; c < ColumnCount; ++c)
                                if (p[size_t(c)] > 0)
                                    p[size_t(c)] = p[size_t(c)] * (W - otherMin) / pctPixels;
                            continue;
                        }
                        // Setting minimum and maximum alike pins the percentage columns. The
                        // proportional() call that follows then changes only the others, and it
                        // needs the totals made anew.
                        m.TotalMin = m.TotalMax = 0;
                        for (int c = 0; c < ColumnCount; ++c) {
                            if (p[size_t(c)] > 0)
                                m.Min[size_t(c)] = m.Max[size_t(c)] = TableMulDiv(W, p[size_t(c)], 100);
                            m.TotalMin += m.Min[size_t(c)];
                            m.TotalMax += m.Max[size_t(c)];
                        }
                        break;
                    }
                }
            }
            if (!done)
                proportional();
        }
    }
    qint64 total = CellSpacing;
    // Entries past the last column are set to zero, so that no width from an earlier layout is
    // left in the table.
    for (int c = 0; c <= MaxColumns; ++c) {
        const qint64 v = c < ColumnCount ? std::clamp<qint64>(widths[size_t(c)], 0, CoordinateLimit) : 0;
        ColumnWidths[size_t(c)] = int(v);
        total += v;
    }
    TableWidth = ClampCoordinate(total);
    int cmin = 0, cmax = 0;
    Caption->ContentRange(cmin, cmax);
    CaptionMin = cmin;
    // The caption may be wider than the grid; LayOut then centres the grid within OuterWidth.
    OuterWidth = std::max(TableWidth, CaptionMin);
}

// Needs the column widths from ColumnWidthsFor, as the height of a cell depends on how its text
// wraps. It also leaves SpanWidth and ContentHeight in the cells for LayOut.
void ThtmlTable::RowHeights(std::vector<int> &Heights)
{
    const int rowCount = int(Rows.size());
    Heights.assign(size_t(rowCount), 0);
    const int overhead = CellOverhead();
    const auto bySpan = CellsBySpan(Rows, [](const TCellObj &C) { return C.SpanRows; });
    for (const auto &[s, cells] : bySpan) {
        // the tallest cell of this span starting in each row
        std::map<int, qint64> tallest;
        for (const auto &[r, c] : cells) {
            TCellObj &cell = *Rows[size_t(r)]->Cells[size_t(c)].Cell;
            qint64 w = 0;
            for (int k = c; k < c + cell.SpanColumns && k <= MaxColumns; ++k)
                w += ColumnWidths[size_t(k)];
            cell.SpanWidth = ClampCoordinate(w);
            int maxWidth = 0, curs = 0;
            // A trial run at Y 0 with a character position of its own, made only for the height.
            // LayOut repeats it at the final place, once the rows above are known.
            cell.ContentHeight = cell.Content->LayOut(0, std::max(0, cell.SpanWidth - overhead), maxWidth, curs);
            qint64 &t = tallest[r];
            t = std::max<qint64>(t, qint64(cell.ContentHeight) + overhead);
        }
        for (const auto &[r, h] : tallest) {
            if (s == 1) {
                Heights[size_t(r)] = ClampCoordinate(std::max<qint64>(Heights[size_t(r)], h));
                continue;
            }
            qint64 sum = 0;
            for (int k = r; k < r + s && k < rowCount; ++k)
                sum += Heights[size_t(k)];
            // The missing height is shared among the spanned rows. The + 1 makes up for the
            // division cutting downward: three rows of 20 under a cell of 70 lack 10, and 10 / 3 +
            // 1 = 4 each gives 72.
            if (sum < h)
                for (int k = r; k < r + s && k < rowCount; ++k)
                    Heights[size_t(k)] = ClampCoordinate(Heights[size_t(k)] + (h - sum) / s + 1);
        }
    }
}

int ThtmlTable::LayOut(int Y, IndentManager &Indents, int &MaxWidth, int &Curs)
{
    Top = Y;
    FirstChar = Curs;
    const int left = Indents.LeftMarginAt(Y);
    const int avail = Indents.RightMarginAt(Y) - left;

    // The measures hold for one pass and one available width. A second call with the same values,
    // as happens in nested tables, only places the cells again.
    if (m_heightsPass != Document->LayoutPass || m_heightsAvail != avail) {
        ColumnWidthsFor(avail);
        RowHeights(m_heights);
        m_heightsPass = Document->LayoutPass;
        m_heightsAvail = avail;
    }

    const int overhead = CellOverhead();
    qint64 y = Y;
    CaptionHeight = 0;
    if (CaptionOnTop) {
        int mw = 0;
        // Uses the running Curs, so a caption on top comes before the cells in the character
        // order, while one below is laid out after the rows.
        CaptionHeight = Caption->Content->LayOut(Y, OuterWidth, mw, Curs);
        y += CaptionHeight;
    }
    const qint64 rowsTop = y;
    const int rowCount = int(Rows.size());
    m_rowTops.assign(size_t(rowCount + 1), 0);
    m_maxRowSpan = 1;
    for (int r = 0; r < rowCount; ++r) {
        TCellList &row = *Rows[size_t(r)];
        row.RowHeight = m_heights[size_t(r)];
        row.RowReach = 0;
        // Row tops count from the first row and not from the page; one entry more, set after the
        // loop, marks the end of the last row.
        m_rowTops[size_t(r)] = ClampCoordinate(y - rowsTop);
        for (int c = 0; c < int(row.Cells.size()); ++c) {
            TCellObj *cell = row.Cells[size_t(c)].Cell.get();
            if (!cell)
                continue;
            qint64 h = 0;
            for (int k = r; k < r + cell->SpanRows && k < rowCount; ++k)
                h += m_heights[size_t(k)];
            cell->SpanHeight = ClampCoordinate(h);
            m_maxRowSpan = std::max(m_maxRowSpan, cell->SpanRows);
            // A cell over several rows extends past its own row, so the row notes how far its
            // tallest cell goes down.
            row.RowReach = std::max(row.RowReach, cell->SpanHeight);
            // The height the contents leave unused: a cell of 100 with contents of 40 and an
            // overhead of 4 has 56 left. Alignment 0 puts the contents at the top, 1 shifts them
            // by half, 28, and other values by all of it.
            const int free = cell->SpanHeight - cell->ContentHeight - overhead;
            cell->ContentShift = cell->VerticalAlign == 0 ? 0 : cell->VerticalAlign == 1 ? free / 2 : free;
            int mw = 0;
            // Here the contents get their final Y and character positions. Cells are taken row by
            // row from left to right, which fixes the order for selecting and searching.
            cell->Content->LayOut(ClampCoordinate(y + CellPadding + CellSpacing + cell->ContentShift),
                                  std::max(0, cell->SpanWidth - overhead), mw, Curs);
        }
        y += row.RowHeight;
    }
    m_rowTops[size_t(rowCount)] = ClampCoordinate(y - rowsTop);
    // The grid ends with one more spacing below its last row.
    qint64 flow = y - Y + CellSpacing;
    BodyHeight = ClampCoordinate(flow - CaptionHeight);
    if (!CaptionOnTop) {
        int mw = 0;
        CaptionHeight = Caption->Content->LayOut(ClampCoordinate(Y + flow), OuterWidth, mw, Curs);
        flow += CaptionHeight;
    }
    FlowHeight = ClampCoordinate(flow);

    Indent = 0;
    // A table wider than the room stays at the left margin whatever its alignment. With 600
    // available and 400 used, centring indents by 100 and right alignment by 200.
    if (OuterWidth < avail) {
        if (TableAlign == 2)
            Indent = (avail - OuterWidth) / 2;
        else if (TableAlign == 3)
            Indent = avail - OuterWidth;
    }
    Indent += left;
    BodyIndent = Indent + (OuterWidth - TableWidth) / 2;
    // the cells' contents count themselves where a paint at X 0 puts them
    PaintLeft = BodyIndent;
    Caption->Content->ShiftX(Indent);
    for (const auto &row : Rows) {
        qint64 x = qint64(PaintLeft) + CellSpacing + CellPadding;
        for (int c = 0; c < int(row->Cells.size()) && c <= MaxColumns; ++c) {
            if (TCellObj *cell = row->Cells[size_t(c)].Cell.get())
                cell->Content->ShiftX(ClampCoordinate(x));
            // Dummies move x on as well, so the cells after a span stand at their true column.
            x += ColumnWidths[size_t(c)];
        }
    }
    CharCount = Curs - FirstChar;
    MaxWidth = OuterWidth;

    if (Floating) {
        // The margins now leave room for the table, so that what follows flows beside it. With a
        // flow height of 0 the next section starts at the same Y, while PaintHeight keeps the real
        // height for painting and hit tests.
        Indents.AddFloatTable(Y, ClampCoordinate(qint64(OuterWidth) + FloatSpace + 1), TableAlign, FlowHeight);
        PaintHeight = FlowHeight;
        FlowHeight = 0;
        return 0;
    }
    PaintHeight = FlowHeight;
    return FlowHeight;
}

void TSectionList::ForEachTextSection(const std::function<void(TSection &)> &Action) const
{
    for (const auto &s : Sections)
        ForEachTextSectionOf(*s, Action);
}

void TSectionList::RefetchPictures()
{
    ForEachTextSection([this](TSection &S) {
        for (const auto &img : S.ImageObjs) {
            // With images off the picture is let go and its placeholder shown; FetchPicture runs
            // in both cases and gets the font in force at the picture's position.
            if (!ImagesOn) {
                img->IsPlaceholder = true;
                img->Picture = QImage();
            }
            img->FetchPicture(*this, S.FontRuns.FontObjectAt(img->Pos));
        }
    });
}

void ThtmlTable::ShiftX(int Dx)
{
    // The table's left edge and the contents of its cells have to move by the same amount. The
    // false returned to VisitCells means "go on", so the caption and every cell are reached.
    PaintLeft = AddCoordinates(PaintLeft, Dx);
    VisitCells([Dx](TCellObj &C) {
        C.Content->ShiftX(Dx);
        return false;
    });
}

void ThtmlTable::DefaultsChanged()
{
    // A change of font size alters heights and widths without starting a new pass, so the table's
    // kept measures are marked as belonging to none.
    m_rangePass = m_heightsPass = -1;
    VisitCells([](TCellObj &C) {
        for (auto &s : C.Content->Sections)
            s->DefaultsChanged();
        return false;
    });
}

} // namespace renderer
