// The geometry of a beam's ends: the offsets of its faces, the size along it of a footing or
// column at an end, the dimensions at a footing.
#include "planeditor/calc/beam_ends.h"

#include <gtest/gtest.h>

#include <string>

#include "calc_plan.h"

namespace {

using planeditor::calc::beamOffsets;
using planeditor::calc::tbl::BlineEntry;
using platform::cad::Point;

BlineEntry straight(int kind, Point a, Point b) {
  BlineEntry l;
  l.kind = kind;
  l.x1 = a.x;
  l.y1 = a.y;
  l.x2 = b.x;
  l.y2 = b.y;
  return l;
}

struct OffsetCase {
  std::string name;
  BlineEntry line;
  std::array<Point, 2> ends;
  int offDirect;
  std::array<double, 2> expected;
};

// A 300 wide beam: half its width, 150, without offsets or under 1 away. An X grid line runs up
// (angle 90, normal 180): an end 100 east points at 0°, 180 from the normal, so it adds from the
// upper face and takes away from the lower. A Y grid line runs east (normal 90): an end 100 north
// lies along the normal, adding from the upper face. On an arc of radius 5000 about the origin,
// an end 100 outside adds, and the second end, off as well, copies the first; on the arc it keeps
// 150.
BlineEntry arc() {
  BlineEntry l;
  l.kind = 5;
  l.radius = 5000;
  return l;
}
const BlineEntry kX = straight(-1, {0, -1000}, {0, 5000});
const BlineEntry kY = straight(-2, {-1000, 0}, {13000, 0});

class BeamOffsets : public testing::TestWithParam<OffsetCase> {};

TEST_P(BeamOffsets, ByTheSideOfTheLine) {
  const OffsetCase& c = GetParam();
  EXPECT_EQ(beamOffsets(c.line, c.ends, c.offDirect, 300), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeamOffsets,
    testing::Values(OffsetCase{"OnTheLine", kX, {Point{0, 0}, Point{0, 4000}}, 0, {150, 150}},
                    OffsetCase{"UnderOne", kX, {Point{0.5, 0}, Point{0, 4000}}, 0, {150, 150}},
                    OffsetCase{"XEastUpper", kX, {Point{100, 0}, Point{100, 4000}}, 0, {250, 250}},
                    OffsetCase{"XEastLower", kX, {Point{100, 0}, Point{0, 4000}}, 1, {50, 150}},
                    OffsetCase{"YNorthUpper", kY, {Point{0, 100}, Point{6000, 100}}, 0, {250, 250}},
                    OffsetCase{"YNorthLower", kY, {Point{0, 100}, Point{6000, 0}}, 1, {50, 150}},
                    OffsetCase{"ArcCopied", arc(), {Point{5100, 0}, Point{0, 5200}}, 0, {250, 250}},
                    OffsetCase{"ArcSecondOn", arc(), {Point{5100, 0}, Point{0, 5000}}, 0, {250, 150}}),
    [](const auto& info) { return info.param.name; });

struct FootingCase {
  std::string name;
  double angle;
  Point to;
  std::optional<double> expected;
};

// A 2000 × 1500 footing about the origin, the beam from its centre. East it crosses the right
// edge, 1500 long: the size along is 2000; north the top edge, 2000 long: 1500. Turned 60° the
// beam east meets the bottom edge first, at 750 / cos 30° = 866, inside that 2000 long edge:
// 1500. An angle of 0 or below is not turned. A beam ending inside crosses nothing.
class FootingAlong : public testing::TestWithParam<FootingCase> {};

TEST_P(FootingAlong, ByTheEdgeCrossed) {
  const FootingCase& c = GetParam();
  EXPECT_EQ(planeditor::calc::footingSizeAlong({0, 0}, c.angle, 2000, 1500, {0, 0}, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FootingAlong,
                         testing::Values(FootingCase{"East", 0, {5000, 0}, 2000.0},
                                         FootingCase{"North", 0, {0, 5000}, 1500.0},
                                         FootingCase{"Turned60", 60, {5000, 0}, 1500.0},
                                         FootingCase{"Turned30", 30, {5000, 0}, 2000.0},
                                         FootingCase{"NegativeNotTurned", -60, {5000, 0}, 2000.0},
                                         FootingCase{"Inside", 0, {500, 0}, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

struct EndCase {
  std::string name;
  planeditor::calc::FootingEndInput in;
  planeditor::calc::FootingEnd expected;
};

// A 600 deep beam, its top at −50, on a footing whose bottom is at −1500: J = 1500 − (600 + 50)
// = 850; K the first tier 800; one tier: H = 800 − 850 = −50, written "0"; two tiers: H the
// second tier 400 and end type 2. I is rounded half to even: 612.5 → 612. A footing bottom at
// −500 gives J = 500 − 650 = −150: "0", and H = 800 + 150 = 950.
class FootingEnds : public testing::TestWithParam<EndCase> {};

TEST_P(FootingEnds, HIJK) { EXPECT_EQ(planeditor::calc::footingEnd(GetParam().in), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FootingEnds,
    testing::Values(EndCase{"OneTier", {-50, 600, -1500, 1, 800, 400, 612.5}, {{"0", "612", "850", "800"}, 0}},
                    EndCase{"TwoTiers", {-50, 600, -1500, 2, 800, 400, 613.5}, {{"400", "614", "850", "800"}, 2}},
                    EndCase{"BeamBelowFooting", {-50, 600, -500, 1, 800, 0, 0}, {{"950", "0", "0", "800"}, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

using namespace tests::plancalc;
using planeditor::calc::columnSizeAlong;
using platform::cad::Point;

// C1 is 600 across X and 650 along Y. Along Y1 the beam meets a 650 long face: its size along is
// 600; along X2 a 600 long face: 650, and another face of the list. A round one gives the short
// side and the first face whatever the direction.
TEST(ColumnAtBeamEnd, SizeAlongAndFace) {
  for (const int shape : {1, 2}) {
    SCOPED_TRACE(shape);
    CalcPlan p;
    p.data.sections[model::start::kPlrList][0].type = shape;
    p.place(kPillar, 2);
    ASSERT_TRUE(p.prepare());
    const std::string& group = p.tables.floors[0].pillars.at(0).h.groupName;
    const auto alongY1 = columnSizeAlong(p.doc, group, 600, 650, {0, 0}, {6000, 0});
    const auto alongX2 = columnSizeAlong(p.doc, group, 600, 650, {6000, 0}, {6000, 4000});
    ASSERT_TRUE(alongY1 && alongX2);
    if (shape == 2) {
      EXPECT_EQ(*alongY1, (planeditor::calc::ColumnEnd{600, 0}));
      EXPECT_EQ(*alongX2, (planeditor::calc::ColumnEnd{600, 0}));
    } else {
      EXPECT_EQ(alongY1->size, 600);
      EXPECT_EQ(alongX2->size, 650);
      EXPECT_NE(alongY1->face, alongX2->face);
    }
    EXPECT_FALSE(columnSizeAlong(p.doc, "5#99#", 600, 650, {0, 0}, {6000, 0}));
  }
}

// The beam's hidden centre line on the mark layer: X1 to X2 is 6000 whatever its body; a group
// without one gives 0.
TEST(BeamDrawnLength, TheHiddenCentreLine) {
  CalcPlan p;
  p.beam(1, 1, 2);
  ASSERT_TRUE(p.prepare());
  const std::string& group = p.tables.floors[0].beams.at(0).h.groupName;
  EXPECT_EQ(planeditor::calc::beamDrawnLength(p.doc, group, kMark), 6000);
  EXPECT_EQ(planeditor::calc::beamDrawnLength(p.doc, group, kMark + 1), 0);
  EXPECT_EQ(planeditor::calc::beamDrawnLength(p.doc, "7#99#", kMark), 0);
}

}  // namespace
