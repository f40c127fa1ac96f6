/*
 * Builds a table with one line per element and a closing total line, laid out on landscape A4
 * pages. The constructor works out the height a page leaves for lines. Loading turns query rows
 * into values by column and element, then into lines. The page-break test and the layout both take
 * a line's height from lineHeight, so they agree on where a page ends.
 */
#include "estimator/output/reports/part_total.h"

#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/layouts.h"

namespace estimator::output::reports {

using queries::NullToVal;

PartTotalReport::PartTotalReport(int code, int variant)
    : ColumnTableReport(code, variant, layouts::partTotal(), Geometry{10, 1134, 1344}) {
  const core::Margins& m = layout_.margins;
  pageRoom_ = core::kA4LandscapeHeight - m.top - m.bottom - layout_.section(core::SectionKind::PageHeader).height -
              layout_.section(core::SectionKind::PageFooter).height;
}

bool PartTotalReport::loadBlock(const queries::ReportFilter& f) {
  auto& db = job_->project;
  queries::RowStream rows(db, queries::SQL_PartTotal(variant_ == 1 ? "部位別集計-T" : "部位別集計-1", settings_, f));
  // An empty result returns before any column or line is added.
  if (!rows.atRow()) return false;
  columns_ = columnsWithSubtotals(queries::open(db, queries::SQL_PartTotal("部材情報", settings_, f)), materialNames_,
                                  international_);
  // One value per element of the table: no element is left out of the lines or the totals.
  const ElementRows elements(job_->names);
  // Indexed by column, then element, and starting at zero, so an element without rows still has a
  // value in each column.
  std::vector<std::vector<double>> values(columns_.size(), std::vector<double>(static_cast<std::size_t>(elements.count())));
  readValues(rows, [&](const platform::db::Rows::Row& r) { return elements.indexOf(static_cast<int>(NullToVal(r["部位コード"]))); },
             values);
  const auto shown = groupSums(columns_, values);
  for (int e = 0; e < elements.count(); ++e) {
    TableLine line{TableLine::Kind::Row, elements.names[static_cast<std::size_t>(e)], {}, 1, false};
    // Turns the table round: shown holds a list per column, a line needs one value from each.
    for (const auto& v : shown) line.values.push_back(v[static_cast<std::size_t>(e)]);
    lines_.push_back(std::move(line));
  }
  TableLine total{TableLine::Kind::Total, "計", {}, 0, true};
  for (const auto& v : shown) {
    double sum = 0;
    for (double x : v) sum += x;
    total.values.push_back(sum);
  }
  // Needs the finished sums in total.values, so it follows the loop.
  computeRequired(total);
  lines_.push_back(std::move(total));
  return true;
}

int PartTotalReport::lineHeight(std::size_t index) const {
  return lines_[index].kind == TableLine::Kind::Total ? kTotalHeight : kLineHeight;
}

// A line that exactly fills the remaining room still fits. The index must be a valid one, as
// lineHeight does not check it.
bool PartTotalReport::nextFits(std::size_t next) const { return usedHeight_ + lineHeight(next) <= pageRoom_; }

void PartTotalReport::layoutLine(core::ReportRun& run, std::size_t index, bool firstOnPage, bool lastOnPage) {
  const TableLine& line = lines_[index];
  const bool total = line.kind == TableLine::Kind::Total;
  const int height = lineHeight(index);
  const int top = total ? 307 : 200;
  const int bottom = total ? 1268 : height;
  run.detail().height() = height;
  run.text("DT_fld見出し").top = top;
  run.text("DT_fld見出し").text = line.caption;
  for (int k = 1; k <= geometry_.perPage; ++k) run.text("DT_fldDat" + std::to_string(k)).top = top;
  run.text("Label5").visible = total;
  run.text("Label6").visible = total;
  // Between element lines this rule depends on the ruled-lines setting, and the first line on a
  // page goes without it.
  run.line("DT_LH_Mdl").visible = total || (!firstOnPage && job_->state.ruledLines != 0);
  run.line("DT_LH_Mdl2").visible = total;
  // The total line closes the table; an element line closes it only where a page breaks.
  auto& rule = run.line("DT_LH_Bttm");
  rule.visible = total || lastOnPage;
  rule.y1 = rule.y2 = total ? 1268 : height - 1;
  // The vertical rules end at 1268 on the total line, level with its bottom rule.
  for (const char* name : {"DT_LVLeft", "DT_LV0"}) run.line(name).y2 = bottom;
  for (int k = 1; k <= geometry_.perPage; ++k) run.line("DT_LV" + std::to_string(k)).y2 = bottom;
  fillValues(run, line);
}

}  // namespace estimator::output::reports
