#include "estimator/output/reports/pc_calculate.h"

#include <algorithm>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/pc_queries.h"
#include "estimator/output/reports/material_columns.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The layout text, built once: the four groups after the floor, the mark and the units, with the
// weight-sum field under the bar sizes and the wide field of the subtotal captions.
const std::string& pcCalculateText() {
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

bool sameBar(const PcCalculateReport::Entry& a, const PcCalculateReport::Entry& b) {
  return a.materialCode == b.materialCode && a.barType == b.barType && a.size == b.size;
}

}  // namespace

const char* pcCalculateLayout() { return pcCalculateText().c_str(); }

PcCalculateReport::PcCalculateReport() : BuilderBase(core::parseLayout(pcCalculateText(), "ＰＣ集計表")) {}

bool PcCalculateReport::prepare(print::PrintJob& job) {
  job_ = &job;
  auto& db = job.project;
  if (!rows_.open(db, queries::SQL_PcCalculate("ＰＣ集計表", querySettings(job.state.settings)))) return false;
  rebarUnit_ = rebarTotalUnit(db);
  threeDecimals_ = rebarDecimals(db) == 1;
  materials_ = {};
  loadMaterialNames(db, materials_);
  international_ = internationalRebar(db);
  return true;
}

bool PcCalculateReport::nextLineGroup() {
  group_ = LineGroup{};
  hasGroup_ = rows_.atRow();  // its statements closed once the last line is made
  if (!hasGroup_) return false;
  queries::RowStream& rows = *rows_;
  const auto code = [](const platform::db::Rows::Row& r, const char* column) { return static_cast<int>(NullToVal(r[column])); };
  const int floorCode = code(rows.row(), "階コード");
  const std::string mark = NullToStr(rows.row()["記号"]);
  {
    const auto r = rows.row();
    const int d = code(r, "躯体区分コード"), e = code(r, "部位コード");
    if (elementEnds_ || d != division_ || e != element_) {
      page_ = PageGroup{NullToStr(r["躯体区分名称"]), NullToStr(r["部位名称"]), {}};
      division_ = d;
      element_ = e;
    }
    group_.recordType = static_cast<int>(NullToVal(r["レコードタイプ"]));
    group_.floor = NullToStr(r["階垂直"]);
    group_.mark = markLabel(job_->names, e, mark);
    group_.units = static_cast<long>(NullToVal(r["台数"]));
  }
  const auto sameGroup = [&](const platform::db::Rows::Row& r) {
    return code(r, "躯体区分コード") == division_ && code(r, "部位コード") == element_ && code(r, "階コード") == floorCode && NullToStr(r["記号"]) == mark;
  };
  LineGroup& g = group_;
  for (; rows.atRow() && sameGroup(rows.row()); rows.advance()) {
    const auto r = rows.row();
    const int kind = static_cast<int>(NullToVal(r["部材コード"]));
    Entry entry;
    std::vector<Entry>* list = nullptr;
    switch (kind) {
      case 1:
        entry.text = concreteGrade(materials_, r);
        entry.quantity = queries::money(r["コンクリート数量"]).toDouble();
        list = &g.concrete;
        break;
      case 2:
        entry.text = formworkGrade(materials_, r);
        entry.quantity = queries::money(r["型枠数量"]).toDouble();
        list = &g.formwork;
        break;
      case 3: {
        entry.grade = barGrade(materials_, r);
        entry.size = barSize(r, international_);
        entry.quantity = queries::money(r["鉄筋数量"]).toDouble();
        const double weight = NullToVal(r["鉄筋重量"]);
        // tonnes at two decimals, as the subtotals add them
        entry.weight = shell::Marume(rebarUnit_ == 0 ? weight * 0.001 : weight, 2, shell::kRoundHalfUp);
        entry.materialCode = NullToStr(r["材種コード"]);
        entry.barType = static_cast<int>(NullToVal(r["鉄筋タイプ"]));
        list = &g.bars;
        break;
      }
      case 4:
      case 7:
      case 9: {
        JointName j = jointName(kind, materials_, r, international_);
        entry.text = std::move(j.kind);
        entry.grade = std::move(j.grade);
        entry.size = std::move(j.size);
        entry.quantity = queries::money(r[jointCountColumn(kind)]).toDouble();
        list = &g.joints;
        break;
      }
      default:
        break;
    }
    if (!list) continue;
    list->push_back(entry);
    g.lines = std::max(g.lines, list->size());
    if (kind == 3 && g.recordType != 0) {
      g.lines = std::max(g.lines, g.bars.size() + 1);  // the weight-sum line
      if (g.recordType == 1) {
        auto it = std::find_if(page_.barSummary.begin(), page_.barSummary.end(), [&](const Entry& s) { return sameBar(s, entry); });
        if (it == page_.barSummary.end()) {
          page_.barSummary.push_back(entry);
        } else {
          it->weight += entry.weight;
          it->quantity += entry.quantity;
        }
      }
    }
  }
  elementEnds_ = !rows.atRow() || code(rows.row(), "躯体区分コード") != division_ || code(rows.row(), "部位コード") != element_;
  return true;
}

