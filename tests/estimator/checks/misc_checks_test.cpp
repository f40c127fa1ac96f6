// The misc checks: the misc-data list (Z1), the misc-data take-off (Z8) and the misc take-off
// tables (Z9, and 雑拾いＡ filed under "ZA"): a clean row, then cases that change one thing.
#include <gtest/gtest.h>

#include "estimator/checks/misc_checks.h"
#include "tests/estimator/checks/element_check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Fields;
using tests::Findings;
using tests::with;

// A list item of a column element from 1 to 3 measured by area (unit 2).
Fields item() {
  return {{"区分Ｚ１", "Z1"}, {"部位", "C "}, {"記号", "Z1"},     {"階１", " 1"},
          {"階２", " 3"},     {"単位", "2"},  {"長さ１", " 1000"}, {"長さ２", " 2000"}};
}
// The list's continuation row: no element, mark, storey or length (those belong to a header).
Fields more() {
  return with(item(), {{"部位", "  "}, {"記号", "        "}, {"階１", "  "}, {"階２", "  "}, {"単位", " "}, {"長さ１", "     "},
                       {"長さ２", "     "}});
}
// A take-off of that item over its range.
Fields data() {
  return {{"区分Ｚ８", "Z8"}, {"部位", "C "},        {"記号", "Z1"},        {"階１", " 1"},
          {"階２", " 3"},     {"長さ１", "  1000"}, {"長さ２", "  2000"}};
}
Fields dataMore() { return with(data(), {{"部位", "  "}, {"記号", "        "}, {"階１", "  "}, {"階２", "  "}}); }
// A misc take-off row of concrete by its three sizes.
Fields misc() {
  return {{"区分Ｚ９", "Z9"},      {"部位", "C "},           {"記号", "Z1"},           {"階１", " 1"},
          {"コンクリート強度", "A"}, {"コンクリートＨ", "3000"}, {"コンクリートＷ", "  500"}, {"コンクリートＬ", "  500"}};
}
Fields miscMore() { return {{"区分Ｚ９", "Z9"}, {"部位", "  "}, {"記号", "        "}, {"階１", "  "}}; }

class Misc : public tests::ElementCheckTest {
 protected:
  Findings run(int mode = 0) { return runCheck(&Zatu_Check, mode); }

};

using tests::Case;
using tests::caseName;

// An ordinary bar of a list row: D13, four bars lapped at 40 d.
Fields listBar(const Fields& changes) {
  return with({{"部材種別", " "}, {"径１", "13"}, {"真数", "  4"}, {"鉄筋長さ", "     "}, {"定着長さ", "   "}, {"継手長さ", "40D"}},
              changes);
}

class MiscList : public Misc, public testing::WithParamInterface<Case> {};

