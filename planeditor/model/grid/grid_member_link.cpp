/*
 * Answers which members stand on a grid line, at a grid point or along a segment, and brings
 * changes of grid lines into the member records. The queries draw on two sources: figures found
 * near the place with elementsNear, and references decoded from the records by memberRefs, which
 * keeps its last result in a cache. Results are gathered by group name, so a member drawn with
 * several figures counts once. relinkLine and lineMemberEnds read the records directly instead.
 * The record link adds the moves, handing the editor context and its own kept state to the member
 * model's move functions.
 */
#include "planeditor/model/grid/grid_member_link.h"

#include <algorithm>
#include <set>
#include <string>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/grid_moves.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/soil_kinds.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/member_display.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/members.h"
#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// Passing this test means the group name splits into its parts, so a caller may dereference
// splitSpGroupName(e.group) without checking it again, as lineMembers does.
bool isMemberFigure(const Element& e) {
  if (e.group.empty() || e.type == ElementType::Group || e.type == ElementType::Text || e.type == ElementType::Fill)
    return false;
  return splitSpGroupName(e.group).has_value();
}

// A figure of a skimming part of the earthwork drawing, a group named "34#<id>".
bool isSkimmingFigure(const Element& e) {
  if (e.type == ElementType::Group || e.type == ElementType::Text || e.type == ElementType::Fill) return false;
  const std::string prefix = std::to_string(static_cast<int>(member::SoilKind::kSoilPlow)) + "#";
  // The name must be longer than the prefix, so a bare "34#" without an id does not match, and the
  // "#" in the prefix keeps a name such as "340#1" out.
  return e.group.size() > prefix.size() && e.group.compare(0, prefix.size(), prefix) == 0;
}

namespace mm = model::member;

}  // namespace

// The reference returned leads into the cache. A call with another plan, drawing state or layer
// list refills it, so use the result before the next such call and do not keep it. The method is
// const but writes the mutable cache.
const std::vector<GridMemberLink::MemberRefs>& GridMemberLink::memberRefs(const Document& plan,
                                                                          const std::vector<int>& layers) const {
  namespace mm = model::member;
  // All four parts must agree for a hit. The layer list is compared in order, so {1, 2} and {2, 1}
  // are different keys, and only one result is held at a time.
  if (cache_.plan == &plan && cache_.serial == plan.editSerial() && cache_.count == plan.elementCount() &&
      cache_.layers == layers)
    return cache_.refs;
  cache_ = RefCache{&plan, plan.editSerial(), plan.elementCount(), layers, {}};
  mm::SpProperty property;
  std::set<std::string> seen;
  for (const auto& [no, e] : plan.elementMap()) {
    // A record's head takes 6 bytes, the kind as 2 bytes at offset 0 and the id as 4 bytes at
    // offset 2, so a shorter user area cannot name a member.
    if (e.group.empty() || e.type == ElementType::Group || e.type == ElementType::Fill || e.userArea.size() < 6)
      continue;
    if (!layers.empty() && std::find(layers.begin(), layers.end(), e.layer) == layers.end()) continue;
    // A group is marked seen only after one of its figures has been read successfully. A figure
    // without a readable record therefore does not hide a later figure of the same group that has
    // one.
    if (seen.count(e.group)) continue;
    const int kind = e.userArea.i2(0);
    mm::I4 id = 0;
    // The read makes this record the current one in property, which is reused for every figure.
    // What is needed must be copied into refs before the next pass.
    if (!mm::isSpKind(kind) || mm::ReadSpUserArea(plan, property, no, kind, id) != 0) continue;
    seen.insert(e.group);
    MemberRefs refs;
    refs.group = e.group;
    switch (kind) {
      case mm::kFoundation: refs.points = {property.current<mm::SpFoundationInf>().Point.PointNo}; break;
      case mm::kPillar: refs.points = {property.current<mm::SpPillarInf>().Point.PointNo}; break;
      case mm::kSBPillar: {
        const auto& r = property.current<mm::SpSBPillarInf>();
        refs.points = {r.Point[0].PointNo, r.Point[1].PointNo};
        break;
      }
      case mm::kAreaFoundation:
      case mm::kBeam:
      case mm::kWall:
      case mm::kParapet: {
        // A line member refers to the grid points at its two ends and also to the line it is
        // placed on, so it can be found by either.
        const mm::SpLineInf& l = mm::currentLine(property, kind);
        refs.points = {l.PointNo[0], l.PointNo[1]};
        refs.lines = {{l.LineKind, l.LineNo}};
        break;
      }
      case mm::kBaseFloor:
      case mm::kFloor:
        // Slabs give one line per vertex and no points. They are therefore found by their bounding
        // lines and not by a grid point id.
        for (const auto& v : property.current<mm::SpFloorInf>().Vertex) refs.lines.emplace_back(v.VtxKind, v.VtxNo);
        break;
      // This continues the loop over the figures, so a kind with no references of interest adds no
      // entry to the cache.
      default: continue;
    }
    cache_.refs.push_back(std::move(refs));
  }
  return cache_.refs;
}