void PcCalculateReport::reportStart(core::ReportRun&) {
  counters_.start();
  line_ = 0;
  repeatHeading_ = false;
  rows_.restart(job_->project);
  elementEnds_ = true;
  division_ = element_ = -1;
  nextLineGroup();
}

void PcCalculateReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || !hasGroup_) return;
  print::Set_Header(run, state, "ＰＣ集計表", counters_.shown(state));
  const PageGroup& p = page_;
  run.text("DT_fld躯体区分").text = queries::Kbn_Title(p.division, -1, state.divisionCount);
  run.text("DT_fld部位").text = trimmed(p.element);
  run.text("DT_fld鉄筋重量見出").text = weightHeading(rebarUnit_);
}

void PcCalculateReport::fill(core::ReportRun& run, const PageGroup& p, const LineGroup& g, std::size_t l) {
  if (l == 0 || repeatHeading_) {
    if (g.recordType == 0) {
      run.text("DT_fldDat1").text = g.floor;
      run.text("DT_fldDat2").text = g.mark;
    } else {
      run.text("DT_fldDat16").text = g.recordType == 1 ? "** " + trimmed(g.floor) + "階計 **" : "** 合計 **";
    }
    run.text("DT_fldDat3").text = std::to_string(g.units);
    repeatHeading_ = false;
  }
  if (l < g.concrete.size()) {
    run.text("DT_fldDat4").text = g.concrete[l].text;
    run.text("DT_fldDat5").text = fmt(g.concrete[l].quantity, "0.00;-0.00;");
  }
  if (l < g.formwork.size()) {
    run.text("DT_fldDat6").text = g.formwork[l].text;
    run.text("DT_fldDat7").text = fmt(g.formwork[l].quantity, "0.00;-0.00;");
  }
  const bool weights = rebarUnit_ == 0 || rebarUnit_ == 1;
  const int digits = threeDecimals_ ? 3 : 2;
  const char* weightFormat = threeDecimals_ ? "0.000;-0.000;" : "0.00;-0.00;";
  const auto shownWeight = [&](const Entry& b) {
    double w = b.weight;
    if (g.recordType == 2) {
      // the element total shows what its floor subtotals show, added up
      const auto it = std::find_if(p.barSummary.begin(), p.barSummary.end(), [&](const Entry& s) { return sameBar(s, b); });
      if (it != p.barSummary.end()) w = it->weight;
    }
    return shell::Marume(w, digits, shell::kRoundHalfUp);
  };
  const std::size_t n = g.bars.size();
  if (l < n) {
    const Entry& b = g.bars[l];
    run.text("DT_fldDat8").text = b.grade;
    run.text("DT_fldDat9").text = b.size;
    run.text("DT_fldDat10").text = fmt(shell::Marume(b.quantity, 2, shell::kRoundHalfUp), "0.00;-0.00;");
    if (weights) run.text("DT_fldDat11").text = fmt(shownWeight(b), weightFormat);
  } else if (l == n && n > 0 && g.recordType != 0) {
    run.text("DT_fldDat17").text = "** 計 **";
    if (weights) {
      double sum = 0;
      for (const Entry& b : g.bars) sum += shownWeight(b);
      run.text("DT_fldDat11").text = fmt(sum, weightFormat);
    }
  }
  if (l < g.joints.size()) {
    const Entry& j = g.joints[l];
    run.text("DT_fldDat12").text = j.text;
    run.text("DT_fldDat13").text = j.grade;
    run.text("DT_fldDat14").text = j.size;
    run.text("DT_fldDat15").text = fmt(j.quantity, "0.0;-0.0;");
  }
}

void PcCalculateReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || !hasGroup_) return;
  for (int k = 1; k <= 17; ++k) run.text("DT_fldDat" + std::to_string(k)).text.clear();
  auto& bottom = run.line("DT_LH_Bttm");
  bottom.visible = false;
  const PageGroup& p = page_;
  const LineGroup& g = group_;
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
  const bool elementEnd = elementEnds_;
  const bool more = nextLineGroup();
  if (!elementEnd) return;
  repeatHeading_ = false;
  std::size_t ended = 0;
  nextGroup(section, counters_, ended, more ? 2 : 1);  // every element on a new page
}

}  // namespace estimator::output::reports
