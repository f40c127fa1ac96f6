/*
 * Fills 小口型枠 with areas of formwork, runs Koguchi_Syukei and checks the rows it adds to 計算. Ends
 * with equal keys become one row with a negative quantity, marked with the letters of the
 * connecting element and numbered by a proof number. The tests cover the sums, the order of the
 * groups, the numbering, the settings that switch the pass off, and a cancel halfway.
 */
#include "estimator/calc/passes/end_formwork.h"

#include <gtest/gtest.h>

#include "tests/estimator/calc/column/column_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using platform::numeric::Currency;

// The column tests' project: formwork measured, element letters "E<code>" for codes 1 to 15,
// indicator 0 for 6 and 10.
class EndFormwork : public testing::Test {
 protected:
  // division, pc, receiving element, storey, connecting element, kind, area
  void end(int division, int pc, int element, int storey, int connecting, const std::string& kind, const char* area) {
    project.conn().exec(
        "INSERT INTO 小口型枠 (躯体区分コード, PC区分コード, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 合計面積) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        {std::int64_t{division}, std::int64_t{pc}, std::int64_t{element}, std::int64_t{storey}, std::int64_t{connecting}, kind,
         Currency::parse(area)});
  }
  void run() { estimator::calc::passes::Koguchi_Syukei(project.conn(), project.progress); }
  Lines rows(const std::string& columns) { return project.dump("SELECT " + columns + " FROM 計算 ORDER BY 連番"); }

  tests::ColumnProject project;
};

TEST_F(EndFormwork, EqualKeysSumIntoOneNegativeFormworkRow) {
  end(1, 0, 7, 2, 6, "1", "1.20");
  end(1, 0, 7, 2, 6, "1", "0.35");
  end(1, 0, 7, 2, 6, "1", "0.05");
  run();
  // The three areas make 1.20 + 0.35 + 0.05 = 1.6, written as the length against a width of -1, so
  // the quantity is -1.6. The receiving element 7 becomes 部位コード, while the connecting element 6
  // shows up just in the mark, as '*E6 '.
  EXPECT_EQ(rows("連番, 部位コード, 階コード, 垂直水平指示, 記号, プルーフＳＥＱ, 通り名称, 通り連数, 通り倍数, 部材コード, "
                 "コンクリート識別, コンクリート強度, 型枠識別, 型枠種別, 型枠巾, 型枠長さ, 型枠個所, 型枠倍数, 型枠数量, 鉄筋名称, "
                 "メモ, 資料拾い, 拾い用紙番号, 躯体区分コード, PC区分コード, PC区分コードサブ, 材種コード, 溶接コード, "
                 "ワイヤーコード, 溶接継手材種コード, 記号印刷, 集計元部位コード, ＩＤコード, 階コード元"),
            (Lines{"1|7|2|1|'*E6 '|'9500'|'小口  '|0|0|2|0|' '|0|'1'|-1|1.6|1|1|-1.6|'   '|'        '|0|13|1|0|0|' '|' '|' '|' '|"
                   "NULL|NULL|NULL|NULL"}));
}

struct GroupCase {
  const char* name;
  // Each tuple holds the arguments of end() in the same order: division, pc, receiving element,
  // storey, connecting element, kind, area.
  std::vector<std::tuple<int, int, int, int, int, std::string, const char*>> ends;
  Lines expected;  // 記号, プルーフＳＥＱ, 型枠種別, 型枠長さ, 型枠数量, 躯体区分コード, PC区分コード
};
class EndFormworkGroups : public EndFormwork, public testing::WithParamInterface<GroupCase> {};

TEST_P(EndFormworkGroups, OneRowPerGroupInKeyOrder) {
  for (const auto& [d, pc, e, s, c, k, a] : GetParam().ends) end(d, pc, e, s, c, k, a);
  run();
  EXPECT_EQ(rows("記号, プルーフＳＥＱ, 型枠種別, 型枠長さ, 型枠数量, 躯体区分コード, PC区分コード"), GetParam().expected);
}

