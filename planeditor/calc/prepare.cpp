/*
 * Turns the plan's drawing into the tables the calculations read: intersections, lines, then each
 * storey's members. prepareCalculation keeps this order because each step looks things up in the
 * tables before it: lines hold intersection indices, and members hold both intersection and line
 * indices. A member that cannot be read or placed stays in its list with placed set to false.
 * Sorting and numbering come last, since beam runs are read from neighbours in the sorted lists
 * and column numbers follow the order of the intersections.
 */
#include "planeditor/calc/prepare.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <type_traits>

#include "planeditor/calc/labels.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/grid/kubun_area.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/other_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

using namespace model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using tbl::CalcTables;
using tbl::pickLeast;

constexpr double kPi = 3.141592654;


// A missing layer gives -1, which layerOfTypes answers with an empty list.
int layerNumber(const Document& d, const char* name) {
  const auto info = d.layerInfo(std::string(name));
  return info ? info->number : -1;
}

std::vector<ElementNo> layerOfTypes(const Document& d, int layer, std::initializer_list<ElementType> types) {
  std::vector<ElementNo> out;
  if (layer < 0) return out;
  for (const ElementNo no : d.layerElements(layer)) {
    const Element* e = d.element(no);
    if (e && std::find(types.begin(), types.end(), e->type) != types.end()) out.push_back(no);
  }
  return out;
}

// Positions match within 1 unit, and the first definition that fits gives the name; a line away
// from all of them gets an empty one.
std::string gridName(const std::vector<model::grid::BlineEntry>& lines, double position) {
  for (const auto& l : lines)
    if (std::abs(l.position - position) <= 1) return l.name;
  return {};
}

// A category set in the record wins over the area the point lies in. Kutai is filled second, so
// that it can take over the category just found.
void setCategory(const PlanSource& plan, int floor, Point p, std::string& kubun, SpZatuInf& zatu) {
  if (kubun.empty()) kubun = model::grid::kubunString(plan.grid.kubun, floor, p);
  if (zatu.Kutai.empty()) zatu.Kutai = kubun;
}

}  // namespace

bool makeCrospTable(const PlanSource& plan, CalcTables& tables) {
  const int layer = layerNumber(plan.drawing, kCrossPointLayer);
  if (layer < 0) return false;
  std::vector<tbl::CrospEntry> all;
  for (const ElementNo no : layerOfTypes(plan.drawing, layer, {ElementType::Point})) {
    const auto c = GetCrospInf(plan.drawing, no);
    if (!c) continue;
    tbl::CrospEntry e;
    e.elmNo = no;
    e.pointId = c->PointNo;
    e.x = c->X;
    e.y = c->Y;
    e.pointKind = c->LineRelation;
    e.pointFlag = c->CrossFlag;
    e.xIdx = gridPos(plan.grid.x, e.x);
    e.yIdx = gridPos(plan.grid.y, e.y);
    e.xLabel = crospLabel(plan.grid.x, Axis::X, e.xIdx);
    e.yLabel = crospLabel(plan.grid.y, Axis::Y, e.yIdx);
    all.push_back(std::move(e));
  }
  // Each axis needs a first grid index, and its two indices must differ.
  auto inside = [](const tbl::CrospEntry& e) {
    return e.xIdx[0] >= 0 && e.yIdx[0] >= 0 && e.xIdx[0] != e.xIdx[1] && e.yIdx[0] != e.yIdx[1];
  };
  // The passes run from the strictest test to one that accepts whatever is left, so crossings of
  // the grid itself get the lowest indices. That order carries on: sortByCrosp sorts by these
  // indices and numberPillars hands out numbers along them.
  const std::function<bool(const tbl::CrospEntry&)> passes[] = {
      [](const tbl::CrospEntry& e) {
        return e.pointKind == model::grid::kClassGridCross && e.pointFlag == model::grid::kLinkGrid;
      },
      [&](const tbl::CrospEntry& e) {
        return (e.pointKind == model::grid::kClassXOnly || e.pointKind == model::grid::kClassYOnly) && inside(e) &&
               !(e.xIdx[1] >= 0 && e.yIdx[1] >= 0);
      },
      inside,
      [](const tbl::CrospEntry&) { return true; },
  };
  tables.crosps.clear();
  // Marks what an earlier pass took, since a point accepted by one test can also pass a later,
  // looser one.
  std::vector<bool> taken(all.size(), false);
  for (const auto& pass : passes) {
    std::vector<tbl::CrospEntry> batch;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (!taken[i] && pass(all[i])) {
        taken[i] = true;
        batch.push_back(all[i]);
      }
    // The key puts y before x, so within a pass the order goes by y first.
    pickLeast(batch, [](const tbl::CrospEntry& e) { return std::pair{e.y, e.x}; }, 1.0);
    for (auto& e : batch) tables.crosps.push_back(std::move(e));
  }
  // makeBlineTable looks intersections up by element next, so the lookups have to match the new
  // list by then.
  tables.reindex();
  return true;
}

