// The bar steps of a work row (hoops, joint-panel hoops, sub-hoops, diamond hoops, head and foot
// reinforcement, confining bars), run through the rebar step on a hand-made work row, and the
// bar length helpers.
#include <gtest/gtest.h>

#include <ostream>

#include "estimator/calc/column/column_steps.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using estimator::calc::column::WorkRow;
using platform::numeric::Currency;
using tests::Fields;
using tests::workRow;
using Lines = std::vector<std::string>;
using Str = std::string;
using tests::money;
using tests::n;

// Weld rows (部材コード 5) keep diameter, counts and quantity in the 溶接 columns, so the CASE
// expressions bring both kinds of row into one layout. Ordering by 連番 makes the expected lists
// check the order of writing too.
constexpr const char* kBars =
    "SELECT 部材コード, coalesce(鉄筋名称, 溶接コード), 鉄筋タイプ, coalesce(材種コード, ''), CASE 部材コード WHEN 5 THEN 溶接径 ELSE 鉄筋径 END, "
    "鉄筋長さ, 定着長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, "
    "CASE 部材コード WHEN 5 THEN 溶接本数１ ELSE 鉄筋本数 END, CASE 部材コード WHEN 5 THEN 溶接本数２ ELSE 鉄筋個所 END, "
    "CASE 部材コード WHEN 5 THEN 溶接数量 ELSE 鉄筋数量 END FROM 計算 ORDER BY 連番";

// Rows are compared as whole lines, so an extra, missing or reordered row fails the case. An empty
// list of rows means that nothing may be written.
struct BarCase {
  const char* name;
  Fields row;        // the work row, over workRow()'s defaults (C1 at storey 3, 台数 2, 階高 3.5, 梁成 0.9)
  Fields standards;  // the 柱基準 row
  Lines rows;        // 部材コード|name|type|grade|diameter|length|anchorage|left|right|joints|lap|bars|places|quantity
  int workRows = 2;  // rows of the line
  Fields next{};     // the next work row's section, when it has one
  friend std::ostream& operator<<(std::ostream& os, const BarCase& c) { return os << c.name; }
};

// The rows the rebar step writes for the work row over the standards (every pass of its kind).
Lines barRows(const BarCase& c) {
  // Each call builds a project of its own, so no case sees the rows or standards of another.
  tests::ColumnProject project;
  // 鉄筋区分 tells round bars (0) from deformed ones (1). The 6 mm joint cases depend on it: the
  // reinforcement hoop becomes 9 mm for grade '1' and 10 mm for grade 'A'.
  project.conn().exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('1', 0), ('2', 1), ('A', 1)");
  // The unit weight serves the spiral joints counted by weight: 72.8 m x 0.995 is about 72.4 kg,
  // which passes 50 kg once and gives one joint.
  project.conn().exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('2', 13, 0.995)");
  // This hook is what a round bar of given length gains: 1.2 + 0.15 = 1.35 m in the last case of
  // SetsAndBars.
  project.conn().exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES ('1', 13, 0.15)");
  project.conn().exec("DELETE FROM 物件概要６");
  // A 13 mm bar falls under the 径小 of 16 and so takes the 3.5 m stock length: a spiral of 72.8 m
  // divided by 3.5 is 20.8, hence the 20 joints expected by stock length.
  project.conn().exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 3.5, 4.5)");
  project.conn().exec("DELETE FROM 柱基準");
  // The table was emptied first, so the row with キー 1 is the one set of standards, holding just
  // what the case names.
  Fields standards{{"キー", n(1)}};
  standards.insert(standards.end(), c.standards.begin(), c.standards.end());
  project.insert("柱基準", standards);
  auto ctx = project.context();
  const WorkRow w = workRow(c.row);
  const WorkRow next = workRow(c.next);
  ctx.row = &w;
  // A null nextRow stands for the top of the line. Both work rows are locals that the context
  // points to, so they must stay alive until the loop below has finished.
  ctx.nextRow = c.next.empty() ? nullptr : &next;
  ctx.workRowCount = c.workRows;
  const int kind = estimator::calc::column::columnKind(w);
  // A half-precast column (kind 3) is stepped twice, phase 0 for the precast part and phase 1 for
  // the part cast in place; other kinds have phase 1 alone. Set_PCKubun comes first in each pass,
  // as the PC区分 codes of the rows differ by phase.
  for (int phase = kind == 3 ? 0 : 1; phase <= 1; ++phase) {
    ctx.phase = phase;
    estimator::calc::column::Set_PCKubun(ctx, kind, phase);
    estimator::calc::column::Tekkin_Keisan(ctx);
  }
  return project.dump(kBars, true);
}

class BarSteps : public testing::TestWithParam<BarCase> {};
TEST_P(BarSteps, WriteTheirRowsInStepOrder) {
  const BarCase& c = GetParam();
  EXPECT_EQ(barRows(c), c.rows);
}

