#include "estimator/shell/run/calculation_run.h"

#include <exception>
#include <optional>

#include "estimator/data/result_indexes.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/lookups/input_checks.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/setting_numbers.h"
#include "platform/faults/kill_point.h"

namespace estimator::shell::run {

using platform::db::Connection;

const std::vector<RenumberRow>& renumberRows() {
  using B = RenumberRow::Bar;
  static const std::vector<RenumberRow> rows{
      {"階基準", {1}, B::Advance},           {"基礎リスト", {2}, B::Advance},
      {"柱リスト", {3}, B::Advance},         {"梁リスト", {4}, B::Advance},
      {"スリーブリスト", {28}, B::EventsOnly}, {"床(一般)リスト", {5}, B::Advance},
      {"ボイドリスト", {27}, B::EventsOnly},  {"床(汎用)リスト", {6}, B::Advance},
      {"礎版ﾊﾝﾁリスト", {7}, B::Advance},    {"壁リスト", {8}, B::Advance},
      {"地下壁リスト", {9}, B::Advance},     {"建具開口リスト", {10}, B::Advance},
      {"階段リスト", {11}, B::Advance},      {"パラペットリスト", {24}, B::None},
      {"雑資料リスト", {12}, B::Advance},    {"基礎拾い", {13}, B::Advance},
      {"柱拾い", {14}, B::Advance},          {"梁拾い", {15}, B::Advance},
      {"床1本拾い", {16}, B::Advance},       {"礎版資料拾い", {17}, B::Advance},
      {"ｽﾗﾌﾞ資料拾い", {18}, B::Advance},    {"壁拾い", {19}, B::Advance},
      {"壁式拾い", {20}, B::Advance},        {"階段拾い", {21}, B::Advance},
      {"パラペット拾い", {25}, B::None},     {"雑資料拾い", {22}, B::Advance},
      {"雑拾い", {23, 26}, B::Advance},
  };
  return rows;
}

namespace {

enum class End { CheckOnly, InputErrors, Cancelled, Calculated, UnitWeightMismatch, Failed };

// Releases lock 36 on every path out of the run, also when a host call throws.
class RunLockHold {
 public:
  RunLockHold(RunLocks& locks, UserPrompt& prompt) : locks_(locks), prompt_(prompt) {}
  RunLockHold(const RunLockHold&) = delete;
  RunLockHold& operator=(const RunLockHold&) = delete;
  ~RunLockHold() { release(); }
  void release() noexcept {
    if (released_) return;
    released_ = true;
    try {
      locks_.releaseRunLock();
    } catch (const std::exception& e) {
      try {
        prompt_.dbError(e.what());
      } catch (...) {
      }
    } catch (...) {
    }
  }

 private:
  RunLocks& locks_;
  UserPrompt& prompt_;
  bool released_ = false;
};

class Runner {
 public:
  Runner(RunServices& s, const StepRegistry& steps, RunState& state, const RunSettings& settings)
      : s_(s), steps_(steps), state_(state), settings_(settings) {}

  RunOutcome run();

 private:
  End body();
  std::optional<End> check();
  void prepare();
  bool calculate();
  void renumber(const RenumberRow& row);
  void checkSettings();
  void readCalculationInfo();
  void callStep(StepId id, int argument);
  // Empties the results unless calculated and records the outcome, in one transaction.
  std::optional<RunCode> finish(End end);

