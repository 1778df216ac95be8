#pragma once

// The table editor's design, without a window: a fixed grid of 12 columns by
// 40 rows of cell records, 40 row records and the table-wide attributes,
// with the operations the editor runs on it (adding and removing the last
// column or row, selecting, merging) and the reader and writer of the TABLE
// markup.
//
// A real cell has ColSpan and RowSpan of 1 or more and is drawn (Shape set);
// a position covered by another cell's span has spans 0 and is not drawn;
// SpanUnused and SpanReleased mark free positions (never used since the
// editor opened, or released when their column or row went).

#include "dialogs/page/Reprise.h"
#include "dialogs/structure/ReadTag.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

using TColor = QColor;

namespace tablegrid {
constexpr int MaxCols = 12;
constexpr int MaxRows = 40;
constexpr qint8 SpanCovered = 0;
constexpr qint8 SpanUnused = -10;   // 246 as a byte
constexpr qint8 SpanReleased = -1;  // 255 as a byte
} // namespace tablegrid

struct TableCell
{
    quint8 Kind = 2;    // 1 header cell (TH), 2 data cell (TD)
    quint8 Align = 0;   // 0 none, 1 left, 2 center, 3 right
    quint8 VAlign = 0;  // 0 none, 1 top, 2 bottom, 3 baseline
    quint8 NoWrap = 0;  // 1 NOWRAP
    TColor BorderColor = clNone;
    TColor BgColor = clNone;
    QString Background;
    quint8 Selected = 0;
    qint32 Height = 0;  // 0 none
    quint8 HeightPercent = 0;
    qint32 Width = 0;   // 0 none
    quint8 WidthPercent = 0;
    qint8 ColSpan = tablegrid::SpanUnused;
    qint8 RowSpan = tablegrid::SpanUnused;
    QStringList Content; // one item per line
    bool Shape = false;  // drawn: a real cell
    QString Extra;       // attributes the grid does not model, as written
    TReadTag Read;       // the modelled attributes as read
    QStringList Before;  // what stood in the row before the cell (a comment, a FORM tag), each as written

    bool IsReal() const { return ColSpan >= 1 && RowSpan >= 1; }
    // Whether the cell is as a new one: a free position never used, with
    // nothing set.
    bool IsNew() const;
    // Align, VAlign, Kind, colours, Background, Extra, Read and Before back
    // to a new cell's.
    void ResetAttributes();
};

struct TableRow
{
    quint8 Align = 0;  // 0 none, 1 center, 2 right
    quint8 VAlign = 0; // 0 none, 1 top, 2 bottom, 3 baseline
    TColor BorderColor = clNone;
    TColor BgColor = clNone;
    QString Extra;
    TReadTag Read;
    // What stood at the table's own level before the row (row groups, column
    // groups, comments, text) and in the row after its last cell, each
    // piece as written.
    QStringList Before;
    QStringList After;
};

// The table-wide attributes: the fields of the editor and the values of its
// properties panel.
struct TTableFields
{
    QString CaptionText;
    quint8 CaptionExtensions = 0; // 0 ALIGN top/bottom; 1 ALIGN left/right with VALIGN
    quint8 CaptionAlign = 0;
    quint8 CaptionVAlign = 0;
    quint8 TableVAlign = 0;       // as TableRow::VAlign
    quint8 TableFrame = 0;        // 0 none, 1 void, 2 above, 3 below, 4 hsides, 5 lhs, 6 rhs, 7 vsides, 8 box
    quint8 TableRules = 0;        // 0 none given, 1 none, 2 groups, 3 rows, 4 cols
    QString TableBackground;
    TColor TableBgColor = clNone;
    TColor TableBorderColor = clNone;
    // The properties panel.
    QString Width;                // empty: none
    bool WidthPercent = true;
    QString Height;
    bool HeightPercent = true;
    QString Border = QStringLiteral("0");
    QString CellPadding = QStringLiteral("1");
    QString CellSpacing = QStringLiteral("2");
    bool AlignRight = false;      // the second alignment choice
    QString Extra;                // the TABLE tag's other attributes, as written
    TReadTag TableRead;           // the TABLE tag's modelled attributes as read
    QString CaptionExtra;         // the CAPTION tag's other attributes, as written
    TReadTag CaptionRead;
    // The caption stood after rows or other parts of the table: an empty
    // piece among the pieces kept between the rows marks its place.
    bool CaptionInPlace = false;
};

// The selection rectangle; MinCol 100 means nothing is selected.
struct TSelectionRect
{
    int MinCol = 100;
    int MinRow = 100;
    int MaxCol = -1;
    int MaxRow = -1;
    bool IsEmpty() const { return MinCol == 100 || MaxCol < 0; }
};

class TTableGrid
{
public:
    TTableGrid();

