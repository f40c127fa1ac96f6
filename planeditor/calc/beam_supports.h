#pragma once
// The beam-end geometry that reads the drawn figures of the beam and of the members at its
// ends: the end gap, the face of a girder it meets, the face of a footing it crosses and the
// length between a footing's face and the column's. Temporary lines are values, never drawn.
#include <optional>
#include <string>

#include "platform/cad/document.h"
#include "platform/cad/element.h"

namespace planeditor::calc {

// A line between two points, held as a value (never drawn).
platform::cad::Element lineValue(platform::cad::Point a, platform::cad::Point b);

// The beam's hidden centre line or arc on the mark layer; nullptr when it has none.
const platform::cad::Element* beamCentre(const platform::cad::Document& drawing, const std::string& group,
                                         int markLayer);

// The distance along the centre line from the end point to the end face of the drawn body,
// negative when the body reaches past it, rounded half to even. A straight body is its polygon
// (the face is where the line from the end point to the body's centre of gravity crosses it);
// a curved one the nearer middle of its two end lines. nullopt without a body or centre line.
std::optional<double> beamEndGap(const platform::cad::Document& drawing, const std::string& group, int markLayer,
                                 platform::cad::Point end);

// The place (0, 1, 2) in a girder's formwork list of the side the beam from `from` to `to` meets:
// a curved girder's inner arc 0 and outer arc 1; a straight girder's outline edges 1 to 4 give 0,
// 1, 2, 0, crossed by the beam with its end nearer the girder's axis (the second when equal)
// moved onto it. nullopt when no side is met.
std::optional<int> girderSide(const platform::cad::Document& drawing, const std::string& group, int elementLayer,
                              platform::cad::Point axis1, platform::cad::Point axis2, platform::cad::Point from,
                              platform::cad::Point to);

// The edge (0 first) of the footing's first polygon that the line between the beam's grid
// points crosses (the foot of the crossing on the edge's line within 1 of it), up to eight
// corners; nullopt when none.
std::optional<int> footingFaceEdge(const platform::cad::Document& drawing, const std::string& footing,
                                   platform::cad::Point from, platform::cad::Point to);

// I of a beam end at a footing: from the crossing of the beam's line (from its end point at the
// footing to its far end point) with the footing's outline nearest the far grid point to the
// crossing with the column's outline nearest it, or without a column the crossing with the
// beam's own outline farthest from it; nullopt when an outline or a crossing is missing.
std::optional<double> footingSpan(const platform::cad::Document& drawing, const std::string& footing,
                                  const std::string& column, const std::string& beam, platform::cad::Point from,
                                  platform::cad::Point to, platform::cad::Point far);

}  // namespace planeditor::calc
