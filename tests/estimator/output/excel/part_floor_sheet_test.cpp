// 部位階別集計表 in the workbook read back: the storey and subtotal lines of a table, a page per
// table with its heading, the kind group's "(合計)", pages a heavy table runs on, rebar with three
// decimals, elements past fifteen, and the page limit found by the sizing pass alone.
#include <gtest/gtest.h>

#include "tests/estimator/output/excel/workbook_fixture.h"

namespace {

using namespace tests::workbook;

class PartFloorSheet : public Workbook {
 protected:
  void SetUp() override {
    Workbook::SetUp();
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('B', 'Fc27')");
    floor(1, "F");
    floor(2, "B1");
    floor(3, "1F");
    floor(4, "2F");
    state.settings.flags[10] = true;
  }
  // A row of 部位階別集計: element code, storey (1 F and 2 B1 below ground), kind and material.
  void add(int element, int storey, const char* quantity, const std::string& concrete = "A", int kind = 1,
           const std::string& table = "部位階別集計") {
    using platform::db::val;
    db.exec("INSERT INTO " + table +
                " (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 材種コード, 鉄筋タイプ, 鉄筋径, 数量, "
                "躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 0)",
            {val(element), val(storey), val(kind), val(++serial_), val(storey <= 2 ? 0 : 1),
             val(kind == 1 ? concrete : std::string()), val(kind == 3 ? std::string("1") : std::string()), val(kind == 3 ? 13 : 0),
             val(platform::numeric::Currency::parse(quantity))});
  }
  tests::XlsxReadBack written(const char* name) {
    const fs::path out = dir / name;
    const auto o = write(out);
    EXPECT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
    return tests::readXlsx(out);
  }
  static constexpr const char* kSheet = "部位階別集計表";
};

#define WRITTEN(var, name)                                                                  \
  const auto var = written(name);                                                           \
  if (!var.available) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/setup.sh)"; \
  ASSERT_TRUE(var.failure.empty()) << var.failure

// F, B1, 1F and 2F: Ｂ階計 holds B1 only, 地下計 F and B1; each subtotal one row of double height
// once its spare row is gone.
TEST_F(PartFloorSheet, StoreysAndSubtotalLines) {
  add(1, 1, "10");
  add(1, 2, "5");
  add(6, 2, "1");
  add(6, 3, "2.5");
  add(9, 4, "0.25");
  WRITTEN(r, "lines.xlsx");
  EXPECT_EQ(r.sheets, std::vector<std::string>{kSheet});
  EXPECT_EQ(r.value(kSheet, "A2"), "*** 試験工事 ***");
  EXPECT_EQ(r.value(kSheet, "N1"), "2026/12/28");
  EXPECT_EQ(r.value(kSheet, "Q1"), "PAGE-   1");
  EXPECT_EQ(r.value(kSheet, "A6"), "(Fc24)");
  EXPECT_EQ(r.value(kSheet, "E6"), "＊＊＊　　コンクリート　　集　計　＊＊＊");
  EXPECT_EQ(r.value(kSheet, "O6"), "( 単位 = m3 )");
  EXPECT_EQ(r.value(kSheet, "B7"), "基礎");
  EXPECT_EQ(r.value(kSheet, "D7"), "スラブ");
  struct Line {
    const char* label;
    const char* base;  // B: 基礎
    const char* total; // Q
    const char* height;
  };
  const std::vector<Line> lines{{" F", "10", "10", "11.25"},   {"B1", "5", "6", "11.25"},    {"Ｂ階計", "5", "6", "22.5"},
                                {"地下計", "15", "16", "22.5"}, {"1F", "", "2.5", "11.25"},   {"2F", "", "0.25", "11.25"},
                                {"地上計", "", "2.75", "22.5"}, {"合計", "15", "18.75", "22.5"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string row = std::to_string(8 + i);
    EXPECT_EQ(r.value(kSheet, "A" + row), lines[i].label) << row;
    EXPECT_EQ(r.value(kSheet, "B" + row), lines[i].base) << row;
    EXPECT_EQ(r.value(kSheet, "Q" + row), lines[i].total) << row;
    EXPECT_EQ(r.heights.at(std::string(kSheet) + "!" + row), lines[i].height) << row;
  }
  EXPECT_TRUE(r.cell(kSheet, "B8")->number);
  EXPECT_EQ(r.cell(kSheet, "B8")->format, "0.00_ ");
  EXPECT_EQ(r.cell(kSheet, "A10")->edges, "thin,thin,thin,");
  // the rest of the page cleared below the rule that closes the table
  EXPECT_EQ(r.cell(kSheet, "B16")->edges, ",thin,,");
  EXPECT_EQ(r.cell(kSheet, "B17"), nullptr);
}

// Two strengths: a page each, then the kind group's sums "(合計)" on a third, every page headed.
TEST_F(PartFloorSheet, TheKindGroupFollowsOnItsOwnPage) {
  add(1, 3, "1");
  add(1, 3, "2", "B");
  add(6, 4, "4", "B");
  state.pageNumberPosition = 3;
  WRITTEN(r, "group.xlsx");
  // each page's rows as laid out less the spare rows deleted above them
  EXPECT_EQ(r.breaks.at(kSheet), "43,86");
  EXPECT_EQ(r.value(kSheet, "A49"), "(Fc27)");
  EXPECT_EQ(r.value(kSheet, "A92"), "(合計)");
  EXPECT_EQ(r.value(kSheet, "A88"), r.value(kSheet, "A2"));
  EXPECT_EQ(r.value(kSheet, "B93"), "基礎");
  EXPECT_EQ(r.value(kSheet, "A94"), "1F");
  EXPECT_EQ(r.value(kSheet, "B94"), "3");
  EXPECT_EQ(r.value(kSheet, "C95"), "4");
  EXPECT_EQ(r.value(kSheet, "A97"), "合計");
  EXPECT_EQ(r.value(kSheet, "Q97"), "7");
  EXPECT_EQ(r.value(kSheet, "I43"), "PAGE-   1");
  EXPECT_EQ(r.value(kSheet, "I129"), "PAGE-   3");
  EXPECT_EQ(r.value(kSheet, "Q1"), "");
}

// 40 storeys: 35 lines fill rows 8 to 42, the heading repeats on the next page, 合計 there.
TEST_F(PartFloorSheet, AHeavyTableRunsOnWithItsHeading) {
  db.exec("DELETE FROM 階基準");
  for (int k = 1; k <= 40; ++k) {
    floor(k + 2, std::to_string(k) + "F");
    add(1, k + 2, "1");
  }
  WRITTEN(r, "heavy.xlsx");
  EXPECT_EQ(r.value(kSheet, "A42"), "35F");
  EXPECT_EQ(r.value(kSheet, "A51"), "(Fc24)");
  EXPECT_EQ(r.value(kSheet, "A53"), "36F");
  EXPECT_EQ(r.value(kSheet, "A58"), "地上計");
  EXPECT_EQ(r.value(kSheet, "A59"), "合計");
  EXPECT_EQ(r.value(kSheet, "Q59"), "40");
  EXPECT_EQ(r.value(kSheet, "Q46"), "PAGE-   2");
  EXPECT_EQ(r.breaks.at(kSheet), "45");
}

TEST_F(PartFloorSheet, RebarWithThreeDecimals) {
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 1, 0)");
  add(6, 3, "1.2346", "", 3);
  WRITTEN(r, "bars.xlsx");
  EXPECT_EQ(r.value(kSheet, "A6"), " D13");
  EXPECT_EQ(r.value(kSheet, "O6"), "( 単位 = ｔ )");
  EXPECT_EQ(r.cell(kSheet, "C8")->format, "0.000_ ");
  EXPECT_EQ(r.value(kSheet, "C8"), "1.235");
}

