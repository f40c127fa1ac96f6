// The whole calculation run of the bench building of every element kind (bench/support/
// bench_building.h, as bench_whole_run makes it) on both engines: the building is made as a file, attached with the masters to the catalogue of the server
// VUDADI_PG_SERVER names (in a database of the bench's own there, dropped when the bench ends; role and password file as vudadi-setup reads them), and the run
// goes once on the file and once on the server's schema, opened through that catalogue as the program opens a project (so that it finds the masters, the
// totals' name master among them, as on the file's root), each in a process of its own so that each one's peak
// memory is its own. Prints both whole-run times, each step's time on both, both peaks and the
// settings that decide how durable a commit is on each engine (the embedded engine's synchronous,
// the server's fsync and synchronous_commit).
// Also the work outside the steps: the open, the run's own work between and after the steps (the
// outcome) and the read of the dump; and the processor time of the whole run, the program's and
// (the server being on this machine) its server sessions': which side did the work.
// Limits, at every size given: the server's whole run at most 2x the embedded engine's, its
// peak memory (the largest of its rounds) at most 1.2x; exits 1 above either, or when the two
// engines' dumps (the batch's `--dump` tables) differ in a byte in any round.
// Each size runs in rounds (three unless --repeat says), a round the building made again and run
// on both engines one after the other, so that both see the same load; the limits hold on each
// engine's fastest round, and every round's ratio is printed beside it. The machine's slow spells
// (a run's own processor time varying by a third between rounds of the same work) would
// otherwise decide a single round's ratio.
// Usage: bench_calc_engines [divisors: 16 4] [--repeat n] [--folder dir]
//        [--batching row|multirow|pipeline|copy] [--keep]
// VUDADI_BENCH_READ_SESSION=off keeps every read of the server's runs on their one session (the
// engine's Options::readSession), to compare.
// --keep leaves the building's folder and the bench's database with each run's schema, calculated, and names
// them, so that a query of the run can be looked at again with the server's own tools.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_building.h"
#include "estimator/app/batch/result_dump.h"
#include "platform/db/dialect.h"
#include "platform/db/postgres/credentials.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/postgres/postgres_engine.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/db/postgres/transfer.h"

extern char** environ;

using platform::db::Connection;
namespace pg = platform::db::postgres;
namespace building = bench::building;

namespace {

constexpr double kTimeLimit = 2.0;
constexpr double kMemoryLimit = 1.2;

// The peak resident memory of this process so far, in MB.
double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// This process's processor time so far, user and system, in seconds.
double ownProcessorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The processor time so far of process pid of this machine (a server session), in seconds; -1
// when it cannot be read (a server elsewhere, another user's process).
double processorSecondsOf(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (pid <= 0 || !std::getline(stat, text)) return -1;
  // After the command's closing parenthesis: state, then fields 4 onwards; utime and stime are 14 and 15.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::atof(field.c_str());
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The run in this process on the connection open gives (opened in opening seconds), its figures
// into out (a line a figure), its dump beside them; server when the connection is the server's.
template <typename Open>
int child(Open open, const std::string& out, bool server, const std::string& serverSchema = "") {
  const auto opened = bench::SteadyClock::now();
  Connection db = open();
  const double opening = bench::elapsed(opened);
  const long serverPid = server ? static_cast<long>(platform::db::asInt(db.query("SELECT pg_backend_pid()")[0][0])) : 0;
  const double serverBefore = serverPid ? processorSecondsOf(serverPid) : -1;
  const double ownBefore = ownProcessorSeconds();
  estimator::shell::run::RunSettings settings;
  settings.clock = [] { return estimator::shell::run::LocalStamp{2025, 4, 1, 9, 30}; };
  const building::RunTimes t = building::calculate(db, settings);
  const double own = ownProcessorSeconds() - ownBefore;
  const double serverAfter = serverPid ? processorSecondsOf(serverPid) : -1;
  double serverSession = serverBefore >= 0 && serverAfter >= 0 ? serverAfter - serverBefore : -1;
  // And the second session the run read on beside a COPY, opened in the run: all its work.
  if (serverSession >= 0)
    for (const auto row : db.query("SELECT pid FROM pg_stat_activity WHERE application_name = ?1 AND pid <> pg_backend_pid()",
                                   {platform::db::Value(pg::sessionName(serverSchema))}))
      if (const double reader = processorSecondsOf(static_cast<long>(platform::db::asInt(row[0]))); reader >= 0) serverSession += reader;
  const auto dumped = bench::SteadyClock::now();
  estimator::app::batch::writeResultDumpFile(db, out + ".dump");
  const double dump = bench::elapsed(dumped);
  const double peak = peakMegabytes();
  std::ofstream f(out);
  f << "outcome\t" << t.outcome << "\n" << "whole\t" << t.whole << "\n" << "peak\t" << peak << "\n"
    << "open\t" << opening << "\n" << "dump\t" << dump << "\n" << "processor\t" << own << "\t" << serverSession << "\n";
  for (const auto& [step, seconds] : t.steps) f << "step\t" << step << "\t" << seconds << "\n";
  return t.outcome == "1" ? 0 : 1;
}

// Where two dumps first differ: the table, the line's number and the line of each ("embedded" /
// "server"), and how many lines differ in all.
std::string firstDifference(const std::string& embedded, const std::string& server) {
  std::istringstream a(embedded), b(server);
  std::string x, y, table, first;
  int differing = 0;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) break;
    if (moreA && x.size() > 2 && x.front() == '[' && x.back() == ']') table = x;
    if (moreA && moreB && x == y) continue;
    if (++differing == 1)
      first = table + " line " + std::to_string(line) + ": embedded \"" + (moreA ? x : "(end)") + "\", server \"" +
              (moreB ? y : "(end)") + "\"";
  }
  if (differing == 0) return "no line (the same lines, other bytes at the end)";
  return first + "; " + std::to_string(differing) + " lines differ";
}

