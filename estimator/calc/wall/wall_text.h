#pragma once
// The readings of take-off, list and storey texts the wall step shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::wall {

// The value as a text of a width: cut, or padded with blanks; Null gives blanks.
std::string fit(const platform::db::Value& v, std::size_t width);
std::string fitText(std::string_view s, std::size_t width);

// A text as a whole number (the nearest, a half to the even one); 0 for a text that is not a
// number.
std::int64_t wholeNumber(std::string_view s);
// The same, but a text with a decimal point, comma or exponent is 0 (a mark or a refused size).
std::int64_t digitsNumber(std::string_view s);
// A trimmed text holding a whole number; nothing for a blank or anything else.
std::optional<std::int64_t> wholeText(std::string_view s);

// Whole millimetres in metres.
platform::numeric::Currency millimetres(std::int64_t mm);

}  // namespace estimator::calc::wall
