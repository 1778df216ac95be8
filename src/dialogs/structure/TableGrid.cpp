/*
 * Keeps the grid of an HTML table under edit consistent while cells are created, freed, covered by
 * spans, selected, merged and coloured. Operations tell drawn cells from covered or free positions
 * by Shape and the two spans, and use OwnerOf to get from a covered position to the cell that
 * holds it. The resizing calls ignore a table whose counts are 0, so CreateFirstCell has to come
 * before them. A selection is turned into a rectangle no cell crosses, and Merge relies on that to
 * fold it into one cell. Clearing and refreshing stay within the used extent, which the mutable
 * Cell() and Row() grow.
 */
#include "dialogs/structure/TableGrid.h"

#include "platform/StringTable.h"

using namespace tablegrid;

// Leaves the spans, Shape, Selected and Content as they are; callers set those themselves.
void TableCell::ResetAttributes()
{
    Kind = 2;
    Align = 0;
    VAlign = 0;
    NoWrap = 0;
    BorderColor = clNone;
    BgColor = clNone;
    Background.clear();
    Height = 0;
    HeightPercent = 0;
    Width = 0;
    WidthPercent = 0;
    Extra.clear();
    Read = TReadTag();
    Before.clear();
}

// Compares each field with its default. A field added to TableCell has to be tested here too:
// Clear and ClearOutside skip a cell for which this is true, so a value missed here would outlive
// the table. A released cell has spans of -1 and does not count as new.
bool TableCell::IsNew() const
{
    return ColSpan == SpanUnused && RowSpan == SpanUnused && !Shape && Selected == 0 && Kind == 2 && Align == 0 && VAlign == 0
           && NoWrap == 0 && Height == 0 && HeightPercent == 0 && Width == 0 && WidthPercent == 0 && Content.isEmpty()
           && Before.isEmpty() && Extra.isEmpty() && Background.isEmpty() && !Read.Valid && Read.Originals.isEmpty()
           && Read.Texts.isEmpty() && BorderColor == clNone && BgColor == clNone;
}

// Its cells and rows are new, its counts 0: it is clear.
TTableGrid::TTableGrid() = default;

void TTableGrid::Clear()
{
    // Most of the 480 positions of a grid are never used: only the others
    // are made new.
    for (int col = 0; col < m_usedCols; ++col) {
        for (int row = 0; row < m_usedRows; ++row) {
            TableCell &c = m_cells[size_t(col)][size_t(row)];
            if (!c.IsNew())
                c = TableCell();
        }
    }
    for (int row = 0; row < m_usedRows; ++row)
        m_rows[size_t(row)] = TableRow();
    // Reset after the loops above, which take their bounds from these two.
    m_usedCols = 0;
    m_usedRows = 0;
    ColCount = 0;
    RowCount = 0;
    Tail = QStringList(); // its storage too
}

// Needed after reading: a ROWSPAN of 40 in row 0 marks positions down to row 39, and if the table
// ends after 3 rows, rows 3 to 39 still hold those marks.
void TTableGrid::ClearOutside()
{
    for (int col = 0; col < m_usedCols; ++col) {
        for (int row = 0; row < m_usedRows; ++row) {
            if (col < ColCount && row < RowCount)
                continue;
            TableCell &c = m_cells[size_t(col)][size_t(row)];
            if (!c.IsNew())
                c = TableCell();
        }
    }
    for (int row = RowCount; row < m_usedRows; ++row)
        m_rows[size_t(row)] = TableRow();
    // Taking the smaller value shrinks the extent but cannot raise it: 40 used rows with RowCount
    // 3 become 3.
    m_usedCols = std::min(m_usedCols, ColCount);
    m_usedRows = std::min(m_usedRows, RowCount);
}

// Frees the drawn cells alone. Covered positions keep their spans of 0, and the counts and row
// records stay, so NewTable follows this with Clear.
void TTableGrid::Release()
{
    for (int col = 0; col < m_usedCols; ++col) {
        for (int row = 0; row < m_usedRows; ++row) {
            TableCell &c = m_cells[size_t(col)][size_t(row)];
            if (!c.Shape)
                continue;
            c.ResetAttributes();
            c.Content.clear();
            c.Selected = 0;
            c.Shape = false;
            c.ColSpan = SpanReleased;
            c.RowSpan = SpanReleased;
        }
    }
}

