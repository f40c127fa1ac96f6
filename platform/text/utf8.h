#pragma once
// Stepping through UTF-8 text one code point at a time. The text routines work on code points;
// a byte that does not start a well-formed sequence is passed on as a code point of its own in
// U+DC80..U+DCFF (the usual "surrogate escape"), so malformed input comes back out unchanged
// through appendUtf8 and never throws here. The code-page conversion is where bad text is
// reported.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

inline constexpr char32_t kEscapeBase = 0xDC00;

// Decodes the code point starting at s[pos] and advances pos past it.
inline char32_t nextCodePoint(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  }
  if (len == 0 || pos + len > s.size()) {
    ++pos;
    return kEscapeBase + b0;
  }
  for (int i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kEscapeBase + b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kEscapeBase + b0;
  }
  pos += len;
  return cp;
}

// True for a code point that nextCodePoint made out of a stray byte.
inline bool isEscapedByte(char32_t cp) { return cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF; }

// True when the text holds a control character (C0, DEL or C1: NUL, tab, line feed, U+0085 ...)
// or a byte that starts no well-formed sequence: no name the user gives a file, a folder or a
// register row carries one.
inline bool holdsControl(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const char32_t c = nextCodePoint(s, pos);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || isEscapedByte(c)) return true;
  }
  return false;
}

inline void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (isEscapedByte(cp)) {
    out += static_cast<char>(cp - kEscapeBase);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The text as a message can show it: a control character (a NUL, a tab, DEL; a line break
// too unless kept) or a byte that starts no well-formed sequence becomes \xNN, so a value
// read from a file never cuts or breaks the message it is quoted in.
inline std::string visibleText(std::string_view s, bool keepLineBreaks = false) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    const char32_t cp = nextCodePoint(s, pos);
    const bool hidden = cp < 0x20 || cp == 0x7F || isEscapedByte(cp);
    if (!hidden || (keepLineBreaks && cp == '\n')) {
      appendUtf8(out, cp);
      continue;
    }
    const unsigned byte = isEscapedByte(cp) ? static_cast<unsigned>(cp - kEscapeBase) : static_cast<unsigned>(cp);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

}  // namespace platform::text
