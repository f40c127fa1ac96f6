/*
 * Asks the file system of the nearest existing folder for its name limit, and takes the ends a
 * file's names need off it.
 */
#include "platform/files/name_limit.h"

#include <unistd.h>

#include <system_error>

#include "platform/files/disk/whole_file.h"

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

std::size_t nameRoom(const std::filesystem::path& folder, std::size_t longestEnd) {
  const std::size_t most = longestEnd + disk::kTemporaryEndMost, limit = fileNameLimit(folder);
  // Compared before subtracting: the sizes are unsigned, so a limit below the ends would wrap to a
  // huge room.
  return limit > most ? limit - most : 0;
}

std::string mostNameText(std::size_t bytes) {
  return "全角・半角カナ" + std::to_string(bytes / 3) + "文字（半角英数字" + std::to_string(bytes) + "文字）";
}

}  // namespace platform::files
