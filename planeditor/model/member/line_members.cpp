/*
 * Places, draws and redraws the members that run along a grid or auxiliary line between two
 * intersections: beams, walls, area foundations and parapets. MakeLineSpart checks the span and
 * starts a new record, PutLineSpart takes an edited one, and both end in drawLineMember, whose
 * record type fixes the kind. That draws a hidden centre line, has setEnds find where the two ends
 * stop against the members met there, draws outline and label, writes the record and only then
 * removes the old figures. Other members are read through the current records of the context's
 * property, so the code here that calls ReadSpUserArea saves the current record first and puts it
 * back.
 */
#include "planeditor/model/member/line_members.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "planeditor/model/member/build_support.h"
#include "planeditor/model/member/other_members.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using namespace build;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

namespace {

bool onLayer(const Document& d, const Element& e, const char* name) {
  const auto layer = d.layerInfo(e.layer);
  return layer && layer->name == name;
}

// How far along the line the point lies: from the first point of a straight line, the angle
// turned counter-clockwise from the start of an arc.
double alongLine(const Element& line, Point p) {
  // The result is in degrees for an arc and in drawing units for a straight line, so two results
  // compare only on the same element.
  if (line.type == ElementType::Arc) {
    const Point c = line.points[0];
    return geom::normalizeDeg(geom::getVectAngle(c, p) - line.startAngle);
  }
  // The point is projected onto the line: from (0,0) to (10,0) the point (3,4) gives 3. A point
  // before the start gives a negative value.
  const Point a = line.points[0], b = line.points[1];
  const double len = geom::dist(a, b);
  // A line of no length has no direction to project on; the division below would be by zero.
  if (len == 0) return 0;
  return ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len;
}

// Works with a tolerance of 1 drawing unit. A straight line is tested as a segment, so a point
// beyond its ends by more than that is not on it. An arc is tested by radius first, then by angle.
bool onLineElement(const Element& line, Point p) {
  if (line.type == ElementType::Line) return line.points.size() == 2 && geom::segmentDistance(line.points[0], line.points[1], p) <= 1;
  if (line.type != ElementType::Arc || line.points.empty()) return false;
  const Point c = line.points[0];
  if (std::abs(geom::dist(c, p) - line.radius) > 1) return false;
  const double span = geom::normalizeDeg(line.endAngle - line.startAngle);
  // A point a hair before the arc's start comes out at an angle near 360, larger than the span, so
  // the two distance tests below have to catch it.
  if (alongLine(line, p) <= span) return true;
  // Within 1 of an end counts as on it, whatever the angle says.
  return geom::dist(p, geom::angPos(c, line.startAngle, line.radius)) <= 1 ||
         geom::dist(p, geom::angPos(c, line.endAngle, line.radius)) <= 1;
}

// The box is only a coarse filter for elementsNear: an arc gets the box of its full circle, and
// callers still test the hits exactly. The element must have at least one point.
Rect around(const Element& e, double margin) {
  if (e.type == ElementType::Arc || e.type == ElementType::Circle) {
    const Point c = e.points[0];
    return Rect{c.x - e.radius - margin, c.y - e.radius - margin, c.x + e.radius + margin, c.y + e.radius + margin};
  }
  Rect r{e.points[0].x, e.points[0].y, e.points[0].x, e.points[0].y};
  for (const Point& p : e.points) {
    r.x1 = std::min(r.x1, p.x), r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x), r.y2 = std::max(r.y2, p.y);
  }
  return Rect{r.x1 - margin, r.y1 - margin, r.x2 + margin, r.y2 + margin};
}

// Lines running in the X direction (constant y) and in the Y direction (constant x).
bool runsAlongX(I2 lineKind) { return isConstantY(lineKind); }
bool runsAlongY(I2 lineKind) { return isConstantX(lineKind); }

// Ties a record type to its kind at compile time. A type not named here counts as a parapet, so a
// further line record needs its own branch.
template <class R>
constexpr int kindOf() {
  if constexpr (std::is_same_v<R, SpBeamInf>) return kBeam;
  if constexpr (std::is_same_v<R, SpWallInf>) return kWall;
  if constexpr (std::is_same_v<R, SpAreaFoundationInf>) return kAreaFoundation;
  return kParapet;
}

// Makes end 0 and end 1 change places. The values swapped here are read by the same end index in
// setEnds, so they have to move together. Doing it twice restores the record. Line.Reverse is left
// alone; a caller that wants it changed sets it.
template <class R>
void reverseRecord(R& r) {
  SpLineInf& l = r.Line;
  std::swap(l.PointNo[0], l.PointNo[1]);
  std::swap(l.EndSpKind[0], l.EndSpKind[1]);
  std::swap(l.EndSpId[0], l.EndSpId[1]);
  std::swap(l.EndX[0], l.EndX[1]);
  std::swap(l.EndY[0], l.EndY[1]);
  std::swap(l.EndMode[0], l.EndMode[1]);
  if constexpr (std::is_same_v<R, SpBeamInf>) {
    std::swap(r.EndSpType[0], r.EndSpType[1]);
    std::swap(r.Haunch[0], r.Haunch[1]);
  }
}

// The members of the line kind at an intersection: [0] ending there, [1] passing through.
const std::array<std::vector<ElementNo>, 2>& lineList(const ConnectSpartList& l, int kind) {
  // The result refers into the list passed in and is valid only as long as that list is. A kind
  // not named here gets the parapets.
  switch (kind) {
    case kBeam: return l.BmElm;
    case kWall: return l.WlElm;
    case kAreaFoundation: return l.AFndElm;
    default: return l.ParaElm;
  }
}

// The stop of an end at a face: the point and the candidate it belongs to.
struct FaceStop {
  Point point;
  // An index into the candidate list given to the search, not an element number. setEnds uses it
  // to read which member the end has met.
  std::size_t candidate = 0;
};

// The line type of a set-back column's foot outline (and the lines joining it to the head).
constexpr int kSetBackFootLineType = 4;

// The figures of a candidate's member that can stop an end: outlines (polylines, arcs, circles)
// as drawn, not the hidden centre lines nor the tiny reference circles. A set-back column stops
// a wall at its foot by the foot outline only, and every other end by its head outline only:
// the foot outline is told by its line type.
std::vector<const Element*> stopFigures(const Document& d, ElementNo candidate, bool setBackFoot) {
  // Starts from one figure of the member and looks through its whole group. The pointers belong to
  // the drawing; nearFace and farFace use them at once, with no change to the drawing in between.
  std::vector<const Element*> out;
  const Element* e = d.element(candidate);
  if (!e || e->group.empty()) return out;
  for (const ElementNo no : d.groupElements(e->group)) {
    const Element* f = d.element(no);
    // drawLineMember hides the centre lines it draws, and this test is what keeps them from
    // stopping another member's end.
    if (!f || !f->visible) continue;
    if (f->type != ElementType::Polygon && f->type != ElementType::Arc && f->type != ElementType::Circle) continue;
    if (f->type == ElementType::Circle && f->radius < 1) continue;
    // Both sides must agree: with setBackFoot only figures of the foot line type pass, without it
    // only figures of other line types.
    if ((f->attr.lineType == kSetBackFootLineType) != setBackFoot) continue;
    out.push_back(f);
  }
  return out;
}

