// The ground-work sheet: the element rows (footings, miscellaneous footings, beam spans), the
// slab rows, the stop formwork, the volume and gravel totals, and the sheet taken in one step.
#include <gtest/gtest.h>

#include "estimator/earthwork/formula/evaluator.h"
#include "estimator/earthwork/groundwork/sheet_create.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "tests/estimator/earthwork/groundwork/groundwork_fixture.h"

namespace {

using estimator::earthwork::groundwork::kNotMeasured;
using tests::groundwork::GroundworkDb;
using tests::groundwork::SheetRow;
// The marker a row gets in place of a formula when its size cannot be found, as a string so that
// it compares with the rows.
const std::string kStars(kNotMeasured);

class Groundwork : public ::testing::Test, public GroundworkDb {};

// --- footings --------------------------------------------------------------------------------

struct FootingCase {
  const char* name;
  std::string count;
  std::string mark;
  std::string levelling;  // expected formula
  std::string formwork;
};

// The margin of 0.10 goes on both sides: 2.0 by 3.0 becomes 2.20 by 3.20, and the formwork is
// twice their sum. A count that is blank or 1 adds no factor, but a 0 is kept as "*0", so the row
// stays visible and comes to nothing. A mark missing from the list puts the stars in both
// formulas.
TEST_F(Groundwork, FootingRowsTakeTheSizesWithTheMarginAndTheCount) {
  const FootingCase cases[] = {
      {"count 2", "2", "F1", "2.20*3.20*2", "(2.20+3.20)*2*2"},
      {"count blank", "", "F1", "2.20*3.20", "(2.20+3.20)*2"},
      {"count 1", "1", "F1", "2.20*3.20", "(2.20+3.20)*2"},
      {"count 0 is copied", "0", "F1", "2.20*3.20*0", "(2.20+3.20)*2*0"},
      {"1.5 by 2.0, count 3", "3", "F2", "1.70*2.20*3", "(1.70+2.20)*2*3"},
      {"unlisted mark", "2", "F9", kStars, kStars},
  };
  footing(1, "F1", "", 2.0, 3.0);
  footing(1, "F2", "", 1.5, 2.0);
  // Formwork is switched on, so each footing appears twice, first in the concrete block and again
  // in the formwork block.
  options(1, 0, 0, 0);
  for (const auto& c : cases) row("基礎拾い", {{"階", " 1"}, {"記号", c.mark}, {"通り名", "X1"}, {"台数", c.count}});
  const auto rows = run();
  const auto formulas = formulasOf(rows, "X1");
  ASSERT_EQ(formulas.size(), 2 * std::size(cases));
  // The concrete rows of all the footings come first, then the formwork rows in the same order,
  // hence the offset of one whole table.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(formulas[i], cases[i].levelling) << cases[i].name;
    EXPECT_EQ(formulas[std::size(cases) + i], cases[i].formwork) << cases[i].name;
  }
  // Row 3 is the first footing, after the two headings. The memo has four blanks, the line name
  // filled up to ten characters, then "F" and the mark F1.
  EXPECT_EQ(rows[2].memo, "    X1        FF1");
}

