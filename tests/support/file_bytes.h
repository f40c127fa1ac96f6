#pragma once
// A file's bytes as they stand, for a test that compares what a run wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tests {

inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tests