std::optional<std::pair<Point, Point>> endsOf(const Element& e) { return geom::elementEndPoints(e); }

// The crossings of the centre line with a figure: on both as drawn (A), and those only the
// centre line's extension reaches on the figure (B).
std::pair<std::vector<Point>, std::vector<Point>> crossings(const Element& centre, const Element& figure) {
  const auto x = geom::intersectElements(centre, figure);
  std::vector<Point> a = x.drawn, b;
  for (const Point& p : x.extended) {
    // Keeps an extension crossing only where the figure itself passes within a millionth of the
    // point. Crossings that would need the figure to be extended as well are dropped.
    const auto on = geom::nearestOnElement(figure, p);
    if (on && on->where == 0 && geom::dist(on->point, p) < 1e-6) b.push_back(p);
  }
  // nearFace compares the first two points of a set and no more, so a figure crossed more often is
  // judged by its first two crossings.
  if (a.size() > 2) a.resize(2);
  if (b.size() > 2) b.resize(2);
  return {a, b};
}

// The face nearest the other end P.
std::optional<FaceStop> nearFace(const Document& d, const Element& centre, Point other,
                                 const std::vector<ElementNo>& candidates, bool setBackFoot) {
  // Takes one crossing per figure, the one nearer the other end, and keeps the nearest over the
  // figures of all candidates. Nothing comes back when no figure is crossed, and the end then
  // keeps its place.
  std::optional<FaceStop> best;
  double bestDistance = 0;
  bool tookA = false;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (const Element* f : stopFigures(d, candidates[i], setBackFoot)) {
      auto [a, b] = crossings(centre, *f);
      // The centre line is a line or an arc and stopFigures gives no plain lines, so the types can
      // be equal only when both are arcs.
      if (f->type == centre.type && (!a.empty() || !b.empty())) {
        // The member's own twin lying on the same line does not stop it.
        const auto ce = endsOf(centre), fe = endsOf(*f);
        if (ce && fe) {
          auto near = [&](Point p) { return geom::dist(p, fe->first) <= 1 || geom::dist(p, fe->second) <= 1; };
          if (near(ce->first) && near(ce->second)) a.clear(), b.clear();
        }
      }
      // An arc stops the end only where it is crossed as drawn; polylines and circles may also be
      // reached by extending the centre line.
      if (f->type == ElementType::Arc) b.clear();
      auto take = [&](const std::vector<Point>& set) {
        // With the other end at 0 and a column 200 wide at 1000, the crossings lie at 900 and 1100
        // and the one at 900 is taken, whichever comes first. A second crossing exactly at the
        // other end has distance 0 and is not preferred.
        Point t = set[0];
        if (set.size() > 1) {
          const double d1 = geom::dist(set[1], other);
          if (d1 > 0 && d1 < geom::dist(set[0], other)) t = set[1];
        }
        return t;
      };
      std::optional<Point> taken;
      if (!a.empty()) {
        taken = take(a);
        // From here on, figures that only an extension reaches no longer count, so the order of
        // the candidates has a bearing on the result.
        tookA = true;
      } else if (!b.empty() && !tookA) {
        taken = take(b);
      }
      if (!taken) continue;
      const double dd = geom::dist(*taken, other);
      // The comparison is strict: at equal distance the candidate that comes first in the list
      // stays, and with it the member setEnds records for this end.
      if (!best || dd < bestDistance) {
        best = FaceStop{*taken, i};
        bestDistance = dd;
      }
    }
  }
  return best;
}

// The face farthest from the other end P.
std::optional<FaceStop> farFace(const Document& d, const Element& centre, Point other,
                                const std::vector<ElementNo>& candidates, bool setBackFoot) {
  // The counterpart of nearFace for ends that run through the member met. With the other end at 0
  // and a column 200 wide at 1000 it gives 1100 where nearFace gives 900.
  std::optional<FaceStop> best;
  double bestDistance = 0;
  const auto ends = endsOf(centre);
  if (!ends) return std::nullopt;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (const Element* f : stopFigures(d, candidates[i], setBackFoot)) {
      std::vector<Point> found;
      if (f->type == ElementType::Arc) {
        for (const Point& p : geom::intersectElements(centre, *f).extended) {
          const auto on = geom::nearestOnElement(*f, p);
          if (on && on->where == 0) found.push_back(p);
          if (found.size() == 2) break;
        }
      } else if (f->type == ElementType::Polygon) {
        // Edges are formed from neighbouring points only, so the closing edge counts just when the
        // outline repeats its first point, as the outlines drawn by drawLineMember do.
        for (std::size_t k = 0; k + 1 < f->points.size(); ++k) {
          const Point e1 = f->points[k], e2 = f->points[k + 1];
          if (geom::chkParaPerp(ends->first, ends->second, e1, e2) != 1) continue;
          if (const auto x = geom::lineIntersection(ends->first, ends->second, e1, e2)) found.push_back(*x);
        }
      }
      for (const Point& p : found) {
        const double dd = geom::dist(p, other);
        // The best distance starts at 0, so a crossing at the other end itself is not taken; among
        // equal distances the first found stays.
        if (dd > bestDistance) {
          best = FaceStop{p, i};
          bestDistance = dd;
        }
      }
    }
  }
  return best;
}

template <class R>
bool sameLine(const Document& d, SpProperty& property, ElementNo elm, const R& rec) {
  // Also false when the member cannot be read, so setEnds then keeps it among the candidates.
  SpartInf s;
  return GetSpartInf(d, property, elm, 0, 0, s) && s.LineKind == rec.Line.LineKind && s.LineNo == rec.Line.LineNo;
}

