#include "platform/files/disk/scratch_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/disk/file_error.h"
#include "platform/files/disk/whole_file.h"

namespace platform::files::disk {

namespace fs = std::filesystem;

namespace {

// Bytes gathered before they are written: a page or a few at a time.
constexpr std::size_t kPiece = std::size_t{1} << 16;

// The removed name's base in the folder: temporaryName makes each name of it this process's own.
constexpr const char* kScratchBase = "vudadi-work";

// A file made exclusively under a name of this process alone, never through a link, and its
// name removed at once; the descriptor, or -1 with errno.
int openRemoved(const fs::path& folder) {
  const fs::path base = folder / kScratchBase;
  sweepTemporaries(base);  // what a process killed between the open and the removal left
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path name = temporaryName(base);
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    if (::unlink(name.c_str()) != 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
      return -1;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

ScratchFile::ScratchFile(fs::path folder, Naming naming) : folder_(std::move(folder)) {
  if (folder_.empty()) {
    std::error_code ec;
    folder_ = fs::temp_directory_path(ec);
    if (ec) {
      const char* named = std::getenv("TMPDIR");
      folder_ = named && *named ? fs::path(named) : fs::path("/tmp");
      fail(ec.value());
      return;
    }
  }
  if (naming == Naming::Unnamed) {
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Kernels and file systems without unnamed files say so in one of these ways.
    if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      fail(errno);
      return;
    }
  }
  if (fd_ < 0) fd_ = openRemoved(folder_);
  if (fd_ < 0) fail(errno);
}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool ScratchFile::fail(int err) {
  if (err_ == 0) err_ = err != 0 ? err : EIO;
  pending_.clear();
  return false;
}

bool ScratchFile::drain() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::pwrite(fd_, pending_.data() + done, pending_.size() - done, static_cast<off_t>(written_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n == 0 ? EIO : errno);
    done += static_cast<std::size_t>(n);
  }
  written_ += done;
  pending_.clear();
  return true;
}

bool ScratchFile::append(std::string_view bytes) {
  if (!ok()) return false;
  pending_.append(bytes);
  return pending_.size() < kPiece || drain();
}

bool ScratchFile::read(std::uint64_t offset, std::size_t size, std::string& out) {
  out.clear();
  if (!ok() || offset > this->size() || size > this->size() - offset) return false;
  if (offset + size > written_ && !drain()) return false;
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, out.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      out.clear();
      return fail(n == 0 ? EIO : errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ScratchFile::clear() {
  if (!ok()) return false;
  pending_.clear();
  if (::ftruncate(fd_, 0) != 0) return fail(errno);
  written_ = 0;
  return true;
}

std::string ScratchFile::errorText() const {
  if (err_ == 0) return "";
  return fileErrorText(error(), folder_ / "");
}

}  // namespace platform::files::disk
