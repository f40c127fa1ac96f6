#pragma once
// A file's bytes as they stand, for a test that compares what a run wrote; a folder's files by
// name with their bytes, for a test that tells which of two runs' sets a folder holds; a folder's
// entries' names as one text "[a][b]…", for a test of what a run left in a folder; and a
// database file damaged in place for a test of what refuses it.
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace tests {

inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using FolderBytes = std::map<std::string, std::string>;

// The names of every entry of the folder, sorted, each in brackets ("" for a missing folder).
inline std::string listedEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::u8string name = it->path().filename().u8string();
    names.emplace_back(reinterpret_cast<const char*>(name.data()), name.size());
  }
  std::sort(names.begin(), names.end());
  std::string s;
  for (const std::string& n : names) s += "[" + n + "]";
  return s;
}

// Every entry of the folder by name with its bytes (none for a missing folder).
inline FolderBytes folderBytes(const std::filesystem::path& folder) {
  FolderBytes out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    out[it->path().filename().string()] = fileBytes(it->path());
  return out;
}

// "[a][b]…": the names, for a message.
inline std::string namesIn(const FolderBytes& files) {
  std::string s;
  for (const auto& [name, bytes] : files) s += "[" + name + "]";
  return s;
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
