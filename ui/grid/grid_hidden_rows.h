#pragma once
// Hidden rows of a grid: a hidden row keeps its texts and styles and its number, it is only out
// of sight, in the scrolling and the frozen part alike.
namespace ui {

class Grid;

void setRowHidden(Grid& grid, int row, bool hidden);
bool isRowHidden(const Grid& grid, int row);
// The rows in sight, counted from the top.
int visibleRowCount(const Grid& grid);

}  // namespace ui
