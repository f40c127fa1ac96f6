// The wall-slit CSVs and the end formwork byte for byte from one project (two divisions, storeys
// F, B1, 1F, 2F): the slit columns by direction and wall thickness with their totals, the
// storey named where it changes, the end formwork's repeated values left blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/output/csv/csv_export.h"
#include "tests/estimator/output/csv/csv_checks.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace wall_slits_test {

namespace csv = estimator::output::csv;

using tests::csv::bytesOf;

class WallSlitsCsv : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{5, "BW", "地下 壁", 1, 0}, {6, "C", "柱", 2, 0}, {7, "G", "大　梁", 3, 1}, {11, "W", "壁", 4, 0}});
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    db.exec("DELETE FROM 物件概要３型枠");
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称) VALUES ('1', '普通\"型枠'), ('2', '打放し')");
    db.exec("DELETE FROM 物件概要６");
    db.exec("INSERT INTO 物件概要６ (キー, 減分型枠接続) VALUES (1, 0.5)");
    floor(1, "F");
    floor(2, "B1");
    floor(3, "1F");
    floor(4, "2F");
    db.exec("UPDATE 階基準 SET 階垂直 = ' ', 階水平 = 'R' WHERE キー = 4");
    // division 1: vertical slits in walls of 150 (slits 20 and 25) and 200, horizontal in 150
    db.exec("INSERT INTO 壁スリット (ＮＯ, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, 垂直水平, 長さ, 個所, 壁厚, 記号印刷, スリット厚, ＩＤコード) VALUES "
            "(1, 1, 11, 3, '1', 'X1', 0, 2.5, 3, '150', '0', 20, 11), (2, 1, 11, 3, '2', 'X2', 0, 3, 1, '150', '0', 25, 0), "
            "(3, 1, 11, 4, '1', 'Y1', 0, 1.2, 2, '200', '1', 20, NULL), (4, 1, 5, 2, '1', 'Y2', 1, 4, 1, '150', '0', 20, 14), "
            "(5, 1, 11, 4, '3', 'X3', 0, 2, 2, '150', '0', 20, 15), (6, 2, 11, 3, '1', 'X1', 1, 6, 1, '180', '0', 30, 16)");
    db.exec("INSERT INTO 小口型枠 (連番, 躯体区分コード, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 記号, 通り名称, 超面積, 個所, 倍数, 合計面積) VALUES "
            "(1, 1, 6, 3, 7, '1', '1', 'X1', 0.6, 2, 1, 1.2), (2, 1, 6, 3, 7, '1', '2', 'X2', 0.7, 1, 2, 1.4), "
            "(3, 1, 6, 3, 7, '2', '3', 'X3', 0.55, 1, 1, 0.55), (4, 1, 6, 3, 11, '1', '1', 'Y1', 1.005, 1, 1, 1.005), "
            "(5, 1, 6, 4, 7, '1', '1', 'Y2', 0.8, 1, 1, 0.8), (6, 1, 7, 4, 6, '2', '1', 'X1', 0.9, 2, 1, 1.8), "
            "(7, 2, 6, 3, 7, '1', '1', 'X1', 0.6, 1, 1, 0.6)");
  }
};

struct GoldenCase {
  int option;
  const char* file;
};

class WallSlitsGolden : public WallSlitsCsv, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(WallSlitsGolden, File) {
  const GoldenCase c = GetParam();
  const auto path = dir / "out.csv";
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, c.option, {}, path);
  ASSERT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
  tests::csv::expectGolden(path, c.file);
}

INSTANTIATE_TEST_SUITE_P(Reports, WallSlitsGolden,
                         ::testing::Values(GoldenCase{5, "end_formwork.csv"}, GoldenCase{6, "wall_slit_sheet.csv"},
                                           GoldenCase{7, "wall_slit_total.csv"}),
                         [](const auto& info) { return tests::csv::goldenName(info); });

