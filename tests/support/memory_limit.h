#pragma once
// A cap on how much more memory this process may take while it stands (an allocation beyond it
// fails, std::bad_alloc), for tests that a step reads a file of any size within a bound; and a
// file made that size without its bytes (sparse: nothing written but its length), so that such a
// test costs neither the disk nor the memory the file's length would.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tests {

class MemoryLimit {
 public:
  // `more` bytes beyond what the process's address space holds now.
  explicit MemoryLimit(std::uint64_t more) {
    ::getrlimit(RLIMIT_AS, &saved_);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit small = saved_;
    small.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + more;
    if (saved_.rlim_max != RLIM_INFINITY && small.rlim_cur > saved_.rlim_max) small.rlim_cur = saved_.rlim_max;
    lowered_ = pages > 0 && ::setrlimit(RLIMIT_AS, &small) == 0;
  }
  ~MemoryLimit() {
    if (lowered_) ::setrlimit(RLIMIT_AS, &saved_);
  }
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;
  bool lowered() const { return lowered_; }

 private:
  rlimit saved_{};
  bool lowered_ = false;
};

// The file at path holding `start`, then grown to `length` bytes without writing them.
inline bool makeSparseFile(const std::filesystem::path& path, const std::string& start, std::uint64_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool made = ::write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size()) &&
                    ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  ::close(fd);
  return made;
}

inline constexpr std::uint64_t kEightGigabytes = std::uint64_t{8} << 30;

}  // namespace tests
