// The element total and floor total reports on small projects: their columns and subtotal
// columns, the column pages, the loss and required quantities, the blocks of the divisions, the
// rows and subtotal rows of the floors, the page breaks, and the stock-length forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/reports/floor_total.h"
#include "estimator/output/reports/part_total.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using Texts = std::vector<std::string>;

// The texts of PH_fldRad1..n on a page (blank where a control draws nothing).
Texts header(const core::Page& page, const std::string& control, int n) {
  Texts out;
  for (int k = 1; k <= n; ++k) out.push_back(page.text(control + std::to_string(k)));
  return out;
}

const core::DrawOp* line(const core::Page& page, const std::string& name) { return page.find(name); }

class PartTotal : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    elements(3);
  }
  // one concrete strength on element 1 and three bar sizes on elements 1 and 3
  void concreteAndThreeBars() {
    addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "2.5"});
    for (int d : {10, 13, 16}) addPart({.place = 1, .kind = 3, .steel = "1", .diameter = d, .quantity = "1.25"});
    addPart({.place = 3, .kind = 3, .steel = "1", .diameter = 16, .quantity = "0.5"});
  }
};

TEST_F(PartTotal, ASubtotalColumnFollowsOnlyAKindWithSeveralColumns) {
  concreteAndThreeBars();
  const Printed p = run(6);
  ASSERT_TRUE(p.prepared);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  const core::Page& page = p.pages[0];
  EXPECT_EQ(page.text("ActHead"), "(ＲＣ 部位別集計表)");
  EXPECT_EQ(header(page, "PH_fldBz", 6), (Texts{"ｺﾝｸﾘｰﾄ (m3)", "鉄筋 (ｔ)", "", "", "", ""}));
  EXPECT_EQ(header(page, "PH_fldRad", 6), (Texts{"", "D10", "D13", "D16", "計", ""}));
  // the rebar columns and their subtotal form one box; the table ends after column 5
  for (const auto& [rule, shown] : std::vector<std::pair<std::string, bool>>{
           {"PH_LV1", true}, {"PH_LV2", false}, {"PH_LV3", false}, {"PH_LV4", false}, {"PH_LV5", true}, {"PH_LV6", false}})
    EXPECT_EQ(line(page, rule) != nullptr, shown) << rule;
  ASSERT_NE(line(page, "PH_LH_Top"), nullptr);
  EXPECT_EQ(line(page, "PH_LH_Top")->w, 1134 + 1344 * 5);
  // "計" stands 410 twips left of its place
  EXPECT_EQ(page.find("PH_fldRad5")->x, 1134 + 1194 + 1344 * 4 - 410);

  EXPECT_EQ(cell(page, "DT_fld見出し", "部位1", "DT_fldDat1"), "2.50");
  EXPECT_EQ(cell(page, "DT_fld見出し", "部位1", "DT_fldDat5"), "3.75");
  EXPECT_EQ(cell(page, "DT_fld見出し", "部位3", "DT_fldDat4"), "0.50");
  // an element without quantities prints its name and blank cells
  EXPECT_EQ(cell(page, "DT_fld見出し", "部位2", "DT_fldDat1"), " ");
  EXPECT_EQ(cell(page, "DT_fld見出し", "計", "DT_fldDat4"), "1.75");
  EXPECT_EQ(cell(page, "DT_fld見出し", "計", "DT_fldDat5"), "4.25");
  // the concrete column has no loss or required quantity
  EXPECT_EQ(cell(page, "DT_fld見出し", "計", "DT_fldShoyo1", 683), "");
  EXPECT_EQ(cell(page, "DT_fld見出し", "計", "DT_fldShoyo5", 683), "4.25");
}

TEST_F(PartTotal, TwelveColumnsMakeColumnPagesOfTenAndTwo) {
  // eleven concrete strengths and their subtotal
  for (char c = 'A'; c <= 'K'; ++c) addPart({.place = 2, .kind = 1, .concrete = std::string(1, c), .quantity = "1"});
  const Printed p = run(6);
  ASSERT_EQ(p.pages.size(), 2u);
  for (const core::Page& page : p.pages) {
    for (const char* name : {"部位1", "部位2", "部位3", "計"}) EXPECT_NE(cell(page, "DT_fld見出し", name, "DT_fldDat1"), "<no line " + std::string(name) + ">");
  }
  EXPECT_EQ(line(p.pages[0], "PH_LH_Top")->w, 1134 + 1344 * 10);
  EXPECT_EQ(line(p.pages[1], "PH_LH_Top")->w, 1134 + 1344 * 2);
  EXPECT_EQ(line(p.pages[1], "DT_LH_Bttm")->w, 1134 + 1344 * 2);
  EXPECT_EQ(header(p.pages[1], "PH_fldRad", 3), (Texts{"", "計", ""}));
  EXPECT_EQ(cell(p.pages[1], "DT_fld見出し", "計", "DT_fldDat2"), "11.00");
  EXPECT_EQ(p.pages[1].text("ActPage"), "PAGE-   2");
}

TEST_F(PartTotal, RequiredQuantityByTheRebarDecimals) {
  struct Case {
    int decimals, unit;
    const char* required;
    const char* caption;
  };
  for (const Case& c : {Case{0, 0, "10.31", "鉄筋 (ｔ)"}, Case{1, 1, "10.305", "鉄筋 (㎏)"}, Case{0, 2, "10.31", "鉄筋 (ｍ)"}}) {
    db.exec("DELETE FROM 計算情報");
    db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, ?, ?)",
            {platform::db::val(c.decimals), platform::db::val(c.unit)});
    db.exec("DELETE FROM 部位別集計");
    addPart({.place = 1, .kind = 3, .steel = "1", .diameter = 13, .quantity = "10.005", .loss = "3"});
    const Printed p = run(6);
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(p.pages[0].text("PH_fldBz1"), c.caption);
    EXPECT_EQ(cell(p.pages[0], "DT_fld見出し", "計", "DT_fldLoss1", 443), "3.00");
    EXPECT_EQ(cell(p.pages[0], "DT_fld見出し", "計", "DT_fldShoyo1", 683), c.required) << c.decimals;
  }
}

TEST_F(PartTotal, TheStockLengthFormReadsItsOwnTable) {
  addPart({.place = 1, .kind = 3, .steel = "1", .diameter = 13, .quantity = "2"});
  addPart({.place = 1, .kind = 3, .steel = "1", .diameter = 13, .quantity = "2.25"}, "部位別集計定尺");
  const Printed p = run(20);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].text("ActHead"), "(ＲＣ 部位別集計表)  定尺");
  EXPECT_EQ(cell(p.pages[0], "DT_fld見出し", "部位1", "DT_fldDat1"), "2.25");
}

