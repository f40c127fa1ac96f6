#include "planeditor/calc/beam_contact.h"

#include <set>
#include <string>
#include <vector>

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

// Whether p lies on the segment a-b (within 1 of it, between its ends).
bool within(Point a, Point b, Point p) {
  const auto foot = geom::footOnLine(a, b, p);
  return foot && foot->onSegment && geom::dist(foot->point, p) <= 1;
}

std::vector<Point> drawnCrossings(Point a, Point b, const Element& e) {
  return geom::intersectElements(lineValue(a, b), e).drawn;
}

bool inside(const Element& e, Point p) {
  if (e.type == ElementType::Circle) return !e.points.empty() && geom::dist(e.points[0], p) < e.radius;
  return geom::pointInPoly(p, e.points);
}

// The stretch of the centre line p1-p2 along or through one slab; nullopt when it gives none.
std::optional<Stretch> slabStretch(const platform::cad::Document& d, const tbl::SlabCalcEntry& slab, int side,
                                   Point p1, Point p2) {
  if (side == 0) return Stretch{p1, p2, 0};
  std::vector<const Element*> outline;
  for (const auto no : slab.elements)
    if (const Element* e = d.element(no); e && e->type == ElementType::Line && e->points.size() == 2)
      outline.push_back(e);
  for (const Element* e : outline) {
    const Point a = e->points[0], b = e->points[1];
    std::vector<Point> ends;
    for (const Point p : {p1, p2})
      if (const auto foot = geom::footOnLine(a, b, p); foot && foot->onSegment && geom::dist(foot->point, p) <= 1)
        ends.push_back(foot->point);
    if (ends.size() < 2)
      for (const Point x : {a, b}) {
        const auto foot = geom::footOnLine(p1, p2, x);
        if (!foot || !foot->onSegment || geom::dist(foot->point, x) > 1) continue;
        if (ends.empty()) ends.push_back(foot->point);
        else if (ends.size() == 1 && geom::dist(foot->point, ends[0]) > 1) ends.push_back(foot->point);
        else if (ends.size() == 2 && geom::dist(foot->point, ends[0]) > 1 &&
                 geom::dist(foot->point, ends[0]) > geom::dist(ends[1], ends[0]))
          ends[1] = foot->point;
      }
    if (ends.size() == 2) return Stretch{ends[0], ends[1], side};
  }
  std::vector<Point> hits, corners;
  for (const Element* e : outline) {
    corners.push_back(e->points[0]);
    const std::vector<Point> x = drawnCrossings(p1, p2, *e);
    if (x.size() == 1) hits.push_back(x[0]);
  }
  if (hits.size() >= 2) return Stretch{hits[0], hits[1], side};
  if (hits.size() == 1) return Stretch{geom::pointInPoly(p1, corners) ? p1 : p2, hits[0], side};
  return std::nullopt;
}

class Trim {
 public:
  Trim(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e, Point e1, Point e2, double width)
      : run_(run), floor_(floor), e_(e), e1_(e1), e2_(e2), width_(width) {}

