#pragma once
// A bar pitch in metres as the standards store it: whole hundredths of a metre, at least three
// digits ("020" is 0.20 m).
#include <optional>
#include <string>

namespace estimator::standards {

// A stored pitch in hundredths of a metre ("020") as the page shows it ("0.20"); empty for an
// empty text, none when it is not a number.
std::optional<std::string> pitchShown(const std::string& stored);
// A pitch in metres as stored: hundredths, rounded half up on the exact decimal, at least three
// digits ("1.5" -> "150", "0.2" -> "020"); "000" when it is not a number.
std::string pitchStored(const std::string& metres);

}  // namespace estimator::standards
