/*
 * Finds members, grid and auxiliary lines, crossing points and earthwork parts at a point or in a
 * rectangle. A List function masks the drawing by type and layer, lets it select, and turns the
 * selected elements into candidates. The Pick functions then settle on one candidate, by distance
 * or by asking, while the Select functions return them all. MemberSelection builds on these to
 * keep a set of gathered members across several rectangles and picks. Masks and selection belong
 * to the drawing and are shared by searching and by showing, so the order of the two matters.
 */
#include "planeditor/model/member/pick.h"

#include <algorithm>
#include <cctype>

#include "planeditor/model/member/soil_kinds.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;
using platform::cad::Rect;

namespace {

// The sign of the wanted kinds chooses the search: zero and above are members or earthwork parts,
// below zero are grid items. An empty or mixed list, such as {1, -2}, is None, and the searches
// refuse it.
enum class ListSign { None, Members, Grid };

ListSign signOf(const std::vector<I2>& kinds) {
  if (kinds.empty()) return ListSign::None;
  const bool allMembers = std::all_of(kinds.begin(), kinds.end(), [](I2 k) { return k >= 0; });
  const bool allGrid = std::all_of(kinds.begin(), kinds.end(), [](I2 k) { return k < 0; });
  return allMembers ? ListSign::Members : allGrid ? ListSign::Grid : ListSign::None;
}

// A 0 in the list accepts every kind, so {0} lists whatever members are found.
bool accepts(const std::vector<I2>& kinds, int kind) {
  return std::any_of(kinds.begin(), kinds.end(), [&](I2 k) { return k == 0 || k == kind; });
}

// Used to compare group names without regard to letter case. The cast to unsigned char is needed
// because tolower is undefined for negative values, which the bytes of non-ASCII names can have.
std::string lowered(const std::string& s) {
  std::string out = s;
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// Masks and selection are the drawing's shared state: whatever a search set is cleared on
// every way out, so the next command finds them empty.
struct SearchScope {
  explicit SearchScope(Document& d) : d_(d) {}
  // Scopes nest: PickSpElm holds one around the one inside ListSpElm. The selection is therefore
  // already empty when a List function returns, and callers must work from the candidates.
  ~SearchScope() {
    d_.clearElementMask();
    d_.clearSelect();
  }
  Document& d_;
};

// Corners may come in either order: xs {500, 100} gives x1 = 100 and x2 = 500.
Rect boxOf(std::array<double, 2> xs, std::array<double, 2> ys) {
  return {std::min(xs[0], xs[1]), std::min(ys[0], ys[1]), std::max(xs[0], xs[1]), std::max(ys[0], ys[1])};
}

// Adds to the selection the elements under the masks that cross the rectangle's sides: figures
// by their lines, texts by their extent.
void addCrossing(Document& d, const Rect& box) {
  Element frame;
  frame.type = ElementType::Polygon;
  frame.closed = true;
  frame.points = {{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}};
  // The elements the rectangle already holds are noted first, so that they are not added a second
  // time.
  const std::vector<ElementNo> inside = d.selectElements();
  for (const ElementNo no : d.elementsNear(box)) {
    const Element* e = d.element(no);
    // Candidates from the box query are held to the same masks, visibility and layer state as the
    // main selection, so crossing widens the area searched and not the kinds of element found.
    if (!e || !e->visible || !d.passesMask(*e)) continue;
    const auto layer = d.layerInfo(e->layer);
    if (!layer || !layer->visible || !layer->usable) continue;
    if (std::find(inside.begin(), inside.end(), no) != inside.end()) continue;
    // A text counts as soon as it has an extent, relying on elementsNear for its place. A figure
    // whose lines stay clear of all four sides is not added, even when it encloses the box.
    const bool meets = e->type == ElementType::Text ? platform::cad::extentOf(*e).has_value()
                                                    : !platform::cad::geom::intersectElements(*e, frame).drawn.empty();
    if (meets) d.addSelect(no);
  }
}

// The selection under the masks: a point pick (equal corners) within the aperture, a
// rectangle the elements wholly inside it.
std::vector<ElementNo> maskedSelection(PickContext& c, std::array<double, 2> xs, std::array<double, 2> ys) {
  const Rect box = boxOf(xs, ys);
  // Both pairs must be equal for a point pick; a box with no width but some height is still a
  // rectangle. The exact comparison works because the Pick functions pass the same value twice. A
  // negative aperture counts as 0.
  const bool atPoint = box.x1 == box.x2 && box.y1 == box.y2;
  c.drawing.maskedSelect(box, atPoint ? std::max(c.aperture, 0.0) : 0, false);
  if (c.crossing && !atPoint) addCrossing(c.drawing, box);
  return c.drawing.selectElements();
}

// Callers treat a missing layer differently: ListSpElm gives up, while listGrid leaves that layer
// out of the mask.
std::optional<int> layerNo(const Document& d, const std::string& name) {
  const auto info = d.layerInfo(name);
  if (!info) return std::nullopt;
  return info->number;
}

bool alreadyListed(const SpCandidates& out, const std::string& group) {
  const std::string key = lowered(group);
  return std::any_of(out.groups.begin(), out.groups.end(), [&](const std::string& g) { return lowered(g) == key; });
}

// The candidates' members (or earthwork parts) from the selection.
template <class KindOf>
void listMembers(PickContext& c, const std::vector<I2>& kinds, const std::vector<ElementNo>& selection,
                 SpCandidates& out, KindOf kindOf) {
  // Each group yields one candidate, represented by its first accepted element in selection order.
  // A member whose outline and label are both selected is thus listed once, through whichever
  // comes first. kindOf gives no kind for an element that belongs to no member.
  for (const ElementNo no : selection) {
    const Element* e = c.drawing.element(no);
    if (!e) continue;
    // Reference circles mark a point; they stand for no member.
    if (e->type == ElementType::Circle && e->radius < 1) continue;
    const std::optional<int> kind = kindOf(no);
    if (!kind || !accepts(kinds, *kind)) continue;
    const std::string& group = groupNameOf(*e);
    if (group.empty() || alreadyListed(out, group)) continue;
    out.add(static_cast<I2>(*kind), no, group);
  }
}

// The reference point a candidate's distance is measured from: a text's position, otherwise
// the point of the element nearest the pick.
std::optional<Point> referencePoint(const Document& d, ElementNo no, Point at) {
  const Element* e = d.element(no);
  if (!e) return std::nullopt;
  if (e->type == ElementType::Text) {
    if (e->points.empty()) return std::nullopt;
    return e->points.front();
  }
  const auto on = platform::cad::geom::nearestOnElement(*e, at);
  if (!on) return std::nullopt;
  return on->point;
}

// The nearest candidate (the earlier one on equal distances); -1 when none can be measured.
int nearest(const Document& d, const SpCandidates& list, Point at, bool soil) {
  // best stays -1 until a candidate can be measured, so the first measurable one is taken whatever
  // its distance. Later ones must be strictly nearer.
  int best = -1;
  double bestDist = 0;
  for (int i = 0; i < list.count(); ++i) {
    ElementNo no = list.elements[static_cast<std::size_t>(i)];
    // An earthwork fill stands for its part: the part's first figure is measured.
    if (soil)
      if (const Element* e = d.element(no); e && e->type == ElementType::Fill)
        for (const ElementNo part : d.groupElements(list.groups[static_cast<std::size_t>(i)]))
          if (const Element* p = d.element(part); p && p->type != ElementType::Fill && p->type != ElementType::Group) {
            // The search stops at the first figure that is neither a fill nor the group's head. In
            // a group without one, the fill itself is measured.
            no = part;
            break;
          }
    const auto ref = referencePoint(d, no, at);
    if (!ref) continue;
    const double dist = platform::cad::geom::dist(at, *ref);
    if (best < 0 || dist < bestDist) best = i, bestDist = dist;
  }
  return best;
}

// keep needs one entry per candidate. The order is preserved, which nearest relies on for equal
// distances.
void keepOnly(SpCandidates& list, const std::vector<bool>& keep) {
  SpCandidates kept;
  for (int i = 0; i < list.count(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (keep[k]) kept.add(list.kinds[k], list.elements[k], list.groups[k]);
  }
  list = std::move(kept);
}

// For a member the element number becomes that of its group's head. Grid items have no group and
// keep the number of the element that was hit.
SpPickInf resultOf(const Document& d, const SpCandidates& list, int i) {
  const auto k = static_cast<std::size_t>(i);
  SpPickInf r{list.kinds[k], list.elements[k], list.groups[k]};
  if (!r.cGroup.empty()) r.lElmNo = d.groupElement(r.cGroup);
  return r;
}

// One candidate out of several: the nearest under quick edit, else the user's choice.
bool decide(PickContext& c, const SpCandidates& list, bool members, Point at, bool soil, SpPickInf& result) {
  // A lone candidate is taken without measuring or asking. With several, quickEdit 1 takes the
  // nearest; otherwise the choose callback decides, told 1 for members and 0 for grid items. A
  // missing callback, an answer of 0 or an element not in the list ends the pick with false.
  if (list.count() == 0) return false;
  int chosen = 0;
  if (list.count() > 1) {
    if (c.quickEdit == 1) {
      chosen = nearest(c.drawing, list, at, soil);
    } else {
      if (!c.choose) return false;
      const ElementNo picked = c.choose(members ? 1 : 0, list.elements);
      if (picked == 0) return false;
      const auto it = std::find(list.elements.begin(), list.elements.end(), picked);
      chosen = it == list.elements.end() ? -1 : static_cast<int>(it - list.elements.begin());
    }
  }
  if (chosen < 0) return false;
  result = resultOf(c.drawing, list, chosen);
  return true;
}

// results is replaced on success alone; a failed search and an empty one both return false and
// leave it as it was.
bool selectAll(PickContext& c, bool listed, const SpCandidates& list, std::vector<SpPickInf>& results) {
  if (!listed || list.count() == 0) return false;
  results.clear();
  for (int i = 0; i < list.count(); ++i) results.push_back(resultOf(c.drawing, list, i));
  return true;
}

}  // namespace

// True means that the search ran, even when out is empty. False means that the kinds are not
// member kinds or that one of the three layers does not exist.
bool ListSpElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
               SpCandidates& out) {
  out.clear();
  if (signOf(kinds) != ListSign::Members) return false;
  Document& d = c.drawing;
  SearchScope scope(d);
  d.clearElementMask();
  const auto element = layerNo(d, c.storeyName + "_element層");
  const auto mark = layerNo(d, c.storeyName + "_mark層");
  const auto fill = layerNo(d, kMemberFillLayer);
  if (!element || !mark || !fill) return false;
  d.setElementMask(MaskKind::Types, {5, 3, 2, 4, 11, 17});
  d.setElementMask(MaskKind::Layers, {*element, *mark, *fill});
  std::vector<ElementNo> selection = maskedSelection(c, xs, ys);
  // One wanted kind: elements of other kinds' groups are not read at all.
  if (kinds.size() == 1 && kinds.front() != 0) {
    // The "#" and the match at the start keep kinds apart: "1#" does not match a group beginning
    // "11#". The filter saves a GetSpartInf call for each element of another kind.
    const std::string prefix = std::to_string(kinds.front()) + "#";
    std::erase_if(selection, [&](ElementNo no) {
      const Element* e = d.element(no);
      return !e || groupNameOf(*e).rfind(prefix, 0) != 0;
    });
  }
  listMembers(c, kinds, selection, out, [&](ElementNo no) -> std::optional<int> {
    SpartInf s;
    if (!GetSpartInf(d, c.property, no, 0, 0, s, c.index)) return std::nullopt;
    return s.SpKind;
  });
  return true;
}

namespace {

struct GridWishes {
  bool points = false, grid = false, aux = false;
};

// kPickLines asks for grid and auxiliary lines together. A negative code not named here sets
// nothing, and listGrid then returns false for want of types.
GridWishes wishesOf(const std::vector<I2>& kinds) {
  GridWishes w;
  for (const I2 k : kinds) {
    if (k == kPickPoints) w.points = true;
    if (k == kPickLines || k == kPickGridLines) w.grid = true;
    if (k == kPickLines || k == kPickAuxLines) w.aux = true;
  }
  return w;
}

bool listGrid(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
              SpCandidates& out) {
  out.clear();
  if (signOf(kinds) != ListSign::Grid) return false;
  Document& d = c.drawing;
  SearchScope scope(d);
  const GridWishes w = wishesOf(kinds);
  std::vector<int> types, layers;
  if (w.points) {
    types.push_back(1);
    if (const auto n = layerNo(d, kCrossPointLayer)) layers.push_back(*n);
  }
  if (w.grid) {
    types.push_back(2);
    if (const auto n = layerNo(d, kGridLineLayer)) layers.push_back(*n);
  }
  if (w.aux) {
    types.push_back(4);
    // Auxiliary lines can be arcs or straight lines; the straight type is added here unless the
    // grid lines have already asked for it.
    if (!w.grid) types.push_back(2);
    if (const auto n = layerNo(d, kAuxLineLayer)) layers.push_back(*n);
  }
  d.clearElementMask();
  if (types.empty() || layers.empty()) return false;
  d.setElementMask(MaskKind::Types, types);
  d.setElementMask(MaskKind::Layers, layers);
  // Types and layers are masked independently, so with several wishes a type also passes on a
  // layer meant for another one. The type is therefore checked again here, and the element must
  // resolve to a crossing or line with a number other than 0.
  for (const ElementNo no : maskedSelection(c, xs, ys)) {
    const Element* e = d.element(no);
    if (!e) continue;
    if (e->type == ElementType::Point) {
      if (!w.points) continue;
      const auto cross = GetCrospInf(d, no);
      if (!cross || cross->PointNo == 0) continue;
      // Crossing points are listed as kind 1, lines under their own LineKind, both with an empty
      // group name.
      out.add(1, no, {});
      continue;
    }
    if (e->type != ElementType::Line && e->type != ElementType::Arc) continue;
    if (!w.grid && !w.aux) continue;
    if (e->type == ElementType::Arc && !w.aux) continue;
    const auto line = GetBlineInf(d, no);
    if (!line || line->LineNo == 0) continue;
    out.add(line->LineKind, no, {});
  }
  return true;
}

}  // namespace

bool ListBlnElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
                SpCandidates& out) {
  return listGrid(c, kinds, xs, ys, out);
}

