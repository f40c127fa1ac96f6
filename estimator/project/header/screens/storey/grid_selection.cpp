/*
 * Turns an arrow key into a new rectangular selection around the grid's active cell, and clears
 * the selection on a left press through an event filter. extendBlock keeps no state of its own: it
 * works out the far corner again from the first block the grid reports. The filter is a QObject
 * child of the grid, so the grid deletes it.
 */
#include "estimator/project/header/screens/storey/grid_selection.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>

namespace estimator::project::header::screens::storey {

bool extendBlock(ui::Grid& grid, int key) {
  int dRow = 0, dCol = 0;
  switch (key) {
    case Qt::Key_Up: dRow = -1; break;
    case Qt::Key_Down: dRow = 1; break;
    case Qt::Key_Left: dCol = -1; break;
    case Qt::Key_Right: dCol = 1; break;
    default: return false;
  }
  const ui::Cell at = grid.activeCell();
  // With no active cell the arrow key still counts as handled, though nothing changes.
  if (!at.valid()) return true;
  // The far corner is the one opposite the active cell; without a block around it, the cell.
  ui::Cell far = at;
  const std::vector<ui::Block> blocks = grid.selections();
  if (!blocks.empty()) {
    ui::Block b = blocks.front();
    if (b.wholeRows()) {
      b.left = 1;
      b.right = grid.columnCount();
    }
    if (b.wholeCols()) {
      b.top = 1;
      b.bottom = grid.rowCount();
    }
    if (at.row >= b.top && at.row <= b.bottom && at.col >= b.left && at.col <= b.right) {
      // With the active cell in row 5 and rows 3 to 5 selected, the far row is 3; Down moves it to
      // 4, and the block shrinks to rows 4 to 5.
      far.row = at.row == b.top ? b.bottom : b.top;
      far.col = at.col == b.left ? b.right : b.left;
    }
  }
  far.row = std::clamp(far.row + dRow, 1, grid.rowCount());
  if (dCol != 0) {
    int next = far.col + dCol;
    while (next >= 1 && next <= grid.columnCount() && grid.view()->isColumnHidden(next - 1)) next += dCol;
    // If only hidden columns lie ahead, the loop runs past the edge and the far column stays.
    if (next >= 1 && next <= grid.columnCount()) far.col = next;
  }
  grid.select(ui::Block{std::min(at.row, far.row), std::min(at.col, far.col), std::max(at.row, far.row),
                        std::max(at.col, far.col)});
  grid.view()->scrollTo(grid.view()->model()->index(far.row - 1, far.col - 1));
  return true;
}

PressClearsSelection::PressClearsSelection(ui::Grid& grid) : QObject(&grid), grid_(grid) {
  grid_.view()->viewport()->installEventFilter(this);
  grid_.view()->verticalHeader()->viewport()->installEventFilter(this);
}

bool PressClearsSelection::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    grid_.clearSelection();
  return false;
}

}  // namespace estimator::project::header::screens::storey
