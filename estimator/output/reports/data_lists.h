#pragma once
// 床資料リスト and 雑資料リスト: the floor data (a slab type and storey range a block) and the
// miscellaneous data (an item a block), each block a blank first line, a left half of the item's
// own data and a right half of its bar lines filling down side by side, and a blank last line.
// A block that does not fit on the rest of a page begins the next one; a longer one leaves the
// last line of each full page and the first of the next blank. With 鉄筋明細式 the bar lines
// also break the bar's length down (鉄筋計算式).
#include <string>
#include <utility>
#include <vector>

#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

// A printed line: texts by control, and the point size of the material name (0: the layout's).
struct DataLine {
  std::vector<std::pair<const char*, std::string>> cells;
  double materialSize = 0;
  void set(const char* control, std::string text) { cells.emplace_back(control, std::move(text)); }
  std::string text(const char* control) const;
};

// The lines of a block: line 0 blank, each half filling down from line 1 on its own; a line that
// would fall on the last line of a page (counted from the block's first) goes two lines further.
class HalfBlock {
 public:
  enum Half { kLeft = 0, kRight = 1 };
  explicit HalfBlock(int linesPerPage) : linesPerPage_(linesPerPage), lines_(1) {}
  DataLine& place(Half half);
  // The line the half writes next, made (the heading that shares line 1 with the first row).
  DataLine& line(std::size_t n);
  std::vector<DataLine> close() &&;

 private:
  int linesPerPage_;
  std::vector<DataLine> lines_;
  std::size_t next_[2] = {1, 1};
};

// A text followed by blanks, cut to n Shift-JIS bytes (blank-padded where a cut falls inside a
// double-byte character); "" for n of 0 or less.
std::string padBytes(const std::string& s, int n);
// The value right-aligned in n bytes; as it stands when it is n bytes or longer.
std::string rightBytes(const std::string& s, int n);
// The bar's length broken down: length, left and right anchorage, laps, each to two decimals.
std::string barFormula(const platform::db::Rows::Row& r);

class DataListReport : public print::ReportBuilder, public core::ReportHandler {
 public:
  enum class Kind { Floor, Rough };
  explicit DataListReport(Kind kind);

  const std::vector<std::vector<DataLine>>& blocks() const { return blocks_; }
  int linesPerPage() const { return kind_ == Kind::Floor ? 38 : 37; }

  bool prepare(print::PrintJob& job) override;
  const core::Layout& layout() const override { return formula_ ? formulaLayout_ : layout_; }
  core::ReportHandler& handler() override { return *this; }

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;
  void pageFooter(core::ReportRun& run) override;

 private:
  const char* name() const { return kind_ == Kind::Floor ? "床資料リスト" : "雑資料リスト"; }
  void floorLines(const platform::db::Rows::Row& r, HalfBlock& block, std::size_t& k);
  void barLine(const platform::db::Rows::Row& r, DataLine& l) const;

  Kind kind_;
  bool formula_ = false;
  core::Layout layout_, formulaLayout_;
  print::PrintJob* job_ = nullptr;
  queries::MaterialNames materials_;
  int stockLength_ = -1;
  bool international_ = false;
  std::vector<std::vector<DataLine>> blocks_;
  std::size_t block_ = 0, line_ = 0;
  PageCounters counters_;
};

}  // namespace estimator::output::reports
