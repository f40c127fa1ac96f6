// Roots along members laid on an arc: the long sides' radii and the ends moved out by the margins.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/support/soil_plan.h"

namespace {

namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;

// An FG beam copy on the quarter arc about the origin from 0° to 90°, radius 10000, 400 wide.
struct CurvedBeam {
  Document soil;
  ew::SoilStandSetting stand;
  ew::SoilIdSeries ids;
  ElementNo figure = 0;
  CurvedBeam() {
    planeditor::model::makeSoilLayers(soil);
    tests::planeditor::soilStandards(stand);
    soil.setLayerFlags("1_soil層", true, true, true);
    soil.addGroupHead("7#1#FG#FG1");
    soil.setCurrentGroup("7#1#FG#FG1");
    figure = soil.addArc({0, 0}, 10200, 0, 90);
    soil.addArc({0, 0}, 9800, 0, 90);
    soil.addLine({9800, 0}, {10200, 0});
    soil.addLine({0, 9800}, {0, 10200});
    const auto centre = soil.addArc({0, 0}, 10000, 0, 90);
    soil.setVisible(centre, false);
    soil.setCurrentGroup("");
    mm::SpProperty property;
    auto& beam = property.current<mm::SpBeamInf>();
    beam.Sect = {"FG", "FG1", 0, 0};
    beam.Line.LineKind = 5;
    beam.Line.LineNo = 1;
    beam.Line.PointNo = {1, 2};
    beam.Line.SL = {"-200", "-200"};
    for (const ElementNo no : soil.groupElements("7#1#FG#FG1")) EXPECT_TRUE(mm::WriteSpUserArea(soil, property, no, mm::kBeam, 1));
  }
  ew::SoilFloorContext context() { return {&stand, 3000, "1_soil層", 0, &ids, {}, {}}; }
};

TEST(CurvedRoot, ArcsAndEndsMoveOutByTheMargins) {
  CurvedBeam b;
  ew::SoilSpartInf part;
  part.kind = ew::kSoilGirderRoot;
  part.beam.margins = {300, 200, 100, 150};
  ASSERT_EQ(ew::buildLinearRoot(b.soil, b.context(), b.figure, part, nullptr, "", "32#1"), ew::kSoilBuilt);
  std::vector<const platform::cad::Element*> arcs, lines;
  for (const ElementNo no : b.soil.groupElements("32#1")) {
    const auto* e = b.soil.element(no);
    if (e->type == ElementType::Arc) arcs.push_back(e);
    if (e->type == ElementType::Line) lines.push_back(e);
  }
  ASSERT_EQ(arcs.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  // A is the outer arc (its middle lies higher): 10200 + 300; B the inner, 9800 − 200. End A is the
  // 90° end (its point lies higher): 100 beyond it; the 0° end 150 beyond.
  EXPECT_DOUBLE_EQ(arcs[0]->radius, 10500);
  EXPECT_EQ(arcs[0]->userArea.i2(0), 1);
  EXPECT_DOUBLE_EQ(arcs[1]->radius, 9600);
  EXPECT_EQ(arcs[1]->userArea.i2(0), 2);
  const double deg = 180 / std::numbers::pi;
  EXPECT_NEAR(arcs[0]->startAngle, 360 - std::asin(150.0 / 10500) * deg, 1e-9);
  EXPECT_NEAR(arcs[0]->endAngle, 90 + std::asin(100.0 / 10500) * deg, 1e-9);
  EXPECT_NEAR(arcs[1]->startAngle, 360 - std::asin(150.0 / 9600) * deg, 1e-9);
  // The end lines run square to the ends, 100 left of the y axis and 150 below the x axis.
  for (const auto* l : lines) {
    const bool top = l->points[0].y > 5000;
    for (const auto& p : l->points) EXPECT_NEAR(top ? p.x : p.y, top ? -100 : -150, 1e-6);
  }
  // Its outline for the fills and the searches: the arcs by points, in loop order, closed.
  const auto outline = ew::soilPartOutline(b.soil, "32#1");
  ASSERT_EQ(outline.size(), 23u);
  double twice = 0;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i)
    twice += outline[i].x * outline[i + 1].y - outline[i + 1].x * outline[i].y;
  EXPECT_NEAR(std::fabs(twice) / 2, 0.25 * std::numbers::pi * (10500.0 * 10500 - 9600.0 * 9600), 0.03e6 * 60);
  // The record and the copy's link.
  const auto root = ew::readSoilUserArea(b.soil, b.soil.groupElement("32#1"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->memberKind, mm::kBeam);
  EXPECT_EQ(root->memberId, 1);
  const auto copy = ew::readSoilUserArea(b.soil, b.figure);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->linkedId, 1);
  EXPECT_EQ(copy->linkedKind, ew::kSoilGirderRoot);
}

TEST(CurvedRoot, MarginsThatCloseTheRingMakeNoRoot) {
  CurvedBeam b;
  ew::SoilSpartInf part;
  part.kind = ew::kSoilGirderRoot;
  part.beam.margins = {0, 9800, 0, 0};  // the inner side pulled to the centre
  const auto before = b.soil.elementCount();
  EXPECT_EQ(ew::buildLinearRoot(b.soil, b.context(), b.figure, part, nullptr, "", "32#1"), ew::kSoilNoArea);
  EXPECT_EQ(b.soil.elementCount(), before);
}

}  // namespace