TEST_F(Groundwork, ShapedAndLineFootings) {
  // For shape A the short side is halved before the margins are added: 2.0 / 2 + 0.20 = 1.20,
  // while the long side gives 3.20 as usual.
  footing(1, "FA", "A", 2.0, 3.0);
  footing(1, "FB", "B", 2.0, 0.0, 1.0, 1.0);  // no long side: no width
  footing(1, "FC", "", 2.0, 2.0);
  footing(1, "FG", "G", 0.6, 0.6);
  options(1, 0, 0, 0);
  row("基礎拾い", {{"階", " 1"}, {"記号", "FA"}, {"通り名", "A"}});
  row("基礎拾い", {{"階", " 1"}, {"記号", "FB"}, {"通り名", "B"}});
  // Centre 5000, left against FC (2.0 wide: 1.0 off), right free by 300 and a margin: 4.40.
  row("基礎拾い", {{"階", " 1"}, {"記号", "FG"}, {"通り名", "G"}, {"芯寸法", " 5000"}, {"左端部タイプ", "C"},
                   {"左端部記号寸法", "FC"}, {"右端部タイプ", "F"}, {"右端部記号寸法", "  300"}});
  // Both ends free: the long sides and both ends.
  row("基礎拾い", {{"階", " 1"}, {"記号", "FG"}, {"通り名", "H"}, {"芯寸法", " 5000"}, {"左端部タイプ", "F"},
                   {"左端部記号寸法", "200"}, {"右端部タイプ", "F"}, {"右端部記号寸法", "300"}, {"台数", "2"}});
  // A centre length that is not a whole number: the row is marked, the sheet goes on.
  row("基礎拾い", {{"階", " 1"}, {"記号", "FG"}, {"通り名", "J"}, {"芯寸法", "50.5"}});
  const auto rows = run();
  // The memo is searched with its blanks around the line name, since a bare "A" would also match
  // the mark FA.
  EXPECT_EQ(formulasOf(rows, "    A "), (std::vector<std::string>{"1.20*3.20", "(1.20+3.20)*2"}));
  EXPECT_EQ(formulasOf(rows, "    B "), (std::vector<std::string>{"0.00*0.20", "(0.00+0.20)*2"}));
  // The length is 5.00 - 1.00 + 0.30 + 0.10 = 4.40. Only the free right end gets formwork across,
  // hence "0.80*1".
  EXPECT_EQ(formulasOf(rows, "    G "), (std::vector<std::string>{"0.80*4.40", "(4.40*2)+(0.80*1)"}));
  // Two free ends give 5.00 + 0.20 + 0.30 + 0.10 + 0.10 = 5.70 and formwork across both. The count
  // of 2 needs brackets round the formwork sum, or it would multiply only the last term.
  EXPECT_EQ(formulasOf(rows, "    H "), (std::vector<std::string>{"0.80*5.70*2", "((5.70*2)+(0.80*2))*2"}));
  EXPECT_EQ(formulasOf(rows, "    J "), (std::vector<std::string>{kStars, kStars}));
}

TEST_F(Groundwork, MiscellaneousFootingsJoinTheListAndGetRowsOnRequest) {
  row("雑拾い", {{"部位", "F "}, {"記号", "ZF"}, {"階１", " 1"}, {"階２", " 3"}, {"場所名", "Z1"}, {"コンクリートＨ", "500"},
                 {"コンクリートＷ", "1200"}, {"コンクリートＬ", "800"}});
  row("雑拾い", {{"部位", "C "}, {"記号", "ZC"}, {"階１", " 1"}, {"場所名", "Z2"}, {"コンクリートＨ", "500"},
                 {"コンクリートＷ", "1200"}, {"コンクリートＬ", "800"}});  // not a footing
  // ZF runs from storey 1 to 3, so a footing on storey 2 takes its size from it: 0.80 + 0.20 =
  // 1.00 and 1.20 + 0.20 = 1.40.
  row("基礎拾い", {{"階", " 2"}, {"記号", "ZF"}, {"通り名", "X2"}});  // found among them
  {
    const auto rows = run();
    EXPECT_EQ(formulasOf(rows, "X2"), (std::vector<std::string>{"1.00*1.40"}));
    // The option decides only whether the miscellaneous rows get lines of their own; their sizes
    // were found just above with it off.
    EXPECT_TRUE(formulasOf(rows, "Z1").empty());  // the option is off
  }
  options(1, 0, 1, 0);
  const auto rows = run();
  // Storeys 1 to 3 count as three footings, which gives the factor 3.
  EXPECT_EQ(formulasOf(rows, "Z1"), (std::vector<std::string>{"1.00*1.40*3", "(1.00+1.40)*2*3"}));
  EXPECT_TRUE(formulasOf(rows, "Z2").empty());
}

