#pragma once
// The steps the row editors' edit commands share on a grid's selection: the whole rows
// selected, the selection (or, with none, the active cell) copied or cleared, and whether the
// active cell lies in a selection.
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

// Whether the active cell lies in a selection other than itself alone: a plain click leaves its
// cell selected where the arrow keys leave nothing, and a paste onto a cell reached either way
// takes it as lying in none.
bool activeCellPicked(const Grid& grid);

// A word on the clipboard (one cell's text: no tab, no second line) pasted onto the active cell
// alone goes in as its keys typed there would, the hooks' moves included, and the editor it leaves
// open is committed. False, with nothing done, when the clipboard holds a block or nothing, or a
// selection other than the active cell alone stands.
bool pasteWordAsTyped(Grid& grid);

}  // namespace ui
