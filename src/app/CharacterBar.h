#pragma once

// The special-character bar's characters and what a double click on one
// inserts.

#include <QString>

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

} // namespace app
