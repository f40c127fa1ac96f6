// 計算書, 計算書(ｺｰﾄﾞ付き) and 階記号別集計表 byte for byte from one project (two divisions, RC and PC rows, storeys
// F, B1, 1F and 2F; columns, girders and a slab), and the lines a reader of the file relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/output/csv/csv_export.h"
#include "platform/text/cp932.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace {

namespace csv = estimator::output::csv;
using platform::db::Value;
using platform::db::val;

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Value money(const char* v) { return val(platform::numeric::Currency::parse(v)); }

class CalcSheetCsv : public tests::reports::ReportProject {
 protected:
  using Columns = std::vector<std::pair<std::string, Value>>;
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{6, "C", "柱", 1, 0}, {8, "G", "大　梁", 2, 1}, {9, "S", "スラブ", 3, 1}});
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (6, 'C', '柱', 1, 0), (8, 'G', '大　梁', 2, 1), "
            "(9, 'S', 'スラブ', 3, 1)");
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    for (const char* t : {"物件概要３コンクリート", "物件概要３型枠", "物件概要３鉄筋", "物件概要３ワイヤー"}) db.exec(std::string("DELETE FROM ") + t);
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24'), ('B', 'Fc\"27')");
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称) VALUES ('K', '普通')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295'), ('2', 'SD345')");
    db.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード, 変更名称) VALUES ('1', 'φ6-150')");
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 22, 3.04), ('2', 10, 0.56)");
    if (db.query("SELECT 1 FROM 計算情報").empty()) db.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    floor(1, "F");
    floor(2, "B1");
    floor(3, "1F");
    floor(4, "2F");
    db.exec("BEGIN");
    // C1 on 1F: the column of the formulas, with its bars, joints and an ID
    item = {{"部位コード", val(6)}, {"階コード", val(3)}, {"記号", val("C1")}, {"プルーフＳＥＱ", val("1")}, {"通り名称", val("X1")},
            {"通り連数", val(1)}, {"通り倍数", val(4)}};
    row(1, {{"コンクリート強度", val("A")}, {"コンクリート高さ", money("0.6")}, {"コンクリート巾", money("0.6")}, {"コンクリート長さ", money("3.2")},
            {"コンクリート個所", val(1)}, {"コンクリート倍数", val(4)}, {"コンクリート数量", money("4.608")}});
    row(2, {{"型枠種別", val("K")}, {"型枠巾", money("2.4")}, {"型枠長さ", money("3.2")}, {"型枠個所", val(1)}, {"型枠倍数", val(4)},
            {"型枠数量", money("30.72")}, {"ＩＤコード", val(0)}});
    row(3, {{"鉄筋名称", val("主筋")}, {"材種コード", val("1")}, {"鉄筋タイプ", val(0)}, {"鉄筋径", val(22)}, {"鉄筋合計長さ", money("7.025")},
            {"鉄筋本数", money("8")}, {"鉄筋個所", val(1)}, {"鉄筋倍数", val(4)}, {"鉄筋数量", money("224.8")}, {"鉄筋長さ", money("5.2")},
            {"定着長さ左", money("0.4")}, {"定着長さ右", money("0.425")}, {"継手長さ", money("0.5")}, {"継手箇所", val(2)}, {"ＩＤコード", val(101)}});
    row(4, {{"ガス圧径小", val(22)}, {"ガス圧径大", val(22)}, {"ガス圧本数１", money("8")}, {"ガス圧本数２", money("1")}, {"ガス圧個所", val(1)},
            {"ガス圧倍数", val(4)}, {"ガス圧数量", money("32")}});
    row(3, {{"鉄筋名称", val("帯筋ＨＯＯＰ\"外周\"")}, {"材種コード", val("2")}, {"鉄筋タイプ", val(0)}, {"鉄筋径", val(10)},
            {"鉄筋合計長さ", money("2.2")}, {"鉄筋本数", money("16.5")}, {"鉄筋個所", val(1)}, {"鉄筋倍数", val(4)}, {"鉄筋数量", money("145.2")},
            {"鉄筋長さ", money("2.2")}});
    // a mechanical joint whose formula is longer than the printed column
    row(7, {{"機械式材種コード", val("1")}, {"機械式鉄筋タイプ", val(0)}, {"機械式径小", val(22)}, {"機械式径大", val(25)},
            {"機械式本数１", money("2.5")}, {"機械式本数２", money("1.5")}, {"機械式個所", money("123.25")}, {"機械式倍数", val(10000)},
            {"機械式数量", money("12")}});
    // C1 again on another line of 1F: a mark row of its own, or one row with both counts
    item = {{"部位コード", val(6)}, {"階コード", val(3)}, {"記号", val("C1")}, {"プルーフＳＥＱ", val("6")}, {"通り名称", val("X3通りの長い名前")},
            {"通り連数", val(1)}, {"通り倍数", val(2)}};
    row(1, {{"コンクリート強度", val("A")}, {"コンクリート高さ", money("0.6")}, {"コンクリート巾", money("0.6")}, {"コンクリート長さ", money("3.2")},
            {"コンクリート個所", val(1)}, {"コンクリート倍数", val(2)}, {"コンクリート数量", money("2.304")}});
    // C2 on 2F: precast, so the sheet names each line's class
    item = {{"部位コード", val(6)}, {"階コード", val(4)}, {"記号", val("C2")}, {"プルーフＳＥＱ", val("2")}, {"通り名称", val("X2")},
            {"通り連数", val(1)}, {"通り倍数", val(1)}, {"PC区分コード", val(1)}, {"PC区分コードサブ", val(2)}};
    row(1, {{"コンクリート強度", val("B")}, {"コンクリート高さ", money("0.5")}, {"コンクリート巾", money("0.5")}, {"コンクリート長さ", money("3")},
            {"コンクリート個所", val(1)}, {"コンクリート倍数", val(1)}, {"コンクリート数量", money("0.75")}});
    // G1 on 2F: a girder of two runs, a wire mesh row before its bar (it goes last)
    item = {{"部位コード", val(8)}, {"階コード", val(4)}, {"記号", val("G1")}, {"プルーフＳＥＱ", val("3")}, {"通り名称", val("X1")},
            {"通り連数", val(2)}, {"通り倍数", val(1)}, {"資料拾い", val(0)}};
    row(1, {{"コンクリート強度", val("A")}, {"コンクリート高さ", money("0.4")}, {"コンクリート巾", money("0.7")}, {"コンクリート長さ", money("6")},
            {"コンクリート個所", val(1)}, {"コンクリート倍数", val(1)}, {"コンクリート数量", money("1.68")}});
    row(6, {{"ワイヤーコード", val("1")}, {"ワイヤー本数１", money("0.125")}, {"ワイヤー本数２", money("6")}, {"ワイヤー個所", val(1)},
            {"ワイヤー倍数", val(1)}, {"ワイヤー数量", money("0.75")}});
    row(3, {{"鉄筋名称", val("上端筋")}, {"材種コード", val("1")}, {"鉄筋タイプ", val(0)}, {"鉄筋径", val(22)}, {"鉄筋合計長さ", money("6.5")},
            {"鉄筋本数", money("4")}, {"鉄筋個所", val(1)}, {"鉄筋倍数", val(1)}, {"鉄筋数量", money("26")}, {"鉄筋長さ", money("6.5")}});
    // G2: the end line of a girder, its counts without units
    item = {{"部位コード", val(8)}, {"階コード", val(4)}, {"記号", val("G2")}, {"記号印刷", val("1")}, {"プルーフＳＥＱ", val("4")},
            {"通り名称", val("柱より")}, {"通り連数", val(1)}, {"通り倍数", val(-3)}};
    row(2, {{"型枠種別", val("K")}, {"型枠巾", money("0.7")}, {"型枠長さ", money("0.4")}, {"型枠個所", val(2)}, {"型枠倍数", val(1)},
            {"型枠数量", money("0.56")}});
    // S1 on 2F of the second division: a slab with a part counted in brackets
    item = {{"部位コード", val(9)}, {"階コード", val(4)}, {"記号", val("S1")}, {"プルーフＳＥＱ", val("5")}, {"通り名称", val("Y1")},
            {"通り連数", val(0)}, {"通り倍数", val(1)}, {"躯体区分コード", val(2)}};
    row(1, {{"コンクリート強度", val("A")}, {"コンクリート高さ", money("0.15")}, {"コンクリート巾", money("6")}, {"コンクリート長さ", money("8")},
            {"コンクリート個所", val(1)}, {"コンクリート倍数", val(1)}, {"コンクリート数量", money("7.2")}});
    row(1, {{"コンクリート強度", val("A")}, {"コンクリート識別", val(1)}, {"コンクリート高さ", money("0.15")}, {"コンクリート巾", money("0.4")},
            {"コンクリート長さ", money("8")}, {"コンクリート個所", val(1)}, {"コンクリート倍数", val(1)}, {"コンクリート数量", money("0.06")}});
    row(2, {{"型枠種別", val("K")}, {"型枠巾", money("6")}, {"型枠長さ", money("8")}, {"型枠個所", val(1)}, {"型枠倍数", val(1)},
            {"型枠数量", money("48")}});
    db.exec("COMMIT");
  }

  // A result row of the take-off item in `item`.
  void row(int kind, Columns more) {
    Columns c{{"連番", val(++serial_)}, {"部位コード", val(6)}, {"躯体区分コード", val(1)}, {"PC区分コード", val(0)}, {"PC区分コードサブ", val(0)},
              {"部材コード", val(kind)}};
    for (const auto& source : {item, more})
      for (const auto& m : source) {
        auto same = std::find_if(c.begin(), c.end(), [&](const auto& x) { return x.first == m.first; });
        if (same != c.end())
          same->second = m.second;
        else
          c.push_back(m);
      }
    insert("計算", c);
  }
  Columns item;
};

