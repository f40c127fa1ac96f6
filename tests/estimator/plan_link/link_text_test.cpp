// The number a plan text starts with, as the export and import read sizes and levels.
#include "estimator/plan_link/link_text.h"

#include <gtest/gtest.h>

namespace {

using estimator::plan_link::leadingValue;

struct LeadingCase {
  const char* text;
  double value;
};

class LeadingValue : public testing::TestWithParam<LeadingCase> {};

// The comparison is exact, so the parsed value must be the very double the literal gives.
TEST_P(LeadingValue, ReadsTheNumberATextStartsWith) { EXPECT_EQ(leadingValue(GetParam().text), GetParam().value) << GetParam().text; }

// Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2 and "12
// 3" gives 12. Leading blanks are skipped, but a blank after the sign is not, so " - 5" gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingValue,
                         testing::Values(LeadingCase{"1200", 1200}, LeadingCase{"  -1.5m", -1.5}, LeadingCase{"+.5", 0.5},
                                         LeadingCase{"1.2.3", 1.2}, LeadingCase{"12 3", 12}, LeadingCase{"", 0},
                                         LeadingCase{"   ", 0}, LeadingCase{"A1", 0}, LeadingCase{"-", 0},
                                         LeadingCase{"-.", 0}, LeadingCase{" - 5", 0}));

}  // namespace
