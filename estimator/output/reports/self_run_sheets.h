#pragma once
// Two more reports a screen runs by itself (self_run_reports.h): the pile proof list, the pile list
// (P1) or the pile take-off (P9) a row a line at fixed widths, 35 lines a page; and the hand
// take-off calculation sheet, the rows of one hand take-off sheet as the sheet editor stored them,
// 40 a page. Both fill their last page with empty rows. They hold no printer: the viewer prints
// their pages on the printer its page-range dialog chose.
#include <string>
#include <utility>
#include <vector>

#include "estimator/output/reports/self_run_reports.h"

namespace estimator::output::reports {

// A report of fixed pages of rows, each row a set of texts by control name.
class RowPagesReport : public print::ReportBuilder, public core::ReportHandler {
 public:
  using Row = std::vector<std::pair<const char*, std::string>>;
  const core::Layout& layout() const override { return layout_; }
  core::ReportHandler& handler() override { return *this; }
  const std::vector<Row>& rows() const { return rows_; }

  void reportStart(core::ReportRun&) override;
  void detail(core::ReportRun& run) override;
  void pageFooter(core::ReportRun& run) override;

 protected:
  RowPagesReport(const char* layoutText, const char* name, int linesPerPage);
  // A row's own rules and marks beside its texts (the underline of a hand take-off row).
  virtual void decorate(core::ReportRun&, std::size_t /*row*/, int /*lineOnPage*/) {}
  // The page number in its places: "PAGE-" and "#,##0" right-aligned in `places`.
  static std::string pageText(long page, int places);

  core::Layout layout_;
  int linesPerPage_;
  print::PrintJob* job_ = nullptr;
  std::string project_;  // 工事名称
  std::vector<Row> rows_;  // a whole number of pages; an empty row prints empty
  PageCounters counters_;
  std::size_t next_ = 0;
};

class PileProofListReport : public RowPagesReport {
 public:
  // kind 2: the pile list; any other: the pile take-off
  PileProofListReport(int kind, ReportDate date);
  static constexpr int kLines = 35;
  bool prepare(print::PrintJob& job) override;
  void pageHeader(core::ReportRun& run) override;

 private:
  int kind_;
  ReportDate date_;
};

class HandTakeoffSheetReport : public RowPagesReport {
 public:
  // sheet: 1 to 20 (another is std::out_of_range when prepared); title: the sheet's print title
  HandTakeoffSheetReport(int sheet, ReportDate date, std::string title);
  static constexpr int kLines = 40;
  bool prepare(print::PrintJob& job) override;
  void pageHeader(core::ReportRun& run) override;

 private:
  void decorate(core::ReportRun& run, std::size_t row, int lineOnPage) override;
  int sheet_;
  ReportDate date_;
  std::string title_;
  std::vector<bool> underlined_;
};

namespace self_run {
// A text in exactly width characters: cut, or padded with blanks.
std::string fixed(const std::string& text, int width);
// From-To of a hand take-off row: "   3-  15"; "" when both are empty.
std::string fromTo(const platform::db::Value& from, const platform::db::Value& to);
// The element letters of a hand take-off row: 1 F, 2 FG, 3 FB, 4 FS, 5 S, 6 Z; else "".
std::string elementLetters(int code);
}  // namespace self_run

}  // namespace estimator::output::reports
