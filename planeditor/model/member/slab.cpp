/*
 * Builds floor and footing slabs from the boundary lines around them and stores each one's record
 * with its figures. MakeAreaSpart checks a new slab for overlap, records its boundary lines by
 * kind and number and takes an id; PutAreaSpart finds the boundary lines of an edited record
 * again. Both pass the lines to DrawFloor, which makes the closed outline, splits it at straight
 * joints, adds marker and label and writes the record. The old slab goes last, after its openings
 * have moved to the new group.
 */
#include "planeditor/model/member/slab.h"

#include <charconv>
#include <cmath>

#include "planeditor/model/member/build_support.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/shape_searches.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"
#include "platform/cad/loop_outline.h"

namespace planeditor::model::member {

using namespace build;
namespace geom = platform::cad::geom;

namespace {

// The control's outline call: the tolerance 0.9 for figures meeting, the area on the left of
// the first figure where two figures alone leave the way round open.
constexpr double kOutlineMode = -0.9;

int slabList(int kind) { return kind == kFloor ? start::kFlrList : start::kBsFlrList; }

std::string shortestNumberText(double v) {
  // Gives the fewest digits that read back as the same value, with no regard to the locale: -150.0
  // becomes "-150" and 0.1 becomes "0.1".
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

struct Direction {
  double x = 0, y = 0;
};
std::optional<Direction> unitDirection(const Element& e) {
  if (e.type != ElementType::Line || e.points.size() != 2) return std::nullopt;
  const double dx = e.points[1].x - e.points[0].x, dy = e.points[1].y - e.points[0].y;
  const double l = std::hypot(dx, dy);
  // Written as a negation so that a length that is not a number is refused along with zero.
  if (!(l > 0)) return std::nullopt;
  return Direction{dx / l, dy / l};
}

// Splits the outline where two consecutive boundary lines run on in nearly the same direction:
// the control draws one segment across their joint, the slab keeps one edge per boundary line.
bool splitAtStraightJoints(Document& d, Building& b, const std::vector<ElementNo>& figures,
                           std::vector<ElementNo>& outline) {
  const std::size_t n = figures.size();
  // The last line is paired with the first as well, since the boundary runs round.
  for (std::size_t k = 0; k < n; ++k) {
    const Element* f = d.element(figures[k]);
    const Element* g = d.element(figures[(k + 1) % n]);
    if (!f || !g) continue;
    const auto u = unitDirection(*f), v = unitDirection(*g);
    // The product of the unit directions is the cosine of the angle between them, so 0.9 admits a
    // bend of about 25 degrees: (1, 0) with (0.96, 0.28) gives 0.96 and goes on, with (0.6, 0.8)
    // it gives 0.6 and is left as a corner.
    if (!u || !v || !(u->x * v->x + u->y * v->y > 0.9)) continue;
    const auto nearAnEnd = [&](Point p) {
      return geom::dist(p, g->points[0]) <= 1 || geom::dist(p, g->points[1]) <= 1;
    };
    // Lines that do not touch at an end have no joint to split at.
    Point joint;
    if (nearAnEnd(f->points[1])) {
      joint = f->points[1];
    } else if (nearAnEnd(f->points[0])) {
      joint = f->points[0];
    } else {
      continue;
    }
    std::vector<ElementNo> next;
    for (const ElementNo no : outline) {
      const Element* e = d.element(no);
      std::optional<geom::OnPoint> on;
      if (e && e->type == ElementType::Line) on = geom::nearestOnElement(*e, joint);
      // A joint at an end of the segment is a corner already.
      if (!on || on->where != 0 || geom::dist(on->point, joint) > 1 || geom::dist(on->point, e->points[0]) <= 1 ||
          geom::dist(on->point, e->points[1]) <= 1) {
        next.push_back(no);
        continue;
      }
      const Point foot = on->point, first = e->points[0], second = e->points[1];
      // A segment from (0, 0) to (100, 0) with a joint at (40, 0) becomes (40, 0)-(0, 0) and (40,
      // 0)-(100, 0). The two parts take its place in the list, so the outline keeps its order.
      const ElementNo a = b.add(d.addLine(foot, first));
      const ElementNo c = b.add(d.addLine(foot, second));
      if (!a || !c) return false;
      // The building lets go of the segment before it is removed, so that it holds no number of a
      // deleted element.
      b.replace(no, 0);
      d.remove({no});
      next.push_back(a);
      next.push_back(c);
    }
    outline = std::move(next);
  }
  // Each split shifts the places after it, so the tags given before are numbered afresh from 0.
  for (std::size_t i = 0; i < outline.size(); ++i) d.setTag(outline[i], static_cast<std::int32_t>(i));
  return true;
}

}  // namespace

bool DrawFloor(BuildContext& c, int kind, int listIdx, int count, const std::vector<ElementNo>& figures,
               SpFloorInf& record, const std::string& oldGroup, const std::string& newGroup) {
  // Empties the record's vertex list on every return, failures included. The boundary therefore
  // comes in separately as figures, and a caller that needs the vertices afterwards must keep its
  // own copy.
  struct EmptyVertex {
    SpFloorInf& r;
    ~EmptyVertex() { r.Vertex.clear(); }
  } emptyVertex{record};
  Document& d = c.drawing;
  if (count < 2 || static_cast<std::size_t>(count) > figures.size() || !isSlabKind(kind)) return false;
  const start::SectionEntry* entry = entryAt(c.data, slabList(kind), listIdx);
  // The group name must start with the kind's digit, such as '4' for kind 4, which works only
  // while slab kinds have one digit.
  if (!entry || newGroup.empty() || newGroup.front() != static_cast<char>('0' + kind)) return false;
  const std::vector<ElementNo> boundary(figures.begin(), figures.begin() + count);

  // The old slab's figures and its own sub-groups go; the openings in it stay and move over.
  std::vector<ElementNo> old;
  std::vector<std::string> openings;
  if (oldGroup.size() > 4) {
    old = oldFigures(d, oldGroup);
    int k = 0;
    I4 id = 0;
    std::vector<std::string> subs;
    SplitSpGroupName(d, oldGroup, k, id, &subs, &openings);
    for (const std::string& s : subs) {
      for (const ElementNo no : d.groupElements(s)) old.push_back(no);
      if (const ElementNo head = d.groupElement(s)) old.push_back(head);
    }
  }

  Building b(d, newGroup);
  auto& attr = d.attributes();
  attr.lineColor = attr.textColor = kind == kFloor ? 3 : 2;
  attr.textFrameType = 0;
  attr.textHeight = attr.textWidth = 100;
  attr.textPosition = kind == kFloor ? 1 : 7;
  setLayer(d, c.markLayer);
  d.setCurrentGroup(newGroup);
  setLayer(d, c.elementLayer());

  std::vector<ElementNo> outline = geom::makeLoopOutline(d, boundary, kOutlineMode);
  // With two figures the area depends on which comes first, so the swapped order is tried when the
  // first gives no outline.
  if (outline.empty() && count == 2)
    outline = geom::makeLoopOutline(d, {boundary[1], boundary[0]}, kOutlineMode);
  if (outline.empty()) return false;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    b.add(outline[i]);
    const Element* e = d.element(outline[i]);
    if (!e) return false;
    // The outline was not drawn through the current attributes, so colour, line type, width,
    // layer, group and tag are set on each piece; its other attributes stay as they were.
    platform::cad::Attributes a = e->attr;
    a.lineColor = attr.lineColor;
    a.lineType = attr.lineType;
    a.lineWidth = attr.lineWidth;
    d.setAttributes(outline[i], a);
    d.setLayer(outline[i], c.elementLayer());
    d.setGroup(outline[i], newGroup);
    d.setTag(outline[i], static_cast<std::int32_t>(i));
  }

