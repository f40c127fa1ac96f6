#pragma once
// Helpers on the one-character cells of a coding-sheet row.
#include <QString>
#include <QStringList>

namespace ui {
class Grid;
}

namespace estimator::shell::codingsheet {

// Right-justifies a field: the cells' characters that are not spaces (each cell taken as its
// first character, an empty cell as a space), in their order, with the last in the last cell
// and empty cells to their left.
QStringList rightJustified(const QStringList& cells);

// The same on the field of `width` cells from `firstCol` in the grid's active row.
void Cell_RightSet(ui::Grid& grid, int firstCol, int width);

// The character a cell gives a record image: its first character when that is a single-byte
// one, else a blank (an empty cell, a cell of blanks, a full-width character).
QChar imageCharacter(const QString& cellText);

}  // namespace estimator::shell::codingsheet
