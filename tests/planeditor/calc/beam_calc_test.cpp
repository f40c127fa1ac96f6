// Beam lines of the beam result file, against a golden file read back as CP932.
#include "planeditor/calc/beam_calc.h"

#include <gtest/gtest.h>

#include "calc_plan.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/calc/beam_contact.h"

namespace {

using namespace tests::plancalc;
namespace tbl = planeditor::calc::tbl;

// Footing F1 (2000 × 2000, first tier 800) at X1/Y1 and column C1 (600 across X, 650 along Y)
// at X2/Y1. Beam 1 along Y1 from X1 to X2; beam 2 along X2 from Y1 to Y2; beam 3 along Y2 from
// X1 to X2, ending at beam 2; beam 4, a steel G2, along Y1 from X2 to X3. Border 2800.
struct BeamPlan : CalcPlan {
  BeamPlan() {
    data.sections[model::start::kBmList].push_back(tests::members::section("G", "G2", {200, 400, 0, 0, 0}, 1));
    data.sections[model::start::kBmList].back().structureType = 5;
    data.sections[model::start::kBmList][0].type = 1;  // a girder: its tops from the storey height
    data.masters.borderValue = 2800;
    place(kFoundation, 1);
    place(kPillar, 2);
    beam(1, 1, 2);
    beam(2, 2, 5, false);
    beam(2, 4, 5);
    SpPutInf put;
    ClearMakeSpInf(put);
    put.LineElm = yLines[0];
    put.PointElm = {point(2), point(3)};
    put.ListIdx = 1;
    EXPECT_EQ(MakeSpart(ctx, kBeam, put), 0);
  }
  tbl::FloorSpartTable& t() { return tables.floors[0]; }

  KindOut calculate() { return calculateWith<planeditor::calc::BeamCalculation>(); }

  // The slabs and the first beam's settings, after prepare().
  void settle() {
    data.sections[model::start::kFlrList] = {tests::members::section("S", "S15", {150, 0}, 0)};
    data.sections[model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {250.5, 0}, 0)};
    addSlab(0, 1);
    addSlab(0, 1, true);
    for (auto* s : {&t().floors[0], &t().baseFloors[0]}) s->h.sectionIndex = 0;
    t().floors[0].h.id = 41;
    t().floors[0].rec.Sect.Symbol = "S15";
    t().baseFloors[0].h.id = 51;
    t().baseFloors[0].rec.Sect.Symbol = "FS1";
    t().foundations[0].rec.Point.SL = "-1500";
    t().foundations[0].rec.PModel.fill(1);
    auto& r = t().beams[0].rec;
    r.EndSpType = {1, 0};
    r.Haunch[0].HncV = "100";
    r.Haunch[0].HncVType = 2;
    r.Haunch[0].HncVLen = "1500";
    r.Haunch[0].Bsbm = "50";
    r.ListPtn = 2;
    r.Anc = 1;
    r.ConFlrPrec = 1;
    r.ConFlr = 1;
    r.ConFinfVal = "S15";
    r.FixPlr = {"300", ""};
    r.PModel = {1, 2, 999};
    r.PModelTxt = {"普通型枠", "打放し型枠", "型枠無し"};
    r.MStrike[1] = 1;
    r.MStrikeThk[1] = "25";
    r.MStrikeSide[1] = -1;
    r.MStrikeVal1[1] = "a";
    r.MStrikeVal2[1] = "b";
    r.MStrikeThk[2] = "40";  // row not used: not written
    r.RfText[3] = "SD295";
    r.RfRadi[3] = "D10";
    r.RfNum[3] = "9";  // the stirrups' row writes its pitch
    r.RfSPitch = "200";
    r.CutOff = {"TL", "TR", "BL", "BR"};
    r.TPlateTop = -1;
    r.TPlate = {1, 2, 3, 4};
    r.ConPModel = {1, 0, 3, -1, 5, 1};
    r.Pbm = {"600", ""};
    r.SumKai = "1F";
    r.TkPtn = "2";
    r.Conc = "24";
    r.Kubun = "Ｂ";
    r.ConKubunR[2] = "PC";
    r.ConKubunSub[0] = "10";
    r.TopCon = "60";
    r.Jyoint = {"20", ""};
    r.HPC = {"", "S12"};
    r.Kousyo = {"1", "2", "3", "4"};
    r.CalSpPls = "G";
  }
};