  const auto centre = geom::gravPointOfElements(d, outline);
  if (!centre) return false;
  if (!splitAtStraightJoints(d, b, boundary, outline)) return false;

  setLayer(d, c.markLayer);
  const ElementNo mark = b.add(d.addCircle(*centre, 0.05));
  if (!mark) return false;
  const ElementNo label = b.add(d.addText(*centre, entry->kindCode + entry->mark));
  if (!label) return false;
  // The list for the writer starts with the outline pieces in tag order, followed by the marker
  // and the label.
  std::vector<ElementNo> all = outline;
  all.push_back(mark);
  all.push_back(label);

  const auto id = idOfName(newGroup, 1);
  if (!id) return false;
  record.Sect.KindCode = entry->kindCode;
  record.Sect.Symbol = entry->mark;
  // A record the writer refuses would leave a slab nobody can read: the build fails instead.
  if (!writeAll(c, all, kind, *id, record)) return false;

  // The openings move only when nothing can fail any more, so a failed redraw leaves them with the
  // old slab.
  for (const std::string& name : openings)
    if (const ElementNo head = d.groupElement(name)) d.setGroup(head, newGroup);
  b.commit();
  d.remove(old);
  return true;
}

int MakeAreaSpart(BuildContext& c, int kind, SpPutInf& put) {
  if (!isSlabKind(kind)) return -1;
  Document& d = c.drawing;
  if (put.VtxCount <= 1 || static_cast<std::size_t>(put.VtxCount) > put.VtxElm.size()) return -1;
  const std::vector<ElementNo> boundary(put.VtxElm.begin(), put.VtxElm.begin() + put.VtxCount);
  const auto centre = geom::gravPointOfElements(d, boundary);
  if (!centre) return -1;
  // Only a slab of the same kind at the boundary's centre of gravity refuses the placement, with
  // 1; a floor slab over a footing slab is accepted. OverlapOk 1 skips the search.
  if (put.OverlapOk != 1) {
    std::vector<ElementNo> flr, bflr;
    if (!SearchSlabAtPoint(d, c.markLayer, centre->x, centre->y, flr, bflr, kind == kFloor, kind == kBaseFloor))
      return -1;
    if (!(kind == kFloor ? flr : bflr).empty()) return 1;
  }
  SpFloorInf r;
  for (const ElementNo no : boundary) {
    const auto line = GetBlineInf(d, no);
    if (!line || line->LineNo == 0) return -1;
    r.Vertex.push_back({line->LineKind, line->LineNo});
  }
  // Checked before an id is asked for and a group head added, so a wrong list index leaves nothing
  // to undo.
  if (!entryAt(c.data, slabList(kind), put.ListIdx)) return -1;
  const I4 id = c.counters.next(d, kind);
  if (id == 0) return -1;
  std::string name;
  if (!MakeSpGroupName(c.data, kind, id, put.ListIdx, name) || name.size() <= 4) return -1;
  if (!d.addGroupHead(name)) return -1;
  r.SlabType = put.SlabType;
  r.VtxCount = put.VtxCount;
  r.FlrSub = put.VtxCount;
  r.SL = put.Point.SL;
  r.PModel.fill(-1);
  r.Fix.FixTyp.fill(-1);
  r.Fix.FixSp.fill(-1);
  if (kind == kBaseFloor) r.SlopeSL.fill(shortestNumberText(c.footingSlabLevel));
  if (!DrawFloor(c, kind, put.ListIdx, put.VtxCount, boundary, r, "", name)) {
    // The head was added before the drawing and has to go when that fails; the counter has not
    // been committed, so the id is not used up.
    d.remove({d.groupElement(name)});
    return -1;
  }
  c.counters.commit(kind, id);
  put.GroupName = name;
  return 0;
}

int PutAreaSpart(BuildContext& c, int kind, SpEditInf& edit, const std::string& oldGroup,
                 const std::string& newGroup) {
  if (!isSlabKind(kind) || newGroup.empty()) return -1;
  // DrawFloor works on this very record and empties its vertices, so the boundary is collected
  // first, and a second call with the same edit needs the vertices filled in again.
  SpFloorInf& r = edit.FloorEdit;
  if (r.VtxCount < 0 || static_cast<std::size_t>(r.VtxCount) > r.Vertex.size()) return -1;
  std::vector<ElementNo> boundary;
  for (int i = 0; i < r.VtxCount; ++i) {
    const SpFlrVertex& v = r.Vertex[static_cast<std::size_t>(i)];
    const auto line = FindBline(c.drawing, v.VtxKind, v.VtxNo);
    if (!line) return -1;
    boundary.push_back(line->ElmNo);
  }
  // The texts are looked up afresh from the model numbers, so they follow a changed number in the
  // edit.
  for (std::size_t i = 0; i < 3; ++i) r.PModelTxt[i] = masterText(c.data, start::kFormList, r.PModel[i]);
  return DrawFloor(c, kind, edit.ListIdx, r.VtxCount, boundary, r, oldGroup, newGroup) ? 0 : -1;
}

}  // namespace planeditor::model::member