TEST_F(PartTotal, EveryElementOfTheTableIsPrintedAndTotalled) {
  // more elements than one page holds: the rows go on on a second page, and the 18th counts
  elements(20);
  addPart({.place = 18, .kind = 1, .concrete = "A", .quantity = "4"});
  addPart({.place = 2, .kind = 1, .concrete = "A", .quantity = "1"});
  const Printed p = run(6);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  EXPECT_EQ(cell(p.pages[0], "DT_fld見出し", "部位18", "DT_fldDat1"), "4.00");
  EXPECT_EQ(cell(p.pages[1], "DT_fld見出し", "計", "DT_fldDat1"), "5.00");
  EXPECT_EQ(p.pages[0].texts("DT_fld見出し").size() + p.pages[1].texts("DT_fld見出し").size(), 21u);
}

TEST_F(PartTotal, BlocksOfTheDivisions) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1), (3, '未選択', 0)");
  state.divisionCount = 2;
  addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "1", .division = 1, .pc = 0});
  addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "2", .division = 1, .pc = 1});
  addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "4", .division = 2, .pc = 0});
  struct Case {
    int total;
    Texts captions, totals;
  };
  for (const Case& c : {Case{0, {"区分:本体（RC）", "区分:本体（PC）", "区分:本体（合計）", "区分:別棟"}, {"1.00", "2.00", "3.00", "4.00"}},
                        Case{1,
                             {"区分:本体（RC）", "区分:本体（PC）", "区分:本体（合計）", "区分:別棟", "区分:総合計（RC）",
                              "区分:総合計（PC）", "区分:総合計（合計）"},
                             {"1.00", "2.00", "3.00", "4.00", "5.00", "2.00", "7.00"}}}) {
    state.settings.divisionTotal = c.total;
    const Printed p = run(6);
    Texts captions, totals;
    for (const core::Page& page : p.pages) {
      captions.push_back(page.text("PH_fld区分_分類"));
      totals.push_back(cell(page, "DT_fld見出し", "計", "DT_fldDat1"));
    }
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(totals, c.totals);
  }
}

// A second run of a column table (a preview, then the print) begins at its first block again:
// it ran on from behind the last block and crashed. Two divisions, one with RC and PC parts, and
// columns over two column pages.
TEST_F(PartTotal, ASecondRunPrintsTheBlocksFromTheFirstAgain) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  state.divisionCount = 2;
  db.exec("BEGIN");
  for (char c = 'A'; c <= 'L'; ++c)
    for (const auto& [division, pc] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
      const TotalRow r{.place = 2, .kind = 1, .concrete = std::string(1, c), .quantity = "1.5", .division = division, .pc = pc};
      addPart(r);
      addFloorRow(r);
      db.exec("INSERT INTO 部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 数量, 躯体区分コード, PC区分コード) "
              "VALUES (6, 2, 1, ?, 1, ?, 15000, ?, ?)",
              {platform::db::val(++serial_), platform::db::val(std::string(1, c)), platform::db::val(division), platform::db::val(pc)});
    }
  db.exec("COMMIT");
  floor(2, "1F");
  struct Case {
    int code;
    std::size_t pages;
  };
  for (const Case& c : {Case{6, 8}, Case{8, 8}, Case{10, 52}}) {
    SCOPED_TRACE(c.code);
    const auto [first, second] = runTwice(c.code);
    EXPECT_EQ(first.size(), c.pages);
    EXPECT_EQ(first, second);
  }
}

TEST_F(PartTotal, NothingToPrint) {
  EXPECT_FALSE(run(6).prepared);  // no rows
  addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "1", .division = 2});
  EXPECT_FALSE(run(6).prepared);  // rows of a division that is not selected
}

TEST_F(PartTotal, ABatchNumbersItsPagesFromTheRunningNumber) {
  for (char c = 'A'; c <= 'K'; ++c) addPart({.place = 2, .kind = 1, .concrete = std::string(1, c), .quantity = "1"});
  state.batch = 1;
  state.runningPageNo = 5;
  const Printed p = run(6);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.pages[0].text("ActPage"), "PAGE-   5");
  EXPECT_EQ(p.pages[1].text("ActPage"), "PAGE-   6");
  EXPECT_EQ(state.runningPageNo, 7);
}

TEST_F(PartTotal, ThePrintersCancelStopsTheReport) {
  for (char c = 'A'; c <= 'K'; ++c) addPart({.place = 2, .kind = 1, .concrete = std::string(1, c), .quantity = "1"});
  state.output = print::OutputKind::Printer;
  state.cancel = true;
  const Printed p = run(6);
  EXPECT_TRUE(p.result.cancelled);
  EXPECT_TRUE(p.pages.empty());
}

class FloorTotal : public ReportProject {
 protected:
  // The captions of the lines of a page, top to bottom.
  static Texts captions(const core::Page& page) {
    Texts out;
    for (const auto& op : page.ops)
      if (op.name == "DT_fld階見出し" || op.name == "DT_fld計見出し") out.push_back(op.text);
    return out;
  }
  void floors(const std::vector<std::pair<std::string, int>>& list) {
    int code = 0;
    for (const auto& [name, ground] : list) {
      floor(++code, name);
      addFloorRow({.place = code, .kind = 1, .concrete = "A", .quantity = "1", .ground = ground});
    }
  }
};

TEST_F(FloorTotal, SubtotalRowsOfTheFloors) {
  struct Case {
    std::vector<std::pair<std::string, int>> floors;
    Texts lines;
  };
  const std::vector<Case> cases{
      {{{"F", 0}, {"B1", 0}, {"1", 1}, {"2", 1}}, {"F", "B1", "Ｂ階計", "地下計", "1", "2", "地上計", "合　計"}},
      {{{"F", 0}, {"1", 1}, {"2", 1}}, {"F", "地下計", "1", "2", "地上計", "合　計"}},
      {{{"F", 0}, {"B1", 0}}, {"F", "B1", "Ｂ階計", "地下計", "合　計"}},
      {{{"1", 1}}, {"1", "地上計", "合　計"}},
  };
  for (const Case& c : cases) {
    db.exec("DELETE FROM 階別集計");
    db.exec("DELETE FROM 階基準");
    floors(c.floors);
    const Printed p = run(8);
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(captions(p.pages[0]), c.lines);
  }
  // the sums: Ｂ階計 without the foundation, 地下計 with it
  db.exec("DELETE FROM 階別集計");
  db.exec("DELETE FROM 階基準");
  floors({{"F", 0}, {"B2", 0}, {"B1", 0}, {"1", 1}});
  const Printed p = run(8);
  EXPECT_EQ(p.pages[0].text("ActHead"), "(ＲＣ 階別集計表)");
  EXPECT_EQ(cell(p.pages[0], "DT_fld計見出し", "Ｂ階計", "DT_fldDat1"), "2.00");
  EXPECT_EQ(cell(p.pages[0], "DT_fld計見出し", "地下計", "DT_fldDat1"), "3.00");
  EXPECT_EQ(cell(p.pages[0], "DT_fld計見出し", "地上計", "DT_fldDat1"), "1.00");
  EXPECT_EQ(cell(p.pages[0], "DT_fld計見出し", "合　計", "DT_fldDat1"), "4.00");
}

