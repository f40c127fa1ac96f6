// The structure ratio reports on a small project: the ratios per floor area and per concrete of
// an element line and of the group subtotals, the 総合 group with its blank line, the by-floor
// blocks, and the group name repeated after a page break.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/output/reports/kutai_material_total.h"
#include "estimator/output/reports/structure_pc_ratio.h"
#include "estimator/output/reports/structure_ratio.h"
#include "tests/estimator/output/reports/ratio_fixture.h"

namespace tests::reports {
namespace {

using Texts = std::vector<std::string>;

class StructureRatio : public StructureRatioRows {
 protected:
  // "group|element|ratios and quantities…" of every line (the by-floor form: "group|floor|element|…")
  static Texts lines(const core::Page& page, bool byFloor) {
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name == "DT_LV1") byY[op.y];
    for (const auto& op : page.ops)
      if (op.name.rfind("DT_fldDat", 0) == 0) std::prev(byY.upper_bound(op.y))->second[op.name] = op.text == " " ? "" : op.text;
    Texts out;
    for (auto& [y, f] : byY) {
      std::string s = f["DT_fldDat1"] + (byFloor ? "|" + f["DT_fldDat12"] : "");
      for (int k = 2; k <= 11; ++k) s += "|" + f["DT_fldDat" + std::to_string(k)];
      out.push_back(s);
    }
    return out;
  }
  static bool has(const Texts& all, const std::string& line) { return std::find(all.begin(), all.end(), line) != all.end(); }
};

TEST_F(StructureRatio, RatiosOfAnElementAndOfTheGroupSubtotals) {
  const auto out = run(32);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 総合構造比率表(総合))");
  const Texts l = lines(p, false);
  // 100 × 10 / 200, 30 / 200, 3 / 200, 30 / 10, 3 / 10, then the quantities and the area
  EXPECT_TRUE(has(l, "地上|柱|5.00|0.15|0.015|3.00|0.300|10.00|30.00|3.00|200.00")) << ::testing::PrintToString(l);
  EXPECT_TRUE(has(l, "|(計)|5.00|0.15|0.015|3.00|0.300|10.00|30.00|3.00|200.00"));
  // the foundation: concrete only, so no formwork or rebar ratios
  EXPECT_TRUE(has(l, "|(計)|6.00|||||3.00|||50.00"));
  // 総合: 13 of concrete over the area of both storeys, 250
  EXPECT_TRUE(has(l, "|(計)|5.20|0.12|0.012|2.31|0.231|13.00|30.00|3.00|250.00"));
  // the 総合 subtotal, an empty line, then 土間 and 外構 with their quantities only
  // (the element table here has no 土間 element)
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[l.size() - 3].rfind("|(計)|", 0), 0u) << l[l.size() - 3];
  EXPECT_EQ(l[l.size() - 2], "||||||||||");
  EXPECT_EQ(l.back(), "外構||||||||||");
}

TEST_F(StructureRatio, ByFloorEveryFloorClosesWithItsSubtotal) {
  const auto out = run(33);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  const Texts l = lines(out.pages[0], true);
  EXPECT_EQ(l, (Texts{"地上|1F|柱|5.00|0.15|0.015|3.00|0.300|10.00|30.00|3.00|200.00",
                      "||(計)|5.00|0.15|0.015|3.00|0.300|10.00|30.00|3.00|200.00", "基礎|F|柱|6.00|||||3.00|||50.00",
                      "||(計)|6.00|||||3.00|||50.00"}));
}

