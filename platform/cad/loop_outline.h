#pragma once
// The area that a ring of lines and arcs closes when each is followed from one corner to the
// next: the boundary of a face of the grid network, whose lines run on past the corners. The
// corners come from the caller (the crossing points it walked), so a line and an arc that cross
// twice still give the face the walk went round.
#include <optional>
#include <vector>

#include "platform/cad/document.h"

namespace platform::cad::geom {

// The outline from corner i along element i to corner i + 1 (the last back to the first). An arc
// is followed the way that stays on its drawn part, in steps of at most 5 degrees. nullopt when
// the lists differ in size, hold fewer than two entries, or an element is missing or neither a
// line nor an arc.
std::optional<std::vector<Point>> loopOutlineAlong(const Document& drawing, const std::vector<ElementNo>& elements,
                                                   const std::vector<Point>& corners);

}  // namespace platform::cad::geom
