/*
 * Brings field texts into fixed-width or display form by trimming, upper-casing and padding.
 * Padding and cutting work on code points, not bytes, so a multi-byte character is not split.
 */
#include "estimator/lists/common/list_format.h"

#include <cmath>
#include <cstdio>

#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::common {

namespace {

using shell::records::codePoints;

std::string upper(std::string_view text) {
  std::string out(text);
  // Bytes of multi-byte UTF-8 characters lie above 0x7F, so this byte-wise loop leaves them
  // intact.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// Left-aligned in n characters; a longer text keeps its first n.
std::string leftIn(std::string_view text, int n) {
  std::u32string cps = codePoints(text);
  cps.resize(std::size_t(n < 0 ? 0 : n), U' ');
  return shell::records::utf8Text(cps);
}

}  // namespace

std::string Fmt_Left(std::string_view text, int n) { return leftIn(shell::trimSpaces(text), n); }

std::string Fmt_LeftUpper(std::string_view text, int n) { return Fmt_Left(upper(text), n); }

std::string Kai_Format(std::string_view text) {
  if (text.find('.') != std::string_view::npos) return std::string(text);
  const std::string trimmed = shell::trimSpaces(text);
  if (trimmed.empty()) return std::string(codePoints(text).size(), ' ');
  const std::string up = upper(trimmed);
  if (const std::optional<double> number = shell::parseNumericText(up)) {
    char buf[64];
    // The size limit is tested before the cast, keeping it within long long; larger or fractional
    // numbers go through %g.
    if (std::nearbyint(*number) == *number && std::fabs(*number) < 1e15)
      std::snprintf(buf, sizeof buf, "%2lld", static_cast<long long>(*number));
    else
      std::snprintf(buf, sizeof buf, "%2g", *number);
    return buf;
  }
  const std::u32string cps = codePoints(up);
  // A name of two or more characters is not cut: "rf1" gives "RF1".
  return cps.size() >= 2 ? up : leftIn(up, 2);
}

std::string barText(std::string_view d1, std::string_view d2, std::string_view pitch) {
  if (!shell::isBlankText(d2)) return "D" + std::string(d1) + "," + std::string(d2) + "-@" + std::string(pitch);
  // Three spaces stand in for ",13", so the pitch lines up with that of a two-diameter text.
  if (!shell::isBlankText(d1)) return "D" + std::string(d1) + "   -@" + std::string(pitch);
  return {};
}

}  // namespace estimator::lists::common
