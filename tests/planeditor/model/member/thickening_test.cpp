// Thickening of member faces on the small framing plan: 600 × 600 columns (C1) at the grid
// points, 300 × 600 beams (G1) along the X line y 0, and slabs drawn by hand over the first bay.
//
// Column at (0, 0): outline (-300, 300) (300, 300) (300, -300) (-300, -300), faces 1 top, 2
// right, 3 bottom, 4 left. A beam from the column to (6000, 0) starts at the face x 300 (or, with
// a column at (6000, 0) too, ends at x 5700): outline (300, 150) (300, -150) (x1, -150) (x1, 150),
// edge 1 the right side (y -150), edge 3 the left side (y 150), edges 0 and 2 its ends.
#include "planeditor/model/member/thickening.h"

#include <gtest/gtest.h>

#include <functional>

#include "follow_plan.h"

namespace {

using namespace follow_test;

struct ThickPlan : FollowPlan {
  ThickPlan() { data.sections[planeditor::model::start::kBsFlrList] = {entry("FS", "FS1", {500, 0})}; }

  PlusContext plus() { return PlusContext{doc, data, 0, kMark1}; }

  // Writes the member's record, changed by f, back into every figure of its group.
  template <class R>
  void change(const std::string& group, int kind, const std::function<void(R&)>& f) {
    I4 id = 0;
    ASSERT_EQ(ReadSpUserArea(doc, property, recordOf(group), kind, id), 0) << group;
    f(property.current<R>());
    for (const ElementNo no : figures(group)) ASSERT_TRUE(WriteSpUserArea(doc, property, no, kind, id));
  }
  void thickenBeam(const std::string& group, int side, std::string thickness, std::string distance = {},
                   I2 fromRight = 0, std::string length = {}) {
    change<SpBeamInf>(group, kBeam, [&](SpBeamInf& r) {
      const auto k = static_cast<std::size_t>(side);
      r.MStrike[k] = 1;
      r.MStrikeThk[k] = thickness;
      r.MStrikeVal1[k] = distance;
      r.MStrikeVal2[k] = length;
      r.MStrikeSide[k] = fromRight;
    });
  }
  void thickenColumn(const std::string& group, int faceIndex, std::string thickness) {
    change<SpPillarInf>(group, kPillar, [&](SpPillarInf& r) {
      r.Reinf.MStrike[static_cast<std::size_t>(faceIndex)] = 1;
      r.Reinf.MStrikeThk[static_cast<std::size_t>(faceIndex)] = thickness;
    });
  }

  // A slab of the kind over the first bay, its four edges along the grid lines x 0, 6000 and
  // y 0, 6000, its record in every figure.
  void slab(int kind, std::string sl, std::array<std::string, 3> slope = {}) {
    SpFloorInf r;
    r.SlabType = 2;
    r.VtxCount = 4;
    r.Vertex = {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}};
    r.Sect = kind == kFloor ? SpSectionRef{"S", "S1", 150, 0} : SpSectionRef{"FS", "FS1", 500, 0};
    r.SL = std::move(sl);
    r.FlrTyp = slope[0].empty() ? 0 : 1;
    r.SlopeSL = std::move(slope);
    property.current<SpFloorInf>() = r;
    const std::string name = kind == kFloor ? "4#1#S#S1" : "3#1#FS#FS1";
    doc.addGroupHead(name);
    doc.setCurrentGroup(name);
    doc.setLayerInfo(kMark1 + 1, "1_element層", true, true, true);
    std::vector<ElementNo> drawn;
    const std::vector<Point> c{{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}};
    for (std::size_t i = 0; i < 4; ++i) drawn.push_back(doc.addLine(c[i], c[(i + 1) % 4]));
    doc.setLayerInfo(kMark1, "1_mark層", true, true, true);
    drawn.push_back(doc.addText({3000, 3000}, kind == kFloor ? "S1" : "FS1"));
    doc.setCurrentGroup("");
    for (const ElementNo no : drawn) ASSERT_TRUE(WriteSpUserArea(doc, property, no, kind, 1));
  }
};

