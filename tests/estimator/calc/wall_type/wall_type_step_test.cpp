// The wall-type step's lines and storeys: the columns every row carries, the numbering, one
// line worked by hand row by row, and the rows the step lists or refuses. Storeys F, 1, 2, 3
// are codes 1 to 4, each 2.80 high; W1 is 0.15 thick at codes 3 and 4.
#include <gtest/gtest.h>

#include "estimator/calc/common/bar_rules.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall_type/wall_type_fixture.h"
#include "tests/support/redraw_log.h"

namespace {

using tests::WallTypeProject;
using V = std::vector<std::string>;
using tests::s;

TEST(WallTypeLine, HandWorkedOverTwoStoreys) {
  WallTypeProject p;
  p.exec("UPDATE 物件概要６ SET 減分コンクリート２ = 0.5, 減分型枠開口 = 0.5");
  p.exec("UPDATE 壁基準 SET 開口部型枠計測 = 1");
  p.addOpening("AW1", "  1000", "  1000");
  // L 4.50 + 0.15 = 4.65; the left end is no T-end.
  p.addHeader("2 ", "3 ", " 4500", {{"左端部タイプ", s("L")}, {"左端部寸法", s(" 150")}, {"右端部寸法", s("   0")}, {"通り倍数", s(" 2")}});
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"建具記号", s("AW1")}});
  p.addElement({{"補正指示", s("C")}, {"スパン", s(" 1000")}, {"階高", s(" 1000")}});  // bars only: nothing here
  p.run();
  // 0.15 × 2.80 × 4.65 × 2 = 3.906; the opening −0.15 × 1.00 × 1.00 × 2 = −0.30.
  EXPECT_EQ(p.concrete(), (V{"1|3|0.15|2.8|4.65|1|2|3.91", "3|3|-0.15|1|1|1|2|-0.3", "6|4|0.15|2.8|4.65|1|2|3.91",
                             "8|4|-0.15|1|1|1|2|-0.3"}));
  // 5.60 × 4.65 × 2 = 52.08; the opening's two faces −1.00 × 1.00 × 2 × 2; its reveal on all four
  // sides (a wall under it) 0.15 × 4.00 × 2 = 1.20.
  EXPECT_EQ(p.formwork(), (V{"2|3|5.6|4.65|1|2|52.08", "4|3|-1|1|2|2|-4", "5|3|0.15|4|1|2|1.2", "7|4|5.6|4.65|1|2|52.08",
                             "9|4|-1|1|2|2|-4", "10|4|0.15|4|1|2|1.2"}));
  // The right T-end only: 0.15 × 2.80 = 0.42, twice.
  EXPECT_EQ(p.ends(), (V{"1|3|'1'|1|0.42|1|2|0.84", "2|4|'1'|1|0.42|1|2|0.84"}));
  EXPECT_TRUE(p.codes().empty());
}