void makeBlineTable(const PlanSource& plan, CalcTables& tables) {
  const Document& d = plan.drawing;
  // Grid line elements come before auxiliary ones; where several lie at one defined position, the
  // first read is the one kept.
  std::vector<ElementNo> elements = layerOfTypes(d, layerNumber(d, kGridLineLayer), {ElementType::Line, ElementType::Arc});
  for (const ElementNo no : layerOfTypes(d, layerNumber(d, kAuxLineLayer), {ElementType::Line, ElementType::Arc}))
    elements.push_back(no);
  if (elements.empty()) return;
  // Auxiliary lines are named by name texts beside them; grid lines by the grid definition.
  const int gridLayer = layerNumber(d, kGridLineLayer), auxLayer = layerNumber(d, kAuxLineLayer);
  model::grid::GridIndex names(d);
  names.onlyLayers({gridLayer, auxLayer});
  std::vector<tbl::BlineEntry> read;
  for (const ElementNo no : elements) {
    const auto inf = GetBlineInf(d, no);
    if (!inf || inf->LineNo == 0) return;  // the table keeps what it held
    const Element* e = d.element(no);
    tbl::BlineEntry b;
    b.kind = inf->LineKind;
    b.number = inf->LineNo;
    b.elmNo = no;
    // An arc's ends are computed from its centre and its angles in degrees: centre (0, 0), radius
    // 1000 and start angle 90 put the first end at about (0, 1000).
    if (b.kind == kAuxArc) {
      b.cx = e->points.at(0).x;
      b.cy = e->points.at(0).y;
      b.radius = e->radius;
      b.startAngle = e->startAngle;
      b.endAngle = e->endAngle;
      b.x1 = b.cx + b.radius * std::cos(b.startAngle * kPi / 180);
      b.y1 = b.cy + b.radius * std::sin(b.startAngle * kPi / 180);
      b.x2 = b.cx + b.radius * std::cos(b.endAngle * kPi / 180);
      b.y2 = b.cy + b.radius * std::sin(b.endAngle * kPi / 180);
    } else {
      if (e->points.size() < 2) return;
      b.x1 = e->points[0].x;
      b.y1 = e->points[0].y;
      b.x2 = e->points[1].x;
      b.y2 = e->points[1].y;
      // Set for straight lines only. completeColumn compares it with a column's directions and
      // passes over arcs before doing so.
      b.angle = platform::cad::geom::vectAngleDeg(b.x2 - b.x1, b.y2 - b.y1);
    }
    // A Y line is found by its y and an X line by its x, taken at the first end alone.
    if (b.kind == kYLine) b.name = gridName(plan.grid.y, b.y1);
    if (b.kind == kXLine) b.name = gridName(plan.grid.x, b.x1);
    if (b.kind != kYLine && b.kind != kXLine)
      b.name = model::grid::blineNameTexts(d, names, gridLayer, auxLayer, b.number, b.kind).name;
    // An intersection that is not in the table is kept as -1, so the others hold their places
    // along the line; sortAlongLines sorts by those places.
    for (const ElementNo p : GetCrospOnBline(d, no)) b.points.push_back(tables.crospByElement(p).value_or(-1));
    read.push_back(std::move(b));
  }
  std::vector<tbl::BlineEntry> out;
  // Grid lines enter the table in the order of their definitions, not of the drawing. An element
  // within 1 unit of no definition is left out, and used keeps one element from serving two
  // definitions that lie close together.
  auto definedOrder = [&](int kind, const std::vector<model::grid::BlineEntry>& defined, bool byY) {
    std::set<std::size_t> used;
    for (const auto& def : defined)
      for (std::size_t i = 0; i < read.size(); ++i) {
        if (read[i].kind != kind || used.count(i)) continue;
        if (std::abs((byY ? read[i].y1 : read[i].x1) - def.position) > 1) continue;
        out.push_back(read[i]);
        // Further elements at that place are dropped.
        for (std::size_t j = 0; j < read.size(); ++j)
          if (read[j].kind == kind && std::abs((byY ? read[j].y1 : read[j].x1) - def.position) <= 1) used.insert(j);
        break;
      }
  };
  definedOrder(-2, plan.grid.y, true);
  definedOrder(-1, plan.grid.x, false);
  // Lines of the other kinds follow the grid lines, one kind after another, ordered by their first
  // end with y or x leading. An element whose kind is neither grouped below nor matched above does
  // not reach the table.
  auto group = [&](int kind, bool yFirst) {
    std::vector<tbl::BlineEntry> g;
    for (const auto& b : read)
      if (b.kind == kind) g.push_back(b);
    pickLeast(g, [yFirst](const tbl::BlineEntry& b) { return yFirst ? std::pair{b.y1, b.x1} : std::pair{b.x1, b.y1}; },
              1.0);
    for (auto& b : g) out.push_back(std::move(b));
  };
  group(3, true);
  group(2, false);
  group(5, true);
  group(4, true);
  // Replaced only here, at the very end, so the early returns above cannot leave half a table. The
  // order fixed here also decides the order of beams, walls and other line members, whose sort key
  // starts with the line index.
  tables.blines = std::move(out);
  tables.reindex();
}

