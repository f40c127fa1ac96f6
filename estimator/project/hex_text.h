#pragma once
// Bytes as lower-case hexadecimal digits and back: how the project's small record files (the
// placing records beside a data file, the stored server logins) keep a text that may hold any
// byte, a line end or a blank included, on one line.
#include <optional>
#include <string>
#include <string_view>

namespace estimator::project {

std::string hexOf(std::string_view bytes);
// Nothing when the text is not whole pairs of lower-case hexadecimal digits.
std::optional<std::string> fromHex(std::string_view hex);

}  // namespace estimator::project
