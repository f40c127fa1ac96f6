// The slab screens' form: the slope rule, the choices, formwork kinds and the area merge and
// apply of both slab kinds; the slope window's reading of an outline.
#include "planeditor/properties/slab_form.h"

#include <gtest/gtest.h>

#include "planeditor/properties/slab_slope.h"
#include "tests/planeditor/properties/slab_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;

// Tests the slab form without its screen. A test rewrites stored slabs through change, opens them
// with open for one slab or area for several, edits the form and reads the posted record; open
// runs SetInitialInf before SetInitialSpart, area runs SetInitialAreaInf before mergeArea. A lone
// slab is then posted with post after confirmChecks, an area slab by slab with GetEditAreaInf. The
// slope rule is checked on bare records, and the outline reader on lists of edges and on one
// placed slab.
struct Slabs : SlabForms {
  SlabForm open(const std::string& group, int kind) {
    SlabForm f(c, kind);
    EXPECT_TRUE(f.SetInitialInf(group));
    EXPECT_TRUE(f.SetInitialSpart());
    return f;
  }
  SlabForm area(const std::vector<std::string>& groups, int kind) {
    SlabForm f(c, kind);
    EXPECT_TRUE(f.SetInitialAreaInf(groups));
    EXPECT_TRUE(f.mergeArea());
    return f;
  }
  void change(const std::string& g, int kind, const std::function<void(SpFloorInf&)>& how) {
    rewrite<SpFloorInf>(g, kind, how);
  }
};

struct SlopeCase {
  const char* name;
  I2 mode;
  std::vector<I2> lineKinds;
  bool allowed;
};
class SlopeRule : public testing::TestWithParam<SlopeCase> {};