struct GoldenCase {
  int option;
  csv::CsvOptions options;
  const char* file;
};

class CalcSheetCsvGolden : public CalcSheetCsv, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(CalcSheetCsvGolden, File) {
  const GoldenCase& c = GetParam();
  const auto path = dir / "out.csv";
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, c.option, c.options, path);
  ASSERT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
  const std::filesystem::path golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/estimator/output/csv/golden" / c.file;
  if (std::getenv("VUDADI_UPDATE_GOLDEN")) std::filesystem::copy_file(path, golden, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(bytesOf(path), bytesOf(golden)) << "compare " << path << " with " << golden;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, CalcSheetCsvGolden,
    ::testing::Values(GoldenCase{11, {.workRate = 1, .calcId = 1}, "calc_sheet.csv"},
                      GoldenCase{11, {.rebarFormula = 1, .workRate = 1, .workRate2 = 1, .byDivision = 1}, "calc_sheet_basis.csv"},
                      GoldenCase{16, {.workRate = 1, .calcId = 1}, "calc_sheet_coded.csv"},
                      GoldenCase{10, {}, "floor_symbol.csv"},
                      GoldenCase{10, {.sameMarkTotal = 1, .divisionTotal = 1}, "floor_symbol_same_mark.csv"}),
    [](const auto& info) { return std::string(info.param.file).substr(0, std::string(info.param.file).find('.')); });

