// The anchor-plate CSVs byte for byte from one project (two divisions, RC and PC plates, storeys
// F, B1, 1F, 2F): the storey subtotals, a kind's "(合計)" table after two sizes, the RC, PC and
// both-together tables of a division, and the sheet's storey on the first line of its run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/output/csv/csv_export.h"
#include "tests/estimator/output/csv/csv_checks.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace anchor_plates_test {

namespace csv = estimator::output::csv;

using tests::csv::bytesOf;

class AnchorPlatesCsv : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{3, "FG", "基礎大梁", 1, 1}, {6, "C", "柱", 2, 0}, {7, "G", "大梁", 3, 1}});
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    db.exec("DELETE FROM 物件概要３鉄筋");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295'), ('2', NULL)");
    floor(1, "F");
    floor(2, "B1");
    floor(3, "1F");
    floor(4, "2F");
    // division 1: D13 and D16 of one grade in RC, D13 in PC; division 2: RC on 1F only, no named grade
    total(3, 1, 0, "4", 13);
    total(6, 2, 0, "2", 13);
    total(7, 3, 1, "3", 13);
    total(6, 4, 1, "1", 16);
    total(7, 2, 0, "5", 16);
    total(6, 3, 1, "2", 13, 1);
    total(7, 3, 1, "6", 13, 0, 2, "2");
    sheet(1, 6, 3, 0, "1", 4, 2, 0, 1);
    sheet(2, 6, 3, 1, "2", 2, 1, 0, 1);
    sheet(3, 7, 3, 1, "1", 3, 2, 1, 1);
    sheet(4, 7, 4, 2, "2", 1, 1, 0, 1);
    sheet(5, 6, 3, 0, "1", 2, 3, 0, 2);
  }
  void total(int element, int storey, int ground, const char* count, int diameter, int pc = 0, int division = 1, const char* grade = "1") {
    using platform::db::val;
    db.exec("INSERT INTO 定着プレート部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, 鉄筋タイプ, 材種コード, 鉄筋径, 数量, "
            "躯体区分コード, PC区分コード) VALUES (?, ?, 3, ?, ?, 0, ?, ?, ?, ?, ?)",
            {val(element), val(storey), val(++serial_), val(ground), val(grade), val(diameter), val(platform::numeric::Currency::parse(count)),
             val(division), val(pc)});
  }
  void sheet(int serial, int element, int storey, int vh, const char* mark, int places, int times, int pc, int division) {
    using platform::db::val;
    db.exec("INSERT INTO 定着プレート計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 通り名称, 部材コード, 鉄筋タイプ, 材種コード, 鉄筋径, 個所, 倍数, "
            "合計個数, 躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, ?, 'X1-Y1', 3, 0, '1', 22, ?, ?, ?, ?, ?)",
            {val(serial), val(element), val(storey), val(vh), val(mark), val(places), val(times), val(places * times), val(division), val(pc)});
  }
};

struct GoldenCase {
  int option;
  int divisionTotal;
  const char* file;
};

class AnchorPlatesGolden : public AnchorPlatesCsv, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(AnchorPlatesGolden, File) {
  const GoldenCase c = GetParam();
  const auto path = dir / "out.csv";
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, c.option, {.divisionTotal = c.divisionTotal}, path);
  ASSERT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
  tests::csv::expectGolden(path, c.file);
}

INSTANTIATE_TEST_SUITE_P(Reports, AnchorPlatesGolden,
                         ::testing::Values(GoldenCase{8, 0, "anchor_plate_sheet.csv"}, GoldenCase{9, 0, "anchor_plate_total.csv"},
                                           GoldenCase{9, 1, "anchor_plate_total_grand.csv"}),
                         [](const auto& info) { return tests::csv::goldenName(info); });

