// The floor and miscellaneous data lists on small projects: blocks of two halves filling down
// side by side, the pages of 38 (37) lines, the page-boundary rule of long blocks, the texts of
// the data lines and the bar lines, and the bar formulas of the formula form.
#include <gtest/gtest.h>

#include "estimator/output/reports/data_lists.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using platform::db::Value;
using platform::db::val;
using Texts = std::vector<std::string>;
using estimator::output::reports::DataListReport;

Texts dataColumn(const core::Page& page, const std::string& control) { return columnTexts(page, control, "DT_LVLeft"); }

Value money(const char* v) { return val(platform::numeric::Currency::parse(v)); }

class DataLists : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{6, "C", "柱", 1, 0}, {9, "S", "スラブ", 2, 1}, {31, "Z", "雑", 3, 0}});
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295'), ('2', 'SD345ABCDEFGH')");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24')");
    db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無) VALUES (1, 0)");
    floor(1, "1F");
    floor(2, "2F");
  }
  // a slab with `kinds` bar kinds (D10, D13, …)
  void slab(const char* mark, int kinds) {
    db.exec("INSERT INTO 床資料計算 (部位コード, 記号, 階コード１, 階コード２, 内法短辺, 内法長辺, 短辺連続, 長辺連続, 内法面積, 床種別コード, "
            "コンクリート強度, コンクリート厚) VALUES (9, ?, 1, 2, ?, ?, 1, 1, ?, 3, 'A', ?)",
            {val(mark), money("3.4"), money("6.4"), money("21.76"), money("0.15")});
    static const char* const digits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (int n = 0; n < kinds; ++n)
      db.exec(std::string("UPDATE 床資料計算 SET 鉄筋") + digits[n] + "材種コード = '1', 鉄筋" + digits[n] + "径 = ?, 鉄筋" + digits[n] +
                  "長さ計 = 100, 鉄筋" + digits[n] + "資料面積 = 4.596 WHERE 記号 = ?",
              {val(10 + 3 * n), val(mark)});
  }
  void slabBar(const char* mark, int branch, const char* material = "1") {
    db.exec("INSERT INTO 床資料鉄筋明細 (部位コード, 記号, 階コード１, 階コード２, 枝番, 鉄筋名称, 鉄筋タイプ, 材種コード, 鉄筋径, 鉄筋合計長さ, "
            "鉄筋本数, 鉄筋合計数量, 鉄筋長さ, 定着長さ左, 定着長さ右, 継手長さ, 継手箇所) VALUES (9, ?, 1, 2, ?, '短辺上端', 0, ?, 13, ?, 2, ?, ?, ?, 0, ?, 2)",
            {val(mark), val(branch), val(material), money("3.4"), money("6.8"), money("3.456"), money("0.5"), money("0.45")});
  }
  void item(const char* mark, int branch, int kind, Value unit = Value{}) {
    db.exec("INSERT INTO 雑資料計算 (部位コード, 記号, 階コード１, 階コード２, 枝番, 単位指示, 長さ１, 長さ２, 部材コード, コンクリート強度, コンクリート数量, "
            "コンクリート資料, ガス圧径小, ガス圧径大, ガス圧数量, ガス圧資料) VALUES (31, ?, 1, 1, ?, ?, ?, ?, ?, 'A', ?, ?, 19, 22, ?, ?)",
            {val(mark), val(branch), unit, money("1.2"), money("3.45"), val(kind), money("2.5"), money("0.125"), money("4"), money("0.2")});
  }
};

