// The mark-by-floor totals on small projects: the entry lines of a floor side by side, the
// floor, mark and group closing lines, the bar weights, the labels repeated after a page break,
// the pages of 37 and 38 lines, the PC forms and the report's own first page number.
#include <gtest/gtest.h>

#include "estimator/output/reports/floor_symbol.h"
#include "estimator/output/reports/pc_calculate.h"
#include "estimator/output/reports/sign_floor_total.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using Texts = std::vector<std::string>;

// One row of 計算: element, floor, mark, kind, material key, diameter, quantity, PC division.
struct CalcRow {
  int element = 6, floor = 2;
  std::string mark = "1";
  int kind = 1;
  std::string material = "A";
  int diameter = 0;
  const char* quantity = "1";
  int pc = 0;
};

class MarkTotals : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 1}});
    floor(1, "1F");
    floor(2, "2F");
    floor(3, "3F");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24')");
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称) VALUES ('K', '普通'), ('L', '打放し')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 10, 0.56), ('1', 13, 0.995), ('1', 22, 3.04)");
    db.exec("DELETE FROM 計算情報");
    db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 0, 0)");
  }
  void add(const CalcRow& r) {
    using platform::db::val;
    static const char* const kQuantity[] = {"", "コンクリート数量", "型枠数量", "鉄筋数量", "ガス圧数量", "", "", "機械式数量", "", "溶接継手数量"};
    const char* key = r.kind == 1 ? "コンクリート強度" : r.kind == 2 ? "型枠種別" : "材種コード";
    db.exec(std::string("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, コンクリート識別, ") + key +
                ", 鉄筋タイプ, 鉄筋径, ガス圧径小, ガス圧径大, " + kQuantity[r.kind] +
                ", 躯体区分コード, PC区分コード) VALUES (?, ?, ?, 0, ?, ?, 0, ?, 0, ?, ?, ?, ?, 1, ?)",
            {val(++serial_), val(r.element), val(r.floor), val(r.mark), val(r.kind), val(r.material), val(r.diameter),
             val(r.kind == 4 ? 19 : 0), val(r.kind == 4 ? 22 : 0), val(platform::numeric::Currency::parse(r.quantity)), val(r.pc)});
  }
  // The lines of a page, each as "mark|floor|caption|concrete|…|places" (14 fields but the floor).
  static Texts lines(const core::Page& page) {
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name.rfind("DT_fld", 0) == 0 && op.name != "DT_fld鉄筋重量見出") byY[op.y - 10][op.name] = op.text == " " ? "" : op.text;
      else if (op.name == "DT_LVLeft") byY[op.y];  // a line without texts (the fields stand 10 below its top)
    Texts out;
    for (auto& [y, f] : byY) {
      std::string s = f["DT_fldDat1"] + "|" + f["DT_fld階"];
      for (int k = 2; k <= 14; ++k) s += "|" + f["DT_fldDat" + std::to_string(k)];
      out.push_back(s);
    }
    return out;
  }
  static std::size_t lineCount(const core::Page& page) {
    std::size_t n = 0;
    for (const auto& op : page.ops) n += op.name == "DT_LVLeft";
    return n;
  }
};

TEST_F(MarkTotals, EntriesSideBySideAndTheClosingLines) {
  add({.kind = 1, .quantity = "2.5"});
  add({.kind = 2, .material = "K", .quantity = "10"});
  add({.kind = 2, .material = "L", .quantity = "4.25"});
  add({.kind = 3, .material = "1", .diameter = 10, .quantity = "50"});
  add({.kind = 3, .material = "1", .diameter = 13, .quantity = "20"});
  add({.kind = 3, .material = "1", .diameter = 22, .quantity = "100"});
  add({.kind = 4, .material = "1", .quantity = "6"});
  const auto out = run(31);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 記号別階別集計表)");
  EXPECT_EQ(p.text("PH_fld部位"), "** 柱 **");
  EXPECT_EQ(p.text("DT_fld鉄筋重量見出"), "重量 (ｔ)");
  // 50 m × 0.56 kg/m = 0.028 t → 0.03; 20 × 0.995 = 0.0199 → 0.02; 100 × 3.04 = 0.304 → 0.30
  EXPECT_EQ(lines(p), (Texts{"C1|2F||(Fc24)|2.50|(普通)|10.00|(SD295)|D10|50.00|0.03|圧接||D19-D22|6.0",
                             "|||||(打放し)|4.25|(SD295)|D13|20.00|0.02||||",
                             "|||||||(SD295)|D22|100.00|0.30||||",
                             "||(計)||2.50||14.25||||0.35||||6.0",
                             "||||||||||||||",
                             "||合計||2.50||14.25||||0.35||||6.0"}));
}

