/*
 * Rows count from 1 here and from 0 in the Qt views, hence each row - 1. Hiding is passed on to
 * the frozen view too when there is one, while questions are answered from the main view alone.
 */
#include "ui/grid/grid_hidden_rows.h"

#include <QTableView>

#include "ui/grid/grid.h"

namespace ui {

void setRowHidden(Grid& grid, int row, bool hidden) {
  if (row < 1 || row > grid.rowCount()) return;
  grid.view()->setRowHidden(row - 1, hidden);
  if (QTableView* frozen = grid.frozenView()) frozen->setRowHidden(row - 1, hidden);
}

bool isRowHidden(const Grid& grid, int row) {
  return row >= 1 && row <= grid.rowCount() && grid.view()->isRowHidden(row - 1);
}

int visibleRowCount(const Grid& grid) {
  int n = 0;
  for (int r = 1; r <= grid.rowCount(); ++r)
    if (!isRowHidden(grid, r)) ++n;
  return n;
}

}  // namespace ui
