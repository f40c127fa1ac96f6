#pragma once
// A folder of one export or import run's own below the work folder, removed with everything in
// it however the run ends: no work file of one run is seen, reused or left by another.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/text/utf8_path.h"

namespace estimator::project::exchange {

class PrivateFolder {
 public:
  explicit PrivateFolder(const std::filesystem::path& base) {
    std::filesystem::create_directories(base);
    std::random_device rd;
    for (int i = 0; i < 100 && path_.empty(); ++i)
      if (const std::filesystem::path p = base / ("exchange-" + std::to_string(rd())); std::filesystem::create_directory(p))
        path_ = p;
    if (path_.empty()) throw std::runtime_error("作業フォルダを作成できません: " + platform::text::utf8Text(base));
  }
  ~PrivateFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace estimator::project::exchange
