// The side-item lists byte for byte from one project (two divisions, storeys F, B1, 1F, 2F):
// the storey an item counts under, the relay joints' wall shown again, names from the tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/output/csv/csv_export.h"
#include "tests/estimator/output/csv/csv_checks.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace extra_items_test {

namespace csv = estimator::output::csv;

using tests::csv::bytesOf;

class ExtraItemsCsv : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{1, "F", "基礎", 1, 0}, {5, "C", "柱", 2, 0}, {7, "G", "大梁", 3, 0}, {9, "S", "スラブ", 4, 1}, {11, "W", "壁", 5, 0}});
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    db.exec("DELETE FROM 物件概要３鉄筋");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295'), ('2', 'SD345')");
    floor(1, "F");
    floor(2, "B1");
    floor(3, "1F");
    floor(4, "2F");
    // girder and column on storey 3, a column of a division without a name
    db.exec("INSERT INTO グラウト (連番, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, Ｘ寸法, Ｙ寸法, 面積, 個所, ＩＤコード) VALUES "
            "(1, 1, 7, 3, '1', 'X1', 0.6, 0.45, 0.27, 2, 101), (2, 1, 5, 3, '2', 'Y1', 0.6, 0.6, 0.36, 1, 102), "
            "(3, 1, 7, 1, '3', '㎡', 1.25, 3, 3.755, 4, NULL), (4, 5, 5, 4, '1', NULL, NULL, NULL, NULL, NULL, 103)");
    db.exec("INSERT INTO 止め型枠 (連番, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, Ｘ寸法, Ｙ寸法, 周長, 小口長さ, 個所, ＩＤコード) VALUES "
            "(1, 1, 9, 1, '1', 'X1-X2', 3000, 4000, 14, 2.8, 1, 201), (2, 2, 9, 4, '2', 'Y1', 2500, 2500, 10.005, 2, 2, 202)");
    db.exec("INSERT INTO ＰＣ柱内定着筋明細 (連番, 躯体区分コード, 柱階コード, 柱記号, 材種コード, 鉄筋径, 鉄筋長さ, 鉄筋本数, 鉄筋数量ｍ, 梁記号, 梁通り名, "
            "梁ＩＤコード) VALUES (1, 1, 3, 'C1', '2', 25, 1234.5, 4, 4938, 'G1', 'X1', 301), (2, 999, 0, 'C2', '9', 22, 800, 2, 1.6, 'G2', 'Y\"2', 302)");
    // one wall: horizontal bars first, then horizontal bars, a fitting, vertical bars without one
    db.exec("INSERT INTO リレージョイント (連番, グループ連番, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, 縦主筋径, 縦主筋本数, 横主筋径, 横主筋本数, "
            "壁巾, 壁高, 接続部位上, 接続部位下, 接続部位左, 接続部位右, リレージョイント上, リレージョイント左, リレージョイント右, 建具記号, 建具寸法Ｗ, "
            "建具寸法Ｈ, 建具寸法Ａ, 建具寸法Ｂ, 建具接続部位上, 建具接続部位下, 建具接続部位左, 建具接続部位右, ＩＤコード) VALUES "
            "(1, 1, 1, 11, 3, '1', 'X1', 0, 0, 13, 20, 0, 3.2, 'G', 'FG', 'C', 'C', 4, 2, 2, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 401), "
            "(2, 1, 1, 11, 3, '1', 'X1', 0, 0, 10, 8, 0, 3.2, 'G', 'FG', 'C', 'C', 0, 0, 0, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 401), "
            "(3, 1, 1, 11, 3, '1', 'X1', 0, 0, 0, 0, 0, 3.2, 'G', 'FG', 'C', 'C', 0, 0, 0, 'AW1', 1.8, 1.2, 0.5, 0.25, 'W', 'W', 'W', 'W', 401), "
            "(4, 1, 1, 11, 3, '1', 'X1', 16, 6, 0, 0, 0, 3.2, 'G', 'FG', 'C', 'C', 1, 0, 0, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 401), "
            "(5, 2, 2, 11, 4, '2', 'Y1', 13, 10, 13, 10, 0.15, 2.8, 'G', 'G', 'W', 'C', 3, 3, 3, NULL, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 402)");
  }
};

struct GoldenCase {
  int option;
  const char* file;
};

class ExtraItemsGolden : public ExtraItemsCsv, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ExtraItemsGolden, File) {
  const GoldenCase c = GetParam();
  const auto path = dir / "out.csv";
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, c.option, {}, path);
  ASSERT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
  tests::csv::expectGolden(path, c.file);
}