namespace {

// Fills the header's grid points, line and labels of a point or line kind.
void placePoint(const PlanSource& plan, const CalcTables& t, tbl::SpartCalcHeader& h, I4 pointNo) {
  // An unknown point number marks the member as not placed and leaves crosp1 as it was;
  // makeSpartTable checks crosp1 before it asks for a category.
  const auto c = t.crospById(pointNo);
  if (!c) {
    h.placed = false;
    return;
  }
  h.crosp1 = *c;
  h.xLabel = t.crosps[static_cast<std::size_t>(*c)].xLabel;
  h.yLabel = t.crosps[static_cast<std::size_t>(*c)].yLabel;
}

Point crospPoint(const CalcTables& t, int i) {
  const auto& c = t.crosps[static_cast<std::size_t>(i)];
  return {c.x, c.y};
}

void placeLine(const PlanSource& plan, const CalcTables& t, tbl::SpartCalcHeader& h, const SpLineInf& line,
               int& placeClass, int floor, std::string& kubun, SpZatuInf& zatu) {
  const auto c1 = t.crospById(line.PointNo[0]);
  const auto c2 = t.crospById(line.PointNo[1]);
  const auto l = t.blineIndex(line.LineKind, line.LineNo);
  // All three lookups must succeed before any index is written, so a member that is not placed
  // never carries one end without the other.
  if (!c1 || !c2 || !l) {
    h.placed = false;
    return;
  }
  h.crosp1 = *c1;
  h.crosp2 = *c2;
  h.line = *l;
  const int kind = t.blines[static_cast<std::size_t>(*l)].kind;
  // The class is 0 on a Y line, 1 on an X line and 2 on every other kind; lineSpartLabels needs it
  // to choose the labels.
  placeClass = kind == kYLine ? 0 : kind == kXLine ? 1 : 2;
  const auto& a = t.crosps[static_cast<std::size_t>(*c1)];
  const auto& b = t.crosps[static_cast<std::size_t>(*c2)];
  const Labels labels = lineSpartLabels(plan.grid, a, b, placeClass);
  h.xLabel = labels.x;
  h.yLabel = labels.y;
  Point p{a.x, a.y};
  // The category is looked up at the member's first end, but at its middle when it lies on a grid
  // line and both ends have flag 0: ends at (0, 0) and (6000, 0) give (3000, 0).
  if (isGridLine(kind) && a.pointFlag == 0 && b.pointFlag == 0) p = {(a.x + b.x) / 2, (a.y + b.y) / 2};
  setCategory(plan, floor, p, kubun, zatu);
}

void placeSlab(const PlanSource& plan, const CalcTables& tables, const std::string& group, tbl::SlabCalcEntry& s,
               int floor) {
  bool any = false;
  platform::cad::Rect box;
  for (const ElementNo no : plan.drawing.groupElements(group)) {
    const Element* e = plan.drawing.element(no);
    if (!e || e->type == ElementType::Group) continue;
    if (e->type == ElementType::Text) {
      // The text's position is kept apart from the outline: it does not widen the box, but it is
      // the point where the slab's category is looked up. With several texts the last one counts.
      s.textX = e->points.empty() ? 0 : e->points[0].x;
      s.textY = e->points.empty() ? 0 : e->points[0].y;
      continue;
    }
    const auto r = platform::cad::extentOf(*e);
    if (!r) continue;
    s.elements.push_back(no);
    // The first extent starts the box; merging it with the empty one would pull the box towards
    // that one's own coordinates.
    if (!any) {
      box = *r;
      any = true;
    } else {
      box = {std::min(box.x1, r->x1), std::min(box.y1, r->y1), std::max(box.x2, r->x2), std::max(box.y2, r->y2)};
    }
  }
  // The corners are chosen by the reference point, so it comes first.
  if (any) {
    s.refX = (box.x1 + box.x2) / 2;
    s.refY = (box.y1 + box.y2) / 2;
  }
  // Failed edges only clear the placed flag. Labels, class and category are still filled in below,
  // as long as the slab has an outline.
  if (!placeSlabEdges(plan.drawing, tables, s)) s.h.placed = false;
  if (!any) {
    s.h.placed = false;
    return;
  }
  // A slab reaching past the grid on both sides of an axis has no location: it keeps empty
  // labels and class 0, and is calculated like any other.
  if (const auto labels = areaSpartLabels(plan.grid, box.x1, box.y1, box.x2, box.y2)) {
    s.h.xLabel = labels->labels.x;
    s.h.yLabel = labels->labels.y;
    s.placeClass = labels->placeClass;
  }
  setCategory(plan, floor, {s.textX, s.textY}, s.rec.Kubun, s.rec.Zatu);
}

template <class R>
bool readRecord(const PlanSource& plan, ElementNo head, int kind, int floor, tbl::SpartCalcHeader& h, R& rec) {
  SpartInf summary;
  if (!GetSpartInf(plan.drawing, plan.property, head, 0, kind, summary)) return false;
  I4 id = 0;
  if (ReadSpUserArea(plan.drawing, plan.property, head, kind, id) != 0) return false;
  // The record is copied out right after it is read, because reading another member, such as an
  // opening of this one, goes through the same plan.property.
  rec = plan.property.current<R>();
  h.id = id;
  int idx = -1;
  // A symbol missing from the section list is no failure here: the entry keeps its default
  // sectionIndex, and it is for the line writers to deal with a section they cannot find.
  if (SpListSearch(plan.data, kind, floor, summary.KindCode, summary.Symbol, idx)) h.sectionIndex = idx;
  return true;
}

// The openings (kinds 11 and 12) held in the wall's group, in its order; one whose record cannot
// be read is left out.
void readOpenings(const PlanSource& plan, const std::string& wallGroup, tbl::WallCalcEntry& wall) {
  for (const std::string& name : hostedGroups(plan.drawing, wallGroup)) {
    int kind = 0;
    I4 id = 0;
    if (!SplitSpGroupName(plan.drawing, name, kind, id) || (kind != kOpenWallSize && kind != kOpenWallFits)) continue;
    ElementNo figure = 0;
    if (!SearchSpElmNo(plan.drawing, id, kind, figure) || figure == 0) continue;
    if (ReadSpUserArea(plan.drawing, plan.property, figure, kind, id) != 0) continue;
    // Each opening is copied before the next read. The wall's own record is already in its entry
    // by then, since add calls readRecord before placing.
    wall.openings.push_back(plan.property.current<SpOpenWallInf>());
  }
}

// The openings (kind 13 in a footing slab, 14 in a floor) held in the slab's group.
void readSlabOpenings(const PlanSource& plan, const std::string& slabGroup, int openingKind, tbl::SlabCalcEntry& slab) {
  // The caller names the kind of opening that belongs to its slab, and groups of any other kind
  // are passed over.
  for (const std::string& name : hostedGroups(plan.drawing, slabGroup)) {
    int kind = 0;
    I4 id = 0;
    if (!SplitSpGroupName(plan.drawing, name, kind, id) || kind != openingKind) continue;
    ElementNo figure = 0;
    if (!SearchSpElmNo(plan.drawing, id, kind, figure) || figure == 0) continue;
    if (ReadSpUserArea(plan.drawing, plan.property, figure, kind, id) != 0) continue;
    slab.openings.push_back(plan.property.current<SpOpenFlrInf>());
  }
}

}  // namespace

