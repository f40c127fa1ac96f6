/*
 * Prints two beam item tables, rebar stands and SRC hairpin bars, from one layout template and one
 * paging routine. prepare() opens the item's query, reportStart() rewinds it and fills the first
 * page, and pull() turns the following rows into a page of slots that show() writes to the
 * controls. The row stream, the sums and the last floor shown carry over between pulls, so a
 * division can continue on the next page. reportStart() must reset them together.
 */
#include "estimator/output/reports/beam_item_total.h"

#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The two tables share their page, the floor and mark columns and the rules; the columns after the
// mark are the item's.
std::string itemLayout(const char* title, const char* what, const char* captions, const char* fields) {
  // The position of the two inserted parts decides their section: captions come before "section
  // Detail" and belong to the page header, fields come after it. Each must end with a newline. The
  // frame is fixed at 7600, so an item's columns have to fill 3000 to 7600 exactly, as 1500 + 1600
  // + 1500 or 2600 + 2000 do.
  return std::string("# ") + title + ": per division the " + what +
         " floor by floor and mark by mark\n"
         "layout " + title +
         "\n"
         "paper A4 landscape\nwidth 15421\nlines 37\n"
         "margin bottom 907\nmargin left 1134\nmargin right 283\nmargin top 283\n" +
         pageHeaderSection(1120) +
         "text PH_fld躯体区分 30 480 7000 225 size=9\n"
         "line Line4 0 800 7600 800 style=solid weight=1\n"
         "line Line5 0 1100 7600 1100 style=solid weight=1\n"
         "line Line1 0 800 0 1100 style=solid weight=1\n"
         "line Line6 7600 800 7600 1100 style=solid weight=1\n"
         "text Label1 0 850 1000 220 size=9 align=center text=階\n"
         "text Label3 1000 850 2000 220 size=9 align=center text=記号\n" +
         captions +
         "section Detail 226\n"
         "text DT_fld階 40 10 920 206 size=9 align=center\n"
         "text DT_fld記号 1040 10 1920 206 size=9\n" +
         fields +
         "line Line_Left 0 0 0 226 style=solid weight=1\n"
         "line Line_Right 7600 0 7600 226 style=solid weight=1\n"
         "line DT_LH_Bttm 0 224 7600 224 style=solid weight=1 hidden\n" +
         pageFooterSection();
}

const std::string& trestleText() {
  // Built on the first call and kept in a static, which is what lets trestleTotalLayout() hand out
  // a pointer into it.
  static const std::string text = itemLayout("鉄筋架台集計表", "rebar stands",
                                             "text Label11 3000 850 1500 220 size=9 align=center text=梁巾\n"
                                             "text Label10 4500 850 1600 220 size=9 align=center text=梁成\n"
                                             "text Label9 6100 850 1500 220 size=9 align=center text=個数\n",
                                             "text DT_fld梁巾 3040 10 1300 206 size=9 align=right\n"
                                             "text DT_fld梁成 4540 10 1400 206 size=9 align=right\n"
                                             "text DT_fld個数 6140 10 1300 206 size=9 align=right\n");
  return text;
}

// This layout has no 梁巾 control, so show() must not write one for this item.
const std::string& hairpinText() {
  static const std::string text = itemLayout("ＳＲＣかんざし筋集計表", "SRC hairpin bars",
                                             "text Label10 3000 850 2600 220 size=9 align=center text=梁成\n"
                                             "text Label9 5600 850 2000 220 size=9 align=center text=個数\n",
                                             "text DT_fld梁成 3040 10 2400 206 size=9 align=right\n"
                                             "text DT_fld個数 5640 10 1800 206 size=9 align=right\n");
  return text;
}

}  // namespace

const char* trestleTotalLayout() { return trestleText().c_str(); }
const char* hairpinTotalLayout() { return hairpinText().c_str(); }

BeamItemTotalReport::BeamItemTotalReport(Item item)
    : SlotPagesReport(item == Item::Trestle ? "鉄筋架台集計表" : "ＳＲＣかんざし筋集計表", item == Item::Trestle ? trestleText() : hairpinText()),
      item_(item) {}

