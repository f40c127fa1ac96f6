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

struct RemakeResult {
  int result = 0;  // 0 done, -1 failed (the drawing as it was)
  int roots = 0;   // footing roots made
};

// Empties the floor's earthwork layer, copies the floor again and makes the footing roots, in one
// batch reverted on any failure.
RemakeResult remakeSoilFloor(const platform::cad::Document& plan, platform::cad::Document& soil,
                             const SoilFloorContext& floor, const std::string& floorName);

}  // namespace planeditor::model::earthwork
