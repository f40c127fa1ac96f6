// The line members' picking of their targets, their supports and the building of the spans.
#include "planeditor/commands/place/line_member_command.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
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
using platform::cad::Rect;

namespace {

// The segment meets the rectangle: an end inside it, or a crossing with one of its sides.
bool crossesBox(Point a, Point b, const Rect& r) {
  if (r.contains(a) || r.contains(b)) return true;
  // The corners run round the rectangle, so each one and the next form a side and the modulo
  // closes the last side back to the first. This finds a line that passes right through with both
  // ends outside.
  const Point c[4] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}};
  for (int i = 0; i < 4; ++i)
    if (geom::segmentIntersection(a, b, c[i], c[(i + 1) % 4])) return true;
  return false;
}

}  // namespace

// --- Picking and supports ----------------------------------------------------------------------------

bool LineMemberCommand::pickPutTarget(bool redraw, int pickKind, Point& at, ElementNo& elm, EndPoint& point,
                                      EndMember& member, int& beep) {
  beep = -1;
  Document& d = plan();
  // The selection is set aside because the pick starts from an empty one. The lambda brings every
  // early failure back to one place, where the old selection is restored.
  const std::vector<ElementNo> remembered = d.selectElements();
  d.clearSelect();
  std::vector<ElementNo> highlight;
  auto pick = s_.pick(manager_);
  const bool ok = [&] {
    m::SpPickInf picked;
    if (pickKind == 0) {
      // Grid lines first, then auxiliary lines, one list to choose from. A beam may also run on
      // an auxiliary line hidden on the storey.
      const std::vector<ElementNo> candidates = linesAtPoint(s_.context, pick, at, p_.kind == m::kBeam);
      if (candidates.empty()) return false;
      picked.lElmNo = candidates.front();
      if (candidates.size() > 1) {
        // With several lines under the click the user chooses. A cancelled choice, or no chooser
        // at all, gives 0, which is not among the candidates, so the pick fails.
        const ElementNo chosen = pick.choose ? pick.choose(0, candidates) : 0;
        if (std::find(candidates.begin(), candidates.end(), chosen) == candidates.end()) return false;
        picked.lElmNo = chosen;
      }
    } else if (pickKind == 3) {
      if (!m::PickSpElm(pick, {m::kPickPoints}, at.x, at.y, picked)) return false;
    } else {
      const std::vector<m::I2> kinds(p_.pickKinds.begin(), p_.pickKinds.end());
      if (!m::PickSpElm(pick, kinds, at.x, at.y, picked)) return false;
    }
    const ElementNo chosen = picked.lElmNo;
    if (pickKind == 3) {
      const auto c = m::GetCrospInf(d, chosen);
      if (!c) return false;
      // Footings and parapets refuse an intersection that has no line relation and a negative
      // cross flag. The user is told here, so beep becomes 0 and the caller stays quiet.
      if (!p_.sevenTypes && c->LineRelation == 0 && c->CrossFlag < 0) {
        s_.messages.informTitled(infoTitle(), "指定交点は自由交点の為、" + p_.title + "を配置できません");
        beep = 0;
        return false;
      }
      point = endPointOf(*c);
      highlight = {chosen};
      at = point.point();
    } else if (pickKind == 4) {
      // The pick gives the member's group element; its record is read from the group.
      m::SpartInf s;
      if (picked.cGroup.empty() || !m::GetSpartInf(d, s_.property, chosen, 0, 0, s, &s_.index)) return false;
      // The member is written before its joint is known, so a later failure leaves it changed;
      // callers should use it only when the pick returns true.
      member = EndMember{s.SpKind, s.SpId, s.LineKind, s.LineNo, picked.cGroup};
      m::CrospInf joint;
      // A click on a long member has to be turned into an intersection, as new members start and
      // end at intersections only.
      if (!getSpartJointPoint(at, s, joint)) return false;
      if (joint.CrossFlag < 0 && joint.LineRelation == 0) {
        s_.messages.informTitled(infoTitle(), p_.kind == m::kBeam ? "指定部位配置位置は片持ち交点の為、梁を配置できません"
                                                                  : "指定部位配置位置は自由交点の為、壁を配置できません");
        beep = 0;
        return false;
      }
      point = endPointOf(joint);
      for (const ElementNo no : d.groupElements(picked.cGroup))
        if (const Element* f = d.element(no); f && f->type != ElementType::Fill) highlight.push_back(no);
      at = point.point();
    } else {
      const Element* line = d.element(chosen);
      const auto on = line ? geom::nearestOnElement(*line, at) : std::nullopt;
      if (!on) return false;
      // The click is moved onto the line itself, so the search for supports on either side starts
      // from a point that lies on it.
      at = on->point;
      highlight = {chosen};
    }
    elm = chosen;
    return true;
  }();
  // The order matters: whatever the pick selected is dropped, the earlier selection comes back,
  // and the new highlight is added to it only on success. In a two-member placement both picks
  // therefore stay highlighted.
  d.clearSelect();
  for (const ElementNo no : remembered) d.addSelect(no);
  if (ok)
    for (const ElementNo no : highlight) d.addSelect(no);
  if (redraw && !d.selectElements().empty()) s_.control.redraw();
  return ok;
}

