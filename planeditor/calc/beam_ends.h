#pragma once
// The geometry of a beam's ends that needs no drawing: the offset of its faces from its line and
// the size of an isolated footing along it.
#include <array>
#include <optional>

#include "planeditor/calc/calc_tables.h"
#include "platform/cad/element.h"

namespace planeditor::calc {

// The offset dimension at each end: half the width, more or less the distance of the end point
// (intersection plus end offsets) from the line when it is 1 or more, by the side it lies on
// and the record's offset direction (0 from the upper or right face, 1 from the lower or left).
// On an arc the first end's value serves the second. nullopt when a foot cannot be found.
std::optional<std::array<double, 2>> beamOffsets(const tbl::BlineEntry& line, const std::array<platform::cad::Point, 2>& ends,
                                                 int offDirect, double width);

// The size along the beam of a footing of sizes s1 (along x) by s2 about its centre, turned by
// its angle when that is above 0: the first edge of its outline the beam segment crosses gives
// s2 when it is s1 long, else s1. nullopt when the segment crosses no edge.
std::optional<double> footingSizeAlong(platform::cad::Point centre, double angle, double s1, double s2,
                                       platform::cad::Point from, platform::cad::Point to);

}  // namespace planeditor::calc
