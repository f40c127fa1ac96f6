/*
 * Builds the short strings that reports print, each from its arguments alone.
 */
#include "estimator/output/reports/report_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace estimator::output::reports {

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  // A non-blank character exists by now, so the second search cannot fail. Only the ASCII blank is
  // cut.
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string bracketed(const std::string& name) { return name.empty() ? "" : "(" + name + ")"; }

std::string storedMarkLabel(const shell::element_names::ElementNames& names, int element, const std::string& mark) {
  return names.Bui_MojiByCode(static_cast<std::int16_t>(element)) + mark;
}

std::string plainNumber(double v) {
  char buf[64];
  // Absorbs rounding noise: 2.9999999999 prints as "3", while 2.5 stays "2.5".
  if (std::fabs(v - std::round(v)) < 1e-9)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace estimator::output::reports
