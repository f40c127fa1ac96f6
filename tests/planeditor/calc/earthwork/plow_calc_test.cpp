// Skimmings in "DK003.CSV", on the footing fixture's plan (X1–X3 at 0, 6000, 12000; Y1–Y2 at 0,
// 5000).
#include <gtest/gtest.h>

#include <functional>

#include "planeditor/calc/earthwork/plow_calc.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"
#include "tests/planeditor/calc/earthwork/plow_plan.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
using platform::cad::Polygon;
using tests::soil_calc::FootingPlan;
using tests::soil_calc::PlowPlan;
using tests::soil_calc::sectionEntry;
using tests::soil_text::fields;
using tests::soil_text::lines;

using tests::soil_calc::rect;

TEST(LongestChord, AcrossTheOutlineMovedInwardCutByTheOtherParts) {
  struct Case {
    const char* name;
    Polygon outline;
    std::vector<Polygon> cutters;
    double want;
  } cases[] = {
      {"a rectangle", rect(0, 0, 2000, 1200), {}, 1980},
      {"half covered by a root", rect(0, 0, 2000, 1200), {rect(1000, -100, 2500, 1300)}, 990},
      {"a root across its middle", rect(0, 0, 3000, 1200), {rect(1000, -100, 1500, 1300)}, 1490},
      {"lower than a chord spacing: one through the middle", rect(0, 0, 2000, 100), {}, 1980},
      {"wholly covered", rect(0, 0, 2000, 1200), {rect(-100, -100, 2100, 1300)}, -1},
  };
  for (const Case& c : cases) EXPECT_NEAR(ce::longestChord(c.outline, c.cutters), c.want, 1e-6) << c.name;
}

TEST(PlowText, ChordLengthsLayersAndHeight) {
  PlowPlan p;
  const auto model = p.prepare({});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::plowText(model, text, skipped));
  EXPECT_TRUE(skipped.empty());
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 1u);
  const auto f = fields(ls[0]);
  ASSERT_EQ(f.size(), 57u);
  const double area = 5998.2 * 4998.2, chord = 5978.2;
  const std::string y = ce::plainNumber(platform::cad::geom::roundHalfEven(area / chord));
  const std::pair<int, std::string> want[] = {
      {0, "0"},      {1, "S"},    {2, "1F"},   {3, "S1"},  {4, "X1-X2"}, {5, "Y1-Y2"}, {6, "X1"},   {7, "X2"},
      {8, "Y1"},     {9, "Y2"},   {10, " 150"}, {11, "100"}, {12, "50"},   {13, "60"},   {14, "0"},   {15, "30"},
      {16, "5978"},  {17, y},     {18, " 0.19"}, {19, ""},   {26, ""},     {27, "0"},    {28, ""},    {29, "0"},
      {30, "1"},     {31, "1"},   {32, "2"},   {33, "3"},   {46, ""},     {54, "12"},   {55, "0"},   {56, ""},
  };
  for (const auto& [i, v] : want) EXPECT_EQ(f[static_cast<std::size_t>(i)], v) << "field " << i;
}

TEST(PlowText, CrossedByAFootingRootTheGridDistancesAndTheAdjoiningPair) {
  PlowPlan p;
  p.footing(1, {0, 0}, "F1");
  const auto model = p.prepare({}, {{1, 1500, {300, 300, 300, 300}}});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::plowText(model, text, skipped));
  const auto f = fields(lines(text).at(0));
  ASSERT_EQ(f.size(), 57u);
  EXPECT_EQ(f[16], "6000");
  EXPECT_EQ(f[17], "5000");
  EXPECT_EQ(f[19], "1299") << "the root's overlap with the skimming, x";
  EXPECT_EQ(f[20], "1049");
  EXPECT_EQ(f[21], "");
  EXPECT_EQ(f[27], "2");
}

}  // namespace

