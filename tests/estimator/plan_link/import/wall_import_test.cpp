/*
 * Builds plan wall lines in memory, converts them with Conv_CSV_W9 and compares the fixed-width
 * texts of the resulting rows. A test fills run.walls in file order, each opening after the wall
 * it belongs to, then calls convert(), which returns the rows and keeps the error text in the
 * fixture. Basement records and member lists must be in run before that call. The last test
 * converts nothing and inserts a hand-made row through Ins_W9.
 */
#include "estimator/plan_link/import/wall_import.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::import {
namespace {

// Zero-based positions in a W9Row, unlike the field numbers passed to wallLine(), which count from
// 1.
enum : std::size_t { wKigou = 2, wKai1 = 3, wTori = 5, wTategu = 6, wUp = 7, wDown = 8, wLeft = 9, wRight = 10, wFugou = 11,
                     wSpan = 15, wKaidaka = 17, wUpBui = 18, wUpSun = 19, wDownBui = 22, wDownSun = 23, wChika = 28,
                     wSumKai = 51, wId = 52, wKutaiUp = 60, wKutai = 63, wSlabUp = 64, wSlabDown = 65 };

// Field k lands in r[k - 1], so {26, "2800"} fills r[25]. The kind goes in first, so a field 2 in
// the list would replace it.
TextRecord wallLine(const char* kind, std::initializer_list<std::pair<int, const char*>> fields) {
  TextRecord r(kWallFields);
  r[1] = kind;
  for (const auto& [k, v] : fields) r[static_cast<std::size_t>(k - 1)] = v;
  return r;
}
// A default goes in wherever the slot is still empty, so passing "" for fields 1, 4, 5, 11, 12 or
// 13 gives the default and not a blank.
TextRecord wall(std::initializer_list<std::pair<int, const char*>> more = {}) {
  TextRecord r = wallLine("0", more);
  if (r[0].empty()) r[0] = "12";
  if (r[3].empty()) r[3] = "W1";
  if (r[4].empty()) r[4] = "1";
  if (r[10].empty()) r[10] = "X1";
  if (r[11].empty()) r[11] = "Y1";
  if (r[12].empty()) r[12] = "6000";
  return r;
}
TextRecord opening(std::initializer_list<std::pair<int, const char*>> fields) { return wallLine("9", fields); }

class WallConversion : public testing::Test {
 protected:
  // The error is copied on each call, so a test must convert before it reads error.
  std::vector<W9Row> convert(bool thickening = false) {
    const auto out = Conv_CSV_W9(run, thickening);
    error = out.error;
    return out.rows;
  }
  ImportRun run;
  std::string error;
};

TEST_F(WallConversion, AWallAndItsOpeningsInFileOrder) {
  run.walls = {wall({{29, "A"}, {18, "FG"}, {31, "F"}, {26, "2800"}}), opening({{56, "開口"}, {57, "900"}, {58, "2000"}, {59, "14"}}),
               opening({{56, "AW1"}, {57, "1800"}, {58, "1200"}, {59, "2"}, {60, "2"}})};
  const auto r = convert();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0][wKigou], "W1      ");
  EXPECT_EQ(r[0][wKai1], " 1");
  EXPECT_EQ(r[0][wTori], "X1 Y1");
  EXPECT_EQ(r[0][wSpan], "  6000");
  EXPECT_EQ(r[0][wUp], "G");
  EXPECT_EQ(r[0][wLeft], "C");
  EXPECT_EQ(r[0][wId], "   12");
  // an opening without a fitting measures itself and reaches the sides it touches
  EXPECT_EQ(r[1][wKigou], "        ");
  EXPECT_EQ(r[1][wFugou], "-");
  EXPECT_EQ(r[1][wSpan], "   900");
  EXPECT_EQ(r[1][wKaidaka], " 2000");
  // Field 59 is "14" here and fills left and right but not the top, while "2" on the next opening
  // fills the top. It is therefore no sum of bits, since 14 would contain 2.
  EXPECT_EQ(r[1][wLeft], "C");
  EXPECT_EQ(r[1][wRight], "X");
  EXPECT_EQ(r[1][wUp], " ");
  // a fitting carries its mark and no sizes
  EXPECT_EQ(r[2][wTategu], "AW1     ");
  EXPECT_EQ(r[2][wFugou], " ");
  EXPECT_EQ(r[2][wSpan], "      ");
  EXPECT_EQ(r[2][wUp], "G");
}