TEST_F(FloorTotal, BandsOfFloorsOnEveryColumnPage) {
  // 40 floors above ground and twelve columns: each band of floors on column page 1, then 2
  for (int i = 1; i <= 40; ++i) {
    floor(i, std::to_string(i));
    for (char c = 'A'; c <= 'K'; ++c) addFloorRow({.place = i, .kind = 1, .concrete = std::string(1, c), .quantity = "1"});
  }
  addFloorRow({.place = 40, .kind = 3, .steel = "1", .diameter = 13, .quantity = "2", .loss = "5"});
  const Printed p = run(8);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  ASSERT_EQ(p.pages.size(), 4u);
  EXPECT_EQ(captions(p.pages[0]), captions(p.pages[1]));
  EXPECT_EQ(captions(p.pages[2]), captions(p.pages[3]));
  EXPECT_EQ(captions(p.pages[0]).size(), 34u);
  EXPECT_EQ(captions(p.pages[2]).back(), "合　計");
  EXPECT_EQ(line(p.pages[1], "PH_LH_Top")->w, 964 + 1276 * 2);
  EXPECT_EQ(header(p.pages[1], "PH_fldRad", 2), (Texts{"計", "D13"}));
  EXPECT_EQ(cell(p.pages[3], "DT_fld計見出し", "合　計", "DT_fldShoyo2", 650), "2.10");
  for (std::size_t i = 0; i < p.pages.size(); ++i)
    EXPECT_EQ(p.pages[i].text("ActPage"), print::pageLabel(static_cast<long>(i) + 1));
}

// The rebar subtotal's required quantity sums the columns' required quantities rounded to three
// decimals whenever the rebar decimal setting is not 0; the three-decimal format only with 1.
TEST_F(FloorTotal, RequiredDecimalsUnlessSetting0) {
  floor(1, "1");
  addFloorRow({.place = 1, .kind = 3, .steel = "1", .diameter = 13, .quantity = "1.0044"});
  addFloorRow({.place = 1, .kind = 3, .steel = "1", .diameter = 16, .quantity = "1.0044"});
  for (const auto& [decimals, subtotal] : std::vector<std::pair<int, std::string>>{{0, "2.00"}, {1, "2.008"}, {2, "2.01"}}) {
    db.exec("DELETE FROM 計算情報");
    db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, ?, 0)", {platform::db::val(decimals)});
    const Printed p = run(8);
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(header(p.pages[0], "PH_fldRad", 3), (Texts{"D13", "D16", "計"}));
    EXPECT_EQ(cell(p.pages[0], "DT_fld計見出し", "合　計", "DT_fldShoyo3", 650), subtotal) << decimals;
  }
}

// A floor the floor list holds twice (its rows stored both below and above ground) takes its
// values on the first of its lines.
TEST_F(FloorTotal, FloorListedTwiceTakesFirstLine) {
  floor(1, "1");
  addFloorRow({.place = 1, .kind = 1, .concrete = "A", .quantity = "2", .ground = 0});
  addFloorRow({.place = 1, .kind = 1, .concrete = "A", .quantity = "2", .ground = 1});
  const Printed p = run(8);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(captions(p.pages[0]), (Texts{"1", "Ｂ階計", "地下計", "1", "地上計", "合　計"}));
  EXPECT_EQ(cell(p.pages[0], "DT_fld計見出し", "地下計", "DT_fldDat1"), "4.00");
  EXPECT_EQ(cell(p.pages[0], "DT_fld計見出し", "地上計", "DT_fldDat1"), " ");
  EXPECT_EQ(cell(p.pages[0], "DT_fld計見出し", "合　計", "DT_fldDat1"), "4.00");
}

TEST_F(FloorTotal, TheStockLengthFormReadsItsOwnTable) {
  floor(1, "1");
  addFloorRow({.place = 1, .kind = 3, .steel = "1", .diameter = 13, .quantity = "2"});
  addFloorRow({.place = 1, .kind = 3, .steel = "1", .diameter = 13, .quantity = "2.5"}, "階別集計定尺");
  const Printed p = run(21);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].text("ActHead"), "(ＲＣ 階別集計表)  定尺");
  EXPECT_EQ(cell(p.pages[0], "DT_fld階見出し", "1", "DT_fldDat1"), "2.50");
}

TEST(ReportLayouts, EveryLayoutFitsItsPage) {
  using namespace estimator::output::reports;
  print::BuilderRegistry builders;
  registerBuilders(builders);
  for (int code = 0; code < print::kReportCount; ++code) {
    if (!builders.has(code)) continue;
    const auto builder = builders.create(code);
    const core::Layout& l = builder->layout();
    // the width and every control in its section; the detail height varies by line
    EXPECT_EQ(core::fitProblems(l, 0), std::vector<std::string>{}) << code;
  }
  const auto height = [](const core::Layout& l) {
    return core::kA4LandscapeHeight - l.margins.top - l.margins.bottom - l.section(core::SectionKind::PageHeader).height -
           l.section(core::SectionKind::PageFooter).height;
  };
  // sixteen elements and the total line on one page; 34 floor lines
  EXPECT_LE(16 * PartTotalReport::kLineHeight + PartTotalReport::kTotalHeight, height(PartTotalReport(6, 0).layout()));
  EXPECT_LE(FloorTotalReport::kLinesPerPage * FloorTotalReport::kRowHeight, height(FloorTotalReport(8, 0).layout()));
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

class PartFloorTotal : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    elements(3);
    floor(1, "F");
    floor(2, "1");
    floor(3, "2");
  }
  // A row of 部位階別集計: element, floor (1 "F" below ground, 2 and 3 above), concrete strength.
  void add(int element, int floorCode, const std::string& concrete, const char* quantity, int kind = 1,
           const std::string& table = "部位階別集計") {
    using platform::db::val;
    db.exec("INSERT INTO " + table +
                " (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 材種コード, 鉄筋タイプ, 鉄筋径, 数量, "
                "躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 0)",
            {val(element), val(floorCode), val(kind), val(++serial_), val(floorCode == 1 ? 0 : 1),
             val(kind == 1 ? concrete : std::string()), val(kind == 3 ? std::string("1") : std::string()), val(kind == 3 ? 13 : 0),
             val(platform::numeric::Currency::parse(quantity))});
  }
  static Texts captions(const core::Page& page) {
    Texts out;
    for (const auto& op : page.ops)
      if (op.name == "DT_fld見出し" || op.name == "DT_fld合計") out.push_back(op.text);
    return out;
  }
};

