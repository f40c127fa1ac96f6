#include "platform/numeric/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace platform::numeric {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct DoubleCase {
  double value;
  std::int64_t raw;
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
  EXPECT_THROW(Currency::fromDouble(std::nan("")), CurrencyOverflow);
  EXPECT_THROW(Currency::fromDouble(HUGE_VAL), CurrencyOverflow);
  EXPECT_NO_THROW(Currency::fromDouble(9.2e14));
}

struct ParseCase {
  const char* text;
  std::int64_t raw;
  friend std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.text; }
};
class CurrencyParse : public testing::TestWithParam<ParseCase> {};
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
  for (const char* s : {"", " ", "abc", "1.2.3", "1e3", "--1", "1 2", "."})
    EXPECT_THROW(Currency::parse(s), std::invalid_argument) << s;
}

TEST(Currency, ParseOutOfRangeOverflows) {
  for (const char* s : {"922337203685477.5808", "-922337203685477.5809", "922337203685478",
                        "922337203685479", "99999999999999999999", "922337203685477.58075"})
    EXPECT_THROW(Currency::parse(s), CurrencyOverflow) << s;
}

TEST(Currency, TextAndWholePart) {
  EXPECT_EQ(Currency::fromRaw(15000).toString(), "1.5");
  EXPECT_EQ(Currency::fromRaw(-1).toString(), "-0.0001");
  EXPECT_EQ(Currency::fromRaw(kMin).toString(), "-922337203685477.5808");
  EXPECT_EQ(Currency::fromInt(-3).toString(), "-3");
  EXPECT_EQ(Currency::fromRaw(15000).floorWhole(), 1);
  EXPECT_EQ(Currency::fromRaw(-15000).floorWhole(), -2);
  EXPECT_EQ(Currency::fromRaw(-20000).floorWhole(), -2);
}

TEST(Currency, ArithmeticOverflows) {
  EXPECT_EQ((Currency::fromInt(2) + Currency::fromRaw(5)).raw(), 20005);
  EXPECT_THROW(Currency::fromRaw(kMax) + Currency::fromRaw(1), CurrencyOverflow);
  EXPECT_THROW(Currency::fromRaw(kMin) - Currency::fromRaw(1), CurrencyOverflow);
  EXPECT_THROW(-Currency::fromRaw(kMin), CurrencyOverflow);
}

TEST(Currency, CurrencyRoundOfDouble) { EXPECT_DOUBLE_EQ(currencyRound(1.23456), 1.2346); }

}  // namespace
}  // namespace platform::numeric
