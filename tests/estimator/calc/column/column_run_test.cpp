// The column step over a whole take-off: one line followed by hand into 計算 row by row, the
// run's rules (header rows, counts, switches, kinds, numbering), its failures, and the same
// rows from the same input however the input was inserted.
#include <gtest/gtest.h>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/shell/run/steps.h"
#include "tests/estimator/calc/column/column_fixture.h"

namespace {

using platform::numeric::Currency;
using tests::Fields;
using Lines = std::vector<std::string>;

constexpr const char* kRowColumns =
    "SELECT 連番, 部位コード, 階コード, 垂直水平指示, 記号, プルーフＳＥＱ, 通り名称, 通り連数, 通り倍数, 部材コード, コンクリート識別, "
    "コンクリート強度, コンクリート高さ, コンクリート巾, コンクリート長さ, コンクリート個所, コンクリート倍数, コンクリート数量, 型枠識別, "
    "型枠種別, 型枠巾, 型枠長さ, 型枠個所, 型枠倍数, 型枠数量, 鉄筋名称, 資料拾い, 拾い用紙番号, 記号印刷, 集計元部位コード, ＩＤコード, "
    "躯体区分コード, PC区分コード, PC区分コードサブ, 階コード元 FROM 計算 ORDER BY 連番";

// F (1.5 m), 1 (3.5 m) and 2 (3.0 m), 600 × 800, two columns; 基礎高 500 on the lowest
// storey; a high-place part of 1.5 m on storey 2.
TEST(ColumnRun, AHandComputedLineRowByRow) {
  tests::ColumnProject project;
  for (int st = 1; st <= 3; ++st) project.addIndex(st, "C1");
  project.addLine("X1");
  project.addRow("C1", "F", "1", {{"基礎高", std::string(" 500")}});
  project.addRow("C1", "2", "", {{"高所分高さ", std::string(" 1500")}});
  project.run();
  // Per storey: concrete W × L × H × 2 (H = 1.5 − 0.5, 3.5, 3.0), then formwork 2.8 × H × 2.
  EXPECT_EQ(project.dump(kRowColumns),
            (Lines{"1|6|1|0|'C1'|'   1'|'X1Y1'|1|2|1|0|'A'|0.6|0.8|1|1|2|0.96|0|NULL|0|0|0|0|0|NULL|101|2|' '|6|NULL|1|0|0|1",
                   "2|6|1|0|'C1'|'   1'|'X1Y1'|1|2|2|0|NULL|0|0|0|0|0|0|0|'1'|1|2.8|1|2|5.6|NULL|101|2|' '|6|NULL|1|0|0|1",
                   "3|6|2|0|'C1'|'   1'|'X1Y1'|1|2|1|0|'A'|0.6|0.8|3.5|1|2|3.36|0|NULL|0|0|0|0|0|NULL|102|2|' '|6|NULL|1|0|0|2",
                   "4|6|2|0|'C1'|'   1'|'X1Y1'|1|2|2|0|NULL|0|0|0|0|0|0|0|'1'|3.5|2.8|1|2|19.6|NULL|102|2|' '|6|NULL|1|0|0|2",
                   "5|6|3|0|'C1'|'   1'|'X1Y1'|1|2|1|0|'A'|0.6|0.8|3|1|2|2.88|0|NULL|0|0|0|0|0|NULL|103|2|' '|6|NULL|1|0|0|3",
                   "6|6|3|0|'C1'|'   1'|'X1Y1'|1|2|2|0|NULL|0|0|0|0|0|0|0|'1'|3|2.8|1|2|16.8|NULL|103|2|' '|6|NULL|1|0|0|3"}));
  EXPECT_EQ(project.dump("SELECT 連番, 部位コード, 階コード, 記号, 通り名, 数量, 躯体区分コード, 計算式 FROM 高所"),
            (Lines{"1|6|3|'C1'|'X1Y1'|8.4|1|'1.50*2.80*2'"}));
  // 床計算 2: each storey's section (2 × 0.6 × 0.8) under the slab of the floor above.
  EXPECT_EQ(project.dump("SELECT 派生コード, 階コード, 記号, 断面積, 躯体区分コード, PC区分コード FROM 派生 ORDER BY rowid"),
            (Lines{"0|2|'FS1'|0.96|1|0", "0|3|'S1'|0.96|1|0", "0|4|'S2'|0.96|1|0"}));
  EXPECT_TRUE(project.dump("SELECT * FROM グラウト").empty());
  EXPECT_TRUE(project.prompt.shown.empty());
}

TEST(ColumnRun, HeaderRowsCountsAndNumbering) {
  tests::ColumnProject project;
  project.addIndex(3, "C1");
  project.conn().exec("INSERT INTO 計算 (連番, 部材コード) VALUES (41, 1)");
  project.addRow("C1", "2", "");              // before the first header: not calculated
  project.addLine("X1", "ab");                // a count that is not a number counts 1
  project.addLine("X2", " 0");                // a line without rows, and a count 0
  project.addRow("C1", "2", "");
  project.addLine("X3", "  ");
  project.addRow("C1", "2", "", {{"集計階", std::string("4")}});
  project.run();
  EXPECT_EQ(project.dump("SELECT 連番, 階コード, 通り名称, 通り倍数, プルーフＳＥＱ, 資料拾い, 階コード元 FROM 計算 WHERE 連番 > 41 ORDER BY 連番"),
            (Lines{"42|3|'X2Y1'|1|'   3'|103|3", "43|3|'X2Y1'|1|'   3'|103|3", "44|5|'X3Y1'|1|'   5'|103|3",
                   "45|5|'X3Y1'|1|'   5'|103|3"}));
}

// The take-off is read a piece at a time: a line whose header ends one piece and whose rows
// begin the next, and lines within a piece, give the same rows, their counts from their headers.
TEST(ColumnRun, LinesAcrossTheTakeoffsPiecesGiveTheSameRows) {
  tests::ColumnProject project;
  for (int st = 1; st <= 3; ++st) project.addIndex(st, "C1");
  const std::size_t piece =
      estimator::calc::common::takeoffPieceRows(project.conn().query("SELECT * FROM 柱拾い LIMIT 0").columns().size());
  // Rows before the first header (not calculated), then three rows a line: a header is the
  // first piece's last row.
  for (std::size_t k = 0; k < 3 + (piece - 1) % 3; ++k) project.addRow("C1", "2", "");
  constexpr int kLines = 400;
  for (int line = 0; line < kLines; ++line) {
    project.addLine("X" + std::to_string(line), line % 2 ? " 3" : " 2");
    project.addRow("C1", "F", "1");
    project.addRow("C1", "2", "");
  }
  project.run();
  const auto rows = project.dump("SELECT 通り名称, 通り倍数, 階コード, コンクリート数量, 型枠数量 FROM 計算 ORDER BY 連番");
  ASSERT_EQ(rows.size() % kLines, 0u);
  const std::size_t perLine = rows.size() / kLines;
  ASSERT_GT(perLine, 0u);
  for (int line = 0; line < kLines; ++line)
    for (std::size_t k = 0; k < perLine; ++k) {
      std::string expected = rows[(line % 2) * perLine + k];
      const std::string name = "'X" + std::to_string(line % 2) + "Y1'";
      expected.replace(0, name.size(), "'X" + std::to_string(line) + "Y1'");
      EXPECT_EQ(rows[line * perLine + k], expected) << "line " << line;
    }
  EXPECT_EQ(project.dump("SELECT count(*) FROM 計算 WHERE 通り倍数 NOT IN (2, 3)"), (Lines{"0"}));
}

TEST(ColumnRun, SwitchesAndKinds) {
  tests::ColumnProject project;
  project.conn().exec("UPDATE 物件概要２ SET 型枠計測 = 0");
  project.addIndex(3, "S1", {{"柱種別コード", std::int64_t{5}}});
  project.addIndex(3, "H1", {{"柱種別コード", std::int64_t{3}}});
  project.addLine("X1");
  project.addRow("S1", "2", "", {{"高所分高さ", std::string(" 1000")}});
  project.addLine("X2");
  project.addRow("H1", "2", "", {{"高所分高さ", std::string(" 1000")}, {"パネルゾーン高さ", std::string("  900")}});
  project.run();
  // The steel column: no rows but its deduction; the half-precast column: concrete in both
  // phases, one high-place row, one deduction.
  EXPECT_EQ(project.dump("SELECT 記号, 部材コード, コンクリート長さ, PC区分コード, PC区分コードサブ FROM 計算 ORDER BY 連番"),
            (Lines{"'H1'|1|2.1|1|3", "'H1'|1|0.9|0|1"}));
  EXPECT_EQ(project.dump("SELECT 記号, 数量 FROM 高所"), (Lines{"'H1'|5.6"}));
  EXPECT_EQ(project.dump("SELECT 記号, 個所 FROM グラウト"), (Lines{"'H1'|2"}));
  EXPECT_EQ(project.dump("SELECT 階コード, 記号, 断面積 FROM 派生 ORDER BY rowid"), (Lines{"4|'S2'|0.96", "4|'S2'|0.96"}));
}

TEST(ColumnRun, AKindOutsideOneToFiveFailsTheStepAndLeavesNothing) {
  tests::ColumnProject project;
  project.addIndex(2, "C1");
  project.addIndex(3, "C1", {{"柱種別コード", std::int64_t{7}}});
  project.addLine("X1");
  project.addRow("C1", "1", "2");
  try {
    project.run();
    ADD_FAILURE() << "the step passed";
  } catch (const estimator::calc::column::ColumnError& e) {
    EXPECT_NE(std::string(e.what()).find("記号 C1  階コード 3"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(project.dump("SELECT * FROM 計算").empty());
  EXPECT_TRUE(project.dump("SELECT * FROM 派生").empty());
}

TEST(ColumnRun, AnEmptyTakeoffWritesNothing) {
  tests::ColumnProject project;
  project.addIndex(3, "C1");
  project.addTakeoff({{"Ｔ", std::string("*")}, {"記号", std::string("*comment")}});
  project.run();
  EXPECT_TRUE(project.dump("SELECT * FROM 計算").empty());
  EXPECT_TRUE(project.dump("SELECT * FROM 柱計算ワーク").empty());
}

TEST(ColumnRun, RegisteredWithTheRun) {
  estimator::shell::run::StepRegistry steps;
  estimator::calc::registerCalculationSteps(steps);
  EXPECT_TRUE(steps.has(estimator::shell::run::StepId::Hashira_Keisan));
  EXPECT_TRUE(steps.has(estimator::shell::run::StepId::KaiKousei_Sakusei));
}

// Several lines with marks that change, a circular, a precast and a steel column, a mark in
// another case than the list's, slab marks on the take-off; written in the given order or in
// reverse (each row keeps its キー).
std::vector<Lines> runMixedProject(bool reversed) {
  tests::ColumnProject project;
  project.conn().exec("UPDATE 物件概要２ SET 鉄筋計測 = 1");
  std::vector<std::pair<int, std::pair<std::string, Fields>>> index;
  const Fields hoops{{"フープ一般タイプ", std::string("D")}, {"フープ一般材種", std::string("2")}, {"フープ一般径", std::int64_t{10}},
                     {"フープ一般ピッチ", std::int64_t{100}}, {"フープ一般溶接", std::int64_t{1}}, {"フープ仕口タイプ", std::string("A")},
                     {"フープ仕口材種", std::string("2")}, {"フープ仕口径", std::int64_t{10}}, {"フープ仕口ピッチ", std::int64_t{150}},
                     {"ダイヤタイプ", std::string("A")}, {"ダイヤ材種", std::string("2")}, {"ダイヤ径", std::int64_t{10}},
                     {"ダイヤピッチ", std::int64_t{300}}};
  // Main bars that change in number and diameter up the line, with the stock lengths they are
  // jointed by.
  project.conn().exec("DELETE FROM 物件概要６");
  project.conn().exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 6.0)");
  for (int st = 1; st <= 5; ++st) {
    Fields c1 = hoops;
    c1.insert(c1.end(), {{"主筋１材種", std::string("2")}, {"主筋１径", std::int64_t{st < 4 ? 25 : 22}},
                         {"主筋１本数", std::int64_t{st == 3 ? 4 : 8}}, {"主筋２材種", std::string("2")},
                         {"主筋２径", std::int64_t{19}}, {"主筋２本数", std::int64_t{st % 2 ? 2 : 4}}});
    index.push_back({st, {"C1", c1}});
    index.push_back({st, {"C2", {{"形状コード", std::string("R")}, {"断面長辺", Currency::parse("0.6")}}}});
    index.push_back({st, {"PC1", {{"柱種別コード", std::int64_t{st % 2 ? 2 : 3}}, {"主筋１材種", std::string("2")},
                                  {"主筋１径", std::int64_t{22}}, {"主筋１本数", std::int64_t{12}}}}});
    index.push_back({st, {"S1", {{"柱種別コード", std::int64_t{5}}}}});
  }
  if (reversed) std::reverse(index.begin(), index.end());
  for (const auto& [st, mark] : index) project.addIndex(st, mark.first, mark.second);
  project.addLine("X1");
  project.addRow("C1", "F", "2", {{"基礎高", std::string(" 400")}, {"型枠Ｙ①", std::string("2")}});
  project.addRow("c2", "3", "4", {{"床記号", std::string("SX")}, {"高所分高さ", std::string(" 2000")}});
  project.addLine("X2", " 3", {{"間柱", std::string("P")}});
  project.addRow("PC1", "1", "4", {{"パネルゾーン高さ", std::string("  800")}, {"高所分高さ", std::string("  500")}});
  project.addLine("X3", " 1", {{"間柱", std::string("M")}});
  project.addRow("S1", "2", "3");
  project.addRow("C1", "4", "", {{"梁成記号寸法", std::string("700")}});
  project.writeTakeoff(reversed);
  project.run();
  std::vector<Lines> dumps;
  for (const char* table : {"計算 ORDER BY 連番", "高所 ORDER BY 連番", "グラウト ORDER BY 連番", "派生 ORDER BY rowid", "柱計算ワーク ORDER BY キー"})
    dumps.push_back(project.dump(std::string("SELECT * FROM ") + table));
  return dumps;
}

TEST(ColumnRun, TheSameInputGivesTheSameRowsWhateverItsInsertOrder) {
  const auto first = runMixedProject(false);
  EXPECT_GT(first[0].size(), 20u);
  EXPECT_EQ(runMixedProject(false), first);
  EXPECT_EQ(runMixedProject(true), first);
}

}  // namespace

// A count or length of a take-off line that is not a number, or does not fit its field, stops
// the column step naming the field, the mark and the storey, and leaves no row: the count of
// 2147483648 wrapped to a negative total before.
struct RefusedField {
  const char* name;
  bool header;  // the T line's field, else the storey row's
  const char* field;
  const char* value;
  const char* message;
};
class ColumnRefusedField : public testing::TestWithParam<RefusedField> {};

TEST_P(ColumnRefusedField, FailsTheStepNamingFieldMarkAndStorey) {
  const auto& c = GetParam();
  tests::ColumnProject project;
  project.addIndex(3, "C1");
  project.addLine("X1", c.header ? c.value : " 2");
  project.addRow("C1", "2", "", c.header ? Fields{} : Fields{{c.field, std::string(c.value)}});
  try {
    project.run();
    ADD_FAILURE() << "calculated";
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
  EXPECT_EQ(project.dump("SELECT 連番 FROM 計算"), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ColumnRefusedField,
    testing::Values(
        RefusedField{"count_overflow", true, "台数", "2147483648", "台数「2147483648」が範囲 0〜99 の外です（記号 X1  階コード 3）"},
        RefusedField{"count_1e15", true, "台数", "1e15", "台数「1e15」が範囲 0〜99 の外です（記号 X1  階コード 3）"},
        RefusedField{"count_negative", true, "台数", "-1", "台数「-1」が範囲 0〜99 の外です（記号 X1  階コード 3）"},
        RefusedField{"count_text", true, "台数", "ab", "台数「ab」が数値ではありません（記号 X1  階コード 3）"},
        RefusedField{"height_text", false, "階高", "3,5x0", "階高「3,5x0」が数値ではありません（記号 C1  階コード 3）"},
        RefusedField{"foundation_control", false, "基礎高", "\x01\x02", "基礎高「\x01\x02」が数値ではありません（記号 C1  階コード 3）"}),
    [](const auto& info) { return std::string(info.param.name); });
