/*
 * Builds the lines of one block, floor by floor across the material columns, and lays each of them
 * out on the page. loadBlock turns the query rows into values per column and floor, then into the
 * lines, while lineHeight, nextFits and layoutLine read those lines by index. columns_ and lines_
 * are the state they share, so loadBlock has to have returned true for a block before its lines
 * are measured or printed.
 */
#include "estimator/output/reports/floor_total.h"

#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

struct StoreyInfo {
  int code = 0;
  std::string name;
  bool below = false;  // 地下地上区分 "0"
  // A floor named "F" counts only when it is also below ground; blanks around the name do not
  // matter.
  bool foundation() const { return below && trimmed(name) == "F"; }
};

}  // namespace

FloorTotalReport::FloorTotalReport(int code, int variant)
    : ColumnTableReport(code, variant, layouts::floorTotal(), Geometry{11, 964, 1276}) {}

bool FloorTotalReport::loadBlock(const queries::ReportFilter& f) {
  auto& db = job_->project;
  // Checked before the floors and columns are queried, so a block without rows returns false with
  // columns_ and lines_ untouched.
  queries::RowStream rows(db, queries::SQL_FloorTotal(variant_ == 1 ? "階別集計-T" : "階別集計-1", settings_, f));
  if (!rows.atRow()) return false;
  std::vector<StoreyInfo> floors;
  for (const auto r : queries::open(db, queries::SQL_FloorTotal("階情報", settings_, f)))
    floors.push_back({static_cast<int>(NullToVal(r["階コード"])), NullToStr(r["階垂直"]), NullToStr(r["地下地上区分"]) == "0"});
  columns_ = columnsWithSubtotals(queries::open(db, queries::SQL_FloorTotal("部材情報", settings_, f)), materialNames_,
                                  international_);
  // Indexed by column, then floor, and zero to begin with, so a floor without a quantity in some
  // material still has its entry.
  std::vector<std::vector<double>> values(columns_.size(), std::vector<double>(floors.size()));
  readValues(rows,
             [&](const platform::db::Rows::Row& r) {
               const int code = static_cast<int>(NullToVal(r["階コード"]));
               // Stays -1 when the row's floor code is not in the floor list.
               int floor = -1;
               // the first line of the floor, where the list holds it twice
               for (std::size_t i = 0; i < floors.size() && floor < 0; ++i)
                 if (floors[i].code == code) floor = static_cast<int>(i);
               return floor;
             },
             values);
  std::vector<FloorOfTable> table;
  for (const StoreyInfo& fl : floors) table.push_back({fl.name, fl.below, fl.foundation()});
  lines_ = floorLines(table, groupSums(columns_, values));
  // Takes the last line, so lines_ must not be empty here.
  computeRequired(lines_.back());
  return true;
}

int FloorTotalReport::lineHeight(std::size_t index) const {
  switch (lines_[index].kind) {
    case TableLine::Kind::Row:
      return kRowHeight;
    case TableLine::Kind::Subtotal:
      return kSubtotalHeight;
    default:
      return kTotalHeight;
  }
}

bool FloorTotalReport::nextFits(std::size_t next) const {
  // the closing block takes five lines of the page, a subtotal row two
  const int needs = lines_[next].kind == TableLine::Kind::Total ? 5 : lines_[next].kind == TableLine::Kind::Subtotal ? 2 : 1;
  // A closing block still fits after 29 lines (29 + 5 = 34) but not after 30; a subtotal fits up
  // to 32. These counts match the heights: two rows of 227 make the 454 of a subtotal.
  return counters_.lineNo + needs <= kLinesPerPage;
}

void FloorTotalReport::layoutLine(core::ReportRun& run, std::size_t index, bool, bool lastOnPage) {
  const TableLine& line = lines_[index];
  const int height = lineHeight(index);
  const bool row = line.kind == TableLine::Kind::Row;
  const bool total = line.kind == TableLine::Kind::Total;
  const int top = row ? 30 : 160;
  run.detail().height() = height;
  if (row)
    run.text("DT_fld階見出し").text = line.caption;
  else
    run.text("DT_fld計見出し").text = line.caption;
  for (int k = 1; k <= geometry_.perPage; ++k) run.text("DT_fldDat" + std::to_string(k)).top = top;
  // Assigned on every line, both ways, so that what a closing block shows does not carry over to a
  // later floor row.
  run.text("Label5").visible = total;
  run.text("Label6").visible = total;
  run.line("DT_LH_Mdl").visible = total;
  auto& rule = run.line("DT_LH_Bttm");
  rule.y1 = rule.y2 = height - 2;
  // Hidden only under a plain floor row that has no rule of its own, is not the last on the page
  // and prints with ruledLines at 0.
  rule.visible = !row || line.ruleBelow || lastOnPage || job_->state.ruledLines != 0;
  for (const char* name : {"DT_LVLeft", "DT_LV0"}) run.line(name).y2 = height - 2;
  for (int k = 1; k <= geometry_.perPage; ++k) run.line("DT_LV" + std::to_string(k)).y2 = height - 2;
  fillValues(run, line);
}

}  // namespace estimator::output::reports
