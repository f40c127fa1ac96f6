/*
 * Totals wall slit lengths per structure division in a matrix with floors down and columns by
 * direction, wall thickness and slit thickness. prepare does all the querying, adding and paging:
 * it fills matrices_ and cuts each into entries of pages_, a band of lines by a run of columns.
 * pageHeader and detail calculate no totals; they read the entry at page_ and place its captions
 * and figures. detail puts out one line per call, advancing line_ and, at the end of a page,
 * moving to the next entry. The positions set at run time rely on the column step of 1276 in the
 * layout text.
 */
#include "estimator/output/reports/wall_slit_total.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The layout text, built once; the columns across repeat at a fixed step.
const std::string& wallSlitTotalText() {
  // The first value column starts at 2240 and each is 1276 wide, so ten reach 2240 + 12760 =
  // 15000, the right end of the full-width rules. pageHeader and detail repeat these numbers, so a
  // change of step, column count or header height must be made there too.
  static const std::string text = R"(# 壁スリット集計表: floors down, slit columns by direction, wall and slit thickness across
layout 壁スリット集計表
paper A4 landscape
width 15421
lines 35
margin bottom 907
margin left 1134
margin right 283
margin top 283
)" +
    pageHeaderSection(1800) +
    R"(text PH_fld躯体区分 30 450 8000 225 size=9
line PH_LH_Top 0 735 15000 735 style=solid weight=1
line PH_LH_midle 2240 1085 15000 1085 style=solid weight=1
line PH_LH_midleL 964 1435 15000 1435 style=solid weight=1
line PH_LH_Bttm 0 1785 15000 1785 style=solid weight=1
line Line1 0 735 0 1785 style=solid weight=1
line Line4 964 735 964 1785 style=solid weight=1
line Line3 2240 735 2240 1785 style=solid weight=1
text Label2 30 1150 904 225 size=9 align=center text=階
text Label1 994 1170 1216 225 size=9 align=center text=壁厚
text Label3 994 1520 1216 225 size=9 align=center text=スリット厚
text PH_fldV 2255 810 1200 225 size=9 align=center text=垂　直
text PH_fldH 3531 810 1200 225 size=9 align=center text=水　平
)" +
    repeatColumns(R"(text PH_fldNm{n} {+2255} 1170 1200 225 size=9 align=center
text PH_fldNmS{n} {+2255} 1520 1200 225 size=9 align=center
line PH_LV{n} {+3516} 1435 {+3516} 1785 style=solid weight=1
)", 10, 1276) +
    R"(section Detail 454
text DT_fld階見出し 270 30 360 200 size=9 align=center
text DT_fld計見出し 140 30 720 200 size=9
line DT_LVLeft 0 0 0 454 style=solid weight=1
line DT_LV000 964 0 964 454 style=solid weight=1
line DT_LV0 2240 0 2240 454 style=solid weight=1
)" +
    repeatColumns(R"(text DT_fldDat{n} {+2255} 30 1200 200 size=9 align=right
line DT_LV{n} {+3516} 0 {+3516} 454 style=solid weight=1
)", 10, 1276) +
    R"(line DT_LH_Bttm 0 452 15000 452 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text;
}

// A column value as text: numbers without a needless decimal point.
std::string textOf(const platform::db::Value& v) {
  // The result serves as a key as well as a caption: prepare matches floors, walls and slits from
  // separate queries by this text. Whole numbers within 1e-9 lose their decimals, so 150.0 gives
  // "150" and 12.5 gives "12.5".
  if (const double* d = std::get_if<double>(&v)) {
    char buf[64];
    if (std::fabs(*d - std::round(*d)) < 1e-9)
      std::snprintf(buf, sizeof buf, "%.0f", *d);
    else
      std::snprintf(buf, sizeof buf, "%.10g", *d);
    return buf;
  }
  return NullToStr(v);
}


}  // namespace

// The pointer stays valid because the string is a function-local static.
const char* wallSlitTotalLayout() { return wallSlitTotalText().c_str(); }

WallSlitTotalReport::WallSlitTotalReport() : BuilderBase(core::parseLayout(wallSlitTotalText(), "壁スリット集計表")) {}

