/*
 * Drives Keisan_Run from the lock to the closing message over a copy of the template project, with
 * fakes in place of the locks, host, prompt, progress windows and calculation routines. The fakes
 * and the fake steps write to one shared log, so a test can check the order of events across all
 * of them. A test first sets the conditions, the answers and the actions of single steps, then
 * calls run(), then reads the outcome, the log and the database. Tables cover the outcomes, a
 * cancel in the steps and the floor modes; single tests cover the rest of the sequence.
 */
#include "estimator/shell/run/calculation_run.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <set>

#include "tests/estimator/shell/run/run_fixture.h"

namespace estimator::shell::run {
namespace {

using Answer = PromptAnswer;

// Every routine of the calculation, in the order the run reaches them when all rows run.
std::vector<StepId> allSteps() {
  // Chk_Main is put in by hand because the checks are not among the rows of calculationSteps().
  std::vector<StepId> out{StepId::Chk_Main};
  // A routine called more than once, as BuikaiBetu_Syukei is with arguments 0 and 1, is listed
  // once, since StepRegistry throws on a second registration.
  for (const auto& row : calculationSteps())
    for (const auto& call : row.calls)
      if (std::find(out.begin(), out.end(), call.id) == out.end()) out.push_back(call.id);
  return out;
}

// A run over a copy of the template project, with a fake step registered for every routine:
// each logs "step <name>" (and its argument when it has one) and then does what the test set
// for it.
class Run : public testing::Test {
 protected:
  void SetUp() override {
    // The template's calculation conditions, made explicit.
    db.conn().exec("DELETE FROM 計算情報");
    // Floor mode 3 and no stock-length pass are the defaults that a test changes through
    // setFloorMode.
    db.conn().exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 3)");
    for (StepId id : allSteps()) {
      // The action is looked up when the step runs, not here, so a test can set or replace it at
      // any time before run().
      steps.add(id, [this, id](StepContext& ctx) {
        std::string entry = "step " + std::string(stepName(id));
        // The argument is logged for this routine because it is what tells its two calls apart.
        if (id == StepId::BuikaiBetu_Syukei) entry += " " + std::to_string(ctx.argument);
        // Logged before the action, so a step that throws still counts as having run.
        log.push_back(entry);
        if (auto it = actions.find(id); it != actions.end()) it->second(ctx);
      });
    }
    // Answers are used up in order. A test that replies to the closing question as well sets two
    // of them.
    prompt.answers = {Answer::Ok};  // the confirmation
  }

  // Builds services and settings afresh on each call, while state, log and database carry over, so
  // a test that runs twice clears the log in between.
  RunOutcome run() {
    RunServices services{db.conn(), locks, host, prompt, progress};
    RunSettings settings;
    settings.switchMode = switchMode;
    settings.version = {3, 1, 7};
    // A fixed clock lets a test compare the recorded end time: month 4, minute 30.
    settings.clock = [] { return LocalStamp{2025, 4, 1, 9, 30}; };
    return Keisan_Run(services, steps, state, settings);
  }

  // An empty optional writes Null, which is a case of its own and differs from 0. The UPDATE has
  // no WHERE because SetUp leaves a single row; with that row deleted it changes nothing.
  void setFloorMode(std::optional<int> floor, std::optional<int> stock = 0) {
    db.conn().exec("UPDATE 計算情報 SET 床計算 = ?1, 定尺計算有無 = ?2",
                   {floor ? platform::db::Value(std::int64_t{*floor}) : platform::db::Value(),
                    stock ? platform::db::Value(std::int64_t{*stock}) : platform::db::Value()});
  }
  // Replaces whatever action the checks had. The lambda keeps the pointer, not the text, so pass a
  // string literal.
  void errorRowOnCheck(const char* level) {
    actions[StepId::Chk_Main] = [level](StepContext& ctx) {
      // Removes earlier rows first, so the level given is the one level the run finds.
      ctx.project.exec("DELETE FROM エラーリスト");
      ctx.project.exec("INSERT INTO エラーリスト (エラーＮＯ, レベル) VALUES ('1', ?1)", {std::string(level)});
    };
  }
  // Compares the beginning of the entry, so that "step BuikaiBetu_Syukei 0" is found although the
  // name has no argument.
  bool ran(StepId id) const {
    const std::string name = "step " + std::string(stepName(id));
    return std::any_of(log.begin(), log.end(), [&](const std::string& e) { return e.rfind(name, 0) == 0; });
  }
  // Strips the 5 characters of "step " and keeps an argument, so the totals pass shows up as two
  // different entries.
  std::vector<std::string> stepsRun() const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.rfind("step ", 0) == 0) out.push_back(e.substr(5));
    return out;
  }
  // A missing row and a Null both mean that no outcome was recorded.
  std::optional<std::int64_t> recordedCode() {
    const auto rows = db.conn().query("SELECT チェック計算フラグ FROM バージョン");
    if (rows.empty() || platform::db::isNull(rows[0][0])) return std::nullopt;
    return platform::db::asInt(rows[0][0]);
  }
  // Gives the first position of an entry, or -1 when it is absent.
  std::ptrdiff_t indexOf(const std::string& entry) const {
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : it - log.begin();
  }

  tests::ProjectCopy db;
  // Must stay above the fakes: members are initialised in order of declaration, and the fakes
  // receive this log when they are built.
  tests::Log log;
  tests::FakeLocks locks{log};
  tests::FakeHost host{log};
  tests::RecordingProgress progress{log};
  tests::LoggingPrompt prompt{log};
  StepRegistry steps;
  // A step without an entry here just logs its name.
  std::map<StepId, std::function<void(StepContext&)>> actions;
  // Outlives a single run, so tests can see what a run leaves published and which caches it frees.
  RunState state;
  bool switchMode = false;
};

