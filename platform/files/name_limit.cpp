#include "platform/files/name_limit.h"

#include <unistd.h>

#include <system_error>

namespace platform::files {

std::size_t fileNameLimit(const std::filesystem::path& folder) {
  std::filesystem::path p = folder;
  std::error_code ec;
  while (!p.empty() && !std::filesystem::is_directory(p, ec)) {
    if (p == p.parent_path()) break;
    p = p.parent_path();
  }
  const long limit = p.empty() ? -1 : ::pathconf(p.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

}  // namespace platform::files
