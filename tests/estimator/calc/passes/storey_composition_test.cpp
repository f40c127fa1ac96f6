/*
 * Fills the take-off tables for columns, beams, foundations, slabs and walls, runs
 * KaiKousei_Sakusei and checks the figures by storey in 階構成表. The pass writes a row for each
 * storey of 階基準 and then counts the take-off tables into it. Figures are texts of fixed width,
 * blank where nothing was counted. The storey cache must be loaded before the pass, which run()
 * does; tests that need another order call the pass themselves.
 */
#include "estimator/calc/passes/storey_composition.h"

#include <gtest/gtest.h>

#include "tests/estimator/calc/column/column_fixture.h"

namespace {

using tests::Fields;
using Lines = std::vector<std::string>;
using Str = std::string;

// Storeys F, 1, 2, 3, 4 at positions 1 to 5 (the column tests' project).
class StoreyComposition : public testing::Test {
 protected:
  // One key counter serves all tables, so keys rise in the order of the calls. That order matters,
  // because a detail row belongs to the heading row or mark entered before it.
  void add(const std::string& table, Fields f) {
    f.insert(f.begin(), {"キー", std::int64_t{++key_}});
    project.insert(table, f);
  }
  void run() {
    storeys.KaiKijun_Load(project.conn());
    estimator::calc::passes::KaiKousei_Sakusei(project.conn(), project.progress, project.prompt, storeys);
  }
  Lines column(const std::string& name) { return project.dump("SELECT " + name + " FROM 階構成表 ORDER BY キー"); }