// ---- Outcomes as a table ---------------------------------------------------------------------

struct OutcomeCase {
  // Also becomes part of the googletest name, so it has to be unique and free of spaces and
  // punctuation.
  const char* name;
  // Takes the base class because RunOutcomes is declared further down. The lambdas cast to
  // RunOutcomes, which is what the test passes, to reach the members made public there.
  std::function<void(Run&)> arrange;
  RunCode code;
  // True for a unit weight mismatch as well as for a calculated run; the other codes leave the
  // tables empty.
  bool resultsKept;
  std::vector<StepId> mustRun;
  std::vector<StepId> mustNotRun;
};
std::ostream& operator<<(std::ostream& os, const OutcomeCase& c) { return os << c.name; }

class RunOutcomes : public Run, public testing::WithParamInterface<OutcomeCase> {
 public:
  // Reaches the protected members for the arrange functions of the table.
  using Run::actions;
  using Run::errorRowOnCheck;
  using Run::host;
  using Run::setFloorMode;
  using Run::switchMode;
  using Run::db;
};

// One body for all endings: the returned code and the recorded code must agree, and the results
// must be either all there or all gone.
TEST_P(RunOutcomes, RecordsTheOutcomeAndKeepsResultsOnlyWhenCalculated) {
  const auto& c = GetParam();
  // A result row of an earlier run, which only a finished calculation may leave standing, and a
  // row the calculation itself writes.
  db.addRow("部位別集計");
  // Set before arrange, so a case could still replace it.
  actions[StepId::Kiso_Keisan] = [this](StepContext&) { db.addRow("計算"); };
  c.arrange(*this);

  const RunOutcome out = run();
  EXPECT_EQ(out.status, RunOutcome::Status::Ended);
  ASSERT_TRUE(out.code.has_value());
  EXPECT_EQ(*out.code, c.code);
  EXPECT_EQ(recordedCode(), static_cast<int>(c.code));
  EXPECT_EQ(db.count("計算") > 0 && db.count("部位別集計") > 0, c.resultsKept);
  // The comparison above would also be satisfied with just one of the tables emptied, so each is
  // checked here.
  if (!c.resultsKept) {
    EXPECT_EQ(db.count("計算"), 0);
    EXPECT_EQ(db.count("部位別集計"), 0);
  }
  for (StepId id : c.mustRun) EXPECT_TRUE(ran(id)) << stepName(id);
  for (StepId id : c.mustNotRun) EXPECT_FALSE(ran(id)) << stepName(id);
  // Every ending releases what the run took, the lock last.
  EXPECT_FALSE(locks.held);
  // Until this entry another user is kept out, so nothing of the run may follow it.
  EXPECT_EQ(log.back(), "release 36");
  EXPECT_NE(indexOf("BtnEnabledCTL ZZ 0"), -1);
  // A freed cache answers 0 or null, which is how these lines tell that nothing was left loaded.
  EXPECT_EQ(state.caches.storey.Kai_No("1F"), 0);
  EXPECT_EQ(state.caches.teichaku.find("A", "A"), nullptr);
  EXPECT_EQ(state.caches.tekkinMeisyo.count(1), 0);
  EXPECT_FALSE(progress.open());
}

using S = StepId;

