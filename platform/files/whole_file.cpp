#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/files/file_error.h"

namespace platform::files {

namespace fs = std::filesystem;

namespace {

// A name of this write alone: this process's id and a serial of its own.
fs::path temporaryName(const fs::path& target) {
  static std::atomic<unsigned> serial{0};
  fs::path name = target;
  name += "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp~";
  return name;
}

bool fail(std::string* error, int err, const fs::path& about) {
  if (error) *error = fileErrorText(std::error_code(err, std::generic_category()), about);
  return false;
}

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool writeFileWhole(const fs::path& path, std::string_view bytes, std::string* error) {
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  fs::path temp;
  int fd = -1;
  // Exclusive and not through a link: a name already there, whatever it is, is passed by.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = temporaryName(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(error, errno, errno == ENOENT || errno == EACCES ? folder : path);
  }
  if (fd < 0) return fail(error, EEXIST, temp);
  int err = 0;
  if (!writeAll(fd, bytes)) err = errno;
  // On the disk before the name: a crash never leaves a named file short of its bytes.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return fail(error, err, path);
  }
  // The new name itself on the disk; a folder that cannot be synced still holds the file.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform::files
