/*
 * Answers geometric questions about members from their drawn figures. SearchSpartOnShape selects
 * the figures along a line or arc, lets the line or arc search judge that selection, and uses
 * SearchSpartInside for slabs that surround the shape without an edge near it. The line and arc
 * searches read the drawing's present selection, so the selection must be made before they run.
 * SearchSlabAtPoint narrows the slabs by the spatial index and then tests each outline. The axis
 * and cut searches intersect an element with a member's figures and return two points in a fixed
 * order.
 */
#include "planeditor/model/member/shape_searches.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/placement.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// A member's outline: its group's lines and arcs.
std::vector<ElementNo> outlineOf(const Document& d, const std::string& group) {
  std::vector<ElementNo> out;
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && (e->type == ElementType::Line || e->type == ElementType::Arc))
      out.push_back(no);
  return out;
}

std::vector<Point> endPointsOf(const Document& d, const std::vector<ElementNo>& elements) {
  // Neighbouring lines both give their shared corner, so four lines of a rectangle yield eight
  // points; elements without end points add none.
  std::vector<Point> out;
  for (const ElementNo no : elements)
    if (const Element* e = d.element(no))
      if (const auto ends = geom::elementEndPoints(*e)) out.insert(out.end(), {ends->first, ends->second});
  return out;
}

bool inside(const Document& d, const std::vector<ElementNo>& outline, Point p) {
  // A group without lines or arcs holds no point, so such a member is never reported as
  // surrounding anything.
  return !outline.empty() && d.pointInElements(outline, p, 1);
}

// The centre of gravity of the area the outline closes; the mean of its ends when it closes none.
Point centroidOf(const Document& d, const std::vector<ElementNo>& outline) {
  std::vector<const Element*> elements;
  for (const ElementNo no : outline)
    if (const Element* e = d.element(no)) elements.push_back(e);
  if (const auto ring = geom::loopOutline(elements, 1)) return geom::gravityPoint(*ring);
  return geom::gravityPoint(endPointsOf(d, outline));
}

I4 memberId(const Document& d, SpProperty& property, ElementNo elm) {
  SpartInf s;
  GetSpartInf(d, property, elm, 0, 0, s);
  if (s.SpId != 0) return s.SpId;
  // An incomplete member still has the id of its record.
  const Element* e = d.element(elm);
  // The id takes four bytes from offset 2, behind the two-byte kind, hence the least size of 6.
  // The result is 0 when neither source has an id.
  return e && e->userArea.size() >= 6 ? e->userArea.i4(2) : 0;
}

int leadingKind(const std::string& group) {
  // Reads the digits before the first '#': "34#..." gives 34, while "#5", "4a#" and a name without
  // '#' give 0. Stopping above 1000 keeps a long run of digits from overflowing.
  const auto hash = group.find('#');
  if (hash == std::string::npos || hash == 0) return 0;
  int k = 0;
  for (std::size_t i = 0; i < hash; ++i) {
    if (group[i] < '0' || group[i] > '9') return 0;
    k = k * 10 + (group[i] - '0');
    if (k > 1000) return 0;
  }
  return k;
}

// The result lists hold the hits in order; counts follow them.
void append(std::vector<I4>& ids, std::vector<I2>& codes, const std::vector<ShapeHit>& hits) {
  for (const ShapeHit& h : hits) ids.push_back(h.id), codes.push_back(h.code);
}

// Orders two points as the centre line's ends: the left first when level, else the lower.
void order(Point& a, Point& b) {
  // Heights that differ by less than 1 count as level, so (0, 0.5) stays before (10, 0) although
  // it is the higher point.
  const bool level = std::abs(a.y - b.y) < 1;
  if (level ? b.x < a.x : b.y < a.y) std::swap(a, b);
}

}  // namespace

