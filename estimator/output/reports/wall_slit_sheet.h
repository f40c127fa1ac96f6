#pragma once
// 壁スリット計算書: every wall slit a line (storey, mark, grid line, direction, wall thickness,
// length × places = total, slit thickness, ID), per structure division on pages of its own: 36
// lines and an empty closing line under the rule a page. A storey shows on its first line and at
// the top of every page. Its pages are made one at a time from the rows as the run takes them.
// ＳＲＣかんざし筋計算書 and 鉄筋架台計算書: a beam's hairpin bars (rebar stands) a line (storey, mark,
// grid line, beam width and depth, count), per division on pages of 36 lines and the closing line,
// made a page at a time as the run takes them.
// 定着プレート計算書: the anchor plates two to a line (the left column of a page first, 34 entries,
// then the right), a group per division and PC division under a caption naming both, made a page
// at a time as the run takes them.
#include <array>
#include <string>
#include <utility>

#include "estimator/output/reports/slot_pages_report.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

// A sheet row's division within the print's division range (when the range is on; 999, the grand
// total's copy, always). A range whose end lies below its start prints every division, or with
// `reversedIsEmpty` none.
bool inDivisionRange(double division, const print::PrintSettings& s, bool reversedIsEmpty);
// Passes over the rows outside the division range: whether a row is left.
bool atRowInDivisionRange(StreamedRows& rows, const print::PrintSettings& s, bool reversedIsEmpty);

struct WallSlitSlot {
  bool used = false;
  std::array<std::string, 12> texts;
};

class WallSlitSheetReport : public SlotPagesReport<WallSlitSlot> {
 public:
  WallSlitSheetReport();
  static constexpr int kDataLines = 36;
  static const std::array<const char*, 12>& controls();
  bool prepare(print::PrintJob& job) override;
  void reportStart(core::ReportRun& run) override;

 private:
  void show(core::ReportRun& run, const WallSlitSlot& slot) override;
  // The next page of slots, from the rows of the division range.
  bool pull() override;

  StreamedRows rows_;  // the rows not yet made into a slot
  double lastFloor_ = -1;
};

struct BeamItemSheetSlot {
  bool used = false;
  std::array<std::string, 6> texts;
};

class BeamItemSheetReport : public SlotPagesReport<BeamItemSheetSlot> {
 public:
  enum class Item { Hairpin, Trestle };
  explicit BeamItemSheetReport(Item item);
  static constexpr int kDataLines = 36;
  bool prepare(print::PrintJob& job) override;
  void reportStart(core::ReportRun& run) override;

 private:
  // The next page of slots, from the rows of the division range.
  bool pull() override;
  StreamedRows rows_;
  void show(core::ReportRun& run, const BeamItemSheetSlot& slot) override;
  Item item_;
};

struct PlateSheetSlot {
  bool used = false;
  std::array<std::array<std::string, 8>, 2> halves;  // 階, 部位記号, 通り名, 材種, 径, 個数, 倍数, 数量
};

class TeichakuPlateSheetReport : public SlotPagesReport<PlateSheetSlot> {
 public:
  TeichakuPlateSheetReport();
  static constexpr int kColumnLines = 34;
  bool prepare(print::PrintJob& job) override;
  void reportStart(core::ReportRun& run) override;

 private:
  void show(core::ReportRun& run, const PlateSheetSlot& slot) override;
  // The next page of slots, from the rows of the division range.
  bool pull() override;
  StreamedRows rows_;
  bool international_ = false;
  std::pair<double, double> group_{-1, -1};  // the division and PC division of the page in hand
  std::string groupName_;                    // its caption's name, from the group's first row
};

}  // namespace estimator::output::reports
