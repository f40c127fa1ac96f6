#pragma once
// Helpers on grid cells of the coding sheets: padding a cell to its length, right-aligning it,
// finding the row of a sequence number and a free key number.
#include <QString>
#include <vector>

namespace ui {
class Grid;
}

namespace estimator::shell::window_helpers {

// Appends blanks to the cell's text up to the number of characters the cell takes. A cell that
// takes any length is left alone. std::invalid_argument when the text is longer than the cell
// takes.
void Cell_SpacePad(ui::Grid& grid, int row, int col);
// Removes trailing blanks and puts blanks in front up to the cell's length. As Cell_SpacePad for
// cells of any length and texts that are too long.
void Cell_RightAlign(ui::Grid& grid, int row, int col);

// The row of the sequence number chosen in the error list, searched from the last row upwards in
// `col` (rows whose trimmed text is empty are passed over). Both texts are trimmed and padded on
// the left to four characters; mode 1 stops at the first row equal to the number, mode 0 at the
// first row not above it (text comparison). No such row: 1 for modes 0 and 1, 0 for any other
// mode.
int Row_Seek(const ui::Grid& grid, int col, int mode, const QString& chosenNumber);

// The smallest key from 1 to 9999 taken neither by a row of the table (tableKeys) nor by a row
// of the grid (rows 1 to the last with data, trimmed text of `col`); 0 when all are taken.
int Free_KeyNo(const std::vector<int>& tableKeys, const ui::Grid& grid, int col);

}  // namespace estimator::shell::window_helpers