bool SearchSpartOnLine(const Document& drawing, SpProperty& property, int kind, Point p1, Point p2, Point ref,
                       std::vector<ShapeHit>& hits) {
  hits.clear();
  std::set<std::string> handled;
  const double a = geom::getVectAngle(p1, p2), b = geom::getVectAngle(p2, p1);
  // The test points sit 1 inside the ends, clear of an edge that passes through p1 or p2: from (0,
  // 0) to (100, 0) they are (1, 0) and (99, 0).
  const Point t1 = geom::angPos(p1, a, 1.0), t2 = geom::angPos(p2, b, 1.0);
  for (const ElementNo no : drawing.selectElements()) {
    const Element* e = drawing.element(no);
    if (!e || e->userArea.size() < 2 || e->userArea.i2(0) != kind || e->group.empty()) continue;
    // Several figures of one member may be selected; the first one handles the whole group and the
    // rest are skipped.
    if (!handled.insert(e->group).second) continue;
    const auto outline = outlineOf(drawing, e->group);
    const I4 id = memberId(drawing, property, no);
    const int within = (inside(drawing, outline, t1) ? 1 : 0) + (inside(drawing, outline, t2) ? 1 : 0);
    bool lies = within == 2;
    // A shape that starts or stops at a corner of the outline is taken as running along the edge,
    // so it gets a side code even with both test points inside.
    if (lies)
      for (const Point& end : endPointsOf(drawing, outline))
        if (geom::dist(end, p1) < 1 || geom::dist(end, p2) < 1) {
          lies = false;
          break;
        }
    I2 code = 0;
    if (!lies) {
      const Point c = centroidOf(drawing, outline), m = ref, f = p1;
      // The sign of a cross product about the middle tells the side. For p1 (0, 0), ref (50, 0)
      // and a centre of gravity at (50, -30) it is 0 * 0 - (-50) * (-30) = -1500, so the code is
      // 1, right of p1 to p2. A centre exactly on the line gives 2.
      code = (c.x - m.x) * (f.y - m.y) - (f.x - m.x) * (c.y - m.y) < 0 ? 1 : 2;
    }
    hits.push_back({id, code});
  }
  return true;
}

bool SearchSpartOnArc(const Document& drawing, SpProperty& property, int kind, Point p1, Point arcCentre,
                      std::vector<ShapeHit>& hits) {
  hits.clear();
  const double big = geom::dist(p1, arcCentre);
  // The '#' belongs to the prefix, so that kind 4 does not also match a group starting with "40#".
  const std::string prefix = std::to_string(kind) + "#";
  std::set<std::string> handled;
  for (const ElementNo no : drawing.selectElements()) {
    const Element* e = drawing.element(no);
    if (!e || !e->group.starts_with(prefix) || !handled.insert(e->group).second) continue;
    // The radius is that of the group's first selected figure: a shape of radius 5000 against an
    // arc of 4800 gives 1, and equal radii give 2. A figure that is not an arc counts as radius 0.
    const double r = e->type == ElementType::Arc ? e->radius : 0;
    hits.push_back({memberId(drawing, property, no), static_cast<I2>(big > r ? 1 : 2)});
  }
  return true;
}

bool SearchSpartInside(const Document& plan, SpProperty& property, int markLayer, int kind, Point p1, Point p2,
                       std::vector<ShapeHit>& hits) {
  hits.clear();
  std::set<std::string> handled;
  const double a = geom::getVectAngle(p1, p2);
  // A second pair of points, 10 inside the ends, catches a shape whose ends lie on or just past
  // the slab's edge: for (0, 0) to (100, 0) it is (10, 0) and (90, 0). Both points of one pair
  // must be inside; one from each is not enough.
  const Point q1 = geom::angPos(p1, a, 10.0), q2 = geom::angPos(p2, a, -10.0);
  for (const ElementNo no : plan.layerElements(markLayer)) {
    const Element* e = plan.element(no);
    if (!e || e->type != ElementType::Text || e->group.empty()) continue;
    if (leadingKind(e->group) != kind || !handled.insert(e->group).second) continue;
    const auto outline = outlineOf(plan, e->group);
    const bool hit = (inside(plan, outline, p1) && inside(plan, outline, p2)) ||
                     (inside(plan, outline, q1) && inside(plan, outline, q2));
    if (hit) hits.push_back({memberId(plan, property, no), 0});
  }
  return true;
}

