/*
 * Lays out the numbered layers of a plan drawing, then shows, masks and searches them storey by
 * storey. The order made by makePlanLayers carries meaning: the storey pairs lie between the
 * separator and the fill layer, and each mark layer is directly followed by its element layer.
 * showFloorLayers and maskLayers look up the bounding layers by name and walk the numbers between
 * them, so names and order have to change together. FloorElementLock remembers which elements it
 * made visible until hide is called.
 */
#include "planeditor/model/plan_layers.h"

#include "platform/text/width.h"

namespace planeditor::model {

using platform::cad::Document;
using platform::cad::MaskKind;

namespace {

bool containsNoCase(const std::string& text, const std::string& part) {
  return platform::text::asciiUpper(text).find(platform::text::asciiUpper(part)) != std::string::npos;
}

// Gives -1 for a name the drawing does not have; callers test for a negative number before using
// it.
int layerNumber(const Document& plan, const std::string& name) {
  const auto info = plan.layerInfo(name);
  return info ? info->number : -1;
}

}  // namespace

std::string markLayerName(const std::string& levelName) { return levelName + "_mark層"; }
std::string elementLayerName(const std::string& levelName) { return levelName + "_element層"; }

// The list has 1 + 9 + 80 + 5 + 2 = 97 names. Its order fixes the layer numbers, so inserting a
// name shifts the layers of the storeys after it.
std::vector<std::string> storeyLevelNames() {
  std::vector<std::string> names{"F"};
  for (int i = 9; i >= 1; --i) names.push_back("B" + std::to_string(i));
  for (int i = 1; i <= 80; ++i) names.push_back(std::to_string(i));
  for (int i = 1; i <= 5; ++i) names.push_back("P" + std::to_string(i));
  names.push_back("R");
  names.push_back("PR");
  return names;
}

void makePlanLayers(Document& plan) {
  int n = 0;
  auto add = [&](const std::string& name, bool visible, bool usable) { plan.setLayerInfo(n++, name, false, visible, usable); };
  add(kGridLayer, true, true);
  add(kAuxLayer, true, true);
  add(kCrossLayer, true, true);
  add(kSeparatorLayer, false, false);
  // Four layers come before, so "F" gets 4 and 5, "B9" 6 and 7, and the last pair ends at 197. The
  // fill layer is then 198 and the reference layer 199.
  for (const std::string& level : storeyLevelNames()) {
    add(markLayerName(level), false, true);
    add(elementLayerName(level), false, true);
  }
  add(kFillLayer, true, true);
  add(kReferenceLayer, true, true);
  add(kIdLayer, true, true);
}

FloorShown showFloorLayers(Document& plan, const std::vector<Storey>& storeys, int current,
                           const std::string& planName) {
  FloorShown out{false, planName};
  const int separator = layerNumber(plan, kSeparatorLayer);
  const int reference = layerNumber(plan, kReferenceLayer);
  // Without both bounds the range to hide is unknown, so nothing is changed and the plan name is
  // returned.
  if (separator < 0 || reference < 0) return out;
  // Only the usable switch is forced on; the grid layer keeps its own current and visible state.
  if (const auto grid = plan.layerInfo(kGridLayer))
    plan.setLayerInfo(grid->number, grid->name, grid->current, grid->visible, true);
  // The range ends before the reference layer, so the fill layer is hidden along with the storey
  // layers. This runs before the storey is checked: an index outside the table leaves them all
  // hidden.
  for (int n = separator + 1; n < reference; ++n)
    if (const auto info = plan.layerInfo(n)) plan.setLayerInfo(n, info->name, false, false, true);
  if (current < 0 || current >= static_cast<int>(storeys.size())) return out;
  const Storey& s = storeys[current];
  const auto mark = plan.layerInfo(s.markLayer);
  const auto element = plan.layerInfo(s.markLayer + 1);
  if (!mark || !element) return out;
  auto same = [](const std::string& a, const std::string& b) {
    return platform::text::asciiUpper(a) == platform::text::asciiUpper(b);
  };
  // The layers were fetched by number, so their names are compared with the storey's before
  // anything is shown. Otherwise a table that disagrees with the drawing would show another
  // storey's members.
  if (!same(mark->name, markLayerName(s.levelName)) || !same(element->name, elementLayerName(s.levelName))) return out;
  plan.setLayerInfo(mark->number, mark->name, true, true, true);
  plan.setLayerInfo(element->number, element->name, false, true, true);
  out.shown = true;
  out.floorText = s.verticalName + "階/" + s.levelName + "G";
  return out;
}

std::vector<int> maskLayers(const Document& plan, const std::vector<Storey>& storeys, int current,
                            const LayerChoice& choice) {
  std::vector<int> layers;
  auto add = [&](const std::string& name) {
    if (const int n = layerNumber(plan, name); n >= 0) layers.push_back(n);
  };
  if (choice.grid) add(kGridLayer);
  if (choice.aux) add(kAuxLayer);
  if (choice.crossing) add(kCrossLayer);
  if (choice.reference) add(kReferenceLayer);
  if (choice.allStoreys) {
    const int lower = layerNumber(plan, kSeparatorLayer);
    const int upper = layerNumber(plan, kFillLayer);
    if (lower < 0 || upper < 0) return layers;
    // The walk starts on the separator itself, which is passed over because its name contains
    // neither "_mark" nor "_element".
    for (int n = lower; n < upper; ++n) {
      const auto info = plan.layerInfo(n);
      if (!info) continue;
      if (containsNoCase(info->name, "_mark")) {
        if (choice.mark) layers.push_back(n);
      } else if (containsNoCase(info->name, "_element")) {
        if (choice.element) layers.push_back(n);
      }
    }
  } else if (current >= 0 && current < static_cast<int>(storeys.size())) {
    if (choice.mark) add(markLayerName(storeys[current].levelName));
    if (choice.element) add(elementLayerName(storeys[current].levelName));
  }
  return layers;
}

void FloorElementLock::reveal(Document& plan, const std::vector<Storey>& storeys, int current, bool allStoreys) {
  // This has to come before the list is cleared, or the elements of an earlier reveal would stay
  // visible with no record of them.
  hide(plan);
  revealed_.clear();
  plan.clearElementMask();
  // The braces fill LayerChoice in declaration order: the sixth value is mark and the seventh
  // element. This first mask takes mark layers only, the second one below takes both.
  plan.setElementMask(MaskKind::Layers, maskLayers(plan, storeys, current, {allStoreys, false, false, false, false, true, false}));
  plan.setElementMask(MaskKind::Types, {2, 4, 3});
  // Only elements that were hidden and really changed are recorded, so hide leaves alone those
  // that were visible before.
  for (platform::cad::ElementNo no : plan.maskedElements())
    if (!plan.element(no)->visible && plan.setVisible(no, true)) revealed_.push_back(no);
  plan.clearElementMask();
  plan.setElementMask(MaskKind::Layers, maskLayers(plan, storeys, current, {allStoreys, false, false, false, false, true, true}));
}

void FloorElementLock::hide(Document& plan) {
  // Only the visibility is put back; the mask set by reveal stays in force.
  for (platform::cad::ElementNo no : revealed_) plan.setVisible(no, false);
  revealed_.clear();
}

}  // namespace planeditor::model