// The end continues on the same line into another member of its kind that ends there: the end
// is let go (its end mode 0, no member) and keeps its place.
template <class R>
bool chkLineSpJoint(const Document& d, SpProperty& property, int i, const ConnectSpartList& here, R& rec) {
  SpLineInf& l = rec.Line;
  // An end of mode 0 has nothing to let go. The answer is false, and setEnds goes on to look for a
  // face for it.
  if (l.EndMode[i] == 0) return false;
  for (const ElementNo elm : lineList(here, kindOf<R>())[0]) {
    // ReadSpUserArea puts what it reads into the current record of the kind. The record is saved
    // and put back at once, also after a failed read.
    const R saved = property.current<R>();
    I4 id = 0;
    const bool read = ReadSpUserArea(d, property, elm, kindOf<R>(), id) == 0;
    const R other = property.current<R>();
    property.current<R>() = saved;
    if (!read || other.Line.LineNo != l.LineNo || other.Line.LineKind != l.LineKind) continue;
    const auto& op = other.Line.PointNo;
    // A member between the same two intersections, in either order, covers the same span and does
    // not continue it. The old figures of the member being redrawn are still in the drawing and
    // are passed over this way.
    const bool sharesBoth = (op[0] == l.PointNo[0] && op[1] == l.PointNo[1]) || (op[0] == l.PointNo[1] && op[1] == l.PointNo[0]);
    if (sharesBoth) continue;
    // For a beam from intersection 3 to 4, another beam from 4 to 5 on the same line lets go the
    // end at 4. Negative end modes are not let go.
    if ((op[0] == l.PointNo[i] || op[1] == l.PointNo[i]) && l.EndMode[i] > 0) {
      l.EndMode[i] = 0;
      l.EndSpKind[i] = -1;
      l.EndSpId[i] = 0;
      return true;
    }
  }
  return false;
}

// Works out, for both ends, the offset from the intersection to the face the end stops at, and
// records the member met. The offsets passed in are the starting position and may be the record's
// own arrays, as in drawLineMember. False means the line or the members at an intersection could
// not be read; no offset is written then, though end fields of the record may already have
// changed.
template <class R>
bool setEnds(BuildContext& c, ElementNo line, const CrospInf& start, const CrospInf& end, R& rec,
             std::array<double, 2>& endX, std::array<double, 2>& endY) {
  constexpr int kind = kindOf<R>();
  Document& d = c.drawing;
  const auto bl = GetBlineInf(d, line);
  const Element* lineElm = d.element(line);
  if (!bl || !lineElm) return false;
  SpLineInf& l = rec.Line;
  const std::array<const CrospInf*, 2> cross{&start, &end};
  const std::array<Point, 2> grid{Point{start.X, start.Y}, Point{end.X, end.Y}};
  std::array<Point, 2> cur{Point{grid[0].x + endX[0], grid[0].y + endY[0]},
                           Point{grid[1].x + endX[1], grid[1].y + endY[1]}};
  // The centre line between the current ends, in memory only: nothing is drawn for the search.
  Element centre;
  // The arc is built from the first end to the second, so the ends must come counter-clockwise.
  // drawLineMember turns the member round before the call; other callers have to see to it
  // themselves.
  if (bl->LineKind == kAuxArc) {
    centre.type = ElementType::Arc;
    centre.points = {lineElm->points[0]};
    centre.radius = lineElm->radius;
    centre.startAngle = geom::getVectAngle(lineElm->points[0], cur[0]);
    centre.endAngle = geom::getVectAngle(lineElm->points[0], cur[1]);
  } else {
    centre.type = ElementType::Line;
    centre.points = {cur[0], cur[1]};
  }
  std::array<bool, 2> computed{};
  std::array<Point, 2> offsets{};
  for (int i = 0; i < 2; ++i) {
    // The distance is measured from where the other end stood at the start, not from the stop just
    // found for it, so the result for end 1 does not hang on the offset found for end 0.
    const Point other = cur[1 - i];
    ConnectSpartList here;
    if (!GetBlnPointSpart(d, c.property, cross[i]->ElmNo, {c.markLayer}, here, true)) return false;
    const auto& same = lineList(here, kind);
    std::vector<ElementNo> candidates;
    bool skip = false;
    bool setBackFoot = false;  // a wall ending at a set-back column's foot
    if constexpr (kind == kAreaFoundation || kind == kParapet) {
      // Area foundations and parapets stop only at members of their own kind. An end whose member
      // kind is negative is free and keeps its offset.
      if (l.EndSpKind[i] < 0 || (same[0].empty() && same[1].empty())) skip = true;
      if (!skip) {
        // Members that end here on the record's own line are left out. That covers the member's
        // own old figures, which stay in the drawing until the new ones are finished.
        for (const ElementNo e : same[0])
          if (!sameLine(d, c.property, e, rec)) candidates.push_back(e);
        candidates.insert(candidates.end(), same[1].begin(), same[1].end());
      }
    } else {
      if constexpr (kind == kWall) {
        // A free wall end is reset and skipped only when keepLineEnds is 0. Otherwise the search
        // below still runs for it.
        if (c.keepLineEnds == 0 && l.EndSpKind[i] < 0) {
          l.EndSpId[i] = 0;
          l.EndMode[i] = 0;
          skip = true;
        }
        if (here.PlrElm.empty() && here.FndElm.empty() && here.SBPlrElm.empty() && same[0].empty() && same[1].empty())
          skip = true;
      } else {
        // With keepLineEnds at 0 the end type decides: type 3, a cantilever, is freed and skipped
        // just below, while another end marked free becomes 0 and takes part in the search again.
        if (c.keepLineEnds == 0) {
          if (rec.EndSpType[i] == 3) {
            l.EndSpKind[i] = -1;
            l.EndSpId[i] = 0;
            l.EndMode[i] = 0;
          } else if (l.EndSpKind[i] < 0) {
            l.EndSpKind[i] = 0;
          }
        }
        if (l.EndSpKind[i] < 0) skip = true;
        if (here.PlrElm.empty() && here.FndElm.empty() && here.SBPlr2Elm.empty() && same[0].empty() && same[1].empty())
          skip = true;
      }
      if (!skip) {
        // The member the record names at this end, when it still stands there.
        SpartInf named;
        // The choices are tried in order and the first that applies wins: the named member, a
        // column, a set-back column, for walls a foundation, and last the lines of the same kind.
        // A beam meeting a column and two other beams therefore stops at the column.
        const I2 endKind = l.EndSpKind[i];
        // Beams and walls may name a column, a set-back column or a beam; a foundation counts for
        // walls only. Another kind falls through to what stands at the intersection.
        const bool accepted = (kind == kWall && endKind == kFoundation) || endKind == kPillar ||
                              endKind == kSBPillar || endKind == kBeam;
        if (l.EndSpKind[i] > 0 && l.EndSpId[i] > 0 && accepted &&
            GetSpartInf(d, c.property, 0, l.EndSpId[i], l.EndSpKind[i], named, c.index) && named.ElmNo != 0) {
          const auto& sb = kind == kWall ? here.SBPlrElm : here.SBPlr2Elm;
          // A named set-back column that is not among those found at this intersection adds no
          // candidate, and no other member takes its place: the end stays where it is.
          if (l.EndSpKind[i] != kSBPillar || !sb.empty()) candidates.push_back(named.ElmNo);
          setBackFoot = kind == kWall && l.EndSpKind[i] == kSBPillar;
        } else if (!here.PlrElm.empty()) {
          candidates.push_back(here.PlrElm.front());
        } else if (kind == kWall && !here.SBPlrElm.empty()) {
          candidates.push_back(here.SBPlrElm.front());
          setBackFoot = true;
        } else if (kind == kBeam && !here.SBPlr2Elm.empty()) {
          candidates.push_back(here.SBPlr2Elm.front());
        } else if (kind == kWall && !here.FndElm.empty()) {
          candidates.push_back(here.FndElm.front());
        } else {
          // A cantilever end whose end modes cancel out does not stop at a beam that ends here
          // without running on.
          bool dropFree = false;
          // A type 3 end gets here only when keepLineEnds is not 0, since it was freed and skipped
          // above otherwise. Modes 1 and -1 cancel out, and so do 0 and 0.
          if constexpr (kind == kBeam)
            dropFree = rec.EndSpType[i] == 3 && l.EndMode[0] == -l.EndMode[1];
          for (const ElementNo e : same[0]) {
            if (sameLine(d, c.property, e, rec)) continue;
            if (dropFree) {
              const R saved = c.property.current<R>();
              I4 id = 0;
              const bool read = ReadSpUserArea(d, c.property, e, kind, id) == 0;
              const R other = c.property.current<R>();
              c.property.current<R>() = saved;
              if (read) {
                // Picks the end of the other beam that lies at this intersection: its second end
                // when its first has a different number. Mode 0 there means it does not run on,
                // and it is dropped.
                const std::size_t at = other.Line.PointNo[0] != cross[i]->PointNo ? 1 : 0;
                if (other.Line.EndMode[at] == 0) continue;
              }
            }
            candidates.push_back(e);
          }
          candidates.insert(candidates.end(), same[1].begin(), same[1].end());
        }
      }
    }
    if (skip) continue;
    // Has to come before the test for empty candidates: a neighbour on the same line is not among
    // them, so an end that meets nothing else would otherwise never be let go.
    if (chkLineSpJoint(d, c.property, i, here, rec)) continue;
    if (candidates.empty()) continue;
    // Mode 1 on a line along X and mode 2 on a line along Y ask for the far face; the other
    // combinations, mode 0 included, take the near one.
    const bool far = (l.EndMode[i] == 1 && runsAlongX(l.LineKind)) || (l.EndMode[i] == 2 && runsAlongY(l.LineKind));
    const auto stop = far ? farFace(d, centre, other, candidates, setBackFoot)
                          : nearFace(d, centre, other, candidates, setBackFoot);
    if (!stop) continue;
    // Kept relative to the intersection: for an intersection at X 1000 and a stop at 900 the
    // offset is -100.
    offsets[i] = Point{stop->point.x - grid[i].x, stop->point.y - grid[i].y};
    computed[i] = true;
    // The member really met replaces the one the record named. Area foundations do not record it.
    if constexpr (kind != kAreaFoundation) {
      SpartInf met;
      if (GetSpartInf(d, c.property, candidates[stop->candidate], 0, 0, met, c.index)) {
        l.EndSpId[i] = met.SpId;
        l.EndSpKind[i] = met.SpKind;
      }
      if constexpr (kind == kWall) {
        // 1 marks a wall end without a member. PutLineSpart reads the same flag back and frees the
        // end by it.
        rec.ConPoint[i] = (l.EndSpKind[i] < 0 || l.EndSpId[i] < 1) ? 1 : 0;
        // Both ends on one member at the same distance: the wall is inside it; neither moves.
        if (i == 1 && computed[0] && l.EndSpKind[0] == l.EndSpKind[1] && l.EndSpId[0] == l.EndSpId[1] &&
            std::abs(std::abs(offsets[0].x) - std::abs(offsets[1].x)) < 1 &&
            std::abs(std::abs(offsets[0].y) - std::abs(offsets[1].y)) < 1)
          computed = {false, false};
      }
    }
  }
  // Written only after both ends are settled, because the second pass may still withdraw the first
  // result. An end without a stop keeps the offset it came with.
  for (int i = 0; i < 2; ++i)
    if (computed[i]) {
      endX[static_cast<std::size_t>(i)] = offsets[i].x;
      endY[static_cast<std::size_t>(i)] = offsets[i].y;
    }
  return true;
}

