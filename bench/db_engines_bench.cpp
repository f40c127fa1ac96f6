// Inserts rows shaped like the result table (20 columns) through the engine interface, once into
// a file of the embedded engine and once into a schema of the server VUDADI_PG_SERVER names
// (VUDADI_PG_ROLE, VUDADI_PG_PASSFILE as the tests read them), each in one transaction, and
// prints both times and the ratio server / embedded. The figures include translating and sending
// every statement and the commit; not the table's creation. On the server the rows go each of the
// three ways the engine knows (postgres::WriteBatching: a round trip a row, multi-row INSERTs, a
// pipeline). Exits 1 when the layer's way takes more than 2x the embedded engine's time, 2 when
// the rows read back are not the rows written or the server refuses a step (its message printed).
// The server is given what this version needs of it first (the text type the tables use), as the
// program's own set-up gives it, so a new server serves as well as one set up before. On the
// server it also reads the rows back whole and in pieces (as a stepped statement does) and prints
// both times.
// Usage: bench_db_engines [rows] [folder]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/postgres/postgres_database.h"
#include "bench/support/limits.h"

using namespace platform::db;
using Clock = std::chrono::steady_clock;

constexpr double kLimit = 2.0;

namespace {

constexpr const char* kCreate =
    "CREATE TABLE 計算 (連番 int PRIMARY KEY, 部位コード smallint, 階コード varchar(4) COLLATE jtext, "
    "記号 varchar(8) COLLATE jtext, 部材コード smallint, 名称 varchar(40) COLLATE jtext, 径 smallint, "
    "長さ money, 本数 money, 箇所 money, 数量１ money, 数量２ money, 数量３ money, 数量４ money, "
    "数量５ money, 重量 money, 単重 money, ロス率 money, 継手数 money, 備考 varchar(40) COLLATE jtext)";
constexpr const char* kInsert =
    "INSERT INTO 計算 VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20)";

// Seconds for rows inserts in one transaction; false in ok when the rows read back differ.
double run(Database& db, long rows, bool& ok) {
  const auto label = std::make_shared<const RowLabel>([](const std::vector<Value>& row) { return "計算 連番 " + asText(row[0]); });
  db.exec(kCreate);
  std::vector<Value> args(20);
  const auto start = Clock::now();
  db.begin(TxMode::Immediate);
  for (long i = 1; i <= rows; ++i) {
    args[0] = static_cast<std::int64_t>(i);
    args[1] = std::int64_t{6};
    args[2] = std::string("1F");
    args[3] = std::string("C1");
    args[4] = std::int64_t{3};
    args[5] = std::string("主筋");
    args[6] = std::int64_t{22};
    for (int c = 8; c <= 19; ++c) args[static_cast<std::size_t>(c - 1)] = Currency::fromRaw(i * 37 + c);
    args[19] = std::string();
    db.insertRow(kInsert, args, label);
  }
  db.commit();
  const double secs = std::chrono::duration<double>(Clock::now() - start).count();
  const Result r = db.query("SELECT count(*), sum(連番) FROM 計算");
  ok = ok && asInt(r.rows[0][0]) == rows && asInt(r.rows[0][1]) == rows * (rows + 1) / 2;
  const Result last = db.query("SELECT 長さ FROM 計算 WHERE 連番 = ?1", {static_cast<std::int64_t>(rows)});
  ok = ok && asCurrency(last.rows.at(0)[0]).raw() == rows * 37 + 8;
  return secs;
}

}  // namespace

int runBench(int argc, char** argv);

int main(int argc, char** argv) {
  try {
    return runBench(argc, argv);
  } catch (const Error& e) {
    std::fprintf(stderr, "bench_db_engines: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_db_engines: %s\n", e.what());
  }
  return 2;
}

