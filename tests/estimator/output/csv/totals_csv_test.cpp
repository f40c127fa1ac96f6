// The element and storey totals CSVs byte for byte from one project (two divisions, RC and PC
// rows, storeys F, B1, 1F and 2F), the output path rules, and what a failing or empty run leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/output/csv/csv_export.h"
#include "estimator/output/csv/csv_file.h"
#include "platform/text/cp932.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace {

namespace csv = estimator::output::csv;
using tests::reports::TotalRow;

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TotalsCsv : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{1, "F", "基　礎", 1, 0}, {6, "C", "柱 ", 2, 0}, {9, "S", "スラブ", 3, 1}});
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (1, 'F', '基　礎', 1, 0), (6, 'C', '柱 ', 2, 0), "
            "(9, 'S', 'スラブ', 3, 1)");
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    db.exec("DELETE FROM 物件概要３コンクリート");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24'), ('B', '18\"N')");
    if (db.query("SELECT 1 FROM 計算情報").empty()) db.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    db.exec("UPDATE 計算情報 SET 定尺計算有無 = 1");
    floor(1, "F");
    floor(2, "B1");
    floor(3, "1F");
    floor(4, "2F");
    // the comparisons' floor areas and volumes
    db.exec("UPDATE 階基準 SET 面積 = 120 + キー, 階高 = 3500");
    db.exec("UPDATE 物件概要３躯体区分 SET 躯体区分面積 = 400, 躯体区分容積 = 1400");
    // the comparisons count only materials of the ratios
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別) SELECT '1' WHERE NOT EXISTS (SELECT 1 FROM 物件概要３型枠 WHERE 型枠種別 = '1')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード) SELECT '1' WHERE NOT EXISTS (SELECT 1 FROM 物件概要３鉄筋 WHERE 材種コード = '1')");
    for (const char* t : {"物件概要３コンクリート", "物件概要３型枠", "物件概要３鉄筋"}) db.exec(std::string("UPDATE ") + t + " SET 歩掛対象外 = 0");
    db.exec("BEGIN");
    // division 1: RC and PC; division 2: RC only
    const std::vector<TotalRow> rows{
        {.place = 1, .kind = 1, .concrete = "A", .quantity = "10", .ground = 0},
        {.place = 2, .kind = 1, .concrete = "B", .quantity = "5", .ground = 0},
        {.place = 3, .kind = 1, .concrete = "A", .quantity = "2.5"},
        {.place = 4, .kind = 2, .formwork = "1", .quantity = "40.25"},
        {.place = 3, .kind = 3, .steel = "1", .barType = 0, .diameter = 13, .quantity = "10", .loss = "3.5"},
        {.place = 4, .kind = 3, .steel = "1", .barType = 0, .diameter = 19, .quantity = "1.005", .loss = "3"},
        {.place = 3, .kind = 1, .concrete = "A", .quantity = "3", .pc = 1},
        {.place = 2, .kind = 1, .concrete = "A", .quantity = "7", .division = 2, .ground = 0},
    };
    for (TotalRow r : rows) {
      for (const char* table : {"部位階別集計", "部位階別集計定尺"}) partFloorRow(table, r);
      addFloorRow(r);
      addFloorRow(r, "階別集計定尺");
      // the element form: the storey becomes an element of the table
      r.place = r.place == 1 ? 1 : r.place == 2 ? 6 : 9;
      addPart(r);
      addPart(r, "部位別集計定尺");
    }
    db.exec("COMMIT");
  }
  std::filesystem::path out(const char* name) { return dir / name; }
  // The element-by-storey row of a storey total: on the element of its storey's place.
  void partFloorRow(const char* table, const TotalRow& r) {
    using platform::db::val;
    const int element = r.place == 1 ? 1 : r.place == 2 ? 6 : 9;
    db.exec(std::string("INSERT INTO ") + table +
                " (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, 数量, "
                "躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {val(element), val(r.place), val(r.kind), val(++serial_), val(r.ground), val(r.concrete), val(r.formwork),
             val(r.barType), val(r.steel), val(r.diameter), val(platform::numeric::Currency::parse(r.quantity)), val(r.division),
             val(r.pc)});
  }
};

struct GoldenCase {
  int option;
  int divisionTotal;
  const char* file;
};

class TotalsCsvGolden : public TotalsCsv, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(TotalsCsvGolden, File) {
  const GoldenCase c = GetParam();
  const auto path = out("out.csv");
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, c.option, {.divisionTotal = c.divisionTotal}, path);
  ASSERT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
  const std::filesystem::path golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/estimator/output/csv/golden" / c.file;
  if (std::getenv("VUDADI_UPDATE_GOLDEN")) std::filesystem::copy_file(path, golden, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(bytesOf(path), bytesOf(golden)) << "compare " << path << " with " << golden;
}

