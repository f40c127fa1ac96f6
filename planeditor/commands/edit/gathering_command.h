#pragma once
// The plan's editing commands on the gathering loop (gathering_loop.h): a first click, the
// opposite corner of a rectangle, the members gathered (a left pick takes one out or adds it, a
// left click on empty ground starts a further rectangle, the right button goes on) and the
// further rectangle's opposite corner; Backspace goes back from either corner.
#include <string>
#include <vector>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/edit/edit_support.h"
#include "planeditor/commands/gathering_loop.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::edit {

class GatheringCommand : public Command, protected GatheringLoop::Hooks {
 protected:
  GatheringCommand(CommandManager& manager, place::PlaceServices& services, std::string cornerGuide,
                   model::member::RectRule rule);
  enum Step {
    kFirstClick = GatheringLoop::kFirstCorner,
    kOppositeCorner = GatheringLoop::kOppositeCorner,
    kGathered = GatheringLoop::kGathered,
    kFurtherCorner = GatheringLoop::kFurtherCorner
  };

  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override { return loop_.back(); }
  void beep() override { s_.messages.beep(); }

  // The kinds the command gathers.
  virtual std::vector<model::member::I2> kinds() const = 0;
  // The click of the first step.
  virtual void firstClick(short button, double x, double y) = 0;
  // The right button with members gathered.
  virtual void confirm() = 0;
  // Back to the first step with nothing gathered; the command stays.
  void restart() override = 0;

  void startCorner(double x, double y);
  void gatheredStep();
  bool togglePick(double x, double y);
  // Takes the members off the drawing's selection and their look back, nothing gathered.
  void clearGathering();
  // The members of the rectangle from the first corner to the point, after (keepEarlier) or in
  // place of those gathered; false when the rectangle failed.
  bool addRect(double x, double y, bool keepEarlier = true, bool noneFails = false);

  CommandManager& manager_;
  place::PlaceServices& s_;
  model::member::MemberSelection selection_;
  MarkLayerState marks_;

 private:
  // The loop's hooks.
  void showBox(platform::cad::Point corner) override;
  void hideBox() override;
  bool gatherBox(platform::cad::Point a, platform::cad::Point b) override;
  bool togglePick(platform::cad::Point at) override { return togglePick(at.x, at.y); }
  bool confirmGathering() override {
    confirm();
    return false;
  }
  void gatheredGuide() override;
  bool firstClick(GatheringLoop&, short button, platform::cad::Point at) override {
    firstClick(button, at.x, at.y);
    return false;
  }
  void pickMissed(GatheringLoop& loop, platform::cad::Point at) override {
    loop.startCorner(at, GatheringLoop::kFurtherCorner);
  }

  std::string cornerGuide_;
  model::member::RectRule rule_;
  GatheringLoop loop_{*this, step_};
};

}  // namespace planeditor::commands::edit
