// The beam screen's form: width, face offsets, levels and the area merge.
#include "planeditor/properties/beam_form.h"

#include <memory>

#include <gtest/gtest.h>

#include "planeditor/properties/wall_form.h"
#include "tests/planeditor/properties/line_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;

// Opens beam forms on a test plan and checks how typed offsets, levels and a chosen section end up
// in the beam's record. A single beam is opened, edited through its boxes, confirmed and posted;
// confirmChecks both refuses bad input and writes the offsets into the working record, so it has
// to come before post. An area edit loads several beams, merges them, confirms once and then posts
// them one by one through GetEditAreaInf. Apart from a snap to 0 for small differences, an end's
// EndY is its offset less half the section width.
struct Beams : LineForms {
  BeamForm open(const std::string& group) { return LineForms::open<BeamForm>(group); }
};

// A stored value of nullopt means the typed text was rejected as no number, while an empty string
// is a valid result that stores the level blank.
struct LevelCase {
  const char* name;
  const char* typed;
  bool area;
  std::optional<std::string> stored;
};
class BeamLevels : public ::testing::TestWithParam<LevelCase> {};
TEST_P(BeamLevels, Rule) { EXPECT_EQ(beamLevel(GetParam().typed, GetParam().area), GetParam().stored); }
// The limit is 0.5, which still gives a blank level, while 0.6 is kept as typed. In an area 0
// stays "0", since a blank there already stands for beams that differ. The lambda's results become
// part of the test names, so each must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BeamLevels,
                         ::testing::Values(LevelCase{"zero", "0", false, ""}, LevelCase{"small", "0.3", false, ""},
                                           LevelCase{"half", "0.5", false, ""}, LevelCase{"above", "0.6", false, "0.6"},
                                           LevelCase{"oneAndHalf", "1.5", false, "1.5"},
                                           LevelCase{"word", "abc", false, std::nullopt},
                                           LevelCase{"empty", "", false, std::nullopt},
                                           LevelCase{"areaZero", "0", true, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BeamForm, ACentredBeamShowsHalfItsWidthAndMovesByTheTypedOffset) {
  Beams p;
  BeamForm f = p.open(p.beam(p.xLine, 1, 2));
  EXPECT_EQ(f.items()[static_cast<std::size_t>(f.chosen())].text, "GG1 300×600");
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"150", "150"}));
  EXPECT_EQ(f.levels, (std::array<std::string, 2>{"0", "0"}));
  EXPECT_DOUBLE_EQ(f.length, 6000);
  f.setOffset(0, "100");
  EXPECT_EQ(f.offsets[1], "100") << "ずれ① is copied";
  ASSERT_FALSE(f.confirmChecks());
  f.post();
  const auto& line = p.posted().BeamEdit.Line;
  // The section is 300 wide, so 100 − 150 = −50, and the copied offset shifts both ends alike.
  EXPECT_DOUBLE_EQ(line.EndY[0], -50);
  EXPECT_DOUBLE_EQ(line.EndY[1], -50);
}

TEST(BeamForm, OffsetsWithinOneOfHalfTheWidthPutTheEndsOnTheirPoints) {
  Beams p;
  BeamForm f = p.open(p.beam(p.xLine, 1, 2));
  // 150.6 lies 0.6 from 150, half the width, so the ends go to 0 instead of storing a shift of
  // 0.6.
  f.setOffset(0, "150.6");
  ASSERT_FALSE(f.confirmChecks());
  EXPECT_DOUBLE_EQ(f.working.BeamEdit.Line.EndY[0], 0);
  EXPECT_DOUBLE_EQ(f.working.BeamEdit.Line.EndY[1], 0);
}

TEST(BeamForm, AWiderSectionKeepsTheMeasuredFace) {
  Beams p;
  BeamForm f = p.open(p.beam(p.xLine, 1, 2));
  // The offset stays 150 while half the width grows from 150 to 200, so EndY becomes 150 − 200 =
  // −50.
  ASSERT_TRUE(f.choose(1));
  EXPECT_DOUBLE_EQ(f.width, 400);
  ASSERT_FALSE(f.confirmChecks());
  EXPECT_DOUBLE_EQ(f.working.BeamEdit.Line.EndY[0], -50) << "the axis moves half the change";
}

