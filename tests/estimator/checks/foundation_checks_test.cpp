// The foundation list (lines B1 and B2) and take-off (B9) checks: a clean row per shape, then
// the cases that change one thing and the codes they give.
#include <gtest/gtest.h>

#include "estimator/checks/foundation_checks.h"
#include "estimator/checks/initial_check.h"
#include "tests/estimator/checks/check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Fields;
using tests::with;

// Every test here follows the same path: SetUp seeds the lookup tables, the test adds list or
// take-off rows to p, and run() or a direct Kiso_Check call puts them through the checks. The
// seeded values decide which codes the case tables below expect, so a change to one can alter many
// cases.
class Foundation : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* s : {"F ", " 1", " 2", " 3"}) p.storey(s);
    // Kinds 1 and 2 are chosen for the project and 3 is not. The clean rows use kind 1, and
    // face_kind_not_chosen uses 3 to get B90300.
    p.conn().exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1), ('2', 1), ('3', 0)");
    // Division 1 is chosen and 2 is not, which is what division_not_chosen relies on for B90493.
    p.conn().exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 選択区分) VALUES (1, 1), (2, 0)");
    const std::pair<int, const char*> elements[][1] = {{{1, "F"}}, {{2, "FS"}}, {{3, "FG"}}};
    // Parallel to elements: F gets 1, FS and FG get 2. A list row totalled under F passes, one
    // under FS is found but gives B10810, and XX, which has no row here, gives B10800.
    int indicator[] = {1, 2, 2};
    for (int i = 0; i < 3; ++i)
      p.conn().exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
                    {std::int64_t{elements[i][0].first}, std::string(elements[i][0].second), std::int64_t{indicator[i]}});
    measured(1);
  }
  // Replaces the settings row, so a test can call this again after SetUp and still leave exactly
  // one row. Concrete and formwork stay at 1, and only the rebar setting varies. It has to be
  // called before run().
  void measured(int bars) {
    p.conn().exec("DELETE FROM 物件概要２");
    p.conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, ?1)", {std::int64_t{bars}});
  }
  // The codes the foundation step writes (after the initial steps).
  std::vector<std::string> run(int mode = 0) {
    // A new runner per call keeps one run's state out of the next, while the rows in p stay, so a
    // test may run the same project in several modes.
    runner = std::make_unique<tests::CheckRunner>(p, mode);
    Syoki_Main(runner->ctx, false);
    // Clears whatever the initial steps reported, and the codes of an earlier run() too, so that
    // codes() returns only what Kiso_Check writes.
    p.conn().exec("DELETE FROM エラーリスト");
    Kiso_Check(runner->ctx);
    return p.codes();
  }

  // A clean list row of an isolated footing of blank shape, with base bars by pitch.
  static Fields isolated() {
    // Values are padded with blanks to their column width, and the cases keep to the same widths.
    // Each base bar has a pitch and a blank count, because filling both is an error:
    // pitch_and_count adds a count of 5 to the pitch of 200 and gets B10690.
    return {{"区分B1", "B1"}, {"区分B2", "B2"}, {"記号", "F1"}, {"階１", "F "}, {"階２", "  "}, {"コンクリート強度", "A"},
            {"型枠種別", "1"}, {"形状コード", " "}, {"断面短辺１", " 1500"}, {"断面長辺１", " 1500"}, {"断面高さ１", " 800"},
            {"ベース１短辺材種1", "1"}, {"ベース１短辺径1", "13"}, {"ベース１短辺ピッチ", " 200"}, {"ベース１短辺本数", "   "},
            {"ベース１長辺材種1", "1"}, {"ベース１長辺径1", "13"}, {"ベース１長辺ピッチ", " 200"}, {"ベース１長辺本数", "   "},
            {"集計部位", "F "}, {"記号印刷", "1"}};
  }
  // A clean row of shape I (continuous, with a third height) or J (the long side as well).
  static Fields continuous(const char* shape) {
    return with(isolated(), {{"形状コード", shape}, {"断面長辺１", std::string(shape) == "J" ? "  100" : "NULL"},
                             {"断面高さ１", " 900"}, {"断面高さ２", " 600"}, {"断面高さ３", std::string(shape) == "J" ? " 200" : " 300"}});
  }

  tests::CheckProject p;
  // Built from p and declared after it, so it is destroyed first.
  std::unique_ptr<tests::CheckRunner> runner;
};