TEST_F(StructureRatio, TheGroupNameAgainAfterAPageBreak) {
  // floors above ground with a column and a girder each: three lines a floor in the by-floor form
  db.exec("BEGIN");
  add(7, 2, 1, "1");
  for (int f = 3; f <= 20; ++f) {
    floor(f, std::to_string(f - 1) + "F");
    add(6, f, 1, "1");
    add(7, f, 1, "1");
  }
  db.exec("COMMIT");
  const auto out = run(33);
  ASSERT_GE(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(lines(out.pages[0], true).size(), 37u);
  const Texts second = lines(out.pages[1], true);
  ASSERT_FALSE(second.empty());
  // the 37th line is the column of 13F; its girder, first on the next page, names both again
  EXPECT_EQ(lines(out.pages[0], true)[36].rfind("地上|13F|柱|", 0), 0u) << lines(out.pages[0], true)[36];
  EXPECT_EQ(second[0].rfind("地上|13F|大梁|", 0), 0u) << second[0];
}

// Made a division at a time as the pages reach it: a division over two pages and two more, print
// alike on a second run (a preview, then the print).
TEST_F(StructureRatio, DivisionsMadeAsThePagesReachThemPrintAlikeTwice) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1), (3, '付属棟', 1)");
  state.divisionCount = 3;
  db.exec("BEGIN");
  for (int f = 3; f <= 20; ++f) {
    floor(f, std::to_string(f - 1) + "F");
    add(6, f, 1, "1.5");
    add(7, f, 2, "2.25");
    add(7, f, 1, "0.5", 2);
  }
  add(6, 2, 3, "0.125", 3);
  db.exec("COMMIT");
  struct Case {
    int code;
    std::size_t pages;
  };
  for (const Case& c : {Case{32, 3}, Case{33, 4}}) {
    SCOPED_TRACE(c.code);
    const auto out = run(c.code);
    ASSERT_EQ(out.pages.size(), c.pages);
    EXPECT_EQ(out.result.pagesEndedByEngine, 0);
    EXPECT_EQ(out.pages.back().text("PH_fld区分_分類"), "区分:付属棟");
    const auto [first, second] = runTwice(c.code);
    EXPECT_EQ(first.size(), c.pages);
    EXPECT_EQ(first, second);
  }
}

TEST_F(StructureRatio, NothingToPrint) {
  db.exec("DELETE FROM 総合構造比率集計");
  EXPECT_FALSE(run(32).prepared);
  EXPECT_FALSE(run(33).prepared);
}

TEST_F(StructureRatio, PcWorkRatesSplitTheQuantitiesOfEveryElement) {
  db.exec("DELETE FROM 総合構造比率集計");
  db.exec("UPDATE 物件概要１ SET 延床面積 = 500");
  using platform::db::val;
  // columns on 1F: 10 in place, 4 full PC, 1.5 half PC
  for (const auto& [quantity, pc, sub] : std::vector<std::tuple<const char*, int, int>>{{"10", 0, 0}, {"4", 1, 2}, {"1.5", 1, 3}})
    db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, PC区分コード, PC区分コードサブ, 構造土間フラグ) "
            "VALUES (6, 2, 1, ?, ?, 1, ?, ?, 0)",
            {val(++serial_), val(platform::numeric::Currency::parse(quantity)), val(pc), val(sub)});
  const auto out = run(34);
  ASSERT_TRUE(out.prepared);
  ASSERT_FALSE(out.pages.empty());
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 総合構造比率表(PC歩掛))");
  const Texts l = lines(p, false);
  ASSERT_GE(l.size(), 3u);
  // V, V / 500, V1, V1 / V, full, half, V2, V2 / V; every element prints its three materials
  EXPECT_EQ(l[0], "柱|ｺﾝｸﾘｰﾄ|m3|15.50|0.031|10.00|0.65|4.00|1.50|5.50|0.35");
  EXPECT_EQ(l[1], "|型枠|㎡||||||||");
  EXPECT_EQ(l[2], "|鉄筋|t||||||||");
  EXPECT_TRUE(has(l, "合計|ｺﾝｸﾘｰﾄ|m3|15.50|0.031|10.00|0.65|4.00|1.50|5.50|0.35")) << ::testing::PrintToString(l);
  // a rule closes every element
  std::size_t rules = 0;
  for (const auto& op : p.ops) rules += op.name == "DT_LH_Bttm";
  EXPECT_EQ(rules * 3, l.size());
}