// Earthwork uses the same grid search as the plan, with the same layers.
bool ListSoilBlnElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs,
                    std::array<double, 2> ys, SpCandidates& out) {
  return listGrid(c, kinds, xs, ys, out);
}

bool ListSoilElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
                 SpCandidates& out) {
  out.clear();
  if (signOf(kinds) != ListSign::Members) return false;
  Document& d = c.drawing;
  SearchScope scope(d);
  d.clearElementMask();
  std::vector<int> layers;
  if (const auto soil = layerNo(d, std::to_string(c.soilStoreyNo) + "_soil層")) layers.push_back(*soil);
  // The storey's own layer is searched when one of the two slab kinds is named, and is then
  // required. The soil and fill layers are left out if they do not exist, as long as some layer
  // remains.
  if (std::find(kinds.begin(), kinds.end(), I2{kSoilBaseFloor}) != kinds.end() ||
      std::find(kinds.begin(), kinds.end(), I2{kSoilFloor}) != kinds.end()) {
    const auto storey = layerNo(d, c.storeyName);
    if (!storey) return false;
    layers.push_back(*storey);
  }
  if (const auto fill = layerNo(d, kMemberFillLayer)) layers.push_back(*fill);
  if (layers.empty()) return false;
  d.setElementMask(MaskKind::Types, {5, 3, 2, 4, 11, 9, 17});
  d.setElementMask(MaskKind::Layers, layers);
  const std::vector<ElementNo> selection = maskedSelection(c, xs, ys);
  listMembers(c, kinds, selection, out, [&](ElementNo no) -> std::optional<int> {
    // Without the soilPart callback nothing can be classified, so the list stays empty while the
    // search still returns true.
    if (!c.soilPart) return std::nullopt;
    const auto part = c.soilPart(d, no);
    if (!part) return std::nullopt;
    // The second variant of kSoilAllRoot is reported as kSoilRetainingLine, so a caller has to ask
    // for that kind to get it.
    return part->kind == kSoilAllRoot && part->secondVariant ? static_cast<int>(kSoilRetainingLine) : part->kind;
  });
  return true;
}

