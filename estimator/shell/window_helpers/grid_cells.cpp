/*
 * Pads and aligns cell texts and searches a grid column by text. The two Cell_ functions take the
 * length from the cell's style, refuse a longer text and write the padded one back. Row_Seek and
 * Free_KeyNo only read the grid, comparing texts stripped of outer blanks.
 */
#include "estimator/shell/window_helpers/grid_cells.h"

#include <set>
#include <stdexcept>

#include "ui/grid/grid.h"

namespace estimator::shell::window_helpers {

namespace {

// A Char cell counts as one character whatever its maxLength says; on zero or less the callers
// leave the cell alone.
int cellLength(const ui::Grid& grid, int row, int col) {
  const ui::CellStyle style = grid.style(row, col);
  return style.kind == ui::CellKind::Char ? 1 : style.maxLength;
}

QString checkedText(const ui::Grid& grid, int row, int col, int length) {
  const QString t = grid.text(row, col);
  if (t.size() > length)
    throw std::invalid_argument("cell " + std::to_string(row) + "," + std::to_string(col) + " holds more than " +
                                std::to_string(length) + " characters");
  return t;
}

// Strips the plain blank only, where QString::trimmed would take tabs and full-width blanks too.
QString trimmed(const QString& s) {
  int b = 0, e = int(s.size());
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}

// "@@@@": blanks on the left up to four characters; a longer text stays as it is.
QString fourWide(const QString& s) { return s.size() >= 4 ? s : QString(4 - s.size(), QLatin1Char(' ')) + s; }

}  // namespace

void Cell_SpacePad(ui::Grid& grid, int row, int col) {
  const int length = cellLength(grid, row, col);
  if (length <= 0) return;
  const QString t = checkedText(grid, row, col, length);
  grid.setText(row, col, t + QString(length - t.size(), QLatin1Char(' ')));
}

void Cell_RightAlign(ui::Grid& grid, int row, int col) {
  const int length = cellLength(grid, row, col);
  if (length <= 0) return;
  QString t = checkedText(grid, row, col, length);
  while (!t.isEmpty() && t.back() == QLatin1Char(' ')) t.chop(1);
  // In a cell of four, "12  " becomes "  12"; blanks already in front stay part of the text.
  grid.setText(row, col, QString(length - t.size(), QLatin1Char(' ')) + t);
}

int Row_Seek(const ui::Grid& grid, int col, int mode, const QString& chosenNumber) {
  const QString number = fourWide(trimmed(chosenNumber));
  for (int r = grid.rowCount(); r >= 1; --r) {
    const QString t = trimmed(grid.text(r, col));
    if (t.isEmpty()) continue;
    const QString formatted = fourWide(t);
    if (mode == 1 && formatted == number) return r;
    // Padding makes text order follow the number: "   9" sorts below "  10". With 10, 20 and 30 in
    // rows 1 to 3, the number 25 gives row 2.
    if (mode == 0 && !(formatted > number)) return r;
  }
  return mode == 0 || mode == 1 ? 1 : 0;
}

int Free_KeyNo(const std::vector<int>& tableKeys, const ui::Grid& grid, int col) {
  std::set<int> taken(tableKeys.begin(), tableKeys.end());
  std::set<QString> inGrid;
  for (int r = 1; r <= grid.lastRowWithData(); ++r) inGrid.insert(trimmed(grid.text(r, col)));
  for (int i = 1; i <= 9999; ++i)
    if (!taken.count(i) && !inGrid.count(QString::number(i))) return i;
  return 0;
}

}  // namespace estimator::shell::window_helpers
