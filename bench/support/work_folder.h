#pragma once
// A bench's work folder: made anew inside the folder it is given ("<name>_<process>"), never one
// that is already there, and only it removed when the bench ends, so that a bench pointed at a
// folder of the user's leaves that folder and everything else in it as it was. The folder given
// is made when it is missing (and left). A work folder that cannot be made fails the run (exit 2).
// It goes also when the run ends by std::exit (a missed limit, a failed step) from anywhere, as
// its owner's end does not come then; a forked child's exit leaves its parent's folder alone.
//
//   const bench::WorkFolder work(argc > 1 ? argv[1] : fs::temp_directory_path(), "bench_sxf");
//   write(work.path() / "drawing.sfc");
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace bench {

namespace work_folder_detail {

// The work folders standing, each with the process that made it.
inline std::vector<std::pair<std::filesystem::path, pid_t>>& standing() {
  static std::vector<std::pair<std::filesystem::path, pid_t>> folders;
  return folders;
}

inline void removeStanding() {
  for (const auto& [path, owner] : standing())
    if (owner == ::getpid()) {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
}

inline void add(const std::filesystem::path& path) {
  // Registered after the list is made, so it runs at std::exit while the list still stands.
  static const bool registered = (standing(), std::atexit(removeStanding) == 0);
  (void)registered;
  standing().emplace_back(path, ::getpid());
}

inline void drop(const std::filesystem::path& path) {
  auto& folders = standing();
  folders.erase(std::remove_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == path; }), folders.end());
}

}  // namespace work_folder_detail

class WorkFolder {
 public:
  WorkFolder(const std::filesystem::path& inside, const std::string& name)
      : path_(inside / (name + "_" + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::create_directories(inside, ec);
    if (ec || !std::filesystem::create_directory(path_, ec)) {
      std::fprintf(stderr, "FAILED: cannot make the work folder %s%s%s\n", path_.string().c_str(), ec ? ": " : " (already there)",
                   ec ? ec.message().c_str() : "");
      std::exit(2);
    }
    work_folder_detail::add(path_);
  }
  ~WorkFolder() {
    remove();
    work_folder_detail::drop(path_);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // The work folder gone before the bench ends (the removal is not timed twice).
  void remove() const {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