// Hoops of grade '2' and 13 mm for a single column, so quantities are not doubled by the default
// 台数 of 2. The extra fields are appended.
Fields hoops(const char* type, std::int64_t pitch, Fields more = {}) {
  Fields f{{"フープ一般タイプ", Str(type)}, {"フープ一般材種", Str("2")}, {"フープ一般径", n(13)}, {"フープ一般ピッチ", n(pitch)},
           {"台数", n(1)}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}
// The beam depth of 0.8 m at pitch 100 gives 8 sets, the base figure of most joint cases. Extra
// fields come last and override the ones set here: the 6 mm cases replace grade '2' that way.
Fields joint(const char* type, std::int64_t diameter, std::int64_t pitch, Fields more = {}) {
  Fields f{{"フープ仕口タイプ", Str(type)}, {"フープ仕口材種", Str("2")}, {"フープ仕口径", n(diameter)}, {"フープ仕口ピッチ", n(pitch)},
           {"台数", n(1)}, {"梁成", money("0.8")}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// A 600 x 800 column has a perimeter of 2.8 m, and type D takes it twice. Round hoops use 3.14:
// 0.8 x 3.14 = 2.512 is shown as 2.51, but the quantity comes from the unrounded length, 27 x
// 2.512 = 67.82. In the count, a hundredth of a pitch is dropped before rounding up: 2.401 m is
// 24.01 pitches and gives 24 + 1 hoops, 2.41 m is 24.1 and gives 25 + 1. The half-precast spiral
// over 2.4 m has 25 turns, not 26.
INSTANTIATE_TEST_SUITE_P(
    Hoops, BarSteps,
    testing::Values(
        // Clear height 2.6 at pitch 100: 26 + 1 hoops of 5.6 m.
        BarCase{"TypeD", hoops("D", 100), {}, {"3|'柱4'|0|'2'|13|5.6|0|0|0|0|0|27|1|151.2"}},
        BarCase{"RoundTypeA", hoops("A", 100, {{"形状コード", Str("R")}, {"断面短辺", money("0.8")}}), {},
                {"3|'柱4'|0|'2'|13|2.51|0|0|0|0|0|27|1|67.82"}},
        BarCase{"ClearHeightJustOverAPitch", hoops("A", 100, {{"階高", money("3.301")}}), {}, {"3|'柱4'|0|'2'|13|2.8|0|0|0|0|0|25|1|70"}},
        BarCase{"ClearHeightATenthOver", hoops("A", 100, {{"階高", money("3.31")}}), {}, {"3|'柱4'|0|'2'|13|2.8|0|0|0|0|0|26|1|72.8"}},
        BarCase{"GivenLength", hoops("Z", 200, {{"フープ一般長さ", money("3.2")}}), {}, {"3|'柱4'|0|'2'|13|3.2|0|0|0|0|0|14|1|44.8"}},
        BarCase{"PitchZeroWritesNothing", hoops("D", 0, {{"フープ一般溶接", n(2)}}), {}, {}},
        // The weld carries the hoop's diameter, not the inner ties'.
        BarCase{"InnerTiesAndWelds",
                hoops("A", 200, {{"フープ一般材種_中子", Str("2")}, {"フープ一般径_中子", n(10)}, {"フープ一般長さ_中子", money("0.7")},
                                 {"フープ一般溶接", n(2)}}),
                {},
                {"3|'柱4'|0|'2'|13|2.8|0|0|0|0|0|14|1|39.2", "3|'柱10'|0|'2'|10|0.7|0|0|0|0|0|14|1|9.8", "5|'A'|0|''|13|0|0|0|0|0|0|2|14|28"}},
        // Spiral over a clear height of 2.4: 24 + 2 turns of 2.8 m; joints every 50 kg of 0.995 kg/m.
        BarCase{"Spiral", hoops("H", 100, {{"梁成", money("1.1")}}),
                {{"スパイラル継手タイプ", n(1)}, {"スパイラル重量", n(50)}, {"スパイラル継手", n(40)}},
                {"3|'柱5'|1|'2'|13|72.8|0|0|0|1|0.52|1|1|73.32"}},
        BarCase{"SpiralOfAHalfPrecastColumn",
                hoops("H", 100, {{"階高", money("3.0")}, {"梁成", money("0.6")}, {"柱種別コード", n(3)}, {"パネルゾーン高さ", n(600)}}),
                {{"スパイラル継手タイプ", n(3)}}, {"3|'柱5'|1|'2'|13|70|0|0|0|0|0|1|1|70"}},
        BarCase{"SpiralJointsByStockLength", hoops("H", 100, {{"梁成", money("1.1")}}), {{"スパイラル継手タイプ", n(2)}, {"スパイラル継手２", n(30)}},
                {"3|'柱5'|1|'2'|13|72.8|0|0|0|20|0.39|1|1|80.6"}}),
    testing::PrintToStringParamName());

// From 8 sets of thin hoops, flag 1 moves two to the larger diameter (6 + 2) and flag 2 moves one
// (7 + 1), so the total stays 8; 13 mm hoops under type 3 get two more instead, 10. Type 1 acts
// like type 3 when the section above is larger, and leaves the 8 alone when it is equal or there
// is no row above. A line of one row whose storey height equals the beam depth gets 8 + 1 and no
// reinforcement.
INSTANTIATE_TEST_SUITE_P(
    JointHoops, BarSteps,
    testing::Values(
        // 梁成 0.75 at pitch 100: 8 sets of 5.6 m.
        BarCase{"TypeD", joint("D", 13, 100, {{"梁成", money("0.75")}}), {}, {"3|'柱7'|0|'2'|13|5.6|0|0|0|0|0|8|1|44.8"}},
        BarCase{"Type3ThinHoopsAreReinforcedTwoSizesUp", joint("A", 10, 100), {{"フープ補強タイプ", n(3)}},
                {"3|'柱7'|0|'2'|10|2.8|0|0|0|0|0|6|1|16.8", "3|'柱4'|0|'2'|13|2.8|0|0|0|0|0|2|1|5.6"}},
        BarCase{"Type3ThickHoopsTwoMore", joint("A", 13, 100), {{"フープ補強タイプ", n(3)}}, {"3|'柱7'|0|'2'|13|2.8|0|0|0|0|0|10|1|28"}},
        BarCase{"Type2OneLessAndOneOf13", joint("A", 10, 100), {{"フープ補強タイプ", n(2)}},
                {"3|'柱7'|0|'2'|10|2.8|0|0|0|0|0|7|1|19.6", "3|'柱4'|0|'2'|13|2.8|0|0|0|0|0|1|1|2.8"}},
        BarCase{"Type1SameSectionAbove", joint("A", 10, 100), {{"フープ補強タイプ", n(1)}}, {"3|'柱7'|0|'2'|10|2.8|0|0|0|0|0|8|1|22.4"}, 2,
                {{"断面短辺", money("0.8")}, {"断面長辺", money("0.6")}}},
        BarCase{"Type1LargerSectionAbove", joint("A", 10, 100), {{"フープ補強タイプ", n(1)}},
                {"3|'柱7'|0|'2'|10|2.8|0|0|0|0|0|6|1|16.8", "3|'柱4'|0|'2'|13|2.8|0|0|0|0|0|2|1|5.6"}, 2,
                {{"断面短辺", money("0.8")}, {"断面長辺", money("0.8")}}},
        BarCase{"Type1AtTheTop", joint("A", 10, 100), {{"フープ補強タイプ", n(1)}}, {"3|'柱7'|0|'2'|10|2.8|0|0|0|0|0|8|1|22.4"}},
        BarCase{"AllJointInALineOfOneRow", joint("A", 10, 100, {{"階高", money("0.8")}}), {{"フープ補強タイプ", n(3)}},
                {"3|'柱7'|0|'2'|10|2.8|0|0|0|0|0|9|1|25.2"}, 1},
        BarCase{"SixMillimetreDeformedGoesTo10", joint("A", 6, 100, {{"フープ仕口材種", Str("A")}}), {{"フープ補強タイプ", n(3)}},
                {"3|'柱7'|0|'A'|6|2.8|0|0|0|0|0|6|1|16.8", "3|'柱4'|0|'A'|10|2.8|0|0|0|0|0|2|1|5.6"}},
        BarCase{"SixMillimetreRoundGoesTo9", joint("A", 6, 100, {{"フープ仕口材種", Str("1")}}), {{"フープ補強タイプ", n(3)}},
                {"3|'柱7'|0|'1'|6|2.8|0|0|0|0|0|6|1|16.8", "3|'柱4'|0|'1'|9|2.8|0|0|0|0|0|2|1|5.6"}},
        BarCase{"StudHasNone", joint("A", 10, 100, {{"間柱", Str("M")}}), {{"フープ補強タイプ", n(3)}}, {}},
        // The weld closes the hoop: the hoop's diameter although the inner ties are another.
        BarCase{"WeldCarriesTheHoopDiameter",
                joint("A", 13, 100, {{"フープ仕口材種_中子", Str("2")}, {"フープ仕口径_中子", n(10)}, {"フープ仕口長さ_中子", money("0.6")},
                                     {"フープ仕口溶接", n(1)}}),
                {},
                {"3|'柱7'|0|'2'|13|2.8|0|0|0|0|0|8|1|22.4", "3|'柱10'|0|'2'|10|0.6|0|0|0|0|0|8|1|4.8",
                 "5|'B'|0|''|13|0|0|0|0|0|0|1|8|8"}},
        BarCase{"JointSpiral", joint("H", 13, 100), {{"スパイラル継手タイプ", n(3)}}, {"3|'柱5'|1|'2'|13|22.4|0|0|0|0|0|1|1|22.4"}},
        // A half-precast column: its joint hoops in the cast-in-place phase, over the panel zone.
        BarCase{"HalfPrecastOverThePanelZone", joint("A", 13, 100, {{"柱種別コード", n(3)}, {"パネルゾーン高さ", n(600)}}), {},
                {"3|'柱7'|0|'2'|13|2.8|0|0|0|0|0|6|1|16.8"}}),
    testing::PrintToStringParamName());

// The reinforcement hoops a joint panel of 10 mm hoops gets (two for flag 1 under type 3, one for
// flag 2 under type 2) are plain hoops of the perimeter whatever the shape letter of the joint
// hoops, their inner ties being rows of their own; "Z" takes the given length, and a letter
// outside the table none. A 600 x 800 column: 2.8 m; a round one 600 across: 1.88 m.
TEST(JointReinforcement, HoopsAreThePerimeterForEveryShapeLetter) {
  // The two strings are the tail of a dumped row, from the length to the quantity; the part before
  // them is the same for all letters and is put in front when the expected line is built.
  struct Case {
    const char* letter;
    bool round;
    const char* two;  // the flag-1 row's length and quantity, "" for no row
    const char* one;  // the flag-2 row's
  };
  std::vector<Case> cases;
  for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q"})
    cases.push_back({letter, false, "2.8|0|0|0|0|0|2|1|5.6", "2.8|0|0|0|0|0|1|1|2.8"});
  // A leading blank does not change the letter: " D" must give the same rows as "D".
  cases.push_back({" D", false, "2.8|0|0|0|0|0|2|1|5.6", "2.8|0|0|0|0|0|1|1|2.8"});
  cases.push_back({"Z", false, "3.2|0|0|0|0|0|2|1|6.4", "3.2|0|0|0|0|0|1|1|3.2"});
  // "R" lies outside the table, so it has no hoop row, yet the inner ties of the reinforcement are
  // still expected below.
  cases.push_back({"R", false, "", ""});
  cases.push_back({"D", true, "1.88|0|0|0|0|0|2|1|3.77", "1.88|0|0|0|0|0|1|1|1.88"});
  cases.push_back({"H", true, "1.88|0|0|0|0|0|2|1|3.77", "1.88|0|0|0|0|0|1|1|1.88"});
  // Type 3 with 10 mm hoops leads to flag 1 and type 2 to flag 2, so the two passes cover both
  // reinforcement counts.
  for (const std::int64_t type : {3, 2}) {
    for (const Case& c : cases) {
      // The cases run in plain loops, so the trace is what names the type and letter of a failure.
      SCOPED_TRACE(std::string("type ") + std::to_string(type) + " letter '" + c.letter + "'" + (c.round ? " round" : ""));
      // The length of 3.2 m is given to every letter but may show up for "Z" alone; the others
      // must keep the perimeter. The ties have their own diameter, 10 mm, to tell them from the 13
      // mm ones of the reinforcement.
      Fields more{{"フープ仕口長さ", money("3.2")}, {"フープ仕口材種_中子", Str("2")}, {"フープ仕口径_中子", n(10)},
                  {"フープ仕口長さ_中子", money("0.6")}};
      if (c.round) more.insert(more.end(), {{"形状コード", Str("R")}, {"断面短辺", money("0.6")}});
      const Lines rows =
          barRows({"", joint(c.letter, 10, 100, more), {{"フープ補強タイプ", n(type)}, {"スパイラル継手タイプ", n(3)}}, {}});
      // The reinforcement hoops, then their inner ties (the last tie row; the joint hoops' own come first).
      Lines got;
      // The name 柱4 is shared with the ordinary hoops of the column body. The row has no フープ一般
      // fields, so here the prefix finds just the reinforcement.
      for (const std::string& r : rows)
        if (r.rfind("3|'柱4'|", 0) == 0) got.push_back(r);
      // The joint hoops' ties and the reinforcement's ties have the same name, so the search runs
      // from the end and stops at the first hit.
      for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        if (r->rfind("3|'柱10'|", 0) == 0) {
          got.push_back(*r);
          break;
        }
      Lines want;
      const std::string hoop = type == 3 ? c.two : c.one;
      if (!hoop.empty()) want.push_back("3|'柱4'|0|'2'|13|" + hoop);
      // The ties keep their given length of 0.6 m but take the reinforcement's 13 mm instead of
      // their own 10 mm, one for each reinforcement hoop: 2 x 0.6 = 1.2 or 1 x 0.6.
      want.push_back(type == 3 ? "3|'柱10'|0|'2'|13|0.6|0|0|0|0|0|2|1|1.2" : "3|'柱10'|0|'2'|13|0.6|0|0|0|0|0|1|1|0.6");
      EXPECT_EQ(got, want);
    }
  }
}

// Diamond sets count like hoops: 2.6 m at pitch 1000 is rounded up to 3, plus 1, so 4 sets; type A
// has 2 bars of 1 m in each, 8 m in all. Head bars carry their anchorage on the right, foot bars
// on the left. The head anchorage here is beam depth plus 0.1: 1.1 + 0.1 = 1.2 and 0.9 + 0.1 = 1.
// The head bar length is rounded before multiplying: two thirds of 2.6 is 1.73, and (1.73 + 1) x 4
// = 10.92. A given length takes no anchorage, although the standards set 0.8.
INSTANTIATE_TEST_SUITE_P(
    SetsAndBars, BarSteps,
    testing::Values(
        BarCase{"DiamondA", {{"ダイヤタイプ", Str("A")}, {"ダイヤ材種", Str("2")}, {"ダイヤ径", n(10)}, {"ダイヤピッチ", n(1000)}, {"台数", n(1)}}, {},
                {"3|'柱8'|0|'2'|10|1|0|0|0|0|0|2|4|8"}},
        BarCase{"DiamondRoundH",
                {{"ダイヤタイプ", Str("H")}, {"ダイヤ材種", Str("2")}, {"ダイヤ径", n(10)}, {"ダイヤピッチ", n(1000)}, {"台数", n(1)},
                 {"形状コード", Str("R")}, {"断面短辺", money("0.8")}},
                {},
                {"3|'柱8'|0|'2'|10|0.8|0|0|0|0|0|4|4|12.8"}},
        BarCase{"BlankLetter", {{"ダイヤタイプ", Str(" ")}, {"ダイヤ径", n(10)}, {"ダイヤピッチ", n(100)}}, {}, {}},
        BarCase{"SubHoopsOnlyWithSpirals", {{"Ｓサブタイプ", Str("D")}, {"Ｓサブ径", n(10)}, {"Ｓサブピッチ", n(100)}}, {}, {}},
        // Confining bars over the full storey height, truncated: 30.5 gives 30 (a double quotient
        // of 2.9 / 0.1 would give 28.999… and 28).
        BarCase{"ConfiningBars",
                {{"階高", money("3.05")}, {"拘束筋材種", Str("2")}, {"拘束筋径", n(10)}, {"拘束筋ピッチ", n(100)}, {"拘束筋長さ", money("0.5")},
                 {"拘束筋本数", n(2)}, {"台数", n(1)}},
                {},
                {"3|'柱15'|0|'2'|10|0.5|0|0|0|0|0|30|2|30"}},
        BarCase{"ConfiningBarsOnAnExactMultiple",
                {{"階高", money("2.9")}, {"拘束筋材種", Str("2")}, {"拘束筋径", n(10)}, {"拘束筋ピッチ", n(100)}, {"拘束筋長さ", money("0.5")},
                 {"拘束筋本数", n(1)}, {"台数", n(1)}},
                {},
                {"3|'柱15'|0|'2'|10|0.5|0|0|0|0|0|29|1|14.5"}},
        // Clear height 2.4: two thirds 1.6, plus 15 d for type 3.
        BarCase{"HeadBarType3",
                {{"梁成", money("1.1")}, {"補強１指示", Str("H")}, {"補強１材種", Str("2")}, {"補強１径", n(22)}, {"補強１本数", n(4)}, {"台数", n(1)}},
                {{"柱頭柱脚タイプ", n(3)}, {"定着タイプ", n(2)}, {"定着径倍", n(40)}, {"中間階定着タイプ", n(2)}, {"中間階定着長さ", money("0.1")}},
                {"3|'柱3'|0|'2'|22|1.93|1.2|0|1.2|0|0|4|1|12.52"}},
        BarCase{"FootBarType2OnTheLowestRow",
                {{"梁成", money("1.1")}, {"補強２指示", Str("L")}, {"補強２材種", Str("2")}, {"補強２径", n(22)}, {"補強２本数", n(4)}, {"台数", n(1)}},
                {{"柱頭柱脚タイプ", n(2)}, {"定着タイプ", n(3)}, {"定着長さ", money("0.8")}, {"中間階定着タイプ", n(2)}, {"中間階定着長さ", money("0.1")},
                 {"継手タイプ", n(2)}, {"継手径倍", n(25)}},
                {"3|'柱2'|0|'2'|22|1.6|0.8|0.8|0|0|0|4|1|9.6"}},
        BarCase{"HeadBarAnchoredInTheBeam",
                {{"補強１指示", Str("H")}, {"補強１材種", Str("2")}, {"補強１径", n(22)}, {"補強１本数", n(4)}, {"台数", n(1)}},
                {{"柱頭柱脚タイプ", n(2)}, {"定着タイプ", n(3)}, {"定着長さ", money("0.8")}, {"中間階定着タイプ", n(2)},
                 {"中間階定着長さ", money("0.1")}},
                {"3|'柱3'|0|'2'|22|1.73|1|0|1|0|0|4|1|10.92"}},
        BarCase{"GivenLengthOfARoundBarTakesItsHook",
                {{"補強１指示", Str("L")}, {"補強１材種", Str("1")}, {"補強１径", n(13)}, {"補強１長さ", money("1.2")}, {"補強１本数", n(2)}, {"台数", n(1)}},
                {{"定着タイプ", n(3)}, {"定着長さ", money("0.8")}},
                {"3|'柱2'|0|'1'|13|1.35|0|0|0|0|0|2|1|2.7"}}),
    testing::PrintToStringParamName());

// More than 255 sets of diamond hoops or spiral sub-hoops in one row: the user is asked whether to
// go on with 255 or to leave that row's bars of the kind out; the other bars are written either way.
struct ManySetsCase {
  const char* name;
  const char* kind;   // "ダイヤ" or "Ｓサブ"
  const char* letter;
  const char* height; // 階高 over the 梁成 0.9: clear height 2.6 with pitch 10 gives 261 sets
  estimator::shell::PromptAnswer answer;
  const char* title;  // of the question, "" for none
  Lines rows;
  friend std::ostream& operator<<(std::ostream& os, const ManySetsCase& c) { return os << c.name; }
};
class ManySets : public testing::TestWithParam<ManySetsCase> {};
// The confining bars are in every case as the "other bars": they must be written whatever the
// answer, which shows that No drops one kind and does not end the step.
TEST_P(ManySets, AskWhetherToGoOnWith255) {
  using estimator::shell::PromptAnswer;
  const ManySetsCase& c = GetParam();
  tests::ColumnProject project;
  // The answer is queued before the step runs. In the case of exactly 255 sets it stays unused,
  // and the empty list of shown questions proves that.
  project.prompt.answers.push_back(c.answer);
  auto ctx = project.context();
  const std::string k = c.kind;
  Fields f{{k + "タイプ", Str(c.letter)}, {k + "材種", Str("2")}, {k + "径", n(10)}, {k + "ピッチ", n(10)}, {"台数", n(1)},
           {"階高", money(c.height)}, {"拘束筋材種", Str("2")}, {"拘束筋径", n(10)}, {"拘束筋ピッチ", n(500)},
           {"拘束筋長さ", money("0.5")}, {"拘束筋本数", n(1)}};
  // Spiral sub-hoops are made only beside a spiral, so the type is set to H. No pitch is given for
  // it, and the expected rows hold no spiral of its own.
  if (k == "Ｓサブ") f.push_back({"フープ一般タイプ", Str("H")});
  const WorkRow w = workRow(f);
  ctx.row = &w;
  ctx.workRowCount = 2;
  estimator::calc::column::Set_PCKubun(ctx, 1, 1);
  estimator::calc::column::Tekkin_Keisan(ctx);
  EXPECT_EQ(project.dump(kBars, true), c.rows);
  // An empty title marks the case that must pass without a question; the checks of its text and
  // buttons would have nothing to read.
  if (*c.title == 0) {
    EXPECT_TRUE(project.prompt.shown.empty());
    return;
  }
  // This has to be an ASSERT: the next line reads element 0, which would be out of range if no
  // question had been shown.
  ASSERT_EQ(project.prompt.shown.size(), 1u);
  const auto& q = project.prompt.shown[0];
  EXPECT_EQ(q.title, c.title);
  // The kind is named in the text as well as in the title, so the user can tell which bars a No
  // leaves out.
  const std::string what = k == "Ｓサブ" ? "スパイラルサブフープ筋" : "ダイヤフープ筋";
  EXPECT_EQ(q.text, "鉄筋本数が255本を越えました \r本数を255本として計算を続けますか\r(いいえ : このデータの" + what + "を作成しません)");
  EXPECT_EQ(q.icon, estimator::shell::PromptIcon::Critical);
  EXPECT_EQ(q.buttons, estimator::shell::PromptButtons::YesNo);
}
using PA = estimator::shell::PromptAnswer;
// 2.6 m at pitch 10 is 260 + 1 = 261 sets. Yes cuts them to 255, so 255 x 0.6 m = 153; No leaves
// the confining bars alone. Those are counted over the full height and truncated: 3.5 / 0.5 = 7,
// and 3.44 / 0.5 = 6.88 gives 6.
INSTANTIATE_TEST_SUITE_P(
    Sets, ManySets,
    testing::Values(
        ManySetsCase{"DiamondYes", "ダイヤ", "D", "3.5", PA::Yes, "ダイヤフープ筋 本数エラー",
                     {"3|'柱8'|0|'2'|10|0.6|0|0|0|0|0|1|255|153", "3|'柱15'|0|'2'|10|0.5|0|0|0|0|0|7|1|3.5"}},
        ManySetsCase{"DiamondNo", "ダイヤ", "D", "3.5", PA::No, "ダイヤフープ筋 本数エラー",
                     {"3|'柱15'|0|'2'|10|0.5|0|0|0|0|0|7|1|3.5"}},
        ManySetsCase{"SubHoopsYes", "Ｓサブ", "D", "3.5", PA::Yes, "スパイラルサブフープ筋 本数エラー",
                     {"3|'柱9'|0|'2'|10|0.6|0|0|0|0|0|1|255|153", "3|'柱15'|0|'2'|10|0.5|0|0|0|0|0|7|1|3.5"}},
        ManySetsCase{"SubHoopsNo", "Ｓサブ", "D", "3.5", PA::No, "スパイラルサブフープ筋 本数エラー",
                     {"3|'柱15'|0|'2'|10|0.5|0|0|0|0|0|7|1|3.5"}},
        // Clear height 2.54: exactly 255 sets, no question.
        ManySetsCase{"Exactly255", "ダイヤ", "D", "3.44", PA::No, "",
                     {"3|'柱8'|0|'2'|10|0.6|0|0|0|0|0|1|255|153", "3|'柱15'|0|'2'|10|0.5|0|0|0|0|0|6|1|3"}},
        // A letter outside the table has no bars but its sets are still counted, and asked about.
        ManySetsCase{"BlankLetterStillAsks", "ダイヤ", " ", "3.5", PA::Yes, "ダイヤフープ筋 本数エラー",
                     {"3|'柱15'|0|'2'|10|0.5|0|0|0|0|0|7|1|3.5"}}),
    testing::PrintToStringParamName());

// Both phases write into one table, and each kind of hoop may appear once. The body hoops (2.6 /
// 0.2 + 1 = 14) carry PC区分コード 1 with sub-code 3 from phase 0, the joint hoops 0 with sub-code 1
// from phase 1.
TEST(BarSteps, AHalfPrecastColumnHasItsBodyBarsInThePrecastPhaseAndItsJointHoopsAfter) {
  tests::ColumnProject project;
  auto ctx = project.context();
  Fields f = hoops("A", 200, {{"柱種別コード", n(3)}, {"フープ仕口タイプ", Str("A")}, {"フープ仕口材種", Str("2")}, {"フープ仕口径", n(10)},
                              {"フープ仕口ピッチ", n(300)}});
  const WorkRow w = workRow(f);
  ctx.row = &w;
  ctx.workRowCount = 2;
  for (int phase = 0; phase <= 1; ++phase) {
    ctx.phase = phase;
    estimator::calc::column::Set_PCKubun(ctx, 3, phase);
    estimator::calc::column::Tekkin_Keisan(ctx);
  }
  EXPECT_EQ(project.dump("SELECT 鉄筋名称, 鉄筋本数, PC区分コード, PC区分コードサブ FROM 計算 ORDER BY 連番"),
            (Lines{"'柱4'|14|1|3", "'柱7'|3|0|1"}));
}

// The value is text whose meaning depends on the type: a multiple of the diameter for type 2, a
// length in metres for type 3, and the number of an S group in 物件概要４ for type 1.
struct LengthCase {
  int type;
  const char* value;
  int diameter;
  const char* expected;
};
TEST(BarLengths, AnchorageByTypeAndPlateAllowance) {
  tests::ColumnProject project;
  // S2 has type 4, the larger of 40 d and 0.9 m: 19 mm gives 0.76 and so 0.9, 25 mm gives 1. S1
  // has type 3, a fixed 0.65 m whatever the diameter.
  project.conn().exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, S2タイプ, S2かつ径倍, S2かつ長さ, S1タイプ, S1径倍, S1長さ, "
                      "S1かつ径倍, S1かつ長さ, S2径倍, S2長さ, S3タイプ, S3径倍, S3長さ, S3かつ径倍, S3かつ長さ, S4タイプ, S4径倍, S4長さ, "
                      "S4かつ径倍, S4かつ長さ) VALUES ('A', '2', 4, 40, 0.9, 3, 0, 0.65, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
  project.conn().exec("DELETE FROM 柱基準");
  project.conn().exec("INSERT INTO 柱基準 (キー, プレ柱最上係数1, プレ柱最上係数2, プレ柱最上係数3, プレ柱中間係数1) VALUES (1, 20, 3, 4, 10)");
  auto ctx = project.context();
  // The last cases fix the fallbacks: a group number without columns (5), an unknown type (4) and
  // text that is no number all give a length of 0 and no error.
  const LengthCase cases[] = {{2, "40", 25, "1"},  {2, "35", 22, "0.77"}, {3, "0.8", 25, "0.8"}, {1, "2", 19, "0.9"},
                              {1, "2", 25, "1"},   {1, "1", 25, "0.65"},  {1, "5", 25, "0"},    {4, "40", 25, "0"},
                              {2, "ab", 25, "0"}};
  for (const auto& c : cases)
    EXPECT_EQ(estimator::calc::column::Teichaku_Nagasa(ctx, c.type, c.value, "A", "2", c.diameter).toString(), c.expected)
        << c.type << " " << c.value << " " << c.diameter;
  // Concrete 'B' has no row in 物件概要４, and a failed lookup also gives 0.
  EXPECT_EQ(estimator::calc::column::Teichaku_Nagasa(ctx, 1, "2", "B", "2", 25), Currency());
  const WorkRow w = workRow();
  ctx.row = &w;
  // The result agrees with (20 + 3 + 4) x 25 mm = 675 mm, rounded to 0.68. Code 7 uses the
  // middle-storey factor, 10 x 25 mm = 0.25, and code 3 has no allowance.
  EXPECT_EQ(estimator::calc::column::Plate_Nagasa(ctx, 10, 25).toString(), "0.68");
  EXPECT_EQ(estimator::calc::column::Plate_Nagasa(ctx, 7, 25).toString(), "0.25");
  EXPECT_EQ(estimator::calc::column::Plate_Nagasa(ctx, 3, 25), Currency());
  project.conn().exec("UPDATE 柱基準 SET プレ柱最上係数3 = 0");
  // The first context was made before the update, so the changed standards are read through a new
  // one, which needs its row set again. With the third factor at 0 the second drops out too: 20 x
  // 25 mm = 0.5.
  auto again = project.context();
  again.row = &w;
  EXPECT_EQ(estimator::calc::column::Plate_Nagasa(again, 10, 25).toString(), "0.5");
}

}  // namespace

namespace {

// A number followed by D is a multiple of the diameter, 40 x 13 mm = 0.52, and a trailing blank
// does no harm. A bare number is millimetres, 600 for 0.6 m. Empty or non-numeric text gives 0.
TEST(Hairpins, AnchorageRules) {
  EXPECT_EQ(estimator::calc::column::hairpinAnchorage("40D", 13).toString(), "0.52");
  EXPECT_EQ(estimator::calc::column::hairpinAnchorage("40D ", 13).toString(), "0.52");
  EXPECT_EQ(estimator::calc::column::hairpinAnchorage("600", 13).toString(), "0.6");
  EXPECT_EQ(estimator::calc::column::hairpinAnchorage("", 13), Currency());
  EXPECT_EQ(estimator::calc::column::hairpinAnchorage("ab", 13), Currency());
}

// GoogleTest makes a new fixture object for each test, so the updates some tests make to 柱基準 do
// not reach the others.
class HairpinRun : public testing::Test {
 protected:
  void SetUp() override {
    project.conn().exec("DELETE FROM 柱基準");
    project.conn().exec("INSERT INTO 柱基準 (キー, かんざし計算タイプ, かんざし材種, かんざし径, かんざしピッチ, かんざし定着) "
                        "VALUES (1, 1, '2', 13, 200, '40D')");
  }
  // Steps the rows of a two-storey line; returns the bar rows.
  Lines run(const Fields& top, int kind = 1) {
    // The context is made inside run, after the test body has had the chance to change the
    // standards.
    auto ctx = project.context();
    // This setting and かんざし計算タイプ both have a say: the tests below keep it at 1 and turn the
    // hairpins off through the standards.
    ctx.settings.hairpin = 1;
    const WorkRow below = workRow({{"階", n(2)}, {"柱種別コード", n(kind)}});
    Fields f{{"柱種別コード", n(kind)}, {"台数", n(1)}};
    f.insert(f.end(), top.begin(), top.end());
    const WorkRow w = workRow(f);
    // The rows go from the lowest storey up, the order in which the loop links them as previous
    // and next.
    const WorkRow* rows[] = {&below, &w};
    ctx.workRowCount = 2;
    for (int r = 0; r < 2; ++r) {
      ctx.row = rows[r];
      // The ends of the line have null neighbours. The upper row is the top storey because its
      // nextRow is null, and that is where the hairpins are expected.
      ctx.previousRow = r ? rows[0] : nullptr;
      ctx.nextRow = r ? nullptr : rows[1];
      for (int phase = kind == 3 ? 0 : 1; phase <= 1; ++phase) {
        ctx.phase = phase;
        estimator::calc::column::Set_PCKubun(ctx, kind, phase);
        estimator::calc::column::Tekkin_Keisan(ctx);
      }
    }
    // The storey comes first in each line, so a hairpin written for storey 2 would show at once.
    return project.dump("SELECT 階コード元, 鉄筋名称, 材種コード, 鉄筋径, 鉄筋長さ, 定着長さ, 定着長さ左, 定着長さ右, 鉄筋本数, 鉄筋数量, "
                        "PC区分コード, PC区分コードサブ FROM 計算 ORDER BY 連番");
  }
  tests::ColumnProject project;
};

// The quantity includes both anchorages, 2 x 0.52 = 1.04: 5 x (0.6 + 1.04) = 8.2 and 4 x (0.8 +
// 1.04) = 7.36.
TEST_F(HairpinRun, TwoRowsOverTheHeadOfTheTopStoreyOnly) {
  // 0.8 / 0.2 + 1 bars of 0.6 m and 0.6 / 0.2 + 1 of 0.8 m, anchored 40 d at both ends.
  EXPECT_EQ(run({}), (Lines{"3|'柱11'|'2'|13|0.6|1.04|0.52|0.52|5|8.2|0|0", "3|'柱11'|'2'|13|0.8|1.04|0.52|0.52|4|7.36|0|0"}));
}

// Kind 3 runs through two phases but must give the same two rows once. Their codes 0 and 1 are
// those of the cast-in-place phase, so the precast phase adds none.
TEST_F(HairpinRun, AHalfPrecastColumnHasThemInItsCastInPlaceHead) {
  EXPECT_EQ(run({}, 3), (Lines{"3|'柱11'|'2'|13|0.6|1.04|0.52|0.52|5|8.2|0|1", "3|'柱11'|'2'|13|0.8|1.04|0.52|0.52|4|7.36|0|1"}));
}

TEST_F(HairpinRun, NoneWhenTheStandardsDoNotCalculateThem) {
  project.conn().exec("UPDATE 柱基準 SET かんざし計算タイプ = 0");
  EXPECT_TRUE(run({}).empty());
}

// The pitch divides the section sides, so 0 cannot give a count; the step is expected to throw a
// ColumnError instead of skipping the bars as hoops with pitch 0 do.
TEST_F(HairpinRun, APitchOf0FailsNamingTheSettingMarkAndStorey) {
  project.conn().exec("UPDATE 柱基準 SET かんざしピッチ = 0");
  try {
    run({{"記号", Str("C4")}});
    // Without this line the test would pass when nothing is thrown, since the checks sit in the
    // catch block.
    ADD_FAILURE() << "no error";
  } catch (const estimator::calc::column::ColumnError& e) {
    EXPECT_NE(std::string(e.what()).find("かんざしピッチ"), std::string::npos) << e.what();
    // The storey 3 comes from the default work row, the mark C4 from the field given above; the
    // two blanks between them are part of the expected text.
    EXPECT_NE(std::string(e.what()).find("記号 C4  階コード 3"), std::string::npos) << e.what();
  }
}

}  // namespace