// The first row opens line X1 and the three spans belong to it. The width is 0.50 + 2 x 0.10 =
// 0.70. Each span gives a concrete and a formwork row, hence six formulas, with the formwork
// starting at index 3.
TEST_F(Groundwork, BeamSpans) {
  beam(3, 1, "1", 0.5);
  beamRow({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}});
  // Each free end lengthens the span by the margin, 6.00 + 0.20 = 6.20, and adds formwork across
  // the width: 2 x 0.70 = 1.40.
  beamRow({{"部位", "FG"}, {"記号", "1"}, {"端部タイプ左", "F"}, {"端部タイプ右", "F"}, {"スパン長", " 6000"}});
  // The left end is taken off by 250, which gives (6.00-0.25), and no formwork is added across it.
  beamRow({{"部位", "FG"}, {"記号", "1"}, {"端部タイプ左", "D"}, {"左端Ｉ", " 250"}, {"スパン長", " 6000"}});
  beamRow({{"部位", "FG"}, {"記号", "9"}, {"スパン長", " 6000"}});  // no width: not measured
  options(1, 0, 0, 0);
  const auto rows = run();
  const auto formulas = formulasOf(rows, "    X1");
  ASSERT_EQ(formulas.size(), 6u) << ::testing::PrintToString(formulas);
  EXPECT_EQ(formulas[0], "0.70*6.20");
  EXPECT_EQ(formulas[1], "0.70*(6.00-0.25)");
  EXPECT_EQ(formulas[2], kStars);
  EXPECT_EQ(formulas[3], "6.20*2+1.40");
  EXPECT_EQ(formulas[4], "(6.00-0.25)*2");
  ASSERT_NE(symbolRow(rows, "=B"), nullptr);
  EXPECT_EQ(symbolRow(rows, "=C"), nullptr);  // no foundation beams
}

// Line names and marks of half-width kana and full-width text: each beam is found, and the memo
// holds the line in 12 bytes and the mark in 10 of the code page (a half-width kana one byte).
TEST_F(Groundwork, KanaAndFullWidthLineNamesAndMarks) {
  const struct {
    const char *kind, *name, *mark, *memo;
  } cases[] = {
      {"ｲ1", "", "ﾊﾘﾊﾘ1", "    ｲ1                  FGﾊﾘﾊﾘ1     "},
      {"通", "り1", "梁1", "    通り1               FG梁1       "},
      {"ﾛ", "ｱｲｳｴｵｶｷｸｹｺ", "ｱｲｳｴｵｶｷｸｹｺ", "    ﾛ ｱｲｳｴｵｶｷｸｹｺ        FGｱｲｳｴｵｶｷｸｹｺ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    // The tables are emptied for each case, since left-over beams would add rows to the next
    // sheet.
    db.exec("DELETE FROM 梁拾い");
    db.exec("DELETE FROM 梁リスト索引");
    beam(3, 1, c.mark, 0.5);
    // The line name is joined from two cells, the first filled up to two bytes: "通" takes two
    // already, while the one-byte "ﾛ" is followed by a blank. With ten bytes for the second cell
    // this makes the 12.
    beamRow({{"Ｔ", "T"}, {"部位", c.kind}, {"記号", c.name}, {"階１", " 1"}});
    beamRow({{"部位", "FG"}, {"記号", c.mark}, {"スパン長", " 6000"}});
    options(1, 0, 0, 0);
    const auto rows = run();
    // The whole memo is compared, so a name filled up by characters instead of bytes would not be
    // found.
    const SheetRow* r = rowOf(rows, c.memo);
    ASSERT_NE(r, nullptr) << ::testing::PrintToString(formulasOf(rows, "FG"));
    EXPECT_EQ(r->formula, "0.70*6.00");
    EXPECT_EQ(formulasOf(rows, c.memo), (std::vector<std::string>{"0.70*6.00", "6.00*2"}));
  }
}

// A span's 梁数 multiplies its area and its stop formwork as it stands; only a blank one counts
// as one beam.
TEST_F(Groundwork, TheSpanBeamCountMultipliesAsWritten) {
  beam(3, 1, "1", 0.5);
  const struct {
    const char* beams;
    const char* area;
    const char* formwork;
  } cases[] = {
      {"", "0.70*6.00", "6.00*2"},
      {" 1", "0.70*6.00", "6.00*2"},
      {" 2", "0.70*6.00*2", "6.00*2*2"},
      {" 0", "0.70*6.00*0", "6.00*2*0"},
  };
  for (const auto& c : cases) {
    db.exec("DELETE FROM 梁拾い");
    // The line row was deleted too and has to go in again before its span.
    beamRow({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}});
    beamRow({{"部位", "FG"}, {"記号", "1"}, {"梁数", c.beams}, {"スパン長", " 6000"}});
    options(1, 0, 0, 0);
    // In the formwork the first 2 stands for the two sides of the beam and a second one for the
    // beam count, so " 2" gives "6.00*2*2".
    EXPECT_EQ(formulasOf(run(), "    X1"), (std::vector<std::string>{c.area, c.formwork})) << "梁数 '" << c.beams << "'";
  }
}