// Table order: Y1 X1-X2 (id 1), Y1 X2-X3 (id 4), Y2 (id 3), X2 (id 2). Storey "1"/"1F".
// Beam 1: on a Y grid line, direction 0; run 1 position 1; line Y1, crossing lines X1, X2; labels
//   X1-X2 / Y1; drawn length 6000; the body ends at both end points (the second stops 300 short
//   of X2 at the column's face, its offset −300 taken into the end point): gaps 0, 0.
//   End 1: footing F1, 2000 × 2000: the edge crossed is 2000 long, as the first size: 2000; no
//   face. End 2: column C1, the beam meets its 650 long face: 600; its faces none (−1): empty.
//   Offsets: on the line, half the width 150, 150; tops "0", "0"; end types 1, 0.
//   At the footing: J = 1500 − (600 − 0) = 900, K = 800, H = 800 − 900 < 0: "0"; I from the
//   footing's face x 1000 to the body's end farthest from X2, x 0: 1000. End 2 no footing: empty.
//   Haunch 1 "100" 2 "1500" "" 0 "" "50"; haunch 2 "" 0 "" "" 0 "" "". List 2, anchor 1.
//   Slab S15 on the left (above Y1 going east), 150; footing slab FS1 left, 250.5 → 250 (half to
//   even). No continuous footing. Connections 1 1 0 "S15", 0 0 0 "". Anchoring "300", "".
//   Formwork 普通型枠, 打放し型枠, bottom type 999 → "999". Thickening row 2: 25, ticked 1, a, b.
//   Bars: row 4 SD295 D10 and its pitch 200 (not the count 9). Footing face: every face of F1
//   is type 1: code "2". Cut-offs TL BL TR BR (kept TL TR BL BR); plate flag −1 → "1"; plates
//   1 3 2 4. End faces: 1 → "2", 0 → "1", member 3 → "G", none, 5 past the list → "", member
//   1 → "FG". Plate widths "600", "". Footing end type 0, mark F1; end 2: 0, "". 1F, 2, 24; no
//   sleeves; Ｂ; support ids 1 (footing), 1 (column); slab 41, "", footing slab 51, "", ""; footing
//   ids 1, "". Divisions "" "" "" | "" "" "PC"; extra 10; top 60; joints 20, ""; PC "", S12;
//   high entries 1 2 3 4. High formwork: a girder, h = 3000 + 0 ≥ 2800, bottom 2400 below: side
//   6000, 2 × (3000 − 2800) = 400, no bottom. Contact on the left: the bottom edge of FS1, 0 to
//   6000, runs into the footing at x 1000 and the column at x 5700: 4700. "G".
// Beam 4: steel G2 (200 wide): supports column C1 at end 1 (600), none at end 2; offsets 100;
//   31 to 79, 117, 118, 136 to 139, 150 to 156, 176 to 181 empty. Category "1" from the place.
// Beam 3: run 2; end 1 nothing; end 2 meets beam 2: its width 300, its side 1 (no type): "".
//   Slabs on the right (below Y2 going east): S15 150, FS1 250, ids 41, 51. Contact on the right:
//   the top edge, 0 to 6000; beam 2 at X2 frames in from the slab's side (its other end Y1 lies
//   below Y2, on the slab's right): its body's corner (5850, 4000) stands on the stretch, whose
//   end moves there: 5850.
// Beam 2: on an X grid line, direction 1; run 3; column C1 at end 1, its 600 long face: 650; end 2
//   meets beam 3 only at its own end: no side, no support. Length 4000; high formwork 4000, 400.
//   Contact on the left (west going north): the right edge of FS1 from the column's face y 325
//   to 4000; beam 3 at Y2 frames in from the slab's side (its other end X1 lies west): its body's
//   corner (6000, 3850) stands on the stretch, whose end moves there: 3850 − 325 = 3525.
TEST(BeamCalc, LinesAsTheGoldenFile) {
  BeamPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.result + "\r\n", golden("梁.csv"));
  EXPECT_TRUE(out.misc.empty());
  EXPECT_TRUE(out.failures.empty());
  EXPECT_TRUE(p.answers.asked.empty());
}

TEST(BeamCalc, EveryLineHas182ValuesAndSteelLeavesItsConcreteEmpty) {
  BeamPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  const auto all = lines(out.result);
  ASSERT_EQ(all.size(), 4u);
  for (const auto& l : all) EXPECT_EQ(fields(l).size(), 182u) << l;
  const auto steel = fields(all[1]);
  std::vector<int> empty;
  for (int v = 31; v <= 79; ++v) empty.push_back(v);
  for (const int v : {117, 118, 136, 137, 138, 139, 150, 151, 152, 153, 154, 155, 156, 176, 177, 178, 179, 180, 181})
    empty.push_back(v);
  for (const int v : empty) EXPECT_EQ(steel[static_cast<std::size_t>(v - 1)], "") << v;
  // No support at end 2: 22 to 25 and its id empty, the offsets and levels written.
  for (const int v : {22, 23, 24, 25, 149}) EXPECT_EQ(steel[static_cast<std::size_t>(v - 1)], "") << v;
  EXPECT_EQ(steel[27], "100");
  EXPECT_EQ(steel[29], "0");
}

