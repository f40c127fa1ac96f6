// The project list's read of a folder (its killed placings settled, the plan data root settled
// with them, the register's rows of the folder read) over a plan data root of many sets, against
// the same read with no plan data root: the settling of the root should cost a small share of the
// read. The root's sets each hold the nine files an output writes and the plan editor's drawing;
// a few of them carry what a killed output left (its notice beside the set, its record and new
// files in it), and one a killed copy's work folder with its owner record, which the first read
// must finish. Then, round by round: the read over the root left alone since it was settled (its
// last change an hour back), the read just after a change of the root (which lists it once), and
// the read without a root. Last, a killed output's leavings made in a root found settled must
// still be finished by the next read.
// Times are medians of the rounds (31 unless given).
// Exits 1 when the settling is over a limit, 2 when a read fails or gives a wrong result.
//   bench_plan_root_settle [sets] [projects] [--rounds K] [folder]
//   (default 500 sets, a folder of 200 projects)
// Limits: over a root left alone within 1.1x the read without one; just after a change within 2x
// (one listing of the root's names). A settling that looks into every set at each read costs
// sets x files and misses both many times over (18x at the default sizes).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/bench_server.h"
#include "bench/support/limits.h"
#include "bench/support/median.h"
#include "bench/support/size_args.h"
#include "bench/support/work_folder.h"
#include "estimator/data/builder.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/project_list.h"
#include "estimator/project/session_liveness.h"
#include "platform/files/file_set.h"
#include "platform/files/owner_record.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace estimator;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The files of a set as an output and the plan editor leave them.
const std::vector<std::string>& setFiles() {
  static const std::vector<std::string> files = {"階情報.csv", "ｺﾝｸﾘｰﾄ強度.csv", "型枠仕様.csv", "鉄筋材種.csv", "ﾒｯｼｭ.csv",
                                                 "ボーダー.csv", "区分.csv", "入力ﾃﾞｰﾀ.csv", "断面リスト.csv"};
  return files;
}

void makeSet(const fs::path& root, const std::string& name) {
  fs::create_directories(root / name);
  for (const std::string& f : setFiles()) std::ofstream(root / name / f) << name << " " << f << "\r\n";
  std::ofstream(root / name / (name + ".dav")) << "drawing";
}

// What an output killed once its new files were whole leaves: the notice beside the set and the
// record in it saying "forward", both of a writer that has ended, and the new files beside the
// old ones.
void leaveKilledOutput(const fs::path& set, long endedPid) {
  const std::string computer = platform::files::thisOwner().computer;
  std::ofstream(platform::files::swapNoticeOf(set), std::ios::binary) << platform::files::ownerText({endedPid, computer});
  std::string record = "forward\t" + std::to_string(endedPid) + "\t" + computer + "\n";
  for (const std::string& f : setFiles()) {
    record += f + "\t1\n";
    std::ofstream(set / (f + ".new")) << "new " << f << "\r\n";
  }
  std::ofstream(set / platform::files::kFileSetRecord, std::ios::binary) << record;
}

long endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Whether every set is whole: its nine files and drawing, no swap files, the killed outputs' sets
// the new ones.
bool setsWhole(const fs::path& root, int sets, int killed) {
  std::error_code ec;
  for (int i = 0; i < sets; ++i) {
    const std::string name = "set" + std::to_string(i);
    const fs::path set = root / name;
    std::size_t count = 0;
    for (fs::directory_iterator it(set, ec), end; !ec && it != end; it.increment(ec)) ++count;
    if (ec || count != setFiles().size() + 1) return false;
    std::ifstream in(set / setFiles()[0]);
    std::string first;
    in >> first;
    if (first != (i < killed ? "new" : name)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::SizeArgs args(argc, argv, 2, 31);
  const int rounds = args.rounds;
  const int sets = static_cast<int>(args.size(0, 500));
  const int projects = static_cast<int>(args.size(1, 200));
  const int killed = std::min(sets, 5);
  const bench::WorkFolder work(args.folder, "bench_plan_root_settle");
  bench::BenchServer server(work.path());
  const std::string folder = server.folder;
  for (int i = 0; i < projects; ++i) {
    const std::string name = "p" + std::to_string(i);
    data::createProjectFromTemplate(server.root, name, folder);
    server.basic.exec("INSERT INTO DATATBL VALUES (?1, '2024/01/01', ?2, '', '', NULL)", {platform::db::Value(name), platform::db::Value(folder)});
  }
  const fs::path planRoot = server.state.serverPath(server.state.CadDir);
  fs::create_directories(planRoot);
  for (int i = 0; i < sets; ++i) makeSet(planRoot, "set" + std::to_string(i));
  const long ended = endedProcess();
  for (int i = 0; i < killed; ++i) leaveKilledOutput(planRoot / ("set" + std::to_string(i)), ended);
  fs::create_directories(planRoot / "copy.copying");
  std::ofstream(planRoot / "copy.copying.pid", std::ios::binary) << platform::files::ownerText({ended, platform::files::thisOwner().computer});

  bench::SilentPrompt prompt;
  project::operations::OperationServices services{server.state, server.catalogue, server.basic, prompt};
  const project::SessionLiveness live = project::Sessions_Liveness(server.catalogue);
  const std::string cadDir = server.state.CadDir;
  bool right = true;
  auto listRead = [&] {
    const auto t0 = Clock::now();
    project::operations::settleKilledPlacings(services);
    const auto rows = project::BukkenList_Query(server.basic, folder, live);
    const auto took = Clock::now() - t0;
    if (rows.size() != static_cast<std::size_t>(projects)) right = false;
    return ms(took);
  };
  // The root's last change moved back (an hour ago) or up to now, as a root left alone since an
  // earlier output and one an output has just changed.
  auto changedAt = [&](std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    if (::utimensat(AT_FDCWD, planRoot.c_str(), times, 0) != 0) right = false;
  };
  // The first read settles what the killed runs left.
  const double first = listRead();
  std::size_t rootEntries = 0;
  for (fs::directory_iterator it(planRoot), end; it != end; ++it) ++rootEntries;
  right = right && setsWhole(planRoot, sets, killed) && rootEntries == static_cast<std::size_t>(sets);

  std::vector<double> unchanged, changed, without;
  auto readWithout = [&] {
    server.state.CadDir = cadDir + "none\\";
    without.push_back(listRead());
    server.state.CadDir = cadDir;
  };
  for (int round = 0; round < rounds && right; ++round) {
    // The read without a root first and last by turns, so that neither side gains by its place.
    if (round % 2 == 0) readWithout();
    changedAt(std::time(nullptr) - 3600);
    listRead();  // lists the root, found with nothing to settle
    unchanged.push_back(listRead());
    changedAt(std::time(nullptr));
    changed.push_back(listRead());
    if (round % 2 == 1) readWithout();
  }
  // What a killed output leaves after the root was found settled is still found.
  changedAt(std::time(nullptr) - 3600);
  listRead();
  leaveKilledOutput(planRoot / "set0", ended);
  fs::remove(planRoot / "set0" / setFiles()[0]);
  std::ofstream(planRoot / "set0" / setFiles()[0]) << "set0 old\r\n";
  listRead();
  right = right && setsWhole(planRoot, sets, killed) && !fs::exists(platform::files::swapNoticeOf(planRoot / "set0"));
  if (!right) {
    std::printf("plan_root_settle  FAILED: a read gave a wrong list or left a set that is not whole\n");
    return 2;
  }
  const double u = bench::median(unchanged), c = bench::median(changed), wo = bench::median(without);
  std::printf("plan_root_settle  list of %d projects over a plan data root of %d sets (%zu files each), medians of %d rounds:\n",
              projects, sets, setFiles().size() + 1, rounds);
  std::printf("  first read (settling %d killed outputs and a killed copy) %.2f ms\n", killed, first);
  std::printf("  without a plan data root %.3f ms\n", wo);
  std::printf("  over the root unchanged since it was settled %.3f ms (%.3f x, limit 1.1 x)\n", u, u / wo);
  std::printf("  over the root just changed (one listing of it) %.3f ms (%.3f x, limit 2 x)\n", c, c / wo);
  bench::Limits limits;
  limits.atMost("list read over an unchanged root / without it", u / wo, 1.1);
  limits.atMost("list read over a changed root / without it", c / wo, 2.0);
  return limits.finish();
}
