/*
 * Prints a table of floors down and elements across, fifteen elements to a page, with a total at
 * the end of each row. openFirst opens the table source and takes the element list, and openNext
 * then loads one table at a time into table_ and lines_. The header, line height, fit and layout
 * methods read that current table, so they depend on a successful open.
 */
#include "estimator/output/reports/part_floor_total.h"

#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "合計" is 6 bytes but counts
// as 2. The result picks the label field.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

PartFloorTotalReport::PartFloorTotalReport(int code, int variant)
    : ColumnTableReport(code, variant, layouts::partFloorTotal(), Geometry{kElementsPerPage, 735, 880}) {}

bool PartFloorTotalReport::openFirst() {
  if (!tables_.open(job_->project, job_->names, settings_, variant_, materialNames_, international_)) return false;
  elementCount_ = tables_.elementCount();
  elementNames_ = tables_.elementNames();
  return openNext();
}

bool PartFloorTotalReport::openNext() {
  if (!tables_.next(table_)) return false;
  lines_ = table_.lines;
  return true;
}

void PartFloorTotalReport::fillHeader(core::ReportRun& run) {
  const Table& t = table_;
  run.text("PH_fld区分_分類").text = divisionCaption(*job_, captionTable(), Division{t.division, t.divisionName, 0, 0},
                                                  t.pc, job_->state.divisionCount);
  std::string material;
  // The group total is tested first, so it overrides whatever caption its kind would give.
  if (t.groupTotal)
    material = "( 合　計 )";
  else if (t.kind == 4)
    material = "(" + t.size + ")";
  else if (t.kind == 3 || t.kind == 5 || t.kind == 7 || t.kind == 9)
    material = t.materialLabel + " " + t.size;
  else
    material = t.materialLabel;
  run.text("PH_fld変更名称").text = material;
  run.text("PH_fld見出し").text = "＊＊＊　　" + queries::Zai_Caption(t.kind - 1) + "　　集　計　＊＊＊";
  run.text("PH_fld単位").text = "( 単位 = " + tableUnit(t.kind, rebarUnit_) + " )";
  const int first = pageFirstColumn();
  for (int i = 1; i <= kElementsPerPage; ++i) {
    const int e = first + i - 1;
    run.text("PH_fldName" + std::to_string(i)).text = e < elementCount_ ? elementNames_[static_cast<std::size_t>(e)] : "";
  }
}

int PartFloorTotalReport::lineHeight(std::size_t index) const {
  return lines_[index].kind == TableLine::Kind::Row ? 227 : 454;
}

bool PartFloorTotalReport::nextFits(std::size_t next) const {
  // A plain row takes one line and any other kind two, matching the 227 and 454 heights.
  return counters_.lineNo + (lines_[next].kind == TableLine::Kind::Row ? 1 : 2) <= kLinesPerPage;
}

void PartFloorTotalReport::layoutLine(core::ReportRun& run, std::size_t index, bool, bool lastOnPage) {
  const TableLine& line = lines_[index];
  const bool row = line.kind == TableLine::Kind::Row;
  const int height = lineHeight(index);
  const int top = row ? 30 : 144;
  run.detail().height() = height;
  // short floor names in the narrow field, longer labels in the wide one
  auto& label = run.text(characters(line.caption) < 3 ? "DT_fld見出し" : "DT_fld合計");
  label.text = line.caption;
  run.text("DT_fld見出し").top = run.text("DT_fld合計").top = top;
  const char* format = kindFormat(table_.kind == 3 ? 3 : 1, threeDecimals_);
  const int first = pageFirstColumn();
  // Sums all elements, not just those on this page, so the total is the same on each column page.
  double sum = 0;
  for (double v : line.values) sum += v;
  for (int i = 1; i <= kElementsPerPage; ++i) {
    auto& field = run.text("DT_fldDat" + std::to_string(i));
    field.top = top;
    const int e = first + i - 1;
    // The last column page may be part empty: with 18 elements and first at 15, i = 4 gives e = 18
    // and is skipped.
    if (e < elementCount_) field.text = fmt(line.values[static_cast<std::size_t>(e)], format);
  }
  auto& total = run.text("DT_fldDat16");
  total.top = top;
  total.text = fmt(sum, format);
  for (const char* name : {"DT_LVLeft", "DT_LV0", "DT_LV7", "DT_LV9"}) run.line(name).y2 = height - 2;
  auto& rule = run.line("DT_LH_Bttm");
  rule.x2 = 15210;
  rule.y1 = rule.y2 = height - 2;
  rule.visible = !row || line.ruleBelow || lastOnPage || job_->state.ruledLines != 0;
}

}  // namespace estimator::output::reports