struct Figures {
  std::string outcome;
  double whole = 0, peak = 0, open = 0, dumpRead = 0;
  double ownProcessor = 0, serverProcessor = -1;  // the run's; -1: the server session's not read
  std::vector<std::pair<std::string, double>> steps;
  std::string dump;
};

Figures readFigures(const std::string& out) {
  Figures f;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::string key;
    std::getline(l, key, '\t');
    std::string a, b;
    std::getline(l, a, '\t');
    std::getline(l, b, '\t');
    if (key == "outcome") f.outcome = a;
    else if (key == "whole") f.whole = std::atof(a.c_str());
    else if (key == "peak") f.peak = std::atof(a.c_str());
    else if (key == "open") f.open = std::atof(a.c_str());
    else if (key == "dump") f.dumpRead = std::atof(a.c_str());
    else if (key == "step") f.steps.emplace_back(a, std::atof(b.c_str()));
    else if (key == "processor") {
      f.ownProcessor = std::atof(a.c_str());
      f.serverProcessor = std::atof(b.c_str());
    }
  }
  std::ifstream dump(out + ".dump", std::ios::binary);
  std::ostringstream text;
  text << dump.rdbuf();
  f.dump = text.str();
  std::filesystem::remove(out);
  std::filesystem::remove(out + ".dump");
  return f;
}

// Runs this program again as a child with args; its figures.
Figures spawnRun(const std::vector<std::string>& args, const std::string& out) {
  std::vector<std::string> all{"/proc/self/exe"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(out);
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start the run");
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Figures f = readFigures(out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("the run " + args.front() + " ended " + f.outcome);
  }
  return f;
}

// The way the server's rows are written (--batching row|multirow|pipeline|copy, handed to the
// child); the layer's choice without one.
pg::WriteBatching batchingOf(const char* name) {
  const std::string n = name ? name : "";
  if (n == "row") return pg::WriteBatching::RowByRow;
  if (n == "multirow") return pg::WriteBatching::MultiRow;
  if (n == "pipeline") return pg::WriteBatching::Pipeline;
  if (n == "copy") return pg::WriteBatching::Copy;
  return pg::Options{}.batching;
}

const char* batchingName(pg::WriteBatching b) {
  switch (b) {
    case pg::WriteBatching::RowByRow: return "row by row";
    case pg::WriteBatching::MultiRow: return "multi-row INSERT";
    case pg::WriteBatching::Pipeline: return "pipeline";
    case pg::WriteBatching::Copy: return "COPY";
  }
  return "";
}

// The run's own work outside its steps (its start, the outcome), and with the open and the dump read.
double outcome(const Figures& f) {
  double steps = 0;
  for (const auto& [step, s] : f.steps) steps += s;
  return f.whole - steps;
}
double outside(const Figures& f) { return f.open + outcome(f) + f.dumpRead; }

std::string setting(pg::PostgresDatabase& db, const char* name) {
  return platform::db::asText(db.query(std::string("SELECT current_setting('") + name + "')").rows.at(0)[0]);
}

// A database of the bench's own on the server, so that the masters and projects it imports never
// meet another user's of the server (a test run after it reading its masters); dropped again when
// the bench ends, failed or not, unless kept.
class BenchDatabase {
 public:
  BenchDatabase(const platform::db::ServerAddress& server, bool keep)
      : outer_(pg::PostgresDatabase::connect(server, pg::credentialsFromEnvironment(), "public")),
        name_("vudadi_bench_" + std::to_string(::getpid())),
        keep_(keep) {
    outer_->exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    outer_->exec("CREATE DATABASE " + name_);
    address_ = server;
    address_.database = name_;
  }
  ~BenchDatabase() {
    if (keep_) {
      std::printf("kept on the server: database %s\n", name_.c_str());
      return;
    }
    try {
      outer_->exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bench_calc_engines: database %s left on the server: %s\n", name_.c_str(), e.what());
    }
  }
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;

  const platform::db::ServerAddress& address() const { return address_; }

 private:
  std::unique_ptr<pg::PostgresDatabase> outer_;
  std::string name_;
  platform::db::ServerAddress address_;
  bool keep_;
};

// The building's folder, removed when the bench ends unless kept.
struct FolderGone {
  std::filesystem::path root;
  bool keep;
  ~FolderGone() {
    std::error_code ec;
    if (keep) std::printf("kept: %s\n", root.string().c_str());
    else std::filesystem::remove_all(root, ec);
  }
};

}  // namespace

