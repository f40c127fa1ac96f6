// The grid's cells: shape, texts, styles, selections, snapshots and bulk loading.
#include <QSignalSpy>

#include "tests/ui/grid/grid_fixture.h"

namespace ui::test {
namespace {

// Each test here starts on its own sheet of six rows and five columns, so row 6 and column 5 are
// the last valid ones. The literal positions in the bounds, append and block-loading tests depend
// on that size.
class GridCells : public GridFixture {
 protected:
  void SetUp() override { makeGrid(6, 5); }
};

TEST_F(GridCells, RowsAndColumnsAreOneBasedAndOutOfRangeIsHarmless) {
  grid->setText(1, 1, QStringLiteral("A"));
  grid->setText(6, 5, QStringLiteral("Z"));
  // Rows 0 and 7 lie just outside 1 to 6. These writes must be dropped, not clamped: clamping row
  // 0 to row 1 would turn the "A" into "x".
  grid->setText(0, 1, QStringLiteral("x"));
  grid->setText(7, 1, QStringLiteral("x"));
  EXPECT_EQ(grid->text(1, 1), QStringLiteral("A"));
  EXPECT_EQ(grid->text(6, 5), QStringLiteral("Z"));
  EXPECT_EQ(grid->text(0, 1), QString());
  // The Qt model under the view counts from zero, so grid cell (6, 5) is model index (5, 4).
  EXPECT_EQ(grid->view()->model()->index(5, 4).data().toString(), QStringLiteral("Z"));
  EXPECT_EQ(grid->lastRowWithData(), 6);
}

TEST_F(GridCells, InsertedRowsTakeTheColumnStyleAndRowsBelowMoveDown) {
  CellStyle digits;
  digits.fore = QColor(Qt::blue);
  grid->setColumnStyle(2, digits);
  // The lock belongs to this one cell and the blue to the whole column, which lets the checks tell
  // inheritance from the column apart from copying the displaced row.
  grid->setLocked(Block::cell(2, 2), true);
  grid->setText(2, 2, QStringLiteral("B"));
  grid->setText(3, 1, QStringLiteral("C"));

  // Old row r, from 2 on, becomes r + 2: "B" goes from row 2 to 4 together with its lock, and "C"
  // from 3 to 5.
  grid->insertRows(2, 2);
  EXPECT_EQ(grid->rowCount(), 8);
  EXPECT_EQ(grid->text(2, 2), QString());
  EXPECT_FALSE(grid->isLocked(2, 2));
  EXPECT_EQ(grid->foreColour(2, 2), QColor(Qt::blue));
  EXPECT_EQ(grid->text(4, 2), QStringLiteral("B"));
  EXPECT_TRUE(grid->isLocked(4, 2));
  EXPECT_EQ(grid->text(5, 1), QStringLiteral("C"));

  // Takes out rows 2, 3 and 4, which are the two inserted rows and the one holding "B". That
  // leaves 8 - 3 = 5 rows, with "C" back up from row 5 to 2.
  grid->deleteRows(2, 3);
  EXPECT_EQ(grid->rowCount(), 5);
  EXPECT_EQ(grid->text(2, 1), QStringLiteral("C"));

  grid->setRowCount(3);
  EXPECT_EQ(grid->rowCount(), 3);
  grid->insertRows(grid->rowCount() + 1, 2);  // appends
  EXPECT_EQ(grid->rowCount(), 5);
}

TEST_F(GridCells, LastRowWithDataCountsABlank) {
  // Rows start at 1, so 0 is free to mean that no row has data.
  EXPECT_EQ(grid->lastRowWithData(), 0);
  grid->setText(4, 3, QStringLiteral(" "));
  EXPECT_EQ(grid->lastRowWithData(), 4);
}

TEST_F(GridCells, StylesChangeOnlyWhatTheyNameAndResetGoesBackToTheColumn) {
  // Cell (3, 4) goes through all three setters, and the colour set first must still be there after
  // the lock and the border.
  grid->setBackColour(Block::rows(2, 3), QColor(255, 255, 192));
  grid->setLocked(Block::cell(3, 4), true);
  grid->setBorder(Block::cell(3, 4), CellBorder{Outline, BorderLine::Solid, QColor(Qt::black)});
  EXPECT_EQ(grid->backColour(2, 1), QColor(255, 255, 192));
  EXPECT_EQ(grid->backColour(3, 4), QColor(255, 255, 192));
  EXPECT_TRUE(grid->isLocked(3, 4));
  EXPECT_EQ(grid->style(3, 4).border.edges, Outline);
  EXPECT_EQ(grid->backColour(1, 1), QColor(Qt::white));
  // The view gets the colour as a brush through BackgroundRole; model index (1, 0) is grid cell
  // (2, 1).
  EXPECT_EQ(grid->view()->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
            QColor(255, 255, 192));

  // Only row 3 is reset. Row 2 got its colour from the same call and must keep it. Column 4 has no
  // style of its own here, so the reset lands on white and unlocked.
  grid->resetStyle(Block::rows(3, 3));
  EXPECT_FALSE(grid->isLocked(3, 4));
  EXPECT_EQ(grid->backColour(3, 4), QColor(Qt::white));
  EXPECT_EQ(grid->backColour(2, 4), QColor(255, 255, 192));
}

TEST_F(GridCells, WholeRowAndColumnBlocksAndSeveralSelections) {
  grid->select(Block::rows(2, 3));
  ASSERT_EQ(grid->selections().size(), 1u);
  EXPECT_EQ(grid->selections()[0], Block::rows(2, 3));
  EXPECT_TRUE(grid->selections()[0].wholeRows());
  EXPECT_TRUE(grid->rowFullySelected(2));
  EXPECT_FALSE(grid->rowFullySelected(4));

  // select replaces the rows chosen above while addSelection appends, hence three blocks
  // afterwards and not four, in the order they were added.
  grid->select(Block{1, 1, 2, 2});
  grid->addSelection(Block{4, 3, 5, 4});
  grid->addSelection(Block::columns(5, 5));
  const std::vector<Block> blocks = grid->selections();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], (Block{1, 1, 2, 2}));
  EXPECT_EQ(blocks[1], (Block{4, 3, 5, 4}));
  EXPECT_EQ(blocks[2], Block::columns(5, 5));
  // Columns 1, 2 and 5 of row 1 are selected, through two different blocks, but 3 and 4 are not.
  EXPECT_FALSE(grid->rowFullySelected(1));