// Collects group names first from the figures and then from the records into one set. A beam found
// both ways counts once, and a missing line or one without an extent gives 0.
int GridMemberLink::membersOnLine(const Document& plan, ElementNo line, const std::vector<int>& layers) const {
  namespace mm = model::member;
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
    // The end points are measured besides the stored points because an arc stores its centre,
    // which says nothing of where the arc ends.
    const auto ends = platform::cad::geom::elementEndPoints(*e);
    // A member lies on the line when its figure comes within 20 of it.
    bool near = false;
    for (const auto& p : e->points)
      if (platform::cad::distanceTo(*l, p) <= 20) near = true;
    if (ends && (platform::cad::distanceTo(*l, ends->first) <= 20 || platform::cad::distanceTo(*l, ends->second) <= 20))
      near = true;
    if (near) groups.insert(e->group);
  }
  // From the records: members naming the line or standing at a grid point on it.
  const int kind = l->userArea.size() >= 6 ? l->userArea.i2(0) : 0;
  // A line without a full record gets id 0, which switches off the match by line below. Members
  // can still be found through the points on it.
  const mm::I4 id = l->userArea.size() >= 6 ? l->userArea.i4(2) : 0;
  std::set<mm::I4> points;
  for (const ElementNo p : mm::GetCrospOnBline(plan, line))
    if (const auto c = mm::GetCrospInf(plan, p)) points.insert(c->PointNo);
  for (const MemberRefs& refs : memberRefs(plan, layers)) {
    // For a line of kind 2 with id 7, a beam whose record names {2, 7} is on it, while {3, 7} is
    // not, since ids are compared together with their kind. Failing that, one shared point id is
    // enough.
    bool on = id != 0 && std::find(refs.lines.begin(), refs.lines.end(), std::pair<int, mm::I4>{kind, id}) !=
                             refs.lines.end();
    for (const mm::I4 p : refs.points) on = on || points.count(p) > 0;
    if (on) groups.insert(refs.group);
  }
  return static_cast<int>(groups.size());
}

// Unlike membersOnLine, each sort of member has one source here: point members are found by their
// figures, line members and slabs by their records. A line member merely drawn nearby is thus not
// counted.
GridMemberLink::LineMembers GridMemberLink::lineMembers(const Document& plan, ElementNo line,
                                                        const std::vector<int>& layers) const {
  namespace mm = model::member;
  LineMembers out;
  const Element* l = plan.element(line);
  if (!l) return out;
  const auto extent = platform::cad::extentOf(*l);
  if (!extent) return out;
  const platform::cad::Rect box{extent->x1 - 20, extent->y1 - 20, extent->x2 + 20, extent->y2 + 20};
  // The circle's centre is tested against the box and not against the line. For a line from (0, 0)
  // to (1000, 1000) the box runs from -20 to 1020 both ways, so a centre at (900, 100) is taken
  // in.
  const auto inBox = [&](platform::cad::Point p) { return p.x >= box.x1 && p.x <= box.x2 && p.y >= box.y1 && p.y <= box.y2; };
  const auto onLayers = [&](int layer) {
    return layers.empty() || std::find(layers.begin(), layers.end(), layer) != layers.end();
  };
  std::set<std::string> points, setBack;
  for (const ElementNo no : plan.elementsNear(box)) {
    const Element* e = plan.element(no);
    if (!e || !isMemberFigure(*e) || !onLayers(e->layer)) continue;
    const int kind = splitSpGroupName(e->group)->kind;
    if (!mm::isPointMember(kind)) continue;
    bool about = e->type == ElementType::Circle && e->radius < 0.1 && !e->points.empty() && inBox(e->points[0]);
    // A set-back column's hidden axis ending at the line: its head stands there.
    if (kind == mm::kSBPillar && e->type == ElementType::Line && !e->visible)
      if (const auto ends = platform::cad::geom::elementEndPoints(*e))
        about = about || platform::cad::distanceTo(*l, ends->first) <= 20 || platform::cad::distanceTo(*l, ends->second) <= 20;
    // Set-back columns go into their own set, so a group lands in one count or the other, and
    // several matching figures of it add only one.
    if (about) (kind == mm::kSBPillar ? setBack : points).insert(e->group);
  }
  out.points = static_cast<int>(points.size());
  out.setBack = static_cast<int>(setBack.size());
  const int kind = l->userArea.size() >= 6 ? l->userArea.i2(0) : 0;
  const mm::I4 id = l->userArea.size() >= 6 ? l->userArea.i4(2) : 0;
  // Without an id no record can name the line, so the counts from the figures are returned and the
  // other two stay 0.
  if (id == 0) return out;
  for (const MemberRefs& refs : memberRefs(plan, layers)) {
    // The search stops at the first match, so a slab that has the line at two of its vertices is
    // still counted once.
    if (std::find(refs.lines.begin(), refs.lines.end(), std::pair<int, mm::I4>{kind, id}) == refs.lines.end()) continue;
    const auto name = splitSpGroupName(refs.group);
    if (!name) continue;
    if (mm::isLineMember(name->kind)) ++out.placedOn;
    else if (mm::isSlabKind(name->kind)) ++out.slabs;
  }
  return out;
}

