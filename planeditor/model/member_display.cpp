/*
 * Brings the plan in line with the display switches for the current storey's members. Each mark
 * text leads through its group name to a kind, the kind to a family, and the family's three
 * switches to the figures, symbols and id labels. Labels are removed and drawn afresh on each run,
 * while figures and symbols are only shown or hidden.
 */
#include "planeditor/model/member_display.h"

#include <cmath>

#include "planeditor/model/members.h"
#include "platform/cad/geom.h"

namespace planeditor::model {

using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;

// The result indexes the switch table, so kinds that share a number are switched together; a kind
// with -1 is passed over.
int displayFamily(int memberKind) {
  switch (memberKind) {
    case member::kFoundation: return 0;
    case member::kAreaFoundation: return 1;
    case member::kBaseFloor: return 2;
    case member::kPillar:
    case member::kSBPillar: return 3;
    case member::kBeam:
    case member::kSleeve: return 4;
    case member::kFloor: return 5;
    case member::kWall:
    case member::kOpenWallSize:
    case member::kOpenWallFits: return 6;
    case member::kStairs: return 7;
    case member::kParapet: return 8;
    default: return -1;
  }
}

namespace {

void show(Document& plan, ElementNo no, bool on, bool& changed) {
  const auto* e = plan.element(no);
  // Acts only on a difference and never sets changed back to false, so one flag can gather a whole
  // group.
  if (e && e->visible != on) {
    plan.setVisible(no, on);
    changed = true;
  }
}

int idLayer(Document& plan) {
  if (const auto info = plan.layerInfo(kIdLayer)) return info->number;
  const auto reference = plan.layerInfo(kReferenceLayer);
  if (!reference) return -1;
  // A new label layer takes the number after the reference layer and copies its states; without a
  // reference layer the answer is -1 and no display work is done.
  plan.setLayerInfo(reference->number + 1, kIdLayer, reference->current, reference->visible, reference->usable);
  return reference->number + 1;
}

void addIdLabel(Document& plan, int layer, const std::string& group, const platform::cad::Element& mark, int kind,
                int id) {
  const auto extent = platform::cad::extentOf(mark);
  // Leaves before pushAttr, so push and pop stay paired.
  if (!extent) return;
  plan.pushAttr();
  const int current = plan.currentLayer();
  // Makes the label layer current so that the text lands there; the former layer is made current
  // again before popAttr.
  plan.setLayerInfo(layer, kIdLayer, true, true, true);
  plan.setCurrentGroup(group);
  auto& a = plan.attributes();
  a = mark.attr;
  a.textPosition = 0;
  double angle = a.textAngle;
  // Rounded first, then halved: 3.4 becomes 3 and then 1.5.
  a.textHeight = std::nearbyint(a.textHeight) / 2;
  a.textWidth = std::nearbyint(a.textWidth) / 2;
  a.textFrameType = 0;
  const double w = extent->x2 - extent->x1, h = extent->y2 - extent->y1;
  double d = 0;
  // Moves the label from the mark's centre to its edge: half the width along the text here, half
  // the height at right angles to it for line members. A mark 40 wide puts the label 20 from the
  // centre.
  if (member::isPointMember(kind) || member::isSlabKind(kind) || kind == member::kStairs) {
    a.textPosition = 3;
    d = w / 2;
  } else if (member::isLineMember(kind)) {
    a.textPosition = 7;
    d = h / 2;
    angle -= 90;
  }
  const platform::cad::Point centre{extent->x1 + w / 2, extent->y1 + h / 2};
  plan.addText(platform::cad::geom::angPos(centre, angle, d), "(" + std::to_string(id) + ")");
  plan.setCurrentGroup("");
  if (const auto info = plan.layerInfo(current)) plan.setLayerInfo(current, info->name, true, info->visible, info->usable);
  plan.popAttr();
}

}  // namespace

DisplayApplied dispSpartState(EditorContext& context) {
  DisplayApplied out;
  const start::FloorInf* floor = context.currentFloor();
  if (!floor) return out;
  Document& plan = context.plan;
  const int labels = idLayer(plan);
  if (labels < 0) return out;
  const auto old = plan.layerElements(labels);
  if (!old.empty()) plan.remove(old);
  const int mark = floor->markLayerNo, element = mark + 1;
  // Collected before the main loop, which adds texts to the plan.
  std::vector<ElementNo> marks;
  for (const ElementNo no : plan.layerElements(mark))
    if (const auto* e = plan.element(no); e && e->type == ElementType::Text && !e->group.empty()) marks.push_back(no);
  for (const ElementNo markText : marks) {
    const auto* text = plan.element(markText);
    const std::string group = text->group;
    const auto name = splitSpGroupName(group);
    if (!name) continue;
    const int family = displayFamily(name->kind);
    if (family < 0) continue;
    auto& flags = context.spDispSw.flags[family];
    // flags refers into the context, so hiding the figures also turns the stored symbol and id
    // switches off: 0, 1, 1 becomes 0, 0, 0.
    if (!flags[0]) flags[1] = flags[2] = 0;
    const bool figure = flags[0] != 0, symbol = flags[1] != 0, ids = flags[2] != 0;
    bool changed = false;
    std::vector<ElementNo> noted;
    for (const ElementNo no : plan.groupElements(group)) {
      const auto* e = plan.element(no);
      if (!e || e->type == ElementType::Group) continue;
      // Id labels join the same group but lie on their own layer, so neither branch touches them.
      if (e->layer == element) {
        show(plan, no, figure, changed);
      } else if (e->type == ElementType::Text && e->layer == mark) {
        // Only figures count as a change of the group; a symbol shown or hidden is not reported.
        bool ignored = false;
        show(plan, no, symbol, ignored);
        noted.push_back(no);
      }
    }
    // Groups nested in a slab (its openings) follow the slab's switches.
    if (member::isSlabKind(name->kind))
      for (const std::string& nested : plan.groupMatch("*"))
        if (nested != group && nested.rfind(group, 0) != 0 && plan.element(plan.groupElement(nested)) &&
            plan.element(plan.groupElement(nested))->group == group)
          for (const ElementNo no : plan.groupElements(nested)) {
            // The layer is not looked at here: texts follow the symbol switch and the rest the
            // figure switch.
            const auto* e = plan.element(no);
            if (!e || e->type == ElementType::Group) continue;
            bool ignored = false;
            show(plan, no, e->type == ElementType::Text ? symbol : figure, ignored);
          }
    if (changed) out.changedGroups.push_back(group);
    // Labels come after the walk over the group's elements, since each one is added to that group.
    if (ids)
      for (const ElementNo no : noted) addIdLabel(plan, labels, group, *plan.element(no), name->kind, name->id);
  }
  out.updated = true;
  return out;
}

}  // namespace planeditor::model
