// The beam-end geometry read from the drawn figures: the end gap and the footing-slab contact.
#include "planeditor/calc/beam_supports.h"

#include <gtest/gtest.h>

#include "calc_plan.h"
#include "planeditor/calc/beam_contact.h"
#include "planeditor/calc/beam_reader.h"

namespace {

using platform::cad::Document;
using platform::cad::Point;

struct GapCase {
  std::string name;
  double bodyFrom, bodyTo;  // the body's extent along x, 300 wide about y 0
  std::optional<double> expected;
};

// The hidden centre line runs from the end point (0, 0) to (6000, 0). A body from x 100 is met
// by the line to its centre of gravity at x 100: +100. A body from x −200 holds the end point:
// its end face lies on the extension, x −200, whose foot falls outside the centre line: −200. A
// body ending at the end point: 0. Without a body: nothing.
class BeamEndGap : public testing::TestWithParam<GapCase> {};

TEST_P(BeamEndGap, AlongTheCentreLine) {
  const GapCase& c = GetParam();
  Document d;
  const std::string group = "7#1#G#G1";
  d.addGroupHead(group);
  const auto centre = d.addLine({0, 0}, {6000, 0});
  d.setVisible(centre, false);
  d.setLayer(centre, 20);
  d.setGroup(centre, group);
  if (c.bodyTo > c.bodyFrom) {
    const auto body = d.addPoly({{c.bodyFrom, -150}, {c.bodyFrom, 150}, {c.bodyTo, 150}, {c.bodyTo, -150}, {c.bodyFrom, -150}}, true);
    d.setLayer(body, 21);
    d.setGroup(body, group);
  }
  EXPECT_EQ(planeditor::calc::beamEndGap(d, group, 20, {0, 0}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamEndGap,
                         testing::Values(GapCase{"Short", 100, 5900, 100.0}, GapCase{"Past", -200, 6000, -200.0},
                                         GapCase{"AtTheEnd", 0, 6000, 0.0}, GapCase{"NoBody", 0, 0, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

// A footing slab over X1-X2 and the beam along Y1, the slab above it (side 2, left). The
// stretch is the slab's bottom edge, x 0 to 6000, cut where it runs into the members at the
// ends. Column C1 (600 × 650) at X2 only: to its face x 5700: 5700. With footing F1 (2000 ×
// 2000) at X1: from its face x 1000: 4700; through the slab (side 0) the same on both sides.
// Columns at both ends: from x 300 to 5700: 5400; with the footing under the first as well, the
// footing's face x 1000 is met after the column's: 4700.
struct ContactCase {
  std::string name;
  int side;
  bool footing, secondColumn;
  planeditor::calc::BaseSlabContact expected;
};

class BaseSlabContact : public testing::TestWithParam<ContactCase> {};

TEST_P(BaseSlabContact, AlongTheBeam) {
  using namespace tests::plancalc;
  const ContactCase& c = GetParam();
  CalcPlan p;
  p.data.sections[planeditor::model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {250, 0}, 0)};
  if (c.footing) p.place(kFoundation, 1);
  if (c.secondColumn) p.place(kPillar, 1);
  p.place(kPillar, 2);
  p.beam(1, 1, 2);
  ASSERT_TRUE(p.prepare());
  p.addSlab(0, 1, true);
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeBeam(run, 0, 0));
  auto e = p.tables.floors[0].beams.at(0);
  ASSERT_EQ(e.baseSlabSides, std::vector<int>{2});
  e.baseSlabSides = {c.side};
  EXPECT_EQ(planeditor::calc::baseSlabContact(run, 0, e), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseSlabContact,
    testing::Values(ContactCase{"ColumnOnly", 2, false, false, {5700, 0}},
                    ContactCase{"FootingAndColumn", 2, true, false, {4700, 0}},
                    ContactCase{"Through", 0, true, false, {4700, 4700}},
                    ContactCase{"OnTheRight", 1, true, false, {0, 4700}},
                    ContactCase{"ColumnsBoth", 2, false, true, {5400, 0}},
                    ContactCase{"FootingUnderColumn", 2, true, true, {4700, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

struct FramingCase {
  std::string name;
  double otherEndY;  // the framing beam along X2 from X2/Y1 to this y
  planeditor::calc::BaseSlabContact expected;
};

// The beam along Y1 from X1 to X2 with the footing slab over X1-X2 above it (side 2, left), no
// columns: the stretch runs x 0 to 6000. A 300 wide beam along X2 framing in at X2/Y1 from the
// slab's side (up to Y2) covers the stretch from its face x 5850 on: one corner's foot (5850, 0)
// lies on the stretch, the end moves there: 5850. From the other side (down to y −1000) it takes
// nothing up: 6000.
class FramingBeams : public testing::TestWithParam<FramingCase> {};

TEST_P(FramingBeams, FromTheSlabsSideOnly) {
  using namespace tests::plancalc;
  const FramingCase& c = GetParam();
  CalcPlan p;
  p.data.sections[planeditor::model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {250, 0}, 0)};
  if (c.otherEndY < 0) p.points.push_back(p.cross(6000, c.otherEndY, 7));
  p.beam(1, 1, 2);
  p.lineMember(kBeam, p.xLines[1], 2, c.otherEndY > 0 ? 5 : 7);
  ASSERT_TRUE(p.prepare());
  p.addSlab(0, 1, true);
  auto run = p.run();
  const auto& beams = p.tables.floors[0].beams;
  ASSERT_EQ(beams.size(), 2u);
  ASSERT_TRUE(planeditor::calc::completeBeam(run, 0, 0));
  const auto& e = p.tables.floors[0].beams.at(0);
  ASSERT_EQ(e.baseSlabSides, std::vector<int>{2});
  EXPECT_EQ(planeditor::calc::baseSlabContact(run, 0, e), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FramingBeams,
                         testing::Values(FramingCase{"SlabsSide", 4000, {5850, 0}},
                                         FramingCase{"OtherSide", -1000, {6000, 0}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