using State = AutoPlus::State;

TEST(PlusDispInf, EdgesGiveTheirFaceAndItsThickening) {
  ThickPlan p;
  const std::string c0 = p.column(0);
  p.column(1);
  const std::string beam = p.member(kBeam, p.xLines[0], 0, 1);  // x 300 to 5700
  p.thickenBeam(beam, 1, "120", "500", -1, "2000");
  p.thickenColumn(c0, 2, "80");
  const struct {
    const char* name;
    const std::string* group;
    Point a, b;
    bool found;
    std::optional<I2> side;
    std::string thickness, distance, length;
    I2 fromRight;
  } cases[] = {
      {"right side", &beam, {300, -150}, {5700, -150}, true, 1, "120", "500", "2000", -1},
      {"reversed", &beam, {5700, -150}, {300, -150}, true, 1, "120", "500", "2000", -1},
      {"within 1", &beam, {300.6, -149.4}, {5699.5, -150}, true, 1, "120", "500", "2000", -1},
      {"left side bare", &beam, {5700, 150}, {300, 150}, true, 0, "", "", "", 0},
      // 300 long, as wide as the beam: an end.
      {"end", &beam, {300, 150}, {300, -150}, true, std::nullopt, "", "", "", 0},
      {"off outline", &beam, {0, 0}, {6000, 0}, false, std::nullopt, "", "", "", 0},
      {"column face 3", &c0, {300, -300}, {-300, -300}, true, 2, "80", "", "", 0},
      {"column face 1", &c0, {300, 300}, {-300, 300}, true, 0, "", "", "", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto inf = GetPlusDispInf(p.doc, p.property, p.data, 0, *k.group, k.a, k.b);
    ASSERT_EQ(inf.has_value(), k.found);
    if (!inf) continue;
    EXPECT_EQ(inf->side, k.side);
    EXPECT_EQ(inf->thickness, k.thickness);
    EXPECT_EQ(inf->distance, k.distance);
    EXPECT_EQ(inf->length, k.length);
    EXPECT_EQ(inf->fromRight, k.fromRight);
  }
}

TEST(PlusDispInf, RoundColumnAnswersFaceOneForAnyEdge) {
  for (const bool thickened : {true, false}) {
    ThickPlan p;
    SpPillarInf r;
    r.Point.PointNo = 100;
    r.Sect = {"C", "C1", 600, 0};
    if (thickened) {
      r.Reinf.MStrike[0] = 1;
      r.Reinf.MStrikeThk[0] = "150";
    }
    p.property.current<SpPillarInf>() = r;
    const std::string name = "5#9#C#C1";
    p.doc.addGroupHead(name);
    p.doc.setCurrentGroup(name);
    const ElementNo outer = p.doc.addCircle({0, 0}, 300);
    const ElementNo inner = p.doc.addCircle({0, 0}, 0.05);
    p.doc.setCurrentGroup("");
    for (const ElementNo no : {outer, inner}) ASSERT_TRUE(WriteSpUserArea(p.doc, p.property, no, kPillar, 9));
    const auto inf = GetPlusDispInf(p.doc, p.property, p.data, 0, name, {1, 2}, {3, 4});
    ASSERT_EQ(inf.has_value(), thickened);
    if (!inf) continue;
    EXPECT_EQ(inf->side, std::optional<I2>(0));
    EXPECT_EQ(inf->thickness, "150");
  }
}

// One column at (0, 0) with a beam from it to (6000, 0) (x 300 to 6000), its left side (y 150)
// or right side (y -150) thickened.
TEST(AutoPlusPillar, BeamsAlongTheFaceAndBeamsThroughIt) {
  const struct {
    const char* name;
    int face;
    int side;               // the thickened beam side, -1 none
    std::string thickness;  // of that side
    std::string distance;
    I2 fromRight;
    bool drawnBack;  // the beam's record runs from (6000, 0) to the column
    bool beamAlongY;  // a thickened beam from the column to (0, 6000) as well
    State state;
    std::string text;
  } cases[] = {
      // Left side moved out to y 150 + 250 = 400; face 1's corner (-300, 300): 100 beyond it.
      {"along", 1, 0, "250", "", 0, false, false, State::Found, "100"},
      // The direction 180 folds to 0, along the face: still 100.
      {"drawn back", 1, 0, "250", "", 0, true, false, State::Found, "100"},
      // y 150 + 100 = 250 lies inside the face y 300.
      {"inside", 1, 0, "100", "", 0, false, false, State::NothingFound, ""},
      {"bare", 1, -1, "", "", 0, false, false, State::NothingFound, ""},
      // Right side to y -150 - 200 = -350; face 3's corner (-300, -300): 50 below it.
      {"bottom", 3, 1, "200", "", 0, false, false, State::Found, "50"},
      // The beam leaves through face 2 (angle 0 = that face's normal 270 + 90 - 360).
      {"through", 2, 0, "250", "", 0, false, false, State::Refused, kPlusConnectedRefusal},
      {"through too", 2, 0, "250", "", 0, false, true, State::Refused, kPlusConnectedRefusal},
      // Face 4 runs along Y: the beam along X is no candidate and does not leave through it.
      {"across", 4, 0, "250", "", 0, false, false, State::NothingFound, ""},
      // A partial range from the left end (x 300, the column's end) stops short of the column;
      // measured from the right it counts.
      {"from left", 1, 0, "250", "500", 0, false, false, State::NothingFound, ""},
      {"from right", 1, 0, "250", "500", -1, false, false, State::Found, "100"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ThickPlan p;
    const std::string column = p.column(0);
    const std::string beam = p.member(kBeam, p.xLines[0], 0, 1);
    if (k.side >= 0) p.thickenBeam(beam, k.side, k.thickness, k.distance, k.fromRight);
    if (k.drawnBack)
      p.change<SpBeamInf>(beam, kBeam, [](SpBeamInf& r) {
        std::swap(r.Line.PointNo[0], r.Line.PointNo[1]);
        std::swap(r.Line.EndX[0], r.Line.EndX[1]);
      });
    if (k.beamAlongY) p.thickenBeam(p.member(kBeam, p.yLines[0], 0, 3), 1, "400");
    auto c = p.plus();
    const AutoPlus got = AutoPlusPillar(c, column, p.read<SpPillarInf>(column, kPillar), k.face);
    EXPECT_EQ(got.state, k.state);
    EXPECT_EQ(got.text, k.text);
    EXPECT_EQ(got.thickness(), k.state == State::Found ? k.text : "");
  }
}

TEST(AutoPlusPillar, AColumnOffItsIntersectionFails) {
  ThickPlan p;
  const std::string column = p.column(0);
  p.member(kBeam, p.xLines[0], 0, 1);
  SpPillarInf r = p.read<SpPillarInf>(column, kPillar);
  r.Point.PointNo = 999;
  auto c = p.plus();
  EXPECT_EQ(AutoPlusPillar(c, column, r, 1).state, State::Failed);
}

// Columns at (0, 0) and (6000, 0), the beam between them from x 300 to 5700, y -150 to 150.
TEST(AutoPlusBeamEnd, EndCornersToTheColumnFaces) {
  const struct {
    const char* name;
    bool columns;
    std::string topFace;  // thickening of the first column's face 1
    int side;
    State state;
    std::string text;
  } cases[] = {
      // Left corner (300, 150) to the top face line y 300: 150.
      {"left", true, "", 0, State::Found, "150"},
      // Right corner (300, -150) to the bottom face y -300: 150.
      {"right", true, "", 1, State::Found, "150"},
      // The top face thickened by 100: 150 + 100.
      {"thickened face", true, "100", 0, State::Found, "250"},
      {"other side", true, "100", 1, State::Found, "150"},
      {"no column left", false, "", 0, State::NothingFound, ""},
      {"no column right", false, "", 1, State::NothingFound, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ThickPlan p;
    if (k.columns) {
      const std::string first = p.column(0);
      p.column(1);
      if (!k.topFace.empty()) p.thickenColumn(first, 0, k.topFace);
    }
    const std::string beam = p.member(kBeam, p.xLines[0], 0, 1);
    auto c = p.plus();
    const AutoPlus got = AutoPlusBeamEnd(c, beam, p.read<SpBeamInf>(beam, kBeam), k.side);
    EXPECT_EQ(got.state, k.state);
    EXPECT_EQ(got.text, k.text);
  }
}

// The beam from (0, 0) to (6000, 0) (600 deep) on the bay's edge y 0, under a floor slab or over
// a footing slab (FS1, 500 thick) of the bay.
TEST(AutoPlusBeamSide, SlabsUnderAndOverTheBeam) {
  const struct {
    const char* name;
    int slab;  // 0 none, kFloor, kBaseFloor
    std::string sl;
    std::array<std::string, 3> slope;
    int face;
    std::string start, end;                 // the level boxes
    std::array<std::string, 2> beamLevels;  // the record's levels
    State state;
    std::string text;
  } cases[] = {
      // Floor top 100 over the beam level (0 + 0) / 2.
      {"floor above", kFloor, "100", {}, 3, "", "", {"0", "0"}, State::Found, "100"},
      {"floor level", kFloor, "0", {}, 3, "", "", {"0", "0"}, State::NothingFound, ""},
      {"floor below", kFloor, "-50", {}, 3, "", "", {"0", "0"}, State::NothingFound, ""},
      // Sloped: (100 + 300) / 2 - 0.
      {"sloped", kFloor, "0", {"100", "300", ""}, 3, "", "", {"0", "0"}, State::Found, "200"},
      // The boxes' level (-50 - 150) / 2 = -100: 200 + 100.
      {"boxes", kFloor, "0", {"100", "300", ""}, 3, "-50", "-150", {"0", "0"}, State::Found, "300"},
      // Empty boxes: the record's (50 + 150) / 2 = 100: 200 - 100.
      {"record levels", kFloor, "0", {"100", "300", ""}, 3, "", "", {"50", "150"}, State::Found, "100"},
      {"no footing slab", 0, "", {}, 2, "", "", {"0", "0"}, State::NothingFound, ""},
      {"floor is no footing slab", kFloor, "100", {}, 2, "", "", {"0", "0"}, State::NothingFound, ""},
      // Beam bottom 0 - 600, slab bottom -200 - 500: 100 above it.
      {"footing slab", kBaseFloor, "-200", {}, 2, "", "", {"0", "0"}, State::Found, "100"},
      // -600 - (-100 - 500) = 0.
      {"flush", kBaseFloor, "-100", {}, 2, "", "", {"0", "0"}, State::NothingFound, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ThickPlan p;
    const std::string beam = p.member(kBeam, p.xLines[0], 0, 1);
    if (k.slab) p.slab(k.slab, k.sl, k.slope);
    SpBeamInf r = p.read<SpBeamInf>(beam, kBeam);
    r.Line.SL = k.beamLevels;
    p.doc.clearSelect();
    p.doc.addSelect(p.points[4]);
    auto c = p.plus();
    const AutoPlus got = AutoPlusBeamSide(c, beam, r, k.face, k.start, k.end);
    EXPECT_EQ(got.state, k.state);
    EXPECT_EQ(got.text, k.text);
    EXPECT_EQ(p.doc.selectElements(), std::vector<ElementNo>{p.points[4]}) << "the selection is put back";
  }
}

TEST(PlusText, LeadingNumbersAndShortestForm) {
  const struct {
    std::string text;
    double value;
  } numbers[] = {{"150", 150}, {" -12.5mm", -12.5}, {"+3", 3}, {"abc", 0}, {"", 0}, {".5", 0.5}};
  for (const auto& k : numbers) EXPECT_DOUBLE_EQ(plusNumber(k.text), k.value) << k.text;
  EXPECT_EQ(plusText(200), "200");
  EXPECT_EQ(plusText(12.5), "12.5");
  EXPECT_EQ(plusText(0.1 + 0.2), "0.3");
}

}  // namespace
