#pragma once
// Level labels: each member's level written beside it on the fill layer, tagged 999 so that
// all of them are found again, for footings, continuous footings, beams (at both drawn ends)
// and footing and floor slabs (under and over their marks).
#include <string>

#include "planeditor/model/editor_context.h"

namespace planeditor::model {

inline constexpr std::int32_t kLevelLabelTag = 999;

// Deletes every level label and, while the level display is on (context.levelDisp), writes
// the shown storey's. False when the drawing lacks the layers it needs.
bool drawLevelText(EditorContext& context);

// A beam's two label points: its axis ends moved to where the axis meets its drawn outline
// (the polygon of its group), then both by halfWidth beside it (direction + 90 degrees).
// False when the group's first polygon is not one.
bool getBmLevelPos(const platform::cad::Document& plan, platform::cad::Point& start, platform::cad::Point& end,
                   double direction, double halfWidth, const std::string& group);

// A slab level text as the labels show it: "0" and an empty text shown as nothing, numbers in
// their shortest form, anything else as it stands.
std::string levelShown(const std::string& text);

}  // namespace planeditor::model
