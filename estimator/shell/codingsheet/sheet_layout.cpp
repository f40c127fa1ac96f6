#include "estimator/shell/codingsheet/sheet_layout.h"

#include <algorithm>

#include "estimator/shell/codingsheet/cell_helpers.h"
#include "ui/grid/grid.h"

namespace estimator::shell::codingsheet {

void SheetLayout::setUp(ui::Grid& grid) const {
  grid.setColumnCount(cells);
  grid.setDefaultStyle(ui::CellStyle{});
  for (int c = 1; c <= cells; ++c) {
    grid.setColumnWidthChars(c, 1);
    grid.setHeaderText(c, QString::number(c));
  }
}

void SheetLayout::formatRows(ui::Grid& grid, int first, int last) const {
  ui::CellStyle locked;
  locked.locked = true;
  locked.back = QColor(Qt::black);
  locked.fore = QColor(Qt::black);
  locked.border = ui::CellBorder{ui::Outline, ui::BorderLine::Solid, QColor(Qt::black)};
  ui::Grid::RedrawOff off(grid);
  for (int r = std::max(first, 1); r <= std::min(last, grid.rowCount()); ++r)
    for (int c : lineOf(r).lockedCells) grid.setStyle(ui::Block::cell(r, c), locked);
}

void SheetLayout::formatAll(ui::Grid& grid) const { formatRows(grid, 1, grid.rowCount()); }

void SheetLayout::prepareRows(ui::Grid& grid, int first, int last) const {
  ui::Grid::RedrawOff off(grid);
  for (int r = std::max(first, 1); r <= std::min(last, grid.rowCount()); ++r) {
    const QString letters = QString::fromStdString(lineOf(r).codeLetters);
    for (int i = 0; i < letters.size(); ++i) grid.setText(r, i + 1, QString(letters[i]));
    if (markerCell > 0 && grid.text(r, markerCell).isEmpty()) grid.setText(r, markerCell, QStringLiteral(" "));
  }
  formatRows(grid, first, last);
}

QString SheetLayout::rowImage(const ui::Grid& grid, int row) const {
  QString image;
  image.reserve(cells);
  for (int c = 1; c <= cells; ++c) image += imageCharacter(grid.text(row, c));
  return image;
}

}  // namespace estimator::shell::codingsheet
