// Stations along the picked line, the records of the slot members, and where a slot member
// stands along the line.
#include <cmath>

#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member/thickening.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/views/elevation/elevation.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::views::elevation {

namespace mm = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;

double levelValue(const std::string& text) { return mm::plusNumber(text); }

// Gives each intersection of the line its distance from the first one, along the chord for a
// straight line and along the arc for type 5. GetSpOffsetOnBline subtracts these stations and uses
// the centre stored here, so this has to succeed before it is called. nCrospNum sizes the table
// and indexes lCrospNo, so the two must agree. A false return can leave the angle, the length and
// some stations already rewritten.
bool Elevation::SetBlnStation() {
  if (nCrospCnt < 2 || static_cast<int>(tDispBln.lCrospNo.size()) < 2) return false;
  const int n = tDispBln.nCrospNum;
  const auto first = crospPoint(tDispBln.lCrospNo.front());
  const auto last = crospPoint(tDispBln.lCrospNo[static_cast<std::size_t>(n - 1)]);
  if (!first || !last) return false;
  double angle = geom::getVectAngle(*first, *last);
  // Directions within one degree of horizontal count as exactly 0: both 0.4 and 359.6 become 0.
  if (angle < 1 || angle > 359) angle = 0;
  tDispBln.dBlnAngle = angle;
  Point centre{};
  const bool arc = tDispBln.nBlnType == 5;
  double length = 0;
  if (arc) {
    const Element* e = e_.plan.element(tDispBln.lBlnElmNo);
    if (!e || e->type != ElementType::Arc || e->points.empty()) return false;
    // An arc whose full circle would measure less than 1 is refused before any length is taken on
    // it.
    if (2 * geom::kArcPi * e->radius < 1) return false;
    centre = e->points[0];
    length = geom::arcLength(centre, *first, *last);
    if (length < 1) return false;
  } else {
    length = geom::dist(*first, *last);
  }
  tDispBln.dBlnLength = length;
  // The first station stays 0 and the last takes the full length, so the loop fills just those
  // between; with two intersections it does not run.
  tDispBln.dCrospPos.assign(static_cast<std::size_t>(n), 0);
  tDispBln.dCrospPos.back() = length;
  for (int k = 1; k + 1 < n; ++k) {
    const auto p = crospPoint(tDispBln.lCrospNo[static_cast<std::size_t>(k)]);
    if (!p) return false;
    const double s = arc ? geom::arcLength(centre, *first, *p) : geom::dist(*first, *p);
    if (s < 1 || s > length) return false;
    tDispBln.dCrospPos[static_cast<std::size_t>(k)] = s;
  }
  tDispBln.nBlnFlg = false;
  // For a straight line the centre stays (0, 0); it is read back for arcs.
  tDispBln.dBlnCx = centre.x;
  tDispBln.dBlnCy = centre.y;
  return true;
}

