// Tables: painting cells, borders and backgrounds, and the questions of
// points, characters, search and selection, answered by the cell concerned.

#include "renderer/HtmlSections.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace renderer {

// Corners go to the second pen: the bottom and right lines are drawn last and overwrite the
// bottom-left and top-right pixels. Both ends of each line are inclusive, so the frame lies on the
// outermost pixels of R.
void ThtmlTable::PaintFrame(QPainter &Canvas, const QRect &R, bool Raised) const
{
    // A background tile rules out the fixed grey on screen, because the white colour is then not
    // what shows behind the frame.
    const bool silver = Document->ForPrinting
                        || (Document->BackColor == QColor(Qt::white) && Document->BackgroundTile.isNull());
    const QColor light = silver ? QColor(192, 192, 192) : ButtonHighlightColor();
    const QColor dark = ButtonShadowColor();
    const QColor topLeft = Raised ? light : dark;
    const QColor bottomRight = Raised ? dark : light;
    const int l = R.left(), t = R.top(), r = R.right(), b = R.bottom();
    Canvas.setPen(topLeft);
    Canvas.drawLine(l, t, r, t);
    Canvas.drawLine(l, t, l, b);
    Canvas.setPen(bottomRight);
    Canvas.drawLine(l, b, r, b);
    Canvas.drawLine(r, t, r, b);
}

