/*
 * Prints two forms of one ratio table, by storey group or by floor within the group, from the same
 * code. RatioDivisions reads the row stream and makes one division's lines, with their subtotals
 * and the rules wanted above them; it knows nothing of pages. The report asks for the first
 * division in reportStart and for the next one when detail has placed the last line of the current
 * one. What depends on the place on the page, such as repeated headings and rules dropped at a
 * page top, is settled in detail.
 */
#include "estimator/output/reports/structure_ratio.h"

#include <cmath>
#include <string>
#include <string_view>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/ratio_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_steps.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The two forms are one table: the page, the ratio and quantity columns and the footer are the
// same; the overall form leads with the storey group and the element, the by-floor form with the
// storey group, the floor and the element.
std::string ratioLayout(std::string_view head, int headerHeight, std::string_view leadCaptions, std::string_view leadFields) {
  std::string text(head);
  text.append(R"(paper A4 landscape
width 15703
lines 36
margin bottom 877
margin left 1134
margin right 1
margin top 283
)");
  text.append(ratioHeaderSection(headerHeight));
  text.append(R"(text PH_fld区分_分類 0 646 6928 225 size=9
line PH_LH_Top 0 850 14961 850 style=solid weight=1
line PH_LH_Bttm 0 1342 14961 1342 style=solid weight=1
line Line1 0 850 0 1342 style=solid weight=1
line Line2 6561 850 6561 1342 style=solid weight=1
line Line3 9071 850 9071 1342 style=solid weight=1
line Line4 14961 850 14961 1342 style=solid weight=1
)");
  // Order matters in this text: the lead captions come before the "section Detail" line and so
  // belong to the page header, while the lead fields come after it and belong to the detail line.
  text.append(leadCaptions);
  text.append(R"(text Label3a 2693 921 1205 200 size=9 align=center text=ｺﾝｸﾘｰﾄ
text Label3b 2693 1134 1205 200 size=9 align=center text=100*m3/㎡
text Label4a 3969 921 1200 200 size=9 align=center text=型枠
text Label4b 3969 1134 1200 200 size=9 align=center text=㎡/㎡
text Label5a 5215 921 1134 200 size=9 align=center text=鉄筋
text Label5b 5215 1134 1134 200 size=9 align=center text=t/㎡
text Label6a 6591 921 992 200 size=9 align=center text=型枠ｺﾝ
text Label6b 6591 1134 992 200 size=9 align=center text=㎡/m3
text Label7a 7624 921 1134 200 size=9 align=center text=鉄筋ｺﾝ
text Label7b 7624 1134 1134 200 size=9 align=center text=t/m3
text Label8 9213 921 5600 200 size=9 align=center text=＜ 数  量 ＞
text Label8b 9213 1134 1204 200 size=9 align=center text=ｺﾝｸﾘｰﾄ m3
text Label9b 10467 1134 1205 200 size=9 align=center text=型枠 ㎡
text Label10b 11780 1134 1334 200 size=9 align=center text=鉄筋 t
text Label11b 13169 1134 1346 200 size=9 align=center text=対象面積 ㎡
section Detail 225
)");
  text.append(leadFields);
  return text.append(R"(text DT_fldDat3 2693 10 1205 205 size=9 align=right
text DT_fldDat4 3969 10 1200 205 size=9 align=right
text DT_fldDat5 5215 10 1134 205 size=9 align=right
text DT_fldDat6 6591 10 942 205 size=9 align=right
text DT_fldDat7 7624 10 1134 205 size=9 align=right
text DT_fldDat8 9213 10 1204 205 size=9 align=right
text DT_fldDat9 10467 10 1205 205 size=9 align=right
text DT_fldDat10 11780 10 1334 205 size=9 align=right
text DT_fldDat11 13169 10 1346 205 size=9 align=right
line DT_LV1 0 0 0 225 style=solid weight=1
line DT_LV2 6561 0 6561 225 style=solid weight=1
line DT_LV3 9071 0 9071 225 style=solid weight=1
line DT_LV4 14961 0 14961 225 style=solid weight=1
line DT_LH_Mdl 0 0 14961 0 style=solid weight=1 hidden
line DT_LH_Bttm 0 224 14961 224 style=solid weight=1 hidden
)").append(pageFooterSection(480));
}

