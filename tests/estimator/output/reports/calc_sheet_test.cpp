// The calculation sheet on small projects: blocks of a take-off item, the three columns side by
// side, the paging of 38 lines (a block that does not fit moves on, a long one repeats its head
// and material lines), the line texts, and the first page number of the range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "estimator/output/calcsheet/calc_sheet.h"
#include "estimator/output/queries/sheet_queries.h"
#include "estimator/output/reports/layouts.h"
#include "tests/estimator/output/reports/calc_sheet_fixture.h"

namespace tests::reports {
namespace {

using platform::db::Value;
using platform::db::val;
using Texts = std::vector<std::string>;
namespace text = estimator::output::calcsheet::text;

// One text per detail line of the page, blank ones included, so an index is a line position
// counted from 0 and the size is the number of lines.
Texts sheetColumn(const core::Page& page, const std::string& control) { return columnTexts(page, control, "DT_LV0"); }

using CalcSheet = CalcSheetRows;

TEST_F(CalcSheet, ABlockIsAHeadLineAndThreeColumnsSideBySide) {
  // The rows go in with the bar before the formwork, yet each kind lands in its own column.
  // Sharing the head and the material line, the three of them need three lines in all.
  concrete("C1");
  bar("C1");
  row(2, "C1", {{"型枠種別", val("K")}, {"型枠巾", money("2.4")}, {"型枠長さ", money("3")}, {"型枠個所", val(1)}, {"型枠倍数", val(1)},
                {"型枠数量", money("7.2")}});
  const auto out = run(19);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  // Zero means that the sheet made its page breaks itself and no page overflowed in the print
  // engine.
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const auto& p = out.pages[0];
  EXPECT_EQ(p.text("PH_fld部位名称"), "** 柱 **");
  EXPECT_EQ(sheetColumn(p, "DT_fld階"), (Texts{"1F", "", ""}));
  EXPECT_EQ(sheetColumn(p, "DT_fld記号"), (Texts{"C C1", "", ""}));
  EXPECT_EQ(sheetColumn(p, "DT_fldコンクリ式"), (Texts{"通り名=X1", "(Fc24)", "0.6x0.6x3.0x1x1="}));
  // The blank after the number keeps the place where a bracketed quantity has its closing bracket.
  EXPECT_EQ(sheetColumn(p, "DT_fldコンクリ数"), (Texts{"", "", "1.08 "}));
  EXPECT_EQ(sheetColumn(p, "DT_fldコンクリ台"), (Texts{"1 台", "", ""}));
  EXPECT_EQ(sheetColumn(p, "DT_fld型枠式"), (Texts{"", "(普通)", "2.4x3.0x1x1="}));
  // The name fills fifteen bytes before the size: 主筋 counts as four and is followed by eleven
  // blanks.
  EXPECT_EQ(sheetColumn(p, "DT_fld鉄筋名称"), (Texts{"", "(SD295)", "主筋           D22"}));
  // Length x count x places x multiplier: 3.5 x 4 x 1 x 1 gives the 14.00 of the quantity column.
  EXPECT_EQ(sheetColumn(p, "DT_fld鉄筋式"), (Texts{"", "", "3.50x4x1x1="}));
  EXPECT_EQ(sheetColumn(p, "DT_fld鉄筋数"), (Texts{"", "", "14.00"}));
}

struct FitCase {
  int firstBlockBars;  // bar lines of the first block (head + material + bars)
  std::size_t pages;
};

class CalcSheetFit : public CalcSheet, public ::testing::WithParamInterface<FitCase> {};

// The second block has three lines (head, material, one bar): after a first block of 35 lines
// it ends on line 38 and fits; after one of 36 it would reach line 39 and moves on.
TEST_P(CalcSheetFit, ABlockEndingOnLine38Fits) {
  // Equal bar rows are not merged, so 33 of them make 33 lines, with head and material 35.
  for (int i = 0; i < GetParam().firstBlockBars; ++i) bar("C1");
  bar("C2");
  const auto out = run(19);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(sheetColumn(out.pages.back(), "DT_fld記号")[GetParam().pages == 1 ? 35 : 0], "C C2");
}

INSTANTIATE_TEST_SUITE_P(Lines, CalcSheetFit, ::testing::Values(FitCase{33, 1}, FitCase{34, 2}));

TEST_F(CalcSheet, LongBlocksRepeatHeadAndMaterialAt38) {
  // The concrete column is finished on page 1, while the bars run on. This makes page 2 show
  // whether the repeated head also appears in a column that has no more rows.
  concrete("C1");
  for (int i = 0; i < 40; ++i) bar("C1");  // head, material, 40 bars: 42 lines and the repeats
  const auto out = run(19);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const auto& p2 = out.pages[1];
  EXPECT_EQ(sheetColumn(p2, "DT_fld記号")[0], "C C1");
  EXPECT_EQ(sheetColumn(p2, "DT_fldコンクリ式")[0], "通り名=X1") << "the concrete column does not write over the head";
  EXPECT_EQ(sheetColumn(p2, "DT_fld鉄筋名称")[1], "(SD295)");
  EXPECT_EQ(sheetColumn(p2, "DT_fld鉄筋名称")[2], "主筋           D22");
  EXPECT_EQ(sheetColumn(out.pages[0], "DT_fld階").size(), 38u);
  // 38 on page 1 (head, material, 36 bars), then head, material, the last 4 bars
  EXPECT_EQ(sheetColumn(p2, "DT_fld鉄筋名称").size(), 6u);
}

TEST_F(CalcSheet, AMaterialChangingAtThePageHeadIsNotShownTwice) {
  // The 36 bars fill page 1 exactly, 2 + 36 = 38 lines, so the change of material falls on the
  // page break.
  for (int i = 0; i < 36; ++i) bar("C1");  // head, material, 36 bars: line 38 is the next page's head
  row(3, "C1", {{"鉄筋名称", val("帯筋")}, {"材種コード", val("2")}, {"鉄筋径", val(10)}, {"鉄筋数量", money("1")}});
  // The name may be added after the row that uses its code, as both are read only when the sheet
  // runs.
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('2', 'SD345')");
  const auto out = run(19);
  ASSERT_EQ(out.pages.size(), 2u);
  const Texts names = sheetColumn(out.pages[1], "DT_fld鉄筋名称");
  // Head, new material and bar make three lines; repeating the old material (SD295) before the new
  // one would make four.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "");
  EXPECT_EQ(names[1], "(SD345)");
  // Six bytes are the two characters of 帯筋 in UTF-8, which leaves out the padding and the size.
  EXPECT_EQ(names[2].substr(0, 6), "帯筋");
}

TEST_F(CalcSheet, EveryElementBeginsAPage) {
  // Both blocks together would fit on one page, so the second page can come only from the change
  // of element.
  concrete("C1");
  concrete("S1", "A", 9);
  const auto out = run(19);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.pages[1].text("PH_fld部位名称"), "** スラブ **");
}

TEST_F(CalcSheet, FirstPageNumberOfTheRange) {
  concrete("C1");
  concrete("S1", "A", 9);
  state.settings.calculation.range = 1;
  state.settings.calculation.element1 = 6;
  state.settings.calculation.to1 = 99;
  state.settings.calculation.element2 = 9;
  state.settings.calculation.to2 = 99;
  state.settings.calculation.firstPage = 5;
  const auto out = run(19);
  ASSERT_EQ(out.pages.size(), 2u);
  // Numbering starts at firstPage and counts on from there, right-aligned in four places.
  EXPECT_EQ(out.pages[0].text("ActPage"), "PAGE-   5");
  EXPECT_EQ(out.pages[1].text("ActPage"), "PAGE-   6");
  // firstPage still holds 5 here, but without a range it is ignored and numbering starts at 1.
  state.settings.calculation.range = 0;
  EXPECT_EQ(run(19).pages[0].text("ActPage"), "PAGE-   1");
}

TEST_F(CalcSheet, BracketedSlabConcrete) {
  // 識別 has to stay the last column of this list, because the plain row is made by overwriting the
  // last entry with 0.
  const Columns slab{{"コンクリート強度", val("A")}, {"コンクリート高さ", money("0.15")}, {"コンクリート巾", money("12.5")},
                     {"コンクリート長さ", money("4")}, {"コンクリート個所", val(1)}, {"コンクリート倍数", val(1)},
                     {"コンクリート数量", money("1.875")}, {"コンクリート識別", val(1)}};
  row(1, "S1", slab, 9);
  Columns plain = slab;
  plain.back().second = val(0);
  row(1, "S1", plain, 9);
  const auto out = run(19);
  const Texts t = sheetColumn(out.pages.at(0), "DT_fldコンクリ式");
  // The bracketed row leaves its length out of the formula, although the row holds 4, and is set
  // in by ten blanks.
  EXPECT_EQ(t[2], "          (0.15x12.5x1x1=");
  EXPECT_EQ(t[3], "0.15x12.5x4.0x1x1=");
  const Texts q = sheetColumn(out.pages.at(0), "DT_fldコンクリ数");
  // Quantities are printed as stored, not worked out from the formula: both rows hold 1.875 and
  // show 1.88, although 0.15 x 12.5 x 4 would be 7.5.
  EXPECT_EQ(q[2], "1.88)");
  EXPECT_EQ(q[3], "1.88 ");
}

TEST_F(CalcSheet, RatioLinesCloseEveryBlock) {
  state.settings.workRate = 1;
  // Material code and diameter have to match those written by bar(), or the bar ratio would find
  // no weight.
  db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 22, 3.04)");
  concrete("C1");
  bar("C1");
  // Each ratio stands right below the last line of its own column: the formwork column has only
  // the head above it, the bar column has head, material and bar. The block grows from three lines
  // to four.
  const auto out = run(19);
  const auto& p = out.pages.at(0);
  const Texts f = sheetColumn(p, "DT_fld型枠式"), fq = sheetColumn(p, "DT_fld型枠数"), b = sheetColumn(p, "DT_fld鉄筋式"), bq = sheetColumn(p, "DT_fld鉄筋数");
  ASSERT_EQ(f.size(), 4u);  // the formwork column holds its ratio alone, on line 1
  EXPECT_EQ(f[1], std::string(12, ' ') + "       (型枠㎡/ｺﾝm3):");
  // Without formwork rows the ratio is 0 over 1.08 and is still printed.
  EXPECT_EQ(fq[1], "0.00");
  EXPECT_EQ(b[3], "       (鉄筋㎏/ｺﾝm3):");  // below the material and the bar line
  EXPECT_EQ(bq[3], "39.41");  // 14 m × 3.04 kg/m = 42.56 kg over 1.08 m3
}

