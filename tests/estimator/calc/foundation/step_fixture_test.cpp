// A small building worked by hand, through the whole foundation step with every pass on: a
// sloped standard footing K1 and a G beam G1 (2 of them) between a C end meeting K1 and an F end
// running on 500 mm. Every row of 計算 and 小口型枠 is checked; a rerun and the same take-off
// stored in reverse give the same tables byte for byte.
#include <gtest/gtest.h>

#include "estimator/data/seed.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using tests::Fields;
using Lines = std::vector<std::string>;
using tests::m;
using tests::n;
using tests::s;

void building(tests::FoundationProject& p) {
  // The bar names a new project takes from the names master.
  p.conn().exec("DELETE FROM 計算書鉄筋名称");
  estimator::data::loadSeed(p.conn(), *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
  p.setMeasuring(1, 1, 1);
  p.setStandards({{"ハカマ補強タイプ", n(2)}, {"ベース継手タイプ", n(2)}, {"ベース継手径倍", n(40)}, {"勾配1", n(3)}, {"勾配2", n(10)}});
  p.addIndex(2, "K1",
             {{"断面高さ２", m("0.3")}, {"断面短辺２", m("0.6")}, {"断面長辺２", m("0.6")}, {"ベース１短辺材種１", s("D")},
              {"ベース１短辺径１", n(13)}, {"ベース１短辺ピッチ", n(200)}, {"ベース１長辺材種１", s("D")}, {"ベース１長辺径１", n(13)},
              {"ベース１長辺ピッチ", n(250)}});
  p.addIndex(2, "G1",
             {{"形状コード", s("G")}, {"断面短辺１", m("1.2")}, {"断面高さ１", m("0.9")}, {"断面短辺２", m("0.4")},
              {"断面高さ２", m("0.6")}, {"他１材種", s("D")}, {"他１径", n(19)}, {"他１本数", n(4)}, {"巾止１材種", s("D")},
              {"巾止１径", n(10)}, {"巾止１ピッチ", n(300)}});
  p.addRow("K1", "1");
  p.addRow("G1", "1",
           {{"台数", s("  2")}, {"通り名", s("Y2")}, {"芯寸法", s(" 6000")}, {"左端部タイプ", s("C")}, {"左端部記号寸法", s("K1")},
            {"右端部タイプ", s("F")}, {"右端部記号寸法", s("     500")}});
}

TEST(FoundationStepFixture, EveryRowAsWorkedByHand) {
  tests::FoundationProject p;
  building(p);
  p.run();
  // 連番|記号|ＳＥＱ|通り名称|通り倍数|部材コード and the quantities of the kind.
  EXPECT_EQ(p.dump("SELECT 連番, 記号, プルーフＳＥＱ, 通り名称, 通り倍数, 部材コード, "
                   "CASE 部材コード WHEN 1 THEN コンクリート高さ || '×' || コンクリート巾 || '×' || コンクリート長さ || '=' || コンクリート数量 "
                   "WHEN 2 THEN 型枠種別 || ':' || 型枠巾 || '×' || 型枠長さ || '=' || 型枠数量 "
                   "ELSE 鉄筋名称 || ':' || 材種コード || 鉄筋径 || ' ' || 鉄筋長さ || '+' || 定着長さ || ' ' || 継手箇所 || '×' || "
                   "継手長さ || ' T' || 鉄筋合計長さ || ' ×' || 鉄筋本数 || '=' || 鉄筋数量 END "
                   "FROM 計算 ORDER BY 連番"),
            (Lines{
                // K1: the body below the slope, then the slope by the prismoid rule.
                "1|'K1'|'   1'|'X1'|1|1|'2×2×0.5=2'",
                "2|'K1'|'   1'|'X1'|1|1|'0.05×1×11.12=0.56'",
                // Its four sides in one run, then both pairs of sloped faces (0.3 / 0.7 > 0.3).
                "3|'K1'|'   1'|'X1'|1|2|'1:0.5×8=4'",
                "4|'K1'|'   1'|'X1'|1|2|'1:0.76×2.6=1.98'",
                "5|'K1'|'   1'|'X1'|1|2|'1:0.76×2.6=1.98'",
                // Base bars: 2.0 / 0.2 + 1 and 2.0 / 0.25 + 1 bars.
                "6|'K1'|'   1'|'X1'|1|3|'ﾍﾞｰｽ短辺筋:D13 2+0 0×0 T2 ×11=22'",
                "7|'K1'|'   1'|'X1'|1|3|'ﾍﾞｰｽ長辺筋:D13 2+0 0×0 T2 ×9=18'",
                // G1, 2 of them: the body between the C end (K1 takes 1.0 / 0.3) and the run-on
                // of 0.5 at the F end.
                "8|'G1'|'   2'|'Y2'|2|1|'0.3×1.2×5.5=3.96'",
                "9|'G1'|'   2'|'Y2'|2|1|'0.6×0.4×5.7=2.74'",
                // Both sides of one kind, then the F end face.
                "10|'G1'|'   2'|'Y2'|2|2|'1:0.6×5.5=6.6'",
                "11|'G1'|'   2'|'Y2'|2|2|'1:1.2×5.7=13.68'",
                "12|'G1'|'   2'|'Y2'|2|2|'1:0.3×1.2=0.72'",
                "13|'G1'|'   2'|'Y2'|2|2|'1:0.6×0.4=0.48'",
                // Top bars anchored by the depth at the F end only; ties 2 (0.4 + 0.9) along
                // 6 − 0.3 at 0.3 m, plus one.
                "14|'G1'|'   2'|'Y2'|2|3|'地中梁上端筋:D19 6+0.9 0×0 T6.9 ×4=55.2'",
                "15|'G1'|'   2'|'Y2'|2|3|'連続巾止筋１:D10 2.6+0 0×0 T2.6 ×20=104'",
            }));
  // The C end meets K1 (kind "1"): 1.2 × 0.3 + 0.4 × 0.6 = 0.6 m², above 0.5.
  EXPECT_EQ(p.dump("SELECT 連番, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 通り名称, プルーフＳＥＱ, 超面積, 個所, 倍数, "
                   "合計面積, 記号, 躯体区分コード FROM 小口型枠 ORDER BY 連番"),
            (Lines{"1|1|2|1|'1'|'Y2'|'   2'|0.6|1|2|1.2|'G1'|1"}));
  // The rest of a rebar row.
  EXPECT_EQ(p.dump("SELECT 鉄筋タイプ, 定着長さ左, 定着長さ右, 定尺換算長さ, 鉄筋個所, 鉄筋倍数, 鉄筋重量, 階コード, 階コード元, "
                   "部位コード, 集計元部位コード FROM 計算 WHERE 連番 = 14"),
            (Lines{"0|0|0.9|6.9|1|2|0|2|2|1|1"}));
}

TEST(FoundationStepFixture, RerunAndReversedStorageGiveTheSameTables) {
  auto tables = [](bool reversed) {
    tests::FoundationProject p;
    building(p);
    p.run(reversed);
    Lines all;
    for (const char* sql : {"SELECT * FROM 計算 ORDER BY 連番", "SELECT * FROM 小口型枠 ORDER BY 連番",
                            "SELECT * FROM 基礎計算ワーク ORDER BY 行番号"})
      for (auto& line : p.dump(sql)) all.push_back(line);
    return all;
  };
  const Lines first = tables(false);
  EXPECT_EQ(first.size(), 17u);
  EXPECT_EQ(tables(false), first);
  EXPECT_EQ(tables(true), first);
}

}  // namespace
