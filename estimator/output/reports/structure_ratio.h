#pragma once
// 総合構造比率表(総合) and 総合構造比率表(階別): per structure division the concrete, formwork and
// rebar of every element by storey group (地上, 地下, 基礎, 総合, 土間, 外構), with the ratios per
// floor area and per concrete; the overall form closes each of the first four groups with "(計)",
// the by-floor form each floor of a group. 土間 and 外構 show their quantities only. Every division
// begins on a new page; a page holds 37 lines.
#include <array>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

enum class RatioRule { None, Solid, Dotted };
struct RatioLine {
  enum class Kind { Data, Subtotal, Blank } kind = Kind::Data;
  std::array<std::string, 13> dat;  // DT_fldDat1 … DT_fldDat12 (index 0 unused)
  std::string group, floor;         // shown on a block's first line and again after a page break
  bool blockFirst = false;
  RatioRule above = RatioRule::None;  // DT_LH_Mdl
  bool aboveUnlessFirstOnPage = false;
  bool divisionEnd = false;
  bool quantitiesOnly = false;  // a line of 土間 or 外構
};
struct RatioDivision {
  std::string caption;
  std::vector<RatioLine> lines;
};

// The divisions of either form as their rows make them, one at a time: the lines the printed
// report and the workbook sheet both show.
class RatioDivisions {
 public:
  // Opens the rows of the form: whether there is one.
  bool open(platform::db::Connection& project, const queries::PrintSettings& settings, bool byFloor, int divisionCount,
            bool threeDecimals);
  void restart(platform::db::Connection& project) { rows_.restart(project); }
  // The next division's lines; false when no row is left.
  bool next(RatioDivision& d);

 private:
  StreamedRows rows_;  // the rows not yet made into a division
  bool byFloor_ = false, threeDecimals_ = false;
  int divisionCount_ = 0;
};

class StructureRatioReport : public BuilderBase {
 public:
  enum class By { Overall, Floor };
  explicit StructureRatioReport(By by);

  static constexpr int kLinesPerPage = 36;  // a page ends after the line that passes it

  using Rule = RatioRule;
  using Line = RatioLine;
  using Division = RatioDivision;

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  By by_;
  std::string name_;
  bool nextDivision();

  RatioDivisions made_;
  std::vector<Division> divisions_;  // the division printing, none after the last
  std::size_t division_ = 0, line_ = 0;
  bool headingDue_ = false;
};

const char* structureRatioLayout();
const char* structureFloorRatioLayout();

}  // namespace estimator::output::reports
