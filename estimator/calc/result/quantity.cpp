/*
 * Multiplies and divides in 128-bit integers so that a result is rounded once, at the end. The
 * sign is set aside, the magnitude is rounded by its integer remainder, and the result is scaled
 * back to the four decimals of a Currency.
 */
#include "estimator/calc/result/quantity.h"

#include <limits>
#include <stdexcept>

namespace estimator::calc::result {

namespace {

using Wide = __int128;

Wide tenTo(int n) {
  Wide p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

[[noreturn]] void overflow() { throw platform::numeric::CurrencyOverflow("数量の積が範囲を超えました"); }

}  // namespace

Currency exactProduct(std::initializer_list<Factor> factors, int digits) {
  if (digits < 0 || digits > 4) throw std::invalid_argument("exactProduct: digits 0 to 4");
  Wide product = 1;
  int scale = 0;  // decimals of the product
  // Example with 2 digits: 1.25 × 2.5 × 3 has the raw product 12500 × 25000 × 3 = 937,500,000 at
  // scale 8. The unit is 1,000,000, which gives 937 with remainder 500,000, a half, so 938 and the
  // result 9.38.
  for (const Factor& f : factors) {
    if (__builtin_mul_overflow(product, static_cast<Wide>(f.raw()), &product)) overflow();
    if (f.scaled()) scale += 4;
    // Nine Currency factors are the limit; beyond that the power of ten used below would no longer
    // fit in 128 bits.
    if (scale > 36) overflow();
  }
  const bool negative = product < 0;
  Wide magnitude = negative ? -product : product;
  Wide kept;  // the product in units of 10^-digits
  if (scale <= digits) {
    kept = magnitude * tenTo(digits - scale);
  } else {
    const Wide unit = tenTo(scale - digits);
    kept = magnitude / unit;
    if ((magnitude % unit) * 2 >= unit) ++kept;  // a half rounds away from zero
  }
  const Wide raw = kept * tenTo(4 - digits);
  if (raw > std::numeric_limits<std::int64_t>::max()) overflow();
  const auto r = static_cast<std::int64_t>(raw);
  return Currency::fromRaw(negative ? -r : r);
}

Currency exactQuotient(Currency a, Currency b, int digits) {
  if (digits < 0 || digits > 4) throw std::invalid_argument("exactQuotient: digits 0 to 4");
  if (b.raw() == 0) overflow();
  const bool negative = (a.raw() < 0) != (b.raw() < 0);
  // Both raws carry the same four decimals, which cancel. Example: 1 ÷ 8 to 2 digits is 1,000,000
  // / 80,000 = 12, remainder 40,000, so 13 and 0.13. Widening comes before the negation because
  // the smallest 64-bit value has no positive 64-bit counterpart.
  const Wide n = (a.raw() < 0 ? -static_cast<Wide>(a.raw()) : static_cast<Wide>(a.raw())) * tenTo(digits);
  const Wide d = b.raw() < 0 ? -static_cast<Wide>(b.raw()) : static_cast<Wide>(b.raw());
  Wide kept = n / d;                 // the quotient in units of 10^-digits
  if ((n % d) * 2 >= d) ++kept;  // a half rounds away from zero
  const Wide raw = kept * tenTo(4 - digits);
  if (raw > std::numeric_limits<std::int64_t>::max()) overflow();
  const auto r = static_cast<std::int64_t>(raw);
  return Currency::fromRaw(negative ? -r : r);
}

}  // namespace estimator::calc::result
