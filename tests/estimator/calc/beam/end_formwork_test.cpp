// The end formwork (小口型枠) of beam spans: the end areas by end type, where they are charged,
// the threshold, precast connections and the structure divisions of the receiving members.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/calculation_steps.h"
#include "tests/estimator/calc/beam/beam_fixture.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/support/scripted_prompt.h"

namespace {

using platform::numeric::Currency;
using tests::BeamFields;
using tests::BeamProject;
using tests::money;
using tests::text;

// The fields of base with those of over put in their place or added.
using tests::merged;

// 集計先部位コード|階コード|接続部位コード|型枠種別|超面積|個所|倍数|合計面積|記号|躯体区分コード
std::vector<std::string> endRows(BeamProject& p) {
  // The rows come back in the order of 連番, so a case also pins the order of writing: left end
  // before right, and within an end the column or girder before the foundation.
  std::vector<std::string> got;
  for (const auto r : p.conn().query("SELECT 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 超面積, 個所, 倍数, 合計面積, trim(記号), "
                                     "躯体区分コード, 通り名称, プルーフＳＥＱ, PC区分コード, PC区分コードサブ FROM 小口型枠 ORDER BY 連番")) {
    std::string line;
    // Only the first ten of the selected columns go into the line. The PC divisions and the line
    // name are checked in the numbering test below.
    for (std::size_t c = 0; c < 10; ++c) {
      const auto& v = r[c];
      // Columns 4 and 7 are the areas; they go through Currency so that they print as 0.18 or 0.3
      // whatever way the database holds them.
      line += (c ? "|" : "") + (c == 4 || c == 7 ? platform::db::asCurrency(v).toString() : platform::db::asText(v));
    }
    got.push_back(line);
  }
  return got;
}

using tests::runStep;

// Any row already in the table is removed first, so the run finds exactly one threshold.
void setThreshold(BeamProject& p, const char* a0) {
  p.conn().exec("DELETE FROM 物件概要６");
  p.insert("物件概要６", {{"キー", std::int64_t{1}}, {"減分型枠接続", money(a0)}});
}

struct EndCase {
  const char* name;
  const char* kind;     // the span's 部位
  // An end area has to be above this value: 0.18 against a threshold of 0.18 gives no row. Cases
  // that expect a part of 0.06 or 0.09 therefore use 0.05.
  const char* a0;       // 物件概要６.減分型枠接続
  BeamFields span;      // over 6,000 mm, storey "2" (code 3)
  BeamFields header;
  BeamFields section;   // over W 0.30 × D 0.60
  // 合計面積 is 超面積 × 個所 × 倍数, as in 0.18 × 3 × 2 = 1.08. The expected lists hold no row for an end of
  // type F, which is why many cases set the right end to F and look at the left one alone.
  std::vector<std::string> rows;
  friend std::ostream& operator<<(std::ostream& os, const EndCase& c) { return os << c.name; }
};
class BeamEndFormwork : public testing::TestWithParam<EndCase> {};
TEST_P(BeamEndFormwork, RowsOfBothEnds) {
  const EndCase& c = GetParam();
  BeamProject p;
  setThreshold(p, c.a0);
  // A column of full precast below the storey, and a precast girder on it.
  p.insert("柱リスト索引", {{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{2}}, {"記号", text("PC1")}, {"柱種別コード", std::int64_t{2}}});
  // The same kind of column, but on the storey of the span itself. A girder's column is looked up
  // one storey lower, so naming C1 must not suppress the row.
  p.insert("柱リスト索引", {{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{3}}, {"記号", text("C1")}, {"柱種別コード", std::int64_t{2}}});
  // For a beam framing into a girder the precast member is looked up on the span's own storey,
  // hence code 3 here and 2 for PC1.
  p.beamIndex(7, 3, "PG1", {{"梁種別コード", std::int64_t{3}}});
  p.header("2", "  ", c.header);
  // Fields are merged here, not appended: the D-end cases replace 梁巾 and 梁成 of the default
  // section.
  p.span(c.kind, "1", merged({{"スパン長", text("6000")}}, c.span));
  // The section has to be filed under the code of the span's kind: G is 7, B is 8 and FB is 4, the
  // same codes that come back as 接続部位コード.
  const int element = estimator::calc::beam::beamElementCode(c.kind);
  p.beamIndex(element, 3, "1", merged({{"梁巾", money("0.3")}, {"梁成", money("0.6")}}, c.section));
  runStep(p);
  EXPECT_EQ(endRows(p), c.rows);
}


// A B end adds Ｈ to the depth, (0.6 + 0.2) × 0.3 = 0.24; a C end adds it on both sides of the
// width, 0.6 × (0.3 + 2 × 0.1) = 0.3. An E end is cut at Ｋ: 0.3 × 0.3 = 0.09 to the foundation and
// the other 0.09 to the column, or all 0.18 to the foundation once Ｋ passes the depth. The gentle
// D end leaves (0.6 − 0.3 − 0.1) × 0.3 = 0.06 to the column. A connection division that is zero or
// no number, such as " 0" or "x", falls back to the span's own 躯体区分.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamEndFormwork,
    testing::Values(
        EndCase{"GirderBothEndsA", "G ", "0.1", {}, {}, {}, {"6|2|7|1|0.18|1|1|0.18|1|1", "6|2|7|1|0.18|1|1|0.18|1|1"}},
        EndCase{"AreaEqualToTheThresholdGivesNoRow", "G ", "0.18", {}, {}, {}, {}},
        EndCase{"BeamIntoAGirderOnItsOwnStorey", "B ", "0.1", {}, {}, {}, {"7|3|8|1|0.18|1|1|0.18|1|1", "7|3|8|1|0.18|1|1|0.18|1|1"}},
        EndCase{"FoundationBeamIntoAFoundationGirder", "FB", "0.1", {{"端部タイプ右", text("F")}}, {}, {}, {"3|3|4|1|0.18|1|1|0.18|1|1"}},
        EndCase{"NotABeamKind", "X ", "0", {}, {}, {}, {}},
        EndCase{"CountsAndLineMultiple", "G ", "0.1", {{"梁数", text("3")}, {"端部タイプ右", text("F")}}, {{"通り倍数", text("2")}}, {},
                {"6|2|7|1|0.18|3|2|1.08|1|1"}},
        EndCase{"BAndCEnds", "G ", "0",
                {{"端部タイプ左", text("B")}, {"左端Ｈ", text("20")}, {"左端Ｉ", text("600")}, {"端部タイプ右", text("C")}, {"右端Ｈ", text("10")},
                 {"右端Ｉ", text("600")}},
                {}, {}, {"6|2|7|1|0.24|1|1|0.24|1|1", "6|2|7|1|0.3|1|1|0.3|1|1"}},
        // D 1.00, W 0.50: case 0 (1 − 0.3 − 0.3) × 0.5 = 0.2 to the column, case 2 (0.3 + √0.34) × 0.5 = 0.44 to the foundation.
        EndCase{"DEndSteepHaunchReachingTheFoundation", "G ", "0.1",
                {{"端部タイプ左", text("D")}, {"左端Ｈ", text("30")}, {"左端Ｉ", text("500")}, {"左端Ｋ", text("300")}, {"左柱梁小口種別", text("2")},
                 {"左基礎小口種別", text("3")}, {"端部タイプ右", text("F")}},
                {}, {{"梁巾", money("0.5")}, {"梁成", money("1")}}, {"6|2|7|2|0.2|1|1|0.2|1|1", "1|2|7|3|0.44|1|1|0.44|1|1"}},
        // D 0.50, H 0.40: case 0 is negative; case 3 (0.3 + 0.3202) × 0.5 = 0.31.
        EndCase{"DEndHalfTheSlope", "G ", "0.1",
                {{"端部タイプ左", text("D")}, {"左端Ｈ", text("40")}, {"左端Ｉ", text("500")}, {"左端Ｋ", text("300")}, {"端部タイプ右", text("F")}},
                {}, {{"梁巾", money("0.5")}, {"梁成", money("0.5")}}, {"1|2|7|1|0.31|1|1|0.31|1|1"}},
        // J ≥ K: case 1, √(0.3² + 0.5²) × 0.3 = 0.17.
        EndCase{"DEndAboveTheFoundation", "G ", "0.1",
                {{"端部タイプ左", text("D")}, {"左端Ｈ", text("30")}, {"左端Ｉ", text("500")}, {"左端Ｊ", text("30")}, {"端部タイプ右", text("F")}},
                {}, {}, {"6|2|7|1|0.18|1|1|0.18|1|1", "1|2|7|1|0.17|1|1|0.17|1|1"}},
        EndCase{"DEndGentleHaunch", "G ", "0.05",
                {{"端部タイプ左", text("D")}, {"左端Ｈ", text("10")}, {"左端Ｉ", text("1000")}, {"左端Ｋ", text("300")}, {"端部タイプ右", text("F")}},
                {}, {}, {"6|2|7|1|0.06|1|1|0.06|1|1", "1|2|7|1|0.09|1|1|0.09|1|1"}},
        EndCase{"DEndGentleHaunchBelowTheFoundationTop", "G ", "0.05",
                {{"端部タイプ左", text("D")}, {"左端Ｈ", text("10")}, {"左端Ｉ", text("1000")}, {"左端Ｋ", text("700")}, {"端部タイプ右", text("F")}},
                {}, {}, {"1|2|7|1|0.18|1|1|0.18|1|1"}},
        EndCase{"DEndSteepBelowTheFoundationTop", "G ", "0.05",
                {{"端部タイプ左", text("D")}, {"左端Ｈ", text("30")}, {"左端Ｉ", text("500")}, {"左端Ｋ", text("700")}, {"端部タイプ右", text("F")}},
                {}, {}, {"1|2|7|1|0.18|1|1|0.18|1|1"}},
        // No haunch length: the slope has no value and counts as not steeper.
        EndCase{"DEndWithoutHaunchLength", "G ", "0.05",
                {{"端部タイプ左", text("D")}, {"左端Ｈ", text("30")}, {"左端Ｉ", text("0")}, {"左端Ｋ", text("300")}, {"端部タイプ右", text("F")}},
                {}, {}, {"1|2|7|1|0.09|1|1|0.09|1|1"}},
        EndCase{"DEndWithoutHaunchOnlyCaseZero", "G ", "0.05",
                {{"端部タイプ左", text("D")}, {"左端Ｊ", text("30")}, {"左端Ｋ", text("300")}, {"端部タイプ右", text("F")}}, {}, {},
                {"6|2|7|1|0.18|1|1|0.18|1|1"}},
        EndCase{"EEndLevelWithTheFoundation", "G ", "0.05", {{"端部タイプ左", text("E")}, {"端部タイプ右", text("F")}}, {}, {},
                {"6|2|7|1|0.18|1|1|0.18|1|1"}},
        EndCase{"EEndPartlyAgainstTheFoundation", "G ", "0.05",
                {{"端部タイプ左", text("E")}, {"左端Ｋ", text("300")}, {"端部タイプ右", text("F")}}, {}, {},
                {"6|2|7|1|0.09|1|1|0.09|1|1", "1|2|7|1|0.09|1|1|0.09|1|1"}},
        EndCase{"EEndWhollyAgainstTheFoundation", "G ", "0.05",
                {{"端部タイプ左", text("E")}, {"左端Ｋ", text("800")}, {"端部タイプ右", text("F")}}, {}, {}, {"1|2|7|1|0.18|1|1|0.18|1|1"}},
        EndCase{"PrecastConnectionGivesNothingOfThatEnd", "G ", "0.05",
                {{"端部タイプ右", text("D")}, {"右端Ｈ", text("30")}, {"右端Ｉ", text("500")}, {"右端Ｋ", text("300")}, {"柱梁接続ＰＣ右", text("1")}},
                {}, {}, {"6|2|7|1|0.18|1|1|0.18|1|1"}},
        EndCase{"PrecastColumnBelowKeepsOnlyTheFoundationRows", "G ", "0.05",
                {{"端部タイプ左", text("D")}, {"左端Ｈ", text("30")}, {"左端Ｉ", text("500")}, {"左端Ｊ", text("30")}, {"ＰＣ部位左", text("C")},
                 {"ＰＣ記号左", text("PC1")}, {"端部タイプ右", text("F")}},
                {}, {}, {"1|2|7|1|0.17|1|1|0.17|1|1"}},
        EndCase{"ColumnOfTheOwnStoreyIsNotAsked", "G ", "0.1", {{"ＰＣ部位左", text("C")}, {"ＰＣ記号左", text("C1")}, {"端部タイプ右", text("F")}},
                {}, {}, {"6|2|7|1|0.18|1|1|0.18|1|1"}},
        EndCase{"HalfPrecastGirderReceivesNothing", "B ", "0.1", {{"ＰＣ部位左", text("G")}, {"ＰＣ記号左", text("PG1")}}, {}, {},
                {"7|3|8|1|0.18|1|1|0.18|1|1"}},
        EndCase{"ReceivingMemberNamedOnTheEnd", "G ", "0.1",
                {{"左減分小口種別", text("W")}, {"右減分小口種別", text("G")}, {"柱梁接続区分左", text("3")}, {"柱梁接続区分右", text("4")}}, {},
                {}, {"10|2|7|1|0.18|1|1|0.18|1|1", "7|3|7|1|0.18|1|1|0.18|1|4"}},
        EndCase{"UnknownReceivingLetters", "G ", "0.1", {{"左減分小口種別", text("Q")}, {"端部タイプ右", text("F")}}, {}, {},
                {"0|3|7|1|0.18|1|1|0.18|1|1"}},
        EndCase{"StructureDivisionsOfTheReceivingMembers", "G ", "0.05",
                {{"躯体区分", text("2")}, {"端部タイプ左", text("E")}, {"左端Ｋ", text("300")}, {"基礎接続区分左", text("5")},
                 {"柱梁接続区分左", text(" 0")}, {"端部タイプ右", text("E")}, {"右端Ｋ", text("300")}, {"基礎接続区分右", text("x")},
                 {"柱梁接続区分右", text("3")}},
                {}, {},
                {"6|2|7|1|0.09|1|1|0.09|1|2", "1|2|7|1|0.09|1|1|0.09|1|5", "6|2|7|1|0.09|1|1|0.09|1|3", "1|2|7|1|0.09|1|1|0.09|1|2"}}));

