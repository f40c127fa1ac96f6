/*
 * Works on whole numbers throughout, so no rounding can upset the test for exactly 1.
 */
#include "estimator/standards/end_bar_fractions.h"

#include <cstdint>

namespace estimator::standards {

bool fractionsMakeOne(int a, int b, int c, int d, int e, int f) {
  // Over the common denominator, 1/4 + 1/2 + 1/4 becomes 8 + 16 + 8 = 32, equal to 4 × 2 × 4.
  if (b == 0 || d == 0 || f == 0) return false;
  const std::int64_t A = a, B = b, C = c, D = d, E = e, F = f;
  return A * D * F + C * B * F + E * B * D == B * D * F;
}

std::optional<std::pair<int, int>> singleMiddle(int n, int d) {
  if (2 * n >= d) return std::nullopt;
  if (d % 2 != 0) return std::pair{d - 2 * n, d};
  // Ends of 1/4 leave (4/2 − 1)/(4/2) = 1/2.
  return std::pair{d / 2 - n, d / 2};
}

}  // namespace estimator::standards
