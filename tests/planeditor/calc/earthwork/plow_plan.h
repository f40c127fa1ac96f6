#pragma once
// The footing fixture's plan with one skimming: the bay X1–X2 × Y1–Y2 under floor S1, drawn 0.9
// inside its grid lines as the skimming command draws it.
#include "planeditor/model/earthwork/soil_parts.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"

namespace tests::soil_calc {

inline platform::cad::Polygon rect(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

struct PlowPlan : FootingPlan {
  PlowPlan() {
    data.sections[::planeditor::model::start::kFlrList] = {sectionEntry("S", "S1", 0, {150})};
    onSoil = [this] {
      // The bay X1–X2 × Y1–Y2 drawn 0.9 inside its grid lines, as the skimming command does.
      const std::string group = ew::soilGroupName(ew::kSoilPlow, 1);
      soil.setLayerInfo(soil.layerInfo(std::string("1_soil層"))->number, "1_soil層", true, true, true);
      const auto head = soil.addGroupHead(group);
      soil.setCurrentGroup(group);
      const platform::cad::Polygon o = rect(0.9, 0.9, 5999.1, 4999.1);
      for (std::size_t i = 0; i + 1 < o.size(); ++i) soil.addLine(o[i], o[i + 1]);
      soil.setCurrentGroup("");
      ew::SoilSpartInf part;
      part.kind = ew::kSoilPlow;
      part.id = 1;
      auto& p = part.plow;
      p.floorKind = "S";
      p.floorSymbol = "S1";
      p.depth = 100;
      p.thick.concThk = 50;
      p.thick.grvThk = 60;
      p.thick.eSizeThk = 30;
      p.outlineType = 0;
      p.lines = {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}};
      p.adjust[0] = {"1", "2", "3"};
      p.floorId = 12;
      ASSERT_TRUE(ew::writeSoilUserArea(soil, head, part));
    };
  }
};

}  // namespace tests::soil_calc