TEST(BeamEndFormwork, OnlyWhenFormworkIsMeasuredAndNumbersContinueTheTable) {
  BeamProject p;
  setThreshold(p, "0.1");
  // A row numbered 41 before the run makes the two ends take 42 and 43; numbering from 1 would
  // fail here.
  p.insert("小口型枠", {{"連番", std::int64_t{41}}, {"集計先部位コード", std::int64_t{6}}});
  p.header("2", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}});
  p.beamIndex(7, 3, "1", {{"梁巾", money("0.3")}, {"梁成", money("0.6")}});
  runStep(p);
  std::vector<std::int64_t> numbers;
  for (const auto r : p.conn().query("SELECT 連番 FROM 小口型枠 ORDER BY 連番")) numbers.push_back(platform::db::asInt(r[0]));
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{41, 42, 43}));
  const auto line = p.conn().query("SELECT 通り名称, プルーフＳＥＱ, PC区分コード, PC区分コードサブ FROM 小口型枠 WHERE 連番 = 42");
  // The line name is compared with its trailing blanks, since this query does not trim it.
  EXPECT_EQ(platform::db::asText(line[0][0]), "X 1         ");
  EXPECT_EQ(platform::db::asText(line[0][2]), "0");
  EXPECT_EQ(platform::db::asText(line[0][3]), "0");

  // The table is emptied first so that the count below tells only what the second run wrote. The
  // project is otherwise unchanged, so the missing rows are due to 型枠計測 = 0.
  p.conn().exec("DELETE FROM 小口型枠");
  p.conn().exec("UPDATE 物件概要２ SET 型枠計測 = 0");
  runStep(p);
  EXPECT_EQ(p.conn().query("SELECT COUNT(*) FROM 小口型枠")[0][0], platform::db::Value(std::int64_t{0}));
}

