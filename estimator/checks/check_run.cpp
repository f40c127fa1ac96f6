/*
 * Runs the input checks in sequence, handing each the same CheckContext, so they share one
 * connection, one error writer and one CheckState. A table indexed by ElementStep supplies
 * captions and routine names, and ElementChecks holds the callable for each step. Chk_Main looks a
 * callable up only when its step's turn comes, so the sequence is fixed there and not by
 * registration. registerCheckSteps ties a check set and a lasting state to the calculation run.
 */
#include "estimator/checks/check_run.h"

#include <memory>
#include <stdexcept>

#include "estimator/checks/beam_checks.h"
#include "estimator/checks/column_checks.h"
#include "estimator/checks/floor_checks.h"
#include "estimator/checks/foundation_checks.h"
#include "estimator/checks/initial_check.h"
#include "estimator/checks/misc_checks.h"
#include "estimator/checks/parapet_checks.h"
#include "estimator/checks/settings.h"
#include "estimator/checks/stair_checks.h"
#include "estimator/checks/storey_check.h"
#include "estimator/checks/stored_values.h"
#include "estimator/checks/wall_checks.h"

namespace estimator::checks {

namespace {

struct ElementStepName {
  std::string_view caption, routine;
};

// Rows are found by the enum's numeric value, so they must stay in ElementStep order: Hari is 2
// and reads the third row.
constexpr std::array<ElementStepName, kElementStepCount> kElementSteps{{
    {"基礎チェック", "M_B_CHK.Kiso_Check"},
    {"柱チェック", "M_C_CHK.Hashira_Check"},
    {"梁チェック", "M_G_CHK.Hari_Check"},
    {"床チェック", "M_S_Chk.Yuka_Check"},
    {"壁チェック", "M_W_CHK.Kabe_Check"},
    {"階段チェック", "M_X_CHK.Kaidan_Check"},
    {"雑チェック", "M_Z_Chk.Zatu_Check"},
    {"パラペットチェック", "M_R_CHK.Parapet_Check"},
}};

}  // namespace

std::string_view elementCaption(ElementStep step) { return kElementSteps[static_cast<std::size_t>(step)].caption; }
std::string_view elementRoutine(ElementStep step) { return kElementSteps[static_cast<std::size_t>(step)].routine; }

void ElementChecks::add(ElementStep step, ElementCheck check) {
  auto& slot = checks_[static_cast<std::size_t>(step)];
  // An empty std::function tests false, which is how a free slot is told from a taken one.
  if (slot) throw std::logic_error("element check registered twice: " + std::string(elementRoutine(step)));
  slot = std::move(check);
}

// The pointer leads into this object's own array, so it must not outlive the ElementChecks; null
// means the step has no check.
const ElementCheck* ElementChecks::find(ElementStep step) const {
  const auto& slot = checks_[static_cast<std::size_t>(step)];
  return slot ? &slot : nullptr;
}

ElementChecks builtInElementChecks() {
  ElementChecks checks;
  checks.add(ElementStep::Kiso, &Kiso_Check);
  checks.add(ElementStep::Hashira, &Hashira_Check);
  checks.add(ElementStep::Hari, &Hari_Check);
  checks.add(ElementStep::Yuka, &Yuka_Check);
  checks.add(ElementStep::Kabe, &Kabe_Check);
  checks.add(ElementStep::Kaidan, &Kaidan_Check);
  checks.add(ElementStep::Zatu, &Zatu_Check);
  checks.add(ElementStep::Parapet, &Parapet_Check);
  return checks;
}

void Chk_Main(shell::run::StepContext& step, const ElementChecks& elements, CheckState& state,
              const CheckRunOptions& options) {
  platform::db::Connection& project = step.project;
  auto& progress = step.progress;

  // The state outlives a run, so marks left by a stopped or failed run are cleared before anything
  // is read.
  state.marks.reset();
  progress.detail("初期処理");
  progress.setPercent(0);
  // Read before the transaction: the definitions' database is attached for the read.
  const ErrorDefinitions definitions =
      options.loadDefinitions ? options.loadDefinitions(project) : ErrorDefinitions::loadFromMaster(project);
  const bool international = internationalRebarOf(project);

  auto tx = project.begin(platform::db::TxMode::Immediate);
  ErrorListWriter writer(project, definitions, international);
  CheckContext ctx{project, progress, state, writer, step.values.Check_Scope};

  Syoki_Main(ctx, international);
  // The stop is tested before each step, so after a stop the remaining calls do nothing and
  // control still reaches the commit. Each step starts with the bar back at 0.
  auto runStep = [&](std::string_view caption, const std::function<void()>& body) {
    if (progress.stopped()) return;
    ctx.Progress_Set(0, std::string(caption));
    body();
  };
  // Values no sheet can have stored, before any check reads them.
  if (!progress.stopped()) StoredValues_Check(ctx);
  runStep("階基準チェック", [&] { KaiKijun_Check(ctx); });
  // A step without a check still shows its caption, then ends at once.
  auto element = [&](ElementStep s) {
    runStep(elementCaption(s), [&] {
      if (const ElementCheck* check = elements.find(s)) (*check)(ctx);
    });
  };
  // Mode 3 passes over these six and the parapet check, leaving the miscellaneous check as the
  // only element check.
  if (ctx.mode != 3) {
    for (ElementStep s : {ElementStep::Kiso, ElementStep::Hashira, ElementStep::Hari, ElementStep::Yuka,
                          ElementStep::Kabe, ElementStep::Kaidan})
      element(s);
  }
  element(ElementStep::Zatu);
  if (ctx.mode != 3) element(ElementStep::Parapet);
  // A completed run releases the mark tables; a cut-short one leaves them to the next reset.
  if (!progress.stopped()) state.marks.reset();
  // An exception from a check skips this line, so nothing is committed.
  tx.commit();
}

void registerCheckSteps(shell::run::StepRegistry& steps, ElementChecks elements, CheckRunOptions options) {
  // Shared ownership keeps the state and checks alive after this function returns, and every run
  // started through the registered step uses the same two objects.
  auto state = std::make_shared<CheckState>();
  auto checks = std::make_shared<ElementChecks>(std::move(elements));
  steps.add(shell::run::StepId::Chk_Main, [state, checks, options](shell::run::StepContext& ctx) {
    Chk_Main(ctx, *checks, *state, options);
  });
}

void registerCheckSteps(shell::run::StepRegistry& steps) { registerCheckSteps(steps, builtInElementChecks(), {}); }

}  // namespace estimator::checks
