/*
 * Derives which boxes of a dialog are enabled from the ticks, all in one ReportChoice that the
 * caller owns. Each entry point changes ticks or usable reports first and then lets rangeOf work
 * out the range boxes concerned, so the enabled state of a range is never set by hand. The built
 * flags must be filled before chooseExcel, which computes the usable reports from them.
 */
#include "estimator/output/print/choice_rules.h"

#include <algorithm>

namespace estimator::output::print {

namespace {

constexpr std::array<int, 15> kExcelTickOrder{6, 8, 10, 20, 21, 22, 24, 25, 19, 32, 33, 34, 35, 36, 37};

// Ties a range box to its report box, read in both directions. The two division ranges are absent,
// which is how rangeOf knows that no report governs them.
constexpr std::array<std::pair<RangeBox, int>, 6> kReportRanges{{{kProofRange, 5},
                                                                  {kFloorSymbolRange, 18},
                                                                  {kCalculationRange, 19},
                                                                  {kSignFloorRange, 31},
                                                                  {kExteriorRange, 37},
                                                                  {kStockRange, 23}}};

std::size_t at(int code) { return static_cast<std::size_t>(code); }

void rangeOf(ReportChoice& c, RangeBox box) {
  const int report = reportOfRange(box);
  if (report < 0) {
    c.rangeEnabled[box] = true;
    c.groupEnabled[box] = c.rangeTicked[box];
    return;
  }
  const bool on = c.ticked[at(report)] && c.enabled[at(report)];
  c.rangeEnabled[box] = on;
  // The range's own tick is left alone: unticking report 19 disables its group, and ticking it
  // again brings the group back as it was.
  c.groupEnabled[box] = on && c.rangeTicked[box];
}

}  // namespace

bool isExcelReport(int code) {
  return std::find(kExcelTickOrder.begin(), kExcelTickOrder.end(), code) != kExcelTickOrder.end();
}

int reportOfRange(RangeBox box) {
  for (const auto& [b, code] : kReportRanges)
    if (b == box) return code;
  return -1;
}

void clickReport(ReportChoice& c, int code, bool ticked) {
  if (code < 0 || code >= kReportCount) return;
  // The proof list cannot be chosen here: its box unticks itself.
  c.ticked[at(code)] = code == 5 ? false : ticked;
  for (const auto& [box, report] : kReportRanges)
    if (report == code) rangeOf(c, box);
  rangeOf(c, kDivisionRange);
  rangeOf(c, kExteriorDivisionRange);
}

void clickRange(ReportChoice& c, RangeBox box, bool ticked) {
  c.rangeTicked[box] = ticked;
  rangeOf(c, box);
}

void chooseExcel(ReportChoice& c, bool excel) {
  c.excel = excel;
  for (int code = 0; code < kReportCount; ++code) {
    const bool usable = c.built[at(code)] && (!excel || isExcelReport(code));
    c.enabled[at(code)] = usable;
    if (excel && !isExcelReport(code)) c.ticked[at(code)] = false;
  }
  // These four ranges belong to reports 5, 18, 31 and 23, which Excel does not offer. The ranges
  // of 19 and 37 keep their ticks. Going back from Excel enables boxes again but restores no tick.
  if (excel)
    for (RangeBox b : {kProofRange, kFloorSymbolRange, kStockRange, kSignFloorRange}) c.rangeTicked[b] = false;
  settle(c);
}

void selectAll(ReportChoice& c) {
  if (c.excel) {
    for (int code : kExcelTickOrder)
      if (c.enabled[at(code)]) clickReport(c, code, true);
  } else {
    // Going through clickReport keeps its exception for code 5, so the proof list stays unticked
    // here too.
    for (int code = 0; code < kReportCount; ++code)
      if (c.enabled[at(code)]) clickReport(c, code, true);
  }
}

void clearAll(ReportChoice& c) {
  for (int code = 0; code < kReportCount; ++code) clickReport(c, code, false);
  for (RangeBox b : {kFloorSymbolRange, kCalculationRange, kProofRange, kStockRange, kDivisionRange,
                     kExteriorDivisionRange})
    clickRange(c, b, false);
}

void settle(ReportChoice& c) {
  for (int b = 0; b < kRangeBoxCount; ++b) rangeOf(c, static_cast<RangeBox>(b));
}

}  // namespace estimator::output::print