std::optional<std::vector<ElementNo>> LineMemberCommand::gridLinesInArea(Point a, Point b) {
  Document& d = plan();
  const auto layer = d.layerInfo(std::string(m::kGridLineLayer));
  // A missing layer gives nullopt and a hidden one an empty list. putInArea treats the first as a
  // failure, while the second can only end without a member being made.
  if (!layer) return std::nullopt;
  std::vector<ElementNo> out;
  if (!layer->visible) return out;
  // Grid lines run across the whole plan: those crossing the rectangle are in it, which a
  // selection of the elements inside it would never find.
  const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  for (const ElementNo no : d.elementsNear(box)) {
    const Element* e = d.element(no);
    if (!e || !e->visible || e->layer != layer->number || e->type != ElementType::Line) continue;
    // The neighbourhood search only supplies candidates; this exact test decides whether the line
    // really enters the rectangle.
    if (!crossesBox(e->points[0], e->points[1], box)) continue;
    const auto bl = m::GetBlineInf(d, no);
    if (!bl || bl->LineNo == 0) continue;
    out.push_back(no);
  }
  return out;
}

bool LineMemberCommand::getSpartJointPoint(Point at, const m::SpartInf& s, m::CrospInf& joint) {
  Document& d = plan();
  // Footings and columns stand on one intersection, so where they were clicked does not matter.
  if (s.SpKind == m::kFoundation || s.SpKind == m::kPillar) {
    const auto c = m::GetCrospInf(d, 0, s.PointNo[0]);
    if (!c) return false;
    joint = *c;
    return true;
  }
  if (s.SpKind == m::kSBPillar) {
    // A set-back column has two intersections, index 1 for its head and 0 for its foot. Beams
    // attach to the first and walls to the second.
    const auto c = m::GetCrospInf(d, 0, s.PointNo[p_.setBackHead ? 1 : 0]);
    if (!c) return false;
    joint = *c;
    return true;
  }
  // A beam can be attached to by both beams and walls, but a wall only by another wall.
  const bool lineMember = s.SpKind == m::kBeam || (p_.kind == m::kWall && s.SpKind == m::kWall);
  if (!lineMember) return false;
  const auto line = m::FindBline(d, s.LineKind, s.LineNo);
  const auto g0 = m::GetCrospInf(d, 0, s.PointNo[0]);
  const auto g1 = m::GetCrospInf(d, 0, s.PointNo[1]);
  if (!line || !g0 || !g1) return false;
  std::vector<Support> between;
  // Supports are not asked for, so every numbered intersection between the member's ends is a
  // possible joint, whether or not something stands there.
  if (!getSupportsOnLine(line->ElmNo, false, {g0->ElmNo, g1->ElmNo}, between) || between.size() < 2) return false;
  Point target;
  double radius = 0;
  if (s.LineKind == m::kAuxArc) {
    const Element* arc = d.element(line->ElmNo);
    const Point c = arc->points[0];
    // The click is projected onto the circle along its direction from the centre. The limit is the
    // full circumference, longer than any chord, so no intersection on the arc is ruled out by
    // distance.
    target = geom::angPos(c, geom::getVectAngle(c, at), arc->radius);
    radius = 2 * 3.14159265358979 * arc->radius;
  } else {
    const Point p0{g0->X, g0->Y}, p1{g1->X, g1->Y};
    // The member may lie beside its grid line, so the click is measured along its real axis and
    // scaled to the grid span: 2700 along a 5400 long member on a 6000 span becomes 2700 * 6000 /
    // 5400 = 3000.
    const Point a0{p0.x + s.PosX[0], p0.y + s.PosY[0]}, a1{p1.x + s.PosX[1], p1.y + s.PosY[1]};
    const double gridLen = geom::dist(p0, p1), actualLen = geom::dist(a0, a1);
    const auto foot = geom::footOnLine(a0, a1, at);
    // A click beyond the member's ends finds no joint, and the length test keeps the division
    // below from dividing by zero.
    if (!foot || !foot->onSegment || actualLen == 0) return false;
    target = geom::angPos(a0, geom::getVectAngle(a0, a1), geom::dist(a0, foot->point) * gridLen / actualLen);
    radius = gridLen;
  }
  const Support* best = nullptr;
  double bestDistance = 0;
  for (const Support& sp : between) {
    const double dd = geom::dist(sp.point.point(), target);
    if (dd > radius) continue;
    // The nearest intersection wins, and at equal distance the later one along the line.
    if (!best || dd <= bestDistance) best = &sp, bestDistance = dd;
  }
  if (!best) return false;
  const auto c = m::GetCrospInf(d, best->point.elm);
  if (!c) return false;
  joint = *c;
  return true;
}

