// The anchor-plate totals on small projects: the floor lines and the subtotals below and above
// ground, the blocks of one material kind and their combined block, the parts of the divisions,
// and the pages of 37 units.
#include <gtest/gtest.h>

#include <optional>

#include "estimator/output/reports/beam_item_total.h"
#include "estimator/output/reports/exterior_total.h"
#include "estimator/output/reports/teichaku_plate_total.h"
#include "estimator/output/reports/wall_slit_total.h"
#include "tests/estimator/output/reports/exterior_fixture.h"

namespace tests::reports {
namespace {

using Texts = std::vector<std::string>;

class PlateTotals : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
  }
  // storeys: code, name; below ground when ground is 0
  void plate(int element, int floorCode, int ground, const char* count, int diameter = 13, int pc = 0, int division = 1) {
    using platform::db::val;
    db.exec("INSERT INTO 定着プレート部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, 鉄筋タイプ, 材種コード, 鉄筋径, 数量, "
            "躯体区分コード, PC区分コード) VALUES (?, ?, 3, ?, ?, 0, '1', ?, ?, ?, ?)",
            {val(element), val(floorCode), val(++serial_), val(ground), val(diameter), val(platform::numeric::Currency::parse(count)),
             val(division), val(pc)});
  }
  // "label|基礎大梁|基礎小梁|柱|大梁|小梁|合計" of every line of a page
  static Texts lines(const core::Page& page) {
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name.rfind("DT_fld", 0) == 0) byY[op.y][op.name] = op.text;
    Texts out;
    for (auto& [y, f] : byY) {
      std::string s = f["DT_fld見出し"] + f["DT_fld合計"];
      for (const char* c : {"DT_fldDat3", "DT_fldDat4", "DT_fldDat6", "DT_fldDat7", "DT_fldDat8", "DT_fldDat16"}) s += "|" + f[c];
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(PlateTotals, FloorsBelowAndAboveGroundWithTheirSubtotals) {
  floor(1, "F");
  floor(2, "B1");
  floor(3, "1");
  floor(4, "2");
  plate(3, 1, 0, "4");
  plate(6, 2, 0, "2");
  plate(7, 2, 0, "3");
  plate(6, 3, 1, "5");
  plate(8, 4, 1, "1");
  const auto out = run(17);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("PH_fld変更名称"), "(SD295) D13");
  EXPECT_EQ(p.text("PH_fld単位"), "( 単位 = か所 )");
  EXPECT_EQ(p.text("PH_fld躯体区分"), "区分:本体（RC）");
  EXPECT_EQ(lines(p), (Texts{" F|4|||||4", "B1|||2|3||5", "Ｂ階計|||2|3||5", "地下計|4||2|3||9", " 1|||5|||5", " 2|||||1|1",
                             "地上計|||5||1|6", "合　計|4||7|3|1|15"}));
  // a rule between F and the floor below it, below every subtotal; none between other floors
  std::size_t rules = 0;
  for (const auto& op : p.ops) rules += op.name == "DT_LH_Bttm";
  EXPECT_EQ(rules, 7u);  // under F, under B1 (before Ｂ階計), under 2 (before 地上計), under the four subtotals
}

TEST_F(PlateTotals, OnlyFAndFloorsAboveGroundHaveNoBasementSubtotal) {
  floor(1, "F");
  floor(2, "1");
  plate(3, 1, 0, "4");
  plate(6, 2, 1, "2");
  const auto out = run(17);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(lines(out.pages[0]), (Texts{" F|4|||||4", "地下計|4|||||4", " 1|||2|||2", "地上計|||2|||2", "合　計|4||2|||6"}));
}

TEST_F(PlateTotals, TheBasementSumStaysWithItsBlock) {
  // B1 below F: the first block ends on F, so it has no Ｂ階計; its B1 count must not reach the
  // next block's Ｂ階計
  floor(1, "B1");
  floor(2, "F");
  plate(6, 1, 0, "2", 13);
  plate(6, 2, 0, "3", 13);
  plate(6, 1, 0, "5", 16);
  const auto out = run(17);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(lines(out.pages[0]), (Texts{"B1|||2|||2", " F|||3|||3", "地下計|||5|||5", "合　計|||5|||5"}));
  EXPECT_EQ(lines(out.pages[1]), (Texts{"B1|||5|||5", "Ｂ階計|||5|||5", "地下計|||5|||5", "合　計|||5|||5"}));
  EXPECT_EQ(lines(out.pages[2]), (Texts{"B1|||7|||7", " F|||3|||3", "地下計|||10|||10", "合　計|||10|||10"}));
}

TEST_F(PlateTotals, TwoSizesOfAKindAndTheirCombinedBlock) {
  floor(1, "1");
  floor(2, "2");
  plate(6, 1, 1, "2", 13);
  plate(6, 2, 1, "3", 13);
  plate(6, 1, 1, "5", 16);
  const auto out = run(17);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.pages[0].text("PH_fld変更名称"), "(SD295) D13");
  EXPECT_EQ(out.pages[1].text("PH_fld変更名称"), "(SD295) D16");
  EXPECT_EQ(out.pages[2].text("PH_fld変更名称"), "( 合　計 )");
  EXPECT_EQ(lines(out.pages[2]), (Texts{" 1|||7|||7", " 2|||3|||3", "地上計|||10|||10", "合　計|||10|||10"}));
}