// The lines, and what the file keeps whole where the printed sheet cuts or pads.
TEST_F(CalcSheetCsv, LinesReadersRelyOn) {
  struct Case {
    const char* what;
    int option;
    csv::CsvOptions options;
    const char* text;
  };
  const std::vector<Case> cases{
      // two divisions: the division before the grid line
      {"girder runs", 11, {}, "\"区分=1 通り名=X1 2連 1台\""},
      {"column multiplier", 11, {}, "\"区分=1 通り名=X1    4台\""},
      {"end line", 16, {}, "\"区分=1 通り名=柱より 1   -1  \""},
      {"column formula", 11, {}, "\"0.6x0.6x3.2x1x4=\",\"4.61 \""},
      {"basis", 11, {.rebarFormula = 1}, "\"224.80\",\"5.20+0.40+0.425+1.00\""},
      {"mechanical cut", 11, {}, "\"2.5x1.5x123.25x10000\""},
      {"mechanical whole", 16, {}, "\"2.5x1.5x123.25x10000=\""},
      {"id on line 1", 11, {.calcId = 1}, "\"\",\"101\",\"\",\"(Fc24)\""},
      {"class apart", 11, {}, "\"\",\"\",\"PC\",\"0.5x0.5x3.0x1x1=\""},
      {"bracketed", 11, {}, "\"          (0.15x0.4x1x1=\",\"0.06)\""},
      {"ratio", 11, {.workRate = 1}, "\"       (型枠㎡/ｺﾝm3):\",\"6.67\""},
      {"quote doubled", 16, {}, "\"帯筋ＨＯＯＰ\"\"外周\"\"\""},
      {"coded gas", 16, {}, "\"圧接\",\"\",\"圧接\",\"\",\"D22-D22\""},
  };
  const auto path = dir / "out.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(csv::writeCsvReport(db, names, c.option, c.options, path).kind, csv::CsvOutcome::Kind::Written);
    const std::string file = platform::text::cp932ToUtf8(bytesOf(path));
    EXPECT_NE(file.find(c.text), std::string::npos) << file;
  }
}

