/*
 * Turns the rows into pages of slots, one page for each call of pull, and puts a slot's texts into
 * the detail line. reportStart restarts the rows that prepare opened, and every later pull goes on
 * from the row where the one before it stopped. The sums run on across pages until their group
 * closes, while the slots of the previous page are dropped.
 */
#include "estimator/output/reports/kosyo_total.h"

#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

KosyoTotalReport::KosyoTotalReport() : SlotPagesReport("高所型枠集計表", layouts::kosyoTotal()) {}

bool KosyoTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  return rows_.open(job.project, queries::SQL_KosyoTotal(querySettings(job.state.settings)));
}

void KosyoTotalReport::reportStart(core::ReportRun& run) {
  SlotPagesReport::reportStart(run);
  rows_.restart(job_->project);
  // Starts all three levels from zero, so a repeated run does not add to what an earlier one left.
  sums_ = GroupSums<>(3);
  blocks_.clear();
  pull();
}

bool KosyoTotalReport::pull() {
  blocks_.clear();
  if (!rows_.atRow()) return false;
  queries::RowStream& rows = *rows_;
  const auto code = [](const platform::db::Rows::Row& r, const char* column) { return static_cast<int>(NullToVal(r[column])); };
  Block& page = pulledPage(rows.row());
  std::size_t line = 0;
  const auto total = [&](const char* label, std::size_t level) {
    Slot& s = page.slots[line];
    s.used = true;
    s.formula = label;
    s.area = fmt(shell::Marume(sums_.take(level), 2, shell::kRoundHalfUp), "0.00");
  };
  // a data line a row, the page's first kDataLines lines; the totals closing a row's groups after it
  while (line < kDataLines && rows.atRow()) {
    const auto row = rows.row();
    // Kept in variables because the advance below moves the stream to the next row, which is
    // compared with them.
    const int division = code(row, "躯体区分コード"), floor = code(row, "階コード"), element = code(row, "部位コード");
    Slot& s = page.slots[line++];
    s.used = true;
    s.floor = NullToStr(row["階垂直"]);
    s.mark = storedMarkLabel(job_->names, element, NullToStr(row["記号"]));
    s.grid = NullToStr(row["通り名"]);
    s.formula = NullToStr(row["計算式"]);
    const double area = NullToVal(row["数量"]);
    s.area = fmt(area, "0.00");
    sums_.add(area);
    rows.advance();
    // the outer levels whose group goes on with the next row
    std::size_t kept = 0;
    if (rows.atRow()) {
      const auto next = rows.row();
      // With the same division but a new floor, kept is 1: the element and floor totals print and
      // the division's sum runs on. After the last row it stays 0 and all three close.
      kept = code(next, "躯体区分コード") != division ? 0 : code(next, "階コード") != floor ? 1 : code(next, "部位コード") != element ? 2 : 3;
    }
    // Totals may pass kDataLines: after a 33rd row that ends the division they take slots 33, 34
    // and 36, with 35 blank, which just fills the 37 lines.
    if (kept <= 2) total("          ( 部位計 )", 2), line += 1;
    if (kept <= 1) total("          ( 階計 )", 1), line += 2;  // and a blank line after the floor
    if (kept == 0) {
      total("          ( 合計 )", 0);
      endDivision();
      break;
    }
  }
  return true;
}

void KosyoTotalReport::show(core::ReportRun& run, const Slot& s) {
  run.text("DT_fld階").text = s.floor;
  run.text("DT_fld部位記号").text = s.mark;
  run.text("DT_fld通り名").text = s.grid;
  run.text("DT_fld計算式").text = s.formula;
  run.text("DT_fld数量").text = s.area;
}

}  // namespace estimator::output::reports