TEST_F(PlateTotals, PartsOfTheDivisions) {
  floor(1, "1");
  plate(6, 1, 1, "2");
  plate(6, 1, 1, "3", 13, 1);
  auto out = run(17);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.pages[0].text("PH_fld躯体区分"), "区分:本体（RC）");
  EXPECT_EQ(out.pages[1].text("PH_fld躯体区分"), "区分:本体（PC）");
  EXPECT_EQ(out.pages[2].text("PH_fld躯体区分"), "区分:本体（合計）");
  EXPECT_EQ(lines(out.pages[2]).back(), "合　計|||5|||5");
  // the grand total only with rows in more than one division of the range
  state.settings.divisionTotal = 1;
  EXPECT_EQ(run(17).pages.size(), 3u);
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  plate(6, 1, 1, "7", 13, 0, 2);
  out = run(17);
  // division 1 in three parts, division 2 in one, the grand total in three
  ASSERT_EQ(out.pages.size(), 7u);
  EXPECT_EQ(out.pages[3].text("PH_fld躯体区分"), "区分:別棟（RC）");
  EXPECT_EQ(out.pages[4].text("PH_fld躯体区分"), "区分:総合計（RC）");
  EXPECT_EQ(lines(out.pages[4]).back(), "合　計|||9|||9");
  EXPECT_EQ(lines(out.pages[6]).back(), "合　計|||12|||12");
}

TEST_F(PlateTotals, ThirtySevenUnitsAPage) {
  struct Case {
    int floors;
    std::vector<std::size_t> lines;  // lines on each page
  };
  for (const Case& c : {Case{33, {35}}, Case{35, {36, 1}}, Case{36, {36, 2}}, Case{40, {37, 5}}}) {
    db.exec("DELETE FROM 階基準");
    db.exec("DELETE FROM 定着プレート部位階別集計");
    for (int f = 1; f <= c.floors; ++f) {
      floor(f, std::to_string(f));
      plate(6, f, 1, "1");
    }
    const auto out = run(17);
    ASSERT_EQ(out.pages.size(), c.lines.size()) << c.floors;
    EXPECT_EQ(out.result.pagesEndedByEngine, 0);
    for (std::size_t i = 0; i < out.pages.size(); ++i) EXPECT_EQ(lines(out.pages[i]).size(), c.lines[i]) << c.floors << " " << i;
  }
}

TEST_F(PlateTotals, NothingToPrint) { EXPECT_FALSE(run(17).prepared); }