// The mark-by-floor total labels a mark with the element's letters as they are stored, then the mark.
TEST_F(MarkTotals, LabelKeepsStoredLetters) {
  add({.kind = 1, .quantity = "2.5"});
  for (const auto& [letters, label] : std::vector<std::pair<std::string, std::string>>{{"C ", "C 1"}, {"C", "C1"}, {"CW", "CW1"}}) {
    names.assign({{6, letters, "柱", 1, 0}});
    const auto out = run(31);
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(lines(out.pages[0]).at(0).substr(0, lines(out.pages[0]).at(0).find('|')), label) << "[" << letters << "]";
  }
}

TEST_F(MarkTotals, BarWeightsByTheUnitAndTheDecimals) {
  add({.kind = 3, .material = "1", .diameter = 22, .quantity = "100"});
  struct Case {
    int unit, decimals;
    const char *caption, *weight;
  };
  for (const Case& c : {Case{0, 1, "重量 (ｔ)", "0.304"}, Case{0, 0, "重量 (ｔ)", "0.30"}, Case{1, 0, "重量 (kg)", "304.00"},
                        Case{2, 0, "", ""}}) {
    db.exec("UPDATE 計算情報 SET 鉄筋集計単位 = ?, 鉄筋小数区分 = ?", {platform::db::val(c.unit), platform::db::val(c.decimals)});
    const auto out = run(31);
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(out.pages[0].text("DT_fld鉄筋重量見出"), c.caption) << c.unit;
    const Texts l = lines(out.pages[0]);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], std::string("C1|2F||||||(SD295)|D22|100.00|") + c.weight + "||||") << c.unit;
  }
}

TEST_F(MarkTotals, MarksFloorsAndTheLabelsAfterAPageBreak) {
  for (const char* mark : {"1", "2"})
    for (int f : {1, 2, 3}) add({.floor = f, .mark = mark, .kind = 1, .quantity = "1"});
  auto out = run(31);
  ASSERT_EQ(out.pages.size(), 1u);
  const Texts l = lines(out.pages[0]);
  ASSERT_EQ(l.size(), 15u);  // per mark 3 × (entry, (計)) and a blank line, then 合計
  EXPECT_EQ(l[0].substr(0, 6), "C1|1F|");
  EXPECT_EQ(l[2].substr(0, 4), "|2F|");
  EXPECT_EQ(l[7].substr(0, 6), "C2|1F|");
  EXPECT_EQ(l[14], "||合計||6.00||||||||||");

  // 40 bars on one floor: the page breaks inside the floor, and the next page names both again
  db.exec("DELETE FROM 計算");
  for (int d = 1; d <= 40; ++d) add({.kind = 3, .material = "1", .diameter = d, .quantity = "1"});
  out = run(31);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(lineCount(out.pages[0]), 37u);
  const Texts second = lines(out.pages[1]);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[0].substr(0, 6), "C1|2F|");
  EXPECT_EQ(second[1].substr(0, 3), "|||");  // and only there
}

