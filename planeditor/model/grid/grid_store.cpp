/*
 * Keeps one PlanGrid for each editor context, found by the context's address, and hands out the
 * grid operations built on it. The operations are made on first request and reused, while the last
 * command and the earthwork flag are set anew at each request. New settings discard both sets of
 * operations, so a GridOps reference obtained earlier must not be used after setGridSettings() or
 * forgetPlanGrid().
 */
#include "planeditor/model/grid/grid_store.h"

#include <map>

namespace planeditor::model::grid {

namespace {

std::map<const EditorContext*, std::unique_ptr<PlanGrid>>& grids() {
  static std::map<const EditorContext*, std::unique_ptr<PlanGrid>> all;
  return all;
}

}  // namespace

PlanGrid& planGrid(const EditorContext& context) {
  auto& slot = grids()[&context];
  if (!slot) slot = std::make_unique<PlanGrid>();
  return *slot;
}

// The key is a bare address: a later context at the same address would find this grid if it were
// not dropped.
void forgetPlanGrid(const EditorContext& context) { grids().erase(&context); }

GridOps& planGridOps(EditorContext& context, int lastCommand) {
  PlanGrid& g = planGrid(context);
  if (!g.planOps) g.planOps = std::make_unique<GridOps>(context.plan, g.model, g.settings, g.members);
  g.planOps->lastCommand = lastCommand;
  g.planOps->earthwork = false;
  const auto keys = floorKeys(context);
  const int cur = context.curFlr;
  g.planOps->memberLayers.clear();
  // A mark layer 20 gives the layers 20 and 21; a storey index out of range leaves the list empty.
  if (cur >= 0 && cur < static_cast<int>(keys.size())) g.planOps->memberLayers = {keys[static_cast<std::size_t>(cur)],
                                                                                  keys[static_cast<std::size_t>(cur)] + 1};
  return *g.planOps;
}

GridOps& activeGridOps(EditorContext& context, int lastCommand) {
  if (context.sysMode != 1) return planGridOps(context, lastCommand);
  PlanGrid& g = planGrid(context);
  if (!g.soilOps) g.soilOps = std::make_unique<GridOps>(context.plan, g.model, g.settings, g.members, &context.soil);
  g.soilOps->lastCommand = lastCommand;
  g.soilOps->earthwork = true;
  return *g.soilOps;
}

void setGridSettings(EditorContext& context, const GridSettings& settings) {
  PlanGrid& g = planGrid(context);
  g.settings = settings;
  g.planOps.reset();
  g.soilOps.reset();
}

std::vector<int> floorKeys(const EditorContext& context) {
  std::vector<int> keys;
  for (const auto& f : context.data.floors) keys.push_back(f.markLayerNo);
  return keys;
}

FloorRef currentFloor(const EditorContext& context) {
  const auto keys = floorKeys(context);
  const int cur = context.curFlr;
  if (cur < 0 || cur >= static_cast<int>(keys.size())) return {cur, -1};
  return {cur, keys[static_cast<std::size_t>(cur)]};
}

}  // namespace planeditor::model::grid
