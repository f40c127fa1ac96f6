// The foundation step of one project on both engines: the project is filled as a file, imported
// onto the server VUDADI_PG_SERVER names (as an attach does; role and password file as
// vudadi-setup reads them), and the step runs once on the file and once on the server's schema.
// The figures are the step alone (its reads, its writes, its commit), not the filling or the
// import. Prints both times and the ratio server / embedded. A comparison, not a gate: it fails
// only when the two engines' result tables (計算, 小口型枠) differ in a byte of their dumps.
// Usage: bench_calc_engines [footings] [beams] [folder]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/calc_projects.h"
#include "bench/support/element_step.h"
#include "estimator/app/batch/result_dump.h"
#include "estimator/calc/foundation/foundation_step.h"
#include "platform/db/dialect.h"
#include "platform/db/postgres/credentials.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/postgres/transfer.h"

using platform::db::Connection;
namespace pg = platform::db::postgres;

namespace {

double runStep(Connection& db) {
  return bench::timeElementStep(db, [](Connection& c, auto& progress, auto& prompt, const auto& caches) {
    estimator::calc::foundation::runFoundationStep(c, progress, prompt, caches);
  });
}

std::string results(Connection& db) {
  std::ostringstream out;
  for (const char* table : {"計算", "小口型枠"}) estimator::app::batch::writeTableDump(db, table, out);
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const int footings = argc > 1 ? std::atoi(argv[1]) : 200;
  const int beams = argc > 2 ? std::atoi(argv[2]) : 300;
  const std::filesystem::path folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path();
  const auto file = folder / ("bench_calc_engines_" + std::to_string(::getpid()) + ".mdf");
  double embedded = 0;
  std::string embeddedResults;
  long long rows = 0;
  const char* name = std::getenv("VUDADI_PG_SERVER");
  std::unique_ptr<pg::PostgresDatabase> admin;
  std::optional<platform::db::ServerAddress> address;
  platform::db::Credentials login;
  const std::string schema = "Q80_bench" + std::to_string(::getpid());
  try {
    {
      Connection db = bench::emptyProject(file);
      bench::fillFoundationProject(db, footings, beams);
    }
    if (name && *name) {
      address = platform::db::parseServerName(name);
      if (!address) throw std::runtime_error(std::string("not a server name: ") + name);
      login = pg::credentialsFromEnvironment();
      admin = pg::PostgresDatabase::connect(*address, login, "public");
      pg::prepareServer(*admin);
      pg::importFile(*admin, file, schema);
    }
    {
      Connection db = Connection::openFile(file, false);
      embedded = runStep(db);
      embeddedResults = results(db);
      rows = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]);
    }
    std::filesystem::remove(file);
    std::printf("footings %d, beams %d: the foundation step, 計算 %lld rows, embedded %.3f s\n", footings, beams, rows, embedded);
    if (!admin) {
      std::printf("server: VUDADI_PG_SERVER names no server, left out\n");
      return 0;
    }
    double server = 0;
    std::string serverResults;
    {
      Connection db = pg::openServerConnection(*address, login, schema);
      server = runStep(db);
      serverResults = results(db);
    }
    pg::dropSchema(*admin, schema);
    admin->exec("DELETE FROM public.vudadi_statements WHERE db = ?1", {platform::db::serverSchemaName(schema)});
    admin->exec("DELETE FROM public.vudadi_marks WHERE db = ?1", {platform::db::serverSchemaName(schema)});
    std::printf("server: %.3f s, ratio server / embedded %.1f\n", server, server / embedded);
    if (serverResults != embeddedResults) {
      std::fprintf(stderr, "the server's results differ from the embedded engine's\n");
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::filesystem::remove(file);
    if (admin) pg::dropSchema(*admin, schema);
    std::fprintf(stderr, "bench_calc_engines: %s\n", e.what());
    return 1;
  }
}
