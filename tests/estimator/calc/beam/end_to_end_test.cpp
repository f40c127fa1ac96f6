// One small building followed through the beam step row by row, every number worked out by
// hand: a girder line of two spans over storeys 2 and 3 (codes 3 and 4), a full-precast span
// and a cast-in-place span ending in a D end at a foundation, under a 150 mm slab on one face.
//
//   span 1 PG1: 6,000 mm, 300 mm to the left face, a 600 mm support to span 2 → clear 5.40
//   span 2 G1:  5,000 mm, the rest of the support (0.30) and 300 mm at the right → clear 4.40;
//               right end D: H 0.10, I 0.30, J 0.30, K 0 (its haunch H / I = 0.33 is steeper
//               than 3 : 10)
//   sections 0.40 × 0.80, PG1 full precast (formwork kind 2, concrete B), G1 RC (kind 1, A)
//
// Bars are measured by the rebar pass, whose own tests follow them; they are switched off here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/calculation_steps.h"
#include "tests/estimator/calc/beam/beam_fixture.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/support/scripted_prompt.h"

namespace {

using platform::numeric::Currency;
using tests::BeamFields;
using tests::BeamProject;
using tests::money;
using tests::text;
using tests::queryLines;

void building(BeamProject& p) {
  p.conn().exec("UPDATE 物件概要２ SET 鉄筋計測 = 0");
  p.conn().exec("DELETE FROM 物件概要６");
  p.insert("物件概要６", {{"キー", std::int64_t{1}}, {"減分型枠接続", money("0.1")}});
  p.conn().exec("DELETE FROM 基礎基準");  // the slope limit 3 : 10
  p.header("2", "3", {{"部位", text("G ")}, {"スラブ取合", text("1")}, {"スラブ記号厚", text(" 150")}});
  p.span("G ", "PG1", {{"スパン長", text("6000")}, {"左端部記号寸法", text("300")}, {"梁間柱巾記号寸法", text("600")}});
  p.span("G ", "G1",
         {{"スパン長", text("5000")}, {"右端部記号寸法", text("300")}, {"端部タイプ右", text("D")}, {"右端Ｈ", text("10")},
          {"右端Ｉ", text("300")}, {"右端Ｊ", text("30")}, {"右基礎小口種別", text("3")}});
  for (const int storey : {3, 4}) {
    p.beamIndex(7, storey, "PG1", {{"梁巾", money("0.4")}, {"梁成", money("0.8")}, {"梁種別コード", std::int64_t{2}},
                                   {"型枠種別", text("2")}, {"コンクリート強度", text("B")}});
    p.beamIndex(7, storey, "G1", {{"梁巾", money("0.4")}, {"梁成", money("0.8")}, {"梁種別コード", std::int64_t{1}},
                                  {"型枠種別", text("1")}, {"コンクリート強度", text("A")}});
  }
}

TEST(BeamEndToEnd, TwoSpansOverTwoStoreysRowByRow) {
  BeamProject p;
  building(p);
  tests::Log log;
  tests::RecordingProgress progress(log);
  tests::ScriptedPrompt prompt;
  estimator::calc::runBeamStep(p.conn(), progress, prompt);

  // 計算: girders are totalled one storey lower (codes 2 and 3). Per storey and span: concrete,
  // then formwork. Concrete rows give 高さ|巾|長さ, formwork rows 型枠巾|長さ (no height).
  const std::string sql =
      "SELECT 連番, 部材コード, 階コード, trim(記号), "
      "CASE 部材コード WHEN 1 THEN コンクリート強度 ELSE 型枠種別 END, "
      "CASE 部材コード WHEN 1 THEN コンクリート高さ ELSE '' END, "
      "CASE 部材コード WHEN 1 THEN コンクリート巾 ELSE 型枠巾 END, "
      "CASE 部材コード WHEN 1 THEN コンクリート長さ ELSE 型枠長さ END, "
      "CASE 部材コード WHEN 1 THEN コンクリート個所 ELSE 型枠個所 END, "
      "CASE 部材コード WHEN 1 THEN コンクリート倍数 ELSE 型枠倍数 END, "
      "CASE 部材コード WHEN 1 THEN コンクリート数量 ELSE 型枠数量 END, "
      "PC区分コード, PC区分コードサブ, trim(メモ), trim(通り名称) FROM 計算 ORDER BY 連番";
  std::vector<std::string> expected;
  int n = 0;
  for (const char* storey : {"2", "3"}) {
    const std::string s = storey;
    const auto row = [&](const std::string& rest) { expected.push_back(std::to_string(++n) + "|" + rest + "|G 1"); };
    // span 1, full precast: 0.8 × 0.4 × 5.4 = 1.728
    row("1|" + s + "|PG1|B|0.8|0.4|5.4|1|1|1.73|1|2|");
    // member 2D + B = 2.0 over 5.4; its two end faces 0.4 × 0.8
    row("2|" + s + "|PG1|2||2|5.4|1|1|10.8|1|2|");
    row("2|" + s + "|PG1|2||0.4|0.8|2|1|0.64|1|2|");
    // span 2: 0.8 × 0.4 × 4.4 = 1.408; the end piece J − K − H/2 = 0.25 high over I
    row("1|" + s + "|G1|A|0.8|0.4|4.4|1|1|1.41|0|0|");
    row("1|" + s + "|G1|A|0.25|0.4|0.3|1|1|0.03|0|0|X");
    // sides and bottom 2D − t_s + B = 1.85; the end piece's sides 2h; the step J − K; the
    // bottom the end piece takes away
    row("2|" + s + "|G1|1||1.85|4.4|1|1|8.14|0|0|");
    row("2|" + s + "|G1|1||0.5|0.3|1|1|0.15|0|0|");
    row("2|" + s + "|G1|1||0.4|0.3|1|1|0.12|0|0|");
    row("2|" + s + "|G1|1||-0.4|0.3|1|1|-0.12|0|0|");
  }
  EXPECT_EQ(queryLines(p, sql), expected);

  // 小口型枠: A ends 0.8 × 0.4 to the column one storey below; the D end (D + J − K − H) × W =
  // 0.40 to the column and, its haunch being steep, √(H² + I²) × W = 0.1265 to the foundation.
  EXPECT_EQ(queryLines(p, "SELECT 連番, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 超面積, 個所, 倍数, 合計面積, trim(記号), "
                    "躯体区分コード, trim(通り名称) FROM 小口型枠 ORDER BY 連番"),
            (std::vector<std::string>{
                "1|6|2|7|1|0.32|1|1|0.32|PG1|1|G 1", "2|6|2|7|1|0.32|1|1|0.32|PG1|1|G 1", "3|6|2|7|1|0.32|1|1|0.32|G1|1|G 1",
                "4|6|2|7|1|0.4|1|1|0.4|G1|1|G 1", "5|1|2|7|3|0.13|1|1|0.13|G1|1|G 1", "6|6|3|7|1|0.32|1|1|0.32|PG1|1|G 1",
                "7|6|3|7|1|0.32|1|1|0.32|PG1|1|G 1", "8|6|3|7|1|0.32|1|1|0.32|G1|1|G 1", "9|6|3|7|1|0.4|1|1|0.4|G1|1|G 1",
                "10|1|3|7|3|0.13|1|1|0.13|G1|1|G 1"}));

  // 派生: the plan areas under the storey's slab S1, on the storey calculated. The D end's
  // piece stays under the slab (K + H ≤ D + J − t_s), so span 2 keeps its whole clear length.
  EXPECT_EQ(queryLines(p, "SELECT 派生コード, 階コード, trim(記号), 断面積, 躯体区分コード FROM 派生 ORDER BY rowid"),
            (std::vector<std::string>{"1|3|S1|2.16|1", "1|3|S1|1.76|1", "1|4|S1|2.16|1", "1|4|S1|1.76|1"}));

  // グラウト: the precast span only, on the storey calculated, both ends.
  EXPECT_EQ(queryLines(p, "SELECT 連番, 部位コード, 階コード, trim(記号), trim(通り名), Ｘ寸法, Ｙ寸法, 面積, グラウト厚, 個所, 数量 FROM グラウト "
                    "ORDER BY 連番"),
            (std::vector<std::string>{"1|7|3|PG1|G 1|400|800|0.32|0|2|0", "2|7|4|PG1|G 1|400|800|0.32|0|2|0"}));

  // Nothing else: no stands (girders), no hairpins (no SRC), nothing at height, no notes.
  for (const char* table : {"鉄筋架台計算", "かんざし筋計算", "高所"})
    EXPECT_EQ(p.conn().query(std::string("SELECT COUNT(*) FROM ") + table)[0][0], platform::db::Value(std::int64_t{0})) << table;
  EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
