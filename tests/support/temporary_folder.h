#pragma once
// The system's temporary folder (TMPDIR) named elsewhere while it stands, for tests of what a run
// makes there, or of a run whose temporary folder is missing or full.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace tests {

class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const std::filesystem::path& folder) {
    if (const char* was = std::getenv("TMPDIR")) saved_ = was;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderAt() {
    if (saved_) ::setenv("TMPDIR", saved_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace tests
