// The work rows of a column line, read back from 柱計算ワーク after the step (it keeps the last
// line's rows).
#include <gtest/gtest.h>

#include "tests/estimator/calc/column/column_fixture.h"

namespace {

using platform::numeric::Currency;
using tests::Fields;
using Lines = std::vector<std::string>;

class WorkGroup : public testing::Test {
 protected:
  void SetUp() override {
    for (int st = 1; st <= 5; ++st) project.addIndex(st, "C1");
  }
  Lines work(const std::string& fields) { return project.dump("SELECT " + fields + " FROM 柱計算ワーク ORDER BY キー"); }
  tests::ColumnProject project;
};

TEST_F(WorkGroup, OneRowPerStoreyOfTheRangeWithConsecutiveKeys) {
  project.addLine("X1");
  project.addRow("C1", "2", "4");
  project.addRow("C1", "PH", "");  // a storey no storey has: no rows
  project.addRow("C1", "4", "3");  // a range running down: no rows
  project.addRow("C1", "3", " ");
  project.run();
  // PH names no storey: code 0, which has no list row, takes key 4.
  EXPECT_EQ(work("キー, 記号, 階, 台数, 間柱"), (Lines{"1|'C1'|3|2|' '", "2|'C1'|4|2|' '", "3|'C1'|5|2|' '", "5|'C1'|4|2|' '"}));
}

TEST_F(WorkGroup, HeightsAndBeamDepthsFromTheTakeoffTheStoreyTableAndTheBeamList) {
  project.insert("梁リスト索引", {{"部位コード", std::int64_t{7}}, {"階コード", std::int64_t{3}}, {"記号", std::string("g1")},
                                 {"梁成", Currency::parse("0.85")}});
  project.insert("梁リスト索引", {{"部位コード", std::int64_t{7}}, {"階コード", std::int64_t{1}}, {"記号", std::string("G2")},
                                 {"梁成", Currency::parse("0.7")}});
  project.addLine("X1");
  project.addRow("C1", "F", "", {{"梁成部位", std::string("G ")}, {"梁成記号寸法", std::string("G2")}, {"基礎高", std::string(" 500")}});
  project.addRow("C1", "1", "", {});                                              // 大梁 G1 of 階基準 at storey 3: the list's G1
  project.addRow("C1", "2", "", {{"階高", std::string(" 3600")}});                // 大梁 750 of 階基準
  project.addRow("C1", "3", "", {{"梁成記号寸法", std::string("800")}});
  project.addRow("C1", "4", "", {{"梁成部位", std::string("G")}, {"梁成記号寸法", std::string("G9")}});  // no such beam
  project.run();
  EXPECT_EQ(work("階, 階高, 基礎高, 梁成"), (Lines{"1|1.5|0.5|0.7", "2|3.5|0|0.85", "3|3.6|0|0.75", "4|3|0|0.8", "5|3|0|0"}));
}

TEST_F(WorkGroup, FormworkKindsPlatesAndTakeoffFields) {
  project.conn().exec("UPDATE 柱リスト索引 SET 型枠種別 = CASE WHEN 階コード = 3 THEN ' ' ELSE '2' END");
  project.addLine("X1", "  ", {{"プレート柱脚", std::string("1")}});
  project.addRow("C1", "1", "3",
                 {{"型枠Ｘ①", std::string("3")}, {"集計階", std::string("4")}, {"ＩＤ", std::string("  12 ")},
                  {"高所分高さ", std::string(" 1500")}, {"パネルゾーン高さ", std::string("  900")}, {"躯体区分", std::string(" 2")}});
  project.run();
  EXPECT_EQ(work("階, 台数, 型枠Ｘ①, 型枠Ｙ①, 型枠Ｘ②, 型枠Ｙ②, プレート柱脚, プレート柱頭, 集計階コード, ＩＤコード, 高所分高さ, "
                 "パネルゾーン高さ, 躯体区分コード"),
            (Lines{"2|1|'3'|'2'|'2'|'2'|'1'|' '|5|12|1500|0|2", "3|1|'3'|'1'|'1'|'1'|'1'|' '|5|12|1500|0|2",
                   "4|1|'3'|'2'|'2'|'2'|'1'|' '|5|12|1500|0|2"}));
}

TEST_F(WorkGroup, AStoreyWithoutTheListIsSkippedAndListedOnceAfterTheStep) {
  project.conn().exec("DELETE FROM 柱リスト索引 WHERE 階コード = 3");
  project.addLine("X2");
  project.addRow("C1", "2", "2");
  project.addLine("X1");
  project.addRow("C1", "1", "4");
  project.run();
  ASSERT_EQ(project.prompt.shown.size(), 1u);
  EXPECT_EQ(project.prompt.shown[0].title, "計算実行エラー");
  EXPECT_EQ(project.prompt.shown[0].text,
            "部位コード 6  記号 C1  階コード 3 のリストがありません\n部位コード 6  記号 C1  階コード 3 のリストがありません");
  // The other storeys are calculated; the key goes on over the gap.
  EXPECT_EQ(work("キー, 階"), (Lines{"1|2", "3|4", "4|5"}));
  EXPECT_EQ(project.dump("SELECT 資料拾い FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"), (Lines{"102", "104", "105"}));
}

TEST_F(WorkGroup, ColumnBelowAndAboveFromTheListAndTheNeighbouringRows) {
  project.conn().exec("UPDATE 柱リスト索引 SET 主筋１材種 = '2', 主筋１径 = 19 + 階コード, 主筋１本数 = 10 + 階コード");
  project.addIndex(4, "C2", {{"主筋１材種", std::string("5")}, {"主筋１径", std::int64_t{29}}, {"主筋１本数", std::int64_t{8}}});
  project.addLine("X1");
  project.addRow("C1", "1", "2");
  project.addRow("C2", "3", "");
  project.run();
  EXPECT_EQ(work("階, 記号, 直下主１材種, 直下主１径, 直下主１本数, 直上主１材種, 直上主１径, 直上主１本数"),
            (Lines{"2|'C1'|'2'|20|11|'2'|22|13", "3|'C1'|'2'|21|12|'5'|29|8", "4|'C2'|'2'|22|13|' '|0|0"}));
}

// The column below and above a change of mark: marks are compared on their first 8 bytes of
// the code page, a half-width kana taking one and a full-width character two; one that the 8th
// byte would halve is not compared.
struct MarkPair {
  const char* name;
  std::string lower, upper;  // the mark of storeys 1 and 2, and of storey 3
  bool sameColumn;
  friend void PrintTo(const MarkPair& c, std::ostream* os) { *os << c.name; }
};

class MarkChange : public testing::TestWithParam<MarkPair> {
 protected:
  Lines work(const std::string& fields) { return project.dump("SELECT " + fields + " FROM 柱計算ワーク ORDER BY キー"); }
  tests::ColumnProject project;
};

TEST_P(MarkChange, TheNeighbouringRowsGiveTheColumnBelowAndAboveOfAnotherMark) {
  const MarkPair& c = GetParam();
  for (int st = 1; st <= 5; ++st) project.addIndex(st, c.lower);
  project.conn().exec("UPDATE 柱リスト索引 SET 主筋１材種 = '2', 主筋１径 = 19 + 階コード, 主筋１本数 = 10 + 階コード");
  project.addIndex(4, c.upper, {{"主筋１材種", std::string("5")}, {"主筋１径", std::int64_t{29}}, {"主筋１本数", std::int64_t{8}}});
  project.addLine("X1");
  project.addRow(c.lower, "1", "2");
  project.addRow(c.upper, "3", "");
  project.run();
  const std::string l = "'" + c.lower + "'", u = "'" + c.upper + "'";
  const Lines other{"2|" + l + "|'2'|20|11|'2'|22|13", "3|" + l + "|'2'|21|12|'5'|29|8", "4|" + u + "|'2'|22|13|' '|0|0"};
  const Lines same{"2|" + l + "|'2'|20|11|'2'|22|13", "3|" + l + "|'2'|21|12|'2'|23|14", "4|" + u + "|' '|0|0|' '|0|0"};
  EXPECT_EQ(work("階, 記号, 直下主１材種, 直下主１径, 直下主１本数, 直上主１材種, 直上主１径, 直上主１本数"), c.sameColumn ? same : other);
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkChange,
                         testing::Values(MarkPair{"Letters", "C1", "C2", false}, MarkPair{"Kana", "ｱｲｳ1", "ｱｲｳ2", false},
                                         MarkPair{"KanaOfSeven", "ｱｲｳｴｵｶ1", "ｱｲｳｴｵｶ2", false},
                                         MarkPair{"KanaOfEight", "ｱｲｳｴｵｶｷ1", "ｱｲｳｴｵｶｷ2", false},
                                         MarkPair{"FullWidth", "柱柱柱1", "柱柱柱2", false},
                                         MarkPair{"MixedOfEight", "ｱ柱柱柱1", "ｱ柱柱柱2", false},
                                         MarkPair{"HalvedAtTheEighthByte", "ｱｲｳｴｵｶｷ柱", "ｱｲｳｴｵｶｷ梁", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mark written in the other width or case is the same column, as the list look-up finds it:
// the diameter change to the storey above stays the one derived from the list.
TEST_F(WorkGroup, AMarkInTheOtherWidthOrCaseIsTheSameColumn) {
  project.conn().exec("UPDATE 計算情報 SET 柱径違いフラグ = 1");
  project.conn().exec("UPDATE 柱リスト索引 SET 主筋１材種 = '2', 主筋１径 = CASE WHEN 階コード <= 3 THEN 25 ELSE 22 END, "
                      "主筋１本数 = CASE WHEN 階コード <= 3 THEN 12 ELSE 10 END");
  for (const char* lower : {"C1", "c1", "Ｃ１"}) {
    SCOPED_TRACE(lower);
    project.conn().exec("DELETE FROM 柱拾い");
    project.addLine("X1");
    project.addRow(lower, "F", "2");
    project.addRow("C1", "3", "");
    project.run();
    EXPECT_EQ(work("階, 直上径違い１下径, 直上径違い１上径, 直上径違い２下材種, 直上径違い２下径, 直上径違い２下本数"),
              (Lines{"1|NULL|NULL|' '|NULL|NULL", "2|NULL|NULL|' '|NULL|NULL", "3|25|22|' '|0|0", "4|NULL|NULL|' '|NULL|NULL"}));
  }
}

TEST_F(WorkGroup, ALineOfOneRowHasNoColumnAboveAndAStandingColumnNoneBelow) {
  project.conn().exec("UPDATE 柱リスト索引 SET 主筋１材種 = '2', 主筋１径 = 22, 主筋１本数 = 12, 径違い１下径 = 25, 径違い１本数 = 4");
  project.addLine("X1", " 1", {{"間柱", std::string("P")}});
  project.addRow("C1", "3", "");
  project.run();
  EXPECT_EQ(work("間柱, 直下主１径, 直上主１径, 直上主１本数, 直上径違い１下径, 直上径違い１下本数"), (Lines{"'P'|0|0|0|0|0"}));
}

TEST_F(WorkGroup, DiameterChangesAreDerivedWhenTheListGivesNone) {
  project.conn().exec("UPDATE 計算情報 SET 柱径違いフラグ = 1");
  project.conn().exec("UPDATE 柱リスト索引 SET 主筋１材種 = '2', 主筋１径 = CASE WHEN 階コード <= 3 THEN 25 WHEN 階コード = 4 THEN 22 "
                      "ELSE 16 END, 主筋１本数 = CASE WHEN 階コード <= 3 THEN 12 ELSE 10 END");
  project.addLine("X1");
  project.addRow("C1", "F", "4");
  project.run();
  // D22 over D25 at storey 4: the change at its foot, and in the storey below's column-above
  // fields; D16 over D22 (6 apart): none.
  EXPECT_EQ(work("階, 径違い１下径, 径違い１上径, 径違い１本数, 直上径違い１下径, 直上径違い１上径, 直上径違い１下本数"),
            (Lines{"1|NULL|NULL|NULL|NULL|NULL|NULL", "2|NULL|NULL|NULL|NULL|NULL|NULL", "3|NULL|NULL|NULL|25|22|10",
                   "4|25|22|10|NULL|NULL|NULL", "5|NULL|NULL|NULL|0|0|0"}));
}

}  // namespace
