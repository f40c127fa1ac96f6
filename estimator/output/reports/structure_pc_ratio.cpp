/*
 * Turns a stream of quantity rows into printed lines, one structure division at a time. prepare
 * opens the query, reportStart takes the stream from its first row and makes the first division,
 * and detail places one line per call, making the next division once the current one is used up.
 * pageHeader takes its caption from the same divisions_ and division_, so both print only while a
 * division is loaded. The making of lines is kept apart in PcRatioDivisions, which holds no page
 * state.
 */
#include "estimator/output/reports/structure_pc_ratio.h"

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/ratio_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_steps.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// Built on first use and then kept, so the pointer that structurePcRatioLayout returns stays
// valid. The number after DT_fldDat is the index of the cell in PcRatioLine::dat.
const std::string& structurePcRatioText() {
  static const std::string text = R"(# 総合構造比率表(PC歩掛): elements down, the RC and PC parts of each material across
layout 総合構造比率表(PC歩掛)
paper A4 landscape
width 15703
lines 36
margin bottom 877
margin left 1134
margin right 1
margin top 283
)" +
    ratioHeaderSection(1145) +
    R"(text PH_fld区分_分類 0 646 5528 225 size=9
line PH_LH_Top 0 850 14961 850 style=solid weight=1
line PH_LH_Bttm 0 1134 14961 1134 style=solid weight=1
line Line1 0 850 0 1134 style=solid weight=1
line Line2 14961 850 14961 1134 style=solid weight=1
text Label1 0 921 1321 200 size=9 align=center text=部位
text Label2 1488 921 958 200 size=9 align=center text=材種
text Label3 2480 921 738 200 size=9 align=center text=単位
text Label4 3331 921 1346 200 size=9 align=center text=全体数量(V)
text Label5 4777 921 1417 200 size=9 align=center text=V/延床面積
text Label6 6307 921 1347 200 size=9 align=center text=RC数量(V1)
text Label7 7724 921 1347 200 size=9 align=center text=V1/V
text Label8 9142 921 1417 200 size=9 align=center text=ﾌﾙPC数量
text Label9 10630 921 1417 200 size=9 align=center text=ﾊｰﾌPC数量
text Label10 12118 921 1317 200 size=9 align=center text=PC数量(V2)
text Label11 13465 921 1346 200 size=9 align=center text=V2/V
section Detail 225
text DT_fldDat1 30 10 1291 205 size=9
text DT_fldDat2 1488 10 958 205 size=9
text DT_fldDat3 2480 10 738 205 size=9
text DT_fldDat4 3331 10 1346 205 size=9 align=right
text DT_fldDat5 4777 10 1417 205 size=9 align=right
text DT_fldDat6 6307 10 1347 205 size=9 align=right
text DT_fldDat7 7724 10 1347 205 size=9 align=right
text DT_fldDat8 9142 10 1417 205 size=9 align=right
text DT_fldDat9 10630 10 1417 205 size=9 align=right
text DT_fldDat10 12118 10 1317 205 size=9 align=right
text DT_fldDat11 13465 10 1346 205 size=9 align=right
line DT_LV1 0 0 0 225 style=solid weight=1
line DT_LV2 14961 0 14961 225 style=solid weight=1
line DT_LH_Mdl 0 0 14961 0 style=solid weight=1 hidden
line DT_LH_Bttm 0 224 14961 224 style=solid weight=1 hidden
)" +
    pageFooterSection(480);
  return text;
}

}  // namespace

const char* structurePcRatioLayout() { return structurePcRatioText().c_str(); }

StructurePcRatioReport::StructurePcRatioReport() : BuilderBase(core::parseLayout(structurePcRatioText(), "総合構造比率表(PC歩掛)")) {}

std::string StructurePcRatioReport::reportName() const { return "総合構造比率表(PC歩掛)"; }

// False means that the query has no row. Only the address of job is kept, so job must outlive the
// run that follows.
bool StructurePcRatioReport::prepare(print::PrintJob& job) {
  job_ = &job;
  divisions_.clear();
  return made_.open(job.project, querySettings(job.state.settings), job.state.divisionCount, rebarDecimals(job.project) == 1);
}

// The next division's lines, alone in divisions_; false when no row is left.
bool StructurePcRatioReport::nextDivision() {
  divisions_.clear();
  Division d;
  if (!made_.next(d)) return false;
  divisions_.push_back(std::move(d));
  return true;
}

bool PcRatioDivisions::open(platform::db::Connection& project, const queries::PrintSettings& settings, int divisionCount,
                            bool threeDecimals) {
  divisionCount_ = divisionCount;
  threeDecimals_ = threeDecimals;
  return rows_.open(project, queries::SQL_StructurePcRatio(settings));
}