// Besides plain success, the rows cover error levels, check-only scopes, cancels at different
// moments and failing steps. Levels F and E stop the run after the checks, level W does not.
const OutcomeCase kOutcomes[] = {
    {"Calculated", [](Run&) {}, RunCode::Calculated, true, {S::Chk_Main, S::Kiso_Keisan, S::CheckTable_Sakusei}, {}},
    {"WarningsDoNotStopTheRun", [](Run& r) { static_cast<RunOutcomes&>(r).errorRowOnCheck("W"); },
     RunCode::Calculated, true, {S::CheckTable_Sakusei}, {}},
    {"LevelFStops", [](Run& r) { static_cast<RunOutcomes&>(r).errorRowOnCheck("F"); }, RunCode::InputErrors,
     false, {S::Chk_Main}, {S::KaiKousei_Sakusei, S::Kiso_Keisan}},
    {"LevelEStops", [](Run& r) { static_cast<RunOutcomes&>(r).errorRowOnCheck("E"); }, RunCode::InputErrors,
     false, {S::Chk_Main}, {S::KaiKousei_Sakusei}},
    {"UnitWeightMismatch",
     [](Run& r) {
       auto& o = static_cast<RunOutcomes&>(r);
       // The mismatch is found from rows in this table, and it changes the code without stopping
       // the steps or dropping the results.
       o.actions[S::Koguchi_Syukei] = [&o](StepContext&) { o.db.addRow("単重アンマッチ"); };
     },
     RunCode::UnitWeightMismatch, true, {S::CheckTable_Sakusei}, {}},
    {"CheckOnlyListChecks",
     [](Run& r) {
       auto& o = static_cast<RunOutcomes&>(r);
       o.switchMode = true;
       // In switch mode the scope decides how far the run goes: 1 goes on to the calculation, 2 to
       // 4 end after the checks, and 0 declines the run.
       o.host.scope = 2;
     },
     RunCode::CheckOnly, false, {S::Chk_Main}, {S::KaiKousei_Sakusei}},
    {"CheckOnlyMiscChecks",
     [](Run& r) {
       auto& o = static_cast<RunOutcomes&>(r);
       o.switchMode = true;
       o.host.scope = 3;
     },
     RunCode::CheckOnly, false, {S::Chk_Main}, {S::KaiKousei_Sakusei}},
    {"CheckOnlyWithErrorsRecordsInputErrors",
     [](Run& r) {
       auto& o = static_cast<RunOutcomes&>(r);
       o.switchMode = true;
       o.host.scope = 4;
       // Errors outrank the check-only code: the same kind of scope without an error row records
       // CheckOnly.
       o.errorRowOnCheck("F");
     },
     RunCode::InputErrors, false, {S::Chk_Main}, {S::KaiKousei_Sakusei}},
    {"SwitchModeAllChecksCalculates",
     [](Run& r) {
       auto& o = static_cast<RunOutcomes&>(r);
       o.switchMode = true;
       o.host.scope = 1;
     },
     RunCode::Calculated, true, {S::CheckTable_Sakusei}, {}},
    {"CancelInTheChecks",
     [](Run& r) {
       static_cast<RunOutcomes&>(r).actions[S::Chk_Main] = [](StepContext& ctx) { ctx.progress.setCancelFlag(1); };
     },
     RunCode::Cancelled, false, {S::Chk_Main}, {S::KaiKousei_Sakusei}},
    {"EmptyStoreyTableStopWithAWarningEndsBeforeTheFirstStep",
     [](Run& r) {
       auto& o = static_cast<RunOutcomes&>(r);
       o.errorRowOnCheck("W");
       // Has to be a copy. The next statement overwrites this map entry, and a reference would
       // make the new action call itself.
       auto write = o.actions[S::Chk_Main];
       o.actions[S::Chk_Main] = [write](StepContext& ctx) {
         write(ctx);
         ctx.progress.setCancelFlag(2);
       };
     },
     RunCode::Cancelled, false, {S::Chk_Main}, {S::KaiKousei_Sakusei}},
    {"EmptyStoreyTableStopWithAnErrorRecordsInputErrors",
     [](Run& r) {
       // Same stop flag as the case before but with level F: an error found by the checks takes
       // precedence over the stop, so the code is InputErrors and not Cancelled.
       auto& o = static_cast<RunOutcomes&>(r);
       o.errorRowOnCheck("F");
       auto write = o.actions[S::Chk_Main];
       o.actions[S::Chk_Main] = [write](StepContext& ctx) {
         write(ctx);
         ctx.progress.setCancelFlag(2);
       };
     },
     RunCode::InputErrors, false, {S::Chk_Main}, {S::KaiKousei_Sakusei}},
    {"CancelDuringRenumberingOverflow",
     [](Run& r) {
       auto& o = static_cast<RunOutcomes&>(r);
       o.db.conn().exec("INSERT INTO 雑拾い (キー) VALUES (9999)");
       o.db.conn().exec("INSERT INTO 雑拾いＡ (キー) VALUES (1)");
     },
     RunCode::Cancelled, false, {}, {S::Chk_Main}},
    {"KeyBeyondFourDigitsCancelsBeforeTheChecks",
     [](Run& r) { static_cast<RunOutcomes&>(r).db.conn().exec("INSERT INTO 柱リスト (キー) VALUES (12345)"); },
     RunCode::Cancelled, false, {}, {S::Chk_Main}},
    {"CancelInTheLastStepStillCancels",
     [](Run& r) {
       // All steps have run by now, yet the flag is still honoured, and the finished results are
       // discarded.
       static_cast<RunOutcomes&>(r).actions[S::CheckTable_Sakusei] = [](StepContext& ctx) {
         ctx.progress.setCancelFlag(1);
       };
     },
     RunCode::Cancelled, false, {S::CheckTable_Sakusei}, {}},
    {"CancelInsideARowLetsTheRowFinish",
     [](Run& r) {
       // The flag is looked at between rows, not between calls: YukaHanyou_Sakusei, in the same
       // row, still runs, and ZatuSiryou_Sakusei does not.
       static_cast<RunOutcomes&>(r).actions[S::YukaSiryou_Sakusei] = [](StepContext& ctx) {
         ctx.progress.setCancelFlag(1);
       };
     },
     RunCode::Cancelled, false, {S::YukaSiryou_Sakusei, S::YukaHanyou_Sakusei}, {S::ZatuSiryou_Sakusei}},
    {"StepErrorFailsTheRun",
     [](Run& r) {
       // The exception must not leave Keisan_Run: the run ends normally with code 4 and no later
       // step is started.
       static_cast<RunOutcomes&>(r).actions[S::Hashira_Keisan] = [](StepContext&) {
         throw std::runtime_error("柱リストの読込みに失敗しました");
       };
     },
     RunCode::Cancelled, false, {S::Hashira_Keisan}, {S::Hari_Keisan, S::CheckTable_Sakusei}},
    {"DatabaseErrorOfAStepFailsTheRun",
     [](Run& r) {
       // An error thrown by the database has to end the same way as one thrown by the step itself.
       static_cast<RunOutcomes&>(r).actions[S::BuikaiBetu_Syukei] = [](StepContext& ctx) {
         ctx.project.exec("INSERT INTO 存在しない表 DEFAULT VALUES");
       };
     },
     RunCode::Cancelled, false, {S::BuikaiBetu_Syukei}, {S::Cal_Edit, S::CheckTable_Sakusei}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunOutcomes, testing::ValuesIn(kOutcomes),
                         [](const testing::TestParamInfo<OutcomeCase>& i) { return std::string(i.param.name); });

// ---- Cancelling at every step -----------------------------------------------------------------

class CancelAtStep : public Run, public testing::WithParamInterface<StepId> {};

// Repeats the cancel for each step in turn and walks the row table to work out which steps should
// have run.
TEST_P(CancelAtStep, NoLaterRowRunsAndTheRunIsCancelled) {
  const StepId at = GetParam();
  // Mode 2 switches on the derived pass and stock flag 1 the stock-length pass, so that a cancel
  // can be tried in those as well.
  setFloorMode(2, 1);  // every row but 17a runs
  actions[at] = [](StepContext& ctx) { ctx.progress.setCancelFlag(1); };
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Cancelled);
  EXPECT_EQ(recordedCode(), 4);
  // The cancelling step and the rest of its row ran; the next row did not.
  const auto& rows = calculationSteps();
  bool after = false;
  for (const auto& row : rows) {
    // Rows that these settings switch off are skipped, since their steps stay out with or without
    // a cancel.
    if (!rowRuns(row.condition, 2, 1)) continue;
    bool inRow = false;
    // Found out before the calls are judged, because the cancelling step may stand anywhere in its
    // row.
    for (const auto& call : row.calls) inRow = inRow || call.id == at;
    for (const auto& call : row.calls) {
      if (after)
        EXPECT_FALSE(ran(call.id)) << stepName(call.id) << " ran after the cancel in " << stepName(at);
      else
        EXPECT_TRUE(ran(call.id)) << stepName(call.id);
    }
    // Flips after the whole row has been judged, so the steps beside the cancelling one are still
    // expected to run.
    if (inRow) after = true;
  }
  EXPECT_EQ(db.count("計算"), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, CancelAtStep, testing::ValuesIn([] {
                           std::vector<StepId> ids;
                           // Chk_Main is not in the row table, and YukaIppon_Keisan does not run
                           // in floor mode 2, so its cancel would not be triggered.
                           for (StepId id : allSteps())
                             if (id != StepId::Chk_Main && id != StepId::YukaIppon_Keisan) ids.push_back(id);
                           return ids;
                         }()),
                         [](const testing::TestParamInfo<StepId>& i) { return std::string(stepName(i.param)); });

// ---- Floor modes and the stock-length pass -----------------------------------------------------

struct FloorCase {
  const char* name;
  std::optional<int> floorMode;  // nothing: Null
  std::optional<int> stockFlag;
  // Takes precedence over the two settings above, which are then not written.
  bool noRow;                    // 計算情報 without rows
  std::vector<std::string> floorAndLaterSteps;  // the steps from row 17 on, in order
  std::vector<int> greyed;       // labels greyed from row 17 on
  // Taken during the checks, so it shows that the mode is published before them.
  int published;                 // Yuka_Keisan seen by the checks
};
std::ostream& operator<<(std::ostream& os, const FloorCase& c) { return os << c.name; }

class FloorModes : public Run, public testing::WithParamInterface<FloorCase> {};

TEST_P(FloorModes, ChooseTheFloorStepsAndTheDerivedAndStockPasses) {
  const auto& c = GetParam();
  if (c.noRow)
    db.conn().exec("DELETE FROM 計算情報");
  else
    setFloorMode(c.floorMode, c.stockFlag);
  // 9 is none of the modes the cases set, so finding it again proves that the old value was left
  // alone.
  state.values.Yuka_Keisan = 9;  // what the run before published
  // Stays -1 if the checks do not run, which no case expects.
  int seen = -1;
  actions[StepId::Chk_Main] = [&seen](StepContext& ctx) { seen = ctx.values.Yuka_Keisan; };
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Calculated);
  EXPECT_EQ(seen, c.published);

  auto all = stepsRun();
  // Hari_Keisan is the last step before the floors. Cutting after it keeps the expected lists to
  // the part that varies.
  const auto from = std::find(all.begin(), all.end(), "Hari_Keisan");
  ASSERT_NE(from, all.end());
  EXPECT_EQ(std::vector<std::string>(from + 1, all.end()), c.floorAndLaterSteps);

  // The greyed labels are cut in the same way, after the one for that step.
  const auto g = std::find(host.greyed.begin(), host.greyed.end(), 13);  // 梁計算
  ASSERT_NE(g, host.greyed.end());
  EXPECT_EQ(std::vector<int>(g + 1, host.greyed.end()), c.greyed);
}

