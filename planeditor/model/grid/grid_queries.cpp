// The grid queries: which line an element is, which point stands where, what passes through a
// place, the points along a line.
#include <algorithm>
#include <cmath>
#include <set>

#include "planeditor/model/grid/grid_geometry.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

namespace {

// Gives -1 for a layer the drawing does not have. The constructor stores that value as it is, so
// the queries compare an element's layer with it and need no separate check that the layer exists.
int layerOf(const Document& doc, const char* name) {
  const auto info = doc.layerInfo(std::string(name));
  return info ? info->number : -1;
}

bool isLineOrArc(const Element& e) { return e.type == ElementType::Line || e.type == ElementType::Arc; }

}  // namespace

// Counts the grid lines and the four auxiliary lists but not the point: one X line, one Y line and
// two arcs give 4, whether or not a point stands there.
int BlineAtPoint::lineCount() const {
  int n = (xLine ? 1 : 0) + (yLine ? 1 : 0);
  for (const auto& l : aux) n += static_cast<int>(l.size());
  return n;
}

// The plan, the active drawing and the model are kept by reference or pointer, so they must
// outlive this object. The index is built from doc_, which therefore has to be declared, and so
// initialised, before index_. A null member link is replaced by the provisional one, because
// getBlineData calls it without a check.
GridOps::GridOps(Document& plan, GridModel& model, GridSettings settings, std::shared_ptr<GridMemberLink> members,
                 Document* active)
    : plan_(plan),
      doc_(active ? active : &plan),
      model_(model),
      settings_(settings),
      members_(members ? std::move(members) : provisionalGridMemberLink()),
      index_(*doc_) {
  // The layer numbers are looked up in the active drawing, not in the plan, since the queries
  // below read doc_.
  gridLayer_ = layerOf(*doc_, kGridLayer);
  auxLayer_ = layerOf(*doc_, kAuxLayer);
  crossLayer_ = layerOf(*doc_, kCrossLayer);
  // This has to follow the three lookups, as it limits the index to the numbers they found.
  index_.onlyLayers({gridLayer_, auxLayer_, crossLayer_});
}

// Accepts an element as a line only when its figure, its layer and the kind and id stored with it
// agree. crospOnBline and getBlineData rely on this check before they read the element without a
// null test.
std::optional<LineInfo> GridOps::getBlineInf(ElementNo element) const {
  const Element* e = doc_->element(element);
  if (!e || !isLineOrArc(*e)) return std::nullopt;
  if (e->layer != gridLayer_ && e->layer != auxLayer_) return std::nullopt;
  const KindId k = kindIdOf(*doc_, element);
  if (!isLineKind(k.kind) || k.id == 0) return std::nullopt;
  // An arc must carry the arc kind and a straight line must not, so an arc figure stored with a
  // two-point kind is no line here.
  if ((k.kind == kAuxArc) != (e->type == ElementType::Arc)) return std::nullopt;
  // X and Y lines count on the grid layer only and the auxiliary kinds on the auxiliary layer
  // only; an X line on the auxiliary layer gives nullopt.
  if ((k.kind == kXLine || k.kind == kYLine) != (e->layer == gridLayer_)) return std::nullopt;
  LineInfo info{element, k.kind, k.id, getBlineNameElm(k.id, k.kind).name};
  return info;
}

// The layer follows from the kind, so only that layer is searched. When several elements carry the
// same kind and id, the first one the index gives is returned.
ElementNo GridOps::findBline(int kind, int id) const {
  if (id == 0 || !isLineKind(kind)) return 0;
  const int layer = kind == kXLine || kind == kYLine ? gridLayer_ : auxLayer_;
  for (const ElementNo no : index_.find(layer, kind, id))
    if (const Element* e = doc_->element(no); e && isLineOrArc(*e)) return no;
  return 0;
}