TEST_F(PartFloorTotal, OneTablePerMaterialAndTheKindsTotal) {
  add(1, 1, "A", "3");
  add(1, 2, "A", "1.5");
  add(2, 3, "B", "2");
  add(3, 3, "B", "0.25");
  const Printed p = run(10);
  ASSERT_EQ(p.pages.size(), 3u);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  Texts headings;
  for (const auto& page : p.pages) headings.push_back(page.text("PH_fld変更名称"));
  EXPECT_EQ(headings, (Texts{"", "", "( 合　計 )"}));
  EXPECT_EQ(p.pages[0].text("ActHead"), "(ＲＣ 部位階別集計表)");
  EXPECT_EQ(p.pages[0].text("PH_fld見出し"), "＊＊＊　　コンクリート　　集　計　＊＊＊");
  EXPECT_EQ(p.pages[0].text("PH_fld単位"), "( 単位 = m3 )");
  EXPECT_EQ(header(p.pages[0], "PH_fldName", 4), (Texts{"部位1", "部位2", "部位3", ""}));
  EXPECT_EQ(captions(p.pages[0]), (Texts{" F", "地下計", " 1", "地上計", "合　計"}));
  EXPECT_EQ(captions(p.pages[1]), (Texts{" 2", "地上計", "合　計"}));
  EXPECT_EQ(captions(p.pages[2]), (Texts{" F", "地下計", " 1", " 2", "地上計", "合　計"}));
  EXPECT_EQ(cell(p.pages[0], "DT_fld合計", "合　計", "DT_fldDat1"), "4.50");
  EXPECT_EQ(cell(p.pages[2], "DT_fld見出し", " 2", "DT_fldDat16"), "2.25");
  EXPECT_EQ(cell(p.pages[2], "DT_fld合計", "合　計", "DT_fldDat16"), "6.75");
}

TEST_F(PartFloorTotal, OneMaterialHasNoKindTotal) {
  add(1, 2, "A", "1");
  add(2, 2, "A", "1");
  add(1, 2, "", "0.5", 3);
  const Printed p = run(10);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.pages[1].text("PH_fld変更名称"), " D13");
  EXPECT_EQ(p.pages[1].text("PH_fld単位"), "( 単位 = ｔ )");
}

TEST_F(PartFloorTotal, ElementsBeyondAPageGoOnAColumnPage) {
  elements(17);
  add(17, 2, "A", "2");
  add(1, 2, "A", "1");
  const Printed p = run(10);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(header(p.pages[1], "PH_fldName", 3), (Texts{"部位16", "部位17", ""}));
  EXPECT_EQ(cell(p.pages[1], "DT_fld見出し", " 1", "DT_fldDat2"), "2.00");
  for (const auto& page : p.pages) EXPECT_EQ(cell(page, "DT_fld合計", "合　計", "DT_fldDat16"), "3.00");
}

TEST_F(PartFloorTotal, TheStockLengthForm) {
  add(1, 2, "A", "1.75", 1, "部位階別集計定尺");
  const Printed p = run(22);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].text("ActHead"), "(ＲＣ 部位階別集計表)  定尺");
  EXPECT_EQ(cell(p.pages[0], "DT_fld見出し", " 1", "DT_fldDat1"), "1.75");
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

class FloorPartTotal : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (1, '基礎', 1, 0), (6, '柱', 2, 0), (9, 'スラブ', 3, 1)");
    floor(2, "1");
    floor(3, "2");
  }
  // A row of 部位階別集計: element, floor, kind, key (concrete strength, formwork kind or bar size).
  void add(int element, int floorCode, int kind, const std::string& key, const char* quantity, int pc = 0) {
    using platform::db::val;
    db.exec("INSERT INTO 部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 型枠種別, 材種コード, 鉄筋タイプ, "
            "鉄筋径, 数量, 鉄筋長さ, 躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0, ?, ?, ?, 1, ?)",
            {val(element), val(floorCode), val(kind), val(++serial_), val(kind == 1 ? key : std::string()),
             val(kind == 2 ? key : std::string()), val(kind == 3 ? std::string("1") : std::string()),
             val(kind == 3 ? std::stoi(key) : 0), val(platform::numeric::Currency::parse(quantity)),
             val(platform::numeric::Currency::parse(kind == 3 ? "100" : "0")), val(pc)});
  }
  static std::vector<Texts> lineTexts(const core::Page& page, std::initializer_list<int> fields) {
    // the texts of each field by line (ops are in line order; a blank field draws nothing)
    std::map<int, Texts> byY;
    for (const auto& op : page.ops)
      for (int f : fields)
        if (op.name == "DT_fldDat" + std::to_string(f)) {
          auto& row = byY[op.y];
          row.resize(fields.size());
          row[static_cast<std::size_t>(std::find(fields.begin(), fields.end(), f) - fields.begin())] = op.text;
        }
    std::vector<Texts> out;
    for (auto& [y, row] : byY) out.push_back(row);
    return out;
  }
};

TEST_F(FloorPartTotal, AnElementTakesTheLinesOfItsLongestKind) {
  add(6, 2, 1, "A", "2");
  add(6, 2, 1, "B", "1");
  add(6, 2, 2, "1", "10");
  for (const char* d : {"10", "13", "16"}) add(6, 2, 3, d, "0.5");
  add(9, 2, 1, "A", "3");
  const Printed p = run(24);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].text("DT_fld階"), "階:1");
  EXPECT_EQ(p.pages[0].text("DT_fld鉄筋重量見出"), "重量 (ｔ)");
  EXPECT_EQ(lineTexts(p.pages[0], {1, 4, 6, 8, 10}),
            (std::vector<Texts>{{"柱", "2.00", "10.00", "D10", "0.50"},
                                {"", "1.00", "", "D13", "0.50"},
                                {"", "", "", "D16", "0.50"},
                                {"スラブ", "3.00", "", "", ""},
                                {"合計", "6.00", "10.00", "", "1.50"}}));
}

