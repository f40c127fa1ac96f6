// Row colours: colour numbers, one row, the rows of a selection in whole records.
#include "estimator/shell/codingsheet/row_colours.h"

#include <gtest/gtest.h>

#include "ui/grid/grid.h"

namespace estimator::shell::codingsheet::test {
namespace {

// A number is red + 256 × green + 65536 × blue, so pale yellow (255, 255, 192) is 255 + 65280 +
// 12582912 = 12648447.
TEST(ColourNumbers, AreRedPlusGreenAndBlueShifted) {
  EXPECT_EQ(colourNumber(QColor(255, 0, 0)), kColourRed);
  EXPECT_EQ(colourNumber(QColor(255, 255, 192)), kColourPaleYellow);
  EXPECT_EQ(colourNumber(QColor(Qt::white)), kColourWhite);
  EXPECT_EQ(colourOfNumber(12648447), QColor(255, 255, 192));
  // Three different components make a mix-up of red and blue visible, which white could not show:
  // (1, 2, 3) goes through 1 + 512 + 196608 = 197121 and back.
  EXPECT_EQ(colourOfNumber(colourNumber(QColor(1, 2, 3))), QColor(1, 2, 3));
}

class RowColours : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.setColumnCount(4);
    grid.setRowCount(6);
    grid.setBackColour(ui::Block::cell(2, 2), QColor(Qt::black));
    grid.setBackColour(ui::Block::cell(2, 3), QColor(255, 255, 192));
  }
  // Looks at column 1 only, which works because the black and pale yellow cells that SetUp plants
  // are in columns 2 and 3 of row 2. Row 2 can therefore still count as coloured.
  std::vector<int> colouredRows(const QColor& c) const {
    std::vector<int> rows;
    for (int r = 1; r <= grid.rowCount(); ++r)
      if (grid.backColour(r, 1) == c) rows.push_back(r);
    return rows;
  }
  ui::Grid grid;
};

TEST_F(RowColours, ARowColourSparesBlackAndPaleYellowCells) {
  Row_BackColor(grid, 2, colourNumber(QColor(0, 0, 255)));
  EXPECT_EQ(grid.backColour(2, 1), QColor(0, 0, 255));
  EXPECT_EQ(grid.backColour(2, 4), QColor(0, 0, 255));
  EXPECT_EQ(grid.backColour(2, 2), QColor(Qt::black));
  EXPECT_EQ(grid.backColour(2, 3), QColor(255, 255, 192));
  Row_BackColor(grid, 2, kColourBlack);  // colour 0 changes nothing
  EXPECT_EQ(grid.backColour(2, 1), QColor(0, 0, 255));
}

struct BlockCase {
  const char* name;
  // Rows that make up one record. With 2, the records are rows 1-2, 3-4 and 5-6, and a selection
  // touching either row widens to both.
  int perRecord;
  std::vector<ui::Block> selected;
  std::vector<int> rows;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const BlockCase& c) { return os << c.name; }

class BlockColours : public RowColours, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockColours, ColourWholeRecords) {
  // Must match the {6, 4} used in the case that selects the active cell alone. The selections are
  // added afterwards, so each case starts from the same cursor.
  grid.setActiveCell({6, 4});
  for (const ui::Block& b : GetParam().selected) grid.addSelection(b);
  Block_BackColor(grid, GetParam().perRecord, kColourRed);
  EXPECT_EQ(colouredRows(QColor(255, 0, 0)), GetParam().rows);
}

// With two rows per record, rows 4 to 5 cut through two records and colour 3 to 6. Separate blocks
// are joined into one span: rows 1 and 3 colour row 2 as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockColours,
    ::testing::Values(BlockCase{"OneRowOfATwoRowRecord", 2, {ui::Block{3, 2, 3, 2}}, {3, 4}},
                      BlockCase{"RowsAcrossTwoRecords", 2, {ui::Block::rows(4, 5)}, {3, 4, 5, 6}},
                      BlockCase{"OneRowRecords", 1, {ui::Block{2, 1, 3, 4}}, {2, 3}},
                      BlockCase{"NothingSelectedColoursEveryRow", 2, {}, {1, 2, 3, 4, 5, 6}},
                      // What a click leaves: the active cell alone selected picks its row.
                      BlockCase{"TheActiveCellAloneColoursItsRecord", 2, {ui::Block{6, 4, 6, 4}}, {5, 6}},
                      BlockCase{"AnotherCellAloneIsABlock", 1, {ui::Block{5, 2, 5, 2}}, {5}},
                      BlockCase{"WholeColumnsColourEveryRow", 1, {ui::Block::columns(2, 2)}, {1, 2, 3, 4, 5, 6}},
                      BlockCase{"SeveralBlocksSpanTheirRows", 1, {ui::Block{1, 1, 1, 1}, ui::Block{3, 1, 3, 1}}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace estimator::shell::codingsheet::test