namespace {
int compareEngines(int argc, char** argv);
}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 5 && std::string(argv[1]) == "--embedded") {
      platform::db::Catalogue catalogue(platform::db::ServerRoot(argv[2]), "bench");
      return child([&] { return catalogue.open(argv[3]); }, argv[4], false);
    }
    if (argc == 4 && std::string(argv[1]) == "--server") {
      const auto address = platform::db::parseServerName(std::getenv("VUDADI_PG_SERVER"));
      pg::Options options;
      options.batching = batchingOf(std::getenv("VUDADI_BENCH_BATCHING"));
      if (const char* r = std::getenv("VUDADI_BENCH_READ_SESSION"); r && std::string(r) == "off") options.readSession = false;
      // Opened through the server's catalogue as the program opens a project, so that the run
      // finds the masters the server holds as it does there (the name master of the totals).
      const auto catalogue = pg::openServerCatalogue(*address, pg::credentialsFromEnvironment(), "bench", {}, options);
      return child([&] { return catalogue->open(argv[2]); }, argv[3], true, argv[2]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_calc_engines: %s\n", e.what());
    return 1;
  }
  try {
    return compareEngines(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_calc_engines: %s\n", e.what());
    return 1;
  }
}

namespace {

int compareEngines(int argc, char** argv) {
  std::vector<int> divisors;
  int repeat = 3;
  bool keep = false;
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--folder" && i + 1 < argc) folder = argv[++i];
    else if (std::string(argv[i]) == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
    else if (std::string(argv[i]) == "--keep") keep = true;
    else if (std::string(argv[i]) == "--batching" && i + 1 < argc) ::setenv("VUDADI_BENCH_BATCHING", argv[++i], 1);
    else if (const int divisor = std::atoi(argv[i]); divisor >= 1 && std::to_string(divisor) == argv[i]) divisors.push_back(divisor);
    else {
      // An option misspelt must not run the whole building (a divisor of 1) for minutes.
      std::fprintf(stderr, "bench_calc_engines: not a divisor or an option: %s\n"
                           "usage: bench_calc_engines [divisors: 16 4] [--repeat n] [--folder dir] "
                           "[--batching row|multirow|pipeline|copy] [--keep]\n", argv[i]);
      return 2;
    }
  }
  if (divisors.empty()) divisors = {16, 4};
  const char* name = std::getenv("VUDADI_PG_SERVER");
  const auto address = name && *name ? platform::db::parseServerName(name) : std::nullopt;
  if (name && *name && !address) {
    std::fprintf(stderr, "VUDADI_PG_SERVER is not a server name: pg:HOST:PORT/DATABASE\n");
    return 2;
  }
  const std::filesystem::path root = folder / ("bench_calc_engines_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  const FolderGone rootGone{root, keep};
  estimator::data::buildServerRoot(root);
  std::unique_ptr<BenchDatabase> own;
  std::unique_ptr<pg::PostgresDatabase> admin;
  std::unique_ptr<pg::ServerCatalogue> serverCatalogue;
  if (address) {
    own = std::make_unique<BenchDatabase>(*address, keep);
    // The runs (child processes) connect to it through the same variable.
    setenv("VUDADI_PG_SERVER", platform::db::serverName(own->address()).c_str(), 1);
    admin = pg::PostgresDatabase::connect(own->address(), pg::credentialsFromEnvironment(), "public");
    pg::prepareServer(*admin);
    serverCatalogue = std::make_unique<pg::ServerCatalogue>(own->address(), pg::credentialsFromEnvironment());
    std::printf("server: fsync %s, synchronous_commit %s, rows written by %s; embedded: synchronous FULL, journal DELETE\n",
                setting(*admin, "fsync").c_str(), setting(*admin, "synchronous_commit").c_str(),
                batchingName(batchingOf(std::getenv("VUDADI_BENCH_BATCHING"))));
  } else {
    std::printf("server: VUDADI_PG_SERVER names no server, the embedded engine alone\n");
  }
  bool over = false, differ = false;
  for (std::size_t i = 0; i < divisors.size(); ++i) {
    Figures embedded, server;
    std::vector<std::pair<double, double>> rounds;  // each round's whole runs, embedded and server
    double embeddedPeak = 0, serverPeak = 0;  // the largest of the rounds'
    for (int r = 0; r < repeat; ++r) {
      const std::string project = "eng" + std::to_string(i * 100 + r);
      const std::string dbName = estimator::data::databaseName(project);
      building::makeBuilding(root, project, divisors[i], true);
      if (serverCatalogue) {
        // The masters the run reads attached once a server, under their own names and in their
        // folders as the program's setup attaches them; the project beside them.
        platform::db::Catalogue catalogue(platform::db::ServerRoot(root), "bench");
        for (const auto& entry : catalogue.entries()) {
          if (entry.name.rfind("Q80_eng", 0) == 0 && entry.name != dbName) continue;
          serverCatalogue->attach(entry.name, entry.kind, entry.folder, catalogue.fileOf(entry));
        }
      }
      const std::string out = (root / "figures").string();
      Figures e = spawnRun({"--embedded", root.string(), dbName}, out);
      const double embeddedWhole = e.whole;
      embeddedPeak = std::max(embeddedPeak, e.peak);
      const std::string embeddedDump = std::move(e.dump);  // compared with the server's of the same round
      if (r == 0 || e.whole < embedded.whole) embedded = std::move(e);
      if (admin) {
        Figures s = spawnRun({"--server", dbName}, out);
        if (keep)
          std::printf("kept on the server: project %s (schema %s)\n", dbName.c_str(), platform::db::serverSchemaName(dbName).c_str());
        else serverCatalogue->remove(dbName);
        rounds.emplace_back(embeddedWhole, s.whole);
        serverPeak = std::max(serverPeak, s.peak);
        if (s.dump != embeddedDump) {
          std::fprintf(stderr, "1/%d, round %d: the server's dump differs from the embedded engine's, first at %s\n", divisors[i],
                       r + 1, firstDifference(embeddedDump, s.dump).c_str());
          differ = true;
        }
        if (r == 0 || s.whole < server.whole) server = std::move(s);
      }
    }
    std::printf("1/%-2d of the building: embedded whole run %.3f s, peak %.0f MB; outside the steps %.3f s (open %.3f, outcome %.3f, dump read %.3f)\n",
                divisors[i], embedded.whole, embeddedPeak, outside(embedded), embedded.open, outcome(embedded), embedded.dumpRead);
    if (!admin) continue;
    const double ratio = server.whole / embedded.whole, memory = serverPeak / embeddedPeak;
    std::printf("              server   whole run %.3f s, peak %.0f MB; outside the steps %.3f s (open %.3f, outcome %.3f, dump read %.3f); ratio %.2f, memory %.2f\n",
                server.whole, serverPeak, outside(server), server.open, outcome(server), server.dumpRead, ratio, memory);
    std::printf("  the fastest of %d rounds each; the rounds (embedded / server, ratio):", repeat);
    for (const auto& [e, s] : rounds) std::printf(" %.3f / %.3f s %.2f;", e, s, s / e);
    std::printf("\n");
    // Processor time of the whole run: the program's on either engine, and the server sessions'
    // own (the run's second session included, its parallel workers not counted).
    std::printf("  processor in the whole run: embedded %.3f s; server: program %.3f s", embedded.ownProcessor, server.ownProcessor);
    if (server.serverProcessor >= 0) std::printf(", server session %.3f s", server.serverProcessor);
    std::printf("\n");
    std::map<std::string, double> embeddedSteps;
    for (const auto& [step, s] : embedded.steps) embeddedSteps[step] += s;
    std::printf("  steps over 0.05 s (server / embedded):");
    for (const auto& [step, s] : server.steps)
      if (s >= 0.05) std::printf(" %s %.3f/%.3f", step.c_str(), s, embeddedSteps[step]);
    std::printf("\n");
    if (ratio > kTimeLimit || memory > kMemoryLimit) over = true;
  }
  admin.reset();  // before the bench database is dropped
  if (over) std::printf("ABOVE THE LIMIT of %.1fx the time or %.1fx the memory\n", kTimeLimit, kMemoryLimit);
  return over || differ ? 1 : 0;
}

}  // namespace
