// The foundation step on a 30-storey project: 2,000 footings (standard and A–F shapes, with
// pitches, perimeter bars, hooks and joints) and 3,000 foundation beams (G–J, ends C–F), against
// the bare SQLite API writing the same 計算 and 小口型枠 rows (every column, one prepared
// statement per table, one transaction) into empty tables; then the same at twice the size.
// Usage: bench_foundation_calc [footings] [beams] [folder]
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/calc/foundation/foundation_step.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"
#include "bench/support/bench_common.h"

using platform::db::Connection;
using platform::db::Value;
using platform::numeric::Currency;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kStoreys = 31;  // F and 1 to 30

Value money(const char* text) { return Currency::parse(text); }
Value text(const std::string& s) { return s; }
Value whole(std::int64_t v) { return v; }

Connection makeProject(const std::filesystem::path& file, int footings, int beams) {
  Connection db = bench::emptyProject(file);
  auto tx = db.begin();
  for (int k = 1; k <= kStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) "
            "VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, ベース筋外周部余長フラグ) VALUES (1, 0, 1)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("DELETE FROM 物件概要６");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 径大, 鉄筋小, 鉄筋大, 減分型枠接続) VALUES (1, 16, 19, 6, 12, 0.1)");
  db.exec("DELETE FROM 基礎基準");
  db.exec("INSERT INTO 基礎基準 (キー, ベース継手タイプ, ベース継手径倍, ベース梁下定着タイプ, ベース梁下定着径倍, ハカマ継手タイプ, "
          "ハカマ継手径倍, 地中梁上定着タイプ, 地中梁上定着径倍, 地中梁上継手タイプ, 地中梁上継手径倍, 梁腹筋定着タイプ, 梁腹筋定着長さ, "
          "梁腹筋継手タイプ, 梁腹筋継手長さ, 巾止継手タイプ, 巾止継手径倍, ベースフックタイプ, ベースフック立上り, ハカマ補強タイプ, "
          "勾配1, 勾配2, コーナー定着1, コーナー定着2) "
          "VALUES (1, 2, 40, 2, 35, 2, 40, 2, 35, 2, 40, 3, 0.3, 3, 0.4, 2, 30, 1, 1, 1, 3, 10, '400', ' 100')");
  db.exec("DELETE FROM 物件フック１８０");
  for (int d : {16, 19, 22, 25}) db.exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES ('D', ?1, ?2)", {std::int64_t{d}, Currency::fromInt(d) / Currency::fromInt(100)});
  db.exec("DELETE FROM 部位名称");
  for (int code = 1; code <= 15; ++code)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, 1)", {std::int64_t{code}, "E" + std::to_string(code)});
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 1");
  for (int item = 1; item <= 16; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (1, ?1, ?2)", {std::int64_t{item}, "基礎" + std::to_string(item)});

  auto index = db.prepare(
      "INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, "
      "断面短辺２, 断面長辺２, 断面高さ２, 断面高さ３, ベース１短辺材種１, ベース１短辺径１, ベース１短辺材種２, ベース１短辺径２, "
      "ベース１短辺ピッチ, ベース１長辺材種１, ベース１長辺径１, ベース１長辺ピッチ, ベース２短辺材種１, ベース２短辺径１, ベース２短辺ピッチ, "
      "ベース２長辺材種１, ベース２長辺径１, ベース２長辺ピッチ, ベース１斜筋材種, ベース１斜筋径, ベース１斜筋本数, ハカマ短辺材種, "
      "ハカマ短辺径, ハカマ短辺ピッチ, ハカマ長辺材種, ハカマ長辺径, ハカマ長辺ピッチ, 他１材種, 他１径, 他１長さ, 他１本数, 他２材種, "
      "他２径, 他２長さ, 他２本数, 巾止１材種, 巾止１径, 巾止１ピッチ, 巾止２材種, 巾止２径, 巾止２ピッチ, 端部ベースタイプ, "
      "端部ベース径倍, 外周余長１, 外周余長２, コーナー材種, コーナー径, 記号印刷, 集計部位コード) "
      "VALUES (1, ?1, ?2, 'A', '1', ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0, 'D', 19, 'D', 16, 200, 'D', 19, 200, 'D', 16, 250, 'D', 16, 250, "
      "'D', 13, 2, 'D', 13, 200, 'D', 13, 200, 'D', 22, 5.5, 4, 'D', 13, 5.5, 4, 'D', 10, 300, 'D', 10, 300, 2, 10, ' 40D', 0.05, "
      "'D', 13, ' ', 1)");
  auto takeoff = db.prepare(
      "INSERT INTO 基礎拾い (キー, ＳＥＱ, 記号, 階, 通り名, 台数, 左端部タイプ, 左端部記号寸法, 芯寸法, 右端部タイプ, 右端部記号寸法) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  static const char* const kFootings[] = {" ", "A", "B", "C", "D", "E", "F"};
  static const char* const kBeams[] = {"G", "H", "I", "J"};
  static const char* const kEnds[] = {"C", "D", "E", "F"};
  int key = 0;
  auto storeyName = [](int k) { return k == 1 ? std::string("F") : std::to_string(k - 1); };
  for (int m = 1; m <= footings; ++m) {
    const int storey = 1 + m % kStoreys;
    const std::string mark = "K" + std::to_string(m);
    const char* shape = kFootings[m % 7];
    const bool sloped = shape[0] == ' ' && m % 2 == 0;
    index.bindAll({whole(storey), mark, text(shape), money("2.4"), money("3.0"), money("0.9"), money(sloped ? "0.6" : "1.0"),
                   money(sloped ? "0.8" : "1.2"), money(sloped ? "0.3" : "0")});
    index.execute();
    ++key;
    takeoff.bindAll({whole(key), std::to_string(key % 10000), mark, storeyName(storey), "X" + std::to_string(m % 20),
                     text(m % 3 == 0 ? "  2" : "  1"), Value(), Value(), Value(), Value(), Value()});
    takeoff.execute();
  }
  for (int b = 1; b <= beams; ++b) {
    const int storey = 1 + b % kStoreys;
    const std::string mark = "FG" + std::to_string(b);
    index.bindAll({whole(storey), mark, text(kBeams[b % 4]), money("1.2"), money("0.15"), money("1.0"), money("0.45"), money("0"),
                   money("0.6")});
    index.execute();
    // Each beam meets the footings of its storey at its C, D and E ends.
    const std::string meets = "K" + std::to_string(storey + kStoreys * (b % 5) + 1 <= footings ? storey + kStoreys * (b % 5) + 1 : 1);
    const char* left = kEnds[b % 4];
    const char* right = kEnds[(b / 4) % 4];
    ++key;
    takeoff.bindAll({whole(key), std::to_string(key % 10000), mark, storeyName(storey), "Y" + std::to_string(b % 20),
                     text(b % 5 == 0 ? "  2" : "  1"), text(left), text(left[0] == 'F' ? "     300" : meets), text(" 6000"),
                     text(right), text(right[0] == 'F' ? "     450" : meets)});
    takeoff.execute();
  }
  tx.commit();
  return db;
}

double runStep(Connection& db) {
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(db);
  caches.teichaku.Teichaku_Load(db);
  caches.tekkinMeisyo.TekkinMeisyo_Load(db);
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  const auto start = SteadyClock::now();
  estimator::calc::foundation::runFoundationStep(db, progress, prompt, caches, estimator::shell::KizamiBand{});
  return bench::elapsed(start);
}

int bindRow(sqlite3_stmt* st, const platform::db::Rows::Row& row) {
  for (std::size_t c = 0; c < row.size(); ++c) {
    const Value& v = row[c];
    const int n = static_cast<int>(c + 1);
    if (std::holds_alternative<std::int64_t>(v)) {
      sqlite3_bind_int64(st, n, std::get<std::int64_t>(v));
    } else if (std::holds_alternative<Currency>(v)) {
      const auto raw = std::get<Currency>(v).raw();
      if (raw % 10000 == 0)
        sqlite3_bind_int64(st, n, raw / 10000);
      else
        sqlite3_bind_double(st, n, static_cast<double>(raw) / 10000);
    } else if (std::holds_alternative<std::string>(v)) {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_text(st, n, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    } else if (std::holds_alternative<double>(v)) {
      sqlite3_bind_double(st, n, std::get<double>(v));
    } else {
      sqlite3_bind_null(st, n);
    }
  }
  return sqlite3_step(st);
}

// The step's rows of both tables written again through the bare API into empty copies.
double bareRun(Connection& db, const std::filesystem::path& file) {
  const char* const kTables[] = {"計算", "小口型枠"};
  std::vector<platform::db::Rows> rows;
  std::vector<std::string> creates;
  for (const char* t : kTables) {
    rows.push_back(db.query(std::string("SELECT * FROM ") + t + " ORDER BY 連番"));
    creates.push_back(platform::db::asText(db.query("SELECT sql FROM sqlite_master WHERE name = ?1", {std::string(t)})[0][0]));
  }
  std::filesystem::remove(file);
  sqlite3* bare = nullptr;
  sqlite3_open(file.c_str(), &bare);
  sqlite3_create_collation(bare, "jtext", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
    return std::string_view(static_cast<const char*>(a), n1).compare(std::string_view(static_cast<const char*>(b), n2));
  });
  sqlite3_exec(bare, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  for (const auto& c : creates) sqlite3_exec(bare, c.c_str(), nullptr, nullptr, nullptr);
  const auto start = SteadyClock::now();
  sqlite3_exec(bare, "BEGIN", nullptr, nullptr, nullptr);
  for (std::size_t t = 0; t < rows.size(); ++t) {
    std::string sql = std::string("INSERT INTO ") + kTables[t] + " VALUES (";
    for (std::size_t c = 0; c < rows[t].columns().size(); ++c) sql += (c ? ",?" : "?");
    sql += ")";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(bare, sql.c_str(), -1, &st, nullptr);
    for (const auto row : rows[t]) {
      if (bindRow(st, row) != SQLITE_DONE) {
        std::fprintf(stderr, "bare insert failed: %s\n", sqlite3_errmsg(bare));
        std::exit(1);
      }
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr);
  const double t = bench::elapsed(start);
  sqlite3_close(bare);
  return t;
}

struct Result {
  double step = 0, bare = 0;
  std::int64_t results = 0, ends = 0;
};

Result measure(int footings, int beams, const std::filesystem::path& folder) {
  const auto projectFile = folder / "bench_foundation.mdf";
  const auto bareFile = folder / "bench_foundation_bare.mdf";
  Result r;
  for (int round = 0; round < 2; ++round) {
    Connection db = makeProject(projectFile, footings, beams);
    r.step += runStep(db) / 2;
    r.bare += bareRun(db, bareFile) / 2;
    r.results = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]);
    r.ends = platform::db::asInt(db.query("SELECT COUNT(*) FROM 小口型枠")[0][0]);
  }
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int footings = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int beams = argc > 2 ? std::atoi(argv[2]) : 3000;
  const std::filesystem::path folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path();
  const Result one = measure(footings, beams, folder);
  std::printf("footings %d, beams %d, storeys %d: 計算 %lld rows, 小口型枠 %lld rows: step %.3f s, bare API %.3f s, ratio %.2f (limit 3)\n",
              footings, beams, kStoreys, static_cast<long long>(one.results), static_cast<long long>(one.ends), one.step, one.bare,
              one.step / one.bare);
  const Result two = measure(footings * 2, beams * 2, folder);
  std::printf("twice the size: 計算 %lld rows, 小口型枠 %lld rows: step %.3f s, %.2f times the first (limit 2.2)\n",
              static_cast<long long>(two.results), static_cast<long long>(two.ends), two.step, two.step / one.step);
  return 0;
}
