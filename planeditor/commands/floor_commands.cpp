#include "planeditor/commands/floor_commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "planeditor/model/member/group_names.h"
#include "planeditor/model/members.h"
#include "planeditor/model/reference/reference_drawing.h"

namespace planeditor::commands {

using platform::cad::ElementType;

namespace {

std::string heightText(double h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", h);
  std::string s = buf;
  if (s.size() < 6) s.insert(0, 6 - s.size(), ' ');
  return s;
}

}  // namespace

std::vector<FloorRow> floorRows(const model::EditorContext& context) {
  std::vector<FloorRow> rows;
  const auto& floors = context.data.floors;
  for (int i = static_cast<int>(floors.size()) - 1; i >= 0; --i) {
    const auto& f = floors[i];
    rows.push_back({i, f.vertName + "階/" + f.floorName + "G", heightText(f.height),
                    context.plan.layerElements(f.markLayerNo).size() > 1});
  }
  return rows;
}

model::FloorShown chgCurFloor(model::EditorContext& context) {
  const auto shown = model::showFloorLayers(context.plan, context.storeys(), context.curFlr, context.start.planName);
  if (!shown.shown) return shown;
  context.frame.resetSectionChoices();
  // The reference drawing shows the same storey; a storey not shown leaves it where it was.
  if (const auto* floor = context.currentFloor()) model::reference::setRefCurFlr(context, floor->markLayerNo);
  return shown;
}

int deleteFloorMembers(model::EditorContext& context, const std::vector<int>& floors) {
  context.plan.setUndoPoint();
  std::vector<int> layers;
  for (int f : floors) {
    if (f < 0 || f >= static_cast<int>(context.data.floors.size())) continue;
    const auto& floor = context.data.floors[f];
    for (const std::string& name : {model::markLayerName(floor.floorName), model::elementLayerName(floor.floorName)})
      if (const auto info = context.plan.layerInfo(name)) layers.push_back(info->number);
    if (f == context.curFlr)
      if (const auto fill = context.plan.layerInfo(model::kFillLayer)) layers.push_back(fill->number);
  }
  std::vector<platform::cad::ElementNo> doomed;
  for (int layer : layers)
    for (const auto no : context.plan.layerElements(layer)) doomed.push_back(no);
  return doomed.empty() ? 0 : context.plan.remove(doomed);
}

int cleanMarkLayers(model::EditorContext& context) {
  auto& plan = context.plan;
  int deleted = 0;
  const auto& floors = context.data.floors;
  for (int f = static_cast<int>(floors.size()) - 1; f >= 0; --f) {
    const int mark = floors[f].markLayerNo;
    std::vector<platform::cad::ElementNo> loose;
    for (const auto no : plan.layerElements(mark))
      if (const auto* e = plan.element(no); e && groupNameOf(*e).empty()) loose.push_back(no);
    if (!loose.empty()) deleted += plan.remove(loose);
    for (const auto no : plan.layerElements(mark)) {
      const auto* e = plan.element(no);
      if (!e) continue;
      const std::string group = groupNameOf(*e);
      const auto name = model::splitSpGroupName(group);
      if (!name || !model::member::isLineMember(name->kind)) continue;
      auto parts = plan.groupElements(group);
      if (parts.empty() || parts.size() > 2) continue;
      if (const auto head = plan.groupElement(group)) parts.push_back(head);
      deleted += plan.remove(parts);
    }
  }
  return deleted;
}

bool chkCopyFloorEmpty(const model::EditorContext& context, const std::vector<int>& floors, bool columnsOnly) {
  const auto& plan = context.plan;
  // The check only reads: its records go through a scratch set, so the context's current
  // records stay as the placements left them.
  model::member::SpProperty scratch;
  model::member::SpartInf member;
  const int lowestKind = columnsOnly ? 5 : 1;
  for (const int f : floors) {
    if (f < 0 || f >= static_cast<int>(context.data.floors.size())) continue;
    for (const auto no : plan.layerElements(context.data.floors[f].markLayerNo)) {
      const auto* e = plan.element(no);
      if (!e || e->group.size() <= 2) continue;
      if (model::member::GetSpartInf(plan, scratch, no, 0, 0, member) && member.SpKind >= lowestKind) return false;
    }
  }
  return true;
}

CopyOutcome copyFloors(model::EditorContext& context, int source, const std::vector<int>& targets, bool columnsOnly,
                       const model::FloorCopyHooks& hooks) {
  CopyOutcome out;
  if (!chkCopyFloorEmpty(context, targets, columnsOnly)) {
    out.messages = {{"ｺﾋﾟｰ不可", kCopyNotEmpty}, {"", kCopyFailed}};
    return out;
  }
  const auto copy = context.members->copyFloorSpart(context, source, targets, columnsOnly, hooks);
  // The builders drew on the target storeys' layers; the storey on show is shown again.
  chgCurFloor(context);
  if (!copy.done) {
    out.messages = {{"", kCopyFailed}};
    return out;
  }
  out.copied = true;
  if (copy.skipped.empty()) {
    out.messages = {{"", kCopyDone}};
    return out;
  }
  std::string text = kCopySkipped;
  for (const std::string& line : copy.skipped) text += "\n" + line;
  out.messages = {{"", text}};
  return out;
}

void IdSearch::removeHighlight(platform::cad::Document& plan) {
  if (group_.empty()) return;
  for (const auto no : plan.groupElements(group_))
    if (const auto* e = plan.element(no); e && e->type != ElementType::Fill) plan.dispElement(no, -1, -1, -1);
  group_.clear();
}

IdSearch::Result IdSearch::search(model::EditorContext& context, int kind, const std::string& idText) {
  removeHighlight(context.plan);
  int id = 0;
  const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  if (idText.empty() || ec != std::errc() || end != idText.data() + idText.size()) return {false, kIdNotFound};
  const auto member = model::getSpartInf(context.plan, 0, kind, id);
  if (!member) return {false, kIdNotFound};
  const auto layer = context.plan.layerInfo(member->layer);
  const auto floor = model::flrIdxByLayer(context.data.floors, layer ? layer->name : "");
  if (floor.index != context.curFlr && floor.index < static_cast<int>(context.data.floors.size())) {
    const auto& f = context.data.floors[floor.index];
    return {false, "指定のIDの部材は [ " + f.vertName + "階/" + f.floorName + "G ] に存在しています"};
  }
  group_ = member->group;
  for (const auto no : context.plan.groupElements(group_))
    if (const auto* e = context.plan.element(no); e && e->visible && e->type != ElementType::Fill)
      context.plan.dispElement(no, 15, -1, 4);
  return {true, {}};
}

}  // namespace planeditor::commands