// Makes a position a drawn, empty data cell. While a table is read, a cell spanning down marks
// positions in rows not added yet; when AddRangee then calls this for them, their spans of 0
// survive, and the reader can still skip them.
void TTableGrid::NewCellAt(int Col, int Row)
{
    TableCell &c = Cell(Col, Row);
    c.Shape = true;
    c.ResetAttributes();
    c.Content.clear();
    c.Selected = 0;
    // A free position becomes a cell; one covered by a span stays covered
    // until the cells are refreshed.
    if (c.ColSpan < 0)
        c.ColSpan = 1;
    if (c.RowSpan < 0)
        c.RowSpan = 1;
}

// Empties a cell without touching its spans. The caller must then mark the position covered or
// released, since a position that is not drawn but has spans of 1 breaks the grid's rules.
void TTableGrid::DropCell(int Col, int Row)
{
    TableCell &c = Cell(Col, Row);
    c.ResetAttributes();
    c.Content.clear();
    c.Selected = 0;
    c.Shape = false;
}

void TTableGrid::CreateFirstCell()
{
    TableCell &c = Cell(0, 0);
    // NewCellAt replaces negative spans and keeps the others, so a former span of 3 at this
    // position would remain. Marking it unused first gives 1 x 1.
    c.ColSpan = SpanUnused;
    c.RowSpan = SpanUnused;
    NewCellAt(0, 0);
    ColCount = 1;
    RowCount = 1;
}

void TTableGrid::NewTable()
{
    Release();
    Clear();
    CreateFirstCell();
    // The arguments are indexes of the last column and row: this adds (1,0), and the next call
    // adds (0,1) and (1,1).
    AddColonne(1);
    AddRangee(1);
}

void TTableGrid::AddColonne(int N)
{
    // An N outside the grid is ignored without a message. N equal to the present last column
    // passes this test but changes nothing below.
    if (N < 0 || N >= MaxCols || ColCount == 0 || RowCount == 0)
        return;
    if (N >= ColCount) {
        // Column N is new (callers go one at a time).
        for (int c = ColCount; c <= N; ++c)
            for (int r = 0; r < RowCount; ++r)
                NewCellAt(c, r);
        ColCount = N + 1;
        return;
    }
    while (ColCount > N + 1 && ColCount > 1) {
        const int last = ColCount - 1;
        for (int r = 0; r < RowCount; ++r) {
            int oc = 0;
            int orow = 0;
            // A cell several rows high loses one column once, not once per row, so it is handled
            // at its top row. In a table of 3 columns, a cell at (1,0) spanning 2 columns and 3
            // rows goes to ColSpan 1 at r = 0 and is left alone at rows 1 and 2.
            if (!OwnerOf(last, r, oc, orow) || orow != r)
                continue;
            TableCell &o = Cell(oc, orow);
            // A cell starting in the last column goes with its content; one reaching in from the
            // left just gets narrower.
            if (oc == last)
                DropCell(oc, orow);
            else
                o.ColSpan = qint8(o.ColSpan - 1);
        }
        // Goes through all 40 rows, since marks can lie below RowCount. Using Cell() also widens
        // the used extent to row 39, so a later Clear finds these released positions.
        for (int r = 0; r < MaxRows; ++r) {
            TableCell &c = Cell(last, r);
            if (c.Shape)
                DropCell(last, r);
            c.ColSpan = SpanReleased;
            c.RowSpan = SpanReleased;
        }
        --ColCount;
    }
}

void TTableGrid::AddRangee(int N)
{
    if (N < 0 || N >= MaxRows || ColCount == 0 || RowCount == 0)
        return;
    if (N >= RowCount) {
        for (int r = RowCount; r <= N; ++r) {
            // The record is made new so that nothing of an earlier row at this index shows up
            // again.
            m_rows[size_t(r)] = TableRow();
            for (int c = 0; c < ColCount; ++c)
                NewCellAt(c, r);
        }
        RowCount = N + 1;
        return;
    }
    while (RowCount > N + 1 && RowCount > 1) {
        const int last = RowCount - 1;
        for (int c = 0; c < ColCount; ++c) {
            int oc = 0;
            int orow = 0;
            // The counterpart of the test in AddColonne: a cell several columns wide is shortened
            // once, at its left column.
            if (!OwnerOf(c, last, oc, orow) || oc != c)
                continue;
            TableCell &o = Cell(oc, orow);
            if (orow == last)
                DropCell(oc, orow);
            else
                o.RowSpan = qint8(o.RowSpan - 1);
        }
        for (int c = 0; c < MaxCols; ++c) {
            TableCell &cell = Cell(c, last);
            if (cell.Shape)
                DropCell(c, last);
            cell.ColSpan = SpanReleased;
            cell.RowSpan = SpanReleased;
        }
        // What opened before the row (a row group) stays for the rows above.
        Tail = m_rows[size_t(last)].Before + Tail;
        // The Before pieces are already in Tail; the row's After pieces and attributes go with it.
        // Removing rows 3 and 2, with Before pieces B and A and a Tail of C, gives B C and then A
        // B C, the order of the markup.
        m_rows[size_t(last)] = TableRow();
        --RowCount;
    }
}