// The sleeves of a rebuilt beam and the openings of a rebuilt wall are drawn again across the
// new figures (a renamed member takes them into its new group). The current record of the
// member is kept, as the builder leaves it.
void redrawHosted(BuildContext& c, int kind, ElementNo centreLine, const std::string& oldGroup,
                  const std::string& newGroup) {
  // A new member has no old group, so there is nothing to redraw for it.
  if ((kind != kBeam && kind != kWall) || oldGroup.empty()) return;
  Document& d = c.drawing;
  int k = 0;
  I4 id = 0;
  std::vector<std::string> hosted;
  if (!SplitSpGroupName(d, oldGroup, k, id, nullptr, &hosted)) return;
  // For a renamed member the groups already nested under the new name are added, without naming
  // one twice, so they too are drawn across the new figures.
  if (oldGroup != newGroup) {
    std::vector<std::string> already;
    SplitSpGroupName(d, newGroup, k, id, nullptr, &already);
    for (const std::string& g : already)
      if (std::find(hosted.begin(), hosted.end(), g) == hosted.end()) hosted.push_back(g);
  }
  // Reading and drawing the hosted members goes through the same property, so both records are
  // copied here and put back after the loop.
  const SpBeamInf keptBeam = c.property.current<SpBeamInf>();
  const SpWallInf keptWall = c.property.current<SpWallInf>();
  for (const std::string& g : hosted) {
    std::vector<ElementNo> figures;
    for (const ElementNo no : d.groupElements(g))
      if (const Element* e = d.element(no); e && e->type != ElementType::Group && e->type != ElementType::Fill)
        figures.push_back(no);
    // The kind is a two-byte value at the start of the user area; a shorter area cannot hold one,
    // and the group is left as it stands.
    if (figures.empty() || d.userArea(figures.front()).size() < 2) continue;
    const int hk = d.userArea(figures.front()).i2(0);
    I4 hid = 0;
    if (kind == kBeam) {
      if (ReadSpUserArea(d, c.property, figures.front(), hk, hid) != 0 || hk != kSleeve) continue;
      SpSleeveInf r;
      c.property.GetSetSleeveInf(-1, r);
      int idx = 0;
      // A sleeve whose section is not found on the storey is still redrawn, with index 0. An
      // opening of the list-bound kind is skipped in that case, and its figures stay as they are.
      if (!SpListSearch(c.data, kSleeve, c.floor, r.Sect.KindCode, r.Sect.Symbol, idx)) idx = 0;
      DrawSleeve(c, centreLine, idx, r, g, g);
    } else {
      if (figures.size() < 2 || ReadSpUserArea(d, c.property, figures.front(), hk, hid) != 0) continue;
      if (hk != kOpenWallSize && hk != kOpenWallFits) continue;
      SpOpenWallInf r;
      c.property.GetSetOpenWallInf(-1, r);
      int idx = 0;
      if (hk == kOpenWallFits && !SpListSearch(c.data, kOpenWallFits, c.floor, r.Sect.KindCode, r.Sect.Symbol, idx))
        continue;
      // The group name is given as both old and new, so the opening is redrawn in its own group.
      // An opening of the sized kind needs no list entry and passes index 0.
      DrawOpenWall(c, hk, centreLine, idx, r, g, g);
    }
  }
  c.property.current<SpBeamInf>() = keptBeam;
  c.property.current<SpWallInf>() = keptWall;
}