// 総合構造比率表(PC歩掛): the grand total is printed when two divisions hold total rows, whatever
// their quantities; a division of zero quantities alone prints no page of its own.
TEST_F(StructureRatio, PcWorkRatesGrandTotalOverDivisionsWithRows) {
  using platform::db::val;
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  state.divisionCount = 2;
  struct Case {
    const char* first;  // the quantity of division 1's row (division 2's is 0)
    int grandTotal;
    Texts headings;     // the pages' divisions; none: nothing to print
  };
  for (const Case& c : {Case{"0", 1, {"区分:総合計"}}, Case{"2.5", 1, {"区分:本体", "区分:総合計"}}, Case{"0", 0, {}}}) {
    SCOPED_TRACE(std::string(c.first) + (c.grandTotal ? " with the grand total" : ""));
    db.exec("DELETE FROM 総合構造比率集計");
    for (const auto& [division, quantity] : {std::pair{1, c.first}, std::pair{2, "0"}})
      db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, PC区分コード, PC区分コードサブ, 構造土間フラグ) "
              "VALUES (6, 2, 1, ?, ?, ?, 0, 0, 0)",
              {val(++serial_), val(platform::numeric::Currency::parse(quantity)), val(division)});
    state.settings.divisionTotal = c.grandTotal;
    const auto out = run(34);
    Texts headings;
    for (const auto& p : out.pages) headings.push_back(p.text("PH_fld区分_分類"));
    EXPECT_EQ(out.prepared, !c.headings.empty());
    EXPECT_EQ(headings, c.headings);
  }
}

// 総合構造比率表(PC歩掛) made a division at a time as the pages reach it: three divisions over two
// pages each print alike on a second run (a preview, then the print).
TEST_F(StructureRatio, PcWorkRateDivisionsMadeAsThePagesReachThemPrintAlikeTwice) {
  using platform::db::val;
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1), (3, '付属棟', 1)");
  state.divisionCount = 3;
  db.exec("BEGIN");
  for (int e = 10; e < 24; ++e) {
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (?, ?, ?, 0)", {val(e), val("部位" + std::to_string(e)), val(e)});
    for (const auto& [division, pc] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 1}})
      if (division == 1 || e < 13)
        db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, PC区分コード, PC区分コードサブ, 構造土間フラグ) "
                "VALUES (?, 2, ?, ?, ?, ?, ?, ?, 0)",
                {val(e), val(e % 3 + 1), val(++serial_), val(platform::numeric::Currency::parse("2.5")), val(division), val(pc), val(pc ? 2 : 0)});
  }
  add(6, 2, 1, "1", 3);
  db.exec("COMMIT");
  const auto out = run(34);
  ASSERT_EQ(out.pages.size(), 6u);  // every element's three materials and the total: two pages a division
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(out.pages[1].text("PH_fld区分_分類"), "区分:本体");
  EXPECT_EQ(out.pages[2].text("PH_fld区分_分類"), "区分:別棟");
  EXPECT_EQ(out.pages[4].text("PH_fld区分_分類"), "区分:付属棟");
  const auto [first, second] = runTwice(34);
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(first, second);
}

