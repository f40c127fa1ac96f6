/*
 * Finds rectangular column outlines in the reference drawing and decides which elements can belong
 * to a column, both against a window of allowed x and y sizes. For outlines, vertical and
 * horizontal lines are paired at their corners, and oppositeSide then looks from each line for its
 * parallel partner; the two partners fix the opposite corner. columnSizeDefaults, pickedSizes and
 * widenWindow supply sizes for the window, and the filter, pick test and companion search apply it
 * to single elements. columnCompanions depends on the mask in force when it is called.
 */
#include "planeditor/model/reference/column_outlines.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "planeditor/model/reference/conversion_tables.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

namespace {

// Both limits count as inside. A window with from above to accepts nothing, which is why
// orderedWindow swaps reversed limits.
bool within(double v, double from, double to) { return from <= v && v <= to; }

// The point where a probe meets the opposite line, and its distance from the probed end. Both mean
// something only when found is true.
struct Side {
  bool found = false;
  Point at;
  double d = 0;
};

// The farthest line that looks like the corner's line and crosses a probe across one of its
// ends, at a distance within [from, to].
Side oppositeSide(EditorContext& context, const PickedLine& line, ElementNo other, double from, double to) {
  Document& ref = context.reference;
  Side best;
  const Element* e = ref.element(line.element);
  if (!e || !setMaskFromElm(context, *e)) return best;
  const double m0 = normalisedDirection(line.p1, line.p2);
  struct Probe {
    Point a, b, end;
  };
  // One probe runs through each end, at right angles to the line and reaching as far as the upper
  // limit on both sides. A partner that lies opposite only one of the ends can therefore still be
  // met.
  std::vector<Probe> probes;
  for (const Point end : {line.p1, line.p2})
    probes.push_back({geom::angPos(end, m0 + 90, to), geom::angPos(end, m0 + 90, -to), end});
  std::vector<ElementNo> candidates;
  for (const Probe& p : probes) {
    // An upright or level probe has no width, so the box is widened by 1 on each side to give it
    // an area.
    const Rect box{std::min(p.a.x, p.b.x) - 1, std::min(p.a.y, p.b.y) - 1, std::max(p.a.x, p.b.x) + 1,
                   std::max(p.a.y, p.b.y) + 1};
    for (const ElementNo no : ref.elementsNear(box)) {
      if (no == line.element || no == other) continue;
      const Element* c = ref.element(no);
      const auto layer = c ? ref.layerInfo(c->layer) : std::nullopt;
      if (!c || !c->visible || !layer || !layer->visible || !ref.passesMask(*c)) continue;
      // The boxes of the two probes can return the same element, so it is entered once.
      if (std::find(candidates.begin(), candidates.end(), no) == candidates.end()) candidates.push_back(no);
    }
  }
  // With the candidates in number order, and only a greater distance replacing the best below,
  // equal distances go to the lowest number whatever order the search returned.
  std::sort(candidates.begin(), candidates.end());
  for (const ElementNo no : candidates) {
    const Element* c = ref.element(no);
    if (c->type != ElementType::Line || c->points.size() != 2) continue;
    const double m1 = normalisedDirection(c->points[0], c->points[1]);
    std::optional<Point> at = geom::segmentIntersection(probes[0].a, probes[0].b, c->points[0], c->points[1]);
    Point end = probes[0].end;
    // The second probe counts only where the first misses, and the distance is then measured from
    // that probe's own end.
    if (!at) {
      at = geom::segmentIntersection(probes[1].a, probes[1].b, c->points[0], c->points[1]);
      end = probes[1].end;
    }
    if (!at || std::abs(m0 - m1) >= 1) continue;
    const double d = geom::dist(*at, end);
    if (!within(d, from, to)) continue;
    // The farthest match wins. With a window of 400 to 900 and parallels at 20, 500 and 800, the
    // one at 20 is outside the window and 800 is kept.
    if (!best.found || d > best.d) best = {true, *at, d};
  }
  return best;
}

// True for a level or upright line, with vertical telling which. The angle is rounded to whole
// degrees first, so a line at 89.6 counts as upright. length is also set for a slanted line,
// although the result is false.
bool axisLine(const Element& e, double& length, bool& vertical) {
  if (e.type != ElementType::Line || e.points.size() != 2) return false;
  const double d = geom::roundHalfEven(geom::getVectAngle(e.points[1], e.points[0]));
  const double dir = std::abs(d - 360) < 1 ? 0 : d;
  length = geom::dist(e.points[0], e.points[1]);
  if (std::abs(dir - 90) < 1 || std::abs(dir - 270) < 1) return vertical = true;
  // The assignment sets vertical to false and its negation returns true.
  if (dir < 1 || std::abs(dir - 180) < 1) return !(vertical = false);
  return false;
}

}  // namespace

