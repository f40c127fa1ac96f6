// The compressed save and the restore of a 200 MB project, each against the standard packer's
// work on the same bytes: zlib's deflate at level 6 (gzip -6) over the database's bytes in memory
// plus one plain copy of the file, and its inflate plus the copy. The save also copies the file
// under its lock, reads the archive back through and cuts it into parts; the restore joins the
// parts, unpacks, checks the database and places it: both should cost little beside the
// packing. Exits 1 when the save is over 1.2 x its baseline or the restore over 3 x its own, or
// a step holds more than 64 MB above what was resident before it (no part or file is held
// whole); 2 when a step or the baseline fails or gives other bytes.
//   bench_archive [megabytes] [folder]   (default 200; the work is done in a folder of the
//   bench's own made inside the folder, the temporary folder unless given, and only that is removed)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/deflate_baseline.h"
#include "bench/process_memory.h"
#include "bench/support/bench_server.h"
#include "bench/support/limits.h"
#include "bench/support/work_folder.h"
#include "estimator/data/builder.h"
#include "estimator/project/archives/project_archive_restore.h"
#include "estimator/project/archives/project_archive_save.h"
#include "estimator/project/project_register.h"
#include "platform/archive/lha.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_root.h"

namespace fs = std::filesystem;
namespace arc = platform::archive;
using Clock = std::chrono::steady_clock;
using namespace estimator;

namespace {

class Yes : public shell::UserPrompt {
 public:
  shell::PromptAnswer show(const shell::Prompt& p) override {
    if (p.buttons == shell::PromptButtons::YesNo || p.buttons == shell::PromptButtons::YesNoCancel)
      return shell::PromptAnswer::Yes;
    if (p.icon == shell::PromptIcon::Critical || p.icon == shell::PromptIcon::Exclamation) ++troubles;
    return shell::PromptAnswer::Ok;
  }
  int troubles = 0;
};

constexpr double kSaveLimit = 1.2, kRestoreLimit = 3.0;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Each timed step starts with nothing of an earlier step still to be written.
Clock::time_point start() {
  ::sync();
  return Clock::now();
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
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 200;
  const bench::WorkFolder base(argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path(), "bench_archive");
  const fs::path saves = base / "saves";
  fs::create_directories(saves);
  bench::BenchServer server(base.path());
  const fs::path& root = server.root;
  project::ConnectionState& state = server.state;
  platform::db::Catalogue& catalogue = server.catalogue;
  platform::db::Connection& basic = server.basic;
  const std::string a = server.folder;
  Yes prompt;
  project::operations::OperationServices services{state, catalogue, basic, prompt};

  // The project: the template's tables and ballast rows.
  const std::string db = data::createProjectFromTemplate(root, "big", a);
  {
    auto p = catalogue.open(db);
    p.exec("CREATE TABLE ballast (k integer, t text)");
    auto tx = p.begin(platform::db::TxMode::Immediate);
    // Rows of about 650 bytes: numbers, table words, random hex and zero runs, packing to about
    // a third as project data does.
    p.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
           "INSERT INTO ballast SELECT i, printf('%d 物件概要 柱リスト %d %s %s', i, abs(random()) % 1000, "
           "hex(randomblob(100)), hex(zeroblob(200))) FROM n",
           {platform::db::Value(std::int64_t{megabytes} * 1550)});
    tx.commit();
  }
  basic.exec("INSERT INTO DATATBL VALUES ('big', '2024/01/01', ?1, '', '', NULL)", {platform::db::Value(a)});
  const fs::path bigFile = state.serverPath(a) / "Q80_big.mdf";
  const auto size = fs::file_size(bigFile);
  bool failed = false;