bool placeSlabEdges(const Document& drawing, const CalcTables& tables, tbl::SlabCalcEntry& slab) {
  slab.edgeLines.clear();
  slab.corners.clear();
  // The count is signed; without the lower limit of 0, a negative one would turn into a huge
  // unsigned size.
  const std::size_t n = static_cast<std::size_t>(std::max<I2>(slab.rec.VtxCount, 0));
  if (n < 3 || slab.rec.Vertex.size() < n) return false;
  for (std::size_t k = 0; k < n; ++k) {
    const auto line = tables.blineIndex(slab.rec.Vertex[k].VtxKind, slab.rec.Vertex[k].VtxNo);
    if (!line) return false;
    slab.edgeLines.push_back(*line);
  }
  // One more corner than edges: corner k + 1 is where edge k meets the next, so edge k runs from
  // corner k to corner k + 1. With four edges, edge 3 meets edge 0 at corner 4.
  slab.corners.assign(n + 1, -1);
  for (std::size_t k = 0; k < n; ++k) {
    const Element* a = drawing.element(tables.blines[static_cast<std::size_t>(slab.edgeLines[k])].elmNo);
    const Element* b = drawing.element(tables.blines[static_cast<std::size_t>(slab.edgeLines[(k + 1) % n])].elmNo);
    if (!a || !b) return false;
    const auto crossings = platform::cad::geom::intersectElements(*a, *b);
    // Crossings on the lines as drawn are preferred; extended ones serve only when the drawn lines
    // do not meet.
    const auto& points = crossings.drawn.empty() ? crossings.extended : crossings.drawn;
    if (points.empty()) return false;
    // An arc meeting a line twice: the crossing nearer the slab's reference point (the first of
    // equally near ones).
    const Point ref{slab.refX, slab.refY};
    Point at = points.front();
    for (const Point& q : points)
      if (platform::cad::geom::dist(q, ref) < platform::cad::geom::dist(at, ref)) at = q;
    // The crossing must be an intersection of the table, because corners are stored as indices; a
    // slab with a corner elsewhere cannot be placed.
    const auto corner = tables.crospAtPoint(at.x, at.y);
    if (!corner) return false;
    slab.corners[k + 1] = *corner;
  }
  // Corner 0 repeats the last corner and closes the outline, so edge 0 can be read like the
  // others.
  slab.corners[0] = slab.corners[n];
  return true;
}

