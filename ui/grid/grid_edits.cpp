/*
 * Edit commands that work from the grid's selections, with copying and clearing falling back to
 * the active cell when there are none. A selection may mark whole rows or columns with -1, so the
 * functions that compare one with the active cell first turn it into real row and column numbers
 * through spanned.
 */
#include "ui/grid/grid_edits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <vector>

#include "ui/grid/clipboard_text.h"
#include "ui/grid/grid.h"

namespace ui {

std::pair<int, int> selectedWholeRows(const Grid& grid) {
  int first = 0, last = 0;
  for (const Block& b : grid.selections()) {
    if (!b.wholeRows() || b.top < 1) return {0, 0};
    // A first of 0 means no block has been taken yet. Separate selections are joined into one
    // span, the rows between them included: rows 2-3 and 7-8 give (2, 7).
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

namespace {

// A block's first and last rows and columns, the spans of whole rows or columns filled in.
Block spanned(const Grid& grid, Block b) {
  // One end at -1 is enough to open the whole axis. The swaps come after this, so a block given
  // bottom to top also compares properly.
  if (b.top == -1 || b.bottom == -1) b.top = 1, b.bottom = grid.rowCount();
  if (b.left == -1 || b.right == -1) b.left = 1, b.right = grid.columnCount();
  if (b.top > b.bottom) std::swap(b.top, b.bottom);
  if (b.left > b.right) std::swap(b.left, b.right);
  return b;
}

}  // namespace

bool activeCellPicked(const Grid& grid) {
  const Cell at = grid.activeCell();
  if (!at.valid()) return false;
  for (const Block& b : grid.selections()) {
    const Block s = spanned(grid, b);
    // Goes on instead of returning, because a later selection may still cover the cell.
    if (s == Block::cell(at.row, at.col)) continue;  // the active cell alone, as a click leaves it
    if (s.top <= at.row && at.row <= s.bottom && s.left <= at.col && at.col <= s.right) return true;
  }
  return false;
}

bool pasteWordAsTyped(Grid& grid) {
  const Cell at = grid.activeCell();
  if (!at.valid()) return false;
  // With no selection at all the loop has nothing to refuse, and the active cell counts as
  // standing alone.
  for (const Block& b : grid.selections())
    if (spanned(grid, b) != Block::cell(at.row, at.col)) return false;
  const std::vector<QStringList> rows = fromClipboardText(QGuiApplication::clipboard()->text());
  if (rows.size() != 1 || rows.front().size() != 1) return false;
  // Control characters are no keys of a value (a tab or a line end would move on).
  QString word;
  for (const QChar c : rows.front().front())
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F) word += c;
  // A text made up only of control characters ends here, before the grid has been touched.
  if (word.isEmpty()) return false;
  grid.typeWord(word);
  grid.commitEditor();
  return true;
}

}  // namespace ui
