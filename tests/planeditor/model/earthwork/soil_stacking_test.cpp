// The stacking of the earthwork parts after a redraw: the kinds' lists sent back in turn, the
// roots' own choices in the order the user made them, the skimmings' outlines and then the grid,
// the member copies and the size labels in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/line_styles.h"

namespace {

namespace ew = planeditor::model::earthwork;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;

struct Overlapping {
  Document soil;
  int layer = 0;
  planeditor::model::plan_files::DrawSetting draw =
      planeditor::model::plan_files::builtInPlanSettings(platform::cad::initialPlanPalette()).draw;
  ElementNo grid = 0, copy = 0;

  Overlapping() {
    planeditor::model::makeSoilLayers(soil);
    layer = soil.layerInfo(std::string("1_soil層"))->number;
    soil.setLayerFlags("1_soil層", true, true, true);
    // Every part over the same square, so each lies over or under each other.
    for (const auto& [kind, id] : std::vector<std::pair<int, int>>{{ew::kSoilSmallBeamRoot, 1},
                                                                    {ew::kSoilPlow, 1},
                                                                    {ew::kSoilGirderRoot, 1},
                                                                    {ew::kSoilAreaFootRoot, 1},
                                                                    {ew::kSoilFootRoot, 1},
                                                                    {ew::kSoilFootRoot, 2}})
      part(kind, id);
    // A member copy (a footing's figure) and a grid line through the parts.
    soil.addGroupHead("1#1#F#F1");
    soil.setCurrentGroup("1#1#F#F1");
    copy = soil.addPoly({{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}, {500, 500}}, true);
    soil.setCurrentGroup("");
    soil.setLayerFlags("通り芯層", true, true, true);
    grid = soil.addLine({-1000, 1000}, {4000, 1000});
    soil.setLayerFlags("1_soil層", true, true, true);
  }
  void part(int kind, int id, ew::I2 zOrder = 0) {
    const std::string group = ew::soilGroupName(kind, id);
    const auto head = soil.addGroupHead(group);
    soil.setCurrentGroup(group);
    soil.addPoly({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}}, true);
    soil.setCurrentGroup("");
    ew::SoilSpartInf record;
    record.kind = static_cast<ew::I2>(kind);
    record.id = id;
    record.zOrder = zOrder;
    EXPECT_TRUE(ew::writeSoilUserArea(soil, head, record));
  }
  void keep(const std::string& group, ew::I2 order, ew::SoilZorderLog& log) {
    ASSERT_TRUE(ew::setSoilZorder(soil, group, order, &log));
  }
  // Place in the drawing order (0 at the back).
  std::map<ElementNo, std::size_t> ranks() const {
    std::map<ElementNo, std::size_t> r;
    const auto order = soil.drawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) r[order[i]] = i;
    return r;
  }
  ElementNo of(const std::string& group, ElementType type) const {
    for (const auto no : soil.groupElements(group))
      if (soil.element(no)->type == type) return no;
    return 0;
  }
};

TEST(SoilStacking, FootingRootsOverContinuousOverBeamRootsSkimmingsBehindTheGridAndCopiesInFront) {
  Overlapping t;
  const ew::SoilLinearRootSizes sizes = [](const ew::SoilSpartInf&) { return std::array<double, 2>{1000, 3000}; };
  ASSERT_EQ(ew::redrawSoilParts(t.soil, t.layer, t.draw, false, true, {}, {}, sizes), 6);
  const auto r = t.ranks();
  const auto at = [&](const std::string& g, ElementType type) { return r.at(t.of(g, type)); };
  // Back to front, each fill just behind its own outline; the beam roots in the drawing's order,
  // the small beam's drawn first sent back first.
  const std::vector<std::pair<std::string, ElementType>> backToFront{
      {"34#1", ElementType::Fill},    {"32#1", ElementType::Fill},    {"32#1", ElementType::Polygon},
      {"33#1", ElementType::Fill},    {"33#1", ElementType::Polygon}, {"31#1", ElementType::Fill},
      {"31#1", ElementType::Polygon}, {"30#2", ElementType::Fill},    {"30#2", ElementType::Polygon},
      {"30#1", ElementType::Fill},    {"30#1", ElementType::Polygon}, {"34#1", ElementType::Polygon}};
  for (std::size_t i = 0; i + 1 < backToFront.size(); ++i)
    EXPECT_LT(at(backToFront[i].first, backToFront[i].second), at(backToFront[i + 1].first, backToFront[i + 1].second))
        << backToFront[i].first << " behind " << backToFront[i + 1].first;
  // The grid, the member copy and the labels over every part.
  const auto skimmingLine = at("34#1", ElementType::Polygon);
  EXPECT_GT(r.at(t.grid), skimmingLine);
  EXPECT_GT(r.at(t.copy), skimmingLine);
  for (const char* g : {"30#1", "31#1", "32#1", "33#1"}) {
    const auto label = t.of(g, ElementType::Text);
    ASSERT_NE(label, 0) << g;
    EXPECT_GT(r.at(label), skimmingLine) << g;
  }
}

