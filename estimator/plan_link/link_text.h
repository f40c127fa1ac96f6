#pragma once
// Text helpers the plan data export and import share.
#include <string_view>

namespace estimator::plan_link {

// The number a text starts with (blanks, a sign, digits, one point), 0 when it starts with
// none: "1200" as 1200, " -1.5m" as -1.5, a blank or "A" as 0.
double leadingValue(std::string_view s);

}  // namespace estimator::plan_link