bool PickSpElm(PickContext& c, const std::vector<I2>& kinds, double x, double y, SpPickInf& result, ElementNo lineElm,
               ElementNo excluded) {
  const ListSign sign = signOf(kinds);
  if (sign == ListSign::None) return false;
  Document& d = c.drawing;
  SearchScope scope(d);
  d.clearSelect();
  SpCandidates list;
  const bool members = sign == ListSign::Members;
  const bool listed = members ? ListSpElm(c, kinds, {x, x}, {y, y}, list) : ListBlnElm(c, kinds, {x, x}, {y, y}, list);
  if (!listed) return false;
  // This filter and the next run before decide, so if they leave one candidate it is taken without
  // a question to the user.
  if (!c.passedOver.empty()) {
    const std::string passed = lowered(c.passedOver);
    std::vector<bool> keep(static_cast<std::size_t>(list.count()), true);
    for (int i = 0; i < list.count(); ++i)
      if (lowered(list.groups[static_cast<std::size_t>(i)]) == passed) keep[static_cast<std::size_t>(i)] = false;
    keepOnly(list, keep);
  }
  if (lineElm > 0) {
    const Element* line = d.element(lineElm);
    if (!line) return false;
    // excluded applies to a straight lineElm alone; for an arc it is ignored. lineElm itself is
    // dropped in both cases, and the remaining candidates must actually cross it.
    const ElementNo skip = line->type == ElementType::Arc ? 0 : excluded;
    std::vector<bool> keep(static_cast<std::size_t>(list.count()), false);
    for (int i = 0; i < list.count(); ++i) {
      const ElementNo no = list.elements[static_cast<std::size_t>(i)];
      if (no == lineElm || (skip != 0 && no == skip)) continue;
      const Element* e = d.element(no);
      keep[static_cast<std::size_t>(i)] = e && !platform::cad::geom::intersectElements(*line, *e).drawn.empty();
    }
    keepOnly(list, keep);
  }
  return decide(c, list, members, {x, y}, false, result);
}