namespace {

// The skimming of a footing slab made with the new excavation drawing: the slab copy's outline is
// lines along its grid lines, as member placement draws it. The skimming is drawn inside those
// lines, a line an edge, and written with the slab's lines and section.
TEST(PlowText, TheSkimmingOfAFootingSlabMadeWithTheNewDrawing) {
  namespace mm = planeditor::model::member;
  FootingPlan p;
  p.data.sections[planeditor::model::start::kBsFlrList] = {sectionEntry("FS", "FS1", 0, {600})};
  p.slab(mm::kBaseFloor, 31, {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}}, 0, 150,
         "FS1");
  std::string group;
  p.onSoil = [&p, &group] {
    const auto head = ew::searchSoilElmNo(p.soil, 31, mm::kBaseFloor);
    ASSERT_NE(head, 0);
    ew::SoilFloorContext ctx{&p.stand, 3000, "1_soil層", {}, &p.ids, {}, {}};
    ASSERT_EQ(ew::putSlabPlow(p.soil, ctx, head, group), ew::kSoilBuilt);
  };
  const auto model = p.prepare({});
  int sides = 0;
  for (const auto no : p.soil.groupElements(group)) sides += p.soil.element(no)->type == platform::cad::ElementType::Line;
  EXPECT_EQ(sides, 4);
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::plowText(model, text, skipped));
  for (const auto& s : skipped) ADD_FAILURE() << s.reason;
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 1u);
  const auto f = fields(ls[0]);
  ASSERT_EQ(f.size(), 57u);
  const std::pair<int, std::string> want[] = {{6, "X1"}, {7, "X2"}, {8, "Y1"}, {9, "Y2"}, {28, "FSFS1"}, {29, "600"}, {55, "31"}};
  for (const auto& [i, v] : want) EXPECT_EQ(f[static_cast<std::size_t>(i)], v) << "field " << i;
}

}  // namespace

namespace {

// The roots the preparation gathers on its walk of the drawing serve the skimmings as the
// drawing's own would: the same text as with each floor's roots read from the drawing, and each
// member's root outline as chained from the drawing; also for a root given a figure after other
// groups were drawn (its figures then no longer follow one another) and for one with a figure
// on another layer. A footing root at X1/Y1 and an FG root along Y1 cut the skimming.
TEST(PlowText, TheRootsOfThePreparationsWalkAreTheDrawings) {
  namespace mm = planeditor::model::member;
  const std::string footRoot = ew::soilGroupName(ew::kSoilFootRoot, 101);
  const std::string beamRoot = ew::soilGroupName(ew::kSoilGirderRoot, 211);
  const struct {
    const char* what;
    std::function<void(platform::cad::Document&)> change;
  } cases[] = {
      {"as made", [](platform::cad::Document&) {}},
      {"a side carried on from the beam root's end, added later",
       [&beamRoot](platform::cad::Document& soil) {
         platform::cad::Point end{};
         for (const auto no : soil.groupElements(beamRoot))
           if (const auto* e = soil.element(no); e->type == platform::cad::ElementType::Line) end = e->points[1];
         soil.setCurrentGroup(beamRoot);
         soil.addLine(end, {end.x + 500, end.y});
         soil.setCurrentGroup("");
       }},
      {"a line inside the skimming added to the beam's root later",
       [&beamRoot](platform::cad::Document& soil) {
         soil.setCurrentGroup(beamRoot);
         soil.addLine({3000, 2000}, {3500, 2000});
         soil.setCurrentGroup("");
       }},
      {"the footing root's outline on another layer",
       [&footRoot](platform::cad::Document& soil) {
         for (const auto no : soil.groupElements(footRoot))
           if (soil.element(no)->type == platform::cad::ElementType::Polygon) soil.setLayer(no, 200);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlowPlan p;
    p.data.sections[planeditor::model::start::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900})};
    p.footing(1, {0, 0}, "F1");
    p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {6000, 0});
    const auto drawSkimming = p.onSoil;
    p.onSoil = [&] {
      drawSkimming();
      c.change(p.soil);
    };
    const auto model = p.prepare({}, {{1, 1500, {300, 300, 300, 300}}},
                                 {{mm::kBeam, 11, ew::kSoilGirderRoot, -300, {300, 300, 100, 100}}});
    ASSERT_FALSE(model.floors.empty());
    ASSERT_TRUE(model.floors[0].layerRoots) << "gathered on the walk";
    std::string walked, read;
    std::vector<ce::SoilSkip> skipped;
    ASSERT_TRUE(ce::plowText(model, walked, skipped));
    auto fromDrawing = model;
    for (auto& floor : fromDrawing.floors) floor.layerRoots.reset();
    ASSERT_TRUE(ce::plowText(fromDrawing, read, skipped));
    EXPECT_EQ(walked, read);
    ASSERT_EQ(model.floors[0].footings.size(), 1u);
    ASSERT_EQ(model.floors[0].beams.size(), 1u);
    EXPECT_EQ(model.floors[0].footings[0].outline, ce::chainRootOutline(p.soil, footRoot, ew::kSoilFootRoot));
    EXPECT_EQ(model.floors[0].beams[0].outline, ce::chainRootOutline(p.soil, beamRoot, ew::kSoilGirderRoot));
  }
}

}  // namespace