class BeamItems : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{7, "G", "大梁", 1, 0}});
    floor(1, "1F");
    floor(2, "2F");
  }
  void stand(int floorCode, const std::string& mark, int count, int division = 1, const std::string& table = "鉄筋架台集計") {
    using platform::db::val;
    const bool width = table == "鉄筋架台集計";
    db.exec("INSERT INTO " + table + " (連番, 階コード, 部位コード, 記号, " + (width ? "梁巾, " : "") + "梁成, 個数, 躯体区分コード) VALUES (?, ?, 7, ?, " +
                (width ? "400, " : "") + "800, ?, ?)",
            {val(++serial_), val(floorCode), val(mark), val(count), val(division)});
  }
  // "floor|mark|width|depth|count" of every line, blank lines included
  static Texts lines(const core::Page& page, bool width = true) {
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name.rfind("DT_fld", 0) == 0) byY[op.y - 10][op.name] = op.text;
      else if (op.name == "Line_Left") byY[op.y];
    Texts out;
    for (auto& [y, f] : byY)
      out.push_back(f["DT_fld階"] + "|" + f["DT_fld記号"] + "|" + (width ? f["DT_fld梁巾"] + "|" : "") + f["DT_fld梁成"] + "|" + f["DT_fld個数"]);
    return out;
  }
};

TEST_F(BeamItems, AFloorSubtotalTheTotalAndBlankLinesToThePagesEnd) {
  for (const char* mark : {"1", "2", "3"}) stand(1, mark, 2);
  const auto out = run(29);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0].text("ActHead"), "(ＲＣ 鉄筋架台集計表)");
  Texts expected{"1F|G1|400|800|2", "|G2|400|800|2", "|G3|400|800|2", "|||( 計 )|6", "|||( 合計 )|6"};
  expected.resize(37, "||||");
  EXPECT_EQ(lines(out.pages[0]), expected);
  std::size_t rules = 0;
  for (const auto& op : out.pages[0].ops) rules += op.name == "DT_LH_Bttm";
  EXPECT_EQ(rules, 1u);  // under the 37th line only
}

// The stand and hairpin totals label a mark with the element's letters as they are stored (a
// one-letter code keeps its blank), then the mark.
TEST_F(BeamItems, LabelKeepsStoredLetters) {
  stand(1, "1", 2);
  stand(1, "1", 2, 1, "かんざし筋集計");
  for (const auto& [letters, label] : std::vector<std::pair<std::string, std::string>>{{"G ", "G 1"}, {"G", "G1"}, {"FG", "FG1"}})
    for (const int box : {29, 27}) {
      names.assign({{7, letters, "大梁", 1, 0}});
      const auto out = run(box);
      ASSERT_EQ(out.pages.size(), 1u);
      EXPECT_EQ(out.pages[0].texts("DT_fld記号"), (Texts{label})) << "[" << letters << "] " << box;
    }
}

TEST_F(BeamItems, ThirtyFiveDataLinesAPageAndTheFloorAgainOnTheNext) {
  for (int i = 1; i <= 40; ++i) stand(1, (i < 10 ? "0" : "") + std::to_string(i), 1);
  const auto out = run(29);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const Texts first = lines(out.pages[0]), second = lines(out.pages[1]);
  ASSERT_EQ(first.size(), 37u);
  EXPECT_EQ(first[34], "|G35|400|800|1");
  EXPECT_EQ(first[35], "||||");
  EXPECT_EQ(second[0], "1F|G36|400|800|1");
  EXPECT_EQ(second[5], "|||( 計 )|40");
  EXPECT_EQ(second[6], "|||( 合計 )|40");
}

