#pragma once
// The plan the category tests work on: a 3 × 3 grid (lines at 0, 6000 and 12000 both ways, each
// running on beyond the outer crossings) over two storeys, "1" (mark layer 40, 3500 high) and
// "2" (42, 3000 high).
#include <gtest/gtest.h>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"

namespace tests::planeditor {

inline constexpr int kKubunMark1 = 40;

inline void makeKubunPlan(::planeditor::model::EditorContext& context, int currentFloor) {
  namespace mg = ::planeditor::model::grid;
  ::planeditor::model::makePlanLayers(context.plan);
  context.plan.setLayerInfo(kKubunMark1, "1_mark層", false, true, true);
  context.plan.setLayerInfo(kKubunMark1 + 2, "2_mark層", false, true, true);
  ::planeditor::model::start::StartData data;
  data.floors = {{"1", "1", kKubunMark1, 3500}, {"2", "2", kKubunMark1 + 2, 3000}};
  context.setStartData(data);
  context.curFlr = currentFloor;
  auto& grid = mg::planGrid(context);
  grid.model.floors = {{static_cast<std::int16_t>(kKubunMark1), {}}, {static_cast<std::int16_t>(kKubunMark1 + 2), {}}};
  mg::BlineRecord r;
  r.xPos = {0, 6000, 12000};
  r.yPos = {0, 6000, 12000};
  r.xNames = {"X1", "X2", "X3"};
  r.yNames = {"Y1", "Y2", "Y3"};
  EXPECT_TRUE(mg::planGridOps(context).makeBline(mg::kXLine, r).ok);
}

}  // namespace tests::planeditor