void makeSpartTable(const PlanSource& plan, CalcTables& tables) {
  const Document& d = plan.drawing;
  // One entry more than there are storeys; the loops below fill only those of the storeys, and the
  // last stays without members.
  tables.floors.assign(plan.data.floors.size() + 1, {});
  // The member groups with figures on each storey's mark layer, in the drawing's order, in one
  // walk over the drawing. Group heads are passed over: a head lies on whichever layer was
  // current when it was made.
  std::map<int, std::size_t> storeyOfLayer;
  // When two storeys name the same mark layer, try_emplace keeps the first, and the members on it
  // go to that storey alone.
  for (std::size_t f = 0; f < plan.data.floors.size(); ++f) storeyOfLayer.try_emplace(plan.data.floors[f].markLayerNo, f);
  std::vector<std::vector<std::string>> groupsOf(plan.data.floors.size());
  std::vector<std::set<std::string>> seen(plan.data.floors.size());
  for (const auto& [no, e] : d.elementMap()) {
    if (e.type == ElementType::Group) continue;
    const auto s = storeyOfLayer.find(e.layer);
    if (s == storeyOfLayer.end()) continue;
    const std::string& g = platform::cad::groupNameOf(e);
    // A group is listed once for each storey, however many figures it has there; one with figures
    // on two storeys' layers is listed on both.
    if (!g.empty() && seen[s->second].insert(g).second) groupsOf[s->second].push_back(g);
  }
  for (std::size_t f = 0; f < plan.data.floors.size(); ++f) {
    const int floor = static_cast<int>(f);
    tbl::FloorSpartTable& t = tables.floors[f];
    const std::vector<std::string>& groups = groupsOf[f];
    for (const std::string& g : groups) {
      int kind = 0;
      I4 groupId = 0;
      if (!SplitSpGroupName(d, g, kind, groupId) || kind < kFoundation || kind > kStairs) continue;
      ElementNo head = d.groupElement(g);
      // A group without a head element is read through its first member, so that its record can
      // still be found.
      if (head == 0) {
        const auto members = d.groupElements(g);
        if (members.empty()) continue;
        head = members.front();
      }
      tbl::SpartCalcHeader h;
      h.elmNo = head;
      h.groupName = g;
      h.id = groupId;
      // Reads the record into a new entry of the list and places it; a record that cannot be
      // read leaves the entry not placed.
      auto add = [&](auto& list, auto&& place) {
        typename std::remove_reference_t<decltype(list)>::value_type e;
        e.h = h;
        if (!readRecord(plan, head, kind, floor, e.h, e.rec)) e.h.placed = false;
        else place(e);
        list.push_back(std::move(e));
      };
      auto point = [&](auto& e, SpPointInf& pt) {
        placePoint(plan, tables, e.h, pt.PointNo);
        if (e.h.crosp1 >= 0) setCategory(plan, floor, crospPoint(tables, e.h.crosp1), e.rec.Kubun, e.rec.Zatu);
      };
      auto line = [&](auto& e) { placeLine(plan, tables, e.h, e.rec.Line, e.placeClass, floor, e.rec.Kubun, e.rec.Zatu); };
      switch (kind) {
        case kFoundation: add(t.foundations, [&](auto& e) { point(e, e.rec.Point); }); break;
        case kPillar: add(t.pillars, [&](auto& e) { point(e, e.rec.Point); }); break;
        case kSBPillar:
          // The labels and the category come from the foot alone. The head gives only crosp2, but
          // without it the column counts as not placed.
          add(t.sbPillars, [&](auto& e) {
            point(e, e.rec.Point[0]);
            const auto c2 = tables.crospById(e.rec.Point[1].PointNo);
            if (c2) e.h.crosp2 = *c2;
            else e.h.placed = false;
          });
          break;
        case kAreaFoundation: add(t.areaFoundations, line); break;
        case kBeam: add(t.beams, line); break;
        case kWall:
          add(t.walls, [&](auto& e) {
            line(e);
            readOpenings(plan, g, e);
          });
          break;
        case kParapet: add(t.parapets, line); break;
        case kBaseFloor:
        case kFloor:
          // Floors and footing slabs are placed alike; the kind decides which list takes the entry
          // and which openings are read for it.
          add(kind == kBaseFloor ? t.baseFloors : t.floors, [&](auto& e) {
            placeSlab(plan, tables, g, e, floor);
            readSlabOpenings(plan, g, kind == kBaseFloor ? kOpenBaseFloor : kOpenFloor, e);
          });
          break;
        case kStairs:
          add(t.stairs, [&](auto& e) {
            // Outside the grid lines the labels stay empty; the stairs are still written.
            if (const auto labels = pointLabels(plan.grid, e.rec.PosX, e.rec.PosY)) {
              e.h.xLabel = labels->x;
              e.h.yLabel = labels->y;
            }
            setCategory(plan, floor, {e.rec.PosX, e.rec.PosY}, e.rec.Kubun, e.rec.Zatu);
          });
          break;
        default: break;
      }
    }
  }
}