int ThtmlTable::PaintAt(QPainter &Canvas, const QRect &ClipRect, IndentManager &, int X, int Y)
{
    // Kept for HotSpotAt and CharIndexAt, which receive Y relative to the table and add Top before
    // asking a cell.
    Top = Y;
    // Every path returns this same value, so what follows the table keeps its place whether or not
    // the table was painted.
    const int next = AddCoordinates(Y, FlowHeight);
    const qint64 yw = qint64(Y) - Document->ScrollTop;
    if (yw >= ClipRect.bottom() + 1 || yw + PaintHeight <= ClipRect.top())
        return next;
    // A laid-out table has one more entry than rows, the last being the bottom of the rows; the
    // loop below indexes m_rowTops on that assumption.
    if (m_rowTops.size() != Rows.size() + 1) // not laid out since it was read
        return next;
    if (Document->ForPrinting) {
        // a table shorter than a page met in the page's lower half goes whole
        // to the next page
        const qint64 middle = ClipRect.top() + ClipRect.height() / 2;
        // With a clip from 0 to 999, PageEnd 1000 and a table 500 high at 600, the table would end
        // at 1100, so PageEnd drops to 600 and nothing is painted. A table as high as the clip or
        // higher is split instead, since waiting would never make it fit.
        if (yw > middle && yw + PaintHeight > Document->PageEnd && PaintHeight < ClipRect.height()) {
            Document->PageEnd = int(std::min<qint64>(Document->PageEnd, yw));
            return next;
        }
        if (yw >= Document->PageEnd)
            return next;
    }
    // CellAt and CellsBeside measure columns from PaintLeft, so hit tests answer for the position
    // of the last painting that got this far.
    PaintLeft = AddCoordinates(X, BodyIndent);
    PaintTop = Y;
    int y = Y;
    if (CaptionOnTop) {
        Caption->Content->PaintAt(Canvas, ClipRect, ClipRect.width(), AddCoordinates(X, Indent), Y);
        y = AddCoordinates(y, CaptionHeight);
    }
    const int rowsTop = y;
    Canvas.save();
    // The rows' band, its corners held within the page's bounds as the
    // cells' are (a table as wide as a page may be can start near its edge).
    const int rowsTopW = ClampCoordinate(qint64(rowsTop) - Document->ScrollTop);
    // QRect takes its second point as inclusive, hence the -1 on both sizes.
    const QRect rowsRect(QPoint(PaintLeft, rowsTopW), QPoint(AddCoordinates(PaintLeft, qint64(TableWidth) - 1),
                                                             AddCoordinates(rowsTopW, qint64(BodyHeight) - 1)));
    // Starts as the whole visible band and loses the box of each painted cell; what is left over
    // is the spacing and the empty slots, filled with BorderColor at the end.
    QRegion borderRegion;
    if (HasBorderColor)
        borderRegion = QRegion(rowsRect.intersected(ClipRect));
    const int scroll = Document->ScrollTop;
    for (int r = 0; r < int(Rows.size()); ++r) {
        const TCellList &row = *Rows[size_t(r)];
        const int rowY = AddCoordinates(rowsTop, m_rowTops[size_t(r)]);
        const qint64 rowW = qint64(rowY) - scroll;
        // RowReach can exceed the row's own height, so a row that has scrolled off the top is
        // still visited while a cell of it extends into view.
        const int reach = std::max(row.RowHeight, row.RowReach) + CellSpacing;
        if (rowW >= ClipRect.bottom() + 1 || rowW + reach <= ClipRect.top())
            continue;
        if (Document->ForPrinting && rowW >= Document->PageEnd)
            continue;
        qint64 left = PaintLeft;
        for (int c = 0; c < int(row.Cells.size()); ++c) {
            TCellObj *cell = row.Cells[size_t(c)].Cell.get();
            if (cell) {
                const int x = ClampCoordinate(left);
                // The cast loses nothing: rows far outside the clip were skipped above. The
                // painter's own drawing uses this scrolled value, while the cell content gets the
                // unscrolled rowY.
                const int top = int(rowW);
                // SpanWidth and SpanHeight include the leading spacing. With x 10, CellSpacing 2
                // and SpanWidth 50 the box covers pixels 12 to 60, and a neighbour starting at 60
                // has its box from 62.
                const QRect box(QPoint(AddCoordinates(x, CellSpacing), AddCoordinates(top, CellSpacing)),
                                QPoint(AddCoordinates(x, cell->SpanWidth), AddCoordinates(top, cell->SpanHeight)));
                if (cell->HasCellColor)
                    Canvas.fillRect(box, cell->CellColor);
                cell->Content->PaintAt(Canvas, ClipRect, ClipRect.width(),
                                       AddCoordinates(x, qint64(CellSpacing) + CellPadding),
                                       AddCoordinates(rowY, qint64(CellSpacing) + CellPadding + cell->ContentShift));
                // Drawn after background and content so that neither covers it; cells look sunken,
                // the table's outer frame raised.
                if (Border)
                    PaintFrame(Canvas, box, false);
                if (HasBorderColor)
                    borderRegion -= QRegion(Border ? box.adjusted(0, 0, 1, 1) : box);
            }
            // Advances for empty slots too, otherwise the cells after a slot without a cell would
            // slide left out of their columns.
            if (c <= MaxColumns)
                left += ColumnWidths[size_t(c)];
        }
    }
    if (HasBorderColor && !borderRegion.isEmpty()) {
        // The clip limits the fill of the full band to the leftover region. It is switched off
        // again because the outer frame's right and bottom lines lie one pixel outside rowsRect.
        Canvas.setClipRegion(borderRegion);
        Canvas.fillRect(rowsRect, BorderColor);
        Canvas.setClipping(false);
    }
    if (Border)
        PaintFrame(Canvas,
                   QRect(QPoint(PaintLeft, rowsTopW),
                         QPoint(AddCoordinates(PaintLeft, TableWidth), AddCoordinates(rowsTopW, BodyHeight))),
                   true);
    // Gives back the caller's clip and pen before a caption below the rows is painted.
    Canvas.restore();
    if (!CaptionOnTop)
        Caption->Content->PaintAt(Canvas, ClipRect, ClipRect.width(), AddCoordinates(X, Indent),
                                  AddCoordinates(rowsTop, BodyHeight));
    return next;
}

