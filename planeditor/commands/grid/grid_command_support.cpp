/*
 * Serves grid commands that work by clicks: it finds elements under a point or box, narrows them
 * to one, and keeps the drawing's selection and attributes in order around that. Searches go
 * through elementsIn, which borrows the document's element mask and selection, so a selection a
 * caller still needs has to be read before searching. Several hits are settled by chooseOne, and
 * element number 0 stands for no element throughout. HiddenLines holds its list between begin and
 * end, while the measure helpers draw temporary figures and pass their numbers on to the request
 * for the dialog.
 */
#include "planeditor/commands/grid/grid_command_support.h"

#include <algorithm>

#include "planeditor/model/grid/free_point.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::grid::support {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::ElementNo;
using platform::cad::MaskKind;
using platform::cad::Point;
namespace mg = model::grid;

// When no layer has this name, info_ stays empty and the destructor writes nothing. The document
// is held by reference and must outlive this object.
LayerSwitches::LayerSwitches(Document& doc, const char* name) : doc_(doc), info_(doc.layerInfo(std::string(name))) {}

LayerSwitches::~LayerSwitches() {
  // Writes back the values read at construction, so whatever the command changed on these switches
  // meanwhile is overwritten.
  if (info_) doc_.setLayerInfo(info_->number, info_->name, info_->current, info_->visible, info_->usable);
}

void endStep(CommandManager& m, DrawingControl& control, Document& plan) {
  control.resetDrag();
  control.resetRubber();
  plan.clearSelect();
  m.setComName("");
  m.setGuide("コマンドを選択してください");
  control.redraw();
}

// Unknown names are skipped, so the result can be shorter than names and its positions need not
// match. An empty result makes elementsIn find nothing.
std::vector<int> layerNumbers(const Document& doc, const std::vector<const char*>& names) {
  std::vector<int> out;
  for (const char* name : names)
    if (const auto l = doc.layerInfo(std::string(name))) out.push_back(l->number);
  return out;
}

// The click becomes a box of zero size, so the aperture passed as tolerance gives the whole reach.
std::vector<ElementNo> elementsAt(Document& doc, double aperture, Point at, const std::vector<int>& layers,
                                  std::vector<int> types) {
  return elementsIn(doc, {at.x, at.y, at.x, at.y}, aperture, layers, std::move(types));
}

std::vector<ElementNo> elementsIn(Document& doc, const platform::cad::Rect& box, double tolerance,
                                  const std::vector<int>& layers, std::vector<int> types) {
  // Without a layer there is nothing to search; this return leaves the mask and the selection as
  // they were.
  if (layers.empty()) return {};
  doc.clearElementMask();
  doc.setElementMask(MaskKind::Layers, layers);
  doc.setElementMask(MaskKind::Types, std::move(types));
  doc.maskedSelect(box, tolerance, false);
  // The result has to be taken before clearSelect below empties the selection.
  std::vector<ElementNo> out = doc.selectElements();
  doc.clearElementMask();
  doc.clearSelect();
  return out;
}

// The pick list opens only from two candidates on.
ElementNo chooseOne(CommandManager& m, model::EditorContext& c, Document& target,
                    const std::vector<ElementNo>& candidates, PickMode mode) {
  if (candidates.empty()) return 0;
  if (candidates.size() == 1) return candidates.front();
  // In reference mode the plan lends the list its highlight colour; otherwise the drawing of the
  // candidates (the plan or the earthwork drawing) stands in the plan's place.
  return mode == PickMode::ReferenceElements ? selectQuery(m, c.plan, c.reference, mode, candidates)
                                             : selectQuery(m, target, c.reference, mode, candidates);
}

