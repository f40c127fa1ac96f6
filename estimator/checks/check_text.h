#pragma once
// Small readers of fixed-width field text that several checks use, and the captions the checks'
// progress shows. One definition each: the checks' files are compiled together in batches.
#include <cstddef>
#include <string>
#include <string_view>

namespace estimator::checks {

// The progress captions, one per check.
inline constexpr const char* kBeamCheckCaption = "梁チェック";
inline constexpr const char* kColumnCheckCaption = "柱チェック";
inline constexpr const char* kFloorCheckCaption = "床チェック";
inline constexpr const char* kFoundationCheckCaption = "基礎チェック";
inline constexpr const char* kInitialCheckCaption = "初期処理";
inline constexpr const char* kMiscCheckCaption = "雑チェック";
inline constexpr const char* kParapetCheckCaption = "パラペットチェック";
inline constexpr const char* kStairCheckCaption = "階段チェック";
inline constexpr const char* kStoreyCheckCaption = "階基準チェック";
inline constexpr const char* kWallCheckCaption = "壁チェック";

// A size-mark field that names no mark: seven blanks and "0".
inline constexpr std::string_view kNoMark = "       0";

// The character at 0-based position i; '\0' past the end.
inline char charAt(const std::string& s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }

// Whether c lies between from and to, both included.
inline bool digitIn(char c, char from, char to) { return c >= from && c <= to; }

// The number the field's digits make, read left to right; every other character is passed over.
inline long long digitsValue(std::string_view s) {
  long long v = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}

// The element code of a two-character member field (FG 3, FB 4, G 7, B 8), 0 when it names no beam.
inline int beamKindCode(const std::string& member) {
  if (member == "FG") return 3;
  if (member == "FB") return 4;
  if (member == "G ") return 7;
  if (member == "B ") return 8;
  return 0;
}

// The first n characters (code points) of a UTF-8 text: fields are as wide as their cells, one
// character a cell.
inline std::string firstChars(std::string_view s, std::size_t n) {
  std::size_t i = 0, chars = 0;
  while (i < s.size() && chars < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return std::string(s.substr(0, i));
}

}  // namespace estimator::checks
