// The column and beam steps of the check run on a 30-storey project: 2,000 column marks and as
// many C9 lines (a T line and two storey rows each), 2,000 beam marks, 300 sleeves and 4,000 G9
// lines of five spans, a fault in a tenth of the rows. Each step alone and both together, against
// the bare SQLite cost of reading the same rows and inserting the same error rows, at the given
// scale and at twice the rows.
//
// Every figure is the best of several timed runs after one warm-up run, the two sizes taking
// turns, each run starting from the same state (no error rows, the project's pages in the page
// cache):
// - a step: the step alone, inside its transaction (the run's initial steps, which load the marks
//   and settings, are done before, the commit after the clock stops);
// - bare: over the plain C API on a connection of its own, every column of the tables the step
//   reads, in キー order, each text copied out, then the error rows the step wrote, read back
//   beforehand and inserted into the same table of the same file in one transaction (committed
//   after the clock stops, as the step's). Every call is checked.
// Limits: a step ≤ 3 × its bare cost; twice the rows ≤ 2.2 × the time. Exits 1 when one is missed,
// 2 when a run fails.
//
// Usage: bench_column_beam_checks [scale] [runs] [folder]
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "estimator/checks/beam_checks.h"
#include "estimator/checks/column_checks.h"
#include "estimator/checks/initial_check.h"
#include "estimator/data/seed.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;

namespace {

std::string right(const std::string& s, std::size_t width) { return std::string(width > s.size() ? width - s.size() : 0, ' ') + s; }
std::string left(const std::string& s, std::size_t width) { return s + std::string(width > s.size() ? width - s.size() : 0, ' '); }

void fillCommon(Connection& db) {
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 柱基準 (キー, フープ一般タイプ, フープ仕口タイプ, ダイヤタイプ, 主筋タイプ) VALUES (1, 'A', 'A', 'A', 0)");
  const char* letters[] = {"F", "FS", "FG", "G", "S", "C"};
  const int indicator[] = {1, 2, 2, 2, 2, 1};
  for (int i = 0; i < 6; ++i)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
            {std::int64_t{i + 1}, std::string(letters[i]), std::int64_t{indicator[i]}});
  for (int k = 1; k <= 30; ++k)
    db.exec("INSERT INTO 階基準 (キー, ＳＥＱ, 区分Ａ５, 階垂直, 階水平, 階高) VALUES (?1, ?2, 'A5', ?3, '  ', ' 3500')",
            {std::int64_t{k}, right(std::to_string(k), 4), right(std::to_string(k), 2)});
}