bool SearchSpartOnShape(ShapeSearchDrawing& mode, Document& plan, SpProperty& property, const start::StartData& data,
                        int floor, int shapeType, Point arcCentre, Point p1, Point p2, SpOnShapeInf& result,
                        I2 tryEnds, I2 withInside) {
  // The edge search may run on another drawing, but the search for surrounding slabs further down
  // always reads the plan, where the mark texts are looked up.
  Document& d = mode.drawing ? *mode.drawing : plan;
  if (floor < 0 || static_cast<std::size_t>(floor) >= data.floors.size()) return false;
  const int markLayer = data.floors[static_cast<std::size_t>(floor)].markLayerNo;
  d.pushAttr();
  // Pops the attributes on every return below, the early failures included.
  struct Restore {
    Document& d;
    ~Restore() { d.popAttr(); }
  } restore{d};

  // The point halfway along the shape.
  Point ref{};
  if (shapeType == 2) {
    ref = geom::angPos(p1, geom::getVectAngle(p1, p2), geom::dist(p1, p2) / 2);
  } else if (shapeType == 4) {
    const auto mid = geom::arcLenPointAry(arcCentre, p1, p2, true, geom::arcLength(arcCentre, p1, p2) / 2);
    if (!mid) return false;
    ref = *mid;
  } else {
    return false;
  }

  d.clearElementMask();
  // On the plan the element layer is the mark layer plus 1. The type mask takes the shape's own
  // type number, so a line meets only lines and an arc only arcs.
  if (mode.earthwork) d.setElementMask(MaskKind::Layers, mode.soilLayers);
  else d.setElementMask(MaskKind::Layers, {markLayer + 1});
  d.setElementMask(MaskKind::Types, {shapeType});

  // A window 0.5 either side of the shape, 0.1 beyond its ends.
  const double a = geom::getVectAngle(p1, p2), b = geom::getVectAngle(p2, p1);
  // The two corners lie on opposite sides of the shape: from (0, 0) to (100, 0) the window runs
  // from (-0.1, -0.5) to (100.1, 0.5). A sloping shape gets the upright box about its two corners.
  const Point c1 = geom::angPos(geom::angPos(p1, a, -0.1), a + 90, 0.5);
  const Point c2 = geom::angPos(geom::angPos(p2, b, -0.1), b + 90, 0.5);
  const platform::cad::Rect window{std::min(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.x, c2.x),
                                   std::max(c1.y, c2.y)};
  int n = d.maskedSelect(window, 1, false, mode.hiddenToo);
  if (n == 0 && tryEnds == -1) {
    d.maskedSelect({c1.x, c1.y, c1.x, c1.y}, 1, false, mode.hiddenToo);
    n = d.maskedSelect({c2.x, c2.y, c2.x, c2.y}, 1, true, mode.hiddenToo);
  }

  // Everything is gathered here and moved to result at the very end, which is what leaves the
  // caller's result untouched on failure.
  SpOnShapeInf out;
  std::vector<ShapeHit> hits;
  if (n > 0) {
    if (mode.earthwork && mode.soilPart) {
      // Several elements may belong to one part; the set lets only the first of each part into the
      // list.
      std::set<I4> parts;
      for (const ElementNo no : d.selectElements())
        if (const auto part = mode.soilPart(no); part && part->first == 34 && parts.insert(part->second).second)
          out.SkimElm.push_back(no);
    }
    // Each sub-search clears hits first, so the list must be appended to the output before the
    // next kind is searched.
    for (const int kind : {kFloor, kBaseFloor}) {
      const bool ok = shapeType == 2 ? SearchSpartOnLine(d, property, kind, p1, p2, ref, hits)
                                     : SearchSpartOnArc(d, property, kind, p1, arcCentre, hits);
      if (!ok) return false;
      append(kind == kFloor ? out.FlrId : out.BflrId, kind == kFloor ? out.FlrPos : out.BflrPos, hits);
    }
    if (withInside == -1)
      for (const int kind : {kFloor, kBaseFloor}) {
        if (!SearchSpartInside(plan, property, markLayer, kind, p1, p2, hits)) return false;
        append(kind == kFloor ? out.FlrId : out.BflrId, kind == kFloor ? out.FlrPos : out.BflrPos, hits);
      }
  } else if (n == 0) {
    for (const int kind : {kFloor, kBaseFloor}) {
      if (!SearchSpartInside(plan, property, markLayer, kind, p1, p2, hits)) return false;
      append(kind == kFloor ? out.FlrId : out.BflrId, kind == kFloor ? out.FlrPos : out.BflrPos, hits);
    }
  }
  out.FlrCount = static_cast<I2>(out.FlrId.size());
  out.BflrCount = static_cast<I2>(out.BflrId.size());
  result = std::move(out);
  return true;
}

