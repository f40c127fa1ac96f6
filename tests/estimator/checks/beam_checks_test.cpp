// The beam list (rows G1 and G2 of one record), sleeve list (G5) and take-off table (G9) checks:
// a clean record or line, then the cases that change one thing and the codes they give.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "estimator/checks/beam_checks.h"
#include "estimator/checks/initial_check.h"
#include "tests/estimator/checks/check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Fields;
using tests::with;
using Codes = std::vector<std::string>;

// A line X1 on storey 1, and a span of the girder G1.
Fields line(const Fields& changes) {
  // `changes` is laid over these defaults, so a case names just the columns it alters. The blank
  // 梁数 stands for one beam: a line left like this agrees with a single span, and a second span
  // under it gives G90580.
  return with({{"区分Ｇ９", "G9"}, {"Ｔ", "T"}, {"部位", "  "}, {"記号", "X1        "}, {"階１", " 1"}, {"階２", "  "},
               {"スパン長", " 6000"}, {"梁数", "  "}},
              changes);
}
// A span takes its storey from the line row above it, so 階１ and 階２ stay blank here. The mark G1
// must match the record `girder()` builds, or the take-off cases would also report an unknown
// beam.
Fields span(const Fields& changes = {}) {
  return with({{"区分Ｇ９", "G9"}, {"Ｔ", " "}, {"部位", "G "}, {"記号", "G1        "}, {"階１", "  "}, {"階２", "  "}, {"梁数", "  "}},
              changes);
}

// Fixture for the tests of all three tables. A test adds its rows to `p` and then calls `run()`,
// or calls `prepare()` and starts `Hari_Check` itself when it needs its own progress object or a
// cancel. gtest builds a new fixture for each test, so no rows pass from one test to the next.
class Beam : public testing::Test {
 protected:
  void SetUp() override {
    // The order of insertion is the order of the storeys: a range from 3 to 1 counts as running
    // down, and 1 to 3 covers three storeys. Storey 9 is left out on purpose for the
    // unknown-storey case.
    for (const char* s : {"F ", " 1", " 2", " 3"}) p.storey(s);
    // `girder()` uses 型枠種別 1, the kind entered here with 選択区分 1.
    p.conn().exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1), ('3', 0)");
    // Foundation (vertical), footing slab, foundation girder (horizontal), girder.
    const std::tuple<int, const char*, int> elements[] = {{1, "F", 1}, {2, "FS", 2}, {3, "FG", 2}, {7, "G", 2}};
    // The numbered parameter ?1 is bound once and used twice, so SEQ equals the element code. GB
    // and XX are absent from this table, and the cases that use them expect a code.
    for (const auto& [code, letters, indicator] : elements)
      p.conn().exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
                    {std::int64_t{code}, std::string(letters), std::int64_t{indicator}});
    // Bars are measured unless a test says otherwise; the parameterised list and sleeve tests call
    // `measured` again with their own value.
    measured(1);
  }
  // Sets 鉄筋計測 and leaves concrete and formwork measured. The old row is deleted first, so a test
  // may call this again between two runs and still have a single row with キー 1.
  void measured(int bars) {
    p.conn().exec("DELETE FROM 物件概要２");
    p.conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, ?1)", {std::int64_t{bars}});
  }
  // The beam step's findings (after the initial steps, whose own findings are dropped).
  void prepare(int mode = 0) {
    // A new runner for each call, so a second run in one test does not inherit the state of the
    // first. Anything set on the runner, such as a cancel, must therefore be set after this call.
    runner = std::make_unique<tests::CheckRunner>(p, mode);
    // The initial steps share the context that `Hari_Check` gets later, and they read the project
    // as it stands now, so a test adds its rows before it calls `prepare()` or `run()`.
    Syoki_Main(runner->ctx, false);
    // This also removes the findings of an earlier run, so two calls of `run()` in one test can be
    // compared with separate lists of codes.
    p.conn().exec("DELETE FROM エラーリスト");
  }
  Codes run(int mode = 0) {
    prepare(mode);
    Hari_Check(runner->ctx);
    return p.codes();
  }

  // A clean girder G1 on storey 1 with two top and two bottom bars at each end.
  static Fields girder() {
    // Numbers are right-aligned in their column width, and the checks depend on it: " 300" passes
    // as 梁巾 while "300 " gives G10100. One map holds the columns of both row kinds, G1 and G2,
    // because they form one record.
    return {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}, {"部位", "G "}, {"記号", "G1      "}, {"階１", " 1"}, {"階２", "  "},
            {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"梁巾", " 300"}, {"梁成", " 600"}, {"主筋１材種", "1"},
            {"主筋１径", "22"}, {"主筋１外端上１", " 2"}, {"主筋１外端下１", " 2"}, {"腹筋１本数", "  "}};
  }
  // The mark S1 is the one the take-off cases refer to. 斜筋材種, 斜筋径 and 斜筋本数 are filled together,
  // since a missing count beside the other two gives G50440.
  static Fields sleeve() {
    return {{"区分Ｇ５", "G5"}, {"記号", "S1"}, {"直径", "150"}, {"斜筋材種", "1"}, {"斜筋径", "13"}, {"斜筋本数", "4"},
            {"集計外構", "  "}};
  }

  // Declared before `runner`, which is built on it: members are destroyed in reverse order, so the
  // runner goes first.
  tests::CheckProject p;
  std::unique_ptr<tests::CheckRunner> runner;
};

