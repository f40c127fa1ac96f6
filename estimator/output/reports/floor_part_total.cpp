#include "estimator/output/reports/floor_part_total.h"

#include <algorithm>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

std::string named(const queries::MaterialNames& names, const char* table, const platform::db::Value& code) {
  const std::string n = names.Zaisyu_Name(table, code);
  return n.empty() ? "" : "(" + n + ")";
}

constexpr int kLinesFirstPage = 37;
constexpr const char* kQuantity = "0.00;-0.00;";
constexpr const char* kJoints = "0.0;-0.0;";

}  // namespace

std::size_t FloorPartTotalReport::Element::lines() const {
  return std::max({concrete.size(), formwork.size(), rebar.size(), joints.size(), std::size_t{1}});
}

FloorPartTotalReport::FloorPartTotalReport() : BuilderBase(core::parseLayout(layouts::floorPartTotal(), "階別部位別集計表")) {}

bool FloorPartTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  auto& db = job.project;
  const queries::PrintSettings settings = querySettings(job.state.settings);
  mixed_ = settings.pcOption == 1;
  loadMaterialNames(db, materialNames_);
  international_ = internationalRebar(db);
  threeDecimals_ = rebarDecimals(db) == 1;
  rebarUnit_ = rebarTotalUnit(db);
  return rows_.open(db, queries::SQL_FloorPartTotal(settings));
}

bool FloorPartTotalReport::makeGroup() {
  group_ = Group{};
  lines_.clear();
  at_ = 0;
  bool started = false;
  for (; rows_.atRow(); rows_->advance()) {
    const auto r = rows_->row();
    const int division = static_cast<int>(NullToVal(r["躯体区分コード"]));
    const int floor = static_cast<int>(NullToVal(r["階コード"]));
    const int pc = static_cast<int>(NullToVal(r["PC区分コード"]));
    const int code = static_cast<int>(NullToVal(r["部位コード"]));
    Group& g = group_;
    if (!started) {
      started = true;
      g.division = division;
      g.pc = pc;
      g.floor = floor;
      g.divisionName = NullToStr(r["躯体区分名称"]);
      g.floorName = NullToStr(r["階垂直"]);
      g.pcLabel = NullToStr(r["PC区分名称"]);
    } else if (g.division != division || g.floor != floor || (!mixed_ && g.pc != pc)) {
      break;
    }
    if (g.elements.empty() || g.elements.back().code != code || (mixed_ && g.elements.back().pc != pc))
    {
      Element e;
      e.code = code;
      e.pc = pc;
      e.name = NullToStr(r["部位名称"]);
      e.pcLabel = NullToStr(r["PC区分名称"]);
      g.elements.push_back(std::move(e));
    }
    Element& e = g.elements.back();
    const int kind = static_cast<int>(NullToVal(r["部材コード"]));
    const double quantity = queries::money(r["数量"]).toDouble();
    queries::SizeFields size{r["部材コード"],        r["鉄筋タイプ"],       r["鉄筋径"],      r["ガス圧径小"],
                             r["ガス圧径大"],        platform::db::Value{}, r["機械式鉄筋タイプ"], r["機械式径小"],
                             r["機械式径大"],        r["溶接継手鉄筋タイプ"], r["溶接継手径小"], r["溶接継手径大"]};
    switch (kind) {
      case 1:
        e.concrete.push_back({"", named(materialNames_, "コンクリート", r["コンクリート強度"]), "", quantity, 0});
        g.concrete += quantity;
        break;
      case 2:
        e.formwork.push_back({"", named(materialNames_, "型枠", r["型枠種別"]), "", quantity, 0});
        g.formwork += quantity;
        break;
      case 3:
        e.rebar.push_back({"", named(materialNames_, "鉄筋", r["材種コード"]), queries::Tugite_Name(size, international_), quantity,
                           queries::money(r["鉄筋長さ"]).toDouble()});
        g.rebar += quantity;
        break;
      case 4:
      case 7:
      case 9:
        e.joints.push_back({kind == 4 ? "圧接" : kind == 7 ? "機械" : "溶接",
                            kind == 4   ? ""
                            : kind == 7 ? named(materialNames_, "鉄筋", r["機械式材種コード"])
                                        : named(materialNames_, "鉄筋", r["溶接継手材種コード"]),
                            queries::Tugite_Name(size, international_), quantity, 0});
        g.joints += quantity;
        break;
      default:
        break;  // welding and wire mesh are not part of this report
    }
  }
  if (!started) return false;
  // The lines in print order: per element its lines, in mixed mode a blank line where the
  // element changes, then the group's total.
  const auto& elements = group_.elements;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    for (std::size_t i = 0; i < elements[e].lines(); ++i) lines_.push_back({LineKind::Element, e, i});
    if (mixed_ && e + 1 < elements.size() && elements[e + 1].code != elements[e].code) lines_.push_back({LineKind::Separator, e, 0});
  }
  lines_.push_back({LineKind::Total, 0, 0});
  return true;
}