bool SearchSlabAtPoint(const Document& plan, int markLayer, double x, double y, std::vector<ElementNo>& flrElm,
                       std::vector<ElementNo>& bflrElm, bool doFlr, bool doBflr, SlabRay ray) {
  const Point p{x, y};
  // A slab can hold the point only when one of its outline figures passes near it or crosses
  // the ray from it; the spatial index names those without a walk of the storey.
  constexpr double kRay = 1e7;
  // The box starts 5 behind the point and is 10 wide, so it also takes in ends within 5 on the far
  // side: for (100, 200) to the right it spans x 95 to 10000100 and y 195 to 205.
  const platform::cad::Rect box = ray == SlabRay::Up ? platform::cad::Rect{x - 5, y - 5, x + 5, y + kRay}
                                                     : platform::cad::Rect{x - 5, y - 5, x + kRay, y + 5};
  std::set<std::string> near;
  for (const ElementNo no : plan.elementsNear(box))
    if (const Element* e = plan.element(no); e && (e->group.starts_with("4#") || e->group.starts_with("3#")))
      near.insert(e->group);
  std::vector<ElementNo> labels;
  for (const std::string& group : near)
    for (const ElementNo no : plan.groupElements(group))
      if (const Element* e = plan.element(no);
          e && e->type == ElementType::Text && e->layer == markLayer && e->group == group)
        labels.push_back(no);
  // The groups were walked in name order; sorting makes the results follow the element numbers
  // instead.
  std::sort(labels.begin(), labels.end());
  std::vector<ElementNo> flr, bflr;
  for (const ElementNo no : labels) {
    const Element* e = plan.element(no);
    const bool isFlr = e->group.starts_with("4#"), isBflr = e->group.starts_with("3#");
    if (!(isFlr && doFlr) && !(isBflr && doBflr)) continue;
    const auto outline = outlineOf(plan, e->group);
    // Three tests follow one another and the first success ends them: the point inside, an end
    // closer than 5, an edge closer than 2. The last two catch points on or just outside the
    // border.
    bool on = inside(plan, outline, p);
    if (!on)
      for (const Point& end : endPointsOf(plan, outline))
        if (geom::dist(end, p) < 5) {
          on = true;
          break;
        }
    if (!on)
      for (const ElementNo o : outline) {
        const auto foot = geom::nearestOnElement(*plan.element(o), p);
        if (foot && foot->where == 0 && geom::dist(foot->point, p) < 2) {
          on = true;
          break;
        }
      }
    if (on) (isFlr ? flr : bflr).push_back(no);
  }
  // Both lists are replaced, not extended, so a kind that was not asked for comes back empty.
  flrElm = std::move(flr);
  bflrElm = std::move(bflr);
  return true;
}

bool GetSpCenterLine(const Document& drawing, ElementNo elmNo, const SpLineInf& placement, Point& p1, Point& p2) {
  if (elmNo == 0) return false;
  std::array<Point, 2> ends{};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto cross = GetCrospInf(drawing, 0, placement.PointNo[i]);
    if (!cross) return false;
    ends[i] = {cross->X + placement.EndX[i], cross->Y + placement.EndY[i]};
  }
  return GetSpCenterLine(drawing, elmNo, ends, p1, p2);
}

bool GetSpCenterLine(const Document& drawing, ElementNo elmNo, const std::array<Point, 2>& ends, Point& p1, Point& p2) {
  if (elmNo == 0) return false;
  const Element* me = drawing.element(elmNo);
  if (!me) return false;
  // The element may be the group head itself, which names its group in heads, or a figure in the
  // group, which names it in group.
  const std::string group = me->type == ElementType::Group ? me->heads : me->group;
  if (group.empty()) return false;
  std::vector<const Element*> figures;
  for (const ElementNo no : drawing.groupElements(group))
    if (const Element* e = drawing.element(no);
        e && (e->type == ElementType::Polygon || e->type == ElementType::Arc || e->type == ElementType::Line))
      figures.push_back(e);
  return GetSpCenterLine(figures, ends, p1, p2);
}