// A clean item first; the case's row is the second.
TEST_P(MiscList, GivesItsRows) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("雑資料リスト", item());
  p.add("雑資料リスト", with(with(item(), {{"記号", "Z2"}}), c.changes));
  EXPECT_EQ(run(2), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MiscList,
    testing::Values(
        Case{"clean", {}, {}},
        Case{"unit3_length", {{"単位", "3"}}, {"Z1|   2|Z10310"}},
        Case{"unit2_one_length", {{"長さ２", "     "}}, {"Z1|   2|Z10300"}},
        Case{"unit1_two_lengths", {{"単位", "1"}}, {"Z1|   2|Z10290"}},
        Case{"unit9", {{"単位", "9"}}, {"Z1|   2|Z10040"}},
        Case{"element_unknown", {{"部位", "QQ"}}, {"Z1|   2|Z10010"}},
        // A horizontal element takes the horizontal names; " 9" is none.
        Case{"storey_unknown", {{"部位", "S "}, {"階２", " 9"}}, {"Z1|   2|Z10030"}},
        Case{"storeys_equal", {{"階２", " 1"}}, {"Z1|   2|Z10340"}},
        Case{"continuation_storey", {{"部位", "  "}, {"記号", "        "}, {"単位", " "}},
             {"Z1|   2|Z10250", "Z1|   2|Z10260", "Z1|   2|Z10840"}},
        Case{"joints_13", listBar({{"継手箇所", " 13"}}), {"Z1|   2|Z10830"}},
        Case{"joints_3", listBar({{"継手箇所", " 3 "}}), {}},
        Case{"joints_15", listBar({{"継手箇所", " 15"}}), {}},
        Case{"joints_zero", listBar({{"継手箇所", "  0"}}), {"Z1|   2|Z10190"}},
        Case{"joints_off", listBar({{"継手箇所", " 13"}, {"真数", "   "}}), {}, 0},
        Case{"anchor_35d", listBar({{"定着長さ", "35D"}}), {}},
        Case{"anchor_0s1", listBar({{"定着長さ", "0S1"}}), {"Z1|   2|Z10170"}},
        Case{"bar_no_count", listBar({{"真数", "   "}}), {"Z1|   2|Z10800"}},
        Case{"g_clean", listBar({{"部材種別", "G"}, {"継手長さ", "   "}, {"継手箇所", " 1 "}}), {}},
        Case{"g_name", listBar({{"部材種別", "G"}, {"継手長さ", "   "}, {"継手箇所", " 1 "}, {"名称", "ABC"}}), {"Z1|   2|Z10380"}},
        Case{"concrete_no_quantity", {{"コンクリート強度", "A"}, {"コンクリート数量", "      "}}, {"Z1|   2|Z10360"}}),
    caseName);

TEST_F(Misc, OnlyTheFirstListRowMustOpenAGroup) {
  p.add("雑資料リスト", more());
  p.add("雑資料リスト", item());
  p.add("雑資料リスト", more());
  EXPECT_EQ(run(2), (Findings{"Z1|   1|Z10330"}));
}

// The group's own rows count: a header and 98 continuation rows pass, one more is reported
// on the header.
TEST_F(Misc, AGroupOfMoreThan99RowsIsReportedOnItsHeader) {
  for (int rows : {99, 100}) {
    p.conn().exec("DELETE FROM 雑資料リスト");
    auto tx = p.conn().begin(platform::db::TxMode::Immediate);
    p.add("雑資料リスト", item(), false);
    for (int i = 1; i < rows; ++i) p.add("雑資料リスト", more(), false);
    p.add("雑資料リスト", with(item(), {{"記号", "Z2"}}), false);
    tx.commit();
    run(2);
    EXPECT_EQ(p.codes(), rows == 99 ? std::vector<std::string>{} : std::vector<std::string>{"Z10350"}) << rows;
  }
}

class MiscData : public Misc, public testing::WithParamInterface<Case> {};

