// The slit total report (code 15) printed from the rows the wall step writes: a wall of storey
// 1F, 3.00 high, 0.18 thick, with an automatic left slit (2.70 of clear height: 3.00 less a
// 300 girder) and an entered bottom slit of 2500 mm, 25 mm thick.
#include <gtest/gtest.h>

#include "estimator/calc/wall/body/body_bars.h"
#include "estimator/calc/wall/wall_step.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace {

class WallSlitReport : public tests::reports::ReportProject {};

TEST_F(WallSlitReport, PrintsTheStepsRows) {
  using platform::db::Value;
  db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, 大梁記号寸法, コンクリート垂直, コンクリート水平) "
          "VALUES (1, '1', '1F', '1F', ' 3000', '300', 'A', 'B')");
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, スリット厚自動計算フラグ) VALUES (1, 0, 1)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 0, 0, 0)");
  db.exec("INSERT INTO 壁リスト索引 (部位コード, 階コード, 記号, 厚, 集計部位コード, 壁種別コード, 記号印刷) VALUES (10, 1, 'W1', 0.18, 10, 1, ' ')");
  db.exec("INSERT INTO 壁拾い (キー, ＳＥＱ, 記号, 階１, 通り名, 接続上, スパン, スリット左自計, スリット下長さ, スリット厚下) "
          "VALUES (1, '1', 'W1', '1F', 'X1', 'G', '  3600', '1', '  2500', '25')");
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(db);
  caches.conditions.load(db);
  const estimator::shell::KizamiBand band;
  platform::progress::NullProgress progress;
  tests::ScriptedPrompt stepPrompt;
  estimator::calc::wall::runWallStep(db, progress, stepPrompt, caches, {},
                                     estimator::calc::wall::body::wallBodyBars(caches.tekkinMeisyo, band));
  const auto out = run(15);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  const platform::report::core::Page& p = out.pages[0];
  // A column per direction, wall and slit thickness: the vertical slit of 30 mm (30 from 3.00 m),
  // then the horizontal one of 25.
  EXPECT_EQ(p.text("PH_fldNmS1"), "30");
  EXPECT_EQ(p.text("PH_fldNmS2"), "25");
  EXPECT_EQ(p.text("PH_fldNm1"), " 180");  // right-aligned in four, as the table holds it
  std::string cells;
  for (const auto& op : p.ops)
    if (op.name == "DT_fldDat1" || op.name == "DT_fldDat2") cells += op.text + ";";
  // 2.70 and 2.50 on the storey's line and on the closing lines
  EXPECT_NE(cells.find("2.70;2.50;"), std::string::npos) << cells;
}

}  // namespace
