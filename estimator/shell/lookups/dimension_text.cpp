/*
 * Formats two lengths and two counts as one text, working in integers on the raw Currency value so
 * that no binary fraction affects the rounding.
 */
#include "estimator/shell/lookups/dimension_text.h"

#include <cstdlib>

namespace estimator::shell::lookups {

namespace {

// "##0.000" without its last character when that is "0".
std::string length(platform::numeric::Currency v) {
  std::int64_t raw = v.raw();
  const bool negative = raw < 0;
  std::int64_t mag = std::llabs(raw);
  // The raw value counts ten-thousandths. Rounding the magnitude treats both signs alike: 1.2345
  // is raw 12345 and gives 1235, printed "1.235".
  std::int64_t thousandths = mag / 10 + (mag % 10 >= 5 ? 1 : 0);
  std::string frac = std::to_string(thousandths % 1000);
  while (frac.size() < 3) frac.insert(frac.begin(), '0');
  // The sign is left out when the rounded length is zero, so -0.0004 prints as "0.00".
  std::string s = (negative && thousandths != 0 ? "-" : "") + std::to_string(thousandths / 1000) + "." + frac;
  if (s.back() == '0') s.pop_back();
  return s;
}

std::string count(std::int16_t n) { return n == 1 ? std::string() : std::to_string(n); }

}  // namespace

std::string Sunpo_Str(platform::numeric::Currency a, platform::numeric::Currency b, std::int16_t c,
                      std::int16_t d) {
  std::string s = length(a) + "*" + length(b);
  if (const auto cs = count(c); !cs.empty()) s += "*" + cs;
  if (const auto ds = count(d); !ds.empty()) s += "*" + ds;
  return s;
}

}  // namespace estimator::shell::lookups
