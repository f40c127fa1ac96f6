#pragma once
// Lengths compared as the four-decimal currency values they are held in: a sum of lengths that
// lands exactly on a limit compares equal to it (0.2 + 0.05 + 0.1 + 0.1 is 0.45, where the
// doubles' sum lies just below).
#include "platform/numeric/currency.h"

namespace estimator::earthwork::plan_import {

using platform::numeric::Currency;

inline Currency exactLength(double v) { return Currency::fromDouble(v); }

// The sum of lengths, each taken as its currency value first.
template <class... T>
Currency exactSum(T... v) {
  return (exactLength(v) + ...);
}

}  // namespace estimator::earthwork::plan_import
