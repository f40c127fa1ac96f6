/*
 * Builds a storey's network of intersections and supporting members and finds the closed bays in
 * it. PrepareAreas runs the steps in a fixed order: the lines first, since a member is placed by
 * looking up its line, then the members as segments of nodes, then the links between neighbouring
 * nodes, then the bay search that suits the kind. The steps share one SlabNetwork whose lists
 * refer to each other by index, so entries must keep their places once collected. A failed or
 * cancelled run leaves the network empty but for its kind.
 */
#include "planeditor/model/member/slab_areas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// The elements of the layers, lines and arcs only, in element order. The drawing's own element
// masks are left as they are: the placement commands use them between events.
std::vector<ElementNo> linesAndArcsOn(const Document& d, const std::vector<int>& layers) {
  // The numbers are gathered into a list of their own, so a caller can add elements to the drawing
  // while it walks the result.
  std::vector<ElementNo> out;
  for (const auto& [no, e] : d.elementMap()) {
    if (e.type != ElementType::Line && e.type != ElementType::Arc) continue;
    if (std::find(layers.begin(), layers.end(), e.layer) != layers.end()) out.push_back(no);
  }
  return out;
}

// A temporary element of the command: no group, on the layer given, hidden.
class TempElements {
 public:
  // The document's current group is swapped out for the lifetime of the object and put back by the
  // destructor, on early returns too. A copy would put it back a second time, hence no copying.
  explicit TempElements(Document& d) : d_(d), group_(d.currentGroup()) { d_.setCurrentGroup(""); }
  ~TempElements() { d_.setCurrentGroup(group_); }
  TempElements(const TempElements&) = delete;
  TempElements& operator=(const TempElements&) = delete;
  // A failed add arrives as 0 and is handed back as 0, so callers need to test only the result.
  ElementNo settle(ElementNo no, int layer) {
    if (no == 0) return 0;
    d_.setLayer(no, layer);
    d_.setVisible(no, false);
    return no;
  }

 private:
  Document& d_;
  std::string group_;
};

// Gives the index of the node standing for an intersection, adding it when first met. Members that
// meet at an intersection thus share one node, which is what joins their segments into a network.
// The position is used only for a new node.
int nodeOf(SlabNetwork& net, ElementNo point, Point at) {
  for (std::size_t i = 0; i < net.nodes.size(); ++i)
    if (net.nodes[i].ElmNo == point) return static_cast<int>(i);
  LoopNode n;
  n.ElmNo = point;
  n.X = at.x;
  n.Y = at.y;
  net.nodes.push_back(std::move(n));
  return static_cast<int>(net.nodes.size()) - 1;
}

std::optional<std::pair<Point, Point>> endsOf(const Element& e) { return geom::elementEndPoints(e); }

}  // namespace

void SlabProgress::set(int value) {
  if (value == value_) return;
  value_ = value;
  sink_.setValue(value);
}

// With from 20, span 30 and n 4, item 0 gives 30 / 4 * 1 = 7.5, rounded to 8, so the bar shows 28;
// item 2 gives 22.5, rounded to 22, so 42. An empty list leaves the bar alone and avoids dividing
// by zero.
void SlabProgress::after(int from, int span, int i, int n) {
  if (n <= 0) return;
  set(from + static_cast<int>(geom::roundHalfEven(static_cast<double>(span) / n * (i + 1))));
}

bool CollectBlines(const Document& d, SlabNetwork& net, SlabProgress& bar) {
  net.lines.clear();
  const auto grid = d.layerInfo(std::string(kGridLineLayer));
  const auto aux = d.layerInfo(std::string(kAuxLineLayer));
  if (!grid || !aux) return false;
  const auto elements = linesAndArcsOn(d, {grid->number, aux->number});
  const int n = static_cast<int>(elements.size());
  for (int i = 0; i < n; ++i) {
    const ElementNo no = elements[static_cast<std::size_t>(i)];
    const auto line = GetBlineInf(d, no);
    // Lines without a number or without intersections are left out, so a member lying on one finds
    // no line later and forms no segment.
    if (line && line->LineNo != 0) {
      auto points = GetCrospOnBline(d, no);
      if (!points.empty()) {
        SlabBline r;
        r.LineKind = line->LineKind;
        r.ElmType = static_cast<I2>(d.element(no)->type);
        r.ElmNo = no;
        r.LineNo = line->LineNo;
        r.PointList = std::move(points);
        net.lines.push_back(std::move(r));
      }
    }
    bar.after(0, 20, i, n);
  }
  return !net.lines.empty();
}