TEST_F(MarkTotals, ThirtySevenLinesOnTheFirstPageAndThirtyEightOnTheOthers) {
  // 77 entries + (計), a blank line and 合計: 80 lines a group
  for (int element : {6, 7})
    for (int d = 1; d <= 77; ++d) add({.element = element, .kind = 3, .material = "1", .diameter = d, .quantity = "1"});
  const auto out = run(31);
  ASSERT_EQ(out.pages.size(), 6u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  std::vector<std::size_t> counts;
  for (const auto& p : out.pages) counts.push_back(lineCount(p));
  EXPECT_EQ(counts, (std::vector<std::size_t>{37, 38, 5, 38, 38, 4}));
  EXPECT_EQ(out.pages[3].text("PH_fld部位"), "** 大梁 **");
  const auto [first, second] = runTwice(31);  // a preview, then the print
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(first, second);
}

TEST_F(MarkTotals, PcGroupsOrPcLinesBesideTheFloor) {
  add({.kind = 1, .quantity = "2"});
  add({.kind = 1, .quantity = "3", .pc = 1});
  auto out = run(31);
  // RC, PC and their total on pages of their own, the heading with the PC label
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_NE(out.pages[0].text("PH_fld区分_分類"), out.pages[1].text("PH_fld区分_分類"));
  EXPECT_EQ(lines(out.pages[2]).back(), "||合計||5.00||||||||||");
  state.settings.pcOption = 1;
  out = run(31);
  ASSERT_EQ(out.pages.size(), 1u);
  const Texts l = lines(out.pages[0]);
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "C1|2F|RC|(Fc24)|2.00||||||||||");
  EXPECT_EQ(l[2], "|2F|PC|(Fc24)|3.00||||||||||");
  EXPECT_EQ(l[5], "||合計||5.00||||||||||");
}

TEST_F(MarkTotals, TheReportsOwnFirstPageNumber) {
  add({.kind = 1, .quantity = "2"});
  state.settings.signFloor.range = 1;
  state.settings.signFloor.firstPage = 3;
  const auto out = run(31);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0].text("ActPage"), "PAGE-   3");
}

TEST_F(MarkTotals, NothingToPrint) {
  EXPECT_FALSE(run(31).prepared);
  EXPECT_FALSE(run(18).prepared);
}

// 階記号別集計表 reads the same rows of 計算, one matrix per element and floor.
class MarkMatrix : public MarkTotals {
 protected:
  // "label|grid|places|value 1|…" of the mark lines of a page
  static Texts marks(const core::Page& page) {
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name == "DT_記号" && !op.text.empty()) byY[op.y];
    for (const auto& op : page.ops) {
      const auto it = byY.find(op.y);
      if (it != byY.end()) it->second[op.name] = op.text;
    }
    Texts out;
    for (auto& [y, f] : byY) {
      std::string s = f["DT_記号"] + "|" + f["F_個所"];
      for (int k = 1; k <= 10; ++k) s += "|" + f["DT_Field_" + std::to_string(k)];
      out.push_back(s);
    }
    return out;
  }
  void many(int rows, int columns, int floor = 2) {
    db.exec("BEGIN");
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= columns; ++c)
        add({.floor = floor, .mark = (r < 10 ? "00" : r < 100 ? "0" : "") + std::to_string(r), .kind = 3, .material = "1", .diameter = c, .quantity = "1"});
    db.exec("COMMIT");
  }
};

TEST_F(MarkMatrix, OneMarkThreeColumnsAndTheTotalsBelow) {
  add({.kind = 1, .quantity = "2.5"});
  add({.kind = 2, .material = "K", .quantity = "10"});
  add({.kind = 3, .material = "1", .diameter = 13, .quantity = "10"});
  db.exec("UPDATE 計算 SET 通り倍数 = 2");
  const auto out = run(18);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 階記号別集計表)");
  EXPECT_EQ(p.text("F_部位名"), "柱");
  EXPECT_EQ(p.text("F_階"), "( 2F  階 )");
  EXPECT_EQ((Texts{p.text("PH_部材名称_1"), p.text("PH_部材名称_2"), p.text("PH_部材名称_3")}),
            (Texts{" ｺﾝｸﾘｰﾄ (m3)", " 型枠 (㎡)", " 鉄筋 (ｍ)"}));
  EXPECT_EQ(p.text("PH_規格名称_3"), "(SD295)");
  EXPECT_EQ(p.text("PH_径_3"), "D13");
  EXPECT_EQ(marks(p), (Texts{"C1|2|2.50|10.00|10.00|||||||"}));
  EXPECT_EQ(p.text("DT_F合計個所"), "2");
  EXPECT_EQ(p.text("DT_F合計_3"), "10.00");
  EXPECT_EQ(p.text("DT_F単重_3"), "0.995");
  EXPECT_EQ(p.text("DT_FNET_3"), "9.95");  // 10 m × 0.995 kg/m
  EXPECT_EQ(p.text("DT_F単重_1"), "");
  EXPECT_EQ(p.text("DT_F鉄筋数量計"), "10.00");
  EXPECT_EQ(p.text("DT_F鉄筋NET計"), "9.95");
}