bool LineMemberCommand::getLineOf2Point(const EndPoint& a, const EndPoint& b, ElementNo& line, int& beep) {
  beep = -1;
  // Ends less than 1 apart count as the same point, the same limit makeSpanSpart applies to a
  // span.
  if (a.elm == 0 || a.id == 0 || b.elm == 0 || b.id == 0 || geom::dist(a.point(), b.point()) < 1) return false;
  const auto lines = m::GetBlineOf2Point(plan(), a.elm, b.elm);
  if (lines.empty()) {
    s_.messages.informTitled(infoTitle(), "指定位置には通り芯が存在しない為、" + p_.title + "を配置できません");
    beep = 0;
    return false;
  }
  line = lines.front();
  // Two intersections can share more than one line, for example a grid line and an auxiliary line.
  // The user then picks one, and a cancelled query sets beep to 0 so that no failure is reported.
  if (lines.size() > 1) {
    line = selectQuery(manager_, plan(), s_.context.reference, PickMode::Elements, lines);
    if (line == 0) {
      beep = 0;
      return false;
    }
  }
  return m::GetBlineInf(plan(), line).has_value();
}

bool LineMemberCommand::memberRef(ElementNo elm, EndMember& out) { return place::memberRef(supportSearch(), elm, out); }

SupportRule LineMemberCommand::supportRule(bool footings, bool lineMembers) const {
  SupportRule rule;
  // Beams and walls rest on columns and set-back columns, and on footings or members of their own
  // kind only when the caller allows it. For footings and parapets both arguments are ignored:
  // only their own kind carries them.
  if (p_.sevenTypes) {
    rule.columns = rule.setBacks = true;
    rule.setBackHead = p_.setBackHead;
    rule.footings = footings;
    if (!lineMembers) return rule;
  }
  rule.lineKinds = {p_.kind};
  return rule;
}

std::optional<ElementNo> LineMemberCommand::supportAt(ElementNo cross, const m::BlineInf& line, bool footings,
                                                      bool lineMembers, bool& skip) {
  return place::supportAt(supportSearch(), cross, line, supportRule(footings, lineMembers), skip);
}

bool LineMemberCommand::getSupportsOnLine(ElementNo line, bool withMembers, const std::vector<ElementNo>& given,
                                          std::vector<Support>& out) {
  out.clear();
  Document& d = plan();
  const auto bl = m::GetBlineInf(d, line);
  if (!bl) return false;
  const auto points = m::GetCrospOnBline(d, line);
  auto isGiven = [&](ElementNo no) { return std::find(given.begin(), given.end(), no) != given.end(); };
  // The given points serve only as bounds: the first and last of them in the line's order enclose
  // the range, so they may be passed in any order. A line containing none of them is a failure.
  const auto first = std::find_if(points.begin(), points.end(), isGiven);
  const auto last = std::find_if(points.rbegin(), points.rend(), isGiven);
  if (first == points.end() || last == points.rend()) return false;
  const Type t = type();
  // Area placement takes neither footings nor line members as supports, so its spans run between
  // columns and set-back columns.
  const bool footings = t == Type::Single || t == Type::TwoMembers;
  const bool lineMembers = t == Type::Single || t == Type::TwoMembers || t == Type::Parallel;
  // The base of a reverse iterator lies one past its element, so base() - 1 is the last given
  // point and the range includes it.
  for (auto it = first; it <= last.base() - 1; ++it) {
    const auto c = m::GetCrospInf(d, *it);
    if (!c || c->PointNo == 0) continue;
    if (!withMembers) {
      out.push_back(Support{endPointOf(*c), {}});
      continue;
    }
    bool skip = false;
    const auto chosen = supportAt(*it, *bl, footings, lineMembers, skip);
    // An intersection that carries nothing is passed over and the span runs across it: columns at
    // X1 and X3 with nothing at X2 give one member from X1 to X3.
    if (!chosen) continue;
    Support s{endPointOf(*c), {}};
    // A support that cannot be read stops the search with out partly filled, so the list counts
    // only when the method returns true.
    if (!memberRef(*chosen, s.member)) return false;
    out.push_back(s);
  }
  return true;
}