// A take-off line's mark is the element's letters without their blanks, one blank, then the mark,
// in both sheets.
TEST_F(CalcSheetCsv, MarkTakesTrimmedLetters) {
  const auto path = dir / "out.csv";
  for (const auto& [letters, mark] : std::vector<std::pair<std::string, std::string>>{{"C ", "C C1"}, {" C", "C C1"}, {"C", "C C1"}, {"CW", "CW C1"}})
    for (const int option : {11, 16}) {
      names.assign({{6, letters, "柱", 1, 0}, {8, "G", "大　梁", 2, 1}, {9, "S", "スラブ", 3, 1}});
      ASSERT_EQ(csv::writeCsvReport(db, names, option, {}, path).kind, csv::CsvOutcome::Kind::Written);
      const std::string file = platform::text::cp932ToUtf8(bytesOf(path));
      EXPECT_NE(file.find("\"1F\",\"" + mark + "\",\"\",\"区分=1 通り名=X1"), std::string::npos) << "[" << letters << "] " << option << "\n" << file;
    }
}

// A block's first material line only where the row names a material: an unnamed first code starts
// no "()" line; a wire count shows a third decimal only when its thousandths, halves to the even
// neighbour, are not a multiple of ten.
TEST_F(CalcSheetCsv, MaterialLinesAndWireDecimals) {
  db.exec("BEGIN");
  item = {{"部位コード", val(6)}, {"階コード", val(3)}, {"記号", val("C9")}, {"プルーフＳＥＱ", val("9")}, {"通り名称", val("X9")},
          {"通り連数", val(1)}, {"通り倍数", val(1)}};
  row(1, {{"コンクリート高さ", money("0.3")}, {"コンクリート巾", money("0.3")}, {"コンクリート長さ", money("3")}, {"コンクリート個所", val(1)},
          {"コンクリート倍数", val(1)}, {"コンクリート数量", money("0.27")}});
  row(7, {{"機械式材種コード", val("")}, {"機械式鉄筋タイプ", val(0)}, {"機械式径小", val(22)}, {"機械式径大", val(22)},
          {"機械式本数１", money("1")}, {"機械式本数２", money("1")}, {"機械式個所", val(1)}, {"機械式倍数", val(1)}, {"機械式数量", money("1")}});
  for (const auto& [count, second] : std::vector<std::pair<const char*, int>>{{"0.0105", 7}, {"0.0205", 6}, {"0.0125", 8}, {"0.0135", 9}, {"0.02", 5}})
    row(6, {{"ワイヤーコード", val("1")}, {"ワイヤー本数１", money(count)}, {"ワイヤー本数２", money(std::to_string(second).c_str())},
            {"ワイヤー個所", val(1)}, {"ワイヤー倍数", val(1)}, {"ワイヤー数量", money("1")}});
  db.exec("COMMIT");
  const auto path = dir / "out.csv";
  ASSERT_EQ(csv::writeCsvReport(db, names, 11, {}, path).kind, csv::CsvOutcome::Kind::Written);
  const std::string file = platform::text::cp932ToUtf8(bytesOf(path));
  const std::size_t block = file.find("通り名=X9");
  ASSERT_NE(block, std::string::npos) << file;
  const std::string lines = file.substr(block);
  EXPECT_EQ(lines.find("\"()\""), std::string::npos) << lines;
  // the block's first content line holds the concrete formula and the joint side by side
  EXPECT_NE(lines.find("\"0.3x0.3x3.0x1x1=\""), std::string::npos) << lines;
  const std::size_t first = lines.find('\n') + 1;
  const std::string line1 = lines.substr(first, lines.find('\n', first) - first);
  EXPECT_NE(line1.find("0.3x0.3x3.0x1x1="), std::string::npos) << line1;
  EXPECT_NE(line1.find("機械式"), std::string::npos) << line1;
  // the coded sheet writes the same wire formulas
  ASSERT_EQ(csv::writeCsvReport(db, names, 16, {}, dir / "coded.csv").kind, csv::CsvOutcome::Kind::Written);
  const std::string coded = platform::text::cp932ToUtf8(bytesOf(dir / "coded.csv"));
  for (const char* formula : {"\"0.01x7x1x1=\"", "\"0.02x6x1x1=\"", "\"0.013x8x1x1=\"", "\"0.014x9x1x1=\"", "\"0.02x5x1x1=\""}) {
    EXPECT_NE(lines.find(formula), std::string::npos) << formula << "\n" << lines;
    EXPECT_NE(coded.find(formula), std::string::npos) << formula << "\n" << coded;
  }
}

