// The list index builds on a 30-storey project: each builder's time against the bare cost of
// writing the same rows (bare SQLite API, one prepared statement, one transaction, the same
// table), each the best of five taken in turn, rows per second, and the whole pass at the given
// scale and at twice the marks. Exits 1
// when an index's build takes more than 3 times its bare write (at the given scale) or its bare
// write wrote no row.
// Usage: bench_index_build [scale] [folder]   (scale 1: 2,000 column and 2,000 beam marks ...)
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/data/schema.h"
#include "estimator/lists/index/index_builders.h"
#include "platform/db/connection.h"
#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"

using namespace estimator::lists::index;
using platform::db::Connection;
using platform::db::Value;
using SteadyClock = std::chrono::steady_clock;

namespace {

Connection makeProject(const std::filesystem::path& file) {
  Connection db = bench::emptyProject(file);
  auto tx = db.begin();
  for (int k = 1; k <= 30; ++k)
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直, コンクリート水平) VALUES (?1, ?2, ?2, ?3, ?3)",
            {std::int64_t{k}, std::to_string(k), std::string(k <= 15 ? "A" : "B")});
  for (const char* con : {"A", "B"})
    for (int d : {10, 13, 16, 19, 22, 25})
      db.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?1, ?2, '1')", {std::string(con), std::int64_t{d}});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 参照機能, トップコン厚) VALUES (1, 0, 50)");
  for (const char* t : {"柱基準", "梁基準", "床基準", "壁基準"}) {
    db.exec(std::string("DELETE FROM ") + t);
    db.exec(std::string("INSERT INTO ") + t + " (キー) VALUES (1)");
  }
  db.exec("UPDATE 壁基準 SET 巾止径 = '10', 巾止ピッチ = '1000', 開口補強縦径 = '13', 開口補強縦本数 = '2', 開口補強横径 = '13', "
          "開口補強横本数 = '2', 開口補強斜径 = '13', 開口補強斜本数 = '2', コ補強上下径 = '13', コ補強上下本数 = '2', "
          "コ補強縦径 = '13', コ補強縦本数 = '2'");
  tx.commit();
  return db;
}

// Marks over 15 storeys on average (1 to 15 ... 16 to 30); a tenth of the columns and beams by
// reference to the mark before.
void fillLists(Connection& db, int scale) {
  auto tx = db.begin();
  auto add = [&](const std::string& list, int marks, bool references, const std::string& extra = "",
                 const std::string& extraValues = "") {
    auto st = db.prepare("INSERT INTO " + list + " (キー, 記号, 階１, 階２, 参照記号, 参照階" + extra + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6" +
                         extraValues + ")");
    for (int i = 1; i <= marks; ++i) {
      const int first = 1 + (i % 16);
      const bool byReference = references && i % 10 == 0;
      st.bindAll({std::int64_t{i}, "M" + std::to_string(i), std::to_string(first), std::to_string(first + 14),
                  byReference ? Value("M" + std::to_string(i - 1)) : Value(), byReference ? Value(std::to_string(first)) : Value()});
      st.execute();
    }
  };
  auto addPlain = [&](const std::string& list, int marks, const std::string& extra = "", const std::string& values = "") {
    auto st = db.prepare("INSERT INTO " + list + " (キー, 記号, 階１, 階２" + extra + ") VALUES (?1, ?2, ?3, ?4" + values + ")");
    for (int i = 1; i <= marks; ++i) {
      const int first = 1 + (i % 16);
      st.bindAll({std::int64_t{i}, "M" + std::to_string(i), std::to_string(first), std::to_string(first + 14)});
      st.execute();
    }
  };
  add("柱リスト", 2000 * scale, true, ", 断面短辺, 主筋１径, 主筋１本数", ", '600', '22', '12'");
  add("梁リスト", 2000 * scale, true, ", 部位, 参照部位, 梁巾, 梁成, 主筋１径", ", 'G', 'G', '400', '800', '25'");
  addPlain("床一般リスト", 500 * scale, ", 部位, 厚", ", ' ', '150'");
  addPlain("ボイドリスト", 300 * scale, ", ボイド厚", ", '250'");
  addPlain("基礎リスト", 300 * scale, ", 断面短辺１, ベース１短辺径1", ", '2000', '19'");
  addPlain("礎版ハンチリスト", 200 * scale);
  addPlain("壁リスト", 500 * scale, ", 厚, 縦筋外径１", ", '180', '13'");
  addPlain("地下壁リスト", 100 * scale);
  addPlain("階段リスト", 100 * scale);
  addPlain("パラペットリスト", 100 * scale);
  tx.commit();
}

