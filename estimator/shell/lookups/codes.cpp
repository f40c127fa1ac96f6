/*
 * Converts between small numbers and one-character codes by fixed offsets: 55 puts "A" at 10, 64
 * puts it at 1. Letters are read through firstCharCode and written through asciiChar, which throws
 * for codes outside 0 to 127.
 */
#include "estimator/shell/lookups/codes.h"

#include <cmath>
#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "platform/text/cp932.h"

namespace estimator::shell::lookups {

std::int32_t firstCharCode(std::string_view s) {
  if (s.empty()) throw std::invalid_argument("empty text has no character code");
  const std::string bytes = platform::text::utf8ToCp932(charAt(s, 1));
  if (bytes.size() == 1) return static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 2) {
    const auto code = static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                                 static_cast<unsigned char>(bytes[1]));
    // The signed cast makes codes from 0x8000 up negative: bytes 0x82 0x60 form 33376, which is
    // returned as -32160.
    return static_cast<std::int16_t>(code);
  }
  throw std::invalid_argument("character without a Shift-JIS form");
}

std::int32_t Chr_Num(std::string_view code) {
  // Numeric text has to be tried first: as a character, "5" would give 53 - 55 = -2.
  if (const auto v = parseNumericText(code)) return static_cast<std::int32_t>(std::nearbyint(*v));
  return firstCharCode(code) - 55;
}

namespace {
std::string asciiChar(std::int32_t c) {
  if (c < 0 || c > 127) throw std::invalid_argument("code " + std::to_string(c) + " is not an ASCII character");
  return std::string(1, static_cast<char>(c));
}
}  // namespace

std::string Num_Chr(std::int32_t n) { return n > 9 ? asciiChar(n + 55) : std::to_string(n); }

std::int32_t Alpha_Num(std::string_view text) { return firstCharCode(text) - 64; }

std::string Num_Alpha(std::int32_t n) { return asciiChar(n + 64); }

}  // namespace estimator::shell::lookups
