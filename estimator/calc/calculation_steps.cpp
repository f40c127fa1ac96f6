/*
 * Each calculation step ID is bound here to a function that takes what it needs from the step
 * context and passes it on to the module doing the work. The column and beam steps are put
 * together in place: they build a run object, calculate, write the rows that were skipped and
 * return the notes as one message. Steps share the context's caches, and some of them release an
 * index read when they finish, so who uses a read and where it is released have to stay in step.
 */
#include "estimator/calc/calculation_steps.h"

#include <optional>
#include <vector>

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/beam/rebar/rebar_pass.h"
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/floor/slab/slab_step.h"
#include "estimator/calc/floor/one_by_one/one_by_one_step.h"
#include "estimator/calc/floor/rebar/slab_rebar.h"
#include "estimator/calc/foundation/foundation_step.h"
#include "estimator/calc/passes/derived.h"
#include "estimator/calc/passes/end_formwork.h"
#include "estimator/calc/passes/check_table.h"
#include "estimator/calc/passes/stock_length.h"
#include "estimator/calc/passes/storey_composition.h"
#include "estimator/calc/passes/totals/totals_pass.h"
#include "estimator/calc/wall/body/body_bars.h"
#include "estimator/calc/wall/wall_step.h"
#include "estimator/calc/stairs/stairs_step.h"
#include "estimator/calc/parapet/parapet_step.h"
#include "estimator/calc/wall_type/wall_type_step.h"
#include "estimator/calc/misc/misc_step.h"
#include "estimator/calc/misc_data/misc_data_build.h"
#include "estimator/calc/misc_data/takeoff/misc_data_takeoff.h"
#include "estimator/checks/check_run.h"
#include "estimator/checks/error_list.h"
#include "estimator/lists/index/readers/index_reader.h"

namespace estimator::calc {

using shell::run::StepContext;
using shell::run::StepId;

// With no skipped rows the definitions aren't even loaded. Otherwise a reduced set of definitions
// is built that holds just the skipped-row codes, and each row is added to the error list under
// its own code.
void writeSkippedRows(platform::db::Connection& project, const std::vector<common::SkippedRow>& rows) {
  if (rows.empty()) return;
  // The texts of the company's definitions; a master without them (older, or none at hand) still
  // gets the rows, at their level W.
  checks::ErrorDefinitions master;
  // Only a definition load error is absorbed, and it leaves master empty so that every find below
  // falls back; other exceptions go on to the caller.
  try {
    master = checks::ErrorDefinitions::loadFromMaster(project);
  } catch (const checks::DefinitionLoadError&) {
  }
  std::vector<checks::ErrorDefinition> skips;
  // Every code gets an entry, either the master's or a substitute with level W and empty texts, so
  // the writer's definitions cover all the codes in the list.
  for (std::string_view code : common::kSkippedRowCodes) {
    const checks::ErrorDefinition* d = master.find(code);
    skips.push_back(d ? *d : checks::ErrorDefinition{std::string(code), "W", "", "", "", ""});
  }
  const checks::ErrorDefinitions definitions(skips);
  checks::ErrorListWriter writer(project, definitions, false);
  for (const auto& r : rows) writer.add(r.sheet, r.seq, r.code);
}

// The run borrows the index cache, bar names, anchorage table and prompt as pointers, so caches
// and prompt must outlive it; it lives only inside the lambda. The skipped rows are written after
// the calculation and before the notes are returned.
void runColumnStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                   const shell::run::RunCaches& caches, const shell::KizamiBand& band) {
  common::runElementStep(project, prompt, [&] {
    column::ColumnRun run(project, caches.storey, band, &caches.conditions);
    run.indexes = &caches.shared.get<lists::index::readers::IndexCache>();
    run.barNames = &caches.tekkinMeisyo;
    run.anchorage = &caches.teichaku;
    run.prompt = &prompt;
    column::Hashira_Keisan(run, progress);
    writeSkippedRows(project, run.skipped);
    return common::notesText(run.notes);
  });
}

