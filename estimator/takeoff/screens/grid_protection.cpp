#include "estimator/takeoff/screens/grid_protection.h"

#include <QColor>
#include <algorithm>

#include "estimator/shell/codingsheet/row_colours.h"
#include "ui/grid/grid.h"

namespace estimator::takeoff::screens {

namespace cs = shell::codingsheet;

QString Get_BlockText(const ui::Grid& grid, int firstCol, int firstRow, int cols, int rows) {
  QString out;
  for (int r = firstRow; r < firstRow + rows; ++r) {
    for (int c = firstCol; c < firstCol + cols; ++c)
      if (r >= 1 && r <= grid.rowCount() && c >= 1 && c <= grid.columnCount()) out += grid.text(r, c);
    out += QStringLiteral("\r\n");
  }
  return out;
}

void Cell_Protect(ui::Grid& grid, const QString& command, int markCol, int row) {
  const auto mark = [&](int r, bool on) {
    if (r >= 1 && r <= grid.rowCount()) grid.setText(r, markCol, on ? QStringLiteral("255") : QString());
  };
  if (command == QLatin1String("cmdProtect")) mark(row, true);
  else if (command == QLatin1String("cmdRelease")) mark(row, false);
  else if (command == QLatin1String("cmdAllProtect") || command == QLatin1String("cmdAllRelease"))
    for (int r = 1; r <= grid.rowCount(); ++r) mark(r, command == QLatin1String("cmdAllProtect"));
}

void Sel_Protect(ui::Grid& grid, const QString& command, int markCol, int row) {
  const bool protect = command == QLatin1String("cmdProtect");
  if (!protect && command != QLatin1String("cmdRelease")) {
    if (row >= 1 && row <= grid.rowCount())
      grid.setBackColour(ui::Block{row, 1, row, grid.columnCount()}, cs::colourOfNumber(cs::kColourRed));
    return;
  }
  const std::vector<ui::Block> blocks = grid.selections();
  if (blocks.empty()) return;
  ui::Block b = blocks.back();
  if (b.top == -1) b.top = 1, b.bottom = grid.rowCount();
  const QColor colour = cs::colourOfNumber(protect ? cs::kColourRed : cs::kColourPaleYellow);
  for (int r = std::max(1, b.top); r <= std::min(b.bottom, grid.rowCount()); ++r) {
    grid.setBackColour(ui::Block{r, 1, r, grid.columnCount()}, colour);
    Cell_Protect(grid, command, markCol, r);
  }
}

}  // namespace estimator::takeoff::screens
