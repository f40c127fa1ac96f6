/*
 * Makes and prints the table of materials by structure division. KutaiMaterialPages turns the rows
 * into one full page of lines at a time, and the report keeps that page in slots_, prints one slot
 * for each detail call and asks for the next page after the last slot. prepare has to open the
 * rows before reportStart restarts them and makes the first page.
 */
#include "estimator/output/reports/kutai_material_total.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_steps.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

const std::string& kutaiMaterialTotalText() {
  // Static because kutaiMaterialTotalLayout returns a pointer into this string; a local one would
  // leave that pointer dangling.
  static const std::string text = R"(# 躯体材料別集計表: materials by division and storey group, repeated texts left out
layout 躯体材料別集計表
paper A4 landscape
width 15703
lines 37
margin bottom 877
margin left 1134
margin right 1
margin top 283
)" +
    pageHeaderSection(1300, 13700) +
    R"(line PH_LH_Top 0 900 14961 900 style=solid weight=1
line PH_LH_Bttm 0 1250 14961 1250 style=solid weight=1
line Line1 0 900 0 1250 style=solid weight=1
line Line7 14961 900 14961 1250 style=solid weight=1
text Label1 30 980 4800 225 size=9 align=center text=躯体区分
text Label4 4890 980 850 225 size=9 align=center text=層
text Label5 5882 980 1475 225 size=9 align=center text=材種
text Label6 7370 980 5240 225 size=9 align=center text=分類項目
text Label7 12681 980 720 225 size=9 align=center text=単位
text Label8 13402 980 1289 225 size=9 align=center text=数量
section Detail 225
text DT_fldDat1 30 10 4830 205 size=9
text DT_fldDat2 4890 10 850 205 size=9
text DT_fldDat3 5882 10 1475 205 size=9
text DT_fldDat4 7370 10 2184 205 size=9
text DT_fldDat5 9567 10 3043 205 size=9
text DT_fldDat6 12681 10 700 205 size=9
text DT_fldDat7 13402 10 1289 205 size=9 align=right
line DT_LVLeft 0 0 0 225 style=solid weight=1
line DT_LV9 14961 0 14961 225 style=solid weight=1
line DT_LH_Bttm 0 224 14961 224 style=solid weight=1 hidden
)" +
    pageFooterSection(480);
  return text;
}

}  // namespace

const char* kutaiMaterialTotalLayout() { return kutaiMaterialTotalText().c_str(); }

KutaiMaterialTotalReport::KutaiMaterialTotalReport() : BuilderBase(core::parseLayout(kutaiMaterialTotalText(), "躯体材料別集計表")) {}

std::string KutaiMaterialTotalReport::reportName() const { return "躯体材料別集計表"; }

bool KutaiMaterialTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  slots_.clear();
  // Quantities get three decimals only when rebarDecimals gives exactly 1, otherwise two.
  return pages_.open(job.project, querySettings(job.state.settings), rebarDecimals(job.project) == 1);
}

bool KutaiMaterialTotalReport::nextPage() { return pages_.next(slots_); }

bool KutaiMaterialPages::open(platform::db::Connection& project, const queries::PrintSettings& settings, bool threeDecimals) {
  threeDecimals_ = threeDecimals;
  return rows_.open(project, queries::SQL_KutaiMaterialTotal(settings));
}

// The page is emptied even when false is returned, so the caller never goes on with the lines of
// the page before.
bool KutaiMaterialPages::next(std::vector<Slot>& page) {
  page.clear();
  if (!rows_.atRow()) return false;
  const char* format = threeDecimals_ ? "#,##0.000;-#,##0.000;" : "#,##0.00;-#,##0.00;";
  std::array<std::string, 6> last;  // the texts shown on the line above; every page begins with all texts shown
  while (page.size() < kLinesPerPage && rows_.atRow()) {
    const auto row = rows_->row();
    const std::array<std::string, 6> texts{"", NullToStr(row["躯体区分名称"]), NullToStr(row["層"]), NullToStr(row["材料名称"]),
                                           NullToStr(row["分類名称"]), NullToStr(row["規格名称"])};
    Slot s;
    // A text repeats blank only while every text to its left repeats too.
    bool same = true;
    // If only the second text changes, the first stays blank and texts two to five all print, even
    // those equal to the line above.
    for (std::size_t k = 1; k <= 5; ++k) {
      same = same && texts[k] == last[k];
      s[k] = same ? "" : texts[k];
    }
    // Keeps the full texts, not the blanked ones in the slot; otherwise the third line of a run of
    // equal texts would print them again.
    last = texts;
    s[6] = NullToStr(row["単位"]);
    s[7] = fmt(queries::money(row["数量"]).toDouble(), format);
    page.push_back(std::move(s));
    // Read before the advance, since afterwards the stream stands on the next row.
    const double division = NullToVal(row["躯体区分コード"]);
    // Filling up the page at the end of a division also ends the loop, so the next division waits
    // for the next call. A division of 40 rows gives a page of 38 lines, then one of 2 lines and
    // 36 empty ones.
    rows_->advance();
    // the division's last page is filled with empty lines
    if (!rows_.atRow() || NullToVal(rows_->row()["躯体区分コード"]) != division) page.resize(kLinesPerPage);
  }
  return true;
}

void KutaiMaterialTotalReport::reportStart(core::ReportRun&) {
  pages_.restart(job_->project);
  // The result can be ignored: without rows slots_ is left empty and detail returns before placing
  // a line.
  nextPage();
  counters_.start();
  slot_ = 0;
}

void KutaiMaterialTotalReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd) return;
  print::Set_Header(run, state, reportName(), counters_.shown(state));
}

void KutaiMaterialTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || slot_ >= slots_.size()) return;
  const Slot& s = slots_[slot_];
  for (int k = 1; k <= 7; ++k) run.text("DT_fldDat" + std::to_string(k)).text = s[static_cast<std::size_t>(k)];
  ++counters_.lineNo;
  // next always delivers 38 slots, empty ones included, so the bottom rule falls under the last
  // line of the frame even where a division ends early.
  const bool full = counters_.lineNo >= kLinesPerPage;
  run.line("DT_LH_Bttm").visible = full;
  run.placeLine();
  if (++slot_ < slots_.size()) return;
  // Set back before the next page is asked for, because nextPage refills slots_ and printing has
  // to begin at its first slot. The reference s points into the old contents and must not be used
  // from here on.
  slot_ = 0;
  nextMadeGroup(section, counters_, [this] { return nextPage(); });
}

}  // namespace estimator::output::reports
