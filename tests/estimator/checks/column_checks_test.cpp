// The column list (lines C1 and C2) and take-off (C9) checks: a clean row, then the cases that
// change one thing and the findings (区分|SEQ|code) they give, in order.
#include <gtest/gtest.h>

#include "estimator/checks/check_run.h"
#include "estimator/checks/column_checks.h"
#include "estimator/checks/initial_check.h"
#include "estimator/checks/storey_check.h"
#include "tests/estimator/checks/check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Fields;
using tests::Findings;
using tests::with;

// Builds a finding in the form findings() returns. SEQ is right-aligned to four places as add()
// stores it, so at("C1", 2, "C10060") gives "C1|   2|C10060".
std::string at(const char* letters, int seq, const std::string& code) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%4d", seq);
  return std::string(letters) + "|" + buf + "|" + code;
}

// A clean column mark: one section, main bars, general hoops.
Fields cleanMark(const char* mark = "C1      ", const char* from = " 1", const char* to = " 4") {
  // Values are text padded to the width of their field, and the padding counts: a diameter " 9"
  // passes where "9 " and "09" are refused. No ＳＥＱ is given, so add() numbers the row.
  return {{"区分Ｃ１", "C1"}, {"区分Ｃ２", "C2"}, {"記号", mark}, {"階１", from}, {"階２", to}, {"コンクリート強度", "A"},
          {"型枠種別", "1"}, {"形状コード", " "}, {"断面短辺", " 600"}, {"断面長辺", " 600"}, {"主筋１材種", "1"},
          {"主筋１径", "22"}, {"主筋１本数", "12"}, {"フープ一般タイプ", "A"}, {"フープ一般材種", "1"},
          {"フープ一般径", "10"}, {"フープ一般ピッチ", "100"}, {"集計部位", "C "}, {"記号印刷", "1"}, {"柱種別", "1"}};
}

// Prepares the tables the column check looks things up in, then lets a test fill 柱リスト and 柱拾い and
// read back what Hashira_Check alone finds.
class Column : public testing::Test {
 protected:
  void SetUp() override {
    // The order of insertion is the order of the storeys, so B1 lies below 1. Every storey is 3500
    // high, the figure that the foundation, beam and panel zone cases are measured against.
    for (const char* s : {"F ", "B1", " 1", " 2", " 3", " 4"})
      p.storey(s, "  ", {{"階高", " 3500"}, {"コンクリート垂直", "A"}, {"コンクリート水平", "A"}});
    // Kind 1 is chosen and kind 2 is present but not chosen; the divisions below follow the same
    // pattern.
    p.conn().exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1), ('2', 0)");
    p.conn().exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 選択区分) VALUES (1, 1), (2, 0)");
    // The two arrays run in parallel. F and C get indicator 1, the other four 2, so a column
    // totalled under "FS" names a known part of the wrong indicator (C10750), while "XX" is no
    // part at all (C10740).
    const char* letters[] = {"F", "FS", "FG", "G", "S", "C"};
    const int indicator[] = {1, 2, 2, 2, 2, 1};
    for (int i = 0; i < 6; ++i)
      p.conn().exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
                    {std::int64_t{i + 1}, std::string(letters[i]), std::int64_t{indicator[i]}});
    standard("A", 0);
    measured(1);
  }
  // Replaces the single row, so it can be called again after SetUp. Concrete and formwork stay
  // measured; only the bars can be switched off.
  void measured(int bars) {
    p.conn().exec("DELETE FROM 物件概要２");
    p.conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, ?1)", {std::int64_t{bars}});
  }
  // The standard hoop types (general, joint, diamond: one letter each) and main-bar type.
  void standard(const std::string& hoops, int mainBarType) {
    // Three letters are taken one for each type, anything else repeats its first letter: "A"
    // becomes "AAA", while "ZAA" sets only the general hoop to Z. At least one letter is expected.
    const std::string h = hoops.size() == 3 ? hoops : std::string(3, hoops[0]);
    p.conn().exec("DELETE FROM 柱基準");
    p.conn().exec("INSERT INTO 柱基準 (キー, フープ一般タイプ, フープ仕口タイプ, ダイヤタイプ, 主筋タイプ) VALUES (1, ?1, ?2, ?3, ?4)",
                  {h.substr(0, 1), h.substr(1, 1), h.substr(2, 1), std::int64_t{mainBarType}});
  }
  // The findings of the column step (after the initial steps and the storey check).
  Findings run(int mode = 0, bool international = false) {
    // A new runner for each call, so no state, caption or cancel flag is carried over from an
    // earlier run in the same test.
    runner = std::make_unique<tests::CheckRunner>(p, mode);
    // The column check works on the context as these two steps leave it, so they must come first
    // and in this order.
    Syoki_Main(runner->ctx, international);
    KaiKijun_Check(runner->ctx);
    // Drops whatever the two steps before have written, so that a test compares the column step's
    // findings only.
    p.conn().exec("DELETE FROM エラーリスト");
    Hashira_Check(runner->ctx);
    return p.findings();
  }

  tests::CheckProject p;
  // Declared after p, so it is destroyed first, while the connection it was built on is still
  // open.
  std::unique_ptr<tests::CheckRunner> runner;
};

