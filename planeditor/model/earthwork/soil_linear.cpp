#include "planeditor/model/earthwork/soil_linear.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_map>

#include "planeditor/model/earthwork/soil_floor.h"
#include "planeditor/model/earthwork/soil_outline.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/start_files.h"
#include "platform/cad/geom.h"
#include "platform/cad/loop_outline.h"
#include "platform/text/width.h"

namespace planeditor::model::earthwork {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Polygon;
using platform::cad::PolygonSet;

namespace {

constexpr double kLeastNetArea = 10000;  // 0.01 m²
constexpr int kRootKinds[] = {kSoilFootRoot, kSoilAreaFootRoot, kSoilGirderRoot, kSoilSmallBeamRoot};

// The thickening sides of a beam record: left (1), right (2), bottom.
constexpr std::size_t kBottomSide = 2;

bool isLinearKind(int kind) { return kind >= kSoilAreaFootRoot && kind <= kSoilSmallBeamRoot; }
int memberKindOf(int kind) { return kind == kSoilAreaFootRoot ? member::kAreaFoundation : member::kBeam; }

// The part's kind record fields that every root along a member shares.
struct RootFields {
  double* depth;
  SoilMargins* margins;
  I2* colorIndex;
  I4* fillColor;
  SoilThickInf* thick;
};
RootFields rootFields(SoilSpartInf& part) {
  if (part.kind == kSoilAreaFootRoot)
    return {&part.areaFoot.depth, &part.areaFoot.margins, &part.areaFoot.colorIndex, &part.areaFoot.fillColor,
            &part.areaFoot.thick};
  return {&part.beam.depth, &part.beam.margins, &part.beam.colorIndex, &part.beam.fillColor, &part.beam.thick};
}

// A record set for the reads of the member copies' records: making one is costly (every kind's
// record with its blocks of texts), so the reads share one.
member::SpProperty& recordScratch() {
  thread_local member::SpProperty scratch;
  return scratch;
}

// ReadSpUserArea into the set's record of the kind, emptied first and read fresh: the empty texts
// that make up most of a record are passed over (a read keeps nothing of the one before).
int readFreshRecord(const Document& drawing, member::SpProperty& property, ElementNo element, int kind, I4& id) {
  const auto fresh = [&](auto& into) {
    into = {};
    return member::ReadFreshSpUserArea(drawing, element, kind, id, into);
  };
  if (kind == member::kAreaFoundation) return fresh(property.current<member::SpAreaFoundationInf>());
  if (kind == member::kBaseFloor || kind == member::kFloor) return fresh(property.current<member::SpFloorInf>());
  if (kind == member::kBeam) return fresh(property.current<member::SpBeamInf>());
  return member::ReadSpUserArea(drawing, property, element, kind, id);
}

// The line record of a continuous footing or a beam copy.
std::optional<member::SpLineInf> lineOf(const Document& drawing, ElementNo element, int memberKind) {
  member::SpProperty& property = recordScratch();
  I4 id = 0;
  if (readFreshRecord(drawing, property, member::recordFigure(drawing, element), memberKind, id) != 0)
    return std::nullopt;
  if (memberKind == member::kAreaFoundation) return property.current<member::SpAreaFoundationInf>().Line;
  return property.current<member::SpBeamInf>().Line;
}

// The mean of the numeric level texts; none when neither is a number.
std::optional<double> meanLevel(const std::array<std::string, 2>& levels) {
  double sum = 0;
  int count = 0;
  for (const auto& text : levels)
    if (const auto v = numericValue(text)) sum += *v, ++count;
  if (count == 0) return std::nullopt;
  return sum / count;
}

// A floor's level: the mean of its two end levels when it slopes, else its level text.
double floorLevel(const member::SpFloorInf& slab) {
  return slab.FlrTyp == 1 ? meanLevel({slab.SlopeSL[0], slab.SlopeSL[1]}).value_or(0) : numericValue(slab.SL).value_or(0);
}

// A footing slab or floor copy a skimming placed by lines takes its values from.
struct BoundedSlab {
  I4 id = 0;
  member::SpFloorInf record;
};

// The first footing slab or floor copy (kind) of the layer bounded by exactly these lines: as
// many lines, each of them a different one of the slab's.
std::optional<BoundedSlab> slabBoundedBy(const Document& drawing, int layer, int kind,
                                         const std::vector<SoilGridRef>& lines) {
  for (const ElementNo head : drawing.groupHeads(std::to_string(kind) + "#")) {
    const Element* e = drawing.element(head);
    if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != kind) continue;
    member::SpProperty& property = recordScratch();
    I4 id = 0;
    if (readFreshRecord(drawing, property, member::recordFigure(drawing, head), kind, id) != 0) continue;
    const auto& slab = property.current<member::SpFloorInf>();
    if (slab.Vertex.size() != lines.size()) continue;
    std::vector<bool> taken(lines.size(), false);
    bool all = true;
    for (const auto& l : lines) {
      std::size_t k = 0;
      while (k < taken.size() && (taken[k] || slab.Vertex[k].VtxKind != l.lineKind || slab.Vertex[k].VtxNo != l.lineIndex))
        ++k;
      if (k == taken.size()) {
        all = false;
        break;
      }
      taken[k] = true;
    }
    if (all) return BoundedSlab{id, slab};
  }
  return std::nullopt;
}

const std::string& groupOf(const Document& drawing, ElementNo element) {
  static const std::string none;
  const Element* e = drawing.element(element);
  return e == nullptr ? none : platform::cad::groupNameOf(*e);
}

// The member copy's figure and axis: its first polyline and its first line (the axis is the
// polyline's longer side when the group has no line).
bool memberFigure(const Document& drawing, ElementNo element, std::vector<Point>& figure, Point& a1, Point& a2) {
  const std::string& group = groupOf(drawing, element);
  if (group.empty()) return false;
  int polys = 0;
  bool axis = false;
  for (const ElementNo no : drawing.groupElements(group)) {
    const Element* e = drawing.element(no);
    if (e == nullptr) continue;
    if (e->type == ElementType::Polygon) {
      if (polys++ == 0) figure = e->points;
    } else if (e->type == ElementType::Line && !axis && e->points.size() == 2) {
      a1 = e->points[0], a2 = e->points[1], axis = true;
    }
  }
  if (polys != 1 || figure.size() < 4) return false;  // two polygons: no part
  if (!axis) {
    const double l0 = std::hypot(figure[1].x - figure[0].x, figure[1].y - figure[0].y);
    const double l1 = std::hypot(figure[2].x - figure[1].x, figure[2].y - figure[1].y);
    a1 = l0 >= l1 ? figure[0] : figure[1];
    a2 = l0 >= l1 ? figure[1] : figure[2];
  }
  return true;
}

// The group of the root the member copy links to, when it is still there.
std::string linkedGroup(const Document& drawing, ElementNo copyHead) {
  const auto copy = readSoilUserArea(drawing, copyHead);
  if (!copy || copy->linkFlag == 0 || copy->linkedId <= 0) return {};
  if (searchSoilElmNo(drawing, copy->linkedId, copy->linkedKind) == 0) return {};
  return soilGroupName(copy->linkedKind, copy->linkedId);
}

// The neighbouring roots at the member's two ends: for a continuous footing the other continuous
// footings' there, for a beam the footings' and the other beams' when no footing stands there. The own part is passed over by its whole name.
std::vector<LinearNeighbour> neighboursOf(const Document& drawing, const SoilMemberIndex& index, int memberKind,
                                          ElementNo ownHead, const member::SpLineInf& line, Point axis1, Point axis2,
                                          const std::string& ownGroup, bool* sameFamily = nullptr) {
  std::vector<LinearNeighbour> out;
  std::set<std::string> taken;
  for (int end = 0; end < 2; ++end) {
    const auto& members = index.at(line.PointNo[end]);
    const bool footing = std::any_of(members.begin(), members.end(),
                                     [](const auto& m) { return m.kind == member::kFoundation; });
    // Members of its own family count only where the end rests on one (its support kind), never
    // at an end whose flag is set, and beams not where a footing stands.
    const bool familyHere = line.EndSpKind[end] == memberKind && line.EndMode[end] == 0 &&
                            !(memberKind == member::kBeam && footing);
    for (const auto& m : members) {
      if (m.head == ownHead) continue;
      const bool family = m.kind == memberKind;
      // Only a beam's root is cut at the footings' roots; a continuous footing's overlaps them
      // and the calculation takes the overlap off.
      const bool footingRoot = m.kind == member::kFoundation && memberKind == member::kBeam;
      if (!(footingRoot || (family && familyHere))) continue;
      if (family && sameFamily) *sameFamily = true;
      const std::string group = linkedGroup(drawing, m.head);
      if (group.empty() || group == ownGroup || !taken.insert(group).second) continue;
      auto outline = soilPartOutline(drawing, group);
      if (outline.size() < 4) continue;
      LinearNeighbour nb{std::move(outline), end == 0 ? axis1 : axis2, end, {}};
      for (const ElementNo no : drawing.groupElements(group)) {
        const Element* e = drawing.element(no);
        if (e && (e->type == ElementType::Line || e->type == ElementType::Polygon) && e->points.size() >= 2) {
          auto chain = e->points;
          if (e->type == ElementType::Polygon && e->closed && !(chain.front() == chain.back())) chain.push_back(chain.front());
          nb.elements.push_back(std::move(chain));
        } else if (e && e->type == ElementType::Arc && !e->points.empty() && e->radius > 0) {
          nb.arcs.push_back({e->points[0], e->radius, e->startAngle, e->endAngle});
        }
      }
      out.push_back(std::move(nb));
    }
  }
  return out;
}

// The pen, group and layer of a build, and the batch that lands whole or not at all.
class BuildFrame {
 public:
  BuildFrame(Document& drawing, const std::string& layerName) : drawing_(drawing) {
    previousLayer_ = drawing.currentLayer();
    previousInfo_ = drawing.layerInfo(previousLayer_);
    previousGroup_ = drawing.currentGroup();
    drawing.pushAttr();
    drawing.beginBatch();
    layer_ = drawing.layerInfo(layerName);
    if (layer_ && !drawing.setLayerInfo(layer_->number, layerName, true, true, true)) layer_.reset();
  }
  ~BuildFrame() {
    drawing_.endBatch(kept_);
    drawing_.setCurrentGroup(previousGroup_);
    drawing_.popAttr();
    if (kept_ && layer_ && previousInfo_ && previousLayer_ != layer_->number)
      drawing_.setLayerInfo(previousLayer_, previousInfo_->name, true, previousInfo_->visible, previousInfo_->usable);
  }
  BuildFrame(const BuildFrame&) = delete;
  BuildFrame& operator=(const BuildFrame&) = delete;
  bool ready() const { return layer_.has_value(); }
  int layer() const { return layer_ ? layer_->number : -1; }
  void removeGroup(const std::string& group) {
    if (group.empty()) return;
    drawing_.remove(drawing_.groupElements(group));
    if (const ElementNo head = drawing_.groupElement(group)) drawing_.remove({head});
  }
  void pen(int colour, int width) {
    drawing_.attributes().lineColor = static_cast<std::int16_t>(colour);
    drawing_.attributes().lineType = 0;
    drawing_.attributes().lineWidth = static_cast<std::int16_t>(width);
  }
  int keep(int result) {
    kept_ = result == kSoilBuilt;
    return result;
  }

