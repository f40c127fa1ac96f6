// The whole calculation run (checks, list indexes, element steps, totals) as `vudadi-batch
// calculate` runs it, on a 30-storey building of every element kind (columns, beams, footings,
// slabs one by one, walls with openings, stairs, parapets, misc take-offs and misc-data items)
// made through the program's new-project path, at three sizes; against the bare SQLite cost of writing every row the run leaves in the file
// (every table the run filled, with the file's own indexes on it, one prepared statement a table,
// one transaction, the program's collation and synchronous writes). Also the beam index build
// against its own bare write. Exits 1 when any size is above 2× (either ratio), when the run's
// peak resident memory is above 500 MB at any size or, at the largest size, above 1.25× its peak
// at the size before, or when a step leaves other rows than the bare write wrote.
// Each size is made and measured `--repeat` times (default 2); the least run time and the least
// bare time are taken, as the shared machine's load comes and goes.
// Usage: bench_whole_run [full-size divisors, largest last: 16 4 1] [--repeat <n>] [--folder <dir>]
// [--keep: leaves the calculated projects in <dir>/bench_whole_run, e.g. to run the batch program on]
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/process_memory.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_building.h"
#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/app/program_steps.h"
#include "estimator/data/builder.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/shell/run/calculation_run.h"
#include "platform/db/catalogue.h"
#include "platform/db/collation/collation.h"
#include "platform/progress/progress_sink.h"

namespace {

using platform::db::Connection;
using platform::db::Value;
using namespace bench::building;

std::map<std::string, long> rowCounts(Connection& db) {
  std::map<std::string, long> counts;
  for (const std::string& t : db.tableNames())
    counts[t] = static_cast<long>(platform::db::asInt(db.query("SELECT count(*) FROM \"" + t + "\"")[0][0]));
  return counts;
}

// How many rows the bare write reads from the run's file at a time: it holds one such piece, never
// a table.
constexpr std::size_t kBarePiece = 4096;

// The most either ratio may be at any size.
constexpr double kLimit = 2;
// The most the run may hold, in MB, at any size; and how much more at the largest size than at
// the size before it (what the run holds should not grow with the building).
constexpr long kPeakLimit = 500;
constexpr double kPeakGrowthLimit = 1.25;

// The bare write of tables' rows as the run left them, with each table's indexes, into a new file;
// exits when a table's rows written differ from the rows the run left. The rows are read a piece at
// a time between the timed inserts (the read is not timed), so the bare side holds one piece.
double bareWrite(Connection& db, const std::vector<std::string>& tables, const std::filesystem::path& file, long& written) {
  std::filesystem::remove(file);
  sqlite3* bare = nullptr;
  sqlite3_open(file.c_str(), &bare);
  sqlite3_create_collation(bare, std::string(platform::db::collation::kTextCollation).c_str(), SQLITE_UTF8, nullptr,
                           platform::db::collation::jtextCompare);
  sqlite3_exec(bare, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  for (const std::string& name : tables)
    for (const auto r : db.query("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL ORDER BY type DESC", {name}))
      sqlite3_exec(bare, platform::db::asText(r[0]).c_str(), nullptr, nullptr, nullptr);
  double seconds = 0;
  const auto timed = [&](auto&& work) {
    const auto start = bench::SteadyClock::now();
    work();
    seconds += bench::elapsed(start);
  };
  timed([&] { sqlite3_exec(bare, "BEGIN", nullptr, nullptr, nullptr); });
  std::vector<std::pair<std::string, long>> read;
  for (const std::string& name : tables) {
    platform::db::Statement rows = db.prepare("SELECT * FROM \"" + name + "\" ORDER BY rowid");
    long n = 0;
    sqlite3_stmt* st = nullptr;
    for (bool more = true; more;) {
      platform::db::Rows piece;
      more = rows.fetchSome(piece, kBarePiece);
      if (piece.empty()) break;
      n += static_cast<long>(piece.size());
      timed([&] {
        if (!st) {
          std::string sql = "INSERT INTO \"" + name + "\" VALUES (";
          for (std::size_t c = 0; c < piece.columns().size(); ++c) sql += c ? ",?" : "?";
          sql += ")";
          if (sqlite3_prepare_v2(bare, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare insert into %s: %s\n", name.c_str(), sqlite3_errmsg(bare));
            std::exit(1);
          }
        }
        for (const auto row : piece) {
          for (std::size_t c = 0; c < row.size(); ++c) bench::bindBare(st, static_cast<int>(c + 1), row[c]);
          if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "bare insert into %s failed: %s\n", name.c_str(), sqlite3_errmsg(bare));
            std::exit(1);
          }
          sqlite3_reset(st);
        }
      });
    }
    timed([&] { sqlite3_finalize(st); });
    read.emplace_back(name, n);
  }
  timed([&] { sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr); });
  written = 0;
  for (const auto& [name, n] : read) {
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(bare, ("SELECT count(*) FROM \"" + name + "\"").c_str(), -1, &count, nullptr);
    sqlite3_step(count);
    const long got = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    if (got != n) {
      std::fprintf(stderr, "bare write of %s: %ld rows against the run's %ld\n", name.c_str(), got, n);
      std::exit(1);
    }
    written += got;
  }
  sqlite3_close(bare);
  std::filesystem::remove(file);
  return seconds;
}

