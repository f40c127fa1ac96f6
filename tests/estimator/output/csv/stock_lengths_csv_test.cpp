// 定尺集計表 as CSV byte for byte from one project (a division with RC and PC bars, another with
// RC only): the material and size on the first line of their run, "(計)" adding the figures shown,
// the class line only where a division has PC rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/output/csv/csv_export.h"
#include "tests/estimator/output/csv/csv_checks.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace stock_lengths_test {

namespace csv = estimator::output::csv;

using tests::csv::bytesOf;

class StockLengthsCsv : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    db.exec("DELETE FROM 物件概要３鉄筋");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295'), ('2', 'SD\"345')");
    db.exec("DELETE FROM 物件単重");
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 13, 0.995), ('1', 16, 1.56), ('2', 10, 0.56)");
    if (db.query("SELECT 1 FROM 計算情報").empty()) db.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    db.exec("UPDATE 計算情報 SET 定尺計算有無 = 1");
    db.exec("INSERT INTO 定尺集計 (連番, 鉄筋タイプ, 部位コード, 階コード, 材種コード, 鉄筋径, 編集長さ, 編集本数, 躯体区分コード, PC区分コード) VALUES "
            "(1, 0, 6, 1, '1', 13, 3.5, 10, 1, 0), (2, 0, 6, 1, '1', 13, 4.0, 5, 1, 0), (3, 0, 6, 2, '1', 13, 4.5, 3, 1, 0), "
            "(4, 0, 6, 2, '1', 16, 6.0, 2, 1, 0), (5, 1, 6, 2, '1', 16, 5.5, 1, 1, 0), (6, 0, 6, 1, '1', 13, 4.0, 4, 1, 1), "
            "(7, 0, 9, 1, '2', 10, 3.0, 7, 2, 0)");
  }
};

TEST_F(StockLengthsCsv, Golden) {
  const auto path = dir / "out.csv";
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, 15, {}, path);
  ASSERT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
  tests::csv::expectGolden(path, "stock_lengths.csv");
  // the lines the file holds, kept here so a regenerated file cannot lose them
  const std::vector<std::vector<const char*>> runs{
      {"\"区分:本体\"", "\"分類:RC\"", "\"(大集計)\"", "\"材種\",\"径\",\"長さ(ｍ)\",\"本数\",\"長さ計(ｍ)\",\"単重\",\"重量(Kg)\"",
       "\"(SD295)\",\"D13\",\"3.50\",\"10\",\"35.00\",\"0.995\",\"34.83\"", "\"\",\"\",\"4.00\",\"5\",\"20.00\",\"0.995\",\"19.90\"",
       "\"\",\"\",\"4.50\",\"3\",\"13.50\",\"0.995\",\"13.43\"", "\" \",\" \",\" \",\"(計)\",\"68.50\",\" \",\"68.16\"",
       "\"\",\"D16\",\"6.00\",\"2\",\"12.00\",\"1.560\",\"18.72\""},
      // another bar type of the same grade: the size again, no grade
      {"\" \",\" \",\" \",\"(計)\",\"12.00\",\" \",\"18.72\"", "\"\",\"S-D16\",\"5.50\",\"1\",\"5.50\",\"1.560\",\"8.58\""},
      {"", "\"区分:本体\"", "\"分類:PC\""},
      {"", "\"区分:本体\"", "\"分類:合計\""},
      {"", "\"区分:別棟\"", "\"(大集計)\"", "\"材種\",\"径\",\"長さ(ｍ)\",\"本数\",\"長さ計(ｍ)\",\"単重\",\"重量(Kg)\"",
       "\"(SD\"\"345)\",\"D10\",\"3.00\",\"7\",\"21.00\",\"0.560\",\"11.76\""},
  };
  for (const auto& run : runs) tests::csv::expectLines(path, run);
}

// No rows: nothing written; a failing query (the unit weights, the PC count) fails the report.
TEST_F(StockLengthsCsv, EmptyOrFailingLeavesTheOldFile) {
  tests::csv::expectOldFileKept(db, names, dir, {
      {"DELETE FROM 定尺集計", 15, csv::CsvOutcome::Kind::Nothing, ""},
      {"DROP TABLE 物件単重", 15, csv::CsvOutcome::Kind::Failed, "「定尺集計表」を作成できませんでした。\n"},
      {"UPDATE 計算情報 SET 定尺計算有無 = 0", 15, csv::CsvOutcome::Kind::Failed, "定尺計算を実行してください。"},
  });
}

}  // namespace stock_lengths_test