TEST(WallTypeLine, CommonColumns) {
  WallTypeProject p;
  p.insert("計算", {{"連番", std::int64_t{57}}});
  p.addHeader("2 ", "  ", " 4500", {{"ＩＤ", s("00012")}, {"躯体区分", s(" 3")}, {"接続躯体区分左", s(" 5")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 連番, 部位コード, 集計元部位コード, 階コード, 記号, プルーフＳＥＱ, 通り名称, 通り連数, 通り倍数, 資料拾い, "
                   "拾い用紙番号, ＩＤコード, 躯体区分コード, 鉄筋名称 FROM 計算 WHERE 連番 > 57 ORDER BY 連番"),
            (V{"58|10|10|3|'W1      '|'   1'|'X1          '|1|1|5|8|12|3|'              '",
               "59|10|10|3|'W1      '|'   1'|'X1          '|1|1|5|8|12|3|'              '"}));
  // The left end takes its own class, the right the line's.
  EXPECT_EQ(p.dump("SELECT 躯体区分コード FROM 小口型枠 ORDER BY 連番"), (V{"5", "3"}));
}

TEST(WallTypeLine, MarkWithoutListRowWritesElementZero) {
  WallTypeProject p;
  p.addHeader("1 ", "  ", " 4500");  // W1 has no row at code 2
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 部位コード, コンクリート数量 FROM 計算 WHERE 部材コード = 1"), V{"0|0"});
  EXPECT_TRUE(p.ends().empty());
}

// A mark finds its list row with blanks before or after it on either side; the letters
// themselves are compared as they stand.
TEST(WallTypeLine, MarkFindsItsListRowWhateverBlanksSurroundIt) {
  struct Case {
    const char* listMark;
    const char* takeoffMark;
    const char* want;  // 部位コード of the concrete row
  };
  const Case cases[] = {
      {"W1", "W1", "10"}, {"W1", " W1", "10"}, {"W1", "  W1    ", "10"}, {" W1", "W1", "10"}, {"  W1", " W1", "10"}, {"W1", "w1", "0"},
  };
  for (const Case& c : cases) {
    WallTypeProject p;
    p.exec("DELETE FROM 壁リスト索引");
    p.addWall(3, c.listMark);
    p.addHeader("2 ", "  ", " 4500");
    p.addElement({{"記号", s(c.takeoffMark)}});
    p.run();
    EXPECT_EQ(p.dump("SELECT 部位コード FROM 計算 WHERE 部材コード = 1"), V{c.want}) << "'" << c.listMark << "' / '" << c.takeoffMark << "'";
  }
}

TEST(WallTypeLine, HeaderAfterHeaderAndCommentRows) {
  WallTypeProject p;
  p.addHeader("2 ", "  ", " 4500");  // nothing to calculate
  p.addRow({{"Ｔ", s("*")}, {"通り名", s("*note       ")}});
  p.addHeader("3 ", "  ", " 4500");
  p.addRow({{"Ｔ", s("*")}, {"通り名", s("*note       ")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 階コード, プルーフＳＥＱ FROM 計算 WHERE 部材コード = 1"), V{"4|'   3'"});
}

TEST(WallTypeLine, RerunWritesTheSameRows) {
  WallTypeProject p;
  p.addOpening("AW1", "  1000", "  1000");
  p.addHeader("2 ", "3 ", " 4500");
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"建具記号", s("AW1")}});
  p.run();
  const V first = p.dump("SELECT * FROM 計算 ORDER BY 連番"), firstEnds = p.ends();
  p.exec("DELETE FROM 計算");
  p.exec("DELETE FROM 小口型枠");
  p.run();
  EXPECT_EQ(p.dump("SELECT * FROM 計算 ORDER BY 連番"), first);
  EXPECT_EQ(p.ends(), firstEnds);
}

// What the step leaves out: listed at level W and once in the message after the step.
TEST(WallTypeSkips, UnknownStoreyLeavesTheLineOut) {
  WallTypeProject p;
  p.addHeader("9 ", "  ", " 4500");
  p.addElement({{"記号", s("W1")}});
  p.addHeader("2 ", "  ", " 4500");
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.codes(), (V{"WZ    1 W79950", "WZ    2 W79950"}));
  EXPECT_EQ(p.dump("SELECT プルーフＳＥＱ FROM 計算 WHERE 部材コード = 1"), V{"'   3'"});
  EXPECT_TRUE(p.prompt.showedText("階「9 」が階基準にありません"));
  EXPECT_EQ(p.dump("SELECT エラーNO, レベル FROM エラーリスト ORDER BY rowid"), (V{"'W79950'|'W'", "'W79950'|'W'"}));
}

TEST(WallTypeSkips, UnknownFittingWritesNoDeduction) {
  WallTypeProject p;
  p.addOpening("AW1", "  1000", "  1000");
  p.addHeader("2 ", "  ", " 4500");
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"建具記号", s("AW9")}});
  p.run();
  EXPECT_EQ(p.codes(), V{"WZ    3 W79960"});
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算 WHERE コンクリート数量 < 0 OR 型枠数量 < 0"), V{"0"});
  EXPECT_TRUE(p.prompt.showedText("建具記号 AW9 が建具開口リストにありません"));
}