TEST_F(Groundwork, ALineMultiplierThatIsNotWholeStopsTheSheet) {
  beam(3, 1, "1", 0.5);
  beamRow({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}, {"通り倍数", "1.5"}});
  beamRow({{"部位", "FG"}, {"記号", "1"}, {"スパン長", " 6000"}});
  // A wrong multiplier would falsify every span of the line, so it ends the run, whereas a wrong
  // centre length of a footing only marks its own row. The error has to name the line and the
  // field so that the user can find the cell.
  try {
    run();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("X1"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("通り倍数"), std::string::npos) << e.what();
  }
}

// --- the sheet's blocks ------------------------------------------------------------------------

TEST_F(Groundwork, AnEmptyProjectGetsItsHeadingsAndNoUndefinedSymbol) {
  const auto rows = run();
  std::vector<std::string> memos;
  for (const auto& r : rows) memos.push_back(r.memo);
  // The blocks come in a fixed order, with blank rows between them. The last two entries are the
  // master's additional items, the second with its NULL memo.
  const std::vector<std::string> expected = {
      "捨コンクリート", "  基礎      ", "  基礎大梁  ", "  基礎小梁  ", "  礎版      ", "  土間      ", "",
      "    （捨コンクリート合計）", "", "砂利地業", "    （基礎下合計）", "    （土間下合計）", "", "床下防湿",
      "    ﾎﾟﾘｴﾁﾚﾝﾌｨﾙﾑ 厚0.15", "", "床下断熱", "    ｽﾀｲﾛﾌｫｰﾑ 厚30", "", "床付け", "    基礎下の地業面積より", "",
      "残土処分", ""};
  EXPECT_EQ(memos, expected);
  // No row defines a symbol here, so a total that named A or E would stop the calculation as
  // undefined. The totals therefore stay blank.
  for (const auto& r : rows) {
    EXPECT_EQ(r.formula, "") << r.memo;  // without ground slabs the barrier rows name no E
    EXPECT_EQ(r.symbol, "") << r.memo;
  }
  EXPECT_EQ(rowOf(rows, "    ﾎﾟﾘｴﾁﾚﾝﾌｨﾙﾑ 厚0.15")->element, 5);
  EXPECT_EQ(rowOf(rows, "    ﾎﾟﾘｴﾁﾚﾝﾌｨﾙﾑ 厚0.15")->account, 30);
  EXPECT_EQ(rowOf(rows, "    基礎下の地業面積より")->element, 6);
  EXPECT_EQ(rowOf(rows, "    基礎下の地業面積より")->account, 20);
  EXPECT_EQ(rowOf(rows, "    （捨コンクリート合計）")->unit, "m3");
}

// Slab rows for the parts A, B and E.
void abeRows(GroundworkDb& g) {
  g.footing(1, "F1", "", 2.0, 3.0);
  g.row("基礎拾い", {{"階", " 1"}, {"記号", "F1"}, {"通り名", "X1"}});
  // The beam gives B with 0.70 x 6.00, next to A from the footing with 2.20 x 3.20.
  g.beam(3, 1, "1", 0.5);
  g.beamRow({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}});
  g.beamRow({{"部位", "FG"}, {"記号", "1"}, {"スパン長", " 6000"}});
  // The mark must be flagged for the slab below to count as a ground slab; it then gives E with
  // 6.00 x 4.00.
  g.slabMark("S1", 1);
  g.row("スラブ拾い", {{"記号", "S1"}, {"場所名", "P"}, {"Ｘ方向", "6000"}, {"Ｙ方向", "4000"}});
}