// Every line and break of a sheet as text.
std::vector<std::string> sheetLines(estimator::output::calcsheet::CalcSheetProducer& producer) {
  std::vector<std::string> out;
  // The producer is told how many lines the page already holds, and the caller has to keep this
  // count between calls.
  int onPage = 0;
  for (;;) {
    auto n = producer.next(onPage);
    if (n.end) break;
    const auto& l = n.line;
    std::string t = std::to_string(l.head) + "|" + std::to_string(l.element) + "|" + l.floor + "|" + l.mark + "|" + l.id + "|";
    // The cell kinds are written as numbers so that a difference in layout shows up even where the
    // texts agree.
    for (const auto c : l.cells) t += std::to_string(static_cast<int>(c)) + ",";
    for (const std::string* f : {&l.concreteText, &l.concreteQuantity, &l.runCount, &l.multiplier, &l.formworkText, &l.formworkQuantity,
                                 &l.barName, &l.barFormula, &l.barQuantity, &l.barLength, &l.classes[2], &l.barKind, &l.barCode,
                                 &l.barMaterial, &l.concreteMaterial})
      t += "|" + *f;
    // Block ends and page breaks are part of the text, so two sheets with equal lines but
    // different breaks compare as different.
    out.push_back(t + (n.blockEnd ? " end" : "") + (n.pageBreak ? " break" : ""));
    // The count returns to 0 after a break asked for by the producer and also when the page is
    // full; otherwise a new page would be taken for a partly filled one.
    onPage = n.pageBreak || onPage + 1 >= estimator::output::calcsheet::kLinesPerPage ? 0 : onPage + 1;
  }
  return out;
}