 private:
  Document& drawing_;
  int previousLayer_ = 0;
  std::optional<platform::cad::LayerInfo> previousInfo_, layer_;
  std::string previousGroup_;
  bool kept_ = false;
};

}  // namespace

Polygon soilPartOutline(const Document& drawing, const std::string& group) {
  std::vector<const Element*> figures;
  for (const ElementNo no : drawing.groupElements(group))
    if (const Element* e = drawing.element(no)) figures.push_back(e);
  return soilPartOutline(figures);
}

Polygon soilPartOutline(std::span<const Element* const> figures) {
  Polygon lines;
  std::optional<Point> last;  // where the loop got to
  for (const Element* e : figures) {
    if (e->type == ElementType::Polygon && e->points.size() >= 3) {
      Polygon p = e->points;
      if (!(p.front() == p.back())) p.push_back(p.front());
      return p;
    }
    if (e->type == ElementType::Line && e->points.size() == 2) {
      // After an arc the line starts where the arc's points ended.
      if (lines.empty() || std::hypot(e->points[0].x - lines.back().x, e->points[0].y - lines.back().y) > 1e-6)
        lines.push_back(e->points[0]);
      last = e->points[1];
    } else if (e->type == ElementType::Arc && !e->points.empty()) {
      // An arc by eleven points, taken the way the loop runs.
      double end = e->endAngle;
      if (end < e->startAngle) end += 360;
      Polygon along;
      for (int k = 0; k <= 10; ++k) {
        const double a = (e->startAngle + (end - e->startAngle) * k / 10) * std::numbers::pi / 180;
        along.push_back({e->points[0].x + e->radius * std::cos(a), e->points[0].y + e->radius * std::sin(a)});
      }
      if (last && std::hypot(along.back().x - last->x, along.back().y - last->y) <
                      std::hypot(along.front().x - last->x, along.front().y - last->y))
        std::reverse(along.begin(), along.end());
      lines.insert(lines.end(), along.begin(), along.end());
      last = along.back();
    }
  }
  if (lines.size() < 3) return {};
  lines.push_back(lines.front());
  return lines;
}

namespace {

platform::cad::Rect boxOf(const Polygon& outline) {
  platform::cad::Rect box{1e300, 1e300, -1e300, -1e300};
  for (const Point& p : outline)
    box = {std::min(box.x1, p.x), std::min(box.y1, p.y), std::max(box.x2, p.x), std::max(box.y2, p.y)};
  return box;
}

// The box of the ray from the outline's first point to the right, as far as reach (0: 10 km).
platform::cad::Rect rayOf(const Polygon& outline, double reach) {
  const Point start = outline.front();
  return {start.x, start.y, start.x + (reach > 0 ? reach : 1e7), start.y};
}

bool rootKind(int kind) { return std::find(std::begin(kRootKinds), std::end(kRootKinds), kind) != std::end(kRootKinds); }

bool holds(const Polygon& p, Point q) {
  bool inside = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      inside = !inside;
  return inside;
}

// The roots that can take anything away cross the outline's box (crossing), or hold it wholly
// and then cross the ray from its first point to the right (onRay, those crossing left out):
// their outlines, by name within each, in that order.
template <class OutlineOf>
PolygonSet cuttingOutlines(const Polygon& outline, const std::set<std::string>& crossing,
                           const std::set<std::string>& onRay, const OutlineOf& outlineOf) {
  PolygonSet others;
  for (const std::string& group : crossing) {
    auto p = outlineOf(group);
    if (p.size() >= 4) others.push_back(std::move(p));
  }
  for (const std::string& group : onRay) {
    if (crossing.count(group)) continue;
    auto p = outlineOf(group);
    if (p.size() >= 4 && holds(p, outline.front())) others.push_back(std::move(p));
  }
  return others;
}

double netAreaAfter(const Polygon& outline, const PolygonSet& others) {
  const PolygonSet pieces =
      others.empty() ? PolygonSet{outline}
                     : platform::cad::polygonBoolean({outline}, others, platform::cad::BooleanOp::Difference);
  double area = 0;
  for (const Polygon& piece : pieces) {
    const double a = platform::cad::geom::polyArea(piece);
    if (a <= kLeastNetArea) continue;
    // Holes run clockwise: they take their area away.
    double signedArea = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const Point& p = piece[i];
      const Point& q = piece[(i + 1) % piece.size()];
      signedArea += p.x * q.y - q.x * p.y;
    }
    area += signedArea < 0 ? -a : a;
  }
  return area;
}

}  // namespace

double soilNetArea(const Document& drawing, int layer, const std::string& ownGroup, const Polygon& outline,
                   double reach) {
  if (outline.empty()) return 0;
  // Both found through the drawing's index.
  const Point start = outline.front();
  const auto rootGroups = [&](const std::vector<ElementNo>& near, bool ray) {
    std::set<std::string> groups;
    for (const ElementNo no : near) {
      const Element* e = drawing.element(no);
      if (e == nullptr || e->layer != layer || e->group.empty() || e->group == ownGroup) continue;
      // A root that holds the start crosses the ray with its outline: with a line or an arc, or
      // with a polyline that reaches left of the start. Its labels and fills, and polylines
      // wholly right of the start, tell nothing the outline does not.
      if (ray && (e->type == ElementType::Text || e->type == ElementType::Fill ||
                  (e->type == ElementType::Polygon &&
                   std::none_of(e->points.begin(), e->points.end(), [&](const Point& p) { return p.x <= start.x; }))))
        continue;
      if (rootKind(soilKindOfName(e->group))) groups.insert(e->group);
    }
    return groups;
  };
  const auto crossing = rootGroups(drawing.elementsNear(boxOf(outline)), false);
  const auto onRay = rootGroups(drawing.elementsNear(rayOf(outline, reach)), true);
  return netAreaAfter(outline, cuttingOutlines(outline, crossing, onRay,
                                               [&](const std::string& group) { return soilPartOutline(drawing, group); }));
}

void SoilLayerRoots::Gathering::add(const Element& element) {
  const Element* e = &element;
  if (e->group.empty()) return;
  if (!lastGroup_ || *lastGroup_ != e->group) {
    if (!rootKind(soilKindOfName(e->group))) return;
    lastGroup_ = &e->group;
    const auto [at, fresh] = groups_.try_emplace(std::string_view(e->group), spans_.size());
    if (fresh) {
      spans_.push_back({INFINITY, -INFINITY});
      rootOf_.push_back(SIZE_MAX);
    }
    lastPlace_ = at->second;
  }
  auto& span = spans_[lastPlace_];
  for (const Point& p : e->points) span.first = std::min(span.first, p.x - e->radius), span.second = std::max(span.second, p.x + e->radius);
  const auto extent = platform::cad::extentOf(*e);
  // An extent that is not a number meets no box.
  if (!extent || std::isnan(extent->x1) || std::isnan(extent->y1) || std::isnan(extent->x2) || std::isnan(extent->y2))
    return;
  std::size_t& root = rootOf_[lastPlace_];
  if (root == SIZE_MAX) {
    root = roots_.size();
    roots_.push_back({e->group, 0, 0, {}});
  }
  extents_.push_back({static_cast<std::uint32_t>(root), *extent});
  ++roots_[root].extentCount;
}

SoilLayerRoots::Gathering SoilLayerRoots::gather(const Document& drawing, int layer) {
  Gathering g;
  for (const ElementNo no : drawing.layerElements(layer))
    if (const Element* e = drawing.element(no)) g.add(*e);
  return g;
}

SoilLayerRoots::SoilLayerRoots(const Document& drawing, int layer)
    : SoilLayerRoots(gather(drawing, layer), [&drawing](const std::string& group) { return soilPartOutline(drawing, group); }) {}

