/*
 * Carries members along when a grid line has moved by d, working on a drawing whose grid has
 * already changed. MoveBlnSpart runs the sequence: it gathers two lists of group names, shifts the
 * figures of the first as they stand, then rebuilds the second from its records. Stairs and hosted
 * members still have their old coordinates when they are chosen, so they are tested against the
 * line's coordinate minus d. Records are read through the one property object in the build
 * context. MoveBlnSlab stands apart and only asks whether slab openings would still fit.
 */
#include "planeditor/model/member/grid_moves.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "planeditor/model/member/build_support.h"
#include "planeditor/model/member/floor_openings.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using namespace build;
namespace geom = platform::cad::geom;

namespace {

bool alongX(int lineKind) { return lineKind == kXLine; }
double axisOf(int lineKind, Point p) { return alongX(lineKind) ? p.x : p.y; }

// The moved line's coordinate along the move axis, read after the move.
std::optional<double> lineCoordinate(const Document& d, int lineKind, ElementNo line) {
  const Element* e = d.element(line);
  if (!e || e->points.empty()) return std::nullopt;
  return axisOf(lineKind, e->points[0]);
}

// One figure per member of the kind that holds its record: its first text, else its first figure
// that reads (a line member trimmed to nothing keeps only its centre line).
struct MemberRef {
  std::string group;
  ElementNo elm = 0;
};

std::vector<MemberRef> membersOfKind(BuildContext& c, int kind) {
  std::vector<MemberRef> out;
  Document& d = c.drawing;
  std::set<I4> seen;
  for (const std::string& group : d.groupMatch(std::to_string(kind) + "#*")) {
    int k = 0;
    I4 id = 0;
    if (!SplitSpGroupName(d, group, k, id) || k != kind) continue;
    ElementNo pick = 0;
    for (const ElementNo no : d.groupElements(group)) {
      const Element* e = d.element(no);
      if (!e || e->type == ElementType::Group || e->type == ElementType::Fill || e->userArea.size() < 6) continue;
      if (e->userArea.i2(0) != kind) continue;
      if (e->type == ElementType::Text) {
        pick = no;
        break;
      }
      if (pick == 0) pick = no;
    }
    if (pick == 0) continue;
    I4 read = 0;
    // The read is tested before the id is entered, so a group that fails to read does not use up
    // its id. A second group whose record gives an id already listed is dropped.
    if (ReadSpUserArea(d, c.property, pick, kind, read) != 0 || !seen.insert(read).second) continue;
    out.push_back({group, pick});
  }
  return out;
}

// Returns a copy, so the record outlives the next read through the shared property. Callers must
// test ok first: on failure the copy is whatever the property held.
template <class R>
R readAs(BuildContext& c, int kind, ElementNo elm, bool& ok) {
  I4 id = 0;
  ok = ReadSpUserArea(c.drawing, c.property, elm, kind, id) == 0;
  return c.property.current<R>();
}

ElementNo firstFigureOf(const Document& d, const std::string& group) {
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && e->type != ElementType::Group && e->type != ElementType::Fill)
      return no;
  return 0;
}

// The groups a member hosts (its openings or sleeves).
std::vector<std::string> hostedOf(const Document& d, const std::string& group) {
  int kind = 0;
  I4 id = 0;
  std::vector<std::string> others;
  SplitSpGroupName(d, group, kind, id, nullptr, &others);
  return others;
}

}  // namespace

bool GetFlrIdxByLayerNo(const start::StartData& data, int layerNo, int& floorIdx) {
  for (std::size_t i = 0; i < data.floors.size(); ++i)
    if (data.floors[i].markLayerNo == layerNo) {
      floorIdx = static_cast<int>(i);
      return true;
    }
  return false;
}

