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
    control_.setRubber(7);
    step_ = kSecondCorner;
    return false;
  }
  control_.resetRubber();
  control_.setViewArea({std::min(first_.x, x), std::min(first_.y, y), std::max(first_.x, x), std::max(first_.y, y)});
  if (changed_) changed_();
  control_.redraw();
  return true;
}

bool ZoomInCommand::onCancel() {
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
  const auto labels = plan_.tagElements(kLevelLabelTag);
  if (!labels.empty()) plan_.remove(labels);
  if (drawLabels_) drawLabels_();
  control_.redraw();
  return true;
}

}  // namespace planeditor::commands