bool LineMemberCommand::getSupportsAroundPoint(ElementNo line, Point at, std::array<Support, 2>& out) {
  return place::getSupportsAroundPoint(supportSearch(), line, at, supportRule(true, true), out);
}

// --- Building ------------------------------------------------------------------------------------------

int LineMemberCommand::makeSpanSpart(ElementNo line, const EndPoint& a, const EndPoint& b, EndMember ma,
                                     EndMember mb, std::string& group, int& beep) {
  // Returns 0 for a member made, a positive value when MakeSpart refuses, and a negative one for a
  // failure. The group is filled only in the first case.
  beep = -1;
  group.clear();
  if (a.elm == 0 || a.id == 0 || b.elm == 0 || b.id == 0 || geom::dist(a.point(), b.point()) < 1) return -1;
  // A line of 0 asks for the line to be found from the two ends, which may open a query.
  if (line == 0 && !getLineOf2Point(a, b, line, beep)) return -1;
  const auto bl = m::GetBlineInf(plan(), line);
  if (!bl) return -1;
  // An end reference without group, kind or id is blanked as a whole, so no half-filled reference
  // gets into the record. The references are passed by value, which leaves the caller's copies
  // untouched.
  for (EndMember* mm : {&ma, &mb})
    if (mm->group.empty() || mm->kind < 0 || mm->id == 0) *mm = EndMember{};
  const bool freeChain = p_.sevenTypes && type() == Type::Free;
  // In a beam or wall chain the ends carry no supporting kind. Beams therefore skip the face
  // alignment below, which needs a column at both ends.
  if (freeChain) ma.kind = mb.kind = 0;

  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.ListIdx = static_cast<m::I2>(listIdx_);
  put.LineElm = line;
  put.Line.LineKind = bl->LineKind;
  put.Line.LineNo = bl->LineNo;
  put.PointElm = {a.elm, b.elm};
  put.Line.PointNo = {a.id, b.id};
  put.Line.EndSpKind = {ma.kind, mb.kind};
  put.Line.EndSpId = {ma.id, mb.id};
  put.Line.EndX = put.Line.EndY = {0, 0};
  // The result is ignored on purpose: setFaceOffset writes the offsets only after its last check,
  // so a refusal leaves them at 0 and the member lies on its line.
  if (p_.kind == m::kWall || (p_.kind == m::kBeam && !freeChain)) setFaceOffset(put);
  if (p_.levels) put.Line.SL = {s_.frame.levelText(), s_.frame.levelText()};
  auto ctx = s_.build();
  const int r = m::MakeSpart(ctx, p_.kind, put);
  if (r == 0) {
    group = put.GroupName;
    s_.placed(p_.lastPutType);
  } else if (r > 0) {
    beep = 0;
  }
  if (p_.sevenTypes) {
    // Recorded even when no member was made, so that Backspace also removes an auxiliary line or
    // free point created for the attempt. The pending numbers are then cleared, or the next member
    // would claim them too.
    placed_.push_back(Placed{group, pendingAux_, pendingFree_, 0, {}});
    pendingAux_ = pendingFree_ = 0;
  }
  // A beam or wall chain gets its fills when it ends; everything else is filled at once.
  if (!freeChain && !group.empty()) {
    model::drawSpFill(s_.context, group);
    model::setSpZOrder(plan());
  }
  return r;
}

