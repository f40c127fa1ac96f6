#pragma once
// Whether the layers a placement starts from are shown. A layer the drawing does not know cannot
// be checked: the start is allowed then.
#include <string>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "platform/cad/document.h"

namespace planeditor::commands::place {

inline bool layerShownOrUnknown(const platform::cad::Document& d, const char* name) {
  const auto info = d.layerInfo(std::string(name));
  return !info || info->visible;
}

// The grid lines and their cross points, which a placement on the grid picks.
inline bool gridShown(const platform::cad::Document& d) {
  for (const char* name : {model::member::kGridLineLayer, model::member::kCrossPointLayer}) {
    const auto info = d.layerInfo(std::string(name));
    if (info && !info->visible) return false;
  }
  return true;
}

}  // namespace planeditor::commands::place