TEST_F(FloorPartTotal, PcDivisionsAsGroupsOrMixed) {
  add(6, 2, 1, "A", "2", 0);
  add(6, 2, 1, "A", "1", 1);
  add(9, 2, 1, "A", "4", 0);
  state.divisionCount = 1;
  {
    const Printed p = run(24);
    Texts captions;
    for (const auto& page : p.pages) captions.push_back(page.text("DT_fld躯体区分"));
    EXPECT_EQ(captions, (Texts{"区分:本体（RC）", "区分:本体（PC）", "区分:本体（合計）"}));
  }
  state.settings.pcOption = 1;
  const Printed p = run(24);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].text("DT_fld躯体区分"), "区分:本体");
  // the PC part of the column shows only its label; a blank line before the next element
  EXPECT_EQ(p.pages[0].texts("DT_fldDat2"), (Texts{"RC", "PC", "RC"}));
  EXPECT_EQ(p.pages[0].texts("DT_fldDat1"), (Texts{"柱", "スラブ", "合計"}));
  EXPECT_EQ(p.pages[0].texts("DT_fldDat4"), (Texts{"2.00", "1.00", "4.00", "7.00"}));
}

TEST_F(FloorPartTotal, ALongFloorGoesOnWithTheElementNamedAgain) {
  for (int d = 1; d <= 45; ++d) add(6, 2, 3, std::to_string(d), "0.1");
  db.exec("INSERT INTO 計算情報 (キー, 鉄筋集計単位) VALUES (1, 2)");
  const Printed p = run(24);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  EXPECT_EQ(p.pages[0].texts("DT_fldDat8").size(), 37u);
  EXPECT_EQ(p.pages[1].texts("DT_fldDat1"), (Texts{"柱", "合計"}));
  EXPECT_EQ(p.pages[1].text("DT_fld階"), "階:1");
  // metres: no weights, no weight caption; lengths still print
  EXPECT_TRUE(p.pages[0].texts("DT_fldDat10").empty());
  EXPECT_EQ(p.pages[0].text("DT_fld鉄筋重量見出"), "");
  EXPECT_EQ(p.pages[0].text("DT_fldDat9"), "100.00");
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

class FixMeasure : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 13, 0.995), ('1', 16, 1.56)");
    floor(2, "1");
    floor(3, "2");
  }
  // A row of 定尺集計: element, floor, bar type and size, edited length and pieces.
  void add(int element, int floorCode, int type, int diameter, const char* length, int pieces) {
    using platform::db::val;
    db.exec("INSERT INTO 定尺集計 (連番, 鉄筋タイプ, 部位コード, 階コード, 材種コード, 鉄筋径, 編集長さ, 編集本数, 躯体区分コード, PC区分コード) "
            "VALUES (?, ?, ?, ?, '1', ?, ?, ?, 1, 0)",
            {val(++serial_), val(type), val(element), val(floorCode), val(diameter),
             val(platform::numeric::Currency::parse(length)), val(pieces)});
  }
  Texts headings(const Printed& p) {
    Texts out;
    for (const auto& page : p.pages) out.push_back(page.text("PH_fld部位名称"));
    return out;
  }
};

TEST_F(FixMeasure, TheSectionsByTheStockLengthOptions) {
  add(1, 2, 0, 13, "4.5", 10);
  add(6, 3, 0, 16, "6", 4);
  struct Case {
    int bits;
    Texts headings;
  };
  for (const Case& c : {Case{0, {"( 大 集 計 )", "( 基礎 )   ", "( 柱 )   ", "( 1  階 )", "( 2  階 )"}},
                        Case{12, {"( 大 集 計 )"}},
                        Case{9, {"( 1  階 )", "( 2  階 )"}},
                        Case{14, {"( 大 集 計 )", "( 基礎 )   ", "( 柱 )   "}},
                        Case{8, {}}}) {
    state.settings.stockBits = c.bits;
    const Printed p = run(23);
    EXPECT_EQ(p.prepared, !c.headings.empty()) << c.bits;
    EXPECT_EQ(headings(p), c.headings) << c.bits;
  }
}

// In a batch the next report numbers on from this report's last page + 1: no number twice.
TEST_F(FixMeasure, BatchRunsOnFromItsLastPage) {
  add(1, 2, 0, 13, "4.5", 10);
  state.settings.stockBits = 12;  // the large total only: one page
  state.batch = 1;
  state.runningPageNo = 5;
  const Printed p = run(23);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].text("ActPage"), "PAGE-   5");
  EXPECT_EQ(state.runningPageNo, 6);
}