// The rows handed to the lines in pieces of a few rows, cutting blocks anywhere (a long block runs
// over several pieces, its wire lines and ratio sums too): the same lines as from one piece.
TEST_F(CalcSheet, BlocksRunningOverPiecesMakeTheSameLines) {
  namespace cs = estimator::output::calcsheet;
  concrete("C1");
  bar("C1");
  // A wire row stands between two bar rows of the same block, so small pieces separate the bars of
  // C1 from each other.
  row(6, "C1", {{"ワイヤー本数１", money("2")}, {"ワイヤー本数２", money("3")}, {"ワイヤー個所", val(1)}, {"ワイヤー倍数", val(1)},
                {"ワイヤー数量", money("6")}});
  bar("C1", "6");
  // With 45 bars the block is longer than a page of 38 lines, so it meets page breaks as well as
  // cuts between pieces. The counts alternate between 5 and 3, so a row lost or read twice would
  // show.
  for (int i = 0; i < 45; ++i) bar("C2", i % 2 ? "3" : "5");
  concrete("C2", "B");
  // A second run name and another strength within C2 make the block change its material partway
  // through.
  row(1, "C2", {{"通り名称", val("Y2")}, {"コンクリート強度", val("A")}, {"コンクリート数量", money("2")}});
  concrete("C3");
  concrete("S1", "A", 9);
  const estimator::output::queries::Query query = estimator::output::queries::SQL_Calculate("計算書", {});
  const estimator::output::queries::MaterialNames materials;
  cs::CalcSheetOptions paged;
  paged.workRate = 1;
  cs::CalcSheetOptions coded;  // a file's lines, each naming its material
  coded.file = coded.coded = true;
  const auto weight = [](const std::string&, int) { return 3.04; };
  // A producer uses up its rows, so every call here gives a new source that hands over the whole
  // result once and then reports the end.
  const auto whole = [&] {
    // The flag is shared through a pointer because the function object may be copied; all copies
    // must see that the rows have been handed over.
    auto done = std::make_shared<bool>(false);
    return cs::RowChunks([&, done](platform::db::Rows& next) {
      if (*done) return false;
      *done = true;
      next = db.query(query.sql, query.args);
      return true;
    });
  };
  for (const auto& options : {paged, coded})
  for (const std::int64_t rows : {1, 2, 5}) {
    SCOPED_TRACE("pieces of " + std::to_string(rows) + " rows" + (options.file ? ", a file's lines" : ""));
    cs::CalcSheetProducer one(whole(), options, names, materials, weight);
    const auto expected = sheetLines(one);
    // Two empty sheets would also be equal, so the comparison counts only when there are enough
    // lines.
    ASSERT_GT(expected.size(), 50u);
    // The offset is shared like the flag above and starts at 0 for every piece size.
    auto offset = std::make_shared<std::int64_t>(0);
    // The numbers of the two added placeholders follow those of the query: with n arguments, LIMIT
    // is ?n+1 and OFFSET ?n+2.
    const std::size_t args = query.args.size();
    cs::RowChunks pieces = [&, offset, rows, args](platform::db::Rows& next) {
      std::vector<Value> values = query.args;
      values.push_back(Value{rows});
      values.push_back(Value{*offset});
      // Every piece runs the whole query again and cuts out a window, which works only if the rows
      // come in the same order each time.
      next = db.query(query.sql + " LIMIT ?" + std::to_string(args + 1) + " OFFSET ?" + std::to_string(args + 2), values);
      *offset += rows;
      // An empty piece ends the sheet. When the row count divides evenly by the piece size, this
      // takes one more query after the last full piece.
      return !next.empty();
    };
    cs::CalcSheetProducer cut(pieces, options, names, materials, weight);
    EXPECT_EQ(sheetLines(cut), expected);
  }
}

