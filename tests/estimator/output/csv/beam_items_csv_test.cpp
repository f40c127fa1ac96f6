// The beam-item sheets and totals and the high-place formwork as CSV, byte for byte from one
// project (two divisions, storeys F, B1, 1F, 2F): the subtotal lines at each change of element,
// storey and division, and the grand total's rows after them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/output/csv/csv_export.h"
#include "tests/estimator/output/csv/csv_checks.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace beam_items_test {

namespace csv = estimator::output::csv;

using tests::csv::bytesOf;

// gtest runs SetUp again for each test and each golden case, so one test's changes to these rows
// don't reach the next. The golden files and the lines in SubtotalLines both follow from the
// quantities here; a changed row has to be carried into both.
class BeamItemsCsv : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    // The same three elements go into names, which is handed to writeCsvReport, and into the table
    // below; keep the two in step.
    names.assign({{5, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 1}, {11, "W", "壁", 3, 0}});
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (5, 'C', '柱', 1, 0), (7, 'G', '大梁', 2, 1), "
            "(11, 'W', '壁', 3, 0)");
    // Only division 2 is added here, although the expected lines also print a name for division 1.
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    floor(1, "F");
    floor(2, "B1");
    floor(3, "1F");
    floor(4, "2F");
    // The two tables share these columns, so one statement fills both. The quote in Y"1 tests the
    // escaping: the file must hold "Y""1".
    for (const char* t : {"鉄筋架台計算", "かんざし筋計算"})
      db.exec(std::string("INSERT INTO ") + t + " (連番, 躯体区分コード, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成, 個数) VALUES "
              "(1, 1, 3, 7, '1', 'X1', 300, 700, 2), (2, 1, 4, 7, '2', 'Y\"1', 450, 900, 3), (3, 2, 3, 7, '1', 'X2', 300, 700, 1)");
    // Division 1 gives 2 + 3 = 5 on 1F and 5 on 2F, so 10; division 2 adds 1, which makes the
    // grand total 11.
    db.exec("INSERT INTO 鉄筋架台集計 (連番, 躯体区分コード, 階コード, 部位コード, 記号, 梁巾, 梁成, 個数) VALUES "
            "(1, 1, 3, 7, '1', 300, 700, 2), (2, 1, 3, 7, '2', 450, 900, 3), (3, 1, 4, 7, '1', 300, 700, 5), (4, 2, 3, 7, '1', 300, 700, 1)");
    // This table takes no 梁巾, so it needs its own statement; the counts repeat those above.
    db.exec("INSERT INTO かんざし筋集計 (連番, 躯体区分コード, 階コード, 部位コード, 記号, 梁成, 個数) VALUES "
            "(1, 1, 3, 7, '1', 700, 2), (2, 1, 3, 7, '2', 900, 3), (3, 1, 4, 7, '1', 700, 5), (4, 2, 3, 7, '1', 700, 1)");
    // one storey with two elements (a girder counts a storey lower), another storey, a second division
    db.exec("INSERT INTO 高所 (連番, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, 数量, 計算式) VALUES "
            "(1, 1, 5, 3, '1', 'X1', 12.5, '0.6x0.6x3.2x1x4='), (2, 1, 5, 3, '2', 'X2', 0, '0x1='), (3, 1, 7, 4, '1', 'Y1', 7.255, '5.20+0.40'), "
            "(4, 1, 11, 4, '1', 'Y2', 3, '1x3='), (5, 2, 5, 3, '1', 'X1', 1.005, '1.005x1=')");
  }
};

struct GoldenCase {
  int option;
  // Passed on as CsvOptions::divisionTotal; with 1, option 22 also prints the total over both
  // divisions.
  int divisionTotal;
  const char* file;
};

// The parameter comes through WithParamInterface because the fixture already brings the gtest test
// base.
class BeamItemsGolden : public BeamItemsCsv, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(BeamItemsGolden, File) {
  const GoldenCase c = GetParam();
  const auto path = dir / "out.csv";
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, c.option, {.divisionTotal = c.divisionTotal}, path);
  // Must stop the test here: with VUDADI_UPDATE_GOLDEN set, the next call copies the output over
  // the golden file.
  ASSERT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
  tests::csv::expectGolden(path, c.file);
}