struct Figures {
  long rows = 0, resultRows = 0;
  std::string byElement;  // 計算's rows of each element code
  RunTimes run;
  double bare = 0, beamBare = 0;
  long beamRows = 0;
  // MB resident at the peak of the run and of its bare write, and when each began
  long runPeak = -1, barePeak = -1, runFrom = 0, bareFrom = 0;
};

// Runs work in a child process and waits for it; exits when the child fails.
template <class Work>
void inChild(const char* what, Work&& work) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    work();
    std::fflush(nullptr);
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
  }
}

Figures measure(const std::filesystem::path& root, int divisor, int serial) {
  const std::string name = "run" + std::to_string(serial);
  // The building is made in a process of its own, as a project is made in another session before
  // it is calculated: what making it leaves in the heap would otherwise count in the run's memory.
  inChild("making the building", [&] { makeBuilding(root, name, divisor, true); });
  platform::db::Catalogue catalogue(platform::db::ServerRoot(root), "bench");
  Connection db = catalogue.open(estimator::data::databaseName(name));
  const auto before = rowCounts(db);
  Figures f;
  const bool reset = bench::resetPeak();
  f.runFrom = bench::residentMb("VmRSS");
  f.run = calculate(db);
  if (reset) f.runPeak = f.run.peak;
  if (f.run.outcome != "1") {
    std::fprintf(stderr, "the run ended %s\n", f.run.outcome.c_str());
    for (const auto r : db.query("SELECT 区分, エラーNO, レベル, メッセージ, count(*), min(SEQ) FROM エラーリスト GROUP BY 1, 2, 3, 4"))
      std::fprintf(stderr, "  %s %s %s %s: %s rows from %s\n", platform::db::asText(r[0]).c_str(), platform::db::asText(r[1]).c_str(),
                   platform::db::asText(r[2]).c_str(), platform::db::asText(r[3]).c_str(), platform::db::asText(r[4]).c_str(),
                   platform::db::asText(r[5]).c_str());
    std::exit(1);
  }
  // Every table the run filled (each was empty or held fewer rows before).
  std::vector<std::string> written;
  for (const auto& [table, n] : rowCounts(db))
    if (n > 0 && n != before.at(table)) written.push_back(table);
  f.resultRows = static_cast<long>(platform::db::asInt(db.query("SELECT count(*) FROM 計算")[0][0]));
  for (const auto r : db.query("SELECT 部位コード, count(*) FROM 計算 GROUP BY 1"))
    f.byElement += (f.byElement.empty() ? "" : ", ") + platform::db::asText(r[0]) + ": " + platform::db::asText(r[1]);
  const bool bareReset = bench::resetPeak();
  f.bareFrom = bench::residentMb("VmRSS");
  f.bare = bareWrite(db, written, root / "bare.db", f.rows);
  if (bareReset) f.barePeak = bench::residentMb("VmHWM");
  f.beamBare = bareWrite(db, {"梁リスト索引"}, root / "bare.db", f.beamRows);
  return f;
}