TEST(BeamForm, LevelsAndTheirBoxes) {
  Beams p;
  BeamForm f = p.open(p.beam(p.xLine, 1, 2));
  f.setLevel(0, "0.4");
  EXPECT_EQ(f.levels[1], "0.4");
  f.leaveLevel(0);
  EXPECT_EQ(f.working.BeamEdit.Line.SL, (std::array<std::string, 2>{"", ""}));
  f.setLevel(1, "abc");
  f.leaveLevel(1);
  EXPECT_EQ(f.levels[1], "");
  // Typing in the first box fills the second again, although that one was just emptied for holding
  // no number, so both ends store -120. A negative level is not treated as a small one.
  f.setLevel(0, "-120");
  f.leaveLevel(0);
  EXPECT_EQ(f.working.BeamEdit.Line.SL, (std::array<std::string, 2>{"-120", "-120"}));
}

TEST(BeamForm, AnEmptyOffsetBoxIsRefused) {
  Beams p;
  BeamForm f = p.open(p.beam(p.xLine, 1, 2));
  // Only the second box is emptied; the first keeps its 150, so one missing offset is enough for a
  // refusal.
  f.setOffset(1, "");
  const auto r = f.confirmChecks();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, kOffsetRefused);
}

TEST(BeamForm, AnUndecidedBeamIsMeasuredAndMustTakeASection) {
  Beams p;
  const std::string g = p.beam(p.xLine, 1, 2, 0, 250);
  BeamForm f = p.open(g);
  EXPECT_TRUE(f.undecided());
  EXPECT_EQ(f.chosen(), f.undefinedItem);
  // With no section to give a width, the drawn 250 is used, and half of it, 125, fills the offset
  // box.
  EXPECT_DOUBLE_EQ(f.width, 250);
  EXPECT_EQ(f.offsets[0], "125");
  auto r = f.confirmChecks();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, kUndefinedKept);
  // pick returns a refusal, so false means the section was taken. Going back to the undefined item
  // is then refused and leaves G1 in place, which is why the next confirmation passes.
  EXPECT_FALSE(f.pick(0));
  EXPECT_EQ(f.pick(f.undefinedItem), kUndefinedChosen);
  EXPECT_FALSE(f.confirmChecks());
  EXPECT_EQ(f.working.BeamEdit.Sect.Symbol, "G1");
}

// An undecided beam or wall is as wide as its drawn faces, on a straight line or an arc (whose
// hidden centre line is no face).
TEST(BeamForm, AnUndecidedMemberIsMeasuredAcrossItsFaces) {
  struct Case {
    const char* name;
    int kind;
    bool onArc;
  };
  for (const Case k : {Case{"beam", kBeam, false}, Case{"beam on an arc", kBeam, true}, Case{"wall", kWall, false},
                       Case{"wall on an arc", kWall, true}}) {
    Beams p;
    const std::string g = k.onArc ? p.member(k.kind, p.arc, 5, 6, 0, 250) : p.member(k.kind, p.xLine, 1, 2, 0, 250);
    std::unique_ptr<LineForm> f;
    if (k.kind == kBeam) f = std::make_unique<BeamForm>(p.c);
    else f = std::make_unique<WallForm>(p.c);
    // The && stops at the first failure, so SetInitialSpart runs only after SetInitialInf has
    // succeeded for the member.
    ASSERT_TRUE(f->SetInitialInf(g) && f->SetInitialSpart()) << k.name;
    EXPECT_NEAR(f->width, 250, 1e-6) << k.name;
    EXPECT_EQ(f->offsets[0], "125") << k.name;
  }
}

TEST(BeamForm, TheMiscEntryIsTotalledUnderTheBeamsKindCode) {
  Beams p;
  BeamForm f = p.open(p.beam(p.xLine, 1, 2));
  f.working.BeamEdit.Zatu.ConFrm[0][0] = "1";
  ASSERT_FALSE(f.confirmChecks());
  // confirmChecks also completes the misc entry: CalSp takes the section's kind code G and Mark
  // its symbol G1.
  EXPECT_EQ(f.working.BeamEdit.Zatu.CalSp, "G");
  EXPECT_EQ(f.working.BeamEdit.Zatu.Mark, "G1");
}

