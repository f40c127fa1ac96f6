#pragma once
// The steps the row editors' edit commands share on a grid's selection: the whole rows
// selected, and the selection (or, with none, the active cell) copied or cleared.
#include <utility>

namespace ui {

class Grid;

// The whole rows the selections cover, as (first row, count); (0, 0) when a selection is not of
// whole rows or there is none.
std::pair<int, int> selectedWholeRows(const Grid& grid);
// The first selection onto the clipboard, or the active cell when nothing is selected; nothing
// when there is neither.
void copySelectedCells(const Grid& grid);
// Every selection's texts cleared, or the active cell's when nothing is selected.
void clearSelectedCells(Grid& grid);

}  // namespace ui