TEST_F(CalcSheet, EmptySheetPrintsNothing) { EXPECT_FALSE(run(19).prepared); }

class ExteriorSheet : public CalcSheet {
 protected:
  // The base has to come first, as it sets up the project that the insert writes to. Changing
  // table sends row() and its helpers to the exterior rows.
  void SetUp() override {
    CalcSheet::SetUp();
    table = "外構計算";
    db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (1, '外構A'), (2, '外構B')");
  }
};

TEST_F(ExteriorSheet, EachExteriorItemOnItsOwnPagesUnderItsName) {
  // The element argument carries the exterior code here. Both items have the same mark C1, so only
  // the code can part them.
  concrete("C1", "A", 1);
  concrete("C1", "A", 2);
  state.settings.exteriorCalculation = {.range = 1, .element1 = 1, .to1 = 99, .element2 = 2, .to2 = 99, .firstPage = 3};
  const auto out = run(37);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(out.pages[0].text("PH_fld部位名称"), "** 外構A **");
  EXPECT_EQ(out.pages[1].text("PH_fld部位名称"), "** 外構B **");
  EXPECT_EQ(out.pages[0].text("ActHead"), "(ＲＣ 外構計算書)");
  EXPECT_EQ(out.pages[0].text("ActPage"), "PAGE-   3");
  EXPECT_EQ(out.pages[1].text("ActPage"), "PAGE-   4");
}