INSTANTIATE_TEST_SUITE_P(Reports, TotalsCsvGolden,
                         ::testing::Values(GoldenCase{0, 0, "part_total.csv"}, GoldenCase{2, 0, "floor_total.csv"},
                                           GoldenCase{0, 1, "part_total_grand.csv"}, GoldenCase{13, 1, "floor_total_stock.csv"},
                                           GoldenCase{4, 0, "part_floor_total.csv"}, GoldenCase{17, 0, "floor_part_total.csv"},
                                           GoldenCase{1, 0, "part_comparison.csv"}, GoldenCase{3, 1, "floor_comparison.csv"}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, std::string(info.param.file).find('.')); });

// 部位階別集計表: a kind's sum table adds the materials of one division and PC class only, as the
// printout does: the 合計 class's concrete (F 10, B1 5, 1F 5.5) without the PC class's 3 beside it,
// although the PC class ends with concrete and the 合計 class begins with it.
TEST_F(TotalsCsv, AKindTableStaysInItsDivisionAndClass) {
  const auto path = out("kinds.csv");
  ASSERT_EQ(csv::writeCsvReport(db, names, 4, {}, path).kind, csv::CsvOutcome::Kind::Written);
  std::istringstream lines(platform::text::cp932ToUtf8(bytesOf(path)));
  std::vector<std::string> headings, totals;  // each table's class and its 合計 line
  std::string line, heading;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("\"分類:", 0) == 0) heading = line;
    if (line == "\"(合計)\"") headings.push_back(heading);
    if (line.rfind("\"合計\",", 0) == 0 && headings.size() > totals.size()) totals.push_back(line);
  }
  ASSERT_EQ(headings, (std::vector<std::string>{"\"分類:RC\"", "\"分類:RC\"", "\"分類:合計\"", "\"分類:合計\""}));
  EXPECT_EQ(totals[2], "\"合計\",\"10.00\",\"5.00\",\"5.50\",\"20.50\"");
}

// A failing query fails the report naming it and its cause; a run with nothing to walk, or
// without the stock-length calculation, writes nothing: the old file stays either way.
TEST_F(TotalsCsv, AFailureLeavesTheOldFile) {
  const auto path = out("old.csv");
  std::ofstream(path, std::ios::binary) << "old";
  struct Case {
    const char* what;
    const char* sql;
    int option;
    csv::CsvOutcome::Kind kind;
    std::string message;
  };
  const std::vector<Case> cases{
      {"no storeys", "DROP TABLE 階基準", 2, csv::CsvOutcome::Kind::Failed, "「階別集計表」を作成できませんでした。\n"},
      {"no stock run", "UPDATE 計算情報 SET 定尺計算有無 = 0", 12, csv::CsvOutcome::Kind::Failed, "定尺計算を実行してください。"},
      {"no division", "UPDATE 物件概要３躯体区分 SET 選択区分 = 0", 0, csv::CsvOutcome::Kind::Nothing, ""},
      {"no CP932 form", "UPDATE 物件概要３躯体区分 SET 躯体区分名称 = '本体😀' WHERE 躯体区分コード = 1", 0, csv::CsvOutcome::Kind::Failed,
       "「部位別集計表」を作成できませんでした。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // undone after, on either engine (a failed statement spoils the server's transaction to its end)
    auto undo = db.begin(platform::db::TxMode::Immediate);
    db.exec(c.sql);
    const csv::CsvOutcome o = csv::writeCsvReport(db, names, c.option, {}, path);
    undo.rollback();
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.message.substr(0, c.message.size()), c.message);
    if (std::string_view(c.what) == "no CP932 form") {
      EXPECT_NE(o.message.find("1 行目"), std::string::npos) << o.message;
    }
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 1);
  }
}

TEST(CsvPath, Completion) {
  const std::filesystem::path data = "/data";
  struct Case {
    const char* typed;
    const char* path;
    const char* message;
  };
  const std::vector<Case> cases{
      {"abc", "/data/abc.csv", ""},
      {" /out/report.CSV ", "/out/report.CSV", ""},
      {"/out.old/report", "/out.old/report.csv", ""},
      // a name ending in a dot has an empty extension: the extension is added
      {"/out/report.", "/out/report..csv", ""},
      {"/out/report.txt", "", "ﾌｧｲﾙ /out/report.txt は正しくありません。"},
      {"  ", "", "ファイル名を入力してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const csv::CompletedPath p = csv::completeCsvPath(c.typed, data);
    EXPECT_EQ(p.path ? p.path->string() : "", c.path);
    EXPECT_EQ(p.message, c.message);
  }
}

TEST(CsvLine, QuotesAreDoubledInEveryField) {
  EXPECT_EQ(csv::csvLine({"a\"b", "", " ", "x,y"}), "\"a\"\"b\",\"\",\" \",\"x,y\"");
  EXPECT_EQ(csv::plainNumber(17.5), "17.5");
  EXPECT_EQ(csv::plainNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(csv::plainNumber(0), "0");
  EXPECT_EQ(csv::plainNumber(-1250), "-1250");
}

}  // namespace
