/*
 * Pins down the results of Marume, Marume2 and Kizami_Set with tables of worked cases, plus single
 * tests for what a table row cannot show: the sign of zero, exceptions and a changed argument. The
 * rounding tables feed each input to both Marume functions and hold one expected value for each,
 * since the two part ways when rounding up. The band tests take their limits and steps from
 * bands(), or build a small band set of their own, and compare Currency values, so no tolerance is
 * needed.
 */
#include "estimator/shell/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace estimator::shell {
namespace {

using platform::numeric::CurrencyOverflow;

// Two expected results per input, because the functions may differ: 1.2309 rounded up to 2 digits
// is 1.23 from Marume and 1.24 from Marume2.
struct RoundCase {
  double value;
  // Negative counts round to the left of the decimal point: -1 turns 1234.5 into 1230.
  int digits;
  // A plain int, so that a case can also pass a value outside the named modes.
  int mode;
  double marume;   // Marume's result
  double marume2;  // Marume2's result
};
// googletest prints a failing parameter through this operator; without it the report would show
// raw bytes.
std::ostream& operator<<(std::ostream& os, const RoundCase& c) {
  return os << c.value << " digits " << c.digits << " mode " << c.mode;
}

class Rounding : public testing::TestWithParam<RoundCase> {};
TEST_P(Rounding, GivesTheExactDigits) {
  const auto& c = GetParam();
  // Exact comparison: the results are whole numbers divided by a power of ten, so they are
  // the doubles nearest to the decimal expected.
  EXPECT_EQ(Marume(c.value, c.digits, c.mode), c.marume);
  EXPECT_EQ(Marume2(c.value, c.digits, c.mode), c.marume2);
}

// Halves go away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3. With negative digits
// the value is scaled down first: 1235 at -1 is 123.5, which becomes 124 and then 1240.
INSTANTIATE_TEST_SUITE_P(
    HalfUp, Rounding,
    testing::Values(RoundCase{2.345, 2, kRoundHalfUp, 2.35, 2.35},  // 234.4999… + 0.5 → 235
                    RoundCase{1.0049999, 2, kRoundHalfUp, 1.01, 1.01},  // scaled fraction ≥ 0.49995
                    RoundCase{1.00499, 2, kRoundHalfUp, 1.00, 1.00},
                    RoundCase{0.5, 0, kRoundHalfUp, 1, 1}, RoundCase{2.5, 0, kRoundHalfUp, 3, 3},
                    RoundCase{-2.5, 0, kRoundHalfUp, -3, -3}, RoundCase{-0.4, 0, kRoundHalfUp, 0, 0},
                    RoundCase{1.23456, 4, kRoundHalfUp, 1.2346, 1.2346},
                    RoundCase{1234.5, -1, kRoundHalfUp, 1230, 1230},
                    RoundCase{1235, -1, kRoundHalfUp, 1240, 1240},
                    RoundCase{-1250, -2, kRoundHalfUp, -1300, -1300}));

// Digits are cut towards zero: -9.99 at 1 digit is -99.9 scaled, cut to -99, giving -9.9 and not
// -10.
INSTANTIATE_TEST_SUITE_P(
    Truncate, Rounding,
    testing::Values(RoundCase{2.345, 2, kRoundDown, 2.34, 2.34},
                    RoundCase{0.29, 2, kRoundDown, 0.29, 0.29},  // 28.999… counts as 29
                    RoundCase{1.15, 2, kRoundDown, 1.15, 1.15}, RoundCase{9.99, 0, kRoundDown, 9, 9},
                    RoundCase{-9.99, 1, kRoundDown, -9.9, -9.9},
                    RoundCase{1299, -2, kRoundDown, 1200, 1200}));

// Up means away from zero, so -1.231 becomes -1.24. Marume looks one digit past the kept ones:
// 1200.4 at -2 is 12.004 scaled, its next digit is 0 and 1200 stays, while Marume2 sees the
// remainder and gives 1300.
INSTANTIATE_TEST_SUITE_P(
    Up, Rounding,
    testing::Values(RoundCase{1.2309, 2, kRoundUp, 1.23, 1.24},  // Marume: only the third decimal decides
                    RoundCase{1.231, 2, kRoundUp, 1.24, 1.24}, RoundCase{1.23, 2, kRoundUp, 1.23, 1.23},
                    RoundCase{-1.231, 2, kRoundUp, -1.24, -1.24},
                    RoundCase{7.00001, 0, kRoundUp, 7, 8}, RoundCase{1.2, 2, kRoundUp, 1.2, 1.2},
                    RoundCase{0.1234, 3, kRoundUp, 0.124, 0.124},
                    RoundCase{0.1 + 0.2, 1, kRoundUp, 0.3, 0.4},  // the double lies above 0.3
                    RoundCase{0, 2, kRoundUp, 0, 0}, RoundCase{-0.0001, 2, kRoundUp, 0, -0.01}, RoundCase{-0.001, 2, kRoundUp, -0.01, -0.01},
                    RoundCase{1200, -2, kRoundUp, 1200, 1200},
                    RoundCase{1200.4, -2, kRoundUp, 1200, 1300},
                    RoundCase{1210, -2, kRoundUp, 1300, 1300}));

// An unknown mode yields 0, not the unrounded value and not an exception.
INSTANTIATE_TEST_SUITE_P(OtherModes, Rounding,
                         testing::Values(RoundCase{12.5, 2, 5, 0, 0}, RoundCase{-7.5, 0, 3, 0, 0},
                                         RoundCase{7.5, 0, -1, 0, 0}));

// Needs signbit because -0.0 == 0.0 holds, so the tables above would accept a negative zero.
TEST(Rounding, NegativeZeroIsZero) {
  EXPECT_FALSE(std::signbit(Marume(-0.4, 0, kRoundHalfUp)));
  EXPECT_FALSE(std::signbit(Marume(-0.001, 2, kRoundDown)));
  EXPECT_FALSE(std::signbit(Marume(-0.0001, 2, kRoundUp)));
}

TEST(Rounding, ScaledValueOutsideTheCurrencyRangeOverflows) {
  // At 0 digits the scaled value is 1e14 itself, which fits. Rounding up in Marume scales by ten
  // more, and 1e15 does not fit.
  EXPECT_NO_THROW(Marume(1e14, 0, kRoundHalfUp));
  EXPECT_THROW(Marume(1e14, 0, kRoundUp), CurrencyOverflow);  // judged on one more decimal
  EXPECT_NO_THROW(Marume2(1e14, 0, kRoundUp));
  EXPECT_THROW(Marume(1e12, 4, kRoundHalfUp), CurrencyOverflow);
  // The range is enforced on the negative side too: -1e12 at 4 digits scales to -1e16.
  EXPECT_THROW(Marume2(-1e12, 4, kRoundDown), CurrencyOverflow);
}

// Bands as a project might hold them (lengths in mm).
KizamiBand bands() {
  // Limits ascend, and step i serves the lengths above limit i-1 up to and including limit i.
  KizamiBand b;
  const int limits[] = {1000, 2000, 5000, 10000, 20000};
  const int steps[] = {50, 100, 250, 500, 1000};
  for (int i = 0; i < 5; ++i) {
    b.limit[i] = Currency::fromInt(limits[i]);
    b.step[i] = Currency::fromInt(steps[i]);
  }
  return b;
}

// Lengths are text so that Currency::parse gets the exact decimals, such as 20000.0001, without a
// detour through double.
struct KizamiCase {
  const char* length;
  const char* result;
};
std::ostream& operator<<(std::ostream& os, const KizamiCase& c) { return os << c.length; }

class KizamiSet : public testing::TestWithParam<KizamiCase> {};
TEST_P(KizamiSet, RoundsUpToTheBandStep) {
  Currency length = Currency::parse(GetParam().length);
  EXPECT_EQ(Kizami_Set(length, bands()), Currency::parse(GetParam().result));
}
// Example: 2000.5 is past the 2000 limit, so the step is 250; 2000.5 / 250 = 8.002 goes up to 9,
// giving 2250. A negative length picks its band by absolute value and gets its sign back, so -1001
// gives -1100.
INSTANTIATE_TEST_SUITE_P(
    Cases, KizamiSet,
    testing::Values(KizamiCase{"999", "1000"}, KizamiCase{"1000", "1000"},  // the limit belongs to its band
                    KizamiCase{"1001", "1100"}, KizamiCase{"1020", "1100"},
                    KizamiCase{"1900", "1900"},  // already a multiple
                    KizamiCase{"2000.5", "2250"}, KizamiCase{"4999.9999", "5000"},
                    KizamiCase{"19000.1", "20000"}, KizamiCase{"20000", "20000"},
                    KizamiCase{"20000.0001", "20000.0001"},  // above the last limit
                    KizamiCase{"0", "0"}, KizamiCase{"-1001", "-1100"}, KizamiCase{"-25000", "-25000"}));

// Kizami_Set works on the caller's variable: after the call -1001 has become 1001, while the sign
// survives in the return value alone.
TEST(KizamiSet, NegativeLengthLeavesTheAbsoluteValueWithTheCaller) {
  Currency length = Currency::fromInt(-1001);
  EXPECT_EQ(Kizami_Set(length, bands()), Currency::fromInt(-1100));
  EXPECT_EQ(length, Currency::fromInt(1001));
  Currency positive = Currency::fromInt(1001);
  Kizami_Set(positive, bands());
  EXPECT_EQ(positive, Currency::fromInt(1001));
}

TEST(KizamiSet, FractionalStepsAbsorbTheFloatQuotient) {
  KizamiBand b;
  b.limit = {Currency::fromInt(10), {}, {}, {}, {}};
  b.step[0] = Currency::parse("0.1");
  // These lengths are already multiples of 0.1, so they must come back unchanged; 0.71 below is
  // 7.1 steps and goes up to 8.
  for (const char* l : {"0.3", "0.7", "1.1", "9.9"}) {  // quotients such as 6.999… of 0.7 / 0.1
    Currency length = Currency::parse(l);
    EXPECT_EQ(Kizami_Set(length, b), Currency::parse(l)) << l;
  }
  Currency length = Currency::parse("0.71");
  EXPECT_EQ(Kizami_Set(length, b), Currency::parse("0.8"));
}

// A step of 0 in the band that decides fails naming that band's setting; the other bands still
// round.
TEST(KizamiSet, ZeroStepInTheDecidingBandFailsNamingItsSetting) {
  // Indexed by band from 0, whereas the messages and the exception's band number count from 1.
  const char* const settings[] = {"計算情報の鉄筋きざみ１が 0 です", "計算情報の鉄筋きざみ２が 0 です",
                                  "計算情報の鉄筋きざみ３が 0 です", "計算情報の鉄筋きざみ４が 0 です",
                                  "計算情報の鉄筋きざみ５が 0 です"};
  for (std::size_t band = 0; band < 5; ++band) {
    SCOPED_TRACE(band + 1);
    KizamiBand b = bands();
    b.step[band] = Currency();
    // A limit belongs to its own band, so this length is certain to meet the zero step.
    Currency inBand = b.limit[band];
    try {
      Kizami_Set(inBand, b);
      ADD_FAILURE() << "no failure";
    } catch (const DivisionByZero& e) {
      EXPECT_STREQ(e.what(), settings[band]);
      EXPECT_EQ(e.band, static_cast<int>(band) + 1);
    }
    // Any band but the broken one will do; its step is still nonzero, so the call must succeed.
    Currency other = band == 0 ? b.limit[1] : b.limit[0];
    EXPECT_NO_THROW(Kizami_Set(other, b));
  }
}

}  // namespace
}  // namespace estimator::shell