const std::vector<std::string> kAfterFloors{"Kabe_Keisan",     "Kabesiki_Keisan", "Kaidan_Keisan", "Zatu_Keisan",
                                            "ZatuSiryou_Keisan", "Parapet_Keisan"};
// Takes the first list by value and appends to that copy, so the shared constants stay unchanged.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// This list and kAfterFloors must be defined above kFloorCases, which copies them while the file's
// globals are initialised from top to bottom.
const std::vector<std::string> kTotals{"Koguchi_Syukei", "BuikaiBetu_Syukei 0", "BuikaiBetu_Syukei 1"};

// Mode 3 runs YukaIppon_Keisan where the others run Sohan_Keisan and Surabu_Keisan, and mode 2
// adds Hasei_Keisan before the totals. Null is published as 3. Without a conditions row the
// published 9 stays, yet the steps are those of mode 3. The greyed labels do not depend on the
// mode; stock flag 1 adds 26.
const FloorCase kFloorCases[] = {
    {"OneByOne", 3, 0, false,
     join(join(join({"YukaIppon_Keisan"}, kAfterFloors), kTotals), {"CheckTable_Sakusei"}),
     {16, 14, 15, 17, 30, 18, 19, 20, 32, 21, 29}, 3},
    {"InsideData", 1, 0, false,
     join(join(join({"Sohan_Keisan", "Surabu_Keisan"}, kAfterFloors), kTotals), {"CheckTable_Sakusei"}),
     {16, 14, 15, 17, 30, 18, 19, 20, 32, 21, 29}, 1},
    {"OutsideDataWithDerived", 2, 0, false,
     join(join(join(join({"Sohan_Keisan", "Surabu_Keisan"}, kAfterFloors), {"Hasei_Keisan"}), kTotals),
          {"CheckTable_Sakusei"}),
     {16, 14, 15, 17, 30, 18, 19, 20, 32, 21, 29}, 2},
    {"AnyOtherModeIsLikeInsideData", 5, 0, false,
     join(join(join({"Sohan_Keisan", "Surabu_Keisan"}, kAfterFloors), kTotals), {"CheckTable_Sakusei"}),
     {16, 14, 15, 17, 30, 18, 19, 20, 32, 21, 29}, 5},
    {"NullModeIsOneByOneAndNullStockSkips", std::nullopt, std::nullopt, false,
     join(join(join({"YukaIppon_Keisan"}, kAfterFloors), kTotals), {"CheckTable_Sakusei"}),
     {16, 14, 15, 17, 30, 18, 19, 20, 32, 21, 29}, 3},
    {"StockLengths", 3, 1, false,
     join(join(join({"YukaIppon_Keisan"}, kAfterFloors), kTotals), {"Cal_Edit", "Cal_Sum", "CheckTable_Sakusei"}),
     {16, 14, 15, 17, 30, 18, 19, 20, 32, 21, 29, 26}, 3},
    {"NoConditionsRowKeepsThePublishedMode", 0, 0, true,
     join(join(join({"YukaIppon_Keisan"}, kAfterFloors), kTotals), {"CheckTable_Sakusei"}),
     {16, 14, 15, 17, 30, 18, 19, 20, 32, 21, 29}, 9},
};

