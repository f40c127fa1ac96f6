#pragma once
// ＰＣ集計表: the precast members per structure division and element: a block of lines for every
// floor and mark with its units, the floor subtotals and the element total of the query, each
// line showing concrete, formwork, bars (length and weight) and joints side by side. A subtotal
// or total with bars closes them with "** 計 **" and the sum of their weights; the element total's
// bar weights are those its floor subtotals show, added up. Every element begins on a new page;
// a page holds 37 lines.
#include <array>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class PcCalculateReport : public BuilderBase {
 public:
  PcCalculateReport();

  static constexpr int kLinesPerPage = 37;

  struct Entry {
    std::string text, grade, size, materialCode;
    int barType = 0;
    double quantity = 0, weight = 0;
  };
  struct LineGroup {
    int recordType = 0;
    std::string floor, mark;
    long units = 0;
    std::vector<Entry> concrete, formwork, bars, joints;
    std::size_t lines = 0;
  };
  struct PageGroup {
    std::string division, element;
    std::vector<LineGroup> groups;
    std::vector<Entry> barSummary;
  };
  const std::vector<PageGroup>& pageGroups() const { return pageGroups_; }

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  void fill(core::ReportRun& run, const PageGroup& p, const LineGroup& g, std::size_t line);

  int rebarUnit_ = 0;
  bool threeDecimals_ = false;
  std::vector<PageGroup> pageGroups_;
  std::size_t page_ = 0, group_ = 0, line_ = 0;
  bool repeatHeading_ = false;
};

const char* pcCalculateLayout();

}  // namespace estimator::output::reports
