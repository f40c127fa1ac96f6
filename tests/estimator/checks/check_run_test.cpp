// The check run as the calculation run's first step: the order of the element checks by mode,
// the stop on an empty storey table, findings of level F or E stopping the calculation, and
// failures (definitions that cannot be read, an error inside a check) failing the run with the
// error list as the run before left it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "estimator/checks/check_run.h"
#include "tests/estimator/checks/check_fixture.h"
#include "tests/support/server_fixture.h"

namespace estimator::checks {
namespace {

using shell::run::RunCode;
using shell::run::RunOutcome;

// The prompt text a run shows when its findings stop the calculation; the tests look for it next
// to RunCode::InputErrors.
constexpr const char* kInputErrors = "入力エラーがあるため、計算を中止します。";

// Holds one project, one run state and the fake services for the length of a test, so that run()
// may be called twice and the second run meets the error list the first one left.
class CheckRun : public testing::Test {
 protected:
  // The job row is replaced, not added to, so 計算情報 holds the row with キー 1 alone. The one Ok is
  // for a single run; tests that run twice set the answers again in between.
  void SetUp() override {
    p.conn().exec("DELETE FROM 計算情報");
    p.conn().exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 3)");
    prompt.answers = {shell::PromptAnswer::Ok};
  }

  // Registers the check run with element checks that log their step and mode and do what the
  // test set for them.
  RunOutcome run() {
    // Either the real checks or the logging ones go into the registry, never both, because adding
    // a second check for the same step throws.
    ElementChecks elements = builtIn ? builtInElementChecks() : ElementChecks{};
    for (int i = 0; !builtIn && i < static_cast<int>(kElementStepCount); ++i) {
      const auto s = static_cast<ElementStep>(i);
      elements.add(s, [this, s](CheckContext& ctx) {
        // Logged before the action is called, so a step that throws still appears in calls. An
        // entry is caption, blank, mode, such as "柱チェック 0".
        calls.push_back(std::string(elementCaption(s)) + " " + std::to_string(ctx.mode));
        if (auto it = actions.find(s); it != actions.end()) it->second(ctx);
      });
    }
    CheckRunOptions options;
    // Without a loader set by the test, the seed's definitions are used and no master is needed.
    options.loadDefinitions = load ? load : [](platform::db::Connection&) { return tests::seedDefinitions(); };
    shell::run::StepRegistry steps;
    registerCheckSteps(steps, std::move(elements), options);
    shell::run::RunServices services{p.conn(), locks, host, prompt, progress};
    shell::run::RunSettings settings;
    settings.switchMode = switchMode;
    settings.version = {3, 1, 7};
    // A fixed clock gives every run of a test the same time stamp.
    settings.clock = [] { return shell::run::LocalStamp{2025, 4, 1, 9, 30}; };
    return shell::run::Keisan_Run(services, steps, state, settings);
  }

  // The log is declared ahead of the fakes because members are built in declaration order and each
  // fake takes it in its constructor.
  tests::CheckProject p;
  tests::Log log;
  tests::FakeLocks locks{log};
  tests::FakeHost host{log};
  tests::LoggingPrompt prompt{log};
  tests::RecordingProgress progress{log};
  shell::run::RunState state;
  // When false, the element checks run with mode 0; when true, the mode comes from host.scope.
  bool switchMode = false;
  std::function<ErrorDefinitions(platform::db::Connection&)> load;
  std::map<ElementStep, std::function<void(CheckContext&)>> actions;
  std::vector<std::string> calls;
  bool builtIn = false;  // the element checks the program runs
};

// The two column rows are identical, yet A50010 is the only finding. Its 区分 and SEQ are blank, as
// it belongs to no row, and no element check is called.
TEST_F(CheckRun, AnEmptyStoreyTableGivesA50010AloneAndStopsTheRun) {
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}});
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::InputErrors);
  EXPECT_EQ(p.findings(), (tests::Findings{"  |    |A50010"}));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(prompt.showedText(kInputErrors));
}

TEST_F(CheckRun, CleanInputRunsEveryElementCheckInOrderAndCalculates) {
  p.cleanStoreys(2);
  const auto out = run();
  EXPECT_TRUE(p.findings().empty());
  // No action is set, so the calls show the bare order of the eight steps, with mode 0 as
  // switchMode stays false.
  EXPECT_EQ(calls, (std::vector<std::string>{"基礎チェック 0", "柱チェック 0", "梁チェック 0", "床チェック 0", "壁チェック 0",
                                             "階段チェック 0", "雑チェック 0", "パラペットチェック 0"}));
  EXPECT_EQ(out.code, RunCode::Calculated) << out.failedStage << ": " << out.failure;
}

struct CheckModeCase {
  int mode;
  std::vector<std::string> calls;
};

// CheckRun already brings in testing::Test, so only the parameter interface is added; a second
// Test base would be ambiguous.
class CheckMode : public CheckRun, public testing::WithParamInterface<CheckModeCase> {};