bool GetSpCenterLine(std::span<const Element* const> figures, const std::array<Point, 2>& ends, Point& p1, Point& p2) {
  std::vector<const Element*> outline;
  const Element* arc = nullptr;
  // A polygon takes precedence: with one present the arcs and lines are ignored and the axis is
  // straight. Without one the member must have an arc, whose centre and radius shape the axis, and
  // its lines serve as the faces to meet.
  for (const Element* e : figures)
    if (e->type == ElementType::Polygon) outline.push_back(e);
  if (outline.empty()) {
    for (const Element* e : figures) {
      if (e->type == ElementType::Arc && !arc) arc = e;
      if (e->type == ElementType::Line) outline.push_back(e);
    }
    if (!arc) return false;
  }
  Element axis;
  if (arc) {
    axis.type = ElementType::Arc;
    axis.points = {arc->points[0]};
    axis.radius = arc->radius;
    // The axis arc runs between the directions from the centre to the two given ends, so those
    // ends need not lie exactly on the radius.
    axis.startAngle = geom::getVectAngle(arc->points[0], ends[0]);
    axis.endAngle = geom::getVectAngle(arc->points[0], ends[1]);
  } else {
    axis.type = ElementType::Line;
    axis.points = {ends[0], ends[1]};
  }
  std::vector<Point> found;
  for (const Element* e : outline) {
    const auto x = geom::intersectElements(axis, *e);
    // Crossings on the drawn parts come first. With a single outline, one crossing beyond the
    // drawn part is added, so an axis that stops inside the member still reaches its other face.
    if (!x.drawn.empty()) {
      found.insert(found.end(), x.drawn.begin(), x.drawn.end());
      if (outline.size() == 1 && !x.extended.empty()) found.push_back(x.extended.front());
    } else if (!x.extended.empty()) {
      found.insert(found.end(), x.extended.begin(), x.extended.end());
    }
    // Later figures are not looked at once two points are found, so the order of the figures
    // decides which crossings count.
    if (found.size() >= 2) break;
  }
  if (found.size() < 2) return false;
  p1 = found[0];
  p2 = found[1];
  order(p1, p2);
  return true;
}

bool GetSpOutline(const Document& drawing, ElementNo elmNo, const std::string& groupName, Point& p1, Point& p2) {
  const Element* cut = drawing.element(elmNo);
  if (!cut) return false;
  std::vector<const Element*> lines;
  for (const ElementNo no : drawing.groupElements(groupName))
    if (const Element* e = drawing.element(no); e && e->type == ElementType::Line && e->points.size() == 2)
      lines.push_back(e);
  // A line along the cut has to be looked for first, since its ends are the answer and the
  // crossings with its neighbours would not be needed.
  for (const Element* l : lines) {
    const auto f1 = geom::nearestOnElement(*cut, l->points[0]), f2 = geom::nearestOnElement(*cut, l->points[1]);
    if (f1 && f2 && f1->where == 0 && f2->where == 0 && geom::dist(f1->point, l->points[0]) < 1 &&
        geom::dist(f2->point, l->points[1]) < 1) {
      p1 = l->points[0];
      p2 = l->points[1];
      order(p1, p2);
      return true;
    }
  }
  std::vector<Point> found;
  for (const Element* l : lines) {
    const auto x = geom::intersectElements(*cut, *l);
    if (x.drawn.empty()) continue;
    const Point p = x.drawn.front();
    // Two outline lines meeting at a corner give the same crossing twice; points closer than 1
    // count as one.
    if (std::any_of(found.begin(), found.end(), [&](Point q) { return geom::dist(p, q) < 1; })) continue;
    if (found.size() == 2) return false;
    found.push_back(p);
  }
  // One crossing or none still returns true, so a caller has to look at the points themselves. A
  // third distinct crossing has already returned false with p1 and p2 unchanged.
  p1 = found.size() > 0 ? found[0] : Point{};
  p2 = found.size() > 1 ? found[1] : Point{};
  if (found.size() == 2) order(p1, p2);
  return true;
}

}  // namespace planeditor::model::member
