#pragma once
// 階別集計表 and its stock-length form (階別集計表 定尺): per block one row per floor, the
// below-ground and above-ground subtotal rows ("Ｂ階計", "地下計", "地上計") and the closing block
// "合　計" with the loss rate and the required quantity of every rebar column; eleven material
// columns a page, every band of rows printed once per column page.
#include "estimator/output/reports/column_table.h"

namespace estimator::output::reports {

class FloorTotalReport : public ColumnTableReport {
 public:
  // variant 0: 階別集計, 1: 階別集計定尺 (report code 21)
  FloorTotalReport(int code, int variant);

  static constexpr int kLinesPerPage = 34;
  static constexpr int kRowHeight = 227;
  static constexpr int kSubtotalHeight = 454;
  static constexpr int kTotalHeight = 1134;

 protected:
  std::string captionTable() const override { return variant_ == 1 ? "階別集計定尺" : "階別集計"; }
  // the stock-length form's preview and printing progress carry the ordinary form's name
  std::string reportName() const override { return "階別集計表"; }
  bool loadBlock(const queries::ReportFilter& filter) override;
  void layoutLine(core::ReportRun& run, std::size_t index, bool firstOnPage, bool lastOnPage) override;
  int lineHeight(std::size_t index) const override;
  bool nextFits(std::size_t next) const override;
  // any setting but 0 rounds the required quantities to three decimals
  int requiredDecimals() const override { return rebarDecimals_ != 0 ? 3 : 2; }
};

}  // namespace estimator::output::reports
