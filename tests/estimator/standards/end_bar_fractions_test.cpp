// The end-bar fractions: three that must make exactly 1 (no division, no overflow of the
// products), and a single beam's middle from its end.
#include <gtest/gtest.h>

#include "estimator/standards/end_bar_fractions.h"

namespace {

using estimator::standards::fractionsMakeOne;
using estimator::standards::singleMiddle;

TEST(EndBarFractions, ThreeMakeOne) {
  EXPECT_TRUE(fractionsMakeOne(1, 4, 1, 2, 1, 4));
  EXPECT_FALSE(fractionsMakeOne(1, 3, 1, 3, 1, 4));
  EXPECT_TRUE(fractionsMakeOne(40, 99, 50, 99, 9, 99));  // products beyond 16 bits
  EXPECT_FALSE(fractionsMakeOne(1, 0, 0, 0, 0, 0));     // a zero denominator is no fraction
  EXPECT_FALSE(fractionsMakeOne(1, 2, 1, 2, 0, 0));
}

TEST(EndBarFractions, SingleMiddle) {
  using P = std::pair<int, int>;
  EXPECT_EQ(singleMiddle(1, 4), P(1, 2));
  EXPECT_EQ(singleMiddle(1, 5), P(3, 5));
  EXPECT_EQ(singleMiddle(0, 4), P(2, 2));
  EXPECT_FALSE(singleMiddle(2, 4));
  EXPECT_FALSE(singleMiddle(3, 5));
}

}  // namespace
