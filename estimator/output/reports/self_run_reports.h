#pragma once
// Reports a screen of their own runs, outside the print run (the row-print dialog of the hand
// take-off sheets shows them in their own viewer): they read their tables themselves and take the
// date the dialog chose.
// 計算書鉄筋名称: the names the calculation sheets give the bars, 150 a page in three columns of 50,
// and on the first page the miscellaneous take-off's names in two more columns of 50.
// 科目別集計表: the item lines of one hand take-off sheet, an item on pages of 19 lines of its own
// under its name, its last page filled with empty lines.
#include <array>
#include <string>
#include <vector>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

// The dialog's date: type 0 none, 1 "2020. 9. 1", 2 "2020/ 9/ 1", 3 "2020年 9月 1日" (month and day
// right-aligned in two places, as the dialog gives them).
struct ReportDate {
  int type = 0;
  std::string year, month, day;
  std::string text() const;
};

class RebarNameListReport : public BuilderBase {
 public:
  explicit RebarNameListReport(ReportDate date);

  static constexpr int kLines = 50;

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  ReportDate date_;
  std::string title_;
  std::vector<std::array<std::string, 4>> names_;  // 部位, 標準名称, 変更名称, 旧名称
  std::vector<std::array<std::string, 2>> misc_;   // 半角名称, 名称
};

class EarthworkItemTotalReport : public BuilderBase {
 public:
  EarthworkItemTotalReport(int sheet, ReportDate date);

  static constexpr int kLines = 19;
  struct Page {
    std::string item;
    std::vector<std::array<std::string, 5>> lines;  // 名称, 規格, 数量, 単位, 備考; kLines of them
  };
  const std::vector<Page>& pages() const { return pages_; }

  bool prepare(print::PrintJob& job) override;

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  int sheet_;
  ReportDate date_;
  std::string title_;
  std::vector<Page> pages_;
  std::size_t page_ = 0, line_ = 0;
};

}  // namespace estimator::output::reports
