#pragma once
// 躯体材料別集計表: the project's materials per structure division and storey group, one line
// per material, classification and size grade (規格) with its unit and quantity; a text prints only
// where it differs from the line above (or at the top of a page). Every division begins on a new
// page and its last page is filled with empty framed lines; a page holds 38 lines.
#include <array>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

class KutaiMaterialTotalReport : public BuilderBase {
 public:
  KutaiMaterialTotalReport();

  static constexpr int kLinesPerPage = 38;

  using Slot = std::array<std::string, 8>;  // DT_fldDat1 … DT_fldDat7 (index 0 unused); empty: a blank line
  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  bool nextPage();

  StreamedRows rows_;  // the rows no slot was made of yet
  bool threeDecimals_ = false;
  std::vector<Slot> slots_;  // the page printing, made as it begins
  std::size_t slot_ = 0;
};

const char* kutaiMaterialTotalLayout();

}  // namespace estimator::output::reports