const std::string& overallLayout() {
  static const std::string text = ratioLayout(
      "# 総合構造比率表(総合): the elements of each storey group, ratios and quantities across\n"
      "layout 総合構造比率表(総合)\n",
      1345,
      "text Label1 0 1134 1121 200 size=9 align=center text=層名\n"
      "text Label2 1063 1134 1609 200 size=9 align=center text=部位\n",
      "text DT_fldDat1 30 10 1030 205 size=9\n"
      "text DT_fldDat2 1063 10 1609 205 size=9\n");
  return text;
}

// The floor has field 12, out of sequence, so that the ratio and quantity cells keep the numbers 3
// to 11 in both forms and share one layout text and one filling function.
const std::string& byFloorLayout() {
  static const std::string text = ratioLayout(
      "# 総合構造比率表(階別): the elements of each storey group floor by floor, ratios and quantities across\n"
      "layout 総合構造比率表(階別)\n",
      1350,
      "text Label1 0 1134 921 200 size=9 align=center text=層名\n"
      "text Label12 850 1134 605 200 size=9 align=center text=階\n"
      "text Label2 1563 1134 1209 200 size=9 align=center text=部位\n",
      "text DT_fldDat1 0 10 921 205 size=9\n"
      "text DT_fldDat12 850 10 605 205 size=9\n"
      "text DT_fldDat2 1563 10 1209 205 size=9\n");
  return text;
}

constexpr const char* kTwo = "#,##0.00;-#,##0.00; ";
constexpr const char* kThree = "#,##0.000;-#,##0.000; ";

// 土間 and 外構 show their quantities only.
bool quantitiesOnly(int group) { return group == 5 || group == 6; }

// Running totals of one block, from which its "(計)" line is made.
struct Sums {
  double concrete = 0, formwork = 0, rebar = 0, area = 0;
  void add(double c, double k, double t, double a) {
    concrete += c;
    formwork += k;
    rebar += t;
    // The area is not summed: the value of largest magnitude is kept, with its sign. Rows with
    // 200, 200 and 0 give 200, where a sum would count the same floor area twice.
    if (std::fabs(a) > std::fabs(area)) area = a;  // the group's common area
  }
};

// The ratio and quantity cells of a data row or a subtotal; a divisor of exactly 0 leaves its
// ratios empty.
void cells(RatioLine& l, double c, double k, double t, double a, bool ratios, bool area, bool threeDecimals) {
  // With c 50, k 300, t 5 and a 200 the ratios are 25.00 (100 * 50 / 200), 1.50, 0.025, 6.00 and
  // 0.100. The two divisors are tested apart, so a row without concrete still shows its ratios to
  // the floor area.
  if (ratios) {
    if (a != 0) {
      l.dat[3] = fmt(100 * c / a, kTwo);
      l.dat[4] = fmt(k / a, kTwo);
      l.dat[5] = fmt(t / a, kThree);
    }
    if (c != 0) {
      l.dat[6] = fmt(k / c, kTwo);
      l.dat[7] = fmt(t / c, kThree);
    }
  }
  l.dat[8] = fmt(c, kTwo);
  l.dat[9] = fmt(k, kTwo);
  // Only the rebar quantity follows the decimals setting; the rebar ratios above have three
  // decimals in either case.
  l.dat[10] = fmt(t, threeDecimals ? kThree : kTwo);
  if (area) l.dat[11] = fmt(a, kTwo);
}

}  // namespace

const char* structureRatioLayout() { return overallLayout().c_str(); }
const char* structureFloorRatioLayout() { return byFloorLayout().c_str(); }

// The base class is constructed before by_, so the layout has to be chosen from the parameter by
// and not from the member.
StructureRatioReport::StructureRatioReport(By by)
    : BuilderBase(core::parseLayout(by == By::Overall ? overallLayout() : byFloorLayout(),
                                    by == By::Overall ? "総合構造比率表(総合)" : "総合構造比率表(階別)")),
      by_(by),
      name_(by == By::Overall ? "総合構造比率表(総合)" : "総合構造比率表(階別)") {}

bool StructureRatioReport::prepare(print::PrintJob& job) {
  job_ = &job;
  divisions_.clear();
  auto& db = job.project;
  return made_.open(db, querySettings(job.state.settings), by_ == By::Floor, job.state.divisionCount, rebarDecimals(db) == 1);
}

