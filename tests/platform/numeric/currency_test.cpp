/*
 * Checks a fixed-point amount whose raw value is a 64-bit count of ten-thousandths, so 1.5 is held
 * as 15000. Tables of cases drive the conversions from double and text and the arithmetic, while
 * single tests cover the limits, the written text and the errors. Where a result needs more than
 * four decimals, it goes to the nearest, and an exact half goes to the even neighbour. A result
 * outside the 64-bit range must throw, not wrap or saturate.
 */
#include "platform/numeric/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <ostream>

namespace platform::numeric {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The negative side reaches one step further than the positive, so code that handles the magnitude
// first and the sign later fails just here.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct DoubleCase {
  double value;
  std::int64_t raw;
  // googletest prints a failing parameter through this operator; without it the report would show
  // the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& os, const DoubleCase& c) { return os << c.value; }
};
class CurrencyFromDouble : public testing::TestWithParam<DoubleCase> {};
TEST_P(CurrencyFromDouble, RoundsTheScaledValueHalfToEven) {
  EXPECT_EQ(Currency::fromDouble(GetParam().value).raw(), GetParam().raw) << GetParam().value;
}
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyFromDouble,
                         testing::Values(DoubleCase{0.0, 0}, DoubleCase{1.5, 15000},
                                         DoubleCase{0.00005, 0},      // 0.5 → 0
                                         DoubleCase{0.00025, 2},      // 2.5 → 2
                                         DoubleCase{0.00035, 4},      // 3.5 → 4
                                         DoubleCase{-0.00025, -2},
                                         DoubleCase{0.00015, 1},      // 1.4999999999999998
                                         DoubleCase{1.00005, 10001},  // 10000.500000000002
                                         DoubleCase{7.00001, 70000},
                                         DoubleCase{0.29 * 100, 290000}));

TEST(Currency, FromDoubleOutOfRangeOverflows) {
  EXPECT_THROW(Currency::fromDouble(1e15), CurrencyOverflow);
  EXPECT_THROW(Currency::fromDouble(-1e15), CurrencyOverflow);
  // NaN compares false with everything, so a range check that only asks whether the value is too
  // large or too small would let it through.
  EXPECT_THROW(Currency::fromDouble(std::nan("")), CurrencyOverflow);
  EXPECT_THROW(Currency::fromDouble(HUGE_VAL), CurrencyOverflow);
  // Scaled, this is 9.2e18, just under the limit of about 9.223e18, so the range check must not be
  // too strict either.
  EXPECT_NO_THROW(Currency::fromDouble(9.2e14));
}

struct ParseCase {
  const char* text;
  std::int64_t raw;
  friend std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.text; }
};
class CurrencyParse : public testing::TestWithParam<ParseCase> {};
// Text is rounded by its decimal digits, so 1.23455 is a true tie between 12345 and 12346. Blanks
// around the number are accepted, and digits may be absent on one side of the point.
TEST_P(CurrencyParse, Parses) { EXPECT_EQ(Currency::parse(GetParam().text).raw(), GetParam().raw) << GetParam().text; }
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyParse,
                         testing::Values(ParseCase{"0", 0}, ParseCase{" 12 ", 120000}, ParseCase{"+1", 10000},
                                         ParseCase{"-12.3456", -123456}, ParseCase{".5", 5000},
                                         ParseCase{"3.", 30000},
                                         ParseCase{"1.23455", 12346},   // tie, odd → up
                                         ParseCase{"1.23445", 12344},   // tie, even → stays
                                         ParseCase{"1.234451", 12345},  // above the tie
                                         ParseCase{"-1.23455", -12346},
                                         ParseCase{"922337203685477.5807", kMax},
                                         ParseCase{"-922337203685477.5808", kMin}));

TEST(Currency, ParseRejectsWhatIsNoNumber) {
  // A blank inside the number is refused although outer ones are allowed, and a lone point has no
  // digit on either side. Malformed text and numbers out of range raise different exception types.
  for (const char* s : {"", " ", "abc", "1.2.3", "1e3", "--1", "1 2", "."})
    EXPECT_THROW(Currency::parse(s), std::invalid_argument) << s;
}

TEST(Currency, ParseOutOfRangeOverflows) {
  // The last text overflows only by rounding: its raw value ends in 807.5, and the tie goes to the
  // even 808, one past kMax.
  for (const char* s : {"922337203685477.5808", "-922337203685477.5809", "922337203685478",
                        "922337203685479", "99999999999999999999", "922337203685477.58075"})
    EXPECT_THROW(Currency::parse(s), CurrencyOverflow) << s;
}