TEST_F(WallConversion, AWallMeetingNothingStandsOnASlab) {
  // Rows 0 and 1 are the first wall and its opening, rows 2 and 3 the second. The openings name no
  // neighbour of their own, so what they show at top or bottom depends on the wall before them.
  run.walls = {wall(), opening({{56, "開口"}, {59, "8"}}), wall({{29, "A"}, {18, "W"}}), opening({{56, "開口"}, {59, "2"}})};
  const auto r = convert();
  EXPECT_EQ(r[0][wDown], "S");
  EXPECT_EQ(r[0][wSlabDown], "1");  // bars to the slab by default
  EXPECT_EQ(r[1][wDown], "X");      // the remembered bottom stays blank
  EXPECT_EQ(r[3][wUp], "S");        // under a wall
}

struct WallHeightCase {
  const char* name;
  const char* f26;
  const char* f14;
  const char* expected;
};
class WallHeight : public WallConversion, public testing::WithParamInterface<WallHeightCase> {};

// Field 26 wins over field 14 whenever it holds text: "0" still counts as given, so 3000 is not
// used and the height comes out blank. 2750.5 rounds up to 2751.
TEST_P(WallHeight, GivenBeforeStorey) {
  run.walls = {wall({{26, GetParam().f26}, {14, GetParam().f14}})};
  EXPECT_EQ(convert()[0][wKaidaka], GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, WallHeight,
                         testing::Values(WallHeightCase{"Given", "2750.5", "3000", " 2751"}, WallHeightCase{"Storey", "", "3000", " 3000"},
                                         WallHeightCase{"Zero", "0", "3000", "     "}, WallHeightCase{"None", "", "", "     "}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(WallConversion, AHeightThatIsNoNumberStopsWithTheRowsBefore) {
  run.walls = {wall(), wall({{4, "W2"}, {26, "abc"}}), wall()};
  // The first wall's row survives and the third wall, though valid, is not converted.
  EXPECT_EQ(convert().size(), 1u);
  // A search from position 0 can match only at the start, so this pins the prefix and not a 13
  // further on.
  EXPECT_EQ(error.rfind("13: ", 0), 0u);
  EXPECT_NE(error.find("W2"), std::string::npos);
}

TEST_F(WallConversion, MemberBelowOnlyOnBasementWalls) {
  // Both walls name members below, but only BW1 has a basement record, for floor " 1", the padded
  // form of wall()'s default storey. W1 must therefore stay blank in spite of its fields 33 and
  // 34.
  run.walls = {wall({{33, "FG"}, {34, "FG1"}, {18, "G"}}), wall({{4, "BW1"}, {20, "FG"}, {21, "FG2"}, {18, "G"}})};
  plan_export::Danmen_Rec bw;
  bw.Kind = "BW";
  bw.Mark = "BW1";
  bw.Floor = " 1";
  run.basementWalls = {bw};
  const auto r = convert();
  EXPECT_EQ(r[0][wChika], " ");
  EXPECT_EQ(r[0][wDownBui], "  ");
  EXPECT_EQ(r[0][wDownSun], "        ");
  EXPECT_EQ(r[1][wChika], "B");
  EXPECT_EQ(r[1][wDownBui], "FG");  // from the member met below
  EXPECT_EQ(r[1][wDownSun], "FG2     ");
}

// The join below: given in fields 99/100, else the member met below when it is a beam or slab,
// its mark blank or not.
TEST_F(WallConversion, JoinBelowGivenOrTheBeamOrSlabMetBelow) {
  constexpr std::size_t wDownJoinBui = 53, wDownJoinMark = 54;
  // The first wall carries both sources, so B3 shows that the given join wins over G1. The last
  // one meets a wall below, which yields no join.
  run.walls = {wall({{99, "B"}, {100, "B3"}, {20, "G"}, {21, "G1"}}), wall({{20, "G"}, {21, "G1"}}), wall({{20, "S"}}),
               wall({{20, "W"}, {21, "W1"}})};
  const auto r = convert();
  const std::vector<std::pair<const char*, const char*>> want = {
      {"B ", "B3      "}, {"G ", "G1      "}, {"S ", "        "}, {"  ", "        "}};
  ASSERT_EQ(r.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r[i][wDownJoinBui], want[i].first) << "wall " << i + 1;
    EXPECT_EQ(r[i][wDownJoinMark], want[i].second) << "wall " << i + 1;
  }
}

TEST_F(WallConversion, MemberAboveWhenConnectedAtTheTop) {
  // Field 29 decides whether the top is connected: the third wall names G1 in fields 27 and 28 but
  // leaves 29 empty, so nothing is written. FG is shortened to G while its mark stays whole.
  run.walls = {wall({{27, "FG"}, {28, "FG1"}, {29, "FG"}}), wall({{27, "A"}, {15, "W"}, {16, "W9"}, {29, "G"}}),
               wall({{27, "G"}, {28, "G1"}})};
  const auto r = convert();
  EXPECT_EQ(r[0][wUpBui], "G");
  EXPECT_EQ(r[0][wUpSun], "FG1     ");
  EXPECT_EQ(r[1][wUpBui], " ");  // a wall above
  EXPECT_EQ(r[2][wUpBui], " ");  // nothing met at the top
  EXPECT_EQ(r[2][wUpSun], "        ");
}

TEST_F(WallConversion, SummaryStoreyAndDivisions) {
  // Field 95 of the first wall holds this member's key, "7", and the member's "3" comes out as "
  // 3" in the row. The second wall has no field 95 and stays blank there.
  run.members.lists[MemberIndex::G] = {{"7", "G", "G1", " 2", "", "3", {}}};
  run.walls = {wall({{88, "1"}, {94, "1"}, {18, "G"}, {95, "7"}}), wall({{88, "R"}, {94, "2"}, {105, "1"}})};
  const auto r = convert();
  // Field 88 repeats the wall's own storey, 1, and comes out blank; the R of the second wall is
  // kept.
  EXPECT_EQ(r[0][wSumKai], "  ");
  EXPECT_EQ(r[0][wKutai], "  ");
  EXPECT_EQ(r[0][wKutaiUp], " 3");
  EXPECT_EQ(r[1][wSumKai], "R ");
  EXPECT_EQ(r[1][wKutai], " 2");
  EXPECT_EQ(r[1][wKutaiUp], "  ");
}

TEST_F(WallConversion, BuildOutGoesToTheWallBuilderBehindOneTitle) {
  std::vector<std::string> places;
  // The stub books no rows, so what is found in run.za afterwards comes from the conversion
  // itself.
  thickeningBuilders().wall = [&](ImportRun&, const WallThickening& t) { places.push_back(t.place + "|" + t.id); };
  run.walls = {wall({{67, "50"}, {8, "X1"}, {9, "Y1"}, {10, "Y2"}}), wall({{71, "0"}}), wall({{71, "30"}})};
  convert(true);
  // The builder outlives this test and captures the local places by reference, so it has to be
  // taken out before the test returns.
  thickeningBuilders().wall = nullptr;
  ASSERT_EQ(run.za.size(), 1u);
  EXPECT_EQ(run.za.rows()[0][kZaBasho], zaTitle(2));
  // The second wall's build-out of "0" makes no call. The first wall's place comes from fields 8
  // to 10, the third's from 11 and 12.
  EXPECT_EQ(places, (std::vector<std::string>{"X1 Y1-Y2|   12", "X1 Y1|   12"}));
}

TEST(InsW9, AfterTheKeptRowsCutToTheColumnWidths) {
  tests::ExportProject p;
  p.row("壁拾い", {{"キー", "120"}, {"記号", "OLD"}});
  W9Row row(kW9FieldCount, "");
  // This is 14 bytes long; the column keeps 12, which drops the final "bc".
  row[wTori] = "X10 Y10-Y11abc";
  row[wKigou] = "W1";
  EXPECT_EQ(Ins_W9(p.conn(), {row}), 1);
  const auto r = p.conn().query("SELECT キー, 通り名, 行色属性 FROM 壁拾い ORDER BY キー DESC");
  // The kept row has key 120, so the new one gets 121 and comes first in the descending order.
  EXPECT_EQ(platform::db::asInt(r[0][0]), 121);
  EXPECT_EQ(platform::db::asText(r[0][1]), "X10 Y10-Y11a");
  EXPECT_TRUE(platform::db::isNull(r[0][2]));
}

}  // namespace
}  // namespace estimator::plan_link::import