// For a cell at (1,0) spanning 2 x 2, position (2,1) finds nothing in row 1; in row 0, column 1
// fits, as 1 + 2 - 1 reaches column 2 and 0 + 2 - 1 reaches row 1. When nothing fits, OwnerCol and
// OwnerRow keep their former values.
bool TTableGrid::OwnerOf(int Col, int Row, int &OwnerCol, int &OwnerRow) const
{
    // The owner lies up and to the left; the nearest real cell whose span
    // reaches the position.
    for (int r = Row; r >= 0; --r) {
        for (int c = Col; c >= 0; --c) {
            const TableCell &o = Cell(c, r);
            if (o.Shape && o.IsReal() && c + o.ColSpan - 1 >= Col && r + o.RowSpan - 1 >= Row) {
                OwnerCol = c;
                OwnerRow = r;
                return true;
            }
        }
    }
    return false;
}

void TTableGrid::RefreshCells()
{
    // Outside the used part no position is drawn.
    const int usedCols = m_usedCols;
    // Both bounds are copied first, because marking positions below a cell goes through Cell(),
    // which can raise m_usedRows during the loop.
    const int usedRows = m_usedRows;
    for (int c = 0; c < usedCols; ++c) {
        for (int r = 0; r < usedRows; ++r) {
            TableCell &cell = Cell(c, r);
            if (!cell.Shape)
                continue;
            // Rows are visited downwards, so a position marked here is met later in the same pass
            // and, if it is still drawn, dropped by the branch below.
            if (cell.RowSpan > 1)
                for (int k = 1; k < cell.RowSpan && r + k < MaxRows; ++k)
                    Cell(c, r + k).RowSpan = SpanCovered;
            if (cell.ColSpan != 0 && cell.RowSpan != 0) {
                cell.Selected = 0;
            } else {
                // One span of 0 is enough to count as covered. DropCell leaves the spans alone, so
                // both are set to 0 afterwards.
                DropCell(c, r);
                cell.ColSpan = SpanCovered;
                cell.RowSpan = SpanCovered;
            }
        }
    }
}

void TTableGrid::ClearSelection()
{
    for (int c = 0; c < m_usedCols; ++c)
        for (int r = 0; r < m_usedRows; ++r)
            m_cells[size_t(c)][size_t(r)].Selected = 0;
}

// A click on a covered or free position does nothing. In a table of single cells, clicking (0,0)
// and then (2,1) selects all six cells between them.
void TTableGrid::ClickCell(int Col, int Row)
{
    if (Col < 0 || Col >= MaxCols || Row < 0 || Row >= MaxRows || !Cell(Col, Row).Shape)
        return;
    TableCell &cell = Cell(Col, Row);
    // Clears the whole selection, the clicked cell included; the fill that follows then finds an
    // empty rectangle and returns.
    if (cell.Selected)
        ClearSelection();
    else
        cell.Selected = 1;
    FillSelectionRect();
}

void TTableGrid::FillSelectionRect()
{
    const TSelectionRect rect = GetSelectionRect();
    if (rect.IsEmpty())
        return;
    // The rectangle cuts through no real cell, so each drawn cell starting inside it also ends
    // inside it. Covered positions stay unselected.
    for (int c = rect.MinCol; c <= rect.MaxCol; ++c)
        for (int r = rect.MinRow; r <= rect.MaxRow; ++r)
            if (Cell(c, r).Shape)
                Cell(c, r).Selected = 1;
}

