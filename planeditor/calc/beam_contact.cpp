#include "planeditor/calc/beam_contact.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "planeditor/calc/arc_edges.h"
#include "planeditor/calc/beam_supports.h"
#include "planeditor/calc/span_slabs.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

struct Stretch {
  Point a, b;
  int side = 0;
};

// The beam's centre line a stretch runs along: straight, or an arc about a centre. A stretch of
// an arc is the part of the arc between its two ends, whatever their order.
class Path {
 public:
  static Path straight() { return Path(); }
  static Path curved(const Element& arc) {
    Path p;
    p.curved_ = true;
    p.centre_ = arc.points[0];
    p.radius_ = arc.radius;
    p.start_ = arc.startAngle;
    p.sweep_ = arc.endAngle - arc.startAngle;
    if (p.sweep_ < 0) p.sweep_ += 360;
    return p;
  }

  bool isCurved() const { return curved_; }

  // The angle of p about the centre from the centre line's start, counter-clockwise; a point a
  // hair before the start gives a small negative angle.
  double at(Point p) const {
    double t = geom::normalizeDeg(geom::getVectAngle(centre_, p) - start_);
    if (t > sweep_ / 2 + 180) t -= 360;
    return t;
  }
  Point point(double t) const { return geom::angPos(centre_, start_ + t, radius_); }
  // The angles of a and b, the smaller first.
  std::pair<double, double> angles(Point a, Point b) const {
    const double ta = at(a), tb = at(b);
    return ta <= tb ? std::pair{ta, tb} : std::pair{tb, ta};
  }

  // The stretch from a to b as an element value (never drawn).
  Element value(Point a, Point b) const {
    if (!curved_) return lineValue(a, b);
    const auto [t0, t1] = angles(a, b);
    Element e;
    e.type = ElementType::Arc;
    e.points = {centre_};
    e.radius = radius_;
    e.startAngle = geom::normalizeDeg(start_ + t0);
    e.endAngle = geom::normalizeDeg(start_ + t1);
    return e;
  }
  double length(Point a, Point b) const {
    if (!curved_) return geom::dist(a, b);
    return radius_ * std::abs(at(b) - at(a)) * std::numbers::pi / 180;
  }
  // The foot of p on the stretch from a to b: square to a straight one, on the radius through p
  // on a curved one; nullopt when it falls outside the stretch.
  std::optional<Point> foot(Point a, Point b, Point p) const {
    if (!curved_) {
      const auto f = geom::footOnLine(a, b, p);
      if (!f || !f->onSegment) return std::nullopt;
      return f->point;
    }
    if (geom::dist(centre_, p) == 0) return std::nullopt;
    const auto [t0, t1] = angles(a, b);
    const double t = at(p);
    if (t < t0 - kAngleTolerance || t > t1 + kAngleTolerance) return std::nullopt;
    return point(t);
  }
  // The crossings of the stretch with an element, as drawn.
  std::vector<Point> crossings(Point a, Point b, const Element& e) const {
    if (curved_ && length(a, b) <= 0) return {};
    return geom::intersectElements(value(a, b), e).drawn;
  }
  // The band about the stretch, `half` to either side.
  std::vector<Point> band(Point a, Point b, double half) const {
    if (!curved_) {
      const double len = geom::dist(a, b);
      const Point u{(b.x - a.x) / len, (b.y - a.y) / len}, n{-u.y, u.x};
      return {{a.x + n.x * half, a.y + n.y * half}, {b.x + n.x * half, b.y + n.y * half},
              {b.x - n.x * half, b.y - n.y * half}, {a.x - n.x * half, a.y - n.y * half}};
    }
    const auto [t0, t1] = angles(a, b);
    const double outer = radius_ + half, inner = std::max(radius_ - half, 0.0);
    std::vector<Point> out = divideArc(centre_, outer, start_ + t0, start_ + t1);
    out.push_back(geom::angPos(centre_, start_ + t1, outer));
    const std::vector<Point> back = divideArc(centre_, inner, start_ + t1, start_ + t0);
    out.insert(out.end(), back.begin(), back.end());
    out.push_back(geom::angPos(centre_, start_ + t0, inner));
    return out;
  }