// Works division by division: the floor query gives the lines, the wall query the groups and the
// slit query the amounts. A division without slits gets no matrix and no page, and the result is
// false if no division has any.
bool WallSlitTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  matrices_.clear();
  pages_.clear();
  auto& db = job.project;
  const auto settings = querySettings(job.state.settings);
  for (const Division& d : loadDivisions(db, job.state.settings)) {
    const queries::DivisionFilter filter = queries::ReportFilter{d.code, queries::kPcTotal};
    const auto slits = queries::open(db, queries::SQL_WallSlitTotal("壁スリット集計表", settings, filter));
    if (slits.empty()) continue;
    const auto floorRows = queries::open(db, queries::SQL_WallSlitTotal("階情報", settings, filter));
    const auto wallRows = queries::open(db, queries::SQL_WallSlitTotal("壁厚情報", settings, filter));
    Matrix m;
    m.caption = queries::Kbn_Title(trimmed(d.name), -1, job.state.divisionCount);
    m.unnamed = d.nameNull;
    // Runs parallel to m.floors, so a position found here is also the row index in m.cells.
    std::vector<std::string> floorCodes;
    for (const auto f : floorRows) {
      floorCodes.push_back(textOf(f["階コード"]));
      const std::string v = trimmed(NullToStr(f["階垂直"])), h = trimmed(NullToStr(f["階水平"]));
      m.floors.push_back(!v.empty() ? NullToStr(f["階垂直"]) : !h.empty() ? NullToStr(f["階水平"]) : "**");
    }
    // A group is a direction with a wall thickness, and the query's order becomes the order across
    // the sheet.
    for (const auto w : wallRows) m.groups.push_back({NullToVal(w["垂直水平"]) == 0, textOf(w["壁厚"]), 0, 0});
    // Only the rows are made here; their width is set once the columns are known.
    m.cells.assign(m.floors.size(), {});
    // Columns per group in the order their slit thickness is first met; the groups keep their order.
    std::vector<std::vector<std::size_t>> groupColumns(m.groups.size());
    struct Pending {
      std::size_t group;
      std::string slit;
      std::size_t floor;
      double amount;
    };
    // Amounts wait here because the columns are known only after every slit row has been read.
    std::vector<Pending> pending;
    for (const auto s : slits) {
      const auto fi = std::find(floorCodes.begin(), floorCodes.end(), textOf(s["階コード"]));
      // A row whose floor or wall group is not in the lists is left out of the cells and of all
      // totals.
      if (fi == floorCodes.end()) continue;
      const bool vertical = NullToVal(s["垂直水平"]) == 0;
      const std::string wall = textOf(s["壁厚"]);
      const auto gi = std::find_if(m.groups.begin(), m.groups.end(), [&](const Group& g) { return g.vertical == vertical && g.wall == wall; });
      if (gi == m.groups.end()) continue;
      pending.push_back({static_cast<std::size_t>(gi - m.groups.begin()), textOf(s["スリット厚"]),
                         static_cast<std::size_t>(fi - floorCodes.begin()), queries::money(s["長さ"]).toDouble() * NullToVal(s["個所"])});
    }
    std::vector<std::pair<std::size_t, std::string>> order;  // (group, slit) in the order met, per group
    for (const Pending& p : pending)
      if (std::find(order.begin(), order.end(), std::pair{p.group, p.slit}) == order.end()) order.emplace_back(p.group, p.slit);
    // Stability keeps the slits of a group in the order met. Pairs met as (1,20), (0,25), (1,15),
    // (0,20) become (0,25), (0,20), (1,20), (1,15), so a group's columns stand side by side.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [g, slit] : order) {
      // Taken before the push, the size is the new column's index. Later columns of the group
      // overwrite it, which leaves the last one.
      m.groups[g].lastColumn = m.columns.size();
      m.columns.push_back({g, slit, 0});
    }
    for (auto& row : m.cells) row.assign(m.columns.size(), 0.0);
    for (const Pending& p : pending) {
      // The search always succeeds, since the columns were made from these same entries. Rows with
      // equal floor, group and slit add up in one cell.
      const auto ci = std::find_if(m.columns.begin(), m.columns.end(), [&](const Column& c) { return c.group == p.group && c.slit == p.slit; });
      const auto c = static_cast<std::size_t>(ci - m.columns.begin());
      m.cells[p.floor][c] += p.amount;
      m.columns[c].total += p.amount;
      m.groups[p.group].total += p.amount;
    }
    for (const Group& g : m.groups) (g.vertical ? m.vertical : m.horizontal) += g.total;
    for (std::size_t f = 0; f < m.floors.size(); ++f) m.lines.push_back({LineKind::Floor, f});
    m.lines.push_back({LineKind::Columns, 0});
    m.lines.push_back({LineKind::Groups, 0});
    m.lines.push_back({LineKind::Directions, 0});
    // Bands of lines: a floor takes one unit, 小計 and 中計 two each, 合計 needs two free.
    const std::size_t index = matrices_.size();
    // Rounds up: at ten columns a page, 23 columns need (23 + 9) / 10 = 3 pages. The minimum of
    // one still gives a page when every slit row was left out.
    const std::size_t columnPages = std::max<std::size_t>(1, (m.columns.size() + kColumnsPerPage - 1) / kColumnsPerPage);
    std::size_t first = 0;
    int units = 0;
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
      const LineKind k = m.lines[i].kind;
      units += k == LineKind::Floor ? 1 : k == LineKind::Directions ? 0 : 2;
      // The band closes when the next line would not fit, so a subtotal is not split from its
      // space. The closing 合計 adds nothing to the count, which does no harm as it is the last
      // line.
      bool ends = i + 1 >= m.lines.size();
      if (!ends) {
        const LineKind next = m.lines[i + 1].kind;
        ends = units + (next == LineKind::Floor ? 1 : 2) > kUnitsPerPage;
      }
      if (!ends) continue;
      // All column pages of a band come before the next band. With 23 columns they hold 10, 10 and
      // 3.
      for (std::size_t cp = 0; cp < columnPages; ++cp) {
        const std::size_t firstColumn = cp * kColumnsPerPage;
        pages_.push_back({index, first, i + 1 - first, firstColumn, std::min<std::size_t>(kColumnsPerPage, m.columns.size() - firstColumn)});
      }
      first = i + 1;
      units = 0;
    }
    // The pages recorded the index before this push, so it must be the only one for the division.
    matrices_.push_back(std::move(m));
  }
  return !pages_.empty();
}

