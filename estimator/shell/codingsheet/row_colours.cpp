/*
 * Converts between QColor and a colour number whose lowest byte is red, and paints whole rows with
 * such a number. The row version looks at each cell's present colour before it paints, while the
 * block version turns the selection into one range of rows and hands them over one by one with
 * redrawing held off.
 */
#include "estimator/shell/codingsheet/row_colours.h"

#include <algorithm>

#include "ui/grid/grid.h"

namespace estimator::shell::codingsheet {

std::int32_t colourNumber(const QColor& colour) {
  return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

QColor colourOfNumber(std::int32_t number) {
  return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

void Row_BackColor(ui::Grid& grid, int row, std::int32_t colour) {
  if (colour == kColourBlack || row < 1 || row > grid.rowCount()) return;
  const QColor paint = colourOfNumber(colour);
  for (int c = 1; c <= grid.columnCount(); ++c) {
    const std::int32_t now = colourNumber(grid.backColour(row, c));
    if (now == kColourBlack || now == kColourPaleYellow) continue;
    grid.setBackColour(ui::Block::cell(row, c), paint);
  }
}

void Block_BackColor(ui::Grid& grid, int rowsPerRecord, std::int32_t colour) {
  const int n = std::max(1, rowsPerRecord);
  int first = -1;
  int last = -1;
  for (const ui::Block& b : grid.selections()) {
    if (b.wholeCols()) {
      first = 1;
      last = grid.rowCount();
      break;
    }
    // Several selected blocks become one range, so rows lying between them are coloured too.
    first = first < 0 ? b.top : std::min(first, b.top);
    last = std::max(last, b.bottom);
  }
  if (first < 0) {
    first = 1;
    last = grid.rowCount();
  } else {
    // With n = 2, rows 4 to 5 become 3/2*2+1 = 3 to (4/2+1)*2 = 6.
    first = (first - 1) / n * n + 1;
    last = ((last - 1) / n + 1) * n;
  }
  ui::Grid::RedrawOff off(grid);
  for (int r = first; r <= std::min(last, grid.rowCount()); ++r) Row_BackColor(grid, r, colour);
}

}  // namespace estimator::shell::codingsheet
