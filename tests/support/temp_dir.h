#pragma once
// A temporary folder removed at the end of a test, by the process that made it only (a forked
// child that ends normally leaves its parent's folders alone).
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace tests {

class TempDir {
 public:
  TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
  // A folder made under another place (another file system, say).
  explicit TempDir(const std::filesystem::path& under) {
    std::random_device rd;
    path_ = under / ("vudadi-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    if (::getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& s) const { return path_ / s; }

 private:
  std::filesystem::path path_;
  pid_t owner_ = ::getpid();
};

}  // namespace tests
