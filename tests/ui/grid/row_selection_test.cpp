// Row-selection mode (a list of records): the rows a list's commands take are the rows the user
// sees picked, however they were picked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "tests/ui/grid/grid_fixture.h"
#include "ui/grid/row_selection.h"

namespace ui::test {
namespace {

class RowSelectionTest : public GridFixture {
 protected:
  void SetUp() override {
    makeGrid(10, 3);
    rows = new RowSelection(*grid);
  }
  std::pair<int, int> picked() const {
    int first = 0, last = 0;
    EXPECT_TRUE(rows->selectedRows(first, last));
    return {first, last};
  }
  void dragOnCells(int fromRow, int toRow, int col) {
    QWidget* vp = grid->view()->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, centreOf(fromRow, col));
    QMouseEvent move(QEvent::MouseMove, centreOf(toRow, col), vp->mapToGlobal(centreOf(toRow, col)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, centreOf(toRow, col));
  }
  RowSelection* rows = nullptr;
};

// A click on a cell picks its row; Shift+click on a cell of another row, or a drag over the cells,
// picks the run of rows between, every column of them, and the commands take that run.
TEST_F(RowSelectionTest, ShiftClickAndDragOnCellsPickWholeRows) {
  struct Case {
    const char* how;
    int first, second, col;  // the click (or the drag's start), the Shift+click (or its end), on column col
    bool drag;
    int top, bottom;
  };
  for (const Case& c : {Case{"Shift+click below", 2, 4, 3, false, 2, 4}, Case{"Shift+click above", 6, 3, 1, false, 3, 6},
                        Case{"Shift+click on its own row", 5, 5, 2, false, 5, 5}, Case{"drag down", 2, 5, 2, true, 2, 5},
                        Case{"drag up", 7, 4, 1, true, 4, 7}}) {
    SCOPED_TRACE(c.how);
    click(9, 1);  // from elsewhere
    if (c.drag) {
      dragOnCells(c.first, c.second, c.col);
    } else {
      click(c.first, 2);
      click(c.second, c.col, Qt::ShiftModifier);
    }
    QApplication::processEvents();
    EXPECT_EQ(picked(), std::make_pair(c.top, c.bottom));
    const std::vector<Block> blocks = grid->selections();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks.front().wholeRows());
    EXPECT_EQ(blocks.front().top, c.top);
    EXPECT_EQ(blocks.front().bottom, c.bottom);
  }
}

// A plain click after a run picks the clicked row alone.
TEST_F(RowSelectionTest, APlainClickAfterARunPicksItsRowAlone) {
  click(2, 2);
  click(5, 2, Qt::ShiftModifier);
  click(8, 3);
  QApplication::processEvents();
  EXPECT_EQ(picked(), std::make_pair(8, 8));
  EXPECT_EQ(grid->activeCell().row, 8);
}

}  // namespace
}  // namespace ui::test