TEST(BeamCalc, ALineWithoutItsSectionIsBlankAndNamed) {
  BeamPlan p;
  ASSERT_TRUE(p.prepare());
  p.t().beams[0].h.sectionIndex = 7;
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.result.substr(0, 2), "\r\n");
  ASSERT_EQ(out.failures.size(), 1u);
  EXPECT_EQ(out.failures[0], (planeditor::calc::LineFailure{kBeam, 1, "X1-X2", "Y1", 1}));
}

// Sleeves in a beam give their marks in 143 to 146, the first four of them in the group's order.
TEST(BeamCalc, SleeveMarks) {
  BeamPlan p;
  for (const char* mark : {"Y1", "Y2", "Y3", "Y4", "Y5"})
    p.data.sections[model::start::kSleeveList].push_back(tests::members::section("Y", mark, {100}, 0));
  for (int i = 0; i < 5; ++i) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.HostElm = recordFigure(p.doc, p.doc.groupElement("7#1#G#G1"));
    put.ListIdx = static_cast<I2>(i);
    put.PosX = 1000.0 * (i + 1), put.PosY = 0;
    put.SizeX = 100, put.SizeY = 100;
    put.PosCode = 5;
    ASSERT_EQ(MakeSpart(p.ctx, kSleeve, put), 0) << i;
  }
  ASSERT_TRUE(p.prepare());
  const auto out = p.calculate();
  const auto first = fields(lines(out.result).at(0));
  EXPECT_EQ((std::vector<std::string>(first.begin() + 142, first.begin() + 146)),
            (std::vector<std::string>{"Y1", "Y2", "Y3", "Y4"}));
  const auto other = fields(lines(out.result).at(1));
  EXPECT_EQ((std::vector<std::string>(other.begin() + 142, other.begin() + 146)), (std::vector<std::string>(4)));
}

// A beam that is badly placed asks; Yes stops the kind with nothing written.
TEST(BeamCalc, ABadPlacementAsksAndYesStops) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    BeamPlan p;
    ASSERT_TRUE(p.prepare());
    p.t().beams[2].h.placed = false;
    p.answers.stop = stop;
    const auto out = p.calculate();
    EXPECT_EQ(out.ok, !stop);
    EXPECT_EQ(p.answers.asked, std::vector<std::string>{"7@1 X1-X2 / Y2"});
    EXPECT_EQ(lines(out.result).size(), stop ? 0u : 3u);
  }
}

}  // namespace

namespace {

// High formwork follows the beam: a girder G1 (300 × 600, its top at the storey's 3000) over a
// border of 2000 lies wholly above it, so its sides run its length (both faces 2 × 600) and its
// bottom its length by 300. Along Y1 from X1 to X2 that length is 6000; on a quarter circle of
// radius 6000 about X1/Y1 from X2/Y1 to (0, 6000) it is the arc, 2π × 6000 / 4 = 9425 (the chord
// would give 8485).
struct HighFormworkCase {
  const char* name;
  bool curved;
  std::vector<std::string> expected;  // fields 176 to 179
};
class BeamHighFormworkLength : public testing::TestWithParam<HighFormworkCase> {};

TEST_P(BeamHighFormworkLength, AlongTheCentreLine) {
  CalcPlan p;
  p.data.sections[model::start::kBmList][0].type = 1;
  p.data.masters.borderValue = 2000;
  if (GetParam().curved) {
    p.points.push_back(p.cross(0, 6000, 7));
    const ElementNo arc = p.tagged(p.doc.addArc({0, 0}, 6000, 0, 90), kAuxLayer, 5, 1);
    p.lineMember(kBeam, arc, 2, 7);
  } else {
    p.beam(1, 1, 2);
  }
  ASSERT_TRUE(p.prepare());
  const auto out = p.calculateWith<planeditor::calc::BeamCalculation>();
  ASSERT_TRUE(out.ok);
  const auto all = lines(out.result);
  ASSERT_EQ(all.size(), 1u);
  const auto f = fields(all[0]);
  ASSERT_EQ(f.size(), 182u);
  EXPECT_EQ((std::vector<std::string>(f.begin() + 175, f.begin() + 179)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamHighFormworkLength,
                         testing::Values(HighFormworkCase{"Straight", false, {"6000", "1200", "6000", "300"}},
                                         HighFormworkCase{"QuarterCircle", true, {"9425", "1200", "9425", "300"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