 private:
  static constexpr double kAngleTolerance = 1e-9;
  bool curved_ = false;
  Point centre_;
  double radius_ = 0, start_ = 0, sweep_ = 0;
};

// Whether p lies on the segment a-b (within 1 of it, between its ends).
bool within(Point a, Point b, Point p) {
  const auto foot = geom::footOnLine(a, b, p);
  return foot && foot->onSegment && geom::dist(foot->point, p) <= 1;
}

bool inside(const Element& e, Point p) {
  if (e.type == ElementType::Circle) return !e.points.empty() && geom::dist(e.points[0], p) < e.radius;
  return geom::pointInPoly(p, e.points);
}

// The foot of p on an outline element, when it falls within the element.
std::optional<Point> footOnOutline(const Element& e, Point p) {
  if (e.type == ElementType::Line) {
    const auto foot = geom::footOnLine(e.points[0], e.points[1], p);
    if (!foot || !foot->onSegment) return std::nullopt;
    return foot->point;
  }
  const auto on = geom::nearestOnElement(e, p);
  if (!on || on->where != 0) return std::nullopt;
  return on->point;
}

// The stretch of the centre line p1-p2 along or through one slab; nullopt when it gives none.
// A straight centre line runs along the slab's straight edges, a curved one along its arcs;
// either crosses every edge, straight or curved.
std::optional<Stretch> slabStretch(const platform::cad::Document& d, const tbl::SlabCalcEntry& slab, int side,
                                   const Path& path, Point p1, Point p2) {
  if (side == 0) return Stretch{p1, p2, 0};
  std::vector<const Element*> outline, along;
  bool arcs = false;
  for (const auto no : slab.elements) {
    const Element* e = d.element(no);
    if (!e) continue;
    const bool line = e->type == ElementType::Line && e->points.size() == 2;
    const bool arc = e->type == ElementType::Arc && !e->points.empty() && e->radius > 0;
    if (line || arc) outline.push_back(e);
    arcs = arcs || arc;
    if (path.isCurved() ? arc : line) along.push_back(e);
  }
  for (const Element* e : along) {
    const auto ends2 = geom::elementEndPoints(*e);
    if (!ends2) continue;
    std::vector<Point> ends;
    bool second = false;
    for (const Point p : {p1, p2})
      if (const auto foot = footOnOutline(*e, p); foot && geom::dist(*foot, p) <= 1) {
        ends.push_back(*foot);
        second = p == p2;
      }
    const bool onlySecond = ends.size() == 1 && second;
    if (ends.size() < 2)
      for (const Point x : {ends2->first, ends2->second}) {
        const auto foot = path.foot(p1, p2, x);
        if (!foot || geom::dist(*foot, x) > 1) continue;
        if (ends.empty()) ends.push_back(*foot);
        else if (ends.size() == 1 && geom::dist(*foot, ends[0]) > 1) ends.push_back(*foot);
        else if (ends.size() == 2 && geom::dist(*foot, ends[0]) > 1 &&
                 geom::dist(*foot, ends[0]) > geom::dist(ends[1], ends[0]))
          ends[1] = *foot;
      }
    if (ends.size() != 2) continue;
    if (path.isCurved() && onlySecond) std::swap(ends[0], ends[1]);
    return Stretch{ends[0], ends[1], side};
  }
  std::vector<Point> hits, corners;
  for (const Element* e : outline) {
    if (e->type == ElementType::Line) corners.push_back(e->points[0]);
    const std::vector<Point> x = path.crossings(p1, p2, *e);
    if (x.size() == 1) hits.push_back(x[0]);
  }
  if (hits.size() >= 2) return Stretch{hits[0], hits[1], side};
  if (hits.empty()) return std::nullopt;
  // An outline with arcs is followed along them.
  std::optional<std::vector<Point>> ring;
  if (arcs || path.isCurved()) ring = geom::loopOutline(outline, 1);
  return Stretch{geom::pointInPoly(p1, ring ? *ring : corners) ? p1 : p2, hits[0], side};
}