void TTableGrid::SelectRange(int Col1, int Row1, int Col2, int Row2)
{
    ClearSelection();
    // The corners may come in any order and lie outside the table: in a table of 3 x 2, (5,1) and
    // (-2,0) give columns 0 to 2 and rows 0 to 1. The table needs at least one column and one row,
    // as std::clamp requires an upper bound not below the lower one.
    const int c1 = std::clamp(std::min(Col1, Col2), 0, ColCount - 1);
    const int c2 = std::clamp(std::max(Col1, Col2), 0, ColCount - 1);
    const int r1 = std::clamp(std::min(Row1, Row2), 0, RowCount - 1);
    const int r2 = std::clamp(std::max(Row1, Row2), 0, RowCount - 1);
    for (int c = c1; c <= c2; ++c) {
        for (int r = r1; r <= r2; ++r) {
            int oc = 0;
            int orow = 0;
            // A covered position selects its owner, even when that cell starts outside the range.
            if (OwnerOf(c, r, oc, orow))
                Cell(oc, orow).Selected = 1;
        }
    }
    FillSelectionRect();
}

int TTableGrid::SelectedCount() const
{
    int n = 0;
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r)
            if (Cell(c, r).Shape && Cell(c, r).Selected)
                ++n;
    return n;
}

TSelectionRect TTableGrid::GetSelectionRect() const
{
    TSelectionRect s;
    for (int c = 0; c < ColCount; ++c) {
        for (int r = 0; r < RowCount; ++r) {
            const TableCell &cell = Cell(c, r);
            if (!cell.Shape || !cell.Selected || !cell.IsReal())
                continue;
            // The starting values of 100 and -1 lie beyond all grid positions, so the first
            // selected cell replaces them.
            s.MinCol = std::min(s.MinCol, c);
            s.MinRow = std::min(s.MinRow, r);
            s.MaxCol = std::max(s.MaxCol, c + cell.ColSpan - 1);
            s.MaxRow = std::max(s.MaxRow, r + cell.RowSpan - 1);
        }
    }
    if (s.IsEmpty())
        return s;
    // Grow until every real cell lies wholly inside or wholly outside.
    bool grown = true;
    // Growing for one cell can make the edge cross another already checked, hence the repeated
    // passes; they end because the rectangle only grows and the table is finite. With (0,0) and a
    // two-row cell (1,0) selected, rows 0 to 1 are taken; a two-row cell at (0,1) reaches row 2,
    // so MaxRow becomes 2.
    while (grown) {
        grown = false;
        for (int c = 0; c < ColCount; ++c) {
            for (int r = 0; r < RowCount; ++r) {
                const TableCell &cell = Cell(c, r);
                if (!cell.Shape || !cell.IsReal())
                    continue;
                const int c2 = c + cell.ColSpan - 1;
                const int r2 = r + cell.RowSpan - 1;
                // Two ranges overlap when each begins no later than the other ends; both
                // directions must overlap.
                const bool meets = c <= s.MaxCol && c2 >= s.MinCol && r <= s.MaxRow && r2 >= s.MinRow;
                if (!meets)
                    continue;
                if (c < s.MinCol || r < s.MinRow || c2 > s.MaxCol || r2 > s.MaxRow) {
                    s.MinCol = std::min(s.MinCol, c);
                    s.MinRow = std::min(s.MinRow, r);
                    s.MaxCol = std::max(s.MaxCol, c2);
                    s.MaxRow = std::max(s.MaxRow, r2);
                    grown = true;
                }
            }
        }
    }
    return s;
}

bool TTableGrid::IsWholeRow(const TSelectionRect &Rect) const
{
    return !Rect.IsEmpty() && Rect.MinCol == 0 && Rect.MaxCol == ColCount - 1 && Rect.MinRow == Rect.MaxRow;
}

