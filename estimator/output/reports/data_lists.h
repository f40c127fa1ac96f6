#pragma once
// 床資料リスト and 雑資料リスト: the floor data (a slab type and storey range a block) and the
// miscellaneous data (an item a block), each block a blank first line, a left half of the item's
// own data and a right half of its bar lines filling down side by side, and a blank last line.
// A block that does not fit on the rest of a page begins the next one; a longer one leaves the
// last line of each full page and the first of the next blank. With 鉄筋明細式 the bar lines
// also break the bar's length down (鉄筋計算式). The blocks are made from the rows as the pages
// take them: the one printing and the next are held, never the list.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "estimator/output/reports/builder_base.h"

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

// The value right-aligned in n bytes; as it stands when it is n bytes or longer.
std::string rightBytes(const std::string& s, int n);
// The bar's length broken down: length, left and right anchorage, laps, each to two decimals.
std::string barFormula(const platform::db::Rows::Row& r);

class DataListReport : public BuilderBase {
 public:
  enum class Kind { Floor, Rough };
  explicit DataListReport(Kind kind);

  int linesPerPage() const { return kind_ == Kind::Floor ? 38 : 37; }

  bool prepare(print::PrintJob& job) override;
  const core::Layout& layout() const override { return formula_ ? formulaLayout_ : layout_; }

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  // The queries' rows from the first on, and the first two blocks made.
  void openRows();
  // The next block with lines, made from the rows; false when none is left.
  bool makeBlock(std::vector<DataLine>& lines);
  // Blocks made until two are ahead or the rows end.
  void fillAhead();
  static const char* nameOf(Kind kind) { return kind == Kind::Floor ? "床資料リスト" : "雑資料リスト"; }
  const char* name() const { return nameOf(kind_); }
  void floorLines(const platform::db::Rows::Row& r, HalfBlock& block, std::size_t& k);
  void barLine(const platform::db::Rows::Row& r, DataLine& l) const;

  Kind kind_;
  bool formula_ = false;
  core::Layout formulaLayout_;
  queries::MaterialNames materials_;
  int stockLength_ = -1;
  bool international_ = false;
  std::unique_ptr<queries::RowStream> data_, bars_;
  bool fresh_ = false;  // the blocks ahead made by prepare, not printed yet
  std::deque<std::vector<DataLine>> ahead_;  // the block printing, then the next
  std::size_t line_ = 0;
};

}  // namespace estimator::output::reports