TEST(Currency, TextAndWholePart) {
  EXPECT_EQ(Currency::fromRaw(15000).toString(), "1.5");
  // The whole part is 0 here and carries no sign, so the minus must come from the raw value.
  EXPECT_EQ(Currency::fromRaw(-1).toString(), "-0.0001");
  EXPECT_EQ(Currency::fromRaw(kMin).toString(), "-922337203685477.5808");
  EXPECT_EQ(Currency::fromInt(-3).toString(), "-3");
  // The text written in place is the same, its inner zeros kept and its trailing ones left off.
  const std::pair<std::int64_t, const char*> texts[] = {
      {0, "0"}, {10, "0.001"}, {10503, "1.0503"}, {100500, "10.05"}, {-100500, "-10.05"}, {kMax, "922337203685477.5807"}, {kMin, "-922337203685477.5808"}};
  for (const auto& [raw, text] : texts) {
    // The buffer must hold the longest text, that of kMin, at 21 characters. The string is bounded
    // by what toChars returns, so no terminating null is needed.
    char out[Currency::kMostChars];
    EXPECT_EQ(std::string(out, Currency::fromRaw(raw).toChars(out)), text);
    EXPECT_EQ(Currency::fromRaw(raw).toString(), text);
  }
  EXPECT_EQ(Currency::fromRaw(15000).floorWhole(), 1);
  // Plain integer division would cut -1.5 to -1; the floor is -2. The exact -2 below must not drop
  // to -3.
  EXPECT_EQ(Currency::fromRaw(-15000).floorWhole(), -2);
  EXPECT_EQ(Currency::fromRaw(-20000).floorWhole(), -2);
}

TEST(Currency, ArithmeticOverflows) {
  EXPECT_EQ((Currency::fromInt(2) + Currency::fromRaw(5)).raw(), 20005);
  EXPECT_THROW(Currency::fromRaw(kMax) + Currency::fromRaw(1), CurrencyOverflow);
  EXPECT_THROW(Currency::fromRaw(kMin) - Currency::fromRaw(1), CurrencyOverflow);
  // Negating kMin gives 2^63, one more than kMax.
  EXPECT_THROW(-Currency::fromRaw(kMin), CurrencyOverflow);
}

// The result is a double again, hence the comparison with a small tolerance: 12345.6 steps round
// to 12346.
TEST(Currency, CurrencyRoundOfDouble) { EXPECT_DOUBLE_EQ(currencyRound(1.23456), 1.2346); }

}  // namespace
}  // namespace platform::numeric

namespace platform::numeric {
namespace {

// Operands and results are text, so the expected values never pass through a double.
struct ArithmeticCase {
  const char* a;
  const char* b;
  const char* product;
  const char* quotient;  // nullptr: the divisor is 0
  friend std::ostream& operator<<(std::ostream& os, const ArithmeticCase& c) { return os << c.a << " and " << c.b; }
};
class CurrencyArithmetic : public testing::TestWithParam<ArithmeticCase> {};
TEST_P(CurrencyArithmetic, MultipliesAndDividesExactlyToFourDecimalsHalfToEven) {
  const auto& c = GetParam();
  const Currency a = Currency::parse(c.a), b = Currency::parse(c.b);
  // For 0.0003 × 0.5 the raw product 3 × 5000 = 15000 is scaled back by 10,000 to 1.5, a tie that
  // goes to 2.
  EXPECT_EQ(a * b, Currency::parse(c.product));
  EXPECT_EQ(b * a, Currency::parse(c.product));
  // For 2 / 3 the quotient is 6666.67 steps, rounded to 6667.
  if (c.quotient)
    EXPECT_EQ(a / b, Currency::parse(c.quotient));
  else
    EXPECT_THROW(a / b, CurrencyDivisionByZero);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyArithmetic,
    testing::Values(ArithmeticCase{"0.6", "0.8", "0.48", "0.75"},
                    ArithmeticCase{"0.8", "0.785", "0.628", "1.0191"},        // 1.01910828…
                    ArithmeticCase{"0.0001", "0.5", "0", "0.0002"},           // 0.00005 → 0 (even)
                    ArithmeticCase{"0.0003", "0.5", "0.0002", "0.0006"},      // 0.00015 → 0.0002
                    ArithmeticCase{"-0.0003", "0.5", "-0.0002", "-0.0006"},
                    ArithmeticCase{"-0.0001", "0.5", "0", "-0.0002"},
                    ArithmeticCase{"3.05", "0.1", "0.305", "30.5"},           // a double quotient gives 30.499…
                    ArithmeticCase{"2", "3", "6", "0.6667"},
                    ArithmeticCase{"1", "-3", "-3", "-0.3333"},
                    ArithmeticCase{"0.0005", "0.0001", "0", "5"},
                    ArithmeticCase{"123456789.1234", "1000", "123456789123.4", "123456.7891"},
                    ArithmeticCase{"5", "0", "0", nullptr}));

TEST(CurrencyArithmetic, ProductsBeyondTheRangeOverflowAndWholeFactorsAreExact) {
  const Currency big = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW(big * Currency::fromInt(2), CurrencyOverflow);
  // Dividing by less than one enlarges the value, so division needs the range check too.
  EXPECT_THROW(big / Currency::parse("0.5"), CurrencyOverflow);
  EXPECT_EQ(big * Currency::fromInt(1), big);  // the 128-bit intermediate holds raw × 10,000
  // A plain integer factor is not scaled: 6280 × 3 = 18840, with nothing to round.
  EXPECT_EQ(Currency::parse("0.628") * std::int64_t{3}, Currency::parse("1.884"));
  EXPECT_THROW(big * std::int64_t{2}, CurrencyOverflow);
}

}  // namespace
}  // namespace platform::numeric
