#pragma once
// The small text rules the ground-work rows share.
#include <optional>
#include <string>
#include <string_view>

#include "platform/numeric/currency.h"

namespace estimator::earthwork::groundwork {

// A whole number of millimetres as typed (blanks around, an optional sign), at most `most` in
// size; nothing for anything else (the row then carries the not-measured formula).
std::optional<long> wholeNumber(std::string_view text, long most);
// Millimetres as metres.
platform::numeric::Currency metres(long millimetres);
// "*" and the trimmed count, or nothing for a blank count or "1".
std::string countSuffix(std::string_view count);

}  // namespace estimator::earthwork::groundwork
