#pragma once
// The texts the bar rows of the parapet and misc sheets give lengths and joint counts in: a
// length, a type of the project's anchorage settings ("S1" to "S4"), a multiple of the diameter
// ("40D"), and joint counts in tenths.
#include <optional>
#include <string_view>

namespace estimator::checks {

// A three-character length: a length ("450"), "  0", a type S1 to S4 after a blank or a digit
// 1 to 9 ("2S4"), or a multiple of the diameter ("40D").
bool lengthCode3Valid(std::string_view field);
// A four-character length of the misc take-off: a length, "   0", a type after two blanks or a
// two-digit number ("12S3"), a multiple ("140D"); with diameterDigit also a multiple of a
// numbered diameter ("40D2").
bool lengthCode4Valid(std::string_view field, bool diameterDigit);
// A three-character joint count in tenths: two digits and a blank are whole joints (" 1 " is
// 10), three digits tenths (" 15"); nothing when the text is neither.
std::optional<long long> jointTenths(std::string_view field);

}  // namespace estimator::checks