namespace {

// The sort is stable, so members at the same intersection keep the drawing's order. That matters
// for columns, where numberPillars takes the first one it finds.
template <class E>
void sortByCrosp(std::vector<E>& list) {
  // The entries are large: their order is sorted, then each moved once.
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return list[a].h.crosp1 < list[b].h.crosp1; });
  std::vector<E> out;
  out.reserve(list.size());
  for (const std::size_t i : order) out.push_back(std::move(list[i]));
  list = std::move(out);
}

// Sorts by line, then by how far along the line the member starts: (2, 0), (2, 3), (5, 1). All
// keys are built before anything is moved, so giving up halfway leaves the list untouched.
template <class E>
void sortAlongLines(const CalcTables& t, std::vector<E>& list) {
  std::vector<std::pair<int, int>> keys;
  for (const E& e : list) {
    if (e.h.line < 0) return;
    const auto& pts = t.blines[static_cast<std::size_t>(e.h.line)].points;
    const auto it = std::find(pts.begin(), pts.end(), e.h.crosp1);
    if (e.h.crosp1 < 0 || it == pts.end()) return;  // cannot be placed: the list keeps its order
    keys.emplace_back(e.h.line, static_cast<int>(it - pts.begin()));
  }
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<E> out;
  out.reserve(list.size());
  for (const std::size_t i : order) out.push_back(std::move(list[i]));
  list = std::move(out);
}

}  // namespace