TEST_F(FixMeasure, LinesSubtotalsAndTheTwoColumns) {
  add(1, 2, 0, 13, "4.5", 10);
  add(1, 2, 0, 13, "3", 2);
  add(1, 2, 0, 16, "6", 4);
  state.settings.stockBits = 12;
  Printed p = run(23);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(p.pages[0].texts("DT_fld材種1"), (Texts{"(SD295)"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld径1"), (Texts{"D13", "D16"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld長さ1"), (Texts{"3.00", "4.50", "6.00"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld計1"), (Texts{"( 計 )", "( 計 )"}));
  // 6 m × 2 at 0.995 kg/m and 45 m: 11.94 + 44.78 kg
  EXPECT_EQ(p.pages[0].texts("DT_fld長さ計1"), (Texts{"6.00", "45.00", "51.00", "24.00", "24.00"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld重量1"), (Texts{"5.97", "44.78", "50.75", "37.44", "37.44"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld単重1"), (Texts{"0.995", "0.995", "1.560"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld長さ計2"), Texts{});
  EXPECT_EQ(p.pages[0].texts("DT_fld本数1").size(), 3u);
  // 80 lengths of one size: 36 lines left, 36 right, then the next page with the material again
  db.exec("DELETE FROM 定尺集計");
  for (int i = 1; i <= 80; ++i) add(1, 2, 0, 13, (std::to_string(i) + ".5").c_str(), 1);
  p = run(23);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  EXPECT_EQ(p.pages[0].texts("DT_fld長さ1").size(), 36u);
  EXPECT_EQ(p.pages[0].texts("DT_fld長さ2").size(), 36u);
  EXPECT_EQ(p.pages[1].texts("DT_fld長さ1").size(), 8u);
  EXPECT_EQ(p.pages[1].texts("DT_fld材種1"), (Texts{"(SD295)"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld材種2"), (Texts{"(SD295)"}));
  EXPECT_EQ(p.pages[1].texts("DT_fld計1"), (Texts{"( 計 )"}));
  EXPECT_EQ(p.pages[1].text("PH_fld部位名称"), "( 大 集 計 )");
}

// More rows than are read at a time: every length printed once in each section, and a second
// run of the builder prints the same pages.
TEST_F(FixMeasure, ManyLengthsInEverySectionAndASecondRunPrintsThemAgain) {
  db.exec("BEGIN");
  for (int i = 1; i <= 300; ++i) add(1, 2, 0, 13, (std::to_string(i) + ".5").c_str(), 1);
  db.exec("COMMIT");
  const Printed p = run(23);
  ASSERT_EQ(p.pages.size(), 15u);  // 300 lengths and a subtotal, 72 a page, in three sections
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  std::size_t lengths = 0;
  for (const auto& page : p.pages) lengths += page.texts("DT_fld長さ1").size() + page.texts("DT_fld長さ2").size();
  EXPECT_EQ(lengths, 900u);
  EXPECT_EQ(headings(p)[5], "( 基礎 )   ");
  EXPECT_EQ(headings(p)[14], "( 1  階 )");
  const auto [first, second] = runTwice(23);
  EXPECT_EQ(first.size(), 15u);
  EXPECT_EQ(first, second);
}

TEST_F(FixMeasure, SpiralBarsOfAnElementHaveTheirOwnPages) {
  add(6, 2, 0, 13, "4.5", 10);
  add(6, 2, 1, 13, "2", 10);
  state.settings.stockBits = 10;  // the element section only
  const Printed p = run(23);
  EXPECT_EQ(headings(p), (Texts{"( 柱 )   ", "( 柱 )   角スパイラル"}));
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

class SmallFrame : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称) VALUES ('1', '普通型枠'), ('2', '打放し')");
    db.exec("INSERT INTO 物件概要６ (減分型枠接続) VALUES (1.5)");
    floor(2, "1");
    floor(3, "2");
  }
  // A row of 小口型枠: receiving element, floor, connected element, kind, mark, area.
  void add(int element, int floorCode, int connected, const std::string& kind, const std::string& mark, const char* area,
           int division = 1) {
    using platform::db::val;
    db.exec("INSERT INTO 小口型枠 (連番, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 通り名称, 超面積, 個所, 倍数, 合計面積, 記号, "
            "躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, ?, 'X1-Y1', ?, 1, 1, ?, ?, ?, 0)",
            {val(++serial_), val(element), val(floorCode), val(connected), val(kind), val(platform::numeric::Currency::parse(area)),
             val(platform::numeric::Currency::parse(area)), val(mark), val(division)});
  }
};

TEST_F(SmallFrame, ConnectionsSubtotalAndTheClosedPage) {
  for (const char* m : {"1", "2", "3"}) add(6, 2, 9, "1", m, "0.5");
  add(6, 2, 9, "2", "4", "0.25");  // another kind on the same floor and connection
  const Printed p = run(13);
  ASSERT_EQ(p.pages.size(), 1u);
  const core::Page& page = p.pages[0];
  EXPECT_EQ(page.text("PH_fld集計部位"), "( 柱 )");
  EXPECT_EQ(page.text("PH_fld超面積"), "1.5㎡超面積");
  EXPECT_EQ(page.texts("DT_fld階"), (Texts{"1"}));
  EXPECT_EQ(page.texts("DT_fld接続部位"), (Texts{"*S"}));
  EXPECT_EQ(page.texts("DT_fld型枠種別"), (Texts{"普通型枠", "打放し"}));
  EXPECT_EQ(page.texts("DT_fld記号"), (Texts{"S1", "S2", "S3", "S4"}));
  EXPECT_EQ(page.texts("DT_fld倍数"), (Texts{"1", "1", "1", "(計)", "1", "(計)"}));
  EXPECT_EQ(page.texts("DT_fld面積"), (Texts{"0.50", "0.50", "0.50", "1.50", "0.25", "0.25"}));
  // 36 lines and a closing 37th with the bottom rule
  int rules = 0;
  for (const auto& op : page.ops) rules += op.name == "DT_LH_Bttm" ? 1 : 0;
  EXPECT_EQ(rules, 1);
  EXPECT_EQ(page.find("DT_LH_Bttm")->y, 283 + 1460 + 36 * 226 + 224);
}

// Under 総合計 the rows of every division come together: each element once, one subtotal over the
// divisions.
TEST_F(SmallFrame, GrandTotalSpansTheDivisions) {
  db.exec("DELETE FROM 部位名称");
  db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (6, 'C', '柱', 1, 0), (7, 'G', '大梁', 2, 0), "
          "(9, 'S', 'スラブ', 3, 1)");
  names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 0}, {9, "S", "スラブ", 3, 1}});
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  state.divisionCount = 2;
  state.settings.divisionTotal = 1;
  add(6, 2, 9, "1", "1", "1", 1);
  add(7, 2, 9, "1", "2", "2", 1);
  add(6, 2, 9, "1", "3", "4", 2);
  add(7, 2, 9, "1", "4", "8", 2);
  const Printed p = run(13);
  Texts pages;
  for (const core::Page& page : p.pages) {
    std::string s = page.text("PH_fld躯体区分") + " " + page.text("PH_fld集計部位");
    for (const std::string& t : page.texts("DT_fld面積")) s += " " + t;
    pages.push_back(s);
  }
  EXPECT_EQ(pages, (Texts{"区分:本体 ( 柱 ) 1.00 1.00", "区分:本体 ( 大梁 ) 2.00 2.00", "区分:別棟 ( 柱 ) 4.00 4.00",
                          "区分:別棟 ( 大梁 ) 8.00 8.00", "区分:総合計 ( 柱 ) 1.00 4.00 5.00",
                          "区分:総合計 ( 大梁 ) 2.00 8.00 10.00"}));
}

TEST_F(SmallFrame, EveryElementOnItsOwnPagesAndLongGroupsGoOn) {
  for (int i = 1; i <= 40; ++i) add(6, 2, 9, "1", std::to_string(i), "1");
  add(7, 2, 6, "1", "9", "2");
  const Printed p = run(13);
  ASSERT_EQ(p.pages.size(), 3u);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  EXPECT_EQ(p.pages[0].texts("DT_fld記号").size(), 36u);
  EXPECT_EQ(p.pages[1].texts("DT_fld記号").size(), 4u);
  // the second page shows floor, connection and kind again, then the group's subtotal
  EXPECT_EQ(p.pages[1].texts("DT_fld階"), (Texts{"1"}));
  EXPECT_EQ(p.pages[1].texts("DT_fld面積").back(), "40.00");
  EXPECT_EQ(p.pages[2].text("PH_fld集計部位"), "(  )");  // an element the name table lacks
  EXPECT_EQ(p.pages[2].texts("DT_fld接続部位"), (Texts{"*C"}));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(p.pages[i].text("ActPage"), print::pageLabel(static_cast<long>(i) + 1));
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

class KosyoTotal : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (6, 'C', '柱', 2, 0), (7, 'G', '大梁', 3, 0)");
    floor(2, "1");
    floor(3, "2");
    names.assign({{6, "C", "柱", 2, 0}, {7, "G", "大梁", 3, 0}});
  }
  void add(int element, int floorCode, const std::string& mark, const char* area, int division = 1) {
    using platform::db::val;
    db.exec("INSERT INTO 高所 (連番, 部位コード, 階コード, 記号, 通り名, 数量, 躯体区分コード, 計算式) VALUES (?, ?, ?, ?, 'X1', ?, ?, '1.0*2.0')",
            {val(++serial_), val(element), val(floorCode), val(mark), val(platform::numeric::Currency::parse(area)), val(division)});
  }
  // formula texts down the page, blank lines as ""
  static Texts column(const core::Page& page, const std::string& control) {
    Texts out;
    int previous = -1;
    for (const auto& op : page.ops) {
      if (op.name != control) continue;
      if (previous >= 0)
        for (int y = previous + 226; y < op.y; y += 226) out.push_back("");
      out.push_back(op.text);
      previous = op.y;
    }
    return out;
  }
};

TEST_F(KosyoTotal, SubtotalsOfElementsFloorsAndTheDivision) {
  add(6, 2, "1", "1.5");
  add(6, 2, "2", "2.25");
  add(7, 2, "1", "4");
  const Printed p = run(30);
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(column(p.pages[0], "DT_fld計算式"),
            (Texts{"1.0*2.0", "1.0*2.0", "          ( 部位計 )", "1.0*2.0", "          ( 部位計 )", "          ( 階計 )", "",
                   "          ( 合計 )"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld数量"), (Texts{"1.50", "2.25", "3.75", "4.00", "4.00", "7.75", "7.75"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld部位記号"), (Texts{"C1", "C2", "G1"}));
  EXPECT_EQ(p.pages[0].texts("DT_fld階"), (Texts{"1", "1", "1"}));
}

// The high-place formwork total labels a mark with the element's letters as they are stored,
// then the mark.
TEST_F(KosyoTotal, LabelKeepsStoredLetters) {
  add(6, 2, "1", "1.5");
  for (const auto& [letters, label] : std::vector<std::pair<std::string, std::string>>{{"C ", "C 1"}, {"C", "C1"}, {"CW", "CW1"}}) {
    names.assign({{6, letters, "柱", 2, 0}});
    const Printed p = run(30);
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(p.pages[0].texts("DT_fld部位記号"), (Texts{label})) << "[" << letters << "]";
  }
}

// Made a page at a time from the rows: an element filling the 33 data lines exactly (its totals
// below them), a floor over two pages and a second division print as laid out whole, and alike
// on a second run (a preview, then the print).
TEST_F(KosyoTotal, PagesMadeAsTheRunTakesThemPrintAlikeTwice) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  state.divisionCount = 2;
  db.exec("BEGIN");
  for (int i = 1; i <= 33; ++i) add(6, 2, std::to_string(100 + i), "1.25");
  for (int i = 1; i <= 2; ++i) add(7, 2, std::to_string(i), "0.5");
  for (int i = 1; i <= 31; ++i) add(6, 3, std::to_string(200 + i), "2");
  for (int i = 1; i <= 32; ++i) add(7, 3, std::to_string(300 + i), "0.125");
  add(6, 3, "1", "2", 2);
  db.exec("COMMIT");
  const Printed p = run(30);
  ASSERT_EQ(p.pages.size(), 5u);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  const Texts first = column(p.pages[0], "DT_fld計算式");
  ASSERT_EQ(first.size(), 34u);
  EXPECT_EQ(first.back(), "          ( 部位計 )");
  EXPECT_EQ(p.pages[0].texts("DT_fld数量").back(), "41.25");
  EXPECT_EQ(p.pages[1].texts("DT_fld部位記号").front(), "G1");
  EXPECT_EQ(p.pages[3].texts("DT_fld数量").back(), "108.25");
  EXPECT_EQ(p.pages[4].text("PH_fld躯体区分"), "区分:別棟");
  const auto [once, again] = runTwice(30);
  EXPECT_EQ(once.size(), 5u);
  EXPECT_EQ(once, again);
}

TEST_F(KosyoTotal, PagesOfThirtyThreeAndADivisionOnItsOwnPage) {
  for (int i = 1; i <= 40; ++i) add(6, 2, std::to_string(100 + i), "1");
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  state.divisionCount = 2;
  add(6, 3, "1", "2", 2);
  const Printed p = run(30);
  ASSERT_EQ(p.pages.size(), 3u);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  EXPECT_EQ(p.pages[0].texts("DT_fld部位記号").size(), 33u);
  EXPECT_EQ(p.pages[1].texts("DT_fld部位記号").size(), 7u);
  EXPECT_EQ(p.pages[1].texts("DT_fld数量").back(), "40.00");
  EXPECT_EQ(p.pages[0].text("PH_fld躯体区分"), "区分:本体");
  EXPECT_EQ(p.pages[2].text("PH_fld躯体区分"), "区分:別棟");
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

TEST_F(PartTotal, FailedQueryNamesTheReport) {
  guide.Guide_Write("画面", "ズーム", "85");
  addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "1"});
  db.exec("INSERT INTO 印刷情報 (キー, 日付有無, 部位別集計表, 階別集計表) VALUES (1, 0, 1, 1)");
  db.exec("DROP TABLE 階別集計");
  platform::progress::NullProgress progress;
  print::PrintEnv env{db, names, guide, prompt, progress, builders};
  CollectingOutput output;
  EXPECT_TRUE(print::Prt_Main(env, output, state));
  EXPECT_EQ(output.shown, (std::vector<int>{6}));  // the element total printed, the floor total failed
  EXPECT_EQ(state.leftOut, (std::vector<int>{8}));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text.rfind("「階別集計表」を作成できませんでした。\n", 0), 0u) << prompt.shown[0].text;
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

// The four totals on one project with page edges in every report: two divisions, the first with
// RC and PC parts, the grand total; 17 elements (a page of 16 and the total, a column page of 15),
// 13 material columns (column pages of 10 and 11), 36 floors (bands of 34 and 36 lines), a floor
// of 51 element lines (a page of 37, then 38).
class StreamedTotals : public ReportProject, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    elements(17);
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    state.divisionCount = 2;
    state.settings.divisionTotal = 1;
    db.exec("DELETE FROM 部位名称");
    for (int e = 1; e <= 17; ++e)
      db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (?, ?, ?, 0)",
              {platform::db::val(e), platform::db::val("部位" + std::to_string(e)), platform::db::val(e)});
    for (int f = 1; f <= 36; ++f) floor(f, f == 1 ? "F" : f == 2 ? "B1" : std::to_string(f - 2));
    db.exec("BEGIN");
    for (const auto& [division, pc] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
      for (int place = 1; place <= 36; ++place)
        for (int m = 0; m < 11; ++m)
          if ((place + m + division + pc) % 4 == 0) {
            const std::string q = std::to_string(place * 3 + m) + "." + std::to_string((place + m) % 4 * 25);
            const TotalRow r{.place = place, .kind = 1, .concrete = std::string(1, static_cast<char>('A' + m)), .quantity = q.c_str(),
                             .division = division, .pc = pc, .ground = place <= 2 ? 0 : 1};
            if (place <= 17) addPart(r);
            addFloorRow(r);
          }
      for (int place = 1; place <= 36; place += 2)
        for (int d : {10, 13}) {
          const TotalRow r{.place = place, .kind = 3, .steel = "1", .diameter = d, .quantity = "0.125", .loss = d == 10 ? "3" : "4",
                           .division = division, .pc = pc, .ground = place <= 2 ? 0 : 1};
          if (place <= 17) addPart(r);
          addFloorRow(r);
        }
      // 部位階別集計: on floor 3 every element in concrete A and B and three bar sizes; on every floor element 1
      for (int e = 1; e <= 17; ++e)
        for (int k = 0; k < 5; ++k) floorPart(e, 3, k, std::to_string(e) + ".5", division, pc);
      for (int f = 1; f <= 36; ++f)
        if (f != 3 && (f + division) % 3 != 0) floorPart(1, f, f % 2, "1.25", division, pc);
    }
    db.exec("COMMIT");
  }
  // A row of 部位階別集計: concrete A or B (k 0, 1) or bar D10, D13, D16 (k 2 … 4).
  void floorPart(int element, int floorCode, int k, const std::string& quantity, int division, int pc) {
    using platform::db::val;
    const int kind = k < 2 ? 1 : 3;
    db.exec("INSERT INTO 部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 材種コード, 鉄筋タイプ, 鉄筋径, 数量, "
            "鉄筋長さ, 躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
            {val(element), val(floorCode), val(kind), val(++serial_), val(floorCode <= 2 ? 0 : 1),
             val(kind == 1 ? std::string(k == 0 ? "A" : "B") : std::string()), val(kind == 3 ? std::string("1") : std::string()),
             val(kind == 3 ? 10 + 3 * (k - 2) : 0), val(platform::numeric::Currency::parse(quantity)),
             val(platform::numeric::Currency::parse(kind == 3 ? "12.5" : "0")), val(division), val(pc)});
  }
};

