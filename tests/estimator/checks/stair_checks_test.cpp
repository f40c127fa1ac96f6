// The stair list (lines X1 and X2) and take-off (X9) checks: a clean record or row, then cases
// that change one thing and the rows they give.
#include <gtest/gtest.h>

#include "estimator/checks/check_run.h"
#include "estimator/checks/stair_checks.h"
#include "tests/estimator/checks/element_check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Fields;
using tests::Findings;
using tests::with;

class Stairs : public tests::ElementCheckTest {
 protected:
  Findings run(int mode = 0) { return runCheck(&Kaidan_Check, mode); }

  // A clean record: a flight from 1 to 3 with through bars both faces and a landing of upper bars.
  static Fields record() {
    return {{"区分Ｘ１", "X1"},      {"区分Ｘ２", "X2"},       {"記号", "K1"},          {"階１", " 1"},
            {"階２", " 3"},          {"コンクリート強度", "A"}, {"踏面", "300"},         {"蹴上", "175"},
            {"厚", "150"},           {"型枠種別", "1"},         {"通し筋上材種", "1"},   {"通し筋上径", "13"},
            {"通し筋上ピッチ", "200"}, {"通し筋下材種", "1"},     {"通し筋下径", "13"},   {"通し筋下ピッチ", "200"},
            {"踊り場厚", "150"},     {"短辺上材種１", "1"},     {"短辺上径１", "13"},   {"短辺上ピッチ", "200"},
            {"長辺上材種１", "1"},   {"長辺上径１", "13"},      {"長辺上ピッチ", "200"}, {"集計部位", "K "},
            {"記号印刷", "1"}};
  }
  // A clean take-off row of that stair over its whole range.
  static Fields row() {
    return {{"区分Ｘ９", "X9"}, {"記号", "K1"},       {"階１", " 1"},       {"階２", " 3"},
            {"長さ", " 3000"},  {"高さ", " 1800"},    {"巾", " 1200"}};
  }
};

using tests::Case;
using tests::caseName;

class StairList : public Stairs, public testing::WithParamInterface<Case> {};

TEST_P(StairList, GivesItsRows) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("階段リスト", with(record(), c.changes));
  EXPECT_EQ(run(2), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StairList,
    testing::Values(
        Case{"clean", {}, {}},
        // A second short-side diameter equal to the first is the equal-diameter row, not a bad one.
        Case{"short_same", {{"短辺上材種２", "1"}, {"短辺上径２", "13"}}, {"X1|   1|X11100"}},
        Case{"short_bad", {{"短辺上材種２", "1"}, {"短辺上径２", "12"}}, {"X1|   1|X10340"}},
        Case{"long_same", {{"長辺上材種２", "1"}, {"長辺上径２", "13"}}, {"X1|   1|X11110"}},
        Case{"lower_short_same", {{"短辺下材種１", "1"}, {"短辺下径１", "10"}, {"短辺下ピッチ", "200"}, {"短辺下材種２", "1"},
                                   {"短辺下径２", "10"}}, {"X2|   1|X20690"}},
        // " 3" before " 2" and " 3" to " 3" both run down (positions 13 and 12 of the order).
        Case{"storeys_down", {{"階１", " 3"}, {"階２", " 2"}}, {"X1|   1|X11080"}},
        Case{"storeys_equal", {{"階２", " 1"}}, {"X1|   1|X11080"}},
        Case{"storey_unknown", {{"階２", " 9"}}, {"X1|   1|X10030"}},
        Case{"diameter_left", {{"通し筋上径", "6 "}}, {"X1|   1|X10110"}},
        Case{"concrete_off", {{"コンクリート強度", "D"}}, {"X1|   1|X10040"}},
        Case{"formwork_zero", {{"型枠種別", "0"}}, {}},
        Case{"formwork_off", {{"型枠種別", "3"}}, {"X2|   1|X20010"}},
        Case{"print_two", {{"記号印刷", "2"}}, {"X2|   1|X20750"}},
        Case{"sw_letter", {{"ＳＷ指示", "X"}}, {"X1|   1|X10090"}},
        // Single bars ("S") leave the lower through bars blank: one row however many are filled.
        Case{"single_lower", {{"ＳＷ指示", "S"}}, {"X2|   1|X20730"}},
        Case{"single_landing", {{"踊り場ＳＷ指示", "S"}, {"短辺下材種１", "1"}, {"短辺下径１", "10"}, {"短辺下ピッチ", "200"}},
             {"X2|   1|X20740"}},
        // The slab is horizontal as the footing slab; letters of no element give the other code.
        Case{"summary_slab", {{"集計部位", "S "}}, {"X1|   1|X11130"}},
        Case{"summary_misc", {{"集計部位", "ZZ"}}, {}},
        Case{"summary_none", {{"集計部位", "QQ"}}, {"X1|   1|X11120"}},
        // Without bars measured an unknown material says nothing; a tread of 0 still does.
        Case{"bars_off", {{"通し筋上材種", "3"}, {"踏面", "  0"}}, {"X1|   1|X10060"}, 0},
        // A lower bar needs its upper one: filed on the upper bars' line.
        Case{"lower_alone",
             {{"通し筋上材種", " "}, {"通し筋上径", "  "}, {"通し筋上ピッチ", "   "}, {"通し筋下ピッチ", "   "}},
             {"X1|   1|X11010", "X2|   1|X20330"}},
        Case{"landing_bar_alone",
             {{"踊り場厚", "   "}, {"短辺上ピッチ", "   "}, {"長辺上材種１", " "}, {"長辺上径１", "  "}, {"長辺上ピッチ", "   "}},
             {"X1|   1|X10830", "X1|   1|X10840", "X1|   1|X10850", "X1|   1|X10860"}},
        // One row per rule that misses the field.
        Case{"step_bars", {{"段筋上材種１", "1"}, {"段筋上径１", "  "}, {"段筋上本数", "5"}}, {"X1|   1|X10630", "X1|   1|X10660"}},
        Case{"step_bars_off", {{"段筋上材種１", "1"}, {"段筋上径１", "  "}, {"段筋上本数", "5"}}, {}, 0},
        Case{"lower_long_alone", {{"長辺下径１", "10"}, {"長辺下ピッチ", "   "}}, {"X2|   1|X20650"}}),
    caseName);

