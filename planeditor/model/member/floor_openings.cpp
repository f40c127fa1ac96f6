/*
 * Draws a rectangular opening into a slab, and tests beforehand whether a place for one fits. The
 * two paths judge the slab by different data: drawing checks the corners against the outline
 * figures in the slab's group, while the search follows the boundary lines named by the vertices
 * of the slab's record. Both take the rectangle from the same corner helper and rely on its order.
 * Drawing goes through a Building that is committed before the old figures are removed; the search
 * draws nothing and puts the current slab record back.
 */
#include "planeditor/model/member/floor_openings.h"

#include <algorithm>
#include <cmath>

#include "planeditor/model/member/build_support.h"
#include "planeditor/model/member/line_members.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"
#include "platform/cad/loop_outline.h"

namespace planeditor::model::member {

using namespace build;
namespace geom = platform::cad::geom;

namespace {

// A closed ring whose last point repeats the first; 0 and 2 are opposite corners, as are 1 and 3,
// and the callers rely on that. Centre (1000, 500) with size 400 x 200 gives (800, 400), (800,
// 600), (1200, 600), (1200, 400), (800, 400).
std::array<Point, 5> corners(double x, double y, double sx, double sy) {
  const double x0 = x - sx / 2, y0 = y - sy / 2;
  return {Point{x0, y0}, Point{x0, y0 + sy}, Point{x0 + sx, y0 + sy}, Point{x0 + sx, y0}, Point{x0, y0}};
}

// The crossing of two boundary lines nearest the point (the corner the slab turns at): a
// crossing of the drawn figures first, else one their extensions reach.
std::optional<Point> cornerOf(const Element& a, const Element& b, Point near) {
  // Crossings on extensions are looked at only when the drawn figures have none, so a distant
  // drawn crossing wins over a nearer extended one.
  const auto x = geom::intersectElements(a, b);
  const auto& set = !x.drawn.empty() ? x.drawn : x.extended;
  if (set.empty()) return std::nullopt;
  return *std::min_element(set.begin(), set.end(),
                           [&](Point p, Point q) { return geom::dist(p, near) < geom::dist(q, near); });
}

bool wholyInside(const Element& e, const platform::cad::Rect& r) {
  const auto ext = platform::cad::extentOf(e);
  constexpr double eps = 1e-6;
  return ext && ext->x1 >= r.x1 - eps && ext->y1 >= r.y1 - eps && ext->x2 <= r.x2 + eps && ext->y2 <= r.y2 + eps;
}

}  // namespace

// The area the slab's boundary lines close, followed corner to corner (the lines run on past).
std::optional<std::vector<Point>> SlabBoundaryOutline(const Document& d, const std::vector<ElementNo>& lines) {
  if (lines.size() < 2) return std::nullopt;
  std::vector<Point> at;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The predecessor wraps round: for i = 0 it is the last line. Corner i is therefore where line
    // i takes over from the one before it, and "at" stays parallel to "lines", as the outline call
    // below takes them together.
    const Element* prev = d.element(lines[(i + lines.size() - 1) % lines.size()]);
    const Element* cur = d.element(lines[i]);
    if (!prev || !cur || cur->points.empty()) return std::nullopt;
    const auto corner = cornerOf(*prev, *cur, cur->points[0]);
    if (!corner) return std::nullopt;
    at.push_back(*corner);
  }
  return geom::loopOutlineAlong(d, lines, at);
}

