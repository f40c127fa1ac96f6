// The wall step on a 30-storey project: wall groups of a wall, two openings and a second wall
// part over one to three storeys (every fourth wall half precast, every third with a haunch and
// a high part, free ends with stop formwork, tops at a girder: every rule of the step on; the body
// bars with welds, corner and width-stop bars and relay joints; the openings' cut bars with their
// welds, frame, diagonal, wire and cap bars), against the bare SQLite API
// writing the same 計算, 高所, 小口型枠 and リレージョイント rows; then twice the groups, whose
// time may grow at most 2.2 times. Exits 1 above either limit or when a step writes no rows.
// The larger round stays within what a run takes: 9,999 壁拾い rows (the default 1,249 groups:
// 4,996 and 9,992 rows).
// Usage: bench_wall_calc [groups] [folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/calc/wall/body/body_bars.h"
#include "estimator/calc/wall/wall_step.h"
#include "estimator/shell/run/result_reset.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;
using platform::db::Value;
using platform::numeric::Currency;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kRowsPerGroup = 4;

void fillWallProject(Connection& db, int groups) {
  auto tx = db.begin();
  for (int k = 1; k <= bench::kCalcStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平, 大梁部位, 大梁記号寸法) "
            "VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B', 'G ', 'G1')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 壁止め型枠算出, 開口キャップ筋フラグ) VALUES (1, 0, 1, 1)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("DELETE FROM 物件概要６");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大, 減分コンクリート２, 減分型枠開口, 減分型枠接続) VALUES (1, 16, 4.5, 6.0, 0.5, 0.5, 0.5)");
  db.exec("UPDATE 物件概要６ SET 減分鉄筋 = 0.5");
  db.exec("DELETE FROM 壁基準");
  db.exec("INSERT INTO 壁基準 (キー, 開口部型枠計測, 小口型枠計測, 普通主定着タイプ, 普通主定着径倍, 普通主継手タイプ, 普通主継手径倍, "
          "普通コナ定着タイプ, 普通コナ定着径倍, 普通コナ継手タイプ, 普通コナ継手径倍) VALUES (1, 1, 0, 2, 40, 2, 45, 2, 30, 2, 35)");
  db.exec("UPDATE 壁基準 SET 普通開定着縦タイプ = 2, 普通開定着縦径倍 = 40, 普通開定着横タイプ = 2, 普通開定着横径倍 = 40, "
          "普通開定着斜タイプ = 2, 普通開定着斜径倍 = 30, 普通開口縦タイプ = 0, 普通開口横タイプ = 1");
  db.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 10");
  for (int item = 1; item <= 25; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (10, ?1, ?2)", {std::int64_t{item}, "壁" + std::to_string(item)});
  auto beam = db.prepare("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁成, 梁種別コード) VALUES (7, ?1, 'G1', 0.8, 1)");
  auto wall = db.prepare("INSERT INTO 壁リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 厚, 記号印刷, 集計部位コード, "
                         "壁種別コード, PC厚, ＳＷＴ, 縦筋外径１, 縦筋外材種１, 縦筋外ピッチ, 横筋外径１, 横筋外材種１, 横筋外ピッチ, "
                         "巾止径, 巾止材種, 巾止ピッチ, コーナー縦径, コーナー縦材種, コーナー縦本数) "
                         "VALUES (10, ?1, ?2, 'A', '1', 0.2, ' ', 10, ?3, ?4, 'W', 13, 'A', 200, 10, 'A', 200, 10, 'A', 40, 13, 'A', 2)");
  for (int k = 1; k <= bench::kCalcStoreys; ++k) {
    beam.bindAll({std::int64_t{k}});
    beam.execute();
    for (int m = 0; m < 4; ++m) {
      wall.bindAll({std::int64_t{k}, "W" + std::to_string(m), std::int64_t{m == 0 ? 3 : 1}, Currency::parse(m == 0 ? "0.06" : "0")});
      wall.execute();
    }
  }
  db.exec("UPDATE 壁リスト索引 SET 開口縦径 = 13, 開口縦材種 = 'A', 開口縦本数 = 2, 開口横径 = 13, 開口横材種 = 'A', 開口横本数 = 2, "
          "開口斜径 = 10, 開口斜材種 = 'A', 開口斜本数 = 1, キャップ水平径１ = 10, キャップ水平材種１ = 'A', キャップ水平ピッチ = 200, "
          "キャップ垂直径１ = 10, キャップ垂直材種１ = 'A', キャップ垂直ピッチ = 200, キャップ定着長さ = '40D'");
  db.exec("INSERT INTO 建具開口リスト (キー, 記号, 建具形状, 寸法Ｗ, 寸法Ｈ, 寸法Ａ, 寸法Ｂ) VALUES (1, 'AW1', '  ', '  1800', '  2000', '', ''), "
          "(2, 'AW2', ' 1', '  1200', '  1000', '   600', '   400')");
  auto row = db.prepare("INSERT INTO 壁拾い (キー, ＳＥＱ, 記号, 階１, 階２, 通り名, 建具記号, 接続上, 接続左, スパン, 柱巾, ハンチ成, ハンチ長さ, 高所分高さ, "
                        "溶接縦タイプ) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, '1')");
  const Value n;
  int key = 0;
  auto add = [&](const Value& mark, const Value& from, const Value& to, const Value& line, const Value& opening, const Value& top,
                 const Value& left, const Value& span, const Value& haunch, const Value& high) {
    ++key;
    row.bindAll({std::int64_t{key}, std::to_string(key % 10000), mark, from, to, line, opening, top, left, span,
                 span.index() ? Value(std::string(" 600")) : n, haunch, haunch.index() ? Value(std::string(" 600")) : n, high});
    row.execute();
  };
  for (int g = 0; g < groups; ++g) {
    const int first = 2 + g % (bench::kCalcStoreys - 3);
    const int storeys = 1 + g % 3;
    auto name = [](int k) { return std::to_string(k - 1) + (k - 1 < 10 ? " " : ""); };
    const bool third = g % 3 == 0;
    add(std::string("W") + std::to_string(g % 4), name(first), name(first + storeys - 1), "X" + std::to_string(g % 50), n,
        std::string("G"), std::string("C"), std::string(" 6000"), third ? Value(std::string("300")) : n,
        third ? Value(std::string(" 1200")) : n);
    add(n, n, n, n, std::string("AW1"), n, n, n, n, n);
    add(n, n, n, n, std::string("AW2"), n, n, n, n, n);
    add(n, n, n, n, n, std::string("G"), n, std::string(" 3000"), n, n);
  }
  db.exec("UPDATE 壁拾い SET ワイヤ１種別 = 'A' WHERE 建具記号 IS NOT NULL");
  tx.commit();
}

