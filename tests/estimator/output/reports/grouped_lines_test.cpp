// The grouped lines of the builders: which subtotals follow which row, and what each sum rule adds up.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "estimator/output/reports/grouped_lines.h"

namespace {

using estimator::output::reports::groupedLines;
using estimator::output::reports::GroupSums;
using estimator::output::reports::SumOf;

struct GroupCase {
  const char* name;
  std::vector<std::vector<int>> keys;  // a row's key per level, outermost first
  std::size_t levels;
  const char* events;                  // rN a row's line, cL the close of level L
};

class GroupedLines : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupedLines, SubtotalsFollowTheLastRowOfEachGroup) {
  const GroupCase& c = GetParam();
  std::string events;
  groupedLines(
      c.keys.size(), c.levels,
      [&](std::size_t level, std::size_t a, std::size_t b) { return c.keys[a][level] == c.keys[b][level]; },
      [&](std::size_t row) { events += "r" + std::to_string(row) + " "; },
      [&](std::size_t level) { events += "c" + std::to_string(level) + " "; });
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GroupedLines,
    ::testing::Values(GroupCase{"none", {}, 2, ""},
                      GroupCase{"one", {{1, 1}}, 2, "r0 c1 c0 "},
                      GroupCase{"inner", {{1, 1}, {1, 1}, {1, 2}}, 2, "r0 r1 c1 r2 c1 c0 "},
                      // a new outer group closes the inner one though its key is the same
                      GroupCase{"outer", {{1, 5}, {2, 5}}, 2, "r0 c1 c0 r1 c1 c0 "},
                      GroupCase{"three", {{1, 1, 1}, {1, 1, 2}, {1, 2, 2}, {2, 2, 2}}, 3,
                                "r0 c2 r1 c2 c1 r2 c2 c1 c0 r3 c2 c1 c0 "},
                      GroupCase{"ungrouped", {{1}, {2}}, 0, "r0 r1 "}),
    [](const auto& info) { return std::string(info.param.name); });

// Two floors of two rows each, chosen so that the two rules differ in the last digit.
double outerTotal(SumOf rule) {
  GroupSums<> sums(2, rule);
  for (double v : {2.19, 4.6}) sums.add(v);
  EXPECT_EQ(sums.take(1), 2.19 + 4.6);
  for (double v : {2.9, 0.21}) sums.add(v);
  EXPECT_EQ(sums.take(1), 2.9 + 0.21);
  return sums.take(0);
}

TEST(GroupSums, RowsAddEveryRowSubtotalsAddTheClosedGroups) {
  const double rows = outerTotal(SumOf::Rows), subtotals = outerTotal(SumOf::Subtotals);
  EXPECT_EQ(rows, ((2.19 + 4.6) + 2.9) + 0.21);
  EXPECT_EQ(subtotals, (2.19 + 4.6) + (2.9 + 0.21));
  EXPECT_NE(rows, subtotals) << "the case no longer tells the rules apart";
}

TEST(GroupSums, ATakenLevelStartsAgainAndColumnsAddSideBySide) {
  GroupSums<std::array<double, 2>> sums(2);
  sums.add({1, 10});
  EXPECT_EQ(sums.take(1), (std::array<double, 2>{1, 10}));
  sums.add({2, 20});
  EXPECT_EQ(sums.take(1), (std::array<double, 2>{2, 20}));
  EXPECT_EQ(sums.take(0), (std::array<double, 2>{3, 30}));
  EXPECT_EQ(sums.take(0), (std::array<double, 2>{0, 0}));
}

}  // namespace