bool SelectSpElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
                 std::vector<SpPickInf>& results) {
  const ListSign sign = signOf(kinds);
  if (sign == ListSign::None) return false;
  SearchScope scope(c.drawing);
  c.drawing.clearSelect();
  SpCandidates list;
  const bool listed = sign == ListSign::Members ? ListSpElm(c, kinds, xs, ys, list) : ListBlnElm(c, kinds, xs, ys, list);
  return selectAll(c, listed, list, results);
}

// Works like PickSpElm without its filters. The true passed to decide makes nearest measure a
// filled part by its first other figure.
bool PickSoilElm(PickContext& c, const std::vector<I2>& kinds, double x, double y, SpPickInf& result) {
  const ListSign sign = signOf(kinds);
  if (sign == ListSign::None) return false;
  SearchScope scope(c.drawing);
  c.drawing.clearSelect();
  SpCandidates list;
  const bool members = sign == ListSign::Members;
  const bool listed =
      members ? ListSoilElm(c, kinds, {x, x}, {y, y}, list) : ListSoilBlnElm(c, kinds, {x, x}, {y, y}, list);
  if (!listed) return false;
  return decide(c, list, members, {x, y}, true, result);
}

bool SelectSoilElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs,
                   std::array<double, 2> ys, std::vector<SpPickInf>& results) {
  const ListSign sign = signOf(kinds);
  if (sign == ListSign::None) return false;
  SearchScope scope(c.drawing);
  c.drawing.clearSelect();
  SpCandidates list;
  const bool listed =
      sign == ListSign::Members ? ListSoilElm(c, kinds, xs, ys, list) : ListSoilBlnElm(c, kinds, xs, ys, list);
  return selectAll(c, listed, list, results);
}


