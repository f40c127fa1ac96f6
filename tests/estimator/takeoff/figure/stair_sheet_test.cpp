// The stair take-off on the figure engine: the one-side offset moved by the split, the
// connection codes of the grid and the offsets a connection leaves out.
#include <gtest/gtest.h>

#include "estimator/takeoff/stair_figure/stair_sheet.h"
#include "tests/support/server_fixture.h"

namespace {

namespace fg = estimator::takeoff::figure;
using estimator::takeoff::stair_figure::stairSheet;

TEST(StairSheet, ConnectionsShowTheirTextAndStoreTheirCode) {
  const fg::FigureSheet& s = stairSheet();
  ASSERT_EQ(s.grid.size(), 17u);
  std::vector<std::string> cells(17);
  cells[2 - 1] = "2:接続なし";
  cells[6 - 1] = "30";
  cells[7 - 1] = "40";
  cells[9 - 1] = "1:一辺固定";
  cells[11 - 1] = "接続";  // a double-byte first character stands for no code
  fg::FigureRecord r = fg::rowRecord(s, cells);
  EXPECT_EQ(s.tables.value(r, "接続指示"), "2");
  EXPECT_EQ(s.tables.value(r, "左"), "   ");
  EXPECT_EQ(s.tables.value(r, "右"), "   ");
  EXPECT_EQ(s.tables.value(r, "短辺接続指示"), "1");
  EXPECT_EQ(s.tables.value(r, "長辺接続指示"), " ");
  EXPECT_EQ(fg::rowCells(s, r)[9 - 1], "1:一辺固定");
  cells[2 - 1] = "1:一辺固定";
  r = fg::rowRecord(s, cells);
  EXPECT_EQ(s.tables.value(r, "左"), " 30");
  EXPECT_EQ(s.tables.value(r, "右"), "   ");
  // " :二辺固定" alone is no take-off data.
  std::vector<std::string> fixed(17);
  fixed[2 - 1] = " :二辺固定";
  EXPECT_FALSE(fg::cellsHoldData(s, fixed));
}

TEST(StairSheet, OneSideFixedWithOnlyTheRightOffsetIsSplitOntoTheLeft) {
  tests::ServerFixture f;
  platform::db::Connection project(f.project());
  project.exec("INSERT INTO 階段拾い (キー, 区分Ｘ９, 記号, 接続指示, 左, 右, 長さ) VALUES "
               "(1, 'X9', 'K1      ', '1', '   ', ' 25', ' 3000'), (2, 'X9', '        ', ' ', '   ', ' 25', ' 2000')");
  fg::split(project, stairSheet().tables, false);
  const fg::FigureLine line = *fg::readLine(project, stairSheet().tables, 1);
  ASSERT_EQ(line.rows.size(), 2u);
  EXPECT_EQ(stairSheet().tables.value(line.rows[0], "左"), " 25");
  EXPECT_EQ(stairSheet().tables.value(line.rows[0], "右"), "   ");
  EXPECT_EQ(stairSheet().tables.value(line.rows[1], "右"), " 25");
  fg::rebuild(project, stairSheet().tables);
  const auto back = project.query("SELECT 左, 右, 記号 FROM 階段拾い ORDER BY キー");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].text("左"), " 25");
  EXPECT_EQ(back[1].text("記号"), "        ");
}

}  // namespace
