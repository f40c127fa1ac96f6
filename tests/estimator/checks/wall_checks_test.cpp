// The wall step: the wall, basement-wall and opening lists (W1 to W5) and the wall and
// wall-type take-off tables (W9, WZ): a clean record or row, then cases that change one thing
// and the rows they give.
#include <gtest/gtest.h>

#include "estimator/checks/check_run.h"
#include "estimator/checks/table_walk.h"
#include "estimator/checks/wall_checks.h"
#include "tests/estimator/checks/element_check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Case;
using tests::caseName;
using tests::Fields;
using tests::Findings;
using tests::with;

class Walls : public tests::ElementCheckTest {
 protected:
  Findings run(int mode = 0) { return runCheck(&Kabe_Check, mode); }

  // A double-bar wall from 1 to 3 with its outer bars.
  static Fields wall() {
    return {{"区分Ｗ１", "W1"}, {"区分Ｗ２", "W2"}, {"記号", "W1"},         {"階１", " 1"},         {"階２", " 3"},
            {"厚", " 150"},     {"ＳＷＴ", "W"},    {"縦筋外径１", "10"},   {"縦筋外ピッチ", "200"}, {"横筋外径１", "10"},
            {"横筋外ピッチ", "200"}, {"集計部位", "W "}};
  }
  static Fields basement() {
    return {{"区分Ｗ３", "W3"},          {"区分Ｗ４", "W4"},       {"記号", "B1"},         {"階１", " 1"},
            {"階２", " 2"},              {"厚", " 300"},           {"縦筋外中央径１", "13"}, {"縦筋外中央ピッチ", "200"},
            {"横筋外中央径１", "13"},     {"横筋外中央ピッチ", "200"}};
  }
  static Fields opening() {
    return {{"区分Ｗ５", "W5"}, {"記号", "D1"},       {"建具形状", "  "}, {"寸法Ｗ", "   900"},
            {"寸法Ｈ", "  2000"}, {"寸法Ａ", "      "}, {"寸法Ｂ", "      "}};
  }
  // A wall row of W1 over its whole range.
  static Fields w9() {
    return {{"区分Ｗ９", "W9"}, {"記号", "W1"},   {"階１", " 1"}, {"階２", " 3"},
            {"地下壁指示", " "}, {"符号", " "}, {"スパン", "  6000"}, {"接続左", "C"}};
  }
  static Fields wzLine() {
    return {{"区分ＷＺ", "WZ"}, {"Ｔ", "T"},         {"階１", " 1"},        {"階２", " 3"},
            {"左端部タイプ", "T"}, {"スパン", " 6000"}, {"右端部タイプ", "T"}, {"直上接続部位", "S"}};
  }
  static Fields wzMark() { return {{"区分ＷＺ", "WZ"}, {"Ｔ", " "}, {"記号", "W1      "}}; }
  // A C line of bars.
  static Fields wzRow() {
    return {{"区分ＷＺ", "WZ"}, {"Ｔ", " "},         {"補正指示", "C"},     {"径", "13"},
            {"本数", " 4"},     {"スパン", " 6000"}, {"階高", " 3000"},     {"形状", "H"}};
  }
};

class WallList : public Walls, public testing::WithParamInterface<Case> {};

