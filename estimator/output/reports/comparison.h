#pragma once
// 部位別比較表 and 階別比較表: per block (a structure division in its RC part, its PC part and both
// together) concrete C, formwork K, rebar T and joints N of every element (or floor), their shares,
// the ratios per floor area S and volume V, K and T per concrete and joints per rebar, then a total
// line whose ratios use the building's (or the division's) S and V.
//
// The element form prints one block a page: a line for every element of the element table, in
// display order, whether it has quantities or not. The floor form prints one line per floor with
// its own area and volume as S and V, 34 floors a page, the total on the page of the last floor
// when it still fits there in two lines.
#include <array>

#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

class ComparisonReport : public BuilderBase {
 public:
  enum class By { Element, Floor };
  explicit ComparisonReport(By by);

  static constexpr int kFloorLinesPerPage = 34;
  static constexpr int kElementLineHeight = 469;
  static constexpr int kElementTotalHeight = 700;
  static constexpr int kFloorLineHeight = 227;
  static constexpr int kFloorTotalHeight = 454;

  // Values 0 C, 1 share of C, 2 K, 3 share of K, 4 T, 5 share of T, 6 C/S, 7 K/S, 8 T/S, 9 C/V,
  // 10 K/V, 11 T/V, 12 K/C, 13 T/C, 14 N, 15 N/T; a floor also has its area (16) and volume (17).
  struct Line {
    int code = 0;  // element or floor code
    std::string caption;
    std::array<double, 18> v{};
  };
  struct Block {
    Division division;
    int pc = 0;
    std::string caption;  // PH_fld区分_分類
    double area = 0, volume = 0;
    std::vector<Line> lines;
    std::array<double, 13> totals{};  // as Ratio_Calc fills them
  };
  bool prepare(print::PrintJob& job) override;

  // The blocks in file order, for a file of the same lines: after prepare the first, then each
  // nextBlock() the next; false when none is left. The rebar unit and decimals as read.
  const Block& block() const { return blocks_.front(); }
  bool nextBlock() { return openNextBlock(); }
  int rebarUnit() const { return rebarUnit_; }
  bool threeDecimals() const { return threeDecimals_; }
  // The formats of line value k (0-15) and of total k (0-12), as the report prints them.
  static const char* lineFormat(int k, bool threeDecimals);
  static const char* totalFormat(int k, bool threeDecimals);

  void reportStart(core::ReportRun& run) override;
  void pageHeader(core::ReportRun& run) override;
  void detail(core::ReportRun& run) override;

 private:
  // The block of the filter, into blocks_; false when it has no rows.
  bool loadBlock(const queries::ReportFilter& f, const Division& d);
  // The first block with rows, or after a complete block the next one, alone in blocks_; false
  // when none is left.
  bool openFirstBlock();
  bool openNextBlock();
  void fillLine(core::ReportRun& run, const Line& line);
  void fillTotal(core::ReportRun& run, const Block& b);
  bool nextFits(int height) const { return used_ + height <= pageRoom_; }

  By by_;
  std::string name_, table_;
  int rebarUnit_ = 0;
  bool threeDecimals_ = false;
  double outlineArea_ = 0, outlineVolume_ = 0;  // 物件概要１'s, for a print of one division
  BlockCursor cursor_;
  bool fresh_ = false;        // the first block opened by prepare, not printed yet
  std::vector<Block> blocks_;  // the block printing (made as its page begins), none after the last
  std::size_t block_ = 0, row_ = 0;  // row_ == lines.size(): the total line
  int used_ = 0, pageRoom_ = 0;
};

// The layouts, for the layout tests.
const char* partComparisonLayout();
const char* floorComparisonLayout();

}  // namespace estimator::output::reports
