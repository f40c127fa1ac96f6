#pragma once
// The hand-written result files of the import tests.
#include <filesystem>

#include "tests/support/test_paths.h"

namespace estimator::plan_link::import::tests_fixtures {

inline const std::filesystem::path kResults = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_results";

}  // namespace estimator::plan_link::import::tests_fixtures