TEST_P(WallList, GivesItsRows) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("壁リスト", with(wall(), c.changes));
  EXPECT_EQ(run(2), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallList,
    testing::Values(
        Case{"clean", {}, {}},
        // Equal storeys, and a basement storey below the first (not a storey of this project either).
        Case{"storeys_equal", {{"階１", " 3"}}, {"W1|   1|W10960"}},
        Case{"storey_below", {{"階１", " 3"}, {"階２", "B1"}}, {"W1|   1|W10030", "W1|   1|W10960"}},
        Case{"pc_thicker", {{"壁種別", "3"}, {"PC厚", "200"}}, {"W2|   1|W20944"}},
        Case{"pc_thinner", {{"壁種別", "3"}, {"PC厚", " 20"}}, {}},
        Case{"pc_no_kind", {{"PC厚", " 20"}}, {"W2|   1|W20943"}},
        // The outer first diameters missing give their codes only while bars are measured.
        Case{"mark_only", {{"縦筋外径１", "  "}, {"縦筋外ピッチ", "   "}, {"横筋外径１", "  "}, {"横筋外ピッチ", "   "}},
             {"W1|   1|W10400", "W1|   1|W10420"}},
        Case{"mark_only_off", {{"縦筋外径１", "  "}, {"縦筋外ピッチ", "   "}, {"横筋外径１", "  "}, {"横筋外ピッチ", "   "}}, {}, 0},
        Case{"pitch_missing", {{"縦筋外ピッチ", "   "}}, {"W1|   1|W10410"}},
        Case{"second_same", {{"縦筋外径２", "10"}}, {"W1|   1|W10970"}},
        Case{"second_bad", {{"縦筋外径２", "11"}}, {"W1|   1|W10090"}},
        Case{"diameter_left", {{"縦筋外径１", "9 "}}, {"W1|   1|W10070"}},
        Case{"stop_none", {{"巾止径", "10"}, {"巾止ピッチ", "  0"}}, {}},
        Case{"stop_zeros", {{"巾止径", "10"}, {"巾止ピッチ", "000"}}, {"W1|   1|W10180"}},
        Case{"opening_zero", {{"開口縦径", "13"}, {"開口縦本数", "0"}}, {}},
        Case{"slit_zero", {{"スリット縦径", "13"}, {"スリット縦本数", "0"}}, {"W1|   1|W10350"}},
        // Single bars leave the width-stop, inner and cap bars blank.
        Case{"single_stop", {{"ＳＷＴ", "S"}, {"巾止径", "10"}}, {"W1|   1|W11000"}},
        Case{"single_stop_off", {{"ＳＷＴ", "S"}, {"巾止径", "10"}}, {}, 0},
        // The pitch without its diameter is refused too.
        Case{"staggered_inner", {{"ＳＷＴ", "T"}, {"縦筋内ピッチ", "200"}}, {"W2|   1|W20330", "W1|   1|W20620"}},
        Case{"single_cap", {{"ＳＷＴ", "S"}, {"キャップ水平ピッチ", "200"}}, {"W2|   1|W20963"}},
        Case{"double_cap", {{"キャップ水平材種２", "1"}, {"キャップ水平径２", "  "}}, {"W2|   1|W20958"}},
        Case{"blank_cap", {{"ＳＷＴ", " "}, {"キャップ水平材種２", "1"}, {"キャップ水平径２", "  "}}, {"W2|   1|W20958"}},
        Case{"summary_slab", {{"集計部位", "S "}}, {"W1|   1|W11040"}},
        Case{"summary_none", {{"集計部位", "QQ"}}, {"W1|   1|W11030"}},
        Case{"kind_four", {{"壁種別", "4"}}, {"W2|   1|W20941"}},
        Case{"thickness_missing", {{"厚", "    "}}, {"W1|   1|W10440"}}),
    caseName);

// The anchorage entries of the vertical bars' top and the cap bars' anchorage.
struct Entry {
  const char* field;
  const char* text;
  bool valid;
};
std::ostream& operator<<(std::ostream& os, const Entry& e) { return os << e.field << " '" << e.text << "'"; }
class WallAnchorage : public Walls, public testing::WithParamInterface<Entry> {};

TEST_P(WallAnchorage, IsValidOrGivesItsCode) {
  const auto& e = GetParam();
  p.add("壁リスト", with(wall(), {{e.field, e.text}}));
  const std::string code = std::string(e.field) == "キャップ定着長さ" ? "W11059" : "W11041";
  EXPECT_EQ(run(2), e.valid ? Findings{} : Findings{"W1|   1|" + code}) << e.text;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WallAnchorage,
    testing::Values(Entry{"縦筋上定着長さ１", "  5", true}, Entry{"縦筋上定着長さ１", "040", true},
                    Entry{"縦筋上定着長さ１", "S1 ", true}, Entry{"縦筋上定着長さ１", " S4", true},
                    Entry{"縦筋上定着長さ１", "40D", true}, Entry{"縦筋上定着長さ１", " 8D", true},
                    Entry{"縦筋上定着長さ１", "S5 ", false}, Entry{"縦筋上定着長さ１", "S0 ", false},
                    Entry{"縦筋上定着長さ１", "5  ", false}, Entry{"縦筋上定着長さ１", "  0", false},
                    Entry{"縦筋上定着長さ１", " 0D", false}, Entry{"縦筋上定着長さ１", "4 D", false},
                    Entry{"キャップ定着長さ", "1200", true}, Entry{"キャップ定着長さ", "S2  ", true},
                    Entry{"キャップ定着長さ", "  S2", true}, Entry{"キャップ定着長さ", " 25D", true},
                    Entry{"キャップ定着長さ", "25D ", true}, Entry{"キャップ定着長さ", "  12", true},
                    Entry{"キャップ定着長さ", "0000", false}, Entry{"キャップ定着長さ", "5   ", false},
                    Entry{"キャップ定着長さ", "   0", false}));