// Copies the record of each set slot into the intersection's tSpRec. A member that cannot be read,
// has the wrong kind or has no section is listed through skip and loses its bSpSet flag. The
// result is true even then, so the flags, not the return value, tell which slots are usable.
bool Elevation::LoadCrospSpRec() {
  // Indexed by slot number, so the order must follow enum Slot; the along and cross slots of a
  // pair share one kind.
  static constexpr int kKindOf[kSlotCount] = {mm::kFoundation, mm::kAreaFoundation, mm::kAreaFoundation, mm::kPillar,
                                              mm::kSBPillar, mm::kSBPillar, mm::kFloor, mm::kBaseFloor, mm::kBeam,
                                              mm::kBeam, mm::kWall, mm::kWall, mm::kParapet, mm::kParapet};
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    for (int s = 0; s < kSlotCount; ++s) {
      const auto su = static_cast<std::size_t>(s);
      if (!c.bSpSet[su]) continue;
      bool keep = false;
      std::string why = "部材情報を読めません";
      const Element* e = e_.plan.element(c.lSpElmNo[su]);
      // The kind the record figure holds; its record is read once, as that kind.
      const ElementNo holder = e ? mm::recordFigure(e_.plan, c.lSpElmNo[su]) : 0;
      const int heldKind = holder ? e_.plan.userArea(holder).i2(0) : 0;
      mm::I4 id = 0;
      // A successful read returns 0 and leaves the record as the property's current one, which the
      // switch below copies out before the next member is read.
      if (e && !e->group.empty() && holder != 0 &&
          mm::ReadSpUserArea(e_.plan, e_.spProperty, c.lSpElmNo[su], heldKind, id) == 0) {
        const int kind = kKindOf[s];
        // The cross slots. A pair shares one field in tSpRec, so when the along slot is kept, the
        // cross slot keeps its flag without loading anything: with slot 8 set, tBeamInf stays the
        // record of slot 8. If slot 8 was dropped earlier in this loop, slot 9 loads its own.
        const bool second = s == 2 || s == 5 || s == 9 || s == 11 || s == 13;
        // Floor slots accept a record of another kind; their section is still looked up under the
        // slot's own kind.
        if (s != kSlotFloor && s != kSlotBaseFloor && heldKind != kind) {
          why = "部材の種類が異なります";
        } else if (second && c.bSpSet[su - 1]) {
          keep = true;
        } else {
          auto& r = c.tSpRec;
          auto& pr = e_.spProperty;
          std::string code, symbol;
          switch (s) {
            case 0: r.tFoundationInf = pr.current<mm::SpFoundationInf>(); code = r.tFoundationInf.Sect.KindCode, symbol = r.tFoundationInf.Sect.Symbol; break;
            case 1: case 2: r.tAreaFoundationInf = pr.current<mm::SpAreaFoundationInf>(); code = r.tAreaFoundationInf.Sect.KindCode, symbol = r.tAreaFoundationInf.Sect.Symbol; break;
            case 3: r.tPillarInf = pr.current<mm::SpPillarInf>(); code = r.tPillarInf.Sect.KindCode, symbol = r.tPillarInf.Sect.Symbol; break;
            case 4: case 5: r.tSBPillarInf = pr.current<mm::SpSBPillarInf>(); code = r.tSBPillarInf.Sect.KindCode, symbol = r.tSBPillarInf.Sect.Symbol; break;
            case 6: r.tFloorInf = pr.current<mm::SpFloorInf>(); code = r.tFloorInf.Sect.KindCode, symbol = r.tFloorInf.Sect.Symbol; break;
            case 7: r.tBaseFloorInf = pr.current<mm::SpFloorInf>(); code = r.tBaseFloorInf.Sect.KindCode, symbol = r.tBaseFloorInf.Sect.Symbol; break;
            case 8: case 9: r.tBeamInf = pr.current<mm::SpBeamInf>(); code = r.tBeamInf.Sect.KindCode, symbol = r.tBeamInf.Sect.Symbol; break;
            case 10: case 11: r.tWallInf = pr.current<mm::SpWallInf>(); code = r.tWallInf.Sect.KindCode, symbol = r.tWallInf.Sect.Symbol; break;
            default: r.tParapetInf = pr.current<mm::SpParapetInf>(); code = r.tParapetInf.Sect.KindCode, symbol = r.tParapetInf.Sect.Symbol; break;
          }
          keep = section(kind, code, symbol) != nullptr;
          if (!keep) why = "断面リストに " + code + symbol + " がありません";
        }
      }
      if (!keep) {
        skip(c.cSpGroup[su], why);
        c.bSpSet[su] = false;
      }
    }
  }
  return true;
}

std::optional<Point> Elevation::footOnLine(Point q) const {
  const Element* line = e_.plan.element(tDispBln.lBlnElmNo);
  if (!line) return std::nullopt;
  const auto on = geom::nearestOnElement(*line, q);
  if (!on) return std::nullopt;
  return on->point;
}

bool Elevation::lineEnds(ElementNo member, const mm::SpLineInf& placement, Point& a, Point& b) const {
  return mm::GetSpCenterLine(e_.plan, member, placement, a, b);
}

