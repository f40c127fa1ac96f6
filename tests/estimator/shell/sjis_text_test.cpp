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

// A fixed field of n bytes: half-width kana take one byte, full-width characters two, and a
// full-width character the last byte would halve gives way to a blank.
TEST(SjisText, FitsToAFieldOfNBytes) {
  const struct {
    const char* text;
    int n;
    const char* fitted;
  } cases[] = {
      {"ｱｲｳ", 4, "ｱｲｳ "},          {"ｱｲｳｴ", 4, "ｱｲｳｴ"},       {"ｱｲｳｴｵ", 4, "ｱｲｳｴ"},
      {"柱梁", 3, "柱 "},            {"柱梁", 4, "柱梁"},          {"柱梁", 5, "柱梁 "},
      {"ｱ柱ｲ", 2, "ｱ "},             {"ｱ柱ｲ", 3, "ｱ柱"},          {"ｱ柱ｲ", 4, "ｱ柱ｲ"},
      {"", 2, "  "},                 {"AB", 0, ""},               {"AB", -3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.n));
    EXPECT_EQ(Fit_B(c.text, c.n), c.fitted);
  }
}

TEST(SjisText, LeftOfAFieldValue) {
  EXPECT_TRUE(platform::db::isNull(Left_B(Value(Null{}), 3)));
  EXPECT_EQ(Left_B(Value(std::string("柱梁")), 3), Value(std::string("柱")));
  EXPECT_EQ(Left_B(Value(std::int64_t{12345}), 3), Value(std::string("123")));
}

}  // namespace
}  // namespace estimator::shell