int LineMemberCommand::makeSpansOnLine(ElementNo line, const std::vector<Support>& supports, int& beep) {
  beep = -1;
  std::vector<std::string> made;
  // n supports give n - 1 spans, each beginning where the previous one ended.
  for (std::size_t i = 0; i + 1 < supports.size(); ++i) {
    std::string group;
    int b = -1;
    const int r = makeSpanSpart(line, supports[i].point, supports[i + 1].point, supports[i].member,
                                supports[i + 1].member, group, b);
    if (r == 0) made.push_back(group);
    // Only a real failure undoes the series. A refused span, for instance where a member already
    // stands, is skipped and the others are still built.
    if (r < 0 && b == -1) {
      // The series stops: what it made goes again.
      Document& d = plan();
      for (const std::string& g : made) {
        std::vector<ElementNo> gone = d.groupElements(g);
        if (const ElementNo head = d.groupElement(g)) gone.push_back(head);
        d.remove(gone);
        // The undo records go together with the members, or Backspace would later work on groups
        // that no longer exist. With four supports and a failure on the third span, the first two
        // members disappear and -1 is returned.
        std::erase_if(placed_, [&](const Placed& p) { return p.group == g; });
      }
      return -1;
    }
  }
  // 1 means that nothing failed and yet nothing was made, which happens when every span was
  // refused or there was none; callers report it differently from a failure.
  return made.empty() ? 1 : 0;
}