// The next division's lines, alone in divisions_; false when no row is left.
bool StructureRatioReport::nextDivision() {
  divisions_.clear();
  Division d;
  if (!made_.next(d)) return false;
  divisions_.push_back(std::move(d));
  return true;
}

// byFloor picks the query and is kept for next, which reads the floor columns only in that form;
// the two must agree.
bool RatioDivisions::open(platform::db::Connection& project, const queries::PrintSettings& settings, bool byFloor,
                          int divisionCount, bool threeDecimals) {
  byFloor_ = byFloor;
  divisionCount_ = divisionCount;
  threeDecimals_ = threeDecimals;
  return rows_.open(project, byFloor ? queries::SQL_StructureFloorRatio(settings) : queries::SQL_StructureRatio(settings));
}

// Three nested loops over one stream: storey groups, blocks within a group, rows within a block.
// Only the innermost advances, and each outer loop tests the row it stopped on. The rows must
// therefore come sorted by division, group and, in the by-floor form, floor; a code that came back
// later would open a second block with its own subtotal.
bool RatioDivisions::next(RatioDivision& d) {
  using Line = RatioLine;
  using Rule = RatioRule;
  d = RatioDivision{};
  if (!rows_.atRow()) return false;
  const bool threeDecimals = threeDecimals_;
  const bool byFloor = byFloor_;
  // Reads the row the stream stands on at the time of the call. The loops test atRow first because
  // it lets the stream go once the rows are used up, and there is then nothing to read.
  const auto num = [&](const char* c) { return static_cast<int>(NullToVal(rows_->row()[c])); };
  const int division = num("躯体区分コード");
  d.caption = queries::Kbn_Title(NullToStr(rows_->row()["躯体区分名称"]), -1, divisionCount_);
  bool firstBlock = true;
  while (rows_.atRow() && num("躯体区分コード") == division) {
    const int group = num("層コード");
    const std::string groupName = NullToStr(rows_->row()["層"]);
    bool firstFloor = true;
    while (rows_.atRow() && num("躯体区分コード") == division && num("層コード") == group) {
      // one block: the whole group, or one floor of it
      const int floorCode = byFloor ? num("階コード") : 0;
      const std::string floorName = byFloor ? NullToStr(rows_->row()["階垂直"]) : "";
      Sums sums;
      bool first = true;
      // Division and group are tested again along with the floor, since the next group may begin
      // with the same floor code and must not run into this block.
      while (rows_.atRow() && num("躯体区分コード") == division && num("層コード") == group && (!byFloor || num("階コード") == floorCode)) {
        const auto row = rows_->row();
        Line l;
        l.group = groupName;
        l.floor = floorName;
        l.blockFirst = first;
        l.quantitiesOnly = quantitiesOnly(group);
        const double c = queries::money(row["コンクリート数量"]).toDouble(), k = queries::money(row["型枠数量"]).toDouble(),
                     t = queries::money(row["鉄筋数量"]).toDouble(), a = queries::money(row["対象面積"]).toDouble();
        if (!quantitiesOnly(group)) l.dat[2] = NullToStr(row["部位名称"]);
        cells(l, c, k, t, a, !quantitiesOnly(group), !quantitiesOnly(group), threeDecimals);
        sums.add(c, k, t, a);
        // In the by-floor form a dotted rule parts each block from the one before; the division's
        // first block has none, as the page header's rule is right above it.
        if (byFloor && first && !firstBlock) {
          l.above = Rule::Dotted;
          l.aboveUnlessFirstOnPage = true;
        }
        first = false;
        firstBlock = false;
        rows_->advance();
        d.lines.push_back(std::move(l));
      }
      if (quantitiesOnly(group)) {
        // a rule above the single line of 土間 and 外構
        Line& l = d.lines.back();
        // Replaces the dotted rule that the row loop may have set. In the by-floor form the
        // group's first floor gets a solid rule and its later floors dotted ones.
        l.above = !byFloor || firstFloor ? Rule::Solid : Rule::Dotted;
        l.aboveUnlessFirstOnPage = byFloor;
      } else {
        Line sub;
        sub.kind = Line::Kind::Subtotal;
        sub.dat[2] = "(計)";
        // Ratios are worked out anew from the sums, not added up from the rows: concrete of 50 and
        // 30 over a common area of 200 gives 100 * 80 / 200 = 40.00.
        cells(sub, sums.concrete, sums.formwork, sums.rebar, sums.area, true, true, threeDecimals);
        d.lines.push_back(std::move(sub));
        // The overall form sets a blank line after the subtotal of group 4, ahead of the groups
        // that show quantities only. The values are positional and must follow the member order of
        // RatioLine.
        if (!byFloor && group == 4) d.lines.push_back(Line{Line::Kind::Blank, {}, "", "", false, Rule::None, false, false, false});
      }
      firstFloor = false;
    }
  }
  // There is at least one line here, since a row was present on entry. When group 4 comes last in
  // the overall form, it is the blank line that carries the closing rule.
  d.lines.back().divisionEnd = true;
  return true;
}

