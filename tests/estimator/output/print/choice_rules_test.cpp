/*
 * These tests click through the print dialog's choice rules on a plain `ReportChoice`, with no
 * window behind it. Each one sets which reports are built, lets `chooseExcel` work out the enabled
 * boxes, then applies clicks and checks ticks, enabled flags and range groups. The arrays are
 * indexed by report code or by `RangeBox`, so a number such as 18 means the same report
 * throughout.
 */
#include "estimator/output/print/choice_rules.h"

#include <gtest/gtest.h>

namespace estimator::output::print {
namespace {

ReportChoice allBuilt() {
  ReportChoice c;
  // `built` has to be filled before `chooseExcel`, which derives the enabled boxes from it; in the
  // other order every box would stay disabled.
  c.built.fill(true);
  chooseExcel(c, false);
  return c;
}

int tickedCount(const ReportChoice& c) {
  int n = 0;
  for (bool t : c.ticked) n += t;
  return n;
}

TEST(PrintChoiceRules, TheProofListUnticksItself) {
  ReportChoice c = allBuilt();
  clickReport(c, 5, true);
  EXPECT_FALSE(c.ticked[5]);
  EXPECT_FALSE(c.rangeEnabled[kProofRange]);
  EXPECT_FALSE(c.groupEnabled[kProofRange]);
}

TEST(PrintChoiceRules, ExcelSelectAllTicksExactlyTheFifteen) {
  ReportChoice c = allBuilt();
  chooseExcel(c, true);
  selectAll(c);
  EXPECT_EQ(tickedCount(c), 15);
  for (int code : {6, 8, 10, 19, 20, 21, 22, 24, 25, 32, 33, 34, 35, 36, 37}) EXPECT_TRUE(c.ticked[code]) << code;
  EXPECT_FALSE(c.enabled[7]);
  chooseExcel(c, false);
  for (bool e : c.enabled) EXPECT_TRUE(e);
  EXPECT_EQ(tickedCount(c), 15) << "switching back ticks nothing more";
}

TEST(PrintChoiceRules, ExcelUnticksTheOthersAndTheirRanges) {
  ReportChoice c = allBuilt();
  clickReport(c, 18, true);
  clickRange(c, kFloorSymbolRange, true);
  clickReport(c, 7, true);
  chooseExcel(c, true);
  EXPECT_FALSE(c.ticked[18]);
  EXPECT_FALSE(c.ticked[7]);
  EXPECT_FALSE(c.rangeTicked[kFloorSymbolRange]);
}

// Another output enables the boxes "Excel" unticked, but leaves them unticked; the workbook's own
// ticks stay as set.
TEST(PrintChoiceRules, LeavingExcelEnablesTheOthersUnticked) {
  ReportChoice c = allBuilt();
  clickReport(c, 18, true);
  clickReport(c, 7, true);
  clickReport(c, 6, true);
  chooseExcel(c, true);
  // Both clicks happen while Excel is chosen: 6 goes off and 8 goes on, so 8 is the one tick left
  // after switching back. 7 and 18 were unticked by Excel and do not return.
  clickReport(c, 6, false);
  clickReport(c, 8, true);
  chooseExcel(c, false);
  for (int code = 0; code < kReportCount; ++code) {
    EXPECT_TRUE(c.enabled[code]) << code;
    EXPECT_EQ(c.ticked[code], code == 8) << code;
  }
  EXPECT_FALSE(c.rangeEnabled[kFloorSymbolRange]) << "its report is unticked";
}

TEST(PrintChoiceRules, AReportBoxSwitchesItsRangeGroup) {
  ReportChoice c = allBuilt();
  clickReport(c, 18, true);
  EXPECT_TRUE(c.rangeEnabled[kFloorSymbolRange]);
  EXPECT_FALSE(c.groupEnabled[kFloorSymbolRange]);
  clickRange(c, kFloorSymbolRange, true);
  EXPECT_TRUE(c.groupEnabled[kFloorSymbolRange]);
  // Unticking the report disables the range box and its group but keeps the range tick, so ticking
  // the report again brings the group back without another range click.
  clickReport(c, 18, false);
  EXPECT_FALSE(c.rangeEnabled[kFloorSymbolRange]);
  EXPECT_FALSE(c.groupEnabled[kFloorSymbolRange]) << "even with its range box still ticked";
  EXPECT_TRUE(c.rangeTicked[kFloorSymbolRange]);
  clickReport(c, 18, true);
  EXPECT_TRUE(c.groupEnabled[kFloorSymbolRange]);
}

TEST(PrintChoiceRules, ClearAllUnticksReportsAndRangesButKeepsTwo) {
  ReportChoice c = allBuilt();
  selectAll(c);
  EXPECT_EQ(tickedCount(c), 37) << "every box but the proof list";
  // Ticking every range box first makes the check meaningful: the division tick is seen to go,
  // while the sign-floor and exterior ticks are seen to stay.
  for (int b = 0; b < kRangeBoxCount; ++b) clickRange(c, static_cast<RangeBox>(b), true);
  clearAll(c);
  EXPECT_EQ(tickedCount(c), 0);
  EXPECT_TRUE(c.rangeTicked[kSignFloorRange]);
  EXPECT_TRUE(c.rangeTicked[kExteriorRange]);
  EXPECT_FALSE(c.rangeEnabled[kSignFloorRange]);
  EXPECT_FALSE(c.rangeTicked[kDivisionRange]);
  EXPECT_TRUE(c.rangeEnabled[kDivisionRange]) << "the division range stays usable";
}

TEST(PrintChoiceRules, ReportsWithoutABuilderStayDisabled) {
  // This test starts from an empty choice rather than `allBuilt`, so 6 is the sole report that
  // `selectAll` can tick.
  ReportChoice c;
  c.built[6] = true;
  chooseExcel(c, false);
  selectAll(c);
  EXPECT_EQ(tickedCount(c), 1);
  EXPECT_FALSE(c.enabled[7]);
}

}  // namespace
}  // namespace estimator::output::print
