#pragma once
// 高所型枠集計表: the formwork placed at height, per structure division floor by floor and element
// by element, each mark with its grid line, formula and area; "( 部位計 )" after each element of
// a floor, "( 階計 )" and a blank line after each floor, "( 合計 )" closing the division. Each
// division is laid out in advance as whole pages of 37 lines (33 of them for data) and starts on
// a new page. The pages are made one at a time from the rows as the run takes them, so one page
// of slots is held, never the division's.
#include "estimator/output/reports/slot_pages_report.h"
#include "estimator/output/reports/streamed_rows.h"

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
  void reportStart(core::ReportRun& run) override;

 private:
  void show(core::ReportRun& run, const Slot& slot) override;
  // The next page of the division printing (its data lines and the totals closing the last of
  // them), or the first of the next division.
  bool pull() override;

  StreamedRows rows_;  // the rows not yet made into a slot
  GroupSums<> sums_{3};                       // division, floor, element
};

}  // namespace estimator::output::reports
