#pragma once
// 階記号別集計表: for every element and floor of each block (a structure division in its RC part,
// its PC part and both together) a matrix of marks by materials and sizes, each cell the mark's
// quantity; the column totals close it, with the unit weight and net weight of the bar columns,
// and the last totals carry the bar length and weight of the whole matrix. A matrix is spread over
// pages of 33 rows and 10 columns, across first; its totals go under the last rows when that page
// holds at most 27 of them, else on pages of their own.
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class FloorSymbolReport : public print::ReportBuilder, public core::ReportHandler {
 public:
  FloorSymbolReport();

  static constexpr int kRowsPerPage = 33;
  static constexpr int kColumnsPerPage = 10;
  static constexpr int kRowsUnderTotals = 27;  // rows a page holds with the totals below them

  struct Column {
    int kind = 0;
    bool firstOfKind = false;
    std::string caption, material, size;
    std::vector<std::string> key;
    int barType = 0;
    double unitWeight = 0, total = 0;
  };
  struct Row {
    std::string label, grid;
    long places = 0;
    std::vector<double> values;
  };
  struct Matrix {
    std::string division, element, floor;
    std::vector<Column> columns;
    std::vector<Row> rows;
    long places = 0;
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
    std::size_t matrix = 0;
    std::size_t firstRow = 0, rowCount = 0;  // rowCount 0: a page of totals only
    std::size_t firstColumn = 0, columnCount = 0;
    bool totals = false, barSummary = false;
  };
  enum class LineKind { Opening, Mark, Closing, Totals };
  bool loadBlock(const queries::ReportFilter& f, const Division& d);
  bool buildMatrix(Matrix& m, const queries::ReportFilter& f, int element, int storey);
  void rules(core::ReportRun& run, LineKind kind, const PageAt& at);

  print::PrintJob* job_ = nullptr;
  core::Layout layout_;
  queries::MaterialNames materials_;
  bool international_ = false;
  int firstPage_ = 1;
  std::vector<Matrix> matrices_;
  std::vector<PageAt> pages_;
  std::vector<double> barLength_, barWeight_;  // per matrix: the bar summary
  std::size_t page_ = 0, line_ = 0;
  PageCounters counters_;
};

const char* floorSymbolLayout();

}  // namespace estimator::output::reports