TEST_F(Walls, TheOuterDiameterCodesAreWarnings) {
  // Written at the shipped level: a wall of no outer diameters does not stop the calculation.
  p.add("壁リスト", {{"区分Ｗ１", "W1"}, {"区分Ｗ２", "W2"}, {"記号", "W1"}, {"階１", " 1"}, {"厚", " 150"}});
  run(2);
  std::vector<std::string> levels;
  for (auto r : p.conn().query("SELECT エラーNO, レベル FROM エラーリスト ORDER BY rowid"))
    levels.push_back(r.text("エラーNO") + " " + r.text("レベル"));
  EXPECT_EQ(levels, (std::vector<std::string>{"W10400 W", "W10420 W"}));
}

TEST_F(Walls, ACapFieldOfNullGivesNothing) {
  // A record saved before the cap columns existed.
  p.add("壁リスト", with(wall(), {{"ＳＷＴ", "S"}}));
  EXPECT_EQ(run(2), Findings{});
}

class BasementList : public Walls, public testing::WithParamInterface<Case> {};

TEST_P(BasementList, GivesItsRows) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("地下壁リスト", with(basement(), c.changes));
  EXPECT_EQ(run(2), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BasementList,
    testing::Values(
        Case{"clean", {}, {}},
        Case{"zones_three", {{"Ｌ外", "3"}}, {}},
        Case{"zones_one", {{"Ｌ外", "1"}}, {"W3|   1|W30050"}},
        Case{"zones_two", {{"Ｌ外", "2"}}, {"W3|   1|W30050"}},
        Case{"zones_zero", {{"Ｌ外", "0"}}, {"W3|   1|W30050"}},
        Case{"zones_letter", {{"Ｌ外", "A"}}, {"W3|   1|W30050"}},
        Case{"anchor_four", {{"アンカー外", "4"}}, {"W3|   1|W30070"}},
        Case{"second_same", {{"縦筋外端部径１", "13"}, {"縦筋外端部ピッチ", "200"}, {"縦筋外端部径２", "13"}},
             {"W3|   1|W31020"}},
        Case{"second_bad", {{"縦筋外端部径１", "13"}, {"縦筋外端部ピッチ", "200"}, {"縦筋外端部径２", "11"}},
             {"W3|   1|W30110"}},
        Case{"thickness_zeros", {{"厚", "0000"}}, {"W4|   1|W40010"}},
        Case{"thickness_zeros_off", {{"厚", "  0 "}}, {"W4|   1|W40010"}, 0},
        Case{"formwork_off", {{"型枠種別", "3"}}, {"W4|   1|W40020"}},
        Case{"summary_slab", {{"集計部位", "S "}}, {"W3|   1|W31100"}},
        Case{"summary_none", {{"集計部位", "QQ"}}, {"W3|   1|W31090"}},
        Case{"print_two", {{"記号印刷", "2"}}, {"W4|   1|W40880"}},
        Case{"storeys_down", {{"階２", "F "}}, {"W3|   1|W31010"}},
        // The rule table files it on the second line, the record rule on the first.
        Case{"inner_type_missing", {{"上下内端部材種", "1"}, {"上下内端部径", "13"}, {"上下内端部ピッチ", "200"}, {"上下内タイプ", " "}},
             {"W4|   1|W40860", "W3|   1|W40860"}},
        Case{"centre_missing", {{"縦筋外中央径１", "  "}, {"縦筋外中央ピッチ", "   "}, {"横筋外中央径１", "  "}, {"横筋外中央ピッチ", "   "}},
             {"W3|   1|W30410", "W3|   1|W30420", "W3|   1|W30430", "W3|   1|W30440"}}),
    caseName);

class OpeningList : public Walls, public testing::WithParamInterface<Case> {};

