#pragma once
// Writes the sample plan data set of tests/fixtures/plan_data into a folder as the estimating
// program hands it over: CP932 with CR LF line ends.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "tests/support/test_paths.h"

namespace tests {

inline std::filesystem::path planDataFixtureFolder() {
  return std::filesystem::path(VUDADI_SOURCE_DIR) / "tests" / "fixtures" / "plan_data";
}

// The lines of one fixture file (UTF-8, LF).
inline std::vector<std::string> planDataFixtureLines(const std::string& name) {
  std::ifstream in(planDataFixtureFolder() / name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void writePlanDataLines(const std::filesystem::path& folder, const std::string& name,
                               const std::vector<std::string>& lines) {
  platform::text::writeCp932Lines(folder / name, lines);
}

// Every .csv file of the fixture into the folder (created when missing).
inline void writePlanDataFixture(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(planDataFixtureFolder())) {
    if (entry.path().extension() != ".csv") continue;
    const std::string name = entry.path().filename().string();
    writePlanDataLines(folder, name, planDataFixtureLines(name));
  }
}

}  // namespace tests