// Equal thicknesses are taken out of a bracket; otherwise each letter gets its own factor. All
// five parts are compared, even those without rows: in the second case A and B have the same
// gravel, but the 100 of the footing slabs, which the sheet does not hold, still breaks up the
// bracket.
TEST_F(Groundwork, VolumeTotalsByThickness) {
  struct Case {
    std::vector<int> levelling, gravel;
    const char* concrete;
    const char* underFootings;
  } cases[] = {
      {{50, 50, 50, 50, 50}, {50, 50, 50, 50, 50}, "(A+B+E)*0.05", "(A+B)*0.05"},
      {{50, 100, 50, 50, 50}, {50, 50, 50, 100, 50}, "A*0.05+B*0.10+E*0.05", "A*0.05+B*0.05"},
      {{50, 50, 50, 50, 50}, {50, 50, 50, 50, 60}, "(A+B+E)*0.05", "A*0.05+B*0.05"},  // E's gravel differs
  };
  abeRows(*this);
  for (const auto& c : cases) {
    standards(c.levelling, c.gravel, {100, 100, 100, 100, 100});
    const auto rows = run(1);
    EXPECT_EQ(rowOf(rows, "    （捨コンクリート合計）")->formula, c.concrete);
    EXPECT_EQ(rowOf(rows, "    （基礎下合計）")->formula, c.underFootings);
    EXPECT_EQ(rowOf(rows, "    （土間下合計）")->formula, "E*" + std::string(c.gravel[4] == 50 ? "0.05" : "0.06"));
    EXPECT_EQ(rowOf(rows, "    ﾎﾟﾘｴﾁﾚﾝﾌｨﾙﾑ 厚0.15")->formula, "E");
    EXPECT_EQ(rowOf(rows, "    基礎下の地業面積より")->formula, "A+B");  // never E
  }
}

// A single part still gets brackets where a thickness follows, but the bedding row, which is an
// area without a factor, names the bare letter.
TEST_F(Groundwork, ASingleLetterKeepsItsBrackets) {
  footing(1, "F1", "", 2.0, 3.0);
  row("基礎拾い", {{"階", " 1"}, {"記号", "F1"}, {"通り名", "X1"}});
  const auto rows = run();
  EXPECT_EQ(rowOf(rows, "    （捨コンクリート合計）")->formula, "(A)*0.05");
  EXPECT_EQ(rowOf(rows, "    （基礎下合計）")->formula, "(A)*0.06");
  EXPECT_EQ(rowOf(rows, "    （土間下合計）")->formula, "");
  EXPECT_EQ(rowOf(rows, "    基礎下の地業面積より")->formula, "A");
}

TEST_F(Groundwork, PerPartRowsAndFloorModeTwo) {
  abeRows(*this);
  options(0, 1, 0, 0);
  const auto rows = run(1);
  // With the option for separate parts, each part that has rows gets its own volume, first in the
  // concrete block and then in the gravel block. Footing slabs have none, so they get no total.
  EXPECT_EQ(formulasOf(rows, "（基礎計）"), (std::vector<std::string>{"A*0.05", "A*0.06"}));
  EXPECT_EQ(formulasOf(rows, "（土間計）"), (std::vector<std::string>{"E*0.05", "E*0.06"}));
  EXPECT_TRUE(formulasOf(rows, "（礎版計）").empty());
  const SheetRow* e = symbolRow(rows, "=E");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->unit, "㎡");
  // `from` holds a row number counted from 1 as text, so one is taken off to get the index.
  EXPECT_EQ(rows[std::stoul(e->from) - 1].formula, "6.00*4.00");

  // Floor mode 2 leaves out D and E although the slab row is still in the table, so the insulation
  // row must not name E.
  const auto two = run(2);
  EXPECT_EQ(symbolRow(two, "=D"), nullptr);
  EXPECT_EQ(symbolRow(two, "=E"), nullptr);
  EXPECT_EQ(rowOf(two, "    ｽﾀｲﾛﾌｫｰﾑ 厚30")->formula, "");
}

TEST_F(Groundwork, StopFormworkBlock) {
  abeRows(*this);
  EXPECT_EQ(rowOf(run(), "捨コン止め型枠"), nullptr);  // off: no block at all

  options(1, 0, 0, 0);
  auto rows = run();
  const SheetRow* total = rowOf(rows, "         （止め型枠合計）");
  ASSERT_NE(total, nullptr);
  // Without separate parts the total adds up a range of rows and its formula stays blank; with
  // them it adds symbols instead.
  EXPECT_EQ(total->formula, "");
  EXPECT_EQ(total->account, 30);
  EXPECT_EQ(rows[std::stoul(total->from) - 1].formula, "(2.20+3.20)*2");  // the block's first data row
  // The index of the total equals the number, counted from 1, of the row above it, so the range
  // ends just before the total itself.
  EXPECT_EQ(std::stoul(total->to), static_cast<std::size_t>(total - rows.data()));  // the row before it
  EXPECT_EQ(symbolRow(rows, "=KA"), nullptr);

  options(1, 1, 0, 0);
  // The new sheet replaces the old rows, so `total` no longer points to anything valid and the row
  // is looked up again.
  rows = run();
  EXPECT_EQ(rowOf(rows, "         （止め型枠合計）")->formula, "KA+KB");
  const SheetRow* ka = symbolRow(rows, "=KA");
  ASSERT_NE(ka, nullptr);
  EXPECT_EQ(ka->memo, std::string(18, ' ') + "（計）");
  EXPECT_EQ(ka->element, 1);
  EXPECT_EQ(ka->unit, "ｍ");
  EXPECT_EQ(symbolRow(rows, "=KB")->element, 2);
}

