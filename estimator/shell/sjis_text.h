#pragma once
// Byte-wise lengths and cuts of texts in Shift-JIS, the form in which the coding-sheet records
// keep their fixed byte columns (a half-width character one byte, any other two).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace estimator::shell {

using platform::db::Value;

// Number of bytes of s in Shift-JIS.
std::int32_t Len_B(std::string_view s);

// The bytes from start (1-based) on, length bytes or, with -1, all to the end. A double-byte
// character cut by either end of the slice is left out; a start past the end gives "".
std::string Mid_B(std::string_view s, int start, int length = -1);

// At most the first n bytes of s, never ending in half a double-byte character.
std::string Left_B(std::string_view s, int n);
inline std::string Left_B(const char* s, int n) { return Left_B(std::string_view(s), n); }
inline std::string Left_B(const std::string& s, int n) { return Left_B(std::string_view(s), n); }
// The same on a field value: Null stays Null, any other value is cut in its text form.
Value Left_B(const Value& v, int n);

// s as a fixed field of n bytes: cut as Left_B cuts it (a double-byte character the n-th byte
// would halve is left out), then blanks to exactly n bytes. "" for n of 0 or below.
std::string Fit_B(std::string_view s, int n);

}  // namespace estimator::shell
