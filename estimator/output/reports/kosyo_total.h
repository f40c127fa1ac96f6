#pragma once
// 高所型枠集計表: the formwork placed at height, per structure division floor by floor and element
// by element, each mark with its grid line, formula and area; "( 部位計 )" after each element of
// a floor, "( 階計 )" and a blank line after each floor, "( 合計 )" closing the division. Each
// division is laid out in advance as whole pages of 37 lines (33 of them for data) and starts on
// a new page.
#include "estimator/output/reports/slot_pages_report.h"

namespace estimator::output::reports {

struct KosyoSlot {
  bool used = false;
  std::string floor, mark, grid, formula, area;
};

class KosyoTotalReport : public SlotPagesReport<KosyoSlot> {
 public:
  KosyoTotalReport();

  static constexpr int kDataLines = 33;
  using Slot = KosyoSlot;

  bool prepare(print::PrintJob& job) override;

 private:
  void show(core::ReportRun& run, const Slot& slot) override;
};

}  // namespace estimator::output::reports
