#pragma once
// The outline of a footing root: the footing's box, taken square to the footing's own turn,
// widened by the four margins and turned back.
#include <vector>

#include "planeditor/model/earthwork/soil_records.h"
#include "platform/cad/element.h"

namespace planeditor::model::earthwork {

// The closed five-point outline (+x+y, +x−y, −x−y, −x+y, +x+y in the footing's own frame) around
// the footing's figure turned by angle degrees; empty for a figure of fewer than 2 points.
std::vector<platform::cad::Point> footRootOutline(const std::vector<platform::cad::Point>& footing, double angle,
                                                  const SoilMargins& margins);

// The width (second side) and length (first side) of a five-point root outline; false for any
// other point count.
bool footRootSize(const std::vector<platform::cad::Point>& outline, double& width, double& length);

}  // namespace planeditor::model::earthwork
