#include "planeditor/model/grid/grid_member_link.h"

#include <algorithm>
#include <set>
#include <string>

#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/members.h"
#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

bool isMemberFigure(const Element& e) {
  if (e.group.empty() || e.type == ElementType::Group || e.type == ElementType::Text || e.type == ElementType::Fill)
    return false;
  return splitSpGroupName(e.group).has_value();
}

}  // namespace

int GridMemberLink::membersOnLine(const Document& plan, ElementNo line, const std::vector<int>& layers) const {
  const Element* l = plan.element(line);
  if (!l) return 0;
  const auto extent = platform::cad::extentOf(*l);
  if (!extent) return 0;
  const platform::cad::Rect box{extent->x1 - 20, extent->y1 - 20, extent->x2 + 20, extent->y2 + 20};
  std::set<std::string> groups;
  for (const ElementNo no : plan.elementsNear(box)) {
    const Element* e = plan.element(no);
    if (!e || !isMemberFigure(*e)) continue;
    if (!layers.empty() && std::find(layers.begin(), layers.end(), e->layer) == layers.end()) continue;
    const auto ends = platform::cad::geom::elementEndPoints(*e);
    // A member lies on the line when its figure comes within 20 of it.
    bool near = false;
    for (const auto& p : e->points)
      if (platform::cad::distanceTo(*l, p) <= 20) near = true;
    if (ends && (platform::cad::distanceTo(*l, ends->first) <= 20 || platform::cad::distanceTo(*l, ends->second) <= 20))
      near = true;
    if (near) groups.insert(e->group);
  }
  return static_cast<int>(groups.size());
}

bool GridMemberLink::membersAtPoint(const Document& plan, platform::cad::Point at, int) const {
  const platform::cad::Rect box{at.x - 1, at.y - 1, at.x + 1, at.y + 1};
  for (const ElementNo no : plan.elementsNear(box)) {
    const Element* e = plan.element(no);
    if (!e || !isMemberFigure(*e)) continue;
    // Point members stand with their circle's centre on the point; line members with an end.
    if ((e->type == ElementType::Circle || e->type == ElementType::Arc) && !e->points.empty() &&
        platform::cad::geom::dist(e->points[0], at) <= 1)
      return true;
    if (const auto ends = platform::cad::geom::elementEndPoints(*e))
      if (platform::cad::geom::dist(ends->first, at) <= 1 || platform::cad::geom::dist(ends->second, at) <= 1)
        return true;
  }
  return false;
}

bool GridMemberLink::slabAlong(const Document& plan, platform::cad::Point a, platform::cad::Point b) const {
  const double x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x), y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
  for (const ElementNo no : plan.elementsNear({x1 - 5, y1 - 5, x2 + 5, y2 + 5})) {
    const Element* e = plan.element(no);
    if (!e || !isMemberFigure(*e)) continue;
    const auto name = splitSpGroupName(e->group);
    if (!name || (name->kind != 3 && name->kind != 4)) continue;
    // Outline edges: the sides of lines and polygons, and arcs.
    std::vector<std::pair<platform::cad::Point, platform::cad::Point>> sides;
    if (e->type == ElementType::Line && e->points.size() == 2) sides.emplace_back(e->points[0], e->points[1]);
    if (e->type == ElementType::Polygon)
      for (std::size_t i = 0; i + 1 < e->points.size() + (e->closed ? 1 : 0); ++i)
        sides.emplace_back(e->points[i], e->points[(i + 1) % e->points.size()]);
    for (const auto& [p, q] : sides)
      if (platform::cad::geom::segmentDistance(p, q, a) + platform::cad::geom::segmentDistance(p, q, b) < 5) return true;
    if (e->type == ElementType::Arc && platform::cad::distanceTo(*e, a) + platform::cad::distanceTo(*e, b) < 5) return true;
  }
  return false;
}

