#pragma once
// Slab edges on an arc grid line: the arc between two corners as points about its centre, and
// the footprint of a curved member from the two arcs that draw it.
#include <array>
#include <optional>
#include <vector>

#include "planeditor/calc/calc_tables.h"
#include "platform/cad/document.h"
#include "platform/cad/polygon_ops.h"

namespace planeditor::calc {

// The grid-line kind of an arc.
inline constexpr int kArcLine = 5;

// About ten points on the arc of `radius` about `centre` from `start` towards `end` (degrees,
// decreasing when end < start), a tenth of the sweep apart; the end point itself is not taken.
// At most 50 points.
std::vector<platform::cad::Point> divideArc(platform::cad::Point centre, double radius, double start, double end);

// The points of an edge on the arc line from its first corner to its second at `radius`: the
// way round that does not exceed the line's own sweep.
std::vector<platform::cad::Point> arcEdgePoints(const tbl::BlineEntry& arc, platform::cad::Point first,
                                                platform::cad::Point second, double radius);

// Appends the segments between successive points; with a gap above 0 a point within it of the
// last one kept is dropped.
void appendArc(std::vector<std::array<platform::cad::Point, 2>>& segments,
               const std::vector<platform::cad::Point>& points, double gap);

// The outline of a member drawn by arcs: each arc sampled, the first forwards, later ones
// backwards, closed by the first point again; nullopt without an arc or above 900 points.
std::optional<platform::cad::Polygon> arcFootprint(const platform::cad::Document& drawing,
                                                   const std::vector<platform::cad::ElementNo>& figures);

}  // namespace planeditor::calc