class MaterialTotals : public MaterialRows {
 protected:
  static Texts lines(const core::Page& page) {
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name == "DT_LVLeft") byY[op.y];
    for (const auto& op : page.ops)
      if (op.name.rfind("DT_fldDat", 0) == 0) std::prev(byY.upper_bound(op.y))->second[op.name] = op.text;
    Texts out;
    for (auto& [y, f] : byY) {
      std::string s = f["DT_fldDat1"];
      for (int k = 2; k <= 7; ++k) s += "|" + f["DT_fldDat" + std::to_string(k)];
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(MaterialTotals, RepeatedTextsBlankFromTheLeftAndTheQuantities) {
  material(1, 2, 1, "コンクリート", "Fc24", "1234.5");
  material(1, 2, 1, "コンクリート", "Fc27", "10");
  material(1, 2, 2, "型枠", "普通", "300", "㎡");
  material(1, 1, 1, "コンクリート", "Fc24", "5");
  state.settings.undergroundSplit = 1;
  auto out = run(35);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  Texts l = lines(out.pages[0]);
  ASSERT_EQ(l.size(), 38u);
  // a new storey group names its material again
  EXPECT_EQ((Texts{l.begin(), l.begin() + 5}), (Texts{"本体|地上|コンクリート|Fc24||m3|1,234.50", "|||Fc27||m3|10.00", "||型枠|普通||㎡|300.00",
                                                    "|基礎|コンクリート|Fc24||m3|5.00", "||||||"}));
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分) VALUES (1, 1)");
  state.settings.undergroundSplit = 0;
  out = run(35);
  l = lines(out.pages.at(0));
  EXPECT_EQ(l[0], "本体|本体|コンクリート|Fc24||m3|1,239.500");
}

TEST_F(MaterialTotals, EveryDivisionOnPagesOfItsOwnFilledWithEmptyLines) {
  db.exec("BEGIN");
  for (int i = 1; i <= 10; ++i) material(1, 2, 1, "コンクリート", "分類" + std::to_string(100 + i), "1");
  for (int i = 1; i <= 50; ++i) material(2, 2, 1, "コンクリート", "分類" + std::to_string(100 + i), "1");
  db.exec("COMMIT");
  const auto out = run(35);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const Texts first = lines(out.pages[0]), second = lines(out.pages[1]), third = lines(out.pages[2]);
  ASSERT_EQ(first.size(), 38u);
  ASSERT_EQ(second.size(), 38u);
  ASSERT_EQ(third.size(), 38u);
  EXPECT_EQ(first[9], "|||分類110||m3|1.00");
  EXPECT_EQ(first[10], "||||||");
  EXPECT_EQ(second[0], "別棟|本体|コンクリート|分類101||m3|1.00");
  // every page begins with all texts shown
  EXPECT_EQ(third[0], "別棟|本体|コンクリート|分類139||m3|1.00");
  EXPECT_EQ(third[12], "||||||");
}

// Made a page at a time from the rows: a division filling its page exactly and one a line over,
// print alike on a second run (a preview, then the print).
// The right-aligned quantity ends where its caption's column ends, inside the frame.
TEST_F(MaterialTotals, QuantityUnderItsCaption) {
  material(1, 2, 1, "コンクリート", "Fc24", "1234567.5");
  const auto out = run(35);
  ASSERT_EQ(out.pages.size(), 1u);
  const auto* caption = out.pages[0].find("Label8");
  const auto* quantity = out.pages[0].find("DT_fldDat7");
  ASSERT_TRUE(caption && quantity);
  EXPECT_EQ(quantity->text, "1,234,567.50");
  EXPECT_EQ(quantity->x, caption->x);
  EXPECT_EQ(quantity->x + quantity->w, caption->x + caption->w);
}

TEST_F(MaterialTotals, PagesMadeAsTheRunTakesThemPrintAlikeTwice) {
  db.exec("BEGIN");
  for (int i = 1; i <= 38; ++i) material(1, 2, 1, "コンクリート", "分類" + std::to_string(100 + i), "1");
  for (int i = 1; i <= 39; ++i) material(2, 2, i % 2 + 1, "コンクリート", "分類" + std::to_string(100 + i), "2.5");
  db.exec("COMMIT");
  const auto out = run(35);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(lines(out.pages[0])[37], "|||分類138||m3|1.00");
  EXPECT_EQ(lines(out.pages[1])[0], "別棟|本体|コンクリート|分類102||m3|2.50");
  EXPECT_EQ(lines(out.pages[2])[1], "||||||");
  const auto [first, second] = runTwice(35);
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace tests::reports
