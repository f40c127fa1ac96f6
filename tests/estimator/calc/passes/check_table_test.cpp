/*
 * Puts concrete rows into 計算, runs CheckTable_Sakusei and compares the rows of 部位階記号別チェック as text.
 * The defaults of concrete() make a row that is counted, so a test states just what differs. Rows
 * must go in before run(), and table() reads what the last run left.
 */
#include "estimator/calc/passes/check_table.h"

#include <gtest/gtest.h>

#include "tests/estimator/calc/column/column_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using platform::db::Value;
using platform::numeric::Currency;

class CheckTable : public testing::Test {
 protected:
  // A concrete row of 計算 counted by the table unless the fields say otherwise.
  void concrete(int element, const std::string& mark, int places, int multiplier, const char* length, const char* width,
                const tests::Fields& extra = {}) {
    tests::Fields f{{"連番", std::int64_t{++serial}}, {"部位コード", std::int64_t{element}}, {"集計元部位コード", std::int64_t{element}},
                    {"階コード", std::int64_t{3}}, {"記号", mark}, {"部材コード", std::int64_t{1}},
                    {"拾い用紙番号", std::int64_t{1}}, {"コンクリート高さ", Currency::parse("0.5")},
                    {"コンクリート巾", Currency::parse(width)}, {"コンクリート長さ", Currency::parse(length)},
                    {"コンクリート個所", std::int64_t{places}}, {"コンクリート倍数", std::int64_t{multiplier}},
                    {"通り倍数", std::int64_t{1}}, {"躯体区分コード", std::int64_t{1}}, {"PC区分コードサブ", std::int64_t{0}}};
    // A name already among the defaults has its value replaced here; the loop below appends names
    // not found, such as メモ, so no column is named twice in the insert.
    for (const auto& x : extra)
      for (auto& y : f)
        if (y.first == x.first) y.second = x.second;
    for (const auto& x : extra) {
      bool found = false;
      for (const auto& y : f) found = found || y.first == x.first;
      if (!found) f.push_back(x);
    }
    project.insert("計算", f);
  }
  Lines table() {
    return project.dump("SELECT 部位コード, 階コード, 記号, 台数, \"長さ／面積\", 梁巾 FROM 部位階記号別チェック ORDER BY 部位コード, 記号", true);
  }
  void run() { estimator::calc::passes::CheckTable_Sakusei(project.conn(), project.progress); }

  tests::ColumnProject project;
  int serial = 0;
};

TEST_F(CheckTable, CountingRulesByElement) {
  concrete(7, "G1", 2, 3, "6.0", "0.35");
  concrete(7, "G1", 1, 1, "2.0", "0.45");
  concrete(6, "C1", 4, 2, "3.5", "0.6");
  concrete(9, "S1", 5, 1, "7.25", "1", {{"通り倍数", std::int64_t{2}}});
  concrete(10, "W1", 2, 1, "3", "2.5");
  run();
  // G1 counts 2 × 3 + 1 = 7 and its length is 6 × 6 + 2 = 38. Its width is the plain mean of the
  // two rows, 0.40 m given as 400, not weighted by places. C1 counts 4 × 2 but takes its length
  // times the multiplier alone, 3.5 × 2 = 7. S1 counts its 通り倍数, and W1 has the area 3 × 2.5 × 2 =
  // 15.
  EXPECT_EQ(table(), (Lines{"6|3|'C1'|8|7|NULL", "7|3|'G1'|7|38|400", "9|3|'S1'|2|7.25|NULL", "10|3|'W1'|2|15|NULL"}));
}

// Marks that differ only as the text collation folds (case, width, trailing blanks) are one
// group, written under the mark of its first row; the groups keep the collation's order.
TEST_F(CheckTable, MarksThatFoldAlikeAreOneGroup) {
  concrete(7, "g1", 1, 1, "2", "0.3");
  concrete(7, "B2", 1, 1, "1", "0.3");
  concrete(7, "Ｇ１  ", 2, 1, "3", "0.5");
  concrete(7, "b2  ", 1, 1, "4", "0.4");
  concrete(7, "G1", 1, 1, "5", "0.4");
  concrete(7, "G10", 1, 1, "1", "0.3");
  run();
  EXPECT_EQ(table(), (Lines{"7|3|'B2'|2|5|350", "7|3|'g1'|4|13|400", "7|3|'G10'|1|1|300"}));
}

TEST_F(CheckTable, RowsOutsideTheFilterAreLeftOut) {
  concrete(7, "G1", 1, 1, "6", "0.3");
  // Length and height are both negative, so the volume is still positive and its sign alone would
  // not tell this row from a counted one.
  concrete(7, "G1", 1, 1, "-6", "0.3", {{"コンクリート高さ", Currency::parse("-0.5")}});
  concrete(7, "G1", 1, 1, "9", "0.3", {{"拾い用紙番号", std::int64_t{12}}});
  concrete(7, "G1", 1, 1, "9", "0.3", {{"拾い用紙番号", std::int64_t{13}}});
  concrete(7, "G1", 1, 1, "9", "0.3", {{"PC区分コードサブ", std::int64_t{3}}});
  concrete(7, "G1", 1, 1, "9", "0.3", {{"メモ", std::string("X")}});
  concrete(7, "G1", 1, 1, "9", "0.3", {{"コンクリート識別", std::int64_t{1}}});
  concrete(11, "Z1", 1, 1, "9", "0.3");
  run();
  EXPECT_EQ(table(), (Lines{"7|3|'G1'|1|6|300"}));
  // A second run rebuilds the table.
  run();
  EXPECT_EQ(table().size(), 1u);
}

TEST_F(CheckTable, ACancelledRunLeavesTheTableOfTheRunBefore) {
  concrete(7, "G1", 1, 1, "6", "0.3");
  run();
  // With no input left, a completed run would have no row to write; the one row found at the end
  // must come from the first run.
  project.conn().exec("DELETE FROM 計算");
  project.progress.begin("", 1, true);
  project.progress.setCancelFlag(1);
  run();
  EXPECT_EQ(table().size(), 1u);
}

}  // namespace