TEST_F(DataLists, ASlabsDataOnTheLeftItsBarsOnTheRight) {
  slab("S1", 1);
  slabBar("S1", 1);
  const auto out = run(11);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const auto& p = out.pages[0];
  const Texts heading = dataColumn(p, "DT_fld見出し");
  ASSERT_EQ(heading.size(), 11u);  // blank, eight data lines, one bar kind, blank
  EXPECT_EQ(heading[1], "資料面積　(内　法)");
  EXPECT_EQ(heading[3], "床種別:ﾄﾗｽ筋ﾃﾞｯｷ");
  EXPECT_EQ(heading[4], "コンクリート厚 =  0.150");
  EXPECT_EQ(heading[9], "         (SD295)");
  EXPECT_EQ(dataColumn(p, "DT_fld記号")[1], "S S1");
  EXPECT_EQ(dataColumn(p, "DT_fld階")[1], "1F-2F");
  EXPECT_EQ(dataColumn(p, "DT_fld内法面積")[1], "21.760");
  EXPECT_EQ(dataColumn(p, "DT_fld資料径")[9], "D10");
  EXPECT_EQ(dataColumn(p, "DT_fld減厚分見出し")[3], "減厚分:");
  EXPECT_EQ(dataColumn(p, "DT_fld強度")[4], "強度             (Fc24)");
  // the bar line shares line 1 with the first data line
  EXPECT_EQ(dataColumn(p, "DT_fld名称")[1], "短辺上端");
  EXPECT_EQ(dataColumn(p, "DT_fld径")[1], "  D13");
  EXPECT_EQ(dataColumn(p, "DT_fld長さ")[1], "3.40");
  EXPECT_EQ(dataColumn(p, "DT_fld合計長")[1], "") << "without stock lengths only the length";
  EXPECT_EQ(dataColumn(p, "DT_fld数量")[1], "6.80");
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 床資料リスト)");
}

struct BlockCase {
  int firstBars, secondBars;  // bar lines of two slabs without bar kinds (ten data lines)
  std::size_t pages;
};

class FloorBlocks : public DataLists, public ::testing::WithParamInterface<BlockCase> {};

// A slab's block: ten lines, or its bar lines and two blank. The next block stays on the page only
// when the page's lines and its own stay under 38.
TEST_P(FloorBlocks, ABlockEndingOnThePagesLastLineMovesOn) {
  slab("S1", 0);
  slab("S2", 0);
  for (int i = 1; i <= GetParam().firstBars; ++i) slabBar("S1", i);
  for (int i = 1; i <= GetParam().secondBars; ++i) slabBar("S2", i);
  const auto out = run(11);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, FloorBlocks,
                         ::testing::Values(BlockCase{0, 17, 1},    // 10 + 19
                                           BlockCase{18, 16, 2},   // 20 + 18: would end on line 38
                                           BlockCase{18, 15, 1}));  // 20 + 17

TEST_F(DataLists, NineKindsMakeNineteenLinesALongBlockSkipsThePageBoundary) {
  slab("S1", 9);
  slab("S2", 0);
  for (int i = 1; i <= 50; ++i) slabBar("S2", i);
  const auto out = run(11);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(dataColumn(out.pages[0], "DT_fld見出し").size(), 19u);
  // the long block begins page 2; its line 37 (the page's last) and 38 (the next's first) are blank
  const Texts names2 = dataColumn(out.pages[1], "DT_fld名称");
  ASSERT_EQ(names2.size(), 38u);
  EXPECT_EQ(names2[36], "短辺上端");
  EXPECT_EQ(names2[37], "");
  const Texts names3 = dataColumn(out.pages[2], "DT_fld名称");
  EXPECT_EQ(names3[0], "");
  int bars = 0;
  for (const auto& p : out.pages)
    for (const auto& t : dataColumn(p, "DT_fld名称")) bars += t == "短辺上端";
  EXPECT_EQ(bars, 50);  // none lost
}

TEST_F(DataLists, TheFormulaFormAddsTheBarsLengthBreakdown) {
  state.settings.rebarFormula = 1;
  slab("S1", 0);
  slabBar("S1", 1, "2");
  const auto out = run(11);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0].text("Label60"), "鉄筋計算式");
  EXPECT_EQ(dataColumn(out.pages[0], "DT_fld明細式")[1], "3.46+0.50+0.90");
  // "(SD345ABCDEFGH)": 15 bytes
  for (const auto& op : out.pages[0].ops)
    if (op.name == "DT_fld材種") {
      EXPECT_EQ(op.size, 5.5);
    }
}

