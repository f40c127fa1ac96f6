#include "ui/grid/grid_edits.h"

#include <algorithm>
#include <vector>

#include "ui/grid/grid.h"

namespace ui {

std::pair<int, int> selectedWholeRows(const Grid& grid) {
  int first = 0, last = 0;
  for (const Block& b : grid.selections()) {
    if (!b.wholeRows() || b.top < 1) return {0, 0};
    first = first == 0 ? b.top : std::min(first, b.top);
    last = std::max(last, b.bottom);
  }
  return {first, first == 0 ? 0 : last - first + 1};
}

void copySelectedCells(const Grid& grid) {
  const std::vector<Block> blocks = grid.selections();
  const Cell at = grid.activeCell();
  if (!blocks.empty()) grid.copyToClipboard(blocks.front());
  else if (at.valid()) grid.copyToClipboard(Block::cell(at.row, at.col));
}

void clearSelectedCells(Grid& grid) {
  const std::vector<Block> blocks = grid.selections();
  for (const Block& b : blocks) grid.clearText(b);
  const Cell at = grid.activeCell();
  if (blocks.empty() && at.valid()) grid.clearText(Block::cell(at.row, at.col));
}

}  // namespace ui
