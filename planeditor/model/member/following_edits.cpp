/*
 * Carries an edit of one member over to the members that depend on it. A member's stored record is
 * read into an edit, changed where needed and built again with PutSpart; the crossing points it
 * stands on lead to its neighbours. The follow-up functions look the edited member up by
 * NewGroupName, so they have to run after it was built. Reading a record also replaces the current
 * record of its kind in the shared property, and rebuilding can replace figures, so element
 * numbers and group names are looked up again between steps.
 */
#include "planeditor/model/member/following_edits.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

#include "planeditor/model/member/build_support.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using namespace build;
namespace geom = platform::cad::geom;

namespace {

ElementNo firstFigure(const Document& d, const std::string& group) {
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && e->type != ElementType::Group) return no;
  return 0;
}

// For a group element this is the name of the group it heads, not of the group it is nested in;
// otherwise a hosted member would be taken for its host. An element that no longer exists gives an
// empty name.
std::string groupOf(const Document& d, ElementNo element) {
  const Element* e = d.element(element);
  if (!e) return {};
  if (e->type == ElementType::Group) return e->heads;
  return e->group;
}

// Hides a rebuilt member of a hidden kind again, or repaints its fills (and those of the members
// it hosts) when asked.
void applyDisplay(Document& d, int kind, const std::string& group, bool refresh, const FollowDisplay* display) {
  if (group.empty()) return;
  // Without a display or a kindShown callback the kind counts as shown.
  const bool shown = !display || !display->kindShown || display->kindShown(kind);
  const auto elements = d.groupElements(group);
  if (!shown) {
    for (const ElementNo no : elements) {
      const Element* e = d.element(no);
      if (!e) continue;
      // A nested head stands for a hosted member, whose figures are hidden one by one; the search
      // goes one level deep.
      if (e->type == ElementType::Group) {
        for (const ElementNo inner : d.groupElements(e->heads)) d.setVisible(inner, false);
      } else {
        d.setVisible(no, false);
      }
    }
    return;
  }
  if (!refresh || !display || !display->drawSpFill) return;
  display->drawSpFill(group);
  if (kind != kBeam && kind != kWall) return;
  for (const ElementNo no : elements)
    if (const Element* e = d.element(no); e && e->type == ElementType::Group) display->drawSpFill(e->heads);
}

// Rebuilds one attached member in place from its own record; a failed rebuild is passed over.
void rebuildAttached(BuildContext& c, int kind, ElementNo element, bool refresh, const FollowDisplay* display) {
  SpEditInf work;
  if (!ReadSpEdit(c, kind, element, c.floor, work)) return;
  // The result is not looked at: if no new group name was set, the display step is applied to the
  // old group instead.
  PutSpart(c, kind, work, 0, 0);
  applyDisplay(c.drawing, kind, work.NewGroupName.empty() ? work.GroupName : work.NewGroupName, refresh, display);
}

// The hidden centre line of a straight line member: its ends and direction.
struct Axis {
  Point a, b;
  double angle = 0;
  bool horizontal() const { return std::abs(a.y - b.y) < 1; }
};

std::optional<Axis> axisOf(const Document& d, const std::string& group) {
  for (const ElementNo no : d.groupElements(group)) {
    const Element* e = d.element(no);
    // The axis is recognised by being an invisible two-point line; the first one in the group is
    // taken.
    if (!e || e->type != ElementType::Line || e->visible || e->points.size() != 2) continue;
    return Axis{e->points[0], e->points[1], geom::getVectAngle(e->points[0], e->points[1])};
  }
  return std::nullopt;
}

// The end of the member at the point: 1 for the end with the larger x (a horizontal axis) or
// the larger y (any other), 0 for the other.
std::size_t endIndexAt(const Axis& axis, Point p) {
  // A point more than 1 away from a is taken as lying at b. For a = (0, 0) and b = (6000, 0), the
  // point (6000, 0) gives 1 and (0, 0) gives 0; with a and b swapped the results are the same, so
  // the index does not depend on the drawing direction.
  auto coord = [&](Point q) { return axis.horizontal() ? q.x : q.y; };
  if (geom::dist(p, axis.a) > 1) return coord(axis.b) > coord(axis.a) ? 1 : 0;
  return coord(axis.a) > coord(axis.b) ? 1 : 0;
}

