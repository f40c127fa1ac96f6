#include "planeditor/model/grid/grid_union.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

bool near1(Point a, Point b) { return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1; }

// The line of the target that lies along the segment already has these ends, in either order,
// or reaches over both of them: the source line adds nothing to it.
bool covers(const platform::cad::Document& doc, ElementNo line, Point a, Point b) {
  const Element* e = doc.element(line);
  if (!e || e->type != ElementType::Line || e->points.size() != 2) return false;
  const Point p = e->points[0], q = e->points[1];
  if ((near1(p, a) && near1(q, b)) || (near1(p, b) && near1(q, a))) return true;
  return geom::segmentDistance(p, q, a) < 1 && geom::segmentDistance(p, q, b) < 1;
}

// Gives a line made by the union the name it has in the source.
void nameLine(GridOps& target, ElementNo line, const std::string& name) {
  if (name.empty() || line == 0) return;
  const auto info = target.getBlineInf(line);
  if (!info || !info->name.empty()) return;
  target.makeBlineName(info->id, info->kind, name);
}

}  // namespace

GridUnionResult unionBline(GridOps& source, GridOps& target, const JoinLinesFn& join) {
  // Every line is made as the union makes it (a line equal to one there is made, then joined),
  // whatever a join in between left as the last command.
  struct AsUnion {
    GridOps& ops;
    int before;
    ~AsUnion() { ops.lastCommand = before; }
  } asUnion{target, target.lastCommand};
  const auto make = [&](int kind, BlineRecord& r) {
    target.lastCommand = 8;
    return target.makeBline(kind, r);
  };
  GridUnionResult out;
  platform::cad::Document& from = source.active();
  platform::cad::Document& into = target.active();

  // Lines and arcs of the source's auxiliary layer, in the source's order.
  std::vector<ElementNo> lines;
  for (const ElementNo no : from.layerElements(source.auxLayer()))
    if (const Element* e = from.element(no); e && (e->type == ElementType::Line || e->type == ElementType::Arc))
      lines.push_back(no);
  for (const ElementNo no : lines) {
    const auto info = source.getBlineInf(no);
    if (!info || info->kind < kAuxAlongY || info->kind > kAuxArc) continue;
    const Element& e = *from.element(no);
    BlineRecord r;
    if (e.type == ElementType::Line) {
      if (e.points.size() != 2) continue;
      const Point a = e.points[0], b = e.points[1];
      const auto along = target.getBlineOnSeg(a, b, false);
      // Joining a line that lies within one already there would only give that line a new id.
      if (std::any_of(along.begin(), along.end(), [&](ElementNo l) { return covers(into, l, a, b); })) continue;
      r.endX = {a.x, b.x};
      r.endY = {a.y, b.y};
      const Made made = make(info->kind, r);
      if (made.ok) {
        ++out.lines;
        nameLine(target, made.elements[0], info->name);
        continue;
      }
      if (made.code != 1) {
        out.ok = false;
        return out;
      }
      // The line was made over one already lying there: the two become one.
      const auto again = target.getBlineOnSeg(a, b, false);
      if (again.empty()) continue;
      const ElementNo second = again.size() > 1 ? again[1] : 0;
      if (join && join(again[0], second)) {
        ++out.lines;
        const auto joined = target.getBlineOnSeg(a, b, false);
        if (!joined.empty()) nameLine(target, joined.front(), info->name);
      }
    } else {
      if (e.points.empty()) continue;
      const Point c = e.points[0];
      const Point a = geom::angPos(c, e.startAngle, e.radius), b = geom::angPos(c, e.endAngle, e.radius);
      r.centreX = c.x;
      r.centreY = c.y;
      r.radius = e.radius;
      r.endX = {a.x, b.x};
      r.endY = {a.y, b.y};
      const Made made = make(kAuxArc, r);
      if (made.ok) {
        ++out.lines;
        nameLine(target, made.elements[0], info->name);
      } else if (made.code != 1) {
        out.ok = false;
        return out;
      }
    }
  }

  // Points: the hidden points of the target are looked at as shown ones for the time of the
  // copy and hidden again afterwards.
  std::vector<ElementNo> shown;
  for (const ElementNo no : into.layerElements(target.crossLayer()))
    if (const Element* e = into.element(no); e && e->type == ElementType::Point && !e->visible) {
      into.setVisible(no, true);
      shown.push_back(no);
    }
  for (const ElementNo no : from.layerElements(source.crossLayer())) {
    const Element* e = from.element(no);
    if (!e || e->type != ElementType::Point) continue;
    const auto point = source.getCrospInf(no);
    if (!point || point->link == kLinkGrid) continue;
    // A point already standing at the place is left as it is: making the point again would give
    // that point (a grid crossing, say) the source point's link and class.
    if (target.getCrospAtPoint({point->x, point->y})) continue;
    BlineRecord r;
    r.endX[0] = point->x;
    r.endY[0] = point->y;
    r.pointLink = static_cast<std::int16_t>(point->link);
    r.pointClass = static_cast<std::int16_t>(point->pointClass);
    const Made made = make(kPoint, r);
    if (!made.ok) {
      out.ok = false;
      break;
    }
    ++out.points;
  }
  for (const ElementNo no : shown)
    if (into.exists(no)) into.setVisible(no, false);
  return out;
}

}  // namespace planeditor::model::grid
