/*
 * Prints the calculation sheet with one line of lookahead: current_ holds the line still to be
 * placed, not the last one printed. prepare opens the producer and fetches the first line; detail
 * places current_ and then fetches its successor; pageHeader reads the same current_ to title the
 * page about to begin. Each fetch tells the producer how many lines the page already holds, or 0
 * when the next line opens a page. The formula flag has to be set before the producer is opened
 * and the layout asked for, as both depend on it.
 */
#include "estimator/output/reports/calc_sheet_report.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/queries/sheet_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"

namespace estimator::output::reports {

using queries::NullToVal;

// Both layouts are parsed up front because the choice between them falls in prepare, once the
// job's settings are known; layout() then follows formula_.
CalcSheetReport::CalcSheetReport(bool exterior)
    : BuilderBase(core::parseLayout(exterior ? layouts::exteriorCalcSheet() : layouts::calcSheet(), nameOf(exterior))),
      exterior_(exterior),
      formulaLayout_(core::parseLayout(exterior ? layouts::exteriorFormulaCalcSheet() : layouts::formulaCalcSheet(), nameOf(exterior))) {}

CalcSheetSource openCalcSheet(platform::db::Connection& db, const print::PrintState& state,
                              const shell::element_names::ElementNames& names, queries::MaterialNames& materials, bool exterior,
                              bool formula) {
  const print::PrintSettings& ps = state.settings;
  const queries::PrintSettings s = querySettings(ps);
  calcsheet::CalcSheetOptions o;
  o.exterior = exterior;
  o.formula = formula;
  o.workRate = ps.workRate;
  o.workRate2 = ps.workRate2;
  o.calcId = ps.calcId;
  o.byDivision = ps.divisionSplit;
  o.divisionCount = state.divisionCount;
  o.international = internationalRebar(db);
  loadMaterialNames(db, materials);
  const print::ElementRange& range = exterior ? ps.exteriorCalculation : ps.calculation;
  CalcSheetSource source;
  // The configured first page counts only while the range is switched on (1); otherwise numbering
  // starts at 1, whatever firstPage holds.
  source.firstPage = range.range == 1 ? range.firstPage : 1;
  source.producer = calcsheet::openCalcSheet(db, s, o, names, materials);
  return source;
}

bool CalcSheetReport::prepare(print::PrintJob& job) {
  job_ = &job;
  formula_ = job.state.settings.rebarFormula != 0;
  CalcSheetSource source = openCalcSheet(job.project, job.state, job.names, materials_, exterior_, formula_);
  firstPage_ = source.firstPage;
  producer_ = std::move(source.producer);
  current_ = producer_->next(0);
  return !current_.end;
}

void CalcSheetReport::reportStart(core::ReportRun& run) {
  counters_.start();
  // the size caption stands over the bar labels, which move right by the class name
  if (!producer_->options().classification) run.text("Label48").left -= formula_ ? 240 : 270;
}

void CalcSheetReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  // With a shown page of 1 and firstPage_ 5, the heading gets 1 + 5 - 1 = 5.
  print::Set_Header(run, state, name(), counters_.shown(state) + firstPage_ - 1);
  run.text("PH_fld部位名称").text.clear();
  run.text("DT_fld躯体区分").text.clear();
  if (current_.end) return;
  const auto& line = current_.line;
  const std::string element = exterior_ ? line.exteriorName : job_->names.Bui_NameByCode(static_cast<std::int16_t>(line.element));
  run.text("PH_fld部位名称").text = "** " + element + " **";
  if (exterior_ || job_->state.settings.divisionSplit == 1) run.text("DT_fld躯体区分").text = line.divisionTitle;
}

void CalcSheetReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  // Clearing comes before the cancel and end checks, so a section left early does not repeat the
  // texts of the line before.
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (current_.end) return;
  const auto& l = current_.line;
  using Line = calcsheet::CalcSheetLine;
  static const std::pair<const char*, std::string Line::*> fields[] = {
      {"DT_fld階", &Line::floor},          {"DT_fld記号", &Line::mark},           {"DT_fldID", &Line::id},
      {"DT_fldコンクリ式", &Line::concreteText}, {"DT_fldコンクリ数", &Line::concreteQuantity}, {"DT_fldコンクリ連", &Line::runCount},
      {"DT_fldコンクリ台", &Line::multiplier},   {"DT_fld型枠式", &Line::formworkText},     {"DT_fld型枠数", &Line::formworkQuantity},
      {"DT_fld鉄筋名称", &Line::barName},        {"DT_fld鉄筋長", &Line::barLength},         {"DT_fld鉄筋式", &Line::barFormula},
      {"DT_fld鉄筋数", &Line::barQuantity}};
  for (const auto& [control, field] : fields) run.text(control).text = l.*field;
  if (formula_) run.text("DT_fld明細式").text = l.detailFormula;
  ++counters_.lineNo;
  // lineNo already includes the current line here, so the line that reaches kLinesPerPage gets the
  // bottom rule itself and also breaks the page.
  const bool full = counters_.lineNo >= calcsheet::kLinesPerPage;
  run.line("DT_LH_Bttm").visible = current_.blockEnd || full;
  run.placeLine();
  const bool breaks = current_.pageBreak || full;
  current_ = producer_->next(breaks ? 0 : counters_.lineNo);
  // The end is tested before the break, so a final line that also fills the page asks for no
  // further page.
  if (current_.end)
    counters_.end();
  else if (breaks)
    section.newPage = core::kNewPageAfter;
}

}  // namespace estimator::output::reports