// Any kind other than a beam gets the wall's line, so callers must have limited the kind to these
// two.
SpLineInf& lineOf(SpEditInf& e, int kind) { return kind == kBeam ? e.BeamEdit.Line : e.WallEdit.Line; }

}  // namespace

// Copies the stored record into the part of the edit for its kind. The floor selects the section
// list that is searched; ListIdx becomes -1 when the section is not listed there or the kind has
// no section.
bool ReadSpEdit(BuildContext& c, int kind, ElementNo element, int floor, SpEditInf& edit) {
  Document& d = c.drawing;
  I4 id = 0;
  if (ReadSpUserArea(d, c.property, element, kind, id) != 0) return false;
  const std::string group = groupOf(d, recordFigure(d, element));
  if (group.empty()) return false;
  bool ok = withEditPart(edit, kind, [&](auto& part) {
    using R = std::decay_t<decltype(part)>;
    part = c.property.current<R>();
    int idx = -1;
    if constexpr (requires { part.Sect; }) {
      if (!SpListSearch(c.data, kind, floor, part.Sect.KindCode, part.Sect.Symbol, idx)) idx = -1;
    }
    edit.ListIdx = static_cast<I2>(idx);
  });
  if (!ok) return false;
  edit.GroupName = group;
  edit.NewGroupName.clear();
  return true;
}

// Columns and foundations give the points in their record, leaving out those not found; a line
// member gives the crossings from one end to the other, or nothing if either end is missing.
std::vector<ElementNo> GetSpOnBline(BuildContext& c, int kind, ElementNo element) {
  std::vector<ElementNo> out;
  Document& d = c.drawing;
  auto push = [&](I4 pointNo) {
    if (const auto cross = GetCrospInf(d, 0, pointNo)) out.push_back(cross->ElmNo);
  };
  I4 id = 0;
  if (kind >= kStairs || !isSpKind(kind) || ReadSpUserArea(d, c.property, element, kind, id) != 0) return out;
  if (kind == kFoundation) {
    push(c.property.current<SpFoundationInf>().Point.PointNo);
  } else if (kind == kPillar) {
    push(c.property.current<SpPillarInf>().Point.PointNo);
  } else if (kind == kSBPillar) {
    const auto& r = c.property.current<SpSBPillarInf>();
    push(r.Point[0].PointNo);
    if (r.Point[1].PointNo != r.Point[0].PointNo) push(r.Point[1].PointNo);
  } else if (isLineMember(kind)) {
    const SpLineInf line = currentLine(c.property, kind);
    const auto a = GetCrospInf(d, 0, line.PointNo[0]);
    const auto b = GetCrospInf(d, 0, line.PointNo[1]);
    if (!a || !b) return out;
    const auto bl = FindBline(d, line.LineKind, line.LineNo);
    const auto on = bl ? GetCrospOnBline(d, bl->ElmNo) : std::vector<ElementNo>{};
    const auto ia = std::find(on.begin(), on.end(), a->ElmNo), ib = std::find(on.begin(), on.end(), b->ElmNo);
    // If the line or an end's place on it is not found, the two ends alone are returned.
    if (ia == on.end() || ib == on.end()) {
      out = {a->ElmNo, b->ElmNo};
    } else {
      // The ends may be stored against the order of the line, and + 1 takes in the far end:
      // crossings 11, 12, 13, 14 with ends 13 and 11 give 11, 12, 13.
      out.assign(std::min(ia, ib), std::max(ia, ib) + 1);
    }
  }
  return out;
}

int GetSpGroupFlrIdx(const Document& drawing, const start::StartData& data, const std::string& group) {
  for (const ElementNo no : drawing.groupElements(group)) {
    const Element* e = drawing.element(no);
    if (!e || e->type != ElementType::Text) continue;
    const auto layer = drawing.layerInfo(e->layer);
    if (!layer) return -1;
    // The "_" belongs to the match: without it storey "1" would also claim a layer beginning with
    // "10_". The group's first text alone decides.
    for (std::size_t i = 0; i < data.floors.size(); ++i)
      if (layer->name.starts_with(data.floors[i].floorName + "_")) return static_cast<int>(i);
    return -1;
  }
  return -1;
}