// One changed record and the full list of codes it must give. The lists are compared as vectors,
// so order and repeats count: "1 S5" as an anchorage must give G10719 twice.
struct BeamCase {
  // Also the last part of the test's name, through the lambda at the end of each instantiation.
  // gtest accepts letters, digits and underscores there, and a name may not occur twice within one
  // instantiation.
  const char* name;
  Fields changes;
  Codes codes;
  // Value for 鉄筋計測, last and with a default so that most cases can omit it. With 0 the bar rules
  // are off: the anchorage "CX/Y" gives two codes with bars and none without.
  int bars = 1;
};
// gtest prints a parameter through this operator when a case fails; without it the message would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BeamCase& c) { return os << c.name; }

// `Beam` already derives from `testing::Test`, so the parameter comes in through
// `WithParamInterface`; `TestWithParam` would add a second `Test` base.
class BeamList : public Beam, public testing::WithParamInterface<BeamCase> {};

TEST_P(BeamList, GivesItsCodes) {
  const auto& c = GetParam();
  // Replaces the value `SetUp` stored, and must come before `run()`, which reads the project.
  measured(c.bars);
  p.add("梁リスト", with(girder(), c.changes));
  EXPECT_EQ(run(), c.codes);
}

// A mark naming a girder G1 on storey 1 (itself, so the mark exists).
const Fields kReference{{"参照部位", "G "}, {"参照記号", "G1      "}, {"参照階", " 1"}};

