/*
 * Keeps the ticks in the grid itself, as the text "1" or "0" in column 1, with no second copy to
 * hold in step. fill() lays out the rows and records how many carry a name; tickAll() and ticked()
 * stop at that count, so the blank rows below are neither ticked nor reported.
 */
#include "estimator/project/manager_dialogs/tick_list.h"

#include <QPushButton>
#include <algorithm>

#include "estimator/project/manager_dialogs/grid_styles.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"

namespace estimator::project::manager_dialogs {

using shell::window_helpers::qt;

// The button handlers capture this, so the list must stay at one address and live as long as its
// buttons can be clicked: hold it as a member of the dialog, and do not copy or move it.
TickList::TickList(QWidget* parent, const QString& nameHeader, const QString& dateHeader, int minimumRows)
    : minimumRows_(minimumRows) {
  grid = new ui::Grid(parent);
  grid->setObjectName(QStringLiteral("vaSpread1"));
  grid->setColumnCount(3);
  grid->setHeaderText(1, QStringLiteral("選択"));
  grid->setHeaderText(2, nameHeader);
  grid->setHeaderText(3, dateHeader);
  grid->setColumnWidthChars(1, 5);
  grid->setColumnWidthChars(2, 36);
  grid->setColumnWidthChars(3, 12);
  allSelect = new QPushButton(QStringLiteral("全選択"), parent);
  allClear = new QPushButton(QStringLiteral("全解除"), parent);
  QObject::connect(allSelect, &QPushButton::clicked, grid, [this] { tickAll(true); });
  QObject::connect(allClear, &QPushButton::clicked, grid, [this] { tickAll(false); });
}

void TickList::fill(const std::vector<NameDate>& rows) {
  filled_ = static_cast<int>(rows.size());
  // With a minimum of 12, 2 names give 12 rows and 20 names give 20.
  grid->setRowCount(std::max(minimumRows_, filled_));
  const ui::Block all = ui::Block::rows(1, grid->rowCount());
  // Every row goes back to plain locked text before the named ones get a check cell. When a refill
  // shrinks the list from 5 names to 3, rows 4 and 5 thus keep no tick box.
  grid->resetStyle(all);
  grid->clearText(all, true);
  grid->setStyle(all, listTextStyle(Qt::AlignLeft | Qt::AlignVCenter));
  const ui::CellStyle tick = tickStyle();
  for (int i = 0; i < filled_; ++i) {
    grid->setStyle(ui::Block::cell(i + 1, 1), tick);
    grid->setText(i + 1, 1, QStringLiteral("0"));
    grid->setText(i + 1, 2, qt(rows[i].name));
    grid->setText(i + 1, 3, qt(rows[i].date));
  }
}

void TickList::tickAll(bool on) {
  for (int r = 1; r <= filled_; ++r) grid->setText(r, 1, on ? QStringLiteral("1") : QStringLiteral("0"));
}

std::vector<std::string> TickList::ticked() const {
  std::vector<std::string> names;
  // Names are read back from column 2 as the grid holds them, so what a caller gets is the
  // displayed text.
  for (int r = 1; r <= filled_; ++r)
    if (grid->text(r, 1) == QLatin1String("1")) names.push_back(grid->text(r, 2).toStdString());
  return names;
}

}  // namespace estimator::project::manager_dialogs
