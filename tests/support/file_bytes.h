#pragma once
// A file's bytes as they stand, for a test that compares what a run wrote; and a folder's files
// by name with their bytes, for a test that tells which of two runs' sets a folder holds.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace tests {

inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using FolderBytes = std::map<std::string, std::string>;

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

}  // namespace tests
