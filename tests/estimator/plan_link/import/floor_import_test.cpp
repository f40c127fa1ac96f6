/*
 * Turns hand-built floor and footing-slab lines into take-off rows with Conv_CSV_S7, Conv_CSV_S8
 * and Conv_CSV_S9, then checks the insert and the whole import step. Openings and footings carry
 * no mark and belong to the slab line before them, so the order of the lines in a test matters.
 * Besides its result, Conv_CSV_S7 leaves build-up rows in the run's za, and the placed-slab tests
 * read those instead of the returned rows.
 */
#include "estimator/plan_link/import/floor_import.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::plan_link::import {
namespace {

// sEdge is the first of twelve cells: edge e has its three at sEdge + 3 * e.
enum : std::size_t { sBui = 2, sKigou = 3, sKai1 = 4, sFugo = 7, sEdge = 11, sKisoX = 28, sKisoY = 29, sId = 35, sNeighbour = 36 };
enum : std::size_t { s8Fugo = 6, s8Kiso1X = 16, s8Kiso1Y = 17, s8Kiso2X = 19, s8Kiso2Y = 20 };

// A line of the floor or footing-slab file as its reader leaves it, by the field numbers of the
// footing-slab file (the same as the floor file's up to 60).
TextRecord line(const char* kind, const char* mark, const char* floor, std::initializer_list<std::pair<int, std::string>> more = {}) {
  TextRecord r(86);
  // Field numbers above 60 sit one place lower: 60 is index 59 and 62 is index 60. Number 61 would
  // overwrite field 60, so it must not be used. With 86 cells the highest number is 87.
  const auto at = [&](int c) -> std::string& { return r[static_cast<std::size_t>(c <= 60 ? c - 1 : c - 2)]; };
  at(2) = kind;
  at(3) = "S";
  at(4) = mark;
  at(6) = floor;
  at(15) = "6000";
  at(16) = "3000";
  // Applied last, so a caller can replace the defaults, the 6000 by 3000 size included.
  for (const auto& [c, v] : more) at(c) = v;
  return r;
}
TextRecord footingSlab(const char* mark, std::initializer_list<std::pair<int, std::string>> more = {}) {
  TextRecord r = line("0", mark, "F", more);
  r[2] = "FS";
  return r;
}
// The X size belongs in field 59 and the Y size in field 58, the reverse of the argument order.
TextRecord footing(const char* x, const char* y) { return line("1", "", "", {{59, x}, {58, y}}); }

class FloorConversion : public testing::Test {
 protected:
  void SetUp() override { run.kaiInfo = {{1, "F ", "F", "1500"}, {2, " 1", " 2", "3500"}, {3, " 2", "R ", "3600"}}; }
  FloorResult<S7Row> convert() { return Conv_CSV_S7(run, floors, flags); }
  ImportRun run;
  FloorTypes floors;
  H22Flags flags;
};

TEST_F(FloorConversion, FootingSlabsFirstWithTheirFootings) {
  run.yuka = {line("0", "S1", "F"), line("0", "S2", "2"), line("9", "", "2", {{51, "600"}, {52, "400"}})};
  // FS1 takes the first footing on its own row and the second on a row after it; FS2 adds one row,
  // as its footing has no size. With S1, S2 and the opening that makes six.
  run.syoban = {footingSlab("FS1"), footing("1500", "0.4"), footing("1800", "1800"), footingSlab("FS2"), footing("0", "900")};
  const auto s7 = convert();
  ASSERT_TRUE(s7.error.empty()) << s7.error;
  ASSERT_EQ(s7.rows.size(), 6u);
  const std::vector<std::string> bui = {"T", " ", "T", " ", " ", " "}, kai = {"F ", "  ", "F ", " 1", " 2", "  "};
  for (std::size_t i = 0; i < bui.size(); ++i) {
    EXPECT_EQ(s7.rows[i][sBui], bui[i]) << i;
    EXPECT_EQ(s7.rows[i][sKai1], kai[i]) << i;  // a slab on F is booked on the storey above
  }
  EXPECT_EQ(s7.rows[0][sKisoX], "1500");
  EXPECT_EQ(s7.rows[0][sKisoY], "   1");  // below 0.5
  EXPECT_EQ(s7.rows[1][sKisoX], "1800");  // a further footing: a row of its own
  EXPECT_EQ(s7.rows[1][sKigou], "        ");
  EXPECT_EQ(s7.rows[2][sKisoX], "");      // a footing of size 0 changes nothing
  EXPECT_EQ(s7.rows[5][sFugo], "-");
}

TEST_F(FloorConversion, GivenEdgeSettingsTakePrecedence) {
  // With field 38 at 1, the edges have three fields each from 39, 42, 45 and 48: setting, kind,
  // and mark or length. Settings 0 to 5 come out as blank, 1, X, 2, 3 and 4. Kind 1 becomes FG and
  // kind 3 becomes G.
  run.yuka = {line("0", "S1", "2", {{38, "1"}, {39, "0"}, {40, ""}, {41, "200"}, {42, "1"}, {45, "2"}, {48, "3"}, {49, "3"}, {50, "G1"}}),
              line("0", "S2", "2", {{38, "1"}, {39, "4"}, {42, "5"}, {43, "1"}, {44, "F1"}})};
  const auto s7 = convert();
  const auto edges = [&](std::size_t r) {
    std::string s;
    for (std::size_t e = 0; e < 4; ++e) s += s7.rows[r][sEdge + 3 * e] + "|" + s7.rows[r][sEdge + 3 * e + 1] + "|" + s7.rows[r][sEdge + 3 * e + 2] + ";";
    return s;
  };
  EXPECT_EQ(edges(0), " |  |     200;1|  |        ;X|  |        ;2|G |G1      ;");
  EXPECT_EQ(edges(1), "3|  |        ;4|FG|F1      ; |  |        ; |  |        ;");
}

TEST_F(FloorConversion, EdgesByNeighbourAndBeam) {
  // Fields 17 and 18 are the kind and mark of the first edge's beam. From 25 on, each edge has a
  // pair, the neighbour and its level difference: S1 with none, S1 with 50, 定着, and nothing.
  run.yuka = {line("0", "S1", "2", {{17, "G"}, {18, "G1"}, {25, "S1"}, {27, "S1"}, {28, "50"}, {29, "定着"}, {31, ""}})};
  const auto s7 = convert();
  const auto& r = s7.rows[0];
  EXPECT_EQ(r[sEdge] + r[sEdge + 1] + r[sEdge + 2], " G G1");            // runs on over its beam, the mark as written
  EXPECT_EQ(r[sEdge + 3] + r[sEdge + 4] + r[sEdge + 5], "1          ");   // another level
  EXPECT_EQ(r[sEdge + 6], "X");                                          // anchored, but on nothing
  EXPECT_EQ(r[sEdge + 9], "X");
  run.yuka = {line("0", "S1", "2", {{25, "S1"}})};
  const auto c = convert().rows[0];  // a copy: the result is a temporary
  EXPECT_EQ(c[sEdge] + c[sEdge + 1] + c[sEdge + 2], "          1");  // runs on without a beam
}

TEST(FloorDataTakeoff, FootingsInPairsOnTheSlabAndItsOpening) {
  ImportRun run;
  // The opening's row takes the footings that no longer fit on the slab's. The first two fill the
  // slab row, the one without an X size is skipped, and 12000 by 1500 becomes the first pair of
  // the opening row.
  run.syoban = {footingSlab("FS1"), line("9", "", "F", {{51, "600"}, {52, "400"}}), footing("1500", "1200"), footing("1800", "1800"),
                footing("0", "500"), footing("12000", "1500")};
  const auto s8 = Conv_CSV_S8(run);
  ASSERT_TRUE(s8.error.empty()) << s8.error;
  ASSERT_EQ(s8.rows.size(), 2u);
  EXPECT_EQ(s8.rows[0][s8Kiso1X] + s8.rows[0][s8Kiso1Y] + s8.rows[0][s8Kiso2X] + s8.rows[0][s8Kiso2Y], "1500120018001800");
  EXPECT_EQ(s8.rows[1][s8Fugo], "-");
  EXPECT_EQ(s8.rows[1][s8Kiso1X], "    ");  // 12000 does not fit, yet counts
  EXPECT_EQ(s8.rows[1][s8Kiso1Y], "1500");
  EXPECT_EQ(s8.rows[1][s8Kiso2X], "");
  run.syoban = {footing("1500", "1200")};
  EXPECT_EQ(Conv_CSV_S8(run).error.substr(0, 4), "13: ");  // a footing before any footing slab
}

TEST(FloorDataTakeoff, SlabsOnFBookedAbove) {
  ImportRun run;
  run.kaiInfo = {{1, "F ", "F", "1500"}, {2, " 1", " 2", "3500"}};
  // Storey F moves to " 1", the next entry of kaiInfo, while R stays although kaiInfo has no entry
  // starting at R. Field 65 is padded to two characters.
  run.yuka = {line("0", "S1", "F", {{65, "F"}}), line("0", "S1", "R", {{65, "5"}})};
  const auto s9 = Conv_CSV_S9(run);
  ASSERT_EQ(s9.rows.size(), 2u);
  EXPECT_EQ(s9.rows[0][3], " 1");
  EXPECT_EQ(s9.rows[1][3], "R ");
  EXPECT_EQ(s9.rows[1][28], " 5");
}

TEST(InsS7, NoIdOnARowWithoutAMark) {
  tests::ExportProject p;
  S7Row opening, slab;
  // A mark of blanks identifies a row that is not a slab's own; its id 12 is stored as five
  // blanks.
  opening[sKigou] = "        ";
  opening[sId] = "   12";
  slab[sKigou] = "S1      ";
  slab[sId] = "   13";
  Ins_S7(p.conn(), {opening, slab});
  const auto r = p.conn().query("SELECT ＩＤ FROM 床１本拾い ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(platform::db::asText(r[0][0]), "     ");
  EXPECT_EQ(platform::db::asText(r[1][0]), "   13");
}

TEST(FloorStep, TheBeamsBuildUpRowsFollowWhenChosen) {
  tests::ExportProject p;
  tests::ScriptedPrompt prompt;
  for (const bool chosen : {false, true}) {
    ImportRun run;
    run.options.judgeSlabLevel = chosen;
    // OWN stands for a row already in za. The choice decides whether a title and BUILDUP follow
    // it; the set-aside rows are emptied either way.
    run.za.addRow()[kZaKigou] = "OWN";
    run.floorBuildUp.addRow()[kZaKigou] = "BUILDUP";
    importFloors(p.conn(), run, true, prompt);
    // chosen: behind the floors' rows a title row of kind 4, then the set-aside row
    ASSERT_EQ(run.za.size(), chosen ? 3u : 1u);
    if (chosen) {
      EXPECT_EQ(run.za.rows()[2][kZaKigou], "BUILDUP");
    }
    EXPECT_EQ(run.floorBuildUp.size(), 0u);
  }
}

// A placed slab S2 on floor 2 (level field 34), its edges on beams of the member index.
class PlacedSlabRows : public testing::Test {
 protected:
  void SetUp() override {
    p.threeStoreys();
    p.row("床一般リスト", {{"部位", " "}, {"記号", "S2"}, {"階１", " 1"}, {"床種別", "7"}});
    run.kaiInfo = Kai_InfoSet(shell::lookups::readStoreys(p.conn()));
    // The slab is 150 thick, so its underside lies 150 below its level. The expected concrete
    // heights start from there.
    run.slabs = {{"S", "S2", " 2", {"150"}, {}, ""}};
  }
  // A beam of the index at an edge (0 X1 … 3 Y2): its levels, width; "1" neighbour setting.
  void beam(int edge, const char* id, const char* level1, const char* level2, const char* width, const char* setting = "") {
    // A beam is entered three times, as member, as section and in the slab line's cells, and the
    // id and mark must agree. Calls add up over a test and have to come before convert().
    const std::string mark = std::string("G") + id;
    run.members.lists[MemberIndex::G].push_back({id, "G", mark, "2", "", "", {"", "", "", level1, level2, "0"}});
    run.beams.push_back({"G", mark, " 2", {width, "700"}, {}, ""});
    cells.push_back({17 + 2 * edge, "G"});
    cells.push_back({18 + 2 * edge, mark});
    cells.push_back({67 + edge, id});
    cells.push_back({76 + edge, setting});
  }
  std::vector<ZaRow> convert(const char* level) {
    TextRecord r = line("0", "S2", "2", {{34, level}, {64, "1"}});
    // Same numbering as in line(), whose helper cannot be reached from here.
    for (const auto& [c, v] : cells) r[static_cast<std::size_t>(c <= 60 ? c - 1 : c - 2)] = v;
    run.yuka = {r};
    const auto s7 = Conv_CSV_S7(run, FloorTypes::load(p.conn(), run.kaiInfo), {});
    EXPECT_TRUE(s7.error.empty()) << s7.error;
    // za is not cleared here, so a test that converts twice has to clear it first.
    return run.za.rows();
  }
  tests::ExportProject p;
  ImportRun run;
  std::vector<std::pair<int, std::string>> cells;
};

TEST_F(PlacedSlabRows, SideHeightBelowTheBeamTop) {
  beam(1, "7", "0", "0", "300");
  const struct {
    const char *level, *h;
  } cases[] = {{"0", " 150"}, {"50", " 100"}, {"200", ""}};
  for (const auto& c : cases) {
    run.za.clear();
    const auto za = convert(c.level);
    if (*c.h == 0) {
      EXPECT_TRUE(za.empty()) << c.level;  // nothing against the beam: no title either
      continue;
    }
    ASSERT_EQ(za.size(), 2u) << c.level;
    EXPECT_EQ(za[0][kZaBasho], zaTitle(3));
    EXPECT_EQ(za[1][kZaConH], c.h) << c.level;
  }
}

TEST_F(PlacedSlabRows, BeamLevelsAveragedHalfUp) {
  // The mean of -35 and -40 is -37.5 and is taken as -38; rounding towards zero would give 113.
  beam(1, "7", "-35", "-40", "300");
  const auto za = convert("0");
  ASSERT_EQ(za.size(), 2u);
  EXPECT_EQ(za[1][kZaConH], " 112");  // −38 − (0 − 150)
}

TEST_F(PlacedSlabRows, OneRowPerEdgeAgainstABeam) {
  beam(1, "7", "0", "0", "300");
  beam(3, "8", "-40", "-40", "275", "1");
  // Edge 1 gives 0 - (30 - 150) = 120 and edge 3, with its beam at -40, gives 80. Half of 275 is
  // 137.5, rounded up to 138 as a width; in the formwork length 3000 + 137.5 becomes 3138. Edge 2
  // has no beam and adds 0.
  const auto za = convert("30");
  ASSERT_EQ(za.size(), 3u);
  EXPECT_EQ(za[1][kZaBui], "S ");
  EXPECT_EQ(za[1][kZaKigou], "S2      ");
  EXPECT_EQ(za[1][kZaConH], " 120");
  EXPECT_EQ(za[1][kZaConW], "  300");
  EXPECT_EQ(za[1][kZaConL], " 3000");
  EXPECT_EQ(za[1][kZaFormL], " 3138");  // 3000 + 0 + half of 275 beside the flagged Y2
  EXPECT_EQ(za[2][kZaBui], "  ");       // the slab's further rows continue the first
  EXPECT_EQ(za[2][kZaConH], "  80");
  EXPECT_EQ(za[2][kZaConW], "  138");   // half a beam against an adjacent slab
  EXPECT_EQ(za[2][kZaConL], " 6000");
  EXPECT_EQ(za[2][kZaFormL], "     ");  // and no formwork there
}

TEST_F(PlacedSlabRows, FormworkAlongTheCrossingBeams) {
  beam(0, "7", "0", "0", "250");
  beam(2, "8", "0", "0", "300", "1");
  beam(3, "9", "0", "0", "400");
  // Beam 8 is flagged as having a neighbour and adds half its 300; beam 9 is not and adds its full
  // 400. The title and three edges make four rows.
  const auto za = convert("30");
  ASSERT_EQ(za.size(), 4u);
  EXPECT_EQ(za[1][kZaFormL], " 3550");  // 3000 + 150 + 400
}

}  // namespace
}  // namespace estimator::plan_link::import
