#pragma once
// Where a new point goes relative to an existing one: freely by an X and a Y distance, or on a
// grid line, auxiliary line or arc by a distance measured along it, in X or in Y. The
// provisional position the user clicked tells the side.
#include <array>
#include <optional>

#include "platform/cad/element.h"

namespace planeditor::model::grid {

enum class Measure { Along = 1, X = 2, Y = 3 };

// The foot of a click on a line (its straight line) or arc (its circle); nullopt for another
// element.
std::optional<platform::cad::Point> footOnElement(const platform::cad::Element& line, platform::cad::Point at);

// On an arc: the new point lies from the reference towards the arc's start (its angle falling).
// A reference at the arc's end always looks towards the start, one at its start towards the end.
bool arcTowardsStart(const platform::cad::Element& arc, platform::cad::Point reference, platform::cad::Point provisional);

// The measures a point on the line can take from the reference r towards the provisional p:
// along the line (when they are more than 1 apart), by X and by Y (a straight line offers the X
// measure only when r and p differ in y, the Y measure only when they differ in x).
std::array<bool, 3> offeredMeasures(const platform::cad::Element& line, platform::cad::Point r, platform::cad::Point p);

// The new point at distance v (at least 1 in size) from r by the measure; nullopt when the
// measure cannot place it (a distance below 1, an X or Y distance that leaves the arc's circle).
// The point may lie beyond the drawn line.
std::optional<platform::cad::Point> pointOnLine(const platform::cad::Element& line, platform::cad::Point r,
                                                platform::cad::Point p, Measure measure, double v);

}  // namespace planeditor::model::grid