class Trim {
 public:
  Trim(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e, const Path& path, Point e1, Point e2,
       double width)
      : run_(run), floor_(floor), e_(e), path_(path), e1_(e1), e2_(e2), width_(width) {}

  // The stretch trimmed and the length deducted; nullopt when it is wholly covered.
  std::optional<double> operator()(Stretch& s) {
    if (!path_.isCurved())
      for (Point* p : {&s.a, &s.b})
        if (const auto foot = geom::footOnLine(e1_, e2_, *p)) *p = foot->point;
    const tbl::FloorSpartTable* t = run_.tables.floor(floor_);
    const int layer = run_.data.floors.at(static_cast<std::size_t>(floor_)).markLayerNo + 1;
    double deducted = 0;
    std::set<std::string> handled;
    // The columns at the ends (every outline) and the isolated footings there (the first one).
    auto members = [&](const std::string& group, bool footing) {
      std::vector<const Element*> out;
      for (const auto no : run_.drawing.groupElements(group)) {
        const Element* el = run_.drawing.element(no);
        if (!el || el->layer != layer) continue;
        const bool outline = el->type == ElementType::Polygon && el->points.size() >= 3;
        const bool circle = !footing && el->type == ElementType::Circle && el->radius > 0;
        if (!outline && !circle) continue;
        out.push_back(el);
        if (footing) break;
      }
      return out;
    };
    for (std::size_t end = 0; end < 2; ++end) {
      const std::pair<std::string, bool> at[2] = {
          {e_.pillar[end] >= 0 ? t->pillars.at(static_cast<std::size_t>(e_.pillar[end])).h.groupName : std::string(),
           false},
          {e_.footing[end] >= 0 ? t->foundations.at(static_cast<std::size_t>(e_.footing[end])).h.groupName
                                : std::string(),
           true}};
      for (const auto& [group, footing] : at) {
        if (group.empty() || group == e_.h.groupName) continue;
        for (const Element* el : members(group, footing)) {
          const std::vector<Point> x = path_.crossings(s.a, s.b, *el);
          if (footing && x.size() == 2) {
            deducted += path_.length(x[0], x[1]);
          } else if (x.size() != 1) {
            if (inside(*el, s.a) && inside(*el, s.b)) return std::nullopt;
          } else {
            const bool inA = inside(*el, s.a), inB = inside(*el, s.b);
            if (inA) s.a = x[0];
            else if (inB) s.b = x[0];
            else (path_.length(s.a, x[0]) <= path_.length(s.b, x[0]) ? s.a : s.b) = x[0];
          }
          handled.insert(group);
        }
      }
    }
    deducted += framingBeams(s, handled);
    return deducted;
  }

 private:
  // Beams framing in at the grid points within the band about the stretch, from its side.
  double framingBeams(Stretch& s, const std::set<std::string>& handled);

  const CalcRun& run_;
  int floor_;
  const tbl::BeamCalcEntry& e_;
  const Path& path_;
  Point e1_, e2_;
  double width_;
};

}  // namespace

// A storey's intersections sorted by x and its beams by the intersections at their ends
// (FloorSpartTable::framingIndex).
struct tbl::FramingIndex {
  std::size_t crosps = 0, beams = 0;
  std::vector<std::pair<double, int>> byX;   // (x, intersection), x ascending
  std::vector<std::vector<int>> beamsAt;     // per intersection the beams ending there, ascending
};

