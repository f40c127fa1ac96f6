#pragma once
// 総合構造比率表(PC歩掛): per structure division and element the concrete, formwork and rebar, each
// split into the part built in place (RC) and the precast parts (full and half PC), set against
// the whole quantity and the whole against the floor area; three lines an element, a rule under
// each element, 36 lines a page, every division on a new page.
#include <array>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

class StructurePcRatioReport : public BuilderBase {
 public:
  StructurePcRatioReport();

  static constexpr int kLinesPerPage = 36;

  struct Line {
    std::array<std::string, 12> dat;  // DT_fldDat1 … DT_fldDat11 (index 0 unused)
    std::string element;              // shown on an element's first line and after a page break
    bool elementFirst = false, elementLast = false;
  };
  struct Division {
    std::string caption;
    std::vector<Line> lines;
  };
  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  bool nextDivision();

  StreamedRows rows_;  // the rows no division was made of yet
  bool threeDecimals_ = false;
  std::vector<Division> divisions_;  // the division printing, none after the last
  std::size_t division_ = 0, line_ = 0;
  bool headingDue_ = false;
};

const char* structurePcRatioLayout();

}  // namespace estimator::output::reports