// Column marks over 15 storeys each; a tenth with the short side left-aligned. C9 lines of a T
// line and two storey rows; a tenth of the rows with a head plate code 2.
void fillColumns(Connection& db, int scale) {
  const int marks = 2000 * scale, lines = 2000 * scale;
  auto mark = db.prepare(
      "INSERT INTO 柱リスト (キー, ＳＥＱ, 区分Ｃ１, 区分Ｃ２, 記号, 階１, 階２, コンクリート強度, 型枠種別, 形状コード, 断面短辺, "
      "断面長辺, 主筋１材種, 主筋１径, 主筋１本数, フープ一般タイプ, フープ一般材種, フープ一般径, フープ一般ピッチ, 集計部位, "
      "記号印刷, 柱種別) VALUES (?1, ?2, 'C1', 'C2', ?3, ?4, ?5, 'A', '1', ' ', ?6, ' 600', '1', '22', '12', 'A', '1', '10', "
      "'100', 'C ', '1', '1')");
  for (int i = 1; i <= marks; ++i) {
    const int first = 1 + i % 16;
    mark.executeWith({std::int64_t{i}, right(std::to_string(i % 10000), 4), left("C" + std::to_string(i), 8),
                      right(std::to_string(first), 2), right(std::to_string(first + 14), 2),
                      std::string(i % 10 == 0 ? "600 " : " 600")});
  }
  auto row = db.prepare(
      "INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 台数, 間柱, 階１, 階２, 基礎高, プレート柱頭) "
      "VALUES (?1, ?2, 'C9', ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  int key = 0;
  auto add = [&](const char* t, const std::string& m, const char* count, const char* stud, int from, int to, const char* footing) {
    ++key;
    row.executeWith({std::int64_t{key}, right(std::to_string(key % 10000), 4), std::string(t), m, std::string(count),
                     std::string(stud), from ? right(std::to_string(from), 2) : std::string("  "),
                     to ? right(std::to_string(to), 2) : std::string("  "), std::string(footing),
                     std::string(key % 10 == 0 ? "2" : " ")});
  };
  for (int l = 1; l <= lines; ++l) {
    const int m = 1 + l % marks, first = 1 + m % 16;
    const std::string name = left("C" + std::to_string(m), 8);
    add("T", name, " 2", " ", 0, 0, "    ");
    add(" ", name, "  ", " ", first, 0, "   0");
    add(" ", name, "  ", " ", first + 1, first + 14, "    ");
  }
}

// Beam marks over 15 storeys each, a tenth with the width left-aligned; sleeves, a tenth totalled
// as exterior works of an unknown code; G9 lines of five spans, a tenth of the rows with a left
// end I of 0.
void fillBeams(Connection& db, int scale) {
  const int marks = 2000 * scale, sleeves = 300 * scale, lines = 4000 * scale;
  auto beam = db.prepare(
      "INSERT INTO 梁リスト (キー, ＳＥＱ, 区分Ｇ１, 区分Ｇ２, 部位, 記号, 階１, 階２, コンクリート強度, 型枠種別, 梁巾, 梁成, "
      "主筋１材種, 主筋１径, 主筋１外端上１, 主筋１外端下１, 主筋１中央上１, 主筋１中央下１, 主筋１内端上１, 主筋１内端下１) "
      "VALUES (?1, ?2, 'G1', 'G2', 'G ', ?3, ?4, ?5, 'A', '1', ?6, ' 700', '1', '22', ' 4', ' 4', ' 3', ' 3', ' 4', ' 4')");
  for (int i = 1; i <= marks; ++i) {
    const int first = 1 + i % 16;
    beam.executeWith({std::int64_t{i}, right(std::to_string(i % 10000), 4), left("G" + std::to_string(i), 8),
                      right(std::to_string(first), 2), right(std::to_string(first + 14), 2),
                      std::string(i % 10 == 0 ? "300 " : " 300")});
  }
  auto sleeve = db.prepare(
      "INSERT INTO スリーブリスト (キー, ＳＥＱ, 区分Ｇ５, 記号, 直径, 斜筋材種, 斜筋径, 斜筋本数, 集計外構) "
      "VALUES (?1, ?2, 'G5', ?3, '150', '1', '13', '4', ?4)");
  for (int i = 1; i <= sleeves; ++i)
    sleeve.executeWith({std::int64_t{i}, right(std::to_string(i), 4), "S" + std::to_string(i), std::string(i % 10 == 0 ? "79" : "  ")});
  auto row = db.prepare(
      "INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 階１, 階２, 梁数, スパン長, 梁間柱巾記号寸法, 左端Ｉ, 端部タイプ左, "
      "スリーブ記号１) VALUES (?1, ?2, 'G9', ?3, ?4, ?5, ?6, '  ', ?7, ?8, ?9, ?10, ' ', ?11)");
  int key = 0;
  for (int l = 1; l <= lines; ++l) {
    const int mark = 1 + l % marks, storey = 2 + mark % 16;
    ++key;
    row.executeWith({std::int64_t{key}, right(std::to_string(key % 10000), 4), std::string("T"), std::string("  "),
                     left("X" + std::to_string(l), 10), right(std::to_string(storey), 2), std::string(" 5"), std::string(" 6000"),
                     std::string("     600"), std::string(key % 10 == 0 ? "   0" : "    "), std::string("        ")});
    for (int s = 0; s < 5; ++s) {
      ++key;
      row.executeWith({std::int64_t{key}, right(std::to_string(key % 10000), 4), std::string(" "), std::string("G "),
                       left("G" + std::to_string(mark), 10), std::string("  "), std::string("  "), std::string("     "),
                       std::string("        "), std::string(key % 10 == 0 ? "   0" : "    "),
                       left(s == 0 ? "S" + std::to_string(1 + l % sleeves) : "", 8)});
    }
  }
}

estimator::checks::ErrorDefinitions definitions() {
  std::vector<estimator::checks::ErrorDefinition> rows;
  const auto seed = estimator::data::seedOf("ＲＣエラーファイル", "エラーＦ");
  for (const auto& r : seed->rows)
    rows.push_back({r[0].value_or(""), r[1].value_or(""), r[2].value_or(""), r[3].value_or(""), r[4].value_or(""), r[5].value_or("")});
  return estimator::checks::ErrorDefinitions(rows);
}

struct Step {
  const char* name;
  std::vector<const char*> tables;  // what the step reads, in the order it reads them
  std::function<void(estimator::checks::CheckContext&)> run;
};

using ErrorRow = std::vector<std::optional<std::string>>;  // the ten columns of エラーリスト

// A bare connection to the project; every call is checked.
class Bare {
 public:
  explicit Bare(const std::filesystem::path& file) {
    check(sqlite3_open(file.c_str(), &db_), "open");
    check(sqlite3_create_collation(db_, "jtext", SQLITE_UTF8, nullptr,
                                   [](void*, int n1, const void* a, int n2, const void* b) {
                                     return std::string_view(static_cast<const char*>(a), n1)
                                         .compare(std::string_view(static_cast<const char*>(b), n2));
                                   }),
          "collation");
    exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
  }
  ~Bare() { sqlite3_close(db_); }

  void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql); }
  // Every column of the table's rows in キー order, each text copied out; the bytes read.
  std::size_t read(const char* table) {
    sqlite3_stmt* st = prepare(std::string("SELECT * FROM ") + table + " ORDER BY キー");
    std::size_t bytes = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (const unsigned char* t = sqlite3_column_text(st, c))
          bytes += std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(st, c))).size();
    sqlite3_finalize(st);
    check(rc == SQLITE_DONE ? SQLITE_OK : rc, table);
    return bytes;
  }
  // Inserts the rows in a transaction left open (the caller commits).
  void insert(const std::vector<ErrorRow>& rows) {
    exec("BEGIN IMMEDIATE");
    sqlite3_stmt* st = prepare(
        "INSERT INTO エラーリスト (区分, SEQ, エラーNO, チェック, レベル, カラム, メッセージ, 対処, 項目名, ソート) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const ErrorRow& r : rows) {
      for (int c = 0; c < 10; ++c) {
        const auto& v = r[static_cast<std::size_t>(c)];
        check(v ? sqlite3_bind_text(st, c + 1, v->data(), static_cast<int>(v->size()), SQLITE_STATIC) : sqlite3_bind_null(st, c + 1),
              "bind");
      }
      check(sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR, "insert");
      check(sqlite3_reset(st), "reset");
    }
    sqlite3_finalize(st);
  }

 private:
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), sql.c_str());
    return st;
  }
  void check(int rc, const char* what) {
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("bare: ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
  }
  sqlite3* db_ = nullptr;
};

