// The floor data builds and the slab step on a 30-storey project: 2,000 floor list index rows
// with every bar kind (end/middle and S/W arrangements, column strips, haunches, receivers,
// cantilevers, mat slabs with haunches and width stops), 300 general-purpose marks and 3,000
// slabs over 3 storeys with a sub-area and opening bars; each step against the bare SQLite API
// writing its rows (every column, one prepared statement, one transaction) into empty tables;
// then the same at twice the size. Limits: a step ≤ 3 × its bare cost, twice the size ≤ 2.2 × the
// time; exits 1 when one is missed, 2 when a run fails (bench/support/limits.h).
// Usage: bench_floor_calc [index rows] [general marks] [slabs] [folder]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/limits.h"
#include "bench/support/work_folder.h"
#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/floor/slab/slab_step.h"
#include "estimator/data/seed.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;
using platform::db::Value;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Upper storey code of the index rows, and the bound from which the slabs' storeys are derived, so
// both stay inside the storeys that fill() inserts.
constexpr int kStoreys = bench::kCalcStoreys;

// Right-aligns the key in four characters: 12 gives "  12". The modulus keeps the padding length
// from going below zero; past 9,999 the text starts over (10000 gives "   0"), which the 18,000
// slab lines of the doubled size reach, while キー itself stays unique.
std::string seq(int key) {
  const std::string k = std::to_string(key % 10000);
  return std::string(4 - k.size(), ' ') + k;
}