// The records are asked first, which finds a member whose figures lie away from the point. A
// pointId of 0 means no id is known, and only the figures decide.
bool GridMemberLink::membersAtPoint(const Document& plan, platform::cad::Point at, int pointId) const {
  if (pointId != 0) {
    for (const MemberRefs& refs : memberRefs(plan, {}))
      if (std::find(refs.points.begin(), refs.points.end(), pointId) != refs.points.end()) return true;
  }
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

// Takes the outline edges of each slab figure near the segment and measures both ends of a-b to
// them. One edge that fits is enough.
bool GridMemberLink::slabAlong(const Document& plan, platform::cad::Point a, platform::cad::Point b,
                               bool skimmings) const {
  const double x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x), y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
  for (const ElementNo no : plan.elementsNear({x1 - 5, y1 - 5, x2 + 5, y2 + 5})) {
    const Element* e = plan.element(no);
    if (!e) continue;
    if (skimmings && isSkimmingFigure(*e)) {
      // a skimming part's outline counts as a slab's
    } else {
      if (!isMemberFigure(*e)) continue;
      const auto name = splitSpGroupName(e->group);
      if (!name || !member::isSlabKind(name->kind)) continue;
    }
    // Outline edges: the sides of lines and polygons, and arcs.
    std::vector<std::pair<platform::cad::Point, platform::cad::Point>> sides;
    if (e->type == ElementType::Line && e->points.size() == 2) sides.emplace_back(e->points[0], e->points[1]);
    // A closed polygon of 4 points gives 4 sides, the modulo joining point 3 back to point 0, and
    // an open one gives 3. Comparing i + 1 keeps an empty polygon out of the loop, where the
    // modulo would divide by zero.
    if (e->type == ElementType::Polygon)
      for (std::size_t i = 0; i + 1 < e->points.size() + (e->closed ? 1 : 0); ++i)
        sides.emplace_back(e->points[i], e->points[(i + 1) % e->points.size()]);
    // The two ends are measured to their feet on the edge's line (on the arc's circle), which
    // may lie beyond the edge's ends: a line reaching past the slab still runs along its edge.
    const auto toLine = [](platform::cad::Point p, platform::cad::Point q, platform::cad::Point at) {
      // When the edge has no foot for the point, the distance to the edge's first end stands in.
      const auto foot = platform::cad::geom::footOnLine(p, q, at);
      return foot ? platform::cad::geom::dist(foot->point, at) : platform::cad::geom::dist(p, at);
    };
    // The two distances share one limit: 2 and 2.5 add up to 4.5 and pass, 3 and 3 add up to 6 and
    // do not.
    for (const auto& [p, q] : sides)
      if (toLine(p, q, a) + toLine(p, q, b) < 5) return true;
    if (e->type == ElementType::Arc && !e->points.empty()) {
      // The distance to the circle counts from inside and outside alike. With radius 1000, ends at
      // 1003 and 999 from the centre give 3 + 1 = 4, which passes.
      const auto toCircle = [&](platform::cad::Point at) {
        return std::abs(platform::cad::geom::dist(e->points[0], at) - e->radius);
      };
      if (toCircle(a) + toCircle(b) < 5) return true;
    }
  }
  return false;
}

// Goes through the whole drawing, changes matching records in place in property and writes them
// back. A failed write does not stop the loop, so the other members are still relinked and the
// result only tells that something failed.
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
    // recordFigure names the one figure that stands for the member's record. Skipping the others
    // means each record is changed and written through that figure alone.
    if (mm::ReadSpUserArea(plan, property, no, kind, id) != 0 || mm::recordFigure(plan, no) != no) continue;
    bool changed = false;
    auto relink = [&](mm::SpLineInf& line) {
      // Kind and id must both match: relinking {2, 7} to {3, 12} leaves a member on {2, 8} or {4,
      // 7} alone.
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
        // Every vertex is checked, since the same line may bound a slab at more than one of them.
        for (mm::SpFlrVertex& v : property.current<mm::SpFloorInf>().Vertex)
          if (v.VtxKind == oldKind && v.VtxNo == oldId) {
            v.VtxKind = static_cast<mm::I2>(newKind), v.VtxNo = newId, changed = true;
          }
        break;
    }
    // Records that did not refer to the old line are not written, so they cause no edit of the
    // plan.
    if (changed && !mm::WriteSpUserArea(plan, property, no, kind, id)) ok = false;
  }
  return ok;
}