TEST_F(Groundwork, TheGeneratedSheetsCalculate) {
  // Takes a copy, because calculateSheet writes its results into the rows it is given and run()
  // returns a temporary.
  auto calculated = [](std::vector<SheetRow> rows) { return estimator::earthwork::formula::calculateSheet(rows); };
  const auto empty = calculated(run());
  EXPECT_TRUE(empty.ok) << empty.message;  // no ground slabs: nothing names E
  abeRows(*this);
  // Both forms of the sheet, range totals and symbol totals, must lead to the same two numbers.
  for (int byPart : {0, 1}) {
    options(1, byPart, 0, 0);
    auto rows = run();
    const auto outcome = estimator::earthwork::formula::calculateSheet(rows);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // 2.2 x 3.2 under the footing, 0.7 x 6.0 under the girder, 24 under the slab.
    EXPECT_NEAR(rowOf(rows, "    （捨コンクリート合計）")->lineTotal.value_or(-1), 1.76, 1e-9);  // 1.762 to two decimals
    // The footing gives 10.80 and the beam 12.00, since its ends are not free and add nothing.
    EXPECT_NEAR(rowOf(rows, "         （止め型枠合計）")->lineTotal.value_or(-1), (2.2 + 3.2) * 2 + 6.0 * 2, 1e-9);
  }
}

// --- slabs -------------------------------------------------------------------------------------

TEST_F(Groundwork, FootingSlabsOfTheFloorsOneByOne) {
  standards({50, 50, 50, 50, 50}, {60, 60, 60, 60, 60}, {100, 100, 100, 100, 100});
  // The worked example: an "X" edge widened by the margin, storeys 2 to 4, the foundation deducted.
  row("床１本拾い", {{"部位", "T"}, {"記号", "1"}, {"場所名", "Ａ通り"}, {"Ｘ方向", "6000"}, {"Ｙ方向", "4500"},
                     {"Ｘ１定着指示", "X"}, {"個所", "2"}, {"階１", " 2"}, {"階２", " 4"}, {"基礎Ｘ方向", "1200"},
                     {"基礎Ｙ方向", "1200"}, {"基礎個所", "2"}});
  // A continuation row keeps the multiplier; "+" as a sign still deducts.
  row("床１本拾い", {{"Ｘ方向", "1000"}, {"Ｙ方向", "1000"}, {"符号", "+"}});
  // Its own mark without 階２: no multiplier.
  row("床１本拾い", {{"部位", "T"}, {"記号", "2"}, {"Ｘ方向", "2000"}, {"Ｙ方向", "2000"}, {"個所", "1"}});
  // The third character is the letter O, so the size cannot be read and the row is marked with the
  // stars.
  row("床１本拾い", {{"部位", "T"}, {"記号", "3"}, {"Ｘ方向", "2O00"}, {"Ｙ方向", "2000"}});  // not a number
  // This row must leave nothing behind, not even a marked row: the list below ends with the stars
  // of mark 3.
  row("床１本拾い", {{"部位", "X"}, {"記号", "4"}, {"Ｘ方向", "2000"}, {"Ｙ方向", "2000"}});  // neither section
  const auto rows = run(3);
  const SheetRow* d = symbolRow(rows, "=D");
  ASSERT_NE(d, nullptr);
  const std::size_t first = std::stoul(d->from) - 1, last = std::stoul(d->to) - 1;
  std::vector<std::string> memos, formulas;
  for (std::size_t i = first; i <= last; ++i) {
    memos.push_back(rows[i].memo);
    formulas.push_back(rows[i].formula);
  }
  // The "X" edge gives 6.00 + 0.10 = 6.10; 2 is the number of places and 3 the storeys from 2 to
  // 4. The deduction has its own count of 2 and the same three storeys. The continuation row takes
  // over the 3 but not the places.
  EXPECT_EQ(formulas, (std::vector<std::string>{"6.10*4.50*2*3", "-1.20*1.20*2*3", "-1.00*1.00*3", "2.00*2.00", kStars}));
  EXPECT_EQ(memos[0], "    Ａ通り        FS1");
  EXPECT_EQ(memos[1], "");
  EXPECT_EQ(memos[2], "");
  EXPECT_EQ(symbolRow(rows, "=E"), nullptr);
}

