#pragma once
// Adding the auxiliary lines, arcs and free points of another plan's grid to the open plan
// (plan union). Both plans have the same grid lines, so those are never copied; what the target
// already has (a line with the same ends, an equal arc, a point at the place) is recognised and
// passed over, so a second union adds nothing. The source drawing is only read.
#include <functional>

#include "planeditor/model/grid/grid_ops.h"

namespace planeditor::model::grid {

// Joins two lines of the target that lie on one straight line (the join command's direct mode);
// true when they became one.
using JoinLinesFn = std::function<bool(platform::cad::ElementNo, platform::cad::ElementNo)>;

struct GridUnionResult {
  bool ok = true;     // false: a line or point could not be made (what was added before stays)
  int lines = 0;      // auxiliary lines and arcs added (a join counts as one)
  int points = 0;     // free points added
};

// source: the other plan's drawing with its grid; target: the open plan's (its lastCommand is
// set to the union's command, so a line equal to one already there is made and then joined).
// Lines added keep their source names; the per-storey hidden states are not copied.
GridUnionResult unionBline(GridOps& source, GridOps& target, const JoinLinesFn& join);

}  // namespace planeditor::model::grid
