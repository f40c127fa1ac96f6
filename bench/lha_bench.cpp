// Packing and unpacking a project-sized database file through the LHA layer, against the standard
// packer's work on the same bytes: zlib's deflate at level 6 (gzip -6) over the bytes in memory
// plus a plain copy of the file, and its inflate plus the copy. Exits non-zero when a step is
// over its limit or gives the wrong bytes.
//   bench_lha [megabytes]   (default 200, the size of a large project database)
// Limits: writing the archive within 1.2× deflate and the copy, extracting it within 3× inflate
// and the copy, and neither holding more than 64 MB above what was resident before it (the file
// is never held whole).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/deflate_baseline.h"
#include "bench/process_memory.h"
#include "platform/archive/lha.h"

namespace fs = std::filesystem;
namespace arc = platform::archive;
using Clock = std::chrono::steady_clock;

namespace {

// Extraction goes through the outside LHA reader, which is not held to the standard inflate as
// closely as our packer is to deflate.
constexpr double kPackLimit = 1.2, kUnpackLimit = 3.0;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

using bench::residentMb;
using bench::resetPeak;

// Database-like bytes: table and column texts, numbers, zero runs and repeats near and far.
void writeDatabaseLike(const fs::path& file, std::uint64_t size) {
  std::mt19937 rng(20261229);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::vector<unsigned char> piece;
  const std::string words[] = {"CREATE TABLE ", "物件概要", "INSERT INTO ", "柱リスト", std::string(16, '\0'), "  10  20"};
  std::uint64_t written = 0;
  while (written < size) {
    piece.clear();
    while (piece.size() < (1U << 20)) {
      const int k = static_cast<int>(rng() % 10);
      if (k < 6) piece.insert(piece.end(), words[k].begin(), words[k].end());
      else if (k < 8) piece.push_back(static_cast<unsigned char>(rng()));
      else if (piece.size() > 300) {
        const std::size_t from = piece.size() - 1 - rng() % std::min<std::size_t>(piece.size() - 1, 9000);
        const std::size_t n = 3 + rng() % 300;
        for (std::size_t i = 0; i < n; ++i) piece.push_back(piece[from + i]);
      }
    }
    const std::uint64_t n = std::min<std::uint64_t>(piece.size(), size - written);
    out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(n));
    written += n;
  }
}

bool sameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  std::vector<char> p(1U << 20), q(1U << 20);
  while (x && y) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount() || std::memcmp(p.data(), q.data(), static_cast<std::size_t>(x.gcount())) != 0)
      return false;
  }
  return !x && !y;
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 200;
  const fs::path work = fs::temp_directory_path() / ("bench_lha_" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "out");
  const fs::path source = work / "Q80_bench.mdf";
  writeDatabaseLike(source, megabytes << 20);
  int failures = 0;

  // Writing the archive.
  long before = residentMb("VmRSS");
  bool reset = resetPeak();
  auto start = Clock::now();
  arc::lhaCreate(work / "Q80_bench.lzh", {{source, "Q80_bench.mdf"}});
  const double create = seconds(start);
  const long createPeak = residentMb("VmHWM") - before;
  const auto packedSize = fs::file_size(work / "Q80_bench.lzh");

  // Extracting it.
  before = residentMb("VmRSS");
  reset = resetPeak() && reset;
  start = Clock::now();
  arc::lhaExtractFlat(work / "Q80_bench.lzh", work / "out");
  const double extract = seconds(start);
  const long extractPeak = residentMb("VmHWM") - before;
  if (!sameBytes(source, work / "out" / "Q80_bench.mdf")) {
    std::printf("lha  FAILED: the extracted file differs from the source\n");
    ++failures;
  }

  // The standard packer's work: deflate over the bytes in memory, inflate back, and a plain copy.
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(source, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  start = Clock::now();
  const std::vector<unsigned char> deflated = bench::deflate6(bytes);
  const double deflateTime = seconds(start);
  start = Clock::now();
  const bool inflated = bench::inflatesTo(deflated, bytes);
  const double inflateTime = seconds(start);
  start = Clock::now();
  fs::copy_file(source, work / "copy.mdf", fs::copy_options::overwrite_existing);
  const double copyTime = seconds(start);
  if (bytes.size() != (megabytes << 20) || !inflated || !sameBytes(source, work / "copy.mdf")) {
    std::printf("lha  FAILED: the baseline did not give the bytes back\n");
    ++failures;
  }
  const double packBare = deflateTime + copyTime, unpackBare = inflateTime + copyTime;

  std::printf("lha  %llu MB: archive %.2f s (%.2f x), extract %.2f s (%.2f x); deflate -6 %.2f s, inflate %.2f s, copy %.2f s;"
              " packed to %.1f %% (deflate %.1f %%)\n",
              static_cast<unsigned long long>(megabytes), create, create / packBare, extract, extract / unpackBare, deflateTime,
              inflateTime, copyTime, 100.0 * static_cast<double>(packedSize) / static_cast<double>(megabytes << 20),
              100.0 * static_cast<double>(deflated.size()) / static_cast<double>(megabytes << 20));
  std::printf("lha  memory above the start: archive %ld MB, extract %ld MB (limit 64 MB)%s\n", createPeak, extractPeak,
              reset ? "" : " (peak not reset: whole-process peak)");
  if (create > kPackLimit * packBare) {
    std::printf("lha  FAILED: archive %.2f s is over %.1f x %.2f s\n", create, kPackLimit, packBare);
    ++failures;
  }
  if (extract > kUnpackLimit * unpackBare) {
    std::printf("lha  FAILED: extract %.2f s is over %.1f x %.2f s\n", extract, kUnpackLimit, unpackBare);
    ++failures;
  }
  if (reset && (createPeak > 64 || extractPeak > 64)) {
    std::printf("lha  FAILED: more than 64 MB held\n");
    ++failures;
  }
  fs::remove_all(work);
  std::printf(failures ? "lha  FAILED\n" : "lha  passed\n");
  return failures ? 1 : 0;
}