INSTANTIATE_TEST_SUITE_P(Cases, FloorModes, testing::ValuesIn(kFloorCases),
                         [](const testing::TestParamInfo<FloorCase>& i) { return std::string(i.param.name); });

// ---- The run's own sequence ---------------------------------------------------------------------

TEST_F(Run, RefusedWhileAnotherUserHoldsALock) {
  locks.refuseWith("ユーザー名： ｢佐藤｣ が ｢柱リスト｣ 画面を編集中です。");
  const auto out = run();
  EXPECT_EQ(out.status, RunOutcome::Status::Refused);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "ユーザー名： ｢佐藤｣ が ｢柱リスト｣ 画面を編集中です。");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Exclamation);
  // Compares the whole log: there is no release, since the lock was not obtained, and no question
  // either.
  EXPECT_EQ(log, (tests::Log{"take 36", "box ユーザー名： ｢佐藤｣ が ｢柱リスト｣ 画面を編集中です。"}));
  EXPECT_EQ(recordedCode(), std::nullopt);
}

TEST_F(Run, LockCheckThatFailedItselfShowsNothingMore) {
  // Differs from a lock held by someone else: the run is refused as well, but without a message
  // box.
  locks.failTheCheck();
  EXPECT_EQ(run().status, RunOutcome::Status::Refused);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Run, DeclinedRunReleasesTheLockAndChangesNothing) {
  db.addRow("計算");
  prompt.answers = {Answer::Cancel};
  EXPECT_EQ(run().status, RunOutcome::Status::Declined);
  EXPECT_EQ(log, (tests::Log{"take 36", "box ﾁｪｯｸ・計算処理を開始しますか", "release 36"}));
  EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::OkCancel);
  EXPECT_EQ(db.count("計算"), 1);

  log.clear();
  switchMode = true;
  // Scope 0 is how switch mode declines. The scope choice replaces the confirmation, so the log
  // has no box entry.
  host.scope = 0;
  EXPECT_EQ(run().status, RunOutcome::Status::Declined);
  EXPECT_EQ(log, (tests::Log{"take 36", "choose scope", "release 36"}));
}

