#pragma once
// 壁スリット集計表: per structure division a matrix of floors by slit columns (direction, wall
// thickness, slit thickness), each cell the length × places of its slits; "小　計" (the column
// totals), "中　計" (per direction and wall thickness) and "合　計" (per direction) close it. Ten
// columns a page; a band of floors is printed across every column page before the next band.
#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class WallSlitTotalReport : public BuilderBase {
 public:
  WallSlitTotalReport();

  static constexpr int kUnitsPerPage = 35;
  static constexpr int kColumnsPerPage = 10;

  struct Group {
    bool vertical = true;
    std::string wall;
    double total = 0;
    std::size_t lastColumn = 0;  // index of its last column
  };
  struct Column {
    std::size_t group = 0;
    std::string slit;
    double total = 0;
  };
  enum class LineKind { Floor, Columns, Groups, Directions };
  struct Line {
    LineKind kind = LineKind::Floor;
    std::size_t floor = 0;
  };
  struct Matrix {
    std::string caption;
    bool unnamed = false;  // the division's name is Null: the CSV's division line stays empty
    std::vector<std::string> floors;
    std::vector<Group> groups;
    std::vector<Column> columns;
    std::vector<std::vector<double>> cells;  // [floor][column]
    double vertical = 0, horizontal = 0;
    std::vector<Line> lines;
  };
  const std::vector<Matrix>& matrices() const { return matrices_; }

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  struct PageAt {
    std::size_t matrix = 0, firstLine = 0, lineCount = 0, firstColumn = 0, columnCount = 0;
  };

  std::vector<Matrix> matrices_;
  std::vector<PageAt> pages_;
  std::size_t page_ = 0, line_ = 0;
};

const char* wallSlitTotalLayout();

}  // namespace estimator::output::reports