// measure() in a process of its own, so that each run starts from the program's own resident
// memory and not from what earlier runs and bare writes left in this one's heap.
Figures measureApart(const std::filesystem::path& root, int divisor, int serial) {
  const std::filesystem::path file = root / ("figures" + std::to_string(serial) + ".txt");
  inChild("the measured run", [&] {
    const Figures f = measure(root, divisor, serial);
    std::ofstream out(file);
    out.precision(17);
    out << f.rows << ' ' << f.resultRows << ' ' << f.bare << ' ' << f.beamBare << ' ' << f.beamRows << ' ' << f.runPeak << ' '
        << f.barePeak << ' ' << f.runFrom << ' ' << f.bareFrom << '\n'
        << f.byElement << '\n'
        << f.run.outcome << '\n'
        << f.run.whole << ' ' << f.run.checks << ' ' << f.run.indexes << ' ' << f.run.beamIndex << ' ' << f.run.elements << ' '
        << f.run.totals << ' ' << f.run.peak << ' ' << f.run.steps.size() << '\n';
    for (std::size_t k = 0; k < f.run.steps.size(); ++k)
      out << f.run.steps[k].first << ' ' << f.run.steps[k].second << ' ' << (k < f.run.stepPeaks.size() ? f.run.stepPeaks[k] : -1)
          << '\n';
    if (!out.flush()) std::exit(1);
  });
  Figures f;
  std::ifstream in(file);
  std::size_t steps = 0;
  in >> f.rows >> f.resultRows >> f.bare >> f.beamBare >> f.beamRows >> f.runPeak >> f.barePeak >> f.runFrom >> f.bareFrom;
  in.ignore(1);
  std::getline(in, f.byElement);
  std::getline(in, f.run.outcome);
  in >> f.run.whole >> f.run.checks >> f.run.indexes >> f.run.beamIndex >> f.run.elements >> f.run.totals >> f.run.peak >> steps;
  for (std::size_t k = 0; k < steps; ++k) {
    std::pair<std::string, double> step;
    long peak = -1;
    in >> step.first >> step.second >> peak;
    f.run.steps.push_back(step);
    f.run.stepPeaks.push_back(peak);
  }
  if (!in) {
    std::fprintf(stderr, "the measured run's figures could not be read back\n");
    std::exit(1);
  }
  std::filesystem::remove(file);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> divisors;
  int repeat = 2;
  bool keep = false;
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--folder" && i + 1 < argc) folder = argv[++i];
    else if (std::string(argv[i]) == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
    else if (std::string(argv[i]) == "--keep") keep = true;
    else divisors.push_back(std::max(1, std::atoi(argv[i])));
  }
  if (divisors.empty()) divisors = {16, 4, 1};
  // Unless they are to be kept, the projects go in a work folder of the run's own, removed when the
  // run ends however it ends (a step that fails ends it by std::exit, here or after a child's).
  std::optional<bench::WorkFolder> work;
  if (!keep) work.emplace(folder, "bench_whole_run");
  const std::filesystem::path root = (keep ? folder : work->path()) / "bench_whole_run";
  std::filesystem::remove_all(root);
  estimator::data::buildServerRoot(root);
  std::vector<Figures> all;
  std::printf("whole run: the batch's run (renumbering, checks, the ten index builds, element steps, totals passes, outcome)\n"
              "bare: every row the run left (each table it filled, with the file's indexes), one statement a table, one transaction\n");
  for (std::size_t i = 0; i < divisors.size(); ++i) {
    Figures f;
    for (int r = 0; r < repeat; ++r) {
      const Figures once = measureApart(root, divisors[i], static_cast<int>(i * 100 + r));
      if (r == 0 || once.run.whole < f.run.whole) f = once;
      f.bare = std::min(f.bare, once.bare);
      f.beamBare = std::min(f.beamBare, once.beamBare);
      if (once.runPeak > f.runPeak) f.runPeak = once.runPeak, f.runFrom = once.runFrom;
      if (once.barePeak > f.barePeak) f.barePeak = once.barePeak, f.bareFrom = once.bareFrom;
    }
    std::printf("1/%-2d of the building: %ld rows left (%ld in 計算: %s)\n", divisors[i], f.rows, f.resultRows, f.byElement.c_str());
    std::printf("  whole run %.3f s = checks %.3f + indexes %.3f (beam %.3f) + element steps %.3f + totals passes %.3f + rest %.3f\n",
                f.run.whole, f.run.checks, f.run.indexes, f.run.beamIndex, f.run.elements, f.run.totals,
                f.run.whole - f.run.checks - f.run.indexes - f.run.elements - f.run.totals);
    std::printf("  bare write %.3f s; ratio %.2f\n", f.bare, f.run.whole / f.bare);
    std::printf("  peak resident memory: the run %ld MB from %ld MB, its bare write %ld MB from %ld MB\n", f.runPeak, f.runFrom, f.barePeak,
                f.bareFrom);
    std::printf("  beam index build %.3f s against its bare write of %ld rows %.3f s; ratio %.2f\n", f.run.beamIndex, f.beamRows,
                f.beamBare, f.run.beamIndex / f.beamBare);
    if (i + 1 == divisors.size()) {
      std::printf("  steps over 0.1 s:");
      for (const auto& [step, seconds] : f.run.steps)
        if (seconds >= 0.1) std::printf(" %s %.3f", step.c_str(), seconds);
      std::printf("\n");
      std::printf("  steps' resident peaks (MB):");
      for (std::size_t k = 0; k < f.run.steps.size() && k < f.run.stepPeaks.size(); ++k)
        if (f.run.stepPeaks[k] > f.runFrom) std::printf(" %s %ld", f.run.steps[k].first.c_str(), f.run.stepPeaks[k]);
      std::printf("\n");
    }
    all.push_back(f);
  }
  if (all.size() >= 2) {
    const Figures& a = all.front();
    const Figures& b = all.back();
    std::printf("growth exponent of the whole run against rows left: %.2f (bare write %.2f)\n",
                std::log(b.run.whole / a.run.whole) / std::log(double(b.rows) / a.rows),
                std::log(b.bare / a.bare) / std::log(double(b.rows) / a.rows));
  }
  if (!keep) std::filesystem::remove_all(root);
  bool over = false;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].run.whole / all[i].bare > kLimit || all[i].run.beamIndex / all[i].beamBare > kLimit) {
      std::printf("ABOVE THE LIMIT of %gx at 1/%d\n", kLimit, divisors[i]);
      over = true;
    }
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].runPeak > kPeakLimit) {
      std::printf("ABOVE THE MEMORY LIMIT of %ld MB at 1/%d: %ld MB\n", kPeakLimit, divisors[i], all[i].runPeak);
      over = true;
    }
  if (all.size() >= 2) {
    const Figures& before = all[all.size() - 2];
    const Figures& largest = all.back();
    const double growth = before.runPeak > 0 ? double(largest.runPeak) / double(before.runPeak) : 0;
    std::printf("peak at 1/%d against 1/%d: %.2fx\n", divisors.back(), divisors[divisors.size() - 2], growth);
    if (growth > kPeakGrowthLimit) {
      std::printf("ABOVE THE MEMORY GROWTH LIMIT of %gx from 1/%d to 1/%d\n", kPeakGrowthLimit, divisors[divisors.size() - 2],
                  divisors.back());
      over = true;
    }
  }
  return over ? 1 : 0;
}
