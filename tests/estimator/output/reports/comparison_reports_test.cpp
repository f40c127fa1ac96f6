// The comparison reports on small projects: every value of an element line and of the total
// line worked out by hand, the rebar units, the blocks of the divisions, and the pages of the
// floor form (34 floors a page, the total on the page of the last floor when it fits).
#include <gtest/gtest.h>

#include <set>

#include "estimator/output/reports/comparison.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using Texts = std::vector<std::string>;
using estimator::output::reports::ComparisonReport;

Texts values(const core::Page& page, const std::string& captionControl, const std::string& caption, int n = 16) {
  Texts out;
  for (int k = 1; k <= n; ++k) {
    std::string t = cell(page, captionControl, caption, "DT_fldDat" + std::to_string(k));
    out.push_back(t == " " ? "" : t);  // a zero prints its blank section
  }
  return out;
}

class Comparison : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    elements(3);
    db.exec("UPDATE 物件概要１ SET 延床面積 = 100, 延容積 = 300");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 歩掛対象外) VALUES ('A', 0)");
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 歩掛対象外) VALUES ('K', 0)");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 歩掛対象外) VALUES ('1', 0)");
  }
  // element 1: C 20, K 150, T 2.5, N 40; element 3: C 5, T 0.5; element 2 nothing
  void twoElements(int pc = 0) {
    addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "20", .pc = pc});
    addPart({.place = 1, .kind = 2, .formwork = "K", .quantity = "150", .pc = pc});
    addPart({.place = 1, .kind = 3, .steel = "1", .diameter = 13, .quantity = "2.5", .pc = pc});
    addPart({.place = 1, .kind = 4, .quantity = "40", .pc = pc});
    addPart({.place = 3, .kind = 1, .concrete = "A", .quantity = "5", .pc = pc});
    addPart({.place = 3, .kind = 3, .steel = "1", .diameter = 13, .quantity = "0.5", .pc = pc});
  }
};

TEST_F(Comparison, ElementLinesAndTheTotalLine) {
  twoElements();
  const auto out = run(7);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 部位別比較表)");
  EXPECT_EQ(p.text("PH_fldS"), "延床面積（100.00㎡）=S");
  EXPECT_EQ(p.text("PH_fldV"), "延容積（300.00m3）=V");
  EXPECT_EQ(p.text("Label4"), "鉄筋（ｔ）=T");
  EXPECT_EQ(p.text("Label10"), "（ｔ）");
  // C, share, K, share, T, share, C/S, K/S, T/S (kg), C/V, K/V, T/V, K/C, T/C, N, N/T
  EXPECT_EQ(values(p, "DT_fld見出し", "部位1"), (Texts{"20.00", "80.0", "150.00", "100.0", "2.50", "83.3", "0.200", "1.500", "25.0",
                                                      "0.067", "0.500", "8.33", "7.50", "125.0", "40.0", "16.0"}));
  // every element of the table has its line, with or without quantities; a zero prints blank
  EXPECT_EQ(values(p, "DT_fld見出し", "部位2"), Texts(16, ""));
  EXPECT_EQ(values(p, "DT_fld見出し", "部位3"),
            (Texts{"5.00", "20.0", "", "", "0.50", "16.7", "0.050", "", "5.0", "0.017", "", "1.67", "", "100.0", "", ""}));
  // the totals have no share and no zero section
  EXPECT_EQ(values(p, "DT_fld見出し", "合　　計"), (Texts{"25.00", "", "150.00", "", "3.00", "", "0.250", "1.500", "30.0", "0.083",
                                                        "0.500", "10.00", "6.00", "120.0", "40.0", "13.3"}));
  EXPECT_EQ(p.texts("DT_fld見出し"), (Texts{"部位1", "部位2", "部位3", "合　　計"}));
}

