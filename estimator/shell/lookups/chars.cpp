/*
 * Cuts UTF-8 text by code point, moving a byte position forward one character at a time. offsetOf
 * turns a character count into a byte offset, and the cuts are made at such offsets, so a
 * multi-byte character is not split.
 */
#include "estimator/shell/lookups/chars.h"

#include "platform/text/utf8.h"

namespace estimator::shell::lookups {

namespace {
// Byte offset of the start of character n (0-based), or s.size() beyond the end.
std::size_t offsetOf(std::string_view s, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < s.size(); ++i) platform::text::nextCodePoint(s, pos);
  return pos;
}
}  // namespace

std::size_t charCount(std::string_view s) {
  std::size_t pos = 0, n = 0;
  while (pos < s.size()) {
    platform::text::nextCodePoint(s, pos);
    ++n;
  }
  return n;
}

std::string charAt(std::string_view s, std::size_t n) {
  if (n == 0) return "";
  const std::size_t from = offsetOf(s, n - 1);
  if (from >= s.size()) return "";
  std::size_t to = from;
  platform::text::nextCodePoint(s, to);
  return std::string(s.substr(from, to - from));
}

std::string leftChars(std::string_view s, std::size_t n) { return std::string(s.substr(0, offsetOf(s, n))); }

std::string fixedChars(std::string_view s, std::size_t n) {
  std::string out = leftChars(s, n);
  // Padding counts characters, not bytes: "階" widened to 2 gets one space although it already
  // takes three bytes.
  for (std::size_t have = charCount(out); have < n; ++have) out += ' ';
  return out;
}

}  // namespace estimator::shell::lookups
