#include "estimator/output/reports/beam_item_total.h"

#include <cmath>
#include <cstdio>

#include "estimator/output/queries/side_item_queries.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

#define VUDADI_BEAM_ITEM_HEAD(NAME, TITLE)                                       \
  "# " TITLE ": per division the " NAME " floor by floor and mark by mark\n"      \
  "layout " TITLE "\n"                                                            \
  "paper A4 landscape\nwidth 15421\nlines 37\n"                                   \
  "margin bottom 907\nmargin left 1134\nmargin right 283\nmargin top 283\n"       \
  "section PageHeader 1120\n"                                                     \
  "text ActHead 0 60 5600 330 size=12\n"                                          \
  "text ActTitle 5200 60 5600 300 size=10 align=center\n"                         \
  "text ActToday 10900 60 2500 300 size=9 align=right\n"                          \
  "text ActPage 13500 60 1900 300 size=9 align=right\n"                           \
  "text PH_fld躯体区分 30 480 7000 225 size=9\n"                                   \
  "line Line4 0 800 7600 800 style=solid weight=1\n"                              \
  "line Line5 0 1100 7600 1100 style=solid weight=1\n"                            \
  "line Line1 0 800 0 1100 style=solid weight=1\n"                                \
  "line Line6 7600 800 7600 1100 style=solid weight=1\n"                          \
  "text Label1 0 850 1000 220 size=9 align=center text=階\n"                      \
  "text Label3 1000 850 2000 220 size=9 align=center text=記号\n"

#define VUDADI_BEAM_ITEM_FOOT                                                      \
  "line Line_Left 0 0 0 226 style=solid weight=1\n"                               \
  "line Line_Right 7600 0 7600 226 style=solid weight=1\n"                        \
  "line DT_LH_Bttm 0 224 7600 224 style=solid weight=1 hidden\n"                  \
  "section PageFooter 420\n"                                                      \
  "text ActFooterFileName 0 60 6000 300 size=9 hidden\n"                          \
  "text ActFooterPage 13725 60 1600 300 size=9 hidden\n"

const char* const kTrestle = VUDADI_BEAM_ITEM_HEAD("rebar stands", "鉄筋架台集計表")
    "text Label11 3000 850 1500 220 size=9 align=center text=梁巾\n"
    "text Label10 4500 850 1600 220 size=9 align=center text=梁成\n"
    "text Label9 6100 850 1500 220 size=9 align=center text=個数\n"
    "section Detail 226\n"
    "text DT_fld階 40 10 920 206 size=9 align=center\n"
    "text DT_fld記号 1040 10 1920 206 size=9\n"
    "text DT_fld梁巾 3040 10 1300 206 size=9 align=right\n"
    "text DT_fld梁成 4540 10 1400 206 size=9 align=right\n"
    "text DT_fld個数 6140 10 1300 206 size=9 align=right\n" VUDADI_BEAM_ITEM_FOOT;

const char* const kHairpin = VUDADI_BEAM_ITEM_HEAD("SRC hairpin bars", "ＳＲＣかんざし筋集計表")
    "text Label10 3000 850 2600 220 size=9 align=center text=梁成\n"
    "text Label9 5600 850 2000 220 size=9 align=center text=個数\n"
    "section Detail 226\n"
    "text DT_fld階 40 10 920 206 size=9 align=center\n"
    "text DT_fld記号 1040 10 1920 206 size=9\n"
    "text DT_fld梁成 3040 10 2400 206 size=9 align=right\n"
    "text DT_fld個数 5640 10 1800 206 size=9 align=right\n" VUDADI_BEAM_ITEM_FOOT;

#undef VUDADI_BEAM_ITEM_HEAD
#undef VUDADI_BEAM_ITEM_FOOT

// A number as plain text: whole numbers without a decimal point.
std::string plain(double v) {
  char buf[64];
  if (std::fabs(v - std::round(v)) < 1e-9)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

const char* trestleTotalLayout() { return kTrestle; }
const char* hairpinTotalLayout() { return kHairpin; }

BeamItemTotalReport::BeamItemTotalReport(Item item)
    : SlotPagesReport(item == Item::Trestle ? "鉄筋架台集計表" : "ＳＲＣかんざし筋集計表", item == Item::Trestle ? kTrestle : kHairpin),
      item_(item) {}

bool BeamItemTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  const auto settings = querySettings(job.state.settings);
  const auto rows = queries::open(job.project, item_ == Item::Trestle ? queries::SQL_TrestleTotal(settings, std::nullopt)
                                                                      : queries::SQL_HairpinTotal(settings, std::nullopt));
  blocks_.clear();
  const auto num = [&](std::size_t i, const char* c) { return static_cast<int>(NullToVal(rows[i][c])); };
  std::size_t r = 0;
  while (r < rows.size()) {
    Block b;
    b.divisionName = NullToStr(rows[r]["躯体区分名称"]);
    const int division = num(r, "躯体区分コード");
    double floorSum = 0, divisionSum = 0;
    std::string lastFloor;
    bool floorShown = false;
    PageFill fill(b, kDataLines);
    const auto total = [&](Slot& s, const char* label, double& sum) {
      s.depth = label;
      s.count = plain(sum);
      sum = 0;
    };
    while (r < rows.size() && num(r, "躯体区分コード") == division) {
      if (fill.beginLine()) floorShown = false;  // the floor shows again at the top of a page
      const auto row = rows[r];
      Slot& s = fill.slot();
      const std::string floor = NullToStr(row["階垂直"]);
      if (!floorShown || floor != lastFloor) {
        s.floor = floor;
        lastFloor = floor;
        floorShown = true;
      }
      s.mark = markLabel(job.names, static_cast<int>(NullToVal(row["部位コード"])), NullToStr(row["記号"]));
      if (item_ == Item::Trestle) s.width = plain(NullToVal(row["梁巾"]));
      s.depth = plain(NullToVal(row["梁成"]));
      const double count = NullToVal(row["個数"]);
      s.count = plain(count);
      floorSum += count;
      divisionSum += count;
      const bool otherDivision = r + 1 >= rows.size() || num(r + 1, "躯体区分コード") != division;
      const bool otherFloor = otherDivision || num(r + 1, "階コード") != num(r, "階コード");
      ++r;
      if (otherFloor) {
        total(fill.slot(1), "( 計 )", floorSum);
        fill.advance(2);
      } else {
        fill.advance(1);
      }
    }
    total(fill.slot(), "( 合計 )", divisionSum);
    blocks_.push_back(std::move(b));
  }
  return !blocks_.empty();
}

void BeamItemTotalReport::show(core::ReportRun& run, const Slot& s) {
  run.text("DT_fld階").text = s.floor;
  run.text("DT_fld記号").text = s.mark;
  if (item_ == Item::Trestle) run.text("DT_fld梁巾").text = s.width;
  run.text("DT_fld梁成").text = s.depth;
  run.text("DT_fld個数").text = s.count;
}

}  // namespace estimator::output::reports
