// The sheet formula language and the calculation run: the syntax codes, the values, the
// posting of memory symbols, groups and total ranges, the row consistency messages, and a run
// that stops at its first error.
#include <gtest/gtest.h>

#include "estimator/earthwork/formula/evaluator.h"

namespace estimator::earthwork::formula {
namespace {

using namespace sheets;

// Two stages share one expected message. Siki_Check looks at the text alone, and only a code of 0
// lets Siki_Keisan evaluate it against the memory, so an undefined symbol or a division by zero
// appears in the second stage. Values come back rounded to two decimals, halves away from zero:
// 1/3 gives 0.33, 2/3 gives 0.67 and -0.005*1 gives -0.01.
TEST(FormulaTest, ValuesAndErrors) {
  struct {
    const char* formula;
    double value;
    const char* message;  // "" when correct
  } cases[] = {
      {"2*(3+4)", 14, ""}, {"-(1+2)*3", -9, ""}, {"10/4", 2.5, ""}, {"1/3", 0.33, ""}, {"2/3", 0.67, ""},
      {"-2.5*1", -2.5, ""}, {"-0.005*1", -0.01, ""}, {".5+1", 1.5, ""}, {"2*(3+(4-1))/4", 3, ""},
      {"2*-3", 0, "連続文字論理エラー"}, {"(2", 0, "括弧論理エラー"}, {"2+", 0, "最終文字エラー"},
      {"*2", 0, "先頭文字エラー"}, {"2,5", 0, "入力文字エラー"}, {"1.2.3", 0, "数値エラー"},
      {"2A", 0, "数値エラー"}, {"2)+(3", 0, "括弧論理エラー"}, {"GB*2", 0, "メモリ記号が未定義です"},
      {"ga*2", 24, ""}, {"4/(2-2)", 0, "0 で除算しました。"}, {"999999999999*999999999", 0, "オーバーフローしました。"},
      // Numbers are checked before symbols are looked up, wherever they stand.
      {"1.2.3+GB", 0, "数値エラー"}, {"GB+1.2.3", 0, "数値エラー"}, {"GB*2A", 0, "数値エラー"}, {"GB+1.2", 0, "メモリ記号が未定義です"},
      {"GA+1.2", 13.2, ""},
      // A digit right after a letter would be an operand that takes no part in the value.
      {"GA2", 0, "連続文字論理エラー"}, {"GA2*3", 0, "連続文字論理エラー"}, {"A1", 0, "連続文字論理エラー"},
      {"(GA)2", 0, "連続文字論理エラー"}, {"GA*2+G1", 0, "連続文字論理エラー"}, {"GA+2", 14, ""}, {"(GA)*2", 24, ""},
  };
  Memory memory;
  // GA is the one symbol defined. "ga*2" must still give 24, so lookup ignores case, and GB stays
  // undefined for the cases that need a missing symbol.
  memory.define("GA", 12);
  for (const auto& c : cases) {
    const Outcome syntax = Siki_Check(c.formula);
    std::string message = syntax.message;
    double value = 0;
    // After a syntax error the value stays 0, which is why the failing cases list 0.
    if (syntax.code == 0) {
      const Evaluation ev = Siki_Keisan(c.formula, memory);
      message = ev.message;
      value = ev.value;
    }
    EXPECT_EQ(message, c.message) << c.formula;
    EXPECT_DOUBLE_EQ(value, c.value) << c.formula;
  }
}

// A column of 0 with an empty message means the row is accepted. Otherwise the column names the
// cell at fault: with 'from' blank and 'to' filled it is 3, the other way round 4. The last case
// shows that blanks around the numbers do no harm.
TEST(FormulaTest, RowChecksInOrder) {
  struct {
    const char *attribute, *from, *to, *formula, *symbol;
    int column;
    const char* message;
  } cases[] = {
      {"", "", "2", "", "", 3, "'from' と 'to' は両方入力して下さい"},
      {"", "2", "", "", "", 4, "'from' と 'to' は両方入力して下さい"},
      {"", "0", "2", "", "", 3, "'from' と 'to' は '0' 以上を入力して下さい"},
      {"", "2", "0", "", "", 4, "'from' と 'to' は '0' 以上を入力して下さい"},
      {"", "5", "2", "", "", 3, "'from' 'to' は入力行より前の行を入力して下さい"},
      {"", "2", "5", "", "", 4, "'from' 'to' は入力行より前の行を入力して下さい"},
      {"", "1", "2", "3", "", 3, "'計算式' を入力したときは 'from' 'to' は入力できません"},
      {"", "1", "2", "", "->", 5, "'from' 'to' を入力したときは '記号' に '->' は入力できません"},
      {"K", "1", "2", "", "", 6, "'from' 'to' を入力したときは '属性' は入力できません"},
      {"K", "", "", "3", "=GA", 6, "'属性' は '記号' が '->' または 未入力のとき以外は入力できません"},
      {"", "", "", "", "->", 6, "'記号' が '->' のときは '属性' を入力して下さい"},
      {"K", "", "", "3", "->", 2, "'記号' が '->' のときは '計算式' は入力できません"},
      {"K", "", "", "3", "", 0, ""},
      {"", " 1", "3 ", "", "=X", 0, ""},
  };
  for (const auto& c : cases) {
    // The first argument is the row's own number, counted from 1. For row 5 the range may name
    // rows 1 to 4, so a 5 in either cell is refused.
    const RowOutcome o = Gyo_Check(5, c.attribute, c.from, c.to, c.formula, c.symbol);
    EXPECT_EQ(o.column, c.column) << c.message;
    EXPECT_EQ(o.message, c.message);
  }
}

// The argument order is formula, symbol, attribute, from, to, memo, which differs from that of
// Gyo_Check. Swapped texts would still compile.
SheetRow row(const char* formula, const char* symbol = "", const char* attribute = "", const char* from = "",
             const char* to = "", const char* memo = "") {
  SheetRow r;
  r.formula = formula;
  r.symbol = symbol;
  r.attribute = attribute;
  r.from = from;
  r.to = to;
  r.memo = memo;
  return r;
}

// Row numbers count from 1, so row n is rows[n - 1]. Rows 3 and 4 collect 1.25 + 2.5 in group K;
// the first "->" row posts 3.75 and empties the group, so the second posts 0, not an empty value.
// A range may be written backwards and still adds 12 + 6 = 18.
TEST(CalculationTest, SymbolsGroupsAndRanges) {
  std::vector<SheetRow> rows{
      row("3*4", "=GA"),          // 1: GA = 12
      row("GA/2"),                // 2: 6
      row("1.25", "", "K"),       // 3
      row("2.5", "", "K"),        // 4
      row("", "->", "K"),         // 5: 3.75
      row("", "->", "K"),         // 6: 0
      row("", "", "", "1", "2"),  // 7: 12 (計算結果 of row 1) + 6
      row("", "", "", "2", "1"),  // 8: the same, backwards
      row("", "=S", "", "1", "2"),  // 9: S = 18 in both outputs
      row("s+1"),                 // 10: lower case taken as upper
  };
  rows[0].lineTotal = 99;  // cleared by the run
  const RunOutcome o = calculateSheet(rows);
  ASSERT_TRUE(o.ok) << o.message;
  EXPECT_EQ(rows[0].result, 12.0);
  EXPECT_EQ(rows[0].lineTotal, 12.0);
  EXPECT_EQ(rows[1].lineTotal, 6.0);
  // Only a row with an "=" symbol fills `result`; a plain formula row fills just its line total.
  EXPECT_FALSE(rows[1].result);
  EXPECT_EQ(rows[4].lineTotal, 3.75);
  EXPECT_EQ(rows[5].lineTotal, 0.0);
  EXPECT_EQ(rows[6].lineTotal, 18.0);
  EXPECT_EQ(rows[7].lineTotal, 18.0);
  EXPECT_EQ(rows[8].result, 18.0);
  EXPECT_EQ(rows[8].lineTotal, 18.0);
  EXPECT_EQ(rows[9].lineTotal, 19.0);
}

// Rows 1 to 5 add up as 0 + 2 + 3 + 0 + 4 = 9. Row 2 defines GA and so has two outputs, yet it
// counts once; adding both would give 11.
TEST(CalculationTest, ARangePrefersTheSymbolValueAndCountsHeadingsAsZero) {
  std::vector<SheetRow> rows{
      row("", "", "", "", "", "  基礎大梁"),  // a heading: no formula, no outputs
      row("2", "=GA"),
      row("3"),
      row("", "", "", "", "", "  基礎小梁"),
      row("4"),
      row("", "=A", "", "1", "5"),
  };
  const RunOutcome o = calculateSheet(rows);
  ASSERT_TRUE(o.ok) << o.message;
  EXPECT_EQ(rows[5].lineTotal, 9.0);
}

TEST(CalculationTest, TheFirstErrorStopsTheRun) {
  std::vector<SheetRow> rows{row("1"), row("2"), row("1/0"), row("4")};
  RunOutcome o = calculateSheet(rows);
  EXPECT_FALSE(o.ok);
  // The reported row counts from 1, so 3 is rows[2]. Rows before the error keep their totals,
  // while the failing row and those after it stay empty.
  EXPECT_EQ(o.row, 3);
  EXPECT_EQ(o.column, kColumnFormula);
  EXPECT_EQ(o.message, "0 で除算しました。 [ 3 行目 ]");
  EXPECT_EQ(rows[1].lineTotal, 2.0);
  EXPECT_FALSE(rows[2].lineTotal);
  EXPECT_FALSE(rows[3].lineTotal);

  std::vector<SheetRow> bad{row("1"), row("2", "=1A")};
  o = calculateSheet(bad);
  EXPECT_EQ(o.column, kColumnSymbol);
  EXPECT_EQ(o.message, "記号指示が不正です [ 2 行目 ]");

  // GB is undefined here, but the malformed number is reported first, as in the formula table
  // above.
  std::vector<SheetRow> number{row("1", "=GA"), row("GB+1.2.3")};
  o = calculateSheet(number);
  EXPECT_EQ(o.column, kColumnFormula);
  EXPECT_EQ(o.message, "数値エラー [ 2 行目 ]");

  // GA is defined by row 1, yet "GA2*3" is refused instead of being read as GA with a stray 2, and
  // no total is written.
  std::vector<SheetRow> glued{row("5", "=GA"), row("GA2*3")};
  o = calculateSheet(glued);
  EXPECT_EQ(o.column, kColumnFormula);
  EXPECT_EQ(o.message, "連続文字論理エラー [ 2 行目 ]");
  EXPECT_FALSE(glued[1].lineTotal);

  // Row 2 names itself as the end of its range, which would make its total depend on itself, so
  // column 4 is reported.
  std::vector<SheetRow> own{row("1"), row("", "", "", "1", "2")};
  o = calculateSheet(own);
  EXPECT_EQ(o.column, 4);
  EXPECT_EQ(o.message, "'from' 'to' は入力行より前の行を入力して下さい [ 2 行目 ]");
}

// A symbol row defines a name a later formula can use: letters only.
TEST(CalculationTest, SymbolNamesAFormulaCanUse) {
  struct {
    const char* symbol;
    bool defined;
  } cases[] = {{"=GA", true}, {"=ga", true}, {"=G", true}, {" =AB ", true}, {"=A1", false}, {"=GA2", false},
               {"=1A", false}, {"=A-B", false}, {"=G A", false}, {"=Ａ", false}, {"=", false}, {"=A.", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    // A symbol can sit on a formula row or on a range row. Both run through the same cases, so a
    // name check on one path alone would fail here. Row 1 holds 2 to give the range something to
    // add.
    for (const bool ranged : {false, true}) {
      std::vector<SheetRow> rows{row("2"), ranged ? row("", c.symbol, "", "1", "1") : row("3", c.symbol)};
      const RunOutcome o = calculateSheet(rows);
      EXPECT_EQ(o.ok, c.defined) << o.message;
      if (!c.defined) {
        EXPECT_EQ(o.column, kColumnSymbol);
        EXPECT_EQ(o.message, "記号指示が不正です [ 2 行目 ]");
      }
    }
  }
}

}  // namespace
}  // namespace estimator::earthwork::formula
