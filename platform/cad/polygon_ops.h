#pragma once
// Boolean operations and offsets of polygon sets. Coordinates are kept to a thousandth of a
// millimetre on the way through the clipping library.
#include <vector>

#include "platform/cad/element.h"

namespace platform::cad {

using Polygon = std::vector<Point>;
using PolygonSet = std::vector<Polygon>;

enum class BooleanOp { Union, Difference, Intersection, Xor };

// subject op clip, filled by the non-zero rule; outer outlines counter-clockwise, holes clockwise.
PolygonSet polygonBoolean(const PolygonSet& subject, const PolygonSet& clip, BooleanOp op);
// Outlines moved outward by delta (inward when negative), mitred corners (a mitre longer than
// 4 × |delta| is squared off).
PolygonSet polygonOffset(const PolygonSet& polygons, double delta);

}  // namespace platform::cad