bool GridMemberLink::relinkLine(Document& plan, int oldKind, int oldId, int newKind, int newId) {
  namespace mm = model::member;
  mm::SpProperty property;
  bool ok = true;
  for (const ElementNo no : plan.elements()) {
    const Element* e = plan.element(no);
    if (!e || e->group.empty() || e->userArea.size() < 2) continue;
    const auto name = splitSpGroupName(e->group);
    if (!name) continue;
    const int kind = name->kind;
    const bool lineMember = kind == mm::kAreaFoundation || kind == mm::kBeam || kind == mm::kWall || kind == mm::kParapet;
    const bool slab = kind == mm::kBaseFloor || kind == mm::kFloor;
    if (!lineMember && !slab) continue;
    mm::I4 id = 0;
    if (mm::ReadSpUserArea(plan, property, no, kind, id) != 0 || mm::recordFigure(plan, no) != no) continue;
    bool changed = false;
    auto relink = [&](mm::SpLineInf& line) {
      if (line.LineKind == oldKind && line.LineNo == oldId) {
        line.LineKind = static_cast<mm::I2>(newKind), line.LineNo = newId, changed = true;
      }
    };
    switch (kind) {
      case mm::kAreaFoundation: relink(property.current<mm::SpAreaFoundationInf>().Line); break;
      case mm::kBeam: relink(property.current<mm::SpBeamInf>().Line); break;
      case mm::kWall: relink(property.current<mm::SpWallInf>().Line); break;
      case mm::kParapet: relink(property.current<mm::SpParapetInf>().Line); break;
      default:
        for (mm::SpFlrVertex& v : property.current<mm::SpFloorInf>().Vertex)
          if (v.VtxKind == oldKind && v.VtxNo == oldId) {
            v.VtxKind = static_cast<mm::I2>(newKind), v.VtxNo = newId, changed = true;
          }
        break;
    }
    if (changed && !mm::WriteSpUserArea(plan, property, no, kind, id)) ok = false;
  }
  return ok;
}

std::vector<std::array<int, 2>> GridMemberLink::lineMemberEnds(const Document& plan, int kind, int id) const {
  namespace mm = model::member;
  mm::SpProperty property;
  std::array<std::vector<std::array<int, 2>>, 4> byKind;
  const std::array<int, 4> order{mm::kBeam, mm::kWall, mm::kParapet, mm::kAreaFoundation};
  std::set<std::string> seen;
  for (const ElementNo no : plan.elements()) {
    const Element* e = plan.element(no);
    if (!e || e->group.empty() || e->userArea.size() < 2 || seen.count(e->group)) continue;
    const auto name = splitSpGroupName(e->group);
    if (!name) continue;
    const auto at = std::find(order.begin(), order.end(), name->kind);
    if (at == order.end()) continue;
    mm::I4 memberId = 0;
    if (mm::ReadSpUserArea(plan, property, no, name->kind, memberId) != 0 || mm::recordFigure(plan, no) != no) continue;
    const mm::SpLineInf* line = nullptr;
    switch (name->kind) {
      case mm::kBeam: line = &property.current<mm::SpBeamInf>().Line; break;
      case mm::kWall: line = &property.current<mm::SpWallInf>().Line; break;
      case mm::kParapet: line = &property.current<mm::SpParapetInf>().Line; break;
      default: line = &property.current<mm::SpAreaFoundationInf>().Line; break;
    }
    seen.insert(e->group);
    if (line->LineKind == kind && line->LineNo == id)
      byKind[static_cast<std::size_t>(at - order.begin())].push_back({line->PointNo[0], line->PointNo[1]});
  }
  std::vector<std::array<int, 2>> out;
  for (const auto& list : byKind) out.insert(out.end(), list.begin(), list.end());
  return out;
}

std::shared_ptr<GridMemberLink> provisionalGridMemberLink() { return std::make_shared<GridMemberLink>(); }

}  // namespace planeditor::model::grid