TEST_F(ExteriorSheet, NoRunCountsEvenOnThroughLines) {
  // These columns replace the defaults of the same name in row(), so the count is 2 and not 1.
  row(1, "C1", {{"通り名称", val("柱より")}, {"通り連数", val(2)}}, 1);
  const auto out = run(37);
  ASSERT_EQ(out.pages.size(), 1u);
  // the head line and the concrete line: a row naming no strength starts no material line
  EXPECT_EQ(sheetColumn(out.pages[0], "DT_fldコンクリ連"), (Texts{"", ""}));
  EXPECT_EQ(sheetColumn(out.pages[0], "DT_fldコンクリ台")[0], "1   ");
  // From here on row() writes to the building's table again, which sheet 19 reads, so the same row
  // can be compared on both sheets.
  table = "計算";
  row(1, "C1", {{"通り名称", val("柱より")}, {"通り連数", val(2)}});
  EXPECT_EQ(sheetColumn(run(19).pages.at(0), "DT_fldコンクリ連")[0], "2   ") << "the building's sheet prints it";
}

TEST_F(CalcSheet, TheFormulaFormBreaksEveryBarsLengthDown) {
  state.settings.rebarFormula = 1;
  state.settings.workRate = 1;
  // The total length is 3.5 + 0.385 + 2 x 0.65 = 5.185, and two bars give 10.37.
  row(3, "C1", {{"鉄筋名称", val("主筋")}, {"材種コード", val("1")}, {"鉄筋径", val(22)}, {"鉄筋長さ", money("3.5")},
                {"定着長さ左", money("0.385")}, {"継手長さ", money("0.65")}, {"継手箇所", money("2")}, {"鉄筋合計長さ", money("5.185")},
                {"鉄筋本数", money("2")}, {"鉄筋個所", val(1)}, {"鉄筋倍数", val(1)}, {"鉄筋数量", money("10.37")}});
  row(1, "S1", {{"コンクリート強度", val("A")}, {"コンクリート高さ", money("0.15")}, {"コンクリート巾", money("12.5")},
                {"コンクリート個所", val(1)}, {"コンクリート倍数", val(1)}, {"コンクリート識別", val(1)}},
      9);
  const auto out = run(19);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const auto& p = out.pages[0];
  EXPECT_EQ(p.text("Label49"), "鉄筋根拠(基本長+定着+継手)");
  // The laps are printed as their product, 2 x 0.65 = 1.30, and the missing right anchorage leaves
  // no term.
  EXPECT_EQ(sheetColumn(p, "DT_fld明細式"), (Texts{"", "", "3.50+0.385+1.30", ""}));
  EXPECT_EQ(sheetColumn(p, "DT_fld型枠式")[1], "       (型枠㎡/ｺﾝm3):");
  EXPECT_EQ(sheetColumn(p, "DT_fld鉄筋式")[3], "    (鉄筋㎏/ｺﾝm3):");
  // This form sets the bracket in by one blank, where the plain sheet uses ten.
  EXPECT_EQ(sheetColumn(out.pages[1], "DT_fldコンクリ式")[2], " (0.15x12.5x1x1=");
  // Both formula layouts are parsed as well, and an empty list means that the check found no field
  // that does not fit.
  for (const char* text : {estimator::output::reports::layouts::formulaCalcSheet(), estimator::output::reports::layouts::exteriorFormulaCalcSheet()})
    EXPECT_EQ(core::fitProblems(core::parseLayout(text, "計算書")), std::vector<std::string>{});
}

