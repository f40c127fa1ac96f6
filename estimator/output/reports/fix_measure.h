#pragma once
// 定尺集計表: the bars cut into stock lengths, per material and size each edited length with its
// pieces, total length, unit weight and weight, and a "( 計 )" line closing every material and
// size; in up to three sections (the grand total per division and PC division, per element and
// bar kind, per floor), two columns of 36 lines a page, every group on pages of its own.
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class FixMeasureReport : public print::ReportBuilder, public core::ReportHandler {
 public:
  FixMeasureReport();

  static constexpr int kLinesPerPage = 37;
  static constexpr int kColumnLines = 36;

  struct Side {
    std::string material, bar, length, pieces, mark, totalLength, unitWeight, weight;
  };
  struct Line {
    int key = 0;  // -1 the grand total, -2 a floor, else the element code
    std::string floorName;
    std::string barKind;
    Side sides[2];
  };
  struct Group {
    int division = 0, pc = 0;
    std::string divisionName;
    std::vector<Line> lines;  // a whole number of pages
  };
  const std::vector<Group>& groups() const { return groups_; }

  bool prepare(print::PrintJob& job) override;
  const core::Layout& layout() const override { return layout_; }
  core::ReportHandler& handler() override { return *this; }

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;
  void pageFooter(core::ReportRun& run) override;

 private:
  void loadSection(int section, const platform::db::Rows& rows);
  double unitWeight(const platform::db::Value& material, const platform::db::Value& diameter);

  print::PrintJob* job_ = nullptr;
  core::Layout layout_;
  bool international_ = false;
  std::vector<Group> groups_;
  std::size_t group_ = 0, line_ = 0;
  PageCounters counters_;
};

}  // namespace estimator::output::reports
