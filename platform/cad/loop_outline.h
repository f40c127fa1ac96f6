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

namespace platform::cad::geom {

// The corners of the ring that boundary figures (lines and arcs, in order round the area) close:
// corner i is where figure i - 1 meets figure i, so figure i runs from corner i to corner i + 1.
// Two figures meet where they cross on their drawn parts or within tolerance of them; two lines
// that do not reach each other meet where their extensions cross, and two lines running on along
// one line meet at their joint (ends within tolerance). Where two figures cross twice the crossing
// nearest the other corners is taken. Two figures cross twice and close the area between those
// two crossings; the first figure is then followed the way it is drawn (a line from its first
// end, an arc counter-clockwise), and with leftOfFirst the area must lie on its left, else there
// is no ring. nullopt when figures are missing, neither lines nor arcs, or do not meet.
std::optional<std::vector<Point>> boundaryCorners(const Document& drawing, const std::vector<ElementNo>& figures,
                                                  double tolerance, bool leftOfFirst);

// Draws the closed outline the boundary figures make (one line or arc per figure, from corner to
// corner, starting with the first figure; two pieces running straight on along one line become
// one line, but for the last and the first) on the current layer
// into the current group, with the current attributes; the new elements in ring order. The
// magnitude of mode is the tolerance of boundaryCorners, a negative mode asks for the area on
// the left of the first figure. Nothing is drawn (empty) when the figures close no ring.
std::vector<ElementNo> makeLoopOutline(Document& drawing, const std::vector<ElementNo>& figures, double mode);

// The centre of gravity of the area the elements close: one closed polygon, fill or circle by
// itself, lines and arcs joined end to end, or else boundary figures followed corner to corner.
// nullopt when they close no area.
std::optional<Point> gravPointOfElements(const Document& drawing, const std::vector<ElementNo>& elements);

}  // namespace platform::cad::geom