struct PartCase {
  const char *length, *left, *right, *lap, *laps;
  const char* formula;
};

class DetailFormula : public ::testing::TestWithParam<PartCase> {};

TEST_P(DetailFormula, PartsJoinedZeroPartsLeftOut) {
  // A null pointer becomes a Null value, which differs from a "0" that was read as zero.
  const auto m = [](const char* v) { return v ? Value{platform::numeric::Currency::parse(v)} : Value{}; };
  const PartCase& c = GetParam();
  EXPECT_EQ(text::detailFormula(m(c.length), m(c.left), m(c.right), m(c.lap), m(c.laps)), c.formula);
}

// Parts have at least two decimals and a third only if it is not zero after rounding: 0.3804 gives
// 0.38, 0.3806 gives 0.381. The base length loses its sign but an anchorage keeps it, hence
// 2.40+-0.30. A Null lap count makes the lap part zero, so it is left out.
INSTANTIATE_TEST_SUITE_P(Parts, DetailFormula,
                         ::testing::Values(PartCase{"3.5", "0.385", "0", "0.65", "2", "3.50+0.385+1.30"},
                                           PartCase{"12", nullptr, nullptr, nullptr, nullptr, "12.00"},
                                           PartCase{"0", "0", "0", "0", "0", ""}, PartCase{"-2.4", "-0.3", "0", "0", "0", "2.40+-0.30"},
                                           PartCase{"0.3804", "0", "0", "0", "0", "0.38"}, PartCase{"0.3806", "0", "0", "0", "0", "0.381"},
                                           PartCase{"0", "0", "0", "0.5", "3", "1.50"}, PartCase{"4", "0", "0", "0.5", nullptr, "4.00"}));

struct TextCase {
  const char* value;
  int decimals;
  const char* count;  // a bar count
  const char* plain;  // a count of places
};

class CalcSheetTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CalcSheetTexts, CountsAndPlainNumbers) {
  const Value v{platform::numeric::Currency::parse(GetParam().value)};
  EXPECT_EQ(text::count(v, GetParam().decimals), GetParam().count);
  EXPECT_EQ(text::plain(v), GetParam().plain);
}

// A whole count shows no decimals whatever the setting, while 2.5 with two decimals gives 2.50;
// the plain form drops trailing zeros and gives 2.5.
INSTANTIATE_TEST_SUITE_P(Values, CalcSheetTexts,
                         ::testing::Values(TextCase{"3", 2, "3", "3"}, TextCase{"2.5", 2, "2.50", "2.5"}, TextCase{"0.5", 1, "0.5", "0.5"},
                                           TextCase{"0.125", 3, "0.125", "0.125"}, TextCase{"-1", 2, "-1", "-1"}));