struct LineStyle {
  int list;
  int color;
  int textPosition;
};

// MakeLineSpart checks the list index against the same list that drawLineMember draws from, so
// both take it from here.
LineStyle styleOf(int kind) {
  switch (kind) {
    case kBeam: return {start::kBmList, 5, 5};
    case kWall: return {start::kWalList, 6, 3};
    case kAreaFoundation: return {start::kContFootingList, 1, 4};
    default: return {start::kParaList, 7, 4};
  }
}

// The common way of drawing the four kinds. The old figures are removed only after the new ones
// and their record are written, so a return of false leaves them in the drawing. The record is
// changed on the way: its intersections, direction, ends and section are those of the figures
// drawn.
template <class R>
bool drawLineMember(BuildContext& c, std::array<ElementNo, 2> points, ElementNo line, int listIdx, R& record,
                    const std::string& oldGroup, const std::string& newGroup) {
  constexpr int kind = kindOf<R>();
  Document& d = c.drawing;
  const LineStyle style = styleOf(kind);
  // An override in the context takes the place of the list entry, whatever the index says.
  const start::SectionEntry* entry = c.sectionOverride ? c.sectionOverride : entryAt(c.data, style.list, listIdx);
  // The shortest bare prefix, such as "3#1#", has four characters, so a name of that length
  // carries no section and is refused.
  if (points[0] == 0 || points[1] == 0 || line == 0 || newGroup.size() <= 4 || !entry) return false;
  // Gathered before anything is drawn: old and new group may bear the same name, and a later look
  // would find the new figures too and delete them.
  std::vector<ElementNo> old = oldFigures(d, oldGroup);
  if constexpr (kind == kWall) {
    // A wall's own sub-groups are drawn again with it.
    int k = 0;
    I4 oldId = 0;
    std::vector<std::string> subs;
    if (!oldGroup.empty() && SplitSpGroupName(d, oldGroup, k, oldId, &subs))
      for (const std::string& sub : subs) {
        for (const ElementNo no : d.groupElements(sub))
          if (const Element* e = d.element(no); e && e->type != ElementType::Group) old.push_back(no);
        // Nothing is left in it: its head goes too, so a renamed wall leaves no empty group.
        if (const ElementNo head = d.groupElement(sub)) old.push_back(head);
      }
  }
  auto c0 = GetCrospInf(d, points[0]);
  auto c1 = GetCrospInf(d, points[1]);
  if (!c0 || !c1) return false;
  // Set before the member may be turned round, so that reverseRecord swaps the numbers along with
  // the ends they belong to.
  record.Line.PointNo = {c0->PointNo, c1->PointNo};
  const auto bl = GetBlineInf(d, line);
  const Element* lineElm = d.element(line);
  if (!bl || !lineElm) return false;
  const bool arc = bl->LineKind == kAuxArc;

  Building b(d, newGroup);
  auto& attr = d.attributes();
  attr.lineColor = attr.textColor = static_cast<std::int16_t>(style.color);
  attr.textFrameType = 0;
  attr.textHeight = attr.textWidth = 100;
  attr.textPosition = static_cast<std::int16_t>(style.textPosition);
  // The centre line goes on the mark layer, which is also the layer named when setEnds and
  // MakeLineSpart ask for the members at an intersection.
  setLayer(d, c.markLayer);

  ElementNo centreLine = 0;
  Point centre{};
  if (arc) {
    centre = lineElm->points[0];
    // Along the arc from its start: a member whose end comes first is turned round.
    if (alongLine(*lineElm, {c1->X, c1->Y}) < alongLine(*lineElm, {c0->X, c0->Y})) {
      reverseRecord(record);
      // For a beam this is worked out again from its corners further down, provided there is
      // something left to draw. The other kinds keep it.
      record.Line.Reverse = -1;
      std::swap(c0, c1);
    }
    centreLine = b.add(d.addArc(centre, lineElm->radius, geom::getVectAngle(centre, {c0->X, c0->Y}),
                                geom::getVectAngle(centre, {c1->X, c1->Y})));
  } else {
    // A line counts as level when its ends differ by less than 1 in Y. It then runs towards larger
    // X, any other towards larger Y: from (5000,0) to (0,0) is turned into (0,0) to (5000,0).
    const bool flat = std::abs(c0->Y - c1->Y) < 1;
    if (flat ? c1->X < c0->X : c1->Y < c0->Y) {
      reverseRecord(record);
      std::swap(c0, c1);
    }
    // Drawn from intersection to intersection, without the end offsets, so its length does not
    // depend on where the ends stop.
    centreLine = b.add(d.addLine({c0->X, c0->Y}, {c1->X, c1->Y}));
  }
  if (!centreLine) return false;
  d.setVisible(centreLine, false);

  setLayer(d, c.elementLayer());
  const double half = sizeAt(*entry, 0) / 2;
  // Ends worked out anew from the members met, a rewrite keeping them when asked.
  setEnds(c, line, *c0, *c1, record, record.Line.EndX, record.Line.EndY);
  // The result of setEnds is not asked for: where it finds no stop, the offsets the record came
  // with are used.
  const Point e0{c0->X + record.Line.EndX[0], c0->Y + record.Line.EndY[0]};
  const Point e1{c1->X + record.Line.EndX[1], c1->Y + record.Line.EndY[1]};

  const auto id = idOfName(newGroup, 1);
  record.Sect.KindCode = entry->kindCode;
  record.Sect.Symbol = entry->mark;
  record.Sect.ListSize1 = sizeAt(*entry, 0);
  record.Sect.ListSize2 = kind == kWall || kind == kParapet ? sizeAt(*entry, 0) : sizeAt(*entry, 1);
  if (kind == kWall) record.Sect.ListSize2 = record.Sect.ListSize1;

  // Intersections 1000 apart with offsets of 500 and -500 bring both ends to the same point.
  if (geom::dist(e0, e1) < 1) {
    // Nothing is left to draw, but the member keeps its record in its centre line, so it can
    // still be found, edited and deleted.
    if (!id || !writeAll(c, b.drawn(), kind, *id, record)) return false;
    b.commit();
    d.remove(old);
    return true;
  }

  Point label{};
  if (arc) {
    // The angles run from the arc's centre through the ends, so a step of plus half goes outwards
    // and minus half inwards. With an end at radius 5000 and half the width 100 the outline arcs
    // have radii 5100 and 4900.
    const double a0 = geom::getVectAngle(centre, e0), a1 = geom::getVectAngle(centre, e1);
    const Point o0 = geom::angPos(e0, a0, half), i0 = geom::angPos(e0, a0, -half);
    const Point o1 = geom::angPos(e1, a1, half), i1 = geom::angPos(e1, a1, -half);
    if constexpr (kind == kBeam) {
      // Corners at one height compare by X.
      const bool level = std::abs(o1.y - o0.y) < 1e-6;
      record.Line.Reverse = (level ? o1.x < o0.x : o1.y < o0.y) ? -1 : 0;
    }
    // Both radii are measured at the first end only and used for the whole outline.
    const double ro = geom::dist(centre, o0), ri = geom::dist(centre, i0);
    if (!b.add(d.addLine(o0, i0)) || !b.add(d.addArc(centre, ro, a0, a1)) || !b.add(d.addLine(o1, i1)) ||
        !b.add(d.addArc(centre, ri, a0, a1)))
      return false;
    // The label sits halfway along the arc between the stopped ends, or at the first end when no
    // midpoint can be given.
    const auto mid = geom::arcLenPoint(centre, e0, e1, true, geom::arcLength(centre, e0, e1) / 2);
    label = mid ? *mid : e0;
  } else {
    // For ends at (0,0) and (1000,0) and half the width 100, the outline runs (0,100), (0,-100),
    // (1000,-100), (1000,100) and back. The repeated first point closes it and gives farFace its
    // last edge.
    const double th = geom::getVectAngle(e0, e1);
    const Point pa = geom::angPos(e0, th + 90, half), pb = geom::angPos(e0, th - 90, half);
    const Point pc = geom::angPos(e1, th + 90, half), pd = geom::angPos(e1, th - 90, half);
    const std::vector<Point> outline{pa, pb, pd, pc, pa};
    const ElementNo poly = b.add(d.addPoly(outline, true));
    if (!poly) return false;
    label = geom::gravityPoint(std::vector<Point>{pa, pb, pd, pc});
  }

  setLayer(d, c.markLayer);
  if (!b.add(d.addText(label, entry->kindCode + entry->mark))) return false;
  if (!id) return false;
  // Comes after the last figure is added, as b.drawn() hands over what has been drawn up to this
  // call.
  if (!writeAll(c, b.drawn(), kind, *id, record)) return false;
  b.commit();
  d.remove(old);
  // Needs the old group's head still in place, since the nested groups are looked up by the old
  // name. Removing a renamed wall's head therefore has to wait until after this call.
  redrawHosted(c, kind, centreLine, oldGroup, newGroup);
  if constexpr (kind == kWall) {
    // A renamed wall's old head goes once its openings are in the new group.
    auto lower = [](std::string t) {
      // The cast to unsigned char matters: names may hold multi-byte text, and std::tolower is
      // undefined for negative values.
      for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return t;
    };
    // Names that differ only in case count as the same group, so the head in use is not removed.
    if (!oldGroup.empty() && lower(oldGroup) != lower(newGroup))
      if (const ElementNo head = d.groupElement(oldGroup)) d.remove({head});
  }
  return true;
}

}  // namespace