  // The save, from open to close.
  long before = bench::residentMb("VmRSS");
  bool reset = bench::resetPeak();
  auto t0 = start();
  project::archives::ProjectArchiveSave save(services);
  const bool opened = save.open("big");
  const auto saved = save.saveProject("big", saves, "copy");
  save.close();
  const double saveTime = seconds(t0);
  const long savePeak = bench::residentMb("VmHWM") - before;
  if (!opened || saved != project::archives::SaveEnd::Saved || prompt.troubles) {
    std::printf("archive  FAILED: the save did not save\n");
    failed = true;
  }
  std::uint64_t partBytes = 0;
  for (const auto& e : fs::directory_iterator(saves)) partBytes += fs::file_size(e.path());

  // The restore into the same folder as a new project.
  before = bench::residentMb("VmRSS");
  reset = bench::resetPeak() && reset;
  t0 = start();
  project::archives::ProjectArchiveRestore restore(services);
  const auto summary = restore.restore(saves, {"Q80_copy.001"});
  restore.close();
  const double restoreTime = seconds(t0);
  const long restorePeak = bench::residentMb("VmHWM") - before;
  const fs::path restored = state.serverPath(a) / "Q80_copy.mdf";
  if (summary.restored != std::vector<std::string>{"copy"} || !sameBytes(bigFile, restored) ||
      !project::DataTbl_Find(basic, "copy")) {
    std::printf("archive  FAILED: the restore did not give the project back byte for byte, registered\n");
    failed = true;
  }

  // The standard packer's work: deflate over the bytes in memory, inflate back, and a plain copy.
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(bigFile, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  t0 = start();
  const std::vector<unsigned char> deflated = bench::deflate6(bytes);
  const double deflateTime = seconds(t0);
  t0 = start();
  const bool inflated = bench::inflatesTo(deflated, bytes);
  const double inflateTime = seconds(t0);
  t0 = start();
  fs::copy_file(bigFile, base / "copy.mdf", fs::copy_options::overwrite_existing);
  const double copyTime = seconds(t0);
  const double saveBare = deflateTime + copyTime, restoreBare = inflateTime + copyTime;
  // The parts hold the packed database (untimed: our packer over the same bytes).
  std::uint64_t packed = 0;
  {
    arc::Lh5Packer packer([&](const unsigned char*, std::size_t n) { packed += n; });
    packer.feed(bytes.data(), bytes.size());
    packer.finish();
  }
  if (bytes.size() != size || !inflated || partBytes < packed || partBytes > packed + 512 ||
      !sameBytes(bigFile, base / "copy.mdf")) {
    std::printf("archive  FAILED: the baseline did not give the bytes back, or the parts (%llu) do not hold the packed "
                "database (%llu)\n",
                static_cast<unsigned long long>(partBytes), static_cast<unsigned long long>(packed));
    failed = true;
  }

  std::printf("archive  %.0f MB project: save %.2f s (%.2f x), restore %.2f s (%.2f x); deflate -6 %.2f s, inflate %.2f s, "
              "copy %.2f s; parts %.1f %% of it (deflate %.1f %%)\n",
              static_cast<double>(size) / (1 << 20), saveTime, saveTime / saveBare, restoreTime, restoreTime / restoreBare,
              deflateTime, inflateTime, copyTime, 100.0 * static_cast<double>(partBytes) / static_cast<double>(size),
              100.0 * static_cast<double>(deflated.size()) / static_cast<double>(size));
  std::printf("archive  memory above the start: save %ld MB, restore %ld MB (limit 64 MB)%s\n", savePeak, restorePeak,
              reset ? "" : " (peak not reset: whole-process peak)");
  base.remove();
  if (failed) {
    std::printf("archive  FAILED\n");
    return 2;
  }
  bench::Limits limits;
  limits.atMost("save / (deflate + copy)", saveTime / saveBare, kSaveLimit);
  limits.atMost("restore / (inflate + copy)", restoreTime / restoreBare, kRestoreLimit);
  if (reset) {
    limits.atMost("save memory MB", static_cast<double>(savePeak), 64);
    limits.atMost("restore memory MB", static_cast<double>(restorePeak), 64);
  }
  return limits.finish();
}
