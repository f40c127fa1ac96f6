#pragma once
// A folder of one export or import run's own below the work folder, removed with everything in
// it however the run ends: no work file of one run is seen, reused or left by another. A run
// asked to keep its work files (the DEBUG LEVEL setting) moves them up into the work folder
// first, over the files of the same names an earlier run kept.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/text/utf8_path.h"

namespace estimator::project::exchange {

class PrivateFolder {
 public:
  explicit PrivateFolder(const std::filesystem::path& base, bool keepFiles = false) : base_(base), keep_(keepFiles) {
    std::filesystem::create_directories(base);
    std::random_device rd;
    for (int i = 0; i < 100 && path_.empty(); ++i)
      if (const std::filesystem::path p = base / ("exchange-" + std::to_string(rd())); std::filesystem::create_directory(p))
        path_ = p;
    if (path_.empty()) throw std::runtime_error("作業フォルダを作成できません: " + platform::text::utf8Text(base));
  }
  ~PrivateFolder() {
    std::error_code ec;
    if (keep_)
      for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::filesystem::path kept = base_ / it->path().filename();
        std::filesystem::remove(kept, fileEc);
        std::filesystem::rename(it->path(), kept, fileEc);
      }
    std::filesystem::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path base_;
  bool keep_ = false;
  std::filesystem::path path_;
};

}  // namespace estimator::project::exchange
