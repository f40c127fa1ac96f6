#pragma once
// One-character codes of small numbers in the standards: 0 to 9 as their digit, 10 to 35 as the
// letters A to Z; and letter numbers A = 1, B = 2 ...
#include <cstdint>
#include <string>
#include <string_view>

namespace estimator::shell::lookups {

// The number of a numeric text (rounded to a whole number, halves to even); otherwise the code
// of its first character minus 55 ("A" 10, "Z" 35). Throws std::invalid_argument for "".
std::int32_t Chr_Num(std::string_view code);
// The digit for n up to 9 (negative numbers as their decimal text), the character n + 55 above
// ("A" for 10). Throws std::invalid_argument when n + 55 is not an ASCII character.
std::string Num_Chr(std::int32_t n);
// The code of the first character minus 64 ("A" 1). Throws std::invalid_argument for "".
std::int32_t Alpha_Num(std::string_view text);
// The character n + 64 (1 gives "A"). Throws std::invalid_argument when it is not ASCII.
std::string Num_Alpha(std::int32_t n);

// The character code of the first character of s as the screens see it: its byte for a
// half-width character, its two Shift-JIS bytes as a signed 16-bit number otherwise.
// Throws std::invalid_argument for "".
std::int32_t firstCharCode(std::string_view s);

}  // namespace estimator::shell::lookups
