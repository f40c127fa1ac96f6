/*
 * Pins the short code conversions and the size text with literal expectations. One table drives
 * Num_Chr and Chr_Num in both directions, so on those rows they must stay inverses; padded text,
 * out-of-range numbers and empty strings are checked one by one.
 */
#include "estimator/shell/lookups/codes.h"

#include <gtest/gtest.h>

#include "estimator/shell/lookups/dimension_text.h"

namespace estimator::shell::lookups {
namespace {

using platform::numeric::Currency;

TEST(OneCharacterCodes, NumbersAndLetters) {
  struct Case {
    int n;
    const char* code;
  };
  // Digits stand for themselves and letters continue from 10, so "Z" is 10 + 25 = 35.
  const Case cases[] = {{0, "0"}, {9, "9"}, {10, "A"}, {11, "B"}, {35, "Z"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Num_Chr(c.n), c.code) << c.n;
    EXPECT_EQ(Chr_Num(c.code), c.n) << c.code;
  }
  EXPECT_EQ(Chr_Num(" 7 "), 7);   // numeric text with blanks
  EXPECT_EQ(Chr_Num("12"), 12);
  EXPECT_EQ(Num_Chr(-1), "-1");
  EXPECT_EQ(Alpha_Num("A"), 1);
  // Only the leading letter counts: "Cx" gives 3, the place of C.
  EXPECT_EQ(Alpha_Num("Cx"), 3);
  EXPECT_EQ(Num_Alpha(1), "A");
  EXPECT_EQ(Num_Alpha(26), "Z");
  EXPECT_THROW(Chr_Num(""), std::invalid_argument);
  EXPECT_THROW(Alpha_Num(""), std::invalid_argument);
  EXPECT_THROW(Num_Chr(100), std::invalid_argument);
}

TEST(DimensionText, LengthsAndTheCountsThatAreNotOne) {
  struct Case {
    double a, b;
    int c, d;
    const char* text;
  };
  // A count is left out only when it is 1, so 0 is still printed. Lengths show at least two
  // decimals and a third when needed; 0.0005 rounds to 0.001.
  const Case cases[] = {
      {1.2, 0.6, 1, 1, "1.20*0.60"},  {0.125, 0.4, 2, 1, "0.125*0.40*2"}, {1, 1, 1, 3, "1.00*1.00*3"},
      {1, 1, 0, 1, "1.00*1.00*0"},    {12.5, 0.3, 2, 4, "12.50*0.30*2*4"}, {0.0005, 0, 1, 1, "0.001*0.00"},
      {-0.15, 2, 1, 1, "-0.15*2.00"}, {100, 1.234, 10, 1, "100.00*1.234*10"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(Sunpo_Str(Currency::fromDouble(k.a), Currency::fromDouble(k.b), static_cast<std::int16_t>(k.c),
                        static_cast<std::int16_t>(k.d)),
              k.text);
}

}  // namespace
}  // namespace estimator::shell::lookups
