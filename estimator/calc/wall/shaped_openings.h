#pragma once
// The outlines of the shaped openings (建具形状 1 to 13): the area, the two rectangles the
// deductions are cut into and the perimeter with its four sides, from W, H, A and B.
#include <array>
#include <optional>
#include <string_view>

#include "platform/numeric/currency.h"

namespace estimator::calc::wall {

using platform::numeric::Currency;

struct Rectangle {
  Currency height, length;
};

struct Outline {
  int shape = 0;
  Currency area;                      // unrounded; the circle's rounded to 2 decimals
  std::array<Rectangle, 2> concrete;  // the concrete rows' rectangles (shapes 3, 4 swap them)
  std::array<Rectangle, 2> formwork;  // the formwork deduction rows'
  int rectangles = 2;                 // 1 for the circle
  Currency perimeter;
  std::array<Currency, 4> sides;      // top, bottom, left, right
};

// The shape of a trimmed 建具形状 "1" to "13"; nothing for any other text.
std::optional<int> shapeNumber(std::string_view text);
// A shape's outline; shape 13 is a circle of radius W (π as 3.14).
Outline outline(int shape, Currency w, Currency h, Currency a, Currency b);

}  // namespace estimator::calc::wall
