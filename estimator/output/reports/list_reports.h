#pragma once
// Two reports printed line by line from one table on whole pages whose last line is an empty
// closing line under the bottom rule, each page made from the rows as the run takes it:
// 階構成表: a storey a line, the storey table's figures beside the counted ones as the calculation
//   stored them (texts already right-aligned), 35 storeys and the closing line a page;
// エラーリスト: the input checks' findings, a heading with the input table's name at every change
//   of table (a list's two sheets count as one) and at the top of every page, then the counts of
//   errors and warnings; 37 lines and the closing line a page.
#include <array>
#include <string>

#include "estimator/output/reports/slot_pages_report.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

struct StoreySlot {
  bool used = false;
  std::array<std::string, 15> texts;
};

class StoreyCompositionReport : public SlotPagesReport<StoreySlot> {
 public:
  StoreyCompositionReport();
  static constexpr int kDataLines = 35;
  // the detail controls, in the order of the table's columns
  static const std::array<const char*, 15>& controls();
  bool prepare(print::PrintJob& job) override;
  void reportStart(core::ReportRun& run) override;

 private:
  void show(core::ReportRun& run, const StoreySlot& slot) override;
  bool pull() override;
  StreamedRows rows_;  // the storeys not yet made into a slot
};

struct ErrorSlot {
  bool used = false;
  std::string heading;  // fld区分名
  std::array<std::string, 8> texts;  // 区分, SEQ, エラーNO, カラム, 項目名, レベル, メッセージ, 対処
  bool count = false;  // a count line: fld項目名 right-aligned
};

class ErrorListReport : public SlotPagesReport<ErrorSlot> {
 public:
  ErrorListReport();
  static constexpr int kPositions = 37;
  bool prepare(print::PrintJob& job) override;
  void reportStart(core::ReportRun& run) override;

 private:
  void show(core::ReportRun& run, const ErrorSlot& slot) override;
  bool pull() override;

  // After the rows: the empty line, the two counts, the page filled to its end, then done.
  enum class Tail { Rows, Errors, Warnings, Filling, Done };
  StreamedRows rows_;  // the findings not yet made into a slot
  long errors_ = 0, warnings_ = 0;
  std::string lastTable_;  // the 区分 under the heading in force
  int line_ = 0;           // the position on the page being made
  Tail tail_ = Tail::Rows;
};

// The two sheets of a list (B1 and B2, …) are one input table: false when the heading stays.
bool errorTableChanges(const std::string& code, const std::string& last);
// "ｴﾗｰ件数" and the count right-aligned in ten places (only the last ten kept).
std::string errorCountText(const char* label, long count);

}  // namespace estimator::output::reports
