#pragma once
// A bench's work folder: made anew inside the folder it is given ("<name>_<process>"), never one
// that is already there, and only it removed when the bench ends, so that a bench pointed at a
// folder of the user's leaves that folder and everything else in it as it was. The folder given
// is made when it is missing (and left). A work folder that cannot be made fails the run (exit 2).
//
//   const bench::WorkFolder work(argc > 1 ? argv[1] : fs::temp_directory_path(), "bench_sxf");
//   write(work.path() / "drawing.sfc");
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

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
  }
  ~WorkFolder() { remove(); }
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