// The rebar pass holds on to this run and the steps hold on to the pass, so they are created in
// that order and are all destroyed together when the lambda ends.
void runBeamStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                 const shell::run::RunCaches& caches, const shell::KizamiBand& band) {
  common::runElementStep(project, prompt, [&] {
    beam::BeamRun run(project, &caches.conditions, &caches.shared.get<lists::index::readers::IndexCache>(), &progress);
    beam::rebar::RebarPass rebar(run, caches.teichaku, caches.tekkinMeisyo, band);
    beam::SpanSteps steps = beam::builtSpanSteps();
    // The built-in steps are kept except for the rebar slot, which is pointed at this pass. The
    // BeamRun argument is ignored because the pass is already tied to the same run; one pass
    // serves all spans, so its notes gather across them.
    steps.rebar = [&rebar](beam::BeamRun&) { rebar.span(); };
    beam::Hari_Keisan(run, progress, steps);
    writeSkippedRows(project, run.skipped);
    std::vector<std::string> notes = std::move(run.notes);
    // The pass's notes are complete only after Hari_Keisan has gone through the spans; they follow
    // the run's own notes in the message.
    for (auto& n : rebar.notes()) notes.push_back(std::move(n));
    return beam::beamRunMessage(notes);
  });
}

// For a call without a run's caches, this builds its own: the anchorage and bar name tables are
// loaded from the project first, and the band comes from the first 計算情報 row by キー. The other
// overload then does the work, and these caches end with the call.
void runBeamStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt) {
  shell::run::RunCaches caches;
  caches.teichaku.Teichaku_Load(project);
  caches.tekkinMeisyo.TekkinMeisyo_Load(project);
  const shell::KizamiBand band =
      shell::lookups::ProjectConditions::band(project.query("SELECT * FROM 計算情報 ORDER BY キー LIMIT 1"));
  runBeamStep(project, progress, prompt, caches, band);
}

namespace readers = lists::index::readers;

namespace {

// The name master's concrete names, read by the run's first totals call.
struct ConcreteNamesOfRun {
  // The optional separates "not read yet" from "read and empty", so a name master without concrete
  // names isn't read again.
  std::optional<std::vector<passes::totals::ConcreteName>> names;
};

// Lets go of a read of the run's index cache once the last step of a run that asks for it has run:
// the narrow reads of 柱リスト索引 and 梁リスト索引 held some 57 MB on the 30-storey bench building
// to the end of the run.
template <class Table>
void letGo(const StepContext& ctx, const readers::ReadOptions& options) {
  // A read is picked out by its table type and its options together, so the options here must be
  // the ones the read was made with; exact-mark and plain reads of one table are released
  // separately.
  ctx.caches.shared.get<readers::IndexCache>().letGo<Table>(options);
}

}  // namespace