// Gives a reference, so writing through it changes the current record itself. A kind that is no
// line member ends up at the parapet's line.
SpLineInf& currentLine(SpProperty& property, int kind) {
  switch (kind) {
    case kBeam: return property.current<SpBeamInf>().Line;
    case kWall: return property.current<SpWallInf>().Line;
    case kAreaFoundation: return property.current<SpAreaFoundationInf>().Line;
    default: return property.current<SpParapetInf>().Line;
  }
}

// Decides whether a figure is a line that members can be placed on. The layer, the stored kind and
// id and the figure type must all fit; callers use an empty result as the plain answer no.
std::optional<BlineInf> GetBlineInf(const Document& drawing, ElementNo element) {
  const Element* e = drawing.element(element);
  if (!e || (e->type != ElementType::Line && e->type != ElementType::Arc)) return std::nullopt;
  if (!onLayer(drawing, *e, kGridLineLayer) && !onLayer(drawing, *e, kAuxLineLayer)) return std::nullopt;
  const I2 kind = e->userArea.i2(0);
  const I4 id = e->userArea.i4(2);
  // Kind 0 and points lie inside the range but are no lines, and an id of 0 means none was given.
  if (kind < kYLine || kind > kAuxArc || kind == 0 || kind == kPoint || id == 0) return std::nullopt;
  // The type and the kind must agree both ways: an arc has to carry the arc kind, and a straight
  // line must not.
  if ((e->type == ElementType::Arc) != (kind == kAuxArc)) return std::nullopt;
  return BlineInf{element, kind, id};
}

std::optional<BlineInf> FindBline(const Document& drawing, I2 lineKind, I4 lineNo) {
  if (lineNo == 0) return std::nullopt;
  // The sign of the kind tells the layer: negative kinds are grid lines, the others auxiliary
  // lines. Only that layer is searched, and the first match is returned.
  const auto layer = drawing.layerInfo(std::string(lineKind < 0 ? kGridLineLayer : kAuxLineLayer));
  if (!layer) return std::nullopt;
  for (const ElementNo no : drawing.layerElements(layer->number))
    if (const auto b = GetBlineInf(drawing, no); b && b->LineKind == lineKind && b->LineNo == lineNo) return b;
  return std::nullopt;
}