  grid->clearSelection();
  EXPECT_TRUE(grid->selections().empty());
}

TEST_F(GridCells, SettingTheActiveCellClearsTheSelection) {
  grid->select(Block{1, 1, 2, 2});
  grid->setActiveCell({3, 4});
  EXPECT_EQ(grid->activeCell(), (Cell{3, 4}));
  EXPECT_TRUE(grid->selections().empty());
  grid->setActiveCell({9, 9});  // off the sheet: nothing happens
  EXPECT_EQ(grid->activeCell(), (Cell{3, 4}));
}

TEST_F(GridCells, ABlockLoadsInOneRepaintAndStopsAtTheEdge) {
  QSignalSpy changed(grid->view()->model(), &QAbstractItemModel::dataChanged);
  // From (5, 4) only two rows and two columns are left, so "c" (column 6) and "f" (row 7) are
  // dropped and the sheet does not grow. The rows of a block may differ in length.
  grid->setBlock(5, 4, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                        {QStringLiteral("d"), QStringLiteral("e")},
                        {QStringLiteral("f")}});
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(grid->text(5, 4), QStringLiteral("a"));
  EXPECT_EQ(grid->text(5, 5), QStringLiteral("b"));
  EXPECT_EQ(grid->text(6, 4), QStringLiteral("d"));
  EXPECT_EQ(grid->rowCount(), 6);
}

TEST_F(GridCells, ABlockOfStylesLoadsInOneRepaintAndStopsAtTheEdge) {
  QSignalSpy changed(grid->view()->model(), &QAbstractItemModel::dataChanged);
  CellStyle red, blue;
  red.back = QColor(Qt::red);
  blue.back = QColor(Qt::blue);
  blue.locked = true;
  const int lastCol = grid->columnCount();
  // The block starts at (6, 4): red and blue fill columns 4 and 5, while the third style and the
  // whole second row fall off the sheet.
  grid->setStyleBlock(grid->rowCount(), lastCol - 1, {{red, blue, red}, {blue}});
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(grid->backColour(grid->rowCount(), lastCol - 1), QColor(Qt::red));
  EXPECT_EQ(grid->backColour(grid->rowCount(), lastCol), QColor(Qt::blue));
  EXPECT_TRUE(grid->isLocked(grid->rowCount(), lastCol));
  // The cell before the block keeps its style.
  EXPECT_FALSE(grid->isLocked(grid->rowCount(), lastCol - 2));
  EXPECT_NE(grid->backColour(grid->rowCount(), lastCol - 2), QColor(Qt::red));
}

