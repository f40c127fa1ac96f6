/*
 * An arc among the group's figures settles the length at once. Otherwise a temporary line between
 * the two shifted end points is intersected with the figures in group order, first for crossings
 * on their drawn parts and then for those on their extensions, and the distance between the first
 * two points found is the answer.
 */
#include "planeditor/calc/span_length.h"

#include <cmath>
#include <vector>

#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

std::optional<double> spartSpanLength(const platform::cad::Document& drawing, const tbl::CalcTables& tables,
                                      const std::string& group, int crosp1, int crosp2, std::array<double, 2> endX,
                                      std::array<double, 2> endY) {
  const int n = static_cast<int>(tables.crosps.size());
  // The indices are checked as ints, before the casts that would turn a negative one into a huge
  // subscript.
  if (crosp1 < 0 || crosp2 < 0 || crosp1 >= n || crosp2 >= n) return std::nullopt;
  const auto& c1 = tables.crosps[static_cast<std::size_t>(crosp1)];
  const auto& c2 = tables.crosps[static_cast<std::size_t>(crosp2)];
  const Point a{c1.x + endX[0], c1.y + endY[0]};
  const Point b{c2.x + endX[1], c2.y + endY[1]};
  std::vector<const Element*> figures;
  for (const auto no : drawing.groupElements(group))
    if (const Element* e = drawing.element(no); e && e->type != ElementType::Group) figures.push_back(e);
  for (const Element* e : figures) {
    if (e->type != ElementType::Arc || e->points.empty()) continue;
    // Both ends moved onto the circle through the first end point.
    const Point centre = e->points[0];
    // The radius is taken from the shifted first end point, not from the arc element, so the
    // offsets in endX and endY change the measured length.
    const double r = platform::cad::geom::dist(centre, a);
    const Point end = platform::cad::geom::angPos(centre, platform::cad::geom::getVectAngle(centre, b), r);
    return platform::cad::geom::arcLength(centre, a, end);
  }
  Element line;
  line.type = ElementType::Line;
  line.points = {a, b};
  std::vector<Point> found;
  // Extensions only fill what the drawn crossings left open.
  for (const bool drawn : {true, false}) {
    for (const Element* e : figures) {
      if (found.size() >= 2) break;
      const auto crossings = platform::cad::geom::intersectElements(line, *e);
      for (const Point& p : drawn ? crossings.drawn : crossings.extended) {
        if (found.size() >= 2) break;
        found.push_back(p);
      }
    }
  }
  if (found.size() < 2) return std::nullopt;
  return platform::cad::geom::dist(found[0], found[1]);
}

}  // namespace planeditor::calc