struct Figures {
  double step = 1e9, bare = 1e9;  // the best run of each
  int errors = 0;
};

class Project {
 public:
  Project(const std::filesystem::path& folder, int scale)
      : file_(folder / ("column_beam_checks_" + std::to_string(scale) + ".vdd")), db_(bench::emptyProject(file_)), defs_(definitions()) {
    auto tx = db_.begin();
    fillCommon(db_);
    fillColumns(db_, scale);
    fillBeams(db_, scale);
    tx.commit();
  }

  // One timed run of the step and one of its bare cost, both from no error rows.
  void measure(const Step& step, Figures& f) {
    platform::progress::NullProgress progress;
    estimator::checks::CheckState state;
    estimator::checks::ErrorListWriter writer(db_, defs_, false);
    estimator::checks::CheckContext ctx{db_, progress, state, writer, 0};
    {
      auto tx = db_.begin(platform::db::TxMode::Immediate);
      estimator::checks::Syoki_Main(ctx, false);
      db_.exec("DELETE FROM エラーリスト");
      tx.commit();
    }
    {
      auto tx = db_.begin(platform::db::TxMode::Immediate);
      const auto start = bench::SteadyClock::now();
      step.run(ctx);
      f.step = std::min(f.step, bench::elapsed(start));
      tx.commit();
    }

    std::vector<ErrorRow> rows;
    db_.each("SELECT 区分, SEQ, エラーNO, チェック, レベル, カラム, メッセージ, 対処, 項目名, ソート FROM エラーリスト ORDER BY rowid", {},
             [&](const platform::db::RowView& r) {
               ErrorRow row;
               for (std::size_t c = 0; c < 10; ++c) {
                 const auto v = r[c];
                 row.push_back(platform::db::isNull(v) ? std::nullopt : std::optional<std::string>(platform::db::asText(v)));
               }
               rows.push_back(std::move(row));
               return true;
             });
    f.errors = static_cast<int>(rows.size());
    db_.exec("DELETE FROM エラーリスト");

    Bare bare(file_);
    const auto start = bench::SteadyClock::now();
    std::size_t bytes = 0;
    for (const char* table : step.tables) bytes += bare.read(table);
    bare.insert(rows);
    f.bare = std::min(f.bare, bench::elapsed(start));
    bare.exec("COMMIT");
    if (bytes == 0) throw std::runtime_error("bare: no rows read");
  }

