/*
 * Makes three detail sheets whose pages are built from database rows while the report runs. In
 * each class prepare stores the job, opens the rows and moves to the first one in the division
 * range; reportStart restarts the rows and has pull make the first page. pull fills blocks_ until
 * the page is complete and leaves the row cursor on the first row that did not fit, so the next
 * call carries on from there. show then copies the texts of a slot into the named controls,
 * pairing them purely by position. The first two sheets share the base class's paging, while the
 * plate sheet counts its own entries because it fills two columns.
 */
#include "estimator/output/reports/wall_slit_sheet.h"

#include "estimator/output/calcsheet/calc_sheet.h"
#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/reports/layouts.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

// The reversed test comes before the grand total test, so a range of 5 to 2 with reversedIsEmpty
// rejects even the grand total's rows. With 2 to 4, division 3 and the grand total pass and
// division 5 does not. Any divisionRange other than 1 lets everything through.
bool inDivisionRange(double division, const print::PrintSettings& s, bool reversedIsEmpty) {
  if (s.divisionRange != 1) return true;
  if (s.divisionTo < s.divisionFrom) return !reversedIsEmpty;
  return division == queries::kGrandTotalDivision || (division >= s.divisionFrom && division <= s.divisionTo);
}

WallSlitSheetReport::WallSlitSheetReport()
    : SlotPagesReport("壁スリット計算書", layouts::wallSlitSheet(), Frame{kDataLines + 1, "DT_LH_Bttm", true}) {}

// The order is a contract with pull, which fills texts by index: entry 6 is the "x", entry 8 the
// "=" and entry 9 the product. Moving a name here means moving its index there.
const std::array<const char*, 12>& WallSlitSheetReport::controls() {
  static const std::array<const char*, 12> names{"DT_fld階",  "DT_fld記号", "DT_fld通り名", "DT_fld垂直水平", "DT_fld壁厚",       "DT_fld長さ",
                                                 "DT_fldX1", "DT_fld個所", "DT_fldX3",     "DT_fld計",       "DT_fldスリット厚", "DT_fldID"};
  return names;
}

// The rows are examined only if the query opened. The result is false when no row lies in the
// division range, and the cursor otherwise rests on the first row that does.
bool WallSlitSheetReport::prepare(print::PrintJob& job) {
  job_ = &job;
  blocks_.clear();
  return rows_.open(job.project, queries::SQL_WallSlit("壁スリット計算書", querySettings(job.state.settings), std::nullopt,
                                                         querySettings(job.state.settings).rangeApplies())) &&
         atRowInDivisionRange(rows_, job.state.settings, false);
}

bool atRowInDivisionRange(StreamedRows& rows, const print::PrintSettings& s, bool reversedIsEmpty) {
  // Returns without advancing past the matching row, so the caller can still read it and a second
  // call stays where it is. The caller has to advance after using the row, or its loop would not
  // end.
  for (; rows.atRow(); rows->advance())
    if (inDivisionRange(NullToVal(rows->row()["躯体区分コード"]), s, reversedIsEmpty)) return true;
  return false;
}

void WallSlitSheetReport::reportStart(core::ReportRun& run) {
  SlotPagesReport::reportStart(run);
  // prepare has already moved the cursor, so the rows are restarted before the first page is made.
  // lastFloor_ is reset before pull, which compares the first row with it.
  rows_.restart(job_->project);
  lastFloor_ = -1;
  blocks_.clear();
  pull();
}

