// The passes after the element calculations on a 30-storey, 2,000-mark result table: the two
// totals calls, the stock-length editing and totals and the check table, against the bare
// SQLite API writing as many rows as the result table and the totals hold (every column of
// 計算, one prepared statement, one transaction).
// Usage: bench_passes_totals [marks] [folder]
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/passes_fixture.h"
#include "estimator/calc/passes/check_table.h"
#include "estimator/calc/passes/stock_length.h"
#include "estimator/calc/passes/totals/totals_pass.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

using platform::db::Value;

namespace {

using namespace bench::passes;

long totalRows(Connection& db) {
  long n = 0;
  for (const char* t : {"部位階別集計", "部位別集計", "階別集計", "部材別集計", "躯体材料別集計", "総合構造比率集計", "定尺集計",
                        "部位階別集計定尺", "部位別集計定尺", "階別集計定尺", "部位階記号別チェック"})
    n += static_cast<long>(platform::db::asInt(db.query(std::string("SELECT count(*) FROM ") + t)[0][0]));
  return n;
}

double bareRows(const std::filesystem::path& file, long rows) {
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_create_collation(db, "jtext", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
    return std::string_view(static_cast<const char*>(a), n1).compare(std::string_view(static_cast<const char*>(b), n2));
  });
  for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName()))
    if (t.name == "計算") sqlite3_exec(db, t.statement.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info('計算')", -1, &count, nullptr);
  sqlite3_step(count);
  const int columns = sqlite3_column_int(count, 0);
  sqlite3_finalize(count);
  std::string sql = "INSERT INTO 計算 VALUES (";
  for (int c = 1; c <= columns; ++c) sql += (c > 1 ? ", ?" : "?") + std::to_string(c);
  sql += ")";
  const auto start = SteadyClock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  for (long i = 1; i <= rows; ++i) {
    sqlite3_bind_int64(st, 1, i);
    for (int c = 2; c <= columns; ++c) {
      if (c % 3 == 0)
        sqlite3_bind_text(st, c, "A", 1, SQLITE_STATIC);
      else
        sqlite3_bind_double(st, c, static_cast<double>(i % 97) / 4);
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double t = elapsed(start);
  sqlite3_close(db);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const auto file = folder / "bench_passes_totals.db";
  std::filesystem::remove(file);
  Connection db = Connection::openFile(file, false);
  const long results = makeProject(db, marks);
  platform::progress::NullProgress progress;
  SilentPrompt prompt;
  estimator::shell::KizamiBand band;
  band.limit[0] = Currency::fromInt(10);
  band.step[0] = Currency::fromRaw(5000);
  band.limit[1] = Currency::fromInt(20);
  band.step[1] = Currency::fromInt(1);
  progress.begin("", 1, true);

  auto start = SteadyClock::now();
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {0, 2, {}, {}});
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {1, 2, {}, {}});
  const double totals = elapsed(start);
  start = SteadyClock::now();
  estimator::calc::passes::Cal_Edit(db, progress, band);
  estimator::calc::passes::Cal_Sum(db, 2);
  const double stock = elapsed(start);
  start = SteadyClock::now();
  estimator::calc::passes::CheckTable_Sakusei(db, progress);
  const double check = elapsed(start);

  const long written = totalRows(db);
  const double bare = bareRows(folder / "bench_passes_totals_bare.db", results + written);
  const double all = totals + stock + check;
  std::printf("result rows %ld, total rows written %ld\n", results, written);
  std::printf("totals %.3f s, stock lengths %.3f s, check table %.3f s, all %.3f s\n", totals, stock, check, all);
  std::printf("bare SQLite writing %ld rows: %.3f s; ratio %.2f\n", results + written, bare, all / bare);
  std::filesystem::remove(file);
  std::filesystem::remove(folder / "bench_passes_totals_bare.db");
  return 0;
}