TEST_F(Run, RegisterStampFailureStartsNothing) {
  // The stamp comes after the confirmation and before any work, so a failure here still has to
  // give back the lock but records no code.
  host.failTouch = true;
  EXPECT_EQ(run().status, RunOutcome::Status::NotStarted);
  EXPECT_EQ(log, (tests::Log{"take 36", "box ﾁｪｯｸ・計算処理を開始しますか", "touch register",
                             "box DATATBL に書き込めません", "release 36"}));
  EXPECT_EQ(recordedCode(), std::nullopt);
}

// A calculated run whose steps left take-off rows out (the W rows a step writes) keeps its code
// and says how many in its closing message; a W row of a check does not count.
TEST_F(Run, CalculatedRunSaysHowManyRowsWereLeftOut) {
  // One step writes all three rows, so the count must go by code: C90900 and C90910 are counted,
  // W10400 is not, which gives 2.
  actions[StepId::Hashira_Keisan] = [](StepContext& ctx) {
    for (const char* code : {"C90900", "C90910", "W10400"})
      ctx.project.exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, レベル) VALUES ('C9', '   2', ?1, 'W')", {std::string(code)});
  };
  // The second answer turns down the printing question that ends the closing message.
  prompt.answers = {Answer::Ok, Answer::No};
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Calculated);
  EXPECT_EQ(out.skippedRows, 2);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[1].text, "計算が終了しました。\n計算しなかった行が 2 行あります。エラーリストで確認してください。\n印刷処理を開始しますか");
  EXPECT_EQ(prompt.shown[1].icon, PromptIcon::Exclamation);
}

TEST_F(Run, CalculatedRunOffersPrintingBeforeTheLockIsReleased) {
  prompt.answers = {Answer::Ok, Answer::Yes};
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Calculated);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[1].text, "計算が終了しました。 印刷処理を開始しますか");
  EXPECT_EQ(prompt.shown[1].icon, PromptIcon::Question);
  // The ending's order: windows and enabling first, then the print command, the lock last.
  EXPECT_LT(indexOf("progress end"), indexOf("BtnEnabledCTL ZZ 0"));
  EXPECT_LT(indexOf("BtnEnabledCTL ZZ 0"), indexOf("runtime close"));
  EXPECT_LT(indexOf("runtime close"), indexOf("print"));
  EXPECT_EQ(log.back(), "release 36");
  // Commands are disabled before the runtime window opens, the reverse of the ending, where they
  // are enabled before it closes.
  EXPECT_LT(indexOf("BtnEnabledCTL ZZ 1"), indexOf("runtime open"));
  EXPECT_LT(indexOf("touch register"), indexOf("busy"));
  const auto rows = db.conn().query("SELECT * FROM バージョン");
  ASSERT_EQ(rows.size(), 1u);
  const auto v = rows[0];
  // The version comes from the run's settings and the end time from its clock, both fixed in
  // run().
  EXPECT_EQ(v.integer("運用メジャー"), 3);
  EXPECT_EQ(v.integer("運用リビジョン"), 7);
  EXPECT_EQ(v.integer("計算終了月"), 4);
  EXPECT_EQ(v.integer("計算終了分"), 30);
  // The index the large reports read by is there for the first print.
  EXPECT_FALSE(db.conn().query("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'IX_計算_計算書'").empty());
}

TEST_F(Run, InputErrorsOfferToPrintTheErrorList) {
  errorRowOnCheck("E");
  prompt.answers = {Answer::Ok, Answer::Yes};
  EXPECT_EQ(run().code, RunCode::InputErrors);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[1].text, "入力エラーがあるため、計算を中止します。 印刷処理を開始しますか");
  EXPECT_EQ(prompt.shown[1].icon, PromptIcon::Exclamation);
  EXPECT_NE(indexOf("print"), -1);
}

TEST_F(Run, UnitWeightMismatchOffersNoPrinting) {
  // A calculation step writes the row here, in contrast to the totals step in the outcome table;
  // the code is the same.
  actions[StepId::Kiso_Keisan] = [this](StepContext&) { db.addRow("単重アンマッチ"); };
  EXPECT_EQ(run().code, RunCode::UnitWeightMismatch);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[1].text, "単重アンマッチがあります。オプションメニューの単重アンマッチ表示で確認してください。");
  EXPECT_EQ(prompt.shown[1].buttons, PromptButtons::Ok);
  EXPECT_EQ(indexOf("print"), -1);
}