// The line's mark is its second row's 記号, also when that row is an opening left out for a
// fitting the list lacks: a blank mark, for which no storey has a list row.
TEST(WallTypeSkips, SecondRowLeftOutStillGivesTheMark) {
  for (const char* fitting : {"AW1", "AW9"}) {
    WallTypeProject p;
    p.addOpening("AW1", "  1000", "  1000");
    p.addHeader("2 ", "  ", " 4500");
    p.addElement({{"建具記号", s(fitting)}});
    p.addElement({{"記号", s("W1")}});
    p.run();
    // The wall row's concrete, the last row written.
    EXPECT_EQ(p.dump("SELECT 部位コード, コンクリート数量 FROM 計算 WHERE 部材コード = 1 ORDER BY 連番 DESC LIMIT 1"), V{"0|0"}) << fitting;
  }
}

TEST(WallTypeSkips, IdAndClassNotWholeAreBlank) {
  WallTypeProject p;
  p.addHeader("2 ", "  ", " 4500", {{"ＩＤ", s("12A  ")}, {"躯体区分", s("X ")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.codes(), V{"WZ    1 W79970"});  // a row listed once
  EXPECT_TRUE(p.prompt.showedText("ＩＤ「12A  」"));
  EXPECT_TRUE(p.prompt.showedText("躯体区分「X 」"));
  EXPECT_EQ(p.dump("SELECT ＩＤコード, 躯体区分コード FROM 計算 WHERE 部材コード = 1"), V{"NULL|1"});
}

// A size the step cannot read stops it: nothing of its rows stays.
TEST(WallTypeSkips, UnreadableSpanStopsTheStep) {
  WallTypeProject p;
  p.addHeader("2 ", "  ", "45x00");
  p.addElement({{"記号", s("W1")}});
  try {
    p.run();
    FAIL() << "no stop";
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_NE(std::string(e.what()).find("スパン「45x00」"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("階コード 3"), std::string::npos) << e.what();
  }
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), V{"0"});
}

}  // namespace

namespace {

// What one run leaves (the last opening's size, width-stop bars of the last wall, the standards'
// count addend) must not reach the next project's run.
void fillEarlier(WallTypeProject& p) {
  p.barsOnly();
  p.exec("UPDATE 壁基準 SET 本数算出タイプ = 0");
  p.addOpening("AW1", "  1800", "  2000");
  p.addWall(3, "W1", {{"ＳＷＴ", s("S")}, {"横筋外材種１", s("1")}, {"横筋外径１", std::int64_t{10}}, {"横筋外ピッチ", std::int64_t{200}},
                      {"巾止材種", s("1")}, {"巾止径", std::int64_t{10}}, {"巾止ピッチ", std::int64_t{60}}});
  p.addHeader("2 ", "  ", " 3000");
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"建具記号", s("AW1")}});
}
void fillLater(WallTypeProject& p) {
  p.barsOnly();
  p.exec("DELETE FROM 壁基準");
  p.addWall(3, "W1", {{"ＳＷＴ", s("S")}, {"横筋外材種１", s("1")}, {"横筋外径１", std::int64_t{10}}, {"横筋外ピッチ", std::int64_t{200}},
                      {"巾止材種", s("1")}, {"巾止径", std::int64_t{10}}, {"巾止ピッチ", std::int64_t{60}},
                      {"開口縦材種", s("1")}, {"開口縦径", std::int64_t{13}}, {"開口縦本数", std::int64_t{2}}});
  p.addHeader("2 ", "  ", " 3000");
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"形状", s("V")}, {"計算指示", s("2")}});  // before any opening: 0 × 0
  p.addElement({{"補正指示", s("-")}, {"スパン", s(" 1000")}, {"階高", s(" 1000")}});
}

TEST(WallTypeRuns, NothingCarriesOverFromAnEarlierRun) {
  WallTypeProject alone;
  fillLater(alone);
  alone.run();
  WallTypeProject earlier, later;
  fillEarlier(earlier);
  earlier.run();
  fillLater(later);
  later.run();
  EXPECT_EQ(later.bars(), alone.bars());
  // Counts at a pitch add nothing without standards: 2.80 / 0.2 = 14; the opening bar before any
  // opening is 0 long.
  EXPECT_EQ(later.dump("SELECT 鉄筋本数 FROM 計算 WHERE 鉄筋径 = 10 AND 鉄筋長さ = 3"), V{"14"});
  EXPECT_EQ(later.dump("SELECT 鉄筋長さ FROM 計算 WHERE 鉄筋径 = 13"), V{"0"});
}

}  // namespace

