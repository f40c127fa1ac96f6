// The line members' chained placements: a parallel member at a distance from a placed one, a
// cantilever from a support, and the free chains of beams and walls from point to point.
#include "planeditor/commands/place/line_member_command.h"

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/following_edits.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::place {

namespace m = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

bool LineMemberCommand::putParallel(Point at, int& beep) {
  beep = 0;
  Document& d = plan();
  Point p = at;
  ElementNo elm = 0;
  int picked = -1;
  const bool ok = pickPutTarget(true, 4, p, elm, ends_[1], members_[1], picked);
  auto again = [&] {
    reselectFirst();
    s_.messages.beep();
    return false;
  };
  if (!ok || members_[1].group == members_[0].group || members_[0].lineKind == m::kAuxArc) return again();
  // Both members as lines: their grid points plus end offsets.
  std::array<Point, 2> a{}, b{};
  std::array<double, 2> dir{};
  for (std::size_t i = 0; i < 2; ++i) {
    m::SpartInf s;
    if (!m::GetSpartInf(d, s_.property, 0, members_[i].id, members_[i].kind, s, &s_.index)) return again();
    const auto c0 = m::GetCrospInf(d, 0, s.PointNo[0]), c1 = m::GetCrospInf(d, 0, s.PointNo[1]);
    if (!c0 || !c1) return again();
    a[i] = {c0->X, c0->Y};
    b[i] = {c1->X, c1->Y};
    dir[i] = geom::getVectAngle({a[i].x + s.PosX[0], a[i].y + s.PosY[0]}, {b[i].x + s.PosX[1], b[i].y + s.PosY[1]});
  }
  // Parallel with the sense ignored: a member is stored left to right or bottom to top, so two
  // nearly level members sloping opposite ways point nearly opposite ways.
  if (geom::foldedAngleDifference(dir[0], dir[1]) > 1) return again();

  ElementNo a1 = 0;
  for (const ElementNo no : d.layerElements(d.layerInfo(std::string(m::kCrossPointLayer))->number))
    if (const auto c = m::GetCrospInf(d, no); c && geom::dist({c->X, c->Y}, a[0]) < 1) a1 = no;
  if (a1) d.dispElement(a1, 15, -1, 5);
  manager_.setGuide("配置位置離れを入力してください");
  const std::optional<double> distance = s_.askParallelDistance ? s_.askParallelDistance() : std::nullopt;
  if (a1) d.dispElement(a1, -1, -1, -1);
  if (!distance) return true;

  const Point from = geom::angPos(a[0], dir[0], *distance);
  const auto foot = geom::footOnLine(a[1], b[1], from);
  if (!foot) return again();
  const Point to = foot->point;
  // A line already along the segment must carry both ends; else a new auxiliary line.
  auto& grid = model::grid::planGridOps(s_.context);
  const double seg = geom::getVectAngle(from, to);
  bool parallelLine = false, onIt = false;
  for (const ElementNo no : grid.getBlineOnSeg(from, to, true)) {
    const Element* e = d.element(no);
    if (!e || e->type != ElementType::Line) continue;
    if (geom::foldedAngleDifference(geom::lineAngle(e), seg) >= 1) continue;
    parallelLine = true;
    const auto s = geom::nearestOnElement(*e, from), t = geom::nearestOnElement(*e, to);
    onIt = s && t && s->where == 0 && t->where == 0 && geom::dist(s->point, from) <= 1 && geom::dist(t->point, to) <= 1;
    break;
  }
  if (parallelLine && !onIt) {
    s_.messages.inform(kDuplicateLine);
    reselectFirst();
    return false;
  }
  pendingAux_ = pendingFree_ = 0;
  if (!parallelLine) {
    model::grid::BlineRecord rec;
    rec.endX = {from.x, to.x};
    rec.endY = {from.y, to.y};
    const auto made = grid.makeBline(m::kAuxTwoPoint, rec);
    if (!made.ok || made.elements[0] == 0) {
      reselectFirst();
      return false;
    }
    pendingAux_ = made.elements[0];
  }
  // The ends are the intersections at both points; the member references stay those picked.
  Point at1 = from, at2 = to;
  ElementNo e1 = 0, e2 = 0;
  EndMember unused;
  int b1 = -1;
  if (!pickPutTarget(false, 3, at1, e1, ends_[0], unused, b1)) {
    beep = -1;
    return true;
  }
  start_ = from;
  if (p_.kind == m::kWall) {
    // A wall's second end is the member found at the foot, as a second pick would give it.
    beep = putBetweenSparts(to, b1) ? 0 : b1;
    return true;
  }
  if (!pickPutTarget(false, 3, at2, e2, ends_[1], unused, b1)) {
    beep = -1;
    return true;
  }
  beep = putBetweenSparts(to, b1, false) ? 0 : b1;
  return true;
}

bool LineMemberCommand::putCantilever(Point at, int& beep) {
  beep = -1;
  Point p = at;
  ElementNo elm = 0;
  EndMember unused;
  if (!pickPutTarget(false, 3, p, elm, ends_[1], unused, beep)) {
    if (beep == -1) s_.messages.beep();
    beep = 0;
    return false;
  }
  members_[1] = EndMember{};
  std::string group;
  const int r = makeSpanSpart(0, ends_[0], ends_[1], members_[0], members_[1], group, beep);
  if (r == 0) return true;
  if (r > 0) {
    s_.messages.informTitled(infoTitle(), "指定位置には既に" + p_.title + "が存在します");
    beep = 0;
  }
  return false;
}

bool LineMemberCommand::putFreeNext(Point at, int& beep) {
  beep = -1;
  Document& d = plan();
  ends_[1] = EndPoint{};
  Point p = at;
  ElementNo elm = 0;
  EndMember unused;
  pendingAux_ = pendingFree_ = 0;
  bool picked = pickPutTarget(false, 3, p, elm, ends_[1], unused, beep);
  auto fail = [&](int flag) {
    if (ends_[1].elm != 0) d.removeSelect(ends_[1].elm);
    s_.control.redraw();
    beep = flag;
    return false;
  };
  if (!p_.sevenTypes) {
    // Continuous footings and parapets run between intersections that are there already.
    if (!picked || ends_[1].elm == 0) {
      if (beep == -1) s_.messages.beep();
      return fail(0);
    }
  } else if (!picked && beep == -1) {
    // Off every intersection: the foot on a line there, else a new free point.
    Point q = at;
    ElementNo line = 0;
    EndPoint ignored;
    int b2 = -1;
    if (pickPutTarget(false, 0, q, line, ignored, unused, b2)) p = q;
    else p = at;
    Point r = p;
    if (!pickPutTarget(false, 3, r, elm, ends_[1], unused, b2)) {
      model::grid::BlineRecord rec;
      rec.endX[0] = p.x;
      rec.endY[0] = p.y;
      rec.pointLink = -1;
      rec.pointClass = -1;
      const auto made = model::grid::planGridOps(s_.context).makeBline(m::kPoint, rec);
      if (!made.ok || made.elements[0] == 0) return fail(-1);
      pendingFree_ = made.elements[0];
      const auto c = m::GetCrospInf(d, pendingFree_);
      if (!c) return fail(-1);
      ends_[1] = endPointOf(*c);
    }
  } else if (!picked) {
    return fail(beep);
  }
  if (p_.sevenTypes) {
    // A line along the segment, or a new auxiliary line through both ends.
    auto& grid = model::grid::planGridOps(s_.context);
    const auto along = grid.getBlineOnSeg(ends_[0].point(), ends_[1].point(), true);
    bool found = false, onIt = false;
    // Directions compare with their sense ignored, so a line just below the horizontal one way
    // is found from either end.
    const double a = geom::getVectAngle(ends_[0].point(), ends_[1].point());
    for (const ElementNo no : along) {
      const Element* e = d.element(no);
      if (!e) continue;
      if (e->type == ElementType::Line) {
        if (geom::foldedAngleDifference(geom::lineAngle(e), a) >= 1) continue;
      } else if (e->type == ElementType::Arc) {
        const auto s = geom::nearestOnElement(*e, ends_[0].point());
        const auto t = geom::nearestOnElement(*e, ends_[1].point());
        if (!s || s->where != 0 || geom::dist(s->point, ends_[0].point()) > 1 || !t || t->where != 0) continue;
      } else {
        continue;
      }
      found = true;
      const auto s = geom::nearestOnElement(*e, ends_[0].point());
      const auto t = geom::nearestOnElement(*e, ends_[1].point());
      onIt = s && t && s->where == 0 && t->where == 0 && geom::dist(s->point, ends_[0].point()) <= 1 &&
             geom::dist(t->point, ends_[1].point()) <= 1;
      break;
    }
    if (found && !onIt) {
      s_.messages.inform(kDuplicateLine);
      return fail(-1);
    }
    if (!found) {
      model::grid::BlineRecord rec;
      rec.endX = {ends_[0].x, ends_[1].x};
      rec.endY = {ends_[0].y, ends_[1].y};
      rec.endPoints = {ends_[0].id, ends_[1].id};
      const auto made = grid.makeBline(m::kAuxTwoPoint, rec);
      if (!made.ok || made.elements[0] == 0) return fail(-1);
      pendingAux_ = made.elements[0];
    }
  }
  std::string group;
  const int r = makeSpanSpart(0, ends_[0], ends_[1], EndMember{}, EndMember{}, group, beep);
  if (r > 0) {
    s_.messages.informTitled(infoTitle(), "指定位置には既に" + p_.title + "が存在します");
    return fail(0);
  }
  if (r < 0) return fail(beep);
  if (p_.sevenTypes) {
    // Beams and walls of one stroke join where they meet at a corner.
    ElementNo made = m::lastTextOfGroup(d, group);
    if (previous_ != 0 && made != 0 && d.exists(previous_)) {
      auto ctx = s_.build();
      m::SpEditInf before;
      const bool kept = m::ReadSpEdit(ctx, p_.kind, previous_, ctx.floor, before);
      ElementNo first = previous_;
      if (m::LinkLineSpart(ctx, p_.kind, first, made, ends_[0].point()) && kept && !placed_.empty()) {
        placed_.back().linkedKind = p_.kind;
        placed_.back().linkedBefore = before;
      }
    }
    previous_ = made;
  }
  d.removeSelect(ends_[0].elm);
  s_.control.redraw();
  start_ = ends_[1].point();
  s_.keyStart = start_;
  // The Shift snap of a beam or wall chain turns about the new start.
  if (p_.sevenTypes) s_.control.setAngleInfo(start_, 0, 45);
  ends_[0] = ends_[1];
  s_.control.resetRubber();
  s_.control.setFixedPoint(1, start_);
  s_.control.setRubber(platform::cad::kRubberLine);
  manager_.setGuide(p_.sevenTypes && p_.kind == m::kWall ? "壁の終点側となる交点またはXY離れ量を指定してください"
                                                         : p_.title + "の終点側となる通り芯交点を指定してください");
  s_.keyOn = p_.sevenTypes;
  return true;
}

}  // namespace planeditor::commands::place