// Tries each opening at its would-be place by handing SearchOpenHost a request with the opening's
// own size and its slab as host; the first negative answer ends the check with -1. Slabs without
// the line among their edges and records that do not read are passed over.
int MoveBlnSlab(BuildContext& c, ElementNo line, double d) {
  Document& doc = c.drawing;
  const auto bl = GetBlineInf(doc, line);
  if (!bl) return -1;
  const auto l = lineCoordinate(doc, bl->LineKind, line);
  if (!l) return -1;
  for (const int kind : {kFloor, kBaseFloor}) {
    for (const MemberRef& slab : membersOfKind(c, kind)) {
      bool ok = false;
      const SpFloorInf r = readAs<SpFloorInf>(c, kind, slab.elm, ok);
      if (!ok) continue;
      const bool bound = std::any_of(r.Vertex.begin(), r.Vertex.end(), [&](const SpFlrVertex& v) {
        return v.VtxNo == bl->LineNo && v.VtxKind == bl->LineKind;
      });
      if (!bound) continue;
      const int openKind = kind == kFloor ? kOpenFloor : kOpenBaseFloor;
      for (const std::string& g : hostedOf(doc, slab.group)) {
        const ElementNo first = firstFigureOf(doc, g);
        bool read = false;
        const SpOpenFlrInf o = readAs<SpOpenFlrInf>(c, openKind, first, read);
        if (!read) continue;
        SpPutInf put;
        put.OpenKind = static_cast<I2>(openKind);
        put.HostElm = slab.elm;
        put.PosX = o.PosX;
        put.PosY = o.PosY;
        if (alongX(bl->LineKind) ? *l < o.PosX : *l < o.PosY) (alongX(bl->LineKind) ? put.PosX : put.PosY) += d;
        put.SizeX = o.OpSize[0];
        put.SizeY = o.OpSize[1];
        if (SearchOpenHost(c, put) < 0) return -1;
      }
    }
  }
  return 0;
}

