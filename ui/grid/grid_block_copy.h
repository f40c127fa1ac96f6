#pragma once
// A block of cells copied onto another place of the same grid: texts and cell formats (kind,
// colours, lock, alignment...) alike, hidden rows and columns included. What would fall beyond
// the grid's edge is dropped.
#include "ui/grid/grid_types.h"

namespace ui {

class Grid;

void copyBlock(Grid& grid, const Block& from, int toTop, int toLeft);

}  // namespace ui
