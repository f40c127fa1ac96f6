#pragma once
// A two-row record sheet (a list's shape) in a shown window.
#include <QApplication>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "ui/grid/grid.h"

namespace estimator::shell::codingsheet::test {

// Cells 1-2 code letters, 3-9 fields, 10-13 the sequence number. First rows: 3-4 an element
// code (letters), 5-7 a mark (anything, case kept), 8-9 a count (digits, right-justified).
// Second rows: 3-4 a storey (right-justified when a number), 6-7 a material; 5, 8 and 9 hold
// no field and are locked.
inline SheetLayout twoRowLayout() {
  SheetLayout l;
  l.cells = 13;
  l.markerCell = 13;
  l.undoNumber = 2;
  l.rowsPerAdd = 4;
  l.blankRowsAfterLoad = 4;
  RecordLine first;
  first.codeLetters = QStringLiteral("T1");
  first.fields = {{3, 2, 3, Justify::Never, {}, {}},
                  {5, 3, 100, Justify::Never, {}, {}},
                  {8, 2, 1, Justify::Always, {}, {}}};
  first.lastInputCell = 9;
  RecordLine second;
  second.codeLetters = QStringLiteral("T2");
  second.fields = {{3, 2, 2, Justify::StoreyNumber, {}, {}}, {6, 2, 13, Justify::Never, {}, {}}};
  second.lockedCells = {5, 8, 9};
  second.lastInputCell = 7;
  l.lines = {first, second};
  return l;
}

class SheetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(500, 300);
    grid = new ui::Grid(window.get());
    grid->setGeometry(0, 0, 500, 300);
    sheet = std::make_unique<CodingSheet>(*grid, twoRowLayout());
    sheet->load({QStringLiteral("T1BMC01 3"), QStringLiteral("T2 1"), QStringLiteral("T1G G1  2")});
    window->show();
    QApplication::setActiveWindow(window.get());
    sheet->display();
    QApplication::processEvents();
  }
  void TearDown() override {
    sheet.reset();
    window.reset();
  }

  QString image(int row) const { return sheet->layout().rowImage(*grid, row); }
  QWidget* view() const { return grid->view(); }

  std::unique_ptr<QWidget> window;
  ui::Grid* grid = nullptr;
  std::unique_ptr<CodingSheet> sheet;
};

}  // namespace estimator::shell::codingsheet::test
