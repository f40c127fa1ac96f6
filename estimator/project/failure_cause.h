#pragma once
// The cause of a failure in the system's own words, for the second line of a message box: what
// went wrong, naming the file concerned by its name only (never the engine's English text or a
// full path).
#include <exception>
#include <string>
#include <string_view>

namespace estimator::project {

// fileName: the file to name when the error itself names none ("Q80_ＲＣ基本情報.mdf"); a file
// named by the error (a database error ending in "(… file)") is named instead.
std::string Failure_Cause(const std::exception& e, std::string_view fileName);

}  // namespace estimator::project