// Made a page at a time from the rows: a floor filling the 35 data lines exactly (its subtotal
// below them), one ending on the 35th line, one over two pages and a second division print as
// laid out whole, and alike on a second run (a preview, then the print), for both items.
TEST_F(BeamItems, PagesMadeAsTheRunTakesThemPrintAlikeTwice) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  state.divisionCount = 2;
  floor(3, "3F");
  db.exec("BEGIN");
  for (const char* t : {"鉄筋架台集計", "かんざし筋集計"}) {
    for (int i = 1; i <= 35; ++i) stand(1, std::to_string(100 + i), i % 3 + 1, 1, t);
    for (int i = 1; i <= 34; ++i) stand(2, std::to_string(200 + i), 2, 1, t);
    for (int i = 1; i <= 40; ++i) stand(3, std::to_string(300 + i), 1, 1, t);
    stand(1, "9", 5, 2, t);
  }
  db.exec("COMMIT");
  const auto out = run(29);
  ASSERT_EQ(out.pages.size(), 5u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(lines(out.pages[0])[35], "|||( 計 )|71");
  EXPECT_EQ(lines(out.pages[1])[0], "2F|G201|400|800|2");
  EXPECT_EQ(lines(out.pages[1])[34], "|||( 計 )|68");
  EXPECT_EQ(lines(out.pages[2])[0], "3F|G301|400|800|1");
  EXPECT_EQ(lines(out.pages[3])[0], "3F|G336|400|800|1");
  EXPECT_EQ(lines(out.pages[3])[6], "|||( 合計 )|179");
  EXPECT_EQ(out.pages[4].text("PH_fld躯体区分"), "区分:別棟");
  for (const int code : {29, 27}) {
    SCOPED_TRACE(code);
    const auto [first, second] = runTwice(code);
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(first, second);
  }
}

// The hairpin-bar and rebar-stand sheets, made a page at a time from the rows: a storey filling
// a page exactly, one over two pages and a second division, with and without the division range,
// print as laid out whole, and alike on a second run.
TEST_F(BeamItems, SheetPagesMadeAsTheRunTakesThemPrintAlikeTwice) {
  using platform::db::val;
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  state.divisionCount = 2;
  db.exec("BEGIN");
  for (const char* t : {"鉄筋架台計算", "かんざし筋計算"})
    for (int i = 1; i <= 80; ++i)
      db.exec(std::string("INSERT INTO ") + t + " (連番, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成, 個数, 躯体区分コード) VALUES (?, ?, 7, ?, 'X1', 400, 800, ?, ?)",
              {val(i), val(i <= 36 ? 1 : 2), val(std::to_string(100 + i)), val(i % 4), val(i > 78 ? 2 : 1)});
  db.exec("COMMIT");
  for (const int range : {0, 1})
    for (const int code : {26, 28}) {
      SCOPED_TRACE(std::to_string(code) + (range ? ", division 2 alone" : ""));
      state.settings.divisionRange = range;
      state.settings.divisionFrom = 2;
      state.settings.divisionTo = 2;
      const auto out = run(code);
      ASSERT_EQ(out.pages.size(), range ? 1u : 4u);
      EXPECT_EQ(out.result.pagesEndedByEngine, 0);
      EXPECT_EQ(out.pages.back().text("PH_fld躯体区分"), "区分:別棟");
      const auto [first, second] = runTwice(code);
      EXPECT_EQ(first.size(), out.pages.size());
      EXPECT_EQ(first, second);
    }
}

// The storey of a hairpin-bar or rebar-stand sheet line: the vertical storey name, or the
// horizontal one where the vertical is blank or was never written.
TEST_F(BeamItems, SheetStoreyFallsBackToTheHorizontalNameWhereTheVerticalIsBlankOrNull) {
  using platform::db::val;
  struct Case {
    int code;
    std::optional<std::string> vertical;
    const char* horizontal;
    const char* printed;
  };
  const Case cases[] = {{3, std::string("3F"), "3H", "3F"}, {4, std::string("  "), "4H", "4H"}, {5, std::nullopt, "5H", "5H"}};
  db.exec("BEGIN");
  for (const auto& c : cases) {
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (?, ?, ?, ?)",
            {val(c.code), val(std::to_string(c.code)), c.vertical ? val(*c.vertical) : platform::db::Value{}, val(c.horizontal)});
    for (const char* t : {"鉄筋架台計算", "かんざし筋計算"})
      db.exec(std::string("INSERT INTO ") + t + " (連番, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成, 個数, 躯体区分コード) VALUES (?, ?, 7, '1', 'X1', 400, 800, 1, 1)",
              {val(c.code), val(c.code)});
  }
  db.exec("COMMIT");
  for (const int code : {26, 28}) {
    SCOPED_TRACE(code);
    const auto out = run(code);
    ASSERT_EQ(out.pages.size(), 1u);
    std::vector<std::string> storeys;
    for (const auto& op : out.pages[0].ops)
      if (op.name == "DT_fld階" && !op.text.empty()) storeys.push_back(op.text);
    EXPECT_EQ(storeys, (std::vector<std::string>{"3F", "4H", "5H"}));
  }
}