// The rows of a division must follow one another, and within it those of an element, because a
// change of code is noticed only against the row before. On return the stream stands on the first
// row of the next division, or is used up.
bool PcRatioDivisions::next(PcRatioDivision& d) {
  using Line = PcRatioLine;
  d = PcRatioDivision{};
  if (!rows_.atRow()) return false;
  // The third section of each pattern, the one for zero, is a blank: a quantity of 0 prints as
  // nothing.
  const char* quantity = threeDecimals_ ? "#,##0.000;-#,##0.000; " : "#,##0.00;-#,##0.00; ";
  const int division = static_cast<int>(NullToVal(rows_->row()["躯体区分コード"]));
  d.caption = queries::Kbn_Title(NullToStr(rows_->row()["躯体区分名称"]), -1, divisionCount_);
  auto& lines = d.lines;
  // -1 makes the first row a new element even when its code is 0.
  int lastElement = -1, lastMaterial = -1;
  for (; rows_.atRow(); rows_->advance()) {
    const auto r = rows_->row();
    // Leaves before advance, so the first row of the next division is still there for the next
    // call.
    if (static_cast<int>(NullToVal(r["躯体区分コード"])) != division) break;
    const int element = static_cast<int>(NullToVal(r["部位コード"]));
    const int material = static_cast<int>(NullToVal(r["部材コード"]));
    const bool newElement = element != lastElement;
    if (!newElement && material == lastMaterial) continue;  // a material once per element
    // A line is known to be its element's last only when another element turns up; the final one
    // is marked after the loop.
    if (newElement && !lines.empty()) lines.back().elementLast = true;
    lastElement = element;
    lastMaterial = material;
    const double v = queries::money(r["数量"]).toDouble(), rc = queries::money(r["RC数量"]).toDouble(),
                 full = queries::money(r["フルPC数量"]).toDouble(), half = queries::money(r["ハーフPC数量"]).toDouble();
    const double area = NullToVal(r["対象面積"]);
    Line l;
    l.element = NullToStr(r["部位名称"]);
    l.elementFirst = newElement;
    l.dat[2] = NullToStr(r["部材名称"]);
    l.dat[3] = NullToStr(r["単位"]);
    // With v 250, rc 150, full 60, half 40 and area 1000, the cells from here read 250.00, 0.250,
    // 150.00, 0.60, 60.00, 40.00, 100.00 and 0.40 at two decimals. A divisor of 0 leaves its ratio
    // cell empty.
    l.dat[4] = fmt(v, quantity);
    if (area != 0) l.dat[5] = fmt(v / area, "#,##0.000;-#,##0.000; ");
    l.dat[6] = fmt(rc, quantity);
    if (v != 0) l.dat[7] = fmt(rc / v, "#,##0.00;-#,##0.00; ");
    l.dat[8] = fmt(full, quantity);
    l.dat[9] = fmt(half, quantity);
    l.dat[10] = fmt(full + half, quantity);
    if (v != 0) l.dat[11] = fmt((full + half) / v, "#,##0.00;-#,##0.00; ");
    lines.push_back(std::move(l));
  }
  if (!lines.empty()) lines.back().elementLast = true;
  return true;
}

void StructurePcRatioReport::reportStart(core::ReportRun&) {
  // Has to come before nextDivision: on a second run the stream is already used up and must be
  // opened again.
  made_.restart(job_->project);
  nextDivision();
  counters_.start();
  division_ = line_ = 0;
  headingDue_ = false;
}

void StructurePcRatioReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || division_ >= divisions_.size()) return;
  print::Set_Header(run, state, reportName(), counters_.shown(state));
  run.text("PH_fld区分_分類").text = divisions_[division_].caption;
}

void StructurePcRatioReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || division_ >= divisions_.size()) return;
  const Division& d = divisions_[division_];
  const Line& l = d.lines[line_];
  for (int k = 2; k <= 11; ++k) run.text("DT_fldDat" + std::to_string(k)).text = l.dat[static_cast<std::size_t>(k)];
  if (l.elementFirst || headingDue_) {
    run.text("DT_fldDat1").text = l.element;
    headingDue_ = false;
  }
  auto& bottom = run.line("DT_LH_Bttm");
  bottom.visible = l.elementLast;  // a rule closes every element
  ++counters_.lineNo;
  // lineNo already counts this line, so the 36th ends the page. Its bottom rule then shows even in
  // the middle of an element, and the element's name is repeated on the next line.
  if (counters_.lineNo >= kLinesPerPage) {
    bottom.visible = true;
    section.newPage = core::kNewPageAfter;
    headingDue_ = true;
  }
  run.placeLine();
  if (++line_ < d.lines.size()) return;
  line_ = 0;
  // nextDivision empties divisions_, so d and l dangle after the call below and must not be read
  // there.
  headingDue_ = true;
  // every division on a new page, made as it begins
  nextMadeGroup(section, counters_, [this] { return nextDivision(); });
}

}  // namespace estimator::output::reports
