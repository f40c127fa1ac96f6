#pragma once
// The grid of the open plan, kept beside the editor's shared state: the grid model, the grid
// settings the operations draw with, the member link, and the operations on the plan and on the
// earthwork drawing (kept, so the element index of each drawing is built once).
#include <memory>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_ops.h"

namespace planeditor::model::grid {

struct PlanGrid {
  GridModel model;
  GridSettings settings;
  std::shared_ptr<GridMemberLink> members = provisionalGridMemberLink();
  std::unique_ptr<GridOps> planOps;
  std::unique_ptr<GridOps> soilOps;
};

// The grid of the editor state; made empty on first use.
PlanGrid& planGrid(const EditorContext& context);
// Drops it (the editor ends, or a test is done with its state).
void forgetPlanGrid(const EditorContext& context);

// The operations on the plan drawing, or on the active drawing (the earthwork drawing in
// earthwork mode), with the number of the command started last.
GridOps& planGridOps(EditorContext& context, int lastCommand = 0);
GridOps& activeGridOps(EditorContext& context, int lastCommand = 0);
// The settings changed: the operations made next draw with them.
void setGridSettings(EditorContext& context, const GridSettings& settings);

// The mark-layer numbers of the storeys (the keys of the hidden-state table), and the current
// storey's.
std::vector<int> floorKeys(const EditorContext& context);
FloorRef currentFloor(const EditorContext& context);

}  // namespace planeditor::model::grid
