#pragma once
// The golden dumps of the calculation: a project filled by one of the calculation projects, run
// by the program's run (its registered steps in their order, the renumbering, the emptying of
// the results, the outcome in バージョン) and dumped in the batch command's `--dump` layout, plus
// the side tables that dump leaves out. The checks and the list-index steps are passed over: the
// projects write their list index rows directly and would not pass the checks of empty lists.
#include <functional>
#include <sstream>
#include <string>

#include "estimator/app/program_steps.h"
#include "estimator/app/batch/result_dump.h"
#include "estimator/shell/run/calculation_run.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace tests {

struct CalcDump {
  std::string outcome;  // the run's code and the stage that failed, as "1" or "4 柱計算: …"
  std::string dump;     // the tables
  std::vector<std::string> messages;
};

inline CalcDump runAndDump(platform::db::Connection& project) {
  using namespace estimator::shell::run;
  static const StepRegistry* program = [] {
    auto* r = new StepRegistry;
    estimator::app::registerProgramSteps(*r);
    return r;
  }();
  StepRegistry steps;
  for (int i = static_cast<int>(StepId::Chk_Main); i <= static_cast<int>(StepId::CheckTable_Sakusei); ++i) {
    const auto id = static_cast<StepId>(i);
    const bool indexStep = id >= StepId::Sakuin_Kiso && id <= StepId::Sakuin_Parapet;
    if (id == StepId::Chk_Main || indexStep || !program->has(id)) continue;
    steps.add(id, [id](StepContext& ctx) { program->find(id)->run(ctx); });
  }
  Log log;
  FakeLocks locks(log);
  FakeHost host(log);
  ScriptedPrompt prompt;
  prompt.answers = {estimator::shell::PromptAnswer::Ok};  // the confirmation
  platform::progress::NullProgress progress;
  RunServices services{project, locks, host, prompt, progress};
  RunState state;
  RunSettings settings;
  settings.version = {3, 1, 7};
  settings.clock = [] { return LocalStamp{2025, 4, 1, 9, 30}; };
  const RunOutcome out = Keisan_Run(services, steps, state, settings);
  CalcDump d;
  d.outcome = out.code ? std::to_string(static_cast<int>(*out.code)) : "none";
  if (!out.failedStage.empty()) d.outcome += " " + out.failedStage + ": " + out.failure;
  std::ostringstream text;
  estimator::app::batch::writeResultDump(project, text);
  for (const char* side : {"高所", "グラウト", "定着プレート計算"}) estimator::app::batch::writeTableDump(project, side, text);
  d.dump = text.str();
  for (const auto& p : prompt.shown) d.messages.push_back(p.text);
  return d;
}

}  // namespace tests
