#pragma once
// 部位別集計表 and its stock-length form (部位別集計表 定尺): per block one row per element of the
// element table, one column per material (ten a page), and the total line with the loss rate and
// the required quantity of every rebar column.
#include "estimator/output/reports/column_table.h"

namespace estimator::output::reports {

class PartTotalReport : public ColumnTableReport {
 public:
  // variant 0: 部位別集計, 1: 部位別集計定尺 (report code 20)
  PartTotalReport(int code, int variant);

  static constexpr int kLineHeight = 454;
  static constexpr int kTotalHeight = 1360;

 protected:
  std::string captionTable() const override { return variant_ == 1 ? "部位別集計定尺" : "部位別集計"; }
  bool loadBlock(const queries::ReportFilter& filter) override;
  void layoutLine(core::ReportRun& run, std::size_t index, bool firstOnPage, bool lastOnPage) override;
  int lineHeight(std::size_t index) const override;
  bool nextFits(std::size_t next) const override;

 private:
  int pageRoom_ = 0;  // detail height a page holds between its header and footer
};

}  // namespace estimator::output::reports
