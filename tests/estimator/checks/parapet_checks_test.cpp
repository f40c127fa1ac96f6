// The parapet list (lines R1 and R2) and take-off (R9) checks: a clean record or row, then cases
// that change one thing and the rows they give.
#include <gtest/gtest.h>

#include "estimator/checks/parapet_checks.h"
#include "tests/estimator/checks/element_check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Fields;
using tests::Findings;
using tests::with;

class Parapets : public tests::ElementCheckTest {
 protected:
  Findings run(int mode = 0) { return runCheck(&Parapet_Check, mode); }

  // A clean record of shape A from 1 to 3: single outer vertical bars to the height, ledge bars.
  static Fields record() {
    return {{"区分Ｒ１", "R1"},          {"区分Ｒ２", "R2"},          {"記号", "P1"},           {"階１", " 1"},
            {"階２", " 3"},              {"コンクリート強度", "A"},   {"型枠種別", "1"},        {"形状コード", "A"},
            {"厚", " 150"},              {"高さ１", " 600"},          {"アゴ巾１", "100"},      {"アゴ高１", "100"},
            {"アゴ巾２", "   "},         {"アゴ高２", "   "},         {"ＳＷＴ", "S"},          {"縦筋外材種１", "1"},
            {"縦筋外径１", "10"},        {"縦筋外径２", "  "},        {"縦筋外ピッチ", "200"},  {"縦筋指示", "1"},
            {"縦筋内径１", "  "},        {"縦筋内ピッチ", "   "},     {"アゴ縦筋材種１", "1"},  {"アゴ縦筋径１", "10"},
            {"アゴ縦筋ピッチ", "200"},   {"アゴ縦筋タイプ", "1"},     {"アゴ縦筋長さ", "    "}, {"定着縦", "40D"},
            {"集計部位", "P "},          {"記号印刷", "1"}};
  }
  static Fields row() { return {{"区分Ｒ９", "R9"}, {"記号", "P1"}, {"階１", " 1"}, {"階２", " 3"}, {"スパン長", " 5000"}}; }
  // The continuation row of a parapet (no mark, no storeys) with a span.
  static Fields next() { return with(row(), {{"記号", "        "}, {"階１", "  "}, {"階２", "  "}}); }
  // An extra bar of a continuation row: D13, four bars, lapped at 40 d.
  static Fields bar() {
    return with(next(), {{"径１", "13"}, {"真数", "  4"}, {"鉄筋長さ", "    "}, {"定着長さ", "   "}, {"継手長さ", "40D"}});
  }
};

using tests::Case;
using tests::caseName;

class ParapetList : public Parapets, public testing::WithParamInterface<Case> {};

