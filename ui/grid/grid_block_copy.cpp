/*
 * Works in two passes: the source, clipped to the grid, is read into local vectors, and only then
 * are styles set cell by cell and the texts handed over in one setBlock call. Redrawing is held
 * off for the whole writing pass.
 */
#include "ui/grid/grid_block_copy.h"

#include <algorithm>
#include <vector>

#include "ui/grid/grid.h"

namespace ui {

void copyBlock(Grid& g, const Block& from, int toTop, int toLeft) {
  const int top = std::max(1, from.top), left = std::max(1, from.left);
  const int bottom = std::min(g.rowCount(), from.bottom), right = std::min(g.columnCount(), from.right);
  if (top > bottom || left > right) return;
  // Read everything first, so that a target overlapping its source gets the source as it was.
  const std::vector<QStringList> texts = g.blockTexts(Block{top, left, bottom, right});
  std::vector<std::vector<CellStyle>> styles;
  for (int r = top; r <= bottom; ++r) {
    std::vector<CellStyle> line;
    for (int c = left; c <= right; ++c) line.push_back(g.style(r, c));
    styles.push_back(std::move(line));
  }
  // Measured from the clipped corner, not from the one passed in, so that styles land where
  // setBlock puts the texts: with from.top 0 and toTop 5, top is 1, the shift is 4 and row 1 goes
  // to row 5.
  const int rowShift = toTop - top, colShift = toLeft - left;
  Grid::RedrawOff off(g);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      const int tr = r + rowShift, tc = c + colShift;
      if (tr < 1 || tc < 1 || tr > g.rowCount() || tc > g.columnCount()) continue;
      g.setStyle(Block::cell(tr, tc), styles[std::size_t(r - top)][std::size_t(c - left)]);
    }
  g.setBlock(toTop, toLeft, texts);
}

}  // namespace ui
