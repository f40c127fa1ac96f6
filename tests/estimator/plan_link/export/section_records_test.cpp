/*
 * Checks how rows of the member list tables become section records. The fixture gives a project
 * seven storey rows; a test then adds list rows, runs a List_Read function over the project's
 * connection and compares the records in order. Walls also take a scripted prompt, and the
 * messages it was shown count as part of the result. Storeys are compared as two-character text
 * such as ' 3', and marks by their leading characters.
 */
#include "estimator/plan_link/export/section_records.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::plan_link::plan_export {
namespace {

// Storeys F, 1 to 5 and the roof.
class Lists : public testing::Test {
 protected:
  void SetUp() override {
    p.storey(1, "F ", "  ", " 1500");
    for (int i = 1; i <= 5; ++i) p.storey(i + 1, " " + std::to_string(i), "  ", " 3500");
    p.storey(7, "  ", "R ", "     ");
  }
  FloorLists floors() { return Kai_Read(shell::lookups::readStoreys(p.conn(), {shell::lookups::StoreyOrder::Key, true})); }
  std::vector<std::string> floorsOf(const Records& r) {
    std::vector<std::string> out;
    for (const auto& d : r) out.push_back(d.Floor);
    return out;
  }
  tests::ExportProject p;
  tests::ScriptedPrompt prompt;
};

struct RangeCase {
  const char* name;
  const char* from;
  const char* to;
  std::vector<std::string> floors;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class FloorRange : public Lists, public testing::WithParamInterface<RangeCase> {};

TEST_P(FloorRange, Walls) {
  p.row("壁リスト", {{"記号", "W1"}, {"階１", GetParam().from}, {"階２", GetParam().to}, {"厚", " 150"}});
  EXPECT_EQ(floorsOf(List_Read_Kabe(p.conn(), floors(), prompt)), GetParam().floors);
}

// A blank end storey means the start storey alone, and a reversed range gives nothing. B2 is not
// among the storeys: alone it gives nothing, but as a start it lets the range begin at the storeys
// that do exist, 1 and 2, without F. An end of 10, above the top storey 5, leaves a wall with no
// records.
INSTANTIATE_TEST_SUITE_P(Rows, FloorRange,
                         testing::Values(RangeCase{"One", " 3", "  ", {" 3"}}, RangeCase{"Three", " 3", " 5", {" 3", " 4", " 5"}},
                                         RangeCase{"Reversed", " 5", " 3", {}}, RangeCase{"SameTwice", " 3", " 3", {" 3"}},
                                         RangeCase{"PastTopNoPenthouse", " 3", "10", {}},
                                         RangeCase{"MissingBasement", "B2", "  ", {}}, RangeCase{"FromMissingBasement", "B2", " 2", {" 1", " 2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a wall, a beam whose range ends at the missing storey 10 keeps the storeys that exist.
TEST_F(Lists, HorizontalRangePastTopStopsBelowRoof) {
  p.row("梁リスト", {{"部位", "G "}, {"記号", "G1"}, {"階１", " 3"}, {"階２", "10"}, {"梁巾", " 300"}, {"梁成", " 600"}});
  EXPECT_EQ(floorsOf(List_Read_Hari(p.conn(), floors())), (std::vector<std::string>{" 3", " 4", " 5"}));
}

TEST_F(Lists, OverlappingRowsFirstWins) {
  p.row("壁リスト", {{"記号", "W1"}, {"階１", " 1"}, {"階２", " 3"}, {"厚", " 150"}});
  p.row("壁リスト", {{"記号", "W1"}, {"階１", " 2"}, {"階２", " 4"}, {"厚", " 200"}});
  const auto w = List_Read_Kabe(p.conn(), floors(), prompt);
  ASSERT_EQ(w.size(), 4u);
  // Index 2 is storey 3, which both rows cover, and the first row's 150 stays. Storey 4 is all
  // that is left for the second row, and an overlap inside one list shows no message.
  EXPECT_EQ(w[2].Value[0], "150");
  EXPECT_EQ(w[3].Floor, " 4");
  EXPECT_EQ(w[3].Value[0], "200");
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Lists, BasementWallOnAWallsFloorToldOnce) {
  p.row("壁リスト", {{"記号", "W1"}, {"階１", " 1"}, {"階２", " 2"}, {"厚", " 150"}});
  p.row("地下壁リスト", {{"記号", "W1"}, {"階１", " 1"}, {"階２", " 2"}, {"厚", " 300"}});
  // Both storeys clash, yet one message is shown, and the basement row adds nothing to the two
  // wall records.
  EXPECT_EQ(List_Read_Kabe(p.conn(), floors(), prompt).size(), 2u);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, kWallClashText);
}

// The first height is the total: 800 less the second tier's 300 leaves 500 for the first tier, and
// Value[0] holds the number of tiers. Without a second tier the full 800 stays. F3 names a second
// short side but no long side or height, and the three rows give two records.
TEST_F(Lists, FootingSecondTier) {
  p.row("基礎リスト", {{"記号", "F1"}, {"階１", "F "}, {"形状コード", " "}, {"断面短辺１", " 2000"}, {"断面長辺１", " 2000"},
                       {"断面高さ１", " 800"}, {"断面短辺２", " 1000"}, {"断面長辺２", " 1000"}, {"断面高さ２", " 300"}});
  p.row("基礎リスト", {{"記号", "F2"}, {"階１", "F "}, {"形状コード", " "}, {"断面短辺１", " 2000"}, {"断面長辺１", " 2000"},
                       {"断面高さ１", " 800"}});
  p.row("基礎リスト", {{"記号", "F3"}, {"階１", "F "}, {"形状コード", " "}, {"断面短辺１", " 2000"}, {"断面長辺１", " 2000"},
                       {"断面高さ１", " 800"}, {"断面短辺２", " 1000"}});
  const auto f = List_Read_Kiso(p.conn(), floors());
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Value, (std::array<std::string, 7>{"2", "2000", "2000", "500", "1000", "1000", "300"}));
  EXPECT_EQ(f[1].Value[0], "1");
  EXPECT_EQ(f[1].Value[3], "800");
}

TEST_F(Lists, ContinuousFootingThirdHeight) {
  p.row("基礎リスト", {{"記号", "N1"}, {"階１", "F "}, {"形状コード", "I"}, {"断面短辺１", " 600"}, {"断面短辺２", " 400"},
                       {"断面高さ１", "1500"}, {"断面高さ２", " 500"}});
  p.row("基礎リスト", {{"記号", "N2"}, {"階１", "F "}, {"形状コード", "I"}, {"断面短辺１", " 600"}, {"断面短辺２", " 400"},
                       {"断面高さ１", "1500"}, {"断面高さ２", " 500"}, {"断面高さ３", " 900"}});
  const auto n = List_Read_Renzoku(p.conn(), floors());
  ASSERT_EQ(n.size(), 1u);
  // 1500 less the second height of 500 leaves 1000. N2 states a third height of 900, which does
  // not match that rest, and the two rows give one record.
  EXPECT_EQ(n[0].Value[6], "1000");
}

TEST_F(Lists, ColumnReferenceCopiesSizesNotBars) {
  p.row("柱リスト", {{"記号", "C1"}, {"階１", " 2"}, {"断面短辺", " 600"}, {"断面長辺", " 700"}, {"主筋１径", "25"}});
  p.row("柱リスト", {{"記号", "C2"}, {"階１", " 3"}, {"階２", " 4"}, {"参照記号", "C1"}, {"参照階", " 2"}});
  const auto c = List_Read_Hashira(p.conn(), floors());
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].Bar[0], "25");
  // C2 covers storeys 3 and 4, so it gives two records, both with the sizes of C1 on storey 2; the
  // bar diameter 25 stays with C1.
  for (int i : {1, 2}) {
    EXPECT_EQ(c[static_cast<std::size_t>(i)].Mark.substr(0, 2), "C2");
    EXPECT_EQ(c[static_cast<std::size_t>(i)].Value[1], "600");
    EXPECT_EQ(c[static_cast<std::size_t>(i)].Value[2], "700");
    EXPECT_EQ(c[static_cast<std::size_t>(i)].Bar[0], "");
  }
  EXPECT_EQ(c[2].Floor, " 4");
}

// A slab listed on storey 1, the first above F, is recorded under F. S3, listed on F itself, adds
// no third record.
TEST_F(Lists, SlabJustAboveFoundationFoldsToF) {
  p.row("床一般リスト", {{"部位", " "}, {"記号", "S1"}, {"階１", " 1"}, {"厚", " 150"}});
  p.row("床汎用リスト", {{"部位", " "}, {"記号", "S2"}, {"階１", " 1"}, {"厚", " 180"}});
  p.row("床汎用リスト", {{"部位", " "}, {"記号", "S3"}, {"階１", "F "}, {"厚", " 180"}});
  const auto s = List_Read_Yuka(p.conn(), floors());
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].Floor, "F ");
  EXPECT_EQ(s[1].Floor, "F ");
  EXPECT_EQ(s[1].Mark.substr(0, 2), "S2");
}