TEST_F(BeamItems, HairpinsAndTwoDivisionsEachOnItsOwnPages) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  state.divisionCount = 2;
  stand(1, "1", 3, 1, "かんざし筋集計");
  stand(2, "1", 4, 1, "かんざし筋集計");
  stand(1, "5", 5, 2, "かんざし筋集計");
  const auto out = run(27);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.pages[0].text("PH_fld躯体区分"), "区分:本体");
  EXPECT_EQ(out.pages[1].text("PH_fld躯体区分"), "区分:別棟");
  const Texts first = lines(out.pages[0], false);
  EXPECT_EQ((Texts{first.begin(), first.begin() + 5}),
            (Texts{"1F|G1|800|3", "||( 計 )|3", "2F|G1|800|4", "||( 計 )|4", "||( 合計 )|7"}));
  EXPECT_EQ(lines(out.pages[1], false)[0], "1F|G5|800|5");
  EXPECT_FALSE(run(29).prepared);  // no rebar stands
}

class ExteriorTotals : public ExteriorRows {
 protected:
  // "item|floor|label|concrete|concrete qty|bar size|length|weight" of every line
  static Texts lines(const core::Page& page) {
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name == "DT_LVLeft") byY[op.y];
    for (const auto& op : page.ops)
      if (op.name.rfind("DT_fld", 0) == 0 && op.name != "DT_fld鉄筋重量見出")
        std::prev(byY.upper_bound(op.y))->second[op.name] = op.text == " " ? "" : op.text;
    Texts out;
    for (auto& [y, f] : byY)
      out.push_back(f["DT_fldDat1"] + "|" + f["DT_fld階"] + "|" + f["DT_fldDat2"] + "|" + f["DT_fldDat3"] + "|" + f["DT_fldDat4"] + "|" +
                    f["DT_fldDat8"] + "|" + f["DT_fldDat9"] + "|" + f["DT_fldDat10"]);
    return out;
  }
};

TEST_F(ExteriorTotals, FloorsWithTheirSubtotalsAndTheItemTotal) {
  item(80, 1, 1, "2.5");
  item(80, 1, 3, "12.5", "20");
  item(80, 1, 3, "8", "5", 0, 22);
  item(80, 2, 1, "1.25");
  item(81, 1, 1, "4");
  const auto out = run(36);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 外構集計表)");
  EXPECT_EQ(p.text("DT_fld鉄筋重量見出"), "重量 (kg)");
  const Texts l = lines(p);
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[0], "塀|1F||(Fc21)|2.50|D13|20.00|12.50");
  EXPECT_EQ(l[1], "|||||D22|5.00|8.00");
  EXPECT_EQ(l[2], "||(計)||2.50|||20.50");
  EXPECT_EQ(l[3], "|2F||(Fc21)|1.25|||");
  EXPECT_EQ(l[4], "||(計)||1.25|||");
  EXPECT_EQ(l[5], "|||||||");
  EXPECT_EQ(l[6], "||合計||3.75|||20.50");  // bar lengths are not summed
  EXPECT_EQ(l[7], "擁壁|1F||(Fc21)|4.00|||");
  EXPECT_EQ(l[10], "||合計||4.00|||");
}

