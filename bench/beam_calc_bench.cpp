// The beam step on a 30-storey project: 500 take-off lines of 4 spans over 5 storeys each
// (10,000 span-storey calculations; every fourth section half precast, every third span with a
// haunched left end), against the bare SQLite API writing the same result rows. Formwork is
// measured, so every span also writes its end-formwork rows and its slab areas.
// Usage: bench_beam_calc [lines] [folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/bare_result_insert.h"
#include "estimator/calc/calculation_steps.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;
using platform::db::Value;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kStoreys = 31;  // F and 1 to 30
constexpr int kSpans = 4;
constexpr int kLineStoreys = 5;

class SilentPrompt : public estimator::shell::UserPrompt {
 public:
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt&) override { return estimator::shell::PromptAnswer::Ok; }
};

Connection makeProject(const std::filesystem::path& file, int lines) {
  std::filesystem::remove(file);
  Connection db = Connection::openFile(file, false);
  auto tx = db.begin();
  for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
  for (int k = 1; k <= kStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, スラブ記号) VALUES (?1, ?2, ?3, ?3, ' 3500', 'S1')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 床計算, 基礎梁ハンチ長フラグ) VALUES (1, 2, 1)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 0)");
  auto index = db.prepare("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 梁巾, 梁成, ハンチ長, ハンチ成, "
                          "梁種別コード, トップコン厚) VALUES (7, ?1, ?2, 'A', '1', 0.35, 0.7, 1, 0.2, ?3, 150)");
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
  SilentPrompt prompt;
  const auto start = SteadyClock::now();
  estimator::calc::runBeamStep(db, progress, prompt);
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 500;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const auto projectFile = folder / "bench_beam.mdf";
  const auto bareFile = folder / "bench_beam_bare.mdf";
  double step = 0, bare = 0;
  std::size_t rows = 0;
  for (int round = 0; round < 2; ++round) {
    Connection db = makeProject(projectFile, lines);
    step += runStep(db);
    // 派生 (no 連番) is left out of the bare side, which makes the ratio a little pessimistic.
    bare += bench::bareResultInsert(db, bareFile) + bench::bareResultInsert(db, bareFile, "グラウト") +
            bench::bareResultInsert(db, bareFile, "小口型枠");
    rows = 0;
    for (const char* table : {"計算", "グラウト", "小口型枠", "派生"})
      rows += static_cast<std::size_t>(platform::db::asInt(db.query(std::string("SELECT COUNT(*) FROM ") + table)[0][0]));
  }
  std::printf("lines %d × %d spans × %d storeys: %zu rows (計算, グラウト, 小口型枠, 派生), beam step %.3f s (%.0f rows/s), "
              "bare API %.3f s, ratio %.2f (limit 3)\n",
              lines, kSpans, kLineStoreys, rows, step / 2, rows / (step / 2), bare / 2, step / bare);
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return 0;
}
