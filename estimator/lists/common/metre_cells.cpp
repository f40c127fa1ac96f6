/*
 * Converts lengths between metre text and three cells of hundredths, so "1.25" becomes "125" and
 * back.
 */
#include "estimator/lists/common/metre_cells.h"

#include <cmath>
#include <cstdio>

#include "estimator/shell/field_text.h"

namespace estimator::lists::common {

namespace {

std::optional<double> numberOf(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  if (t.empty()) return std::nullopt;
  return shell::parseNumericText(t);
}

}  // namespace

std::optional<std::string> metreCells(std::string_view metres, std::string_view zero) {
  const auto v = numberOf(metres);
  if (!v || *v < 0) return std::nullopt;
  // Rounded, not truncated: 1.15 * 100 falls just below 115 in a double and would otherwise lose a
  // hundredth.
  const long cents = std::lround(*v * 100.0);
  const long whole = cents / 100, frac = cents % 100;
  // Zero units show as a blank, so 0.05 gives " 05". Only one digit of whole metres fits, which is
  // the limit metreTooLong tests.
  const char units = whole % 10 == 0 ? ' ' : char('0' + whole % 10);
  std::string out{units, char('0' + frac / 10), char('0' + frac % 10)};
  if (out == " 00") out = std::string(zero);
  return out;
}

std::string metreText(std::string_view cells) {
  if (shell::isBlankText(cells)) return {};
  const auto v = numberOf(cells);
  if (!v) return std::string(cells);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", *v / 100.0);
  return buf;
}

bool metreTooLong(std::string_view metres) {
  const auto v = numberOf(metres);
  // 9.99 gives 999 and fits; 10 gives 1000 and does not. Text that is no number returns false.
  return v && std::lround(*v * 100.0) > 999;
}

std::string metreBoxText(std::string_view text) {
  const auto v = numberOf(text);
  if (!v) return std::string(text);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", *v);
  return buf;
}

}  // namespace estimator::lists::common
