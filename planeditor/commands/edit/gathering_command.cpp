#include "planeditor/commands/edit/gathering_command.h"

namespace planeditor::commands::edit {

namespace m = model::member;

namespace {

constexpr int kRubberBox = 7;

}  // namespace

GatheringCommand::GatheringCommand(CommandManager& manager, place::PlaceServices& services, std::string cornerGuide,
                                   m::RectRule rule)
    : manager_(manager), s_(services), cornerGuide_(std::move(cornerGuide)), rule_(rule) {}

void GatheringCommand::startCorner(double x, double y) {
  first_ = {x, y};
  s_.control.setFixedPoint(1, first_);
  s_.control.setRubber(kRubberBox);
  manager_.setGuide(cornerGuide_);
}

void GatheringCommand::gatheredStep() {
  s_.control.resetRubber();
  manager_.setGuide(kGatheredGuide);
  step_ = kGathered;
}

bool GatheringCommand::togglePick(double x, double y) {
  auto pick = s_.pick(manager_);
  const bool picked = selection_.togglePick(pick, kinds(), x, y);
  s_.control.redraw();
  return picked;
}

bool GatheringCommand::addRect(double x, double y, bool keepEarlier, bool noneFails) {
  auto pick = s_.pick(manager_);
  m::RectOptions options;
  options.rule = rule_;
  options.keepEarlier = keepEarlier;
  options.noneFails = noneFails;
  const bool done = selection_.addRect(pick, kinds(), {first_.x, x}, {first_.y, y}, options);
  s_.control.redraw();
  return done;
}

void GatheringCommand::clearGathering() {
  m::MemberSelection::unshow(s_.context.plan);
  selection_.clear();
}

bool GatheringCommand::onClick(short button, double x, double y, const std::string&) {
  switch (step_) {
    case kFirstClick: firstClick(button, x, y); break;
    case kOppositeCorner:
      if (addRect(x, y))
        gatheredStep();
      else
        beep();
      break;
    case kGathered:
      if (button == 1) {
        if (!togglePick(x, y)) {
          startCorner(x, y);
          step_ = kFurtherCorner;
        }
      } else if (button == 2) {
        confirm();
      } else {
        beep();
      }
      break;
    case kFurtherCorner:
      if (button != 1) {
        beep();
        break;
      }
      if (!addRect(x, y)) beep();
      gatheredStep();
      break;
    default: break;
  }
  return false;
}

bool GatheringCommand::stepBack() {
  if (step_ == kOppositeCorner) {
    restart();
    return true;
  }
  if (step_ == kFurtherCorner) {
    gatheredStep();
    return true;
  }
  return false;
}

}  // namespace planeditor::commands::edit
