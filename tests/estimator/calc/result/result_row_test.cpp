/*
 * Checks how result rows get their 連番 and their column values when written to the building or the
 * exterior table. A writer starts after the highest number stored, advances on a successful
 * insert, and leaves columns the row does not set to the table's defaults. Each test runs once per
 * table.
 */
#include "estimator/calc/result/result_row.h"

#include <gtest/gtest.h>

#include "tests/estimator/calc/column/column_fixture.h"

namespace {

using estimator::calc::result::col;
using estimator::calc::result::ResultRow;
using estimator::calc::result::ResultTable;
using estimator::calc::result::ResultWriter;
using Lines = std::vector<std::string>;

class ResultWriting : public testing::TestWithParam<ResultTable> {
 protected:
  std::string table() const { return std::string(estimator::calc::result::resultTableName(GetParam())); }
  tests::ColumnProject project;
};

TEST_P(ResultWriting, NumbersFromOneAndWritersFollowEachOtherWithoutGaps) {
  {
    ResultWriter first(project.conn(), GetParam());
    // Asking for the next number does not use it up: the write that follows still gets 1.
    EXPECT_EQ(first.next(), 1);
    ResultRow r;
    r[col("部材コード")] = std::int64_t{1};
    EXPECT_EQ(first.write(r), 1);
    EXPECT_EQ(first.write(r), 2);
  }
  // A new writer has to find its start in the table, as it shares no counter with the first.
  ResultWriter second(project.conn(), GetParam());
  ResultRow r;
  EXPECT_EQ(second.write(r), 3);
  EXPECT_EQ(project.dump("SELECT 連番 FROM " + table() + " ORDER BY 連番"), (Lines{"1", "2", "3"}));
}

TEST_P(ResultWriting, ContinuesAfterTheHighestNumberAndAFailedInsertKeepsTheCounter) {
  project.conn().exec("INSERT INTO " + table() + " (連番) VALUES (7)");
  // The lower number is inserted last, so a start taken from the latest row or from the row count
  // would not give 8.
  project.conn().exec("INSERT INTO " + table() + " (連番) VALUES (3)");
  ResultWriter writer(project.conn(), GetParam());
  EXPECT_EQ(writer.next(), 8);
  project.conn().exec("INSERT INTO " + table() + " (連番) VALUES (8)");  // someone else took 8
  ResultRow r;
  r[col("記号")] = std::string("C12     ");
  r[col("階コード")] = std::string(" 3");
  try {
    writer.write(r);
    ADD_FAILURE() << "the taken 連番 was not told";
  } catch (const platform::db::Error& e) {
    // The message names the row: its table, mark and storey.
    EXPECT_EQ(std::string(e.what()).rfind(table() + " 記号 C12  階コード  3: ", 0), 0u) << e.what();
  }
  // The failed write did not advance the counter, so no number is skipped.
  EXPECT_EQ(writer.next(), 8);
}

TEST_P(ResultWriting, TheDefaultRowLeavesTheTableDefaultsAndTheNeutralRowNamesEveryColumn) {
  ResultWriter writer(project.conn(), GetParam());
  ResultRow plain;
  writer.write(plain);
  ResultRow neutral = ResultRow::neutral();
  writer.write(neutral);
  const auto rows = project.dump("SELECT 記号, プルーフＳＥＱ, 通り名称, 鉄筋名称, メモ, 材種コード, 鉄筋径, 機械式数量, 階コード元 FROM " +
                                 table() + " ORDER BY 連番");
  // The unset row shows NULL except for 鉄筋径, whose default is 0. The neutral row stores blanks at
  // each text column's width and zeros for numbers.
  EXPECT_EQ(rows, (Lines{"NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL", "'        '|'    '|'      '|'   '|'        '|' '|0|0|0"}));
}

TEST_P(ResultWriting, TextWithQuotesIsStoredAsItIs) {
  ResultWriter writer(project.conn(), GetParam());
  ResultRow r;
  r[col("記号")] = std::string("C'1");
  writer.write(r);
  // The dump adds outer quotes without doubling inner ones, so this reads as the stored text C'1.
  EXPECT_EQ(project.dump("SELECT 記号 FROM " + table()), (Lines{"'C'1'"}));
}

INSTANTIATE_TEST_SUITE_P(Tables, ResultWriting, testing::Values(ResultTable::Building, ResultTable::Exterior),
                         [](const auto& info) { return info.param == ResultTable::Building ? "Building" : "Exterior"; });

}  // namespace
