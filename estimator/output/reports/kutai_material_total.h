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

// The pages of lines as the rows make them, one page at a time: what the printed report and the
// workbook sheet both show. A division's last page is filled with empty lines.
class KutaiMaterialPages {
 public:
  using Slot = std::array<std::string, 8>;  // the texts 1 … 7 (index 0 unused); empty: a blank line
  static constexpr int kLinesPerPage = 38;

  bool open(platform::db::Connection& project, const queries::PrintSettings& settings, bool threeDecimals);
  void restart(platform::db::Connection& project) { rows_.restart(project); }
  // The next page's lines; false when no row is left.
  bool next(std::vector<Slot>& page);

 private:
  StreamedRows rows_;  // the rows not yet made into a line
  bool threeDecimals_ = false;
};

class KutaiMaterialTotalReport : public BuilderBase {
 public:
  KutaiMaterialTotalReport();

  static constexpr int kLinesPerPage = KutaiMaterialPages::kLinesPerPage;

  using Slot = KutaiMaterialPages::Slot;  // DT_fldDat1 … DT_fldDat7
  bool prepare(print::PrintJob& job) override;
  std::string reportName() const override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  bool nextPage();

  KutaiMaterialPages pages_;
  std::vector<Slot> slots_;  // the page printing, made as it begins
  std::size_t slot_ = 0;
};

const char* kutaiMaterialTotalLayout();

}  // namespace estimator::output::reports