TEST_P(OpeningList, GivesItsRows) {
  const auto& c = GetParam();
  p.add("建具開口リスト", with(opening(), c.changes));
  EXPECT_EQ(run(2), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningList,
    testing::Values(
        Case{"clean", {}, {}},
        Case{"plain_with_a", {{"寸法Ａ", "   100"}}, {"W5|   1|W50070"}},
        Case{"plain_bare", {{"寸法Ｗ", "      "}, {"寸法Ｈ", "      "}}, {"W5|   1|W50040", "W5|   1|W50050"}},
        Case{"shape_a_wide", {{"建具形状", " 5"}, {"寸法Ａ", "   900"}, {"寸法Ｂ", "   400"}}, {"W5|   1|W50100"}},
        Case{"shape_a_fits", {{"建具形状", " 5"}, {"寸法Ａ", "   899"}, {"寸法Ｂ", "   400"}}, {}},
        Case{"shape_b_high", {{"建具形状", " 5"}, {"寸法Ａ", "   400"}, {"寸法Ｂ", "  2000"}}, {"W5|   1|W50110"}},
        Case{"shape_a_blank", {{"建具形状", " 5"}}, {"W5|   1|W50080"}},
        Case{"shape_a_null", {{"建具形状", " 5"}, {"寸法Ａ", "NULL"}, {"寸法Ｂ", "   400"}}, {"W5|   1|W50080"}},
        Case{"width_only", {{"建具形状", "13"}, {"寸法Ｈ", "      "}}, {}},
        Case{"width_only_high", {{"建具形状", "13"}}, {"W5|   1|W50090"}},
        Case{"shape_14", {{"建具形状", "14"}}, {"W5|   1|W50120"}},
        Case{"shape_01", {{"建具形状", "01"}}, {"W5|   1|W50120"}},
        // A shape the file lost is no shape the list knows, not a plain opening.
        Case{"shape_null", {{"建具形状", "NULL"}}, {"W5|   1|W50120"}},
        Case{"shape_null_bare", {{"建具形状", "NULL"}, {"寸法Ｗ", "      "}, {"寸法Ｈ", "      "}}, {"W5|   1|W50120"}},
        // Left-aligned: a bad value, still compared by its digits.
        Case{"width_left", {{"建具形状", " 5"}, {"寸法Ｗ", "400   "}, {"寸法Ａ", "   400"}, {"寸法Ｂ", "   400"}},
             {"W5|   1|W50020", "W5|   1|W50100"}},
        Case{"no_mark", {{"記号", "        "}}, {"W5|   1|W50060"}}),
    caseName);

class WallTakeOff : public Walls, public testing::WithParamInterface<Case> {};

// A clean row first, so that the case's row is never the first.
TEST_P(WallTakeOff, GivesItsRows) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("壁リスト", wall());
  p.add("壁拾い", w9());
  p.add("壁拾い", with(w9(), c.changes));
  EXPECT_EQ(run(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallTakeOff,
    testing::Values(
        Case{"clean", {}, {}},
        Case{"storeys_inside", {{"階１", " 2"}}, {}},
        Case{"storey_beyond", {{"階１", " 2"}, {"階２", " 4"}}, {"W9|   2|W90010"}},
        // A basement wall joins on all four sides.
        Case{"basement_mark", {{"地下壁指示", "B"}, {"接続上", "G"}, {"接続下", "G"}, {"接続右", "C"}}, {"W9|   2|W90010"}},
        // Another letter looks nothing up; with formwork measured it is refused.
        Case{"other_kind", {{"地下壁指示", "X"}}, {"W9|   2|W90220"}},
        Case{"places_zeros", {{"個所", "00"}}, {"W9|   2|W90060"}},
        Case{"places_left", {{"個所", "1 "}}, {"W9|   2|W90060"}},
        Case{"upper_five", {{"直上階部位", " "}, {"直上階記号寸法", "   12345"}}, {"W9|   2|W90130"}},
        Case{"upper_four", {{"直上階部位", " "}, {"直上階記号寸法", "    1234"}}, {}},
        // A depth too long for its field is still compared with the storey it stands in.
        Case{"upper_five_low", {{"階高", " 3000"}, {"直上階部位", " "}, {"直上階記号寸法", "   12345"}},
             {"W9|   2|W90130", "W9|   2|W91120"}},
        // A group whose upper storey lies below its lower one has no storeys to look its
        // members up at: only the storeys are refused.
        Case{"reversed_below", {{"階１", " 3"}, {"階２", " 2"}, {"直下階部位", "G "}, {"直下階記号寸法", "G9      "}, {"接続下", "G"}},
             {"W9|   2|W90300", "W9|   2|W90460", "W9|   2|W90470"}},
        Case{"reversed_side", {{"階１", " 3"}, {"階２", " 2"}, {"左取合部位", "C "}, {"左取合記号", "C9      "}},
             {"W9|   2|W90300"}},
        Case{"reversed_right", {{"階１", " 3"}, {"階２", " 2"}, {"右取合部位", "W "}, {"右取合記号", "W9      "}},
             {"W9|   2|W90300"}},
        // The same joints over a group's storeys are looked up.
        Case{"below_missing", {{"直下階部位", "G "}, {"直下階記号寸法", "G9      "}, {"接続下", "G"}},
             {"W9|   2|W90460", "W9|   2|W90470", "W9|   2|W90540"}},
        Case{"side_missing", {{"左取合部位", "C "}, {"左取合記号", "C9      "}}, {"W9|   2|W91583"}},
        Case{"upper_mark", {{"直上階部位", "G"}, {"直上階記号寸法", "G1      "}, {"接続上", "G"}}, {"W9|   2|W90530"}},
        Case{"lower_right", {{"直下階部位", " G"}}, {"W9|   2|W90160", "W9|   2|W90470"}},
        // Wires belong to opening rows: on a wall row they are refused as well.
        Case{"wire_no_kind", {{"ワイヤ１個所", "2"}, {"ワイヤ１種別", " "}}, {"W9|   2|W91130", "W9|   2|W90750"}},
        Case{"wire_zero", {{"ワイヤ１個所", "0"}, {"ワイヤ１種別", " "}}, {"W9|   2|W90240", "W9|   2|W90750"}},
        Case{"slit_basement", {{"記号", "        "}, {"階１", "  "}, {"階２", "  "}, {"地下壁指示", "B"}, {"スリット個所左", "1"}},
             {"W9|   2|W91440", "W9|   2|W90330"}},
        Case{"slit_two", {{"スリット個所左", "2"}}, {"W9|   2|W91410"}},
        Case{"slit_two_off", {{"スリット個所左", "2"}}, {}, 0},
        // Thicknesses without the slits' lengths: refused as values, and as thicknesses of no slit.
        Case{"thicknesses", {{"スリット厚左", "A "}, {"スリット厚右", " 0"}, {"スリット厚下", "1 "}},
             {"W9|   2|W91530", "W9|   2|W91530", "W9|   2|W91530", "W9|   2|W91570", "W9|   2|W91570", "W9|   2|W91570"}},
        // The row rules: storeys, connections and the kind of row.
        Case{"storeys_same", {{"階２", " 1"}}, {"W9|   2|W90300"}},
        Case{"joints_blank", {{"接続上", " "}, {"接続下", " "}, {"接続左", " "}, {"接続右", " "}}, {"W9|   2|W90380"}},
        Case{"only_blanks", {{"記号", "        "}, {"階１", "  "}, {"階２", "  "}, {"スパン", "      "}}, {"W9|   2|W91150"}},
        Case{"fitting_joints",
             {{"記号", "        "}, {"階１", "  "}, {"階２", "  "}, {"通り名", "            "}, {"スパン", "      "}, {"符号", " "},
              {"建具記号", "D1      "}, {"接続上", "G"}, {"接続下", "G"}, {"接続左", "C"}, {"接続右", "C"}},
             {"W9|   2|W90550", "W9|   2|W90040"}},
        Case{"opening_no_height", {{"記号", "        "}, {"階１", "  "}, {"階２", "  "}, {"符号", "-"}, {"スパン", "   900"}, {"階高", "     "}},
             {"W9|   2|W90930"}},
        // A storey lower than the depth written in place of the member above.
        Case{"storey_low", {{"階高", " 3000"}, {"直上階部位", " "}, {"直上階記号寸法", "    3500"}}, {"W9|   2|W91120"}},
        Case{"storey_high", {{"階高", " 3600"}, {"直上階部位", " "}, {"直上階記号寸法", "    3500"}}, {}},
        Case{"above_missing", {{"直上階部位", "G"}, {"直上階記号寸法", "G1      "}, {"接続上", "G"}}, {"W9|   2|W90530"}},
        // Below an ordinary wall from storey 1: the girder is looked up at the foundation level.
        Case{"below_ordinary", {{"直下階部位", "FG"}, {"直下階記号寸法", "FG1     "}, {"接続下", "G"}},
             {"W9|   2|W90460", "W9|   2|W90470", "W9|   2|W90540"}},
        Case{"total_storey", {{"記号", "        "}, {"階１", "  "}, {"階２", " 2"}, {"集計階", " 1"}},
             {"W9|   2|W90320", "W9|   2|W91550", "W9|   2|W91550"}},
        Case{"lower_joint_no_part", {{"下取合部位", "  "}, {"下取合記号", "G1      "}}, {"W9|   2|W91577"}},
        Case{"lower_joint_wall", {{"下取合部位", "W "}, {"下取合記号", "W1      "}}, {}},
        Case{"id_letters", {{"ＩＤ", "  12A"}}, {"W9|   2|W91560"}}),
    caseName);

TEST_F(Walls, ABasementWallHoldsNoFittingsBelowIt) {
  // Three basement wall rows, then a fitting row of the same group: one row for each.
  p.add("地下壁リスト", basement());
  p.add("建具開口リスト", opening());
  const Fields wallRow{{"区分Ｗ９", "W9"}, {"地下壁指示", "B"}, {"符号", " "}, {"スパン", "  6000"},
                       {"接続上", "G"},    {"接続下", "G"},     {"接続左", "C"}, {"接続右", "C"}};
  p.add("壁拾い", with(wallRow, {{"記号", "B1"}, {"階１", " 1"}, {"階２", " 2"}}));
  p.add("壁拾い", with(wallRow, {{"記号", "        "}}));
  p.add("壁拾い", with(wallRow, {{"記号", "        "}}));
  p.add("壁拾い", {{"区分Ｗ９", "W9"}, {"記号", "        "}, {"階１", "  "}, {"通り名", "            "}, {"建具記号", "D1      "}});
  EXPECT_EQ(run(), (Findings{"W9|   4|W90510", "W9|   2|W90330", "W9|   4|W90510", "W9|   3|W90330", "W9|   4|W90510"}));
}

TEST_F(Walls, TheMemberAboveIsLookedUpOneStoreyUp) {
  // A wall over storeys 1 and 2 meets the girders of floors 2 and 3.
  const Fields row = with(w9(), {{"階２", " 2"}, {"直上階部位", "G"}, {"直上階記号寸法", "G1      "}, {"接続上", "G"}});
  p.add("壁リスト", wall());
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}, {"部位", "G "}, {"記号", "G1"}, {"階１", " 2"}, {"階２", " 3"}});
  p.add("壁拾い", row);
  EXPECT_EQ(run(), Findings{});
  p.conn().exec("UPDATE 梁リスト SET 階２ = '  '");
  EXPECT_EQ(run(), (Findings{"W9|   1|W90530"}));
  // A storey lower than the girder over it.
  p.conn().exec("UPDATE 梁リスト SET 階２ = ' 3', 梁成 = '3200'");
  p.conn().exec("UPDATE 壁拾い SET 階高 = ' 3000'");
  EXPECT_EQ(run(), (Findings{"W9|   1|W91120"}));
}