int TTableGrid::Merge()
{
    const TSelectionRect s = GetSelectionRect();
    if (s.IsEmpty())
        return 60;
    // Counts drawn cells, so a single cell with a large span is still one and cannot be merged
    // with itself.
    int selected = 0;
    for (int c = s.MinCol; c <= s.MaxCol; ++c)
        for (int r = s.MinRow; r <= s.MaxRow; ++r)
            if (Cell(c, r).Shape && Cell(c, r).Selected)
                ++selected;
    if (selected < 2)
        return 60;
    // A real cell starts at this corner: its owner lies wholly inside the rectangle, so it cannot
    // begin further up or left.
    TableCell &kept = Cell(s.MinCol, s.MinRow);
    // Reading order: row by row, left to right.
    for (int r = s.MinRow; r <= s.MaxRow; ++r) {
        for (int c = s.MinCol; c <= s.MaxCol; ++c) {
            if (c == s.MinCol && r == s.MinRow)
                continue;
            TableCell &cell = Cell(c, r);
            if (!cell.Shape)
                continue;
            // Text and kept pieces are copied before DropCell empties the cell.
            kept.Content += cell.Content;
            kept.Before += cell.Before;
            DropCell(c, r);
            cell.ColSpan = SpanCovered;
            cell.RowSpan = SpanCovered;
        }
    }
    // Columns 1 to 2 and rows 0 to 2 give spans of 2 and 3. The limits of 12 and 40 fit in a
    // qint8.
    kept.ColSpan = qint8(s.MaxCol - s.MinCol + 1);
    kept.RowSpan = qint8(s.MaxRow - s.MinRow + 1);
    kept.Shape = true;
    kept.Selected = 1;
    return 0;
}

QString TTableGrid::CellHint(int Col, int Row) const
{
    const TableCell &cell = Cell(Col, Row);
    QString h = u'(' + QString::number(Col + 1) + u',' + QString::number(Row + 1) + QStringLiteral(")\r\n");
    if (cell.Content.isEmpty())
        return h + platform::LoadStr(808);
    // Shows at most the first 8 lines. Each is copied before its tabs are replaced, so the cell's
    // content keeps them.
    for (qsizetype i = 0; i < cell.Content.size() && i < 8; ++i)
        h += QString(cell.Content.at(i)).replace(u'\t', QString(16, u' ')) + QStringLiteral("\r\n");
    return h;
}

// The first colour that is set wins, in the order selection, cell, row, table, white; an invalid
// colour counts as not set.
TColor TTableGrid::FillColor(int Col, int Row, const TTableFields &Fields) const
{
    const TableCell &cell = Cell(Col, Row);
    if (cell.Selected)
        return QColor(0, 0, 0x80);
    if (cell.BgColor.isValid())
        return cell.BgColor;
    if (m_rows[size_t(Row)].BgColor.isValid())
        return m_rows[size_t(Row)].BgColor;
    if (Fields.TableBgColor.isValid())
        return Fields.TableBgColor;
    return Qt::white;
}

// Follows the same order as FillColor, but the selection has no influence, and NoBorder overrides
// all the colours.
TColor TTableGrid::OutlineColor(int Col, int Row, const TTableFields &Fields, bool NoBorder) const
{
    if (NoBorder)
        return Qt::white;
    const TableCell &cell = Cell(Col, Row);
    if (cell.BorderColor.isValid())
        return cell.BorderColor;
    if (m_rows[size_t(Row)].BorderColor.isValid())
        return m_rows[size_t(Row)].BorderColor;
    if (Fields.TableBorderColor.isValid())
        return Fields.TableBorderColor;
    return Qt::white;
}

QString TTableGrid::CheckInvariants() const
{
    // Counts for each position how many real cells cover it.
    std::array<std::array<int, MaxRows>, MaxCols> owners{};
    // The positions outside the used part are as new ones: free and not
    // drawn.
    for (int c = 0; c < m_usedCols; ++c) {
        for (int r = 0; r < m_usedRows; ++r) {
            const TableCell &cell = Cell(c, r);
            const bool inside = c < ColCount && r < RowCount;
            if (cell.Shape != cell.IsReal())
                return QStringLiteral("(%1,%2) drawn %3 but spans %4,%5").arg(c).arg(r).arg(cell.Shape).arg(cell.ColSpan).arg(cell.RowSpan);
            // Negative spans are allowed out here, since they mark free positions; a span of 0
            // would be a leftover cover mark.
            if (!inside && (cell.Shape || cell.ColSpan == 0 || cell.RowSpan == 0))
                return QStringLiteral("(%1,%2) outside the table is used").arg(c).arg(r);
            if (!cell.Shape)
                continue;
            // Has to come before the counting, whose indexes would otherwise run past the table.
            // In a table of 3 columns, a cell at column 2 with ColSpan 2 fails, as 4 > 3.
            if (c + cell.ColSpan > ColCount || r + cell.RowSpan > RowCount)
                return QStringLiteral("(%1,%2) spans out of the table").arg(c).arg(r);
            for (int i = c; i < c + cell.ColSpan; ++i)
                for (int k = r; k < r + cell.RowSpan; ++k)
                    ++owners[size_t(i)][size_t(k)];
        }
    }
    for (int c = 0; c < ColCount; ++c) {
        for (int r = 0; r < RowCount; ++r) {
            // A count of 0 is a hole in the table; 2 or more means overlapping cells.
            if (owners[size_t(c)][size_t(r)] != 1)
                return QStringLiteral("(%1,%2) has %3 owners").arg(c).arg(r).arg(owners[size_t(c)][size_t(r)]);
            const TableCell &cell = Cell(c, r);
            if (!cell.Shape && (cell.ColSpan != 0 || cell.RowSpan != 0))
                return QStringLiteral("(%1,%2) covered but not marked").arg(c).arg(r);
        }
    }
    return QString();
}