  RunServices& s_;
  const StepRegistry& steps_;
  RunState& state_;
  const RunSettings& settings_;
  std::string stage_;
  int floorMode_ = 3;
  int stockLengthFlag_ = 0;
  int skipped_ = 0;  // the take-off rows the steps left out
};

RunOutcome Runner::run() {
  RunOutcome out;
  state_.values.Check_Scope = 0;

  std::string refusal;
  if (!s_.locks.takeRunLock(refusal)) {
    if (!refusal.empty()) s_.prompt.show({"", refusal, PromptIcon::Exclamation, PromptButtons::Ok});
    out.status = RunOutcome::Status::Refused;
    return out;
  }
  RunLockHold hold(s_.locks, s_.prompt);

  if (!settings_.switchMode) {
    const Prompt ask{"", "ﾁｪｯｸ・計算処理を開始しますか", PromptIcon::Question, PromptButtons::OkCancel, PromptAnswer::Ok};
    if (s_.prompt.show(ask) != PromptAnswer::Ok) {
      out.status = RunOutcome::Status::Declined;
      return out;
    }
  } else {
    state_.values.Check_Scope = s_.host.chooseCheckScope();
    if (state_.values.Check_Scope == 0) {
      out.status = RunOutcome::Status::Declined;
      return out;
    }
  }

  try {
    s_.host.touchRegister();
  } catch (const std::exception& e) {
    // Nothing of the project has changed yet: say why and leave it as it is.
    s_.prompt.dbError(e.what());
    out.status = RunOutcome::Status::NotStarted;
    return out;
  }
  s_.host.setBusy(true);
  s_.host.BtnEnabledCTL("ZZ", 1);
  s_.host.runTimeOpen();
  s_.progress.begin("ﾃﾞｰﾀ書込み 処理", 23, false);
  s_.progress.setCancelFlag(0);
  s_.host.processEvents();

  End end;
  {
    // The steps' commits need not wait for the server's disk: the record of the run's end below
    // waits, and makes them lasting with it.
    platform::db::UnflushedCommits steps(s_.project);
    try {
      end = body();
    } catch (const std::exception& e) {
      end = End::Failed;
      out.failedStage = stage_;
      // A project that lacks a table it must hold is told to be repaired, whichever table it is.
      out.failure = needsRepair(e) ? std::string(kRepairHint) : std::string(e.what());
    } catch (...) {
      end = End::Failed;
      out.failedStage = stage_;
      out.failure = "不明なエラー";
    }
  }

  state_.caches.freeAll();
  s_.progress.end();
  s_.host.BtnEnabledCTL("ZZ", 0);
  s_.host.runTimeClose();
  s_.host.setBusy(false);

  if (end == End::Failed) {
    s_.prompt.show({"エラーメッセージ",
                    "「" + out.failedStage + "」でエラーが発生したため、計算を中止しました。\n" + out.failure,
                    PromptIcon::Critical, PromptButtons::Ok});
  }

  out.status = RunOutcome::Status::Ended;
  out.code = finish(end);
  const bool calculated = out.code == RunCode::Calculated || out.code == RunCode::UnitWeightMismatch;
  if (calculated) out.skippedRows = skipped_;
  // Said after the closing text of a calculated run that left rows out; nothing otherwise.
  const std::string leftOut = out.skippedRows == 0 ? std::string()
                              : "\n計算しなかった行が " + std::to_string(out.skippedRows) + " 行あります。エラーリストで確認してください。";

  switch (end) {
    case End::InputErrors:
      if (!s_.host.canPrint())
        s_.prompt.show({"", "入力エラーがあるため、計算を中止します。", PromptIcon::Exclamation, PromptButtons::Ok});
      else if (s_.prompt.show({"", "入力エラーがあるため、計算を中止します。 印刷処理を開始しますか",
                               PromptIcon::Exclamation, PromptButtons::YesNo, PromptAnswer::Yes}) == PromptAnswer::Yes)
        s_.host.printResults();
      break;
    case End::UnitWeightMismatch:
      s_.prompt.show({"", "単重アンマッチがあります。オプションメニューの単重アンマッチ表示で確認してください。" + leftOut,
                      PromptIcon::Exclamation, PromptButtons::Ok});
      break;
    case End::Calculated:
      if (!s_.host.canPrint())
        s_.prompt.show({"", "計算が終了しました。" + leftOut, leftOut.empty() ? PromptIcon::Information : PromptIcon::Exclamation,
                        PromptButtons::Ok});
      else if (s_.prompt.show({"", "計算が終了しました。" + leftOut + (leftOut.empty() ? " " : "\n") + "印刷処理を開始しますか",
                               leftOut.empty() ? PromptIcon::Question : PromptIcon::Exclamation,
                               PromptButtons::YesNo, PromptAnswer::Yes}) == PromptAnswer::Yes)
        s_.host.printResults();
      break;
    default:
      break;
  }
  hold.release();
  return out;
}

// The results stay only after a finished calculation; every other ending empties them, so no
// run leaves an earlier run's results behind. The emptying and the code are one transaction: a
// crash between them cannot leave an earlier run's code on emptied results. When the results
// cannot be emptied the run is recorded as cancelled, never as an outcome that claims empty
// results. Nothing when not even that could be written (the error was shown).
std::optional<RunCode> Runner::finish(End end) {
  RunCode code = RunCode::Cancelled;
  bool clear = true;
  switch (end) {
    case End::CheckOnly: code = RunCode::CheckOnly; break;
    case End::InputErrors: code = RunCode::InputErrors; break;
    case End::Calculated: code = RunCode::Calculated; clear = false; break;
    case End::UnitWeightMismatch: code = RunCode::UnitWeightMismatch; clear = false; break;
    case End::Cancelled:
    case End::Failed: code = RunCode::Cancelled; break;
  }
  platform::faults::killPoint("run.before_record");
  try {
    auto tx = s_.project.begin(platform::db::TxMode::Immediate);
    if (clear) Keisan_Clear(s_.project);
    Version_Set(s_.project, code, settings_.version, settings_.clock());
    tx.commit();
    return code;
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what());
  }
  if (!clear) return std::nullopt;  // the cancelled code of the start of the calculation stays
  try {
    Version_Set(s_.project, RunCode::Cancelled, settings_.version, settings_.clock());
    return RunCode::Cancelled;
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what());
  }
  return std::nullopt;
}

