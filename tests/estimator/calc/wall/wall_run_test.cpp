// The wall step's groups, storeys and elements: what a take-off row resolves to, the columns
// every wall row carries, and the rows the step lists or refuses. Storeys F, 1, 2, 3, 4 are codes
// 1 to 5, each 3.00 high; numbers are worked by hand in the comments.
#include <gtest/gtest.h>

#include "estimator/shell/lookups/input_checks.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall/wall_fixture.h"
#include "tests/support/redraw_log.h"

namespace {

using tests::Fields;
using tests::WallProject;
using tests::s;

std::vector<std::string> codes(const WallProject& p) {
  std::vector<std::string> out;
  for (const auto& r : p.skipped) out.push_back(r.sheet + " " + r.seq + " " + r.code);
  return out;
}

// The concrete width of the wall row is its clear height: storey height less the depth above.
struct AboveCase {
  const char* name;
  const char* storey;
  Fields fields;
  const char* clear;
};

class DepthAbove : public testing::TestWithParam<AboveCase> {};

TEST_P(DepthAbove, TakesItOffTheHeight) {
  WallProject p;
  p.addWall(2, "W1");
  p.addWall(3, "W1");
  p.insert("梁リスト索引", {{"部位コード", std::int64_t{7}}, {"階コード", std::int64_t{4}}, {"記号", s("G1")}, {"梁成", WallProject::money("0.75")}});
  p.addLine("W1", GetParam().storey, " 5000", GetParam().fields);
  p.run();
  EXPECT_EQ(p.dump("SELECT コンクリート巾 FROM 計算 WHERE 部材コード = 1"), std::vector<std::string>{GetParam().clear});
}

INSTANTIATE_TEST_SUITE_P(
    Members, DepthAbove,
    testing::Values(AboveCase{"sizeWithG", "1 ", {{"直上階記号寸法", s("     600")}, {"接続上", s("G")}}, "2.4"},  // 3.00 − 0.60
                    AboveCase{"sizeUnconnected", "1 ", {{"直上階記号寸法", s("     600")}}, "3"},
                    AboveCase{"sizeWithPoint", "1 ", {{"直上階記号寸法", s("   600.5")}, {"接続上", s("G")}}, "3"},
                    AboveCase{"storeyGirderSize", "1 ", {{"接続上", s("G")}}, "2.4"},  // 大梁記号寸法 600 of storey 1
                    AboveCase{"storeyGirderMark", "2 ", {{"接続上", s("G")}}, "2.25"},  // G1 of storey 3: 3.00 − 0.75
                    AboveCase{"beamAbove", "2 ", {{"直上階部位", s("G")}, {"直上階記号寸法", s("G1")}}, "2.25"},
                    AboveCase{"beamMissing", "1 ", {{"直上階部位", s("G")}, {"直上階記号寸法", s("G9")}}, "3"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(WallElement, LengthFromSpanColumnAndFaces) {
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", "1 ", " 4500", {{"柱巾", s(" 600")}});                   // 3.90
  p.addLine("W1", "1 ", " 5000", {{"柱巾", s("12.5")}});                   // 12.5 → 12 mm: 4.988 → 4.99
  p.addLine("W1", "1 ", " 5000", {{"面数", s(" 2")}});                     // 2.50, 2 panels
  p.run();
  EXPECT_EQ(p.dump("SELECT コンクリート長さ, コンクリート個所 FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"),
            (std::vector<std::string>{"3.9|1", "4.99|1", "2.5|2"}));
}

// A stored Null 柱巾 is held as the four blanks the sheet writes, and a blank one takes nothing
// off the span, as 0 does: the three lines give the same length.
TEST(WallElement, ANullOrBlankColumnWidthTakesNothingOffTheSpan) {
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", "1 ", " 5000", {{"柱巾", platform::db::Value()}});
  p.addLine("W1", "1 ", " 5000", {{"柱巾", s("    ")}});
  p.addLine("W1", "1 ", " 5000", {{"柱巾", s("   0")}});
  p.addLine("W1", "1 ", " 5000", {{"柱巾", s(" 600")}});  // the boundary: a width is taken off
  p.run();
  EXPECT_EQ(p.dump("SELECT コンクリート長さ FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"),
            (std::vector<std::string>{"5", "5", "5", "4.4"}));
  EXPECT_TRUE(p.skipped.empty());
}

TEST(WallGroup, StoreyRangeByVerticalName) {
  WallProject p;
  for (int k = 1; k <= 5; ++k) p.addWall(k, "W1");
  p.addLine("W1", "1 ", " 5000", {{"階２", s("2 ")}});  // codes 2 to 3
  p.addLine("W1", "2 ", " 5000");                       // code 3 only
  p.run();
  EXPECT_EQ(p.dump("SELECT 階コード FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"), (std::vector<std::string>{"2", "3", "3"}));
}

// 通り倍数: the wall rows' 個所 × 面数 (a blank one counting 1), openings and signed rows left out,
// at most 255.
TEST(WallGroup, WallCount) {
  WallProject p;
  p.addWall(2, "W1");
  p.addWall(2, "W2");
  p.addLine("W1", "1 ", " 5000");                                                  // 1
  p.addRow({{"建具記号", s("AW1")}});                                               // opening
  p.addRow({{"符号", s("X")}, {"スパン", s(" 1000")}});                             // signed
  p.addRow({{"スパン", s(" 1000")}, {"個所", s(" 2")}, {"面数", s(" 3")}});           // 6
  p.addLine("W2", "1 ", " 5000", {{"個所", s("99")}, {"面数", s("99")}});
  p.addRow({{"スパン", s(" 1000")}, {"個所", s("99")}, {"面数", s("99")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT DISTINCT 記号, 通り倍数 FROM 計算 ORDER BY 連番"), (std::vector<std::string>{"'W1      '|7", "'W2      '|255"}));
}

TEST(WallRow, CommonColumns) {
  WallProject p;
  p.addWall(3, "W1", {{"集計部位コード", std::int64_t{14}}, {"記号印刷", s("1")}});
  p.addLine("W1", "2 ", " 5000", {{"集計階", s("1 ")}, {"ＩＤ", s("   42")}, {"躯体区分", s(" 3")}, {"通り名", s("X1-Y2")}});
  p.run();
  // 部位コード 14 from 集計部位コード, its indicator 1; 階コード of "1" (2) beside the storey (3).
  EXPECT_EQ(p.dump("SELECT 部位コード, 集計元部位コード, 垂直水平指示, 階コード, 階コード元, 記号, プルーフＳＥＱ, 通り名称, 通り連数, "
                   "拾い用紙番号, 記号印刷, ＩＤコード, 躯体区分コード, メモ, 鉄筋名称 FROM 計算 WHERE 部材コード = 1"),
            std::vector<std::string>{"14|10|1|2|3|'W1      '|'   1'|'X1-Y2       '|1|7|'1'|42|3|'        '|'              '"});
}

// A mark without a list row at a storey is calculated with a thickness of 0 and listed once per
// storey, in one message after the step.
TEST(WallMends, MissingListRowListedOnce) {
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", "1 ", " 5000", {{"階２", s("3 ")}});  // storeys 2 to 4, a list row on 2 only
  p.run();
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_EQ(p.prompt.shown[0].text,
            "部位コード 10  記号 W1        階コード 3 のリストがありません\n"
            "部位コード 10  記号 W1        階コード 4 のリストがありません");
  EXPECT_EQ(codes(p), std::vector<std::string>{"W9    1 W79900"});
  // 0.18 × 3.00 × 5.00 on storey 2; no concrete at a thickness of 0, the formwork without a list row.
  EXPECT_EQ(p.dump("SELECT 階コード, 部位コード, 部材コード, コンクリート数量 FROM 計算 ORDER BY 連番"),
            (std::vector<std::string>{"2|10|1|2.7", "2|10|2|0", "3|0|2|0", "4|0|2|0"}));
}

// A group whose storeys are not in the storey table, or whose 地下壁指示 is neither blank nor B,
// is left out with its rows and listed; the next group is calculated.
TEST(WallMends, UncalculableGroupsListed) {
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", " 1", " 5000");                        // trimmed "1" only
  p.addRow({{"建具記号", s("AW1")}});
  p.addLine("W1", "1 ", " 5000", {{"階２", s("9 ")}});
  p.addLine("W1", "1 ", " 5000", {{"地下壁指示", s("X")}});
  p.addLine("W1", "1 ", " 5000");
  p.run();
  EXPECT_EQ(codes(p), (std::vector<std::string>{"W9    1 W79910", "W9    2 W79910", "W9    3 W79910", "W9    4 W79910"}));
  EXPECT_EQ(p.dump("SELECT プルーフＳＥＱ FROM 計算 WHERE 部材コード = 1"), std::vector<std::string>{"'   5'"});
  EXPECT_EQ(p.dump("SELECT DISTINCT 区分, エラーNO, レベル FROM エラーリスト"), std::vector<std::string>{"'W9'|'W79910'|'W'"});
  EXPECT_EQ(estimator::shell::lookups::SkippedRows_Count(p.conn()), 4);
}

// A row with a Null 記号 continues its group past a comment row.
TEST(WallMends, NullMarkContinuesTheGroup) {
  WallProject p;
  p.addWall(2, "W1");
  p.addOpening("AW1", "  1000", "  1000");
  p.addLine("W1", "1 ", " 5000");
  p.addRow({{"記号", s("** note")}});
  p.addRow({{"建具記号", s("AW1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT コンクリート数量 FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"),
            (std::vector<std::string>{"2.7", "-0.18"}));  // −0.18 × 1.00 × 1.00
}

// An opening before any wall of its group takes no face kinds of the previous group's wall.
TEST(WallMends, OpeningWithoutHostWall) {
  WallProject p;
  p.addWall(2, "W1");
  p.addOpening("AW1", "  1000", "  1000");
  p.setSwitches(0, 0);
  p.addLine("W1", "1 ", " 5000", {{"型枠面①", s("2")}, {"型枠面②", s("3")}});
  p.addRow({{"記号", s("W1")}, {"階１", s("1 ")}, {"建具記号", s("AW1")}});
  p.run();
  EXPECT_EQ(p.formwork().back(), "'1'|-1|1|2|1|-2");  // one row of both faces: −1.00 × 1.00 × 2
  EXPECT_EQ(codes(p), std::vector<std::string>{"W9    2 W79920"});
}

// A continuation row whose 地下壁指示 is another letter is nothing: it is never the wall an opening
// after it reads, which takes the face kinds of the wall before.
TEST(WallMends, AnOddBasementLetterIsNoHostWall) {
  WallProject p;
  p.addWall(2, "W1");
  p.addOpening("AW1", "  1000", "  1000");
  p.setSwitches(0, 0);
  p.addLine("W1", "1 ", " 5000", {{"型枠面①", s("2")}, {"型枠面②", s("3")}});
  p.addRow({{"スパン", s("  3000")}, {"地下壁指示", s("X")}});
  p.addRow({{"建具記号", s("AW1")}});
  p.run();
  const auto rows = p.formwork();
  ASSERT_GE(rows.size(), 2u);
  // −1.00 × 1.00 on each face, of the wall's face kinds.
  EXPECT_EQ(std::vector<std::string>(rows.end() - 2, rows.end()), (std::vector<std::string>{"'2'|-1|1|1|1|-1", "'3'|-1|1|1|1|-1"}));
}

// Without a row of 物件概要６ every threshold it holds is 0: a shaped opening of any area is
// deducted, and an end of any area that meets a member gets its end formwork.
TEST(WallMends, NoStockRowCountsEveryThresholdAsZero) {
  WallProject p;
  p.conn().exec("DELETE FROM 物件概要６");
  p.conn().exec("UPDATE 壁基準 SET 小口型枠計測 = 0");
  p.addWall(2, "W1");
  p.insert("建具開口リスト", {{"キー", std::int64_t{1}}, {"記号", s("K1")}, {"建具形状", s(" 1")}, {"寸法Ｗ", s("  1200")},
                              {"寸法Ｈ", s("  1000")}, {"寸法Ａ", s("   600")}, {"寸法Ｂ", s("   400")}});
  p.addLine("W1", "1 ", " 5000", {{"接続上", s("G")}});
  p.addRow({{"建具記号", s("K1")}});
  p.run();
  auto rows = p.concrete();
  ASSERT_FALSE(rows.empty());
  rows.erase(rows.begin());
  for (auto& r : rows) r = r.substr(r.find('|') + 1);  // without 連番
  EXPECT_EQ(rows, (std::vector<std::string>{"-0.18|1|0.6|1|1|-0.11", "-0.18|0.6|0.6|1|1|-0.06"}));
  // 0.18 × 5.00 under the girder of storey 1, counted under the storey above.
  EXPECT_EQ(p.dump("SELECT 集計先部位コード, 階コード, 超面積 FROM 小口型枠"), std::vector<std::string>{"7|3|0.9"});
}

TEST(WallMends, IdNotWholeListed) {
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", "1 ", " 5000", {{"ＩＤ", s("  12a")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT DISTINCT ＩＤコード FROM 計算"), std::vector<std::string>{"NULL"});
  EXPECT_EQ(codes(p), std::vector<std::string>{"W9    1 W79930"});
}

// A count or size that does not parse, and 面数 "00" (a divisor), stop the step naming the field,
// the mark and the storey; nothing of the step's rows stays.
struct RefusalCase {
  const char* name;
  Fields fields;
  const char* message;
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, StopTheStep) {
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", "1 ", " 5000");
  p.addLine("W1", "1 ", " 5000", GetParam().fields);
  try {
    p.run();
    FAIL() << "no error";
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), std::vector<std::string>{"0"});
}

INSTANTIATE_TEST_SUITE_P(Fields, Refusals,
                         testing::Values(RefusalCase{"places", {{"個所", s("ab")}}, "個所「ab」が数値ではありません（記号 W1  階コード 2）"},
                                         RefusalCase{"faces", {{"面数", s("00")}}, "面数が 0 です（記号 W1  階コード 2）"}),
                         [](const auto& i) { return std::string(i.param.name); });

// A stop during the last group ends the step there, as in any other group.
TEST(WallRun, StopInTheLastGroup) {
  struct StopAtFirstElement : platform::progress::NullProgress {
    void item(const std::string& text) override {
      if (text.starts_with("階ｺｰﾄﾞ")) setCancelFlag(1);
    }
  };
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", "1 ", " 5000");
  StopAtFirstElement progress;
  p.runShowing(progress);
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), std::vector<std::string>{"0"});
}

// Each line the step shows and the bar of every row read let the window redraw, which is where a
// click on "中止" is seen: the step stops before it calculates another element.
TEST(WallRun, LinesRedrawnAndCancelSeen) {
  auto run = [](tests::RedrawLog& sink) {
    WallProject p;
    p.addWall(2, "W1");
    p.addWall(2, "W2");
    p.addLine("W1", "1 ", " 5000");
    p.addLine("W2", "1 ", " 5000");
    p.runShowing(sink);
    return p.dump("SELECT DISTINCT 記号 FROM 計算 ORDER BY 記号");
  };
  tests::RedrawLog all;
  EXPECT_EQ(run(all), (std::vector<std::string>{"'W1      '", "'W2      '"}));
  // The title and bar 0, five tables, row 1's bar, W1's line (W2's may fall within the tenth of a
  // second the line is held).
  ASSERT_GE(all.log.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(all.log.begin(), all.log.begin() + 16),
            (std::vector<std::string>{"begin 壁計算 処理", "~", "~", "概要２", "~", "概要６", "~", "階基準", "~", "壁基準", "~",
                                      "建具開口ﾘｽﾄ", "~", "~", "階ｺｰﾄﾞ：2 記号：W1       通り名：X1          ", "~"}));
  struct Case {
    int cancelAt;  // the redraw that sees the click
    std::vector<std::string> marks;
  };
  // 1 the title, 4 概要６, 7 建具開口ﾘｽﾄ, 8 row 1's bar, 9 W1's line, 10 row 2's bar (W1 calculated).
  for (const Case& c : {Case{1, {}}, Case{4, {}}, Case{7, {}}, Case{8, {}}, Case{9, {}}, Case{10, {"'W1      '"}}}) {
    SCOPED_TRACE(c.cancelAt);
    tests::RedrawLog sink(c.cancelAt);
    EXPECT_EQ(run(sink), c.marks);
    EXPECT_TRUE(sink.cancelled());
  }
}

// While it reads its settings and tables the step names each in the detail line, under its title.
TEST(WallRun, NamesWhatItReads) {
  struct Lines : platform::progress::NullProgress {
    void begin(const std::string& title, int max, bool cancellable) override {
      NullProgress::begin(title, max, cancellable);
      lines.push_back("[" + title + "]");
    }
    void item(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
  };
  WallProject p;
  p.addWall(2, "W1");
  p.addLine("W1", "1 ", " 5000");
  Lines progress;
  p.runShowing(progress);
  ASSERT_GE(progress.lines.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(progress.lines.begin(), progress.lines.begin() + 6),
            (std::vector<std::string>{"[壁計算 処理]", "概要２", "概要６", "階基準", "壁基準", "建具開口ﾘｽﾄ"}));
  EXPECT_EQ(progress.lines[6].rfind("階ｺｰﾄﾞ：2 記号：W1", 0), 0u) << progress.lines[6];
}

// Stored in the reverse order, the rows dump the same. Two storeys × two passes × (wall 2 rows, two
// openings 3 rows each: concrete, formwork deduction, reveal) = 32.
TEST(WallRun, ReversedStorageDumpsAlike) {
  auto fill = [](WallProject& p) {
    p.addWall(2, "W1", {{"壁種別コード", std::int64_t{3}}, {"PC厚", WallProject::money("0.06")}});
    p.addWall(3, "W1", {{"壁種別コード", std::int64_t{3}}, {"PC厚", WallProject::money("0.06")}});
    p.addOpening("AW1", "  1000", "  1000");
    p.addOpening("AW2", "  1800", "  2000");
    p.addLine("W1", "1 ", " 5000", {{"階２", s("2 ")}});
    p.addRow({{"建具記号", s("AW1")}});
    p.addRow({{"建具記号", s("AW2")}});
  };
  WallProject a, b;
  fill(a);
  fill(b);
  a.run();
  b.run(true);
  const char* all = "SELECT * FROM 計算 ORDER BY 連番";
  EXPECT_EQ(a.dump(all), b.dump(all));
  EXPECT_EQ(a.dump("SELECT count(*) FROM 計算"), std::vector<std::string>{"32"});
}

}  // namespace