void FloorPartTotalReport::reportStart(core::ReportRun&) {
  counters_.start();
  counters_.lineNo = 1;  // the first page holds one line less than the others
  pageBroken_ = false;
  rows_.restart(job_->project);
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
  run.text("DT_fld躯体区分").text = queries::Kbn_Title(g.divisionName, !mixed_ && pcRows ? g.pc : -1, state.divisionCount);
  run.text("DT_fld階").text = "階:" + trimmed(g.floorName);
  run.text("DT_fld鉄筋重量見出").text = rebarUnit_ == 0 ? "重量 (ｔ)" : rebarUnit_ == 1 ? "重量 (kg)" : "";
}

void FloorPartTotalReport::fill(core::ReportRun& run, const Line& line) {
  const Group& g = group_;
  const char* rebarFormat = threeDecimals_ ? "0.000;-0.000;" : "0.00;-0.00;";
  const bool weights = rebarUnit_ == 0 || rebarUnit_ == 1;
  const auto set = [&](int field, const std::string& text) { run.text("DT_fldDat" + std::to_string(field)).text = text; };
  if (line.kind == LineKind::Separator) return;
  if (line.kind == LineKind::Total) {
    set(1, "合計");
    set(4, fmt(g.concrete, kQuantity));
    set(6, fmt(g.formwork, kQuantity));
    if (weights) set(10, fmt(g.rebar, rebarFormat));
    set(14, fmt(g.joints, kJoints));
    return;
  }
  const Element& e = g.elements[line.element];
  if (line.index == 0 || pageBroken_) {
    // the PC part of an element in mixed mode shows only its label
    const bool repeat = !pageBroken_ && line.element > 0 && g.elements[line.element - 1].name == e.name;
    if (!repeat) set(1, e.name);
    if (mixed_) set(2, e.pcLabel);
    pageBroken_ = false;
  }
  const std::size_t i = line.index;
  if (i < e.concrete.size()) {
    set(3, e.concrete[i].name);
    set(4, fmt(e.concrete[i].quantity, kQuantity));
  }
  if (i < e.formwork.size()) {
    set(5, e.formwork[i].name);
    set(6, fmt(e.formwork[i].quantity, kQuantity));
  }
  if (i < e.rebar.size()) {
    set(7, e.rebar[i].name);
    set(8, e.rebar[i].size);
    set(9, fmt(e.rebar[i].length, kQuantity));
    if (weights) set(10, fmt(e.rebar[i].quantity, rebarFormat));
  }
  if (i < e.joints.size()) {
    set(11, e.joints[i].label);
    set(12, e.joints[i].name);
    set(13, e.joints[i].size);
    set(14, fmt(e.joints[i].quantity, kJoints));
  }
}

void FloorPartTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  for (int k = 1; k <= 14; ++k) run.text("DT_fldDat" + std::to_string(k)).text.clear();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || at_ >= lines_.size()) return;
  run.line("DT_LH_Mdl").visible = false;
  run.line("DT_LH_Bttm").visible = false;
  const Line line = lines_[at_];
  fill(run, line);
  const int before = counters_.lineNo++;
  run.placeLine();
  ++at_;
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