bool RemakeConnectSpart(BuildContext& c, int kind, const SpEditInf& edit, bool refresh, const FollowDisplay* display) {
  Document& d = c.drawing;
  const std::string edited = edit.NewGroupName;
  const ElementNo first = firstFigure(d, edited);
  if (first != 0) {
    const std::vector<ElementNo> points = GetSpOnBline(c, kind, first);
    // Starting with the edited group keeps it from being rebuilt itself; a neighbour met at
    // several points is rebuilt once.
    std::set<std::string> done{edited};
    auto rebuildAll = [&](int k, const std::vector<ElementNo>& elements) {
      for (const ElementNo no : elements) {
        const std::string g = groupOf(d, no);
        if (g.empty() || !done.insert(g).second) continue;
        rebuildAttached(c, k, no, refresh, display);
      }
    };
    if (kind == kPillar || kind == kSBPillar) {
      // A column's beams and walls end at its point; a set-back column carries beams at its head,
      // so both of its points are looked at.
      const std::size_t count = kind == kPillar ? std::min<std::size_t>(points.size(), 1) : points.size();
      for (std::size_t i = 0; i < count; ++i) {
        ConnectSpartList here;
        if (!GetBlnPointSpart(d, c.property, points[i], {c.markLayer}, here, true)) continue;
        rebuildAll(kBeam, here.BmElm[0]);
        rebuildAll(kWall, here.WlElm[0]);
      }
    } else if (isLineMember(kind)) {
      for (const ElementNo point : points) {
        // Looked up afresh at each point, since rebuilds at earlier points may have replaced
        // figures. A line member rebuilds neighbours of its own kind here.
        ConnectSpartList here;
        if (!GetBlnPointSpart(d, c.property, point, {c.markLayer}, here, true)) continue;
        const auto& list = kind == kBeam             ? here.BmElm
                           : kind == kWall           ? here.WlElm
                           : kind == kAreaFoundation ? here.AFndElm
                                                     : here.ParaElm;
        rebuildAll(kind, list[0]);
      }
    }
  }
  if (refresh && display && display->setSpZOrder) display->setSpZOrder();
  return true;
}

// Moves the other columns at the edited column's point, on all storeys, so that they line up with
// it as SCopy says, then rebuilds what is attached to each of them.
bool ReplaceSamePointPillar(BuildContext& c, const SpEditInf& edit, const FollowDisplay* display) {
  Document& d = c.drawing;
  const ElementNo first = firstFigure(d, edit.NewGroupName);
  if (first == 0) return false;
  const std::vector<ElementNo> points = GetSpOnBline(c, kPillar, first);
  if (points.empty()) return false;
  std::vector<int> layers;
  for (const start::FloorInf& f : c.data.floors) layers.push_back(f.markLayerNo);
  ConnectSpartList here;
  if (!GetBlnPointSpart(d, c.property, points.front(), layers, here, true)) return false;
  auto widths = [&](int idx, const SpSectionRef& sect) {
    if (const start::SectionEntry* e = entryAt(c.data, start::kPlrList, idx)) return std::pair{sizeAt(*e, 0), sizeAt(*e, 2)};
    // A member whose entry is gone keeps the sizes it was drawn with.
    return std::pair{sect.ListSize1, sect.ListSize2};
  };
  const auto [ex, ey] = widths(edit.ListIdx, edit.PillarEdit.Sect);
  const SpPointInf& ep = edit.PillarEdit.Point;
  std::set<std::string> done{edit.NewGroupName};
  for (const ElementNo no : here.PlrElm) {
    const std::string g = groupOf(d, no);
    if (g.empty() || !done.insert(g).second) continue;
    // A storey that cannot be told from the layer gives -1; the current storey then serves for the
    // section search and the builder's settings stay as they are.
    const int floor = GetSpGroupFlrIdx(d, c.data, g);
    const int own = floor >= 0 ? floor : c.floor;
    SpEditInf work;
    if (!ReadSpEdit(c, kPillar, no, own, work)) continue;
    const auto [cx, cy] = widths(work.ListIdx, work.PillarEdit.Sect);
    // Half the width difference shifts a centre until two faces are flush. Edited width 800 at
    // PosX 0, other width 600: dx = 100, and code 1 puts the other at -100, so both begin at -400.
    // A wider other column makes dx negative and the same faces still meet. Code 0, also used for
    // a code out of range, aligns the centres.
    const double dx = (ex - cx) / 2, dy = (ey - cy) / 2;
    static constexpr std::array<std::array<int, 2>, 9> kShift{
        {{0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}}};
    const std::size_t code = ep.SCopy >= 0 && ep.SCopy <= 8 ? static_cast<std::size_t>(ep.SCopy) : 0;
    work.PillarEdit.Point.PosX = ep.PosX + kShift[code][0] * dx;
    work.PillarEdit.Point.PosY = ep.PosY + kShift[code][1] * dy;
    // The column and its attached members must be built on their own storey and layer; both
    // settings are put back before the next column.
    const int savedFloor = c.floor, savedLayer = c.markLayer;
    if (floor >= 0 && static_cast<std::size_t>(floor) < c.data.floors.size()) {
      c.floor = floor;
      c.markLayer = c.data.floors[static_cast<std::size_t>(floor)].markLayerNo;
    }
    if (PutSpart(c, kPillar, work, 0, 0) == 0) RemakeConnectSpart(c, kPillar, work, true, display);
    c.floor = savedFloor;
    c.markLayer = savedLayer;
  }
  return true;
}