bool DrawOpenFlr(BuildContext& c, int kind, ElementNo host, SpOpenFlrInf& record, const std::string& oldGroup,
                 const std::string& newGroup) {
  Document& d = c.drawing;
  if (kind != kOpenBaseFloor && kind != kOpenFloor) return false;
  // Written as a negated >= so that a NaN size is refused too.
  if (!(record.OpSize[0] >= 1) || !(record.OpSize[1] >= 1)) return false;
  const std::string lead = std::to_string(kind);
  if (!newGroup.starts_with(lead)) return false;
  std::vector<ElementNo> old;
  // Collected before anything is drawn: with oldGroup equal to newGroup, a later look would also
  // find the new figures and delete them at the end.
  if (oldGroup.size() >= 4) old = oldFigures(d, oldGroup);
  if (host == 0) return false;
  SpartInf slab;
  if (!GetSpartInf(d, c.property, host, 0, 0, slab, c.index)) return false;
  if (slab.SpKind != (kind == kOpenBaseFloor ? kBaseFloor : kFloor)) return false;
  const Element* he = d.element(recordFigure(d, host));
  if (!he || he->group.empty()) return false;
  const std::string hostGroup = he->group;
  // Set on the caller's record before the outline test, so it stays changed even when the opening
  // is then refused.
  record.HostSpId = slab.SpId;

  // The slab's outline figures on the element layer.
  std::vector<ElementNo> outline;
  for (const ElementNo no : d.groupElements(hostGroup)) {
    const Element* e = d.element(no);
    if (!e || e->layer != c.elementLayer()) continue;
    if (e->type != ElementType::Line && e->type != ElementType::Polygon && e->type != ElementType::Arc) continue;
    // The kind at the start of the user area tells the slab's own outline from other figures in
    // its group; the size test keeps the read inside the area.
    const int k = e->userArea.size() >= 2 ? e->userArea.i2(0) : 0;
    if (k == kBaseFloor || k == kFloor) outline.push_back(no);
  }
  const auto box = corners(record.PosX, record.PosY, record.OpSize[0], record.OpSize[1]);
  if (outline.size() < 2) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if (!d.pointInElements(outline, box[i], 1)) return false;

  Building b(d, newGroup);
  auto& attr = d.attributes();
  attr.lineColor = attr.textColor = 0;
  attr.textHeight = attr.textWidth = 70;
  attr.textPosition = 4;
  attr.textFrameType = 0;
  setLayer(d, c.markLayer);
  d.setCurrentGroup(newGroup);
  setLayer(d, c.elementLayer());
  if (!b.add(d.addPoly(std::vector<Point>(box.begin(), box.end()), true))) return false;
  setLayer(d, c.markLayer);
  if (!b.add(d.addLine(box[0], box[2])) || !b.add(d.addLine(box[1], box[3]))) return false;

  // "13#id#": the first "#" third, the second at the fifth place or later.
  if (newGroup.size() < 3 || newGroup[2] != '#') return false;
  // For "13#7#" the second "#" is at 4 and the id between them is 7; "13##" has it at 3, hence no
  // id, and is refused.
  const auto second = newGroup.find('#', 3);
  if (second == std::string::npos || second < 4) return false;
  const auto id = idOfName(newGroup, 2);
  if (!id) return false;
  if (!writeAll(c, b.drawn(), kind, *id, record)) return false;
  d.setCurrentGroup("");
  // The new group becomes a member of the slab's group through its head element, which exists only
  // once the figures are drawn.
  const ElementNo head = d.groupElement(newGroup);
  if (head == 0 || !d.setGroup(head, hostGroup)) return false;
  // Under an unchanged name the head now holds the new figures and must stay; only a head with
  // another name goes with the old figures.
  if (!oldGroup.empty() && oldGroup != newGroup)
    if (const ElementNo oldHead = d.groupElement(oldGroup)) old.push_back(oldHead);
  b.commit();
  d.remove(old);
  return true;
}

int SearchOpenHost(BuildContext& c, const SpPutInf& put) {
  Document& d = c.drawing;
  if ((put.OpenKind != kOpenBaseFloor && put.OpenKind != kOpenFloor) || put.HostElm == 0) return -1;
  if (!(put.SizeX >= 1) || !(put.SizeY >= 1)) return -1;
  const auto box = corners(put.PosX, put.PosY, put.SizeX, put.SizeY);
  const int slabKind = put.OpenKind == kOpenFloor ? kFloor : kBaseFloor;
  // Reading the slab overwrites the current slab record of the property, so it is saved here and
  // restored before the result is looked at, on failure as well.
  const SpFloorInf saved = c.property.current<SpFloorInf>();
  I4 id = 0;
  const bool read = ReadSpUserArea(d, c.property, put.HostElm, slabKind, id) == 0;
  const SpFloorInf slab = c.property.current<SpFloorInf>();
  c.property.current<SpFloorInf>() = saved;
  if (!read) return -1;
  std::vector<ElementNo> lines;
  // Bounded by the stored count and by the array, so a count larger than the array cannot read
  // past it.
  for (int i = 0; i < slab.VtxCount && static_cast<std::size_t>(i) < slab.Vertex.size(); ++i) {
    const auto bl = FindBline(d, slab.Vertex[static_cast<std::size_t>(i)].VtxKind,
                              slab.Vertex[static_cast<std::size_t>(i)].VtxNo);
    if (!bl) return -1;
    lines.push_back(bl->ElmNo);
  }
  const auto outline = SlabBoundaryOutline(d, lines);
  if (!outline) return -1;
  for (std::size_t i = 0; i < 4; ++i)
    if (!geom::pointInPoly(box[i], *outline)) return -1;
  // An opening of the kind lying in the rectangle is in the way.
  const platform::cad::Rect r{box[0].x, box[0].y, box[2].x, box[2].y};
  for (const ElementNo no : d.elementsNear(r)) {
    const Element* e = d.element(no);
    if (!e || e->group.empty() || e->type == ElementType::Group) continue;
    if (e->layer != c.markLayer && e->layer != c.elementLayer()) continue;
    int k = 0;
    I4 oid = 0;
    if (!SplitSpGroupName(d, e->group, k, oid) || k != put.OpenKind) continue;
    // A figure counts only when its whole extent lies in the rectangle; one that reaches beyond it
    // does not give 1.
    if (wholyInside(*e, r)) return 1;
  }
  return 0;
}

}  // namespace planeditor::model::member
