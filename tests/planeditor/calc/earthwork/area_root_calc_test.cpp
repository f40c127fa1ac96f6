// Continuous footings with a root in "DK006.CSV", on the footing fixture's plan.
#include <gtest/gtest.h>

#include <cmath>

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/area_root_calc.h"
#include "planeditor/calc/earthwork/foot_root_calc.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using tests::soil_calc::FootingPlan;
using tests::soil_calc::sectionEntry;
using tests::soil_text::fields;
using tests::soil_text::lines;

// The outline is a rectangle from x 0 to the case's length, while the centre line runs on 500 past
// both ends. A result taken from the line itself would be 1000 too long, so a match shows that it
// was cut at the outline.
TEST(CentreLength, BetweenWhereTheCentreMeetsTheOutlineWholeHalvesToEven) {
  // The halves go to the even neighbour: 5400.5 gives 5400 and 5401.5 gives 5402, where rounding
  // halves up would give 5401 for the first.
  struct Case {
    double length;
    double want;
  } cases[] = {{5400.4, 5400}, {5400.5, 5400}, {5401.5, 5402}, {5432.6, 5433}};
  for (const Case& c : cases) {
    // Each case draws in a fresh document, because centreLength looks the figures up by group name
    // and an earlier outline under the same name would mix in.
    platform::cad::Document d;
    d.setLayerInfo(1, "1_soil層", true, true, true);
    d.addGroupHead("2#1#N#N1");
    d.setCurrentGroup("2#1#N#N1");
    d.addPoly({{0, -200}, {c.length, -200}, {c.length, 200}, {0, 200}, {0, -200}}, true);
    const auto centre = d.addLine({-500, 0}, {c.length + 500, 0});
    // The centre line must still be found when it is hidden.
    d.setVisible(centre, false);
    d.setCurrentGroup("");
    const auto len = ce::centreLength(d, "2#1#N#N1");
    ASSERT_TRUE(len) << c.length;
    // The rounding is done here, on the value centreLength returns; both sides are then compared
    // as plainNumber text.
    EXPECT_EQ(planeditor::calc::earthwork::plainNumber(platform::cad::geom::roundHalfEven(*len)),
              planeditor::calc::earthwork::plainNumber(c.want))
        << c.length;
  }
}