#include "platform/cad/geom.h"

namespace planeditor::model {

std::vector<GridNameLabel> gridNameLabels(const Document& plan, const platform::cad::Rect& view,
                                          const std::function<std::string(platform::cad::ElementNo)>& nameOf) {
  std::vector<GridNameLabel> out;
  const int grid = layerNumber(plan, kGridLayer);
  if (grid < 0 || !nameOf) return out;
  // The view as a closed ring, its first corner repeated at the end.
  const std::vector<platform::cad::Point> window{
      {view.x1, view.y1}, {view.x1, view.y2}, {view.x2, view.y2}, {view.x2, view.y1}, {view.x1, view.y1}};
  for (const platform::cad::ElementNo no : plan.layerElements(grid)) {
    const auto* e = plan.element(no);
    if (!e || e->type != platform::cad::ElementType::Line || e->points.size() < 2) continue;
    const auto s = e->points[0], t = e->points[1];
    if (platform::cad::geom::pointInPoly(s, window) || platform::cad::geom::pointInPoly(t, window)) continue;
    if (!((view.x1 < s.x && s.x < view.x2) || (view.y1 < s.y && s.y < view.y2))) continue;
    const std::string name = nameOf(no);
    if (name.empty()) continue;
    GridNameLabel label{name, t, 0};
    // Only the coordinate beyond the edge is moved. With a view from 0 to 100 both ways, an end at
    // (120, 130) goes to (100, 100), and the top edge, tested last, leaves alignment 6. Ends
    // beyond the left or bottom edge are not moved.
    if (t.x > view.x2) label.at.x = view.x2, label.alignment = 8;
    if (t.y > view.y2) label.at.y = view.y2, label.alignment = 6;
    out.push_back(std::move(label));
  }
  return out;
}

}  // namespace planeditor::model