// Rules on single columns. A leading zero is accepted but a zero value is not: "0300" passes as a
// width and "  00" gives G10100. A count of zero may be allowed where a width is not: " 0" passes
// for 腹筋１本数, and "0 " fails for its alignment.
INSTANTIATE_TEST_SUITE_P(
    Fields, BeamList,
    testing::Values(
        BeamCase{"clean", {}, {}},
        BeamCase{"width_left", {{"梁巾", "300 "}}, {"G10100"}},
        BeamCase{"width_zeros", {{"梁巾", "  00"}}, {"G10100"}},
        BeamCase{"width_leading_zero", {{"梁巾", "0300"}}, {}},
        BeamCase{"member_GB", {{"部位", "GB"}}, {"G10050"}},
        BeamCase{"storey_unknown", {{"階１", " 9"}}, {"G10060"}},
        BeamCase{"web_count_zero", {{"腹筋１本数", " 0"}}, {}},
        BeamCase{"web_count_zero_left", {{"腹筋１本数", "0 "}}, {"G10280"}},
        BeamCase{"form_8", {{"スター中央形式", "8"}}, {"G10360"}},
        BeamCase{"kind_7_without_bars", {{"梁種別", "7"}, {"主筋１材種", "3"}}, {"G10711"}, 0},
        BeamCase{"summary_foundation", {{"集計部位", "F "}}, {"G10700"}},
        BeamCase{"summary_girder", {{"集計部位", "G "}}, {}},
        BeamCase{"summary_unknown", {{"集計部位", "XX"}}, {"G10570"}},
        BeamCase{"print_flag", {{"記号印刷", "2"}}, {"G20460"}},
        BeamCase{"width_stop_on_G1", {{"巾止材種", "3"}}, {"G20230"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Anchorage, extra length and cut-off texts. The number and the letter part are judged separately,
// so "  S5" has one fault and "1 S5" two. An extra length needs an anchorage beside it: " 500"
// alone gives G10726. A cut-off must be a proper fraction without a leading zero: " 1/3" passes, "
// 3/1" and "01/3" do not.
INSTANTIATE_TEST_SUITE_P(
    Ends, BeamList,
    testing::Values(
        BeamCase{"anchor_S2", {{"主筋定着上端", "  S2"}}, {}},
        BeamCase{"anchor_40D", {{"主筋定着上端", " 40D"}}, {}},
        BeamCase{"anchor_C3_4", {{"主筋定着上端", "C3/4"}}, {}},
        BeamCase{"anchor_1200", {{"主筋定着上端", "1200"}}, {}},
        BeamCase{"anchor_S5", {{"主筋定着上端", "  S5"}}, {"G10719"}},
        BeamCase{"anchor_1_S5", {{"主筋定着上端", "1 S5"}}, {"G10719", "G10719"}},
        BeamCase{"anchor_CX_Y", {{"主筋定着上端", "CX/Y"}}, {"G10719", "G10719"}},
        BeamCase{"anchor_without_bars", {{"主筋定着上端", "CX/Y"}}, {}, 0},
        BeamCase{"extra_H", {{"主筋定着上端", "  S2"}, {"主筋定着上端余長", "   H"}}, {}},
        BeamCase{"extra_12H", {{"主筋定着上端", "  S2"}, {"主筋定着上端余長", " 12H"}}, {"G10725"}},
        BeamCase{"extra_H_left", {{"主筋定着上端", "  S2"}, {"主筋定着上端余長", "H   "}}, {"G10724"}},
        BeamCase{"extra_without_anchor", {{"主筋定着上端余長", " 500"}}, {"G10726"}},
        BeamCase{"web_anchor_XXS3", {{"腹筋定着", "XXS3"}}, {}},
        BeamCase{"web_anchor_S7", {{"腹筋定着", "  S7"}}, {"G10721"}},
        BeamCase{"cut_off_1_3", {{"カットオフ上端", " 1/3"}}, {}},
        BeamCase{"cut_off_3_1", {{"カットオフ上端", " 3/1"}}, {"G10710"}},
        BeamCase{"cut_off_01_3", {{"カットオフ上端", "01/3"}}, {"G10710"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rules between columns. A record that refers to another may not carry its own section: G10560
// reports this for the G1 columns and G20440 for the G2 columns, once each however many are
// filled. A haunch length needs exactly one of width and depth. Topping may equal the beam's
// depth, 80 on 80, but not exceed it, 80 on 60. A storey range must run upwards, so 2 to 2 is
// refused like 3 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cross, BeamList,
    testing::Values(
        BeamCase{"reference_once_per_row", with(kReference, {{"ハンチ長", " 600"}, {"ハンチ巾", " 150"}}), {"G10560", "G20440"}},
        BeamCase{"reference_width_stop_on_G2",
             with(kReference, {{"コンクリート強度", " "}, {"型枠種別", " "}, {"梁巾", "    "}, {"梁成", "    "}, {"主筋１材種", " "},
                               {"主筋１径", "  "}, {"主筋１外端上１", "  "}, {"主筋１外端下１", "  "}, {"巾止材種", "1"}}),
             {"G20440"}},
        BeamCase{"reference_unknown_mark", with(kReference, {{"参照記号", "G9"}, {"コンクリート強度", " "}}), {"G10560", "G20410"}},
        BeamCase{"reference_without_storey", {{"参照記号", "G1"}}, {"G20330", "G20340"}},
        BeamCase{"storeys_down", {{"階１", " 3"}, {"階２", " 1"}}, {"G20400"}},
        BeamCase{"storeys_same", {{"階１", " 2"}, {"階２", " 2"}}, {"G20400"}},
        BeamCase{"storeys_up", {{"階１", " 1"}, {"階２", " 3"}}, {}},
        BeamCase{"form_with_length", {{"スター中央形式", "1"}, {"スター中央長さ_外周", " 1500"}}, {"G10670"}},
        BeamCase{"inner_without_diameter", {{"スター中央材種_内周", "1"}}, {"G20510"}},
        BeamCase{"kind_3_on_FB", {{"部位", "FB"}, {"梁種別", "3"}}, {"G10712"}},
        BeamCase{"kind_2_on_G", {{"梁種別", "2"}}, {}},
        BeamCase{"topping_without_kind", {{"トップコン厚", "  80"}}, {"G10714"}},
        BeamCase{"topping_deeper_than_beam", {{"梁種別", "3"}, {"梁成", "  60"}, {"トップコン厚", "  80"}}, {"G10715"}},
        BeamCase{"topping_equal", {{"梁種別", "3"}, {"梁成", "  80"}, {"トップコン厚", "  80"}}, {}},
        BeamCase{"haunch_shape_without_bars", {{"ハンチ形状", "1"}}, {"G20622"}, 0},
        BeamCase{"diameter_without_counts", {{"主筋１外端上１", "  "}, {"主筋１外端下１", "  "}}, {"G10550"}},
        BeamCase{"counts_without_diameter", {{"主筋１径", "  "}}, {"G10480", "G10530", "G10130"}},
        BeamCase{"third_layer_alone",
             {{"主筋１材種", " "}, {"主筋１径", "  "}, {"主筋１外端上１", "  "}, {"主筋１外端下１", "  "}, {"主筋１中央上３", " 2"}},
             {"G10480"}},
        BeamCase{"haunch_both", {{"ハンチ長", " 600"}, {"ハンチ巾", " 150"}, {"ハンチ成", " 150"}}, {"G20430"}},
        BeamCase{"haunch_neither", {{"ハンチ長", " 600"}}, {"G20430"}},
        BeamCase{"haunch_horizontal", {{"ハンチ長", " 600"}, {"ハンチ巾", " 150"}}, {}},
        BeamCase{"null_storey_is_blank", {{"階１", "NULL"}}, {"G10450"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A mark with its member kind alone: the fields it requires, the diameter only with bars.
TEST_F(Beam, MemberKindAloneRequiresTheSection) {
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}, {"部位", "G "}});
  EXPECT_EQ(run(), (Codes{"G10440", "G10450", "G10460", "G10470", "G10480"}));
  // The record stays as it is and just the bar setting changes, so the missing G10480 in the
  // second list comes from that setting alone.
  measured(0);
  EXPECT_EQ(run(), (Codes{"G10440", "G10450", "G10460", "G10470"}));
}

TEST_F(Beam, StoreyRangeIsFiledUnderRowG2) {
  // The blank after the zero in ハンチ長 gives G20030 and the descending storeys give G20400. A
  // finding reads as row kind, record number in four places, and code, so this test sees the row
  // kind that `codes()` leaves out.
  p.add("梁リスト", with(girder(), {{"階１", " 3"}, {"階２", " 1"}, {"ハンチ長", "  0 "}, {"ハンチ巾", " 150"}}));
  run();
  EXPECT_EQ(p.findings(), (tests::Findings{"G2|   1|G20030", "G2|   1|G20400"}));
}

// Uses `BeamCase` again, with `changes` laid over `sleeve()`. The beam list stays empty, so the
// codes come from the sleeve record.
class SleeveList : public Beam, public testing::WithParamInterface<BeamCase> {};

TEST_P(SleeveList, GivesItsCodes) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("スリーブリスト", with(sleeve(), c.changes));
  EXPECT_EQ(run(), c.codes);
}

// The case without bars joins three values that are harmless only then; with bars, a diameter of 0
// gives G50040 and 集計外構 79 gives G50710, where 80 is accepted. 上縦筋径 needs either a count or a
// pitch: neither gives G50520, both G50530.
INSTANTIATE_TEST_SUITE_P(
    Cases, SleeveList,
    testing::Values(
        BeamCase{"clean", {}, {}},
        BeamCase{"without_bars", {{"直径", "0"}, {"斜筋材種", "3"}, {"集計外構", "79"}}, {}, 0},
        BeamCase{"exterior_79", {{"集計外構", "79"}}, {"G50710"}},
        BeamCase{"exterior_80", {{"集計外構", "80"}}, {}},
        BeamCase{"exterior_left", {{"集計外構", "8 "}}, {"G50710"}},
        BeamCase{"diameter_blank", {{"直径", ""}}, {"G50030"}},
        BeamCase{"diameter_zero", {{"直径", "0"}}, {"G50040"}},
        BeamCase{"anchorage_forms", {{"斜筋定着長さ", " 40D"}, {"横筋定着長さ", " 1S2"}, {"継手長さ", "  S4"}}, {}},
        BeamCase{"anchorage_bare_D", {{"斜筋定着長さ", "   D"}}, {"G50050"}},
        BeamCase{"upper_neither", {{"上縦筋径", "13"}}, {"G50520"}},
        BeamCase{"upper_both", {{"上縦筋本数", "2"}, {"上縦筋ピッチ", "200"}}, {"G50530"}},
        BeamCase{"other_2_diameter_alone", {{"他筋２径", "13"}}, {"G50620", "G50630"}}),
    [](const auto& info) { return std::string(info.param.name); });

// `listChanges` alters the girder in the beam list, and `rows` are the take-off rows in table
// order. The order matters, because a span belongs to the line row before it. Bars stay measured,
// as `SetUp` leaves them.
struct BeamTakeOffCase {
  const char* name;
  Fields listChanges;
  std::vector<Fields> rows;
  Codes codes;
};
std::ostream& operator<<(std::ostream& os, const BeamTakeOffCase& c) { return os << c.name; }

class BeamTakeOff : public Beam, public testing::WithParamInterface<BeamTakeOffCase> {};

TEST_P(BeamTakeOff, GivesItsCodes) {
  const auto& c = GetParam();
  // The girder and the sleeve are there so that the marks in the take-off rows can be found; the
  // cases with unknown marks use S8 and S9, which are not in the list.
  p.add("梁リスト", with(girder(), c.listChanges));
  p.add("スリーブリスト", sleeve());
  for (const Fields& r : c.rows) p.add("梁拾い", r);
  EXPECT_EQ(run(), c.codes);
}

// A complete end of type D, with all four values H to K above zero. The cases blank or zero one of
// them to get the code for that value alone.
const Fields kEndD{{"端部タイプ左", "D"}, {"左端Ｈ", "  5"}, {"左端Ｉ", "  10"}, {"左端Ｊ", "  5"}, {"左端Ｋ", "  10"}};

// Span counts are summed with a blank as one: blank, 2 and blank make 4, which suits a line with
// 梁数 4 and gives G90580 for 3. A blank H on a span is taken from its line, so a zero there gives
// G90880, while the span's own 5 takes precedence. A fault that depends on the storey is reported
// for each one: storeys 1 to 3 give G90361 three times.
INSTANTIATE_TEST_SUITE_P(
    Rows, BeamTakeOff,
    testing::Values(
        BeamTakeOffCase{"clean", {}, {line({}), span()}, {}},
        BeamTakeOffCase{"span_first", {}, {span(), line({}), span()}, {"G90550", "G90590"}},
        // Counted as a span of the line.
        BeamTakeOffCase{"unknown_row_kind", {}, {line({}), span(), span({{"Ｔ", "*"}, {"部位", "G "}})}, {"G90580", "G90010"}},
        BeamTakeOffCase{"comment_row", {}, {line({}), span(), span({{"Ｔ", "*"}, {"部位", "**"}, {"梁数", "xx"}})}, {}},
        BeamTakeOffCase{"end_h_zero", {}, {line({}), span({{"端部タイプ左", "D"}, {"左端Ｈ", "  0"}, {"左端Ｉ", "  10"},
                                                       {"左端Ｊ", "  5"}, {"左端Ｋ", "  10"}})},
                    {"G90880"}},
        BeamTakeOffCase{"end_i_zero", {}, {line({}), span(with(kEndD, {{"左端Ｉ", "   0"}}))}, {"G90120"}},
        BeamTakeOffCase{"line_without_span_length", {}, {line({{"スパン長", "     "}}), span()}, {"G90220"}},
        BeamTakeOffCase{"end_B_with_J", {{"ハンチ長", " 600"}, {"ハンチ成", " 150"}},
                    {line({}), span({{"端部タイプ左", "B"}, {"左端Ｊ", "  5"}})}, {"G90370"}},
        BeamTakeOffCase{"end_B_no_haunch", {}, {line({}), span({{"端部タイプ左", "B"}})}, {"G90710", "G90720"}},
        // Both end types are judged before the values either end admits.
        BeamTakeOffCase{"end_types_before_values", {},
                    {line({}), span({{"端部タイプ左", "A"}, {"左端Ｈ", "  5"}, {"端部タイプ右", "X"}})}, {"G90360", "G90390"}},
        BeamTakeOffCase{"end_types_both_bad_before_values", {},
                    {line({}), span({{"端部タイプ左", "X"}, {"左端Ｈ", "  5"}, {"端部タイプ右", "Y"}, {"右端Ｋ", "  5"}})},
                    {"G90350", "G90360"}},
        BeamTakeOffCase{"end_types_sound_values_left_then_right", {{"ハンチ長", " 600"}, {"ハンチ成", " 150"}},
                    {line({}), span({{"端部タイプ左", "B"}, {"左端Ｊ", "  5"}, {"右端Ｈ", "  5"}})}, {"G90370", "G90450"}},
        BeamTakeOffCase{"sleeves_unknown", {}, {line({}), span({{"スリーブ記号１", "S9      "}, {"スリーブ記号２", "S1      "},
                                                            {"スリーブ記号３", "S8"}})},
                    {"G91360", "G91360"}},
        BeamTakeOffCase{"division_left_aligned", {}, {line({}), span({{"躯体区分", "1 "}})}, {"G91401", "G91404"}},
        BeamTakeOffCase{"end_D_h_missing", {}, {line({}), span(with(kEndD, {{"左端Ｈ", "   "}}))}, {"G90630"}},
        BeamTakeOffCase{"end_D_h_from_line_zero", {}, {line({{"左端Ｈ", "  0"}}), span(with(kEndD, {{"左端Ｈ", "   "}}))},
                    {"G90880"}},
        BeamTakeOffCase{"end_D_h_own", {}, {line({{"左端Ｈ", "  0"}}), span(kEndD)}, {}},
        BeamTakeOffCase{"type_2_three_storeys", {{"階２", " 3"}, {"梁種別", "2"}},
                    {line({{"階２", " 3"}}), span(kEndD)}, {"G90361", "G90361", "G90361"}},
        BeamTakeOffCase{"counts_add_up", {},
                    {line({{"梁数", " 4"}, {"梁間柱巾記号寸法", "     600"}}), span(), span({{"梁数", " 2"}}), span()}, {}},
        BeamTakeOffCase{"counts_differ", {},
                    {line({{"梁数", " 3"}, {"梁間柱巾記号寸法", "     600"}}), span(), span({{"梁数", " 2"}}), span()},
                    {"G90580"}},
        BeamTakeOffCase{"one_span_of_two", {}, {line({{"梁数", " 2"}, {"梁間柱巾記号寸法", "     600"}}), span({{"梁数", " 2"}})},
                    {"G90750"}},
        BeamTakeOffCase{"line_alone", {}, {line({{"集計階", " 1"}, {"階２", " 2"}})}, {"G90560"}},
        BeamTakeOffCase{"later_left_supports", {},
                    {line({{"梁数", " 3"}, {"梁間柱巾記号寸法", "     600"}}), span(), span({{"左端部記号寸法", "     300"}}),
                     span({{"左端部記号寸法", "     300"}})},
                    {"G90930", "G90930"}},
        BeamTakeOffCase{"line_id_and_sleeves", {},
                    {line({{"ＩＤ", "00000"}, {"スリーブ記号１", "S1      "}, {"スリーブ記号２", "S1      "}}), span()},
                    {"G91390", "G91400", "G91400", "G91390"}},
        BeamTakeOffCase{"support_unknown_letter", {}, {line({}), span({{"左端部指示", "L"}, {"左端部記号寸法", "X1      "}})},
                    {"G90600"}},
        BeamTakeOffCase{"support_column_unknown", {}, {line({}), span({{"左端部指示", "C"}, {"左端部記号寸法", "CC9     "}})},
                    {"G90600"}},
        BeamTakeOffCase{"slab_thickness_wide", {}, {line({}), span({{"スラブ記号厚", "   15000"}})}, {"G90510"}},
        BeamTakeOffCase{"top_concrete_deeper", {}, {line({}), span({{"トップコン厚", " 700"}})}, {"G91433"}},
        BeamTakeOffCase{"null_kind_is_a_span", {}, {line({}), span({{"Ｔ", "NULL"}})}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A storey row without a vertical name below the line: its columns are found at their own
// vertical storey, not at the storey-table row's number.
TEST(BeamColumns, SupportColumnAtItsVerticalStorey) {
  // Builds its own project because the storey table needs a row without a vertical name, which
  // `Beam::SetUp` does not add. Vertical storey 2 is therefore the third row of the table, so a
  // search by row number would miss the column there.
  tests::CheckProject p;
  for (const auto& [vertical, horizontal] : {std::pair{" 1", "  "}, std::pair{"  ", "R "}, std::pair{" 2", "  "}, std::pair{" 3", "  "}})
    p.storey(vertical, horizontal);
  // With all three measurements off, the girder below can leave out strength, form kind and bars
  // without adding findings.
  p.conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 0, 0, 0)");
  // The column stands on storey 2 alone, directly below the beam line on storey 3.
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"区分Ｃ２", "C2"}, {"記号", "C1      "}, {"階１", " 2"}, {"階２", "  "}});
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}, {"部位", "G "}, {"記号", "G1      "}, {"階１", " 3"},
                     {"梁巾", " 300"}, {"梁成", " 600"}});
  p.add("梁拾い", line({{"階１", " 3"}}));
  p.add("梁拾い", span({{"左端部指示", "C"}, {"左端部記号寸法", "CC1     "}}));
  p.add("梁拾い", span({{"左端部指示", "C"}, {"左端部記号寸法", "CC2     "}}));
  tests::CheckRunner runner(p);
  Syoki_Main(runner.ctx, false);
  p.conn().exec("DELETE FROM エラーリスト");
  Hari_Check(runner.ctx);
  // Row 2 has no finding, which shows that column C1 was found. Row 3 names C2, which the column
  // list lacks, hence G90600; G90930 is for a left support on a span after the first. G90580 falls
  // on the line, whose blank 梁数 means one beam against two spans.
  EXPECT_EQ(p.findings(), (tests::Findings{"G9|   3|G90930", "G9|   1|G90580", "G9|   3|G90600"}));
}

TEST_F(Beam, TakeOffOnlyInModesZeroAndOne) {
  // The lone span has no line above it, so it gives two codes whenever the take-off is checked; an
  // empty result in mode 2 means that the pass did not run.
  p.add("梁リスト", girder());
  p.add("梁拾い", span());
  EXPECT_TRUE(run(2).empty());
  EXPECT_EQ(run(1), (Codes{"G90550", "G90590"}));
}

// A cancel during the take-off leaves the later rows unchecked.
TEST_F(Beam, CancelInTheTakeOffEndsAfterTheRowInHand) {
  // The line's left-aligned 通り倍数 gives G90950. The span's zero would give G90120, and its absence
  // from the result shows that the pass ended before that row.
  p.add("梁リスト", girder());
  p.add("梁拾い", line({{"通り倍数", "1 "}}));
  p.add("梁拾い", span({{"左端Ｉ", "   0"}}));
  struct CancelInTakeOff : tests::CheckProgress {
    void setPercent(int percent) override {
      // The beam list reports percentages up to 33, so the cancel cannot fire there. No sleeve is
      // added in this test, because the sleeve pass also reports above 66 and would trigger it too
      // early.
      if (percent >= 66) setCancelFlag(1);
    }
  } progress;
  prepare();
  // State and writer come from the runner that `prepare()` has set up, but progress is the test's
  // own, so the cancel acts on `Hari_Check` and not on the initial steps.
  CheckContext ctx{p.conn(), progress, runner->state, runner->writer, 0};
  Hari_Check(ctx);
  EXPECT_EQ(p.codes(), (Codes{"G90950"}));
}

TEST_F(Beam, ListModesCheckTheListsAndModeThreeNothing) {
  // One fault in each list, so the two codes show that both passes ran, beams before sleeves.
  // Since the error list is emptied before each run, the empty result for mode 3 is not affected
  // by the two runs before it.
  p.add("梁リスト", with(girder(), {{"梁巾", "300 "}}));
  p.add("スリーブリスト", with(sleeve(), {{"集計外構", "79"}}));
  EXPECT_EQ(run(2), (Codes{"G10100", "G50710"}));
  EXPECT_EQ(run(4), (Codes{"G10100", "G50710"}));
  EXPECT_TRUE(run(3).empty());
}

// One fault per rule group, in the order the list, sleeve and take-off passes write them.
TEST_F(Beam, FindingsComeInRecordAndRuleOrder) {
  p.add("梁リスト", with(girder(), {{"梁巾", "300 "}, {"トップコン厚", "  80"}}));
  p.add("梁リスト", with(girder(), {{"記号", "G2"}, {"部位", "  "}, {"主筋１外端上１", "  "}, {"主筋１外端下１", "  "}}));
  // Three rule groups meet in this record: it refers to G7, which does not exist, it has a section
  // of its own, and it fills both haunch width and depth.
  p.add("梁リスト", with(girder(), {{"記号", "G3"}, {"参照記号", "G7"}, {"参照部位", "G "}, {"参照階", " 1"},
                                      {"ハンチ長", " 600"}, {"ハンチ巾", " 150"}, {"ハンチ成", " 150"}}));
  p.add("スリーブリスト", with(sleeve(), {{"記号", "  "}, {"斜筋本数", ""}}));
  p.add("梁拾い", line({{"通り倍数", "1 "}, {"端部タイプ左", "A"}}));
  p.add("梁拾い", span({{"左端Ｉ", "   0"}, {"端部タイプ左", "B"}, {"左端Ｊ", "  5"}, {"ＩＤ", "00000"}}));
  run();
  // Findings are grouped by record first and by rule within it: both codes of record 1 precede
  // those of record 2. In record 3 the row kind changes from G1 to G2 while the record number
  // stays.
  EXPECT_EQ(p.findings(), (tests::Findings{
                              "G1|   1|G10100", "G1|   1|G10714",                   // field, cross
                              "G1|   2|G10540", "G1|   2|G10550",                   // mark, bars
                              "G1|   3|G10560", "G2|   3|G20440", "G2|   3|G20410",  // reference, mark
                              "G2|   3|G20430",                                     // bars
                              "G5|   1|G50020", "G5|   1|G50440",                   // sleeve field, pair
                              "G9|   1|G90950", "G9|   1|G90200",                   // take-off field, line
                              "G9|   2|G90120", "G9|   2|G90370", "G9|   2|G90710",  // field, value, mark
                              "G9|   2|G91390",                                     // span
                          }));
}

TEST_F(Beam, CancelEndsThePassAfterTheRowInHand) {
  // Two faults in the first record show that it is checked to its end after the cancel: G10110 for
  // the depth follows G10100 for the width. The second record and the sleeve have faults too, and
  // neither may appear.
  p.add("梁リスト", with(girder(), {{"梁巾", "300 "}, {"梁成", "600 "}}));
  p.add("梁リスト", with(girder(), {{"記号", "G2"}, {"梁巾", "300 "}}));
  p.add("スリーブリスト", with(sleeve(), {{"集計外構", "79"}}));
  prepare();
  // Set after `prepare()`, which replaces the runner, and so not through `run()`, which would
  // discard it.
  runner->progress.cancelAt = "梁チェック";
  Hari_Check(runner->ctx);
  EXPECT_EQ(p.codes(), (Codes{"G10100", "G10110"}));
}

TEST_F(Beam, ProgressRunsToAThirdForTheListAndFrom66ForTheSleeves) {
  for (const char* mark : {"G1", "G2", "G3"}) p.add("梁リスト", with(girder(), {{"記号", mark}}));
  p.add("スリーブリスト", sleeve());
  p.add("スリーブリスト", with(sleeve(), {{"記号", "S2"}}));
  struct Percents : tests::CheckProgress {
    void setPercent(int percent) override { seen.push_back(percent); }
    std::vector<int> seen;
  } progress;
  prepare();
  CheckContext ctx{p.conn(), progress, runner->state, runner->writer, 0};
  Hari_Check(ctx);
  // Three beam records share 33 percent: 11, 22, 33. Two sleeves share the 33 percent above 66: 66
  // + 16.5 is cut to 82, then 66 + 33 = 99. The take-off table is empty and adds no value.
  EXPECT_EQ(progress.seen, (std::vector<int>{11, 22, 33, 82, 99}));
}

}  // namespace
}  // namespace estimator::checks
