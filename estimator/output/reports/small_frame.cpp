/*
 * Prints the small formwork areas row by row with a subtotal after each group, and starts a new
 * page for each receiving element. prepare() loads all rows; detail() then places at most one line
 * a call, steered by next_, subtotalDue_ and counters_.lineState. The line state moves from 0
 * (rows) to filling and, on the last page, to closed, after which detail() places nothing and the
 * report ends. last_ points into rows_, so the rows must stay unchanged during a run.
 */
#include "estimator/output/reports/small_frame.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

constexpr int kFilling = 99;  // the page fills with blank lines
constexpr int kClosed = 100;  // the last page is closed

}  // namespace

SmallFrameReport::SmallFrameReport() : BuilderBase(core::parseLayout(layouts::smallFrame(), "小口型枠集計表")) {}

bool SmallFrameReport::prepare(print::PrintJob& job) {
  job_ = &job;
  auto& db = job.project;
  const auto outline = db.query("SELECT 減分型枠接続 FROM 物件概要６ LIMIT 1");
  // Without an outline row the threshold is 0; it is only shown in the header here and filters
  // nothing.
  threshold_ = outline.empty() ? 0 : NullToVal(outline[0][0]);
  loadMaterialNames(db, materialNames_);
  rows_.clear();
  for (const auto r : queries::open(db, queries::SQL_SmallFrame("小口型枠集計", querySettings(job.state.settings)))) {
    Row row;
    row.division = static_cast<int>(NullToVal(r["集計躯体区分コード"]));
    row.divisionName = NullToStr(r["躯体区分名称"]);
    row.element = static_cast<int>(NullToVal(r["集計先部位コード"]));
    row.floor = static_cast<int>(NullToVal(r["階コード"]));
    row.connected = static_cast<int>(NullToVal(r["接続部位コード"]));
    // the floor name by the receiving element's indicator: vertical, or horizontal when given
    const std::string vertical = NullToStr(r["階垂直"]), horizontal = NullToStr(r["階水平"]);
    // The indicator is asked for only when the element is in the name table; an unlisted element
    // counts as vertical.
    bool known = false;
    for (const auto& e : job.names.entries()) known = known || e.code == row.element;
    const int vh = known ? job.names.Bui_VHByCode(static_cast<std::int16_t>(row.element)) : 0;
    // Indicator 1 falls back to the vertical name when the horizontal one is blank; any value but
    // 0 and 1 shows "**".
    row.floorName = vh == 0 ? vertical : vh == 1 ? (trimmed(horizontal).empty() ? vertical : horizontal) : "**";
    row.kind = NullToStr(r["型枠種別"]);
    row.mark = NullToStr(r["記号"]);
    row.grid = NullToStr(r["通り名称"]);
    row.faceArea = fmt(NullToVal(r["超面積"]), "0.00");
    row.places = NullToStr(r["個所"]);
    row.multiplier = NullToStr(r["倍数"]);
    row.area = queries::money(r["合計面積"]).toDouble();
    rows_.push_back(std::move(row));
  }
  // An empty result is refused here; pageHeader() and detail() index rows_ and need at least one
  // row.
  return !rows_.empty();
}

void SmallFrameReport::reportStart(core::ReportRun&) {
  counters_.start();
  next_ = 0;
  last_ = nullptr;
  subtotalDue_ = false;
  areaSum_ = 0;
}

void SmallFrameReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  print::Set_Header(run, state, "小口型枠集計表", counters_.shown(state));
  // next_ is the row about to print, so a new page is headed by its own element; the limit covers
  // a header asked for after the last row.
  const Row& r = rows_[std::min(next_, rows_.size() - 1)];
  run.text("PH_fld躯体区分").text = queries::Kbn_Title(r.divisionName, -1, state.divisionCount);
  run.text("PH_fld集計部位").text = "( " + job_->names.Bui_NameByCode(static_cast<std::int16_t>(r.element)) + " )";
  run.text("PH_fld超面積").text = fmt(threshold_, "0.0") + "㎡超面積";
}