// --- Gathering members ---------------------------------------------------------------------------------

namespace {

// The look gathered members' figures take: palette entry 15, own line type, width 3.
constexpr int kGatheredColor = 15;
constexpr int kGatheredWidth = 3;
// A polygon with more points than this is not tested unless everyVertex is set, and its member
// then counts as not inside. The limit itself still passes: 10 points are tested, 11 are not.
constexpr std::size_t kMostTestedVertices = 10;

}  // namespace

// The two ways of giving no points differ: an empty list means that the element has no say, as
// with hidden lines or texts, while no value at all makes memberWhollyInside reject the member.
std::optional<std::vector<Point>> insideTestPoints(const Element& e, bool everyVertex) {
  switch (e.type) {
    case ElementType::Polygon:
      if (!everyVertex && e.points.size() > kMostTestedVertices) return std::nullopt;
      return e.points;
    case ElementType::Line:
      if (!e.visible) return std::vector<Point>{};
      if (e.points.size() < 2) return std::nullopt;
      return std::vector<Point>{e.points[0], e.points[1]};
    case ElementType::Arc: {
      if (!e.visible) return std::vector<Point>{};
      if (e.points.empty()) return std::nullopt;
      // An arc may run through 0 degrees: from 350 to 20 the difference is -330, corrected to 30,
      // which puts the middle point at 365, that is 5 degrees. Without the correction it would
      // fall on the opposite side of the circle.
      double sweep = e.endAngle - e.startAngle;
      if (sweep < 0) sweep += 360;
      const Point c = e.points[0];
      return std::vector<Point>{platform::cad::geom::angPos(c, e.startAngle, e.radius),
                                platform::cad::geom::angPos(c, e.endAngle, e.radius),
                                platform::cad::geom::angPos(c, e.startAngle + sweep / 2, e.radius)};
    }
    case ElementType::Circle: {
      if (e.radius < 0.1) return std::vector<Point>{};
      if (e.points.empty()) return std::nullopt;
      const Point c = e.points[0];
      // The circle's four extreme points touch its bounding box, so testing them is enough for a
      // rectangle with upright sides.
      return std::vector<Point>{{c.x + e.radius, c.y}, {c.x, c.y + e.radius}, {c.x - e.radius, c.y}, {c.x, c.y - e.radius}};
    }
    default:
      return std::vector<Point>{};
  }
}