void Runner::renumber(const RenumberRow& row) {
  s_.progress.item(std::string(row.label));
  if (row.bar == RenumberRow::Bar::Advance)
    s_.progress.step();
  else if (row.bar == RenumberRow::Bar::EventsOnly)
    s_.host.processEvents();
  stage_ = "ﾃﾞｰﾀ書込 " + std::string(row.label);
  for (int t : row.tables) {
    Seq_Renumber(s_.project, t, s_.prompt, s_.progress);
    platform::faults::killPoint("run.renumbered");
    // A table that could not be numbered stops the row: 雑拾いＡ continues the numbers of 雑拾い
    // and must not start from a table left unnumbered.
    if (s_.progress.cancelFlag() == 1) return;
  }
}

// Every settings table the steps take numbers from, whole, before anything is calculated: a
// text in a number column stops the run at that table, naming the column and the text.
void Runner::checkSettings() {
  for (const std::string& table : lookups::calculationSettingTables()) {
    stage_ = table;
    lookups::requireNumbers(s_.project.query("SELECT * FROM " + table), table);
  }
}

void Runner::readCalculationInfo() {
  stage_ = "計算情報";
  const auto rows = s_.project.query("SELECT * FROM 計算情報 ORDER BY キー LIMIT 1");
  floorMode_ = 3;
  stockLengthFlag_ = 0;
  if (rows.empty()) return;
  const auto row = rows[0];
  const KizamiBand band = lookups::ProjectConditions::band(rows);
  stockLengthFlag_ = static_cast<int>(platform::db::asInt(row["定尺計算有無"], 0));
  floorMode_ = static_cast<int>(platform::db::asInt(row["床計算"], 3));
  state_.values.Kizami_Band = band;
  state_.values.Yuka_Keisan = floorMode_;
}

void Runner::callStep(StepId id, int argument) {
  Step* step = steps_.find(id);
  if (!step) return;
  stage_ = std::string(stepCaption(id));
  StepContext ctx{s_.project, s_.progress, s_.prompt, s_.host, state_.values, state_.caches, argument};
  platform::faults::killPoint("run.step");
  step->run(ctx);
}