// Roots span a few metres: a cell of that size holds a handful of them.
SoilLayerRoots::SoilLayerRoots(Gathering gathered, const std::function<Polygon(const std::string&)>& outlineOf)
    : roots_(std::move(gathered.roots_)) {
  for (const auto& span : gathered.spans_)
    if (span.second >= span.first) widest_ = std::max(widest_, span.second - span.first);
  // The extents root by root, each root's in the order met.
  std::uint32_t next = 0;
  for (Root& r : roots_) r.firstExtent = next, next += r.extentCount;
  extents_.resize(next);
  std::vector<std::uint32_t> filled(roots_.size(), 0);
  for (const auto& [root, extent] : gathered.extents_) extents_[roots_[root].firstExtent + filled[root]++] = extent;
  // The names are the roots' own, which stay where they are: the list is not changed again.
  byName_.reserve(roots_.size());
  for (std::size_t i = 0; i < roots_.size(); ++i) byName_.emplace(std::string_view(roots_[i].group), i);
  std::vector<std::pair<std::size_t, platform::cad::Rect>> boxes;
  boxes.reserve(roots_.size());
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    Root& r = roots_[i];
    r.outline = outlineOf(r.group);
    const platform::cad::Rect* first = extents_.data() + r.firstExtent;
    platform::cad::Rect box = *first;
    for (const platform::cad::Rect* x = first; x != first + r.extentCount; ++x)
      box = {std::min(box.x1, x->x1), std::min(box.y1, x->y1), std::max(box.x2, x->x2), std::max(box.y2, x->y2)};
    boxes.push_back({i, box});
  }
  grid_ = platform::cad::BoxGrid(std::move(boxes), 5000);
}

SoilLayerRoots::~SoilLayerRoots() = default;

const Polygon* SoilLayerRoots::outline(const std::string& group) const {
  const auto it = byName_.find(std::string_view(group));
  return it == byName_.end() ? nullptr : &roots_[it->second].outline;
}