// One changed row and the codes it must give. The codes are compared as a vector, so their order
// and number count, and an empty list means a clean row. The shape member is read only when
// continuousShape is true; isolated cases set theirs through changes.
struct FoundationListCase {
  const char* name;
  bool continuousShape;
  const char* shape;
  Fields changes;
  std::vector<std::string> codes;
  int bars = 1;
};

// Lets GoogleTest print a failing case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const FoundationListCase& c) { return os << c.name; }

class FoundationList : public Foundation, public testing::WithParamInterface<FoundationListCase> {};

TEST_P(FoundationList, GivesItsCodes) {
  const auto& c = GetParam();
  measured(c.bars);
  // The case's changes are laid over the clean row last, so they win over the values the shape
  // helper set.
  p.add("基礎リスト", with(c.continuousShape ? continuous(c.shape) : isolated(), c.changes));
  EXPECT_EQ(run(), c.codes);
}

// Several cases work in pairs. Storeys 3 to 2 and 3 to 3 both give B10630, so the second storey
// must lie above the first. Material 3 with diameter 14 gives B10100 and B10110 while bars are
// measured, but with bars at 0 a row with material 3 and a blank mark gives B10620 alone. Names
// become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoundationList,
    testing::Values(
        FoundationListCase{"clean_isolated", false, "", {}, {}},
        FoundationListCase{"clean_I", true, "I", {}, {}},
        FoundationListCase{"clean_J", true, "J", {}, {}},
        FoundationListCase{"third_height_I_200", true, "I", {{"断面高さ３", " 200"}}, {"B10828"}},
        FoundationListCase{"third_height_J_300", true, "J", {{"断面高さ３", " 300"}}, {"B10828"}},
        FoundationListCase{"third_height_I_missing", true, "I", {{"断面高さ３", "    "}, {"断面高さ２", "    "}}, {"B20060", "B10827"}},
        FoundationListCase{"third_height_on_C", false, "", {{"形状コード", "C"}, {"断面短辺２", " 1000"}, {"断面高さ３", " 300"}}, {"B10826"}, 0},
        FoundationListCase{"shape_A_forbids_line_2", false, "",
                 {{"形状コード", "A"}, {"断面短辺２", " 1000"}, {"断面長辺２", " 1000"}, {"断面高さ２", " 300"}},
                 {"B20500", "B20520", "B20530"}, 0},
        FoundationListCase{"blank_shape_needs_height_2", false, "", {{"断面短辺２", " 1000"}, {"断面高さ２", "    "}}, {"B20690"}, 0},
        FoundationListCase{"storey_range_down", false, "", {{"階１", " 3"}, {"階２", " 2"}}, {"B10630"}},
        FoundationListCase{"storey_range_same", false, "", {{"階１", " 3"}, {"階２", " 3"}}, {"B10630"}},
        FoundationListCase{"storey_unknown", false, "", {{"階１", " 9"}}, {"B10020"}},
        FoundationListCase{"second_diameter_equal", false, "", {{"ベース１短辺径2", "13"}}, {"B10710"}},
        FoundationListCase{"second_diameter_invalid", false, "", {{"ベース１短辺径2", "14"}}, {"B10130"}},
        FoundationListCase{"material_and_diameter", false, "", {{"ベース１短辺材種1", "3"}, {"ベース１短辺径1", "14"}}, {"B10100", "B10110"}},
        FoundationListCase{"pitch_and_count", false, "", {{"ベース１長辺本数", "  5"}}, {"B10690"}},
        FoundationListCase{"end_base_forms", false, "", {{"端部ベース", "1S3"}, {"端部ハカマ曲げ", "1S3"}}, {"B20020"}},
        FoundationListCase{"outer_extra_zero", false, "", {{"外周余長１", "  0"}}, {"B20776"}},
        FoundationListCase{"outer_extra_s_digit", false, "", {{"外周余長１", "S1 "}, {"端部ベース", "S1 "}}, {"B20010"}},
        FoundationListCase{"diameter_multiple", false, "", {{"端部ベース", "40D"}, {"端部ハカマ曲げ", " 5D"}}, {}},
        FoundationListCase{"hakama_anchor_not_IJ", false, "", {{"端部ハカマ定着", " 30"}}, {"B20740"}},
        FoundationListCase{"vertical_bar_instruction", false, "", {{"縦筋指示", "1"}}, {"B10365"}},
        FoundationListCase{"totalled_as_footing_slab", false, "", {{"集計部位", "FS"}}, {"B10810"}},
        FoundationListCase{"totalled_as_unknown", false, "", {{"集計部位", "XX"}}, {"B10800"}},
        FoundationListCase{"print_flag", false, "", {{"記号印刷", "2"}}, {"B20770"}},
        FoundationListCase{"width_stop_both", true, "I", {{"巾止１本数", "  2"}, {"巾止１ピッチ", " 900"}, {"巾止１径", "10"}},
                 {"B10823", "B10824", "B10760"}},
        FoundationListCase{"no_bars_checked_without_rebar", false, "", {{"ベース１短辺材種1", "3"}, {"記号", "        "}},
                 {"B10620"}, 0},
        FoundationListCase{"mark_needs_storey_without_rebar", false, "", {{"階１", "  "}}, {"B10360"}, 0},
        FoundationListCase{"line_2_short_group_once", false, "", {{"ベース２短辺材種1", "1"}, {"ベース２短辺径1", "13"}, {"ベース２短辺ピッチ", " 200"}},
                 {"B20640"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The listShape member is the shape of the list row that the take-off row refers to by its mark,
// F1.
struct FoundationTakeOffCase {
  const char* name;
  const char* listShape;
  Fields row;
  std::vector<std::string> codes;
};

std::ostream& operator<<(std::ostream& os, const FoundationTakeOffCase& c) { return os << c.name; }

class FoundationTakeOff : public Foundation, public testing::WithParamInterface<FoundationTakeOffCase> {};

Fields isolatedLine() {
  return {{"区分Ｂ９", "B9"}, {"記号", "F1      "}, {"階", "F "}, {"通り名", "X1-Y1       "}, {"台数", "  2"},
          {"型枠種別１", "1"}, {"型枠種別２", "1"}, {"型枠種別３", "1"}, {"型枠種別４", "1"}};
}
// The ends of type F carry a length of 0, which counts as given; end_F_without_length blanks it
// and gets B90210.
Fields continuousLine() {
  return {{"区分Ｂ９", "B9"}, {"記号", "F1      "}, {"階", "F "}, {"台数", "  1"}, {"左端部タイプ", "F"},
          {"左端部記号寸法", "       0"}, {"芯寸法", " 5000"}, {"右端部タイプ", "F"}, {"右端部記号寸法", "       0"},
          {"型枠種別１", "1"}, {"型枠種別２", "1"}};
}

TEST_P(FoundationTakeOff, GivesItsCodes) {
  const auto& c = GetParam();
  // With bars off, the list row's bars play no part in these cases.
  measured(0);
  const bool g = std::string(c.listShape) == "G";
  // Shapes B, C, D, F, G and H have a second short side.
  const bool second = std::string_view("BCDFGH").find(c.listShape[0]) != std::string_view::npos;
  // The list row is checked in the same run, so it is fitted to its shape to give no codes of its
  // own. For G that means a second height of 300, a second short side of 300 and no long side; a
  // blank shape keeps its long side of 1500 and has neither second value.
  p.add("基礎リスト", with(isolated(), {{"形状コード", c.listShape}, {"断面高さ２", g ? " 300" : "NULL"},
                                        {"断面長辺１", g ? "NULL" : " 1500"}, {"断面短辺２", second ? " 300" : "NULL"}}));
  p.add("基礎拾い", c.row);
  EXPECT_EQ(run(), c.codes);
}

// The count passes at 255 and fails at 256 with B90280. The end_face cases differ only in end
// type: E gives B90440 and D gives nothing. In sloped_on_A the fourth face is blanked because
// shape A would otherwise add B90380, as faces_of_A shows. The comment_row case has a mark
// starting with ** and gives no code even for a count of abc.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoundationTakeOff,
    testing::Values(
        FoundationTakeOffCase{"clean_isolated", " ", isolatedLine(), {}},
        FoundationTakeOffCase{"count_255", " ", with(isolatedLine(), {{"台数", "255"}}), {}},
        FoundationTakeOffCase{"count_256", " ", with(isolatedLine(), {{"台数", "256"}}), {"B90280"}},
        FoundationTakeOffCase{"count_zeros", " ", with(isolatedLine(), {{"台数", "000"}}), {"B90020"}},
        FoundationTakeOffCase{"faces_of_A", "A", with(isolatedLine(), {{"型枠種別４", "1"}, {"型枠種別５", "1"}}), {"B90380", "B90390"}},
        FoundationTakeOffCase{"faces_of_F", "F", with(isolatedLine(), {{"型枠種別５", "1"}, {"型枠種別８", "2"}}), {}},
        FoundationTakeOffCase{"face_kind_not_chosen", " ", with(isolatedLine(), {{"型枠種別２", "3"}}), {"B90300"}},
        FoundationTakeOffCase{"clean_continuous", "G", continuousLine(), {}},
        FoundationTakeOffCase{"end_F_without_length", "G", with(continuousLine(), {{"左端部記号寸法", "        "}}), {"B90210"}},
        FoundationTakeOffCase{"end_C_unknown_mark", "G", with(continuousLine(), {{"左端部タイプ", "C"}, {"左端部記号寸法", "F9      "}}),
                    {"B90220"}},
        FoundationTakeOffCase{"end_face_on_E", "G", with(continuousLine(), {{"左端部タイプ", "E"}, {"左端部記号寸法", "F1      "},
                                                                  {"左端部梁巾", "  300"}, {"左端部小口型枠種別", "1"}}),
                    {"B90440"}},
        FoundationTakeOffCase{"end_face_on_D", "G", with(continuousLine(), {{"左端部タイプ", "D"}, {"左端部記号寸法", "F1      "},
                                                                  {"左端部梁巾", "  300"}, {"左端部小口型枠種別", "1"}}),
                    {}},
        FoundationTakeOffCase{"beam_width_on_G", "G", with(continuousLine(), {{"梁巾", "  300"}}), {"B90511"}},
        FoundationTakeOffCase{"sloped_on_A", "A", with(isolatedLine(), {{"型枠種別４", " "}, {"勾配基礎短辺", "  500"}}), {"B90503", "B90513"}},
        FoundationTakeOffCase{"isolated_with_ends", " ", with(isolatedLine(), {{"芯寸法", " 3000"}}), {"B90160"}},
        FoundationTakeOffCase{"mark_blank_line_named", " ", with(isolatedLine(), {{"記号", "        "}, {"台数", "   "}}),
                    {"B90270", "B90110", "B90120"}},
        FoundationTakeOffCase{"id_letters", " ", with(isolatedLine(), {{"ＩＤ", "  A12"}}), {"B90490"}},
        FoundationTakeOffCase{"division_not_chosen", " ", with(isolatedLine(), {{"躯体区分", " 2"}}), {"B90493"}},
        FoundationTakeOffCase{"comment_row", " ", {{"区分Ｂ９", "B9"}, {"記号", "** note"}, {"台数", "abc"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The take-off row has a count of 000, which mode 2 does not report and mode 1 does, on the same
// rows. The list row is clean, so it adds nothing in either mode.
TEST_F(Foundation, ListsAloneInTheListModes) {
  p.add("基礎リスト", isolated());
  p.add("基礎拾い", with(isolatedLine(), {{"台数", "000"}}));
  EXPECT_TRUE(run(2).empty());
  EXPECT_EQ(run(1), (std::vector<std::string>{"B90020"}));
}

TEST_F(Foundation, ProgressRunsToHalfForTheListAndOnForTheTakeOff) {
  p.add("基礎リスト", isolated());
  p.add("基礎リスト", with(isolated(), {{"記号", "F2"}}));
  p.add("基礎拾い", isolatedLine());
  // Records each percentage in the order it is reported.
  struct Percents : tests::CheckProgress {
    void setPercent(int percent) override { seen.push_back(percent); }
    std::vector<int> seen;
  } progress;
  runner = std::make_unique<tests::CheckRunner>(p);
  Syoki_Main(runner->ctx, false);
  // Takes the runner's state and writer, so what Syoki_Main set up carries over, but swaps in the
  // recording progress. Syoki_Main ran with the runner's own context, so its progress is not in
  // seen.
  CheckContext ctx{p.conn(), progress, runner->state, runner->writer, 0};
  Kiso_Check(ctx);
  // Two list rows share the first half, giving 25 and 50, and the single take-off row covers the
  // rest, giving 100.
  EXPECT_EQ(progress.seen, (std::vector<int>{25, 50, 100}));
}

}  // namespace
}  // namespace estimator::checks
