// The plan data import of a large set: 5,000 columns (250 lines over 20 storeys), 8,000 walls
// with 4,000 openings, 1,000 stairs of two flights and 20,000 misc lines, read, converted and
// appended in the driver's one transaction, against a bare insert of the same rows. Run by
// hand: bench_plan_import [folder]. Exits non-zero when the import takes over 5 s or when it or
// the baseline did not write every row.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/plan_link/import/import_driver.h"
#include "platform/db/sql_tokens.h"
#include "platform/text/cp932.h"

namespace {

namespace imp = estimator::plan_link::import;

constexpr int kStoreys = 20;
constexpr int kColumnLines = 250;
constexpr int kWalls = 8000;
constexpr int kStairs = 1000;
constexpr int kMiscLines = 20000;
// The order is shared: main's expected counts and the rows it reads back, as well as bareInsert,
// use the same index into this list.
const char* const kTables[] = {"柱拾い", "壁拾い", "階段拾い", "雑拾いＡ"};

// Builds one record of n tab-ended fields from the few that are filled. Field numbers count from 1
// and must lie within 1 to n; the order of the pairs does not matter. For example, {{2, "9"}} with
// n = 3 gives an empty field, "9", an empty field and the line end.
std::string line(const std::vector<std::pair<int, std::string>>& fields, int n) {
  std::vector<std::string> f(static_cast<std::size_t>(n));
  for (const auto& [k, v] : fields) f[static_cast<std::size_t>(k - 1)] = v;
  std::string s;
  for (const auto& v : f) s += v + "\t";
  return s + "\r\n";
}

void writeSet(const std::filesystem::path& set) {
  std::filesystem::create_directories(set);
  platform::text::writeCp932File(set / "断面リスト.csv", "C\tC1\t1\t600\t600\t\t\t\t\t1\nG\tG1\t2\t400\t700\t\t\t\t\t1\n");
  std::string columns, walls, stairs, misc;
  // One id sequence runs through three files: columns take 1 to 5000, walls 5001 to 13000 and
  // stairs 13001 to 14000. The misc lines number themselves from 0.
  int id = 0;
  for (int l = 1; l <= kColumnLines; ++l)
    for (int s = 1; s <= kStoreys; ++s)
      columns += line({{1, std::to_string(++id)}, {3, "C"}, {4, "C1"}, {5, std::to_string(l)}, {6, std::to_string(s)},
                       {8, "X" + std::to_string(l % 30)}, {9, "Y" + std::to_string(l / 30)}, {15, "1"}, {24, "G"}, {25, "G1"}},
                      101);
  for (int w = 0; w < kWalls; ++w) {
    walls += line({{1, std::to_string(++id)}, {2, "0"}, {3, "W"}, {4, "W1"}, {5, std::to_string(1 + w % kStoreys)}, {11, "X1"},
                   {12, "Y" + std::to_string(w % 40)}, {13, "6000"}, {14, "3500"}, {29, "A"}, {18, "G"}, {30, "A"}, {20, "G"}},
                  113);
    // An opening has no id of its own and follows directly after its wall, marked by "9" in field
    // 2 where the wall has "0". Even-numbered walls get one, which makes 4,000.
    if (w % 2 == 0) walls += line({{2, "9"}, {56, "開口"}, {57, "900"}, {58, "2000"}, {59, "14"}}, 113);
  }
  for (int s = 0; s < kStairs; ++s)
    stairs += line({{1, std::to_string(++id)}, {4, "K1"}, {5, std::to_string(1 + s % kStoreys)}, {7, "X1"}, {8, "Y1"}, {9, "1"},
                    {10, "3000"}, {11, "1750"}, {12, "1200"}, {13, "1"}, {15, "2"}, {16, "2800"}, {29, "1"}, {30, "1200"}},
                   54);
  for (int m = 0; m < kMiscLines; ++m)
    misc += line({{1, std::to_string(m)}, {2, "1"}, {3, std::to_string(1 + m % kStoreys)}, {4, "G"}, {5, "G1"}, {6, "X1"},
                  {10, "300"}, {11, "400"}, {12, "5000"}, {20, "D13"}, {24, "13"}, {31, "4"}, {32, "1"}},
                 34);
  platform::text::writeCp932File(set / "P_柱.CSV", columns);
  platform::text::writeCp932File(set / "P_壁.CSV", walls);
  platform::text::writeCp932File(set / "P_階段.CSV", stairs);
  platform::text::writeCp932File(set / "雑入力.CSV", misc);
}

void fillStoreys(platform::db::Connection& c) {
  auto tx = c.begin();
  c.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (1, 'F ', '  ', ' 1500')");
  // Keys follow the storeys shifted by one: 1 is the 'F ' row, 2 to 21 the numbered storeys and 22
  // the 'R ' row. Numbers below 10 are padded to two characters.
  for (int i = 1; i <= kStoreys; ++i) {
    const std::string n = i < 10 ? " " + std::to_string(i) : std::to_string(i);
    c.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (?1, ?2, '  ', ' 3500')", {std::int64_t{i + 1}, n});
  }
  c.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 階高) VALUES (?1, '  ', 'R ', '     ')", {std::int64_t{kStoreys + 2}});
  tx.commit();
}

// Swallows the progress calls, so that no output is written during the timed import.
struct Silent : imp::ImportProgress {
  void status(const std::string&) override {}
  void progress(int) override {}
};