// The order along the line is part of the result: MakeLineSpart takes the part between two
// intersections as the span. Empty when the element is no placement line.
std::vector<ElementNo> GetCrospOnBline(const Document& drawing, ElementNo line) {
  std::vector<ElementNo> out;
  const Element* l = drawing.element(line);
  if (!l || !GetBlineInf(drawing, line)) return out;
  std::vector<std::pair<double, ElementNo>> found;
  for (const ElementNo no : drawing.elementsNear(around(*l, 1))) {
    const auto cross = GetCrospInf(drawing, no);
    if (!cross) continue;
    const Point p{cross->X, cross->Y};
    if (onLineElement(*l, p)) found.emplace_back(alongLine(*l, p), no);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

std::vector<ElementNo> GetBlineOf2Point(const Document& drawing, ElementNo p1, ElementNo p2) {
  std::vector<ElementNo> out;
  const auto a = GetCrospInf(drawing, p1), b = GetCrospInf(drawing, p2);
  if (!a || !b) return out;
  const Point pa{a->X, a->Y}, pb{b->X, b->Y};
  // A line through both points must pass the first one, so looking around that point is enough.
  // The margin of 1 matches the tolerance of onLineElement.
  for (const ElementNo no : drawing.elementsNear(Rect{pa.x - 1, pa.y - 1, pa.x + 1, pa.y + 1})) {
    const Element* e = drawing.element(no);
    if (!e || !GetBlineInf(drawing, no)) continue;
    if (onLineElement(*e, pa) && onLineElement(*e, pb)) out.push_back(no);
  }
  // Sorted by element number, so the result does not depend on the order in which the drawing
  // reports its figures.
  std::sort(out.begin(), out.end());
  return out;
}

// Acts on the current record of the kind; for other kinds nothing changes.
void ReverseLineSpInf(int kind, SpProperty& property) {
  switch (kind) {
    case kBeam: reverseRecord(property.current<SpBeamInf>()); break;
    case kWall: reverseRecord(property.current<SpWallInf>()); break;
    case kAreaFoundation: reverseRecord(property.current<SpAreaFoundationInf>()); break;
    case kParapet: reverseRecord(property.current<SpParapetInf>()); break;
    default: break;
  }
}

bool SetLineSpEnds(BuildContext& c, int kind, ElementNo line, const CrospInf& start, const CrospInf& end,
                   std::array<double, 2>& endX, std::array<double, 2>& endY) {
  if (!isLineMember(kind) || line == 0) return false;
  bool ok = false;
  withRecordType(kind, [&]<class R>(std::type_identity<R>) {
    // A set-back column's record has a Line too, but it is no line member, hence the explicit
    // exclusion.
    if constexpr (requires(R r) { r.Line; } && !std::is_same_v<R, SpSBPillarInf>) {
      // The search reads other members through the current record, so it works on a copy. The copy
      // is written back even when the search fails.
      R work = c.property.current<R>();
      ok = setEnds(c, line, start, end, work, endX, endY);
      c.property.current<R>() = work;
    }
  });
  return ok;
}

bool DrawBeam(BuildContext& c, std::array<ElementNo, 2> points, ElementNo line, int listIdx, SpBeamInf& record,
              const std::string& oldGroup, const std::string& newGroup) {
  return drawLineMember(c, points, line, listIdx, record, oldGroup, newGroup);
}
bool DrawWall(BuildContext& c, std::array<ElementNo, 2> points, ElementNo line, int listIdx, SpWallInf& record,
              const std::string& oldGroup, const std::string& newGroup) {
  return drawLineMember(c, points, line, listIdx, record, oldGroup, newGroup);
}
bool DrawAreaFoundation(BuildContext& c, std::array<ElementNo, 2> points, ElementNo line, int listIdx,
                        SpAreaFoundationInf& record, const std::string& oldGroup, const std::string& newGroup) {
  return drawLineMember(c, points, line, listIdx, record, oldGroup, newGroup);
}
bool DrawParapet(BuildContext& c, std::array<ElementNo, 2> points, ElementNo line, int listIdx,
                 SpParapetInf& record, const std::string& oldGroup, const std::string& newGroup) {
  return drawLineMember(c, points, line, listIdx, record, oldGroup, newGroup);
}

namespace {

template <class R>
bool buildLine(BuildContext& c, std::array<ElementNo, 2> points, ElementNo line, int listIdx, R& r,
               const std::string& oldGroup, const std::string& newGroup) {
  return drawLineMember(c, points, line, listIdx, r, oldGroup, newGroup);
}

// A new record of the kind: the placement's line, nothing chosen, a beam's haunches and
// cantilever ends from its section.
template <class R>
R newLineRecord(const BuildContext& c, const SpPutInf& put) {
  R r{};
  r.Line = put.Line;
  if constexpr (std::is_same_v<R, SpBeamInf>) {
    r.PModel.fill(-1);
    r.ConPModel.fill(-1);
    r.RfType.fill(-1);
    r.Anc = -1;
    const start::SectionEntry* e = entryAt(c.data, start::kBmList, put.ListIdx);
    // When there is no entry at the index, the three sizes are 0 and no haunch is set.
    const double hw = e ? sizeAt(*e, 2) : 0, hd = e ? sizeAt(*e, 3) : 0, hl = e ? sizeAt(*e, 4) : 0;
    auto text = [](double v) {
      char buf[32];
      // Gives "300" for 300 and "12.5" for 12.5, without trailing zeros.
      std::snprintf(buf, sizeof buf, "%.10g", v);
      return std::string(buf);
    };
    for (std::size_t i = 0; i < 2; ++i) {
      // The vertical haunch goes first: sizes of 300 deep and 700 long give type 1 with "300" and
      // "700", even if a horizontal size is set as well. Sizes up to 0.1 count as none.
      if (std::abs(hd) > 0.1) {
        r.EndSpType[i] = 1;
        r.Haunch[i].HncV = text(hd);
        r.Haunch[i].HncVLen = text(hl);
      } else if (std::abs(hw) > 0.1) {
        r.EndSpType[i] = 2;
        r.Haunch[i].HncH = text(hw);
        r.Haunch[i].HncHLen = text(hl);
      }
      // Comes after the haunches because a free end overrides their type with 3, which makes
      // setEnds leave it free.
      if (r.Line.EndSpKind[i] < 0 && r.Line.EndSpId[i] == 0) r.EndSpType[i] = 3;
      if (r.Line.SL[i].empty()) r.Line.SL[i].push_back('0');
    }
  } else if constexpr (std::is_same_v<R, SpWallInf>) {
    r.ConPModel.fill(-1);
    r.PModel.fill(-1);
    r.Reinf.RfType[0] = r.Reinf.RfType[1] = -1;
    // An end placed without a member is marked by ConPoint 1 from the start.
    for (std::size_t i = 0; i < 2; ++i)
      if (r.Line.EndSpKind[i] == -1 && r.Line.EndSpId[i] == 0) r.ConPoint[i] = 1;
  } else if constexpr (std::is_same_v<R, SpAreaFoundationInf>) {
    r.ConPModel.fill(-1);
    r.PModel.fill(-1);
  }
  return r;
}

}  // namespace

// Returns 0 when the member was built, 1 when the span is already taken on this line by a member
// of the kind, and -1 when the input does not fit or the drawing fails. The line's kind and number
// are written to put early; the group name only on success.
int MakeLineSpart(BuildContext& c, int kind, SpPutInf& put) {
  if (!isLineMember(kind)) return -1;
  Document& d = c.drawing;
  const auto& list = c.data.sections[static_cast<std::size_t>(styleOf(kind).list)];
  // A member of no section of the list ("未", ListIdx -999) is built from the context's entry.
  const bool listed = put.ListIdx >= 0 && static_cast<std::size_t>(put.ListIdx) < list.size();
  if (!(listed || (c.sectionOverride && put.ListIdx == -999)) || put.LineElm == 0) return -1;
  const auto bl = GetBlineInf(d, put.LineElm);
  if (!bl) return -1;
  put.Line.LineKind = bl->LineKind;
  put.Line.LineNo = bl->LineNo;
  if (bl->LineKind > 0 && c.showLine) c.showLine(put.LineElm);
  const auto onLine = GetCrospOnBline(d, put.LineElm);
  if (onLine.size() < 2) return -1;
  const auto p0 = std::find(onLine.begin(), onLine.end(), put.PointElm[0]);
  const auto p1 = std::find(onLine.begin(), onLine.end(), put.PointElm[1]);
  if (p0 == onLine.end() || p1 == onLine.end()) return -1;
  // The two intersections may be given in either order; the list is sorted along the line, so the
  // lower and upper position bound the span.
  const auto lo = std::min(p0, p1), hi = std::max(p0, p1);
  // A member of the kind met on this line at two intersections of the span lies inside it.
  std::vector<I4> met;
  for (auto it = lo; it <= hi; ++it) {
    ConnectSpartList here;
    if (!GetBlnPointSpart(d, c.property, *it, {c.markLayer}, here, true)) return -1;
    // Collected apart from met so that a member listed twice at one intersection does not count as
    // met at two. With beam 7 from A to B, a span from A to C finds 7 at A and again at B and
    // returns 1; a beam that merely ends at A is met once and does no harm.
    std::vector<I4> now;
    for (const auto& side : lineList(here, kind))
      for (const ElementNo elm : side) {
        SpartInf s;
        if (!GetSpartInf(d, c.property, elm, 0, 0, s, c.index)) return -1;
        if (s.LineKind != put.Line.LineKind || s.LineNo != put.Line.LineNo) continue;
        if (std::find(met.begin(), met.end(), s.SpId) != met.end()) return 1;
        now.push_back(s.SpId);
      }
    met.insert(met.end(), now.begin(), now.end());
  }
  // Only looked up here. The counter takes the id after the member is built, so a failed attempt
  // does not use it up.
  const I4 id = c.counters.next(d, kind);
  if (id == 0) return -1;
  std::string name;
  if (c.sectionOverride)
    name = spNamePrefix(kind, id) + c.sectionOverride->kindCode + "#" + c.sectionOverride->mark;
  else if (!MakeSpGroupName(c.data, kind, id, put.ListIdx, name))
    return -1;
  if (name.size() <= 4) return -1;
  // The head goes in before the figures are drawn into the group, so a failed build has to take it
  // out again below.
  if (!d.addGroupHead(name)) return -1;
  // New members work their ends out from what stands at their intersections.
  const I2 keep = c.keepLineEnds;
  c.keepLineEnds = 0;
  bool built = false;
  withRecordType(kind, [&]<class R>(std::type_identity<R>) {
    if constexpr (requires(R r) { r.Line; } && !std::is_same_v<R, SpSBPillarInf>) {
      R r = newLineRecord<R>(c, put);
      built = buildLine(c, put.PointElm, put.LineElm, put.ListIdx, r, "", name);
    }
  });
  // Put back before the result is looked at, so the caller's setting also survives a failed build.
  c.keepLineEnds = keep;
  if (!built) {
    d.remove({d.groupElement(name)});
    return -1;
  }
  c.counters.commit(kind, id);
  put.GroupName = name;
  return 0;
}

// Redraws an edited member from its record alone: intersections and line are found again by the
// numbers it holds, and -1 comes back when one of them is gone. keepLineEnds is used as the caller
// set it.
int PutLineSpart(BuildContext& c, int kind, SpEditInf& edit, const std::string& oldGroup,
                 const std::string& newGroup) {
  if (!isLineMember(kind)) return -1;
  const start::StartData& data = c.data;
  auto build = [&](auto& r) {
    const auto a = GetCrospInf(c.drawing, 0, r.Line.PointNo[0]);
    const auto b = GetCrospInf(c.drawing, 0, r.Line.PointNo[1]);
    const auto line = FindBline(c.drawing, r.Line.LineKind, r.Line.LineNo);
    if (!a || !b || !line) return false;
    return buildLine(c, {a->ElmNo, b->ElmNo}, line->ElmNo, edit.ListIdx, r, oldGroup, newGroup);
  };
  switch (kind) {
    case kBeam: {
      SpBeamInf& r = edit.BeamEdit;
      // The texts are derived from the chosen type codes and refreshed before the build, because
      // the build writes the record into the figures.
      for (std::size_t i = 0; i < 2; ++i) r.PModelTxt[i] = masterText(data, start::kFormList, r.PModel[i]);
      r.PModelTxt[2].clear();
      for (std::size_t i = 0; i < 5; ++i) r.RfText[i] = masterText(data, start::kBarList, r.RfType[i]);
      return build(r) ? 0 : -1;
    }
    case kWall: {
      SpWallInf& r = edit.WallEdit;
      // Has to run before the build, as setEnds reads the member kind. ConPoint 1 frees the end;
      // otherwise a negative kind left from before becomes 0, so that the end looks for a member
      // again.
      for (std::size_t i = 0; i < 2; ++i) {
        if (r.ConPoint[i] == 1) {
          r.Line.EndMode[i] = 0;
          r.Line.EndSpKind[i] = -1;
          r.Line.EndSpId[i] = 0;
        } else if (r.Line.EndSpKind[i] < 0) {
          r.Line.EndSpKind[i] = 0;
        }
      }
      for (std::size_t i = 0; i < 2; ++i) r.PModelTxt[i] = masterText(data, start::kFormList, r.PModel[i]);
      for (std::size_t i = 0; i < 3; ++i) r.ConPModelTxt[i] = masterText(data, start::kFormList, r.ConPModel[i]);
      for (std::size_t i = 0; i < 5; ++i) r.Reinf.RfText[i] = masterText(data, start::kBarList, r.Reinf.RfType[i]);
      return build(r) ? 0 : -1;
    }
    case kAreaFoundation: return build(edit.AreaFndEdit) ? 0 : -1;
    default: return build(edit.ParapetEdit) ? 0 : -1;
  }
}

}  // namespace planeditor::model::member
