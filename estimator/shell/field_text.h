#pragma once
// Conversions between field values and the texts that coding-sheet screens and records hold,
// and the numeric-text test the screens use before they convert a text to a number.
//
// Blanks here are U+0020 spaces: trimming removes spaces only (a full-width blank U+3000 is a
// character of the text), and the numeric texts are written in half-width characters (a text of
// full-width digits is not numeric).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace estimator::shell {

using platform::db::Value;

// True when the text is a number as the screens accept it: spaces around, an optional sign,
// decimal digits with an optional decimal point and comma group separators between digits
// ("1,000"), optionally an exponent introduced by E or D in either case ("1E3", "2.5d-1"). An
// empty or blank text is not numeric, nor one beyond the range of a double. Radix prefixes,
// currency signs, brackets and full-width digits are not accepted.
bool isNumericText(std::string_view s);

// The number of a numeric text (as isNumericText accepts it), or nothing.
std::optional<double> parseNumericText(std::string_view s);

// The text without leading and trailing spaces.
std::string trimSpaces(std::string_view s);

// The text without trailing spaces.
std::string trimRight(std::string_view s);

// True when the text is empty or only spaces.
bool isBlankText(std::string_view s);

// n, or 1 when n is 0 (a divisor or count that must not be 0).
std::int32_t Zero_One(std::int32_t n);

// " " for Null, else the text form of the value ("" stays "").
std::string Null_Sp(const Value& v);

// " " for Null or an empty text, else the text form of the value.
std::string Blank_Sp(const Value& v);

// "" for Null or exactly one space, else the text form of the value without leading and
// trailing spaces.
std::string Trim_Null(const Value& v);

// s when it is numeric text, else "0".
std::string Num_Str(std::string_view s);

// s when it is numeric text holding none of "D", "E", "d", "e", "." and ",", else "0".
std::string Int_Str(std::string_view s);

// Two spaces when s equals t exactly, else s (a column that repeats the row above shows blank).
std::string Same_Blank(std::string_view s, std::string_view t);

// s with every space replaced by "0".
std::string Space_Zero(std::string_view s);

// "A" for 0, "B" for 1 ... "T" for 19; "" for any other value.
std::string No_Alpha(int i);

// The characters before the first NUL of s; "" when s holds no NUL (a text that did not come
// back from a fixed buffer holds nothing usable).
std::string Str_NulCut(std::string_view s);

// False when s is one byte long in Shift-JIS; else true when s equals its full-width form
// (every character full-width already), false otherwise. The empty text gives true.
bool Zenkaku_Chk(std::string_view s);

}  // namespace estimator::shell