TEST_F(Groundwork, FootingSlabsOfTheirOwnTableAndGroundSlabs) {
  // A deduction before the first main row lies outside the subtotal's range.
  row("礎版拾い", {{"記号", "1"}, {"場所名", "P"}, {"基礎１Ｘ方向", "1000"}, {"基礎１Ｙ方向", "1000"}});
  row("礎版拾い", {{"記号", "2"}, {"場所名", "Q"}, {"Ｘ方向", "5000"}, {"Ｙ方向", "4000"}, {"個所", "3"}, {"梁下１巾", "500"},
                   {"梁下１長さ", "4000"}, {"基礎２Ｘ方向", "1500"}, {"基礎２Ｙ方向", "1500"}, {"基礎２個所", "2"}});
  slabMark("S1", 1);
  slabMark("S2", 0);
  row("スラブ拾い", {{"記号", "S1"}, {"場所名", "R"}, {"Ｘ方向", "6000"}, {"Ｙ方向", "4000"}, {"階１", " 1"}, {"階２", " 2"},
                     {"梁１巾", "300"}, {"梁１長さ", "6000"}});
  row("スラブ拾い", {{"記号", "S2"}, {"Ｘ方向", "6000"}, {"Ｙ方向", "4000"}});  // not a ground slab
  // Floor mode 1 reads the footing slabs from 礎版拾い, whereas mode 3 above read them from 床１本拾い.
  const auto rows = run(1);
  const SheetRow* d = symbolRow(rows, "=D");
  ASSERT_NE(d, nullptr);
  const std::size_t first = std::stoul(d->from) - 1;
  EXPECT_EQ(rows[first - 1].formula, "-1.00*1.00");
  EXPECT_EQ(rows[first].formula, "5.00*4.00*3");
  EXPECT_EQ(rows[first].memo, "    Q        FS2");
  // The strip under the beam is added and the foundation is deducted. The deduction has its own
  // count of 2, and neither of them takes over the 3 places of the slab.
  EXPECT_EQ(rows[first + 1].formula, "0.50*4.00");
  EXPECT_EQ(rows[first + 2].formula, "-1.50*1.50*2");
  const SheetRow* e = symbolRow(rows, "=E");
  ASSERT_NE(e, nullptr);
  // Storeys 1 to 2 give the factor 2, but the beam strip after it is added once.
  EXPECT_EQ(rows[std::stoul(e->from) - 1].formula, "6.00*4.00*2");
  EXPECT_EQ(rows[std::stoul(e->from) - 1].memo, "    R        SS1");
  EXPECT_EQ(rows[std::stoul(e->from)].formula, "0.30*6.00");
  // The range holds just the slab and its beam strip, so S2, which is not a ground slab, has added
  // no row.
  EXPECT_EQ(std::stoul(e->to), std::stoul(e->from) + 1);
}

// --- the sheet taken ---------------------------------------------------------------------------