std::vector<std::size_t> SoilLayerRoots::meeting(const platform::cad::Rect& box, const std::string& ownGroup) const {
  std::vector<std::size_t> found;
  for (const std::size_t i : grid_.query(box)) {
    const Root& r = roots_[i];
    if (r.group == ownGroup) continue;
    const platform::cad::Rect* first = extents_.data() + r.firstExtent;
    if (std::any_of(first, first + r.extentCount, [&box](const platform::cad::Rect& x) { return x.intersects(box); }))
      found.push_back(i);
  }
  // A root's name is its own: by name, each once.
  std::sort(found.begin(), found.end(), [this](std::size_t a, std::size_t b) { return roots_[a].group < roots_[b].group; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

double SoilLayerRoots::netArea(const std::string& ownGroup, const Polygon& outline, double reach) const {
  if (outline.empty()) return 0;
  // As cuttingOutlines, by the roots' places instead of their names.
  const auto crossing = meeting(boxOf(outline), ownGroup);
  const auto onRay = meeting(rayOf(outline, reach), ownGroup);
  PolygonSet others;
  for (const std::size_t i : crossing)
    if (roots_[i].outline.size() >= 4) others.push_back(roots_[i].outline);
  for (const std::size_t i : onRay) {
    if (std::find(crossing.begin(), crossing.end(), i) != crossing.end()) continue;
    const Polygon& p = roots_[i].outline;
    if (p.size() >= 4 && holds(p, outline.front())) others.push_back(p);
  }
  return netAreaAfter(outline, others);
}

std::map<I4, Point> soilCrossings(const Document& drawing) {
  std::map<I4, Point> crossings;
  if (const auto crossInfo = drawing.layerInfo(std::string(kCrossLayer)))
    for (const ElementNo no : drawing.layerElements(crossInfo->number))
      if (const auto cross = member::GetCrospInf(drawing, no)) crossings[cross->PointNo] = {cross->X, cross->Y};
  return crossings;
}

SoilMemberIndex::SoilMemberIndex(const Document& drawing, int layer) {
  // Each member's record read fresh into one of its kind: a property block holds every kind's.
  member::SpFoundationInf footing;
  member::SpAreaFoundationInf areaFooting;
  member::SpBeamInf beam;
  // The grid intersections by id, for the members passing through them.
  crossings_ = soilCrossings(drawing);
  const std::map<I4, Point>& crossings = crossings_;
  const auto crossInfo = drawing.layerInfo(std::string(kCrossLayer));
  const int crossLayer = crossInfo ? crossInfo->number : -1;
  for (const int kind : {member::kFoundation, member::kAreaFoundation, member::kBeam}) {
    for (const ElementNo head : drawing.groupHeads(std::to_string(kind) + "#")) {
      const Element* e = drawing.element(head);
      if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != kind) continue;
      I4 id = 0;
      const ElementNo figure = member::recordFigure(drawing, head);
      if (kind == member::kFoundation) {
        footing = {};
        if (member::ReadFreshSpUserArea(drawing, figure, kind, id, footing) != 0) continue;
        byPoint_[footing.Point.PointNo].push_back({kind, head});
        continue;
      }
      const member::SpLineInf* read = nullptr;
      if (kind == member::kBeam) {
        beam = {};
        if (member::ReadFreshSpUserArea(drawing, figure, kind, id, beam) == 0) read = &beam.Line;
      } else {
        areaFooting = {};
        if (member::ReadFreshSpUserArea(drawing, figure, kind, id, areaFooting) == 0) read = &areaFooting.Line;
      }
      if (read == nullptr) continue;
      const auto& line = *read;
      for (const I4 point : line.PointNo) byPoint_[point].push_back({kind, head});
      // The intersections a straight one passes through: on the line between its two ends' points.
      if (line.LineKind == member::kAuxArc) continue;
      const auto p1 = crossings.find(line.PointNo[0]), p2 = crossings.find(line.PointNo[1]);
      if (p1 == crossings.end() || p2 == crossings.end()) continue;
      const Point a1 = p1->second, a2 = p2->second;
      const platform::cad::Rect box{std::min(a1.x, a2.x) - 1, std::min(a1.y, a2.y) - 1, std::max(a1.x, a2.x) + 1,
                                    std::max(a1.y, a2.y) + 1};
      for (const ElementNo no : drawing.elementsNear(box)) {
        const Element* e = drawing.element(no);
        if (e == nullptr || e->type != ElementType::Point || e->layer != crossLayer) continue;
        const auto cross = member::GetCrospInf(drawing, no);
        if (!cross || cross->PointNo == line.PointNo[0] || cross->PointNo == line.PointNo[1]) continue;
        const Point p{cross->X, cross->Y};
        if (platform::cad::geom::segmentDistance(a1, a2, p) < 1 && platform::cad::geom::dist(a1, p) >= 1 &&
            platform::cad::geom::dist(a2, p) >= 1)
          byPoint_[cross->PointNo].push_back({kind, head});
      }
    }
  }
  byPoint_.erase(0);  // no intersection
}

std::optional<Point> SoilMemberIndex::crossing(I4 pointNo) const {
  const auto it = crossings_.find(pointNo);
  if (it == crossings_.end()) return std::nullopt;
  return it->second;
}

const std::vector<SoilMemberIndex::Member>& SoilMemberIndex::at(I4 pointNo) const {
  static const std::vector<Member> none;
  const auto it = byPoint_.find(pointNo);
  return it == byPoint_.end() ? none : it->second;
}

namespace {

// A linear member copy's record, read once for the root built along it: its id and record.
struct LinearMemberRecord {
  I4 id = 0;
  const member::SpProperty* property = nullptr;
};

// The line of the member's record.
const member::SpLineInf& lineOf(const LinearMemberRecord& record, int memberKind) {
  if (memberKind == member::kAreaFoundation) return record.property->current<member::SpAreaFoundationInf>().Line;
  return record.property->current<member::SpBeamInf>().Line;
}

// linearRootDefault on the member's record read before.
void linearRootDefaultOf(const SoilFloorContext& floor, int kind, const LinearMemberRecord& record,
                         SoilSpartInf& part) {
  const auto& stand = *floor.stand;
  const int memberKind = memberKindOf(kind);
  const member::SpProperty& property = *record.property;
  const I4 id = record.id;
  const auto& row = *soilStandRow(stand, kind);
  part = SoilSpartInf{};
  part.kind = static_cast<I2>(kind);
  part.memberKind = static_cast<I2>(memberKind);
  part.memberId = id;
  auto f = rootFields(part);
  f.thick->concThk = row.concThk;
  f.thick->grvThk = row.grvThk;
  f.thick->oSizeThk = row.oSizeThk;
  f.thick->palDiaThk = row.palDiaThk;
  f.thick->palNumThk = row.palNumThk;
  *f.fillColor = floor.fillColor(kind);
  double height = 0;
  if (kind == kSoilAreaFootRoot) {
    const auto& footing = property.current<member::SpAreaFoundationInf>();
    const double level = meanLevel(footing.Line.SL).value_or(-floor.floorHeight);
    *f.depth = stand.soilGlLine - level;
    *f.colorIndex = 1;
    height = *f.depth + row.concThk + row.grvThk;
    // A continuous footing on rubble concrete: no levelling concrete nor gravel under it, so its
    // excavation is dug to the footing's bottom.
    auto& area = part.areaFoot;
    area.rupDehaba = stand.rupDehaba;
    area.rupYohaba = stand.rupYohaba;
    area.rupFlag = 0;
    area.rupHeight = floor.rubbleHeight ? floor.rubbleHeight(footing.Sect) : 0;
    if (area.rupHeight > 0) {
      area.rupFlag = 1;
      area.thick.concThk = 0;
      area.thick.grvThk = 0;
      height = *f.depth;
    }
  } else {
    const auto& beam = property.current<member::SpBeamInf>();
    const double level = meanLevel(beam.Line.SL).value_or(0);
    *f.depth = level - stand.soilGlLine;
    *f.colorIndex = kind == kSoilGirderRoot ? 2 : 3;
    height = (stand.soilGlLine - level) + row.concThk + row.grvThk + (floor.beamDepth ? floor.beamDepth(beam) : 0);
    // A beam thickened below is dug that much deeper.
    if (beam.MStrike[kBottomSide] == 1) height += plan_files::leadingNumber(beam.MStrikeThk[kBottomSide]);
  }
  f.margins->fill(soilMargin(stand, height));
}

// A new beam root is wider by the beam's side thickening: margin ① by side 1, ② by side 2, each
// only where that side is thickened. A beam drawn upward (within 1° of 90°) has its sides the other
// way round on the drawing. The direction runs from the beam's first end point to its second.
void widenBySideThickening(const member::SpBeamInf& beam, double direction, SoilMargins& margins) {
  double side[2] = {0, 0};
  for (int k = 0; k < 2; ++k)
    if (beam.MStrike[static_cast<std::size_t>(k)] == 1)
      side[k] = plan_files::leadingNumber(beam.MStrikeThk[static_cast<std::size_t>(k)]);
  if (std::fabs(direction - 90) < 1) {
    margins[1] += side[0];
    margins[0] += side[1];
  } else {
    margins[0] += side[0];
    margins[1] += side[1];
  }
}

// The member's record read fresh into property, as lineOf and linearRootDefault read it; none
// when it cannot be read.
std::optional<LinearMemberRecord> readLinearMember(const Document& drawing, member::SpProperty& property,
                                                   ElementNo memberElement, int memberKind) {
  LinearMemberRecord record{0, &property};
  const ElementNo figure = member::recordFigure(drawing, memberElement);
  if (readFreshRecord(drawing, property, figure, memberKind, record.id) != 0) return std::nullopt;
  return record;
}

int buildLinearRootOf(Document& drawing, const SoilFloorContext& floor, ElementNo memberElement, SoilSpartInf& part,
                      const SoilMemberIndex* index, const std::string& oldGroup, const std::string& newGroup,
                      const LinearMemberRecord* record);

// putLinearRoot with the member's record read before (none: read here, where putLinearRoot reads it).
int putLinearRootOf(Document& drawing, const SoilFloorContext& floor, int kind, ElementNo memberElement,
                    const SoilMemberIndex* index, std::string& groupName, const LinearMemberRecord* record) {
  groupName.clear();
  if (floor.ids == nullptr || !isLinearKind(kind)) return kSoilBuildFailed;
  const ElementNo head = soilHeadOf(drawing, memberElement);
  auto copy = readSoilUserArea(drawing, head);
  if (!copy || copy->kind != memberKindOf(kind)) return kSoilBuildFailed;
  if (copy->linkedKind > 0 && copy->linkedId > 0) {
    if (searchSoilElmNo(drawing, copy->linkedId, copy->linkedKind) > 0) return kSoilExists;
    copy->linkFlag = 0, copy->linkedId = 0, copy->linkedKind = 0;
    if (!writeSoilUserArea(drawing, head, *copy)) return kSoilBuildFailed;
  }
  if (floor.stand == nullptr) return kSoilBuildFailed;
  // Without a record read before, the member's is read here; the build below reads its own.
  const LinearMemberRecord* given = record;
  std::optional<LinearMemberRecord> read;
  if (!record) {
    read = readLinearMember(drawing, recordScratch(), memberElement, memberKindOf(kind));
    if (!read) return kSoilBuildFailed;
    record = &*read;
  }
  SoilSpartInf part;
  linearRootDefaultOf(floor, kind, *record, part);
  if (kind != kSoilAreaFootRoot) {
    const auto& beam = record->property->current<member::SpBeamInf>();
    // The direction from the beam's first end point to its second; an end point not on the
    // drawing counts as the origin. The floor's index holds every intersection of the drawing,
    // so where it is given it answers alone: the drawing is not walked again for each end.
    Point ends[2];
    for (int k = 0; k < 2; ++k) {
      const I4 id = beam.Line.PointNo[static_cast<std::size_t>(k)];
      if (index) {
        if (const auto p = index->crossing(id)) ends[k] = *p;
      } else if (const auto c = member::GetCrospInf(drawing, 0, id)) {
        ends[k] = {c->X, c->Y};
      }
    }
    widenBySideThickening(beam, platform::cad::geom::vectAngleDeg(ends[1].x - ends[0].x, ends[1].y - ends[0].y),
                          part.beam.margins);
  }
  const std::string name = soilGroupName(kind, floor.ids->next(drawing, kind));
  const int result = buildLinearRootOf(drawing, floor, memberElement, part, index, "", name, given);
  if (result == kSoilBuilt) groupName = name;
  return result;
}

}  // namespace

bool linearRootDefault(const Document& drawing, const SoilFloorContext& floor, int kind, ElementNo memberElement,
                       SoilSpartInf& part) {
  if (floor.stand == nullptr || !isLinearKind(kind)) return false;
  const int memberKind = memberKindOf(kind);
  member::SpProperty& property = recordScratch();
  LinearMemberRecord record{0, &property};
  const ElementNo figure = member::recordFigure(drawing, memberElement);
  if (readFreshRecord(drawing, property, figure, memberKind, record.id) != 0)
    return false;
  linearRootDefaultOf(floor, kind, record, part);
  return true;
}

int putLinearRoot(Document& drawing, const SoilFloorContext& floor, int kind, ElementNo memberElement,
                  const SoilMemberIndex* index, std::string& groupName) {
  return putLinearRootOf(drawing, floor, kind, memberElement, index, groupName, nullptr);
}

namespace {

// Writes the root's record on its head and links the member copy to it.
bool recordLinearRoot(Document& drawing, ElementNo head, ElementNo copyHead, SoilSpartInf& copy, SoilSpartInf& part,
                      const std::string& newGroup) {
  part.id = soilIdOfName(newGroup);
  part.memberKind = copy.kind;
  part.memberId = copy.id;
  part.linkFlag = 0, part.linkedId = 0, part.linkedKind = 0, part.zOrder = 0;
  copy.linkFlag = 1, copy.linkedId = part.id, copy.linkedKind = part.kind, copy.zOrder = 0;
  return writeSoilUserArea(drawing, head, part) && writeSoilUserArea(drawing, copyHead, copy);
}

// The figure of a member laid on an arc: its two visible arcs about one centre (A the one whose
// middle lies higher, or further left when level) and its two visible end lines.
struct CurvedFigure {
  Point centre;
  double radiusA = 0, radiusB = 0;
  double start = 0, end = 0;  // degrees, counter-clockwise from start to end; end above start
};

std::optional<CurvedFigure> curvedFigure(const Document& drawing, const std::vector<ElementNo>& members) {
  std::vector<const Element*> arcs;
  int lines = 0;
  for (const ElementNo no : members) {
    const Element* e = drawing.element(no);
    if (!e || !e->visible) continue;
    if (e->type == ElementType::Arc && !e->points.empty()) arcs.push_back(e);
    if (e->type == ElementType::Line) ++lines;
  }
  if (arcs.size() != 2 || lines != 2) return std::nullopt;
  const Point c = arcs[0]->points[0];
  if (std::hypot(c.x - arcs[1]->points[0].x, c.y - arcs[1]->points[0].y) > 1 || arcs[0]->radius < 1 || arcs[1]->radius < 1) return std::nullopt;
  CurvedFigure f;
  f.centre = c;
  f.start = arcs[0]->startAngle;
  f.end = arcs[0]->endAngle;
  if (f.end <= f.start) f.end += 360;
  const double mid = (f.start + f.end) / 2 * std::numbers::pi / 180;
  const auto middle = [&](double r) { return Point{c.x + r * std::cos(mid), c.y + r * std::sin(mid)}; };
  const Point m0 = middle(arcs[0]->radius), m1 = middle(arcs[1]->radius);
  const bool firstIsA = std::fabs(m0.y - m1.y) >= 1 ? m0.y > m1.y : m0.x < m1.x;
  f.radiusA = firstIsA ? arcs[0]->radius : arcs[1]->radius;
  f.radiusB = firstIsA ? arcs[1]->radius : arcs[0]->radius;
  return f;
}

// A root along a curved member: the long sides' radii moved out by ① (A) and ② (B), the ends
// moved out square to themselves by ③ (end A, the end whose point lies higher, or further left)
// and ④; two arcs and two end lines (marked 1 at the start, 2 at the end), cut back at the roots
// met at either end as the straight ones are (the member's end 0 at the arcs' start).
int buildCurvedRoot(Document& drawing, const SoilFloorContext& floor, const CurvedFigure& f, ElementNo copyHead,
                    SoilSpartInf& copy, SoilSpartInf& part, const member::SpLineInf& line, const SoilMemberIndex* index,
                    const std::string& oldGroup, const std::string& newGroup) {
  SoilMargins& m = *rootFields(part).margins;
  const bool aOutside = f.radiusA > f.radiusB;
  const double rA = f.radiusA + (aOutside ? m[0] : -m[0]);
  const double rB = f.radiusB + (aOutside ? -m[1] : m[1]);
  if (rA < 1 || rB < 1 || std::fabs(rA - rB) < 1) return kSoilNoArea;
  const double rad = std::numbers::pi / 180;
  const auto at = [&](double r, double a) { return Point{f.centre.x + r * std::cos(a * rad), f.centre.y + r * std::sin(a * rad)}; };
  // End A: the end whose point (on the mean radius) lies higher, or further left when level.
  const double rm = (f.radiusA + f.radiusB) / 2;
  const Point ps = at(rm, f.start), pe = at(rm, f.end);
  const bool startIsA = std::fabs(ps.y - pe.y) >= 1 ? ps.y > pe.y : ps.x < pe.x;
  const double mStart = startIsA ? m[2] : m[3], mEnd = startIsA ? m[3] : m[2];
  // An end line moved by d square to itself meets the circle of radius r asin(d / r) further on.
  const auto turn = [](double d, double r) { return std::asin(std::clamp(d / r, -1.0, 1.0)) * 180 / std::numbers::pi; };
  CurvedOutline o;
  o.centre = f.centre, o.rA = rA, o.rB = rB, o.startIsA = startIsA;
  o.sA = f.start - turn(mStart, rA), o.eA = f.end + turn(mEnd, rA);
  o.sB = f.start - turn(mStart, rB), o.eB = f.end + turn(mEnd, rB);
  if (o.eA - o.sA <= 0 || o.eB - o.sB <= 0 || o.eA - o.sA >= 360 || o.eB - o.sB >= 360) return kSoilNoArea;
  const auto norm = [](double a) { return a < 0 ? a + 360 : a >= 360 ? a - 360 : a; };
  BuildFrame frame(drawing, floor.layerName);
  if (!frame.ready()) return kSoilBuildFailed;
  frame.removeGroup(oldGroup);
  std::optional<SoilMemberIndex> own;
  if (index == nullptr) index = &own.emplace(drawing, frame.layer());
  SoilMargins cut = m;
  cutCurvedRoot(o, neighboursOf(drawing, *index, copy.kind, copyHead, line, o.at(rm, f.start), o.at(rm, f.end), newGroup),
                cut);
  if (o.eA - o.sA <= 0 || o.eB - o.sB <= 0) return frame.keep(kSoilNoArea);
  const double sA = o.sA, eA = o.eA, sB = o.sB, eB = o.eB;
  frame.pen(*rootFields(part).colorIndex, 1);
  drawing.setCurrentGroup("");
  const ElementNo head = drawing.addGroupHead(newGroup);
  if (head == 0) return frame.keep(kSoilBuildFailed);
  drawing.setCurrentGroup(newGroup);
  const ElementNo arcA = drawing.addArc(f.centre, rA, norm(sA), norm(eA));
  const ElementNo endE = drawing.addLine(at(rA, eA), at(rB, eB));
  const ElementNo arcB = drawing.addArc(f.centre, rB, norm(sB), norm(eB));
  const ElementNo endS = drawing.addLine(at(rB, sB), at(rA, sA));
  drawing.setCurrentGroup("");
  // The end lines are the loop's sides 0 (at the member's end 0) and 2, marked 1 and 2 as a
  // straight root's are; the arcs carry no mark.
  if (arcA == 0 || arcB == 0 || endE == 0 || endS == 0 || !drawing.setUserI2(endS, 0, 1) || !drawing.setUserI2(endE, 0, 2))
    return frame.keep(kSoilBuildFailed);
  Polygon outline;
  for (int k = 0; k <= 10; ++k) outline.push_back(at(rA, sA + (eA - sA) * k / 10));
  for (int k = 10; k >= 0; --k) outline.push_back(at(rB, sB + (eB - sB) * k / 10));
  outline.push_back(outline.front());
  if (soilNetArea(drawing, frame.layer(), newGroup, outline, floor.reach) <= kLeastNetArea) return frame.keep(kSoilNoArea);
  m = cut;
  return frame.keep(recordLinearRoot(drawing, head, copyHead, copy, part, newGroup) ? kSoilBuilt : kSoilBuildFailed);
}

}  // namespace

int buildLinearRoot(Document& drawing, const SoilFloorContext& floor, ElementNo memberElement, SoilSpartInf& part,
                    const SoilMemberIndex* index, const std::string& oldGroup, const std::string& newGroup) {
  return buildLinearRootOf(drawing, floor, memberElement, part, index, oldGroup, newGroup, nullptr);
}

namespace {

int buildLinearRootOf(Document& drawing, const SoilFloorContext& floor, ElementNo memberElement, SoilSpartInf& part,
                      const SoilMemberIndex* index, const std::string& oldGroup, const std::string& newGroup,
                      const LinearMemberRecord* record) {
  if (!isLinearKind(part.kind) || newGroup.empty()) return kSoilBuildFailed;
  const int memberKind = memberKindOf(part.kind);
  const ElementNo copyHead = soilHeadOf(drawing, memberElement);
  auto copy = readSoilUserArea(drawing, copyHead);
  const auto line = record ? std::optional(lineOf(*record, memberKind)) : lineOf(drawing, memberElement, memberKind);
  std::vector<Point> figure;
  Point a1, a2;
  if (!copy || copy->kind != memberKind || !line) return kSoilBuildFailed;
  if (!memberFigure(drawing, memberElement, figure, a1, a2)) {
    // A curved member: its figure is two arcs and two end lines.
    const auto members = drawing.groupElements(groupOf(drawing, memberElement));
    const bool polygon = std::any_of(members.begin(), members.end(), [&](ElementNo no) {
      const Element* e = drawing.element(no);
      return e != nullptr && e->type == ElementType::Polygon;
    });
    const bool curved = std::any_of(members.begin(), members.end(), [&](ElementNo no) {
      const Element* e = drawing.element(no);
      return e != nullptr && e->type == ElementType::Arc;
    });
    if (polygon || !curved) return kSoilBuildFailed;
    // Arcs that make no figure of two arcs and two ends give no outline: the root is not made,
    // which its caller tells (a new excavation drawing goes on with the other members).
    const auto ring = curvedFigure(drawing, members);
    if (!ring) return kSoilBuildFailed;
    SoilMargins& margins = *rootFields(part).margins;
    if (std::any_of(margins.begin(), margins.end(), [](double m) { return m < 0; })) {
      SoilSpartInf defaults;
      if (!linearRootDefault(drawing, floor, part.kind, memberElement, defaults)) return kSoilBuildFailed;
      for (int i = 0; i < 4; ++i)
        if (margins[i] < 0) margins[i] = (*rootFields(defaults).margins)[i];
    }
    return buildCurvedRoot(drawing, floor, *ring, copyHead, *copy, part, *line, index, oldGroup, newGroup);
  }
  // A margin below 0 stands for the default one.
  SoilMargins& margins = *rootFields(part).margins;
  if (std::any_of(margins.begin(), margins.end(), [](double m) { return m < 0; })) {
    SoilSpartInf defaults;
    if (!linearRootDefault(drawing, floor, part.kind, memberElement, defaults)) return kSoilBuildFailed;
    for (int i = 0; i < 4; ++i)
      if (margins[i] < 0) margins[i] = (*rootFields(defaults).margins)[i];
  }
  BuildFrame frame(drawing, floor.layerName);
  if (!frame.ready()) return kSoilBuildFailed;
  frame.removeGroup(oldGroup);
  std::optional<SoilMemberIndex> own;
  if (index == nullptr) index = &own.emplace(drawing, frame.layer());
  LinearOutline outline;
  if (!linearRootOutline(figure, a1, a2, margins, outline)) return frame.keep(kSoilBuildFailed);
  SoilMargins cut = margins;
  cutLinearRoot(outline, neighboursOf(drawing, *index, memberKind, copyHead, *line, a1, a2, newGroup), cut);
  if (outline.hi - outline.lo <= 0) return frame.keep(kSoilNoArea);
  frame.pen(*rootFields(part).colorIndex, 1);
  drawing.setCurrentGroup("");
  const ElementNo head = drawing.addGroupHead(newGroup);
  if (head == 0) return frame.keep(kSoilBuildFailed);
  drawing.setCurrentGroup(newGroup);
  const auto sides = outline.sides();
  for (int k = 0; k < 4; ++k) {
    const ElementNo drawn = drawing.addLine(sides[k][0], sides[k][1]);
    if (drawn == 0) return frame.keep(kSoilBuildFailed);
    // Loop sides 0 and 2 (the member copy's ends pushed out) carry 1 and 2, by which the
    // margin adjustment and the calculation find them.
    if ((k == 0 || k == 2) && !drawing.setUserI2(drawn, 0, static_cast<std::int16_t>(k == 0 ? 1 : 2)))
      return frame.keep(kSoilBuildFailed);
  }
  drawing.setCurrentGroup("");
  if (soilNetArea(drawing, frame.layer(), newGroup, outline.polygon(), floor.reach) <= kLeastNetArea) return frame.keep(kSoilNoArea);
  margins = cut;
  return frame.keep(recordLinearRoot(drawing, head, copyHead, *copy, part, newGroup) ? kSoilBuilt : kSoilBuildFailed);
}

}  // namespace

namespace {

// The grid or auxiliary line of that kind and number on the drawing; 0 when none.
ElementNo blineElement(const Document& drawing, I2 kind, I4 number) {
  for (const char* name : {"通り芯層", "任意通り芯層"}) {
    const auto layer = drawing.layerInfo(std::string(name));
    if (!layer) continue;
    for (const ElementNo no : drawing.layerElements(layer->number))
      if (const auto info = member::GetBlineInf(drawing, no); info && info->LineKind == kind && info->LineNo == number)
        return no;
  }
  return 0;
}

}  // namespace

int putSlabPlow(Document& drawing, const SoilFloorContext& floor, ElementNo slabElement, std::string& groupName) {
  groupName.clear();
  if (floor.stand == nullptr || floor.ids == nullptr) return kSoilBuildFailed;
  member::SpProperty& property = recordScratch();
  I4 slabId = 0;
  const ElementNo figure = member::recordFigure(drawing, slabElement);
  if (readFreshRecord(drawing, property, figure, member::kBaseFloor, slabId) != 0) return kSoilBuildFailed;
  const auto& slab = property.current<member::SpFloorInf>();
  SoilSpartInf part;
  part.kind = kSoilPlow;
  auto& plow = part.plow;
  const auto& row = *soilStandRow(*floor.stand, kSoilBaseFloor);
  plow.colorIndex = 4;
  plow.fillColor = floor.fillColor(kSoilPlow);
  plow.outlineType = slab.SlabType;
  for (const auto& v : slab.Vertex) plow.lines.push_back({v.VtxKind, v.VtxNo});
  plow.slabKind = slab.Sect.KindCode;
  plow.slabSymbol = slab.Sect.Symbol;
  plow.slabId = slabId;
  plow.floorId = -1;  // searched: the slab is the floor here
  plow.depth = numericValue(slab.SL).value_or(0) - floor.stand->soilGlLine;
  plow.thick.concThk = row.concThk;
  plow.thick.grvThk = row.grvThk;
  plow.thick.oSizeThk = row.oSizeThk;
  plow.thick.eSizeThk = row.eSizeThk;
  const std::string name = soilGroupName(kSoilPlow, floor.ids->next(drawing, kSoilPlow));
  const int result = buildSlabPlow(drawing, floor, slabElement, part, "", name);
  if (result == kSoilBuilt) groupName = name;
  return result;
}

int buildSlabPlow(Document& drawing, const SoilFloorContext& floor, ElementNo slabElement, SoilSpartInf& part,
                  const std::string& oldGroup, const std::string& newGroup) {
  // Inside the slab's grid and auxiliary lines, as the skimming command draws one: a slab placed
  // on the plan is outlined by lines and arcs, with no figure of its own to move inward, and the
  // calculation follows the skimming's edges line by line. Only a slab whose lines are not all on
  // the drawing keeps its own figure, moved inward.
  if (part.kind == kSoilPlow && !newGroup.empty() && part.plow.lines.size() >= 2) {
    std::vector<ElementNo> lines;
    for (const auto& l : part.plow.lines) {
      const ElementNo no = blineElement(drawing, l.lineKind, l.lineIndex);
      if (no == 0) break;
      lines.push_back(no);
    }
    if (lines.size() == part.plow.lines.size()) return buildLinePlow(drawing, floor, lines, part, oldGroup, newGroup);
  }
  const Element* fig = drawing.element(member::recordFigure(drawing, slabElement));
  if (part.kind != kSoilPlow || newGroup.empty() || fig == nullptr || fig->type != ElementType::Polygon ||
      fig->points.size() < 3)
    return kSoilBuildFailed;
  Polygon source = fig->points;
  if (!(source.front() == source.back())) source.push_back(source.front());
  const PolygonSet inner = platform::cad::polygonOffset({source}, -0.9);
  BuildFrame frame(drawing, floor.layerName);
  if (!frame.ready() || inner.size() != 1) return frame.keep(kSoilBuildFailed);
  frame.removeGroup(oldGroup);
  frame.pen(part.plow.colorIndex, 0);
  drawing.setCurrentGroup("");
  const ElementNo head = drawing.addGroupHead(newGroup);
  if (head == 0) return frame.keep(kSoilBuildFailed);
  drawing.setCurrentGroup(newGroup);
  Polygon outline = inner.front();
  outline.push_back(outline.front());
  const ElementNo drawn = drawing.addPoly(outline, true);
  drawing.setCurrentGroup("");
  if (drawn == 0) return frame.keep(kSoilBuildFailed);
  if (soilNetArea(drawing, frame.layer(), newGroup, outline, floor.reach) <= kLeastNetArea)
    return frame.keep(kSoilNoArea);
  part.id = soilIdOfName(newGroup);
  if (!writeSoilUserArea(drawing, head, part)) return frame.keep(kSoilBuildFailed);
  return frame.keep(kSoilBuilt);
}

int putLinePlow(Document& drawing, const SoilFloorContext& floor, std::vector<ElementNo> lines, I2 outlineType,
                std::string& groupName) {
  groupName.clear();
  if (lines.size() >= 2 && lines.front() == lines.back()) lines.pop_back();
  if (lines.size() < 2 || floor.stand == nullptr || floor.ids == nullptr) return kSoilBuildFailed;
  SoilSpartInf part;
  part.kind = kSoilPlow;
  auto& plow = part.plow;
  plow.colorIndex = 4;
  plow.fillColor = floor.fillColor(kSoilPlow);
  plow.outlineType = outlineType;
  for (const ElementNo no : lines) {
    const auto info = member::GetBlineInf(drawing, no);
    if (!info) return kSoilBuildFailed;
    plow.lines.push_back({info->LineKind, info->LineNo});
  }
  // A footing slab bounded by the same lines gives the defaults, else such a floor, else the
  // floor standard alone; -1 tells a search that found nothing, 0 one that did not run.
  const auto layer = drawing.layerInfo(floor.layerName);
  const auto slab = layer ? slabBoundedBy(drawing, layer->number, member::kBaseFloor, plow.lines) : std::nullopt;
  const auto over = slab || !layer ? std::nullopt : slabBoundedBy(drawing, layer->number, member::kFloor, plow.lines);
  plow.slabId = slab ? slab->id : -1;
  plow.floorId = slab ? 0 : over ? over->id : -1;
  if (slab) plow.slabKind = slab->record.Sect.KindCode, plow.slabSymbol = slab->record.Sect.Symbol;
  if (over) plow.floorKind = over->record.Sect.KindCode, plow.floorSymbol = over->record.Sect.Symbol;
  const double slabLevel = slab ? numericValue(slab->record.SL).value_or(0) : 0;
  plow.depth = slabLevel + ((over ? floorLevel(over->record) : 0) - floor.stand->soilGlLine);
  const auto& row = *soilStandRow(*floor.stand, slab ? kSoilBaseFloor : kSoilFloor);
  plow.thick.concThk = row.concThk;
  plow.thick.grvThk = row.grvThk;
  plow.thick.oSizeThk = row.oSizeThk;
  plow.thick.eSizeThk = row.eSizeThk;
  // A skimming already holding the middle of the area takes no second one.
  if (const auto centre = platform::cad::geom::gravPointOfElements(drawing, lines))
    if (layer)
      for (const ElementNo head : drawing.groupHeads(std::to_string(kSoilPlow) + "#")) {
        const Element* e = drawing.element(head);
        if (e == nullptr || e->layer != layer->number || soilKindOfName(e->heads) != kSoilPlow) continue;
        const Polygon outline = soilPartOutline(drawing, e->heads);
        if (outline.size() >= 3 && platform::cad::geom::pointInPoly(*centre, outline)) return kSoilExists;
      }
  const std::string name = soilGroupName(kSoilPlow, floor.ids->next(drawing, kSoilPlow));
  const int result = buildLinePlow(drawing, floor, lines, part, "", name);
  if (result == kSoilBuilt) groupName = name;
  return result;
}

int buildLinePlow(Document& drawing, const SoilFloorContext& floor, const std::vector<ElementNo>& lines,
                  SoilSpartInf& part, const std::string& oldGroup, const std::string& newGroup) {
  if (part.kind != kSoilPlow || newGroup.empty() || lines.size() < 2) return kSoilBuildFailed;
  BuildFrame frame(drawing, floor.layerName);
  if (!frame.ready()) return frame.keep(kSoilBuildFailed);
  frame.removeGroup(oldGroup);
  frame.pen(part.plow.colorIndex, 0);
  drawing.setCurrentGroup("");
  const ElementNo head = drawing.addGroupHead(newGroup);
  if (head == 0) return frame.keep(kSoilBuildFailed);
  // The area on the left of the first line, as the slabs placed by lines take it; lines given
  // the other way round (a cell walked clockwise) close it the other way.
  std::vector<ElementNo> reversed(lines.rbegin(), lines.rend());
  bool drawnAny = false, area = false;
  for (const std::vector<ElementNo>* order : std::array<const std::vector<ElementNo>*, 2>{&lines, &reversed}) {
    drawing.setCurrentGroup(newGroup);
    auto drawn = platform::cad::geom::makeLoopOutline(drawing, *order, -0.9);
    if (drawn.empty() && order->size() == 2)
      drawn = platform::cad::geom::makeLoopOutline(drawing, std::vector<ElementNo>{(*order)[1], (*order)[0]}, -0.9);
    drawing.setCurrentGroup("");
    if (drawn.empty()) continue;
    drawnAny = true;
    const Polygon outline = soilPartOutline(drawing, newGroup);
    if (outline.size() >= 3 && soilNetArea(drawing, frame.layer(), newGroup, outline, floor.reach) > kLeastNetArea) {
      area = true;
      break;
    }
    drawing.remove(drawn);
  }
  if (!drawnAny) return frame.keep(kSoilBuildFailed);
  if (!area) return frame.keep(kSoilNoArea);
  part.id = soilIdOfName(newGroup);
  if (!writeSoilUserArea(drawing, head, part)) return frame.keep(kSoilBuildFailed);
  return frame.keep(kSoilBuilt);
}

int buildAllRoot(Document& drawing, const SoilFloorContext& floor, const std::vector<Point>& points,
                 const SoilSpartInf& part, const std::string& oldGroup, const std::string& newGroup) {
  // A retaining line is open and may be one point, drawn as that point twice; an overall
  // excavation needs an area.
  const bool retain = part.allRoot.retainLine == 1;
  if (part.kind != kSoilAllRoot || newGroup.empty() || points.size() < (retain ? 1u : 3u)) return kSoilBuildFailed;
  BuildFrame frame(drawing, floor.layerName);
  if (!frame.ready()) return frame.keep(kSoilBuildFailed);
  frame.removeGroup(oldGroup);
  frame.pen(part.allRoot.retainLine == 1 ? 8 : part.allRoot.colorIndex, 2);
  drawing.setCurrentGroup("");
  const ElementNo head = drawing.addGroupHead(newGroup);
  if (head == 0) return frame.keep(kSoilBuildFailed);
  drawing.setCurrentGroup(newGroup);
  std::vector<Point> drawnPoints = points;
  if (drawnPoints.size() == 1) drawnPoints.push_back(drawnPoints.front());
  const ElementNo drawn = drawing.addPoly(std::move(drawnPoints), false);
  drawing.setCurrentGroup("");
  SoilSpartInf record = part;
  record.id = soilIdOfName(newGroup);
  if (drawn == 0 || !writeSoilUserArea(drawing, head, record)) return frame.keep(kSoilBuildFailed);
  return frame.keep(kSoilBuilt);
}

double soilBeamDepth(const start::StartData& data, int floor, const member::SpBeamInf& beam) {
  int index = -1;
  const auto list = member::spSectionList(member::kBeam);
  if (!list || !member::SpListSearch(data, member::kBeam, floor, beam.Sect.KindCode, beam.Sect.Symbol, index) ||
      index < 0)
    return 0;
  const auto& entries = data.sections[static_cast<std::size_t>(*list)];
  if (static_cast<std::size_t>(index) >= entries.size()) return 0;
  const auto& sizes = entries[static_cast<std::size_t>(index)].sizes;
  return sizes.size() > 1 ? sizes[1] : 0;
}

bool soilMemberAxis(const Document& drawing, ElementNo element, Point& a1, Point& a2) {
  std::vector<Point> figure;
  return memberFigure(drawing, element, figure, a1, a2);
}

std::array<double, 2> linearRootSizes(int kind, double sectionWidth, const SoilMargins& margins, Point p1, Point p2,
                                      const Element* arc) {
  double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
  if (arc != nullptr && !arc->points.empty()) {
    const Point c = arc->points[0];
    const auto on = [&](double degrees) {
      const double r = degrees * 3.14159265 / 180;
      return Point{c.x + arc->radius * std::cos(r), c.y + arc->radius * std::sin(r)};
    };
    const double own = platform::cad::geom::arcLength(c, on(arc->startAngle), on(arc->endAngle));
    const double forward = platform::cad::geom::arcLength(c, p1, p2), backward = platform::cad::geom::arcLength(c, p2, p1);
    length = std::abs(backward - own) < std::abs(forward - own) ? backward : forward;
  }
  return {sectionWidth + margins[0] + margins[1],
          platform::cad::geom::roundOff(length + margins[2] + margins[3], kind == kSoilAreaFootRoot ? 2 : 0)};
}

bool linearRootArea(const Document& drawing, const start::StartData& data, int floor, const SoilSpartInf& root,
                    std::array<double, 2>& sizes, const std::map<I4, Point>* crossings) {
  sizes = {0, 0};
  if (!isLinearKind(root.kind) || root.memberKind != memberKindOf(root.kind)) return false;
  const ElementNo copy = root.memberId > 0 ? searchSoilElmNo(drawing, root.memberId, root.memberKind) : 0;
  if (copy == 0) return false;
  member::SpProperty& property = recordScratch();
  I4 id = 0;
  if (readFreshRecord(drawing, property, member::recordFigure(drawing, copy), root.memberKind, id) != 0) return false;
  const bool beam = root.memberKind == member::kBeam;
  const member::SpLineInf& line =
      beam ? property.current<member::SpBeamInf>().Line : property.current<member::SpAreaFoundationInf>().Line;
  const member::SpSectionRef& sect =
      beam ? property.current<member::SpBeamInf>().Sect : property.current<member::SpAreaFoundationInf>().Sect;
  int index = -1;
  const auto list = member::spSectionList(root.memberKind);
  if (!list || !member::SpListSearch(data, root.memberKind, floor, sect.KindCode, sect.Symbol, index) || index < 0 ||
      static_cast<std::size_t>(index) >= data.sections[static_cast<std::size_t>(*list)].size())
    return false;
  const auto& entry = data.sections[static_cast<std::size_t>(*list)][static_cast<std::size_t>(index)];
  Point p1, p2;
  if (crossings) {
    std::array<Point, 2> ends{};
    for (std::size_t k = 0; k < 2; ++k) {
      const auto at = crossings->find(line.PointNo[k]);
      if (at == crossings->end()) return false;
      ends[k] = {at->second.x + line.EndX[k], at->second.y + line.EndY[k]};
    }
    if (!member::GetSpCenterLine(drawing, copy, ends, p1, p2)) return false;
  } else if (!member::GetSpCenterLine(drawing, copy, line, p1, p2)) {
    return false;
  }
  const Element* arc = nullptr;
  if (line.LineKind == member::kAuxArc) {
    for (const ElementNo no : drawing.groupElements(groupOf(drawing, copy)))
      if (const Element* e = drawing.element(no); e != nullptr && e->type == ElementType::Arc) {
        arc = e;
        break;
      }
    if (arc == nullptr) return false;
  }
  const SoilMargins& margins = beam ? root.beam.margins : root.areaFoot.margins;
  sizes = linearRootSizes(root.kind, entry.sizes.empty() ? 0 : entry.sizes[0], margins, p1, p2, arc);
  return true;
}

bool soilLinearRootSize(const Document& drawing, const std::string& group, double& width, double& length) {
  width = length = 0;
  const Polygon outline = soilPartOutline(drawing, group);
  if (outline.size() != 5) return false;
  const double a = std::hypot(outline[1].x - outline[0].x, outline[1].y - outline[0].y);
  const double b = std::hypot(outline[2].x - outline[1].x, outline[2].y - outline[1].y);
  width = std::min(a, b);
  length = std::max(a, b);
  return true;
}

int makeSoilSpart(Document& drawing, const SoilFloorContext& floor, SoilEdit& edit) {
  auto& part = edit.part;
  switch (part.kind) {
    case kSoilFootRoot:
      return buildFootRoot(drawing, floor, edit.memberElement, part.foot, edit.oldGroup, edit.newGroup);
    case kSoilAreaFootRoot:
    case kSoilGirderRoot:
    case kSoilSmallBeamRoot:
      return buildLinearRoot(drawing, floor, edit.memberElement, part, nullptr, edit.oldGroup, edit.newGroup);
    case kSoilPlow: {
      const ElementNo slab = part.plow.slabId > 0 ? searchSoilElmNo(drawing, part.plow.slabId, kSoilBaseFloor) : 0;
      if (slab != 0) return buildSlabPlow(drawing, floor, slab, part, edit.oldGroup, edit.newGroup);
      // A skimming placed by lines is bounded by them again.
      std::vector<ElementNo> lines;
      for (const auto& l : part.plow.lines) {
        const ElementNo no = blineElement(drawing, l.lineKind, l.lineIndex);
        if (no == 0) return kSoilBuildFailed;
        lines.push_back(no);
      }
      return lines.empty() ? kSoilBuildFailed : buildLinePlow(drawing, floor, lines, part, edit.oldGroup, edit.newGroup);
    }
    // A footing slab or floor copy takes the edited slab values into its figures; its outline
    // is the plan's and stays.
    case kSoilBaseFloor:
    case kSoilFloor:
      if (edit.memberElement == 0) return kSoilBuilt;
      return writeSoilSlab(drawing, edit.memberElement, part) ? kSoilBuilt : kSoilBuildFailed;
    case kSoilAllRoot:
    case kSoilRetainingLine: {
      std::vector<Point> points;
      for (const ElementNo no : drawing.groupElements(edit.oldGroup))
        if (const Element* e = drawing.element(no); e != nullptr && e->type == ElementType::Polygon) {
          points = e->points;
          break;
        }
      // The builder's own result: a rebuild that failed (and was rolled back) is told as one.
      return buildAllRoot(drawing, floor, points, part, edit.oldGroup, edit.newGroup);
    }
    default: return kSoilBuilt;
  }
}

int makeFloorPart(Document& drawing, const SoilFloorContext& floor, ElementNo floorElement) {
  if (floor.stand == nullptr || floorElement == 0) return kSoilBuildFailed;
  member::SpProperty& property = recordScratch();
  I4 id = 0;
  const ElementNo figure = member::recordFigure(drawing, floorElement);
  if (readFreshRecord(drawing, property, figure, member::kFloor, id) != 0) return kSoilBuildFailed;
  auto& slab = property.current<member::SpFloorInf>();
  slab.GL = floorLevel(slab) - floor.stand->soilGlLine;
  SoilSpartInf part;
  part.kind = kSoilFloor;
  part.id = id;
  drawing.beginBatch();
  const bool ok = member::WriteSpUserArea(drawing, property, figure, member::kFloor, id) &&
                  writeSoilUserArea(drawing, soilHeadOf(drawing, floorElement), part);
  drawing.endBatch(ok);
  return ok ? kSoilBuilt : kSoilBuildFailed;
}

bool writeSlabGroundwork(Document& soil, const SoilFloorContext& floor, int layer) {
  if (floor.stand == nullptr) return false;
  for (const int kind : {kSoilBaseFloor, kSoilFloor}) {
    const auto& row = *soilStandRow(*floor.stand, kind);
    for (const ElementNo head : soil.groupHeads(std::to_string(kind) + "#")) {
      const Element* e = soil.element(head);
      if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != kind) continue;
      SoilSpartInf part;
      part.kind = static_cast<I2>(kind);
      part.id = soilIdOfName(e->heads);
      // A copy without its slab record is no footing slab or floor to the earthwork.
      if (!readSoilSlab(soil, head, part)) continue;
      auto& slab = *part.slab;
      if (kind == kSoilBaseFloor) slab.BGL = floorLevel(slab) - floor.stand->soilGlLine;
      slab.Soil.ConThick = row.concThk;
      slab.Soil.GrvThick = row.grvThk;
      slab.Soil.Over = row.oSizeThk;
      slab.Soil.PalingDia = row.palDiaThk;
      slab.Soil.PalNum = row.palNumThk;
      if (!writeSoilSlab(soil, head, part)) return false;
    }
  }
  return true;
}

namespace {

// A footing slab's outline figures: the lines, arcs and polylines of its group.
std::vector<ElementNo> slabFiguresOf(const Document& soil, ElementNo head) {
  std::vector<ElementNo> out;
  const Element* h = soil.element(head);
  if (h == nullptr) return out;
  for (const ElementNo no : soil.groupElements(h->heads))
    if (const Element* e = soil.element(no);
        e != nullptr && (e->type == ElementType::Line || e->type == ElementType::Arc || e->type == ElementType::Polygon))
      out.push_back(no);
  return out;
}

// A footing slab lies on a beam between the grid points a and b when, on the line between them
// kept 100 short of each (a slab that only touches a grid point is the neighbour's), one of its
// sides comes within 0.5 of the line, along it or across it, or the slab holds the line.
bool slabOnBeamLine(const Document& soil, const std::vector<ElementNo>& figures, Point a, Point b) {
  namespace geom = platform::cad::geom;
  constexpr double kShort = 100, kNear = 0.5;
  const double angle = geom::getVectAngle(a, b);
  const Point s1 = geom::angPos(a, angle, kShort), s2 = geom::angPos(b, angle + 180, kShort);
  Element line;
  line.type = ElementType::Line;
  line.points = {s1, s2};
  for (const ElementNo no : figures) {
    const Element* e = soil.element(no);
    if (e == nullptr) continue;
    if (!geom::intersectElements(line, *e).drawn.empty()) return true;
    for (const Point p : {s1, s2})
      if (const auto on = geom::nearestOnElement(*e, p); on && on->where == 0 && geom::dist(on->point, p) <= kNear)
        return true;
    std::vector<Point> ends = e->points;
    if (e->type == ElementType::Arc) {
      ends.clear();
      if (const auto arcEnds = geom::elementEndPoints(*e)) ends = {arcEnds->first, arcEnds->second};
    }
    for (const Point& p : ends)
      if (geom::segmentDistance(s1, s2, p) <= kNear) return true;
  }
  return !figures.empty() && soil.pointInElements(figures, s1, 0) && soil.pointInElements(figures, s2, 0);
}

}  // namespace

NewSoilResult makeNewSoilFloor(const Document& plan, Document& soil, const SoilFloorContext& given,
                               const std::string& floorName, const std::function<void(int)>& progress) {
  NewSoilResult out;
  const auto step = [&progress](int percent) {
    if (progress) progress(percent);
  };
  soil.beginBatch();
  const RemakeResult remade = remakeSoilFloor(plan, soil, given, floorName);
  const auto layer = soil.layerInfo(given.layerName);
  // The floor copied again, its fresh footing-slab and floor copies starting from the standards'
  // groundwork: without it there is no floor to make parts on, and the drawing is as it was.
  if (remade.result != 0 || !layer || !writeSlabGroundwork(soil, given, layer->number)) {
    soil.endBatch(false);
    return NewSoilResult{-1, 0, 0, 0};
  }
  out.remade = true;
  step(10);
  out.roots = remade.roots;
  out.failed = remade.failed;
  // Each part lands whole or not at all; one that cannot be made is counted and the others are
  // made all the same.
  const auto failed = [&out] { ++out.failed; };
  SoilFloorContext floor = given;
  if (floor.reach <= 0) floor.reach = soilFloorReach(soil, layer->number);
  step(20);
  const SoilMemberIndex index(soil, layer->number);
  struct Again {
    ElementNo member;
    SoilSpartInf part;
    std::string group;
  };
  std::vector<Again> again;
  auto heads = [&](int kind) {
    std::vector<ElementNo> found;
    for (const ElementNo head : soil.groupHeads(std::to_string(kind) + "#")) {
      const Element* e = soil.element(head);
      if (e != nullptr && e->layer == layer->number && soilKindOfName(e->heads) == kind) found.push_back(head);
    }
    return found;
  };
  // The footing slabs' figures, for the FB beams that lie on one.
  std::vector<std::vector<ElementNo>> slabFigures;
  for (const ElementNo head : heads(kSoilBaseFloor)) slabFigures.push_back(slabFiguresOf(soil, head));

  // Each member's record is read once for its root (its defaults, its line, the check below);
  // a beam's by the loop that sorts the beams by their code. False when the root could not be
  // made (one refused, or keeping no area of its own, is no failure).
  member::SpProperty memberRecord;
  auto linear = [&](int kind, ElementNo head, std::optional<LinearMemberRecord> record = std::nullopt) {
    const int memberKind = memberKindOf(kind);
    if (!record) record = readLinearMember(soil, memberRecord, head, memberKind);
    std::string group;
    const int r = putLinearRootOf(soil, floor, kind, head, &index, group, record ? &*record : nullptr);
    if (r == kSoilBuildFailed) return false;
    if (r != kSoilBuilt) return true;
    ++out.roots;
    // A root that meets members of its own family is drawn again once all roots exist.
    const auto part = getSoilSpartInf(soil, 0, soilIdOfName(group), kind);
    bool family = false;
    const auto line = !part   ? std::nullopt
                      : record ? std::optional(lineOf(*record, memberKind))
                               : lineOf(soil, head, memberKind);
    if (line)
      for (const I4 point : line->PointNo) {
        const auto& members = index.at(point);
        const bool footing = std::any_of(members.begin(), members.end(),
                                         [](const auto& m) { return m.kind == member::kFoundation; });
        for (const auto& m : members)
          family = family || (m.head != head && m.kind == memberKind && !(memberKind == member::kBeam && footing));
      }
    if (family) again.push_back({head, *part, group});
    return true;
  };
  step(30);
  for (const ElementNo head : heads(member::kAreaFoundation))
    if (!linear(kSoilAreaFootRoot, head)) failed();
  // The FG girders first, then the FB beams.
  step(40);
  std::vector<ElementNo> smallBeams;
  for (const ElementNo head : heads(member::kBeam)) {
    const auto record = readLinearMember(soil, memberRecord, head, member::kBeam);
    if (!record) {
      failed();
      continue;
    }
    const std::string code = platform::text::asciiUpper(memberRecord.current<member::SpBeamInf>().Sect.KindCode);
    if (code == "FG" && !linear(kSoilGirderRoot, head, record)) failed();
    if (code == "FB") smallBeams.push_back(head);
  }
  step(50);
  for (const ElementNo head : smallBeams) {
    const auto record = readLinearMember(soil, memberRecord, head, member::kBeam);
    std::vector<Point> figure;
    Point a1, a2;
    if (!record || !memberFigure(soil, head, figure, a1, a2)) {
      failed();
      continue;
    }
    // The beam's line runs between its grid points; a point not on the drawing leaves its axis.
    const auto& ends = record->property->current<member::SpBeamInf>().Line.PointNo;
    const Point p1 = index.crossing(ends[0]).value_or(a1), p2 = index.crossing(ends[1]).value_or(a2);
    const bool onSlab = std::any_of(slabFigures.begin(), slabFigures.end(), [&](const std::vector<ElementNo>& fig) {
      return slabOnBeamLine(soil, fig, p1, p2);
    });
    if (!onSlab && !linear(kSoilSmallBeamRoot, head, record)) failed();
  }
  step(60);
  for (const ElementNo head : heads(kSoilBaseFloor)) {
    std::string group;
    const int r = putSlabPlow(soil, floor, head, group);
    if (r == kSoilBuildFailed) failed();
    if (r == kSoilBuilt) ++out.plows;
  }
  step(70);
  for (const ElementNo head : heads(kSoilFloor)) {
    if (makeFloorPart(soil, floor, head) == kSoilBuilt) ++out.floors;
    else failed();
  }
  // Now that every root exists, the ones that meet their own family are cut against all; one that
  // cannot be drawn again keeps its first drawing.
  for (auto& a : again)
    if (buildLinearRoot(soil, floor, a.member, a.part, &index, a.group, a.group) == kSoilBuildFailed) failed();
  soil.endBatch(true);
  if (out.failed > 0) out.result = -1;
  else step(80);
  return out;
}

}  // namespace planeditor::model::earthwork
