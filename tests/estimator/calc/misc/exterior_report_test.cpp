// From a misc take-off row under an exterior-works code to the printed exterior total: the
// program's run writes the row to 外構計算, the totals carry it to 外構部位階別集計, and 外構集計表
// (report 36) prints it under the code's name.
#include <gtest/gtest.h>

#include "tests/estimator/calc/dumps/calc_dump_run.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace {

class MiscExteriorReport : public tests::reports::ReportProject {};

TEST_F(MiscExteriorReport, TheRowOfANumericElementIsPrintedUnderItsName) {
  db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) VALUES (1, '1', '1F', '1F', ' 3500', 'A', 'A')");
  db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '塀')");
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc21')");
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 0, 0, 1)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  // 0.2 × 1.0 × 5.0 = 1.00 m³ of "A" under 塀 (80).
  db.exec("INSERT INTO 雑拾い (キー, ＳＥＱ, 区分Ｚ９, 部位, 記号, 階１, コンクリート強度, コンクリートＨ, コンクリートＷ, コンクリートＬ) "
          "VALUES (1, '   1', 'Z9', '80', 'E1', '1F', 'A', ' 200', ' 1000', ' 5000')");
  const tests::CalcDump d = tests::runAndDump(db);
  ASSERT_TRUE(d.outcome == "1" || d.outcome == "2") << d.outcome;
  EXPECT_EQ(platform::db::asInt(db.query("SELECT count(*) FROM 外構部位階別集計 WHERE 部位コード = 80")[0][0]), 1);
  const auto out = run(36);
  ASSERT_TRUE(out.prepared);
  ASSERT_FALSE(out.pages.empty());
  bool found = false;
  for (const auto& op : out.pages[0].ops) found = found || op.text == "塀";
  EXPECT_TRUE(found);
  std::string quantities;
  for (const auto& op : out.pages[0].ops)
    if (op.name == "DT_fldDat4") quantities += op.text + ";";
  EXPECT_NE(quantities.find("1.00"), std::string::npos) << quantities;
}

}  // namespace