// Made block by block (or floor by floor) as the pages reach them: the same pages on a second run
// (a preview, then the print), their count and their key lines.
TEST_P(StreamedTotals, PrintAlikeTwice) {
  const auto [code, pcOption] = GetParam();
  state.settings.pcOption = pcOption;
  const Printed p = run(code);
  ASSERT_TRUE(p.prepared);
  EXPECT_EQ(p.result.pagesEndedByEngine, 0);
  const auto [once, again] = runTwice(code);
  EXPECT_EQ(once.size(), p.pages.size());
  EXPECT_EQ(once, again);
  // the last page: the grand total's block, and its last value of a control
  struct Expected {
    std::size_t pages;
    const char* captionControl;
    const char* caption;
    const char* control;
    const char* last;
  };
  static const std::map<std::pair<int, int>, Expected> expected{
      {{6, 0}, {28, "PH_fld区分_分類", "区分:総合計（合計）", "DT_fldShoyo5", "6.99"}},
      {{8, 0}, {28, "PH_fld区分_分類", "区分:総合計（合計）", "DT_fldShoyo4", "13.97"}},
      {{10, 0}, {100, "PH_fld区分_分類", "区分:総合計（合計）", "DT_fldDat16", "969.00"}},
      {{24, 0}, {187, "DT_fld躯体区分", "区分:総合計（合計）", "DT_fldDat4", "2.50"}},
      {{24, 1}, {91, "DT_fld躯体区分", "区分:総合計", "DT_fldDat4", "3.75"}},
  };
  const Expected& e = expected.at(GetParam());
  ASSERT_EQ(p.pages.size(), e.pages);
  EXPECT_EQ(p.pages.back().text(e.captionControl), e.caption);
  ASSERT_FALSE(p.pages.back().texts(e.control).empty());
  EXPECT_EQ(p.pages.back().texts(e.control).back(), e.last);
  if (code == 24 && pcOption == 0) {
    // floor "1" of 51 element lines: 38 on its first page, the element named again on the next
    EXPECT_EQ(p.pages[1].texts("DT_fldDat8").size(), 38u);
    EXPECT_EQ(p.pages[2].texts("DT_fldDat1").front(), "部位13");
  }
}