End Runner::body() {
  // Renumbering: the cancel button is hidden; only a table that cannot be numbered stops here.
  for (const auto& row : renumberRows()) {
    renumber(row);
    if (s_.progress.cancelFlag() == 1) return End::Cancelled;
  }

  s_.host.runTimeGrey(kLabelDataWrite);
  s_.host.processEvents();
  s_.progress.begin("", 100, true);
  s_.progress.item("");
  s_.progress.detail("");

  checkSettings();
  readCalculationInfo();

  // The checks and the emptying that records the run as cancelled commit together, the steps
  // after them a few times at most (HeldCommits): each commit of the file waits for its disk, and
  // a commit a step was a tenth to a half of a small building's run. A run killed before the
  // first commit leaves the earlier run as it was; among the steps, the cancelled code.
  std::optional<End> checked;
  {
    platform::db::HeldCommits held(s_.project);
    checked = check();
    if (!checked) prepare();
    held.commit();
  }
  if (checked == End::CheckOnly)
    s_.prompt.show({"ｴﾗｰﾁｪｯｸ", "チェックが終了しました。全チェック + 計算を実施してください。", PromptIcon::Information,
                    PromptButtons::Ok});
  if (checked) return *checked;
  platform::faults::killPoint("run.after_clear");
  state_.caches.storey.KaiKijun_Load(s_.project);
  state_.caches.teichaku.Teichaku_Load(s_.project);
  state_.caches.conditions.load(s_.project);
  state_.caches.shared.clear();

  {
    platform::db::HeldCommits held(s_.project);
    const bool finished = calculate();
    stage_ = "計算結果の書込み";
    held.commit();
    if (!finished) return End::Cancelled;
  }
  stage_ = "計算しなかった行";
  skipped_ = lookups::SkippedRows_Count(s_.project);
  stage_ = "単重アンマッチ";
  return s_.project.query("SELECT 1 FROM 単重アンマッチ LIMIT 1").empty() ? End::Calculated : End::UnitWeightMismatch;
}

// The checks: how the run ends, or none when the calculation goes on.
std::optional<End> Runner::check() {
  // A stop of 2 (empty storey table) does not end the run here; the test before the first
  // calculation row does.
  callStep(StepId::Chk_Main, 0);
  stage_ = std::string(stepCaption(StepId::Chk_Main));
  if (s_.progress.cancelFlag() == 1) return End::Cancelled;
  if (!lookups::ErrorFE_Chk(s_.project)) return End::InputErrors;
  if (const int scope = state_.values.Check_Scope; scope >= 2 && scope <= 4) return End::CheckOnly;
  return std::nullopt;
}

// From here on the results are being rewritten: "cancelled" is recorded with the emptying, so a
// run that never reaches its end can never leave "calculated" on partial results.
void Runner::prepare() {
  s_.host.runTimeGrey(kLabelDataCheck);
  s_.host.processEvents();
  s_.progress.begin("", 100, true);
  s_.progress.item("");
  s_.progress.detail("");
  s_.host.processEvents();
  s_.progress.item("計算前処理");
  stage_ = "計算前処理";
  auto tx = s_.project.begin(platform::db::TxMode::Immediate);
  Version_Set(s_.project, RunCode::Cancelled, settings_.version, settings_.clock());
  emptyTables(s_.project, kRunResultTables.data(), kRunResultTables.size());
  tx.commit();
}

// The calculation steps in their order, and the index the large reports read 計算 by; false when
// the run was stopped.
bool Runner::calculate() {
  for (const auto& row : calculationSteps()) {
    if (s_.progress.stopped()) return false;
    if (rowRuns(row.condition, floorMode_, stockLengthFlag_)) {
      for (const auto& call : row.calls) callStep(call.id, call.argument);
      for (int label : row.labels) s_.host.runTimeGrey(label);
      if (row.loadsBarNames) {
        stage_ = "計算書鉄筋名称";
        state_.caches.tekkinMeisyo.TekkinMeisyo_Load(s_.project);
        state_.caches.tekkinMeisyo2.TekkinMeisyo2_Load(s_.project);
      }
    } else if (row.greyWhenSkipped) {
      for (int label : row.labels) s_.host.runTimeGrey(label);
    }
  }

  if (s_.progress.stopped()) return false;
  // The index the large reports read 計算 by, made here on a file that lacks it so that the first
  // print after the calculation does not wait for it; later runs keep it up as they write. A file
  // that cannot take it is printed without it.
  data::sheetIndexReady(s_.project);
  return true;
}

}  // namespace

RunOutcome Keisan_Run(RunServices& services, const StepRegistry& steps, RunState& state, const RunSettings& settings) {
  return Runner(services, steps, state, settings).run();
}

}  // namespace estimator::shell::run
