// 計算書 in the workbook read back: a block's lines in their columns with the element heading, the
// rule under the block and the empty lines left open, a long block split at 38 lines, the first
// page number of the range, the formula form, continuation sheets of 1,456 pages, the size
// caption of a sheet with several classes and the refusal past 253 sheets in the book.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/output/excel/sheet_writers.h"
#include "tests/estimator/output/excel/workbook_fixture.h"
#include "tests/estimator/output/reports/calc_sheet_fixture.h"

namespace xl = platform::office;

namespace {

using namespace tests::workbook;
using platform::db::val;

class CalcSheetBook : public WorkbookOn<tests::reports::CalcSheetRows> {
 protected:
  void SetUp() override {
    WorkbookOn::SetUp();
    state.settings.flags[19] = true;
  }
  void block(const char* mark, int bars) {
    concrete(mark);
    for (int i = 0; i < bars; ++i) bar(mark);
  }
  static constexpr const char* kSheet = "計算書";
};

TEST_F(CalcSheetBook, ABlockInItsColumns) {
  concrete("C1");
  bar("C1");
  const fs::path out = dir / "calc.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  EXPECT_EQ(r.sheets, std::vector<std::string>{kSheet});  // one sheet: the template's name
  EXPECT_EQ(r.value(kSheet, "A2"), "*** 試験工事 ***");
  EXPECT_EQ(r.value(kSheet, "K1"), "PAGE-   1");
  EXPECT_EQ(r.value(kSheet, "A4"), "** 柱 **");
  const std::vector<std::pair<const char*, const char*>> cells{
      {"A6", "1F"}, {"B6", "C C1"}, {"C6", "通り名=X1"}, {"E6", "1 台"}, {"C7", "(Fc24)"}, {"H7", "(SD295)"},
      {"C8", "0.6x0.6x3.0x1x1="}, {"E8", "1.08"}, {"H8", "主筋           D22"}, {"J8", "3.50x4x1x1="}, {"K8", "14"}};
  for (const auto& [ref, text] : cells) EXPECT_EQ(r.value(kSheet, ref), text) << ref;
  EXPECT_TRUE(r.cell(kSheet, "K8")->number);
  const auto edges = [&](const char* ref) {
    const auto* c = r.cell(kSheet, ref);
    return c ? c->edges : std::string(",,,");
  };
  EXPECT_EQ(edges("A8"), "thin,,thin,");  // the rule under the block
  EXPECT_EQ(edges("B8"), "thin,,thin,");
  EXPECT_EQ(edges("B20"), ",,,");         // the empty lines left open
  EXPECT_EQ(edges("K43"), ",,,");
}

// A cancel pressed while a long calculation sheet is written is seen at the next line: the run
// stops there and writes no workbook; an old file stays as it was.
TEST_F(CalcSheetBook, ACancelStopsTheSheetAtTheNextLine) {
  block("C1", 40);
  const fs::path out = dir / "cancelled.xlsx";
  { std::ofstream(out) << "old"; }
  int asked = 0;
  const auto o = excel::writeWorkbook(db, names, state, "試験工事", prompt, templ, out, {}, [&] { return ++asked < 5; });
  EXPECT_EQ(o.kind, excel::ExcelOutcome::Kind::Cancelled) << o.message;
  EXPECT_EQ(asked, 5) << "asked before every line, not asked again once cancelled";
  EXPECT_TRUE(slurp(out) == "old") << "the old file kept";
  // not cancelled: asked before each of the 42 lines, the sheet written
  asked = 0;
  EXPECT_EQ(excel::writeWorkbook(db, names, state, "試験工事", prompt, templ, out, {}, [&] { return ++asked > 0; }).kind,
            excel::ExcelOutcome::Kind::Written);
  EXPECT_GE(asked, 42);
}

// Head, material and 40 bars: 38 lines ruled under the last, the rest on page 2 under the
// element's heading; the range's first page number 5.
TEST_F(CalcSheetBook, ALongBlockGoesOnAtLine38) {
  block("C1", 40);
  state.settings.calculation.range = 1;
  state.settings.calculation.firstPage = 5;
  const fs::path out = dir / "long.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.breaks.at(kSheet), "45");
  EXPECT_EQ(r.value(kSheet, "K1"), "PAGE-   5");
  EXPECT_EQ(r.value(kSheet, "K46"), "PAGE-   6");
  ASSERT_NE(r.cell(kSheet, "A43"), nullptr);
  EXPECT_EQ(r.cell(kSheet, "A43")->edges.substr(0, 10), "thin,,thin");
  EXPECT_EQ(r.value(kSheet, "A49"), "** 柱 **");
  EXPECT_EQ(r.value(kSheet, "A50"), r.value(kSheet, "A5"));  // the captions of every page
  EXPECT_EQ(r.value(kSheet, "A51"), "1F");                  // the head repeated on the new page
}

TEST_F(CalcSheetBook, TheFormulaForm) {
  bar("C1");
  state.settings.rebarFormula = 1;
  const fs::path out = dir / "formula.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  const std::string s = "計算書（鉄筋計算式印刷）";
  EXPECT_EQ(r.sheets, std::vector<std::string>{s});
  EXPECT_EQ(r.value(s, "L1"), "PAGE-   1");
  EXPECT_EQ(r.value(s, "L5"), "鉄筋計算式");
  EXPECT_EQ(r.value(s, "K8"), "14");
}

// The workbook takes the lines of the formula form whatever 鉄筋明細式 says: a slab's concrete in
// brackets one blank in, the ratio captions as they stand (seven and four blanks before them).
struct FormCase {
  const char* name;
  int rebarFormula;
  const char* sheet;
};

class CalcSheetForms : public CalcSheetBook, public ::testing::WithParamInterface<FormCase> {};

TEST_P(CalcSheetForms, TheLinesOfTheFormulaForm) {
  const FormCase& c = GetParam();
  state.settings.rebarFormula = c.rebarFormula;
  state.settings.workRate = 1;
  concrete("C1");
  bar("C1");
  row(1, "C2", {{"コンクリート強度", val("A")}, {"コンクリート高さ", money("0.15")}, {"コンクリート巾", money("2")}, {"コンクリート長さ", money("3")},
                {"コンクリート個所", val(1)}, {"コンクリート倍数", val(1)}, {"コンクリート数量", money("0.9")}, {"コンクリート識別", val(1)}},
      9);
  const fs::path out = dir / "forms.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  ASSERT_EQ(r.sheets, (std::vector<std::string>{c.sheet}));
  // the column's block: the formwork ratio on its column's first line, the rebar ratio under the bar
  EXPECT_EQ(r.value(c.sheet, "F7"), "       (型枠㎡/ｺﾝm3):");
  EXPECT_EQ(r.value(c.sheet, "J9"), "    (鉄筋㎏/ｺﾝm3):");
  // the slab on a page of its own: head, material, then the concrete in brackets
  EXPECT_EQ(r.value(c.sheet, "A49"), "** スラブ **");
  EXPECT_EQ(r.value(c.sheet, "C53"), " (0.15x2.0x1x1=");
  EXPECT_EQ(r.value(c.sheet, "E53"), "0.90)");
}

INSTANTIATE_TEST_SUITE_P(Forms, CalcSheetForms,
                         ::testing::Values(FormCase{"Plain", 0, "計算書"}, FormCase{"Formula", 1, "計算書（鉄筋計算式印刷）"}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1,457 blocks of 22 lines, each a page: page 1,457 opens a second sheet behind the first.
TEST_F(CalcSheetBook, APageAfter1456OpensTheNextSheet) {
  db.exec("BEGIN");
  for (int i = 1; i <= 1457; ++i) {
    std::string mark = std::to_string(i);
    mark = "C" + std::string(4 - mark.size(), '0') + mark;  // in the proof order
    for (int b = 0; b < 20; ++b) bar(mark.c_str());
  }
  db.exec("COMMIT");
  const fs::path out = dir / "many.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  auto book = xl::Book::open(out);
  EXPECT_EQ(book->sheetNames(), (std::vector<std::string>{"計算書(1)", "計算書(2)"}));
  EXPECT_EQ(book->sheet("計算書(1)").value(1456 * 45 - 39, 2), "C C1456");
  EXPECT_EQ(book->sheet("計算書(2)").value(6, 2), "C C1457");
  EXPECT_EQ(book->sheet("計算書(2)").value(1, 11), "PAGE-1457");
  EXPECT_EQ(book->sheet("計算書(2)").value(4, 1), "** 柱 **");
}

// 外構計算書: each exterior item on its own pages under its name, numbered from the range's first
// page.
TEST_F(CalcSheetBook, TheExteriorSheet) {
  table = "外構計算";
  db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (1, '外構A'), (2, '外構B')");
  concrete("C1", "A", 1);
  concrete("C1", "A", 2);
  state.settings.flags[19] = false;
  state.settings.flags[37] = true;
  state.settings.exteriorCalculation = {.range = 1, .element1 = 1, .to1 = 99, .element2 = 2, .to2 = 99, .firstPage = 3};
  const fs::path out = dir / "exterior.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  const std::string s = "外構計算書";
  EXPECT_EQ(r.sheets, std::vector<std::string>{s});
  EXPECT_EQ(r.value(s, "A4"), "** 外構A **");
  EXPECT_EQ(r.value(s, "A49"), "** 外構B **");
  EXPECT_EQ(r.value(s, "K1"), "PAGE-   3");
  EXPECT_EQ(r.value(s, "K46"), "PAGE-   4");
  EXPECT_EQ(r.value(s, "D6"), "");  // no runs on the exterior sheet
}

// The size caption in H5: the class's name before the size once the rows hold more than one
// class (a PC row beside the RC ones; the exterior rows count their PC division), the template's
// "径" with one.
struct CaptionCase {
  const char* name;
  bool exterior;
  int classes;
  const char* sheet;
  const char* caption;
};

class CalcSheetCaption : public CalcSheetBook, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CalcSheetCaption, SeveralClassesNameTheirColumn) {
  const CaptionCase& c = GetParam();
  if (c.exterior) {
    table = "外構計算";
    db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (1, '外構A')");
    state.settings.flags[19] = false;
    state.settings.flags[37] = true;
  }
  const int element = c.exterior ? 1 : 6;
  concrete("C1", "A", element);
  row(3, "C1", {{"鉄筋名称", val("主筋")}, {"材種コード", val("1")}, {"鉄筋タイプ", val(0)}, {"鉄筋径", val(22)}, {"鉄筋合計長さ", money("3.5")},
                {"鉄筋本数", money("4")}, {"鉄筋個所", val(1)}, {"鉄筋倍数", val(1)}, {"鉄筋数量", money("14")},
                {c.exterior ? "PC区分コード" : "PC区分コードサブ", val(c.classes - 1)}},
      element);
  const fs::path out = dir / "classes.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  EXPECT_EQ(r.sheets, std::vector<std::string>{c.sheet});
  EXPECT_EQ(r.value(c.sheet, "H5"), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Captions, CalcSheetCaption,
                         ::testing::Values(CaptionCase{"OneClass", false, 1, "計算書", "径"},
                                           CaptionCase{"TwoClasses", false, 2, "計算書", "名称           径"},
                                           CaptionCase{"ExteriorOneClass", true, 1, "外構計算書", "径"},
                                           CaptionCase{"ExteriorTwoClasses", true, 2, "外構計算書", "鉄筋           径"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The writer on a book that already holds 253 or 254 sheets: past 253 it refuses, says so and adds
// nothing; at 253 it writes.
TEST_F(CalcSheetBook, PastTwoHundredFiftyThreeSheetsTheBookIsRefused) {
  block("C1", 1);
  for (const int sheets : {254, 253}) {
    SCOPED_TRACE(sheets);
    prompt.shown.clear();
    auto book = xl::Book::open(templ);
    for (int i = static_cast<int>(book->sheetNames().size()); i < sheets; ++i) book->addSheet("表" + std::to_string(i));
    excel::SheetJob job{db, names, state, "試験工事", prompt, *book, 1, {}};
    const excel::SheetResult res = excel::writeCalcSheets(job, false);
    if (sheets > 253) {
      EXPECT_FALSE(res.ok);
      EXPECT_EQ(res.sheetCount, 0);
      ASSERT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown[0].text, "EXCELの最大シート数を超えたため処理を中止します。");
      EXPECT_EQ(static_cast<int>(book->sheetNames().size()), sheets);
      EXPECT_TRUE(book->hasSheet(kSheet));
    } else {
      EXPECT_TRUE(res.ok);
      EXPECT_TRUE(prompt.shown.empty());
      EXPECT_EQ(book->sheet(kSheet).value(6, 2), "C C1");
    }
  }
}

}  // namespace
