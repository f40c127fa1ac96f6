// One flight with its landing worked by hand through the whole stairs step, every pass on: K1 at
// storey 1 (code 2), 3000 run, 1800 rise, 1200 wide, two of them; a landing 1200 × 2400. Every
// row of 計算 is checked; a rerun and the take-off stored in reverse give the same table.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/stairs/stairs_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using tests::m;
using tests::n;
using tests::s;

void building(tests::StairsProject& p) {
  // Top through bars anchored and lapped 40 d, bottom ones anchored 0.30 fixed without laps, the
  // landing's by setting S1 (30 d); the treads take formwork.
  p.setStairsStandards({{"二通上定着タイプ", n(2)}, {"二通上定着径倍", n(40)}, {"二通上継手タイプ", n(2)}, {"二通上継手径倍", n(40)},
                        {"二通下定着タイプ", n(3)}, {"二通下定着長さ", m("0.30")}, {"踊通上定着タイプ", n(1)},
                        {"踊通上定着記号", s("1")}, {"上蓋型枠タイプ", n(1)}});
  p.addAnchorage("A", "D", 2, 30, "0");
  // Step bars two D10 a step; landing top bars of short-side length D13 at 200.
  p.addSection(2, "K1",
               {{"段筋上径１", n(10)}, {"段筋上材種１", s("D")}, {"段筋上本数", n(2)}, {"短辺上径１", n(13)}, {"短辺上材種１", s("D")},
                {"短辺上ピッチ", n(200)}});
  p.addStairs("K1", "1", {{"個所", s(" 2")}, {"短辺長さ", s(" 1200")}, {"長辺長さ", s(" 2400")}, {"ＩＤ", s("  123")}});
}

const char* kRows =
    "SELECT 連番, 部位コード, 集計元部位コード, 階コード, 記号, プルーフＳＥＱ, 通り名称, 通り倍数, 部材コード, ＩＤコード, 躯体区分コード, "
    "CASE 部材コード WHEN 1 THEN コンクリート強度 || ':' || コンクリート高さ || '×' || コンクリート巾 || '×' || コンクリート長さ || '×' || "
    "コンクリート倍数 || '=' || コンクリート数量 "
    "WHEN 2 THEN 型枠種別 || ':' || 型枠巾 || '×' || 型枠長さ || '×' || 型枠個所 || '×' || 型枠倍数 || '=' || 型枠数量 "
    "ELSE 鉄筋名称 || ':' || 材種コード || 鉄筋径 || ' ' || 鉄筋長さ || '+' || 定着長さ || ' ' || 継手箇所 || '×' || 継手長さ || ' T' || "
    "鉄筋合計長さ || ' ×' || 鉄筋本数 || '×' || 鉄筋倍数 || '=' || 鉄筋数量 || ' ' || メモ END FROM 計算 ORDER BY 連番";

TEST(StairsStepFixture, EveryRowAsWorkedByHand) {
  tests::StairsProject p;
  building(p);
  p.runStairs();
  // Width 1.20; slope √(3000² + 1800²) = 3498.6 → 3.50; 1.8 / 0.18 = 10 steps. The group's places
  // (2) are 通り倍数; 集計部位コード 0 aggregates as the stairs (11).
  EXPECT_EQ(p.dump(kRows),
            (Lines{
                // Flight slab 0.15 × 1.20 × 3.50 × 2 = 1.26; steps 0.25 × 1.20 × 1.8 / 2 × 2 = 0.54;
                // landing 0.15 × 1.20 × 2.40 = 0.432.
                "1|11|11|2|'K1'|'   1'|'A'|2|1|123|1|'A:0.15×1.2×3.5×2=1.26'",
                "2|11|11|2|'K1'|'   1'|'A'|2|1|123|1|'A:0.25×1.2×0.9×2=0.54'",
                "3|11|11|2|'K1'|'   1'|'A'|2|1|123|1|'A:0.15×1.2×2.4×1=0.43'",
                // Soffit 1.20 × 3.50 × 2; risers 1.20 × 1.80 × 2; treads (10 − 1) × 0.25 = 2.25,
                // × 1.20 × 2; no sides (接続指示 blank); the landing's soffit 1.20 × 2.40.
                "4|11|11|2|'K1'|'   1'|'A'|2|2|123|1|'1:1.2×3.5×1×2=8.4'",
                "5|11|11|2|'K1'|'   1'|'A'|2|2|123|1|'1:1.2×1.8×1×2=4.32'",
                "6|11|11|2|'K1'|'   1'|'A'|2|2|123|1|'1:1.2×2.25×1×2=5.4'",
                "7|11|11|2|'K1'|'   1'|'A'|2|2|123|1|'1:1.2×2.4×1×1=2.88'",
                // Top through bars: 3.50 + 2 × 0.52 = 4.54 / 3.5 → 1 lap of 0.52, T 5.06,
                // 1.20 / 0.20 + 1 = 7 bars, × 2 = 70.84.
                "8|11|11|2|'K1'|'   1'|'A'|2|3|123|1|'上端通し筋:D13 3.5+1.04 1×0.52 T5.06 ×7×2=70.84 MAIN'",
                // Bottom: 3.50 + 2 × 0.30 = 4.10 / 3.5 → 1 joint, but no lap given: T 4.10 × 7 × 2.
                "9|11|11|2|'K1'|'   1'|'A'|2|3|123|1|'下端通し筋:D13 3.5+0.6 1×0 T4.1 ×7×2=57.4 MAIN'",
                // Step bars: across the width, 2 a step × 10 steps, no anchorage set.
                "10|11|11|2|'K1'|'   1'|'A'|2|3|123|1|'上端段筋:D10 1.2+0 0×0 T1.2 ×20×2=48 DANKIN'",
                // Landing top bars of short-side length: S1 = 13 × 30 = 0.39 a side, T 1.98;
                // 2400 / 200 + 1 = 13 bars.
                "11|11|11|2|'K1'|'   1'|'A'|2|3|123|1|'踊場短辺上端筋:D13 1.2+0.78 0×0 T1.98 ×13×1=25.74 O_MAIN'",
            }));
  EXPECT_TRUE(p.prompt.shown.empty());
}

TEST(StairsStepFixture, RerunAndReversedInputGiveTheSameRows) {
  auto table = [](bool reversed) {
    tests::StairsProject p;
    building(p);
    p.addStairs("K2", "1", {{"長さ", s("")}, {"止型枠", s("  300")}});
    p.addStairs("", "", {{"長さ", s(" 2000")}});
    p.addSection(2, "K2");
    p.runStairs(reversed);
    return p.dump("SELECT * FROM 計算 ORDER BY 連番");
  };
  const Lines once = table(false);
  EXPECT_EQ(once.size(), 19u);
  EXPECT_EQ(table(false), once);
  // Reversed keys store the rows in the other order; the step reads them by キー, as the sheet wrote them.
  EXPECT_EQ(table(true), once);
}

}  // namespace
