/*
 * Pins down the table of 38 reports: the lookup by code hands back the table's own entry, and no
 * two reports share a place or a flag column. The one-by-one order and the default batch order
 * must both hold 38 entries, and the stock-length forms get captions that differ from their names.
 */
#include "estimator/output/print/report_codes.h"

#include <gtest/gtest.h>

#include <set>

namespace estimator::output::print {
namespace {

TEST(ReportCodes, EveryCodeHasOnePlaceAndOneFlagColumn) {
  std::set<int> places;
  std::set<std::string_view> columns;
  for (const ReportCode& r : reportCodes()) {
    EXPECT_EQ(&r, reportCode(r.code));
    places.insert(r.place);
    columns.insert(r.flagColumn);
  }
  EXPECT_EQ(places.size(), 38u);
  // 38 distinct places with a smallest of 1 and a largest of 38 leave no gap.
  EXPECT_EQ(*places.begin(), 1);
  EXPECT_EQ(*places.rbegin(), 38);
  EXPECT_EQ(columns.size(), 38u);
  EXPECT_EQ(reportCode(38), nullptr);
  EXPECT_EQ(reportCode(-1), nullptr);
}

TEST(ReportCodes, TheOneByOneOrderFollowsThePlaces) {
  const std::vector<int> order = eachOrder();
  ASSERT_EQ(order.size(), 38u);
  // Code 24 comes between 10 and 11: places decide, not codes.
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 14),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 24, 11, 12}));
  EXPECT_EQ(order.back(), 23);
  EXPECT_EQ(defaultBatchOrder().size(), 38u);
}

TEST(ReportCodes, CaptionsOfTheStockLengthForms) {
  EXPECT_EQ(printOrderCaption(20), "部位別集計表（定尺）");
  EXPECT_EQ(printOrderCaption(23), "定尺集計表（定尺）");
  EXPECT_EQ(printOrderCaption(6), "部位別集計表");
  EXPECT_EQ(reportName(20), "部位別集計表定尺");
  EXPECT_EQ(reportName(23), "定尺集計表");
  EXPECT_EQ(reportCode(16)->flagColumn, "予備文字１");
  EXPECT_TRUE(reportCode(16)->flagIsOne);
  EXPECT_FALSE(reportCode(4)->flagIsOne);
  EXPECT_TRUE(reportCode(36)->exterior);
}

}  // namespace
}  // namespace estimator::output::print
