// Inserts rows shaped like the result table (20 columns) through the database layer and
// through the bare SQLite C API, each in one transaction with one prepared statement, and
// prints both times and their ratio. Usage: bench_db_insert [rows] [folder]
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/work_folder.h"
#include "platform/db/connection.h"

using namespace platform::db;
using Clock = std::chrono::steady_clock;

namespace {

// Both runs create this one table, so the ratio compares the way in and not the schema. Columns 8
// to 19 are the twelve money columns that the loops fill with computed amounts.
constexpr const char* kCreate =
    "CREATE TABLE 計算 (連番 int PRIMARY KEY, 部位コード smallint, 階コード varchar(4) COLLATE jtext, "
    "記号 varchar(8) COLLATE jtext, 部材コード smallint, 名称 varchar(40) COLLATE jtext, 径 smallint, "
    "長さ money, 本数 money, 箇所 money, 数量１ money, 数量２ money, 数量３ money, 数量４ money, "
    "数量５ money, 重量 money, 単重 money, ロス率 money, 継手数 money, 備考 varchar(40) COLLATE jtext)";
// The numbers ?1 to ?20 are the indexes both runs bind by, counted from 1, so a column added or
// moved in kCreate has to be followed here and in both loops.
constexpr const char* kInsert =
    "INSERT INTO 計算 VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20)";

// Seconds for the inserts through the layer. The clock starts after the table exists and stops
// after the commit, so preparing the statement and writing to disk count, as they do in bareRun.
double layerRun(const std::filesystem::path& file, long rows) {
  std::filesystem::remove(file);
  Connection db = Connection::openFile(file, false);
  db.exec(kCreate);
  const auto start = Clock::now();
  Transaction tx = db.begin();
  Statement st = db.prepare(kInsert);
  const std::string floor = "1F", mark = "C1", name = "主筋", note = "";
  for (long i = 1; i <= rows; ++i) {
    st.bind(1, static_cast<std::int64_t>(i));
    st.bind(2, std::int64_t{6});
    st.bind(3, floor);
    st.bind(4, mark);
    st.bind(5, std::int64_t{3});
    st.bind(6, name);
    st.bind(7, std::int64_t{22});
    // The amounts differ by row and column: row 1 gets raw 45 in column 8 up to 56 in column 19.
    for (int c = 8; c <= 19; ++c) st.bind(c, Currency::fromRaw(i * 37 + c));
    st.bind(20, note);
    st.execute();
  }
  tx.commit();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double bareRun(const std::filesystem::path& file, long rows) {
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // The same collation has to exist for the schema; the bare run registers a plain one.
  sqlite3_create_collation(db, "jtext", SQLITE_UTF8, nullptr,
                           [](void*, int n1, const void* a, int n2, const void* b) {
                             // The lengths are passed on because SQLite does not end the texts it
                             // hands a collation with a null; the order is plain byte order.
                             return std::string_view(static_cast<const char*>(a), n1)
                                 .compare(std::string_view(static_cast<const char*>(b), n2));
                           });
  // Set before BEGIN, since SQLite does not change either setting inside a transaction. With FULL
  // the commit waits for the disk, and that wait is part of the time measured.
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
  const auto start = Clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
  const std::string floor = "1F", mark = "C1", name = "主筋", note = "";
  for (long i = 1; i <= rows; ++i) {
    sqlite3_bind_int64(st, 1, i);
    sqlite3_bind_int64(st, 2, 6);
    sqlite3_bind_text(st, 3, floor.data(), static_cast<int>(floor.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, mark.data(), static_cast<int>(mark.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 5, 3);
    sqlite3_bind_text(st, 6, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 7, 22);
    for (int c = 8; c <= 19; ++c) {
      const std::int64_t raw = i * 37 + c;
      // Four decimals are scaled off and whole amounts go in as integers: row 1, column 8 is 45
      // and binds 0.0045, while row 270, column 10 is 270 * 37 + 10 = 10000 and binds 1.
      if (raw % 10000 == 0) sqlite3_bind_int64(st, c, raw / 10000);
      else sqlite3_bind_double(st, c, static_cast<double>(raw) / 10000);
    }
    sqlite3_bind_text(st, 20, note.data(), static_cast<int>(note.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) {
      std::fprintf(stderr, "bare insert failed: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    // SQLite refuses new bindings on a stepped statement until it is reset. The old values survive
    // the reset, but the loop binds all twenty again.
    sqlite3_reset(st);
  }
  // Finalized before the close below, which SQLite refuses while a statement is still open.
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double t = std::chrono::duration<double>(Clock::now() - start).count();
  sqlite3_close(db);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_db_insert");
  const std::filesystem::path& folder = work.path();
  const auto layerFile = folder / "bench_layer.mdf";
  const auto bareFile = folder / "bench_bare.mdf";
  // Alternate the two so that neither gets a warmer cache throughout.
  double layer = 0, bare = 0;
  for (int round = 0; round < 2; ++round) {
    bare += bareRun(bareFile, rows);
    layer += layerRun(layerFile, rows);
  }
  // Each time printed is the mean of the two rounds; the ratio can use the sums, as the halves
  // cancel out.
  std::printf("rows %ld: layer %.3f s, bare API %.3f s, ratio %.3f\n", rows, layer / 2, bare / 2, layer / bare);
  std::filesystem::remove(layerFile);
  std::filesystem::remove(bareFile);
  return 0;
}