// The matrix labels a mark with the element's letters without their blanks: directly before the
// mark, or a blank between them with one row per mark.
TEST_F(MarkMatrix, LabelTrimsTheLetters) {
  add({.kind = 1, .quantity = "2.5"});
  struct Case {
    const char* letters;
    int type;
    const char* label;
  };
  for (const Case& c : {Case{"C ", 0, "C1"}, Case{"C ", 1, "C 1"}, Case{" C", 0, "C1"}, Case{"CW", 0, "CW1"}, Case{"CW", 1, "CW 1"}}) {
    names.assign({{6, c.letters, "柱", 1, 0}});
    state.settings.floorSymbolType = c.type;
    const auto out = run(18);
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(marks(out.pages[0]).at(0).substr(0, marks(out.pages[0]).at(0).find('|')), c.label) << c.letters << c.type;
  }
}

TEST_F(MarkMatrix, PagesAcrossThenDownAndTheTotalsWhereTheyFit) {
  struct Case {
    int rows, columns;
    std::vector<std::size_t> marksPerPage;
    std::vector<bool> totals;  // the page carries column totals
    int summaryPage;
  };
  const Case cases[] = {
      {60, 5, {33, 27}, {false, true}, 1},
      {61, 5, {33, 28, 0}, {false, false, true}, 2},
      {33, 5, {33, 0}, {false, true}, 1},
      {40, 12, {33, 33, 7, 7}, {false, false, true, true}, 3},
      {61, 12, {33, 33, 28, 28, 0, 0}, {false, false, false, false, true, true}, 5},
  };
  for (const Case& c : cases) {
    db.exec("DELETE FROM 計算");
    many(c.rows, c.columns);
    const auto out = run(18);
    ASSERT_EQ(out.pages.size(), c.marksPerPage.size()) << c.rows << "x" << c.columns;
    EXPECT_EQ(out.result.pagesEndedByEngine, 0);
    for (std::size_t i = 0; i < out.pages.size(); ++i) {
      EXPECT_EQ(marks(out.pages[i]).size(), c.marksPerPage[i]) << c.rows << "x" << c.columns << " page " << i;
      EXPECT_EQ(out.pages[i].text("DT_合計Label") == "合　計", c.totals[i]) << c.rows << "x" << c.columns << " page " << i;
      EXPECT_EQ(!out.pages[i].text("DT_F鉄筋NET計").empty(), static_cast<int>(i) == c.summaryPage) << c.rows << "x" << c.columns << " " << i;
    }
  }
  // the second column page of 12 columns begins with column 11 and names its kind again
  const auto out = run(18);
  EXPECT_EQ(out.pages[1].text("PH_部材名称_1"), " 鉄筋 (ｍ)");
  EXPECT_EQ(out.pages[1].text("PH_径_2"), "D12");
  EXPECT_EQ(out.pages[1].text("PH_径_3"), "");
  EXPECT_EQ(marks(out.pages[2])[0].rfind("C034|", 0), 0u);
}

