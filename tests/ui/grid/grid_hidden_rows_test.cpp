// Hidden rows: out of sight in both parts of the grid, texts and numbering kept.
#include "ui/grid/grid_hidden_rows.h"

#include "tests/ui/grid/grid_fixture.h"

namespace ui::test {
namespace {

class HiddenRows : public GridFixture {};

TEST_F(HiddenRows, AHiddenRowKeepsItsTextAndNumberAndShowsAgain) {
  makeGrid(5, 3);
  // A frozen column gives the grid a second view, so the hidden state has to reach both.
  grid->setFrozenColumns(1);
  grid->setText(2, 1, "b");
  grid->setText(3, 1, "c");
  setRowHidden(*grid, 2, true);
  EXPECT_TRUE(isRowHidden(*grid, 2));
  EXPECT_FALSE(isRowHidden(*grid, 3));
  // The grid counts rows from 1 and the Qt views from 0, so grid row 2 is index 1 in both views.
  EXPECT_TRUE(grid->view()->isRowHidden(1));
  ASSERT_TRUE(grid->frozenView());
  EXPECT_TRUE(grid->frozenView()->isRowHidden(1));
  EXPECT_EQ(visibleRowCount(*grid), 4);
  EXPECT_EQ(grid->text(2, 1), "b");
  EXPECT_EQ(grid->rowCount(), 5);
  setRowHidden(*grid, 2, false);
  EXPECT_FALSE(isRowHidden(*grid, 2));
  EXPECT_EQ(visibleRowCount(*grid), 5);
}

TEST_F(HiddenRows, RowsOutsideTheGridAreIgnored) {
  makeGrid(2, 2);
  // Rows 0 and 3 lie just outside rows 1 to 2; hiding them must not lower the visible count.
  setRowHidden(*grid, 0, true);
  setRowHidden(*grid, 3, true);
  EXPECT_FALSE(isRowHidden(*grid, 0));
  EXPECT_FALSE(isRowHidden(*grid, 3));
  EXPECT_EQ(visibleRowCount(*grid), 2);
}

}  // namespace
}  // namespace ui::test
