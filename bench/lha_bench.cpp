// Packing and unpacking a project-sized database file through the LHA layer, against the standard
// packer's work on the same bytes: zlib's deflate at level 6 (gzip -6) over the bytes in memory
// plus a plain copy of the file, and its inflate plus the copy. Each time is the median of its
// rounds (3 unless given; each round the layer's steps, then the baseline's), so that one step the
// machine slowed does not decide. Exits 1 when a step is over its limit, 2 when one gives the
// wrong bytes.
//   bench_lha [megabytes] [rounds]   (default 200, the size of a large project database; 3)
// Limits: writing the archive within 1.2× deflate and the copy, extracting it within 3× inflate
// and the copy, and neither holding more than 64 MB above what was resident before it (the file
// is never held whole).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/deflate_baseline.h"
#include "bench/process_memory.h"
#include "bench/support/limits.h"
#include "bench/support/median.h"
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
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  bool sameBack = true;
  bool reset = true;
  long createPeak = 0, extractPeak = 0;
  std::uintmax_t packedSize = 0, deflatedSize = 0;
  std::vector<double> creates, extracts, deflates, inflates, copies;
  for (int round = 0; round < rounds; ++round) {
    // Writing the archive.
    long before = residentMb("VmRSS");
    reset = resetPeak() && reset;
    auto start = Clock::now();
    arc::lhaCreate(work / "Q80_bench.lzh", {{source, "Q80_bench.mdf"}});
    creates.push_back(seconds(start));
    createPeak = std::max(createPeak, residentMb("VmHWM") - before);
    packedSize = fs::file_size(work / "Q80_bench.lzh");

    // Extracting it.
    before = residentMb("VmRSS");
    reset = resetPeak() && reset;
    start = Clock::now();
    arc::lhaExtractFlat(work / "Q80_bench.lzh", work / "out");
    extracts.push_back(seconds(start));
    extractPeak = std::max(extractPeak, residentMb("VmHWM") - before);
    if (!sameBytes(source, work / "out" / "Q80_bench.mdf")) {
      std::printf("lha  FAILED: the extracted file differs from the source\n");
      sameBack = false;
    }
    fs::remove(work / "Q80_bench.lzh");
    fs::remove(work / "out" / "Q80_bench.mdf");

    // The standard packer's work: deflate over the bytes in memory, inflate back, and a plain copy.
    std::vector<unsigned char> bytes;
    {
      std::ifstream in(source, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    start = Clock::now();
    const std::vector<unsigned char> deflated = bench::deflate6(bytes);
    deflates.push_back(seconds(start));
    deflatedSize = deflated.size();
    start = Clock::now();
    const bool inflated = bench::inflatesTo(deflated, bytes);
    inflates.push_back(seconds(start));
    start = Clock::now();
    fs::copy_file(source, work / "copy.mdf", fs::copy_options::overwrite_existing);
    copies.push_back(seconds(start));
    if (bytes.size() != (megabytes << 20) || !inflated || !sameBytes(source, work / "copy.mdf")) {
      std::printf("lha  FAILED: the baseline did not give the bytes back\n");
      sameBack = false;
    }
    fs::remove(work / "copy.mdf");
  }
  fs::remove_all(work);
  if (!sameBack) return 2;
  const double create = bench::median(creates), extract = bench::median(extracts), deflateTime = bench::median(deflates),
               inflateTime = bench::median(inflates), copyTime = bench::median(copies);
  const double packBare = deflateTime + copyTime, unpackBare = inflateTime + copyTime;

  std::printf("lha  %llu MB, medians of %d rounds: archive %.2f s (%.2f x, limit %.1f x), extract %.2f s (%.2f x, limit %.1f x); "
              "deflate -6 %.2f s, inflate %.2f s, copy %.2f s; packed to %.1f %% (deflate %.1f %%)\n",
              static_cast<unsigned long long>(megabytes), rounds, create, create / packBare, kPackLimit, extract,
              extract / unpackBare, kUnpackLimit, deflateTime, inflateTime, copyTime,
              100.0 * static_cast<double>(packedSize) / static_cast<double>(megabytes << 20),
              100.0 * static_cast<double>(deflatedSize) / static_cast<double>(megabytes << 20));
  std::printf("lha  memory above the start, the most of any round: archive %ld MB, extract %ld MB (limit 64 MB)%s\n", createPeak,
              extractPeak, reset ? "" : " (peak not reset: whole-process peak, not limited)");
  bench::Limits limits;
  limits.atMost("archive / (deflate + copy)", create / packBare, kPackLimit);
  limits.atMost("extract / (inflate + copy)", extract / unpackBare, kUnpackLimit);
  if (reset) {
    limits.atMost("archive memory MB", static_cast<double>(createPeak), 64);
    limits.atMost("extract memory MB", static_cast<double>(extractPeak), 64);
  }
  return limits.finish();
}
