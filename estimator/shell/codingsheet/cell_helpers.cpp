/*
 * Packs the non-blank characters of a run of one-character cells to the right, for a given list or
 * in place in the grid's active row, and reduces a cell's text to one single-byte character or a
 * blank.
 */
#include "estimator/shell/codingsheet/cell_helpers.h"

#include "ui/grid/grid.h"
#include "ui/keys/key_filter.h"

namespace estimator::shell::codingsheet {

QStringList rightJustified(const QStringList& cells) {
  QString kept;
  for (const QString& cell : cells) {
    const QChar ch = cell.isEmpty() ? QLatin1Char(' ') : cell[0];
    if (ch != QLatin1Char(' ')) kept += ch;
  }
  QStringList out;
  const qsizetype empty = cells.size() - kept.size();
  // Cells "1", "", "2", "" keep "12" and leave 2 empty, so the result is "", "", "1", "2".
  for (qsizetype i = 0; i < cells.size(); ++i) out.push_back(i < empty ? QString() : QString(kept[i - empty]));
  return out;
}

void Cell_RightSet(ui::Grid& grid, int firstCol, int width) {
  const int row = grid.activeCell().row;
  if (row < 1 || width < 1) return;
  QStringList cells;
  for (int c = firstCol; c < firstCol + width; ++c) cells.push_back(grid.text(row, c));
  grid.setBlock(row, firstCol, {rightJustified(cells)});
}

QChar imageCharacter(const QString& cellText) {
  if (cellText.isEmpty()) return QLatin1Char(' ');
  const QChar first = cellText[0];
  return ui::keys::singleByteCode(first.unicode()) < 0 || first.isSurrogate() ? QLatin1Char(' ') : first;
}

}  // namespace estimator::shell::codingsheet
