#pragma once
// "すきとり配置" (160): skimmings over the cells that the beams and continuous footings of the
// storey close along the grid and auxiliary lines, by a click in a cell, a box over cells or the
// picked bounding lines (the placement frame's options for footing slabs), until Esc. The cells
// are worked out once at the start, as the footing-slab placement does, over the member copies'
// hidden axes on the earthwork drawing.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

void registerSoilPlowCommand(CommandContext& context);

}  // namespace planeditor::commands::earthwork
