#pragma once
// The geometry of a beam's ends that needs no drawing: the offset of its faces from its line.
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

}  // namespace planeditor::calc
