/*
 * Builds three-column grids with one face per row and moves formwork kinds between the caller's
 * storage and the combo cells. showFormwork writes kinds into the third column as item texts, and
 * bindFormwork carries an edit back through slot. Grid rows and columns count from 1 but the
 * arrays from 0, hence the r - 1.
 */
#include "planeditor/properties/screens/formwork_grid.h"

#include "ui/grid/grid.h"

namespace planeditor::properties::screens {

ui::CellStyle sizeCells() {
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 10;
  text.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return text;
}

ui::Grid* formworkGrid(QWidget* parent, const QString& name, const QString& header, const QStringList& rows,
                       const FormworkItems& items) {
  auto* g = new ui::Grid(parent);
  g->setObjectName(name);
  const int n = static_cast<int>(rows.size());
  g->setRowCount(n);
  g->setColumnCount(3);
  g->setHeadersVisible(false, true);
  g->setHeaderText(1, QStringLiteral(" "));
  g->setHeaderText(2, QStringLiteral("ｺｰﾄﾞ"));
  g->setHeaderText(3, header);
  g->setColumnWidthChars(1, 7);
  g->setColumnWidthChars(2, 5);
  g->setColumnWidthChars(3, 16);
  g->setRowHeightPixels(20);
  ui::CellStyle combo;
  combo.kind = ui::CellKind::Combo;
  combo.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  for (const auto& t : items.texts()) combo.items << QString::fromStdString(t);
  g->setColumnStyle(3, combo);
  for (int r = 1; r <= n; ++r) g->setText(r, 1, rows[r - 1]);
  g->setLocked({1, 1, n, 2}, true);
  g->setBackColour({1, 2, n, 2}, QColor(223, 255, 223));
  // Height for the rows, the header and 6 pixels over: four rows give 20 * 5 + 6 = 106.
  g->setFixedHeight(20 * (n + 1) + 6);
  return g;
}

void showFormwork(ui::Grid& grid, const FormworkItems& items, const model::member::I2* kinds, int rows) {
  for (int r = 1; r <= rows; ++r) grid.setText(r, 3, QString::fromStdString(items.textOf(kinds[r - 1])));
}

void bindFormwork(ui::Grid& grid, const FormworkItems& items, int rows, std::function<model::member::I2&(int)> slot) {
  // grid and items are held by reference, so items must outlive the grid; with the grid as context
  // the connection ends with it.
  QObject::connect(&grid, &ui::Grid::cellEdited, &grid, [&grid, &items, rows, slot = std::move(slot)](int r, int c) {
    if (c != 3 || r < 1 || r > rows) return;
    const int item = grid.comboItem(r, 3);
    // With no item index (negative) the kind is looked up from the cell's text.
    slot(r) = item >= 0 ? items.kindOf(item) : items.kindOfText(grid.text(r, 3).toStdString());
  });
}

}  // namespace planeditor::properties::screens