void registerCalculationSteps(shell::run::StepRegistry& steps) {
  // The storey data from the run's caches is handed in directly, whereas most of the other steps
  // receive the whole cache set.
  steps.add(StepId::KaiKousei_Sakusei, [](StepContext& ctx) { passes::KaiKousei_Sakusei(ctx.project, ctx.progress, ctx.prompt, ctx.caches.storey); });
  steps.add(StepId::YukaSiryou_Sakusei, [](StepContext& ctx) {
    // writeSkippedRows is handed over as a callback, here and in many steps below, so that their
    // skipped rows reach the error list with the same codes and fallback texts as those of columns
    // and beams.
    floor::data::runFloorDataStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows);
  });
  steps.add(StepId::YukaHanyou_Sakusei, [](StepContext& ctx) {
    floor::data::runGeneralFloorDataStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band,
                                         writeSkippedRows);
  });
  steps.add(StepId::Sohan_Keisan, [](StepContext& ctx) {
    // Sohan_Keisan and Surabu_Keisan share one runner; only the last argument sets this one to mat
    // slabs, and the other relies on the default.
    floor::slab::runSlabStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows,
                             floor::slab::kMatSlab);
  });
  steps.add(StepId::Surabu_Keisan, [](StepContext& ctx) {
    floor::slab::runSlabStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows);
  });
  steps.add(StepId::Kiso_Keisan, [](StepContext& ctx) { foundation::runFoundationStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows); });
  steps.add(StepId::Hashira_Keisan, [](StepContext& ctx) {
    runColumnStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band);
  });
  steps.add(StepId::Hari_Keisan, [](StepContext& ctx) {
    runBeamStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band);
    // Only the exact-mark column read goes here. The plain columnSizes() read, which SupportWidths
    // also uses for beams, stays until Kabe_Keisan is done.
    letGo<readers::ColumnTable>(ctx, readers::columnSizes().matching(readers::MarkMatch::Exact));
  });
  steps.add(StepId::YukaIppon_Keisan, [](StepContext& ctx) {
    floor::one_by_one::runOneByOneStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, writeSkippedRows,
                                       floor::rebar::slabRebarFactory(ctx.caches.teichaku, ctx.caches.tekkinMeisyo, ctx.values.Kizami_Band));
  });
  steps.add(StepId::Kabe_Keisan, [](StepContext& ctx) {
    wall::runWallStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, writeSkippedRows,
                      wall::body::wallBodyBars(ctx.caches.tekkinMeisyo, ctx.values.Kizami_Band));
    // Both plain size reads end with the wall step. A step that runs later and starts using one of
    // them should take over its release. If the wall step throws out of the lambda, these lines
    // are not reached.
    letGo<readers::ColumnTable>(ctx, readers::columnSizes());
    letGo<readers::BeamTable>(ctx, readers::beamSizes());
  });
  steps.add(StepId::Kaidan_Keisan, [](StepContext& ctx) {
    stairs::runStairsStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows);
  });
  steps.add(StepId::ZatuSiryou_Sakusei, [](StepContext& ctx) {
    misc_data::runMiscDataBuild(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows);
  });
  steps.add(StepId::Zatu_Keisan, [](StepContext& ctx) {
    misc::runMiscStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows);
  });
  steps.add(StepId::ZatuSiryou_Keisan, [](StepContext& ctx) {
    misc_data::takeoff::runMiscDataTakeoff(ctx.project, ctx.progress, ctx.prompt, ctx.caches, writeSkippedRows);
  });
  steps.add(StepId::Parapet_Keisan, [](StepContext& ctx) {
    parapet::runParapetStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows);
  });
  steps.add(StepId::Kabesiki_Keisan, [](StepContext& ctx) {
    wall_type::runWallTypeStep(ctx.project, ctx.progress, ctx.prompt, ctx.caches, ctx.values.Kizami_Band, writeSkippedRows);
    // This is the exact-mark read of the beam table, which the release after Kabe_Keisan doesn't
    // cover.
    letGo<readers::BeamTable>(ctx, readers::beamSizes().matching(readers::MarkMatch::Exact));
  });
  steps.add(StepId::Hasei_Keisan,
            [](StepContext& ctx) { passes::Hasei_Keisan(ctx.project, ctx.progress, ctx.caches.tekkinMeisyo); });
  steps.add(StepId::Koguchi_Syukei, [](StepContext& ctx) { passes::Koguchi_Syukei(ctx.project, ctx.progress); });
  steps.add(StepId::BuikaiBetu_Syukei, [](StepContext& ctx) {
    // The name master is read once a run: the exterior call takes the building call's names, as
    // an attach ends the transaction the embedded engine holds the steps' commits in.
    auto& names = ctx.caches.shared.get<ConcreteNamesOfRun>().names;
    const auto concreteNames = [&names](platform::db::Connection& project) {
      if (!names) names = passes::totals::nameMasterConcreteNames(project);
      // Callers get a copy, so nothing they do to the list changes the one kept for the run.
      return *names;
    };
    // The step's argument goes through unchanged, and RatioHandOver comes from the shared caches,
    // so what one call puts there can be picked up by another call in the same run. The label
    // callback captures the context by reference and is valid only while this step runs.
    passes::totals::BuikaiBetu_Syukei(ctx.project, ctx.progress, ctx.prompt,
                                      {ctx.argument, ctx.caches.storey.Kai_No("1"), concreteNames,
                                       [&ctx](int label) { ctx.greyLabel(label); },
                                       &ctx.caches.shared.get<passes::totals::RatioHandOver>(), &ctx.caches.conditions});
  });
  steps.add(StepId::Cal_Edit, [](StepContext& ctx) { passes::Cal_Edit(ctx.project, ctx.progress, ctx.values.Kizami_Band); });
  // Cal_Sum gets the same storey number, looked up for "1", that the BuikaiBetu_Syukei totals
  // receive.
  steps.add(StepId::Cal_Sum, [](StepContext& ctx) { passes::Cal_Sum(ctx.project, ctx.caches.storey.Kai_No("1")); });
  steps.add(StepId::CheckTable_Sakusei, [](StepContext& ctx) { passes::CheckTable_Sakusei(ctx.project, ctx.progress); });
}

}  // namespace estimator::calc