TEST_F(Comparison, NoFloorAreaAndTheRebarUnits) {
  db.exec("UPDATE 物件概要１ SET 延床面積 = 0");
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 1, 1)");
  twoElements();
  auto out = run(7);
  ASSERT_EQ(out.pages.size(), 1u);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("Label4"), "鉄筋（㎏）=T");
  EXPECT_EQ(p.text("Label10"), "（㎏）");
  // per floor area blank on the lines, 0 on the total; kilograms are not scaled; three decimals
  EXPECT_EQ(values(p, "DT_fld見出し", "部位1"), (Texts{"20.00", "80.0", "150.00", "100.0", "2.500", "83.3", "", "", "", "0.067",
                                                      "0.500", "0.01", "7.50", "0.1", "40.0", "16.0"}));
  EXPECT_EQ(values(p, "DT_fld見出し", "合　　計"), (Texts{"25.00", "", "150.00", "", "3.000", "", "0.000", "0.000", "0.0",
                                                        "0.083", "0.500", "0.01", "6.00", "0.1", "40.0", "13.3"}));
  db.exec("UPDATE 計算情報 SET 鉄筋集計単位 = 2");
  out = run(7);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0].text("Label4"), "鉄筋（ｍ）=T");
  // metres have no weight ratios: T/S, T/V, T/C and N/T are hidden
  for (int k : {9, 12, 14, 16}) EXPECT_TRUE(out.pages[0].texts("DT_fldDat" + std::to_string(k)).empty()) << k;
}

TEST_F(Comparison, ABlockAPageAndTheDivisionsAreaWithSeveralDivisions) {
  twoElements();
  addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "4", .pc = 1});
  auto out = run(7);
  // RC, PC, and both together
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(cell(out.pages[0], "DT_fld見出し", "合　　計", "DT_fldDat1"), "25.00");
  EXPECT_EQ(cell(out.pages[1], "DT_fld見出し", "合　　計", "DT_fldDat1"), "4.00");
  EXPECT_EQ(cell(out.pages[2], "DT_fld見出し", "合　　計", "DT_fldDat1"), "29.00");
  EXPECT_EQ(cell(out.pages[2], "DT_fld見出し", "部位1", "DT_fldDat2"), "82.8");  // 24 of 29
  // with more than one division chosen S and V are the division's
  db.exec("UPDATE 物件概要３躯体区分 SET 躯体区分面積 = 50, 躯体区分容積 = 10");
  state.divisionCount = 2;
  out = run(7);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.pages[0].text("PH_fldS"), "延床面積（50.00㎡）=S");
  EXPECT_EQ(cell(out.pages[0], "DT_fld見出し", "合　　計", "DT_fldDat7"), "0.500");
}

TEST_F(Comparison, MoreElementsThanAPageHoldsGoOnOnTheNextPage) {
  elements(17);
  addPart({.place = 15, .kind = 1, .concrete = "A", .quantity = "1"});
  const auto out = run(7);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(out.pages[0].texts("DT_fld見出し").size(), 17u);
  EXPECT_EQ(out.pages[1].texts("DT_fld見出し"), Texts{"合　　計"});
  EXPECT_EQ(cell(out.pages[0], "DT_fld見出し", "部位15", "DT_fldDat1"), "1.00");
}

TEST_F(Comparison, NothingToCompare) { EXPECT_FALSE(run(7).prepared); }

class FloorComparison : public Comparison {
 protected:
  void floors(int n) {
    for (int i = 1; i <= n; ++i) {
      floor(i, std::to_string(i) + "F");
      db.exec("UPDATE 階基準 SET 面積 = 150, 階高 = 3500 WHERE キー = ?", {platform::db::val(i)});
      addFloorRow({.place = i, .kind = 1, .concrete = "A", .quantity = "30"});
    }
  }
};

TEST_F(FloorComparison, TheFloorsOwnAreaAndVolume) {
  floors(2);
  addFloorRow({.place = 1, .kind = 3, .steel = "1", .diameter = 13, .quantity = "1.5"});
  const auto out = run(9);
  ASSERT_EQ(out.pages.size(), 1u);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 階別比較表)");
  EXPECT_EQ(p.text("Field1"), "階床面積（㎡）=S");
  // 150 ㎡ × 3500 mm: 525.0 m3; C/S 30 / 150, C/V 30 / 525, T/S 1.5 t / 150 in kg
  EXPECT_EQ(values(p, "DT_fld見出し", "1F", 18),
            (Texts{"30.00", "50.0", "", "", "1.50", "100.0", "0.200", "", "10.0", "0.057", "", "2.86", "", "50.0", "", "", "150", "525.0"}));
  // the total line: S and V of the building, no area or volume of its own
  EXPECT_EQ(values(p, "DT_fld合計", "合　　計", 18), (Texts{"60.00", "", "0.00", "", "1.50", "", "0.600", "0.000", "15.0", "0.200",
                                                          "0.000", "5.00", "0.00", "25.0", "0.0", "0.0", "", ""}));
}

