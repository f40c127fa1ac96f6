#include "estimator/shell/sjis_text.h"

#include <gtest/gtest.h>

namespace estimator::shell {
namespace {

using platform::db::Null;

TEST(SjisText, LengthInBytes) {
  EXPECT_EQ(Len_B("AB"), 2);
  EXPECT_EQ(Len_B("柱梁"), 4);
  EXPECT_EQ(Len_B("C1柱ｺ"), 5);
  EXPECT_EQ(Len_B(""), 0);
}

TEST(SjisText, CutsByBytes) {
  EXPECT_EQ(Left_B("A柱", 2), "A");
  EXPECT_EQ(Left_B("A柱", 3), "A柱");
  EXPECT_EQ(Left_B("A柱", 0), "");
  EXPECT_EQ(Mid_B("ABCDE", 3, -1), "CDE");
  EXPECT_EQ(Mid_B("ABCDE", 3), "CDE");
  EXPECT_EQ(Mid_B("1F柱C1", 3, 2), "柱");
}

TEST(SjisText, LeftOfAFieldValue) {
  EXPECT_TRUE(platform::db::isNull(Left_B(Value(Null{}), 3)));
  EXPECT_EQ(Left_B(Value(std::string("柱梁")), 3), Value(std::string("柱")));
  EXPECT_EQ(Left_B(Value(std::int64_t{12345}), 3), Value(std::string("123")));
}

}  // namespace
}  // namespace estimator::shell