// Seventeen elements: two columns after P styled like it, the total after them.
TEST_F(PartFloorSheet, ElementsPastFifteenAddColumns) {
  elements(17);
  add(17, 3, "2");
  add(1, 3, "1");
  state.ruledLines = 0;
  WRITTEN(r, "wide.xlsx");
  EXPECT_EQ(r.value(kSheet, "R7"), "部位17");
  EXPECT_EQ(r.value(kSheet, "Q7"), "部位16");
  EXPECT_EQ(r.value(kSheet, "S7"), "合計");
  EXPECT_EQ(r.value(kSheet, "R8"), "2");
  EXPECT_EQ(r.value(kSheet, "S8"), "3");
  EXPECT_EQ(r.cell(kSheet, "R8")->format, r.cell(kSheet, "P8")->format);
  EXPECT_EQ(r.cell(kSheet, "S8")->edges, "thin,,,thin");
  EXPECT_EQ(r.value(kSheet, "S1"), "PAGE-   1");
  // no inside rules with the ruled-lines option off
  EXPECT_EQ(r.cell(kSheet, "P8")->edges, ",,,");
}

// 1,457 strengths need 1,458 pages: refused by the sizing pass, nothing written.
TEST_F(PartFloorSheet, PastThePageLimitNothingIsWritten) {
  db.exec("BEGIN");
  for (int i = 0; i < 1457; ++i) add(1, 3, "1", "M" + std::to_string(i));
  db.exec("COMMIT");
  const fs::path out = dir / "huge.xlsx";
  EXPECT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Nothing);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "部位階別集計表は行数が65535行を超えたため出力されません。");
}

TEST_F(PartFloorSheet, TheStockLengthForm) {
  state.settings.flags[10] = false;
  state.settings.flags[22] = true;
  add(1, 3, "1.75", "A", 1, "部位階別集計定尺");
  WRITTEN(r, "stock.xlsx");
  const std::string s = "部位階別集計表（定尺）";
  EXPECT_EQ(r.sheets, std::vector<std::string>{s});
  EXPECT_EQ(r.value(s, "B8"), "1.75");
}

}  // namespace