// ---- The list: a clean mark C1 first, then the case's row (SEQ 2).

struct ColumnListCase {
  // Also becomes part of the test's name, so it must be unique within its suite and made of
  // letters, digits and underscores.
  const char* name;
  bool fromClean;  // the row starts from a clean mark (C2) or from the code letters alone
  Fields changes;
  Findings findings;
  // 1 when the bars are measured, 0 when not; goes to measured().
  int bars = 1;
  // One letter for all three hoop types or three letters, as standard() takes them.
  const char* hoops = "A";
  int mainBarType = 0;
  // Passed to Syoki_Main; with it a main bar of diameter 12 is accepted, without it the same row
  // gives C10090.
  bool international = false;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ColumnListCase& c) { return os << c.name; }

class ColumnList : public Column, public testing::WithParamInterface<ColumnListCase> {};

TEST_P(ColumnList, GivesItsFindings) {
  const auto& c = GetParam();
  // These replace the rows SetUp wrote, so the defaults of a case amount to the same set-up.
  measured(c.bars);
  standard(c.hoops, c.mainBarType);
  // Gives material 1 as the one for strength A and diameter 9. It matters where the material is
  // left blank: main bar 1 with diameter 9 then counts as material 1 and equals a main bar 2
  // written out as 1 and 9 (C10720).
  p.conn().exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 9, '1')");
  // Takes SEQ 1, which leaves SEQ 2 for the case's row. Since no case expects a finding with SEQ
  // 1, each one also shows that the clean row stays without findings.
  p.add("柱リスト", cleanMark());
  // The clean base is a mark on storey 1 alone, with the upper storey blank. The other base has
  // nothing but the line letters, for rows that must not carry a section of their own.
  const Fields base = c.fromClean ? cleanMark("C2      ", " 1", "  ") : Fields{{"区分Ｃ１", "C1"}, {"区分Ｃ２", "C2"}};
  p.add("柱リスト", with(base, c.changes));
  EXPECT_EQ(run(0, c.international), c.findings);
}

// c1 and c2 stand for the two lines of the same list row, not for marks; the SEQ is 2 in both
// because the case's row is the second one.
const auto c1 = [](const char* code) { return at("C1", 2, code); };
const auto c2 = [](const char* code) { return at("C2", 2, code); };

