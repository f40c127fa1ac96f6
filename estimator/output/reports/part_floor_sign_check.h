#pragma once
// 部位階記号別チェック表: for each structure division and each of ten main elements (footing slab,
// foundation girder, foundation beam, basement wall, column, girder, beam, slab, wall, ground
// slab) a matrix of floors by marks, each cell the members ("台") and their length or area, with a
// total column, a total row and the element's total in the corner. Pages hold 19 rows and 8 marks;
// they run across the marks of a band of rows before the next band follows.
#include <array>

#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class PartFloorSignCheckReport : public print::ReportBuilder, public core::ReportHandler {
 public:
  PartFloorSignCheckReport();

  static constexpr int kRowsPerPage = 19;
  static constexpr int kMarksPerPage = 8;

  struct Cell {
    std::string count, amount;  // "2 台", "12.60 ｍ"; empty when there are no members
  };
  struct Row {
    std::string floor;
    Cell total;
    std::vector<Cell> cells;  // one per mark
  };
  struct Matrix {
    std::string division, element;  // PH_fld区分, PH_fld変更名称
    std::vector<std::string> marks;  // the headings
    std::vector<Row> rows;           // the floors, then the total row
  };
  const std::vector<Matrix>& matrices() const { return matrices_; }

  bool prepare(print::PrintJob& job) override;
  const core::Layout& layout() const override { return layout_; }
  core::ReportHandler& handler() override { return *this; }

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;
  void pageFooter(core::ReportRun& run) override;

 private:
  struct PageAt {
    std::size_t matrix = 0, firstRow = 0, rowCount = 0, firstMark = 0, markCount = 0;
    bool totalColumn = false;
  };

  print::PrintJob* job_ = nullptr;
  core::Layout layout_;
  std::vector<Matrix> matrices_;
  std::vector<PageAt> pages_;
  std::size_t page_ = 0, row_ = 0;
  PageCounters counters_;
};

// "#,###,###.00": thousands separated, two decimals, no leading zero (0.5 gives ".50").
std::string thousandsWithTwoDecimals(double v);

const char* partFloorSignCheckLayout();

}  // namespace estimator::output::reports
