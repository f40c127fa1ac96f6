/*
 * Works out how many grid rows make up one record and which screens accept the tag colour.
 */
#include "estimator/app/frame/tag_colour.h"

#include "ui/grid/grid.h"

namespace estimator::app::frame {

namespace {
QString keyOf(const ui::Grid& g, int row, bool twoColumns) {
  return twoColumns ? g.text(row, 1) + g.text(row, 2) : g.text(row, 1);
}
}  // namespace

int rowsPerRecord(const ui::Grid& grid) {
  if (grid.rowCount() < 1 || grid.columnCount() < 1) return 1;
  const bool twoColumns = grid.text(1, 1).trimmed().size() < 2 && grid.columnCount() >= 2;
  const QString first = keyOf(grid, 1, twoColumns);
  // Keys A, B, A in rows 1 to 3 give 2, the repeat at row 3 less one.
  for (int r = 2; r <= grid.rowCount(); ++r)
    if (keyOf(grid, r, twoColumns) == first) return r - 1;
  return 1;
}

bool takesTagColour(const QString& caption) {
  return caption.endsWith(QStringLiteral("リスト")) || caption.endsWith(QStringLiteral("拾い")) ||
         caption.endsWith(QStringLiteral("拾い２"));
}

}  // namespace estimator::app::frame