bool CollectBoundaryMembers(SlabAreaContext& c, SlabNetwork& net, SlabProgress& bar) {
  Document& d = c.drawing;
  net.nodes.clear();
  net.segs.clear();
  const auto mark = d.layerInfo(c.markLayerName);
  if (!mark) return false;
  const auto elements = linesAndArcsOn(d, {mark->number});
  const int n = static_cast<int>(elements.size());
  std::set<std::string> seen;
  TempElements temp(d);
  for (int i = 0; i < n; ++i) {
    bar.after(20, 30, i, n);
    const ElementNo no = elements[static_cast<std::size_t>(i)];
    const Element* e = d.element(no);
    // The number before the # must match in full: 7#12 is taken, 17#12 and 70#12 are not.
    const bool beam = e->group.starts_with("7#");
    const bool footing = net.kind == kBaseFloor && e->group.starts_with("2#");
    if (!beam && !footing) continue;
    // Tested before the group is marked as seen; otherwise a figure turned down here would use up
    // its member's turn and a later, accepted figure would be skipped.
    if (c.member && !c.member(*e)) continue;
    // One segment per member, from the first of its figures met.
    if (!seen.insert(e->group).second) continue;
    SpartInf s;
    if (!GetSpartInf(d, c.property, no, 0, 0, s, c.index)) continue;
    const auto p0 = GetCrospInf(d, 0, s.PointNo[0]);
    const auto p1 = GetCrospInf(d, 0, s.PointNo[1]);
    if (!p0 || !p1) continue;
    // The line must agree in both number and kind. Its index in net.lines is kept as the segment's
    // SrcIdx.
    int src = -1;
    for (std::size_t l = 0; l < net.lines.size(); ++l)
      if (net.lines[l].LineNo == s.LineNo && net.lines[l].LineKind == s.LineKind) {
        src = static_cast<int>(l);
        break;
      }
    if (src < 0) continue;
    const SlabBline& line = net.lines[static_cast<std::size_t>(src)];
    // The intersections from the first end met along the line to the other.
    std::vector<ElementNo> span;
    ElementNo other = 0;
    // Either end may come first, so the member's own direction does not matter. For points 11, 12,
    // 13, 14 and a member from 13 to 11, the walk starts at 11, sets other to 13 and stops there
    // with the span 11, 12, 13.
    for (const ElementNo p : line.PointList) {
      if (other == 0) {
        if (p == p0->ElmNo) other = p1->ElmNo;
        else if (p == p1->ElmNo) other = p0->ElmNo;
        else continue;
        span.push_back(p);
        continue;
      }
      span.push_back(p);
      if (p == other) break;
    }
    // Drops a member whose second end does not follow on the line, and one whose two ends are the
    // same intersection.
    if (span.size() < 2 || span.back() != other) continue;
    std::vector<Point> at;
    bool known = true;
    for (const ElementNo p : span) {
      const auto cp = GetCrospInf(d, p);
      if (!cp) {
        known = false;
        break;
      }
      at.push_back({cp->X, cp->Y});
    }
    if (!known) continue;
    if (line.LineKind == kAuxArc && span.size() == 2) {
      // Between two neighbouring intersections an arc needs a node of its own, or it would close
      // no bay apart from a straight member between the same two points.
      const Element* arc = d.element(line.ElmNo);
      if (!arc || arc->type != ElementType::Arc || arc->points.empty()) continue;
      const Point centre = arc->points[0];
      const double a0 = geom::getVectAngle(centre, at[0]);
      double a1 = geom::getVectAngle(centre, at[1]);
      // Keeps the halfway angle between the two points when the arc passes 0 degrees: 350 and 20
      // become 350 and 380, halfway 365, which is 5 degrees. Without this it would be 185, on the
      // opposite side of the circle.
      if (a0 > a1) a1 += 360;
      const Point mid = geom::angPos(centre, a0 + (a1 - a0) / 2, arc->radius);
      const ElementNo made = temp.settle(d.addPoint(mid), mark->number);
      if (made == 0) continue;
      // Listed at once, so that ReleaseSlabNetwork can delete the point even if a later step
      // fails. It then goes into span and at in the same place, because the two are read in
      // parallel below.
      net.middlePoints.push_back(made);
      span.insert(span.begin() + 1, made);
      at.insert(at.begin() + 1, mid);
    }
    LoopSeg seg;
    seg.ElmType = static_cast<I2>(e->type);
    seg.ElmNo = no;
    seg.SrcIdx = src;
    for (std::size_t k = 0; k < span.size(); ++k) seg.Node.push_back(nodeOf(net, span[k], at[k]));
    net.segs.push_back(std::move(seg));
  }
  return net.nodes.size() > 1 && !net.segs.empty();
}

