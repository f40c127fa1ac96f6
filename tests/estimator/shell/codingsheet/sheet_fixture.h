/*
 * Gives each test a loaded and visible sheet of two-row records. SetUp puts a grid in a window,
 * wraps it in a sheet, loads three lines and displays them, so a test starts with eight rows: the
 * three lines filled up to two whole records, and four blank ones. Typed keys go to the grid's
 * view, and results are read back as row images.
 */
#pragma once
// A two-row record sheet (a list's shape) in a shown window.
#include <QApplication>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "tests/estimator/shell/records/two_row_layout.h"
#include "ui/grid/grid.h"

namespace estimator::shell::codingsheet::test {

// The list-shaped record of the codec's tests on a sheet of 4 + 4 blank rows.
inline SheetLayout twoRowLayout() {
  SheetLayout l{records::test::twoRowRecordLayout()};
  l.sheetCode = QStringLiteral("T1");
  l.markerCell = 13;
  l.undoNumber = 2;
  l.rowsPerAdd = 4;
  l.blankRowsAfterLoad = 4;
  l.minimumRows = 4;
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
    // The sheet works on a reference to the grid, which lives in the window, so it must go before
    // the window.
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
