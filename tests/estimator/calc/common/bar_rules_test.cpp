// The bar rules every element step shares: which stock length a diameter takes (with and without
// the gap between 径小 and 径大), the joints it gives, and a 0 used as a divisor failing by name.
#include "estimator/calc/common/bar_rules.h"

#include <gtest/gtest.h>

namespace {

using estimator::calc::common::StepError;
using estimator::calc::common::StockLengths;
using platform::numeric::Currency;

Currency money(const char* s) { return Currency::parse(s); }

// The defaults are lengths 7 up to diameter 16 and 9 from diameter 22. Only with gap set do the
// diameters between them get no stock length.
StockLengths stock(bool gap, const char* small = "7", const char* large = "9") {
  StockLengths s;
  s.smallDiameter = 16;
  s.largeDiameter = 22;
  s.gap = gap;
  s.small = money(small);
  s.large = money(large);
  return s;
}

// Catches StepError alone, so an exception of another type escapes and fails the test. The fixed
// "(no error)" lets one comparison also prove that nothing was thrown.
std::string failure(const std::function<void()>& f) {
  try {
    f();
  } catch (const StepError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(StockLengths, SmallDiameterLimitIncluded) {
  const StockLengths s = stock(false);
  EXPECT_EQ(s.choose(16)->stock, money("7"));
  // Without the gap the large length starts right above the small limit, so 19 takes 9 although it
  // is below 22.
  EXPECT_EQ(s.choose(19)->stock, money("9"));
}

TEST(StockLengths, BetweenTheDiametersNoneWhereTheElementHasTheGap) {
  const StockLengths s = stock(true);
  EXPECT_EQ(s.choose(16)->stock, money("7"));
  EXPECT_FALSE(s.choose(19).has_value());
  EXPECT_EQ(s.choose(22)->stock, money("9"));
  // No stock length for the diameter means zero joints, not a failure: 19 lies between 16 and 22.
  EXPECT_EQ(estimator::calc::common::stockJoints(s, 19, money("30"), "記号 K1  階コード 2"), Currency());
}

TEST(StockJoints, WholePartOfLengthOverStock) {
  // 20.99 / 7 is just under 3 and gives 2, while exactly 21 gives 3, with no joint taken off for
  // an even fit. Diameter 25 divides by 9, so 8.9 gives none.
  EXPECT_EQ(estimator::calc::common::stockJoints(stock(false), 13, money("20.99"), ""), money("2"));
  EXPECT_EQ(estimator::calc::common::stockJoints(stock(false), 13, money("21"), ""), money("3"));
  EXPECT_EQ(estimator::calc::common::stockJoints(stock(false), 25, money("8.9"), ""), Currency());
}

TEST(StockJoints, AStockLengthOfZeroFailsNamingSettingDiameterAndPlace) {
  // Just the length the diameter selects is zero here. The message must therefore name the large
  // setting for 25 and, below, the small one for 13.
  EXPECT_EQ(failure([] { estimator::calc::common::stockJoints(stock(false, "7", "0"), 25, money("12"), "記号 C1  階コード 3"); }),
            "物件概要６の鉄筋大（定尺長さ）が 0 です（径 25  記号 C1  階コード 3）");
  EXPECT_EQ(failure([] { estimator::calc::common::stockJoints(stock(true, "0", "9"), 13, money("12"), "記号 K1  階コード 2"); }),
            "物件概要６の鉄筋小（定尺長さ）が 0 です（径 13  記号 K1  階コード 2）");
}

TEST(ZeroDivisor, FailsNamingTheSettingAndPlaceElsePasses) {
  EXPECT_EQ(failure([] { estimator::calc::common::requireDivisor(Currency(), "柱基準の継手階高", "記号 C1  階コード 3"); }),
            "柱基準の継手階高が 0 です（記号 C1  階コード 3）");
  // A divisor as small as 0.0001 must pass and not be taken for zero.
  EXPECT_EQ(failure([] { estimator::calc::common::requireDivisor(money("0.0001"), "x", ""); }), "(no error)");
}

TEST(SteppedLength, AZeroStepInTheLengthsBandFails) {
  estimator::shell::KizamiBand band;
  // 4.2 is within the first limit of 5 and goes up to the next multiple of 0.5, which is 4.5. The
  // zero steps of the later bands do no harm until a length reaches them: 6 is past 5, falls in
  // the second band and fails with that band's number in the setting's name.
  band.limit = {money("5"), money("99"), money("99"), money("99"), money("99")};
  band.step = {money("0.5"), Currency(), Currency(), Currency(), Currency()};
  EXPECT_EQ(estimator::calc::common::steppedLength(money("4.2"), band, ""), money("4.5"));
  EXPECT_EQ(failure([&] { estimator::calc::common::steppedLength(money("6"), band, "記号 G1  階コード 4"); }),
            "計算情報の鉄筋きざみ２が 0 です（長さ 6  記号 G1  階コード 4）");
  // Counts how often the place text is built. It must stay 0 for a length that succeeds and become
  // 1 with the failure.
  int asked = 0;
  const auto where = [&] {
    ++asked;
    return std::string("記号 G1  階コード 4");
  };
  EXPECT_EQ(estimator::calc::common::steppedLength(money("4.2"), band, where), money("4.5"));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(failure([&] { estimator::calc::common::steppedLength(money("6"), band, where); }),
            "計算情報の鉄筋きざみ２が 0 です（長さ 6  記号 G1  階コード 4）");
  EXPECT_EQ(asked, 1);
}

}  // namespace

// A count, size or length of the input: blank is nothing, a number within range its value,
// anything else (text, control characters, out of the field's range, not finite) fails by name.
struct FieldCase {
  const char* text;
  // Both ends are inclusive: 0 and 99 pass for the range 0 to 99.
  double low, high;
  const char* outcome;  // the value, "none", or the failure
};
class FieldNumbers : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldNumbers, ReadOrRefused) {
  const auto& c = GetParam();
  std::string got;
  try {
    const auto n = estimator::calc::common::fieldNumber(c.text, "台数", c.low, c.high, "記号 C1  階コード 2");
    // std::to_string writes a floating value with six decimals, hence "2.000000" for 2. A blank
    // field stays distinct from an entered 0.
    got = n ? std::to_string(*n) : "none";
  } catch (const StepError& e) {
    got = e.what();
  }
  EXPECT_EQ(got, c.outcome);
  // The same with where made when asked: asked only for the message.
  int asked = 0;
  std::string lazy;
  try {
    const auto n = estimator::calc::common::fieldNumber(c.text, "台数", c.low, c.high, [&] {
      ++asked;
      return std::string("記号 C1  階コード 2");
    });
    lazy = n ? std::to_string(*n) : "none";
  } catch (const StepError& e) {
    lazy = e.what();
  }
  EXPECT_EQ(lazy, c.outcome);
  // The full-width bracket occurs just in the failure outcomes, so it tells whether the place
  // should have been asked for once or not at all.
  EXPECT_EQ(asked, got == lazy && std::string(c.outcome).find("（") != std::string::npos ? 1 : 0);
}

// 2147483648 is one more than a 32-bit int holds and must be reported as out of range with its
// digits intact. 1e400 is too large for a double, so it is refused as not a number before the
// range matters.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldNumbers,
    testing::Values(FieldCase{"   ", 0, 99, "none"}, FieldCase{"", 0, 99, "none"}, FieldCase{" 2", 0, 99, "2.000000"},
                    FieldCase{"99", 0, 99, "99.000000"}, FieldCase{" 0", 0, 99, "0.000000"},
                    FieldCase{"100", 0, 99, "台数「100」が範囲 0〜99 の外です（記号 C1  階コード 2）"},
                    FieldCase{"2147483648", 0, 99, "台数「2147483648」が範囲 0〜99 の外です（記号 C1  階コード 2）"},
                    FieldCase{"-1", 0, 99, "台数「-1」が範囲 0〜99 の外です（記号 C1  階コード 2）"},
                    FieldCase{"ab", 0, 99, "台数「ab」が数値ではありません（記号 C1  階コード 2）"},
                    FieldCase{"\x01\x02", 0, 99, "台数「\x01\x02」が数値ではありません（記号 C1  階コード 2）"},
                    FieldCase{"1e400", -1e9, 1e9, "台数「1e400」が数値ではありません（記号 C1  階コード 2）"}));

TEST(FieldNumbers, TheLimitOfAWidth) {
  // The limit is the largest number that many digits can write, so two digits give the 99 used as
  // the upper end in the cases above.
  EXPECT_EQ(estimator::calc::common::widthLimit(2), 99);
  EXPECT_EQ(estimator::calc::common::widthLimit(5), 99999);
}