SizeWindow orderedWindow(SizeWindow w) {
  if (w.xFrom > w.xTo) std::swap(w.xFrom, w.xTo);
  if (w.yFrom > w.yTo) std::swap(w.yFrom, w.yTo);
  return w;
}

// Takes the largest size per axis on its own, so the pair need not belong to one column: entries
// of 600 by 700 and 800 by 650 give 800 and 700. A storey without entries gives -1 for both, while
// an entry lacking a size counts as 0.
std::pair<double, double> columnSizeDefaults(const start::StartData& data, int floor) {
  double x = -1, y = -1;
  for (const start::SectionEntry& e : data.sections[start::kPlrList]) {
    if (e.floorIdx != floor) continue;
    x = std::max(x, e.sizes.size() > 0 ? e.sizes[0] : 0);
    y = std::max(y, e.sizes.size() > 2 ? e.sizes[2] : 0);
  }
  auto whole = [](double v) { return v < 0 ? v : geom::roundHalfEven(v); };
  return {whole(x), whole(y)};
}

// Returns the x size and the y size. A 0 means the element says nothing about that axis, and
// widenWindow ignores it.
std::optional<std::pair<double, double>> pickedSizes(const Element& e) {
  auto segment = [](Point a, Point b, std::pair<double, double>& out) {
    const double len = geom::dist(a, b);
    (foldedDirection(geom::getVectAngle(b, a)) > 1 ? out.second : out.first) = len;
  };
  std::pair<double, double> out{0, 0};
  switch (e.type) {
    case ElementType::Line: {
      if (e.points.size() != 2) return std::nullopt;
      double d = geom::roundHalfEven(geom::getVectAngle(e.points[1], e.points[0]));
      if (std::abs(d - 360) < 1) d = 0;
      const double len = geom::dist(e.points[0], e.points[1]);
      if (std::abs(d - 90) < 1 || std::abs(d - 270) < 1) return std::pair<double, double>{0, len};
      if (d < 1 || std::abs(d - 180) < 1) return std::pair<double, double>{len, 0};
      return std::nullopt;
    }
    case ElementType::Polygon:
      // The first two sides stand for the whole polygon. Should both fall on the same axis, the
      // second length replaces the first.
      if (e.points.size() < 2) return std::nullopt;
      segment(e.points[0], e.points[1], out);
      if (e.points.size() > 2) segment(e.points[1], e.points[2], out);
      return out;
    case ElementType::Circle:
    case ElementType::Arc: return std::pair<double, double>{2 * e.radius, 2 * e.radius};
    default: return std::nullopt;
  }
}

void widenWindow(SizeWindow& w, std::pair<double, double> sizes) {
  auto widen = [](double& from, double& to, double v) {
    if (!(v > 0)) return;
    // A lower limit of 0 means not yet set. Starting from an empty window, 600 gives 600 to 600,
    // then 800 gives 600 to 800, then 500 gives 500 to 800.
    if (from == 0) from = v;
    if (v < from) from = v;
    if (v > to) to = v;
  };
  widen(w.xFrom, w.xTo, sizes.first);
  widen(w.yFrom, w.yTo, sizes.second);
}

