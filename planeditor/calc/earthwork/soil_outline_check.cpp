/*
 * Tests whether a drawn outline lies on the lines its edges refer to, and finds the lines that
 * bound it and the stretch of its line each edge covers. The edge references first become indices
 * into the line list, and the bounding lines are picked from these alone, by outline type. Then
 * each drawn line or arc is paired with one unused edge, and its two ends are looked up among the
 * intersections on that edge's line. Everything gathers in one work record, which is complete only
 * when the result is true.
 */
#include "planeditor/calc/earthwork/soil_outline_check.h"

#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::calc::earthwork {

namespace mm = model::member;

namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr double kPi = 3.14159265;

bool isXLine(int kind) { return mm::isConstantX(kind); }
bool isYLine(int kind) { return mm::isConstantY(kind); }

Point onCircle(Point c, double r, double angle) {
  return {c.x + r * std::cos(angle * kPi / 180), c.y + r * std::sin(angle * kPi / 180)};
}

// Both differences are lifted to 0 or more, so an arc across 0 degrees works: from 350 to 10 the
// span -340 becomes 20, and angle 5 gives -345, then 15, which is inside.
bool withinArc(const Element& arc, double angle) {
  double span = arc.endAngle - arc.startAngle, at = angle - arc.startAngle;
  while (span < 0) span += 360;
  while (at < 0) at += 360;
  return at <= span + 1e-9;
}

struct FootAt {
  Point point;
  bool onElement = false;
};

// On an arc the foot is the point moved along its radius onto the full circle, and onElement tells
// whether that direction falls in the drawn span. A point at the centre has no direction and so no
// foot.
std::optional<FootAt> footOn(const Element& e, Point p) {
  if (e.type == ElementType::Arc) {
    if (e.points.empty()) return std::nullopt;
    const Point c = e.points[0];
    const double d = geom::dist(c, p);
    if (d == 0) return std::nullopt;
    const Point f{c.x + (p.x - c.x) * e.radius / d, c.y + (p.y - c.y) * e.radius / d};
    return FootAt{f, withinArc(e, geom::vectAngleDeg(p.x - c.x, p.y - c.y))};
  }
  if (e.points.size() < 2) return std::nullopt;
  const auto f = geom::footOnLine(e.points[0], e.points[1], p);
  if (!f) return std::nullopt;
  return FootAt{f->point, f->onSegment};
}

// Keeps the left, right, upper and lower line indices in the caller's work record. Left has the
// smallest x and right the largest, lower the smallest y and upper the largest; a tie keeps the
// line found first.
class Bounds {
 public:
  Bounds(const std::vector<SoilBlineInf>& lines, SoilOutlineWork& w) : lines_(lines), w_(w) {}
  const SoilBlineInf& at(int i) const { return lines_[static_cast<std::size_t>(i)]; }
  // The first X line sets both sides, even where an oblique edge of a four-sided outline took
  // a slot before it; later ones only widen.
  void xLine(int i) {
    if (!xSeen_) {
      xSeen_ = true;
      w_.left = w_.right = i;
      return;
    }
    if (at(i).x1 < at(w_.left).x1) w_.left = i;
    if (at(i).x1 > at(w_.right).x1) w_.right = i;
  }
  void yLine(int i) {
    if (!ySeen_) {
      ySeen_ = true;
      w_.upper = w_.lower = i;
      return;
    }
    if (at(i).y1 > at(w_.upper).y1) w_.upper = i;
    if (at(i).y1 < at(w_.lower).y1) w_.lower = i;
  }
  void widenX(int i) {
    const SoilBlineInf& l = at(i);
    // Wherever this is called, left and right are both set or both empty, so testing left is
    // enough before right is used as an index.
    if (w_.left < 0) {
      w_.left = w_.right = i;
      return;
    }
    // An oblique line has two different x values, so either end may push the side outwards:
    // against a single X line at 0, one running from x 0 to 5000 becomes the right side.
    if (l.x1 < at(w_.left).x1 || l.x2 < at(w_.left).x1) w_.left = i;
    if (l.x1 > at(w_.right).x1 || l.x2 > at(w_.right).x1) w_.right = i;
  }
  void widenY(int i) {
    const SoilBlineInf& l = at(i);
    if (w_.upper < 0) {
      w_.upper = w_.lower = i;
      return;
    }
    if (l.y1 > at(w_.upper).y1 || l.y2 > at(w_.upper).y1) w_.upper = i;
    if (l.y1 < at(w_.lower).y1 || l.y2 < at(w_.lower).y1) w_.lower = i;
  }
  // The first empty slot of left, right, upper, lower; false when all are set.
  bool fillSlot(int i) {
    for (int* slot : {&w_.left, &w_.right, &w_.upper, &w_.lower})
      if (*slot < 0) {
        *slot = i;
        return true;
      }
    return false;
  }

 private:
  const std::vector<SoilBlineInf>& lines_;
  SoilOutlineWork& w_;
  bool xSeen_ = false, ySeen_ = false;
};

