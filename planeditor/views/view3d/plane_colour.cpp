#include "planeditor/views/view3d/plane_colour.h"

#include "planeditor/model/member_fills.h"
#include "planeditor/views/view3d/handover.h"

namespace planeditor::views::view3d {

std::uint32_t GetPlaneColor(const model::EditorContext& context, int kind, int listIdx) {
  // Stairs show no colour of their own in 3D; slab openings take the footings' colour.
  if (kind == model::member::kStairs || !model::member::isSpKind(kind)) return 0;
  if (model::member::isSlabOpening(kind)) kind = model::member::kFoundation, listIdx = -1;
  const auto rgb = model::spFillColor(context, kind, listIdx);
  return rgb ? toViewColour(*rgb) : 0;
}

}  // namespace planeditor::views::view3d
