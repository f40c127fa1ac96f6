#pragma once
// 小口型枠集計表: the end formwork where elements meet, per structure division and receiving
// element floor by floor, each connection with its connected element, formwork kind, mark, grid
// line, face area, places, multiplier and area, and a "(計)" line after each run of one floor,
// connected element and kind. Each element starts on a new page; every page has 36 lines and a
// closing 37th, the rest of an element's last page blank.
#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class SmallFrameReport : public BuilderBase {
 public:
  SmallFrameReport();

  static constexpr int kLinesPerPage = 36;

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  struct Row {
    int division = 0, element = 0, floor = 0, connected = 0;
    std::string divisionName, floorName, kind, mark, grid, faceArea, places, multiplier;
    double area = 0;
  };
  bool sameGroup(const Row& a, const Row& b) const {
    return a.division == b.division && a.element == b.element && a.floor == b.floor && a.connected == b.connected &&
           a.kind == b.kind;
  }
  void dataLine(core::ReportRun& run, const Row& r);

  queries::MaterialNames materialNames_;
  double threshold_ = 0;
  std::vector<Row> rows_;
  std::size_t next_ = 0;
  const Row* last_ = nullptr;
  bool subtotalDue_ = false;
  double areaSum_ = 0;
};

}  // namespace estimator::output::reports