// A mark of digits alone and a fitting with shape 13 give no record, which leaves AW2. Fittings
// have no storey, so Floor is '0'.
TEST_F(Lists, FittingsAndParapetDefaults) {
  p.row("建具開口リスト", {{"記号", "12"}, {"寸法Ｗ", "  1800"}, {"寸法Ｈ", "   900"}});
  p.row("建具開口リスト", {{"記号", "AW1"}, {"寸法Ｗ", "  1800"}, {"寸法Ｈ", "   900"}, {"建具形状", "13"}});
  p.row("建具開口リスト", {{"記号", "AW2"}, {"寸法Ｗ", "  1800"}, {"寸法Ｈ", "   900"}});
  const auto x = List_Read_Tategu(p.conn());
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(x[0].Mark.substr(0, 3), "AW2");
  EXPECT_EQ(x[0].Floor, "0");
  p.row("パラペットリスト", {{"記号", "P1"}, {"階１", " 5"}});
  const auto z = List_Read_Parapet(p.conn(), floors());
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].Value[1], "1");
  EXPECT_EQ(z[0].Value[2], "1");
}

TEST(NumberText, LeadingNumberWithoutTrailingZeros) {
  EXPECT_EQ(numberText(" 600"), "600");
  EXPECT_EQ(numberText("12.50"), "12.5");
  EXPECT_EQ(numberText("abc"), "0");
  EXPECT_EQ(numberText("30x"), "30");
}

}  // namespace
}  // namespace estimator::plan_link::plan_export