namespace {

const tbl::FramingIndex& framingIndex(const tbl::CalcTables& tables, const tbl::FloorSpartTable& t) {
  if (t.framingIndex && t.framingIndex->crosps == tables.crosps.size() && t.framingIndex->beams == t.beams.size())
    return *t.framingIndex;
  auto x = std::make_shared<tbl::FramingIndex>();
  x->crosps = tables.crosps.size();
  x->beams = t.beams.size();
  x->byX.reserve(tables.crosps.size());
  for (std::size_t c = 0; c < tables.crosps.size(); ++c) x->byX.emplace_back(tables.crosps[c].x, static_cast<int>(c));
  std::sort(x->byX.begin(), x->byX.end());
  x->beamsAt.assign(tables.crosps.size(), {});
  for (std::size_t b = 0; b < t.beams.size(); ++b)
    for (const int c : {t.beams[b].h.crosp1, t.beams[b].h.crosp2}) {
      if (c < 0 || c >= static_cast<int>(x->beamsAt.size())) continue;
      auto& at = x->beamsAt[static_cast<std::size_t>(c)];
      if (at.empty() || at.back() != static_cast<int>(b)) at.push_back(static_cast<int>(b));
    }
  t.framingIndex = std::move(x);
  return *t.framingIndex;
}

}  // namespace

namespace {

double Trim::framingBeams(Stretch& s, const std::set<std::string>& handled) {
  const tbl::FloorSpartTable* t = run_.tables.floor(floor_);
  if (path_.length(s.a, s.b) <= 0) return 0;
  const std::vector<Point> band = path_.band(s.a, s.b, width_ / 2 + 10);
  const tbl::FramingIndex& index = framingIndex(run_.tables, *t);
  // Only the intersections within the band's box (widened past the edge tolerance) can count;
  // they are taken in the intersections' order.
  double x0 = band[0].x, x1 = band[0].x, y0 = band[0].y, y1 = band[0].y;
  for (const Point p : band) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  constexpr double kMargin = 1;
  x0 -= kMargin, x1 += kMargin, y0 -= kMargin, y1 += kMargin;
  std::vector<int> near;
  for (auto it = std::lower_bound(index.byX.begin(), index.byX.end(), std::pair{x0, -1}); it != index.byX.end() && it->first <= x1;
       ++it) {
    const double y = run_.tables.crosps[static_cast<std::size_t>(it->second)].y;
    if (y >= y0 && y <= y1) near.push_back(it->second);
  }
  std::sort(near.begin(), near.end());
  double deducted = 0;
  for (const int ci : near) {
    const auto c = static_cast<std::size_t>(ci);
    const auto& cp = run_.tables.crosps[c];
    const Point g{cp.x, cp.y};
    // Points on the band's edge count: the beams framing in at the stretch's ends stand there.
    bool onEdge = false;
    for (std::size_t k = 0; k < band.size(); ++k)
      onEdge = onEdge || geom::segmentDistance(band[k], band[(k + 1) % band.size()], g) < 1e-6;
    if (!onEdge && !geom::pointInPoly(g, band)) continue;
    for (const int bi : index.beamsAt[c]) {
      const tbl::BeamCalcEntry& o = t->beams[static_cast<std::size_t>(bi)];
      if (o.h.groupName == e_.h.groupName || handled.count(o.h.groupName)) continue;
      if (o.h.crosp1 != static_cast<int>(c) && o.h.crosp2 != static_cast<int>(c)) continue;
      if (o.h.crosp1 < 0 || o.h.crosp2 < 0) continue;
      const auto& q1 = run_.tables.crosps[static_cast<std::size_t>(o.h.crosp1)];
      const auto& q2 = run_.tables.crosps[static_cast<std::size_t>(o.h.crosp2)];
      Point q{q1.x, q1.y};
      if (geom::dist(q, g) <= 1) q = {q2.x, q2.y};
      // Only a beam on the slab's side of this one takes up its edge (side 3: none).
      if (s.side != 0 && sideOfSpan(e1_, e2_, q) != s.side) continue;
      const model::start::SectionEntry* sec = sectionAt(run_.data, model::start::kBmList, o.h.sectionIndex);
      const double ow = sec ? sizeAt(*sec, 0) : 0;
      const Point a{q1.x + o.rec.Line.EndX[0], q1.y + o.rec.Line.EndY[0]};
      const Point b{q2.x + o.rec.Line.EndX[1], q2.y + o.rec.Line.EndY[1]};
      const double th = geom::getVectAngle(a, b);
      std::vector<Point> feet;
      for (const Point corner : {geom::angPos(a, th + 90, ow / 2), geom::angPos(a, th - 90, ow / 2),
                                 geom::angPos(b, th + 90, ow / 2), geom::angPos(b, th - 90, ow / 2)}) {
        const auto foot = path_.foot(s.a, s.b, corner);
        // A beam stopping at this one's face has its corners at half the width, give or take
        // the rounding of the angles.
        if (!foot || geom::dist(*foot, corner) > width_ / 2 + 1e-6) continue;
        if (feet.size() < 2 && (feet.empty() || geom::dist(feet[0], *foot) > 1)) feet.push_back(*foot);
      }
      if (feet.size() == 2) deducted += path_.length(feet[0], feet[1]);
      else if (feet.size() == 1) (path_.length(s.a, feet[0]) <= path_.length(s.b, feet[0]) ? s.a : s.b) = feet[0];
    }
  }
  return deducted;
}

}  // namespace

