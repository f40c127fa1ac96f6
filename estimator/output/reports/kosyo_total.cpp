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
  const auto rows = queries::open(job.project, queries::SQL_KosyoTotal(querySettings(job.state.settings)));
  GroupSums<> sums(3);
  const auto total = [&](PageFill& fill, const char* label, std::size_t level) {
    Slot& s = fill.slot();
    s.formula = label;
    s.area = fmt(shell::Marume(sums.take(level), 2, shell::kRoundHalfUp), "0.00");
  };
  fillDivisions(
      rows, {"躯体区分コード", "階コード", "部位コード"}, kDataLines,
      [&](std::size_t r, PageFill& fill) {
        const auto row = rows[r];
        fill.beginLine();
        Slot& s = fill.slot();
        s.floor = NullToStr(row["階垂直"]);
        s.mark = markLabel(job.names, static_cast<int>(NullToVal(row["部位コード"])), NullToStr(row["記号"]));
        s.grid = NullToStr(row["通り名"]);
        s.formula = NullToStr(row["計算式"]);
        const double area = NullToVal(row["数量"]);
        s.area = fmt(area, "0.00");
        sums.add(area);
        fill.advance(1);
      },
      [&](std::size_t level, PageFill& fill) {
        if (level == 2) {
          total(fill, "          ( 部位計 )", level);
          fill.advance(1);
        } else if (level == 1) {
          total(fill, "          ( 階計 )", level);
          fill.advance(2);  // and a blank line after the floor
        } else {
          total(fill, "          ( 合計 )", level);
        }
      });
  return !blocks_.empty();
}

void KosyoTotalReport::show(core::ReportRun& run, const Slot& s) {
  run.text("DT_fld階").text = s.floor;
  run.text("DT_fld部位記号").text = s.mark;
  run.text("DT_fld通り名").text = s.grid;
  run.text("DT_fld計算式").text = s.formula;
  run.text("DT_fld数量").text = s.area;
}

}  // namespace estimator::output::reports