// Makes a level or upright line compare equal whichever way it was drawn: 359.7 rounds to 360 and
// becomes 0, 180 becomes 0 and 270 becomes 90. Other angles keep their sense, so 45 and 225 stay
// different.
double normalisedDirection(Point p1, Point p2) {
  double v = std::abs(geom::roundHalfEven(geom::getVectAngle(p2, p1)));
  if (v > 360 || std::abs(v - 360) < 1) v = std::abs(v - 360);
  if (std::abs(v - 270) < 1) v = 90;
  if (std::abs(v - 180) < 1) v = 0;
  return v;
}

std::vector<Outline> findRectOutlines(EditorContext& context, const std::vector<PickedLine>& vertical,
                                      const std::vector<PickedLine>& horizontal, const SizeWindow& window) {
  // The pointers refer to elements of the caller's two vectors, which must stay unchanged while
  // the corners are in use.
  struct Corner {
    const PickedLine* v;
    const PickedLine* h;
    Point at;
  };
  auto boxOf = [](const PickedLine& l) {
    return Rect{std::min(l.p1.x, l.p2.x), std::min(l.p1.y, l.p2.y), std::max(l.p1.x, l.p2.x), std::max(l.p1.y, l.p2.y)};
  };
  // The index holds positions in horizontal, so a vertical line is tested only against those its
  // box query returns rather than against the whole list.
  BoxIndex across;
  for (std::size_t i = 0; i < horizontal.size(); ++i) across.add(static_cast<int>(i), boxOf(horizontal[i]));
  std::vector<Corner> corners;
  for (const PickedLine& v : vertical)
    for (const int hi : across.query(boxOf(v))) {
      const PickedLine& h = horizontal[static_cast<std::size_t>(hi)];
      const auto at = geom::segmentIntersection(v.p1, v.p2, h.p1, h.p2);
      if (at && geom::chkParaPerp(v.p1, v.p2, h.p1, h.p2) == 1) corners.push_back({&v, &h, *at});
    }
  std::vector<Outline> out;
  // A line's opposite side does not depend on the corner it is met at (the corner's other line
  // only leaves the candidates, and it is never parallel): each line is probed once.
  std::unordered_map<ElementNo, Side> xSides, ySides;
  auto sideOf = [&](std::unordered_map<ElementNo, Side>& memo, const PickedLine& l, ElementNo other, double from,
                    double to) {
    const auto it = memo.find(l.element);
    if (it != memo.end()) return it->second;
    return memo[l.element] = oppositeSide(context, l, other, from, to);
  };
  for (const Corner& k : corners) {
    // The limit counts outlines, not distinct rectangles: the four corners of one rectangle can
    // each add an outline, and they are not merged here.
    if (static_cast<int>(out.size()) >= kMaxOutlines) break;
    const Side x = sideOf(xSides, *k.v, k.h->element, window.xFrom, window.xTo);
    if (!x.found) continue;
    const Side y = sideOf(ySides, *k.h, k.v->element, window.yFrom, window.yTo);
    if (!y.found) continue;
    const Point c = k.at;
    Outline o;
    // Only x is taken from one partner and only y from the other, so the ring is parallel to the
    // axes. A corner at (0, 0) with partners at x 600 and y 700 gives (600, 0), (600, 700), (0,
    // 700) and back to (0, 0).
    o.points = {c, {x.at.x, c.y}, {x.at.x, y.at.y}, {c.x, y.at.y}, c};
    out.push_back(std::move(o));
  }
  return out;
}