TEST_P(CheckMode, ChoosesTheElementSteps) {
  p.cleanStoreys(1);
  // Both settings are needed: scope carries the mode, and switchMode makes the run use it. Of the
  // four modes only 1 goes on to calculate, the others end as CheckOnly.
  switchMode = true;
  host.scope = GetParam().mode;
  const auto out = run();
  EXPECT_EQ(calls, GetParam().calls);
  EXPECT_EQ(out.code, GetParam().mode == 1 ? RunCode::Calculated : RunCode::CheckOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CheckMode,
    testing::Values(CheckModeCase{3, {"雑チェック 3"}},
                    CheckModeCase{2, {"基礎チェック 2", "柱チェック 2", "梁チェック 2", "床チェック 2", "壁チェック 2", "階段チェック 2",
                                 "雑チェック 2", "パラペットチェック 2"}},
                    CheckModeCase{4, {"基礎チェック 4", "柱チェック 4", "梁チェック 4", "床チェック 4", "壁チェック 4", "階段チェック 4",
                                 "雑チェック 4", "パラペットチェック 4"}},
                    CheckModeCase{1, {"基礎チェック 1", "柱チェック 1", "梁チェック 1", "床チェック 1", "壁チェック 1", "階段チェック 1",
                                 "雑チェック 1", "パラペットチェック 1"}}));

// The action passes only 区分, SEQ and code, so whether a finding stops the run depends on the level
// its definition gives: S90725 lets it go on, C10330 does not.
TEST_F(CheckRun, AnErrorFindingStopsTheCalculationAndAWarningDoesNot) {
  p.cleanStoreys(1);
  actions[ElementStep::Hashira] = [](CheckContext& ctx) { ctx.add("S7", "   1", "S90725"); };
  EXPECT_EQ(run().code, RunCode::Calculated);
  actions[ElementStep::Hashira] = [](CheckContext& ctx) { ctx.add("C1", "   1", "C10330"); };
  prompt.answers = {shell::PromptAnswer::Ok};
  EXPECT_EQ(run().code, RunCode::InputErrors);
  EXPECT_TRUE(prompt.showedText(kInputErrors));
}

TEST_F(CheckRun, TheWallStepsFindingsStopTheCalculationButItsWarningsDoNot) {
  p.cleanStoreys(2);
  // The real wall check must run here, since the logging checks would never look at 壁リスト or 壁拾い.
  builtIn = true;
  p.conn().exec("DELETE FROM 物件概要２");
  p.conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 0, 0, 1)");
  // A wall of no outer diameters: two warnings.
  p.add("壁リスト", {{"区分Ｗ１", "W1"}, {"区分Ｗ２", "W2"}, {"記号", "W1"}, {"階１", " 1"}, {"階２", " 2"}, {"厚", " 150"}});
  p.add("壁拾い", {{"区分Ｗ９", "W9"}, {"記号", "W1"}, {"階１", " 1"}, {"階２", " 2"}, {"地下壁指示", " "}, {"符号", " "},
                   {"スパン", "  6000"}, {"個所", " 2"}, {"接続左", "C"}});
  EXPECT_EQ(run().code, RunCode::Calculated);
  EXPECT_EQ(p.findings(), (tests::Findings{"W1|   1|W10400", "W1|   1|W10420"}));
  // The table has one row, so no WHERE is needed. A 個所 of '00' adds W90060 to the two warnings,
  // and the three findings expected below, not five, show that the second run rewrites the list.
  p.conn().exec("UPDATE 壁拾い SET 個所 = '00'");
  prompt.answers = {shell::PromptAnswer::Ok};
  EXPECT_EQ(run().code, RunCode::InputErrors);
  EXPECT_EQ(p.findings(), (tests::Findings{"W1|   1|W10400", "W1|   1|W10420", "W9|   1|W90060"}));
}

TEST_F(CheckRun, ACodeWithoutDefinitionIsListedAndTheCalculationGoesOn) {
  p.cleanStoreys(1);
  actions[ElementStep::Kabe] = [](CheckContext& ctx) { ctx.add("W1", "   1", "W99999"); };
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Calculated) << out.failedStage << ": " << out.failure;
  EXPECT_EQ(p.findings(), (tests::Findings{"W1|   1|W99999"}));
}