INSTANTIATE_TEST_SUITE_P(Reports, ExtraItemsGolden,
                         ::testing::Values(GoldenCase{24, "grout.csv"}, GoldenCase{25, "relay_joints.csv"},
                                           GoldenCase{26, "stop_formwork.csv"}, GoldenCase{27, "pc_column_anchors.csv"}),
                         [](const auto& info) { return tests::csv::goldenName(info); });

// The lines the golden files are checked against by eye, held here so a regenerated file cannot
// lose them: the storey an item counts under, the wall shown on the first and fourth rows only.
TEST_F(ExtraItemsCsv, LinesThatMatter) {
  struct Case {
    int option;
    const char* line;  // UTF-8 form of a line the file holds
  };
  const std::vector<Case> cases{
      {24, "\"本体\",\"B1\",\"G1\",\"0.6\",\"0.45\",\"0.27\",\"2\",\"X1\",\"101\""},   // girder on 3: entry 2
      {24, "\"本体\",\"1F\",\"C2\",\"0.6\",\"0.6\",\"0.36\",\"1\",\"Y1\",\"102\""},    // column on 3: entry 3
      {24, "\"本体\",\"F\",\"G3\",\"1.25\",\"3\",\"3.76\",\"4\",\"㎡\",\"\""},          // girder on 1: entry 1
      {24, "\"\",\"2F\",\"C1\",\"0\",\"0\",\"0.00\",\"0\",\"\",\"103\""},               // division without a row
      {26, "\"本体\",\"F\",\"S1\",\"3000\",\"4000\",\"14.00\",\"2.80\",\"1\",\"X1-X2\",\"201\""},
      {26, "\"別棟\",\"1F\",\"S2\",\"2500\",\"2500\",\"10.01\",\"2.00\",\"2\",\"Y1\",\"202\""},
      {27, "\"本体\",\"1F\",\"C1\",\"SD345\",\"25\",\"1234.50\",\"4\",\"4938.00\",\"G1\",\"X1\",\"301\""},
      {27, "\"全体\",\"\",\"C2\",\"\",\"22\",\"800.00\",\"2\",\"1.60\",\"G2\",\"Y\"\"2\",\"302\""},
      {25, "\"本体\",\"1F\",\"W1\",\"X1\",\"\",\"\",\"13\",\"20\",\"0\",\"3.2\",\"G\",\"FG\",\"C\",\"C\",\"4\",\"2\",\"2\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"401\""},
      {25, "\"\",\"\",\"\",\"\",\"\",\"\",\"10\",\"8\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""},
      {25, "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"AW1\",\"1.8\",\"1.2\",\"0.5\",\"0.25\",\"W\",\"W\",\"W\",\"W\",\"\""},
      {25, "\"\",\"\",\"\",\"\",\"16\",\"6\",\"\",\"\",\"0\",\"3.2\",\"G\",\"FG\",\"C\",\"C\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto path = dir / "lines.csv";
    ASSERT_EQ(csv::writeCsvReport(db, names, c.option, {}, path).kind, csv::CsvOutcome::Kind::Written);
    const std::string want = platform::text::utf8ToCp932(c.line) + "\r\n";
    EXPECT_NE(bytesOf(path).find(want), std::string::npos) << bytesOf(path);
  }
  // ㎡ in CP932 is 87 75
  ASSERT_EQ(csv::writeCsvReport(db, names, 24, {}, dir / "lines.csv").kind, csv::CsvOutcome::Kind::Written);
  EXPECT_NE(bytesOf(dir / "lines.csv").find("\"\x87\x75\""), std::string::npos);
}

// No rows: nothing written, the old file kept; a failing query fails the report naming it.
TEST_F(ExtraItemsCsv, EmptyOrFailingLeavesTheOldFile) {
  tests::csv::expectOldFileKept(db, names, dir, {
      {"DELETE FROM グラウト", 24, csv::CsvOutcome::Kind::Nothing, ""},
      {"DROP TABLE リレージョイント", 25, csv::CsvOutcome::Kind::Failed, "「リレージョイント」を作成できませんでした。\n"},
      {"DROP TABLE 階基準", 26, csv::CsvOutcome::Kind::Failed, "「止め型枠」を作成できませんでした。\n"},
      {"DROP TABLE 物件概要３鉄筋", 27, csv::CsvOutcome::Kind::Failed, "「ＰＣ柱内定着筋」を作成できませんでした。\n"},
  });
}

}  // namespace extra_items_test