TEST_F(MarkMatrix, AMatrixAnElementAndFloorInTheirOrderAndASecondRunPrintsThemAgain) {
  add({.element = 6, .floor = 2, .kind = 1, .quantity = "2"});
  many(40, 1, 3);  // 3F: 40 marks on two pages, after 2F's one
  const auto out = run(18);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  Texts floors;
  for (const auto& p : out.pages) floors.push_back(p.text("F_階"));
  EXPECT_EQ(floors, (Texts{"( 2F  階 )", "( 3F  階 )", "( 3F  階 )"}));
  EXPECT_EQ(marks(out.pages[0]), (Texts{"C1||2.00|||||||||"}));
  EXPECT_EQ(out.pages[0].text("DT_F合計_1"), "2.00");  // the totals are the floor's own
  EXPECT_EQ(marks(out.pages[1]).size(), 33u);
  EXPECT_EQ(marks(out.pages[2]).size(), 7u);
  const auto [first, second] = runTwice(18);
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first, second);
}

// ＰＣ集計表 reads the PC rows of 計算 with the query's own subtotals.
class PcTotals : public MarkTotals {
 protected:
  void SetUp() override {
    MarkTotals::SetUp();
    db.exec("UPDATE 計算情報 SET 鉄筋集計単位 = 1");
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (6, '柱', 1, 0), (7, '大梁', 2, 1)");
  }
  void pcAdd(const CalcRow& r) {
    CalcRow c = r;
    c.pc = 1;
    add(c);
    db.exec("UPDATE 計算 SET 通り倍数 = 2, プルーフＳＥＱ = '0001', 資料拾い = 0 WHERE 連番 = ?", {platform::db::val(serial_)});
  }
  // "floor|mark|label|units|concrete|bar size|sum label|length|weight" of every line of a page
  static Texts lines(const core::Page& page) {
    std::map<int, std::map<std::string, std::string>> byY;
    for (const auto& op : page.ops)
      if (op.name == "DT_LVLeft") byY[op.y];
    for (const auto& op : page.ops)
      if (op.name.rfind("DT_fldDat", 0) == 0) std::prev(byY.upper_bound(op.y))->second[op.name] = op.text;
    Texts out;
    for (auto& [y, f] : byY)
      out.push_back(f["DT_fldDat1"] + "|" + f["DT_fldDat2"] + "|" + f["DT_fldDat16"] + "|" + f["DT_fldDat3"] + "|" + f["DT_fldDat5"] + "|" +
                    f["DT_fldDat9"] + "|" + f["DT_fldDat17"] + "|" + f["DT_fldDat10"] + "|" + f["DT_fldDat11"]);
    return out;
  }
};

TEST_F(PcTotals, MarksFloorSubtotalsAndTheElementTotalWithTheWeightSums) {
  pcAdd({.floor = 2, .kind = 1, .quantity = "2"});
  pcAdd({.floor = 2, .kind = 3, .material = "1", .diameter = 13, .quantity = "10"});
  pcAdd({.floor = 2, .kind = 3, .material = "1", .diameter = 22, .quantity = "5"});
  pcAdd({.floor = 3, .kind = 3, .material = "1", .diameter = 13, .quantity = "20"});
  add({.floor = 3, .kind = 1, .quantity = "99"});  // in place: not a PC member
  const auto out = run(25);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ ＰＣ集計表)");
  EXPECT_EQ(p.text("DT_fld部位"), "柱");
  EXPECT_EQ(p.text("DT_fld鉄筋重量見出"), "重量 (kg)");
  const Texts l = lines(p);
  // 10 m × 0.995, 5 m × 3.04, 20 m × 0.995; the total's D13 is what the subtotals show, added
  EXPECT_EQ(l, (Texts{"2F|C1||2|2.00|D13||10.00|9.95", "|||||D22||5.00|15.20",
                      "||** 2F階計 **|2|2.00|D13||10.00|9.95", "|||||D22||5.00|15.20", "||||||** 計 **||25.15",
                      "3F|C1||2||D13||20.00|19.90",
                      "||** 3F階計 **|2||D13||20.00|19.90", "||||||** 計 **||19.90",
                      "||** 合計 **|4|2.00|D13||30.00|29.85", "|||||D22||5.00|15.20", "||||||** 計 **||45.05"}))
      << ::testing::PrintToString(l);
}