// With element 0 the point is looked up by its id; with any other element the id argument is
// ignored and the id stored with the element is reported.
std::optional<CrospInfo> GridOps::getCrospInf(ElementNo element, int id) const {
  if (element == 0) {
    if (id == 0) return std::nullopt;
    for (const ElementNo no : index_.find(crossLayer_, kPoint, id))
      if (const Element* e = doc_->element(no); e && e->type == ElementType::Point) {
        element = no;
        break;
      }
    if (element == 0) return std::nullopt;
  }
  const Element* e = doc_->element(element);
  if (!e || e->type != ElementType::Point || e->layer != crossLayer_ || e->points.empty()) return std::nullopt;
  // Layout of a point's user area as read here: kind at 0, id at 2 (four bytes wide), link at 6,
  // class at 8. A point whose id is 0 is not reported.
  const auto& a = e->userArea;
  if (a.i2(0) != kPoint || a.i4(2) == 0) return std::nullopt;
  CrospInfo c;
  c.element = element;
  c.id = a.i4(2);
  c.x = e->points[0].x;
  c.y = e->points[0].y;
  c.link = a.i2(6);
  c.pointClass = a.i2(8);
  // Finds where a coordinate lies among the grid lines, whose positions must ascend because the
  // first one above v ends the search. With lines at 0, 3000 and 6000: 3000.5 is on a line and
  // gives 1, -1; 4000 lies between and gives 1, 2; -500 gives -1, 0; 7000 is past the last and
  // gives 2, 2. Without lines both stay -1.
  const auto place = [](const std::vector<BlineEntry>& lines, double v, int& i1, int& i2) {
    i1 = -1;
    i2 = -1;
    int below = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      const double p = lines[static_cast<std::size_t>(i)].position;
      if (std::abs(p - v) <= 1) {
        i1 = i;
        return;
      }
      if (p < v) below = i;
      if (p > v) {
        i1 = below;
        i2 = i;
        return;
      }
    }
    if (below >= 0) i1 = i2 = below;
  };
  place(model_.x, c.x, c.xIndex, c.xIndex2);
  place(model_.y, c.y, c.yIndex, c.yIndex2);
  return c;
}

// The box search only collects candidates; each figure is then measured against the place itself,
// with a tolerance of 1. Two X or two Y lines make the answer ambiguous, and the callers in this
// file then treat the place as having no known lines.
std::optional<BlineAtPoint> GridOps::getBlineAtPoint(Point at) const {
  BlineAtPoint out;
  bool twice = false;
  for (const ElementNo no : doc_->elementsNear(Rect{at.x - 1, at.y - 1, at.x + 1, at.y + 1})) {
    const Element* e = doc_->element(no);
    if (!e || (e->layer != gridLayer_ && e->layer != auxLayer_ && e->layer != crossLayer_)) continue;
    const int kind = e->userArea.i2(0);
    if (!(kind == kXLine || kind == kYLine || (kind >= kPoint && kind <= kAuxArc))) continue;
    if (e->type == ElementType::Line && e->points.size() == 2) {
      const auto foot = geom::footOnLine(e->points[0], e->points[1], at);
      // The small tolerance keeps a place exactly at the end of a line, where rounding can put the
      // foot just outside the segment.
      const bool onLine = foot && (foot->onSegment || geom::segmentDistance(e->points[0], e->points[1], at) <= 1e-9);
      if (!onLine || geom::dist(foot->point, at) > 1) continue;
      if (kind == kXLine) {
        if (out.xLine) twice = true;
        out.xLine = no;
      } else if (kind == kYLine) {
        if (out.yLine) twice = true;
        out.yLine = no;
      } else if (kind >= kAuxAlongY && kind <= kAuxTwoPoint) {
        // Kinds 2, 3 and 4 go to lists 0, 1 and 2; list 3 is for arcs, filled further down.
        out.aux[static_cast<std::size_t>(kind - 2)].push_back(no);
      }
    } else if (e->type == ElementType::Point && !e->points.empty()) {
      if (geom::dist(e->points[0], at) <= 1) out.point = no;
    } else if (e->type == ElementType::Arc && kind == kAuxArc) {
      if (platform::cad::distanceTo(*e, at) <= 1) out.aux[3].push_back(no);
    }
  }
  // Decided only after the loop, so the answer does not depend on the order in which the elements
  // are found.
  if (twice) return std::nullopt;
  return out;
}