// Needs the beams sorted along their lines, because each is compared only with the one before it.
// Beams 1-2, 2-3 and 4-5 on one line get run 1 position 1, run 1 position 2 and run 2 position 1.
// An end type of 3 on either side of the shared intersection also starts a new run, and so does a
// beam without a line.
void numberBeamRuns(tbl::FloorSpartTable& floor) {
  std::int32_t run = 0, pos = 0;
  for (std::size_t i = 0; i < floor.beams.size(); ++i) {
    tbl::BeamCalcEntry& b = floor.beams[i];
    const tbl::BeamCalcEntry* prev = i > 0 ? &floor.beams[i - 1] : nullptr;
    const bool continues = prev && prev->h.line == b.h.line && b.h.line >= 0 && b.h.crosp1 >= 0 &&
                           b.h.crosp1 == prev->h.crosp2 && prev->rec.EndSpType[1] != 3 && b.rec.EndSpType[0] != 3;
    if (continues) {
      ++pos;
    } else {
      ++run;
      pos = 1;
    }
    b.run = run;
    b.runPos = pos;
  }
}

// Gives every column of a stack the same number, starting from its lowest storey. It relies on the
// lists being sorted already and covers all storeys at once, since a stack runs through them.
void numberPillars(CalcTables& tables) {
  std::int32_t next = 1;
  const int floors = static_cast<int>(tables.floors.size());
  // The first entry of a list at an intersection; the lists' first entries at each are found
  // once (numbering changes no intersection).
  const std::size_t crosps = tables.crosps.size();
  // Keyed by the address of the list, which holds because no list is moved or resized while
  // numbers are given out.
  std::map<const void*, std::vector<int>> firsts;
  auto firstAt = [&](auto& list, int crosp) -> decltype(&list[0]) {
    auto [it, added] = firsts.try_emplace(static_cast<const void*>(&list));
    if (added) {
      it->second.assign(crosps, -1);
      // Walks backwards so that the earliest entry at an intersection is written last and wins.
      for (std::size_t i = list.size(); i-- > 0;) {
        const int c = list[i].h.crosp1;
        if (c >= 0 && c < static_cast<int>(crosps)) it->second[static_cast<std::size_t>(c)] = static_cast<int>(i);
      }
    }
    if (crosp >= 0 && crosp < static_cast<int>(crosps)) {
      const int i = it->second[static_cast<std::size_t>(crosp)];
      return i < 0 ? nullptr : &list[static_cast<std::size_t>(i)];
    }
    for (auto& e : list)
      if (e.h.crosp1 == crosp) return &e;
    return nullptr;
  };
  for (int f = 0; f < floors; ++f) {
    for (int c = 0; c < static_cast<int>(tables.crosps.size()); ++c) {
      tbl::FloorSpartTable& t = tables.floors[static_cast<std::size_t>(f)];
      int followed = c;
      std::int32_t number = 0;
      auto* p = firstAt(t.pillars, c);
      auto* s = firstAt(t.sbPillars, c);
      // A plain column is looked at before a set-back one at the same intersection. Where both are
      // already numbered or missing there is no new stack to start.
      if (p && p->number <= 0) {
        number = p->number = next++;
      } else if (s && s->number <= 0) {
        number = s->number = next++;
        // A set-back column leans away from its foot, so the storey above is searched at its head.
        followed = s->h.crosp2;
      } else {
        continue;
      }
      // Carry the number up the stack.
      for (int up = f + 1; up < floors && followed >= 0; ++up) {
        tbl::FloorSpartTable& u = tables.floors[static_cast<std::size_t>(up)];
        if (auto* p = firstAt(u.pillars, followed); p && p->number <= 0) {
          p->number = number;
        } else if (auto* s = firstAt(u.sbPillars, followed); s && s->number <= 0) {
          s->number = number;
          followed = s->h.crosp2;
        } else {
          break;
        }
      }
    }
  }
}