// The lines the golden files hold, kept here so a regenerated file cannot lose them.
TEST_F(AnchorPlatesCsv, LinesThatMatter) {
  struct Case {
    int option;
    std::vector<const char*> lines;  // consecutive lines, UTF-8
  };
  const std::vector<Case> cases{
      // F, B1, Ｂ階計 of B1 alone, 地下計 of both, the storeys above ground, 地上計, 合計
      {9, {"\"区分:本体\"", "\"分類:RC\"", "\"(SD295) D13\"", "\"階\",\"基礎大梁\",\"基礎小梁\",\"柱\",\"大梁\",\"小梁\",\"合計\"",
           "\" F\",\"4\",\" \",\" \",\" \",\" \",\"4\"", "\"B1\",\" \",\" \",\"2\",\" \",\" \",\"2\"", "\"Ｂ階計\",\" \",\" \",\"2\",\" \",\" \",\"2\"",
           "\"地下計\",\"4\",\" \",\"2\",\" \",\" \",\"6\"", "\"1F\",\" \",\" \",\" \",\"3\",\" \",\"3\"", "\"地上計\",\" \",\" \",\" \",\"3\",\" \",\"3\"",
           "\"合計\",\"4\",\" \",\"2\",\"3\",\" \",\"9\"", ""}},
      // the kind's sum over both sizes, every storey either has
      {9, {"\"(合計)\"", "\"階\",\"基礎大梁\",\"基礎小梁\",\"柱\",\"大梁\",\"小梁\",\"合計\"", "\" F\",\"4\",\" \",\" \",\" \",\" \",\"4\"",
           "\"B1\",\" \",\" \",\"2\",\"5\",\" \",\"7\""}},
      {9, {"\"分類:PC\"", "\"(SD295) D13\""}},
      {9, {"\"区分:別棟\"", "\"分類:RC\"", "\" D13\""}},
      // the storey on the first line of its run only; PC sums left out
      {8, {"\"区分\",\"分類\",\"階\",\"部位記号\",\"通り名\",\"材種\",\"径\",\"個数\",\"倍数\",\"数量\"",
           "\"本体\",\"RC\",\"1F\",\"C1\",\"X1-Y1\",\"(SD295)\",\"D22\",\"4\",\"2\",\"8\"",
           "\"本体\",\"RC\",\"\",\"C2\",\"X1-Y1\",\"(SD295)\",\"D22\",\"2\",\"1\",\"2\""}},
      // a direction other than 0 and 1 names no storey; a storey code repeated across divisions stays empty
      {8, {"\"本体\",\"RC\",\"**\",\"G2\",\"X1-Y1\",\"(SD295)\",\"D22\",\"1\",\"1\",\"1\"",
           "\"本体\",\"PC\",\"1F\",\"G1\",\"X1-Y1\",\"(SD295)\",\"D22\",\"3\",\"2\",\"6\"",
           "\"別棟\",\"RC\",\"\",\"C1\",\"X1-Y1\",\"(SD295)\",\"D22\",\"2\",\"3\",\"6\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const auto path = dir / "lines.csv";
    ASSERT_EQ(csv::writeCsvReport(db, names, c.option, {}, path).kind, csv::CsvOutcome::Kind::Written);
    tests::csv::expectLines(path, c.lines);
  }
  const auto path = dir / "lines.csv";
  ASSERT_EQ(csv::writeCsvReport(db, names, 8, {}, path).kind, csv::CsvOutcome::Kind::Written);
  EXPECT_EQ(bytesOf(path).find(platform::text::utf8ToCp932("\"合計\"")), std::string::npos) << "a PC sum row was listed";
}

// No rows: nothing written, the old file kept; a failing query fails the report naming it.
TEST_F(AnchorPlatesCsv, EmptyOrFailingLeavesTheOldFile) {
  tests::csv::expectOldFileKept(db, names, dir, {
      {"DELETE FROM 定着プレート部位階別集計", 9, csv::CsvOutcome::Kind::Nothing, ""},
      {"DELETE FROM 定着プレート計算 WHERE PC区分コード <> 9", 8, csv::CsvOutcome::Kind::Nothing, ""},
      {"DROP TABLE 定着プレート部位階別集計", 9, csv::CsvOutcome::Kind::Failed, "「定着プレート集計表」を作成できませんでした。\n"},
      {"DROP TABLE 定着プレート計算", 8, csv::CsvOutcome::Kind::Failed, "「定着プレート計算書」を作成できませんでした。\n"},
  });
}

}  // namespace anchor_plates_test