struct Round {
  double step = 0, bare = 0;
  std::size_t rows = 0;
};

Round runRound(const std::filesystem::path& folder, int groups) {
  const auto projectFile = folder / "bench_wall.mdf";
  const auto bareFile = folder / "bench_wall_bare.mdf";
  Connection db = bench::emptyProject(projectFile);
  fillWallProject(db, groups);
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(db);
  caches.conditions.load(db);
  caches.teichaku.Teichaku_Load(db);
  caches.tekkinMeisyo.TekkinMeisyo_Load(db);
  const estimator::shell::KizamiBand band;
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  Round r;
  const auto start = SteadyClock::now();
  estimator::calc::wall::runWallStep(db, progress, prompt, caches, {}, estimator::calc::wall::body::wallBodyBars(caches.tekkinMeisyo, band));
  r.step = std::chrono::duration<double>(SteadyClock::now() - start).count();
  // The openings' rows: cut bars, frame bars and wires.
  for (const char* rows : {"部材コード = 3 AND 鉄筋長さ < 0", "部材コード = 3 AND 鉄筋名称 = '壁13'", "部材コード = 6"})
    if (platform::db::asInt(db.query(std::string("SELECT COUNT(*) FROM 計算 WHERE ") + rows)[0][0]) == 0) {
      std::fprintf(stderr, "the wall step wrote no opening rows of %s\n", rows);
      std::exit(1);
    }
  for (const char* table : {"計算", "高所", "小口型枠", "リレージョイント"}) {
    const auto count = static_cast<std::size_t>(platform::db::asInt(db.query(std::string("SELECT COUNT(*) FROM ") + table)[0][0]));
    if (count == 0) {
      std::fprintf(stderr, "the wall step wrote no %s rows\n", table);
      std::exit(1);
    }
    r.rows += count;
    r.bare += bench::bareResultInsert(db, bareFile, table);
  }
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // The most 壁拾い rows a run takes: its renumbering stops above the last key.
  constexpr int kRunRows = estimator::shell::run::kLastSeqKey;
  const int groups = argc > 1 ? std::atoi(argv[1]) : kRunRows / (2 * kRowsPerGroup);
  if (2 * groups * kRowsPerGroup > kRunRows) {
    std::fprintf(stderr, "%d groups make %d 壁拾い rows, more than the %d a run takes\n", 2 * groups, 2 * groups * kRowsPerGroup, kRunRows);
    return 64;
  }
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_wall_calc");
  const std::filesystem::path& folder = work.path();
  const Round one = runRound(folder, groups);
  const Round two = runRound(folder, 2 * groups);
  const double ratio = one.step / one.bare, growth = two.step / one.step;
  std::printf("%d groups (%d 壁拾い rows, 1-3 storeys, bars on, openings' bars too): %zu rows (計算, 高所, 小口型枠, リレージョイント), wall step %.3f s (reading, calculating "
              "and writing in one transaction), bare API %.3f s, ratio %.2f (limit 3); %d groups: %zu rows, %.3f s (bare %.3f s), "
              "%.2f times (limit 2.2)\n",
              groups, groups * kRowsPerGroup, one.rows, one.step, one.bare, ratio, 2 * groups, two.rows, two.step, two.bare, growth);
  return ratio > 3 || growth > 2.2 ? 1 : 0;
}