void SmallFrameReport::dataLine(core::ReportRun& run, const Row& r) {
  const std::string letter = trimmed(job_->names.Bui_MojiByCode(static_cast<std::int16_t>(r.connected)));
  const auto kindName = [&] { return materialNames_.Zaisyu_Name("型枠", platform::db::Value{r.kind}); };
  const bool firstOnPage = counters_.lineNo == 1;
  // Repeated labels are left out. On the same floor a new connected element shows its letter and
  // the kind, a new kind only the kind; a new floor or a page's first line shows all three.
  if (last_ && r.floor == last_->floor && !firstOnPage) {
    if (r.connected == last_->connected) {
      if (r.kind != last_->kind) run.text("DT_fld型枠種別").text = kindName();
    } else {
      run.text("DT_fld型枠種別").text = kindName();
      run.text("DT_fld接続部位").text = "*" + letter;
    }
  } else {
    run.text("DT_fld型枠種別").text = kindName();
    run.text("DT_fld接続部位").text = "*" + letter;
    run.text("DT_fld階").text = r.floorName;
  }
  run.text("DT_fld記号").text = letter + r.mark;
  run.text("DT_fld通り名").text = r.grid;
  run.text("DT_fld超面積").text = r.faceArea;
  run.text("DT_fldX1").text = "x";
  run.text("DT_fld個所").text = r.places;
  run.text("DT_fldX2").text = "x";
  run.text("DT_fld倍数").text = r.multiplier;
  run.text("DT_fldX3").text = "=";
  run.text("DT_fld面積").text = fmt(r.area, "0.00");
  areaSum_ += r.area;
  last_ = &r;
}

void SmallFrameReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  for (const auto& t : section.section().texts) section.text(t.name).text.clear();
  ++counters_.lineNo;
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  auto& rule = run.line("DT_LH_Bttm");
  rule.visible = false;
  const bool past = counters_.lineNo > kLinesPerPage;
  int& state = counters_.lineState;
  // Comes before the filling test because the last row sets both subtotalDue_ and kFilling, and
  // its subtotal must still print. A subtotal that falls on the closing line takes that line's
  // place, rule included, and so never moves to the next page.
  if (subtotalDue_) {
    run.text("DT_fld倍数").text = "(計)";
    run.text("DT_fld面積").text = fmt(areaSum_, "0.00");
    areaSum_ = 0;
    subtotalDue_ = false;
    run.placeLine();
    const bool sameElement = next_ < rows_.size() && rows_[next_].element == last_->element && rows_[next_].division == last_->division;
    if (counters_.dataEnd) {
      if (past) {
        rule.visible = true;
        state = kClosed;
      } else {
        state = kFilling;
      }
    } else if (past) {
      rule.visible = true;
      section.newPage = core::kNewPageAfter;
    } else if (!sameElement) {
      // Another element or division follows: blank lines fill the page so that it starts on a new
      // one. A new group of the same element goes on below the subtotal.
      state = kFilling;
    }
    return;
  }
  if (past) {
    if (state == kClosed && counters_.dataEnd) return;  // the report ends here
    rule.visible = true;
    run.placeLine();
    // The closing line after the last data asks for no new page; the next call finds kClosed and
    // places nothing. With rows left, the state returns to 0 and the next page takes rows again.
    if (state == kFilling && counters_.dataEnd) {
      state = kClosed;
    } else {
      section.newPage = core::kNewPageAfter;
      state = 0;
    }
    return;
  }
  if (state == kFilling) {
    run.placeLine();
    return;
  }
  const Row& r = rows_[next_++];
  dataLine(run, r);
  run.placeLine();
  // The last row always owes a subtotal; an earlier one does only when the next row is of another
  // group.
  if (next_ >= rows_.size()) {
    subtotalDue_ = true;
    counters_.dataEnd = true;
    state = kFilling;
  } else {
    subtotalDue_ = !sameGroup(rows_[next_], r);
  }
}

}  // namespace estimator::output::reports
