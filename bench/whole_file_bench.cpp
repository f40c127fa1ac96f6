// Writing many files whole into one folder that already holds many (an archive's members restored
// into a work folder, a batch's outputs), against the bare work of the same files: each made
// exclusively under a name of its own, written, closed and renamed to its name, with no writer
// around it. Both without the flush to the disk, which would hide what the writer adds. The time
// is the median of its rounds (3 unless given); the writer's round and the bare one take turns.
// Exits 1 when the writer is over its limit, 2 when a write fails or leaves a wrong file.
//   bench_whole_file [files] [folder size] [--rounds K] [folder]
//   (default 2,000 files into a folder of 20,000; the folder: a work folder of the bench's own is
//   made inside it, and only that is removed)
// Limit: the writer within 2× the bare writes; a writer that lists the whole folder for each file
// it writes costs files × folder size and misses it many times over.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/limits.h"
#include "bench/support/median.h"
#include "bench/support/size_args.h"
#include "platform/files/disk/whole_file.h"

namespace fs = std::filesystem;
namespace disk = platform::files::disk;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::string bytesOf(int i) { return "member " + std::to_string(i) + "\n" + std::string(200, 'x'); }

bool writtenRight(const fs::path& file, int i) {
  std::ifstream in(file, std::ios::binary);
  const std::string got{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return got == bytesOf(i);
}

// The bare work: a new file at a name of its own, the bytes, the close, the rename.
bool bareWrite(const fs::path& target, const std::string& bytes) {
  const fs::path temp = target.string() + ".bare~";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && written && ::rename(temp.c_str(), target.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::SizeArgs args(argc, argv, 2, 3);
  const int rounds = args.rounds;
  const fs::path given = args.folder;
  const int files = static_cast<int>(args.size(0, 2000));
  const int held = static_cast<int>(args.size(1, 20000));
  std::error_code ec;
  if (!fs::is_directory(given, ec)) {
    std::fprintf(stderr, "whole_file  FAILED: %s is not a folder\n", given.c_str());
    return 2;
  }
  const fs::path work = given / ("bench_whole_file_" + std::to_string(::getpid()));
  if (!fs::create_directory(work, ec)) {
    std::fprintf(stderr, "whole_file  FAILED: cannot make %s\n", work.c_str());
    return 2;
  }
  const fs::path folder = work / "members";
  fs::create_directory(folder);
  for (int i = 0; i < held; ++i) std::ofstream(folder / ("held" + std::to_string(i))) << "held";

  bool right = true;
  std::vector<double> writer, bare;
  for (int round = 0; round < rounds && right; ++round) {
    auto start = Clock::now();
    for (int i = 0; i < files && right; ++i) {
      disk::WholeFileWriter out(folder / ("w" + std::to_string(i)), disk::Sync::None);
      out.write(bytesOf(i));
      right = out.commit();
    }
    writer.push_back(seconds(start));
    start = Clock::now();
    for (int i = 0; i < files && right; ++i) right = bareWrite(folder / ("b" + std::to_string(i)), bytesOf(i));
    bare.push_back(seconds(start));
    for (int i = 0; i < files && right; ++i)
      right = writtenRight(folder / ("w" + std::to_string(i)), i) && writtenRight(folder / ("b" + std::to_string(i)), i);
    const auto count = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    if (count != held + 2 * files) right = false;  // a temporary file left behind
    for (int i = 0; i < files; ++i) {
      fs::remove(folder / ("w" + std::to_string(i)), ec);
      fs::remove(folder / ("b" + std::to_string(i)), ec);
    }
  }
  fs::remove_all(work, ec);
  if (!right) {
    std::printf("whole_file  FAILED: a write failed or left a wrong file\n");
    return 2;
  }
  const double w = bench::median(writer), b = bench::median(bare);
  std::printf("whole_file  %d files into a folder of %d, medians of %d rounds: writer %.3f s, bare %.3f s (%.2f x, limit 2 x)\n", files,
              held, rounds, w, b, w / b);
  bench::Limits limits;
  limits.atMost("writer / bare writes", w / b, 2.0);
  return limits.finish();
}