// Money and whole values are formatted from their digits: each text as the general number
// formats give it, at the rounding edges, signs and sizes.
class CalcSheetExactNumbers : public ::testing::TestWithParam<Value> {};

TEST_P(CalcSheetExactNumbers, AsTheNumberFormats) {
  const Value& v = GetParam();
  using estimator::output::queries::Fmt_Val;
  EXPECT_EQ(text::quantity(v), Fmt_Val(v, "0.00"));
  EXPECT_EQ(text::dimension(v), Fmt_Val(v, "0.0##"));
  const double d = estimator::output::queries::NullToVal(v);
  // The tolerance takes tiny binary remainders as whole, yet is far below 0.0001, the smallest
  // money step, which must still count as a fraction.
  const bool whole = std::fabs(d - std::trunc(d)) <= 0.000000001;
  // For a fraction, 0 decimals behaves like 1, since the format always asks for at least one digit
  // after the point.
  for (const int decimals : {0, 1, 2, 3})
    EXPECT_EQ(text::count(v, decimals), whole ? Fmt_Val(v, "0") : Fmt_Val(v, "0." + std::string(static_cast<std::size_t>(std::max(decimals, 1)), '0')));
  char buf[64];
  // Four decimals are always written, so the text has a point at which the removal of zeros stops:
  // 10.0000 becomes 10. and then 10, not 1.
  std::snprintf(buf, sizeof buf, "%.4f", d);
  std::string plain = buf;
  while (plain.back() == '0') plain.pop_back();
  if (plain.back() == '.') plain.pop_back();
  // A small negative value that rounds away would leave -0, which is expected as 0. Null is read
  // as 0 here and also gives 0.
  EXPECT_EQ(text::plain(v), plain == "-0" ? "0" : plain);
}

Value exactMoney(const char* text) { return Value{platform::numeric::Currency::parse(text)}; }

// The values sit on rounding edges for two decimals (0.005, 1.995) and three (0.0005, 0.9995), in
// both signs for some. One integer is too large for a double to hold exactly, and doubles, texts
// and Null take the other ways into the functions.
INSTANTIATE_TEST_SUITE_P(Values, CalcSheetExactNumbers,
                         ::testing::Values(exactMoney("0"), exactMoney("0.0001"), exactMoney("-0.0001"), exactMoney("0.005"), exactMoney("-0.005"), exactMoney("0.0049"),
                                           exactMoney("1.995"), exactMoney("-1.995"), exactMoney("0.0005"), exactMoney("0.9995"), exactMoney("2.5"), exactMoney("12.3456"),
                                           exactMoney("-12.3456"), exactMoney("99999999.9999"), exactMoney("9999999999.9999"), exactMoney("-123456789012.5"),
                                           Value{std::int64_t{0}}, Value{std::int64_t{7}}, Value{std::int64_t{-3}},
                                           Value{std::int64_t{123456789012345678}}, Value{0.125}, Value{-2.675}, Value{std::string("1.5")},
                                           Value{std::string(" -3x")}, Value{}));

TEST(CalcSheetPad, NamesFillFifteenBytes) {
  // A double-byte character counts as two bytes whatever its size in UTF-8: seven of them are 14,
  // so one blank is added.
  EXPECT_EQ(text::padName("主筋主筋主筋主"), "主筋主筋主筋主 ");
  EXPECT_EQ(text::padName("ABC"), "ABC            ");
  // Fourteen letters leave one byte, half of what 主 needs; a blank fills it, so the width stays
  // fifteen.
  EXPECT_EQ(text::padName("ABCDEFGHIJKLMN主"), "ABCDEFGHIJKLMN ") << "a cut double-byte character leaves a blank";
  // A Null count prints nothing, in contrast to a zero, which prints as 0.
  EXPECT_EQ(text::count(Value{}, 2), "");
}

}  // namespace
}  // namespace tests::reports