bool WallSlitSheetReport::pull() {
  blocks_.clear();
  const auto trimmedEmpty = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
  for (; atRowInDivisionRange(rows_, job_->state.settings, false); rows_->advance()) {
    const auto row = rows_->row();
    // Tested before the row is used: break skips the loop's advance, so this row becomes the first
    // line of the next page.
    if (pageEnds(NullToVal(row["躯体区分コード"]), kDataLines)) break;
    WallSlitSlot& s = nextSlot(NullToVal(row["躯体区分コード"]), NullToStr(row["躯体区分名称"]), kDataLines);
    const double floor = NullToVal(row["階コード"]);
    // A floor that repeats on the page leaves its text blank; the line test brings the name back
    // at the top of a page even if the floor has not changed.
    if (floor != lastFloor_ || lineOnPage() == 0) {
      const std::string vertical = NullToStr(row["階垂直"]), horizontal = NullToStr(row["階水平"]);
      // The blank test ignores spaces, but the name is printed with its padding. "**" marks a row
      // with neither name.
      s.texts[0] = !trimmedEmpty(vertical) ? vertical : !trimmedEmpty(horizontal) ? horizontal : "**";
    }
    lastFloor_ = floor;
    // With the flag at "1" the mark is printed as stored. Otherwise it gets a prefix: mark "12"
    // becomes "BW 12" for element code 5 and "W 12" for other codes.
    s.texts[1] = NullToStr(row["記号印刷"]) == "1" ? NullToStr(row["記号"])
                                                   : (NullToVal(row["部位コード"]) == 5 ? "BW " : "W ") + NullToStr(row["記号"]);
    s.texts[2] = NullToStr(row["通り名"]);
    const std::string direction = NullToStr(row["垂直水平"]);
    // A missing direction counts as vertical; a value other than 0 or 1 prints nothing.
    s.texts[3] = direction == "0" || direction.empty() ? "垂直" : direction == "1" ? "水平" : "";
    s.texts[4] = NullToStr(row["壁厚"]);
    s.texts[5] = queries::Fmt_Val(row["長さ"], "0.00");
    s.texts[6] = "x";
    s.texts[7] = calcsheet::text::plain(row["個所"]);
    s.texts[8] = "=";
    // The product needs both factors, so a null leaves it blank instead of showing 0.00. A length
    // of 2.5 at 3 places gives "7.50".
    const bool both = !platform::db::isNull(row["個所"]) && !platform::db::isNull(row["長さ"]);
    s.texts[9] = both ? queries::Fmt_Val(platform::db::Value{NullToVal(row["個所"]) * NullToVal(row["長さ"])}, "0.00") : "";
    s.texts[10] = NullToVal(row["スリット厚"]) == 0 ? "" : calcsheet::text::plain(row["スリット厚"]);
    s.texts[11] = NullToVal(row["ＩＤコード"]) == 0 ? "" : calcsheet::text::plain(row["ＩＤコード"]);
  }
  return !blocks_.empty();
}

void WallSlitSheetReport::show(core::ReportRun& run, const WallSlitSlot& slot) {
  for (std::size_t c = 0; c < slot.texts.size(); ++c) run.text(controls()[c]).text = slot.texts[c];
}

// The base is constructed before item_, so title and layout are chosen from the parameter; item_
// has no value yet at that point.
BeamItemSheetReport::BeamItemSheetReport(Item item)
    : SlotPagesReport(item == Item::Hairpin ? "ＳＲＣかんざし筋計算書" : "鉄筋架台計算書",
                      item == Item::Hairpin ? layouts::hairpinSheet() : layouts::trestleSheet(), Frame{kDataLines + 1, "DT_LH_Bttm", true}),
      item_(item) {}

bool BeamItemSheetReport::prepare(print::PrintJob& job) {
  job_ = &job;
  blocks_.clear();
  const auto s = querySettings(job.state.settings);
  // Unlike the wall slit sheet, the range goes to the query even when reversed, and the row test
  // is told to reject everything then. A range of 5 to 2 therefore makes prepare return false.
  const bool toRange = s.divisionRange == 1;  // a reversed range prints none
  return rows_.open(job.project, item_ == Item::Hairpin ? queries::SQL_HairpinCalc(s, std::nullopt, toRange)
                                                         : queries::SQL_TrestleCalc(s, std::nullopt, toRange)) &&
         atRowInDivisionRange(rows_, job.state.settings, true);
}

void BeamItemSheetReport::reportStart(core::ReportRun& run) {
  SlotPagesReport::reportStart(run);
  rows_.restart(job_->project);
  blocks_.clear();
  pull();
}

// Pages like the wall slit sheet, but each line carries its storey, so no last floor is
// remembered.
bool BeamItemSheetReport::pull() {
  blocks_.clear();
  for (; atRowInDivisionRange(rows_, job_->state.settings, true); rows_->advance()) {
    const auto row = rows_->row();
    if (pageEnds(NullToVal(row["躯体区分コード"]), kDataLines)) break;
    BeamItemSheetSlot& slot = nextSlot(NullToVal(row["躯体区分コード"]), NullToStr(row["躯体区分名称"]), kDataLines);
    // The six values stand in the order of the control names in show.
    slot.texts = {NullToStr(row["階垂直"]),
                  job_->names.Bui_MojiByCode(static_cast<std::int16_t>(NullToVal(row["部位コード"]))) + NullToStr(row["記号"]),
                  NullToStr(row["通り名"]),
                  calcsheet::text::plain(row["梁巾"]),
                  calcsheet::text::plain(row["梁成"]),
                  calcsheet::text::plain(row["個数"])};
  }
  return !blocks_.empty();
}

void BeamItemSheetReport::show(core::ReportRun& run, const BeamItemSheetSlot& slot) {
  static const std::array<const char*, 6> controls{"DT_fld階", "DT_fld記号", "DT_fld通り名", "DT_fld梁巾", "DT_fld梁成", "DT_fld個数"};
  for (std::size_t c = 0; c < controls.size(); ++c) run.text(controls[c]).text = slot.texts[c];
}

TeichakuPlateSheetReport::TeichakuPlateSheetReport()
    : SlotPagesReport("定着プレート計算書", layouts::teichakuPlateSheet(), Frame{kColumnLines + 1, "DT_LH_Bttm", true, "PH_fld区分_分類"}) {}