// pointsNear accepts a circle that reaches the corners of the square, and the test on x and y cuts
// it back to the square. A point off by 0.4 in both directions is about 0.57 away and still
// counts. Points without an id are passed over by getCrospInf.
std::optional<std::pair<ElementNo, int>> GridOps::getCrospAtPoint(Point at) const {
  for (const ElementNo no : pointsNear(at, 0.5))
    if (const auto c = getCrospInf(no); c && std::abs(c->x - at.x) <= 0.5 && std::abs(c->y - at.y) <= 0.5)
      return std::make_pair(no, c->id);
  return std::nullopt;
}

std::vector<ElementNo> GridOps::pointsNear(Point at, double tolerance) const {
  std::vector<ElementNo> out;
  for (const ElementNo no : doc_->elementsNear(Rect{at.x - tolerance, at.y - tolerance, at.x + tolerance, at.y + tolerance})) {
    const Element* e = doc_->element(no);
    if (e && e->type == ElementType::Point && e->layer == crossLayer_ && !e->points.empty() &&
        geom::dist(e->points[0], at) <= tolerance * std::sqrt(2.0))
      out.push_back(no);
  }
  return out;
}

// Each point's place is asked for its lines and the two lists are intersected. If either element
// is missing, or its place is ambiguous for getBlineAtPoint, its list is empty and so is the
// result.
std::vector<ElementNo> GridOps::getBlineOf2Point(ElementNo p1, ElementNo p2) const {
  const auto linesAt = [&](ElementNo p) {
    std::vector<ElementNo> lines;
    const Element* e = doc_->element(p);
    if (!e || e->points.empty()) return lines;
    const auto at = getBlineAtPoint(e->points[0]);
    if (!at) return lines;
    if (at->xLine) lines.push_back(at->xLine);
    if (at->yLine) lines.push_back(at->yLine);
    for (const auto& l : at->aux) lines.insert(lines.end(), l.begin(), l.end());
    return lines;
  };
  const auto first = linesAt(p1);
  const auto second = linesAt(p2);
  std::vector<ElementNo> out;
  for (const ElementNo l : first)
    if (std::find(second.begin(), second.end(), l) != second.end()) out.push_back(l);
  return out;
}

