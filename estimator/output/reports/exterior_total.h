#pragma once
// 外構集計表: the exterior works per structure division (and PC division, or with RC and PC lines
// inside each floor): every exterior item floor by floor with concrete, formwork, bars (length and
// weight) and joints side by side, "(計)" after each floor, a blank line and "合計" after each item.
// Every page group begins on a new page; the first page holds 37 lines, every later one 38.
#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/material_columns.h"

namespace estimator::output::reports {

class ExteriorTotalReport : public BuilderBase {
 public:
  ExteriorTotalReport();

  static constexpr int kLinesPerPage = 37;

  struct Line : MaterialLine {
    bool first = false, elementFirst = false, floorFirst = false;
    std::string element, floor, pcName;
  };
  struct Group {
    int division = 0, pc = 0;
    std::string divisionName;
    std::vector<Line> lines;
  };
  const std::vector<Group>& groups() const { return groups_; }

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  int rebarUnit_ = 0;
  std::vector<Group> groups_;
  std::size_t group_ = 0, line_ = 0;
  bool repeatHeading_ = false;
};

const char* exteriorTotalLayout();

}  // namespace estimator::output::reports