bool GetMoveSpartName(BuildContext& c, bool beyond, int lineKind, ElementNo line, double d,
                      const std::vector<ElementNo>& isects, const std::vector<ElementNo>& lines,
                      std::vector<std::string>& names) {
  names.clear();
  Document& doc = c.drawing;
  const auto l = lineCoordinate(doc, lineKind, line);
  if (!l) return false;
  std::set<I4> ids;
  // Member records name points and lines by id, not by figure, so both inputs are turned into ids
  // first. A figure that is no intersection or line drops out here.
  for (const ElementNo no : isects)
    if (const auto cross = GetCrospInf(doc, no)) ids.insert(cross->PointNo);
  std::vector<std::pair<I2, I4>> lineKeys;
  for (const ElementNo no : lines)
    if (const auto b = GetBlineInf(doc, no)) lineKeys.emplace_back(b->LineKind, b->LineNo);

  // 1: footings and columns at one of the intersections.
  for (const int kind : {kFoundation, kPillar})
    for (const MemberRef& m : membersOfKind(c, kind)) {
      bool ok = false;
      const I4 point = kind == kFoundation ? readAs<SpFoundationInf>(c, kind, m.elm, ok).Point.PointNo
                                           : readAs<SpPillarInf>(c, kind, m.elm, ok).Point.PointNo;
      if (ok && ids.count(point)) names.push_back(m.group);
    }
  // 2: line members with an end at one of them.
  const std::array<int, 4> lineKinds{kBeam, kWall, kAreaFoundation, kParapet};
  for (const int kind : lineKinds)
    for (const MemberRef& m : membersOfKind(c, kind)) {
      I4 id = 0;
      if (ReadSpUserArea(doc, c.property, m.elm, kind, id) != 0) continue;
      const SpLineInf& ln = currentLine(c.property, kind);
      if (ids.count(ln.PointNo[0]) || ids.count(ln.PointNo[1])) names.push_back(m.group);
    }
  // 3: slabs bounded by one of the lines.
  for (const int kind : {kFloor, kBaseFloor})
    for (const MemberRef& m : membersOfKind(c, kind)) {
      bool ok = false;
      const SpFloorInf r = readAs<SpFloorInf>(c, kind, m.elm, ok);
      if (!ok) continue;
      const bool bound = std::any_of(r.Vertex.begin(), r.Vertex.end(), [&](const SpFlrVertex& v) {
        return std::find(lineKeys.begin(), lineKeys.end(), std::pair<I2, I4>{v.VtxKind, v.VtxNo}) != lineKeys.end();
      });
      if (bound) names.push_back(m.group);
    }
  // 4: set-back columns by where foot and head stand after the move.
  for (const MemberRef& m : membersOfKind(c, kSBPillar)) {
    bool ok = false;
    const SpSBPillarInf r = readAs<SpSBPillarInf>(c, kSBPillar, m.elm, ok);
    if (!ok) continue;
    const auto foot = GetCrospInf(doc, 0, r.Point[0].PointNo), head = GetCrospInf(doc, 0, r.Point[1].PointNo);
    if (!foot || !head) continue;
    // A point on the moved line counts as reached by the move (within the drawing's tolerance).
    const bool c0 = axisOf(lineKind, {foot->X, foot->Y}) >= *l - 0.5;
    const bool c1 = axisOf(lineKind, {head->X, head->Y}) >= *l - 0.5;
    if (beyond ? (c0 && c1) : (c0 != c1)) names.push_back(m.group);
  }
  if (beyond) {
    // 5: stairs beyond the line's place before the move.
    for (const MemberRef& m : membersOfKind(c, kStairs)) {
      bool ok = false;
      const SpStairsInf r = readAs<SpStairsInf>(c, kStairs, m.elm, ok);
      // The stairs' record has not been changed yet, so it is compared with the line's old place:
      // for a line moved from 4000 to 5000, stairs at 4200 are beyond it although 4200 is less
      // than 5000.
      if (ok && (alongX(lineKind) ? r.PosX : r.PosY) > *l - d) names.push_back(m.group);
    }
    return true;
  }
  // 6: line members crossing the moved line between their ends.
  for (const int kind : lineKinds)
    for (const MemberRef& m : membersOfKind(c, kind)) {
      I4 id = 0;
      if (ReadSpUserArea(doc, c.property, m.elm, kind, id) != 0) continue;
      const SpLineInf ln = currentLine(c.property, kind);
      const auto own = FindBline(doc, ln.LineKind, ln.LineNo);
      if (!own) continue;
      const auto on = GetCrospOnBline(doc, own->ElmNo);
      const auto a = GetCrospInf(doc, 0, ln.PointNo[0]), b = GetCrospInf(doc, 0, ln.PointNo[1]);
      if (!a || !b) continue;
      // Walks the intersections of the member's own line in the order given, from whichever end
      // comes first up to the other. Testing for the stop before the start keeps the first end
      // from ending its own walk. With P1 to P4 on the line, ends P3 and P1, and the moved line
      // through P2, the walk starts at P1 and finds P2. The first end is itself looked up, the
      // second is not.
      bool inside = false, walking = false;
      for (const ElementNo p : on) {
        if (walking && (p == a->ElmNo || p == b->ElmNo)) break;
        if (!walking && (p == a->ElmNo || p == b->ElmNo)) walking = true;
        if (walking && std::find(isects.begin(), isects.end(), p) != isects.end()) {
          inside = true;
          break;
        }
      }
      if (inside) names.push_back(m.group);
    }
  // 7: slabs one of whose lines the moved line crossed before the move.
  const Element* moved = doc.element(line);
  if (moved && moved->type == ElementType::Line && moved->points.size() == 2) {
    Element before = *moved;
    // Slab figures still stand where they were, so a copy of the line is put back on its old
    // coordinate before it is intersected with them. Giving both points one value suits a line
    // parallel to an axis.
    for (Point& p : before.points) (alongX(lineKind) ? p.x : p.y) = *l - d;
    for (const int kind : {kFloor, kBaseFloor})
      for (const MemberRef& m : membersOfKind(c, kind)) {
        for (const ElementNo no : doc.groupElements(m.group)) {
          const Element* e = doc.element(no);
          if (!e || e->type != ElementType::Line) continue;
          if (!geom::intersectElements(before, *e).drawn.empty()) {
            names.push_back(m.group);
            break;
          }
        }
      }
  }
  return true;
}

