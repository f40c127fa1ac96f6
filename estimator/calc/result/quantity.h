#pragma once
// The rounding of quantities on exact values: Marume of a Currency gives a Currency. A Currency
// converts to a double and back without loss at the sizes of quantities, and Marume decides on
// the currency rounding of its scaled value, so the result is the exact rounding of the value.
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

// The literal numbers of the calculation, written as text so they are exact ("0.785").
inline Currency exact(const char* text) { return Currency::parse(text); }

}  // namespace estimator::calc::result
