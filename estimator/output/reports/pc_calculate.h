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
#include "estimator/output/reports/streamed_rows.h"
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
    std::vector<Entry> barSummary;  // per bar, the floor subtotals' weights added up
  };

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  void fill(core::ReportRun& run, const PageGroup& p, const LineGroup& g, std::size_t line);
  // The next floor and mark's block of lines made into group_ (after an element's last, the next
  // element's first, in page_); false when no row is left.
  bool nextLineGroup();

  int rebarUnit_ = 0;
  bool threeDecimals_ = false;
  queries::MaterialNames materials_;
  bool international_ = false;
  StreamedRows rows_;  // the rows no line was made of yet
  PageGroup page_;                            // the element printing: its heading and bar summary
  int division_ = -1, element_ = -1;
  LineGroup group_;
  bool hasGroup_ = false;     // group_ made, not printed to its end yet
  bool elementEnds_ = false;  // group_ is the element's last
  std::size_t line_ = 0;
  bool repeatHeading_ = false;
};

const char* pcCalculateLayout();

}  // namespace estimator::output::reports
