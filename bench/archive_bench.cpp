// The compressed save and the restore of a 200 MB project, each against the same work done bare
// on the same file with the standard packer, zlib's deflate at level 6 (gzip -6). The save copies
// the file under its lock, reads the copy to check it is a project, packs it into the archive,
// reads the archive back through and cuts it into parts flushed to the disk; its baseline copies
// the file, reads every table's first column of the copy in one query, reads the copy's bytes and
// deflates them into a work file, reads that back and inflates it through, and copies the packed
// file into the save's folder flushed to the disk. The restore joins the parts, unpacks, checks the
// database and places it flushed; its baseline copies the packed file (the join), inflates it into
// a file, reads that file's tables' first columns and copies it into place flushed. Each step of
// a baseline is checked. Each time is the median of its rounds (3 unless given; a round the save,
// the restore under a name of the round's own, then the two baselines), so that one step the
// machine slowed does not decide. Exits 1 when the save is over 1.2 x its baseline or the restore
// over 3 x its own, or a step holds more than 64 MB above what was resident before it in any round
// (no part or file is held whole); 2 when a step or a baseline fails or gives other bytes.
//   bench_archive [megabytes] [--rounds K] [folder]   (default 200; the work is done in a folder
//   of the bench's own made inside the folder, the temporary folder unless given, and only that is
//   removed)
#include <fcntl.h>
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
#include "bench/support/median.h"
#include "bench/support/size_args.h"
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

// A file's bytes, read in one go.
std::vector<unsigned char> fileBytes(const fs::path& file) {
  std::vector<unsigned char> bytes(fs::file_size(file));
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) bytes.clear();
  return bytes;
}

// A plain copy whose bytes are on the disk before it returns, as the parts and the placed project are.
bool copyFlushed(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  const int fd = ec ? -1 : ::open(to.c_str(), O_RDONLY);
  const bool flushed = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return flushed;
}

// The bare form of the check of what a database is: opened, and every table's first column read in
// one query; how many tables answered.
std::size_t tablesRead(const fs::path& file) {
  auto db = platform::db::Connection::openReader(file);
  return db.query("SELECT m.name, c.name FROM sqlite_schema m JOIN pragma_table_info(m.name) c "
                  "WHERE m.type = 'table' AND c.cid = 0")
      .size();
}

}  // namespace