// Picks the bounding lines from the edges' line kinds; nothing drawn is read yet. Types 0 and 1
// need four edges, type 2 needs three with at most one X and one Y line, and other types need two
// or more.
bool boundingLines(const std::vector<SoilBlineInf>& lines, int type, OutlineVariant variant, SoilOutlineWork& w) {
  Bounds b(lines, w);
  const std::size_t n = w.edgeLine.size();
  const auto kindOf = [&](std::size_t e) { return b.at(w.edgeLine[e]).kind; };
  if (type == 0 || type == 1) {
    if (n != 4) return false;
    for (std::size_t e = 0; e < n; ++e) {
      const int k = kindOf(e);
      if (isXLine(k)) b.xLine(w.edgeLine[e]);
      else if (isYLine(k)) b.yLine(w.edgeLine[e]);
      else if (k == 4 && variant == OutlineVariant::Skimming) b.fillSlot(w.edgeLine[e]);
    }
  } else if (type == 2) {
    if (n != 3) return false;
    bool x = false, y = false;
    for (std::size_t e = 0; e < n; ++e) {
      const int k = kindOf(e);
      if (isXLine(k)) {
        if (x) return false;
        x = true;
        w.left = w.right = w.edgeLine[e];
      } else if (isYLine(k)) {
        if (y) return false;
        y = true;
        w.upper = w.lower = w.edgeLine[e];
      }
    }
    for (std::size_t e = 0; e < n; ++e)
      if (kindOf(e) == 4) {
        // A Y line already bounds the height, so the oblique edge goes to the sides; without one
        // it goes to upper and lower.
        if (y) b.widenX(w.edgeLine[e]);
        else b.widenY(w.edgeLine[e]);
      }
  } else {
    if (n < 2) return false;
    // Grid lines are placed and counted in a pass of their own, because where an oblique edge
    // belongs depends on how many X and Y lines the whole outline has.
    int xs = 0, ys = 0;
    for (std::size_t e = 0; e < n; ++e) {
      const int k = kindOf(e);
      if (isXLine(k)) b.xLine(w.edgeLine[e]), ++xs;
      else if (isYLine(k)) b.yLine(w.edgeLine[e]), ++ys;
    }
    for (std::size_t e = 0; e < n; ++e) {
      const int k = kindOf(e), i = w.edgeLine[e];
      if (k == 4) {
        // Two Y lines already close the outline above and below, which leaves left and right to
        // the oblique edges; two X lines work the other way round.
        if (ys >= 2) {
          b.widenX(i);
        } else if (xs >= 2) {
          b.widenY(i);
        } else if (xs == 1 && ys == 1) {
          // With one line each way, the first oblique edge parts left from right and the next
          // parts upper from lower. A further one is refused for a slab and ends the search for
          // the other variants.
          if (w.left == w.right) b.widenX(i);
          else if (w.upper == w.lower) b.widenY(i);
          else if (variant == OutlineVariant::Slab) return false;
          else break;
        } else if (!b.fillSlot(i)) {
          break;
        }
      } else if (k == 5 && n == 2) {
        if (w.left < 0) w.left = i;
        else w.upper = i;
      }
    }
  }
  // One line standing for both sides counts once: it stays as upper or left, and the opposite slot
  // becomes -1.
  if (w.upper == w.lower) w.lower = -1;
  if (w.left == w.right) w.right = -1;
  return true;
}

}  // namespace