TEST_F(ExteriorTotals, PcGroupsOrPcLinesInsideTheFloor) {
  item(80, 1, 1, "2");
  item(80, 1, 1, "3", "0", 1);
  auto out = run(36);
  // RC, PC and their total, each a page group of its own with the PC label
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.pages[0].text("PH_fld区分_分類"), "区分:本体（RC）");
  EXPECT_EQ(out.pages[2].text("PH_fld区分_分類"), "区分:本体（合計）");
  EXPECT_EQ(lines(out.pages[2]).back(), "||合計||5.00|||");
  state.settings.pcOption = 1;
  out = run(36);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0].text("PH_fld区分_分類"), "区分:本体");
  const Texts l = lines(out.pages[0]);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], "塀|1F|RC|(Fc21)|2.00|||");
  EXPECT_EQ(l[1], "||PC|(Fc21)|3.00|||");
  EXPECT_EQ(l[2], "||(計)||5.00|||");
}

TEST_F(ExteriorTotals, ThirtySevenLinesOnTheFirstPageThenThirtyEight) {
  // 109 bar sizes on one floor: 109 entries, (計), a blank line and 合計 make 112 lines
  db.exec("BEGIN");
  for (int d = 1; d <= 109; ++d) item(80, 1, 3, "1", "1", 0, d);
  db.exec("COMMIT");
  const auto out = run(36);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(lines(out.pages[0]).size(), 37u);
  EXPECT_EQ(lines(out.pages[1]).size(), 38u);
  EXPECT_EQ(lines(out.pages[2]).size(), 37u);
  // the next page repeats the item and the floor
  EXPECT_EQ(lines(out.pages[1])[0].rfind("塀|1F|", 0), 0u) << lines(out.pages[1])[0];
}

// Two divisions, RC and PC rows and an item over two pages, made an item at a time from the rows:
// the same pages on a second run (a preview, then the print), in every PC form and with the grand
// total.
TEST_F(ExteriorTotals, StreamedItemsPrintAlikeTwice) {
  item(80, 1, 1, "2.5");
  item(80, 1, 3, "12.5", "20");
  item(80, 2, 1, "1.25");
  item(81, 1, 1, "4");
  item(80, 1, 1, "3", "0", 1);
  item(81, 2, 3, "3", "2", 1);
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  db.exec("INSERT INTO 外構部位階別集計 (部位コード, 階コード, 部材コード, 連番, コンクリート強度, 数量, 躯体区分コード, PC区分コード) "
          "VALUES (81, 1, 1, 900, 'A', 7, 2, 0)");
  db.exec("BEGIN");
  for (int d = 1; d <= 50; ++d) item(80, 2, 3, "1", "1", 0, d);
  db.exec("COMMIT");
  struct Form {
    int pcOption, grandTotal;
    std::size_t pages;
  };
  for (const Form f : {Form{0, 0, 6}, Form{0, 1, 11}, Form{1, 0, 3}, Form{1, 1, 5}}) {
    SCOPED_TRACE("pc option " + std::to_string(f.pcOption) + ", grand total " + std::to_string(f.grandTotal));
    state.settings.pcOption = f.pcOption;
    state.settings.divisionTotal = f.grandTotal;
    const auto [first, second] = runTwice(36);
    EXPECT_EQ(first.size(), f.pages);
    EXPECT_EQ(first, second);
  }
}