TEST_F(CheckRun, UnreadableDefinitionsFailTheRunAndKeepTheListOfTheRunBefore) {
  p.cleanStoreys(1);
  p.conn().exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, レベル) VALUES ('C1', '   1', 'C10330', 'E')");
  // The return type must be spelled out: a body that only throws would deduce void, which does not
  // convert to the loader's function type.
  load = [](platform::db::Connection&) -> ErrorDefinitions { throw DefinitionLoadError("エラー定義を読み込めません"); };
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Cancelled);
  EXPECT_EQ(out.failedStage, "ﾃﾞｰﾀﾁｪｯｸ");
  EXPECT_EQ(p.findings(), (tests::Findings{"C1|   1|C10330"}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(CheckRun, AnErrorInsideACheckFailsTheRunAndRollsItsRowsBack) {
  p.cleanStoreys(1);
  p.conn().exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, レベル) VALUES ('OLD', '   1', 'C10330', 'W')");
  // The first call writes a finding, then the query on a table that does not exist throws. G10010
  // must be gone afterwards and the OLD row back, so clearing the old list and writing the new one
  // stand or fall together.
  actions[ElementStep::Hari] = [](CheckContext& ctx) {
    ctx.add("G1", "   1", "G10010");
    ctx.project.exec("SELECT * FROM 存在しない表");
  };
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Cancelled);
  EXPECT_EQ(out.failedStage, "ﾃﾞｰﾀﾁｪｯｸ");
  EXPECT_EQ(p.findings(), (tests::Findings{"OLD|   1|C10330"}));
}

// "C1" covers storeys 1 to 2 and "c1" starts at 2, so they meet at storey 2 and both rows are
// listed; letter case does not separate marks. The element checks do nothing here, so C10330 comes
// from outside them.
TEST_F(CheckRun, TwoRunsGiveTheSameErrorList) {
  p.cleanStoreys(2);
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "C1"}, {"階１", " 1"}, {"階２", " 2"}});
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"記号", "c1"}, {"階１", " 2"}});
  run();
  const auto first = p.findings();
  EXPECT_EQ(first, (tests::Findings{"C1|   1|C10330", "C1|   2|C10330"}));
  prompt.answers = {shell::PromptAnswer::Ok};
  run();
  EXPECT_EQ(p.findings(), first);
}

TEST_F(CheckRun, CancellingInTheInitialStepsSkipsTheStoreyCheck) {
  // Cancelled at once: the run ends as cancelled and nothing after the initial processing ran.
  struct Cancel : tests::RecordingProgress {
    using RecordingProgress::RecordingProgress;
    // The flag is raised as soon as the caption of the initial processing is shown.
    void detail(const std::string& text) override {
      if (text == "初期処理") setCancelFlag(1);
    }
  } cancelling{log};
  // The run is set up by hand because run() passes the fixture's own progress. No storey is added,
  // so a storey check that did run would leave A50010; the empty list shows that it was skipped.
  shell::run::StepRegistry steps;
  CheckRunOptions options;
  options.loadDefinitions = [](platform::db::Connection&) { return tests::seedDefinitions(); };
  registerCheckSteps(steps, ElementChecks{}, options);
  shell::run::RunServices services{p.conn(), locks, host, prompt, cancelling};
  shell::run::RunSettings settings;
  settings.clock = [] { return shell::run::LocalStamp{2025, 4, 1, 9, 30}; };
  const auto out = shell::run::Keisan_Run(services, steps, state, settings);
  EXPECT_EQ(out.code, RunCode::Cancelled);
  EXPECT_TRUE(p.findings().empty());
}

// A step holds at most one check: a second add throws std::logic_error, and find gives null for a
// step that has none.
TEST(ElementChecksRegistry, OneCheckPerStep) {
  ElementChecks e;
  e.add(ElementStep::Hashira, [](CheckContext&) {});
  EXPECT_THROW(e.add(ElementStep::Hashira, [](CheckContext&) {}), std::logic_error);
  EXPECT_NE(e.find(ElementStep::Hashira), nullptr);
  EXPECT_EQ(e.find(ElementStep::Hari), nullptr);
}

TEST(CheckRunProgram, ReadsTheDefinitionsFromTheMaster) {
  tests::ServerFixture server;
  auto project = server.project();
  // Without storeys the run ends with a single finding, which makes the text and level taken from
  // its definition easy to compare.
  project.exec("DELETE FROM 階基準");
  tests::Log log;
  tests::FakeLocks locks{log};
  tests::FakeHost host{log};
  tests::LoggingPrompt prompt{log};
  prompt.answers = {shell::PromptAnswer::Ok};
  tests::RecordingProgress progress{log};
  shell::run::RunState state;
  shell::run::StepRegistry steps;
  // Called without checks or options, so the defaults are what is tested, including the loader
  // that reads the definitions from the master.
  registerCheckSteps(steps);
  shell::run::RunServices services{project, locks, host, prompt, progress};
  shell::run::RunSettings settings;
  settings.clock = [] { return shell::run::LocalStamp{2025, 4, 1, 9, 30}; };
  EXPECT_EQ(shell::run::Keisan_Run(services, steps, state, settings).code, RunCode::InputErrors);
  const auto rows = project.query("SELECT エラーNO, レベル, メッセージ, ソート FROM エラーリスト");
  // ASSERT, not EXPECT, because the lines below index rows[0], which an empty result does not
  // have.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("エラーNO"), "A50010");
  EXPECT_EQ(rows[0].text("レベル"), "E");
  EXPECT_EQ(rows[0].text("メッセージ"), "階基準なし");
  EXPECT_EQ(rows[0].text("ソート"), "");
}

}  // namespace
}  // namespace estimator::checks