TEST_F(Run, CheckOnlyRunSaysSoWhileTheWindowsAreUp) {
  switchMode = true;
  host.scope = 2;
  // Checked inside the step, because the scope has to be published before the checks read it.
  actions[StepId::Chk_Main] = [&](StepContext& ctx) { EXPECT_EQ(ctx.values.Check_Scope, 2); };
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::CheckOnly);
  ASSERT_EQ(prompt.shown.size(), 1u);  // no confirmation question in switch mode
  EXPECT_EQ(prompt.shown[0].title, "ｴﾗｰﾁｪｯｸ");
  EXPECT_EQ(prompt.shown[0].text, "チェックが終了しました。全チェック + 計算を実施してください。");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  // Shown while the progress windows are still up.
  EXPECT_LT(indexOf("box チェックが終了しました。全チェック + 計算を実施してください。"), indexOf("progress end"));
  EXPECT_EQ(state.values.Check_Scope, 2);
}

TEST_F(Run, StepFailureNamesTheStepAndNeverRecordsACalculation) {
  actions[StepId::Kabe_Keisan] = [](StepContext&) { throw std::runtime_error("壁リストの記号が見つかりません"); };
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Cancelled);
  // The stage is reported by its Japanese label, the one a user sees, and not by the step's name
  // in code.
  EXPECT_EQ(out.failedStage, "壁計算");
  EXPECT_EQ(out.failure, "壁リストの記号が見つかりません");
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[1].title, "エラーメッセージ");
  EXPECT_EQ(prompt.shown[1].icon, PromptIcon::Critical);
  EXPECT_NE(prompt.shown[1].text.find("「壁計算」"), std::string::npos) << prompt.shown[1].text;
  EXPECT_NE(prompt.shown[1].text.find("壁リストの記号が見つかりません"), std::string::npos);
  // The failure box waits until the progress windows are gone, unlike the check-only message.
  EXPECT_LT(indexOf("progress end"), indexOf("box " + prompt.shown[1].text));
  EXPECT_EQ(indexOf("print"), -1);
  EXPECT_EQ(log.back(), "release 36");
}

int countCommit(void* n) {
  ++*static_cast<int*>(n);
  // A nonzero return would make SQLite turn the commit into a rollback.
  return 0;
}

// Each step writes its name in a transaction of its own; from the checks on, the file commits the
// checks with the emptying that records the run as cancelled, then the calculation steps
// together, then the outcome. A failing step undoes its own write alone: the steps before it keep
// theirs, as their own commits did.
TEST_F(Run, TheStepsCommitTogetherAndAFailingStepUndoesItsOwnWritesAlone) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "a failing step" : "every step");
    // Both passes share one database, so the table is rebuilt to keep the first pass's rows out of
    // the second.
    db.conn().exec("DROP TABLE IF EXISTS 手順");
    db.conn().exec("CREATE TABLE 手順 (名前 TEXT)");
    prompt.answers = {Answer::Ok};
    int commits = 0;
    actions.clear();
    for (StepId id : allSteps())
      actions[id] = [id, fails, &commits](StepContext& ctx) {
        // Installed from inside the checks, so that commits made earlier in the run, such as those
        // of the renumbering, are not counted.
        if (id == StepId::Chk_Main) sqlite3_commit_hook(ctx.project.handle(), &countCommit, &commits);
        auto tx = ctx.project.begin(platform::db::TxMode::Immediate);
        ctx.project.exec("INSERT INTO 手順 VALUES (?1)", {std::string(stepName(id))});
        // Thrown after the insert and before the commit, so a row is pending that has to be
        // undone.
        if (fails && id == StepId::Kabe_Keisan) throw std::runtime_error("壁計算で失敗");
        tx.commit();
      };
    const auto out = run();
    // Must be removed before commits goes out of scope, or a later commit would write through a
    // dangling pointer.
    sqlite3_commit_hook(db.conn().handle(), nullptr, nullptr);
    EXPECT_EQ(out.code, fails ? RunCode::Cancelled : RunCode::Calculated);
    // The count is the same with a failing step: its rollback and the cancelled ending add no
    // further commit.
    EXPECT_EQ(commits, 3);
    std::vector<std::string> written;
    for (const auto row : db.conn().query("SELECT 名前 FROM 手順 ORDER BY rowid")) written.push_back(platform::db::asText(row[0]));
    std::vector<std::string> expected;
    for (std::string step : stepsRun()) {
      // The table holds bare step names, so the argument of the totals pass is cut off; its name
      // is expected twice.
      step = step.substr(0, step.find(' '));
      // The failing step did reach the log but must be missing from the table, and nothing comes
      // after it.
      if (fails && step == stepName(StepId::Kabe_Keisan)) break;
      expected.push_back(step);
    }
    // Keeps the comparison below from passing on two nearly empty lists.
    EXPECT_GT(expected.size(), 10u);
    EXPECT_EQ(written, expected);
    log.clear();
  }
}

