// The general-purpose floor list into floor data: storey groups by concrete code, a key the list
// index gave left alone, one floor data row per key with the groups of its own bar rows, and a
// data area of 0 listed instead of dividing by it.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/floor/floor_fixture.h"
#include "tests/support/redraw_log.h"

namespace {

using tests::Fields;
using Lines = std::vector<std::string>;
using tests::n;
using tests::s;

class GeneralList : public testing::Test {
 protected:
  GeneralList() {
    // Storeys 1 and 2 (codes 2, 3) of horizontal concrete A, 3 (code 4) of B.
    p.conn().exec("UPDATE 階基準 SET コンクリート水平 = CASE WHEN キー IN (2, 3) THEN 'A' ELSE 'B' END");
  }
  void row(const Fields& f) {
    ++key;
    Fields all{{"キー", n(key)}, {"ＳＥＱ", std::string(4 - std::to_string(key).size(), ' ') + std::to_string(key)}};
    all.insert(all.end(), f.begin(), f.end());
    p.insert("床汎用リスト", all);
  }
  Lines data() {
    return p.dump("SELECT 部位コード, 記号, 階コード１, 階コード２, コンクリート強度, 内法面積, コンクリート厚, 型枠種別, 床型枠面積比, 床型枠有無, "
                  "鉄筋１材種コード || 鉄筋１径, 鉄筋１長さ計, 鉄筋１資料面積, 鉄筋２径 FROM 床資料計算 ORDER BY 記号, 階コード１");
  }
  Lines details() {
    return p.dump("SELECT 記号, 階コード１, 階コード２, 枝番, 材種コード || 鉄筋径, 鉄筋長さ, 定着長さ, 継手箇所, 鉄筋合計長さ, 鉄筋本数, 鉄筋合計数量 "
                  "FROM 床資料鉄筋明細 ORDER BY 記号, 階コード１, 枝番");
  }
  tests::FloorProject p;
  int key = 0;
};

TEST_F(GeneralList, GroupsByConcreteCode) {
  row({{"記号", s("G1")}, {"階１", s("1")}, {"階２", s("3")}, {"厚", s(" 150")}, {"資料面積", s(" 10000")}});
  p.buildFloorData();
  EXPECT_EQ(data(), (Lines{"9|'G1'|2|3|'A'|10|0.15|'1'|1|1|' 0'|0|0|0", "9|'G1'|4|4|'B'|10|0.15|'1'|1|1|' 0'|0|0|0"}));
  EXPECT_EQ(p.dump("SELECT キー, 部位, 記号, 階１, 階２, コンクリート強度, グループＳＥＱ, 集計部位 FROM 床汎用リストワーク ORDER BY キー"),
            (Lines{"1|'9'|'G1'|2|3|'A'|1|'S '", "2|'9'|'G1'|4|4|'B'|2|'S '"}));
}

TEST_F(GeneralList, AGivenStrengthKeepsOneGroup) {
  row({{"記号", s("G1")}, {"階１", s("1")}, {"階２", s("3")}, {"コンクリート強度", s("C")}});
  p.buildFloorData();
  EXPECT_EQ(data(), Lines{"9|'G1'|2|4|'C'|1|0|'1'|1|1|' 0'|0|0|0"});
}

// Two bar rows of one grade and diameter and a bar-less row of one key: one floor data row whose
// group sums both bars; laps " 5" are 0.5, blank 1.
TEST_F(GeneralList, OneRowPerKeyFromItsOwnBars) {
  row({{"記号", s("G1")}, {"階１", s("1")}, {"厚", s(" 200")}, {"資料面積", s("  2000")}, {"材種", s("D")}, {"径", s("13")},
       {"鉄筋長さ", s(" 3000")}, {"継手箇所", s(" 5")}, {"真数", s(" 10")}});
  row({{"材種", s("D")}, {"径", s("13")}, {"鉄筋長さ", s(" 1000")}, {"真数", s("  4")}, {"倍数", s(" 2")}});
  row({{"名称", s("   ")}});
  p.buildFloorData();
  EXPECT_EQ(details(), (Lines{"'G1'|2|2|1|'D13'|3|0|0.5|3|10|30", "'G1'|2|2|2|'D13'|1|0|1|1|8|8"}));
  EXPECT_EQ(data(), Lines{"9|'G1'|2|2|'A'|2|0.2|'1'|1|1|'D13'|38|19|0"});
}

// A key the list index already gave: nothing of the mark is written.
TEST_F(GeneralList, AKeyOfTheListIndexIsLeftAlone) {
  p.addIndex(9, "G1", 2, 2);
  row({{"記号", s("G1")}, {"階１", s("1")}, {"材種", s("D")}, {"径", s("13")}, {"鉄筋長さ", s(" 3000")}});
  p.buildFloorData();
  EXPECT_EQ(details(), Lines{});
  EXPECT_EQ(p.dump("SELECT count(*) FROM 床資料計算"), Lines{"1"});
}

// A slab with no soffit formwork takes its edges' formwork over the data area; none without.
TEST_F(GeneralList, EdgeFormworkOverTheDataArea) {
  row({{"記号", s("G1")}, {"階１", s("1")}, {"型枠種別", s("0")}, {"厚", s(" 200")}, {"資料面積", s(" 20000")}, {"小口型枠", s(" 9000")}});
  row({{"記号", s("G2")}, {"階１", s("1")}, {"型枠種別", s("0")}, {"厚", s(" 200")}});
  p.buildFloorData();
  EXPECT_EQ(data(), (Lines{"9|'G1'|2|2|'A'|20|0.2|'1'|0.09|0|' 0'|0|0|0", "9|'G2'|2|2|'A'|1|0.2|'0'|0|0|' 0'|0|0|0"}));
}

TEST_F(GeneralList, AZeroDataAreaIsListed) {
  row({{"記号", s("G1")}, {"階１", s("1")}, {"資料面積", s("     0")}, {"材種", s("D")}, {"径", s("13")}, {"鉄筋長さ", s(" 3000")}});
  p.buildFloorData();
  EXPECT_EQ(data(), Lines{});
  EXPECT_EQ(p.dump("SELECT 区分, エラーNO FROM エラーリスト"), Lines{"'S3'|'S30900'"});
  ASSERT_EQ(p.prompt.shown.size(), 1u);
}

// The mark's thickness is the last one given up to its first bar row, so a header line without a
// bar still gives its bars' floor data a concrete thickness (and the edges their formwork); the
// header's own data area is not carried over to the bar row.
TEST_F(GeneralList, TheThicknessOfABarlessHeaderHolds) {
  row({{"記号", s("G1")}, {"階１", s("1")}, {"厚", s(" 200")}, {"資料面積", s("  2000")}, {"小口型枠", s(" 9000")}});
  row({{"材種", s("D")}, {"径", s("13")}, {"鉄筋長さ", s(" 3000")}, {"真数", s(" 10")}});
  row({{"記号", s("G2")}, {"階１", s("1")}, {"厚", s(" 150")}, {"材種", s("D")}, {"径", s("13")}, {"鉄筋長さ", s(" 1000")}});
  row({{"記号", s("G3")}, {"階１", s("1")}, {"資料面積", s("  2000")}});
  row({{"材種", s("D")}, {"径", s("13")}, {"鉄筋長さ", s(" 1000")}});
  p.buildFloorData();
  EXPECT_EQ(data(), (Lines{"9|'G1'|2|2|'A'|1|0.2|'1'|2.8|1|'D13'|30|30|0", "9|'G2'|2|2|'A'|1|0.15|'1'|1|1|'D13'|1|1|0",
                           "9|'G3'|2|2|'A'|1|0|'1'|1|1|'D13'|1|1|0"}));
  EXPECT_EQ(p.dump("SELECT 記号, コンクリート面積比 FROM 床資料計算 ORDER BY 記号"), (Lines{"'G1'|0.2", "'G2'|0.15", "'G3'|0"}));
}

// A bar whose grade the list leaves blank and the strength table does not give is priced with a
// blank grade on the slab's rows, as a grade the floor data never had.
TEST_F(GeneralList, ABarWithNoGradeGetsABlankOne) {
  row({{"記号", s("S1")}, {"階１", s("1")}, {"厚", s(" 150")}, {"径", s("13")}, {"鉄筋長さ", s(" 1000")}});
  p.buildFloorData();
  p.addLine({{"記号", s("S1")}, {"階１", s("1")}, {"レベルコード", s("1")}, {"Ｘ方向", s("  1000")}, {"Ｙ方向", s("  1000")}});
  p.runSlabs();
  EXPECT_EQ(p.dump("SELECT '[' || 材種コード || ']', 鉄筋径 FROM 計算 WHERE 鉄筋径 > 0"), Lines{"'[ ]'|13"});
}

// A group's length per square metre is its total over the data area rounded once to three
// decimals: 60.01 / 11 = 5.45545… gives 5.455, and 2 / 3 = 0.6666… gives 0.667.
TEST_F(GeneralList, LengthPerAreaRoundsOnce) {
  row({{"記号", s("G1")}, {"階１", s("1")}, {"資料面積", s(" 11000")}, {"材種", s("D")}, {"径", s("13")}, {"鉄筋長さ", s("60010")}});
  row({{"記号", s("G2")}, {"階１", s("1")}, {"資料面積", s("  3000")}, {"材種", s("D")}, {"径", s("13")}, {"鉄筋長さ", s(" 2000")}});
  p.buildFloorData();
  EXPECT_EQ(p.dump("SELECT 記号, 鉄筋１長さ計, 鉄筋１資料面積 FROM 床資料計算 ORDER BY 記号"), (Lines{"'G1'|60.01|5.455", "'G2'|2|0.667"}));
}

// The build's bar is redrawn after each mark and at its end, where a click on "中止" stops it
// before the next mark; a list without rows fills the bar and is redrawn once.
TEST(GeneralListProgress, TheBarIsRedrawnAfterEachMark) {
  const std::string g1 = "床汎用  階ｺｰﾄﾞ１：2 階ｺｰﾄﾞ２：2 記号：G1", g2 = "床汎用  階ｺｰﾄﾞ１：2 階ｺｰﾄﾞ２：2 記号：G2";
  struct Case {
    const char* name;
    int marks;
    std::string clickWhile;
    Lines log, built;
  };
  for (const Case& c : {Case{"no rows", 0, "", {"床汎用", "~"}, {}},
                        Case{"two marks", 2, "", {"床汎用", g1, "~", g2, "~", "~"}, {"'G1'", "'G2'"}},
                        Case{"中止 at the first", 2, g1, {"床汎用", g1, "~"}, {"'G1'"}}}) {
    SCOPED_TRACE(c.name);
    tests::FloorProject p;
    for (int m = 1; m <= c.marks; ++m)
      p.insert("床汎用リスト", {{"キー", n(m)}, {"ＳＥＱ", s("   " + std::to_string(m))}, {"記号", s("G" + std::to_string(m))},
                             {"階１", s("1")}, {"資料面積", s(" 10000")}});
    tests::RedrawLog sink(c.clickWhile);
    p.buildFloorData(sink);
    const auto from = std::find(sink.log.begin(), sink.log.end(), "床汎用");
    EXPECT_EQ(Lines(from, sink.log.end()), c.log);
    EXPECT_EQ(p.dump("SELECT DISTINCT 記号 FROM 床資料計算 ORDER BY 記号"), c.built);
  }
}

}  // namespace