bool TeichakuPlateSheetReport::prepare(print::PrintJob& job) {
  job_ = &job;
  blocks_.clear();
  // Kept for pull, which passes it on when it forms the bar names.
  international_ = internationalRebar(job.project);
  return rows_.open(job.project, queries::SQL_TeichakuPlate("定着プレート計算-1", querySettings(job.state.settings), std::nullopt,
                                                              querySettings(job.state.settings).rangeApplies())) &&
         atRowInDivisionRange(rows_, job.state.settings, false);
}

void TeichakuPlateSheetReport::reportStart(core::ReportRun& run) {
  SlotPagesReport::reportStart(run);
  rows_.restart(job_->project);
  blocks_.clear();
  // No page is in hand yet: the first row differs from this pair and so supplies groupName_.
  group_ = {-1, -1};
  pull();
}

// The next page of the group (a division and PC division): its left column, then its right.
bool TeichakuPlateSheetReport::pull() {
  blocks_.clear();
  const std::size_t perPage = 2 * kColumnLines;
  std::size_t at = 0;  // the entry on the page
  for (; atRowInDivisionRange(rows_, job_->state.settings, false); rows_->advance()) {
    const auto row = rows_->row();
    const std::pair<double, double> g{NullToVal(row["躯体区分コード"]), NullToVal(row["PC区分コード"])};
    // A change of group ends only a page that already holds something. Without the empty test the
    // first row of a new group would break at once, and pull would return false with rows still
    // left. group_ is updated after this test, so the next call still sees the change and takes
    // the new name.
    if (!blocks_.empty() && (g != group_ || at == perPage)) break;
    if (g != group_) {
      group_ = g;
      groupName_ = NullToStr(row["躯体区分名称"]);
    }
    // The page is created only when a row needs it, so running out of rows leaves blocks_ empty
    // and the result false. A continuing group reuses the name from its first row. The slot beyond
    // the 34 lines is never filled here.
    if (blocks_.empty()) {
      Block& b = blocks_.emplace_back();
      b.divisionName = groupName_;
      b.pc = static_cast<int>(g.second);
      b.slots.resize(kColumnLines + 1);
    }
    PlateSheetSlot& slot = blocks_.back().slots[at % kColumnLines];
    slot.used = true;
    const auto element = static_cast<std::int16_t>(NullToVal(row["部位コード"]));
    std::string floor;
    switch (static_cast<int>(NullToVal(row["垂直水平指示"]))) {
      case 0:
        floor = NullToStr(row["階垂直"]);
        break;
      // A horizontal bar falls back to the vertical floor name when its own is blank or only
      // spaces.
      case 1: {
        const std::string h = NullToStr(row["階水平"]);
        floor = h.find_first_not_of(' ') == std::string::npos ? NullToStr(row["階垂直"]) : h;
        break;
      }
      default:
        floor = "**";
    }
    // Nulls and text values fail this test, so the "×" and "=" signs are not printed without a
    // number after them.
    const auto numeric = [](const platform::db::Value& v) { return !platform::db::isNull(v) && !std::holds_alternative<std::string>(v); };
    slot.halves[at / kColumnLines] = {floor,
                                      queries::Str_Pad(platform::db::Value{job_->names.Bui_MojiByCode(element) + NullToStr(row["記号"])}, 8, 0),
                                      queries::Str_Pad(row["通り名称"], 12, 0),
                                      "(" + NullToStr(row["材種名称"]) + ")",
                                      queries::Tekkin_Name(row["鉄筋タイプ"], row["鉄筋径"], international_),
                                      NullToStr(row["個所"]),
                                      numeric(row["倍数"]) ? "×" + queries::Fmt_Val(row["倍数"], "@@@") : "",
                                      numeric(row["合計個数"]) ? " = " + queries::Fmt_Val(row["合計個数"], "@@@@@@") : ""};
    ++at;
  }
  return !blocks_.empty();
}

// The left half goes to the controls ending in 1 and the right half to those ending in 2, so
// halves[1][4] is written to "DT_fld径2". Entries missing on a short page are empty strings and
// clear their controls.
void TeichakuPlateSheetReport::show(core::ReportRun& run, const PlateSheetSlot& slot) {
  static const std::array<const char*, 8> controls{"DT_fld階", "DT_fld部位記号", "DT_fld通り名", "DT_fld材種",
                                                   "DT_fld径", "DT_fld個数",     "DT_fld倍数",   "DT_fld数量"};
  for (std::size_t h = 0; h < 2; ++h)
    for (std::size_t c = 0; c < controls.size(); ++c) run.text(std::string(controls[c]) + std::to_string(h + 1)).text = slot.halves[h][c];
}

}  // namespace estimator::output::reports
