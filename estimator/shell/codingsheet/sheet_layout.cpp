/*
 * Applies a sheet's layout to the grid and reads a grid row back as a fixed-width record image.
 * setUp gives the columns their sizes, headers and locked styles; prepareRows fills in the fixed
 * characters of a range of rows and ends in formatRows, which draws the ruling lines and blackens
 * the locked cells. Ruling lines are chosen by a row's place in its record, counted from row 1, so
 * records must stay aligned to that count.
 */
#include "estimator/shell/codingsheet/sheet_layout.h"

#include <algorithm>

#include "estimator/shell/codingsheet/cell_helpers.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/records/seq_cells.h"
#include "ui/grid/grid.h"

namespace estimator::shell::codingsheet {

namespace {
constexpr int kTwipsPerPixel = 15;  // 1440 twips an inch at 96 pixels an inch
}

int SheetLayout::seqSearchCell() const {
  if (seqCode.isEmpty()) return seqCell();
  return records::seqCellsOf(seqCode.toStdString()).first;
}

void SheetLayout::setUp(ui::Grid& grid) const {
  grid.setColumnCount(cells);
  grid.setDefaultStyle(ui::CellStyle{});
  for (int c = 1; c <= cells; ++c) {
    // 150 twips make 10 pixels; a width under 15 twips would come to 0 and is kept at 1.
    if (cellWidthTwips > 0) grid.setColumnWidthPixels(c, std::max(1, cellWidthTwips / kTwipsPerPixel));
    else grid.setColumnWidthChars(c, 1);
    grid.setHeaderText(c, QString::number(c));
  }
  if (rowHeightTwips > 0) grid.setRowHeightPixels(std::max(1, rowHeightTwips / kTwipsPerPixel));
  if (codeAndSeqLocked) {
    // Column styles: every row, also those inserted later or restored by an undo, takes them.
    ui::CellStyle code;
    code.locked = true;
    for (int c = 1; c <= std::min(2, cells); ++c) grid.setColumnStyle(c, code);
    ui::CellStyle seq = code;
    seq.back = colourOfNumber(kColourPaleYellow);
    // The sequence number takes four cells, cut off at the sheet's last one; a layout without the
    // field gets no such style.
    if (const int first = seqCell(); first > 0)
      for (int c = first; c <= std::min(first + 3, cells); ++c) grid.setColumnStyle(c, seq);
  }
}

void SheetLayout::formatRows(ui::Grid& grid, int first, int last) const {
  ui::CellStyle locked;
  locked.locked = true;
  locked.back = QColor(Qt::black);
  // Black on black keeps any text in a locked cell out of sight.
  locked.fore = QColor(Qt::black);
  locked.border = ui::CellBorder{ui::Outline, ui::BorderLine::Solid, QColor(Qt::black)};
  ui::Grid::RedrawOff off(grid);
  for (int r = std::max(first, 1); r <= std::min(last, grid.rowCount()); ++r) {
    const int line = (r - 1) % rowsPerRecord();
    for (const LineBorder& b : lineBorders)
      if (b.line == line && b.cell >= 1 && b.cell <= grid.columnCount()) grid.setBorder(ui::Block::cell(r, b.cell), b.border);
    for (int c : lineOf(r).lockedCells) grid.setStyle(ui::Block::cell(r, c), locked);
  }
}

void SheetLayout::formatAll(ui::Grid& grid) const { formatRows(grid, 1, grid.rowCount()); }

void SheetLayout::prepareRows(ui::Grid& grid, int first, int last, bool everyLine) const {
  ui::Grid::RedrawOff off(grid);
  // The range is cut to the grid's rows, so a last row past the end does no harm.
  for (int r = std::max(first, 1); r <= std::min(last, grid.rowCount()); ++r) {
    const QString letters = QString::fromStdString(lineOf(r).codeLetters);
    for (int i = 0; i < letters.size(); ++i) grid.setText(r, i + 1, QString(letters[i]));
    const bool marked = everyLine || !markerFirstLineOnly || recordStart(r) == r;
    // Just an empty marker cell is filled, so a mark already there survives a second call.
    if (markerCell > 0 && marked && grid.text(r, markerCell).isEmpty()) grid.setText(r, markerCell, QStringLiteral(" "));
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
