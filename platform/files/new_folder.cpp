#include "platform/files/new_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace platform::files {

void makeNewFolder(const std::filesystem::path& path) {
  // mkdir itself fails on any name taken, a link included (create_directory would take a folder
  // or a link to one as done).
  if (::mkdir(path.c_str(), 0777) != 0)
    throw std::filesystem::filesystem_error("mkdir", path, std::error_code(errno, std::generic_category()));
}

bool isRealFolder(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform::files
