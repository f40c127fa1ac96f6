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

struct PcRatioLine {
  std::array<std::string, 12> dat;  // DT_fldDat1 … DT_fldDat11 (index 0 unused)
  std::string element;              // shown on an element's first line and after a page break
  bool elementFirst = false, elementLast = false;
};
struct PcRatioDivision {
  std::string caption;
  std::vector<PcRatioLine> lines;
};

// The divisions as their rows make them, one at a time: the lines the printed report and the
// workbook sheet both show.
class PcRatioDivisions {
 public:
  bool open(platform::db::Connection& project, const queries::PrintSettings& settings, int divisionCount, bool threeDecimals);
  void restart(platform::db::Connection& project) { rows_.restart(project); }
  // The next division's lines; false when no row is left.
  bool next(PcRatioDivision& d);

 private:
  StreamedRows rows_;  // the rows not yet made into a division
  int divisionCount_ = 0;
  bool threeDecimals_ = false;
};

class StructurePcRatioReport : public BuilderBase {
 public:
  StructurePcRatioReport();

  static constexpr int kLinesPerPage = 36;

  using Line = PcRatioLine;
  using Division = PcRatioDivision;
  bool prepare(print::PrintJob& job) override;
  std::string reportName() const override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  bool nextDivision();

  PcRatioDivisions made_;
  std::vector<Division> divisions_;  // the division printing, none after the last
  std::size_t division_ = 0, line_ = 0;
  bool headingDue_ = false;
};

const char* structurePcRatioLayout();

}  // namespace estimator::output::reports