void MakeWorkCopies(Document& d, SlabNetwork& net) {
  TempElements temp(d);
  for (LoopSeg& seg : net.segs) {
    const Element* e = d.element(seg.ElmNo);
    if (!e) continue;
    const int layer = e->layer;
    ElementNo copy = 0;
    if (e->type == ElementType::Line && e->points.size() == 2) {
      const Point a = e->points[0], b = e->points[1];
      // The ends move outwards along the line's own direction: from (0, 0) to (1000, 0) the copy
      // runs from (-100, 0) to (1100, 0).
      const double dir = geom::getVectAngle(a, b);
      copy = d.addLine(geom::angPos(a, dir + 180, 100), geom::angPos(b, dir, 100));
    } else if (e->type == ElementType::Arc && !e->points.empty()) {
      copy = d.addArc(e->points[0], e->radius, e->startAngle - 10, e->endAngle + 10);
    }
    if (temp.settle(copy, layer) == 0) continue;
    net.workCopies.push_back(copy);
    seg.ElmNo = copy;
  }
}

bool LinkNodes(SlabNetwork& net, SlabProgress& bar) {
  const int n = static_cast<int>(net.segs.size());
  for (int i = 0; i < n; ++i) {
    // Only direct neighbours within a segment are linked: nodes 4, 7, 9 give 4 with 7 and 7 with
    // 9, not 4 with 9. Each link is entered from both sides, and once only when several members
    // cover the same stretch.
    const auto& nodes = net.segs[static_cast<std::size_t>(i)].Node;
    for (std::size_t j = 0; j < nodes.size(); ++j) {
      auto& links = net.nodes[static_cast<std::size_t>(nodes[j])].Link;
      auto add = [&links](int other) {
        if (std::find(links.begin(), links.end(), other) == links.end()) links.push_back(other);
      };
      if (j > 0) add(nodes[j - 1]);
      if (j + 1 < nodes.size()) add(nodes[j + 1]);
    }
    bar.after(50, 15, i, n);
  }
  return true;
}

bool FindAreas(Document& d, SlabNetwork& net, SlabProgress& bar) {
  std::vector<LoopArea> loops;
  if (!SearchLoopArea(d, net.nodes, net.segs, loops, LoopBuilder::Members)) return false;
  bar.set(90);
  const int n = static_cast<int>(loops.size());
  for (int a = 0; a < n; ++a) {
    LoopArea& loop = loops[static_cast<std::size_t>(a)];
    loop.Used = 0;
    // Two members on one line between the same points (a continuous footing under a beam) are
    // one side of the bay: the shorter goes.
    const std::size_t count = loop.ElmNo.size();
    std::vector<std::optional<std::pair<Point, Point>>> ends(count);
    std::vector<double> lengths(count, 0);
    // Lengths are taken between the end points, so an arc counts with its chord. An entry without
    // an element or end points keeps length 0.
    for (std::size_t i = 0; i < count; ++i) {
      const Element* e = d.element(loop.ElmNo[i]);
      if (!e) continue;
      ends[i] = endsOf(*e);
      if (ends[i]) lengths[i] = geom::dist(ends[i]->first, ends[i]->second);
    }
    std::vector<bool> dropped(count, false);
    for (std::size_t i = 0; i < count; ++i) {
      const Element* ei = d.element(loop.ElmNo[i]);
      if (!ei) continue;
      for (std::size_t e = i + 1; e < count; ++e) {
        if (!ends[e]) continue;
        const auto s = geom::nearestOnElement(*ei, ends[e]->first);
        const auto t = geom::nearestOnElement(*ei, ends[e]->second);
        if (!s || !t || s->where != 0 || t->where != 0) continue;
        // Both ends of the later entry must lie within 1 of the earlier one, so members that
        // merely cross or touch at a corner are both kept.
        if (geom::dist(s->point, ends[e]->first) > 1 || geom::dist(t->point, ends[e]->second) > 1) continue;
        // On equal lengths the earlier entry goes, so of three equal ones the last stays.
        dropped[lengths[i] > lengths[e] ? e : i] = true;
      }
    }
    // Copied whole to carry the loop's other fields along; the three lists are then refilled
    // together, since index i means the same side in each.
    LoopArea kept = loop;
    kept.ElmNo.clear();
    kept.SegIdx.clear();
    kept.SrcIdx.clear();
    for (std::size_t i = 0; i < count; ++i) {
      if (dropped[i]) continue;
      kept.ElmNo.push_back(loop.ElmNo[i]);
      kept.SegIdx.push_back(loop.SegIdx[i]);
      kept.SrcIdx.push_back(loop.SrcIdx[i]);
    }
    loop = std::move(kept);
    bar.after(90, 8, a, n);
  }
  net.loops = std::move(loops);
  return true;
}

