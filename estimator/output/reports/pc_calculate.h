#pragma once
// ＰＣ集計表: the precast members per structure division and element: a block of lines for every
// floor and mark with its units, the floor subtotals and the element total of the query, each
// line showing concrete, formwork, bars (length and weight) and joints side by side. A subtotal
// or total with bars closes them with "** 計 **" and the sum of their weights; the element total's
// bar weights are those its floor subtotals show, added up. Every element begins on a new page;
// a page holds 37 lines. The lines are made a floor and mark at a time from the rows as the pages
// take them, so one block of lines is held, never the element's.
#include <array>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/pc_line_groups.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class PcCalculateReport : public BuilderBase {
 public:
  PcCalculateReport();

  static constexpr int kLinesPerPage = 37;

  using Entry = PcEntry;
  using LineGroup = PcLineGroup;
  using PageGroup = PcPageGroup;

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  void fill(core::ReportRun& run, const PageGroup& p, const LineGroup& g, std::size_t line);

  int rebarUnit_ = 0;
  bool threeDecimals_ = false;
  queries::MaterialNames materials_;
  bool international_ = false;
  PcLineGroups groups_;
  std::size_t line_ = 0;
  bool repeatHeading_ = false;
};

const char* pcCalculateLayout();

}  // namespace estimator::output::reports