// Works in two passes: the first keeps elements of a fitting size, the second drops lines that
// meet no other kept line. Lines of the wrong length are gone by then and cannot vouch for a
// corner. The result keeps the order of picked.
std::vector<ElementNo> columnAreaFilter(const Document& reference, const std::vector<ElementNo>& picked,
                                        const SizeWindow& w) {
  std::vector<ElementNo> lines, kept;
  std::vector<bool> isLine;
  for (const ElementNo no : picked) {
    const Element* e = reference.element(no);
    if (!e) continue;
    double length = 0;
    bool vertical = false;
    if (e->type == ElementType::Line) {
      if (!axisLine(*e, length, vertical)) continue;
      // An upright line is a column's y side and a level one its x side, so each is measured
      // against its own limits.
      if (vertical ? !within(length, w.yFrom, w.yTo) : !within(length, w.xFrom, w.xTo)) continue;
      lines.push_back(no);
    } else if (e->type == ElementType::Arc || e->type == ElementType::Circle) {
      // The diameter is tested against the x limits alone; the y limits play no part for round
      // columns.
      if (!within(2 * e->radius, w.xFrom, w.xTo)) continue;
    } else {
      continue;
    }
    kept.push_back(no);
  }
  BoxIndex near;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (const auto box = platform::cad::extentOf(*reference.element(lines[i]))) near.add(static_cast<int>(i), *box);
  std::vector<ElementNo> out;
  for (const ElementNo no : kept) {
    const Element* e = reference.element(no);
    if (e->type == ElementType::Line) {
      bool corner = false;
      const auto box = platform::cad::extentOf(*e);
      for (const int li : box ? near.query(*box) : std::vector<int>{}) {
        const ElementNo other = lines[static_cast<std::size_t>(li)];
        // A line's own box is in the index too, so the line must not count as its own partner.
        if (other == no) continue;
        const Element* o = reference.element(other);
        if (geom::segmentIntersection(e->points[0], e->points[1], o->points[0], o->points[1])) {
          corner = true;
          break;
        }
      }
      if (!corner) continue;
    }
    // Arcs and circles arrive here without the corner test, as they form an outline by themselves.
    out.push_back(no);
  }
  return out;
}

bool columnPickAccepts(const Element& e, const SizeWindow& w) {
  auto side = [&](Point a, Point b) {
    const double f = foldedDirection(geom::getVectAngle(b, a));
    const double len = geom::dist(a, b);
    return f <= 1 ? within(len, w.xFrom, w.xTo) : within(len, w.yFrom, w.yTo);
  };
  switch (e.type) {
    case ElementType::Line: {
      if (e.points.size() != 2) return false;
      const double f = foldedDirection(geom::getVectAngle(e.points[1], e.points[0]));
      const double len = geom::dist(e.points[0], e.points[1]);
      return (f < 1 && within(len, w.xFrom, w.xTo)) || (f > 1 && within(len, w.yFrom, w.yTo));
    }
    case ElementType::Polygon:
      if (e.points.size() < 2) return false;
      if (e.points.size() < 3) return side(e.points[0], e.points[1]);
      // Both neighbouring sides have to fit: with limits of 500 to 650 on both axes, a 600 by 700
      // rectangle is refused.
      return side(e.points[0], e.points[1]) && side(e.points[1], e.points[2]);
    case ElementType::Arc:
    case ElementType::Circle: return within(2 * e.radius, w.xFrom, w.xTo);
    default: return false;
  }
}

// Finds the lines that can form a corner with the picked one: they must meet it, run along the
// other axis and have a length within that axis's limits. For a level pick these are upright lines
// measured against the y limits. The picked line's own length is not tested here.
std::vector<ElementNo> columnCompanions(Document& reference, ElementNo picked, const SizeWindow& w) {
  std::vector<ElementNo> out;
  const Element* e = reference.element(picked);
  if (!e || e->type != ElementType::Line || e->points.size() != 2) return out;
  const bool horizontal = foldedDirection(geom::getVectAngle(e->points[1], e->points[0])) <= 1;
  for (const ElementNo no : reference.maskedElements()) {
    if (no == picked) continue;
    const Element* o = reference.element(no);
    if (!o || o->type != ElementType::Line || o->points.size() != 2) continue;
    if (!geom::segmentIntersection(e->points[0], e->points[1], o->points[0], o->points[1])) continue;
    const double u = foldedDirection(geom::getVectAngle(o->points[1], o->points[0]));
    const double len = geom::dist(o->points[0], o->points[1]);
    if ((!horizontal && u < 1 && within(len, w.xFrom, w.xTo)) || (horizontal && u > 1 && within(len, w.yFrom, w.yTo)))
      out.push_back(no);
  }
  return out;
}

}  // namespace planeditor::model::reference
