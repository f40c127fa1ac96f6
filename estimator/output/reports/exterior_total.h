#pragma once
// 外構集計表: the exterior works per structure division (and PC division, or with RC and PC lines
// inside each floor): every exterior item floor by floor with concrete, formwork, bars (length and
// weight) and joints side by side, "(計)" after each floor, a blank line and "合計" after each item.
// Every page group begins on a new page; the first page holds 37 lines, every later one 38. The
// lines are made an item at a time from the rows as the pages take them, so one item's lines are
// held, never the report's.
#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/material_columns.h"
#include "estimator/output/reports/streamed_rows.h"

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
  };

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  // The next item's lines made into lines_ (after a page group's last item, the next group's
  // first, its head in group_); false when no row is left.
  bool nextItem();

  int rebarUnit_ = 0;
  bool threeDecimals_ = false, mixed_ = false, international_ = false;
  queries::MaterialNames materials_;
  StreamedRows rows_;                         // the rows no line was made of yet
  Group group_;                               // the page group printing
  std::vector<Line> lines_;                   // the item printing
  bool hasItem_ = false, groupEnds_ = false;  // lines_ made; lines_ the group's last item
  std::size_t line_ = 0;
  bool repeatHeading_ = false;
};

const char* exteriorTotalLayout();

}  // namespace estimator::output::reports
