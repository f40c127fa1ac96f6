#pragma once
// 高所型枠集計表: the formwork placed at height, per structure division floor by floor and element
// by element, each mark with its grid line, formula and area; "( 部位計 )" after each element of
// a floor, "( 階計 )" and a blank line after each floor, "( 合計 )" closing the division. Each
// division is laid out in advance as whole pages of 37 lines (33 of them for data) and starts on
// a new page.
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class KosyoTotalReport : public print::ReportBuilder, public core::ReportHandler {
 public:
  KosyoTotalReport();

  static constexpr int kLinesPerPage = 37;
  static constexpr int kDataLines = 33;

  struct Slot {
    bool used = false;
    std::string floor, mark, grid, formula, area;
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
  print::PrintJob* job_ = nullptr;
  core::Layout layout_;
  std::vector<Block> blocks_;
  std::size_t block_ = 0, slot_ = 0;
  PageCounters counters_;
};

}  // namespace estimator::output::reports
