#pragma once
// 階記号別集計表: for every element and floor of each block (a structure division in its RC part,
// its PC part and both together) a matrix of marks by materials and sizes, each cell the mark's
// quantity; the column totals close it, with the unit weight and net weight of the bar columns,
// and the last totals carry the bar length and weight of the whole matrix. A matrix is spread over
// pages of 33 rows and 10 columns, across first; its totals go under the last rows when that page
// holds at most 27 of them, else on pages of their own. A matrix is made when the pages reach it,
// so one matrix is held at a time, never the report's.
#include "estimator/output/reports/builder_base.h"

namespace estimator::output::reports {

class FloorSymbolReport : public BuilderBase {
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
    std::string divisionName;  // as stored
    int pc = 0;                // the block's PC division
  };

  bool prepare(print::PrintJob& job) override;

  // The matrices in file order, for a file of the same numbers: after prepare the first, then
  // each nextMatrixOfFile() the next; false when none is left.
  const Matrix& matrix() const { return matrix_; }
  bool nextMatrixOfFile() { return nextMatrix(); }
  // A text cut or padded with blanks to n characters, as the grid lines are.
  static std::string fixedWidth(const std::string& s, std::size_t n);

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  // An element and floor of a block: what its matrix is made from.
  struct Source {
    queries::ReportFilter filter;
    std::string division, element, floor;
    int elementCode = 0, storey = 0;
    std::string divisionName;
  };
  struct PageAt {
    std::size_t firstRow = 0, rowCount = 0;  // rowCount 0: a page of totals only
    std::size_t firstColumn = 0, columnCount = 0;
    bool totals = false, barSummary = false;
  };
  enum class LineKind { Opening, Mark, Closing, Totals };
  bool loadBlock(const queries::ReportFilter& f, const Division& d);
  bool buildMatrix(Matrix& m, const queries::ReportFilter& f, int element, int storey);
  // The next matrix with rows from sources_ on, made and laid out on pages_; false when none is left.
  bool nextMatrix();
  void rules(core::ReportRun& run, LineKind kind, const PageAt& at);

  queries::MaterialNames materials_;
  bool international_ = false;
  int firstPage_ = 1;
  std::vector<Source> sources_;
  std::size_t nextSource_ = 0;
  bool fresh_ = false;  // the first matrix made by prepare and not printed yet
  Matrix matrix_;
  std::vector<PageAt> pages_;
  double barLength_ = 0, barWeight_ = 0;  // the matrix's bar summary
  std::size_t page_ = 0, line_ = 0;
};

const char* floorSymbolLayout();

}  // namespace estimator::output::reports
