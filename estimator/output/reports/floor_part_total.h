#pragma once
// 階別部位別集計表: per division, floor and (unless RC and PC are mixed) PC division one group of
// pages: the floor's elements one below the other, each with its concrete, formwork, rebar
// (length and weight) and joints side by side, as many lines as its longest kind, and the
// floor's "合計" line. Each group starts on a new page; the groups are made one at a time as the
// pages reach them.
#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/floor_part_groups.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class FloorPartTotalReport : public BuilderBase {
 public:
  FloorPartTotalReport();

  using Entry = FloorPartEntry;
  using Element = FloorPartElement;
  using Group = FloorPartGroup;
  bool prepare(print::PrintJob& job) override;
  bool resetsRunningPageNo() const override { return true; }

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  using LineKind = FloorPartLine::Kind;
  using Line = FloorPartLine;
  // Reads the next group's rows and lays out its lines; false when no row is left.
  bool makeGroup();
  void fill(core::ReportRun& run, const Line& line);

  queries::MaterialNames materialNames_;
  bool international_ = false, threeDecimals_ = false, mixed_ = false;
  int rebarUnit_ = 0;
  FloorPartGroups groups_;
  Group group_;              // the group printing
  std::vector<Line> lines_;  // its lines
  std::size_t at_ = 0;
  bool pageBroken_ = false;
};

}  // namespace estimator::output::reports