struct CodeCase {
  const char* letters;
  int code;
};
TEST(BeamEndFormwork, ElementCodesAndStoreysOfTheReceivingMembers) {
  // The letters are matched without regard to blanks around them ("C ", " B"), and blank or
  // unknown letters give 0. The first entry names its type because the element type of the list
  // cannot be deduced from bare braces.
  for (const CodeCase c : {CodeCase{"F", 1}, {"FS", 2}, {"FG", 3}, {"FB", 4}, {"BW", 5}, {"C ", 6}, {"G", 7}, {" B", 8}, {"S", 9},
                           {"W", 10}, {"K", 11}, {"Z", 12}, {"D", 13}, {"P", 14}, {"ZZ", 15}, {"Q", 0}, {"  ", 0}})
    EXPECT_EQ(estimator::calc::beam::BuiCode_Get(c.letters), c.code) << c.letters;
  using estimator::calc::beam::endFormworkStorey;
  // These members stand below the beam, so their end formwork is charged one storey down: from 4
  // to 3. On the lowest storey, 1, there is nothing further down and the code stays 1, never 0.
  for (const int lower : {1, 5, 6, 10, 11, 12, 14, 15}) {
    EXPECT_EQ(endFormworkStorey(lower, 4), 3) << lower;
    EXPECT_EQ(endFormworkStorey(lower, 1), 1) << lower;
  }
  // Members level with the beam keep its storey, and so does code 0 for unknown letters. The two
  // lists together hold each code from 0 to 15 once, so a new element code needs a place in one of
  // them.
  for (const int own : {0, 2, 3, 4, 7, 8, 9, 13}) EXPECT_EQ(endFormworkStorey(own, 4), 4) << own;
}

}  // namespace