TEST_F(Stairs, AMarkAloneNeedsItsStoreyAndSizesWhateverIsMeasured) {
  for (int bars : {1, 0}) {
    measured(bars);
    p.conn().exec("DELETE FROM 階段リスト");
    p.add("階段リスト", {{"区分Ｘ１", "X1"}, {"区分Ｘ２", "X2"}, {"記号", "K1"}, {"階１", "  "}, {"踏面", "   "}, {"蹴上", "   "}, {"厚", "   "}});
    run(2);
    EXPECT_EQ(p.codes(), (std::vector<std::string>{"X10410", "X10420", "X10430", "X10440"}))
        << bars;
  }
}

TEST_F(Stairs, ARecordOfNoMarkIsStillChecked) {
  p.add("階段リスト", with(record(), {{"記号", "        "}, {"踏面", "  0"}}));
  EXPECT_EQ(run(2), (Findings{"X1|   1|X10060", "X1|   1|X11070"}));
}

class StairTakeOff : public Stairs, public testing::WithParamInterface<Case> {};

// A clean row first, so that the case's row is never the first.
TEST_P(StairTakeOff, GivesItsRows) {
  const auto& c = GetParam();
  p.add("階段リスト", record());
  p.add("階段拾い", row());
  p.add("階段拾い", with(row(), c.changes));
  EXPECT_EQ(run(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StairTakeOff,
    testing::Values(
        Case{"clean", {}, {}},
        Case{"inside_range", {{"階１", " 2"}}, {}},
        // Listed 1 to 3, taken off 1 to 4: the mark is missing at 4, reported once.
        Case{"above_range", {{"階２", " 4"}}, {"X9|   2|X90490"}},
        Case{"no_storey", {{"階１", "  "}, {"階２", "  "}}, {"X9|   2|X90490", "X9|   2|X90160"}},
        Case{"joint_letter", {{"接続指示", "3"}}, {"X9|   2|X90030"}},
        Case{"joint_two", {{"接続指示", "2"}}, {}},
        Case{"length_alone", {{"高さ", "     "}, {"巾", "     "}}, {"X9|   2|X90290", "X9|   2|X90300"}},
        Case{"joint_length", {{"接続指示", "1"}, {"高さ", "     "}, {"巾", "     "}},
             {"X9|   2|X90270", "X9|   2|X90280", "X9|   2|X90290", "X9|   2|X90300"}},
        Case{"summary_storey", {{"集計階", " 2"}}, {"X9|   2|X90530"}},
        Case{"summary_unknown", {{"集計階", " 9"}}, {"X9|   2|X90520", "X9|   2|X90530"}},
        Case{"id_left_no_mark", {{"記号", "        "}, {"階１", "  "}, {"階２", "  "}, {"ＩＤ", "12   "}},
             {"X9|   2|X90540", "X9|   2|X90540"}},
        Case{"division_left", {{"躯体区分", "1 "}}, {"X9|   2|X90541", "X9|   2|X90543"}},
        Case{"division_off", {{"躯体区分", " 2"}}, {"X9|   2|X90543"}},
        Case{"storeys_down", {{"階１", " 3"}, {"階２", " 2"}}, {"X9|   2|X90510"}},
        Case{"storeys_equal", {{"階１", " 3"}}, {"X9|   2|X90510"}},
        Case{"landing_short", {{"踊場個所", " 1"}, {"短辺長さ", " 1200"}, {"長辺長さ", "     "}}, {"X9|   2|X90420", "X9|   2|X90480"}}),
    caseName);

TEST_F(Stairs, OnlyTheFirstRowMustHaveAMarkAndCommentRowsAreLeftOut) {
  p.add("階段リスト", record());
  p.add("階段拾い", {{"区分Ｘ９", "X9"}, {"記号", "**メモ"}, {"接続指示", "9"}});
  p.add("階段拾い", with(row(), {{"記号", "        "}, {"階１", "  "}, {"階２", "  "}}));
  p.add("階段拾い", with(row(), {{"記号", "        "}, {"階１", "  "}, {"階２", "  "}}));
  EXPECT_EQ(run(), (Findings{"X9|   2|X90500"}));
}

// A row whose mark the file lost is no comment row: it is checked as a row of no mark.
TEST_F(Stairs, ARowOfANullMarkIsCheckedAsARowOfNoMark) {
  p.add("階段リスト", record());
  p.add("階段拾い", with(row(), {{"階１", "  "}, {"階２", "  "}}));
  p.conn().exec("UPDATE 階段拾い SET 記号 = NULL");
  EXPECT_EQ(run(), (Findings{"X9|   1|X90500"}));
}

struct StairModeCase {
  int mode;
  std::vector<std::string> codes;
};

TEST_F(Stairs, TheModeChoosesTheTables) {
  p.add("階段リスト", with(record(), {{"踏面", "  0"}}));
  p.add("階段拾い", with(row(), {{"長さ", "    0"}}));
  for (const auto& [mode, codes] : {StairModeCase{0, {"X10060", "X90040"}}, StairModeCase{1, {"X10060", "X90040"}},
                                    StairModeCase{2, {"X10060"}}, StairModeCase{3, {}}, StairModeCase{4, {"X10060"}}}) {
    run(mode);
    EXPECT_EQ(p.codes(), codes) << mode;
  }
}

TEST_F(Stairs, ACancelEndsTheListAfterTheRecordInHandAndSkipsTheTakeOff) {
  p.add("階段リスト", with(record(), {{"踏面", "  0"}}));
  p.add("階段リスト", with(record(), {{"記号", "K2"}, {"踏面", "  0"}}));
  p.add("階段拾い", with(row(), {{"長さ", "    0"}}));
  runner = std::make_unique<tests::CheckRunner>(p, 0);
  Syoki_Main(runner->ctx, false);
  p.conn().exec("DELETE FROM エラーリスト");
  runner->progress.cancelAt = "階段チェック";
  Kaidan_Check(runner->ctx);
  EXPECT_EQ(p.codes(), (std::vector<std::string>{"X10060"}));
}

// The check run with its built-in steps: a stair finding stops the calculation with the
// definition's texts.
TEST_F(Stairs, TheBuiltInRunWritesStairRowsAndStops) {
  p.conn().exec("DELETE FROM 計算情報");
  p.conn().exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 3)");
  p.add("階段リスト", with(record(), {{"階２", " 9"}}));
  tests::Log log;
  tests::FakeLocks locks{log};
  tests::FakeHost host{log};
  tests::LoggingPrompt prompt{log};
  prompt.answers = {shell::PromptAnswer::Ok};
  tests::RecordingProgress progress{log};
  shell::run::RunState state;
  CheckRunOptions options;
  options.loadDefinitions = [](platform::db::Connection&) { return tests::seedDefinitions(); };
  shell::run::StepRegistry steps;
  registerCheckSteps(steps, builtInElementChecks(), options);
  shell::run::RunServices services{p.conn(), locks, host, prompt, progress};
  shell::run::RunSettings settings;
  settings.clock = [] { return shell::run::LocalStamp{2025, 4, 1, 9, 30}; };
  EXPECT_EQ(shell::run::Keisan_Run(services, steps, state, settings).code, shell::run::RunCode::InputErrors);
  const auto rows = p.conn().query("SELECT 区分, エラーNO, レベル, カラム, 項目名 FROM エラーリスト WHERE エラーNO LIKE 'X%'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("エラーNO"), "X10030");
  EXPECT_EQ(rows[0].text("レベル"), "E");
  EXPECT_EQ(rows[0].text("カラム"), "13-14");
  EXPECT_EQ(rows[0].text("項目名"), "階２");
}

}  // namespace
}  // namespace estimator::checks
