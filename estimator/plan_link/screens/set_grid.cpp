/*
 * Fills, sorts and dates a two-column grid of data sets. The grid itself holds the list: sorting
 * and dating read the names back from its cells, so setUpSetGrid has to run first.
 */
#include "estimator/plan_link/screens/set_grid.h"

#include <QApplication>
#include <algorithm>

#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "ui/grid/grid.h"

namespace estimator::plan_link::screens {

void setUpSetGrid(ui::Grid* grid, int designedRows, const std::vector<std::string>& entries) {
  grid->setColumnCount(2);
  // With 20 designed rows, 3 entries give 20 rows and 25 entries give 25.
  grid->setRowCount(std::max(designedRows, static_cast<int>(entries.size())));
  grid->setHeaderText(1, QStringLiteral("データ名"));
  grid->setHeaderText(2, QStringLiteral("日付"));
  grid->setColumnWidthChars(1, 40);
  grid->setColumnWidthChars(2, 12);
  ui::CellStyle names = grid->columnStyle(1);
  names.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  grid->setColumnStyle(1, names);
  for (std::size_t i = 0; i < entries.size(); ++i) grid->setText(static_cast<int>(i) + 1, 1, QString::fromStdString(entries[i]));
  grid->setLocked(ui::Block::rows(1, grid->rowCount()), true);
}

void sortSetGrid(ui::Grid* grid, int column, bool descending) {
  const int last = grid->lastRowWithData();
  if (last < 1) return;
  // Both columns are taken together, so a date already shown moves with its name.
  std::vector<QStringList> rows = grid->blockTexts(ui::Block{1, 1, last, 2});
  const int key = column - 1;
  // Cells compare as text. Descending swaps the operands instead of negating the result, which
  // keeps the ordering strict, and equal rows stay in their present order.
  std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
    return descending ? b.value(key) < a.value(key) : a.value(key) < b.value(key);
  });
  grid->setBlock(1, 1, rows);
}

void showSetDates(ui::Grid* grid, const std::filesystem::path& root) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int r = 1; r <= grid->lastRowWithData(); ++r) {
    const std::string name = grid->text(r, 1).trimmed().toStdString();
    // Blank rows between names are passed over, and the lookup uses the trimmed name.
    if (!name.empty()) grid->setText(r, 2, QString::fromStdString(shell::plan_sets::dataSetDate(root, name)));
  }
  QApplication::restoreOverrideCursor();
}

}  // namespace estimator::plan_link::screens