// The list is emptied too, so a second call removes nothing. Segments that had a copy still carry
// its number in ElmNo afterwards.
void DeleteWorkCopies(Document& d, SlabNetwork& net) {
  if (!net.workCopies.empty()) d.remove(net.workCopies);
  net.workCopies.clear();
}

// The elements must go before the network is reset, as its lists are what names them.
void ReleaseSlabNetwork(Document& d, SlabNetwork& net) {
  DeleteWorkCopies(d, net);
  if (!net.middlePoints.empty()) d.remove(net.middlePoints);
  const int kind = net.kind;
  net = SlabNetwork{};
  net.kind = kind;
}

bool PrepareAreas(SlabAreaContext& c, int kind, SlabNetwork& net) {
  // A network used before may still own elements in the drawing; they are deleted before its lists
  // are overwritten.
  ReleaseSlabNetwork(c.drawing, net);
  net.kind = kind;
  auto& sink = c.progress;
  sink.begin(kSlabAreaCaption, 100, true);
  SlabProgress bar(sink);
  // Each way out after begin goes through here, so the progress window is closed and a failure
  // leaves no temporary elements behind.
  auto stop = [&](bool ok) {
    if (ok) sink.setValue(100);
    sink.end();
    if (!ok) ReleaseSlabNetwork(c.drawing, net);
    return ok;
  };
  // Without the storey's layer there is no storey to look at, which is not a storey without bays.
  if (!c.drawing.layerInfo(c.markLayerName)) return stop(false);
  if (!CollectBlines(c.drawing, net, bar) || sink.cancelled()) return stop(false);
  if (!CollectBoundaryMembers(c, net, bar)) {
    // No member at all: the storey simply has no bay.
    const bool none = net.segs.empty();
    if (none) {
      ReleaseSlabNetwork(c.drawing, net);
      net.kind = kind;
    }
    return stop(none && !sink.cancelled());
  }
  if (sink.cancelled()) return stop(false);
  // Must follow the collecting of segments, whose ElmNo it replaces, and precede FindAreas.
  // LinkNodes works on node indexes alone and is not affected.
  if (kind == kBaseFloor) MakeWorkCopies(c.drawing, net);
  if (!LinkNodes(net, bar) || sink.cancelled()) return stop(false);
  if (kind == kBaseFloor) {
    // Cancelling is not looked at again after this point, so it is switched off before the search
    // begins.
    sink.setCancellable(false);
    return stop(FindAreas(c.drawing, net, bar));
  }
  // Filled in the order of net.nodes, so the node numbers the search returns can be used directly
  // as indexes into net.nodes.
  std::vector<platform::cad::AreaNode> nodes(net.nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].dPosX = net.nodes[i].X;
    nodes[i].dPosY = net.nodes[i].Y;
    nodes[i].lLinkNo.assign(net.nodes[i].Link.begin(), net.nodes[i].Link.end());
  }
  for (auto& area : platform::cad::searchAllArea(nodes)) {
    SlabFloorArea a;
    a.Nodes.assign(area.lNodeNo.begin(), area.lNodeNo.end());
    net.floorAreas.push_back(std::move(a));
  }
  return stop(true);
}

// Nodes 0, 1, 2, 3 give five points, the last equal to the first. Indexes outside the network are
// passed over, and an area without usable nodes gives an empty polygon.
std::vector<Point> floorAreaPolygon(const SlabNetwork& net, const SlabFloorArea& area) {
  std::vector<Point> out;
  for (const int n : area.Nodes) {
    if (n < 0 || static_cast<std::size_t>(n) >= net.nodes.size()) continue;
    out.push_back({net.nodes[static_cast<std::size_t>(n)].X, net.nodes[static_cast<std::size_t>(n)].Y});
  }
  if (!out.empty()) out.push_back(out.front());
  return out;
}

}  // namespace planeditor::model::member
