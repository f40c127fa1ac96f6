#pragma once
// The span fractions of the bottom end bars of small beams: a continuous beam's outer end,
// middle and inner end, which must add up to exactly 1, and a single beam's end, from which its
// middle follows (the other end equals the first).
#include <optional>
#include <utility>

namespace estimator::standards {

// Whether a/b + c/d + e/f is exactly 1; false when a denominator is 0.
bool fractionsMakeOne(int a, int b, int c, int d, int e, int f);

// The middle of a single beam whose ends are n/d each: (d − 2n)/d for an odd d, (d/2 − n)/(d/2)
// for an even one; none when 2n ≥ d.
std::optional<std::pair<int, int>> singleMiddle(int n, int d);

}  // namespace estimator::standards
