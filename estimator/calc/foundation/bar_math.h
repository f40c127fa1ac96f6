#pragma once
// The arithmetic the formwork and bar passes share. Lengths are Currency (four decimals, every
// product and quotient rounded there, ties to even); a square root that is a length of its own
// is taken in double precision and held at four decimals at once (hyp), while a formula that
// only uses a root is evaluated whole in double precision (root, held, R2d); counts are rounded
// up or truncated on the four-decimal value.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::foundation::math {

using platform::numeric::Currency;

inline const Currency kZero;
inline const Currency kOne = Currency::fromInt(1);
inline const Currency kTwo = Currency::fromInt(2);
inline const Currency kThousand = Currency::fromInt(1000);

// Half up to 2 decimals.
inline Currency R2(Currency v) { return result::marume(v, 2); }
// Half up to 3 decimals.
inline Currency R3(Currency v) { return result::marume(v, 3); }
// Rounded up to a whole number; only the first decimal decides (15.05 → 15, 15.1 → 16).
inline Currency Up(Currency v) { return result::marume(v, 0, shell::kRoundUp); }
// The whole part (toward zero).
inline Currency Trunc(Currency v) { return result::marume2(v, 0, shell::kRoundDown); }
// The largest whole number not above the value.
inline Currency W(Currency v) { return Currency::fromInt(v.floorWhole()); }

// √(a² + b²), formed in double precision.
inline Currency hyp(Currency a, Currency b) {
  const double x = a.toDouble(), y = b.toDouble();
  return Currency::fromDouble(std::sqrt(x * x + y * y));
}

// A formula with a square root is evaluated in double precision as a whole; only its result is
// held at four decimals (held) or rounded half up to 2 decimals (R2d). Rounding the root first
// can move a length by a cent where the exact value lies just below a half.
inline double dbl(Currency v) { return v.toDouble(); }
inline double root(double a, double b) { return std::sqrt(a * a + b * b); }
inline Currency held(double v) { return Currency::fromDouble(v); }
inline Currency R2d(double v) { return Currency::fromDouble(shell::Marume(v, 2, shell::kRoundHalfUp)); }

// The number a text reads as (blanks around allowed); 0 when it is not a number.
inline Currency numberOf(std::string_view text) {
  return Currency::fromDouble(shell::parseNumericText(shell::trimSpaces(text)).value_or(0));
}
// Millimetres in a text, in metres.
inline Currency metresOf(std::string_view millimetres) { return numberOf(millimetres) / kThousand; }

// Half up to 2 decimals of a product formed in double precision (the quantities of formwork and
// bar rows). Not result::exactProduct: the double path rounds the scaled product to four
// decimals before its half-up step, so a product just below a half rounds up here and down
// exactly (1.0008 × 0.1249 = 0.12499992: 0.13 here, 0.12 exact); stored results hold these
// digits.
inline Currency quantity(double product) { return Currency::fromDouble(shell::Marume(product, 2, shell::kRoundHalfUp)); }

// Whether a text is one of a set of codes (a shape, a rule symbol).
inline bool isOneOf(const std::string& s, std::initializer_list<const char*> set) {
  return std::any_of(set.begin(), set.end(), [&](const char* x) { return s == x; });
}

}  // namespace estimator::calc::foundation::math