std::int64_t count(platform::db::Connection& c, const char* table) {
  return platform::db::asInt(c.query(std::string("SELECT count(*) FROM ") + table)[0][0]);
}

// Ends the program with 2, so a broken baseline can be told from a missed limit or a wrong row
// count, which give 1. It never returns, so callers need no error path.
[[noreturn]] void bareFail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

// The rows the import wrote, inserted again into an empty project with the bare SQLite API: one
// prepared statement per table, one transaction.
double bareInsert(const std::filesystem::path& file, const std::vector<platform::db::Rows>& rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  // Makes SQLite sync to disk at the commit, so the baseline pays for a durable write. It has to
  // come before BEGIN, because the setting cannot be changed inside a transaction.
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  const auto start = bench::SteadyClock::now();
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) bareFail(db, "begin");
  for (std::size_t t = 0; t < rows.size(); ++t) {
    std::string marks;
    for (std::size_t i = 0; i < rows[t].columns().size(); ++i) marks += i ? ", ?" : "?";
    const std::string sql = platform::db::foldIdentifiers(std::string("INSERT INTO ") + kTables[t] + " VALUES (" + marks + ")");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) bareFail(db, "prepare");
    // One buffer per column, sized once. The binding below is SQLITE_STATIC, so SQLite keeps a
    // pointer and does not copy; the text must stay unchanged until the row has been stepped.
    std::vector<std::string> texts(rows[t].columns().size());
    for (const auto& r : rows[t]) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& v = r[i];
        // Nulls stay null, while other values, integers included, are bound as text and left to
        // the column's affinity.
        if (platform::db::isNull(v)) {
          sqlite3_bind_null(st, int(i) + 1);
        } else {
          texts[i] = platform::db::asText(v);
          sqlite3_bind_text(st, int(i) + 1, texts[i].c_str(), int(texts[i].size()), SQLITE_STATIC);
        }
      }
      if (sqlite3_step(st) != SQLITE_DONE) bareFail(db, "insert");
      // A reset keeps the old bindings. That does no harm here, since the next row binds each
      // parameter anew, nulls included.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) bareFail(db, "commit");
  // Covers BEGIN to COMMIT with the preparing of the statements; opening and closing the file stay
  // outside.
  const double s = bench::elapsed(start);
  sqlite3_close(db);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::WorkFolder dir(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path(), "bench_plan_import");
  writeSet(dir / "P");
  int status = 0;

  auto conn = bench::emptyProject(dir / "Q80_bench.mdf");
  // The storeys must be in place before the import, as the set's records refer to them by number.
  fillStoreys(conn);
  bench::CountingPrompt prompt;
  Silent progress;
  imp::ImportRequest request;
  request.setFolder = dir / "P";
  request.setName = "P";
  request.flags = "01001101";  // columns, walls, stairs and the misc lines
  const auto start = bench::SteadyClock::now();
  const auto out = imp::CadData_In(conn, request, prompt, progress);
  const double seconds = bench::elapsed(start);

  const std::int64_t expected[] = {kColumnLines * (kStoreys + 1), kWalls + kWalls / 2, 2 * kStairs, kMiscLines};
  std::vector<platform::db::Rows> written;
  for (std::size_t t = 0; t < 4; ++t) {
    const std::int64_t n = count(conn, kTables[t]);
    if (n != expected[t]) {
      std::printf("%s: %lld rows, %lld expected\n", kTables[t], static_cast<long long>(n), static_cast<long long>(expected[t]));
      status = 1;
    }
    // Read back in key order after the clock has stopped; the baseline then inserts the rows in
    // that order.
    written.push_back(conn.query(std::string("SELECT * FROM ") + kTables[t] + " ORDER BY キー"));
  }
  if (!out.done || prompt.shown != 0) {
    std::printf("the import did not finish: %s\n", prompt.last.c_str());
    status = 1;
  }
  std::int64_t rows = 0;
  for (auto n : expected) rows += n;
  std::printf("import (four result files read, converted, %lld rows appended in one transaction): %.3f s\n", static_cast<long long>(rows),
              seconds);

  {
    // Creates the empty project and closes it again at the end of the block, before bareInsert
    // opens the file through its own handle.
    auto bare = bench::emptyProject(dir / "Q80_bare.mdf");
  }
  const double bareSeconds = bareInsert(dir / "Q80_bare.mdf", written);
  {
    // Counts what the baseline wrote through a new connection, so the comparison rests on
    // committed rows. A short count would make the ratio below meaningless.
    auto bare = platform::db::Connection::openFile(dir / "Q80_bare.mdf", false);
    for (std::size_t t = 0; t < 4; ++t)
      if (count(bare, kTables[t]) != expected[t]) {
        std::printf("bare %s: %lld rows\n", kTables[t], static_cast<long long>(count(bare, kTables[t])));
        status = 1;
      }
  }
  std::printf("bare insert of the same rows (one prepared statement per table, one transaction): %.3f s, import %.1fx\n", bareSeconds,
              bareSeconds > 0 ? seconds / bareSeconds : 0.0);
  // The limit applies to the import's own time; the ratio to the baseline is printed for
  // information and does not affect the exit code.
  if (seconds > 5.0) {
    std::printf("over the 5 s limit\n");
    status = 1;
  }
  return status;
}
