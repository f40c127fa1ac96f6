#pragma once
// Geometry of grid elements: where two lines or arcs cross, whether a point lies on an arc, and
// whether a figure meets a box.
#include <vector>

#include "platform/cad/element.h"

namespace planeditor::model::grid {

// The point lies on the arc's sweep (its angle between start and end, counter-clockwise).
bool onArcSweep(const platform::cad::Element& arc, platform::cad::Point p);
// Where two lines or arcs cross, ends included (lines that only overlap give none).
std::vector<platform::cad::Point> crossings(const platform::cad::Element& a, const platform::cad::Element& b);
// The same for the unbounded line through a and b with a figure, the figure's extent only.
std::vector<platform::cad::Point> crossingsOfLine(platform::cad::Point a, platform::cad::Point b,
                                                  const platform::cad::Element& figure);
// The segment meets the box (touching counts).
bool segmentMeetsBox(platform::cad::Point a, platform::cad::Point b, const platform::cad::Rect& box);
// Lines by their segment, arcs by their extent, other elements by their points.
bool meetsBox(const platform::cad::Element& e, const platform::cad::Rect& box);
// The ends of an arc.
platform::cad::Point arcStart(const platform::cad::Element& arc);
platform::cad::Point arcEnd(const platform::cad::Element& arc);

}  // namespace planeditor::model::grid
