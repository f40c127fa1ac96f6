/*
 * Changes what the plan shows: the visible area, layer visibility, level labels and highlights,
 * and clears out leftover elements. ZoomInCommand waits for two clicks and carries the first
 * corner from one to the next; the other commands do their work in execute() and end by returning
 * true. The delStray functions gather element numbers first and delete them in one call, so no
 * layer changes while it is being walked. They do not redraw, which is left to the caller.
 */
#include "planeditor/commands/view_commands.h"

#include <algorithm>

#include "planeditor/model/plan_layers.h"

namespace planeditor::commands {

using platform::cad::ElementType;

bool ZoomFitCommand::execute() {
  control_.zoomFit();
  if (changed_) changed_();
  return true;
}

ZoomInCommand::ZoomInCommand(CommandManager& manager, DrawingControl& control, ViewChanged changed)
    : control_(control), changed_(std::move(changed)) {
  manager.setComName("画面拡大");
  manager.setGuide("拡大したい場所を囲んでください。");
}

bool ZoomInCommand::onClick(short, double x, double y, const std::string&) {
  if (step_ == kFirstCorner) {
    first_ = {x, y};
    control_.setFixedPoint(1, first_);
    control_.setRubber(platform::cad::kRubberRect);
    step_ = kSecondCorner;
    return false;
  }
  control_.resetRubber();
  // The corners may be clicked in any order: (50, 10) then (20, 40) gives the area (20, 10, 50,
  // 40).
  control_.setViewArea({std::min(first_.x, x), std::min(first_.y, y), std::max(first_.x, x), std::max(first_.y, y)});
  if (changed_) changed_();
  control_.redraw();
  return true;
}

bool ZoomInCommand::onCancel() {
  // The rubber band is set only by the first click, and the view has not changed yet, so nothing
  // else needs undoing.
  if (step_ == kSecondCorner) control_.resetRubber();
  return true;
}

GridDisplayCommand::GridDisplayCommand(CommandManager& manager, platform::cad::Document& plan, DrawingControl& control)
    : plan_(plan), control_(control) {
  manager.setComName("全通り芯表示/非表示");
}

bool GridDisplayCommand::execute() {
  const auto grid = plan_.layerInfo(model::kGridLayer);
  if (grid) {
    // The grid layer alone decides for all three: with it visible and the auxiliary layer hidden,
    // all end up hidden. Their current and usable flags are passed back unchanged.
    const bool show = !grid->visible;
    for (const char* name : {model::kGridLayer, model::kAuxLayer, model::kCrossLayer})
      if (const auto info = plan_.layerInfo(name)) plan_.setLayerFlags(name, info->current, show, info->usable);
  }
  control_.redraw();
  return true;
}

void delStrayFillText(platform::cad::Document& plan) {
  const auto fill = plan.layerInfo(model::kFillLayer);
  if (!fill) return;
  std::vector<platform::cad::ElementNo> stray;
  for (const auto no : plan.layerElements(fill->number)) {
    const auto* e = plan.element(no);
    if (e && e->type == ElementType::Text && e->group.empty() && e->tag == 0) stray.push_back(no);
  }
  if (!stray.empty()) plan.remove(stray);
}

bool LevelLabelCommand::execute() {
  delStrayFillText(plan_);
  // Old labels go before drawLabels_ runs; the other way round, new labels carrying the same tag
  // would be deleted with them.
  const auto labels = plan_.tagElements(kLevelLabelTag);
  if (!labels.empty()) plan_.remove(labels);
  if (drawLabels_) drawLabels_();
  control_.redraw();
  return true;
}

}  // namespace planeditor::commands

#include "planeditor/model/members.h"

namespace planeditor::commands {

int delStrayElm(platform::cad::Document& plan, const model::start::FloorInf* floor) {
  std::vector<int> figureLayers;
  for (const char* name : {model::kGridLayer, model::kAuxLayer, model::kCrossLayer})
    if (const auto info = plan.layerInfo(name)) figureLayers.push_back(info->number);
  // Without a floor only the grid layers are searched, and the mark layer pass further down is
  // skipped.
  if (floor) figureLayers.push_back(floor->markLayerNo), figureLayers.push_back(floor->markLayerNo + 1);
  std::vector<platform::cad::ElementNo> stray;
  auto loose = [](const platform::cad::Element& e) { return e.group.empty() && e.tag == 0; };
  for (const int layer : figureLayers)
    for (const auto no : plan.layerElements(layer)) {
      const auto* e = plan.element(no);
      if (!e || !loose(*e)) continue;
      const bool figure = e->type == ElementType::Line || e->type == ElementType::Arc ||
                          e->type == ElementType::Point || e->type == ElementType::Fill;
      // A fill of its own colour is red by that colour, everything else by its palette entry.
      const bool red = e->type == ElementType::Fill && e->fillRgb >= 0
                           ? e->fillRgb == 0xFF0000
                           : plan.paletteColor(e->attr.lineColor) == 0xFF0000;
      if (figure && red) stray.push_back(no);
    }
  // On the mark layer, loose texts and points go whatever their colour. Red points were already
  // gathered above, so the search keeps a number from being listed twice.
  if (floor)
    for (const auto no : plan.layerElements(floor->markLayerNo)) {
      const auto* e = plan.element(no);
      if (e && loose(*e) && (e->type == ElementType::Text || e->type == ElementType::Point) &&
          std::find(stray.begin(), stray.end(), no) == stray.end())
        stray.push_back(no);
    }
  return stray.empty() ? 0 : plan.remove(stray);
}

bool NoMarkSearchCommand::execute() {
  int count = 0;
  auto& plan = context_.plan;
  if (const auto* floor = context_.currentFloor())
    for (const auto no : plan.layerElements(floor->markLayerNo)) {
      const auto* e = plan.element(no);
      if (!e || e->type != ElementType::Text) continue;
      const auto member = model::getSpartInf(plan, no);
      // A text whose member cannot be read falls through and is counted, like one whose symbol
      // holds the mark.
      if (member && member->symbol.find("無") == std::string::npos) continue;
      ++count;
      for (const auto part : plan.groupElements(e->group))
        if (const auto* p = plan.element(part); p && p->type != ElementType::Fill) plan.dispElement(part, 15, -1, 3);
      // A text without a group is highlighted here by its own number, since the loop above works
      // by group name.
      if (e->group.empty()) plan.dispElement(no, 15, -1, 3);
    }
  control_.redraw();
  messages_.inform(count > 0 ? "記号[無]部材が　" + std::to_string(count) + "　個存在します" : "記号[無]部材はありませんでした");
  return true;
}

}  // namespace planeditor::commands
