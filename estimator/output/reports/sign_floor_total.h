#pragma once
// 記号別階別集計表: per group (a structure division, its PC division and an element) every mark
// floor by floor, the concrete, formwork, bars (with their weight) and joints side by side; each
// floor closes with "(計)", each mark with an empty line, the group with "合計", and every group
// begins on a new page. The first page holds 37 lines, every later one 38.
#include <map>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/streamed_rows.h"
#include "estimator/output/reports/grouped_lines.h"
#include "estimator/output/reports/material_columns.h"

namespace estimator::output::reports {

class SignFloorTotalReport : public BuilderBase {
 public:
  SignFloorTotalReport();

  static constexpr int kLinesPerPage = 37;

  struct Line : MaterialLine {
    // an entry line: the labels shown on a floor's first line and again after a page break
    bool floorFirst = false, markFirst = false;
    std::string mark, floor, pcName;
  };
  struct Group {
    int division = 0, pc = 0, element = 0;
    std::string divisionName;
    std::vector<Line> lines;
  };

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  double weight(const platform::db::Value& material, const platform::db::Value& diameter, double length);
  bool nextLines();

  int rebarUnit_ = 0;
  bool threeDecimals_ = false;
  int firstPage_ = 1;
  queries::MaterialNames materials_;
  bool international_ = false;
  StreamedRows rows_;  // the rows not yet made into a line
  // the group of the lines being printed, and those lines: one mark's, its group's total after the last
  Group group_;
  bool groupEnded_ = true;
  GroupSums<MaterialSums> sums_{2, SumOf::Subtotals};
  std::map<std::pair<std::string, double>, double> unitWeights_;
  std::size_t line_ = 0;
  bool pageFull_ = false;
};

const char* signFloorTotalLayout();

}  // namespace estimator::output::reports