// The copy's hidden centre line runs from grid point to grid point, its outline between the ends
// as placed: an end set beyond its grid point (an outward end offset, or the far face of the
// member met) lies where the centre line carried on meets the outline, and the length runs to it.
TEST(CentreLength, AnEndBeyondItsGridPointIsWhereTheCentreCarriedOnMeetsTheOutline) {
  // The wanted length is the distance between the outline's ends, not between the grid points:
  // 5700 - (-400) = 6100. On the arc it is measured at radius 10000: 95 degrees give 10000 × 95 ×
  // π / 180 = 16580.6, so 16581, and 87 - 3 = 84 degrees give 14660.8, so 14661.
  struct Case {
    const char* what;
    double from, to;  // the outline's ends along x; the grid points at 0 and 6000
    bool curved;      // on the quarter arc of radius 10000 about the origin instead, in degrees
    const char* want;
  } cases[] = {
      {"both ends on their grid points", 0, 6000, false, "6000"},
      {"the second end 300 beyond", 0, 6300, false, "6300"},
      {"both ends 250 beyond", -250, 6250, false, "6500"},
      {"the first end 400 beyond, the second 300 short", -400, 5700, false, "6100"},
      {"on an arc, the second end 5 degrees beyond", 0, 95, true, "16581"},
      {"on an arc, both ends within", 3, 87, true, "14661"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::cad::Document d;
    d.setLayerInfo(1, "1_soil層", true, true, true);
    d.addGroupHead("2#1#N#N1");
    d.setCurrentGroup("2#1#N#N1");
    platform::cad::ElementNo centre = 0;
    if (c.curved) {
      // The centre arc stops at 90 degrees, so in the case ending at 95 it has to be carried on
      // along its circle to reach the outline.
      centre = d.addArc({0, 0}, 10000, 0, 90);
      // Draws one end of the curved outline, a radial edge from radius 10200 to 9800, which puts
      // the centre's radius midway. cos and sin need radians, whereas addArc is given degrees.
      const auto side = [&d](double degrees) {
        const double r = degrees * 3.14159265358979 / 180;
        d.addLine({10200 * std::cos(r), 10200 * std::sin(r)}, {9800 * std::cos(r), 9800 * std::sin(r)});
      };
      // The curved outline is four separate elements, two end edges and two arcs, while the
      // straight one is a single closed polyline; centreLength has to cope with both.
      side(c.from);
      d.addArc({0, 0}, 10200, c.from, c.to);
      side(c.to);
      d.addArc({0, 0}, 9800, c.from, c.to);
    } else {
      centre = d.addLine({0, 0}, {6000, 0});
      d.addPoly({{c.from, 200}, {c.from, -200}, {c.to, -200}, {c.to, 200}, {c.from, 200}}, true);
    }
    d.setVisible(centre, false);
    d.setCurrentGroup("");
    const auto len = ce::centreLength(d, "2#1#N#N1");
    ASSERT_TRUE(len);
    EXPECT_EQ(planeditor::calc::earthwork::plainNumber(platform::cad::geom::roundHalfEven(*len)), c.want);
  }
}

TEST(AreaRootText, AMainLinePerRootedFootingAndItsOverlapPieces) {
  FootingPlan p;
  p.data.sections[planeditor::model::start::kBmList] = {sectionEntry("FB", "FB1", 0, {300, 600})};
  p.data.sections[planeditor::model::start::kContFootingList] = {sectionEntry("N", "N1", 0, {600, 0, 800})};
  p.data.sections[planeditor::model::start::kContFootingList][0].text = "I";
  p.footing(1, {0, 0}, "F1");
  // This beam shares the continuous footing's line and span. Its id 12 and its section's first
  // size, 300, are expected in fields 44 and 45 of the main line.
  p.linear(mm::kBeam, 12, "FB", -2, 1, {0, 0}, {6000, 0});
  p.linear(mm::kAreaFoundation, 3, "N", -2, 1, {0, 0}, {6000, 0}, "N1");
  // The footing's root is set at 1500 and the continuous footing's at 1200, so where they overlap
  // the continuous footing is the one that gives way.
  const auto model = p.prepare({}, {{1, 1500, {300, 300, 300, 300}}},
                               {{mm::kAreaFoundation, 3, ew::kSoilAreaFootRoot, 1200, {300, 300, 100, 100}}});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::areaRootText(model, text, skipped));
  EXPECT_TRUE(skipped.empty());
  const auto ls = lines(text);
  // The overlap runs from x -100 to 1300 and from y -500 to 500, hence the 1400 by 1000 in the
  // piece's line.
  ASSERT_EQ(ls.size(), 2u) << "the main line and the piece the deeper footing root takes";
  const auto f = fields(ls[0]);
  ASSERT_EQ(f.size(), 47u);
  // Fields 20 to 22 are the root's sizes with the margins and bedding added: 600 + 300 + 300 =
  // 1200 wide, 6000 + 100 + 100 = 6200 long and 1200 + 50 + 60 = 1310 deep.
  const std::pair<int, const char*> want[] = {
      {0, "0"},     {1, "F"},     {2, "1"},     {3, "N1"},    {4, "X1-X2"}, {5, "Y1"},   {6, "600"},
      {7, "800"},   {8, "1200"},  {9, "50"},    {10, "60"},   {11, "100"},  {12, "6000"}, {13, "300"},
      {14, "300"},  {15, "100"},  {16, "100"},  {17, "0"},    {18, ""},     {19, "0"},    {20, "1200"},
      {21, "6200"}, {22, "1310"}, {23, "3"},    {24, "0"},    {25, "0"},    {44, "12"},   {45, "300"},
      {46, ""},
  };
  for (const auto& [i, v] : want) EXPECT_EQ(f[static_cast<std::size_t>(i)], v) << "field " << i;
  // Footing root: x -1300 to 1300, y -1050 to 1050; the continuous footing's (its 400 wide figure
  // widened by 300 each side): x -100 on, y -500 to 500.
  EXPECT_EQ(fields(ls[1]),
            (std::vector<std::string>{"1", "F", "1", "NN1", "X1-X2", "Y1", "1400", "1000", "1310", "0", "3", ""}));

  // The same overlap seen from the other member: only its main line may appear, or the shared soil
  // would be taken off twice.
  std::string footText;
  ASSERT_TRUE(ce::footRootText(model, footText, skipped));
  EXPECT_EQ(lines(footText).size(), 1u) << "the deeper footing root gives nothing up";
}

TEST(AreaRootLine, MarginsWholeHalvesUpAndNoneBelowZero) {
  FootingPlan p;
  p.data.sections[planeditor::model::start::kContFootingList] = {sectionEntry("N", "N1", 0, {600, 0, 800})};
  p.linear(mm::kAreaFoundation, 3, "N", -2, 1, {0, 0}, {6000, 0}, "N1");
  const auto model = p.prepare({}, {}, {{mm::kAreaFoundation, 3, ew::kSoilAreaFootRoot, 1200, {300, 300, 100, 100}}});
  // The margins are changed on a copied entry after prepare(), so areaRootLine gets exactly these
  // values whatever the drawn root measures.
  ce::SoilMemberEntry footing = model.floors[0].areaFootings.at(0);
  // These land in fields 13 to 16 in this order: 299.5 rounds to 300, 0 stays, -50 is raised to 0
  // and 0.4 rounds down to 0.
  footing.root->areaFoot().margins = {299.5, 0, -50, 0.4};
  const auto line = ce::areaRootLine(model, model.floors[0], footing);
  ASSERT_TRUE(line);
  const auto f = fields(*line);
  EXPECT_EQ(f[13], "300");
  EXPECT_EQ(f[14], "0");
  EXPECT_EQ(f[15], "0");
  EXPECT_EQ(f[16], "0");
}

}  // namespace