// The list holds Z1 (unit 2) from 1 to 3; the take-off's first row is clean, the case's row
// is its continuation, or a new item when it names an element.
TEST_P(MiscData, GivesItsRows) {
  const auto& c = GetParam();
  p.add("雑資料リスト", item());
  p.add("雑資料拾い", data());
  p.add("雑資料拾い", with(dataMore(), c.changes));
  EXPECT_EQ(run(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MiscData,
    testing::Values(
        Case{"clean", {}, {}},
        // Unit 2 needs both lengths on every row of the item, filed under the row.
        Case{"second_length_missing", {{"長さ２", "      "}}, {"Z8|   2|Z80190"}},
        Case{"above_range", with(data(), {{"階２", " 4"}}), {"Z8|   2|Z80160"}},
        Case{"element_short", with(data(), {{"部位", "F"}}), {"Z8|   2|Z80010"}},
        Case{"multiplier_300", {{"倍数", "300"}}, {"Z8|   2|Z80260"}},
        Case{"multiplier_zero", {{"倍数", "  0"}}, {"Z8|   2|Z80080"}},
        Case{"sign_plus", {{"符号", "+"}}, {"Z8|   2|Z80040"}},
        Case{"place_only", {{"場所名", "ABC         "}}, {}},
        Case{"id", {{"ＩＤ", "   12"}}, {"Z8|   2|Z80270"}},
        Case{"id_left", {{"ＩＤ", "12   "}}, {"Z8|   2|Z80270", "Z8|   2|Z80270"}},
        // " 2" to "R " rises for a horizontal element; "R " is no vertical name.
        Case{"horizontal_roof", with(data(), {{"部位", "S "}, {"階１", " 2"}, {"階２", "R "}}),
             {"Z8|   2|Z80030", "Z8|   2|Z80160"}}),
    caseName);

// One unit on storey 1, another on storey 2: reported, then the rows are held to the first.
TEST_F(Misc, AnItemOfTwoUnitsIsHeldToTheUnitOfItsLowestStorey) {
  p.add("雑資料リスト", with(item(), {{"階２", "  "}, {"単位", "1"}, {"長さ２", "     "}}));
  p.add("雑資料リスト", with(item(), {{"階１", " 2"}, {"階２", "  "}}));
  p.add("雑資料拾い", with(data(), {{"階２", " 2"}}));
  EXPECT_EQ(run(), (Findings{"Z8|   1|Z80250", "Z8|   1|Z80180"}));
}

class MiscTakeOff : public Misc, public testing::WithParamInterface<Case> {};

// A clean header row first; the case's row follows it.
TEST_P(MiscTakeOff, GivesItsRows) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("雑拾い", misc());
  p.add("雑拾い", with(miscMore(), c.changes));
  EXPECT_EQ(run(3), c.rows);
}

// An ordinary bar of a take-off row: D13 over 3 m counted from a length and a pitch.
Fields takeOffBar(const Fields& changes) {
  return with({{"部材種別", " "}, {"径１", "13"}, {"真数", "   "}, {"鉄筋長さ", " 3000"}, {"真数長さ", "   998"}, {"真数ピッチ", "   1"}},
              changes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MiscTakeOff,
    testing::Values(
        Case{"clean", {}, {}},
        Case{"user_element", with(misc(), {{"部位", "85"}}), {}},
        Case{"element_79", with(misc(), {{"部位", "79"}}), {"Z9|   2|Z90010"}},
        Case{"element_8", with(misc(), {{"部位", " 8"}}), {"Z9|   2|Z90010"}},
        Case{"element_ss", with(misc(), {{"部位", "SS"}}), {}},
        // A plate row belongs under a column or beam, a slit row under a wall.
        Case{"plate_under_column", {{"部材種別", "P"}, {"径１", "13"}}, {}},
        Case{"plate_off", {{"部材種別", "P"}}, {}, 0},
        Case{"slit_under_column", {{"部材種別", "S"}}, {"Z9|   2|Z91290"}, 0},
        // 998 at 1 is 999 bars; 999 at 1 is 1000, which does not fit.
        Case{"count_999", takeOffBar({}), {}},
        Case{"count_1000", takeOffBar({{"真数長さ", "   999"}}), {"Z9|   2|Z91332"}},
        // The quotient is cut to one decimal before it is rounded up, as the calculation counts:
        // 998.01 and 998.001 make 998 + 1 bars and fit; 998.1 makes 999 + 1 and does not.
        Case{"count_hundredths", takeOffBar({{"真数長さ", " 99801"}, {"真数ピッチ", " 100"}}), {}},
        Case{"count_thousandths", takeOffBar({{"真数長さ", "998001"}, {"真数ピッチ", "1000"}}), {}},
        Case{"count_tenths_1000", takeOffBar({{"真数長さ", " 99810"}, {"真数ピッチ", " 100"}}), {"Z9|   2|Z91332"}},
        Case{"count_length_alone", takeOffBar({{"真数ピッチ", "    "}}), {"Z9|   2|Z91330"}},
        Case{"anchor_40d2", takeOffBar({{"定着長さ", "40D2"}}), {}},
        Case{"lap_40d2", takeOffBar({{"継手長さ", "40D2"}}), {"Z9|   2|Z90250"}},
        Case{"kind_e", {{"部材種別", "E"}}, {"Z9|   2|Z91326"}, 0},
        Case{"concrete_height_alone", {{"コンクリートＨ", "3000"}, {"コンクリートＷ", "     "}, {"コンクリートＬ", "     "}},
             {"Z9|   2|Z90420", "Z9|   2|Z90430"}},
        Case{"mark_on_continuation", {{"記号", "Z1"}}, {"Z9|   2|Z91110"}},
        Case{"id_letters", {{"ＩＤ", "12A  "}}, {"Z9|   2|Z91320", "Z9|   2|Z91320"}},
        Case{"id_off", {{"ＩＤ", "12A  "}}, {}, 0},
        Case{"empty_header", {{"部位", "C "}, {"記号", "Z2"}, {"階１", " 1"}}, {"Z9|   2|Z91070"}}),
    caseName);

TEST_F(Misc, APlateRowKeepsTheElementOfItsHeaderRow) {
  measured(0);
  p.add("雑拾い", with(misc(), {{"部位", "W "}}));
  p.add("雑拾い", miscMore());
  p.add("雑拾い", with(miscMore(), {{"部材種別", "P"}}));
  EXPECT_EQ(run(3), (Findings{"Z9|   3|Z91200"}));
}

// A project weld code that is also a digit kind takes both sets of bar rules, but the places
// belong to the digit kinds alone: a blank 個所 is written once.
TEST_F(Misc, AWeldCodeThatIsAlsoADigitKindAsksForThePlacesOnce) {
  p.conn().exec("INSERT INTO 物件概要３溶接 (溶接コード) VALUES ('1'), ('4')");
  p.add("雑拾い", misc());
  for (const char* kind : {"1", "4"})
    p.add("雑拾い", with(miscMore(), {{"部材種別", kind}, {"径１", "13"}, {"真数", "  4"}, {"個所", "   "}}));
  EXPECT_EQ(run(3), (Findings{"Z9|   2|Z90810", "Z9|   2|Z90870", "Z9|   2|Z90880", "Z9|   3|Z90920", "Z9|   3|Z90940",
                              "Z9|   3|Z90980", "Z9|   3|Z90990"}));
}

// The second table's rows are filed under "ZA" whatever they hold, after the first table's.
TEST_F(Misc, TheSecondTakeOffTableIsFiledUnderZA) {
  p.add("雑拾い", with(misc(), {{"部位", "79"}}));
  p.add("雑拾いＡ", with(misc(), {{"部位", "79"}}));
  EXPECT_EQ(run(3), (Findings{"Z9|   1|Z90010", "ZA|   1|Z90010"}));
}

// A row whose element the file lost is no comment row: it is checked as a continuation row,
// here the first of its table, which must open an item.
TEST_F(Misc, ARowOfANullElementIsCheckedAsAContinuationRow) {
  p.add("雑資料リスト", item());
  p.add("雑資料拾い", dataMore());
  p.add("雑拾い", miscMore());
  p.conn().exec("UPDATE 雑資料拾い SET 部位 = NULL");
  p.conn().exec("UPDATE 雑拾い SET 部位 = NULL");
  EXPECT_EQ(run(), (Findings{"Z8|   1|Z80210", "Z9|   1|Z91030", "Z9|   1|Z91040"}));
}

TEST_F(Misc, TheModeChoosesTheTables) {
  p.add("雑資料リスト", with(item(), {{"単位", "9"}}));
  p.add("雑資料拾い", with(data(), {{"符号", "+"}}));
  p.add("雑拾い", with(misc(), {{"部位", "79"}}));
  struct ModeCase {
    int mode;
    std::vector<std::string> codes;
  };
  for (const auto& [mode, codes] :
       {ModeCase{0, {"Z10040", "Z80040", "Z90010"}}, ModeCase{1, {"Z10040", "Z80040", "Z90010"}}, ModeCase{2, {"Z10040"}},
        ModeCase{3, {"Z90010"}}, ModeCase{4, {"Z10040", "Z90010"}}}) {
    run(mode);
    EXPECT_EQ(p.codes(), codes) << mode;
  }
}

}  // namespace
}  // namespace estimator::checks
