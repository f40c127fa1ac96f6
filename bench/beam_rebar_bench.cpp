// The beam step with bars measured on a 30-storey project: 500 take-off lines of 4 spans over 5
// storeys each (10,000 span-storey calculations), every section with two layers of main bars
// (through and end bars), web bars, stirrups, width-stop bars and second-layer supports, against
// the bare SQLite API writing the same result rows.
// Usage: bench_beam_rebar [lines] [folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "estimator/calc/calculation_steps.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;
using platform::db::Value;
using bench::SteadyClock;

namespace {

constexpr int kStoreys = 31;  // F and 1 to 30
constexpr int kSpans = 4;
constexpr int kLineStoreys = 5;

Connection makeProject(const std::filesystem::path& file, int lines) {
  Connection db = bench::emptyProject(file);
  auto tx = db.begin();
  for (int k = 1; k <= kStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, スラブ記号) VALUES (?1, ?2, ?3, ?3, ' 3500', 'S1')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 床計算, 基礎梁ハンチ長フラグ) VALUES (1, 2, 1)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 5.5)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, S1タイプ, S1径倍, S1長さ, S1かつ径倍, S1かつ長さ, S2タイプ, S2径倍, "
          "S2長さ, S2かつ径倍, S2かつ長さ, S3タイプ, S3径倍, S3長さ, S3かつ径倍, S3かつ長さ, S4タイプ, S4径倍, S4長さ, S4かつ径倍, "
          "S4かつ長さ) VALUES ('A', '1', 2, 35, 0, 0, 0, 3, 0, 0.45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
  db.exec("INSERT INTO 梁基準 (キー, 大上定着終タイプ, 大上定着終径倍, 大上定着水タイプ, 大上定着水径倍, 大下定着終タイプ, 大下定着終径倍, "
          "大下定着水タイプ, 大下定着水径倍, 大上継手タイプ, 大上継手径倍, 大下継手タイプ, 大下継手径倍, 大上余長1異タイプ, "
          "大上余長1異径倍, 大下余長1異タイプ, 大下余長1異径倍, 腹般定着タイプ, 腹般定着径倍, 吊上げタイプ, 二段受本数) "
          "VALUES (1, 1, '1', 2, 40, 2, 25, 2, 25, 2, 40, 2, 40, 2, 15, 2, 15, 2, 35, 3, 2)");
  db.exec("INSERT INTO 梁基準２ (キー) VALUES (1)");
  for (int i = 1; i <= 38; ++i)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称) VALUES (7, ?1, ?2, ?2)",
            {std::int64_t{i}, "N" + std::to_string(i)});
  auto index = db.prepare(
      "INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 梁巾, 梁成, ハンチ長, ハンチ成, 梁種別コード, "
      "トップコン厚, 主筋１材種, 主筋１径, 主筋１外端上１, 主筋１中央上１, 主筋１内端上１, 主筋１外端下１, 主筋１中央下１, 主筋１内端下１, "
      "主筋１外端上２, 主筋１内端上２, 腹筋１材種, 腹筋１径, 腹筋１本数, 巾止材種, 巾止径, 巾止本数, 巾止ピッチ, 二段受材種, 二段受径, "
      "二段受ピッチ, スター外端材種, スター外端径, スター外端形式, スター外端本数, スター外端ピッチ, スター中央材種, スター中央径, "
      "スター中央形式, スター中央本数, スター中央ピッチ, スター内端材種, スター内端径, スター内端形式, スター内端本数, スター内端ピッチ) "
      "VALUES (7, ?1, ?2, 'A', '1', 0.35, 0.7, 1, 0.2, ?3, 150, '1', 25, 4, 2, 4, 3, 3, 3, 2, 2, '1', 13, 2, '1', 10, 1, 1000, "
      "'1', 25, 1000, '1', 10, 1, 2, 100, '1', 10, 1, 2, 200, '1', 10, 1, 2, 100)");
  for (int m = 1; m <= 40; ++m)
    for (int k = 1; k <= kStoreys; ++k) {
      index.bindAll({std::int64_t{k}, std::to_string(m), std::int64_t{m % 4 == 0 ? 3 : 1}});
      index.execute();
    }
  auto takeoff = db.prepare("INSERT INTO 梁拾い (キー, ＳＥＱ, Ｔ, 部位, 記号, 階１, 階２, スパン長, 梁間柱巾記号寸法, 端部タイプ左) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  int key = 0;
  for (int l = 0; l < lines; ++l) {
    const int first = 2 + l % (kStoreys - kLineStoreys - 1);
    ++key;
    takeoff.bindAll({std::int64_t{key}, std::to_string(key % 10000), std::string("T"), std::string("X"), std::to_string(l + 1),
                     std::to_string(first - 1), std::to_string(first + kLineStoreys - 2), std::string(" 6000"), std::string("600"),
                     Value()});
    takeoff.execute();
    for (int s = 0; s < kSpans; ++s) {
      ++key;
      takeoff.bindAll({std::int64_t{key}, std::to_string(key % 10000), std::string(" "), std::string("G "),
                       std::to_string(1 + (l * kSpans + s) % 40), Value(), Value(), Value(), Value(),
                       std::string(s % 3 == 0 ? "B" : " ")});
      takeoff.execute();
    }
  }
  tx.commit();
  return db;
}

double runStep(Connection& db) {
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  const auto start = SteadyClock::now();
  estimator::calc::runBeamStep(db, progress, prompt);
  return bench::elapsed(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 500;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const auto projectFile = folder / "bench_beam_rebar.mdf";
  const auto bareFile = folder / "bench_beam_rebar_bare.mdf";
  double step = 0, bare = 0;
  std::size_t rows = 0;
  for (int round = 0; round < 2; ++round) {
    Connection db = makeProject(projectFile, lines);
    step += runStep(db);
    bare += bench::bareResultInsert(db, bareFile) + bench::bareResultInsert(db, bareFile, "グラウト");
    rows = static_cast<std::size_t>(platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]));
  }
  std::printf("lines %d × %d spans × %d storeys: %zu rows of 計算, beam step with bars %.3f s (%.0f rows/s), bare API %.3f s, ratio %.2f (limit 3)\n",
              lines, kSpans, kLineStoreys, rows, step / 2, rows / (step / 2), bare / 2, step / bare);
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return 0;
}