// The lines the golden files hold, kept here so a regenerated file cannot lose them.
TEST_F(WallSlitsCsv, LinesThatMatter) {
  struct Case {
    int option;
    std::vector<const char*> lines;  // consecutive lines, UTF-8
  };
  const std::vector<Case> cases{
      {7, {"\"区分:本体\"", "\"\",\"垂直\",\"\",\"\",\"水平\"", "\"階＼壁厚\",\"150\",\"\",\"200\",\"150\"", "\"階＼スリット厚\",\"20\",\"25\",\"20\",\"20\"",
           "\"B1\",\" \",\" \",\" \",\"4.00\"", "\"1F\",\"7.50\",\"3.00\",\" \",\" \"", "\"R\",\"4.00\",\" \",\"2.40\",\" \"", "",
           "\"小　計\",\"11.50\",\"3.00\",\"2.40\",\"4.00\"", "\"中　計\",\"\",\"14.50\",\"2.40\",\"4.00\"", "\"合　計\",\"\",\"\",\"16.90\",\"4.00\""}},
      // horizontal slits only: the horizontal total under the last column, no vertical one
      {7, {"\"区分:別棟\"", "\"\",\"水平\"", "\"階＼壁厚\",\"180\"", "\"階＼スリット厚\",\"30\"", "\"1F\",\"6.00\"", "", "\"小　計\",\"6.00\"",
           "\"中　計\",\"6.00\"", "\"合　計\",\"6.00\""}},
      {6, {"\"本体\",\"B1\",\"BW 1\",\"Y2\",\"水平\",\"4.00\",\"1\",\"4.00\",\"150\",\"20\",\"14\"",
           "\"本体\",\"1F\",\"W 1\",\"X1\",\"垂直\",\"2.50\",\"3\",\"7.50\",\"150\",\"20\",\"11\"",
           "\"本体\",\"\",\"W 2\",\"X2\",\"垂直\",\"3.00\",\"1\",\"3.00\",\"150\",\"25\",\"\"",
           "\"本体\",\"R\",\"1\",\"Y1\",\"垂直\",\"1.20\",\"2\",\"2.40\",\"200\",\"20\",\"\""}},
      // another division on the same storey code names it again
      {6, {"\"本体\",\"\",\"W 3\",\"X3\",\"垂直\",\"2.00\",\"2\",\"4.00\",\"150\",\"20\",\"15\"",
           "\"別棟\",\"1F\",\"W 1\",\"X1\",\"水平\",\"6.00\",\"1\",\"6.00\",\"180\",\"30\",\"16\""}},
      {5, {"\"区分:本体\"", "\"柱\"", "\"階\",\"接続部位\",\"型枠種別\",\"記号\",\"通り名\",\"0.5㎡超面積\",\"個所\",\"倍数\",\"面積(㎡)\"",
           "\"1F\",\"*G\",\"普通\"\"型枠\",\"G1\",\"X1\",\"0.60\",\"2\",\"1\",\"1.20\"", "\" \",\" \",\" \",\"G2\",\"X2\",\"0.70\",\"1\",\"2\",\"1.40\"",
           "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\"(計)\",\"2.60\"", "\" \",\" \",\"打放し\",\"G3\",\"X3\",\"0.55\",\"1\",\"1\",\"0.55\"",
           "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\"(計)\",\"0.55\"", "\" \",\"*W\",\"普通\"\"型枠\",\"W1\",\"Y1\",\"1.01\",\"1\",\"1\",\"1.01\""}},
      // a new receiving element after an empty line, its name without blanks, the storey again
      {5, {"", "\"区分:本体\"", "\"大梁\"", "\"階\",\"接続部位\",\"型枠種別\",\"記号\",\"通り名\",\"0.5㎡超面積\",\"個所\",\"倍数\",\"面積(㎡)\"",
           "\"R\",\"*C\",\"打放し\",\"C1\",\"X1\",\"0.90\",\"2\",\"1\",\"1.80\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const auto path = dir / "lines.csv";
    ASSERT_EQ(csv::writeCsvReport(db, names, c.option, {}, path).kind, csv::CsvOutcome::Kind::Written);
    tests::csv::expectLines(path, c.lines);
  }
}

// Vertical slits only: the vertical total stands under the last column, no horizontal total of
// 0 written over it.
TEST_F(WallSlitsCsv, VerticalSlitsOnlyKeepTheirTotal) {
  db.exec("DELETE FROM 壁スリット WHERE 垂直水平 = 1");
  const auto path = dir / "vertical.csv";
  ASSERT_EQ(csv::writeCsvReport(db, names, 7, {}, path).kind, csv::CsvOutcome::Kind::Written);
  tests::csv::expectLines(path, {"\"小　計\",\"11.50\",\"3.00\",\"2.40\"", "\"中　計\",\"\",\"14.50\",\"2.40\"",
                                 "\"合　計\",\"\",\"\",\"16.90\""});
}

// The totals' division line with two divisions selected: a division without a name at all
// (Null) gets an empty line, one named with an empty text "区分:".
TEST_F(WallSlitsCsv, TotalsDivisionLineOfAnUnnamedDivision) {
  struct Case {
    const char* name;  // SQL for 躯体区分名称 of division 2
    const char* line;
  };
  for (const Case& c : {Case{"NULL", "\"\""}, Case{"''", "\"区分:\""}}) {
    SCOPED_TRACE(c.name);
    db.exec(std::string("UPDATE 物件概要３躯体区分 SET 躯体区分名称 = ") + c.name + " WHERE 躯体区分コード = 2");
    const auto path = dir / "unnamed.csv";
    ASSERT_EQ(csv::writeCsvReport(db, names, 7, {}, path).kind, csv::CsvOutcome::Kind::Written);
    tests::csv::expectLines(path, {"\"合　計\",\"\",\"\",\"16.90\",\"4.00\"", c.line, "\"\",\"水平\""});
  }
}

// An element's letters stored with trailing blanks (as an older project's may be) are named
// without them, in the connected element and in the mark alike.
TEST_F(WallSlitsCsv, EndFormworkLettersWithoutBlanks) {
  names.assign({{5, "BW", "地下 壁", 1, 0}, {6, "C ", "柱", 2, 0}, {7, "G", "大　梁", 3, 1}, {11, "W", "壁", 4, 0}});
  const auto path = dir / "letters.csv";
  ASSERT_EQ(csv::writeCsvReport(db, names, 5, {}, path).kind, csv::CsvOutcome::Kind::Written);
  tests::csv::expectLines(path, {"\"大梁\"", "\"階\",\"接続部位\",\"型枠種別\",\"記号\",\"通り名\",\"0.5㎡超面積\",\"個所\",\"倍数\",\"面積(㎡)\"",
                                 "\"R\",\"*C\",\"打放し\",\"C1\",\"X1\",\"0.90\",\"2\",\"1\",\"1.80\""});
}

// The division line of an end-formwork block with two divisions selected: a name of blanks is a
// name, headed "区分:" alone as the other reports head it; an empty or missing name leaves it empty.
TEST_F(WallSlitsCsv, EndFormworkDivisionLineOfAnUnnamedDivision) {
  struct Case {
    const char* name;  // SQL for 躯体区分名称 of division 2
    const char* line;
  };
  for (const Case& c : {Case{"'   '", "\"区分:\""}, Case{"''", "\"\""}, Case{"NULL", "\"\""}, Case{"'別棟'", "\"区分:別棟\""}}) {
    SCOPED_TRACE(c.name);
    db.exec(std::string("UPDATE 物件概要３躯体区分 SET 躯体区分名称 = ") + c.name + " WHERE 躯体区分コード = 2");
    const auto path = dir / "unnamed.csv";
    ASSERT_EQ(csv::writeCsvReport(db, names, 5, {}, path).kind, csv::CsvOutcome::Kind::Written);
    tests::csv::expectLines(path, {"\" \",\" \",\" \",\" \",\" \",\" \",\" \",\"(計)\",\"1.80\"", "", c.line, "\"柱\""});
  }
}

// With the grand total chosen, the end formwork under "総合計" keeps a block for each division
// the rows come from, element by element in each (as the divisions' own blocks), so a group and
// its "(計)" never add up rows of two divisions.
TEST_F(WallSlitsCsv, EndFormworkGrandTotalKeepsTheDivisionsApart) {
  csv::CsvOptions options;
  options.divisionTotal = 1;
  const auto path = dir / "grand.csv";
  ASSERT_EQ(csv::writeCsvReport(db, names, 5, options, path).kind, csv::CsvOutcome::Kind::Written);
  std::vector<std::string> lines;
  std::istringstream in(platform::text::cp932ToUtf8(bytesOf(path)));
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
  std::vector<std::string> blocks;  // each block's division and element lines
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].rfind("\"区分:", 0) == 0) blocks.push_back(lines[i] + " " + lines[i + 1]);
  EXPECT_EQ(blocks, (std::vector<std::string>{"\"区分:本体\" \"柱\"", "\"区分:本体\" \"大梁\"", "\"区分:別棟\" \"柱\"",
                                              "\"区分:総合計\" \"柱\"", "\"区分:総合計\" \"大梁\"", "\"区分:総合計\" \"柱\""}));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
            (std::vector<std::string>{"\"区分:総合計\"", "\"柱\"", "\"階\",\"接続部位\",\"型枠種別\",\"記号\",\"通り名\",\"0.5㎡超面積\",\"個所\",\"倍数\",\"面積(㎡)\"",
                                      "\"1F\",\"*G\",\"普通\"\"型枠\",\"G1\",\"X1\",\"0.60\",\"1\",\"1\",\"0.60\"",
                                      "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\"(計)\",\"0.60\""}))
      << platform::text::cp932ToUtf8(bytesOf(path));
}

// No rows: nothing written, the old file kept; a failing query fails the report naming it.
TEST_F(WallSlitsCsv, EmptyOrFailingLeavesTheOldFile) {
  tests::csv::expectOldFileKept(db, names, dir, {
      {"DELETE FROM 壁スリット", 7, csv::CsvOutcome::Kind::Nothing, ""},
      {"DELETE FROM 小口型枠", 5, csv::CsvOutcome::Kind::Nothing, ""},
      {"DROP TABLE 壁スリット", 6, csv::CsvOutcome::Kind::Failed, "「壁スリット計算書」を作成できませんでした。\n"},
      {"DROP TABLE 階基準", 7, csv::CsvOutcome::Kind::Failed, "「壁スリット集計表」を作成できませんでした。\n"},
      {"DROP TABLE 小口型枠", 5, csv::CsvOutcome::Kind::Failed, "「小口型枠集計表」を作成できませんでした。\n"},
  });
}

}  // namespace wall_slits_test