platform::cad::Rect boxOf(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Rebuilds the selection from before, since the search for chosen may have emptied it. With before
// {3, 5, 8}, choosing 5 gives {3, 8}, choosing 9 gives {3, 5, 8, 9}, and 0 restores {3, 5, 8}.
void toggleIntoSelection(Document& doc, const std::vector<ElementNo>& before, ElementNo chosen) {
  doc.clearSelect();
  bool was = false;
  for (const ElementNo no : before) {
    if (no == chosen) was = true;
    else doc.addSelect(no);
  }
  if (chosen && !was) doc.addSelect(chosen);
}

void GridGatherCommand::showBox(Point corner) {
  control_.setFixedPoint(1, corner);
  control_.setRubber(platform::cad::kRubberRect);
  m_.setGuide(cornerGuide_);
}

// The box's elements join the selection.
bool GridGatherCommand::gatherBox(Point a, Point b) {
  // The search runs to its end before anything is added, because one built on elementsIn clears
  // the selection.
  const std::vector<ElementNo> found = qualifying(boxOf(a, b), 0);
  Document& doc = gathering();
  for (const ElementNo no : found) doc.addSelect(no);
  control_.redraw();
  return !found.empty();
}

// Gathered, the element at the click leaves the selection or joins it; at the first step it
// stands alone.
bool GridGatherCommand::togglePick(Point at) {
  Document& doc = gathering();
  // Read ahead of qualifying, which may clear the selection. The result below is true for an
  // element taken out too, even if nothing stays selected.
  const std::vector<ElementNo> before = step_ == kChoose ? doc.selectElements() : std::vector<ElementNo>{};
  const ElementNo chosen = chooseOne(m_, c_, doc, qualifying({at.x, at.y, at.x, at.y}, control_.pickAperture()));
  toggleIntoSelection(doc, before, chosen);
  control_.redraw();
  return chosen != 0;
}

void HiddenLines::begin(model::grid::GridOps& plan, const model::grid::FloorRef& floor) {
  bool someHidden = false;
  lines_.clear();
  for (const ElementNo no : plan.listHlineElm(floor, someHidden)) lines_.emplace_back(no, false);
  // Set even when the list is empty, so that end still resets the line attributes.
  listed_ = true;
}

// found points into lines_, which is not resized here. If hits 7 and 9 are both listed and not yet
// back, the result is 9, or 7 when first is set.
bool HiddenLines::restoreAt(model::grid::GridOps& plan, double aperture, Point at,
                            const model::grid::FloorRef& floor, bool first) {
  if (lines_.empty()) return false;
  Document& doc = plan.active();
  std::pair<ElementNo, bool>* found = nullptr;
  for (const ElementNo no : elementsAt(doc, aperture, at, layerNumbers(doc, {model::kAuxLayer}), {2, 4})) {
    if (first && found) break;
    for (auto& line : lines_)
      if (line.first == no && !line.second) found = &line;
  }
  // A failed state change leaves the line's flag false, so a later click can try it again.
  if (!found || !plan.setHlineState(floor, false, {found->first})) return false;
  doc.dispElement(found->first, -1, -1, -1);
  found->second = true;
  return true;
}

void HiddenLines::end(model::grid::GridOps& plan, const model::grid::FloorRef& floor) {
  // Without a preceding begin, or on a second call, the attributes are left alone.
  if (listed_) plan.resetHlineAttr(floor);
  lines_.clear();
  listed_ = false;
}

std::array<ElementNo, 3> measureFigures(Document& d, int selectColor, const Element& line, Point r, Point p) {
  std::array<ElementNo, 3> out{};
  auto& attr = d.attributes();
  // attr refers to the document's live attributes while saved is a copy, put back once the figures
  // are added.
  const auto saved = attr;
  attr.lineColor = static_cast<std::int16_t>(selectColor);
  attr.lineType = 1;
  attr.lineWidth = 0;
  const auto offered = mg::offeredMeasures(line, r, p);
  if (offered[0]) {
    if (line.type == ElementType::Arc) {
      // The angles swap when the way from r to p runs towards the arc's start, so the piece is
      // still given in the arc's own direction.
      const bool back = mg::arcTowardsStart(line, r, p);
      const Point c = line.points[0];
      out[0] = d.addArc(c, line.radius, platform::cad::geom::getVectAngle(c, back ? p : r),
                        platform::cad::geom::getVectAngle(c, back ? r : p));
    } else {
      out[0] = d.addLine(r, p);
    }
  }
  // For r (2, 3) and p (10, 7) the X leg ends at (10, 3) and the Y leg at (2, 7).
  if (offered[1]) out[1] = d.addLine(r, {p.x, r.y});
  if (offered[2]) out[2] = d.addLine(r, {r.x, p.y});
  attr = saved;
  return out;
}

// dx and dy are signed, from r to p: r (2, 3) and p (10, 7) give 8 and 4. A measure without a
// figure keeps its default length.
FreePointRequest measureRequest(Document& d, DrawingControl& control, const std::array<ElementNo, 3>& figures,
                                int type, Point p, Point r) {
  FreePointRequest request;
  request.type = type;
  request.dx = p.x - r.x;
  request.dy = p.y - r.y;
  for (std::size_t i = 0; i < 3; ++i)
    if (const Element* f = figures[i] ? d.element(figures[i]) : nullptr)
      request.lengths[i] = platform::cad::geom::elementLength(*f);
  // The callback copies the figure numbers but refers to the document and control, which must live
  // as long as it can be called. An option outside 0 to 2 hides all three figures.
  request.show = [&d, &control, figures](int option) {
    for (int i = 0; i < 3; ++i)
      if (figures[static_cast<std::size_t>(i)]) d.setVisible(figures[static_cast<std::size_t>(i)], i == option);
    control.redraw();
  };
  return request;
}

// keep filters before the choice, so one remaining candidate is returned without a pick list. An
// empty keep accepts every hit.
ElementNo pickAt(CommandManager& m, model::EditorContext& c, DrawingControl& control, Point at, const char* layer,
                 std::vector<int> types, const std::function<bool(ElementNo)>& keep) {
  std::vector<ElementNo> candidates;
  for (const ElementNo no :
       elementsAt(c.plan, control.pickAperture(), at, layerNumbers(c.plan, {layer}), std::move(types)))
    if (!keep || keep(no)) candidates.push_back(no);
  return chooseOne(m, c, c.plan, candidates);
}

// The caller's number is zeroed even if the element had already gone, so a repeated call does
// nothing.
void removeElement(Document& doc, ElementNo& no) {
  if (no && doc.exists(no)) doc.remove({no});
  no = 0;
}

// Hits without grid point data are dropped, as is the point whose id equals except; 0 excludes
// none. With ids 4 and 6 under the click and except 4, point 6 is taken without a pick list.
std::optional<mg::CrospInfo> pickCrosp(CommandManager& m, model::EditorContext& c, mg::GridOps& ops, double aperture,
                                       Point at, int except) {
  Document& doc = ops.active();
  std::vector<ElementNo> candidates;
  for (const ElementNo no : elementsAt(doc, aperture, at, layerNumbers(doc, {model::kCrossLayer}), {1}))
    if (const auto info = ops.getCrospInf(no); info && !(except != 0 && info->id == except))
      candidates.push_back(no);
  const ElementNo chosen = chooseOne(m, c, doc, candidates);
  const auto info = chosen ? ops.getCrospInf(chosen) : std::nullopt;
  if (info) doc.addSelect(chosen);
  return info;
}

}  // namespace planeditor::commands::grid::support