TEST_P(ParapetList, GivesItsRows) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("パラペットリスト", with(record(), c.changes));
  EXPECT_EQ(run(2), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParapetList,
    testing::Values(
        Case{"clean", {}, {}},
        // Lengths, "  0", types after a blank or a count, multiples of the diameter pass.
        Case{"anchor_type_count", {{"定着縦", "2S4"}}, {}}, Case{"anchor_type", {{"定着縦", " S3"}}, {}},
        Case{"anchor_length", {{"定着縦", "450"}}, {}}, Case{"anchor_zero", {{"定着縦", "  0"}}, {}},
        Case{"anchor_s5", {{"定着縦", " S5"}}, {"R2|   1|R20240"}}, Case{"anchor_0s1", {{"定着縦", "0S1"}}, {"R2|   1|R20240"}},
        Case{"anchor_s1_left", {{"定着縦", "S1 "}}, {"R2|   1|R20240"}},
        Case{"anchor_d_left", {{"定着縦", "4D "}}, {"R2|   1|R20240"}},
        Case{"anchor_0d", {{"定着縦", " 0D"}}, {"R2|   1|R20240"}},
        // A second ledge: E needs its width, not its height.
        Case{"shape_e", {{"形状コード", "E"}}, {"R2|   1|R20010"}},
        Case{"shape_e_width", {{"形状コード", "E"}, {"アゴ巾２", " 50"}}, {}},
        Case{"shape_a_no_ledge", {{"アゴ巾１", "   "}}, {"R1|   1|R10090"}},
        Case{"shape_b", {{"形状コード", "B"}, {"アゴ巾１", "   "}, {"アゴ高１", "   "}, {"アゴ縦筋材種１", " "}, {"アゴ縦筋径１", "  "},
                         {"アゴ縦筋ピッチ", "   "}, {"アゴ縦筋タイプ", " "}}, {}},
        Case{"shape_b_ledge_bars", {{"形状コード", "B"}}, {"R1|   1|R10640"}},
        Case{"shape_f", {{"形状コード", "F"}}, {"R1|   1|R10060"}},
        // A ledge alone: no wall bars, no vertical-bar instruction.
        Case{"shape_d", {{"形状コード", "D"}}, {"R1|   1|R10630", "R2|   1|R20430"}},
        Case{"shape_d_bars_off", {{"形状コード", "D"}}, {"R2|   1|R20430"}, 0},
        Case{"bars_off", {{"縦筋外材種１", "3"}, {"厚", "   0"}}, {"R1|   1|R10070"}, 0},
        Case{"concrete_off", {{"コンクリート強度", "D"}}, {"R1|   1|R10040"}},
        Case{"outer_same", {{"縦筋外径２", "10"}}, {"R1|   1|R10600"}},
        Case{"outer_no_pitch", {{"縦筋外ピッチ", "   "}}, {"R1|   1|R10480"}},
        Case{"outer_no_pitch_off", {{"縦筋外ピッチ", "   "}}, {}, 0},
        Case{"single_inner", {{"縦筋内径１", "10"}, {"縦筋内ピッチ", "200"}}, {"R2|   1|R20410"}},
        Case{"double_inner", {{"ＳＷＴ", "W"}, {"縦筋内径１", "10"}, {"縦筋内ピッチ", "200"}}, {}},
        Case{"ledge_taller", {{"アゴ高１", "700"}}, {"R1|   1|R10690"}},
        Case{"ledge_as_tall", {{"アゴ高１", "600"}, {"高さ１", " 600"}}, {}},
        Case{"ledge_taller_off", {{"アゴ高１", "700"}}, {}, 0},
        Case{"ledge2_lower", {{"形状コード", "E"}, {"アゴ巾２", " 50"}, {"アゴ高２", " 50"}}, {"R2|   1|R20420"}},
        Case{"height_instruction", {{"縦筋指示", "2"}}, {"R1|   1|R10680"}},
        Case{"storeys_down", {{"階１", " 3"}, {"階２", " 2"}}, {"R1|   1|R10700"}},
        Case{"storeys_equal", {{"階２", " 1"}}, {"R1|   1|R10700"}},
        Case{"storey_roof", {{"階２", "R "}}, {"R1|   1|R10030", "R1|   1|R10700"}},
        Case{"no_storey", {{"階１", "  "}}, {"R1|   1|R10430"}},
        Case{"summary_slab", {{"集計部位", "FS"}}, {"R1|   1|R10710"}},
        Case{"summary_none", {{"集計部位", "QQ"}}, {"R1|   1|R10420"}},
        Case{"print_two", {{"記号印刷", "2"}}, {"R2|   1|R20440"}}),
    caseName);

// A run of records without a mark: the hundredth from the top, or the 99th after a mark.
TEST_F(Parapets, ALongRunOfUnmarkedRecordsIsReportedFromItsHundredthRecord) {
  const auto reported = [&](bool marked, int unmarked) {
    p.conn().exec("DELETE FROM パラペットリスト");
    auto tx = p.conn().begin(platform::db::TxMode::Immediate);
    if (marked) p.add("パラペットリスト", record());
    for (int i = 0; i < unmarked; ++i) p.add("パラペットリスト", {{"区分Ｒ１", "R1"}, {"区分Ｒ２", "R2"}, {"記号", "        "}});
    tx.commit();
    run(2);
    std::vector<int> keys;
    for (auto r : p.conn().query("SELECT CAST(SEQ AS int) FROM エラーリスト WHERE エラーNO = 'R90400' ORDER BY rowid"))
      keys.push_back(static_cast<int>(platform::db::asInt(r[0])));
    return keys;
  };
  EXPECT_EQ(reported(false, 100), (std::vector<int>{100}));
  EXPECT_EQ(reported(false, 101), (std::vector<int>{200, 201}));
  EXPECT_EQ(reported(true, 99), (std::vector<int>{301}));
  EXPECT_EQ(reported(true, 98), (std::vector<int>{}));
}

class ParapetTakeOff : public Parapets, public testing::WithParamInterface<Case> {};

// A clean parapet row first; the case's row continues it.
TEST_P(ParapetTakeOff, GivesItsRows) {
  const auto& c = GetParam();
  p.add("パラペットリスト", record());
  p.add("パラペット拾い", row());
  p.add("パラペット拾い", with(next(), c.changes));
  EXPECT_EQ(run(), c.rows);
}