// Cases about single fields. A short side of zero ("   0" or "0000") or with a trailing blank ("
// 45 ") gives C10060, while "1000" fills the width and passes. In bars_not_measured the main
// diameter "09" is passed over, yet the confinement fields are still checked. In joint_hoop_length
// one field gives a finding on line C2 and then one on C1, so the expected order is not that of
// the lines.
INSTANTIATE_TEST_SUITE_P(
    Fields, ColumnList,
    testing::Values(
        ColumnListCase{"clean", true, {}, {}},
        ColumnListCase{"short_side_zero", true, {{"断面短辺", "   0"}}, {c1("C10060")}},
        ColumnListCase{"short_side_zeros", true, {{"断面短辺", "0000"}}, {c1("C10060")}},
        ColumnListCase{"short_side_blank_inside", true, {{"断面短辺", " 45 "}}, {c1("C10060")}},
        ColumnListCase{"short_side_1000", true, {{"断面短辺", "1000"}}, {}},
        ColumnListCase{"diameter_9", true, {{"主筋１径", " 9"}}, {}},
        ColumnListCase{"diameter_left", true, {{"主筋１径", "9 "}}, {c1("C10090")}},
        ColumnListCase{"diameter_leading_zero", true, {{"主筋１径", "09"}}, {c1("C10090")}},
        ColumnListCase{"diameter_12", true, {{"主筋１径", "12"}}, {c1("C10090")}},
        ColumnListCase{"diameter_12_international", true, {{"主筋１径", "12"}}, {}, 1, "A", 0, true},
        ColumnListCase{"bars_not_measured", true,
                 {{"主筋１径", "09"}, {"補強１指示", "X"}, {"拘束筋材種", "3"}, {"拘束筋径", "09"}, {"拘束筋ピッチ", "  0"},
                  {"拘束筋長さ", "000 "}, {"拘束筋本数", " 0"}},
                 {c1("C20712"), c1("C20713"), c1("C20714"), c1("C20715"), c1("C20716")}, 0},
        ColumnListCase{"shape_lower_case", true, {{"形状コード", "r"}}, {c1("C10050")}},
        ColumnListCase{"hoop_type_Q", true, {{"フープ一般タイプ", "Q"}}, {}},
        ColumnListCase{"hoop_type_Z", true, {{"フープ一般タイプ", "Z"}, {"フープ一般長さ", "  900"}}, {}},
        ColumnListCase{"hoop_type_R", true, {{"フープ一般タイプ", "R"}}, {c1("C10220")}},
        ColumnListCase{"diamond_type_I", true, {{"ダイヤタイプ", "I"}}, {c1("C10280")}},
        ColumnListCase{"upper_bar_not_main", true,
                 {{"主筋１径", " 9"}, {"径違い１上材種", "2"}, {"径違い１上径", " 9"}, {"径違い１下径", "10"}, {"径違い１本数", " 4"}},
                 {c1("C10650")}},
        ColumnListCase{"upper_bar_is_main", true,
                 {{"主筋１径", " 9"}, {"径違い１上材種", "1"}, {"径違い１上径", " 9"}, {"径違い１下径", "10"}, {"径違い１本数", " 4"}},
                 {}},
        ColumnListCase{"column_kind_6", true, {{"柱種別", "6"}}, {c2("C20711")}},
        ColumnListCase{"mark_print_2", true, {{"記号印刷", "2"}}, {c2("C20590")}},
        ColumnListCase{"joint_hoop_length", true, {{"フープ仕口長さ", " 9 00"}}, {c2("C20170"), c1("C20440")}},
        ColumnListCase{"totalled_as_slab", true, {{"集計部位", "FS"}}, {c1("C10750")}},
        ColumnListCase{"totalled_as_unknown", true, {{"集計部位", "XX"}}, {c1("C10740")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Cases about fields that depend on each other. A row that refers to another mark may not have a
// section too (C10700). Storeys must rise: 3 to 3 and 3 to 2 are refused, B1 to 1 passes. A blank
// general hoop type takes the standard one, so with "ZAA" the row counts as type Z and lacks its
// length (C10260). A mark alone gives four findings, but two when the bars are not measured.
INSTANTIATE_TEST_SUITE_P(
    Rules, ColumnList,
    testing::Values(
        ColumnListCase{"reference_with_section", false,
                 {{"記号", "CR      "}, {"階１", " 1"}, {"参照記号", "C1      "}, {"参照階", " 1"}, {"断面短辺", " 600"},
                  {"主筋１径", "22"}},
                 {c1("C10700")}},
        ColumnListCase{"reference_both_lines", false,
                 {{"記号", "CR      "}, {"階１", " 1"}, {"参照記号", "C1      "}, {"参照階", " 1"}, {"主筋３径", "22"},
                  {"柱種別", "1"}, {"拘束筋径", "10"}},
                 {c2("C20520"), c1("C10700")}},
        ColumnListCase{"reference_without_storey", true, {{"参照記号", "C1      "}}, {c2("C20240"), c2("C20430")}},
        ColumnListCase{"reference_unknown_mark", false, {{"記号", "CR      "}, {"階１", " 1"}, {"参照記号", "C7      "}, {"参照階", " 1"}},
                 {c2("C20430")}},
        ColumnListCase{"mark_only", false, {{"記号", "C3      "}}, {c1("C10340"), c1("C10350"), c1("C10360"), c1("C10370")}},
        ColumnListCase{"mark_only_no_bars", false, {{"記号", "C3      "}}, {c1("C10340"), c1("C10350")}, 0},
        ColumnListCase{"blank_row", false, {}, {c1("C10610")}},
        ColumnListCase{"storeys_equal", true, {{"階１", " 3"}, {"階２", " 3"}}, {c1("C10620")}},
        ColumnListCase{"storeys_down", true, {{"階１", " 3"}, {"階２", " 2"}}, {c1("C10620")}},
        ColumnListCase{"storeys_B1_to_1", true, {{"階１", "B1"}, {"階２", " 1"}}, {}},
        ColumnListCase{"reinforcement_alone", true, {{"補強１指示", "H"}}, {c1("C10550"), c1("C10530")}},
        ColumnListCase{"standard_Z_no_length", true, {{"フープ一般タイプ", " "}}, {c1("C10260")}, 1, "ZAA"},
        ColumnListCase{"length_without_Z", true, {{"フープ一般長さ", "  900"}}, {c1("C10630")}},
        ColumnListCase{"sub_hoop_length_no_type", true, {{"Ｓサブ長さ", "  900"}}, {c2("C20450")}},
        ColumnListCase{"sub_hoop_without_H", true, {{"Ｓサブタイプ", "A"}, {"Ｓサブ径", "10"}, {"Ｓサブピッチ", "100"}}, {c2("C20580")}},
        ColumnListCase{"confinement_without_pitch", true, {{"拘束筋径", "10"}, {"拘束筋長さ", " 500"}}, {c1("C20714")}},
        ColumnListCase{"different_bars_barred", true, {{"径違い１本数", " 4"}}, {c1("C10510"), c1("C10710")}, 1, "A", 2},
        ColumnListCase{"main_bars_equal_by_default", true,
                 {{"主筋１材種", " "}, {"主筋１径", " 9"}, {"主筋２材種", "1"}, {"主筋２径", " 9"}, {"主筋２本数", " 4"}},
                 {c1("C10720")}},
        ColumnListCase{"main_bars_differ", true, {{"主筋２材種", "2"}, {"主筋２径", "22"}, {"主筋２本数", " 4"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The take-off table: marks C1 (storeys 1 to 4), C3 (1 to 2) and C5 (1, column kind 3).

Fields tLine(const Fields& more = {}) {
  // The header line of a column: it has the count and no storeys. Fields in more win over those
  // given here, or are added to them.
  return with({{"区分Ｃ９", "C9"}, {"Ｔ", "T"}, {"記号", "C1      "}, {"台数", " 2"}, {"間柱", " "}}, more);
}
// A row below the header, told apart by a blank Ｔ. It leaves out the foundation height, which
// makes it right for the second row onwards and for studs (M), but a finding when it comes first
// under an ordinary column.
Fields storeyRow(const char* from, const char* to = "  ", const Fields& more = {}) {
  return with({{"区分Ｃ９", "C9"}, {"Ｔ", " "}, {"記号", "C1      "}, {"階１", from}, {"階２", to}}, more);
}
// The first storey row of a column line carries the foundation height.
Fields firstRow(const char* from, const char* to = "  ", const Fields& more = {}) {
  // The default goes in as the base, so a 基礎高 in more replaces the "   0" instead of appearing
  // twice.
  return storeyRow(from, to, with({{"基礎高", "   0"}}, more));
}

// The rows are added in order to an empty table, so the SEQ in a finding is the row's place in
// this list, counted from 1.
struct ColumnTakeOffCase {
  const char* name;
  std::vector<Fields> rows;
  Findings findings;
};

std::ostream& operator<<(std::ostream& os, const ColumnTakeOffCase& c) { return os << c.name; }

class ColumnTakeOff : public Column, public testing::WithParamInterface<ColumnTakeOffCase> {};

TEST_P(ColumnTakeOff, GivesItsFindings) {
  p.add("柱リスト", cleanMark());
  p.add("柱リスト", cleanMark("C3      ", " 1", " 2"));
  // Only the column kind sets C5 apart; panel_zone_kind_3 needs it.
  p.add("柱リスト", with(cleanMark("C5      ", " 1", "  "), {{"柱種別", "3"}}));
  for (const auto& r : GetParam().rows) p.add("柱拾い", r);
  EXPECT_EQ(run(), GetParam().findings);
}

// Unlike c1 and c2 it takes the SEQ, because a case here has several rows and the finding may fall
// on any of them.
const auto c9 = [](int seq, const char* code) { return at("C9", seq, code); };

// A column is a T line and the storey rows under it. A T line with none under it is reported on
// itself, so of two in a row it is the first (C90410). A gap is reported on the row before it:
// after 1 and 2, a row for 4 gives C90430 on SEQ 3, the row of storey 2. Heights compare with the
// storey's 3500: a foundation of 3600, a beam of 4000 and a panel zone of 4000 are too much,
// though with 間柱 "P" the 3600 passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnTakeOff,
    testing::Values(
        ColumnTakeOffCase{"clean", {tLine(), firstRow(" 1"), storeyRow(" 2", " 4")}, {}},
        ColumnTakeOffCase{"comment_rows_left_out",
                    {tLine(), {{"区分Ｃ９", "C9"}, {"Ｔ", "*"}, {"記号", "** note"}, {"台数", "xx"}}, firstRow(" 1")}, {}},
        ColumnTakeOffCase{"first_row_a_storey_row", {firstRow(" 1"), tLine(), firstRow(" 1")}, {c9(1, "C90420")}},
        ColumnTakeOffCase{"t_line_last", {tLine(), firstRow(" 1"), tLine()}, {c9(3, "C90410")}},
        ColumnTakeOffCase{"t_line_twice", {tLine(), tLine(), firstRow(" 1")}, {c9(1, "C90410")}},
        ColumnTakeOffCase{"storey_skipped", {tLine(), firstRow(" 1"), storeyRow(" 2"), storeyRow(" 4")}, {c9(3, "C90430")}},
        ColumnTakeOffCase{"storeys_follow", {tLine(), firstRow(" 1"), storeyRow(" 2"), storeyRow(" 3")}, {}},
        ColumnTakeOffCase{"totalling_storey_last_row",
                    {storeyRow("  ", " 2", {{"集計階", " 1"}})}, {c9(1, "C90420"), c9(1, "C90580"), c9(1, "C90580")}},
        ColumnTakeOffCase{"id_on_last_row", {tLine(), firstRow(" 1", "  ", {{"ＩＤ", "  1 "}})}, {c9(2, "C90590")}},
        ColumnTakeOffCase{"id_on_t_line", {tLine({{"ＩＤ", "    1"}}), firstRow(" 1")}, {c9(1, "C90590")}},
        ColumnTakeOffCase{"t_line_storey", {tLine({{"階１", " 1"}}), firstRow(" 1")}, {c9(1, "C90040")}},
        ColumnTakeOffCase{"t_line_count_zero", {tLine({{"台数", " 0"}}), firstRow(" 1")}, {c9(1, "C90130")}},
        // The count is the header line's: one typed on a storey row is refused, not passed over.
        ColumnTakeOffCase{"count_on_storey_row", {tLine(), firstRow(" 1", "  ", {{"台数", " 4"}})}, {c9(2, "C90290")}},
        ColumnTakeOffCase{"count_on_stud_row", {tLine({{"間柱", "M"}}), storeyRow(" 1", "  ", {{"台数", " 2"}})},
                    {c9(2, "C90170")}},
        ColumnTakeOffCase{"t_line_plate_2", {tLine({{"プレート柱頭", "2"}}), firstRow(" 1")}, {c9(1, "C90470")}},
        ColumnTakeOffCase{"stud_lower_case", {tLine({{"間柱", "m"}}), storeyRow(" 1")}, {c9(1, "C90020")}},
        ColumnTakeOffCase{"mark_missing_at_3",
                    {tLine({{"記号", "C3      "}}), firstRow(" 1", " 3", {{"記号", "C3      "}})},
                    {c9(2, "C90340"), c9(2, "C90380")}},
        ColumnTakeOffCase{"storeys_down", {tLine(), firstRow(" 3", " 2")}, {c9(2, "C90360"), c9(2, "C90380")}},
        ColumnTakeOffCase{"storeys_down_stud", {tLine({{"間柱", "M"}}), storeyRow(" 3", " 2")}, {c9(2, "C90250")}},
        ColumnTakeOffCase{"foundation_height_blank", {tLine(), storeyRow(" 1"), storeyRow(" 2", "  ", {{"基礎高", " 100"}})},
                    {c9(2, "C90390"), c9(3, "C90400")}},
        ColumnTakeOffCase{"foundation_above_storey", {tLine(), firstRow(" 1", "  ", {{"基礎高", "3600"}})}, {c9(2, "C90450")}},
        ColumnTakeOffCase{"foundation_above_storey_P", {tLine({{"間柱", "P"}}), firstRow(" 1", "  ", {{"基礎高", "3600"}})}, {}},
        ColumnTakeOffCase{"beam_part_B", {tLine(), firstRow(" 1", "  ", {{"梁成部位", "B "}, {"梁成記号寸法", "G1      "}})},
                    {c9(2, "C90320")}},
        ColumnTakeOffCase{"beam_mark_missing", {tLine(), firstRow(" 1", "  ", {{"梁成部位", "FG"}, {"梁成記号寸法", "FG1     "}})},
                    {c9(2, "C90370")}},
        ColumnTakeOffCase{"beam_size_five_digits", {tLine(), firstRow(" 1", "  ", {{"梁成記号寸法", "   12000"}})}, {c9(2, "C90440")}},
        ColumnTakeOffCase{"beam_size_three_digits", {tLine(), firstRow(" 1", "  ", {{"梁成記号寸法", "     700"}})}, {}},
        ColumnTakeOffCase{"beam_deeper_than_storey",
                    {tLine(), firstRow(" 1"), storeyRow(" 2", " 3", {{"梁成部位", "  "}, {"梁成記号寸法", "    4000"}})},
                    {c9(3, "C90460")}},
        ColumnTakeOffCase{"slab_mark_missing", {tLine(), firstRow(" 1", "  ", {{"床記号", "S1      "}})}, {c9(2, "C90330")}},
        ColumnTakeOffCase{"panel_zone_kind_3", {tLine({{"記号", "C5      "}}), firstRow(" 1", "  ", {{"記号", "C5      "}})},
                    {c9(2, "C90601")}},
        ColumnTakeOffCase{"panel_zone_higher", {tLine(), firstRow(" 1", "  ", {{"パネルゾーン高さ", " 4000"}})}, {c9(2, "C90597")}},
        ColumnTakeOffCase{"division_without_mark", {tLine(), firstRow(" 1"), storeyRow(" 2", "  ", {{"記号", "        "}, {"躯体区分", " 2"}})},
                    {c9(3, "C90260"), c9(3, "C90593"), c9(3, "C90594")}}),
    [](const auto& info) { return std::string(info.param.name); });

// A storey-table row without a vertical name (here the roof row of a lower part) does not shift
// the storey heights of the storeys above it.
TEST_F(Column, StoreyHeightsAreThoseOfTheStoreysOwnRow) {
  p.conn().exec("DELETE FROM 階基準");
  p.storey("F ", "  ", {{"階高", " 1000"}, {"コンクリート垂直", "A"}});
  p.storey(" 1", "  ", {{"階高", " 3500"}, {"コンクリート垂直", "A"}});
  // Placed between storeys 1 and 2 on purpose: if heights were counted by position, storey 2 would
  // get this row's 9000.
  p.storey("  ", "R ", {{"階高", " 9000"}});
  p.storey(" 2", "  ", {{"階高", " 1000"}, {"コンクリート垂直", "A"}});
  p.add("柱リスト", cleanMark("C1      ", " 1", " 2"));
  p.add("柱拾い", tLine());
  // 2000 is above storey 2's own height of 1000 and gives C90450. With the 9000 of the roof row or
  // the 3500 of storey 1 it would pass.
  p.add("柱拾い", firstRow(" 2", "  ", {{"基礎高", "2000"}}));
  p.add("柱拾い", tLine());
  // The counterpart, 900 under 1000, which must give no finding.
  p.add("柱拾い", firstRow(" 2", "  ", {{"基礎高", " 900"}}));
  EXPECT_EQ(run(), (Findings{at("C9", 2, "C90450")}));
}

// ---- The step as a whole.

TEST(ColumnStep, IsTheBuiltInColumnCheck) {
  // Compared within the one expression, since the registry is a temporary and the pointer must not
  // outlive it.
  EXPECT_NE(builtInElementChecks().find(ElementStep::Hashira), nullptr);
}

// Findings go row by row, not line by line: SEQ 1 gives its C1 and C2 findings before SEQ 2 is
// looked at. The whole list comes before the take-off, whose SEQ starts at 1 again.
TEST_F(Column, WritesEachGroupsFindingsInRowOrder) {
  p.add("柱リスト", with(cleanMark(), {{"断面短辺", "0000"}, {"柱種別", "6"}}));
  p.add("柱リスト", {{"区分Ｃ１", "C1"}, {"区分Ｃ２", "C2"}, {"記号", "CR      "}, {"階１", " 1"}, {"参照記号", "C1      "},
                     {"参照階", " 1"}, {"断面短辺", " 600"}});
  p.add("柱リスト", cleanMark("C9      ", " 3", " 2"));
  p.add("柱拾い", tLine({{"台数", " 0"}}));
  p.add("柱拾い", storeyRow(" 1"));
  p.add("柱拾い", storeyRow(" 2", "  ", {{"躯体区分", "xx"}}));
  // A T line with no storey row after it, so it gives C90410 as the last finding.
  p.add("柱拾い", tLine());
  EXPECT_EQ(run(), (Findings{at("C1", 1, "C10060"), at("C2", 1, "C20711"), at("C1", 2, "C10700"), at("C1", 3, "C10620"),
                             at("C9", 1, "C90130"), at("C9", 2, "C90390"), at("C9", 3, "C90591"), at("C9", 3, "C90594"),
                             at("C9", 4, "C90410")}));
}

TEST_F(Column, ListsAloneInTheListModes) {
  p.add("柱リスト", with(cleanMark(), {{"柱種別", "6"}}));
  p.add("柱拾い", tLine({{"台数", " 0"}}));
  p.add("柱拾い", firstRow(" 1"));
  // Both tables hold a row with a finding, so the missing C90130 shows that modes 2 and 4 leave
  // the take-off out. Mode 1 below reports both.
  for (int mode : {2, 4}) EXPECT_EQ(run(mode), (Findings{at("C2", 1, "C20711")})) << mode;
  EXPECT_EQ(run(1), (Findings{at("C2", 1, "C20711"), at("C9", 1, "C90130")}));
}

TEST_F(Column, ACancelEndsThePassAfterTheRowInHand) {
  p.add("柱リスト", with(cleanMark(), {{"柱種別", "6"}}));
  p.add("柱リスト", with(cleanMark("C2      "), {{"柱種別", "7"}}));
  p.add("柱拾い", tLine({{"台数", " 0"}}));
  // The steps are written out because run() makes its own runner and would leave no point at which
  // to set the cancel.
  runner = std::make_unique<tests::CheckRunner>(p);
  Syoki_Main(runner->ctx, false);
  KaiKijun_Check(runner->ctx);
  p.conn().exec("DELETE FROM エラーリスト");
  // Set only after the first two steps, so the cancel falls inside the column check. The caption
  // raises the flag while row 1 is in hand: that row's finding is still written, but the second
  // mark and the take-off row leave none.
  runner->progress.cancelAt = "柱チェック";
  Hashira_Check(runner->ctx);
  EXPECT_EQ(p.findings(), (Findings{at("C2", 1, "C20711")}));
}

TEST_F(Column, ProgressRunsToHalfForTheListAndOnForTheTakeOff) {
  p.add("柱リスト", cleanMark());
  p.add("柱リスト", cleanMark("C2      "));
  p.add("柱拾い", tLine());
  p.add("柱拾い", firstRow(" 1"));
  struct Percents : tests::CheckProgress {
    // Keeps each percentage in the order reported, so the test sees the steps and not just the
    // last value.
    void setPercent(int percent) override { seen.push_back(percent); }
    std::vector<int> seen;
  } progress;
  runner = std::make_unique<tests::CheckRunner>(p);
  Syoki_Main(runner->ctx, false);
  KaiKijun_Check(runner->ctx);
  // A second context that shares the runner's state and writer but has the recording progress, so
  // percentages from the two steps before do not get into seen.
  CheckContext ctx{p.conn(), progress, runner->state, runner->writer, 0};
  Hashira_Check(ctx);
  // Each table has half the scale, divided by its rows: two list rows give 25 and 50, two take-off
  // rows 50 + 25 = 75 and 100.
  EXPECT_EQ(progress.seen, (std::vector<int>{25, 50, 75, 100}));
}

}  // namespace
}  // namespace estimator::checks
