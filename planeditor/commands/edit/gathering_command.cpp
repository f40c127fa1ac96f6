/*
 * Connects the gathering loop to the drawing and the selection. Clicks go into loop_, which calls
 * back through its hooks to show the rubber rectangle, gather a box or toggle a member. The loop
 * holds the first corner and selection_ the members gathered so far, so both carry state from one
 * click to the next.
 */
#include "planeditor/commands/edit/gathering_command.h"

namespace planeditor::commands::edit {

namespace m = model::member;

GatheringCommand::GatheringCommand(CommandManager& manager, place::PlaceServices& services, std::string cornerGuide,
                                   m::RectRule rule)
    : manager_(manager), s_(services), cornerGuide_(std::move(cornerGuide)), rule_(rule) {}

void GatheringCommand::startCorner(double x, double y) { loop_.startCorner({x, y}); }

void GatheringCommand::gatheredStep() { loop_.toGathered(); }

void GatheringCommand::showBox(platform::cad::Point corner) {
  s_.control.setFixedPoint(1, corner);
  s_.control.setRubber(platform::cad::kRubberRect);
  manager_.setGuide(cornerGuide_);
}

void GatheringCommand::hideBox() { s_.control.resetRubber(); }

void GatheringCommand::gatheredGuide() { manager_.setGuide(kGatheredGuide); }

bool GatheringCommand::togglePick(double x, double y) {
  auto pick = s_.pick(manager_);
  const bool picked = selection_.togglePick(pick, kinds(), x, y);
  s_.control.redraw();
  return picked;
}

// The first corner goes unused here because addRect reads it from the loop itself.
bool GatheringCommand::gatherBox(platform::cad::Point, platform::cad::Point b) { return addRect(b.x, b.y); }

bool GatheringCommand::addRect(double x, double y, bool keepEarlier, bool noneFails) {
  const platform::cad::Point first = loop_.first();
  auto pick = s_.pick(manager_);
  m::RectOptions options;
  options.rule = rule_;
  options.keepEarlier = keepEarlier;
  options.noneFails = noneFails;
  // The pairs are passed unsorted: a first corner at x 500 and a click at x 200 give {500, 200}.
  const bool done = selection_.addRect(pick, kinds(), {first.x, x}, {first.y, y}, options);
  s_.control.redraw();
  return done;
}

void GatheringCommand::clearGathering() {
  m::MemberSelection::unshow(s_.context.plan);
  selection_.clear();
}

bool GatheringCommand::onClick(short button, double x, double y, const std::string&) {
  return loop_.click(button, {x, y});
}

}  // namespace planeditor::commands::edit
