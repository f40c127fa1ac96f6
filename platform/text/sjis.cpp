/*
 * Measures and cuts UTF-8 text by walking its characters and summing their CP932 widths,
 * converting nothing, so a stray byte or unmappable character counts two and does not throw.
 */
#include "platform/text/sjis.h"

#include <stdexcept>

#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::text {

std::size_t byteLength(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size();) n += cp932Width(nextCodePoint(utf8, pos));
  return n;
}

std::string midBytes(std::string_view utf8, int start, int length) {
  if (start < 1) throw std::out_of_range("midBytes: start " + std::to_string(start) + " is below 1");
  if (length < -1) throw std::out_of_range("midBytes: length " + std::to_string(length) + " is below -1");
  const std::size_t from = static_cast<std::size_t>(start - 1);
  const std::size_t to = length < 0 ? std::string_view::npos : from + static_cast<std::size_t>(length);
  std::size_t begin = utf8.size(), end = utf8.size();
  std::size_t offset = 0;  // CP932 byte offset of the character at pos
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t at = pos;
    const std::size_t width = static_cast<std::size_t>(cp932Width(nextCodePoint(utf8, pos)));
    // begin still at utf8.size() means no start found yet. For "aあb" from byte 3, あ starts at
    // offset 1, before from = 2, so the slice begins at b, offset 3.
    if (begin == utf8.size() && offset >= from) begin = at;
    if (offset + width > to) {
      end = at;
      break;
    }
    offset += width;
  }
  // No whole character fits: bytes 2 to 3 of "あい" put begin and end both at い.
  if (begin >= end) return {};
  return std::string(utf8.substr(begin, end - begin));
}

std::string leftBytes(std::string_view utf8, int n) {
  if (n < 0) throw std::out_of_range("leftBytes: length " + std::to_string(n) + " is below 0");
  return midBytes(utf8, 1, n);
}

}  // namespace platform::text
