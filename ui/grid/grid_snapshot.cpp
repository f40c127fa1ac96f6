/*
 * Turns a row's texts into one string and back, with a separator between cells and an escape
 * before either special character inside a text. Empty cells at the row's end are not stored;
 * unpackRow fills them in again up to the width asked for.
 */
#include "ui/grid/grid_snapshot.h"

namespace ui {
namespace {
constexpr QChar kSeparator(0x1F);
constexpr QChar kEscape(0x1B);
}  // namespace

QString GridSnapshot::packRow(const QStringList& cells) {
  // Only the trailing blanks go: a, blank, b, blank packs as a, two separators, b.
  qsizetype used = cells.size();
  while (used > 0 && cells[used - 1].isEmpty()) --used;
  QString out;
  for (qsizetype i = 0; i < used; ++i) {
    if (i > 0) out += kSeparator;
    for (QChar ch : cells[i]) {
      if (ch == kSeparator || ch == kEscape) out += kEscape;
      out += ch;
    }
  }
  return out;
}

QStringList GridSnapshot::unpackRow(const QString& packed, int cols) {
  QStringList cells;
  cells.reserve(cols);
  QString cur;
  bool any = !packed.isEmpty();
  for (qsizetype i = 0; i < packed.size(); ++i) {
    const QChar ch = packed[i];
    if (ch == kEscape && i + 1 < packed.size()) {
      cur += packed[++i];
    } else if (ch == kSeparator) {
      cells.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  // The last cell has no separator after it, so it is added here.
  if (any) cells.push_back(cur);
  while (cells.size() < cols) cells.push_back(QString());
  if (cells.size() > cols) cells.resize(cols);
  return cells;
}

QStringList GridSnapshot::rowCells(int r) const {
  if (r < 1 || r > rows || r > static_cast<int>(rowTexts.size())) return QStringList(cols, QString());
  return unpackRow(rowTexts[r - 1], cols);
}

QString GridSnapshot::text(int r, int c) const {
  if (c < 1 || c > cols) return {};
  // rowCells gives exactly cols entries even for a row out of range, so the check on c is enough.
  // Each call unpacks the whole row.
  return rowCells(r).at(c - 1);
}

}  // namespace ui
