#pragma once
// The steps the row editors' edit commands share on a grid's selection: the whole rows
// selected, the selection (or, with none, the active cell) copied or cleared, and the blocks a
// sheet's rules read as its selection.
#include <utility>
#include <vector>

#include "ui/grid/grid_types.h"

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

// The blocks picked, as a sheet's rules read its selection ("the rows of the selected block",
// "the active cell lies in no selection"): every selection but the active cell alone, which a
// plain click leaves selected where the arrow keys leave nothing, so that a cell reached either
// way stands alike. Where nothing else is selected, the active cell alone is what a command acts on.
std::vector<Block> pickedBlocks(const Grid& grid);
// Whether the active cell lies in one of the blocks picked.
bool activeCellPicked(const Grid& grid);

}  // namespace ui