// Y counts from the top of the rows, without the caption, while X is in the same coordinates as
// PaintLeft. RowTop is written only when a cell is returned.
TCellObj *ThtmlTable::CellAt(int X, int Y, int &RowTop, bool Nearest) const
{
    const int rowCount = int(Rows.size());
    // With row tops 0, 20, 50 and 90, a Y of 20 or 49 falls in row 1, and 90 is already below the
    // table.
    if (rowCount == 0 || int(m_rowTops.size()) != rowCount + 1 || Y < 0 || Y >= m_rowTops.back())
        return nullptr;
    // the row holding Y; a cell reaching it from a row above is looked for upwards
    const int r = int(std::upper_bound(m_rowTops.begin(), m_rowTops.end() - 1, Y) - m_rowTops.begin()) - 1;
    if (r < 0)
        return nullptr;
    // Nearest: a point between the cells (or past the last) belongs to the
    // cell on its left, one left of the first cell to that cell
    const TCellObj *nearest = nullptr;
    qint64 nearestLeft = 0;
    // No cell spans more than m_maxRowSpan rows, so with a span of 3 and row 5 only rows 5, 4 and
    // 3 can hold the point.
    for (int k = r; k >= 0 && r - k < m_maxRowSpan; --k) {
        const TCellList &row = *Rows[size_t(k)];
        qint64 x = PaintLeft;
        for (int c = 0; c < int(row.Cells.size()) && c <= MaxColumns; ++c) {
            const TCellObj *cell = row.Cells[size_t(c)].Cell.get();
            if (cell) {
                const int top = m_rowTops[size_t(k)];
                if (Y < qint64(top) + cell->SpanHeight) {
                    if (X >= x && X < x + cell->SpanWidth) {
                        RowTop = top;
                        return const_cast<TCellObj *>(cell);
                    }
                    // For X 100 and cells starting at 20, 80 and 130, the one at 80 wins: the
                    // closest start not beyond X. If all start right of X, the leftmost wins. Ties
                    // keep the cell found first, from the lower row.
                    const bool better = !nearest || (x <= X ? (nearestLeft > X || x > nearestLeft) : (nearestLeft > X && x < nearestLeft));
                    if (Nearest && better) {
                        nearest = cell;
                        nearestLeft = x;
                        RowTop = top;
                    }
                }
            }
            x += ColumnWidths[size_t(c)];
        }
    }
    return const_cast<TCellObj *>(nearest);
}

// Returns all cells reaching the height Y, nearest first, with the cell under X at distance 0. Y
// counts from the top of the rows, as in CellAt.
std::vector<TCellObj *> ThtmlTable::CellsBeside(int X, int Y) const
{
    std::vector<std::pair<qint64, TCellObj *>> found;
    const int rowCount = int(Rows.size());
    if (rowCount == 0 || int(m_rowTops.size()) != rowCount + 1 || Y < 0 || Y >= m_rowTops.back())
        return {};
    const int r = int(std::upper_bound(m_rowTops.begin(), m_rowTops.end() - 1, Y) - m_rowTops.begin()) - 1;
    for (int k = r; k >= 0 && r - k < m_maxRowSpan; --k) {
        const TCellList &row = *Rows[size_t(k)];
        qint64 x = PaintLeft;
        for (int c = 0; c < int(row.Cells.size()) && c <= MaxColumns; ++c) {
            TCellObj *cell = row.Cells[size_t(c)].Cell.get();
            if (cell && Y < qint64(m_rowTops[size_t(k)]) + cell->SpanHeight) {
                const qint64 right = x + cell->SpanWidth;
                // Distances count alike on both sides: for a cell covering 20 to 69, both 19 and
                // 70 are 1 away.
                found.emplace_back(X < x ? x - X : X >= right ? X - right + 1 : 0, cell);
            }
            x += ColumnWidths[size_t(c)];
        }
    }
    // Stable, so cells equally far away stay in the order found, the row holding Y before those
    // above it.
    std::stable_sort(found.begin(), found.end(), [](const auto &A, const auto &B) { return A.first < B.first; });
    std::vector<TCellObj *> cells;
    for (const auto &f : found)
        cells.push_back(f.second);
    return cells;
}

