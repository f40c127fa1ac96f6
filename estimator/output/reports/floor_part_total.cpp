/*
 * Prints the floor and part groups page by page, holding one group and its lines at a time.
 * prepare() opens the rows, reportStart() makes the first group, and detail() places one line a
 * call, fetching the next group once the total line is out. The header reads the same group_, so a
 * group must be made before its page begins.
 */
#include "estimator/output/reports/floor_part_total.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

namespace {

constexpr int kLinesFirstPage = 37;

}  // namespace

FloorPartTotalReport::FloorPartTotalReport() : BuilderBase(core::parseLayout(layouts::floorPartTotal(), "階別部位別集計表")) {}

bool FloorPartTotalReport::prepare(print::PrintJob& job) {
  // The job is kept by address and used by all later steps, so it must outlive the run.
  job_ = &job;
  auto& db = job.project;
  const queries::PrintSettings settings = querySettings(job.state.settings);
  mixed_ = settings.pcOption == 1;
  loadMaterialNames(db, materialNames_);
  international_ = internationalRebar(db);
  threeDecimals_ = rebarDecimals(db) == 1;
  rebarUnit_ = rebarTotalUnit(db);
  return groups_.open(db, settings, materialNames_, international_);
}

bool FloorPartTotalReport::makeGroup() {
  // When no group is left lines_ is empty, and with at_ at 0 detail() then places nothing.
  at_ = 0;
  return groups_.next(group_, lines_);
}

void FloorPartTotalReport::reportStart(core::ReportRun&) {
  counters_.start();
  counters_.lineNo = 1;  // the first page holds one line less than the others
  pageBroken_ = false;
  groups_.restart(job_->project);
  // the header would read a group that is not there
  if (!makeGroup()) rowsGoneSinceFirstRun("階別部位別集計表");
}

void FloorPartTotalReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (counters_.dataEnd) return;
  if (cancelRun(run, state)) return;
  print::Set_Header(run, state, "階別部位別集計表", counters_.shown(state));
  const Group& g = group_;
  const bool pcRows = pcRowCount(*job_, "部位階別集計", g.division) != 0;
  // -1 takes the place of the PC division when RC and PC are mixed or the division has no PC rows.
  run.text("DT_fld躯体区分").text = queries::Kbn_Title(g.divisionName, !mixed_ && pcRows ? g.pc : -1, state.divisionCount);
  run.text("DT_fld階").text = "階:" + trimmed(g.floorName);
  run.text("DT_fld鉄筋重量見出").text = rebarUnit_ == 0 ? "重量 (ｔ)" : rebarUnit_ == 1 ? "重量 (kg)" : "";
}

void FloorPartTotalReport::fill(core::ReportRun& run, const Line& line) {
  const auto texts = floorPartTexts(group_, line, pageBroken_, mixed_, threeDecimals_, rebarUnit_);
  for (int k = 1; k <= 14; ++k) run.text("DT_fldDat" + std::to_string(k)).text = texts[static_cast<std::size_t>(k)];
  // A separator at the top of a page leaves the flag set for the element line after it.
  if (line.kind == LineKind::Element) pageBroken_ = false;
}

void FloorPartTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  // Cleared before the early returns, so no text of the line before is left standing.
  for (int k = 1; k <= 14; ++k) run.text("DT_fldDat" + std::to_string(k)).text.clear();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || at_ >= lines_.size()) return;
  run.line("DT_LH_Mdl").visible = false;
  run.line("DT_LH_Bttm").visible = false;
  const Line line = lines_[at_];
  fill(run, line);
  // The count is read before it is raised: the line that finds it at 37 is still placed, and the
  // page ends after it.
  const int before = counters_.lineNo++;
  run.placeLine();
  ++at_;
  // The total is tested before the page limit, so a total on the last line moves on to the next
  // group and is not taken for a break inside one.
  if (line.kind == LineKind::Total) {
    run.line("DT_LH_Mdl").visible = true;
    run.line("DT_LH_Bttm").visible = true;
    nextMadeGroup(section, counters_, [this] { return makeGroup(); });
  } else if (before >= kLinesFirstPage) {
    run.line("DT_LH_Bttm").visible = true;
    section.newPage = core::kNewPageAfter;
    pageBroken_ = true;
  }
}

}  // namespace estimator::output::reports
