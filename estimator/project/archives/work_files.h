#pragma once
// What the compressed saves share: the work files of one step, removed however it ends, and the
// upper case of an extension.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace estimator::project::archives {

struct WorkFiles {
  std::vector<std::filesystem::path> files;
  ~WorkFiles() {
    std::error_code ec;
    for (const std::filesystem::path& f : files) std::filesystem::remove(f, ec);
  }
};

inline std::string upperAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace estimator::project::archives