// A welded joint whose material has no name: its label is left blank, as wide as a named one.
TEST_F(CalcSheetCsv, AnUnnamedWeldedJointMaterialIsBlank) {
  db.exec("BEGIN");
  item = {{"部位コード", val(6)}, {"階コード", val(3)}, {"記号", val("C9")}, {"プルーフＳＥＱ", val("9")}, {"通り名称", val("X9")},
          {"通り連数", val(1)}, {"通り倍数", val(1)}};
  row(9, {{"溶接継手材種コード", val("7")}, {"溶接継手鉄筋タイプ", val(0)}, {"溶接継手径小", val(22)}, {"溶接継手径大", val(22)},
          {"溶接継手本数１", money("1")}, {"溶接継手本数２", money("1")}, {"溶接継手個所", val(1)}, {"溶接継手倍数", val(1)},
          {"溶接継手数量", money("1")}});
  db.exec("COMMIT");
  const auto path = dir / "out.csv";
  ASSERT_EQ(csv::writeCsvReport(db, names, 10, {}, path).kind, csv::CsvOutcome::Kind::Written);
  const std::string file = platform::text::cp932ToUtf8(bytesOf(path));
  const std::size_t caption = file.find("溶接継手(か所)");
  ASSERT_NE(caption, std::string::npos) << file;
  EXPECT_EQ(file.find("\"()"), std::string::npos) << file;
  EXPECT_NE(file.find(",\"            \""), std::string::npos) << file;
}

// A missing diameter or bar type counts as 0: it prints as 0 and shares the column of a stored 0.
TEST_F(CalcSheetCsv, AMissingSizeCountsAsZero) {
  db.exec("BEGIN");
  item = {{"部位コード", val(6)}, {"階コード", val(3)}, {"記号", val("C9")}, {"プルーフＳＥＱ", val("9")}, {"通り名称", val("X9")},
          {"通り連数", val(1)}, {"通り倍数", val(1)}};
  row(4, {{"ガス圧径小", Value{}}, {"ガス圧径大", val(19)}, {"ガス圧数量", money("3")}});
  for (const Value& small : {Value{}, val(0)})
    row(7, {{"機械式材種コード", val("1")}, {"機械式鉄筋タイプ", val(0)}, {"機械式径小", small}, {"機械式径大", val(29)},
            {"機械式数量", money("2")}});
  db.exec("COMMIT");
  const auto path = dir / "out.csv";
  ASSERT_EQ(csv::writeCsvReport(db, names, 10, {}, path).kind, csv::CsvOutcome::Kind::Written);
  const std::string file = platform::text::cp932ToUtf8(bytesOf(path));
  EXPECT_NE(file.find("\"D0-D19\""), std::string::npos) << file;
  EXPECT_EQ(file.find("\"D-D"), std::string::npos) << file;
  // one column of the two joints, holding both
  EXPECT_NE(file.find("\"D0-D29\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"4.0\""), std::string::npos) << file;
}

// An empty sheet writes nothing and keeps the old file; a failing query fails naming the report.
TEST_F(CalcSheetCsv, NothingOrAFailureLeavesTheOldFile) {
  const auto path = dir / "old.csv";
  std::ofstream(path, std::ios::binary) << "old";
  struct Case {
    const char* sql;
    int option;
    csv::CsvOutcome::Kind kind;
    std::string message;
  };
  const std::vector<Case> cases{
      {"DELETE FROM 計算", 11, csv::CsvOutcome::Kind::Nothing, ""},
      {"DROP TABLE 物件単重", 11, csv::CsvOutcome::Kind::Failed, "「計算書」を作成できませんでした。\n"},
      {"DROP TABLE 階基準", 16, csv::CsvOutcome::Kind::Failed, "「計算書(ｺｰﾄﾞ付き)」を作成できませんでした。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    // undone after, on either engine (a failed statement spoils the server's transaction to its end)
    auto undo = db.begin(platform::db::TxMode::Immediate);
    db.exec(c.sql);
    const csv::CsvOutcome o = csv::writeCsvReport(db, names, c.option, {.workRate = 1}, path);
    undo.rollback();
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.message.substr(0, c.message.size()), c.message);
    EXPECT_EQ(bytesOf(path), "old");
  }
}

}  // namespace
