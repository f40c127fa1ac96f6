#pragma once
// A file's bytes as they stand, for a test that compares what a run wrote, and a database file
// damaged in place for a test of what refuses it.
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

// Pages first.. of a database file of 4096-byte pages (the first page is 0) zeroed, as a disk
// that lost them leaves them: with the schema's pages gone the engine cannot read the file.
inline bool zeroDatabasePages(const std::filesystem::path& file, int first, int count) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  const std::string zeros(static_cast<std::size_t>(count) * 4096, '\0');
  f.seekp(static_cast<std::streamoff>(first) * 4096);
  f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return f.good();
}

}  // namespace tests