class WallSlits : public ReportProject {
 protected:
  void slit(int floorCode, int direction, const std::string& wall, int thickness, const char* length, int places) {
    using platform::db::val;
    db.exec("INSERT INTO 壁スリット (ＮＯ, 部位コード, 階コード, 垂直水平, 長さ, 個所, 壁厚, スリット厚, 躯体区分コード, PC区分コード) "
            "VALUES (?, 10, ?, ?, ?, ?, ?, ?, 1, 0)",
            {val(++serial_), val(floorCode), val(direction), val(platform::numeric::Currency::parse(length)), val(places), val(wall),
             val(thickness)});
  }
  // "caption|cell 1|…|cell n" of every line of a page
  static Texts lines(const core::Page& page, int columns) {
    // every text belongs to the line whose left rule starts last above it
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name == "DT_LVLeft") byY[op.y];
    for (const auto& op : page.ops)
      if (op.name.rfind("DT_fld", 0) == 0) std::prev(byY.upper_bound(op.y))->second[op.name] = op.text == " " ? "" : op.text;
    Texts out;
    for (auto& [y, f] : byY) {
      std::string s = f["DT_fld階見出し"] + f["DT_fld計見出し"];
      for (int k = 1; k <= columns; ++k) s += "|" + f["DT_fldDat" + std::to_string(k)];
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(WallSlits, CellsAndTheThreeClosingLines) {
  floor(1, "1F");
  floor(2, "2F");
  slit(1, 0, "150", 0, "2.5", 2);
  slit(2, 0, "150", 30, "3", 1);
  slit(1, 0, "150", 30, "1", 1);
  slit(2, 1, "180", 25, "4", 2);
  const auto out = run(15);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 壁スリット集計表)");
  EXPECT_EQ(p.text("PH_fldNmS1"), " ");  // a slit thickness of 0 shows blank
  EXPECT_EQ(p.text("PH_fldNmS2"), "30");
  EXPECT_EQ(p.text("PH_fldNmS3"), "25");
  EXPECT_EQ(p.text("PH_fldNm1"), "");
  EXPECT_EQ(p.text("PH_fldNm2"), "150");
  EXPECT_EQ(p.text("PH_fldNm3"), "180");
  const core::DrawOp* wall = p.find("PH_fldNm2");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->x, 1134 + 2 * 1276 + 979 - 638);  // centred over the group's two columns
  ASSERT_NE(p.find("PH_fldH"), nullptr);
  EXPECT_EQ(p.find("PH_fldH")->x, 1134 + 2 * 1276 + 2255);
  EXPECT_EQ(lines(p, 3), (Texts{"1F|5.00|1.00|", "2F||3.00|8.00", "小　計|5.00|4.00|8.00", "中　計||9.00|8.00", "合　計||9.00|8.00"}));
  // the rules end after the third column
  EXPECT_EQ(p.find("PH_LH_Top")->x + p.find("PH_LH_Top")->w, 1134 + 3 * 1276 + 2240);
}

