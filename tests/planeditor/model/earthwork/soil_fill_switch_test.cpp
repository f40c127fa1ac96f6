// The fill switches of the earthwork display: on by default, a kind switched off loses its fills
// and keeps its size labels.
#include <gtest/gtest.h>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/line_styles.h"

namespace {

namespace ew = planeditor::model::earthwork;
using platform::cad::Document;
using platform::cad::ElementType;

struct TwoParts {
  Document soil;
  int layer = 0;
  TwoParts() {
    planeditor::model::makeSoilLayers(soil);
    layer = soil.layerInfo(std::string("1_soil層"))->number;
    soil.setLayerFlags("1_soil層", true, true, true);
    part(ew::kSoilFootRoot, 0);
    part(ew::kSoilPlow, 10000);
  }
  void part(int kind, double x) {
    const std::string group = ew::soilGroupName(kind, 1);
    const auto head = soil.addGroupHead(group);
    soil.setCurrentGroup(group);
    soil.addPoly({{x, 0}, {x + 3000, 0}, {x + 3000, 2000}, {x, 2000}, {x, 0}}, true);
    soil.setCurrentGroup("");
    ew::SoilSpartInf record;
    record.kind = static_cast<ew::I2>(kind);
    record.id = 1;
    EXPECT_TRUE(ew::writeSoilUserArea(soil, head, record));
  }
  int count(const std::string& group, ElementType type) const {
    int n = 0;
    for (const auto no : soil.groupElements(group)) n += soil.element(no)->type == type;
    return n;
  }
};

TEST(SoilFillSwitches, OnByDefaultAndAStoredZeroSwitchesAKindOff) {
  TwoParts t;
  auto draw = planeditor::model::plan_files::builtInPlanSettings(platform::cad::initialPlanPalette()).draw;
  for (int kind = ew::kSoilFootRoot; kind <= ew::kSoilPlow; ++kind) EXPECT_TRUE(ew::soilFillShown(draw, kind)) << kind;
  EXPECT_FALSE(ew::soilFillShown(draw, ew::kSoilAllRoot));
  EXPECT_EQ(ew::redrawSoilParts(t.soil, t.layer, draw, false), 2);
  EXPECT_EQ(t.count("30#1", ElementType::Fill), 1);
  EXPECT_EQ(t.count("34#1", ElementType::Fill), 1);
  // The skimmings switched off: their fill goes at the next redraw, the roots keep theirs.
  draw.soilPDisp[4] = 0;
  EXPECT_EQ(ew::redrawSoilParts(t.soil, t.layer, draw, false), 1);
  EXPECT_EQ(t.count("30#1", ElementType::Fill), 1);
  EXPECT_EQ(t.count("34#1", ElementType::Fill), 0);
  // The footing roots switched off: no fill, the size label stays.
  draw.soilPDisp[0] = 0;
  EXPECT_EQ(ew::redrawSoilParts(t.soil, t.layer, draw, false), 0);
  EXPECT_EQ(t.count("30#1", ElementType::Fill), 0);
  EXPECT_EQ(t.count("30#1", ElementType::Text), 1);
}

}  // namespace