  // The stretch trimmed and the length deducted; nullopt when it is wholly covered.
  std::optional<double> operator()(Stretch& s) {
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
          const std::vector<Point> x = drawnCrossings(s.a, s.b, *el);
          if (footing && x.size() == 2) {
            deducted += geom::dist(x[0], x[1]);
          } else if (x.size() != 1) {
            if (inside(*el, s.a) && inside(*el, s.b)) return std::nullopt;
          } else {
            const bool inA = inside(*el, s.a), inB = inside(*el, s.b);
            if (inA) s.a = x[0];
            else if (inB) s.b = x[0];
            else (geom::dist(s.a, x[0]) <= geom::dist(s.b, x[0]) ? s.a : s.b) = x[0];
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
  double framingBeams(Stretch& s, const std::set<std::string>& handled) {
    const tbl::FloorSpartTable* t = run_.tables.floor(floor_);
    const double len = geom::dist(s.a, s.b);
    if (len <= 0) return 0;
    const Point u{(s.b.x - s.a.x) / len, (s.b.y - s.a.y) / len}, n{-u.y, u.x};
    const double h = width_ / 2 + 10;
    const std::vector<Point> band{{s.a.x + n.x * h, s.a.y + n.y * h}, {s.b.x + n.x * h, s.b.y + n.y * h},
                                  {s.b.x - n.x * h, s.b.y - n.y * h}, {s.a.x - n.x * h, s.a.y - n.y * h}};
    double deducted = 0;
    for (std::size_t c = 0; c < run_.tables.crosps.size(); ++c) {
      const auto& cp = run_.tables.crosps[c];
      const Point g{cp.x, cp.y};
      // Points on the band's edge count: the beams framing in at the stretch's ends stand there.
      bool onEdge = false;
      for (std::size_t k = 0; k < band.size(); ++k)
        onEdge = onEdge || geom::segmentDistance(band[k], band[(k + 1) % band.size()], g) < 1e-6;
      if (!onEdge && !geom::pointInPoly(g, band)) continue;
      for (const tbl::BeamCalcEntry& o : t->beams) {
        if (o.h.groupName == e_.h.groupName || handled.count(o.h.groupName)) continue;
        if (o.h.crosp1 != static_cast<int>(c) && o.h.crosp2 != static_cast<int>(c)) continue;
        if (o.h.crosp1 < 0 || o.h.crosp2 < 0) continue;
        const auto& q1 = run_.tables.crosps[static_cast<std::size_t>(o.h.crosp1)];
        const auto& q2 = run_.tables.crosps[static_cast<std::size_t>(o.h.crosp2)];
        Point q{q1.x, q1.y};
        if (geom::dist(q, g) <= 1) q = {q2.x, q2.y};
        // Only a beam on the slab's side of this one takes up its edge (side 3: none).
        if (s.side != 0 && sideOfSpan(e1_, e2_, q) != s.side) continue;
        const model::SectionEntry* sec = sectionAt(run_.data, model::kBmList, o.h.sectionIndex);
        const double ow = sec ? sizeAt(*sec, 0) : 0;
        const Point a{q1.x + o.rec.Line.EndX[0], q1.y + o.rec.Line.EndY[0]};
        const Point b{q2.x + o.rec.Line.EndX[1], q2.y + o.rec.Line.EndY[1]};
        const double th = geom::getVectAngle(a, b);
        std::vector<Point> feet;
        for (const Point corner : {geom::angPos(a, th + 90, ow / 2), geom::angPos(a, th - 90, ow / 2),
                                   geom::angPos(b, th + 90, ow / 2), geom::angPos(b, th - 90, ow / 2)}) {
          const auto foot = geom::footOnLine(s.a, s.b, corner);
          // A beam stopping at this one's face has its corners at half the width, give or take
          // the rounding of the angles.
          if (!foot || !foot->onSegment || geom::dist(foot->point, corner) > width_ / 2 + 1e-6) continue;
          if (feet.size() < 2 && (feet.empty() || geom::dist(feet[0], foot->point) > 1)) feet.push_back(foot->point);
        }
        if (feet.size() == 2) deducted += geom::dist(feet[0], feet[1]);
        else if (feet.size() == 1) (geom::dist(s.a, feet[0]) <= geom::dist(s.b, feet[0]) ? s.a : s.b) = feet[0];
      }
    }
    return deducted;
  }

  const CalcRun& run_;
  int floor_;
  const tbl::BeamCalcEntry& e_;
  Point e1_, e2_;
  double width_;
};

}  // namespace

std::optional<BaseSlabContact> baseSlabContact(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e) {
  const model::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const Element* c = beamCentre(run.drawing, e.h.groupName, fl.markLayerNo);
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const auto crosps = static_cast<int>(run.tables.crosps.size());
  if (!c || c->type != ElementType::Line || !t || e.h.crosp1 < 0 || e.h.crosp1 >= crosps || e.h.crosp2 < 0 ||
      e.h.crosp2 >= crosps)
    return std::nullopt;
  const model::SectionEntry* sec = sectionAt(run.data, model::kBmList, e.h.sectionIndex);
  const double width = sec ? sizeAt(*sec, 0) : 0;
  const auto& c1 = run.tables.crosps[static_cast<std::size_t>(e.h.crosp1)];
  const auto& c2 = run.tables.crosps[static_cast<std::size_t>(e.h.crosp2)];
  const Point e1{c1.x + e.rec.Line.EndX[0], c1.y + e.rec.Line.EndY[0]};
  const Point e2{c2.x + e.rec.Line.EndX[1], c2.y + e.rec.Line.EndY[1]};
  Trim trim(run, floor, e, e1, e2, width);
  BaseSlabContact out;
  std::vector<Stretch> earlier;
  for (std::size_t i = 0; i < e.baseSlabs.size() && i < e.baseSlabSides.size(); ++i) {
    const int idx = e.baseSlabs[i];
    if (idx < 0 || idx >= static_cast<int>(t->baseFloors.size())) continue;
    auto s = slabStretch(run.drawing, t->baseFloors[static_cast<std::size_t>(idx)], e.baseSlabSides[i], c->points[0],
                         c->points[1]);
    if (!s) continue;
    // Stretches of one side do not overlap.
    for (const Stretch& o : earlier) {
      if (o.side != 0 && o.side != s->side) continue;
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
    const double length = geom::dist(cut.a, cut.b) - *deducted;
    if (cut.side == 1 || cut.side == 0) out.right += length;
    if (cut.side != 1) out.left += length;
  }
  return out;
}

}  // namespace planeditor::calc