void StructureRatioReport::reportStart(core::ReportRun&) {
  // Starts the rows over for a repeated run, so it must precede nextDivision.
  made_.restart(job_->project);
  nextDivision();
  counters_.start();
  division_ = line_ = 0;
  headingDue_ = false;
}

void StructureRatioReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || division_ >= divisions_.size()) return;
  print::Set_Header(run, state, name_, counters_.shown(state));
  run.text("PH_fld区分_分類").text = divisions_[division_].caption;
}

void StructureRatioReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || division_ >= divisions_.size()) return;
  auto& mid = run.line("DT_LH_Mdl");
  auto& bottom = run.line("DT_LH_Bttm");
  // The visibility of the rules outlasts a call, so both are put back before this line's own are
  // chosen.
  mid.visible = bottom.visible = false;
  const Division& d = divisions_[division_];
  const Line& l = d.lines[line_];
  const int maxField = by_ == By::Floor ? 12 : 11;
  // The overall layout has no field 12. Cells 1 and 12 are never filled by RatioDivisions, so this
  // loop blanks them and the heading below writes them where due.
  for (int k = 1; k <= maxField; ++k) run.text("DT_fldDat" + std::to_string(k)).text = l.dat[static_cast<std::size_t>(k)];
  const bool headingWasDue = headingDue_;
  // A subtotal or blank line at a page top leaves headingDue_ set, so the group and floor names
  // wait for the next data line.
  if (l.kind == Line::Kind::Data && (l.blockFirst || headingDue_)) {
    run.text("DT_fldDat1").text = l.group;
    if (by_ == By::Floor) run.text("DT_fldDat12").text = l.floor;
    headingDue_ = false;
  }
  ++counters_.lineNo;
  // The test is "greater than", with this line already counted, so a page ends after its 37th
  // line.
  const bool full = counters_.lineNo > kLinesPerPage;
  const bool firstOnPage = counters_.lineNo == 1;
  if (full) {
    bottom.visible = true;
    bottom.style = core::LineStyle::Solid;
    section.newPage = core::kNewPageAfter;
    headingDue_ = true;
  }
  if (l.kind == Line::Kind::Subtotal) {
    mid.visible = !firstOnPage;
    mid.style = core::LineStyle::Dotted;
    // On a full page the bottom rule is already solid and must not be turned back to dotted.
    if (by_ == By::Overall && !full) {
      bottom.visible = true;
      bottom.style = core::LineStyle::Dotted;
    }
  } else if (l.above != Rule::None &&
             // a floor block is not ruled off where a page break has just named its group and floor
             !(l.aboveUnlessFirstOnPage && (l.quantitiesOnly ? firstOnPage : headingWasDue))) {
    // A conditional rule is dropped for a quantities-only line when it is first on the page, and
    // for other blocks when the heading was still due. The second test also covers a block that
    // begins right below a subtotal carried over to the page top.
    mid.visible = true;
    mid.style = l.above == Rule::Solid ? core::LineStyle::Solid : core::LineStyle::Dotted;
  }
  // Comes last so that the division's closing rule is solid even where the line is a subtotal with
  // a dotted one.
  if (l.divisionEnd) {
    bottom.visible = true;
    bottom.style = core::LineStyle::Solid;
  }
  run.placeLine();
  if (++line_ < d.lines.size()) return;
  // The call below replaces the contents of divisions_; d and l are no longer valid after it.
  line_ = 0;
  // every division on a new page, made as it begins
  nextMadeGroup(section, counters_, [this] { return nextDivision(); });
}

}  // namespace estimator::output::reports