TEST_P(SlopeRule, OfTheOutline) {
  SpFloorInf f;
  f.SlabType = GetParam().mode;
  // The second value is 1 for every edge, so the cases differ only in the mode, the number of
  // edges and their kinds.
  for (const I2 k : GetParam().lineKinds) f.Vertex.push_back({k, 1});
  f.VtxCount = static_cast<I2>(f.Vertex.size());
  EXPECT_EQ(slopeAllowed(f), GetParam().allowed);
}
// The mode decides first: the outline {-1, -2, 4} passes in mode 2 but fails in modes 3 and -1.
// Within mode 2 the outline counts: three edges pass with kinds -1 and -2 and at most one 4, while
// a fourth edge, a second 4 or an edge of kind 2 or 3 is refused.
INSTANTIATE_TEST_SUITE_P(
    Slabs, SlopeRule,
    testing::Values(SlopeCase{"mode0", 0, {}, true}, SlopeCase{"mode1", 1, {-1, -2, -1, -2}, true},
                    SlopeCase{"mode3", 3, {-1, -2, 4}, false}, SlopeCase{"modeMinus1", -1, {-1, -2, 4}, false},
                    SlopeCase{"triangle", 2, {-1, -2, 4}, true}, SlopeCase{"gridTriangle", 2, {-1, -2, -1}, true},
                    SlopeCase{"four", 2, {-1, -2, -1, -2}, false}, SlopeCase{"twoOblique", 2, {-1, 4, 4}, false},
                    SlopeCase{"kind2", 2, {-1, -2, 2}, false}, SlopeCase{"kind3", 2, {3, -2, 4}, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(SlabForm, AFloorSlabShowsItsEntryAndPostsWhatWasChosen) {
  Slabs p;
  const std::string g = p.slab(kFloor);
  // Both stored values must change on opening: -999 in PModel becomes 999, and the precedence 5
  // becomes 0.
  p.change(g, kFloor, [](SpFloorInf& r) { r.PModel = {-999, 1, -1}, r.Fix.Precedence = 5; });
  SlabForm f = p.open(g, kFloor);
  EXPECT_EQ(f.items()[static_cast<std::size_t>(f.chosen())].text, "SS1 150");
  EXPECT_EQ(f.slab().PModel, (std::array<I2, 3>{999, 1, -1})) << "a stored -999 is 型枠無し";
  EXPECT_EQ(f.slab().Fix.Precedence, 0);
  f.setWallConnect(2);
  EXPECT_EQ(f.slab().ConWl, 2);
  // The form still holds 2 from the call before, so the 0 below shows that an unknown option
  // resets the value and does not leave the old one.
  f.setWallConnect(3);
  EXPECT_EQ(f.slab().ConWl, 0) << "outside the options: the first";
  f.setPutType(1);
  // A result here would be a refusal, so an empty one is what lets post follow.
  ASSERT_FALSE(f.confirmChecks());
  f.post();
  const auto posted = p.posted().FloorEdit;
  EXPECT_EQ(posted.PutType, 1);
  EXPECT_EQ(posted.PModel[0], 999);
  EXPECT_EQ(posted.Zatu.CalSp, "") << "no take-off rows: nothing to complete";
}

TEST(SlabForm, AnOutlineThatAllowsNoSlopeOpensAndPostsFlat) {
  Slabs p;
  const std::string g = p.slab(kFloor);
  p.change(g, kFloor, [](SpFloorInf& r) { r.SlabType = 3, r.FlrTyp = 1; });
  SlabForm f = p.open(g, kFloor);
  EXPECT_FALSE(f.slopeOffered());
  EXPECT_EQ(f.slab().FlrTyp, 0);
  // The same slab with the slope flag set again, now in a mode the rule allows: the flag survives,
  // so its loss above came from the mode.
  p.change(g, kFloor, [](SpFloorInf& r) { r.SlabType = 1, r.FlrTyp = 1; });
  SlabForm again = p.open(g, kFloor);
  EXPECT_TRUE(again.slopeOffered());
  EXPECT_EQ(again.slab().FlrTyp, 1);
  // The first argument is the frame, and the levels are stored in the order given, so -150 lands
  // in SlopeSL[1].
  again.takeSlope(1, {"-50", "-150"});
  EXPECT_EQ(again.slab().SlopeFrm, 1);
  EXPECT_EQ(again.slab().SlopeSL[1], "-150");
}

TEST(SlabForm, AFootingSlabLeavesItsSlopeAsStored) {
  Slabs p;
  const std::string g = p.slab(kBaseFloor);
  // In this mode a floor slab would open flat, so the slope values kept below are due to the
  // slab's kind.
  p.change(g, kBaseFloor, [](SpFloorInf& r) { r.SlabType = 3, r.FlrTyp = 1, r.SlopeSL = {"1", "2", "3"}; });
  SlabForm f = p.open(g, kBaseFloor);
  EXPECT_EQ(f.items()[static_cast<std::size_t>(f.chosen())].text, "FSFS1 500");
  EXPECT_FALSE(f.slopeOffered());
  EXPECT_EQ(f.slab().FlrTyp, 1);
  f.setWallConnect(2);
  EXPECT_EQ(f.slab().ConWl, 0) << "two options only";
  ASSERT_FALSE(f.confirmChecks());
  f.post();
  EXPECT_EQ(p.posted().FloorEdit.SlopeSL, (std::array<std::string, 3>{"1", "2", "3"}));
}

TEST(SlabArea, SharedValuesShownDifferingOnesMixedAndKept) {
  Slabs p;
  const std::string a = p.slab(kFloor), b = p.slab(kFloor, 1);
  // The two records mix equal and differing values: SL and the first two PModel entries agree,
  // PutType, SumKai and LineRev do not, and the marks G1 and g1 differ only in case.
  p.change(a, kFloor, [](SpFloorInf& r) {
    r.SL = "-50", r.PutType = 0, r.Fix.FixTyp = {1, 2, 0, 0}, r.Fix.FixInf = {"G1", "", "", ""}, r.PModel = {1, 2, 3};
    r.SumKai = "2", r.Kousyo = {"1", "", "", ""}, r.LineRev = 1;
  });
  p.change(b, kFloor, [](SpFloorInf& r) {
    r.SL = "-50", r.PutType = 1, r.Fix.FixTyp = {1, 3, 0, 0}, r.Fix.FixInf = {"g1", "", "", ""}, r.PModel = {1, 2, 1};
    r.SumKai = "3", r.Kousyo = {"2", "", "", ""}, r.LineRev = 0;
  });
  SlabForm f = p.area({a, b}, kFloor);
  const auto& w = f.slab();
  EXPECT_EQ(f.chosen(), -1) << "S1 and S2";
  EXPECT_EQ(w.SL, "-50");
  // A differing choice is held as -1 and a differing text as empty. Neither is written back, which
  // is how the second slab regains its own PutType 1 and SumKai 3 below.
  EXPECT_EQ(w.PutType, -1);
  EXPECT_EQ(w.Fix.FixTyp, (std::array<I2, 4>{1, -1, 0, 0}));
  EXPECT_EQ(w.Fix.FixInf[0], "G1") << "marks compare ignoring case";
  EXPECT_EQ(w.PModel, (std::array<I2, 3>{1, 2, -1}));
  EXPECT_EQ(w.LineRev, -1);
  EXPECT_EQ(w.Kousyo[0], "");
  EXPECT_FALSE(f.slopeOffered());
  // A section chosen after the merge counts as an edit, so S1 replaces the S2 of the second slab,
  // the one at index 1.
  ASSERT_TRUE(f.choose(0));
  ASSERT_TRUE(f.GetEditAreaInf(1));
  const auto posted = p.posted().FloorEdit;
  EXPECT_EQ(posted.Sect.Symbol, "S1");
  EXPECT_EQ(posted.PutType, 1);
  EXPECT_EQ(posted.Fix.FixTyp, (std::array<I2, 4>{1, 3, 0, 0}));
  EXPECT_EQ(posted.PModel, (std::array<I2, 3>{1, 2, 1}));
  EXPECT_EQ(posted.SumKai, "3");
  EXPECT_EQ(posted.LineRev, 0);
  EXPECT_EQ(posted.Kousyo[0], "2");
}

struct LoneCase {
  int kind;
  bool kubunCleared;
};
class LoneSlab : public testing::TestWithParam<LoneCase> {};

// A lone slab takes an emptied 集計階; an emptied 躯体区分 only a footing slab.
TEST_P(LoneSlab, TakesAnEmptiedTotalStorey) {
  Slabs p;
  const int kind = GetParam().kind;
  const std::string g = p.slab(kind);
  p.change(g, kind, [](SpFloorInf& r) { r.SumKai = "2", r.Kubun = "1"; });
  // An area of one slab has no differing values, so a text that is empty afterwards can only have
  // been deleted by the user.
  SlabForm f = p.area({g}, kind);
  f.slab().SumKai.clear();
  f.slab().Kubun.clear();
  ASSERT_TRUE(f.GetEditAreaInf(0));
  const auto posted = p.posted().FloorEdit;
  EXPECT_EQ(posted.SumKai, "");
  EXPECT_EQ(posted.Kubun, GetParam().kubunCleared ? "" : "1");
}
INSTANTIATE_TEST_SUITE_P(Slabs, LoneSlab, testing::Values(LoneCase{kFloor, false}, LoneCase{kBaseFloor, true}));

TEST(SlabForm, ItsFormworkListEndsWithItsOwnNoFormworkItem) {
  Slabs p;
  // The list is ready once the form is constructed; no slab has to be opened for it.
  SlabForm f(p.c, kFloor);
  EXPECT_EQ(f.formwork.texts().size(), 6U);
  EXPECT_EQ(f.formwork.noneItem(), 5);
  // List position and stored kind are different numbers: position 1 is kind 0, and the last of the
  // six, position 5, is 999.
  EXPECT_EQ(f.formwork.kindOf(1), 0) << "the master's own first entry";
  EXPECT_EQ(f.formwork.kindOf(5), 999);
}

// The slope window's outline: the two pairs and where the labels stand.
TEST(SlopeOutline, ARectangleLabelsUpperAndLowerOrLeftAndRight) {
  // Edges are numbered in the order given, so 0 and 2 are horizontal and 1 and 3 vertical. A label
  // stands at the middle of its edge: edge 2 runs from (6000, 3000) to (0, 3000), which gives
  // (3000, 3000).
  const auto o = slopeOutline({{{0, 0}, {6000, 0}}, {{6000, 0}, {6000, 3000}}, {{6000, 3000}, {0, 3000}}, {{0, 3000}, {0, 0}}});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->pairs[0], (std::vector<std::size_t>{2, 0})) << "upper first";
  EXPECT_EQ(o->pairs[1], (std::vector<std::size_t>{3, 1})) << "left first";
  EXPECT_EQ(o->labels[0][0], (platform::cad::Point{3000, 3000}));
  EXPECT_EQ(o->labels[0][1], (platform::cad::Point{3000, 0}));
  EXPECT_EQ(o->labels[1][0], (platform::cad::Point{0, 1500}));
  EXPECT_EQ(o->labels[1][1], (platform::cad::Point{6000, 1500}));
  // The point is 10 beyond the right edge, within the reach of 50, and that edge belongs to pair
  // 1.
  EXPECT_EQ(slopeFrameAt(*o, {6010, 2000}, 50), 1);
  EXPECT_EQ(slopeFrameAt(*o, {3000, 1500}, 50), std::nullopt) << "inside the slab";
  // A point on two edges at once picks neither.
  for (const platform::cad::Point corner : {platform::cad::Point{0, 0}, {6000, 3000}, {10, 3010}, {5990, 20}})
    EXPECT_EQ(slopeFrameAt(*o, corner, 50), std::nullopt) << corner.x << ", " << corner.y;
}

TEST(SlopeOutline, ARightTriangleLabelsTheCornerOppositeTheEdge) {
  const auto o = slopeOutline({{{0, 0}, {6000, 0}}, {{6000, 0}, {0, 3000}}, {{0, 3000}, {0, 0}}});
  ASSERT_TRUE(o);
  // The first label is the middle of the horizontal edge, (0 + 6000) / 2 = 3000, and the second is
  // the corner that edge does not touch. The vertical edge follows the same pattern with (0, 1500)
  // and (6000, 0).
  EXPECT_EQ(o->labels[0][0], (platform::cad::Point{3000, 0}));
  EXPECT_EQ(o->labels[0][1], (platform::cad::Point{0, 3000}));
  EXPECT_EQ(o->labels[1][0], (platform::cad::Point{0, 1500}));
  EXPECT_EQ(o->labels[1][1], (platform::cad::Point{6000, 0}));
  EXPECT_EQ(slopeFrameAt(*o, {3000, 1500}, 50), std::nullopt) << "the sloped edge";
}

TEST(SlopeOutline, AnythingElseCannotBeRead) {
  // Four sides with an oblique one; a third horizontal edge; no sloped edge in three.
  EXPECT_FALSE(slopeOutline({{{0, 0}, {6000, 0}}, {{6000, 0}, {5000, 3000}}, {{5000, 3000}, {0, 3000}}, {{0, 3000}, {0, 0}}}));
  EXPECT_FALSE(slopeOutline({{{0, 0}, {3000, 0}}, {{3000, 0}, {6000, 0}}, {{6000, 0}, {6000, 10}}, {{6000, 10}, {0, 10}}}));
  // These are three sides of a rectangle with the upper one left out: three edges alone do not
  // make a triangle.
  EXPECT_FALSE(slopeOutline({{{0, 0}, {6000, 0}}, {{6000, 0}, {6000, 3000}}, {{0, 3000}, {0, 0}}}));
}

TEST(SlopeOutline, ReadFromAPlacedSlab) {
  Slabs p;
  // This overload takes the edges from the document. The slab covers (0, 0) to (6000, 3000), so
  // the upper label has y 3000 and the right one x 6000.
  const auto o = slopeOutline(p.doc, p.slab(kFloor));
  ASSERT_TRUE(o);
  EXPECT_EQ(o->labels[0][0].y, 3000);
  EXPECT_EQ(o->labels[1][1].x, 6000);
}

}  // namespace
}  // namespace planeditor::properties