  tests::ColumnProject project;
  estimator::shell::lookups::StoreyCache storeys;
  int key_ = 0;
};

TEST_F(StoreyComposition, RowsCopyTheStoreyTableAndLeaveTheCountsBlank) {
  project.conn().exec("UPDATE 階基準 SET 柱台数 = ' 12', 面積 = '  300' WHERE キー = 2");
  run();
  // 柱台数 and 面積 of 階基準 go to the columns ending in ＩＮ; those ending in 拾い are for the counted
  // figures and stay blank, not 0.
  EXPECT_EQ(column("キー, 階垂直, 階高, 柱台数ＩＮ, 柱台数拾い, スラブ面積ＩＮ, 壁延長ＩＮ, 大梁台数"),
            (Lines{"1|'F'|'1500'|'   '|'   '|'     '|'     '|'     '", "2|'1'|'3500'|' 12'|'   '|'  300'|'     '|'     '",
                   "3|'2'|'3000'|'   '|'   '|'     '|'     '|'     '", "4|'3'|'3000'|'   '|'   '|'     '|'     '|'     '",
                   "5|'4'|'3000'|'   '|'   '|'     '|'     '|'     '"}));
}

TEST_F(StoreyComposition, ColumnsCountOnEveryStoreyOfTheirRange) {
  add("柱拾い", {{"Ｔ", Str("T")}, {"記号", Str("X1")}, {"台数", Str(" 2")}});
  add("柱拾い", {{"Ｔ", Str(" ")}, {"記号", Str("C1")}, {"階１", Str("F")}, {"階２", Str("2")}});
  add("柱拾い", {{"Ｔ", Str(" ")}, {"記号", Str("C1")}, {"階１", Str("4")}, {"階２", Str("  ")}});
  add("柱拾い", {{"Ｔ", Str("*")}, {"記号", Str("*C1")}, {"階１", Str("F")}});  // a comment
  add("柱拾い", {{"Ｔ", Str("T")}, {"記号", Str("X2")}, {"台数", Str("  ")}});
  add("柱拾い", {{"Ｔ", Str(" ")}, {"記号", Str("C2")}, {"階１", Str("1")}, {"階２", Str("1")}});
  run();
  // The lines are storeys F, 1, 2, 3, 4. C1 stands on F to 2 and, with no second storey given, on
  // 4 alone, two columns each time. The blank number of X2 counts as 1, which makes 3 on storey 1.
  EXPECT_EQ(column("柱台数拾い"), (Lines{"'  2'", "'  3'", "'  2'", "'   '", "'  2'"}));
}

TEST_F(StoreyComposition, GirdersAndBeamsCountOneStoreyDown) {
  add("梁拾い", {{"Ｔ", Str("T")}, {"記号", Str("Y1")}, {"階１", Str("3")}, {"通り倍数", Str(" 2")}, {"スパン長", Str(" 6000")}});
  add("梁拾い", {{"Ｔ", Str(" ")}, {"部位", Str("G ")}, {"梁数", Str(" 3")}});
  add("梁拾い", {{"Ｔ", Str(" ")}, {"部位", Str("B ")}, {"梁数", Str(" 1")}, {"スパン長", Str(" 4500")}});
  add("梁拾い", {{"Ｔ", Str(" ")}, {"部位", Str("W ")}, {"梁数", Str(" 5")}});  // not a beam
  add("梁拾い", {{"Ｔ", Str("T")}, {"記号", Str("Y2")}, {"階１", Str("F")}, {"階２", Str("1")}, {"スパン長", Str(" 2000")}});
  add("梁拾い", {{"Ｔ", Str(" ")}, {"部位", Str("FG")}});
  run();
  // Y1 on storey 3 is booked on 2: 3 girders × 2 grid lines = 6, at 6 m each 36 m, and 1 × 2 beams
  // of 4.5 m = 9 m. Y2 runs from F to 1. Storey 1 moves down to F and F has nothing below it, so
  // both fall on F: 2 girders, 4 m. FG counts as a girder, and its blank number as 1.
  EXPECT_EQ(column("大梁台数, 大梁延長拾い, 小梁台数, 小梁延長拾い"),
            (Lines{"'    2'|'   4'|'     '|'    '", "'     '|'    '|'     '|'    '", "'    6'|'  36'|'    2'|'   9'",
                   "'     '|'    '|'     '|'    '", "'     '|'    '|'     '|'    '"}));
}

TEST_F(StoreyComposition, FoundationsCountOnTheirMarksStoreyUpTo999) {
  add("基礎拾い", {{"記号", Str("F1")}, {"階", Str("1")}, {"台数", Str(" 2")}});
  add("基礎拾い", {{"記号", Str("  ")}, {"階", Str("3")}, {"台数", Str("  ")}});
  add("基礎拾い", {{"記号", Str("F2")}, {"階", Str("F")}, {"台数", Str("999")}});
  add("基礎拾い", {{"記号", Str("F3")}, {"階", Str("F")}, {"台数", Str("  1")}});
  add("基礎拾い", {{"記号", Str("**")}, {"階", Str("2")}, {"台数", Str("  1")}});
  run();
  // The row without a mark belongs to F1, so its blank number adds 1 on storey 1 and its own
  // storey 3 is ignored. On F, 999 + 1 passes the limit of 999 and the figure is left blank. The
  // mark '**' is not counted.
  EXPECT_EQ(column("基礎台数拾い"), (Lines{"'   '", "'  3'", "'   '", "'   '", "'   '"}));
}

TEST_F(StoreyComposition, SlabAreasAddAndDeduct) {
  add("スラブ拾い", {{"記号", Str("S1")}, {"階１", Str("1")}, {"階２", Str("2")}, {"レベルコード", Str("1")},
                     {"Ｘ方向", Str(" 6000")}, {"Ｙ方向", Str(" 5000")}, {"個所", Str(" 2")}});
  add("スラブ拾い", {{"記号", Str("  ")}, {"符号", Str("-")}, {"Ｘ方向", Str(" 1000")}, {"Ｙ方向", Str(" 1500")}});
  add("スラブ拾い", {{"記号", Str("S2")}, {"階１", Str("3")}, {"レベルコード", Str("1")}, {"Ｘ方向", Str(" 1000")}, {"Ｙ方向", Str(" 1000")}});
  add("スラブ拾い", {{"記号", Str("  ")}, {"符号", Str("-")}, {"Ｘ方向", Str(" 1000")}, {"Ｙ方向", Str(" 1000")}});
  run();
  // S1 is 6 × 5 m × 2 = 60 less the deduction of 1.5, so 58.5 shows as 59, one storey below each
  // storey of its range. S2 is deducted down to 0, which is written as blank.
  EXPECT_EQ(column("スラブ面積拾い"), (Lines{"'   59'", "'   59'", "'     '", "'     '", "'     '"}));
}

TEST_F(StoreyComposition, OneByOneFloorsWhenTheFloorsAreCalculatedSo) {
  // With this setting the area comes from 床１本拾い: 4 × 2.5 m = 10, booked on storey 1 for a floor on
  // storey 2.
  project.conn().exec("UPDATE 計算情報 SET 床計算 = 3");
  add("床１本拾い", {{"部位", Str("S ")}, {"記号", Str("S1")}, {"階１", Str("2")}, {"Ｘ方向", Str(" 4000")}, {"Ｙ方向", Str(" 2500")}});
  add("スラブ拾い", {{"記号", Str("S1")}, {"階１", Str("2")}, {"レベルコード", Str("1")}, {"Ｘ方向", Str(" 9000")}});
  run();
  EXPECT_EQ(column("スラブ面積拾い"), (Lines{"'     '", "'   10'", "'     '", "'     '", "'     '"}));
}

TEST_F(StoreyComposition, WallsAreHeldAt10000AndWallStructuresAddUpTo999) {
  add("壁拾い", {{"記号", Str("W1")}, {"階１", Str("1")}, {"スパン", Str("60000")}, {"個所", Str("99")}});
  add("壁拾い", {{"記号", Str("  ")}, {"スパン", Str("60000")}, {"個所", Str("99")}});
  add("壁拾い", {{"記号", Str("  ")}, {"スパン", Str("60000")}, {"個所", Str(" 2")}});  // 12 000 m in all
  add("壁拾い", {{"記号", Str("  ")}, {"スパン", Str(" 5000")}, {"建具記号", Str("AW1")}});  // an opening
  add("壁拾い", {{"記号", Str("W2")}, {"階１", Str("2")}, {"スパン", Str(" 6400")}, {"個所", Str(" 2")}});
  add("壁式拾い", {{"Ｔ", Str("T")}, {"通り名", Str("Y1")}, {"階１", Str("2")}, {"階２", Str("3")}, {"スパン", Str(" 5600")}});
  add("壁式拾い", {{"Ｔ", Str("T")}, {"通り名", Str("Y2")}, {"階１", Str("4")}, {"スパン", Str("99999")}, {"通り倍数", Str("20")}});
  run();
  // Walls count on their own storey. W2 has 12.8 m and Y1 adds 5.6 m on storey 2; the result is
  // 19, the sum of 13 and 6, not the 18 that 18.4 would round to. Y2 alone has 99.999 × 20, about
  // 2000 m, which is over 999 and leaves storey 4 blank.
  EXPECT_EQ(column("壁延長拾い"), (Lines{"'     '", "'10000'", "'   19'", "'    6'", "'     '"}));
}

TEST_F(StoreyComposition, AFoundationBeyondTheStoreyTableIsListedOnceAfterThePass) {
  // The cache is loaded before the storey is deleted, so it still gives storey '4' position 5
  // while the table ends at 4. Calling run() here would reload it and lose that difference.
  storeys.KaiKijun_Load(project.conn());
  project.conn().exec("DELETE FROM 階基準 WHERE キー = 5");
  add("基礎拾い", {{"記号", Str("F1")}, {"階", Str("4")}, {"台数", Str(" 2")}});
  add("基礎拾い", {{"記号", Str("F2")}, {"階", Str("4")}, {"台数", Str(" 2")}});
  estimator::calc::passes::KaiKousei_Sakusei(project.conn(), project.progress, project.prompt, storeys);
  ASSERT_EQ(project.prompt.shown.size(), 1u);
  EXPECT_EQ(project.prompt.shown[0].title, "ループ範囲エラー");
  // Both foundations miss, but the messages are gathered into one prompt with a line for each.
  EXPECT_EQ(project.prompt.shown[0].text, "K_CODE = 5が有効範囲外です\nK_CODE = 5が有効範囲外です");
  EXPECT_EQ(column("キー"), (Lines{"1", "2", "3", "4"}));
}

// Cancelled as the beam pass begins: the rows and the column counts before it are committed,
// the beams counted nowhere.
TEST_F(StoreyComposition, ACancelKeepsTheRowsAndTheFiguresCountedBeforeIt) {
  struct CancelAtBeams : platform::progress::NullProgress {
    void item(const std::string& text) override {
      // The pass names each step through item(), so this raises the flag at the start of the
      // beams, after the columns are counted.
      if (text == "梁拾い") setCancelFlag(1);
    }
  } progress;
  add("柱拾い", {{"Ｔ", Str("T")}, {"記号", Str("X1")}, {"台数", Str(" 2")}});
  add("柱拾い", {{"Ｔ", Str(" ")}, {"記号", Str("C1")}, {"階１", Str("1")}, {"階２", Str("2")}});
  add("梁拾い", {{"Ｔ", Str("T")}, {"記号", Str("Y1")}, {"階１", Str("3")}, {"通り倍数", Str(" 2")}, {"スパン長", Str(" 6000")}});
  add("梁拾い", {{"Ｔ", Str(" ")}, {"部位", Str("G ")}, {"梁数", Str(" 3")}});
  storeys.KaiKijun_Load(project.conn());
  estimator::calc::passes::KaiKousei_Sakusei(project.conn(), progress, project.prompt, storeys);
  // Without the cancel, Y1 would put 6 girders on storey 2; the blanks show that the beams were
  // not counted.
  EXPECT_EQ(column("キー, 柱台数拾い, 大梁台数"),
            (Lines{"1|'   '|'     '", "2|'  2'|'     '", "3|'  2'|'     '", "4|'   '|'     '", "5|'   '|'     '"}));
}

TEST(StoreyCompositionOfAnEmptyProject, LeavesTheTableAsItWas) {
  tests::ProjectCopy project;
  // A planted row that matches no storey. The count of 1 after the pass shows that it was neither
  // removed nor joined by others.
  project.conn().exec("INSERT INTO 階構成表 (キー, 階垂直) VALUES (1, 'X')");
  estimator::shell::lookups::StoreyCache storeys;
  platform::progress::NullProgress progress;
  tests::ScriptedPrompt prompt;
  estimator::calc::passes::KaiKousei_Sakusei(project.conn(), progress, prompt, storeys);
  EXPECT_EQ(project.count("階構成表"), 1);
}

}  // namespace