// Fills an empty project in one transaction. Any of the three counts may be zero, which leaves its
// table empty, but slabs need at least one index row because their marks are taken modulo
// indexRows.
void fill(Connection& db, int indexRows, int generalMarks, int slabs) {
  auto tx = db.begin();
  // The first storey is named "F" and the others one below their key, so key 2 is "1" and key 30
  // is "29".
  for (int k = 1; k <= kStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 1)");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 6.0)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('D', 1)");
  db.exec("INSERT INTO 床基準 (キー, ス上定着タイプ, ス上定着径倍, ス下定着タイプ, ス下定着径倍, ス上継手タイプ, ス上継手径倍, 継手箇所１, "
          "継手床長, 継手箇所２, 開補強定着タイプ, 開補強定着径倍, 片補強定着タイプ, 片補強定着径倍, 巾止タイプ, 巾止材種, 巾止径, 巾止ピッチ, "
          "巾止厚, 受筋計算, 礎上定着タイプ, 礎上定着径倍) "
          "VALUES (1, 2, 40, 2, 10, 2, 40, 1, 5, 1, 2, 40, 2, 40, 1, 'D', '13', ' 90', '100', 1, 2, 40)");
  estimator::data::loadSeed(db, *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
  // The storey range of an index row runs from code 1, fixed in the text, to the ?3 bound below,
  // so every mark covers the whole building.
  auto index = db.prepare(
      "INSERT INTO 床一般リスト索引 (キー, 部位コード, 階１コード, 階２コード, 記号, コンクリート強度, 型枠種別, 厚, ＳＷＥ, 片持指示, "
      "受筋有無, 受筋材種, 受筋径, 芯寸法短辺, 芯寸法長辺, 内法寸法短辺, 内法寸法長辺, 短辺数, 長辺数, 厚２, 記号印刷) "
      "VALUES (?1, ?2, 1, ?3, ?4, 'A', ?5, 0.15, ?6, ?7, 1, 'D', 10, 4.2, 6.3, 4, 6, 2, 3, 0, ' ')");
  const char* swe[] = {" ", "E", "S", "W"};
  // Builds one UPDATE for the bar columns: two sides, two faces and three zones give twelve
  // prefixes with three columns each. The values are literals because all index rows get the same
  // bars.
  std::string bars = "UPDATE 床一般リスト索引 SET ";
  for (const char* side : {"短辺", "長辺"})
    for (const char* face : {"上", "下"})
      for (const char* zone : {"端部", "中央", "柱列"}) {
        const std::string p = std::string(side) + face + zone;
        const bool column = std::string(zone) == "柱列";
        // For 短辺上端部 this sets diameter 10 at pitch 100, for 短辺上中央 10 at 200, and for 短辺上柱列 13 at
        // 200. The trailing comma is needed, as the haunch columns are appended straight after it.
        bars += p + "材種１ = 'D', " + p + "径１ = " + (column ? "13" : "10") + ", " + p + "ピッチ = " +
                (std::string(zone) == "端部" ? "100" : "200") + ", ";
      }
  bars += "短辺ハンチ形状 = '1', 短辺ハンチ成 = 0.3, 短辺ハンチ長さ = 0.5, 長辺ハンチ長さ = 0.5, 短辺ハンチ斜め筋材種１ = 'D', "
          "短辺ハンチ斜め筋径１ = 13, 短辺ハンチ斜め筋ピッチ = 0.2, 短辺ハンチつなぎ筋材種１ = 'D', 短辺ハンチつなぎ筋径１ = 10, "
          "短辺ハンチつなぎ筋本数１ = 4";
  auto haunch = db.prepare("INSERT INTO 礎版ハンチリスト索引 (部位コード, 階コード, 記号, 型枠種別, 底辺, 高さ, 短辺ハンチ材種, 短辺ハンチ径, "
                           "短辺ハンチピッチ, 短辺副筋材種, 短辺副筋径, 短辺副筋本数) VALUES (2, 1, ?1, '1', 500, 500, 'D', 13, 200, 'D', 10, 3)");
  // The cycles of 4, 5, 7 and 9 share no factor, so every combination of arrangement, mat,
  // cantilever and formwork kind turns up within 1,260 rows.
  for (int i = 1; i <= indexRows; ++i) {
    const bool mat = i % 5 == 0;
    const std::string mark = (mat ? "F" : "S") + std::to_string(i);
    // Row 35 becomes mark "F35" with part code 2, arrangement "W" (35 % 4 = 3) and cantilever code
    // 3. The haunch row below carries the same mark and part code 2.
    index.bindAll({std::int64_t{i}, std::int64_t{mat ? 2 : 9}, std::int64_t{kStoreys}, mark, std::string(i % 9 == 0 ? "0" : "1"),
                   std::string(swe[i % 4]), std::int64_t{i % 7 == 0 ? 3 : 0}});
    index.execute();
    if (mat) {
      haunch.bindAll({mark});
      haunch.execute();
    }
  }
  // There is no WHERE, so mats and slabs alike get the bars; it has to follow the inserts, since
  // rows added later would be left without them.
  db.exec(bars);
  auto general = db.prepare("INSERT INTO 床汎用リスト (キー, ＳＥＱ, 記号, 階１, 階２, 厚, 資料面積, 小口型枠, 材種, 径, 鉄筋長さ, 定着長さ, "
                            "継手箇所, 真数) VALUES (?1, ?2, ?3, ?4, ?5, ' 150', ' 20000', ?6, 'D', ?7, ' 4000', '40D', ' 5', ' 20')");
  int key = 0;
  for (int m = 1; m <= generalMarks; ++m)
    for (int r = 0; r < 3; ++r) {
      // Three rows make up a mark, and just the first names it and its storeys: key 4 is the first
      // row of "G2", keys 5 and 6 leave those fields null and are tied to it by their order alone.
      ++key;
      const bool first = r == 0;
      general.bindAll({std::int64_t{key}, seq(key), first ? Value(std::string("G") + std::to_string(m)) : Value(),
                       first ? Value(std::string("1")) : Value(), first ? Value(std::string("30")) : Value(),
                       std::string(r == 2 ? " 4000" : "    0"), std::string(r == 1 ? "13" : "10")});
      general.execute();
    }
  auto line = db.prepare("INSERT INTO スラブ拾い (キー, ＳＥＱ, 記号, 階１, 階２, 場所名, レベルコード, 符号, Ｘ方向, Ｙ方向, 個所, 開口材種, "
                         "開口径, 開口X本数, 開口Y本数, 開口斜本数, 梁１巾, 梁１長さ) VALUES (?1, ?2, ?3, ?4, ?5, 'X1-X2', ?6, ?7, ?8, ?9, "
                         "' 1', ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
  key = 0;
  for (int s = 0; s < slabs; ++s) {
    // With 30 storeys this gives 1 to 26, so the range up to storey + 2 ends at 28 at the most.
    const int storey = 1 + s % (kStoreys - 4);
    const std::string mark = "S" + std::to_string(1 + (s * 5 + 1) % indexRows / 5 * 5 + (s % 4) + 1);
    // Rounding down to a multiple of five and adding two avoids the mats' numbers: s = 3 with
    // 2,000 index rows gives 17, then 15, then "S17".
    const std::string sub = "S" + std::to_string(1 + (s * 5 + 2) % indexRows / 5 * 5 + 1);
    ++key;
    // First of the slab's three lines, keys 3s + 1 to 3s + 3: the area of 6000 by 4500 with its
    // mark, storeys and a beam.
    line.bindAll({std::int64_t{key}, seq(key), mark, std::to_string(storey), std::to_string(storey + 2), std::string("1"), std::string(" "),
                  std::string("  6000"), std::string("  4500"), Value(), Value(), Value(), Value(), Value(), std::string("300"),
                  std::string(" 6000")});
    line.execute();
    ++key;
    // The opening: sign "-", 900 by 900, with its bars. It names no mark or storey, so it must
    // come directly after its slab's line.
    line.bindAll({std::int64_t{key}, seq(key), Value(), Value(), Value(), std::string(" "), std::string("-"), std::string("   900"),
                  std::string("   900"), std::string("D"), std::string("13"), std::string("2"), std::string("2"), std::string("1"), Value(),
                  Value()});
    line.execute();
    ++key;
    // The sub-area has a mark of its own and level code "2", but still no storeys.
    line.bindAll({std::int64_t{key}, seq(key), sub, Value(), Value(), std::string("2"), std::string(" "), std::string("  2000"),
                  std::string("  1500"), Value(), Value(), Value(), Value(), Value(), Value(), Value()});
    line.execute();
  }
  tx.commit();
}

// Loads the run's caches from the project on construction, so it must be made after fill() and
// before the clock starts; the steps then share it by reference.
struct Caches {
  estimator::shell::run::RunCaches caches;
  explicit Caches(Connection& db) {
    caches.storey.KaiKijun_Load(db);
    caches.teichaku.Teichaku_Load(db);
    caches.tekkinMeisyo.TekkinMeisyo_Load(db);
    caches.tekkinMeisyo2.TekkinMeisyo2_Load(db);
    caches.conditions.load(db);
  }
};

// Times are in seconds; rows is what the step left in its result tables, and print() treats zero
// as a failed run.
struct Timing {
  double step = 0, bare = 0;
  std::int64_t rows = 0;
};

struct Result {
  Timing data, general, slab;
};

// The table name is pasted into the SQL, so pass fixed names. COUNT(*) returns one row even for an
// empty table, which makes [0][0] valid.
std::int64_t count(Connection& db, const char* table) {
  return platform::db::asInt(db.query(std::string("SELECT COUNT(*) FROM ") + table)[0][0]);
}

const char* kDataOrder = "部位コード, 記号, 階コード１, 階コード２";
const char* kDetailOrder = "部位コード, 記号, 階コード１, 階コード２, 枝番";

// One run of each step and its bare cost on a fresh project of the given size.
Result measureOnce(int indexRows, int generalMarks, int slabs, const std::filesystem::path& folder) {
  const auto file = folder / "bench_floor.mdf";
  const auto bare = folder / "bench_floor_bare.mdf";
  Result r;
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  {
    Connection db = bench::emptyProject(file);
    fill(db, indexRows, generalMarks, slabs);
    db.exec("DELETE FROM 床汎用リスト");  // the floor data build alone first
    Caches c(db);
    auto start = SteadyClock::now();
    estimator::calc::floor::data::runFloorDataStep(db, progress, prompt, c.caches, {});
    r.data.step = bench::elapsed(start);
    // The bare cost comes after the step because it writes the rows the step produced. Both result
    // tables are summed here and counted below, so the ratio compares equal work.
    r.data.bare = bench::bareResultInsert(db, bare, "床資料計算", kDataOrder) + bench::bareResultInsert(db, bare, "床資料鉄筋明細", kDetailOrder);
    r.data.rows = count(db, "床資料計算") + count(db, "床資料鉄筋明細");
    // The clock restarts here to keep the bare inserts and the counts out of the slab time. The
    // slab step works on the project as the floor data step left it.
    start = SteadyClock::now();
    estimator::calc::floor::slab::runSlabStep(db, progress, prompt, c.caches, {}, {});
    r.slab.step = bench::elapsed(start);
    r.slab.bare = bench::bareResultInsert(db, bare);
    r.slab.rows = count(db, "計算");
  }
  {
    // The general-purpose build on its own marks.
    Connection g = bench::emptyProject(file);
    // No index rows and no slabs, so the general marks are the sole input. The file can be reused
    // because the first connection closed with its block.
    fill(g, 0, generalMarks, 0);
    Caches gc(g);
    const auto start = SteadyClock::now();
    estimator::calc::floor::data::runGeneralFloorDataStep(g, progress, prompt, gc.caches, {});
    r.general.step = bench::elapsed(start);
    r.general.bare = bench::bareResultInsert(g, bare, "床汎用リストワーク", "キー") + bench::bareResultInsert(g, bare, "床資料計算", kDataOrder) +
                     bench::bareResultInsert(g, bare, "床資料鉄筋明細", kDetailOrder);
    r.general.rows = count(g, "床汎用リストワーク") + count(g, "床資料計算") + count(g, "床資料鉄筋明細");
  }
  // Both connections are closed by now, and removing the files lets the next call start afresh.
  std::filesystem::remove(file);
  std::filesystem::remove(bare);
  return r;
}

// The best of each figure; the rows must be the same every run.
void keepBest(Timing& best, const Timing& t, bool first) {
  if (!first && t.rows != best.rows) {
    std::fprintf(stderr, "a run wrote %lld rows, another %lld\n", static_cast<long long>(t.rows), static_cast<long long>(best.rows));
    std::exit(2);
  }
  // The first run is taken as it is, since the zeros of a new Timing would win every minimum. Step
  // and bare keep their minima separately, so the printed ratio may join two runs: steps 0.9 and
  // 0.8 with bares 0.3 and 0.4 give 0.8 / 0.3.
  best.step = first ? t.step : std::min(best.step, t.step);
  best.bare = first ? t.bare : std::min(best.bare, t.bare);
  best.rows = t.rows;
}

// Without `first` the step is held against its bare cost; with it, against the same step at the
// first size. Zero rows end the run before any division.
void print(bench::Limits& limits, const char* name, const Timing& one, const Timing* first) {
  if (one.rows == 0) {
    std::fprintf(stderr, "%s wrote no rows\n", name);
    std::exit(2);
  }
  if (!first) {
    const bool held = limits.atMost(std::string(name) + ": step / bare", one.step / one.bare, 3);
    std::printf("  %-12s %8lld rows: step %.3f s, bare API %.3f s, ratio %.2f (limit 3) %s\n", name, static_cast<long long>(one.rows),
                one.step, one.bare, one.step / one.bare, bench::Limits::verdict(held));
  } else {
    // Linear growth gives 2.0, so 0.50 s may become 1.10 s at the most. The bare growth is printed
    // for comparison and has no limit.
    const bool held = limits.atMost(std::string(name) + ": twice the size / the first", one.step / first->step, 2.2);
    std::printf("  %-12s %8lld rows: step %.3f s, %.2f times the first (limit 2.2; bare %.2f times) %s\n", name,
                static_cast<long long>(one.rows), one.step, one.step / first->step, one.bare / first->bare,
                bench::Limits::verdict(held));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Arguments are positional, so naming a folder means giving all three counts.
  const int indexRows = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int generalMarks = argc > 2 ? std::atoi(argv[2]) : 300;
  const int slabs = argc > 3 ? std::atoi(argv[3]) : 3000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 4 ? argv[4] : std::filesystem::temp_directory_path(), "bench_floor_calc");
  const std::filesystem::path& folder = work.path();
  // The best of three runs of each size, the sizes by turns, so that both see the machine alike.
  Result one, two;
  for (int round = 0; round < 3; ++round) {
    const Result a = measureOnce(indexRows, generalMarks, slabs, folder);
    // All three counts double while the storeys stay, so each step gets twice its input.
    const Result b = measureOnce(indexRows * 2, generalMarks * 2, slabs * 2, folder);
    // The pairs hold pointers, so keepBest() writes into `one` and `two` themselves; row counts
    // are compared within a size, not across the two.
    for (auto [best, run] : {std::pair{&one, &a}, std::pair{&two, &b}}) {
      keepBest(best->data, run->data, round == 0);
      keepBest(best->general, run->general, round == 0);
      keepBest(best->slab, run->slab, round == 0);
    }
  }
  // Missed limits are collected and turned into the exit code at the end, so one miss does not cut
  // the remaining figures short.
  bench::Limits limits;
  std::printf("index rows %d, general marks %d, slabs %d, storeys %d; the best of three runs, the two sizes by turns:\n", indexRows,
              generalMarks, slabs, kStoreys);
  print(limits, "floor data", one.data, nullptr);
  print(limits, "general", one.general, nullptr);
  print(limits, "slabs", one.slab, nullptr);
  std::printf("twice the size:\n");
  print(limits, "floor data", two.data, &one.data);
  print(limits, "general", two.general, &one.general);
  print(limits, "slabs", two.slab, &one.slab);
  return limits.finish();
}
