#pragma once
// The member copies of a floor on the earthwork drawing and the floor's rebuild: the plan's grid
// layers and the floor's mark and element layers copied with their groups and records, then a
// footing root made for every footing copy, all in one batch.
#include <string>

#include "planeditor/model/earthwork/soil_build.h"

namespace planeditor::model::earthwork {

// The plan's three grid layers onto the earthwork layers of the same names, and the floor's
// "<floor>_mark層" and "_element層" onto its earthwork layer, each target emptied first. Copies
// keep geometry, group and user area; their colours become the structure drawing's (6); mark
// lines and arcs are drawn hidden in line type 3. Polygons without a group are left out. False
// when a grid layer or the floor's layers are missing on either drawing.
bool copyFloorToSoil(const platform::cad::Document& plan, platform::cad::Document& soil, const std::string& floorName,
                     const std::string& soilLayerName);

// After an edit of the plan's members: every footing, continuous footing, column, set-back column
// and beam copy on the earthwork layer is made again from its plan member (found by kind and id,
// under the plan member's group name as it now is). The copies' heads keep their own records (the
// link to the part made from the member), the parts are left as they are, and floors and footing
// slabs, which carry earthwork values of their own, are not touched; a member no longer in the
// plan keeps its copy. The copies refreshed, or -1 (the drawing as it was) when one could not be
// written.
int refreshMemberCopies(const platform::cad::Document& plan, platform::cad::Document& soil, int layer);

// How far a root that wholly holds a new part of the layer is looked for: the extent of the
// layer's figures, across and up, and 20 m beyond either way for the roots' margins; 0 for an
// empty layer.
double soilFloorReach(const platform::cad::Document& soil, int layer);

struct RemakeResult {
  int result = 0;  // 0 the floor copied again, -1 it could not be (the drawing as it was)
  int roots = 0;   // footing roots made
  int failed = 0;  // footing roots that could not be made
};

// Empties the floor's earthwork layer and copies the floor again, reverted whole when the copy
// fails; then makes a root per footing copy, each landing whole or not at all: a footing whose
// root cannot be made is counted in failed and the others are made all the same. One batch.
RemakeResult remakeSoilFloor(const platform::cad::Document& plan, platform::cad::Document& soil,
                             const SoilFloorContext& floor, const std::string& floorName);

}  // namespace planeditor::model::earthwork
