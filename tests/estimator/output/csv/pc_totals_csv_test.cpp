// ＰＣ集計表 as CSV: a mark's materials side by side, the storey subtotals and the element's total
// closed by "** 計 **", the total's bar weights the subtotals' added up; in-place members left out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/output/csv/csv_export.h"
#include "tests/estimator/output/csv/csv_checks.h"
#include "platform/text/cp932.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace pc_totals_test {

namespace csv = estimator::output::csv;

using tests::csv::bytesOf;

// One row of 計算 for add(). The defaults make a PC row of element 6 on storey 2 with 1 of concrete
// A, so a test names only what differs, in the order declared here.
struct CalcRow {
  int element = 6, floor = 2;
  // 1 concrete, 2 formwork, 3 bars, 4 gas pressure welds. It picks the columns add() fills and
  // must stay within 1 to 4, because it indexes kQuantity, whose entry 0 is no column.
  int kind = 1;
  std::string material = "A";
  int diameter = 0;
  const char* quantity = "1";
  int pc = 1;
};

class PcTotalsCsv : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    // The same two elements go into names, which the writer takes as an argument, and into the
    // table 部位名称.
    names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 1}});
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (6, 'C', '柱', 1, 0), (7, 'G', '大梁', 2, 1)");
    floor(1, "1F");
    floor(2, "2F");
    floor(3, "3F");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
    // Weights per metre, one for each bar size the tests add: 10 m of D13 gives 9.95 kg.
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 13, 0.995), ('1', 22, 3.04)");
    db.exec("DELETE FROM 計算情報");
    db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 0, 1)");
  }
  void add(const CalcRow& r) {
    using platform::db::val;
    static const char* const kQuantity[] = {"", "コンクリート数量", "型枠数量", "鉄筋数量", "ガス圧数量"};
    // Bars and welds share 材種コード, so kinds 3 and 4 both end in the last branch.
    const char* key = r.kind == 1 ? "コンクリート強度" : r.kind == 2 ? "型枠種別" : "材種コード";
    // Column names can't be bound as parameters, so the two that depend on the kind are spliced in
    // from the fixed literals above. A weld row gets the sizes 19 and 22 whatever its diameter,
    // which the report shows as D19-D22.
    db.exec(std::string("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, コンクリート識別, ") + key +
                ", 鉄筋タイプ, 鉄筋径, ガス圧径小, ガス圧径大, " + kQuantity[r.kind] +
                ", 躯体区分コード, PC区分コード, 通り倍数, プルーフＳＥＱ, 資料拾い) VALUES (?, ?, ?, 0, '1', ?, 0, ?, 0, ?, ?, ?, ?, 1, ?, 2, '0001', 0)",
            {val(++serial_), val(r.element), val(r.floor), val(r.kind), val(r.material), val(r.diameter), val(r.kind == 4 ? 19 : 0),
             val(r.kind == 4 ? 22 : 0), val(platform::numeric::Currency::parse(r.quantity)), val(r.pc)});
  }
};

TEST_F(PcTotalsCsv, MarksSubtotalsAndTheTotal) {
  // Storey 2 holds one mark with two bar sizes, so its materials take two lines, with concrete and
  // weld on the first. As the only mark there, its figures come back unchanged in the 2F subtotal.
  add({.floor = 2, .kind = 1, .quantity = "2"});
  add({.floor = 2, .kind = 3, .material = "1", .diameter = 13, .quantity = "10"});
  add({.floor = 2, .kind = 3, .material = "1", .diameter = 22, .quantity = "5"});
  add({.floor = 2, .kind = 4, .material = "1", .diameter = 22, .quantity = "3"});
  // A second storey makes the element's total differ from a subtotal: 9.95 + 15.20 + 19.90 = 45.05
  // kg.
  add({.floor = 3, .kind = 3, .material = "1", .diameter = 13, .quantity = "20"});
  add({.floor = 3, .kind = 1, .quantity = "99", .pc = 0});  // in place: not a PC member
  const auto path = dir / "out.csv";
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, 18, {}, path);
  ASSERT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
  tests::csv::expectGolden(path, "pc_totals.csv");
  // 10 m × 0.995, 5 m × 3.04, 20 m × 0.995 in kg; a zero quantity an empty field
  const std::vector<const char*> lines{
      "\"2F\",\"C1\",\"2\",\"(Fc24)\",\"2.00\",\" \",\" \",\"(SD295)\",\"D13\",\"10.00\",\"9.95\",\"圧接\",\" \",\"D19-D22\",\"3.0\"",
      "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\"(SD295)\",\"D22\",\"5.00\",\"15.20\",\" \",\" \",\" \",\" \"",
      "\" \",\"** 2F階計 **\",\"2\",\"(Fc24)\",\"2.00\",\" \",\" \",\"(SD295)\",\"D13\",\"10.00\",\"9.95\",\"圧接\",\" \",\"D19-D22\",\"3.0\"",
      "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\"(SD295)\",\"D22\",\"5.00\",\"15.20\",\" \",\" \",\" \",\" \"",
      "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\"** 計 **\",\" \",\"25.15\",\" \",\" \",\" \",\" \""};
  tests::csv::expectLines(path, lines);
  // The file is CP932, so the text searched for is converted first. The 4 is the 2 of each storey
  // added up.
  EXPECT_NE(bytesOf(path).find(platform::text::utf8ToCp932("\" \",\"** 合計 **\",\"4\"")), std::string::npos);
  EXPECT_NE(bytesOf(path).find(platform::text::utf8ToCp932("\"** 計 **\",\" \",\"45.05\"")), std::string::npos);
  // No other figure in the file contains 99, so finding it anywhere would mean the in-place row
  // was counted.
  EXPECT_EQ(bytesOf(path).find("99"), std::string::npos);
}

TEST_F(PcTotalsCsv, NoPcRowsWritesNothing) {
  add({.floor = 3, .kind = 1, .quantity = "99", .pc = 0});
  const auto path = dir / "old.csv";
  std::ofstream(path, std::ios::binary) << "old";
  EXPECT_EQ(csv::writeCsvReport(db, names, 18, {}, path).kind, csv::CsvOutcome::Kind::Nothing);
  // Dropped only after the empty run, which needs the table to be readable. The same old file has
  // to survive both outcomes.
  db.exec("DROP TABLE 計算");
  const csv::CsvOutcome o = csv::writeCsvReport(db, names, 18, {}, path);
  EXPECT_EQ(o.kind, csv::CsvOutcome::Kind::Failed);
  EXPECT_EQ(o.message.rfind("「ＰＣ集計表」を作成できませんでした。", 0), 0u) << o.message;
  EXPECT_EQ(bytesOf(path), "old");
}

}  // namespace pc_totals_test
