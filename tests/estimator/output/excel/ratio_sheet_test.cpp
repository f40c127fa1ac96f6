// 総合構造比率表（総合） and （階別） in the workbook read back: an element's ratios and quantities,
// the group subtotals with their rules, the blank line after 総合 and 外構's quantities only; by
// storey every storey closes with its subtotal; a page break names the group and storey again.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/estimator/output/excel/workbook_fixture.h"
#include "tests/estimator/output/reports/ratio_fixture.h"

namespace xl = platform::office;

namespace {

using namespace tests::workbook;
using Lines = std::vector<std::vector<std::string>>;

class RatioSheet : public WorkbookOn<tests::reports::StructureRatioRows> {
 public:
  static Lines rows(const tests::XlsxReadBack& r, const std::string& sheet, int first, int last, int columns) {
    Lines out;
    for (int row = first; row <= last; ++row) {
      std::vector<std::string> line;
      for (int c = 1; c <= columns; ++c) line.push_back(r.value(sheet, xl::columnName(c) + std::to_string(row)));
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(RatioSheet, OverallGroupsWithTheirSubtotals) {
  state.settings.flags[32] = true;
  const fs::path out = dir / "ratio.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  const std::string s = "総合構造比率表（総合）";
  EXPECT_EQ(r.sheets, std::vector<std::string>{s});
  EXPECT_EQ(r.value(s, "J1"), "2026/12/28");
  EXPECT_EQ(r.value(s, "K1"), "PAGE-   1");
  // 100 × 10 / 200, 30 / 200, 3 / 200, 30 / 10, 3 / 10, the quantities and the area
  const Lines above = rows(r, s, 6, 8, 11);
  EXPECT_EQ(above[0], (std::vector<std::string>{"地上", "柱", "5", "0.15", "0.015", "3", "0.3", "10", "30", "3", "200"}));
  EXPECT_EQ(above[2], (std::vector<std::string>{"", "(計)", "5", "0.15", "0.015", "3", "0.3", "10", "30", "3", "200"}));
  EXPECT_EQ(r.cell(s, "B8")->edges, ",dotted,dotted,thin");
  // the last lines: 総合's subtotal, the blank line, 外構 with its rules
  int last = 6;
  while (!r.value(s, "A" + std::to_string(last + 1)).empty() || !r.value(s, "B" + std::to_string(last + 1)).empty() ||
         !r.value(s, "A" + std::to_string(last + 2)).empty())
    ++last;
  EXPECT_EQ(r.value(s, "A" + std::to_string(last)), "外構");
  EXPECT_EQ(r.value(s, "B" + std::to_string(last - 2)), "(計)");
  EXPECT_EQ(r.value(s, "H" + std::to_string(last - 2)), "13");
  EXPECT_EQ(r.value(s, "K" + std::to_string(last - 2)), "250");
  EXPECT_EQ(r.cell(s, "C" + std::to_string(last))->edges, ",thin,thin,");
}

TEST_F(RatioSheet, ByStoreyEveryStoreyClosesWithItsSubtotal) {
  state.settings.flags[33] = true;
  const fs::path out = dir / "floors.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  const std::string s = "総合構造比率表（階別）";
  EXPECT_EQ(r.value(s, "L1"), "PAGE-   1");
  EXPECT_EQ(rows(r, s, 6, 9, 12), (Lines{{"地上", "1F", "柱", "5", "0.15", "0.015", "3", "0.3", "10", "30", "3", "200"},
                                        {"", "", "(計)", "5", "0.15", "0.015", "3", "0.3", "10", "30", "3", "200"},
                                        {"基礎", "F", "柱", "6", "", "", "", "", "3", "", "", "50"},
                                        {"", "", "(計)", "6", "", "", "", "", "3", "", "", "50"}}));
  EXPECT_EQ(r.cell(s, "C7")->edges.substr(0, 13), ",dotted,dotte");
}

TEST_F(RatioSheet, APageBreakNamesTheGroupAndStoreyAgain) {
  db.exec("BEGIN");
  add(7, 2, 1, "1");
  for (int f = 3; f <= 20; ++f) {
    floor(f, std::to_string(f - 1) + "F");
    add(6, f, 1, "1");
    add(7, f, 1, "1");
  }
  db.exec("COMMIT");
  state.settings.flags[33] = true;
  const fs::path out = dir / "long.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  const std::string s = "総合構造比率表（階別）";
  // 37 lines on page 1; the 37th is the column of 13F, its girder opens page 2 naming both again
  EXPECT_EQ(rows(r, s, 42, 42, 3), (Lines{{"地上", "13F", "柱"}}));
  EXPECT_EQ(rows(r, s, 51, 51, 3), (Lines{{"地上", "13F", "大梁"}}));
  EXPECT_EQ(r.breaks.at(s), "45");
  EXPECT_EQ(r.cell(s, "A43")->edges.substr(0, 6), ",thin,");  // the rule closing page 1
}

// 総合構造比率表（PC歩掛）: V, V / 延床面積, V1, V1 / V, full, half, V2, V2 / V; every element with
// its three materials, the element named on its first line under a rule.
TEST_F(RatioSheet, PcWorkRatesSplitTheQuantities) {
  db.exec("DELETE FROM 総合構造比率集計");
  db.exec("UPDATE 物件概要１ SET 延床面積 = 500");
  using platform::db::val;
  for (const auto& [quantity, pc, sub] : std::vector<std::tuple<const char*, int, int>>{{"10", 0, 0}, {"4", 1, 2}, {"1.5", 1, 3}})
    db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, PC区分コード, PC区分コードサブ, 構造土間フラグ) "
            "VALUES (6, 2, 1, ?, ?, 1, ?, ?, 0)",
            {val(++serial_), val(platform::numeric::Currency::parse(quantity)), val(pc), val(sub)});
  state.settings.flags[34] = true;
  const fs::path out = dir / "pc.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  const std::string s = "総合構造比率表（PC歩掛）";
  EXPECT_EQ(r.sheets, std::vector<std::string>{s});
  EXPECT_EQ(r.value(s, "K1"), "PAGE-   1");
  EXPECT_EQ(r.value(s, "D4"), "全体数量 (V)");
  EXPECT_EQ(rows(r, s, 5, 7, 11), (Lines{{"柱", "ｺﾝｸﾘｰﾄ", "m3", "15.5", "0.031", "10", "0.65", "4", "1.5", "5.5", "0.35"},
                                       {"", "型枠", "㎡", "", "", "", "", "", "", "", ""},
                                       {"", "鉄筋", "t", "", "", "", "", "", "", "", ""}}));
  EXPECT_EQ(r.cell(s, "B5")->edges, ",thin,,");
}

// Every number of the three sheets shows in its format: thousands separators and fixed decimals,
// three for the rebar ratios and the PC sheet's V / 延床面積, two for the rest.
TEST_F(RatioSheet, NumbersShowInTheirFormats) {
  db.exec("UPDATE 物件概要１ SET 延床面積 = 500");
  db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, PC区分コード, PC区分コードサブ, 構造土間フラグ) "
          "VALUES (6, 2, 1, 90, 4, 1, 1, 2, 0)");
  const std::string two = "#,##0.00;-#,##0.00;", three = "#,##0.000;-#,##0.000;";
  struct Case {
    int flag;
    const char* sheet;
    std::vector<std::pair<const char*, std::string>> cells;
  };
  const std::vector<Case> cases{
      {32, "総合構造比率表（総合）", {{"C6", two}, {"D6", two}, {"E6", three}, {"F6", two}, {"G6", three}, {"H6", two}, {"J6", two}, {"K6", two}}},
      {33, "総合構造比率表（階別）", {{"D6", two}, {"F6", three}, {"H6", three}, {"I6", two}, {"K6", two}, {"L6", two}}},
      {34, "総合構造比率表（PC歩掛）", {{"D5", two}, {"E5", three}, {"H5", two}, {"J5", two}, {"K5", two}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    state.settings.flags.fill(false);
    state.settings.flags[static_cast<std::size_t>(c.flag)] = true;
    const fs::path out = dir / ("formats" + std::to_string(c.flag) + ".xlsx");
    const auto o = write(out);
    ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
    READ_BACK(r, out);
    for (const auto& [cell, format] : c.cells) {
      ASSERT_TRUE(r.cell(c.sheet, cell)) << cell;
      EXPECT_EQ(r.cell(c.sheet, cell)->format, format) << cell << " " << r.value(c.sheet, cell);
    }
  }
}

// Every division from a new page, one page each: a division past the limit is refused by the
// sizing pass with nothing written, the limit itself is written.
struct LimitCase {
  const char* name;
  int flag;
  const char* sheet;
  int pages;
  int pageRows;
};

class RatioLimit : public RatioSheet, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(RatioLimit, ThePageLimit) {
  const LimitCase& c = GetParam();
  using platform::db::val;
  db.exec("BEGIN");
  db.exec("DELETE FROM 総合構造比率集計");
  for (int d = 2; d <= c.pages + 1; ++d)
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (?, ?, 1)", {val(d), val("棟" + std::to_string(d))});
  for (int d = 1; d <= c.pages + 1; ++d) add(6, 2, 1, "1", d);
  db.exec("COMMIT");
  state.settings.flags[static_cast<std::size_t>(c.flag)] = true;
  const auto book = refusedThenWritten(c.sheet, [&] { db.exec("DELETE FROM 総合構造比率集計 WHERE 躯体区分コード = ?", {val(c.pages + 1)}); });
  ASSERT_TRUE(book);
  const std::string lastHeading = book->sheet(c.sheet).value((c.pages - 1) * c.pageRows + 3, 1);
  EXPECT_NE(lastHeading.find("棟" + std::to_string(c.pages)), std::string::npos) << lastHeading;
}

INSTANTIATE_TEST_SUITE_P(Ratios, RatioLimit,
                         ::testing::Values(LimitCase{"Overall", 32, "総合構造比率表（総合）", 1456, 45},
                                           LimitCase{"ByStorey", 33, "総合構造比率表（階別）", 1456, 45},
                                           LimitCase{"PcWorkRates", 34, "総合構造比率表（PC歩掛）", 1524, 43}),
                         [](const auto& info) { return std::string(info.param.name); });

class MaterialSheet : public WorkbookOn<tests::reports::MaterialRows> {};

// 躯体材料別集計表: repeated texts left out from the left, the quantities with thousands
// separators, every division from a new page whose first line shows every text.
TEST_F(MaterialSheet, RepeatsLeftOutAndADivisionAPage) {
  material(1, 2, 1, "コンクリート", "Fc24", "1234.5");
  material(1, 2, 1, "コンクリート", "Fc27", "10");
  material(1, 2, 2, "型枠", "普通", "300", "㎡");
  material(2, 2, 1, "コンクリート", "Fc24", "5");
  state.settings.flags[35] = true;
  const fs::path out = dir / "materials.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  const std::string s = "躯体材料別集計表";
  EXPECT_EQ(r.sheets, std::vector<std::string>{s});
  EXPECT_EQ(r.value(s, "E1"), "2026/12/28");
  EXPECT_EQ(r.value(s, "G1"), "PAGE-   1");
  EXPECT_EQ(r.value(s, "A4"), "躯体区分");
  EXPECT_EQ(RatioSheet::rows(r, s, 5, 7, 7), (Lines{{"本体", "本体", "コンクリート", "Fc24", "", "m3", "1234.5"},
                                                  {"", "", "", "Fc27", "", "m3", "10"},
                                                  {"", "", "型枠", "普通", "", "㎡", "300"}}));
  EXPECT_EQ(r.cell(s, "G5")->format, "#,##0.00;-#,##0.00;");
  EXPECT_EQ(r.breaks.at(s), "45");
  EXPECT_EQ(RatioSheet::rows(r, s, 50, 50, 7), (Lines{{"別棟", "本体", "コンクリート", "Fc24", "", "m3", "5"}}));
  EXPECT_EQ(r.value(s, "G46"), "PAGE-   2");
}

// A quantity that sums to exactly zero leaves its cell empty; one that only rounds to zero is
// written as the zero it shows, which the format's empty zero section leaves blank too.
TEST_F(MaterialSheet, OnlyAnExactZeroIsLeftEmpty) {
  material(1, 2, 1, "コンクリート", "Fc24", "2");
  material(1, 2, 1, "コンクリート", "Fc24", "-2");
  material(1, 2, 1, "コンクリート", "Fc27", "0.004");
  state.settings.flags[35] = true;
  const fs::path out = dir / "zeros.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  const std::string s = "躯体材料別集計表";
  EXPECT_EQ(RatioSheet::rows(r, s, 5, 6, 7), (Lines{{"本体", "本体", "コンクリート", "Fc24", "", "m3", ""},
                                                  {"", "", "", "Fc27", "", "m3", "0"}}));
  EXPECT_EQ(r.cell(s, "G6")->format, "#,##0.00;-#,##0.00;");
}

}  // namespace