// One test point outside the box, or one element that cannot be read, rejects the member. A group
// without elements passes, as nothing speaks against it.
bool memberWhollyInside(const Document& d, const std::string& group, const Rect& box, bool everyVertex) {
  const std::array<Point, 5> polygon{Point{box.x1, box.y1}, Point{box.x1, box.y2}, Point{box.x2, box.y2},
                                     Point{box.x2, box.y1}, Point{box.x1, box.y1}};
  for (const ElementNo no : d.groupElements(group)) {
    const Element* e = d.element(no);
    if (!e) return false;
    const auto points = insideTestPoints(*e, everyVertex);
    if (!points) return false;
    for (const Point& p : *points)
      if (!platform::cad::geom::pointInPoly(p, polygon)) return false;
  }
  return true;
}

// Names are compared exactly here, unlike in alreadyListed.
bool MemberSelection::contains(const std::string& group) const {
  return std::any_of(members_.begin(), members_.end(), [&](const SpPickInf& m) { return m.cGroup == group; });
}

// Replaces the drawing's selection with the members' visible figures, leaving fills out. A member
// whose group has no elements makes the result false, but the others are still shown.
bool MemberSelection::show(Document& d, bool highlight) const {
  d.clearSelect();
  bool whole = true;
  for (const SpPickInf& m : members_) {
    const std::vector<ElementNo> elements = d.groupElements(m.cGroup);
    if (elements.empty()) whole = false;
    for (const ElementNo no : elements) {
      const Element* e = d.element(no);
      if (!e || e->type == ElementType::Fill || !e->visible) continue;
      d.addSelect(no);
      if (highlight) d.dispElement(no, kGatheredColor, -1, kGatheredWidth);
    }
  }
  return whole;
}