TEST_F(Walls, BarsAnchoredOverTheBeamBelowNeedTheLowerJoint) {
  p.add("壁リスト", with(wall(), {{"縦筋梁成", "1"}}));
  p.add("壁拾い", with(w9(), {{"下取合部位", "S "}, {"下取合記号", "S1      "}}));
  p.add("壁拾い", with(w9(), {{"下取合部位", "G "}, {"下取合記号", "        "}}));
  const Findings rows = run();
  // The slab is looked up too: S1 is no slab of the project.
  EXPECT_EQ(rows, (Findings{"W9|   1|W91612", "W9|   1|W91578", "W9|   2|W91613"}));
}

// A mark followed by n rows of no mark: a group of more than 99 rows reports each row past it.
struct Group {
  const char* name;
  int more;
  int reported;
};
class WallGroups : public Walls, public testing::WithParamInterface<Group> {};

TEST_P(WallGroups, ReportTheirRowsPast99) {
  const auto& g = GetParam();
  p.add("壁リスト", wall());
  p.add("壁拾い", w9());
  for (int i = 0; i < g.more; ++i)
    p.add("壁拾い", {{"区分Ｗ９", "W9"}, {"記号", "        "}, {"符号", " "}, {"スパン", "  6000"}, {"接続左", "C"}});
  Findings want;
  for (int i = g.more - g.reported + 1; i <= g.more; ++i) {
    char seq[16];
    std::snprintf(seq, sizeof seq, "%4d", i + 1);
    want.push_back(std::string("W9|") + seq + "|W91170");
  }
  EXPECT_EQ(run(), want);
}