// A second run (the print after the preview) whose rows are gone since the first: the data changed
// between the runs. The run fails naming the report and the change; it printed an empty or a
// broken report from the first run's state.
TEST_P(StreamedTotals, ASecondRunWithoutRowsFails) {
  const auto [code, pcOption] = GetParam();
  state.settings.pcOption = pcOption;
  auto builder = builders.create(code);
  print::PrintJob job{db, state, names};
  ASSERT_TRUE(builder->prepare(job));
  core::PageCollector first;
  core::runReport(builder->layout(), builder->handler(), first);
  ASSERT_FALSE(first.pages.empty());
  for (const char* table : {"部位別集計", "階別集計", "部位階別集計"}) db.exec(std::string("DELETE FROM ") + table);
  core::PageCollector second;
  try {
    core::runReport(builder->layout(), builder->handler(), second);
    ADD_FAILURE() << "the second run printed " << second.pages.size() << " pages";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("changed"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(second.pages.empty());
}

INSTANTIATE_TEST_SUITE_P(Reports, StreamedTotals,
                         ::testing::Values(std::pair{6, 0}, std::pair{8, 0}, std::pair{10, 0}, std::pair{24, 0}, std::pair{24, 1}),
                         [](const auto& info) { return "code" + std::to_string(info.param.first) + "_pc" + std::to_string(info.param.second); });

}  // namespace
}  // namespace tests::reports