ElementNo lastTextOfGroup(const Document& drawing, const std::string& group) {
  ElementNo text = 0;
  for (const ElementNo no : drawing.groupElements(group))
    if (const Element* e = drawing.element(no); e && e->type == ElementType::Text) text = no;
  return text != 0 ? text : firstFigure(drawing, group);
}

// Joins the end of the first member at the point to the second; for beams the second is then
// joined back to the first. Both element numbers are in-out, as a rebuild replaces the figures
// they name.
bool LinkLineSpart(BuildContext& c, int kind, ElementNo& first, ElementNo& second, Point at) {
  if (kind != kBeam && kind != kWall) return false;
  Document& d = c.drawing;
  const std::string groupA = groupOf(d, recordFigure(d, first)), groupB = groupOf(d, recordFigure(d, second));
  if (groupA.empty() || groupB.empty()) return false;
  const auto axisA = axisOf(d, groupA), axisB = axisOf(d, groupB);
  if (!axisA || !axisB) return false;
  // The difference is taken round the circle: 359.5 and 0.2 differ by 359.3, which is 0.7 the
  // other way, and is refused as the same direction.
  const double turn = std::abs(axisA->angle - axisB->angle);
  if (std::min(turn, 360 - turn) < 1) return false;
  const std::size_t ia = endIndexAt(*axisA, at);

  SpartInf sa, sb;
  if (!GetSpartInf(d, c.property, first, 0, kind, sa, c.index) ||
      !GetSpartInf(d, c.property, second, 0, kind, sb, c.index))
    return false;
  // Both records are read before either member is rebuilt, so a failure here leaves the drawing
  // untouched.
  SpEditInf a, b;
  if (!ReadSpEdit(c, kind, first, c.floor, a) || !ReadSpEdit(c, kind, second, c.floor, b)) return false;

  SpLineInf& la = lineOf(a, kind);
  // An end that already names a member is not linked again.
  if (la.EndSpKind[ia] >= 1) return false;
  la.EndMode[ia] = axisA->horizontal() ? 1 : 2;
  la.EndSpKind[ia] = static_cast<I2>(kind);
  la.EndSpId[ia] = sb.SpId;
  if (kind == kBeam && a.BeamEdit.EndSpType[ia] == 3) a.BeamEdit.EndSpType[ia] = 0;
  if (kind == kWall) a.WallEdit.ConPoint[ia] = 0;
  if (PutSpart(c, kind, a, 1, 0) != 0) return false;
  first = lastTextOfGroup(d, a.NewGroupName);

  if (kind == kBeam) {
    // The first rebuild may have changed the second member, so its axis is read again. From here
    // on the first link stands, and the result is true even if the second cannot be rebuilt; its
    // element number then stays as it was.
    const auto again = axisOf(d, b.GroupName);
    if (!again) return true;
    const std::size_t ib = endIndexAt(*again, at);
    b.BeamEdit.EndSpType[ib] = 0;
    b.BeamEdit.Line.EndSpKind[ib] = kBeam;
    b.BeamEdit.Line.EndSpId[ib] = sa.SpId;
    if (PutSpart(c, kBeam, b, 1, 0) == 0) second = lastTextOfGroup(d, b.NewGroupName);
  }
  return true;
}

}  // namespace planeditor::model::member