namespace {

// A table whose first row is no header still opens a line: its columns are the line's.
TEST(WallTypeLine, FirstRowOpensALineWithoutHeader) {
  WallTypeProject p;
  p.addElement({{"階１", s("2 ")}, {"スパン", s(" 4500")}, {"左端部タイプ", s("F")}, {"右端部タイプ", s("F")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.concrete(), V{"1|3|0.15|2.8|4.5|1|1|1.89"});  // 0.15 × 2.80 × 4.50
  EXPECT_TRUE(p.ends().empty());
}

}  // namespace

namespace {

// Says "cancel" from its n-th question on: once per row read, then once per element and storey.
class CancelAt : public platform::progress::NullProgress {
 public:
  explicit CancelAt(int n) : n_(n) {}
  int cancelFlag() const override { return ++asked_ >= n_ ? 1 : 0; }

 private:
  int n_;
  mutable int asked_ = 0;
};

TEST(WallTypeLine, CancelStopsBeforeTheNextElementRow) {
  WallTypeProject p;
  p.addOpening("AW1", "  1000", "  1000");
  p.addHeader("2 ", "3 ", " 4500");
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"建具記号", s("AW1")}});
  CancelAt cancel(5);  // three rows read, the wall at code 3, then the opening
  p.sink = &cancel;
  p.run();
  EXPECT_EQ(p.dump("SELECT 階コード, 部材コード FROM 計算 ORDER BY 連番"), (V{"3|1", "3|2"}));
}

}  // namespace

namespace {

// What the progress window shows, in order, and where it is redrawn ("~"): the settings' captions
// after the title, a redraw for every row read and every element row's line before it is worked.
const V kLoading{"begin 壁式計算 処理", "~", "概要２", "~", "概要４", "~", "概要６", "~", "階基準", "~", "壁基準", "~", "建具開口ﾘｽﾄ", "~"};

void fillOneLine(WallTypeProject& p) {
  p.addOpening("AW1", "  1000", "  1000");
  p.addHeader("2 ", "  ", " 4500");
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"建具記号", s("AW1")}});
}

TEST(WallTypeProgress, CaptionsAndLinesAreRedrawn) {
  WallTypeProject p;
  fillOneLine(p);
  tests::RedrawLog log;
  p.sink = &log;
  p.run();
  V want = kLoading;
  for (const char* line : {"~", "~", "~", "階ｺｰﾄﾞ：3 記号：W1       通り名：X1          ", "~",
                           "階ｺｰﾄﾞ：3 記号：         通り名：X1          ", "~"})
    want.push_back(line);
  EXPECT_EQ(log.log, want);

  // No row to calculate (comment rows are never read): the title alone.
  for (bool comment : {false, true}) {
    WallTypeProject q;
    if (comment) q.addRow({{"Ｔ", s("*")}, {"通り名", s("*note       ")}});
    tests::RedrawLog none;
    q.sink = &none;
    q.run();
    EXPECT_EQ(none.log, (V{"begin 壁式計算 処理", "~"})) << comment;
  }
}

// A click on "中止" is seen at the redraw after it: one while the settings load stops before the
// first row; one at an element row's line stops before that row.
TEST(WallTypeProgress, CancelIsSeenAtTheNextRedraw) {
  struct Case {
    int redraw;  // the redraw at which the click is seen
    V rows;      // 階コード|部材コード of the rows written
  };
  const Case cases[] = {
      {2, {}},                  // at "概要２"
      {7, {}},                  // at "建具開口ﾘｽﾄ"
      {9, {}},                  // after the second row read
      {11, {}},                 // at the wall's line
      {12, {"3|1", "3|2"}},     // at the opening's line: the wall's concrete and formwork stay
  };
  for (const Case& c : cases) {
    WallTypeProject p;
    fillOneLine(p);
    tests::RedrawLog log(c.redraw);
    p.sink = &log;
    p.run();
    EXPECT_EQ(p.dump("SELECT 階コード, 部材コード FROM 計算 ORDER BY 連番"), c.rows) << c.redraw;
  }
}

}  // namespace
