#pragma once
// 鉄筋架台集計表 and ＳＲＣかんざし筋集計表: per structure division the rebar stands (or the SRC
// hairpin bars) floor by floor and mark by mark, with beam width (stands only), beam depth and
// count; "( 計 )" after each floor and "( 合計 )" closing the division. Each division is laid out
// in advance as whole pages of 37 lines (35 of them for data) and starts on a new page. The pages
// are made one at a time from the rows as the run takes them, so one page of slots is held.
#include "estimator/output/reports/slot_pages_report.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

struct BeamItemSlot {
  bool used = false;
  std::string floor, mark, width, depth, count;
};

class BeamItemTotalReport : public SlotPagesReport<BeamItemSlot> {
 public:
  enum class Item { Trestle, Hairpin };
  explicit BeamItemTotalReport(Item item);

  static constexpr int kDataLines = 35;
  using Slot = BeamItemSlot;

  bool prepare(print::PrintJob& job) override;
  std::string reportName() const override { return name(); }
  void reportStart(core::ReportRun& run) override;

 private:
  void show(core::ReportRun& run, const Slot& slot) override;
  // The next page of the division printing, or the first of the next division.
  bool pull() override;

  Item item_;
  StreamedRows rows_;  // the rows not yet made into a slot
  GroupSums<> sums_{2};                       // division, floor
  std::string lastFloor_;
};

const char* trestleTotalLayout();
const char* hairpinTotalLayout();

}  // namespace estimator::output::reports
