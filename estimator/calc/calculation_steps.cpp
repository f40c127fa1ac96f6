#include "estimator/calc/calculation_steps.h"

#include <optional>

#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/foundation/foundation_step.h"
#include "estimator/calc/passes/derived.h"
#include "estimator/calc/passes/end_formwork.h"
#include "estimator/calc/passes/check_table.h"
#include "estimator/calc/passes/stock_length.h"
#include "estimator/calc/passes/storey_composition.h"
#include "estimator/calc/passes/totals/totals_pass.h"
#include "estimator/checks/check_run.h"

namespace estimator::calc {

using shell::run::StepContext;
using shell::run::StepId;

void runColumnStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                   const shell::run::RunCaches& caches, const shell::KizamiBand& band) {
  std::vector<std::string> missing;
  {
    std::optional<platform::db::Transaction> tx;
    if (!project.inTransaction()) tx.emplace(project.begin(platform::db::TxMode::Immediate));
    column::ColumnRunContext ctx(project, caches.storey, band);
    ctx.barNames = &caches.tekkinMeisyo;
    ctx.anchorage = &caches.teichaku;
    column::Hashira_Keisan(ctx, progress);
    if (tx) tx->commit();
    missing = std::move(ctx.missingIndexRows);
  }
  if (missing.empty()) return;
  std::string text;
  for (const auto& line : missing) text += (text.empty() ? "" : "\n") + line;
  prompt.show({"計算実行エラー", text, shell::PromptIcon::Critical});
}

void runBeamStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt) {
  std::vector<std::string> notes;
  {
    std::optional<platform::db::Transaction> tx;
    if (!project.inTransaction()) tx.emplace(project.begin(platform::db::TxMode::Immediate));
    beam::BeamRun run(project);
    beam::Hari_Keisan(run, progress, beam::builtSpanSteps());
    if (tx) tx->commit();
    notes = std::move(run.notes);
  }
  if (notes.empty()) return;
  prompt.show({"計算実行エラー", beam::beamRunMessage(notes), shell::PromptIcon::Critical});
}

void registerCalculationSteps(shell::run::StepRegistry& steps) {
  checks::registerCheckSteps(steps);
  steps.add(StepId::KaiKousei_Sakusei, [](StepContext& ctx) { passes::KaiKousei_Sakusei(ctx.project, ctx.progress, ctx.prompt, ctx.caches.storey); });
  steps.add(StepId::Kiso_Keisan, [](StepContext& ctx) { foundation::runFoundationStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches); });
  steps.add(StepId::Hashira_Keisan, [](StepContext& ctx) {
    runColumnStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band);
  });
  steps.add(StepId::Hari_Keisan, [](StepContext& ctx) { runBeamStep(ctx.project, ctx.progress, ctx.prompt); });
  steps.add(StepId::Hasei_Keisan,
            [](StepContext& ctx) { passes::Hasei_Keisan(ctx.project, ctx.progress, ctx.caches.tekkinMeisyo); });
  steps.add(StepId::Koguchi_Syukei, [](StepContext& ctx) { passes::Koguchi_Syukei(ctx.project, ctx.progress); });
  steps.add(StepId::BuikaiBetu_Syukei, [](StepContext& ctx) { passes::totals::BuikaiBetu_Syukei(ctx.project, ctx.progress, ctx.prompt, {ctx.argument, ctx.caches.storey.Kai_No("1"), passes::totals::nameMasterConcreteNames, [&ctx](int label) { ctx.greyLabel(label); }}); });
  steps.add(StepId::Cal_Edit, [](StepContext& ctx) { passes::Cal_Edit(ctx.project, ctx.progress, ctx.values.Kizami_Band); });
  steps.add(StepId::Cal_Sum, [](StepContext& ctx) { passes::Cal_Sum(ctx.project, ctx.caches.storey.Kai_No("1")); });
  steps.add(StepId::CheckTable_Sakusei, [](StepContext& ctx) { passes::CheckTable_Sakusei(ctx.project, ctx.progress); });
}

}  // namespace estimator::calc
