#pragma once
// The paint colour of a plane of the plan 3D view: the member fill colours of the settings, with
// the slab openings painted as footings and the kinds without a fill black.
#include <cstdint>

#include "planeditor/model/editor_context.h"

namespace planeditor::views::view3d {

// 0x00BBGGRR.
std::uint32_t GetPlaneColor(const model::EditorContext& context, int kind, int listIdx);

}  // namespace planeditor::views::view3d
