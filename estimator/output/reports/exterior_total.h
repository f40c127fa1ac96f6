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

struct ExteriorLine : MaterialLine {
  bool first = false, elementFirst = false, floorFirst = false;
  bool firstFloor = false;  // in the item's first floor
  std::string element, floor, pcName;
};
struct ExteriorGroup {
  int division = 0, pc = 0;
  std::string divisionName;
};

// The items' lines as the rows make them, an item at a time: what the printed report and the
// workbook sheet both show.
class ExteriorItems {
 public:
  // mixed: RC and PC lines inside each floor (PCオプション 1).
  bool open(platform::db::Connection& project, const queries::PrintSettings& settings, bool mixed,
            const queries::MaterialNames& materials, bool international, int rebarUnit, bool threeDecimals);
  void restart(platform::db::Connection& project) {
    rows_.restart(project);
    groupEnds_ = true;
  }
  // The next item's lines (after a page group's last item, the next group's first, its head in
  // group()); false when no row is left.
  bool next();
  const std::vector<ExteriorLine>& lines() const { return lines_; }
  const ExteriorGroup& group() const { return group_; }
  bool hasItem() const { return hasItem_; }
  bool groupEnds() const { return groupEnds_; }  // lines() are the group's last item

 private:
  StreamedRows rows_;  // the rows not yet made into a line
  const queries::MaterialNames* materials_ = nullptr;
  bool mixed_ = false, international_ = false, threeDecimals_ = false;
  int rebarUnit_ = 0;
  ExteriorGroup group_;
  std::vector<ExteriorLine> lines_;
  bool hasItem_ = false, groupEnds_ = true;
};

class ExteriorTotalReport : public BuilderBase {
 public:
  ExteriorTotalReport();

  static constexpr int kLinesPerPage = 37;

  using Line = ExteriorLine;
  using Group = ExteriorGroup;

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  bool nextItem();

  int rebarUnit_ = 0;
  bool threeDecimals_ = false, mixed_ = false, international_ = false;
  queries::MaterialNames materials_;
  ExteriorItems items_;
  std::size_t line_ = 0;
  bool repeatHeading_ = false;
};

const char* exteriorTotalLayout();

}  // namespace estimator::output::reports