bool BeamItemTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  const auto settings = querySettings(job.state.settings);
  const bool toRange = settings.divisionRange == 1;  // a reversed range prints none
  return rows_.open(job.project, item_ == Item::Trestle ? queries::SQL_TrestleTotal(settings, std::nullopt, toRange)
                                                        : queries::SQL_HairpinTotal(settings, std::nullopt, toRange));
}

// The query is restarted and the sums and last floor are cleared before pull(), because pull()
// continues from whatever state it finds. The sums have two levels: 0 for the division, 1 for the
// floor.
void BeamItemTotalReport::reportStart(core::ReportRun& run) {
  SlotPagesReport::reportStart(run);
  rows_.restart(job_->project);
  sums_ = GroupSums<>(2);
  lastFloor_.clear();
  blocks_.clear();
  pull();
}

// Fills one page and returns false once no row is left. A page ends when its data lines are used
// up or its division closes, so two divisions never share a page.
bool BeamItemTotalReport::pull() {
  blocks_.clear();
  if (!rows_.atRow()) return false;
  queries::RowStream& rows = *rows_;
  const auto code = [](const platform::db::Rows::Row& r, const char* column) { return static_cast<int>(NullToVal(r[column])); };
  Block& page = pulledPage(rows.row());
  std::size_t line = 0;
  bool floorShown = false;  // the floor shows again at the top of a page
  // Writes at the current line without moving it; the caller advances. The label goes into the 梁成
  // column, and floor and mark are not set.
  const auto total = [&](const char* label, std::size_t level) {
    Slot& s = page.slots[line];
    s.used = true;
    s.depth = label;
    s.count = plainNumber(sums_.take(level));
  };
  // a data line a row, the page's first kDataLines lines; the totals closing a row's groups after it
  while (line < kDataLines && rows.atRow()) {
    const auto row = rows.row();
    // Copied before advance(), since the group check below compares them with the row that
    // follows.
    const int division = code(row, "躯体区分コード"), floorCode = code(row, "階コード");
    Slot& s = page.slots[line++];
    s.used = true;
    const std::string floor = NullToStr(row["階垂直"]);
    if (!floorShown || floor != lastFloor_) {
      s.floor = floor;
      lastFloor_ = floor;
      floorShown = true;
    }
    s.mark = storedMarkLabel(job_->names, code(row, "部位コード"), NullToStr(row["記号"]));
    if (item_ == Item::Trestle) s.width = plainNumber(NullToVal(row["梁巾"]));
    s.depth = plainNumber(NullToVal(row["梁成"]));
    const double count = NullToVal(row["個数"]);
    s.count = plainNumber(count);
    sums_.add(count);
    rows.advance();
    // the outer levels whose group goes on with the next row
    std::size_t kept = 0;
    // 0 means the division changes or the rows have ended, 1 that only the floor changes, 2 that
    // both go on. Treating the end of the rows as 0 is what prints the last floor and division
    // totals.
    if (rows.atRow()) kept = code(rows.row(), "躯体区分コード") != division ? 0 : code(rows.row(), "階コード") != floorCode ? 1 : 2;
    // A closing division also closes its floor, so the floor total comes first and takes its own
    // line, leaving the next one for the division total.
    if (kept <= 1) total("( 計 )", 1), line += 1;
    if (kept == 0) {
      total("( 合計 )", 0);
      lastFloor_.clear();  // the next division shows its first floor
      endDivision();
      break;
    }
  }
  return true;
}

// Writes each control for every slot, blanks included, so nothing remains from the line before. On
// a total line the 梁成 control shows the label.
void BeamItemTotalReport::show(core::ReportRun& run, const Slot& s) {
  run.text("DT_fld階").text = s.floor;
  run.text("DT_fld記号").text = s.mark;
  if (item_ == Item::Trestle) run.text("DT_fld梁巾").text = s.width;
  run.text("DT_fld梁成").text = s.depth;
  run.text("DT_fld個数").text = s.count;
}

}  // namespace estimator::output::reports