TEST(SoilStacking, TheRootsChoicesAppliedInTheOrderMadeOverTheSkimmingsFillUnderTheGrid) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, ew::I2>> choices;  // in the order the user made them
    std::string top;                                      // the root lying over the other
    std::string under;
  };
  const Case cases[] = {
      {"the later front choice on top", {{"30#2", 1}, {"30#1", 1}}, "30#1", "30#2"},
      {"the other way round", {{"30#1", 1}, {"30#2", 1}}, "30#2", "30#1"},
      {"changed twice, the last choice counts", {{"30#1", 1}, {"30#2", 1}, {"30#1", 2}, {"30#1", 1}}, "30#1", "30#2"},
      {"a girder root chosen after a footing root", {{"30#1", 1}, {"32#1", 1}}, "32#1", "30#1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Overlapping t;
    ew::SoilZorderLog log;
    for (const auto& [group, order] : c.choices) t.keep(group, order, log);
    ew::redrawSoilParts(t.soil, t.layer, t.draw, false, true, {}, {}, {}, &log);
    // A second redraw stacks the same way.
    ew::redrawSoilParts(t.soil, t.layer, t.draw, false, true, {}, {}, {}, &log);
    const auto r = t.ranks();
    EXPECT_GT(r.at(t.of(c.top, ElementType::Fill)), r.at(t.of(c.under, ElementType::Polygon)));
    EXPECT_GT(r.at(t.of(c.top, ElementType::Polygon)), r.at(t.of(c.top, ElementType::Fill)));
    // Kept in front, still under the grid and the member copy.
    EXPECT_LT(r.at(t.of(c.top, ElementType::Polygon)), r.at(t.grid));
    EXPECT_LT(r.at(t.of(c.top, ElementType::Fill)), r.at(t.copy));
  }
  // A root kept at the back still lies over the skimming's fill.
  Overlapping t;
  ew::SoilZorderLog log;
  t.keep("30#1", 2, log);
  ew::redrawSoilParts(t.soil, t.layer, t.draw, false, true, {}, {}, {}, &log);
  const auto r = t.ranks();
  EXPECT_GT(r.at(t.of("30#1", ElementType::Fill)), r.at(t.of("34#1", ElementType::Fill)));
  EXPECT_LT(r.at(t.of("30#1", ElementType::Polygon)), r.at(t.of("32#1", ElementType::Fill)));
}

// A root's stored fill colour is its colour, black too.
TEST(SoilStacking, ARecordsFillColourIsTakenAsItIsBlackToo) {
  const auto draw = planeditor::model::plan_files::builtInPlanSettings(platform::cad::initialPlanPalette()).draw;
  for (const ew::I4 colour : {0x000000, 0x102030, 0xFFFFFF}) {
    ew::SoilSpartInf part;
    part.kind = ew::kSoilFootRoot;
    part.foot.fillColor = colour;
    EXPECT_EQ(ew::soilFillRgb(part, draw, false, {}), static_cast<std::uint32_t>(colour)) << std::hex << colour;
    ew::SoilSpartInf plow;
    plow.kind = ew::kSoilPlow;
    plow.plow.fillColor = colour;
    EXPECT_EQ(ew::soilFillRgb(plow, draw, false, {}), static_cast<std::uint32_t>(colour)) << std::hex << colour;
  }
}

}  // namespace
