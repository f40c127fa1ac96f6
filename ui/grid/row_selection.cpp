#include "ui/grid/row_selection.h"

#include <algorithm>

#include "ui/grid/grid.h"

namespace ui {

RowSelection::RowSelection(Grid& grid) : QObject(&grid), grid_(grid) {
  for (int c = 1; c <= grid_.columnCount(); ++c) {
    CellStyle s = grid_.columnStyle(c);
    s.kind = CellKind::Text;
    s.maxLength = 0;
    s.locked = true;
    grid_.setColumnStyle(c, s);
  }
  // A Shift+click or a drag on the cells picks a run of whole rows, as on the row numbers: the
  // rows that show picked are the rows the commands take.
  grid_.setPicksWholeRows(true);
  connect(&grid_, &Grid::activeCellChanged, this, [this](Cell from, Cell to) {
    // The grid taking its first active cell (shown, refilled) is no row chosen.
    if (selecting_ || !to.valid() || !from.valid()) return;
    // A run picked by the row headers stays; a move inside the list selects the new row.
    int first = 0, last = 0;
    const bool pickedRun = pickedRows(first, last) && to.row >= first && to.row <= last;
    if (!pickedRun) {
      selecting_ = true;
      grid_.select(Block::rows(to.row, to.row));
      selecting_ = false;
    }
    emit rowChosen(to.row);
  });
}

bool RowSelection::pickedRows(int& first, int& last) const {
  const std::vector<Block> blocks = grid_.selections();
  if (blocks.empty()) return false;
  const Block b = blocks.back();
  if (b.wholeCols()) {  // every row
    first = 1;
    last = grid_.rowCount();
    return true;
  }
  if (!b.wholeRows()) return false;
  first = std::max(1, b.top);
  last = std::min(grid_.rowCount(), b.bottom);
  return true;
}

bool RowSelection::selectedRows(int& first, int& last) const {
  if (grid_.rowCount() < 1) return false;
  if (pickedRows(first, last)) return true;
  first = last = std::max(1, grid_.activeCell().row);
  return true;
}

void RowSelection::selectRows(int first, int last) {
  if (grid_.rowCount() < 1) return;
  first = std::clamp(first, 1, grid_.rowCount());
  last = std::clamp(last, first, grid_.rowCount());
  selecting_ = true;
  grid_.setActiveCell({first, 1});
  grid_.select(Block::rows(first, last));
  selecting_ = false;
  emit rowChosen(first);
}

}  // namespace ui
