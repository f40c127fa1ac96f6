// The beam step of the check run on a 30-storey project: 2,000 beam marks, 300 sleeves and
// 4,000 take-off lines of five spans, a fault in a tenth of the rows, against the bare SQLite
// cost of reading those rows and inserting the same error rows; at the given scale and at
// twice the rows.
// Usage: bench_beam_checks [scale] [folder]
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "estimator/checks/beam_checks.h"
#include "estimator/checks/initial_check.h"
#include "estimator/data/seed.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;
using platform::db::Value;

namespace {

// Pads with blanks on the left up to the width and never cuts, so right("12", 4) gives "  12" and
// a longer text comes back whole. The width counts bytes, which suits the ASCII texts passed here.
std::string right(const std::string& s, std::size_t width) { return std::string(width > s.size() ? width - s.size() : 0, ' ') + s; }
std::string left(const std::string& s, std::size_t width) { return s + std::string(width > s.size() ? width - s.size() : 0, ' '); }

// Fills the project with rows that are sound except for one planted fault in every tenth row of
// each of the three measured tables. One transaction holds all the inserts, so no row pays for a
// commit of its own.
void fill(Connection& db, int scale) {
  auto tx = db.begin();
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
  for (int k = 1; k <= 30; ++k)
    db.exec("INSERT INTO 階基準 (キー, ＳＥＱ, 区分Ａ５, 階垂直, 階水平) VALUES (?1, ?2, 'A5', ?3, '  ')",
            {std::int64_t{k}, right(std::to_string(k), 4), right(std::to_string(k), 2)});
  const int marks = 2000 * scale, sleeves = 300 * scale, lines = 4000 * scale;
  auto beam = db.prepare(
      "INSERT INTO 梁リスト (キー, ＳＥＱ, 区分Ｇ１, 区分Ｇ２, 部位, 記号, 階１, 階２, コンクリート強度, 型枠種別, 梁巾, 梁成, "
      "主筋１材種, 主筋１径, 主筋１外端上１, 主筋１外端下１, 主筋１中央上１, 主筋１中央下１, 主筋１内端上１, 主筋１内端下１) "
      "VALUES (?1, ?2, 'G1', 'G2', 'G ', ?3, ?4, ?5, 'A', '1', ?6, ' 700', '1', '22', ' 4', ' 4', ' 3', ' 3', ' 4', ' 4')");
  // The storey range always stays inside the 30 storeys above: first runs from 1 to 16 and the
  // last is first + 14, at most 30. Every tenth mark has its width set to the left ("300 "), which
  // is its fault. The remainder keeps ＳＥＱ at four characters once i reaches 10000.
  for (int i = 1; i <= marks; ++i) {
    const int first = 1 + i % 16;
    beam.bindAll({std::int64_t{i}, right(std::to_string(i % 10000), 4), left("G" + std::to_string(i), 8),
                  right(std::to_string(first), 2), right(std::to_string(first + 14), 2), std::string(i % 10 == 0 ? "300 " : " 300")});
    beam.step();
    beam.reset();
  }
  auto sleeve = db.prepare(
      "INSERT INTO スリーブリスト (キー, ＳＥＱ, 区分Ｇ５, 記号, 直径, 斜筋材種, 斜筋径, 斜筋本数, 集計外構) "
      "VALUES (?1, ?2, 'G5', ?3, '150', '1', '13', '4', ?4)");
  // Every tenth sleeve carries "79" in 集計外構 as its fault; the others leave it blank.
  for (int i = 1; i <= sleeves; ++i) {
    sleeve.bindAll({std::int64_t{i}, right(std::to_string(i), 4), "S" + std::to_string(i), std::string(i % 10 == 0 ? "79" : "  ")});
    sleeve.step();
    sleeve.reset();
  }
  auto row = db.prepare(
      "INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 階１, 階２, 梁数, スパン長, 左端Ｉ, 端部タイプ左, スリーブ記号１) "
      "VALUES (?1, ?2, 'G9', ?3, ?4, ?5, ?6, '  ', ?7, ?8, ?9, ' ', ?10)");
  int key = 0;
  for (int l = 1; l <= lines; ++l) {
    const int mark = 1 + l % marks, storey = 2 + mark % 16;
    ++key;
    row.bindAll({std::int64_t{key}, right(std::to_string(key % 10000), 4), "T", "  ", left("X" + std::to_string(l), 10),
                 right(std::to_string(storey), 2), " 5", " 6000", "    ", "        "});
    row.step();
    row.reset();
    // Only the first span names a sleeve, taken in turn from the list. The fault is "   0" in 左端Ｉ
    // at every tenth key; header keys are odd (1, 7, 13), so each of those keys falls on a span.
    for (int s = 0; s < 5; ++s) {
      ++key;
      row.bindAll({std::int64_t{key}, right(std::to_string(key % 10000), 4), " ", "G ", left("G" + std::to_string(mark), 10), "  ",
                   "  ", "     ", std::string(key % 10 == 0 ? "   0" : "    "),
                   left(s == 0 ? "S" + std::to_string(1 + l % sleeves) : "", 8)});
      row.step();
      row.reset();
    }
  }
  tx.commit();
}

// Builds the error definitions from the seed rows instead of a database; a null column becomes an
// empty text.
estimator::checks::ErrorDefinitions definitions() {
  std::vector<estimator::checks::ErrorDefinition> rows;
  const auto seed = estimator::data::seedOf("ＲＣエラーファイル", "エラーＦ");
  for (const auto& r : seed->rows)
    rows.push_back({r[0].value_or(""), r[1].value_or(""), r[2].value_or(""), r[3].value_or(""), r[4].value_or(""), r[5].value_or("")});
  return estimator::checks::ErrorDefinitions(rows);
}

// Reading every column of the three tables in キー order, then writing the error rows the step
// wrote into an empty table of their shape, through the plain C API in one transaction.
double bare(const std::filesystem::path& project, const std::filesystem::path& scratch, int errorRows) {
  sqlite3* db = nullptr;
  sqlite3_open(project.c_str(), &db);
  // A collation belongs to the connection that registers it, so this plain connection needs its
  // own jtext to work with columns declared with that name. It compares raw bytes.
  sqlite3_create_collation(db, "jtext", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
    return std::string_view(static_cast<const char*>(a), n1).compare(std::string_view(static_cast<const char*>(b), n2));
  });
  const auto start = bench::SteadyClock::now();
  std::size_t bytes = 0;
  for (const char* table : {"梁リスト", "スリーブリスト", "梁拾い"}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table + " ORDER BY キー").c_str(), -1, &st, nullptr);
    // Each value is fetched as text and copied into a string, so the baseline pays for the
    // conversion and the copy as well. A NULL column gives a null pointer and is passed over.
    while (sqlite3_step(st) == SQLITE_ROW)
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (const unsigned char* t = sqlite3_column_text(st, c)) bytes += std::string(reinterpret_cast<const char*>(t)).size();
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  // Both calls from main use the same scratch path, and CREATE TABLE would fail on a table left by
  // the earlier one.
  std::filesystem::remove(scratch);
  sqlite3* out = nullptr;
  sqlite3_open(scratch.c_str(), &out);
  sqlite3_exec(out,
               "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; CREATE TABLE エラーリスト (区分 text, SEQ text, エラーNO text, "
               "チェック text, レベル text, カラム text, メッセージ text, 対処 text, 項目名 text, ソート text)",
               nullptr, nullptr, nullptr);
  sqlite3_exec(out, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(out, "INSERT INTO エラーリスト VALUES (?, ?, ?, NULL, 'E', '19-22', ?, ?, ?, '30')", -1, &ins, nullptr);
  for (int i = 0; i < errorRows; ++i) {
    sqlite3_bind_text(ins, 1, "G9", -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 2, "  12", -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 3, "G90120", -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 4, "左端Ｉエラー", -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 5, "０以外の数字を右詰めで入力", -1, SQLITE_STATIC);
    sqlite3_bind_text(ins, 6, "左端Ｉ", -1, SQLITE_STATIC);
    sqlite3_step(ins);
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(out);
  if (bytes == 0) std::fprintf(stderr, "no rows read\n");
  return bench::elapsed(start);
}

// Times are in seconds; errors is the number of rows the step left in エラーリスト.
struct Result {
  double step, bare;
  int errors;
};

// The file name carries the scale, so the two measurements have a project each. The inner block
// commits and closes the connection before bare opens the same file.
Result measure(const std::filesystem::path& folder, int scale) {
  const auto file = folder / ("beam_checks_" + std::to_string(scale) + ".vdd");
  Result r{};
  {
    Connection db = bench::emptyProject(file);
    fill(db, scale);
    const auto defs = definitions();
    platform::progress::NullProgress progress;
    estimator::checks::CheckState state;
    auto tx = db.begin(platform::db::TxMode::Immediate);
    estimator::checks::ErrorListWriter writer(db, defs, false);
    estimator::checks::CheckContext ctx{db, progress, state, writer, 0};
    // Runs on the same ctx before the timed step. The list is then emptied so that the count,
    // which sets how many rows bare inserts, covers Hari_Check alone.
    estimator::checks::Syoki_Main(ctx, false);
    db.exec("DELETE FROM エラーリスト");
    const auto start = bench::SteadyClock::now();
    estimator::checks::Hari_Check(ctx);
    r.step = bench::elapsed(start);
    tx.commit();
    r.errors = static_cast<int>(platform::db::asInt(db.query("SELECT count(*) FROM エラーリスト")[0][0]));
  }
  r.bare = bare(file, folder / "beam_checks_bare.sqlite", r.errors);
  return r;
}

}  // namespace

// Doubling the rows shows how the step grows: 2.0 x would be linear. The limits are only printed,
// and the exit code does not depend on them.
int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const Result one = measure(folder, scale), two = measure(folder, 2 * scale);
  std::printf("beam step, scale %d: %.3f s, %d error rows; bare %.3f s; ratio %.2f (limit 3)\n", scale, one.step, one.errors, one.bare,
              one.step / one.bare);
  std::printf("twice the rows: %.3f s, %.2f x the time (limit 2.2)\n", two.step, two.step / one.step);
  return 0;
}
