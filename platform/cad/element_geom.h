#pragma once
// Geometry of whole drawing elements: crossings, nearest points, areas and transforms, as the
// plan commands ask the drawing for them.
#include <optional>
#include <vector>

#include "platform/cad/element.h"

namespace platform::cad::geom {

// Angle of a line element from its start to its end point, [0, 360); 0 for anything else.
double lineAngle(const Element* e);
// chkParaPerp of two line elements; -1 unless both are lines.
int chkElmParaPerp(const Element* a, const Element* b);

// The crossings of two elements: those on both as drawn, and those that only their
// extensions reach (lines made endless, arcs made whole circles). Lines, arcs, circles and the
// sides of polygons, fills and dimensions take part; other elements have none.
struct Crossings {
  std::vector<Point> drawn;
  std::vector<Point> extended;
};
Crossings intersectElements(const Element& a, const Element& b);

// The point of the element nearest p, and whether it lies within the element (0) or only on
// its extension (1). Lines and arcs give their foot on the endless line or whole circle;
// polygons, fills and circles give a point on them; a point gives itself. nullopt for texts,
// group heads and elements without geometry.
struct OnPoint {
  Point point;
  int where = 0;
};
std::optional<OnPoint> nearestOnElement(const Element& e, Point p);

// Enclosed area, perimeter and centre of gravity of a closed polygon, a fill or a circle;
// nullopt for other elements.
struct AreaInfo {
  double area = 0;
  double perimeter = 0;
  Point centre;
};
std::optional<AreaInfo> areaOfElement(const Element& e);

// Moves the element: turned by angle (degrees) and scaled about base (mirrored in the
// horizontal line through base first when mirror is set), then base carried to destination.
void transformElement(Element& e, Point base, double angle, double scale, bool mirror, Point destination);

// The closed outline that lines, arcs and open polylines make when joined end to end (ends
// within tolerance of each other, in any order and direction); arcs are followed in steps of
// at most 5 degrees. nullopt when they do not close into one loop.
std::optional<std::vector<Point>> loopOutline(const std::vector<const Element*>& elements, double tolerance);

// Copies of a line moved sideways by distance (to the left of its direction when positive),
// and of a closed polygon or fill grown by it (shrunk when negative). nullopt for other
// elements, and for a polygon that vanishes.
std::optional<Element> offsetElement(const Element& e, double distance);

}  // namespace platform::cad::geom