Fields onBar(const Fields& changes) {
  return with({{"径１", "13"}, {"真数", "  4"}, {"鉄筋長さ", "    "}, {"定着長さ", "   "}, {"継手長さ", "40D"}}, changes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParapetTakeOff,
    testing::Values(
        Case{"clean", {}, {}},
        Case{"marked_clean", {{"記号", "P1"}, {"階１", " 2"}, {"階２", " 3"}}, {}},
        // Listed 1 to 3, taken off 1 to 4: missing at 4, reported once.
        Case{"above_range", {{"記号", "P1"}, {"階１", " 1"}, {"階２", " 4"}}, {"R9|   2|R90010"}},
        // A connection is looked up over the range of the last row with storeys; "       0" names none.
        Case{"right_unknown", {{"接続記号右", "P9      "}}, {"R9|   2|R90060"}},
        Case{"right_listed", {{"接続記号右", "P1      "}}, {}},
        Case{"right_none", {{"接続記号右", "       0"}}, {}},
        Case{"right_zero_left", {{"接続記号右", "0       "}}, {"R9|   2|R90060"}},
        Case{"left_no_span", {{"接続記号左", "P1      "}, {"スパン長", "     "}}, {"R9|   2|R90220"}},
        Case{"corners_two", {{"コーナー個所", " 2"}}, {}},
        Case{"corners_three", {{"コーナー個所", " 3"}}, {"R9|   2|R90420"}},
        Case{"corners_zero", {{"コーナー個所", " 0"}}, {"R9|   2|R90080"}},
        // Joints in tenths: " 1 " is 10, " 15" 15; 12 tenths is no half joint.
        Case{"joints_whole", onBar({{"継手箇所", " 1 "}}), {}},
        Case{"joints_half", onBar({{"継手箇所", " 15"}}), {}},
        Case{"joints_12", onBar({{"継手箇所", " 12"}}), {"R9|   2|R90380"}},
        Case{"joints_zero", onBar({{"継手箇所", "  0"}}), {"R9|   2|R90160"}},
        Case{"joints_left", onBar({{"継手箇所", "1  "}}), {"R9|   2|R90160"}},
        Case{"joints_no_lap", onBar({{"継手箇所", " 1 "}, {"継手長さ", "   "}}), {"R9|   2|R90290", "R9|   2|R90390"}},
        Case{"sign_plus", onBar({{"鉄筋符号", "+"}}), {"R9|   2|R90120"}},
        Case{"sign_minus", onBar({{"鉄筋符号", "-"}}), {}},
        Case{"anchor_s2", onBar({{"定着長さ", " S2"}}), {}},
        Case{"anchor_zero", onBar({{"定着長さ", "  0"}}), {}},
        Case{"anchor_s5", onBar({{"定着長さ", " S5"}}), {"R9|   2|R90140"}},
        Case{"count_no_bar", {{"真数", "  4"}, {"径１", "  "}}, {"R9|   2|R90280"}},
        Case{"summary_no_lowest", {{"階２", " 3"}, {"集計階", " 2"}}, {"R9|   2|R90440", "R9|   2|R90440"}},
        Case{"id_letters", {{"ＩＤ", "AB   "}}, {"R9|   2|R90450", "R9|   2|R90450"}},
        Case{"division_off", {{"記号", "P1"}, {"階１", " 1"}, {"躯体区分", " 2"}}, {"R9|   2|R90453"}}),
    caseName);

TEST_F(Parapets, TheFirstRowReadMustOpenAParapet) {
  p.add("パラペットリスト", record());
  p.add("パラペット拾い", {{"区分Ｒ９", "R9"}, {"記号", "**メモ"}, {"スパン長", "xx"}});
  p.add("パラペット拾い", with(row(), {{"階１", "  "}, {"階２", "  "}}));
  // The lookup at storey 0 fails; a mark needs its storey; the first row is no full header.
  EXPECT_EQ(run(), (Findings{"R9|   2|R90010", "R9|   2|R90190", "R9|   2|R90200"}));
}

// A row whose mark the file lost is no comment row: it is checked as a row of no mark.
TEST_F(Parapets, ARowOfANullMarkIsCheckedAsARowOfNoMark) {
  p.add("パラペットリスト", record());
  p.add("パラペット拾い", with(row(), {{"階１", "  "}, {"階２", "  "}}));
  p.conn().exec("UPDATE パラペット拾い SET 記号 = NULL");
  EXPECT_EQ(run(), (Findings{"R9|   1|R90200"}));
}

TEST_F(Parapets, TheModeChoosesTheTables) {
  p.add("パラペットリスト", with(record(), {{"厚", "   0"}}));
  p.add("パラペット拾い", with(row(), {{"スパン長", "    0"}}));
  struct ModeCase {
    int mode;
    std::vector<std::string> codes;
  };
  for (const auto& [mode, codes] : {ModeCase{0, {"R10070", "R90040"}}, ModeCase{1, {"R10070", "R90040"}},
                                    ModeCase{2, {"R10070"}}, ModeCase{3, {}}, ModeCase{4, {"R10070"}}}) {
    run(mode);
    EXPECT_EQ(p.codes(), codes) << mode;
  }
}

}  // namespace
}  // namespace estimator::checks