TEST(BeamArea, SharedValuesShownDifferingKept) {
  Beams p;
  const std::string a = p.beam(p.xLine, 1, 2), b = p.beam(p.aux3, 3, 4), c = p.beam(p.yLine, 1, 3);
  // Only b gets these levels and only c a SumKai, so the merge has to blank both fields while the
  // section and the offsets remain shared.
  p.rewrite<SpBeamInf>(b, kBeam, [](SpBeamInf& r) { r.Line.SL = {"100", "100"}; });
  p.rewrite<SpBeamInf>(c, kBeam, [](SpBeamInf& r) { r.SumKai = "2"; });
  BeamForm f(p.c);
  ASSERT_TRUE(f.SetInitialAreaInf({a, b, c}));
  ASSERT_TRUE(f.mergeArea());
  EXPECT_EQ(f.items()[static_cast<std::size_t>(f.chosen())].symbol, "G1");
  EXPECT_EQ(f.levels, (std::array<std::string, 2>{"", ""}));
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"150", "150"}));
  EXPECT_TRUE(f.working.BeamEdit.SumKai.empty());
  ASSERT_FALSE(f.confirmChecks());
  ASSERT_TRUE(f.GetEditAreaInf(1));
  EXPECT_EQ(p.posted().BeamEdit.Line.SL[0], "100");
  ASSERT_TRUE(f.GetEditAreaInf(2));
  EXPECT_EQ(p.posted().BeamEdit.SumKai, "2") << "two or more beams keep their own";
  // Three beams take the indexes 0 to 2, so 3 is one past the last and gives false.
  EXPECT_FALSE(f.GetEditAreaInf(3));
}

TEST(BeamArea, AZeroLevelIsAppliedAndALoneBeamTakesAnEmptiedStorey) {
  Beams p;
  const std::string a = p.beam(p.xLine, 1, 2);
  p.rewrite<SpBeamInf>(a, kBeam, [](SpBeamInf& r) { r.Line.SL = {"100", "100"}, r.SumKai = "2"; });
  BeamForm f(p.c);
  ASSERT_TRUE(f.SetInitialAreaInf({a}) && f.mergeArea());
  f.setLevel(0, "0");
  // With a single beam an empty SumKai cannot stand for differing values, so it is written over
  // the stored "2".
  f.working.BeamEdit.SumKai.clear();
  ASSERT_FALSE(f.confirmChecks());
  ASSERT_TRUE(f.GetEditAreaInf(0));
  EXPECT_EQ(p.posted().BeamEdit.Line.SL, (std::array<std::string, 2>{"0", "0"}));
  EXPECT_EQ(p.posted().BeamEdit.SumKai, "");
}

TEST(BeamArea, ANewSectionKeepsEachBeamsFaceWhereItsBoxIsEmpty) {
  Beams p;
  const std::string a = p.beam(p.xLine, 1, 2), b = p.beam(p.aux3, 3, 4);
  // The face of b lies at 150 + 20 = 170 and that of a at 150, so the merged boxes are empty.
  // Under the 400 wide section each keeps its own face: a gets 150 − 200 = −50 and b gets 170 −
  // 200 = −30.
  p.rewrite<SpBeamInf>(b, kBeam, [](SpBeamInf& r) { r.Line.EndY = {20, 20}; });
  BeamForm f(p.c);
  ASSERT_TRUE(f.SetInitialAreaInf({a, b}) && f.mergeArea());
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"", ""}));
  ASSERT_TRUE(f.choose(1));
  // Empty offset boxes pass here, unlike for a single beam, because they stand for offsets that
  // differ.
  ASSERT_FALSE(f.confirmChecks());
  ASSERT_TRUE(f.GetEditAreaInf(0));
  EXPECT_DOUBLE_EQ(p.posted().BeamEdit.Line.EndY[0], -50);
  EXPECT_EQ(p.posted().BeamEdit.Sect.Symbol, "G2");
  ASSERT_TRUE(f.GetEditAreaInf(1));
  EXPECT_DOUBLE_EQ(p.posted().BeamEdit.Line.EndY[0], -30);
}

}  // namespace
}  // namespace planeditor::properties
