/*
 * Prints the precast member table one line per detail call, taking line groups from PcLineGroups
 * while the pages are being made. prepare() reads units and material names and opens the rows,
 * reportStart() rewinds them and loads the first group, and detail() walks line_ through that
 * group before asking for the next. pageHeader() and detail() read whichever group is loaded, so
 * it is advanced only after its last line is placed. repeatHeading_ carries a page break from one
 * detail call to the next.
 */
#include "estimator/output/reports/pc_calculate.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/reports/material_columns.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

namespace {

// The layout text, built once: the four groups after the floor, the mark and the units, with the
// weight-sum field under the bar sizes and the wide field of the subtotal captions.
const std::string& pcCalculateText() {
  // DT_fldDat16 lies over DT_fldDat1 and DT_fldDat2, and DT_fldDat17 over DT_fldDat9. pcLineTexts
  // fills one side of these overlaps on a line, never both, and a change there has to keep to
  // that.
  static const std::string text = materialTableLayout(
      "# ＰＣ集計表: the precast members floor by floor and mark by mark, four material groups across\n"
      "layout ＰＣ集計表\n",
      "text DT_fld躯体区分 30 606 8000 225 size=9\n"
      "text DT_fld部位 30 850 8000 200 size=9\n",
      "text Label1 0 1110 600 200 size=9 align=center text=階\n"
      "text Label2 600 1110 676 200 size=9 align=center text=記号\n"
      "text Label3 1276 1110 496 200 size=9 align=center text=台数\n",
      R"(text DT_fldDat1 30 10 570 200 size=9
text DT_fldDat2 600 10 676 200 size=9
text DT_fldDat16 30 10 1700 200 size=9
text DT_fldDat3 1276 10 450 200 size=9 align=right
text DT_fldDat4 1843 10 1690 200 size=9
text DT_fldDat5 3543 10 1013 200 size=9 align=right
text DT_fldDat6 4677 10 1690 200 size=9
text DT_fldDat7 6378 10 1013 200 size=9 align=right
text DT_fldDat8 7512 10 1690 200 size=9
text DT_fldDat9 9213 10 560 200 size=9
text DT_fldDat17 8800 10 970 200 size=9 align=right
text DT_fldDat10 9780 10 950 200 size=9 align=right
text DT_fldDat11 10772 10 1013 200 size=9 align=right
text DT_fldDat12 11906 10 420 200 size=9
text DT_fldDat13 12331 10 1690 200 size=9
text DT_fldDat14 14031 10 915 200 size=9
text DT_fldDat15 14953 10 680 200 size=9 align=right
)",
      false);
  return text;
}

}  // namespace

const char* pcCalculateLayout() { return pcCalculateText().c_str(); }

PcCalculateReport::PcCalculateReport() : BuilderBase(core::parseLayout(pcCalculateText(), "ＰＣ集計表")) {}

bool PcCalculateReport::prepare(print::PrintJob& job) {
  job_ = &job;
  auto& db = job.project;
  rebarUnit_ = rebarTotalUnit(db);
  threeDecimals_ = rebarDecimals(db) == 1;
  // groups_ keeps a pointer to materials_, so the names are loaded into this member and not into a
  // local.
  materials_ = {};
  loadMaterialNames(db, materials_);
  international_ = internationalRebar(db);
  return groups_.open(db, querySettings(job.state.settings), job.names, materials_, international_, rebarUnit_);
}

void PcCalculateReport::reportStart(core::ReportRun&) {
  counters_.start();
  line_ = 0;
  repeatHeading_ = false;
  groups_.restart(job_->project);
  groups_.next();
}

void PcCalculateReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || !groups_.hasGroup()) return;
  print::Set_Header(run, state, "ＰＣ集計表", counters_.shown(state));
  const PageGroup& p = groups_.page();
  run.text("DT_fld躯体区分").text = queries::Kbn_Title(p.division, -1, state.divisionCount);
  run.text("DT_fld部位").text = trimmed(p.element);
  run.text("DT_fld鉄筋重量見出").text = weightHeading(rebarUnit_);
}

void PcCalculateReport::fill(core::ReportRun& run, const PageGroup& p, const LineGroup& g, std::size_t l) {
  const auto texts = pcLineTexts(p, g, l, repeatHeading_, threeDecimals_, rebarUnit_);
  if (l == 0 || repeatHeading_) repeatHeading_ = false;
  for (int k = 1; k <= 17; ++k)
    if (!texts[static_cast<std::size_t>(k)].empty()) run.text("DT_fldDat" + std::to_string(k)).text = texts[static_cast<std::size_t>(k)];
}

void PcCalculateReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || !groups_.hasGroup()) return;
  // fill() writes non-empty texts only, so what the previous line left in the fields has to go
  // first.
  for (int k = 1; k <= 17; ++k) run.text("DT_fldDat" + std::to_string(k)).text.clear();
  auto& bottom = run.line("DT_LH_Bttm");
  bottom.visible = false;
  const PageGroup& p = groups_.page();
  const LineGroup& g = groups_.group();
  fill(run, p, g, line_);
  ++counters_.lineNo;
  if (counters_.lineNo >= kLinesPerPage) {
    bottom.visible = true;
    section.newPage = core::kNewPageAfter;
    repeatHeading_ = true;
  }
  run.placeLine();
  if (++line_ < g.lines) return;
  line_ = 0;
  bottom.visible = true;
  // Read before next(), which overwrites the flag along with the group and page that g and p refer
  // to.
  const bool elementEnd = groups_.elementEnds();
  const bool more = groups_.next();
  if (!elementEnd) return;
  repeatHeading_ = false;
  std::size_t ended = 0;
  // The rows are streamed and the number of elements is not known, so 2 tells nextGroup that
  // another element follows and 1 that this was the last.
  nextGroup(section, counters_, ended, more ? 2 : 1);  // every element on a new page
}

}  // namespace estimator::output::reports
