#pragma once
// 定尺集計表: the bars cut into stock lengths, per material and size each edited length with its
// pieces, total length, unit weight and weight, and a "( 計 )" line closing every material and
// size; in up to three sections (the grand total per division and PC division, per element and
// bar kind, per floor), two columns of 36 lines a page, every group on pages of its own. A group is
// made from the rows when the pages reach it, so one is held at a time.
#include <map>
#include <memory>

#include "estimator/output/reports/builder_base.h"

namespace estimator::output::reports {

class FixMeasureReport : public BuilderBase {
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

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  struct SourceRow;
  // The rows of a section's query from the first on.
  std::unique_ptr<queries::RowStream> openSection(int section) const;
  // The next group of the sections that print, made into group_; false when none is left.
  bool nextGroup();
  void makeGroup(int section, const std::vector<SourceRow>& rows);
  double unitWeight(const platform::db::Value& material, const platform::db::Value& diameter);

  bool international_ = false;
  std::vector<int> sections_;  // the sections that print, in order
  std::size_t section_ = 0;
  std::unique_ptr<queries::RowStream> rows_;  // the section's rows not yet made into a group
  bool fresh_ = false;                        // the first group made by prepare, not printed yet
  Group group_;
  std::map<std::pair<std::string, std::int64_t>, double> unitWeights_;
  std::size_t line_ = 0;
};

}  // namespace estimator::output::reports