// Values at their usual setting, such as spans of 1, are left out. The selection, the Read data
// and the rows' colours and alignments are not written, so grids differing just in those give the
// same text. Positions count from 0, unlike those in CellHint.
QString TTableGrid::Dump() const
{
    QString d = QStringLiteral("%1x%2\n").arg(ColCount).arg(RowCount);
    for (int r = 0; r < RowCount; ++r) {
        const TableRow &row = m_rows[size_t(r)];
        if (!row.Before.isEmpty() || !row.After.isEmpty() || !row.Extra.isEmpty()) {
            d += QStringLiteral("row%1").arg(r);
            if (!row.Before.isEmpty())
                d += QStringLiteral(" before[") + row.Before.join(u'|') + u']';
            if (!row.Extra.isEmpty())
                d += QStringLiteral(" x[") + row.Extra + u']';
            if (!row.After.isEmpty())
                d += QStringLiteral(" after[") + row.After.join(u'|') + u']';
            d += u'\n';
        }
        for (int c = 0; c < ColCount; ++c) {
            const TableCell &x = Cell(c, r);
            if (!x.Shape)
                continue;
            d += QStringLiteral("(%1,%2)").arg(c).arg(r);
            d += x.Kind == 1 ? QStringLiteral(" TH") : QStringLiteral(" TD");
            if (x.ColSpan != 1)
                d += QStringLiteral(" cs%1").arg(x.ColSpan);
            if (x.RowSpan != 1)
                d += QStringLiteral(" rs%1").arg(x.RowSpan);
            // A header cell's left alignment is written whether it was 0 or 1.
            const int align = (x.Kind == 1 && x.Align == 0) ? 1 : x.Align;
            if (align)
                d += QStringLiteral(" a%1").arg(align);
            if (x.VAlign)
                d += QStringLiteral(" v%1").arg(x.VAlign);
            if (x.NoWrap)
                d += QStringLiteral(" nw");
            if (x.Width)
                d += QStringLiteral(" w%1%2").arg(x.Width).arg(x.WidthPercent ? QStringLiteral("%") : QString());
            if (x.Height)
                d += QStringLiteral(" h%1%2").arg(x.Height).arg(x.HeightPercent ? QStringLiteral("%") : QString());
            if (x.BgColor.isValid())
                d += u' ' + TableColorText(x.BgColor);
            if (x.BorderColor.isValid())
                d += QStringLiteral(" b") + TableColorText(x.BorderColor);
            if (!x.Background.isEmpty())
                d += QStringLiteral(" bg[") + x.Background + u']';
            if (!x.Extra.isEmpty())
                d += QStringLiteral(" x[") + x.Extra + u']';
            if (!x.Before.isEmpty())
                d += QStringLiteral(" before[") + x.Before.join(u'|') + u']';
            if (!x.Content.isEmpty())
                d += QStringLiteral(" {") + x.Content.join(QStringLiteral("|")) + u'}';
            d += u'\n';
        }
    }
    if (!Tail.isEmpty())
        d += QStringLiteral("tail[") + Tail.join(u'|') + QStringLiteral("]\n");
    return d;
}

QString TableColorText(const TColor &Color)
{
    // Each part is padded to two hexadecimal digits: red 255, green 10, blue 0 gives #FF0A00.
    // Transparency is not written.
    return QStringLiteral("#%1%2%3")
        .arg(Color.red(), 2, 16, QLatin1Char('0'))
        .arg(Color.green(), 2, 16, QLatin1Char('0'))
        .arg(Color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}
