// The exact product of several factors, rounded once: against the per-product rounding of
// Currency where the two part, a half away from zero, whole factors, digits 0 to 4, and the range.
#include "estimator/calc/result/quantity.h"

#include <gtest/gtest.h>

#include "estimator/calc/foundation/bar_math.h"

namespace {

using estimator::calc::result::exactProduct;
using estimator::calc::result::marume;
using platform::numeric::Currency;

Currency money(const char* s) { return Currency::parse(s); }

struct ProductCase {
  const char* name;
  std::vector<const char*> factors;  // a text without a point is a whole factor
  int digits;
  const char* exact;
};

Currency productOf(const ProductCase& c) {
  std::vector<Currency> m;
  for (const char* f : c.factors) m.push_back(money(f));
  switch (m.size()) {
    case 2: return exactProduct({m[0], m[1]}, c.digits);
    case 3: return exactProduct({m[0], m[1], m[2]}, c.digits);
    default: return exactProduct({m[0], m[1], m[2], m[3]}, c.digits);
  }
}

class ExactProduct : public testing::TestWithParam<ProductCase> {};

TEST_P(ExactProduct, RoundedOnce) { EXPECT_EQ(productOf(GetParam()), money(GetParam().exact)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactProduct,
    testing::Values(
        // 0.1225 × 0.5 is 0.06125, which Currency keeps as 0.0612 (ties to even): × 100 then
        // gives 6.12 by products, 6.13 exactly.
        ProductCase{"NoRoundingBetweenFactors", {"0.1225", "0.5", "100"}, 2, "6.13"},
        ProductCase{"HalfAwayFromZero", {"-0.125", "1"}, 2, "-0.13"},
        ProductCase{"BelowHalfDown", {"0.1249", "1", "1"}, 2, "0.12"},
        ProductCase{"WholeDigits", {"2.5", "1"}, 0, "3"},
        ProductCase{"FourDigitsOfEightDecimals", {"1.0050", "1.0199"}, 4, "1.025"},
        ProductCase{"FourFactors", {"0.6", "0.8", "3.5", "2"}, 2, "3.36"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExactProduct, ByProductsDiffersWhereAFactorsProductIsRounded) {
  const Currency a = money("0.1225"), b = money("0.5");
  EXPECT_EQ(marume(a * b * std::int64_t{100}, 2), money("6.12"));
  EXPECT_EQ(exactProduct({a, b, std::int64_t{100}}), money("6.13"));
}

TEST(ExactProduct, WholeFactorsCountAsThemselves) {
  EXPECT_EQ(exactProduct({money("1.25"), std::int64_t{3}, 2}), money("7.5"));
  EXPECT_EQ(exactProduct({std::int64_t{3}, 4}), money("12"));
}

TEST(ExactProduct, OutOfRangeThrows) {
  const Currency big = money("900000000");
  EXPECT_THROW(exactProduct({big, big, big}), platform::numeric::CurrencyOverflow);
  EXPECT_THROW(exactProduct({big, big}), platform::numeric::CurrencyOverflow);
}

// The foundation's formwork and bar quantities stay a double product (math::quantity): the
// double path rounds the scaled product to four decimals before it rounds half up, so a product
// just below a half (1.0008 × 0.1249 = 0.124 999 92) goes up there and down exactly. Stored
// results depend on those digits.
TEST(ExactProduct, TheFoundationsDoubleQuantityPartsFromItJustBelowAHalf) {
  const Currency w = money("1.0008"), l = money("0.1249");
  EXPECT_EQ(estimator::calc::foundation::math::quantity(w.toDouble() * l.toDouble() * 1), money("0.13"));
  EXPECT_EQ(exactProduct({w, l, 1}), money("0.12"));
}

}  // namespace
