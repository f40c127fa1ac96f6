#pragma once
// The rounding of quantities on exact values: Marume of a Currency gives a Currency. A Currency
// converts to a double and back without loss at the sizes of quantities, and Marume decides on
// the currency rounding of its scaled value, so the result is the exact rounding of the value.
#include <initializer_list>

#include "estimator/shell/rounding.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::result {

using platform::numeric::Currency;

inline Currency marume(Currency value, int digits, int mode = shell::kRoundHalfUp) {
  return Currency::fromDouble(shell::Marume(value.toDouble(), digits, mode));
}
inline Currency marume2(Currency value, int digits, int mode) {
  return Currency::fromDouble(shell::Marume2(value.toDouble(), digits, mode));
}

// A factor of exactProduct: a Currency, or a whole number (a count, places, a multiple).
class Factor {
 public:
  Factor(Currency c) : raw_(c.raw()), scaled_(true) {}  // NOLINT: a factor is given as it is
  Factor(std::int64_t whole) : raw_(whole), scaled_(false) {}  // NOLINT
  Factor(int whole) : raw_(whole), scaled_(false) {}  // NOLINT
  std::int64_t raw() const { return raw_; }
  bool scaled() const { return scaled_; }  // four decimals

 private:
  std::int64_t raw_;
  bool scaled_;
};

// The product of several factors rounded once: formed exactly in 128 bits and rounded to
// `digits` decimals (0 to 4), a half away from zero as marume rounds it. Beside the per-product
// rounding of Currency (a × b rounded to four decimals, then × c …), for quantities whose
// factors must meet unrounded (area × thickness × places). Throws
// platform::numeric::CurrencyOverflow when the product or its result leaves the range.
Currency exactProduct(std::initializer_list<Factor> factors, int digits = 2);

// a ÷ b rounded once to `digits` decimals (0 to 4), a half away from zero as marume rounds it,
// where marume(a / b) would round the quotient to four decimals first. Throws
// platform::numeric::CurrencyOverflow when b is 0 or the result leaves the range.
Currency exactQuotient(Currency a, Currency b, int digits);

// The literal numbers of the calculation, written as text so they are exact ("0.785").
inline Currency exact(const char* text) { return Currency::parse(text); }

}  // namespace estimator::calc::result