std::optional<BaseSlabContact> baseSlabContact(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e) {
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const Element* c = beamCentre(run.drawing, e.h.groupName, fl.markLayerNo);
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const auto crosps = static_cast<int>(run.tables.crosps.size());
  if (!c || !t || e.h.crosp1 < 0 || e.h.crosp1 >= crosps || e.h.crosp2 < 0 || e.h.crosp2 >= crosps)
    return std::nullopt;
  // A centre arc of radius 1 or less is not measured.
  const bool curved = c->type == ElementType::Arc;
  if (curved ? c->points.empty() || !(c->radius > 1) : c->type != ElementType::Line || c->points.size() != 2)
    return std::nullopt;
  const auto ends = geom::elementEndPoints(*c);
  if (!ends) return std::nullopt;
  const Path path = curved ? Path::curved(*c) : Path::straight();
  const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kBmList, e.h.sectionIndex);
  const double width = sec ? sizeAt(*sec, 0) : 0;
  const auto& c1 = run.tables.crosps[static_cast<std::size_t>(e.h.crosp1)];
  const auto& c2 = run.tables.crosps[static_cast<std::size_t>(e.h.crosp2)];
  const Point e1{c1.x + e.rec.Line.EndX[0], c1.y + e.rec.Line.EndY[0]};
  const Point e2{c2.x + e.rec.Line.EndX[1], c2.y + e.rec.Line.EndY[1]};
  Trim trim(run, floor, e, path, e1, e2, width);
  BaseSlabContact out;
  std::vector<Stretch> earlier;
  for (std::size_t i = 0; i < e.baseSlabs.size() && i < e.baseSlabSides.size(); ++i) {
    const int idx = e.baseSlabs[i];
    if (idx < 0 || idx >= static_cast<int>(t->baseFloors.size())) continue;
    auto s = slabStretch(run.drawing, t->baseFloors[static_cast<std::size_t>(idx)], e.baseSlabSides[i], path,
                         ends->first, ends->second);
    if (!s) continue;
    // Stretches of one side of a straight beam do not overlap.
    for (const Stretch& o : earlier) {
      if (curved || (o.side != 0 && o.side != s->side)) continue;
      for (const Point x : {o.a, o.b}) {
        if (!within(s->a, s->b, x)) continue;
        if (within(o.a, o.b, s->a)) s->a = x;
        else if (within(o.a, o.b, s->b)) s->b = x;
      }
    }
    earlier.push_back(*s);
    Stretch cut = *s;
    const auto deducted = trim(cut);
    if (!deducted) continue;
    const double length = path.length(cut.a, cut.b) - *deducted;
    if (cut.side == 1 || cut.side == 0) out.right += length;
    if (cut.side != 1) out.left += length;
  }
  return out;
}

}  // namespace planeditor::calc