 private:
  std::filesystem::path file_;
  Connection db_;
  estimator::checks::ErrorDefinitions defs_;
};

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const std::filesystem::path folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path();
  const std::vector<Step> steps{
      {"column step", {"柱リスト", "柱拾い"}, estimator::checks::Hashira_Check},
      {"beam step", {"梁リスト", "スリーブリスト", "梁拾い"}, estimator::checks::Hari_Check},
      {"both steps", {"柱リスト", "柱拾い", "梁リスト", "スリーブリスト", "梁拾い"},
       [](estimator::checks::CheckContext& ctx) {
         estimator::checks::Hashira_Check(ctx);
         estimator::checks::Hari_Check(ctx);
       }},
  };
  std::vector<Figures> one(steps.size()), two(steps.size());
  try {
    Project single(folder, scale), twice(folder, 2 * scale);
    // The first round warms the page cache and the allocator and is not counted. The two sizes
    // take turns, so that both see the machine as it is at the time.
    for (int round = 0; round <= runs; ++round)
      for (std::size_t i = 0; i < steps.size(); ++i)
        for (auto [project, figures] : {std::pair{&single, &one}, std::pair{&twice, &two}}) {
          Figures f;
          project->measure(steps[i], f);
          if (round == 0) continue;
          Figures& best = (*figures)[i];
          best.step = std::min(best.step, f.step);
          best.bare = std::min(best.bare, f.bare);
          best.errors = f.errors;
        }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  std::printf("best of %d runs after a warm-up; a step: the step in its transaction; bare: reading every column of its\n"
              "tables in キー order and inserting the same error rows in one transaction; neither counts the commit\n",
              runs);
  bool ok = true;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const double ratio = one[i].step / one[i].bare, growth = two[i].step / one[i].step;
    const bool pass = ratio <= 3 && growth <= 2.2 && one[i].errors > 0 && two[i].errors > one[i].errors;
    ok = ok && pass;
    std::printf("%-11s scale %d: %.3f s, %d error rows; bare %.3f s; %.2f x bare (limit 3); twice the rows: %.3f s, %d error rows, "
                "%.2f x the time (limit 2.2) [bare %.2f x]: %s\n",
                steps[i].name, scale, one[i].step, one[i].errors, one[i].bare, ratio, two[i].step, two[i].errors, growth,
                two[i].bare / one[i].bare, pass ? "pass" : "MISS");
  }
  return ok ? 0 : 1;
}