int main(int argc, char** argv) {
  const bench::SizeArgs args(argc, argv, 1, 3);
  const long megabytes = args.size(0, 200);
  const bench::WorkFolder base(args.folder, "bench_archive");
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
  const std::size_t tables = tablesRead(bigFile);
  bool failed = false, reset = true;
  std::vector<double> saves, restores, saveBares, restoreBares, deflates, readBacks, inflates;
  long savePeak = 0, restorePeak = 0;
  std::uint64_t partBytes = 0, deflatedBytes = 0;

  for (int round = 1; round <= args.rounds && !failed; ++round) {
    const std::string name = "copy" + std::to_string(round);
    const fs::path target = base / ("saves" + std::to_string(round));
    fs::create_directories(target);

    // The save, from open to close.
    long before = bench::residentMb("VmRSS");
    reset = bench::resetPeak() && reset;
    auto t0 = start();
    project::archives::ProjectArchiveSave save(services);
    const bool opened = save.open("big");
    const auto saved = save.saveProject("big", target, name);
    save.close();
    saves.push_back(seconds(t0));
    savePeak = std::max(savePeak, bench::residentMb("VmHWM") - before);
    if (!opened || saved != project::archives::SaveEnd::Saved || prompt.troubles) {
      std::printf("archive  FAILED: the save did not save\n");
      failed = true;
    }
    partBytes = 0;
    for (const auto& e : fs::directory_iterator(target)) partBytes += fs::file_size(e.path());

    // The restore into the same folder as a new project.
    before = bench::residentMb("VmRSS");
    reset = bench::resetPeak() && reset;
    t0 = start();
    project::archives::ProjectArchiveRestore restore(services);
    const auto summary = restore.restore(target, {"Q80_" + name + ".001"});
    restore.close();
    restores.push_back(seconds(t0));
    restorePeak = std::max(restorePeak, bench::residentMb("VmHWM") - before);
    const fs::path restored = state.serverPath(a) / ("Q80_" + name + ".mdf");
    if (summary.restored != std::vector<std::string>{name} || !sameBytes(bigFile, restored) ||
        !project::DataTbl_Find(basic, name)) {
      std::printf("archive  FAILED: the restore did not give the project back byte for byte, registered\n");
      failed = true;
    }

    // The save's work done bare on the same file, each step checked: the copy, the check of what
    // it is, its bytes deflated into a work file, that file inflated back through, and the part.
    const fs::path bare = base / ("bare" + std::to_string(round));
    fs::create_directories(bare);
    t0 = start();
    fs::copy_file(bigFile, bare / "copy.mdf");
    bool bareDone = tablesRead(bare / "copy.mdf") == tables;
    auto t1 = Clock::now();
    std::vector<unsigned char> bytes = fileBytes(bare / "copy.mdf");
    const std::vector<unsigned char> deflated = bench::deflate6(bytes);
    std::ofstream(bare / "copy.z", std::ios::binary)
        .write(reinterpret_cast<const char*>(deflated.data()), static_cast<std::streamsize>(deflated.size()));
    deflates.push_back(seconds(t1));
    t1 = Clock::now();
    bareDone = bench::inflatesTo(fileBytes(bare / "copy.z"), bytes) && bareDone;
    readBacks.push_back(seconds(t1));
    bareDone = copyFlushed(bare / "copy.z", bare / "copy.001") && bareDone;
    saveBares.push_back(seconds(t0));
    // The restore's: the part joined, inflated into a file, the check of what it is, and the placing.
    t0 = start();
    fs::copy_file(bare / "copy.001", bare / "joined.z");
    t1 = Clock::now();
    {
      std::ofstream out(bare / "restored.mdf", std::ios::binary);
      bareDone = bench::inflateInto(fileBytes(bare / "joined.z"), out) && bareDone;
    }
    inflates.push_back(seconds(t1));
    bareDone = tablesRead(bare / "restored.mdf") == tables && bareDone;
    bareDone = copyFlushed(bare / "restored.mdf", bare / "placed.mdf") && bareDone;
    restoreBares.push_back(seconds(t0));
    // The parts hold the packed database (untimed: our packer over the same bytes).
    std::uint64_t packed = 0;
    {
      arc::Lh5Packer packer([&](const unsigned char*, std::size_t n) { packed += n; });
      packer.feed(bytes.data(), bytes.size());
      packer.finish();
    }
    deflatedBytes = deflated.size();
    if (bytes.size() != size || !bareDone || tables == 0 || partBytes < packed || partBytes > packed + 512 ||
        !sameBytes(bigFile, bare / "placed.mdf")) {
      std::printf("archive  FAILED: the baseline did not give the bytes back, or the parts (%llu) do not hold the packed "
                  "database (%llu)\n",
                  static_cast<unsigned long long>(partBytes), static_cast<unsigned long long>(packed));
      failed = true;
    }
    fs::remove_all(bare);
  }

  const double saveTime = bench::median(saves), restoreTime = bench::median(restores), saveBare = bench::median(saveBares),
               restoreBare = bench::median(restoreBares);
  std::printf("archive  %.0f MB project, medians of %d rounds: save %.3f s (%.2f x), restore %.3f s (%.2f x); bare save "
              "%.3f s (read and deflate -6 %.3f s, read back %.3f s), bare restore %.3f s (inflate %.3f s); parts %.1f %% "
              "of it (deflate %.1f %%)\n",
              static_cast<double>(size) / (1 << 20), static_cast<int>(saves.size()), saveTime, saveTime / saveBare,
              restoreTime, restoreTime / restoreBare, saveBare, bench::median(deflates), bench::median(readBacks),
              restoreBare, bench::median(inflates), 100.0 * static_cast<double>(partBytes) / static_cast<double>(size),
              100.0 * static_cast<double>(deflatedBytes) / static_cast<double>(size));
  std::printf("archive  memory above the start, the most of any round: save %ld MB, restore %ld MB (limit 64 MB)%s\n",
              savePeak, restorePeak, reset ? "" : " (peak not reset: whole-process peak)");
  base.remove();
  if (failed) {
    std::printf("archive  FAILED\n");
    return 2;
  }
  bench::Limits limits;
  limits.atMost("save / its bare work", saveTime / saveBare, kSaveLimit);
  limits.atMost("restore / its bare work", restoreTime / restoreBare, kRestoreLimit);
  if (reset) {
    limits.atMost("save memory MB", static_cast<double>(savePeak), 64);
    limits.atMost("restore memory MB", static_cast<double>(restorePeak), 64);
  }
  return limits.finish();
}
