#pragma once
// Reading a block of a grid's cells and the protection marks of the figure screens' row grids:
// a protected row is all red (colour number 255) and holds "255" in its mark column; a released
// row is pale yellow with an empty mark. The take-off sheets store the protection as the
// record's colour; the figure screens show and set it with these.
#include <QString>

namespace ui {
class Grid;
}

namespace estimator::takeoff::screens {

// The texts of the block's cells, row by row and left to right, run together, with CR LF after
// each row (the last too); an empty cell adds nothing.
QString Get_BlockText(const ui::Grid& grid, int firstCol, int firstRow, int cols, int rows);

// "cmdProtect" puts "255" into the mark column of `row`, "cmdRelease" empties it; "cmdAllProtect"
// and "cmdAllRelease" do so for every row. Any other command changes nothing.
void Cell_Protect(ui::Grid& grid, const QString& command, int markCol, int row);

// "cmdProtect" / "cmdRelease" on the rows of the selected block: each row all red or all pale
// yellow, then its mark as Cell_Protect sets it; nothing without a selection. Any other command
// (a stored protected row being shown) colours `row` red and leaves its mark alone.
void Sel_Protect(ui::Grid& grid, const QString& command, int markCol, int row);

}  // namespace estimator::takeoff::screens