TEST_F(FloorComparison, ThirtyFourFloorsAPageAndTheTotalWithTheLastWhenItFits) {
  struct Case {
    int floors;
    std::vector<std::size_t> linesPerPage;  // floor lines on each page
    std::size_t totalPage;
  };
  for (const Case& c : {Case{32, {32}, 0}, Case{33, {33, 0}, 1}, Case{34, {34, 0}, 1}, Case{35, {34, 1}, 1}, Case{69, {34, 34, 1}, 2}}) {
    db.exec("DELETE FROM 階基準");
    db.exec("DELETE FROM 階別集計");
    db.exec("BEGIN");
    floors(c.floors);
    db.exec("COMMIT");
    const auto out = run(9);
    ASSERT_EQ(out.pages.size(), c.linesPerPage.size()) << c.floors;
    EXPECT_EQ(out.result.pagesEndedByEngine, 0);
    for (std::size_t i = 0; i < out.pages.size(); ++i) {
      EXPECT_EQ(out.pages[i].texts("DT_fld見出し").size(), c.linesPerPage[i]) << c.floors << " page " << i;
      EXPECT_EQ(out.pages[i].text("DT_fld合計"), i == c.totalPage ? "合　　計" : "") << c.floors << " page " << i;
    }
  }
}

// Made a block at a time as the pages reach it: two divisions, one with RC and PC parts, floors
// over two pages and elements over two, print alike on a second run (a preview, then the print).
TEST_F(FloorComparison, BlocksMadeAsThePagesReachThemPrintAlikeTwice) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分, 躯体区分面積, 躯体区分容積) VALUES (2, '別棟', 1, 80, 240)");
  state.divisionCount = 2;
  elements(17);
  db.exec("BEGIN");
  floors(35);
  for (int i = 1; i <= 17; ++i) {
    addFloorRow({.place = i, .kind = 1, .concrete = "A", .quantity = "4", .pc = 1});
    addFloorRow({.place = i, .kind = 2, .formwork = "K", .quantity = "12.5", .division = 2});
    addPart({.place = i, .kind = 1, .concrete = "A", .quantity = "3", .pc = i % 2});
    addPart({.place = i, .kind = 3, .steel = "1", .diameter = 13, .quantity = "0.25", .division = 2});
  }
  db.exec("COMMIT");
  struct Case {
    int code;
    std::size_t pages;
  };
  for (const Case& c : {Case{7, 8}, Case{9, 6}}) {
    SCOPED_TRACE(c.code);
    const auto out = run(c.code);
    ASSERT_EQ(out.pages.size(), c.pages);
    EXPECT_EQ(out.result.pagesEndedByEngine, 0);
    EXPECT_EQ(out.pages.back().text("PH_fld区分_分類"), "区分:別棟");
    const auto [first, second] = runTwice(c.code);
    EXPECT_EQ(first.size(), c.pages);
    EXPECT_EQ(first, second);
  }
}

// The head has solid rules between the kinds and no dotted grid; the lines have no rule between
// a kind's quantity, its share and the next kind (C, K and T run on up to the ratios).
TEST_F(FloorComparison, HeadAndLineRules) {
  twoElements();
  floors(1);
  for (int code : {7, 9}) {
    const auto out = run(code);
    ASSERT_FALSE(out.pages.empty()) << code;
    std::set<std::string> names;
    for (const auto& op : out.pages[0].ops) names.insert(op.name);
    for (const char* present : {"PH_LV1", "PH_LV2", "PH_LV7", "Line2", "DT_LVLeft", "DT_LV0", "DT_LV3", "DT_LV7"})
      EXPECT_TRUE(names.count(present)) << code << " " << present;
    for (const std::string& n : names) {
      EXPECT_TRUE(n != "DT_LV1" && n != "DT_LV2" && n != "PH_LH_Sub" && n.rfind("PH_LD", 0) != 0) << code << " " << n;
    }
  }
}

TEST_F(FloorComparison, RulesBetweenFloorsOnlyWhenAsked) {
  floors(3);
  auto rules = [&] {
    const auto out = run(9);
    std::size_t n = 0;
    for (const auto& op : out.pages.at(0).ops)
      if (op.name == "DT_LH_Bttm") ++n;
    return n;
  };
  EXPECT_EQ(rules(), 2u);  // below the last floor and below the total
  state.ruledLines = 255;
  EXPECT_EQ(rules(), 4u);
}

}  // namespace
}  // namespace tests::reports