// Only the counters and positions are reset; the matrices and pages from prepare are used again.
void WallSlitTotalReport::reportStart(core::ReportRun&) {
  counters_.start();
  page_ = line_ = 0;
}

void WallSlitTotalReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || page_ >= pages_.size()) return;
  print::Set_Header(run, state, "壁スリット集計表", counters_.shown(state));
  const PageAt& at = pages_[page_];
  const Matrix& m = matrices_[at.matrix];
  run.text("PH_fld躯体区分").text = m.caption;
  int verticals = 0, horizontals = 0;
  std::size_t lastVertical = 0, lastHorizontal = 0;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(kColumnsPerPage); ++k) {
    const std::string n = std::to_string(k);
    // Each column is set back to its default on every page, because the previous page may have
    // raised its rule or hidden it. From 1435 the rule divides only the slit thickness row.
    auto& rule = run.line("PH_LV" + n);
    run.text("PH_fldNm" + n).text.clear();
    run.text("PH_fldNmS" + n).text.clear();
    rule.visible = k <= at.columnCount;
    rule.y1 = 1435;
    run.line("DT_LV" + n).visible = k <= at.columnCount;
    if (k > at.columnCount) continue;
    const std::size_t c = at.firstColumn + k - 1;
    const Column& col = m.columns[c];
    const Group& g = m.groups[col.group];
    run.text("PH_fldNmS" + n).text = col.slit == "0" ? " " : col.slit;
    if (g.vertical) {
      ++verticals;
      lastVertical = k;
    } else {
      ++horizontals;
      lastHorizontal = k;
    }
    // The wall thickness centred over the group's columns on this page.
    if (g.lastColumn == c || k == at.columnCount) {
      int count = 0;
      for (std::size_t j = at.firstColumn; j <= c; ++j) count += m.columns[j].group == col.group;
      auto& caption = run.text("PH_fldNm" + n);
      caption.text = g.wall;
      caption.left = static_cast<int>(k) * 1276 + 979 - 638 * (count - 1);
      rule.y1 = 1085;
    }
  }
  // Runs after the loop, which would otherwise reset these rules. The ends of the vertical
  // columns, the horizontal columns and the table reach the top at 735; zero means the page has no
  // such column.
  for (std::size_t k : {lastVertical, lastHorizontal, at.columnCount})
    if (k > 0) run.line("PH_LV" + std::to_string(k)).y1 = 735;
  auto& v = run.text("PH_fldV");
  v.visible = verticals > 0;
  // Centred like the wall captions: three vertical columns give 2255 + 1276 = 3531. The horizontal
  // caption starts after the vertical ones, which relies on the vertical groups standing to the
  // left.
  v.left = 2255 + 638 * (verticals - 1);
  auto& h = run.text("PH_fldH");
  h.visible = horizontals > 0;
  h.left = verticals * 1276 + 2255 + 638 * (horizontals - 1);
  // The horizontal rules are cut to the columns present: four of them end at 5104 + 2240 = 7344.
  const int right = static_cast<int>(at.columnCount) * 1276 + 2240;
  for (const char* r : {"PH_LH_Top", "PH_LH_midle", "PH_LH_midleL", "PH_LH_Bttm"}) run.line(r).x2 = right;
}

void WallSlitTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  // Texts are emptied first because each kind of line fills only some of them, and a cancelled run
  // then leaves the line blank.
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || page_ >= pages_.size()) return;
  const PageAt& at = pages_[page_];
  const Matrix& m = matrices_[at.matrix];
  const Line& l = m.lines[at.firstLine + line_];
  const bool floorLine = l.kind == LineKind::Floor;
  // A floor line is half the height of a subtotal, in step with the one and two units counted in
  // prepare. The texts and vertical rules are moved to match on each call, since the same section
  // serves both kinds.
  const int height = floorLine ? 227 : 454;
  section.height() = height;
  for (const auto& t : section.section().texts) section.text(t.name).top = floorLine ? 30 : 160;
  for (const auto& ln : section.section().lines)
    if (ln.name.rfind("DT_LV", 0) == 0) section.line(ln.name).y2 = height;
  const int right = static_cast<int>(at.columnCount) * 1276 + 2240;
  auto& bottom = run.line("DT_LH_Bttm");
  bottom.y1 = bottom.y2 = height - 2;
  bottom.x2 = right;
  bottom.visible = !floorLine;
  const char* const kFormat = "0.00;-0.00; ";
  // Turns a position on the page, from 0, into a column of the whole matrix; the control names
  // count from 1.
  const auto column = [&](std::size_t k) { return at.firstColumn + k; };
  switch (l.kind) {
    case LineKind::Floor:
      run.text("DT_fld階見出し").text = m.floors[l.floor];
      for (std::size_t k = 0; k < at.columnCount; ++k)
        run.text("DT_fldDat" + std::to_string(k + 1)).text = fmt(m.cells[l.floor][column(k)], kFormat);
      break;
    case LineKind::Columns:
      run.text("DT_fld計見出し").text = "小　計";
      for (std::size_t k = 0; k < at.columnCount; ++k)
        run.text("DT_fldDat" + std::to_string(k + 1)).text = fmt(m.columns[column(k)].total, kFormat);
      break;
    case LineKind::Groups:
      run.text("DT_fld計見出し").text = "中　計";
      for (std::size_t k = 0; k < at.columnCount; ++k) {
        const Group& g = m.groups[m.columns[column(k)].group];
        // The total stands under the group's last column only, so a group spread over two pages
        // shows it once, on the second.
        if (g.lastColumn == column(k)) run.text("DT_fldDat" + std::to_string(k + 1)).text = fmt(g.total, kFormat);
      }
      break;
    case LineKind::Directions: {
      run.text("DT_fld計見出し").text = "合　計";
      // The column count stands for "none", as no position on a page reaches it. The scan covers
      // the whole matrix, so each direction's total appears only on the page holding that
      // direction's last column.
      std::size_t lastV = m.columns.size(), lastH = m.columns.size();
      for (std::size_t c = 0; c < m.columns.size(); ++c) (m.groups[m.columns[c].group].vertical ? lastV : lastH) = c;
      for (std::size_t k = 0; k < at.columnCount; ++k) {
        if (column(k) == lastV) run.text("DT_fldDat" + std::to_string(k + 1)).text = fmt(m.vertical, kFormat);
        if (column(k) == lastH) run.text("DT_fldDat" + std::to_string(k + 1)).text = fmt(m.horizontal, kFormat);
      }
      break;
    }
  }
  counters_.lineNo += floorLine ? 1 : l.kind == LineKind::Directions ? 0 : 2;
  // line_ now points to the following line, which the next test reads only while it is still on
  // this page. A floor line gets a bottom rule if it ends the page or stands directly above the
  // subtotals.
  const bool pageEnds = ++line_ >= at.lineCount;
  if (pageEnds && l.kind != LineKind::Directions) bottom.visible = true;
  if (!pageEnds && m.lines[at.firstLine + line_].kind != LineKind::Floor) bottom.visible = true;
  // The line is placed before page_ can change, as its texts belong to the current page.
  run.placeLine();
  if (!pageEnds) return;
  line_ = 0;
  nextGroup(section, counters_, page_, pages_.size());
}

}  // namespace estimator::output::reports
