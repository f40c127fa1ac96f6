#include "planeditor/model/earthwork/soil_floor.h"

#include <algorithm>
#include <set>

namespace planeditor::model::earthwork {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

constexpr std::int16_t kStructureColor = 6;
constexpr const char* kGridLayers[] = {"通り芯層", "任意通り芯層", "通り芯交点層"};

bool copiedType(ElementType t) {
  switch (t) {
    case ElementType::Point:
    case ElementType::Line:
    case ElementType::Circle:
    case ElementType::Arc:
    case ElementType::Polygon:
    case ElementType::Dimension:
    case ElementType::Text:
    case ElementType::Fill: return true;
    default: return false;
  }
}

// A plan element as its copy on the earthwork layer: the structure drawing's colour; mark lines
// and arcs hidden in line type 3.
Element copyOf(const Element& e, int to, bool mark) {
  Element copy = e;
  copy.layer = to;
  copy.attr.lineColor = copy.attr.textColor = copy.attr.textFrameColor = kStructureColor;
  if (mark && (e.type == ElementType::Line || e.type == ElementType::Arc)) {
    copy.attr.lineType = 3;
    copy.visible = false;
  }
  return copy;
}

// Copies the plan layers' elements onto the target layer in the plan's order (so a member's
// record figure stays the first of its group), with the heads of their groups (so the copies are
// groups of their own on the earthwork drawing, records included).
bool copyLayers(const Document& plan, Document& soil, std::vector<int> from, int to) {
  std::vector<ElementNo> sources;
  std::set<int> markLayers;
  for (const int layer : from) {
    const auto source = plan.layerInfo(layer);
    if (!source || !soil.layerInfo(to)) return false;
    if (source->name.find("_mark層") != std::string::npos) markLayers.insert(layer);
    const auto on = plan.layerElements(layer);
    sources.insert(sources.end(), on.begin(), on.end());
  }
  std::sort(sources.begin(), sources.end());
  soil.remove(soil.layerElements(to));
  std::set<std::string> groups;
  for (const ElementNo no : sources) {
    const Element* e = plan.element(no);
    if (e == nullptr || !copiedType(e->type)) continue;
    if (e->type == ElementType::Polygon && e->group.empty()) continue;
    Element copy = copyOf(*e, to, markLayers.count(e->layer) != 0);
    if (copy.group.size() > 1 && groups.insert(copy.group).second && soil.groupElement(copy.group) == 0) {
      const ElementNo planHead = plan.groupElement(copy.group);
      if (planHead != 0) {
        Element head = *plan.element(planHead);
        head.layer = to;
        if (soil.addElement(std::move(head)) == 0) return false;
      }
    }
    if (soil.addElement(std::move(copy)) == 0) return false;
  }
  return true;
}

bool isCopiedMemberKind(int kind) {
  return kind == member::kFoundation || kind == member::kAreaFoundation || kind == member::kPillar ||
         kind == member::kSBPillar || kind == member::kBeam;
}

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool copyFloorToSoil(const Document& plan, Document& soil, const std::string& floorName,
                     const std::string& soilLayerName) {
  for (const char* name : kGridLayers) {
    const auto layer = soil.layerInfo(std::string(name));
    if (!layer || !copyLayers(plan, soil, {layer->number}, layer->number)) return false;
  }
  const auto mark = plan.layerInfo(floorName + "_mark層");
  const auto target = soil.layerInfo(soilLayerName);
  if (!mark || !target) return false;
  return copyLayers(plan, soil, {mark->number, mark->number + 1}, target->number);
}

double soilFloorReach(const Document& soil, int layer) {
  // Beyond the members' own extent a root reaches by its margins at most this far (mm).
  constexpr double kRootReachPad = 20000;
  double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
  for (const ElementNo no : soil.layerElements(layer))
    for (const platform::cad::Point& p : soil.element(no)->points)
      x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
  return x2 >= x1 ? (x2 - x1) + (y2 - y1) + 2 * kRootReachPad : 0;
}

RemakeResult remakeSoilFloor(const Document& plan, Document& soil, const SoilFloorContext& given,
                             const std::string& floorName) {
  RemakeResult out;
  soil.beginBatch();
  if (!copyFloorToSoil(plan, soil, floorName, given.layerName)) {
    soil.endBatch(false);
    out.result = -1;
    return out;
  }
  const int layer = soil.layerInfo(given.layerName)->number;
  // The footing roots' search for a root holding them bounded by the floor just copied, as
  // every later part's is: past it there is nothing to find.
  SoilFloorContext floor = given;
  if (floor.reach <= 0) floor.reach = soilFloorReach(soil, layer);
  for (const ElementNo head : soil.groupHeads("1#")) {
    const Element* e = soil.element(head);
    if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != member::kFoundation) continue;
    std::string name;
    // A root that cannot be made takes back what it drew; the others are made all the same.
    const int r = putFootRoot(soil, floor, head, name);
    if (r == kSoilBuildFailed) ++out.failed;
    if (r == kSoilBuilt) ++out.roots;
  }
  soil.endBatch(true);
  return out;
}

int refreshMemberCopies(const Document& plan, Document& soil, int layer) {
  struct Copy {
    ElementNo head;
    std::string planGroup;
  };
  std::vector<Copy> copies;
  for (const ElementNo no : soil.layerElements(layer)) {
    const Element* head = soil.element(no);
    if (head == nullptr || head->type != ElementType::Group || !isCopiedMemberKind(soilKindOfName(head->heads))) continue;
    const std::string prefix = std::to_string(soilKindOfName(head->heads)) + "#" + std::to_string(soilIdOfName(head->heads)) + "#";
    const auto planHeads = plan.groupHeads(prefix);
    // A member gone from the plan keeps its copy until the floor is made again.
    if (planHeads.empty()) continue;
    copies.push_back({no, plan.element(planHeads.front())->heads});
  }
  soil.beginBatch();
  bool ok = true;
  int refreshed = 0;
  for (const Copy& c : copies) {
    // The head keeps its own record: the link to the part made from the member and the stacking.
    Element head = *soil.element(c.head);
    // The member's own figures go; the heads of groups inside it (a beam's sleeves) stay with it.
    std::vector<ElementNo> old{c.head}, inner;
    for (const ElementNo no : soil.groupElements(head.heads))
      (soil.element(no)->type == ElementType::Group ? inner : old).push_back(no);
    std::vector<ElementNo> sources;
    for (const ElementNo no : plan.groupElements(c.planGroup)) {
      const Element* e = plan.element(no);
      if (e == nullptr || e->type == ElementType::Group || !copiedType(e->type)) continue;
      const auto on = plan.layerInfo(e->layer);
      if (on && (endsWith(on->name, "_mark層") || endsWith(on->name, "_element層"))) sources.push_back(no);
    }
    std::sort(sources.begin(), sources.end());
    soil.remove(old);
    head.heads = c.planGroup;
    head.no = 0;
    if (soil.addElement(std::move(head)) == 0) ok = false;
    for (const ElementNo no : inner) soil.setGroup(no, c.planGroup);
    for (const ElementNo no : sources) {
      const Element* e = plan.element(no);
      if (!ok) break;
      if (soil.addElement(copyOf(*e, layer, endsWith(plan.layerInfo(e->layer)->name, "_mark層"))) == 0) ok = false;
    }
    if (!ok) break;
    ++refreshed;
  }
  soil.endBatch(ok);
  return ok ? refreshed : -1;
}

}  // namespace planeditor::model::earthwork