// Tells how far the member's points stand from intersection j along the line. Members held at one
// point fill offset[0] alone; the others give start and end, both measured from j. With j at 6000,
// a beam from 6000 to 12000 gives {0, 6000}. The slot must be a valid index, as it is not checked.
bool Elevation::GetSpOffsetOnBline(int j, int slot, std::array<double, 2>& offset) {
  offset = {0, 0};
  if (j < 0 || j >= nCrospCnt) return false;
  const auto& c = tCrospSp[static_cast<std::size_t>(j)];
  const auto& r = c.tSpRec;
  const auto first = crospPoint(tDispBln.lCrospNo.front());
  const auto last = crospPoint(tDispBln.lCrospNo[static_cast<std::size_t>(tDispBln.nCrospNum - 1)]);
  const auto here = mm::GetCrospInf(e_.plan, tDispBln.lCrospNo[static_cast<std::size_t>(j)]);
  if (!first || !last || !here) return false;
  const Point pj{here->X, here->Y};
  const ElementNo member = c.lSpElmNo[static_cast<std::size_t>(slot)];
  std::vector<Point> q;
  // Meant for the paired line slots only; any slot from 3 to 9 would get the beam's placement.
  auto lineOf = [&](int s) -> const mm::SpLineInf& {
    if (s <= 2) return r.tAreaFoundationInf.Line;
    if (s <= 9) return r.tBeamInf.Line;
    if (s <= 11) return r.tWallInf.Line;
    return r.tParapetInf.Line;
  };
  switch (slot) {
    case kSlotFoundation:
      q.push_back({pj.x + r.tFoundationInf.Point.PosX, pj.y + r.tFoundationInf.Point.PosY});
      break;
    case kSlotPillar: q.push_back({pj.x + r.tPillarInf.Point.PosX, pj.y + r.tPillarInf.Point.PosY}); break;
    case kSlotSBCross: {
      // The end whose PointNo matches this intersection is taken, and end 0 when end 1 does not
      // match.
      const auto& b = here->PointNo == r.tSBPillarInf.Point[1].PointNo ? r.tSBPillarInf.Point[1] : r.tSBPillarInf.Point[0];
      q.push_back({pj.x + b.PosX, pj.y + b.PosY});
      break;
    }
    case kSlotSBAlong: {
      const auto& base = r.tSBPillarInf.Point[0];
      const auto& top = r.tSBPillarInf.Point[1];
      const auto t = crospPointById(top.PointNo);
      if (!t) return false;
      // Intersection j is taken as the place of end 0; the other end's intersection is looked up
      // by its id.
      q.push_back({pj.x + base.PosX, pj.y + base.PosY});
      q.push_back({t->x + top.PosX, t->y + top.PosY});
      break;
    }
    case kSlotAreaFndAlong:
    case kSlotBeamAlong:
    case kSlotWallAlong:
    case kSlotParapetAlong: {
      Point a, b;
      if (!lineEnds(member, lineOf(slot), a, b)) return false;
      q = {a, b};
      break;
    }
    case kSlotAreaFndCross:
    case kSlotBeamCross:
    case kSlotWallCross:
    case kSlotParapetCross: {
      // The crossing member's record is the one its drawing step read for it.
      const auto& placement = lineOf(slot);
      // The meeting point is worked out from the straight line through the member's ends, so a
      // member placed on an auxiliary arc is refused.
      if (placement.LineKind == mm::kAuxArc) return false;
      Point a, b;
      if (!lineEnds(member, placement, a, b)) return false;
      const Element* line = e_.plan.element(tDispBln.lBlnElmNo);
      if (!line) return false;
      std::optional<Point> meet;
      if (line->type == ElementType::Arc) {
        // The member's line meets the arc's circle twice: where the member itself reaches it,
        // not on the far side of the circle.
        auto offMember = [&](Point p) {
          // Zero when p falls within the member, otherwise the distance to the nearer end. For a
          // member from (0, 0) to (100, 0), hits at x = 60 and x = -900 score 0 and 900, so the
          // first is kept.
          const auto f = geom::footOnLine(a, b, p);
          return f && f->onSegment ? 0.0 : std::min(geom::dist(p, a), geom::dist(p, b));
        };
        for (const Point p : geom::lineCircleIntersections(a, b, line->points[0], line->radius, false))
          if (!meet || offMember(p) < offMember(*meet)) meet = p;
      } else if (line->points.size() >= 2) {
        meet = geom::lineIntersection(a, b, line->points[0], line->points[1]);
      }
      if (!meet) return false;
      q.push_back(*meet);
      break;
    }
    case kSlotFloor:
    case kSlotBaseFloor: {
      Point a, b;
      if (!mm::GetSpOutline(e_.plan, tDispBln.lBlnElmNo, c.cSpGroup[static_cast<std::size_t>(slot)], a, b))
        return false;
      q = {a, b};
      break;
    }
    default: return true;
  }
  const bool arc = tDispBln.nBlnType == 5;
  const Point centre{tDispBln.dBlnCx, tDispBln.dBlnCy};
  // Taken afresh because dBlnAngle may have been rounded to 0.
  const double along = geom::getVectAngle(*first, *last) * geom::kRadiansPerDegree;
  for (std::size_t i = 0; i < q.size(); ++i) {
    const auto f = footOnLine(q[i]);
    if (!f) return false;
    double s = 0, dLast = 0;
    if (arc) {
      s = geom::arcLength(centre, *first, q[i]);
      dLast = geom::arcLength(centre, *last, q[i]);
    } else {
      s = geom::dist(*first, *f);
      dLast = geom::dist(*last, *f);
      // A point before the first intersection lies at a negative station: a member's start
      // there as its end, a member held at any intersection as one held at the first.
      if ((f->x - first->x) * std::cos(along) + (f->y - first->y) * std::sin(along) < 0) s = -s;
    }
    double diff = s - tDispBln.dCrospPos[static_cast<std::size_t>(j)];
    // Differences of up to 1 leave the offset at 0.
    if (std::abs(diff) > 1) {
      // Along an arc the station runs from the first intersection only: a point before it is
      // told by its distance from the last.
      const bool correct = q.size() == 1 || i == 1;
      // On an arc 5000 long, a point 300 before the first intersection has s = 300 and dLast =
      // 5300; exceeding 5000 turns the offset into -300.
      if (arc && j == 0 && dLast > tDispBln.dBlnLength && correct) diff = -diff;
      offset[i] = diff;
    }
  }
  return true;
}

}  // namespace planeditor::views::elevation
