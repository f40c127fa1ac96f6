#pragma once
// 鉄筋架台集計表 and ＳＲＣかんざし筋集計表: per structure division the rebar stands (or the SRC
// hairpin bars) floor by floor and mark by mark, with beam width (stands only), beam depth and
// count; "( 計 )" after each floor and "( 合計 )" closing the division. Each division is laid out
// in advance as whole pages of 37 lines (35 of them for data) and starts on a new page.
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class BeamItemTotalReport : public print::ReportBuilder, public core::ReportHandler {
 public:
  enum class Item { Trestle, Hairpin };
  explicit BeamItemTotalReport(Item item);

  static constexpr int kLinesPerPage = 37;
  static constexpr int kDataLines = 35;

  struct Slot {
    bool used = false;
    std::string floor, mark, width, depth, count;
  };
  struct Block {
    std::string divisionName;
    std::vector<Slot> slots;  // a whole number of pages
  };
  const std::vector<Block>& blocks() const { return blocks_; }

  bool prepare(print::PrintJob& job) override;
  const core::Layout& layout() const override { return layout_; }
  core::ReportHandler& handler() override { return *this; }

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;
  void pageFooter(core::ReportRun& run) override;

 private:
  Item item_;
  std::string name_;
  print::PrintJob* job_ = nullptr;
  core::Layout layout_;
  std::vector<Block> blocks_;
  std::size_t block_ = 0, slot_ = 0;
  PageCounters counters_;
};

const char* trestleTotalLayout();
const char* hairpinTotalLayout();

}  // namespace estimator::output::reports