TEST_F(Run, RenumberingFailureNamesTheTable) {
  // Removing a table that the renumbering needs makes it fail before the checks are reached.
  db.conn().exec("DROP TABLE スリーブリスト");
  const auto out = run();
  EXPECT_EQ(out.code, RunCode::Cancelled);
  EXPECT_EQ(out.failedStage, "ﾃﾞｰﾀ書込 スリーブリスト");
  EXPECT_FALSE(ran(StepId::Chk_Main));
}

TEST_F(Run, RenumberingFillsTheBarExactlyWithTheCancelButtonHidden) {
  run();
  ASSERT_GE(progress.phases.size(), 3u);
  EXPECT_EQ(progress.phases[0].title, "ﾃﾞｰﾀ書込み 処理");
  EXPECT_EQ(progress.phases[0].max, 23);
  // As many steps as the maximum: fewer would leave the bar short, more would run past its end.
  EXPECT_EQ(progress.phases[0].steps, 23);
  EXPECT_FALSE(progress.phases[0].cancellable);
  EXPECT_EQ(progress.phases[1].max, 100);
  EXPECT_TRUE(progress.phases[1].cancellable);
  EXPECT_EQ(progress.items.front(), "階基準");
  EXPECT_NE(std::find(progress.items.begin(), progress.items.end(), "計算前処理"), progress.items.end());
  // 27 "ﾃﾞｰﾀ書込" and 28 "ﾃﾞｰﾀﾁｪｯｸ" come first, the parapet list index's 31 before the floors.
  ASSERT_GE(host.greyed.size(), 2u);
  EXPECT_EQ(host.greyed[0], kLabelDataWrite);
  EXPECT_EQ(host.greyed[1], kLabelDataCheck);
}

TEST_F(Run, StepsSeeTheCachesAndBarNamesComeAfterTheListIndexes) {
  db.conn().exec("DELETE FROM 階基準");
  db.conn().exec(
      "INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直, コンクリート水平) VALUES (1, '1F', '', 'A', 'A'), "
      "(2, '2F', '', 'A', 'A')");
  db.conn().exec("DELETE FROM 計算書鉄筋名称");
  db.conn().exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (1, 1, '主筋')");
  // -1 marks a step that was not reached, which 0, the answer of an empty cache, could not show.
  int storeysAtStart = -1, namesAtParapet = -1, namesAtFloors = -1;
  actions[StepId::KaiKousei_Sakusei] = [&](StepContext& ctx) { storeysAtStart = ctx.caches.storey.Kai_No("2F"); };
  actions[StepId::Sakuin_Parapet] = [&](StepContext& ctx) { namesAtParapet = ctx.caches.tekkinMeisyo.count(1); };
  actions[StepId::YukaSiryou_Sakusei] = [&](StepContext& ctx) { namesAtFloors = ctx.caches.tekkinMeisyo.count(1); };
  run();
  EXPECT_EQ(storeysAtStart, 2);
  // The names are still unloaded at the parapet list index and present at the first floor step, so
  // loading happens between the two.
  EXPECT_EQ(namesAtParapet, 0);
  EXPECT_EQ(namesAtFloors, 1);
  EXPECT_EQ(state.caches.storey.Kai_No("2F"), 0);  // freed at the end
}

TEST_F(Run, TotalsPassRunsForTheBuildingThenTheExterior) {
  run();
  const auto all = stepsRun();
  const auto b = std::find(all.begin(), all.end(), "BuikaiBetu_Syukei 0");
  ASSERT_NE(b, all.end());
  // Directly next to each other, with no other step between the two totals.
  EXPECT_EQ(*(b + 1), "BuikaiBetu_Syukei 1");
}

TEST_F(Run, UnregisteredStepsArePassedOver) {
  StepRegistry few;
  // Logs for itself, because this registry bypasses the logging wrapper that SetUp installs.
  few.add(StepId::Kiso_Keisan, [this](StepContext&) { log.push_back("step Kiso_Keisan"); });
  RunServices services{db.conn(), locks, host, prompt, progress};
  RunSettings settings;
  const auto out = Keisan_Run(services, few, state, settings);
  // A routine without a registration is no failure: the run still ends calculated.
  EXPECT_EQ(out.code, RunCode::Calculated);
  EXPECT_EQ(stepsRun(), (std::vector<std::string>{"Kiso_Keisan"}));
}

TEST(StepRegistryTest, SecondRegistrationIsRefused) {
  StepRegistry r;
  r.add(StepId::Hari_Keisan, [](StepContext&) {});
  // Refusing keeps the first routine from being replaced unnoticed; the registry still has the
  // step afterwards.
  EXPECT_THROW(r.add(StepId::Hari_Keisan, [](StepContext&) {}), std::logic_error);
  EXPECT_TRUE(r.has(StepId::Hari_Keisan));
  EXPECT_FALSE(r.has(StepId::Kabe_Keisan));
}

}  // namespace
}  // namespace estimator::shell::run