int runBench(int argc, char** argv) {
  const long rows = argc > 1 ? std::atol(argv[1]) : 20000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  bool ok = true;

  const auto file = folder / ("bench_db_engines_" + std::to_string(::getpid()) + ".mdf");
  std::filesystem::remove(file);
  double embedded = 0;
  {
    Connection c = Connection::openFile(file, false);
    SqliteDatabase db(c);
    embedded = run(db, rows, ok);
  }
  std::filesystem::remove(file);
  std::printf("embedded: %ld rows inserted in one transaction through the interface in %.3f s\n", rows, embedded);

  const char* name = std::getenv("VUDADI_PG_SERVER");
  if (!name || !*name) {
    std::printf("server: VUDADI_PG_SERVER names no server, left out\n");
    return ok ? 0 : 2;
  }
  const auto address = parseServerName(name);
  if (!address || address->engine != EngineKind::Postgres) {
    std::fprintf(stderr, "VUDADI_PG_SERVER is not a server name: pg:HOST:PORT/DATABASE\n");
    return 2;
  }
  Credentials login;
  if (const char* role = std::getenv("VUDADI_PG_ROLE")) login.role = role;
  if (const char* pass = std::getenv("VUDADI_PG_PASSFILE")) std::getline(std::ifstream(pass), login.password);
  auto admin = postgres::PostgresDatabase::connect(*address, login, "public");
  postgres::prepareServer(*admin);
  const std::string schema = "Q80_bench" + std::to_string(::getpid());
  postgres::createSchema(*admin, schema);
  // The bench's schema goes again however the run ends.
  struct DropSchema {
    postgres::PostgresDatabase& admin;
    const std::string& schema;
    ~DropSchema() {
      try {
        postgres::dropSchema(admin, schema);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_db_engines: the schema %s stays: %s\n", schema.c_str(), e.what());
      }
    }
  } dropSchema{*admin, schema};
  double server = 0, whole = 0, pieces = 0;
  const std::pair<postgres::WriteBatching, const char*> ways[] = {{postgres::WriteBatching::RowByRow, "row by row"},
                                                                   {postgres::WriteBatching::MultiRow, "multi-row INSERT"},
                                                                   {postgres::WriteBatching::Pipeline, "pipeline"},
                                                                   {postgres::WriteBatching::Copy, "COPY"}};
  const postgres::WriteBatching chosen = postgres::Options{}.batching;
  for (const auto& [way, name] : ways) {
    postgres::Options options;
    options.batching = way;
    auto db = postgres::PostgresDatabase::connect(*address, login, schema, options);
    const double s = run(*db, rows, ok);
    db->exec("DROP TABLE 計算");
    std::printf("server:   %ld rows inserted in one transaction, %s, in %.3f s (%.1f x)%s\n", rows, name, s, s / embedded,
                way == chosen ? ", the layer's choice" : "");
    if (way == chosen) server = s;
  }
  {
    auto db = postgres::PostgresDatabase::connect(*address, login, schema);
    run(*db, rows, ok);
    // The rows read back whole (a fetch of all) and in pieces (stepped through), each once warmed.
    const char* all = "SELECT * FROM 計算 ORDER BY 連番";
    db->query(all);
    auto start = Clock::now();
    const std::size_t wholeRows = db->query(all).rows.size();
    whole = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    std::size_t pieceRows = 0;
    auto stream = db->queryInPieces(all);
    for (Result piece; stream->next(piece);) pieceRows += piece.rows.size();
    pieces = std::chrono::duration<double>(Clock::now() - start).count();
    ok = ok && wholeRows == static_cast<std::size_t>(rows) && pieceRows == wholeRows;
  }
  std::printf("ratio server / embedded: %.2f (limit %.1f)\n", server / embedded, kLimit);
  std::printf("server: the rows read back whole in %.3f s, stepped through in pieces in %.3f s\n", whole, pieces);
  if (!ok) {
    std::fprintf(stderr, "the rows read back are not the rows written\n");
    return 2;
  }
  bench::Limits limits;
  if (!limits.atMost("server / embedded", server / embedded, kLimit)) std::printf("ABOVE THE LIMIT of %.1fx\n", kLimit);
  return limits.finish();
}
