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
  blocks_.clear();
  const auto num = [&](std::size_t i, const char* c) { return static_cast<int>(NullToVal(rows[i][c])); };
  std::size_t r = 0;
  while (r < rows.size()) {
    Block b;
    b.divisionName = NullToStr(rows[r]["躯体区分名称"]);
    const int division = num(r, "躯体区分コード");
    double elementSum = 0, floorSum = 0, divisionSum = 0;
    PageFill fill(b, kDataLines);
    const auto total = [&](Slot& s, const char* label, double& sum) {
      s.formula = label;
      s.area = fmt(shell::Marume(sum, 2, shell::kRoundHalfUp), "0.00");
      sum = 0;
    };
    while (r < rows.size() && num(r, "躯体区分コード") == division) {
      fill.beginLine();
      const auto row = rows[r];
      Slot& s = fill.slot();
      s.floor = NullToStr(row["階垂直"]);
      s.mark = markLabel(job.names, static_cast<int>(NullToVal(row["部位コード"])), NullToStr(row["記号"]));
      s.grid = NullToStr(row["通り名"]);
      s.formula = NullToStr(row["計算式"]);
      const double area = NullToVal(row["数量"]);
      s.area = fmt(area, "0.00");
      elementSum += area;
      floorSum += area;
      divisionSum += area;
      const bool last = r + 1 >= rows.size();
      const bool otherDivision = last || num(r + 1, "躯体区分コード") != division;
      const bool otherFloor = otherDivision || num(r + 1, "階コード") != num(r, "階コード");
      const bool otherElement = otherFloor || num(r + 1, "部位コード") != num(r, "部位コード");
      ++r;
      if (otherElement) {
        total(fill.slot(1), "          ( 部位計 )", elementSum);
        fill.advance(2);
        if (otherFloor) {
          total(fill.slot(), "          ( 階計 )", floorSum);
          fill.advance(2);  // and a blank line after the floor
        }
      } else {
        fill.advance(1);
      }
    }
    total(fill.slot(), "          ( 合計 )", divisionSum);
    blocks_.push_back(std::move(b));
  }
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