void sortAndNumber(CalcTables& tables) {
  for (tbl::FloorSpartTable& t : tables.floors) {
    sortByCrosp(t.foundations);
    sortByCrosp(t.pillars);
    sortByCrosp(t.sbPillars);
    sortAlongLines(tables, t.areaFoundations);
    sortAlongLines(tables, t.beams);
    sortAlongLines(tables, t.walls);
    sortAlongLines(tables, t.parapets);
    // Slabs are ordered by the centre of their outline, y before x, which placeSlab has set.
    auto byRef = [](const tbl::SlabCalcEntry& s) { return std::pair{s.refY, s.refX}; };
    pickLeast(t.floors, byRef, 0.1);
    pickLeast(t.baseFloors, byRef, 0.1);
    pickLeast(t.stairs, [](const tbl::StairsCalcEntry& s) { return std::pair{s.rec.PosY, s.rec.PosX}; }, 0.1);
    // Comes after the beams' sort, whose order it reads.
    numberBeamRuns(t);
  }
  numberPillars(tables);
}

bool prepareCalculation(const PlanSource& plan, CalcTables& tables, const Progress& progress) {
  auto step = [&](int percent, const char* text) {
    // The progress callback may be empty; the preparation then runs silently.
    if (progress) progress(percent, text);
  };
  tables.clear();
  step(30, "･･･交点情報 確認中です･･･");
  // Only a missing intersection layer stops the preparation. The tables were cleared before, so
  // nothing from an earlier run remains; a plan without lines goes on with an empty line table.
  if (!makeCrospTable(plan, tables)) return false;
  step(60, "･･･芯情報　確認中です･･･");
  makeBlineTable(plan, tables);
  step(90, "･･･部材情報　確認中です･･･");
  makeSpartTable(plan, tables);
  sortAndNumber(tables);
  step(100, "･･･計算準備完了･･･");
  return true;
}

void clearCalculation(CalcTables& tables) { tables.clear(); }

}  // namespace planeditor::calc