std::vector<std::array<int, 2>> GridMemberLink::lineMemberEnds(const Document& plan, int kind, int id) const {
  namespace mm = model::member;
  mm::SpProperty property;
  std::array<std::vector<std::array<int, 2>>, 4> byKind;
  // The position in this array is also the index into byKind. A wall met before a beam in the
  // drawing still comes after it in the result.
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
    // The group is marked whether or not its line matches, so its remaining figures are not read
    // again.
    seen.insert(e->group);
    if (line->LineKind == kind && line->LineNo == id)
      byKind[static_cast<std::size_t>(at - order.begin())].push_back({line->PointNo[0], line->PointNo[1]});
  }
  std::vector<std::array<int, 2>> out;
  for (const auto& list : byKind) out.insert(out.end(), list.begin(), list.end());
  return out;
}

// The base class serves as the plain link: its queries and relinkLine work in full, while both
// moves report success without touching the plan.
std::shared_ptr<GridMemberLink> provisionalGridMemberLink() { return std::make_shared<GridMemberLink>(); }

// Lives as long as the link, so the id counters and the group index carry over from one move to
// the next and are shared by both moves.
struct RecordGridMemberLink::State {
  mm::SpProperty property;
  mm::SpIdCounters counters;
  mm::SpGroupIndex index;
};

RecordGridMemberLink::RecordGridMemberLink(EditorContext& context)
    : context_(context), state_(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
RecordGridMemberLink::~RecordGridMemberLink() = default;

namespace {

mm::BuildContext buildContextOf(EditorContext& context, Document& plan, mm::SpProperty& property,
                                mm::SpIdCounters& counters, mm::SpGroupIndex& index) {
  // With no current storey the mark layer is passed as 0.
  const start::FloorInf* floor = context.currentFloor();
  mm::BuildContext c{plan, context.data, property, counters, floor ? floor->markLayerNo : 0, &index};
  c.floor = context.curFlr;
  return c;
}

}  // namespace

bool RecordGridMemberLink::moveBlnSpart(Document& plan, int lineKind, double amount, const std::vector<int>& pointIds,
                                        const std::vector<std::pair<int, int>>& lines) {
  if (lines.empty()) return false;
  // The moved line comes last among the lines the move reports.
  const auto moved = mm::FindBline(plan, static_cast<mm::I2>(lines.back().first), lines.back().second);
  // The line is looked up in the plan as it stands now, so the grid line must already have been
  // moved when this is called. If it is not found, no member is touched.
  if (!moved) return false;
  mm::BuildContext c = buildContextOf(context_, plan, state_->property, state_->counters, state_->index);
  const std::vector<mm::I4> ids(pointIds.begin(), pointIds.end());
  if (!mm::MoveBlnSpart(c, lineKind, moved->ElmNo, amount, ids, lines)) return false;
  // Rebuilt members are drawn shown and without fills: the display switches apply again and
  // the fills are painted anew.
  if (&plan == &context_.plan) {
    // Both calls work on the editor's own plan through the context, so they are left out when
    // another document was moved. They are also not reached when the move failed.
    dispSpartState(context_);
    redrawSpFill(context_);
  }
  return true;
}

// The line arrives as an element number, so its kind is not needed here. The result of MoveBlnSlab
// is passed on unchanged.
int RecordGridMemberLink::moveBlnSlab(Document& plan, int lineKind, ElementNo line, double amount) {
  (void)lineKind;
  mm::BuildContext c = buildContextOf(context_, plan, state_->property, state_->counters, state_->index);
  return mm::MoveBlnSlab(c, line, amount);
}

// The link keeps a reference to the context, which must therefore outlive it.
std::shared_ptr<GridMemberLink> recordGridMemberLink(EditorContext& context) {
  return std::make_shared<RecordGridMemberLink>(context);
}

// Until this has run, span changes go through whatever link the grid already holds.
void useRecordMemberLink(EditorContext& context) {
  PlanGrid& g = planGrid(context);
  g.members = recordGridMemberLink(context);
  // Operations made before keep the link they were made with; the next ones take this one.
  g.planOps.reset();
  g.soilOps.reset();
}

}  // namespace planeditor::model::grid