// Two elements, each on pages of its own with its own total, and a second run of the builder
// prints the same pages.
TEST_F(PcTotals, EachElementItsOwnTotalAndASecondRunPrintsThemAgain) {
  pcAdd({.floor = 2, .kind = 3, .material = "1", .diameter = 13, .quantity = "10"});
  pcAdd({.element = 7, .floor = 2, .kind = 3, .material = "1", .diameter = 13, .quantity = "4"});
  pcAdd({.element = 7, .floor = 3, .kind = 1, .quantity = "1"});
  const auto out = run(25);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(out.pages[0].text("DT_fld部位"), "柱");
  EXPECT_EQ(out.pages[1].text("DT_fld部位"), "大梁");
  EXPECT_EQ(lines(out.pages[1]).back(), "||||||** 計 **||3.98");  // 大梁's total: only its own 4 m × 0.995
  const auto [first, second] = runTwice(25);
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(first, second);
}

// A formwork quantity of exactly zero prints as an empty field beside its kind; one that only
// rounds to zero prints "0.00", on the mark's line, the storey's and the element's alike.
TEST_F(PcTotals, AZeroFormworkQuantityPrintsAsAnEmptyField) {
  pcAdd({.kind = 2, .material = "K", .quantity = "3"});
  pcAdd({.kind = 2, .material = "K", .quantity = "-3"});
  pcAdd({.mark = "2", .kind = 2, .material = "L", .quantity = "0.004"});
  const auto out = run(25);
  ASSERT_EQ(out.pages.size(), 1u);
  std::map<int, std::string> kinds, quantities;
  for (const auto& op : out.pages[0].ops) {
    if (op.name == "DT_fldDat6") kinds[op.y] = op.text;
    if (op.name == "DT_fldDat7") quantities[op.y] = op.text;
  }
  Texts shown;
  for (const auto& [y, kind] : kinds) shown.push_back(kind + "|" + quantities[y]);
  // the two marks, then the storey's subtotal and the element's total, each by kind
  EXPECT_EQ(shown, (Texts{"(普通)|", "(打放し)|0.00", "(普通)|", "(打放し)|0.00", "(普通)|", "(打放し)|0.00"}))
      << ::testing::PrintToString(shown);
}

// A mark is labelled with the element's letters as they are stored (a one-letter code keeps its
// blank), then the mark, as the CSV and the workbook label it.
TEST_F(PcTotals, LabelKeepsStoredLetters) {
  pcAdd({.floor = 2, .kind = 1, .quantity = "2"});
  for (const auto& [letters, label] : std::vector<std::pair<std::string, std::string>>{{"C ", "C 1"}, {"C", "C1"}, {"CW", "CW1"}}) {
    names.assign({{6, letters, "柱", 1, 0}});
    const auto out = run(25);
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(lines(out.pages[0]).at(0), "2F|" + label + "||2|2.00||||") << "[" << letters << "]";
  }
}

TEST_F(PcTotals, ALineGroupCutByAPageNamesItsMarkAgain) {
  db.exec("BEGIN");
  for (int d = 1; d <= 40; ++d) pcAdd({.floor = 2, .kind = 3, .material = "1", .diameter = d, .quantity = "1"});
  db.exec("COMMIT");
  const auto out = run(25);
  ASSERT_GE(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(lines(out.pages[0]).size(), 37u);
  EXPECT_EQ(lines(out.pages[1])[0].rfind("2F|C1||2|", 0), 0u) << lines(out.pages[1])[0];
}

TEST_F(MarkMatrix, TheFirstPageNumberOfItsRange) {
  add({.kind = 1, .quantity = "2"});
  state.settings.floorSymbol.range = 1;
  state.settings.floorSymbol.firstPage = 5;
  state.settings.floorSymbol.element1 = 6;
  state.settings.floorSymbol.from1 = 1;
  state.settings.floorSymbol.to1 = 3;
  const auto out = run(18);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0].text("ActPage"), "PAGE-   5");
}

}  // namespace
}  // namespace tests::reports
