/*
 * Turns typed text and millimetre counts into the values and text pieces that the ground-work rows
 * are built from, without any shared state.
 */
#include "estimator/earthwork/groundwork/row_helpers.h"

#include <cstdlib>

#include "estimator/shell/field_text.h"

namespace estimator::earthwork::groundwork {

using platform::numeric::Currency;

std::optional<long> wholeNumber(std::string_view text, long most) {
  const std::string t = shell::trimSpaces(text);
  std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  // Refuses blank text and a lone sign, and stops at nine digits: 999999999 still fits a 32-bit
  // long, so strtol and labs below cannot overflow.
  if (i == t.size() || t.size() - i > 9) return std::nullopt;
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
  const long v = std::strtol(t.c_str(), nullptr, 10);
  if (std::labs(v) > most) return std::nullopt;
  return v;
}

// The raw value counts ten-thousandths: 1500 mm gives raw 15000, which is 1.5 m.
Currency metres(long millimetres) { return Currency::fromRaw(static_cast<std::int64_t>(millimetres) * 10); }

// The count is compared as text, so "1" gives nothing but "01" gives "*01".
std::string countSuffix(std::string_view count) {
  const std::string c = shell::trimSpaces(count);
  return c.empty() || c == "1" ? std::string() : "*" + c;
}

}  // namespace estimator::earthwork::groundwork