TEST_F(DataLists, AnItemsHeadingSharesLineOneWithItsFirstMaterial) {
  item("Z1", 1, 0, val(2));
  item("Z1", 2, 1);
  item("Z1", 3, 4);
  const auto out = run(12);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  const auto& p = out.pages[0];
  EXPECT_EQ(dataColumn(p, "DT_fld記号"), (Texts{"", "Z Z1", "", ""}));
  EXPECT_EQ(dataColumn(p, "DT_fld単位")[1], "長さX長さ");
  EXPECT_EQ(dataColumn(p, "DT_fld寸法")[1], "1.200 x  3.450");
  EXPECT_EQ(dataColumn(p, "DT_fld単位種別")[1], "(Fc24)");
  EXPECT_EQ(dataColumn(p, "DT_fld単位種別")[2], "圧接       D19-D22");
  EXPECT_EQ(dataColumn(p, "DT_fld単位数量")[2], "4.00");
  EXPECT_EQ(dataColumn(p, "DT_fld単位資料")[1], "0.125");
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 雑資料リスト)");
}

// An item's heading names it by the element's letters without their blanks, one blank, then
// the mark: a one-letter code stored with its blank ("Z ") still gives one blank.
TEST_F(DataLists, AnItemsMarkTakesTheLettersWithoutTheirBlanks) {
  names.assign({{6, "C", "柱", 1, 0}, {9, "S", "スラブ", 2, 1}, {31, "Z ", "雑", 3, 0}});
  item("Z1", 1, 0, val(2));
  const auto out = run(12);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(dataColumn(out.pages[0], "DT_fld記号")[1], "Z Z1");
}

TEST_F(DataLists, ALongItemGoesOnBelowThePageBoundary) {
  item("Z1", 1, 0, val(3));
  for (int i = 2; i <= 41; ++i) item("Z1", i, 1);  // 40 materials
  const auto out = run(12);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const Texts first = dataColumn(out.pages[0], "DT_fld単位種別");
  ASSERT_EQ(first.size(), 37u);
  EXPECT_EQ(first[35], "(Fc24)");
  EXPECT_EQ(first[36], "");
  const Texts second = dataColumn(out.pages[1], "DT_fld単位種別");
  EXPECT_EQ(second[0], "");
  int materials = 0;
  for (const auto& p : out.pages)
    for (const auto& t : dataColumn(p, "DT_fld単位種別")) materials += t == "(Fc24)";
  EXPECT_EQ(materials, 40);
}

// More blocks than the rows read at a time: every slab and bar line printed, three ten-line
// blocks a page, and a second run of the builder prints the same pages.
TEST_F(DataLists, ManySlabsEveryBarOnceAndASecondRunPrintsThemAgain) {
  db.exec("BEGIN");
  for (int i = 0; i < 300; ++i) {
    const std::string mark = "S" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
    slab(mark.c_str(), 0);
    slabBar(mark.c_str(), 1);
  }
  db.exec("COMMIT");
  const auto out = run(11);
  ASSERT_EQ(out.pages.size(), 100u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  int bars = 0;
  for (const auto& p : out.pages)
    for (const auto& t : dataColumn(p, "DT_fld名称")) bars += t == "短辺上端";
  EXPECT_EQ(bars, 300);
  EXPECT_EQ(dataColumn(out.pages[99], "DT_fld記号")[21], "S S299");
  const auto [first, second] = runTwice(11);
  EXPECT_EQ(first.size(), 100u);
  EXPECT_EQ(first, second);
}

TEST_F(DataLists, EmptyListsPrintNothing) {
  EXPECT_FALSE(run(11).prepared);
  EXPECT_FALSE(run(12).prepared);
}

}  // namespace
}  // namespace tests::reports