bool MoveSpartElm(BuildContext& c, int lineKind, ElementNo line, double d, const std::vector<std::string>& names) {
  Document& doc = c.drawing;
  const auto l = lineCoordinate(doc, lineKind, line);
  if (!l) return false;
  std::vector<ElementNo> move;
  std::set<ElementNo> listed;
  // The set lets a figure into the move once, even when several collected groups hold it. Group
  // heads are left out, so subgroups and hosted groups need a call of their own.
  auto add = [&](const std::string& group) {
    for (const ElementNo no : doc.groupElements(group))
      if (const Element* e = doc.element(no); e && e->type != ElementType::Group && listed.insert(no).second)
        move.push_back(no);
  };
  std::vector<std::pair<int, std::string>> update;
  for (const std::string& name : names) {
    int kind = 0;
    I4 id = 0;
    std::vector<std::string> subs, others;
    if (!SplitSpGroupName(doc, name, kind, id, &subs, &others)) continue;
    add(name);
    if (kind == kSBPillar)
      for (const std::string& s : subs) add(s);
    if (kind == kStairs) update.emplace_back(kind, name);
    // Hosted members beyond the line's place before the move go with it. Sleeves follow a beam
    // as openings follow a wall: their records hold coordinates too.
    if (kind == kBaseFloor || kind == kFloor || kind == kWall || kind == kBeam) {
      for (const std::string& g : others) {
        const ElementNo first = firstFigureOf(doc, g);
        const Element* fe = doc.element(first);
        if (!fe || fe->userArea.size() < 2) continue;
        const int hk = fe->userArea.i2(0);
        I4 hid = 0;
        if (ReadSpUserArea(doc, c.property, first, hk, hid) != 0) continue;
        double farX = 0, farY = 0;
        if (hk == kOpenWallSize || hk == kOpenWallFits) {
          const auto& o = c.property.current<SpOpenWallInf>();
          farX = o.PosX, farY = o.PosY;
        } else if (hk == kOpenBaseFloor || hk == kOpenFloor) {
          const auto& o = c.property.current<SpOpenFlrInf>();
          farX = o.PosX + o.OpSize[0], farY = o.PosY + o.OpSize[1];
        } else if (hk == kSleeve) {
          const auto& o = c.property.current<SpSleeveInf>();
          farX = o.PosX, farY = o.PosY;
        } else {
          continue;
        }
        // GetMoveSpartName does not look at hosted members, so they are chosen here. With the line
        // moved from 4000 to 5000, a wall opening at 4300 goes along and one at 3800 stays. The
        // two calls belong together: without the update entry, the record would keep the old
        // coordinates of a shifted figure.
        if ((alongX(lineKind) ? farX : farY) > *l - d) {
          add(g);
          update.emplace_back(hk, g);
        }
      }
    }
  }
  if (move.empty()) return true;
  const Point to = alongX(lineKind) ? Point{d, 0} : Point{0, d};
  // Any count other than the number of figures asked for is a failure, and the records are then
  // left untouched.
  if (doc.editMove(move, {0, 0}, 0, 1.0, false, false, to) != static_cast<int>(move.size())) return false;
  // Must follow the shift: the new position is measured on the moved figure, from a circle's first
  // point or a polygon's centre, not computed as old position plus d. A group with neither figure
  // keeps its record.
  for (const auto& [kind, group] : update) {
    ElementNo at = 0;
    Point centre{};
    for (const ElementNo no : doc.groupElements(group)) {
      const Element* e = doc.element(no);
      if (!e) continue;
      if (e->type == ElementType::Circle && !e->points.empty()) {
        centre = e->points[0];
      } else if (e->type == ElementType::Polygon) {
        const auto area = geom::areaOfElement(*e);
        centre = area ? area->centre : geom::gravityPoint(e->points);
      } else {
        continue;
      }
      at = no;
      break;
    }
    if (at == 0) continue;
    I4 id = 0;
    if (ReadSpUserArea(doc, c.property, at, kind, id) != 0) return false;
    // Only record types with a PosX and PosY of their own are changed. The record is altered in
    // the property and then written to the group's figures other than heads and fills, so that
    // they agree on the position whichever is read later.
    withRecordType(kind, [&]<class R>(std::type_identity<R>) {
      if constexpr (requires(R r) {
                      r.PosX;
                      r.PosY;
                    }) {
        c.property.current<R>().PosX = centre.x;
        c.property.current<R>().PosY = centre.y;
      }
    });
    for (const ElementNo no : doc.groupElements(group)) {
      const Element* e = doc.element(no);
      if (!e || e->type == ElementType::Group || e->type == ElementType::Fill) continue;
      if (!WriteSpUserArea(doc, c.property, no, kind, id)) return false;
    }
  }
  return true;
}

