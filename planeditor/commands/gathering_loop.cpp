#include "planeditor/commands/gathering_loop.h"

namespace planeditor::commands {

using platform::cad::Point;

bool GatheringLoop::Hooks::firstClick(GatheringLoop& loop, short button, Point at) {
  if (button == 1) {
    loop.startCorner(at);
    return false;
  }
  if (button != 2) {
    beep();
    return false;
  }
  if (togglePick(at)) return firstPicked(loop);
  pickMissed(loop, at);
  return false;
}

void GatheringLoop::startCorner(Point corner, Step step) {
  first_ = corner;
  hooks_.showBox(corner);
  step_ = step;
}

void GatheringLoop::toGathered() {
  hooks_.hideBox();
  hooks_.gatheredGuide();
  step_ = kGathered;
}

bool GatheringLoop::click(short button, Point at) {
  switch (step_) {
    case kFirstCorner: return hooks_.firstClick(*this, button, at);
    case kOppositeCorner:
      if (rightPicksAtCorner_ && button != 1) {
        if (hooks_.togglePick(at)) toGathered();
        else hooks_.pickMissed(*this, at);
      } else if (hooks_.gatherBox(first_, at)) {
        toGathered();
      } else {
        hooks_.boxMissed(*this);
      }
      return false;
    case kGathered:
      if (button == 1) {
        if (!hooks_.togglePick(at)) hooks_.pickMissed(*this, at);
        return false;
      }
      if (button == 2) return hooks_.confirmGathering();
      hooks_.beep();
      return false;
    case kFurtherCorner:
      if (button != 1) {
        hooks_.beep();
        return false;
      }
      if (!hooks_.gatherBox(first_, at)) hooks_.beep();
      toGathered();
      return false;
    default: return false;
  }
}

bool GatheringLoop::back() {
  if (step_ == kOppositeCorner) {
    hooks_.restart();
    return true;
  }
  if (step_ == kFurtherCorner) {
    toGathered();
    return true;
  }
  if (step_ == kGathered) return hooks_.gatheredBack(*this);
  return false;
}

}  // namespace planeditor::commands