TEST_F(WallSlits, BandsOfFloorsAcrossTheColumnPages) {
  for (int f = 1; f <= 40; ++f) floor(f, std::to_string(f) + "F");
  db.exec("BEGIN");
  for (int f = 1; f <= 40; ++f) {
    for (int t = 1; t <= 7; ++t) slit(f, 0, "150", t, "1", 1);
    for (int t = 1; t <= 5; ++t) slit(f, 1, "200", t, "1", 1);
  }
  db.exec("COMMIT");
  const auto out = run(15);
  ASSERT_EQ(out.pages.size(), 4u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  // floors 1-35 with columns 1-10 and with 11-12, then floors 36-40 and the subtotals likewise
  EXPECT_EQ(lines(out.pages[0], 10).size(), 35u);
  EXPECT_EQ(lines(out.pages[1], 2).size(), 35u);
  EXPECT_EQ(lines(out.pages[1], 2)[0], "1F|1.00|1.00");
  EXPECT_EQ(lines(out.pages[2], 10).size(), 8u);
  EXPECT_EQ(lines(out.pages[2], 10)[0].substr(0, 4), "36F|");
  // the group of wall 200 straddles the pages: its caption on both, its total on the second
  EXPECT_EQ(out.pages[0].text("PH_fldNm10"), "200");
  EXPECT_EQ(out.pages[1].text("PH_fldNm2"), "200");
  EXPECT_EQ(lines(out.pages[2], 10)[6], "中　計|||||||280.00|||");
  EXPECT_EQ(lines(out.pages[3], 2)[6], "中　計||200.00");
  EXPECT_EQ(lines(out.pages[2], 10)[7], "合　計|||||||280.00|||");
  EXPECT_EQ(lines(out.pages[3], 2)[7], "合　計||200.00");
  // the second column page has its rules only after column 2
  EXPECT_EQ(out.pages[1].find("PH_LH_Top")->x + out.pages[1].find("PH_LH_Top")->w, 1134 + 2 * 1276 + 2240);
}

// The sheets and totals of the special items, printed with a division range and its grand total:
// the divisions outside the range print neither on pages of their own nor among the "総合計" rows.
struct RangedItemCase {
  int code;
  const char* table;
  const char* heading = "PH_fld躯体区分";  // the division's caption
};

class RangedItems : public ReportProject, public ::testing::WithParamInterface<RangedItemCase> {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 0}});
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1), (3, '外部', 1)");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD345')");
    state.divisionCount = 3;
    floor(1, "1F");
  }
  // one item of the division, marked "Q" and the division
  void item(int division) {
    using platform::db::val;
    const std::string table = GetParam().table, mark = "Q" + std::to_string(division);
    if (table == "壁スリット")
      insert(table, {{"ＮＯ", val(division)}, {"部位コード", val(6)}, {"階コード", val(1)}, {"記号", val(mark)}, {"通り名", val("X1")},
                     {"垂直水平", val(0)}, {"長さ", val(platform::numeric::Currency::parse("1.5"))}, {"個所", val(1)}, {"壁厚", val("180")},
                     {"記号印刷", val("0")}, {"スリット厚", val(25)}, {"ＩＤコード", val(0)}, {"躯体区分コード", val(division)}});
    else if (table == "定着プレート計算")
      insert(table, {{"連番", val(division)}, {"部位コード", val(6)}, {"階コード", val(1)}, {"垂直水平指示", val(0)}, {"記号", val(mark)},
                     {"通り名称", val("X1-Y1")}, {"部材コード", val(3)}, {"鉄筋タイプ", val(0)}, {"材種コード", val("1")}, {"鉄筋径", val(22)},
                     {"個所", val(1)}, {"倍数", val(2)}, {"合計個数", val(2)}, {"躯体区分コード", val(division)}, {"PC区分コード", val(0)}});
    else {
      std::vector<std::pair<std::string, platform::db::Value>> columns{{"連番", val(division)}, {"階コード", val(1)}, {"部位コード", val(7)},
                                                                        {"記号", val(mark)},     {"梁成", val(800)},  {"個数", val(1)},
                                                                        {"躯体区分コード", val(division)}};
      if (table.find("計算") != std::string::npos) columns.emplace_back("通り名", val("X1"));
      if (table.rfind("鉄筋架台", 0) == 0 || table.find("計算") != std::string::npos) columns.emplace_back("梁巾", val(400));
      insert(table, columns);
    }
  }
};

TEST_P(RangedItems, TheDivisionsOutsideTheRangePrintNowhere) {
  for (const int division : {1, 2, 3}) item(division);
  state.settings.divisionRange = 1;
  state.settings.divisionFrom = 1;
  state.settings.divisionTo = 2;
  state.settings.divisionTotal = 1;
  const auto out = run(GetParam().code);
  ASSERT_TRUE(out.prepared);
  std::vector<std::string> headings;
  std::map<std::string, int> marks;  // how often each mark prints
  for (const auto& p : out.pages) {
    const std::string h = p.text(GetParam().heading);
    headings.push_back(h.substr(0, h.find("（")));  // without the anchor plates' PC division
    for (const auto& op : p.ops)
      for (const char* m : {"Q1", "Q2", "Q3"})
        if (op.text.find(m) != std::string::npos) ++marks[m];
  }
  EXPECT_EQ(headings, (Texts{"区分:本体", "区分:別棟", "区分:総合計"}));
  EXPECT_EQ(marks["Q1"], 2) << "under its division and under the grand total";
  EXPECT_EQ(marks["Q2"], 2);
  EXPECT_EQ(marks["Q3"], 0);
}

INSTANTIATE_TEST_SUITE_P(Reports, RangedItems,
                         ::testing::Values(RangedItemCase{14, "壁スリット"}, RangedItemCase{16, "定着プレート計算", "PH_fld区分_分類"},
                                           RangedItemCase{26, "かんざし筋計算"}, RangedItemCase{27, "かんざし筋集計"},
                                           RangedItemCase{28, "鉄筋架台計算"}, RangedItemCase{29, "鉄筋架台集計"}));

}  // namespace
}  // namespace tests::reports