TEST_F(Groundwork, TheSheetIsTakenWrittenAndLockedInOneStep) {
  namespace gw = estimator::earthwork::groundwork;
  namespace sh = estimator::earthwork::sheets;
  // F9 is not in the list, but marked rows are rows too: twenty of them take the sheet past row
  // 40, where the trigger fails. The name of forty characters tests the cut of the memo.
  for (int i = 0; i < 20; ++i) row("基礎拾い", {{"階", " 1"}, {"記号", "F9"}, {"通り名", std::string(40, 'x')}});
  db.exec("CREATE TRIGGER fail40 BEFORE INSERT ON 手拾い０１ WHEN NEW.キー = 40 BEGIN SELECT RAISE(ABORT, 'disk'); END");
  EXPECT_THROW(gw::createGroundworkSheet(db, "地業", 1, "tanaka", prompt, &master), std::exception);
  // Thirty-nine rows had been written when the insert failed. The sheet must be free again and its
  // table empty, so taking, writing and locking have to succeed or fail together.
  EXPECT_EQ(sh::freeSheetCount(db), 20);
  EXPECT_TRUE(db.query("SELECT キー FROM 手拾い０１").empty());
  db.exec("DROP TRIGGER fail40");

  const int key = gw::createGroundworkSheet(db, "地業", 1, "tanaka", prompt, &master);
  ASSERT_EQ(key, 1);
  const auto list = db.query("SELECT 使用, 出力順, 名称, 拾い印刷タイトル FROM 手拾い一覧 WHERE キー = 1");
  EXPECT_EQ(list[0].integer("出力順"), 31);  // 51 less the twenty free sheets
  EXPECT_EQ(list[0].text("拾い印刷タイトル"), "(土工事　計算書)");
  EXPECT_EQ(db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = 1")[0].text("ユーザー名"), "tanaka");
  const auto sheet = sh::readSheet(db, sh::SheetKey(1));
  // Four blanks and 30 of the 40 characters fill the memo.
  EXPECT_EQ(sheet[2].memo, "    " + std::string(30, 'x'));  // the memo's 34 bytes
  ASSERT_GE(sheet.size(), 2u);
  EXPECT_EQ(sheet[sheet.size() - 2].memo, "残土処分");
}

// A building without footings, beams, footing slabs or floors gets its sheet all the same: the
// headings, the totals without terms and the additional items, which the user fills in; the
// sheet calculates.
TEST_F(Groundwork, NothingToTakeGivesTheHeadingsTotalsAndAdditionalItems) {
  namespace gw = estimator::earthwork::groundwork;
  namespace sh = estimator::earthwork::sheets;
  EXPECT_EQ(gw::createGroundworkSheet(db, "地業", 1, "tanaka", prompt, &master), 1);
  // A sheet without anything measured is a normal result, so the user is not asked or told
  // anything.
  EXPECT_TRUE(prompt.shown.empty());
  auto rows = sh::readSheet(db, sh::SheetKey(1));
  std::vector<std::pair<std::string, std::string>> written;  // memo, formula of the rows with a memo
  // The blank rows that separate the blocks are skipped, which leaves the rows with a memo in
  // their order.
  for (const auto& r : rows)
    if (!r.memo.empty()) written.emplace_back(r.memo, r.formula);
  const std::vector<std::pair<std::string, std::string>> wanted = {
      {"捨コンクリート", ""},     {"  基礎      ", ""},  {"  基礎大梁  ", ""},
      {"  基礎小梁  ", ""},       {"  礎版      ", ""},  {"  土間      ", ""},
      {"    （捨コンクリート合計）", ""}, {"砂利地業", ""},       {"    （基礎下合計）", ""},
      {"    （土間下合計）", ""},   {"床下防湿", ""},      {"    ﾎﾟﾘｴﾁﾚﾝﾌｨﾙﾑ 厚0.15", ""},
      {"床下断熱", ""},           {"    ｽﾀｲﾛﾌｫｰﾑ 厚30", ""}, {"床付け", ""},
      {"    基礎下の地業面積より", ""}, {"残土処分", ""},
  };
  EXPECT_EQ(written, wanted);
  EXPECT_TRUE(estimator::earthwork::formula::calculateSheet(rows).ok);
}

TEST_F(Groundwork, AFormulaOverSeventyCharactersIsMarked) {
  footing(1, "F1", "", 2.0, 3.0);
  // "2.20*3.20*" and the seventy digits make 80 characters, over the limit of 70. The whole
  // formula gives way to the overflow text, since one cut short would still calculate, but
  // wrongly. Formwork is off, so there is one row.
  row("基礎拾い", {{"階", " 1"}, {"記号", "F1"}, {"通り名", "X1"}, {"台数", std::string(70, '2')}});
  EXPECT_EQ(formulasOf(run(), "X1"), (std::vector<std::string>{"***** ｵｰﾊﾞｰﾌﾛｰ *****"}));
}

}  // namespace