TEST_F(GridCells, RedrawOffGathersChangesIntoOneRepaintAndNests) {
  QSignalSpy changed(grid->view()->model(), &QAbstractItemModel::dataChanged);
  {
    Grid::RedrawOff off(*grid);
    {
      // The end of the inner guard must not switch redrawing back on; the changes after it stay
      // silent until the outer guard is destroyed.
      Grid::RedrawOff inner(*grid);
      grid->setText(1, 1, QStringLiteral("x"));
    }
    grid->setText(2, 2, QStringLiteral("y"));
    grid->setBackColour(Block::rows(3, 3), QColor(Qt::red));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(grid->view()->updatesEnabled());
  }
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(grid->view()->updatesEnabled());
}

TEST_F(GridCells, ClearingABlockSparesLockedCellsUnlessAsked) {
  grid->setBlock(1, 1, {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}});
  grid->setLocked(Block::cell(1, 2), true);
  grid->clearText(Block{1, 1, 2, 2});
  EXPECT_EQ(grid->text(1, 1), QString());
  EXPECT_EQ(grid->text(1, 2), QStringLiteral("b"));
  EXPECT_EQ(grid->text(2, 2), QString());
  // The second argument extends the clearing to locked cells, so "b" goes this time.
  grid->clearText(Block::rows(1, 1), true);
  EXPECT_EQ(grid->text(1, 2), QString());
}

class GridSnapshots : public GridFixture {
 protected:
  void SetUp() override {
    makeGrid(4, 3);
    // The texts are awkward on purpose: a lone blank, an empty cell, a non-ASCII character and
    // control characters.
    grid->setBlock(1, 1, {{QStringLiteral("C"), QStringLiteral("9"), QStringLiteral(" ")},
                          {QStringLiteral("柱"), QString(), QStringLiteral("\x1f\x1b|")}});
    grid->setBackColour(Block::rows(2, 2), QColor(255, 0, 0));
    grid->setLocked(Block::cell(3, 2), true);
  }
};

TEST_F(GridSnapshots, KeepTextsRowCountAndRowColours) {
  const GridSnapshot s = grid->snapshot();
  EXPECT_EQ(s.rows, 4);
  EXPECT_EQ(s.cols, 3);
  EXPECT_EQ(s.text(1, 3), QStringLiteral(" "));
  EXPECT_EQ(s.text(2, 1), QStringLiteral("柱"));
  EXPECT_EQ(s.text(2, 3), QStringLiteral("\x1f\x1b|"));  // separators inside a cell survive
  // Just the coloured row is listed; rows with the default background take no entry.
  ASSERT_EQ(s.rowColours.size(), 1u);
  EXPECT_EQ(s.rowColours[0], (RowColour{2, QColor(255, 0, 0)}));
}

TEST_F(GridSnapshots, RestoreBringsBackTextsRowsAndColoursAndClearsFormatting) {
  const GridSnapshot s = grid->snapshot();
  grid->setRowCount(8);
  grid->setText(1, 1, QStringLiteral("X"));
  grid->setText(7, 2, QStringLiteral("Y"));
  grid->setBackColour(Block::rows(2, 2), QColor(Qt::white));
  // Row 1 has no colour entry in the snapshot, so restoring has to clear this green as well as
  // apply the listed colours.
  grid->setBackColour(Block::rows(1, 1), QColor(0, 255, 0));

  grid->restore(s);
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->text(1, 1), QStringLiteral("C"));
  EXPECT_EQ(grid->text(2, 3), QStringLiteral("\x1f\x1b|"));
  EXPECT_EQ(grid->backColour(2, 3), QColor(255, 0, 0));
  EXPECT_EQ(grid->backColour(1, 1), QColor(Qt::white));
  // Formatting is not part of a snapshot: the sheet puts its locked cells back itself.
  EXPECT_FALSE(grid->isLocked(3, 2));

  grid->setBackColour(Block::rows(2, 2), QColor(Qt::white));
  // With false the texts and rows are restored but the colours are left alone, so row 2 stays
  // white although the snapshot holds red for it.
  grid->restore(s, false);
  EXPECT_EQ(grid->backColour(2, 1), QColor(Qt::white));
}

TEST(GridSnapshotRows, PackAndUnpackAnyCells) {
  const QStringList cells{QStringLiteral("a"), QString(), QStringLiteral("\x1b"), QStringLiteral("\x1f\x1f"),
                          QString(), QString()};
  const QString packed = GridSnapshot::packRow(cells);
  // The caller passes the number of columns because the packed string cannot always tell it: a row
  // of empty cells packs to an empty string whatever its length.
  EXPECT_EQ(GridSnapshot::unpackRow(packed, 6), cells);
  EXPECT_EQ(GridSnapshot::unpackRow(QString(), 3), (QStringList{QString(), QString(), QString()}));
  EXPECT_EQ(GridSnapshot::packRow({QString(), QString()}), QString());
}

}  // namespace
}  // namespace ui::test