bool ThtmlTable::HotSpotAt(int X, int Y, TUrlTarget &UrlTarget)
{
    // What is painted may be higher than the space the table takes in the flow, so the larger
    // height bounds the test.
    if (Y < 0 || Y >= std::max(FlowHeight, PaintHeight))
        return false;
    const int rowsTop = CaptionOnTop ? CaptionHeight : 0;
    const bool inCaption = CaptionOnTop ? Y < CaptionHeight : Y >= BodyHeight;
    if (inCaption)
        return Caption->Content->HotSpotAt(X, Top + Y, UrlTarget);
    int rowTop = 0;
    TCellObj *cell = X >= PaintLeft && X < PaintLeft + TableWidth ? CellAt(X, Y - rowsTop, rowTop, false) : nullptr;
    if (cell && cell->Content->HotSpotAt(X, Top + Y, UrlTarget))
        return true;
    // what a cell's text shows across its neighbours' columns answers there
    for (TCellObj *other : CellsBeside(X, Y - rowsTop))
        if (other != cell && other->Content->HotSpotAt(X, Top + Y, UrlTarget))
            return true;
    return false;
}

int ThtmlTable::CharIndexAt(int X, int Y, int &CaretX, int &LineTop, int &LineHeight)
{
    if (Y < 0 || Y >= std::max(FlowHeight, PaintHeight))
        return -1;
    const int rowsTop = CaptionOnTop ? CaptionHeight : 0;
    const bool inCaption = CaptionOnTop ? Y < CaptionHeight : Y >= BodyHeight;
    int r = -1;
    if (inCaption) {
        r = Caption->Content->CharIndexAt(X, Top + Y, CaretX, LineTop, LineHeight);
    } else {
        // between the cells the nearest one answers, so that a drag
        // through the table selects on
        int rowTop = 0;
        TCellObj *cell = CellAt(X, Y - rowsTop, rowTop, true);
        if (!cell)
            return -1;
        r = cell->Content->CharIndexAt(X, Top + Y, CaretX, LineTop, LineHeight);
        // A cell's text can reach across its neighbours' columns (a word
        // or a floating table wider than the cell pushes it there): where
        // the cell under the point has nothing, the nearest one that has
        // text at that row answers.
        if (r < 0)
            for (TCellObj *other : CellsBeside(X, Y - rowsTop))
                if (other != cell && (r = other->Content->CharIndexAt(X, Top + Y, CaretX, LineTop, LineHeight)) >= 0)
                    break;
    }
    // The content answers in document coordinates, since it was asked with Top added; the caller
    // gets the line relative to the table, like the Y it passed.
    if (r >= 0)
        LineTop -= Top;
    return r;
}

int ThtmlTable::SearchText(int From, const QString &Text, bool MatchCase)
{
    int found = -1;
    VisitCells([&](TCellObj &C) {
        // Cells ending at or before From are passed over: one with characters 40 to 49 is skipped
        // for From 50 but searched for 49. Returning false moves on to the next cell, true ends
        // the visit.
        if (C.Content->CharCount > 0 && C.Content->FirstChar + C.Content->CharCount <= From)
            return false;
        found = C.Content->SearchText(From, Text, MatchCase);
        return found >= 0;
    });
    return found;
}

bool ThtmlTable::CaretPoint(int Index, int &X, int &Y)
{
    if (CharCount <= 0 || Index < FirstChar || Index >= FirstChar + CharCount)
        return false;
    return VisitCells([&](TCellObj &C) {
        if (Index < C.Content->FirstChar || Index >= C.Content->FirstChar + C.Content->CharCount)
            return false;
        return C.Content->CaretPoint(Index, X, Y);
    });
}

void ThtmlTable::CollectSelection(SelTextCount &Counter)
{
    const int from = Document->SelFrom, to = Document->SelTo;
    VisitCells([&](TCellObj &C) {
        // Ending the visit here relies on cells being visited in rising character order; SelTo
        // itself is not part of the selection.
        if (C.Content->FirstChar >= to)
            return true;
        if (C.Content->CharCount > 0 && C.Content->FirstChar + C.Content->CharCount > from)
            C.Content->CollectSelection(Counter);
        return false;
    });
}

} // namespace renderer
