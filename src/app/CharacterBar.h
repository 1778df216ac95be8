#pragma once

// The special-character bar's characters, what a double click on one
// inserts, and how a cell of the character grids is drawn.

#include <QString>
#include <QStyledItemDelegate>

namespace app {

// The number of cells of the bar.
constexpr int CharacterBarCells = 96;

// The text of cell Index (0 .. CharacterBarCells - 1).
QString CharacterBarText(int Index);

// The Windows-1252 code a cell's text stands for: the code of its single
// character, 153 for the trade mark cell "tm"; -1 for anything else.
int CharacterBarCode(const QString &CellText);

// What the bar inserts for the character of Windows-1252 code Code: the
// entity name where HTML has one for it, "&#" + code + ";" for the other
// signs of the bar, and an empty text for codes the bar does not offer.
QString CharacterEntity(int Code);

// Draws the cells of the character grids (the bar's and the special
// characters window's): the text centred in the whole cell, clipped rather
// than shortened, with a pixel of room on each side; so the two letters of
// "tm" fit a cell of 19 pixels as the single characters do.
class TCharacterCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    // The room the cell's text needs.
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
};

} // namespace app
