/*
 * Measures, cuts and pads texts by their Shift-JIS byte count, leaving the character handling to
 * platform::text.
 */
#include "estimator/shell/sjis_text.h"

#include "platform/text/sjis.h"

namespace estimator::shell {

std::int32_t Len_B(std::string_view s) { return static_cast<std::int32_t>(platform::text::byteLength(s)); }

std::string Mid_B(std::string_view s, int start, int length) { return platform::text::midBytes(s, start, length); }

std::string Left_B(std::string_view s, int n) { return platform::text::leftBytes(s, n); }

std::string Fit_B(std::string_view s, int n) {
  if (n <= 0) return {};
  std::string out = Left_B(s, n);
  // Left_B yields at most n bytes, so the count is never negative: "あい" with n = 3 keeps "あ" and
  // gains one blank.
  out.append(static_cast<std::size_t>(n - Len_B(out)), ' ');
  return out;
}

Value Left_B(const Value& v, int n) {
  if (platform::db::isNull(v)) return platform::db::Null{};
  return platform::text::leftBytes(platform::db::asText(v), n);
}

}  // namespace estimator::shell