    TableCell &Cell(int Col, int Row)
    {
        m_usedCols = std::max(m_usedCols, Col + 1);
        m_usedRows = std::max(m_usedRows, Row + 1);
        return m_cells[size_t(Col)][size_t(Row)];
    }
    const TableCell &Cell(int Col, int Row) const { return m_cells[size_t(Col)][size_t(Row)]; }
    TableRow &Row(int R)
    {
        m_usedRows = std::max(m_usedRows, R + 1);
        return m_rows[size_t(R)];
    }
    const TableRow &Row(int R) const { return m_rows[size_t(R)]; }

    int ColCount = 0;
    int RowCount = 0;
    // What stood after the last row, before the table's end tag (the end of
    // a row group, a comment), each piece as written.
    QStringList Tail;

    // Every position free (unused), nothing drawn, counts 0: as a new grid.
    void Clear();
    // Every position outside ColCount x RowCount as a new one.
    void ClearOutside();
    // Every real cell released (the window closes, or everything is erased).
    void Release();
    // Cell (0,0) alone: a 1 x 1 table.
    void CreateFirstCell();
    // A new 2 x 2 table of empty data cells.
    void NewTable();

    // Makes the column count N + 1: adds column N, or removes the last one.
    void AddColonne(int N);
    // Makes the row count N + 1 likewise.
    void AddRangee(int N);

    // Marks the positions below spanning cells as covered, drops covered
    // positions' cells and clears the selection.
    void RefreshCells();

    // Selecting: a click on a cell (per the editor's rule: an unselected cell
    // joins the selection, a selected one clears it), then every real cell in
    // the selection's rectangle is selected.
    void ClickCell(int Col, int Row);
    void ClearSelection();
    // Selects the cells of the rectangle between two positions (grown as
    // a click's), and nothing else.
    void SelectRange(int Col1, int Row1, int Col2, int Row2);
    int SelectedCount() const;
    // The rectangle around the selected cells, grown until no real cell
    // crosses its edge.
    TSelectionRect GetSelectionRect() const;
    // Whether Rect is one whole row.
    bool IsWholeRow(const TSelectionRect &Rect) const;
    // Merges the selection into its top-left cell, the other cells' text
    // appended to it in reading order; 0, or the message number (60) when
    // fewer than two cells are selected.
    int Merge();

    // The real cell covering (Col, Row), as (col, row) in Owner; false when
    // the position has none.
    bool OwnerOf(int Col, int Row, int &OwnerCol, int &OwnerRow) const;

    // What the editor shows of a cell.
    QString CellHint(int Col, int Row) const;
    TColor FillColor(int Col, int Row, const TTableFields &Fields) const;
    TColor OutlineColor(int Col, int Row, const TTableFields &Fields, bool NoBorder) const;

    // Every position of the table covered by exactly one real cell, every
    // drawn position real, nothing outside ColCount x RowCount drawn or
    // covered. An empty string when they hold, else what went wrong.
    QString CheckInvariants() const;
    // The grid as text, one line per real cell (for comparing grids).
    QString Dump() const;

private:
    // Selects every real cell inside the rectangle around the selection.
    void FillSelectionRect();
    void NewCellAt(int Col, int Row);
    void DropCell(int Col, int Row);

    std::array<std::array<TableCell, tablegrid::MaxRows>, tablegrid::MaxCols> m_cells;
    std::array<TableRow, tablegrid::MaxRows> m_rows;
    // Every position outside the first m_usedCols x m_usedRows is as a new
    // cell, and every row record from m_usedRows on as a new one: they are
    // changed only through Cell() and Row(), which grow these,
    // so that the work on the whole grid (clearing, releasing, refreshing)
    // stays within the part a table used. Most tables use a small part of
    // the 480 positions.
    int m_usedCols = 0;
    int m_usedRows = 0;
};

// What reading a table gives besides the grid.
struct TTableReadResult
{
    bool Ok = true;
    int Message = 0;        // 58, 59 or 90 when reading gave up
    bool Corrected = false; // something was cut or dropped: message 108
};

// Reads the TABLE element in Text into Grid and Fields. When reading gives
// up, Grid and Fields hold whatever was read so far; the editor then starts
// a new table.
TTableReadResult ReadTable(const QString &Text, TTableGrid &Grid, TTableFields &Fields);

// Cell content as the grid keeps it: lines split at LF, CR LF or a CR
// alone, blank leading and trailing lines removed. A TAB stays a TAB (text
// in a PRE keeps its layout); the cell's hint shows it as 16 blanks.
QStringList CellLines(const QString &Text);

// The markup of the table, in the pieces the editor inserts one after the
// other: the start tag, the caption, each row's start tag, each cell (its
// start tag with its text, then its end tag), each row's end tag, the end
// tag.
QStringList WriteTable(const TTableGrid &Grid, const TTableFields &Fields);

// "#RRGGBB".
QString TableColorText(const TColor &Color);

// The texts the writer gives the modelled attributes of each tag.
TAttributeTexts TableAttributeTexts(const TTableFields &Fields);
TAttributeTexts CaptionAttributeTexts(const TTableFields &Fields);
TAttributeTexts RowAttributeTexts(const TableRow &Row);
TAttributeTexts CellAttributeTexts(const TableCell &Cell);

