#pragma once
// A folder of one export or import run's own below the work folder ("exchange-XXXXXX", readable
// by this user only), removed with everything in it however the run ends: no work file of one
// run is seen, reused or left by another. A run killed before it could remove its folder leaves
// it with the project's exchange text; the next run removes such folders of processes that have
// ended (owned_folder.h). A run asked to keep its work files (the DEBUG LEVEL setting) moves them
// up into the work folder first, over the files of the same names an earlier run kept.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "estimator/project/owned_folder.h"
#include "platform/text/utf8_path.h"

namespace estimator::project::exchange {

inline constexpr const char* kRunOwnerFile = "exchange.pid";

class PrivateFolder {
 public:
  explicit PrivateFolder(const std::filesystem::path& base, bool keepFiles = false) : base_(base), keep_(keepFiles) {
    std::filesystem::create_directories(base);
    try {
      folder_.emplace(base, "exchange-", kRunOwnerFile);
      // The run's files below its record, so that its own folder starts empty.
      path_ = folder_->path() / "work";
      std::filesystem::create_directory(path_);
    } catch (const std::exception&) {
      throw std::runtime_error("作業フォルダを作成できません: " + platform::text::utf8Text(base));
    }
  }
  ~PrivateFolder() {
    std::error_code ec;
    if (keep_)
      for (std::filesystem::directory_iterator it(path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::filesystem::path kept = base_ / it->path().filename();
        std::filesystem::remove(kept, fileEc);
        std::filesystem::rename(it->path(), kept, fileEc);
      }
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path base_;
  bool keep_ = false;
  std::optional<OwnedFolder> folder_;
  std::filesystem::path path_;
};

}  // namespace estimator::project::exchange
