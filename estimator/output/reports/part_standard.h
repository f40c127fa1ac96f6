#pragma once
// 部位別基準リスト: the project's own copies of the element standards as sentences and small
// tables, a page a standard in a fixed order (foundations, columns, beams on two pages, floors
// with void slabs, walls, stairs, parapets); a standard whose table has no row is left out.
// Stored codes become words here; a code without a word leaves its field empty.
#include <map>
#include <string>
#include <vector>

#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

struct StandardPage {
  int index = 0;  // 1 to 8
  std::string title;
  std::map<std::string, std::string> texts;
  std::map<std::string, bool> shown;  // controls shown or hidden against the layout
};

class PartStandardReport : public print::ReportBuilder, public core::ReportHandler {
 public:
  PartStandardReport();
  bool prepare(print::PrintJob& job) override;
  const core::Layout& layout() const override { return layout_; }
  core::ReportHandler& handler() override { return *this; }
  // The standards are checked as a whole: a list that cannot be made ends a one-by-one run.
  bool failureEndsRun() const override { return true; }
  const std::vector<StandardPage>& pages() const { return pages_; }

  void reportStart(core::ReportRun&) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;
  void pageFooter(core::ReportRun& run) override;

 private:
  core::Layout layout_;
  std::vector<int> pageOf_;  // the page of every detail text, in the layout's order
  std::vector<StandardPage> pages_;
  print::PrintJob* job_ = nullptr;
  PageCounters counters_;
  std::size_t page_ = 0;
};

namespace standard {
// The wording of an anchorage or lap group named by its type column (…タイプ): 1 "S" + 記号,
// 2 径倍 + "d", 3 長さ "0.00m", 4 かつ径倍 + "dかつ" + かつ長さ "0.00m"; another type "Error.".
// columnWidth: type 4 is "柱巾/2" (the beams' web bars).
std::string anchorText(const platform::db::Rows::Row& row, const std::string& typeColumn, bool columnWidth = false);
// A lap-joint kind: 0 重ね, 1 圧接, 2 機械, 3 溶接, else "".
std::string jointKind(int code);
// A pitch stored as three characters in metres: "045" → "0.45m"; Null "".
std::string pitchText(const platform::db::Value& v);
}  // namespace standard

}  // namespace estimator::output::reports