// The difference goes the short way round the circle: 359.5 and 0.2 are 359.3 apart at first,
// which becomes 0.7.
double anglesApart(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

bool outlineOnGridLines(const SoilCalcModel& model, const std::string& group, int outlineType,
                        const std::vector<ew::SoilGridRef>& edges, OutlineVariant variant, SoilOutlineWork& out) {
  return outlineOnGridLines(model, group, {}, outlineType, edges, variant, out);
}

bool outlineOnGridLines(const SoilCalcModel& model, const SoilMemberEntry& part, int outlineType,
                        const std::vector<ew::SoilGridRef>& edges, OutlineVariant variant, SoilOutlineWork& out) {
  return outlineOnGridLines(model, part.group, part.shape, outlineType, edges, variant, out);
}

// Edge results are stored in the order of the given references, whatever order the figures are
// drawn in. The first figure that finds no edge, or whose end finds no intersection, ends the
// check with false.
bool outlineOnGridLines(const SoilCalcModel& model, const std::string& group, const SoilShapeRef& shape, int outlineType,
                        const std::vector<ew::SoilGridRef>& edges, OutlineVariant variant, SoilOutlineWork& out) {
  out = {};
  if (!model.soil || !model.grid) return false;
  const auto& lines = model.grid->blines;
  const auto& crosps = model.grid->crosps;
  std::vector<const Element*> elements;
  for (const Element* e : model.shapesOf(shape, group))
    if (e->type == ElementType::Line || e->type == ElementType::Arc) elements.push_back(e);
  const bool tolerant = outlineType != 0 && outlineType != 1;
  for (const ew::SoilGridRef& ref : edges) {
    const int found = model.grid->lineOf(ref.lineKind, ref.lineIndex);
    if (found < 0) return false;
    out.edgeLine.push_back(found);
  }
  if (!boundingLines(lines, outlineType, variant, out)) return false;
  // Each edge needs exactly one drawn line or arc; figures of other types were left out of this
  // count.
  if (elements.size() != edges.size()) return false;
  out.edgeFrom.assign(edges.size(), -1);
  out.edgeTo.assign(edges.size(), -1);
  // A used edge is not offered again, so two figures on the same line need two edges that refer to
  // it.
  std::vector<bool> matched(edges.size(), false);
  const double tolerance = !tolerant ? 3 : variant == OutlineVariant::Skimming ? 10 : 8;
  // The lines' figures as the lists were read serve while the drawing is the one walked.
  const bool walked = model.holdsWalk();
  for (const Element* e : elements) {
    const bool arc = e->type == ElementType::Arc;
    Point ends[2];
    if (arc) {
      if (e->points.empty()) return false;
      ends[0] = onCircle(e->points[0], e->radius, e->startAngle);
      ends[1] = onCircle(e->points[0], e->radius, e->endAngle);
    } else {
      if (e->points.size() < 2) return false;
      ends[0] = e->points[0];
      ends[1] = e->points[1];
    }
    int edge = -1;
    // The search stops at the first edge that fits, so these feet belong to that edge's line when
    // the intersections are looked up below.
    std::array<Point, 2> feet{};
    for (std::size_t k = 0; k < edges.size() && edge < 0; ++k) {
      if (matched[k]) continue;
      const SoilBlineInf& l = lines[static_cast<std::size_t>(out.edgeLine[k])];
      if ((l.kind == mm::kAuxArc) != arc) continue;
      const Element* le = walked && l.figure ? l.figure : model.soil->element(l.element);
      if (!le) return false;
      bool both = true;
      for (int j = 0; j < 2 && both; ++j) {
        const auto f = footOn(*le, ends[j]);
        if (!f) return false;
        feet[static_cast<std::size_t>(j)] = f->point;
        bool on = false;
        // Within the line's own extent an end must lie less than 1 from its foot. Past the extent,
        // skimming looks at the line's ends, other variants still accept an arc's end near the
        // full circle, and a straight end does not match.
        if (f->onElement) {
          on = geom::dist(ends[j], f->point) < 1;
        } else if (variant == OutlineVariant::Skimming) {
          if (l.kind == mm::kAuxArc) {
            on = geom::dist(ends[j], onCircle(le->points[0], le->radius, le->startAngle)) < 1 ||
                 geom::dist(ends[j], onCircle(le->points[0], le->radius, le->endAngle)) < 1;
          } else {
            for (const Point& q : {le->points[0], le->points[1]})
              if (std::abs(f->point.x - q.x) < 1 && std::abs(f->point.y - q.y) < 1) on = true;
          }
        } else if (arc) {
          on = geom::dist(ends[j], f->point) < 1;
        }
        both = on;
      }
      if (both) edge = static_cast<int>(k);
    }
    if (edge < 0) return false;
    const SoilBlineInf& l = lines[static_cast<std::size_t>(out.edgeLine[static_cast<std::size_t>(edge)])];
    int pos[2] = {-1, -1};
    const bool placed = l.places.size() == l.points.size();
    for (int j = 0; j < 2; ++j) {
      for (std::size_t k = 0; k < l.points.size(); ++k) {
        const int ci = l.points[k];
        // Points without an intersection are passed over but still counted, so the stored
        // positions remain indices into the line's points.
        if (ci < 0) continue;
        const Point c = placed ? l.places[k] : Point{crosps[static_cast<std::size_t>(ci)].x, crosps[static_cast<std::size_t>(ci)].y};
        const Point& foot = feet[static_cast<std::size_t>(j)];
        // A point further than the tolerance along either axis is no nearer by the distance: the
        // line's other points are passed over without working it out.
        const bool hit = l.kind == mm::kAuxArc
                             ? anglesApart(geom::vectAngleDeg(c.x - l.cx, c.y - l.cy), j == 0 ? e->startAngle : e->endAngle) < 1
                             : std::abs(c.x - foot.x) < tolerance && std::abs(c.y - foot.y) < tolerance &&
                                   geom::dist({c.x, c.y}, foot) < tolerance;
        if (hit) {
          pos[j] = static_cast<int>(k);
          break;
        }
      }
      if (pos[j] < 0) return false;
    }
    matched[static_cast<std::size_t>(edge)] = true;
    // Positions are stored in ascending order whichever way the figure was drawn: ends found at 4
    // and 1 give from 1 to 4.
    out.edgeFrom[static_cast<std::size_t>(edge)] = std::min(pos[0], pos[1]);
    out.edgeTo[static_cast<std::size_t>(edge)] = std::max(pos[0], pos[1]);
  }
  return true;
}

}  // namespace planeditor::calc::earthwork