bool RemakeMoveSpart(BuildContext& c, const std::vector<std::string>& names) {
  Document& doc = c.drawing;
  // The context's storey is switched for each member and put back at the end. Failures therefore
  // leave the loops through ok and break; a return in between would leave the caller on another
  // storey.
  const int savedFloor = c.floor, savedLayer = c.markLayer;
  struct Linked {
    int kind;
    SpEditInf edit;
    int floor;
  };
  std::vector<Linked> linked;
  auto onFloor = [&](int floor) {
    c.floor = floor;
    c.markLayer = c.data.floors[static_cast<std::size_t>(floor)].markLayerNo;
  };
  auto rebuild = [&](int kind, SpEditInf& work) {
    work.NewGroupName = work.GroupName;
    return PutSpart(c, kind, work, 0, 0) != -1;
  };
  bool ok = true;
  for (const std::string& name : names) {
    int kind = 0;
    I4 id = 0;
    if (!SplitSpGroupName(doc, name, kind, id)) continue;
    // A text is taken as soon as one is found, otherwise the first figure with a long enough user
    // area. A member with neither, on a layer that is no storey's mark layer, or with an
    // unreadable record is skipped; only a failed PutSpart makes the result false.
    ElementNo at = 0;
    for (const ElementNo no : doc.groupElements(name)) {
      const Element* e = doc.element(no);
      if (!e || e->type == ElementType::Group || e->type == ElementType::Fill) continue;
      if (e->type == ElementType::Text) {
        at = no;
        break;
      }
      if (at == 0 && e->userArea.size() >= 6) at = no;
    }
    if (at == 0) continue;
    int floor = -1;
    if (!GetFlrIdxByLayerNo(c.data, doc.element(at)->layer, floor)) continue;
    onFloor(floor);
    SpEditInf work;
    if (!ReadSpEdit(c, kind, at, floor, work)) continue;
    work.GroupName = name;
    if (!rebuild(kind, work)) {
      ok = false;
      break;
    }
    if (isLineMember(kind)) {
      const SpLineInf& ln = currentLine(c.property, kind);
      // A positive EndSpKind marks an end tied to another member, which may come later in names.
      // If beam A is tied to beam B and comes first, A is built while B still has its old shape.
      // The storey is stored with the edit because the second pass has to switch to it again.
      if (ln.EndSpKind[0] > 0 || ln.EndSpKind[1] > 0) linked.push_back({kind, work, floor});
    }
  }
  // Linked ends follow the members rebuilt after them.
  for (std::size_t i = 0; ok && i < linked.size(); ++i) {
    onFloor(linked[i].floor);
    SpEditInf& work = linked[i].edit;
    // The name may have changed in the first pass, so the group to rebuild is the one NewGroupName
    // now gives.
    work.GroupName = work.NewGroupName;
    if (!rebuild(linked[i].kind, work)) ok = false;
  }
  c.floor = savedFloor;
  c.markLayer = savedLayer;
  return ok;
}

bool MoveBlnSpart(BuildContext& c, int lineKind, ElementNo line, double d, const std::vector<I4>& pointIds,
                  const std::vector<std::pair<int, int>>& lines) {
  Document& doc = c.drawing;
  if (!GetBlineInf(doc, line)) return false;
  std::vector<ElementNo> movedPoints, movedLines;
  for (const I4 id : pointIds)
    if (const auto cross = GetCrospInf(doc, 0, id)) movedPoints.push_back(cross->ElmNo);
  // The moved line itself stretches what it bounds; only the lines beyond it carry members along.
  for (const auto& [kind, id] : lines)
    if (const auto b = FindBline(doc, static_cast<I2>(kind), id); b && b->ElmNo != line) movedLines.push_back(b->ElmNo);
  const std::vector<ElementNo> onLine = GetCrospOnBline(doc, line);
  std::vector<ElementNo> beyondPoints;
  for (const ElementNo p : movedPoints)
    if (std::find(onLine.begin(), onLine.end(), p) == onLine.end()) beyondPoints.push_back(p);
  std::vector<std::string> wholly, stretched;
  // Both lists must be complete before anything is shifted, since the choice depends on figures
  // and records at their old places.
  if (!GetMoveSpartName(c, true, lineKind, line, d, beyondPoints, movedLines, wholly)) return false;
  if (!GetMoveSpartName(c, false, lineKind, line, d, onLine, {line}, stretched)) return false;
  if (wholly.empty() && stretched.empty()) return true;
  // The order matters for a member in both lists, such as a beam running from the fixed side
  // across the line to a point beyond. It is shifted whole, then redrawn from its record, so the
  // rebuild has the last word. The other way round, the rebuilt figures would be shifted by d
  // again.
  if (!MoveSpartElm(c, lineKind, line, d, wholly)) return false;
  return RemakeMoveSpart(c, stretched);
}

}  // namespace planeditor::model::member
