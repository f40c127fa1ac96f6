#pragma once
// 部位階記号別チェック表: for each structure division and each of ten main elements (footing slab,
// foundation girder, foundation beam, basement wall, column, girder, beam, slab, wall, ground
// slab) a matrix of floors by marks, each cell the members ("台") and their length or area, with a
// total column, a total row and the element's total in the corner. Pages hold 19 rows and 8 marks;
// they run across the marks of a band of rows before the next band follows. A matrix is made when
// the pages reach it, so one is held at a time.
#include <array>
#include <map>

#include "estimator/output/reports/builder_base.h"

namespace estimator::output::reports {

class PartFloorSignCheckReport : public BuilderBase {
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

  bool prepare(print::PrintJob& job) override;
  std::string reportName() const override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  struct PageAt {
    std::size_t firstRow = 0, rowCount = 0, firstMark = 0, markCount = 0;
    bool totalColumn = false;
  };
  // The next division and element with rows from next_ on, made and laid out on pages_; false
  // when none is left.
  bool nextMatrix();
  bool buildMatrix(const Division& d, int element);

  std::vector<Division> divisions_;
  std::map<int, std::string> masterNames_;  // 変更名称 of the names master's 部位名称 by code
  std::size_t next_ = 0;  // divisions × elements: the next one to make
  bool fresh_ = false;    // the first matrix made by prepare and not printed yet
  Matrix matrix_;
  std::vector<PageAt> pages_;
  std::size_t page_ = 0, row_ = 0;
};

// "#,###,###.00": thousands separated, two decimals, no leading zero (0.5 gives ".50").
std::string thousandsWithTwoDecimals(double v);

const char* partFloorSignCheckLayout();

}  // namespace estimator::output::reports