bool LineMemberCommand::setFaceOffset(m::SpPutInf& put) {
  Document& d = plan();
  const int option = s_.frame.faceOption();
  const bool beam = p_.kind == m::kBeam;
  // Beams align only to the column's faces or centre; walls accept all options from 0 to 6,
  // including those that follow a beam.
  if (beam ? (option != 0 && option != 1 && option != 3) : (option < 0 || option > 6)) return false;
  const auto& list = s_.context.data.sections[beam ? model::start::kBmList : model::start::kWalList];
  if (put.ListIdx < 0 || static_cast<std::size_t>(put.ListIdx) >= list.size()) return false;
  const auto& entry = list[static_cast<std::size_t>(put.ListIdx)];
  // The member's own width, needed to set its face rather than its axis flush with the column or
  // beam.
  const double width = entry.sizes.empty() ? 0 : entry.sizes[0];
  const int floor = s_.context.curFlr;

  struct Column {
    bool found = false;
    double x = 0, y = 0, dx = 0, dy = 0;  // sizes across the member's axes (exchanged when turned)
    double rawDx = 0, rawDy = 0;           // sizes across X and Y as the section gives them
    bool turned = false;
    double angle = 0;
    Point grid{};
  };
  auto readColumn = [&](m::I4 id, Column& c) {
    m::SpartInf s;
    if (!m::GetSpartInf(d, s_.property, 0, id, m::kPillar, s, &s_.index)) return false;
    m::I4 read = 0;
    // The record has to be read into the property object first; GetSetPillarInf then takes the
    // column's data from there.
    if (m::ReadSpUserArea(d, s_.property, s.ElmNo, m::kPillar, read) != 0) return false;
    m::SpPillarInf r;
    s_.property.GetSetPillarInf(1, r);
    int idx = -1;
    if (!m::SpListSearch(s_.context.data, m::kPillar, floor, r.Sect.KindCode, r.Sect.Symbol, idx) || idx < 0)
      return false;
    const auto& e = s_.context.data.sections[model::start::kPlrList][static_cast<std::size_t>(idx)];
    c.found = true;
    c.x = r.Point.PosX;
    c.y = r.Point.PosY;
    c.dx = e.sizes.size() > 0 ? e.sizes[0] : 0;
    // The size across Y is the third entry, so a section with fewer sizes counts as 0 deep instead
    // of being read out of range.
    c.dy = e.sizes.size() > 2 ? e.sizes[2] : 0;
    c.angle = r.Point.Angle;
    c.turned = std::abs(r.Point.Angle - 90) < 1;
    c.rawDx = c.dx;
    c.rawDy = c.dy;
    // A column turned by 90 degrees shows its other side: a section of 600 by 800 gives dx = 800
    // and dy = 600, while the raw sizes stay as they were for the oblique case.
    if (c.turned) std::swap(c.dx, c.dy);
    if (const auto g = m::GetCrospInf(d, 0, r.Point.PointNo)) c.grid = {g->X, g->Y};
    return true;
  };

  std::array<Column, 2> col;
  std::array<std::optional<m::CrospInf>, 2> cross{m::GetCrospInf(d, put.PointElm[0]), m::GetCrospInf(d, put.PointElm[1])};
  if (!cross[0] || !cross[1]) return false;
  double beamWidth = 0;
  std::optional<m::SpBeamInf> common;
  if (beam) {
    // Without a column at each end there is no pair of faces to align to, and the beam stays on
    // its line.
    if (put.Line.EndSpKind[0] != m::kPillar || put.Line.EndSpKind[1] != m::kPillar) return false;
    for (int i = 0; i < 2; ++i)
      if (!readColumn(put.Line.EndSpId[static_cast<std::size_t>(i)], col[static_cast<std::size_t>(i)])) return false;
  } else {
    // The beam spanning both ends of the wall: of the beams at the first end, the last one that
    // is also at the second.
    std::array<m::ConnectSpartList, 2> at;
    for (int i = 0; i < 2; ++i)
      m::GetBlnPointSpart(d, s_.property, put.PointElm[static_cast<std::size_t>(i)], {s_.markLayer()},
                          at[static_cast<std::size_t>(i)], true);
    // Beams are compared by group name, and an empty name never matches, or two ungrouped elements
    // would pass for the same beam.
    auto groupOf = [&](ElementNo no) {
      const Element* e = d.element(no);
      return e ? e->group : std::string();
    };
    ElementNo commonElm = 0;
    for (int pass = 0; pass < 2 && commonElm == 0; ++pass)
      for (const ElementNo b0 : at[0].BmElm[static_cast<std::size_t>(pass)])
        for (int side = 0; side < 2; ++side)
          for (const ElementNo b1 : at[1].BmElm[static_cast<std::size_t>(side)])
            if (groupOf(b0) == groupOf(b1) && !groupOf(b0).empty()) commonElm = b0;
    // This refusal also guarantees that common is set wherever options 4 to 6 dereference it
    // further down.
    if (option >= 4 && commonElm == 0) return false;
    if (commonElm != 0) {
      m::I4 read = 0;
      if (m::ReadSpUserArea(d, s_.property, commonElm, m::kBeam, read) != 0) return false;
      m::SpBeamInf b;
      s_.property.GetSetBeamInf(1, b);
      int idx = -1;
      if (m::SpListSearch(s_.context.data, m::kBeam, floor, b.Sect.KindCode, b.Sect.Symbol, idx) && idx >= 0) {
        const auto& be = s_.context.data.sections[model::start::kBmList][static_cast<std::size_t>(idx)];
        beamWidth = be.sizes.empty() ? 0 : be.sizes[0];
      }
      common = b;
    }
    for (std::size_t i = 0; i < 2; ++i) {
      if (put.Line.EndSpId[i] != 0) {
        // Only a column gives faces: a footing, set-back column or wall at the end gives none
        // (its id names no column, and a column of that id elsewhere is none of this wall's).
        if (put.Line.EndSpKind[i] == m::kPillar) readColumn(put.Line.EndSpId[i], col[i]);
      } else {
        // An end without a member still takes a column standing at its intersection. It is written
        // into put as the wall's end member, and stays there even if the alignment is refused
        // later.
        m::ConnectSpartList here;
        m::GetBlnPointSpart(d, s_.property, put.PointElm[i], {s_.markLayer()}, here, true);
        m::SpartInf s;
        if (!here.PlrElm.empty() && m::GetSpartInf(d, s_.property, here.PlrElm.front(), 0, 0, s, &s_.index)) {
          put.Line.EndSpKind[i] = m::kPillar;
          put.Line.EndSpId[i] = s.SpId;
          readColumn(s.SpId, col[i]);
        }
      }
      // The direction is worked out from both grid points, so an end without a column takes its
      // point from the intersection.
      if (!col[i].found) col[i].grid = {cross[i]->X, cross[i]->Y};
    }
    if (put.Line.EndSpId[0] == 0 && put.Line.EndSpId[1] == 0) return false;
    // Only the first end has a column: it stands for both.
    if (col[1].x == 0 && col[1].y == 0 && !col[1].found) {
      // The copied column would bring the first end's grid point with it, and both ends would
      // coincide; the second end's own point is therefore put back.
      const Point g = col[1].grid;
      col[1] = col[0];
      col[1].grid = g;
    }
  }
  const double dir = geom::getVectAngle(col[0].grid, col[1].grid);
  // Within 1 degree of 90 or 270 the member runs along Y and is offset in X; otherwise the values
  // across Y are compared.
  const bool vertical = std::abs(dir - 90) < 1 || std::abs(dir - 270) < 1;
  auto faceValue = [&](std::size_t i) {
    const Column& c = col[i];
    switch (option) {
      // Options 0 and 1 give the distance from the grid line to the face. A 600 wide column
      // shifted by x = 50 under a vertical member gives 300 - 50 = 250 on the left and 300 + 50 =
      // 350 on the right.
      case 0: return vertical ? c.dx / 2 - c.x : c.dy / 2 + c.y;
      case 1: return vertical ? c.dx / 2 + c.x : c.dy / 2 - c.y;
      case 3: return vertical ? c.x : c.y;
      case 4:
      case 5:
      case 6: {
        const double e = vertical ? common->Line.EndX[i] : common->Line.EndY[i];
        // The shift brings the wall's face flush with the beam's: for a beam 400 wide and a wall
        // 200 wide it is 200 - 100 = 100, taken towards -X or +Y for option 4 and the opposite way
        // for option 6.
        const double shift = beamWidth / 2 - width / 2;
        if (option == 5) return e;
        return vertical ? (option == 4 ? e - shift : e + shift) : (option == 4 ? e + shift : e - shift);
      }
      default: return 0.0;
    }
  };
  const double e0 = faceValue(0), e1 = faceValue(1);
  // One offset serves both ends, so the ends must agree to within 1. Centred columns 600 and 800
  // wide on a vertical line give 300 and 400 for option 0, and the member is not aligned.
  if (std::abs(e0 - e1) > 1) return false;
  double dx = 0, dy = 0;
  const Point g0{cross[0]->X, cross[0]->Y};
  // A two-point auxiliary line can run at any angle, so the member is moved at right angles to it,
  // which generally needs an offset in both X and Y.
  if (put.Line.LineKind == m::kAuxTwoPoint) {
    if (option == 0 || option == 1 || option == 4 || option == 6) {
      double distance = 0;
      Point base = g0;
      if (option <= 1) {
        double g = std::abs(col[0].angle - (dir + 90));
        if (g > 180) g -= 180;
        // The column side facing the member is chosen by comparing the column's angle with the
        // line's normal. For a line at 0 degrees the normal is 90: a column at 90 gives its X
        // size, one at 0 its Y size.
        distance = (g < 1 ? col[0].rawDx : col[0].rawDy) / 2 - width / 2;
        base = {g0.x + col[0].x, g0.y + col[0].y};
      } else {
        distance = beamWidth / 2 - width / 2;
        base = {g0.x + common->Line.EndX[0], g0.y + common->Line.EndY[0]};
      }
      double angle = dir + 90;
      const bool topLeft = option == 0 || option == 4;
      // The normal is turned to a fixed side, so the direction in which the line was drawn makes
      // no difference: lines at 45 and at 225 degrees both give 135 for top or left, and 315 for
      // bottom or right.
      if (topLeft && angle > 180) angle -= 180;
      if (!topLeft && angle < 180) angle += 180;
      const Point q = geom::angPos(base, angle, distance);
      dx = q.x - g0.x;
      dy = q.y - g0.y;
    } else if (option == 3) {
      dx = col[0].x, dy = col[0].y;
    } else if (option == 5) {
      dx = common->Line.EndX[0], dy = common->Line.EndY[0];
    }
    put.Line.EndX = {dx, dx};
    put.Line.EndY = {dy, dy};
    return true;
  }
  if (option == 0 || option == 1) {
    const bool turned = col[0].turned || col[1].turned;
    // If either column is turned, the sizes are exchanged; size and offset themselves come from
    // the first column, which stands for both ends after the comparison above.
    const double a = turned ? col[0].rawDy : col[0].rawDx, b = turned ? col[0].rawDx : col[0].rawDy;
    std::tie(dx, dy) = GetFaceOffsetOnAxis(option, width, a, b, col[0].x, col[0].y, put.Line.LineKind);
  } else if (option != 2) {
    dx = e0, dy = e1;
  }
  // Only the offset across the member is written; the one along it stays 0, so the member keeps
  // its length between the intersections.
  if (vertical)
    put.Line.EndX = {dx, dx};
  else
    put.Line.EndY = {dy, dy};
  return true;
}

}  // namespace planeditor::commands::place