std::vector<ElementNo> GridOps::getBlineOnSeg(Point a, Point b, bool withArcs) const {
  // The segment's own direction: the comparison below ignores the sense and wraps round 0, so
  // a segment just below the horizontal to the right sees the lines within 1 degree of it.
  const double dir = geom::getVectAngle(a, b);
  // Both ends are drawn in by 100 so that lines which only meet the segment near an end stay out
  // of the box: a segment from 0 to 1000 is probed from 100 to 900. On a segment shorter than 200
  // the two points pass each other, which is why the box is built with min and max.
  Point p1 = geom::angPos(a, dir, 100);
  Point p2 = geom::angPos(b, dir, -100);
  Rect probe{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
  // A segment parallel to an axis would give a box without thickness, so it is widened by 1 to
  // each side.
  if (std::abs(p1.x - p2.x) <= 1) {
    probe.x1 -= 1;
    probe.x2 += 1;
  } else if (std::abs(p1.y - p2.y) <= 1) {
    probe.y1 -= 1;
    probe.y2 += 1;
  }
  std::vector<ElementNo> out;
  for (const ElementNo no : doc_->elementsNear(probe)) {
    const Element* e = doc_->element(no);
    if (!e || (e->layer != gridLayer_ && e->layer != auxLayer_)) continue;
    if (e->type == ElementType::Line && e->points.size() == 2) {
      if (!segmentMeetsBox(e->points[0], e->points[1], probe)) continue;
      const double d = geom::getVectAngle(e->points[0], e->points[1]);
      const double diff = geom::foldedAngleDifference(d, dir);
      if (diff > 1) continue;
      // The angle test alone would also accept parallel lines elsewhere in the box; the foot of a
      // has to lie within 1 of a as well. One end is enough, since the direction already agrees.
      const auto foot = geom::footOnLine(e->points[0], e->points[1], a);
      if (!foot || geom::dist(foot->point, a) > 1) continue;
      out.push_back(no);
    } else if (withArcs && e->type == ElementType::Arc) {
      // An arc is judged by its distance to the two ends alone, so it also counts when the segment
      // is its chord.
      if (platform::cad::distanceTo(*e, a) <= 1 && platform::cad::distanceTo(*e, b) <= 1) out.push_back(no);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Takes every point figure of the layer without looking at its kind; crospOnBline tests the kind
// afterwards. The same places are kept twice, sorted by x and by y, so that within can search
// along either axis.
CrospPlaces::CrospPlaces(const Document& doc, int crossLayer) {
  for (const ElementNo no : doc.layerElements(crossLayer)) {
    const Element* p = doc.element(no);
    if (!p || p->type != ElementType::Point || p->points.empty()) continue;
    const Point at = p->points[0];
    // A place that is not a number lies in no box.
    if (std::isnan(at.x) || std::isnan(at.y)) continue;
    byX_.push_back({at.x, at.y, no});
  }
  byY_ = byX_;
  // std::sort needs a consistent order, which a coordinate that is not a number would break; this
  // is a second reason for leaving such places out above.
  std::sort(byX_.begin(), byX_.end(), [](const Place& a, const Place& b) { return a.x < b.x; });
  std::sort(byY_.begin(), byY_.end(), [](const Place& a, const Place& b) { return a.y < b.y; });
}

// Two binary searches per axis find the strips, and only the shorter strip is tested against the
// whole box. For a vertical line at x 3000 with a box from 2999 to 3001, the x strip holds just
// the points of that column, however long the line is.
std::vector<ElementNo> CrospPlaces::within(const Rect& box) const {
  // The narrower of the two strips the box cuts: a grid line's box is thin across it.
  const auto strip = [](const std::vector<Place>& sorted, double lo, double hi, double Place::*axis) {
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), lo,
                                        [axis](const Place& p, double v) { return p.*axis < v; });
    // Starting from first keeps last from coming before it, so the count is never negative;
    // upper_bound also keeps points lying exactly on the far edge.
    const auto last = std::upper_bound(first, sorted.end(), hi, [axis](double v, const Place& p) { return v < p.*axis; });
    return std::pair{first, last};
  };
  const auto xs = strip(byX_, box.x1, box.x2, &Place::x);
  const auto ys = strip(byY_, box.y1, box.y2, &Place::y);
  const auto [first, last] = xs.second - xs.first <= ys.second - ys.first ? xs : ys;
  std::vector<ElementNo> out;
  for (auto it = first; it != last; ++it)
    if (box.contains({it->x, it->y})) out.push_back(it->no);
  // The strips are ordered by coordinate, so the numbers are sorted to make the result independent
  // of the axis chosen.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::vector<PointOnLine>> GridOps::getCrospOnBline(ElementNo line, bool crossing) const {
  return crospOnBline(line, crossing, nullptr);
}

std::optional<std::vector<PointOnLine>> GridOps::getCrospOnBline(ElementNo line, bool crossing,
                                                                 const CrospPlaces& places) const {
  return crospOnBline(line, crossing, &places);
}

// Shared by both getCrospOnBline forms. The points within 1 of the line are gathered, put in order
// along it and, when asked, each is paired with another line through its place.
std::optional<std::vector<PointOnLine>> GridOps::crospOnBline(ElementNo line, bool crossing,
                                                              const CrospPlaces* places) const {
  const auto info = getBlineInf(line);
  if (!info) return std::nullopt;
  const Element& e = *doc_->element(line);
  Rect box;
  if (e.type == ElementType::Line) {
    // The box is larger by 1 on every side to match the distance tolerance below; otherwise a
    // point slightly beside a vertical or horizontal line would be lost before its distance is
    // measured.
    box = Rect{std::min(e.points[0].x, e.points[1].x) - 1, std::min(e.points[0].y, e.points[1].y) - 1,
               std::max(e.points[0].x, e.points[1].x) + 1, std::max(e.points[0].y, e.points[1].y) + 1};
  } else {
    const auto ext = platform::cad::extentOf(e);
    if (!ext) return std::nullopt;
    box = Rect{ext->x1 - 1, ext->y1 - 1, ext->x2 + 1, ext->y2 + 1};
  }
  // The intersection layer's points, not every figure near the line: a long line passes most
  // of the drawing's figures.
  std::vector<ElementNo> points;
  for (const ElementNo no : places ? places->within(box) : doc_->layerElements(crossLayer_)) {
    const Element* p = doc_->element(no);
    if (!p || p->type != ElementType::Point || p->layer != crossLayer_ || p->points.empty()) continue;
    // The box test comes before the distance, so most points of a whole-layer search are dropped
    // by a cheap comparison.
    if (p->userArea.i2(0) != kPoint || !box.contains(p->points[0])) continue;
    if (platform::cad::distanceTo(e, p->points[0]) > 1) continue;
    points.push_back(no);
  }
  // Sorting by number first matters because the sort along the line is stable: points at an equal
  // distance stay in number order.
  std::sort(points.begin(), points.end());
  points = sortCrospOnBline(line, std::move(points));
  std::vector<PointOnLine> out;
  for (const ElementNo p : points) {
    PointOnLine pol{p, -1};
    if (crossing) {
      const Element* pe = doc_->element(p);
      // Where two X or two Y lines pass through the place there is no answer, and the crossing
      // stays -1.
      if (const auto at = getBlineAtPoint(pe->points[0])) {
        std::vector<ElementNo> order;
        if (at->xLine) order.push_back(at->xLine);
        if (at->yLine) order.push_back(at->yLine);
        for (const auto& l : at->aux) order.insert(order.end(), l.begin(), l.end());
        // The first line other than this one wins, in the order X, Y, kinds 2 to 4, arcs. For an X
        // line whose point also has a Y line and an arc, the crossing is the Y line.
        for (const ElementNo l : order)
          if (l != line) {
            pol.crossing = l;
            break;
          }
      }
    }
    out.push_back(pol);
  }
  return out;
}

// Gives every point a key, the angle on an arc or the distance from a reference end on a line, and
// sorts by it. The points must be existing elements with a place, as they are read without a
// check. If the line itself is missing, the list comes back in the order given.
std::vector<ElementNo> GridOps::sortCrospOnBline(ElementNo line, std::vector<ElementNo> points) const {
  const Element* e = doc_->element(line);
  if (!e || e->points.empty()) return points;
  const int kind = e->userArea.i2(0);
  std::vector<std::pair<double, ElementNo>> keyed;
  if (e->type == ElementType::Arc) {
    const Point c = e->points[0];
    for (const ElementNo p : points) {
      double a = geom::getVectAngle(c, doc_->element(p)->points[0]);
      // Angles below the start are taken one turn further so that an arc passing 0 keeps its
      // order: with a start at 350, a point at 355 stays 355 and one at 10 becomes 370. The 0.1
      // allowance keeps a point at 349.95 at the start instead of sending it to the end.
      if (a < e->startAngle - 0.1) a += 360;
      keyed.emplace_back(a, p);
    }
  } else {
    Point ref = e->points[0];
    const Point other = e->points[1];
    // The reference is the lower end for X lines, kAuxAlongY and two-point lines whose ends differ
    // by more than 1 in y, and the left end otherwise. The order therefore does not depend on
    // which end was drawn first: a two-point line from (5000, 3000) to (0, 0) is measured from (0,
    // 0).
    if (kind == kXLine || kind == kAuxAlongY) {
      if (other.y < ref.y) ref = other;
    } else if (kind == kAuxTwoPoint && std::abs(ref.y - other.y) > 1) {
      if (other.y < ref.y) ref = other;
    } else {
      if (other.x < ref.x) ref = other;
    }
    for (const ElementNo p : points) keyed.emplace_back(geom::dist(ref, doc_->element(p)->points[0]), p);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  std::vector<ElementNo> out;
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

// The ids are compared in order, so an arc stored from point 5 to point 8 is not found when asked
// for 8 to 5.
std::vector<ElementNo> GridOps::getSameArc(int startId, int endId, double radius) const {
  std::vector<ElementNo> out;
  for (const ElementNo no : index_.ofKind(auxLayer_, kAuxArc)) {
    const Element* e = doc_->element(no);
    if (!e || e->type != ElementType::Arc) continue;
    const HlineRecord r = hlineRecord(*doc_, no);
    if (r.startPoint == startId && r.endPoint == endId && std::abs(e->radius - radius) <= 1) out.push_back(no);
  }
  return out;
}

NameTexts blineNameTexts(const Document& doc, const GridIndex& index, int gridLayer, int auxLayer, int lineId,
                         int lineKind) {
  NameTexts out;
  for (const ElementNo no : index.namesOf(lineKind, lineId)) {
    const Element* e = doc.element(no);
    if (!e || (e->layer != auxLayer && e->layer != gridLayer)) continue;
    const NameRecord r = nameRecord(doc, no);
    // Only texts marked as an auxiliary or a grid name are taken; nameId stays 0 when none is
    // found.
    if (r.marker != kAuxName && r.marker != kGridName) continue;
    if (out.texts.size() < 2) out.texts.push_back(no);
    out.nameId = r.nameId;
    out.name = e->text;
  }
  return out;
}

NameTexts GridOps::getBlineNameElm(int lineId, int lineKind) const {
  return blineNameTexts(*doc_, index_, gridLayer_, auxLayer_, lineId, lineKind);
}

// Searches by the marker and id of the name itself, where getBlineNameElm starts from the line it
// belongs to. The auxiliary layer is read first, so its texts fill the two places first, while the
// name comes from the last text found on either layer.
NameTexts GridOps::getNameElm(int marker, int nameId) const {
  NameTexts out;
  for (const int layer : {auxLayer_, gridLayer_})
    for (const ElementNo no : index_.find(layer, marker, nameId)) {
      const Element* e = doc_->element(no);
      if (!e || e->type != ElementType::Text) continue;
      if (out.texts.size() < 2) out.texts.push_back(no);
      out.nameId = nameId;
      out.name = e->text;
    }
  std::sort(out.texts.begin(), out.texts.end());
  return out;
}

// One more than the largest id, so gaps are not filled: ids 1, 2 and 5 give 6. X and Y lines get 0
// here, as they are not among the kinds numbered this way.
int GridOps::getNextBlineId(int kind) const {
  switch (kind) {
    case kPoint: return index_.maxId(crossLayer_, kPoint, ElementType::Point) + 1;
    case kAuxAlongY:
    case kAuxAlongX:
    case kAuxTwoPoint: return index_.maxId(auxLayer_, kind, ElementType::Line) + 1;
    case kAuxArc: return index_.maxId(auxLayer_, kind, ElementType::Arc) + 1;
    case kAuxName: return index_.maxId(auxLayer_, kind, ElementType::Text) + 1;
    default: return 0;
  }
}

// Positions and names come from the model, while the use flags come from the elements drawn in the
// active drawing, matched to the model by position. Either flag list may be null and is then
// skipped.
BlineRecord GridOps::getBlineData(std::vector<bool>* xInUse, std::vector<bool>* yInUse) const {
  BlineRecord r;
  for (const auto& e : model_.x) r.xPos.push_back(e.position), r.xNames.push_back(e.name);
  for (const auto& e : model_.y) r.yPos.push_back(e.position), r.yNames.push_back(e.name);
  if (xInUse) xInUse->assign(model_.x.size(), false);
  if (yInUse) yInUse->assign(model_.y.size(), false);
  if (!xInUse && !yInUse) return r;
  for (const int kind : {kXLine, kYLine}) {
    auto* flags = kind == kXLine ? xInUse : yInUse;
    const auto& lines = kind == kXLine ? model_.x : model_.y;
    if (!flags) continue;
    for (const ElementNo no : index_.ofKind(gridLayer_, kind)) {
      if (!getBlineInf(no)) continue;
      const Point p = doc_->element(no)->points[0];
      // An X line has one x along its whole length and a Y line one y, so the first point is
      // enough to place it.
      const double v = kind == kXLine ? p.x : p.y;
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (std::abs(lines[i].position - v) <= 1) {
          // A flag is only ever set, not cleared, so when several elements lie on one grid line, a
          // member on any of them marks it as in use.
          if (members_->membersOnLine(*doc_, no, memberLayers) > 0) (*flags)[i] = true;
          break;
        }
    }
  }
  return r;
}

}  // namespace planeditor::model::grid