// The bare cost of writing an index's rows as they stand: read them, empty the table, write them
// back through the C API in one transaction with one prepared statement.
double bareWrite(Connection& db, const std::string& index, long& rowCount) {
  const auto rows = db.query("SELECT * FROM " + index);
  rowCount = static_cast<long>(rows.size());
  const std::size_t n = rows.columns().size();
  std::vector<std::vector<Value>> values;
  for (const auto row : rows) {
    std::vector<Value> v;
    for (std::size_t c = 0; c < n; ++c) v.push_back(row[c]);
    values.push_back(std::move(v));
  }
  db.exec("DELETE FROM " + index);
  std::string sql = "INSERT INTO " + index + " VALUES (";
  for (std::size_t c = 0; c < n; ++c) sql += c ? ",?" : "?";
  sql += ")";
  sqlite3* h = db.handle();
  const auto start = SteadyClock::now();
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
  for (const auto& v : values) {
    for (std::size_t c = 0; c < n; ++c) {
      const int i = static_cast<int>(c) + 1;
      const Value& x = v[c];
      if (std::holds_alternative<std::int64_t>(x)) sqlite3_bind_int64(st, i, std::get<std::int64_t>(x));
      else if (std::holds_alternative<double>(x)) sqlite3_bind_double(st, i, std::get<double>(x));
      else if (std::holds_alternative<platform::numeric::Currency>(x))
        sqlite3_bind_double(st, i, std::get<platform::numeric::Currency>(x).toDouble());
      else if (std::holds_alternative<std::string>(x)) {
        const auto& s = std::get<std::string>(x);
        sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      } else sqlite3_bind_null(st, i);
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  return bench::elapsed(start);
}

struct Builder {
  const char* index;
  BuildResult (*build)(BuildServices&);
};

constexpr double kIndexLimit = 3.0;
constexpr int kRuns = 5;

double pass(const std::filesystem::path& folder, int scale, bool print, int& failures) {
  Connection db = makeProject(folder / ("bench_index_" + std::to_string(scale) + ".db"));
  fillLists(db, scale);
  estimator::shell::lookups::StoreyCache storeys;
  storeys.KaiKijun_Load(db);
  platform::progress::NullProgress progress;
  BuildServices services{db, progress, storeys, {}};
  const Builder builders[] = {{"基礎リスト索引", &Sakuin_Kiso},        {"柱リスト索引", &Sakuin_Hashira},
                              {"梁リスト索引", &Sakuin_Hari},          {"床一般リスト索引", &Sakuin_YukaIppan},
                              {"ボイドリスト索引", &Sakuin_Void},      {"礎版ハンチリスト索引", &Sakuin_SobanHanchi},
                              {"壁リスト索引", &Sakuin_Kabe},          {"地下壁リスト索引", &Sakuin_ChikaKabe},
                              {"階段リスト索引", &Sakuin_Kaidan},      {"パラペットリスト索引", &Sakuin_Parapet}};
  double total = 0, totalBare = 0;
  long totalRows = 0;
  for (const auto& b : builders) {
    // The best of a few builds against the best of as many bare writes, taken in turn: on a
    // shared machine one run of a small index is mostly the machine's noise.
    double t = 0, bare = 0;
    long rows = 0;
    for (int run = 0; run < kRuns; ++run) {
      const auto start = SteadyClock::now();
      b.build(services);
      const double built = bench::elapsed(start);
      const double written = bareWrite(db, b.index, rows);
      t = run == 0 ? built : std::min(t, built);
      bare = run == 0 ? written : std::min(bare, written);
    }
    total += t;
    totalBare += bare;
    totalRows += rows;
    if (print) {
      const bool ok = rows > 0 && bare > 0 && t <= kIndexLimit * bare;
      if (!ok) ++failures;
      std::printf("%-22s %7ld rows  build %8.3f s  bare %8.3f s  ratio %5.2f (limit %.0f)  %9.0f rows/s%s\n", b.index, rows, t, bare,
                  bare > 0 ? t / bare : 0.0, kIndexLimit, t > 0 ? rows / t : 0.0, ok ? "" : "  FAILED");
    }
  }
  std::printf("scale %d: %ld rows, whole pass %.3f s, bare %.3f s, ratio %.2f, %.0f rows/s\n", scale, totalRows, total,
              totalBare, totalBare > 0 ? total / totalBare : 0.0, total > 0 ? totalRows / total : 0.0);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
  // The projects go in a work folder of the run's own, removed with them when the run ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_index_build");
  int failures = 0;
  const double once = pass(work.path(), scale, true, failures);
  const double twice = pass(work.path(), scale * 2, false, failures);
  std::printf("doubling the marks: %.2f times the time\n", once > 0 ? twice / once : 0.0);
  return failures == 0 ? 0 : 1;
}