// Finds what to restore through the current selection. It must therefore run before a search,
// whose SearchScope empties the selection; afterwards the highlighted figures could no longer be
// found.
void MemberSelection::unshow(Document& d) {
  for (const ElementNo no : d.selectElements()) d.dispElement(no, -1, -1, -1);
  d.clearSelect();
}

bool MemberSelection::addRect(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs,
                              std::array<double, 2> ys, const RectOptions& options) {
  std::vector<SpPickInf> earlier;
  if (options.keepEarlier) earlier = members_;
  unshow(c.drawing);
  members_.clear();
  // Failing empties the whole set, earlier members included, in contrast to the noneFails case
  // below.
  const auto fail = [&] {
    members_.clear();
    unshow(c.drawing);
    return false;
  };
  std::vector<SpPickInf> found;
  const bool crossing = c.crossing;
  // The caller's crossing setting is replaced for this one search and put back straight after it.
  c.crossing = options.rule == RectRule::Crossing;
  if (!SelectSpElm(c, kinds, xs, ys, found)) found.clear();
  c.crossing = crossing;
  const Rect box = boxOf(xs, ys);
  // kindCheck compares each candidate with the first member accepted, or with itself while there
  // is none. It runs before the inside test, so a candidate that merely touches the rectangle can
  // also fail the whole call.
  for (const SpPickInf& candidate : found) {
    if (options.kindCheck && !options.kindCheck(candidate, members_.empty() ? candidate : members_.front()))
      return fail();
    if (options.rule == RectRule::WhollyInside && !memberWhollyInside(c.drawing, candidate.cGroup, box)) continue;
    members_.push_back(candidate);
  }
  // Puts the earlier members back and shows them. Without keepEarlier there are none, so the set
  // ends up empty.
  if (members_.empty() && options.noneFails) {
    members_ = std::move(earlier);
    show(c.drawing, options.highlight);
    return false;
  }
  // Earlier members follow the new ones, and those found again are not repeated: earlier A, B and
  // found B, C give B, C, A.
  for (SpPickInf& m : earlier)
    if (!contains(m.cGroup)) members_.push_back(std::move(m));
  if (!show(c.drawing, options.highlight)) return fail();
  return true;
}

// Picking a member that is already in the set removes it, otherwise it is added; both return true.
// When nothing is picked the set is shown again unchanged.
bool MemberSelection::togglePick(PickContext& c, const std::vector<I2>& kinds, double x, double y, bool highlight) {
  unshow(c.drawing);
  const I2 quick = c.quickEdit;
  // Quick edit is switched off during the pick, so that among several candidates the user chooses
  // instead of the nearest being taken.
  c.quickEdit = 0;
  SpPickInf picked;
  const bool found = PickSpElm(c, kinds, x, y, picked) && !picked.cGroup.empty();
  c.quickEdit = quick;
  if (found) {
    const auto at = std::find_if(members_.begin(), members_.end(),
                                 [&](const SpPickInf& m) { return m.cGroup == picked.cGroup; });
    if (at != members_.end())
      members_.erase(at);
    else
      members_.push_back(picked);
  }
  show(c.drawing, highlight);
  return found;
}

}  // namespace planeditor::model::member