// Test names are the file names up to the first dot, so these must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reports, BeamItemsGolden,
                         ::testing::Values(GoldenCase{19, 0, "hairpin_sheet.csv"}, GoldenCase{20, 0, "hairpin_total.csv"},
                                           GoldenCase{21, 0, "trestle_sheet.csv"}, GoldenCase{22, 1, "trestle_total_grand.csv"},
                                           GoldenCase{23, 0, "high_place_total.csv"}),
                         [](const auto& info) { return tests::csv::goldenName(info); });

// The lines the golden files hold, kept here so a regenerated file cannot lose them.
TEST_F(BeamItemsCsv, SubtotalLines) {
  struct Case {
    int option;
    int divisionTotal;
    std::vector<const char*> lines;  // consecutive lines, UTF-8
  };
  // In option 23 the girder stored on storey 4 prints under 1F beside the columns stored on 3:
  // 12.5 + 0 + 7.255 = 19.755, shown as 19.76. The wall stored on 4 stays on its own storey with
  // 3.00, and the division comes to 22.76.
  const std::vector<Case> cases{
      {23, 0, {"\"本体\",\"1F\",\"C1\",\"X1\",\"0.6x0.6x3.2x1x4=\",\"12.50\"", "\"本体\",\"1F\",\"C2\",\"X2\",\"0x1=\",\"0.00\"",
               "\"\",\"\",\"\",\"( 部位計 )\",\"\",\"12.50\"", "\"本体\",\"1F\",\"G1\",\"Y1\",\"5.20+0.40\",\"7.26\"",
               "\"\",\"\",\"\",\"( 部位計 )\",\"\",\"7.26\"", "\"\",\"\",\"\",\"( 階計 )\",\"\",\"19.76\""}},
      {23, 0, {"\"\",\"\",\"\",\"( 部位計 )\",\"\",\"3.00\"", "\"\",\"\",\"\",\"( 階計 )\",\"\",\"3.00\"", "\"\",\"\",\"\",\"( 合計 )\",\"\",\"22.76\""}},
      {22, 1, {"\"本体\",\"1F\",\"G2\",\"450\",\"900\",\"3\"", "\"\",\"\",\"\",\"\",\"( 計 )\",\"5\"", "\"本体\",\"2F\",\"G1\",\"300\",\"700\",\"5\"",
               "\"\",\"\",\"\",\"\",\"( 計 )\",\"5\"", "\"\",\"\",\"\",\"\",\"( 合計 )\",\"10\""}},
      {22, 1, {"\"\",\"\",\"\",\"\",\"( 合計 )\",\"11\""}},
      {20, 0, {"\"本体\",\"2F\",\"G1\",\"700\",\"5\"", "\"\",\"\",\"\",\"( 計 )\",\"5\"", "\"\",\"\",\"\",\"( 合計 )\",\"10\""}},
      {21, 0, {"\"区分\",\"階\",\"記号\",\"通り名\",\"梁巾\",\"梁成\",\"個数\"", "\"本体\",\"1F\",\"G1\",\"X1\",\"300\",\"700\",\"2\"",
               "\"本体\",\"2F\",\"G2\",\"Y\"\"1\",\"450\",\"900\",\"3\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const auto path = dir / "lines.csv";
    // All cases write to the same path, so a failed write must end the test before expectLines
    // reads the previous case's file.
    ASSERT_EQ(csv::writeCsvReport(db, names, c.option, {.divisionTotal = c.divisionTotal}, path).kind, csv::CsvOutcome::Kind::Written);
    tests::csv::expectLines(path, c.lines);
  }
}

// No rows: nothing written, the old file kept; a failing query fails the report naming it.
TEST_F(BeamItemsCsv, EmptyOrFailingLeavesTheOldFile) {
  // Each statement is rolled back after its case, so the order is free. The helper also expects
  // old.csv to be the only file in dir, so SetUp must leave none there.
  tests::csv::expectOldFileKept(db, names, dir, {
      {"DELETE FROM 高所", 23, csv::CsvOutcome::Kind::Nothing, ""},
      {"DROP TABLE かんざし筋計算", 19, csv::CsvOutcome::Kind::Failed, "「SRCかんざし筋計算書」を作成できませんでした。\n"},
      {"DROP TABLE 鉄筋架台集計", 22, csv::CsvOutcome::Kind::Failed, "「鉄筋架台集計表」を作成できませんでした。\n"},
  });
}

}  // namespace beam_items_test
