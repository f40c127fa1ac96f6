#pragma once
// What the compressed saves and restores share: the work files of one step, removed however it
// ends, the restores' archive work folder emptied however one ends, and the ASCII cases of an
// extension.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "estimator/project/connection_state.h"
#include "estimator/project/owned_folder.h"
#include "estimator/project/operations/lzh_helpers.h"

namespace estimator::project::archives {

struct WorkFiles {
  std::vector<std::filesystem::path> files;
  ~WorkFiles() {
    std::error_code ec;
    for (const std::filesystem::path& f : files) std::filesystem::remove(f, ec);
  }
};

// The joined archive removed and the local archive work folder emptied however a restore ends.
// The archive is joined in a folder of the run's own (joinFolder, readable by the user only),
// which a restore killed before its end leaves for the next restore to remove.
struct RestoreWorkFolder {
  const ConnectionState& state;
  std::filesystem::path archive;
  std::optional<OwnedFolder> joinFolder = {};
  ~RestoreWorkFolder() {
    std::error_code ec;
    if (!archive.empty()) std::filesystem::remove(archive, ec);
    operations::Del_LocalLzhTemp(state);
  }
};

inline constexpr const char* kRestoreFailed = "処理に異常が発生しました。最初からやり直してください";

inline std::string lowerAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

inline std::string upperAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace estimator::project::archives