// The ends are inserted out of key order on purpose. In the last case the areas 4, 3, 2, 1 come
// out in that order because division sorts before PC code and PC code before storey. An element
// without letters, such as 99, still gets its row, under the bare mark '* '.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndFormworkGroups,
    testing::Values(
        GroupCase{"AnotherKindIsAnotherGroup",
                  {{1, 0, 7, 2, 6, "2", "0.50"}, {1, 0, 7, 2, 6, "1", "0.25"}},
                  {"'*E6 '|'9500'|'1'|0.25|-0.25|1|0", "'*E6 '|'9501'|'2'|0.5|-0.5|1|0"}},
        GroupCase{"UnknownConnectingElement", {{1, 0, 7, 2, 99, "1", "0.30"}}, {"'* '|'9500'|'1'|0.3|-0.3|1|0"}},
        GroupCase{"DivisionsAndStoreysSplit",
                  {{2, 0, 7, 1, 6, "1", "1"}, {1, 1, 7, 1, 6, "1", "2"}, {1, 0, 7, 3, 6, "1", "3"}, {1, 0, 7, 1, 6, "1", "4"}},
                  {"'*E6 '|'9500'|'1'|4|-4|1|0", "'*E6 '|'9501'|'1'|3|-3|1|0", "'*E6 '|'9502'|'1'|2|-2|1|1",
                   "'*E6 '|'9503'|'1'|1|-1|2|0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndFormwork, RowsFollowTheResultsAlreadyWritten) {
  project.conn().exec("INSERT INTO 計算 (連番, 部材コード) VALUES (41, 1)");
  end(1, 0, 7, 2, 6, "1", "0.10");
  run();
  // 連番 goes on from the highest one present, 41, but the proof number starts at 9500 all the same.
  EXPECT_EQ(rows("連番, プルーフＳＥＱ"), (Lines{"41|NULL", "42|'9500'"}));
}

TEST_F(EndFormwork, TheProofNumberWrapsAfter9998) {
  // Fifteen connecting elements times the kinds from 'A' to 'b' give 501 different keys. The kinds
  // 'a' and 'b' must stay apart from 'A' and 'B', or there would be fewer groups.
  for (int g = 0; g < 501; ++g) end(1, 0, 7, 1, 1 + g % 15, std::string(1, static_cast<char>('A' + g / 15)), "0.01");
  run();
  const Lines proofs = rows("プルーフＳＥＱ");
  ASSERT_EQ(proofs.size(), 501u);
  EXPECT_EQ(proofs[0], "'9500'");
  // 9500 to 9998 are 499 numbers, so index 498 is the last before the wrap. The next group gets 1,
  // padded with blanks to four characters.
  EXPECT_EQ(proofs[498], "'9998'");
  EXPECT_EQ(proofs[499], "'   1'");
  EXPECT_EQ(proofs[500], "'   2'");
}

TEST_F(EndFormwork, NothingWithoutFormworkMeasurementOrEnds) {
  run();
  EXPECT_TRUE(rows("連番").empty());
  end(1, 0, 7, 2, 6, "1", "0.10");
  // The end stays in 小口型枠 for both remaining runs, so an empty result now comes from the setting,
  // and then from the missing 物件概要２ row.
  project.conn().exec("UPDATE 物件概要２ SET 型枠計測 = 0");
  run();
  EXPECT_TRUE(rows("連番").empty());
  project.conn().exec("DELETE FROM 物件概要２");
  run();
  EXPECT_TRUE(rows("連番").empty());
}

// A progress whose cancel is pressed while the second group is summed.
class CancelAt : public platform::progress::NullProgress {
 public:
  explicit CancelAt(int percent) : percent_(percent) {}
  void setPercent(int p) override {
    if (p >= percent_) setCancelFlag(1);
  }

 private:
  int percent_;
};

TEST_F(EndFormwork, ACancelKeepsTheGroupsWrittenAndDropsTheOpenOne) {
  end(1, 0, 7, 1, 6, "1", "1");
  end(1, 0, 7, 2, 6, "1", "2");
  end(1, 0, 7, 3, 6, "1", "3");
  end(1, 0, 7, 4, 6, "1", "4");
  CancelAt cancel(75);  // the third row
  estimator::calc::passes::Koguchi_Syukei(project.conn(), cancel);
  // Storeys 1 and 2 were complete when the cancel was seen. The sum for storey 3 was still open
  // and is dropped, and storey 4 is never written.
  EXPECT_EQ(rows("階コード, 型枠長さ"), (Lines{"1|1", "2|2"}));
}

}  // namespace
