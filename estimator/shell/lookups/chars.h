#pragma once
// Character-wise cuts of UTF-8 texts: the caches keep names and codes as fixed-width fields
// counted in characters (a storey name of two characters, a strength code of one), and the
// anchorage texts are read character by character.
#include <cstddef>
#include <string>
#include <string_view>

namespace estimator::shell::lookups {

// Number of characters of s.
std::size_t charCount(std::string_view s);

// The n-th character (1-based) of s, or "" beyond its end.
std::string charAt(std::string_view s, std::size_t n);

// The first n characters of s (all of s when it is shorter).
std::string leftChars(std::string_view s, std::size_t n);

// s cut or padded with spaces on the right to exactly n characters.
std::string fixedChars(std::string_view s, std::size_t n);

}  // namespace estimator::shell::lookups