INSTANTIATE_TEST_SUITE_P(Rows, WallGroups,
                         testing::Values(Group{"more98", 98, 0}, Group{"more99", 99, 1}, Group{"more105", 105, 7}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Walls, TheFirstRowsOpenTheirGroups) {
  p.add("壁拾い", {{"区分Ｗ９", "W9"}, {"記号", "        "}});
  p.add("壁式拾い", with(wzLine(), {{"Ｔ", " "}}));
  // A row of nothing is no kind of row either.
  EXPECT_EQ(run(), (Findings{"W9|   1|W90290", "W9|   1|W91150", "WZ|   1|WZ1900"}));
}

TEST_F(Walls, CommentRowsAreNeitherCheckedNorCounted) {
  p.add("壁拾い", {{"区分Ｗ９", "W9"}, {"記号", "** note"}, {"個所", "00"}});
  p.add("壁拾い", {{"区分Ｗ９", "W9"}, {"個所", "00"}});
  p.add("壁式拾い", {{"区分ＷＺ", "WZ"}, {"Ｔ", "*"}, {"通り名", "*memo"}, {"個所", "00"}});
  p.add("壁式拾い", wzLine());
  // The Null mark is a row of the table, not a comment: checked as a blank mark, and no group
  // opener. The line row alone: no mark row follows it.
  EXPECT_EQ(run(), (Findings{"W9|   2|W90290", "W9|   2|W90060", "W9|   2|W91150", "WZ|   2|WZ0470"}));
}

class WallTypeTakeOff : public Walls, public testing::WithParamInterface<Case> {};

TEST_P(WallTypeTakeOff, GivesItsRows) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("壁リスト", wall());
  p.add("壁式拾い", wzLine());
  p.add("壁式拾い", wzMark());
  p.add("壁式拾い", with(wzRow(), c.changes));
  EXPECT_EQ(run(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallTypeTakeOff,
    testing::Values(
        Case{"clean", {}, {}},
        Case{"anchor_diameters", {{"定着長さ", "40D"}}, {}},
        Case{"anchor_symbols", {{"定着長さ", "2S3"}}, {}},
        Case{"anchor_blank_symbol", {{"定着長さ", " S1"}}, {}},
        Case{"anchor_zero", {{"定着長さ", "  0"}}, {}},
        Case{"anchor_s5", {{"定着長さ", "2S5"}}, {"WZ|   3|WZ0230"}},
        Case{"anchor_0s1", {{"定着長さ", "0S1"}}, {"WZ|   3|WZ0230"}},
        Case{"anchor_left", {{"定着長さ", "40 "}}, {"WZ|   3|WZ0230"}},
        Case{"anchor_off", {{"定着長さ", "2S5"}}, {}, 0},
        Case{"diameter_57", {{"径", "57"}}, {"WZ|   3|WZ0210"}},
        Case{"diameter_left", {{"径", "9 "}}, {"WZ|   3|WZ0210"}},
        Case{"wire_alone", {{"ワイヤー個所１", "2"}, {"ワイヤー種別１", " "}}, {"WZ|   3|WZ1970", "WZ|   3|WZ1910"}},
        Case{"end_formwork_row", {{"左端部小口型枠種別", "1"}}, {"WZ|   3|WZ2080"}},
        Case{"line_letter", {{"Ｔ", "X"}}, {"WZ|   3|WZ0010", "WZ|   3|WZ1000"}},
        // The record rules.
        Case{"size_below", {{"Ｔ", "T"}, {"階１", " 1"}, {"左端部タイプ", "T"}, {"スパン", " 6000"}, {"右端部タイプ", "T"},
                            {"直上接続部位", "X"}, {"直上接続指示", "R"}, {"直下接続部位", "  "}, {"直下接続記号寸法", "   12345"},
                            {"補正指示", " "}, {"径", "  "}, {"本数", "  "}, {"形状", " "}},
             {"WZ|   3|WZ0440", "WZ|   3|WZ0470"}},
        Case{"id_letters", {{"ＩＤ", "  12A"}}, {"WZ|   3|WZ2120"}},
        Case{"division_left", {{"躯体区分", "1 "}}, {"WZ|   3|WZ2131", "WZ|   3|WZ2132", "WZ|   3|WZ2133"}},
        Case{"c_line_shape", {{"形状", "S"}}, {"WZ|   3|WZ1150"}},
        Case{"c_line_welds", {{"溶接縦筋", "1"}, {"溶接横筋", "1"}}, {"WZ|   3|WZ1190", "WZ|   3|WZ1200"}},
        // A plain line needs an opening or minus line of its group before it.
        // Plain and opening lines leave the C line's span, height and shape blank.
        Case{"plain_first", {{"補正指示", " "}, {"スパン", "     "}, {"階高", "     "}, {"形状", " "}, {"長さ", "1000"}}, {"WZ|   3|WZ1950"}},
        Case{"opening_unknown", {{"補正指示", " "}, {"建具記号", "D9      "}, {"スパン", "     "}, {"階高", "     "}, {"形状", " "}},
             {"WZ|   3|WZ0540"}}),
    caseName);

TEST_F(Walls, ALineRowsStoreysRunUp) {
  p.add("壁式拾い", wzLine());
  p.add("壁式拾い", with(wzLine(), {{"階２", " 1"}}));
  p.add("壁式拾い", with(wzLine(), {{"階２", " 9"}}));
  p.add("壁式拾い", with(wzLine(), {{"階１", "  "}}));
  p.add("壁式拾い", with(wzLine(), {{"左端部小口型枠種別", "3"}}));
  Findings storeys;
  for (const std::string& f : run())
    if (f.ends_with("WZ0030") || f.ends_with("WZ0040") || f.ends_with("WZ2060")) storeys.push_back(f);
  EXPECT_EQ(storeys, (Findings{"WZ|   2|WZ0040", "WZ|   3|WZ0030", "WZ|   5|WZ2060"}));
}

TEST_F(Walls, ALaterLineRowsIdIsRefusedOnEveryCount) {
  // The first row is spared the record rules; a later line row is not.
  p.add("壁リスト", wall());
  for (int i = 0; i < 2; ++i) {
    p.add("壁式拾い", with(wzLine(), {{"ＩＤ", "  12A"}}));
    p.add("壁式拾い", wzMark());
  }
  EXPECT_EQ(run(), (Findings{"WZ|   3|WZ2120", "WZ|   3|WZ2120"}));
}

TEST_F(Walls, OpeningShapesAreReadOnce) {
  p.add("建具開口リスト", with(opening(), {{"記号", "D'1     "}, {"建具形状", "13"}, {"寸法Ｈ", "      "}}));
  p.add("建具開口リスト", with(opening(), {{"記号", "D2      "}}));
  const OpeningShapes shapes(p.conn());
  EXPECT_TRUE(shapes.Tategu_KeijouAri("D'1"));
  EXPECT_FALSE(shapes.Tategu_KeijouAri("D2      "));
  EXPECT_FALSE(shapes.Tategu_KeijouAri("D3"));
}

TEST_F(Walls, ListModesLeaveTheTakeOffsUnread) {
  p.add("壁リスト", with(wall(), {{"厚", "   0"}}));
  p.add("壁拾い", with(w9(), {{"個所", "00"}}));
  for (int mode : {2, 4}) EXPECT_EQ(run(mode), (Findings{"W2|   1|W20010"})) << mode;
  EXPECT_EQ(run(3), Findings{});
  EXPECT_EQ(run(1), (Findings{"W2|   1|W20010", "W9|   1|W90060"}));
}

TEST_F(Walls, ACancelEndsTheStepAfterTheRowInHand) {
  p.add("壁リスト", with(wall(), {{"厚", "   0"}}));
  p.add("壁リスト", with(wall(), {{"記号", "W2"}, {"厚", "   0"}}));
  p.add("建具開口リスト", with(opening(), {{"建具形状", "14"}}));
  runner = std::make_unique<tests::CheckRunner>(p, 0);
  Syoki_Main(runner->ctx, false);
  p.conn().exec("DELETE FROM エラーリスト");
  runner->progress.cancelAt = "壁チェック";
  Kabe_Check(runner->ctx);
  EXPECT_EQ(p.findings(), (Findings{"W2|   1|W20010"}));
}

TEST_F(Walls, KeysOfNoNumberStillGiveEveryRow) {
  // The bar goes by position, so a key of 0 or Null neither stops nor stalls the pass.
  p.add("壁拾い", with(w9(), {{"個所", "00"}}));
  p.add("壁拾い", {{"区分Ｗ９", "W9"}, {"記号", "        "}, {"符号", " "}, {"スパン", "  6000"}, {"個所", "00"}, {"接続左", "C"}});
  p.add("壁リスト", wall());
  p.conn().exec("UPDATE 壁拾い SET キー = NULL WHERE キー = 1");
  p.conn().exec("UPDATE 壁拾い SET キー = 0 WHERE キー = 2");
  const Findings rows = run();
  EXPECT_EQ(rows.size(), 2u);
}

TEST(WallProgress, FillsItsFifth) {
  EXPECT_EQ(wallProgress(60, 1, 5), 64);
  EXPECT_EQ(wallProgress(60, 5, 5), 80);
  EXPECT_EQ(wallProgress(0, 1, 1000), 0);
  EXPECT_EQ(wallProgress(80, 3, 0), 80);
}

TEST(WallChecks, JoinTheRunUnderTheirStep) { EXPECT_NE(builtInElementChecks().find(ElementStep::Kabe), nullptr); }

}  // namespace
}  // namespace estimator::checks
