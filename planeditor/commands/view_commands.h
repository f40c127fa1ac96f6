#pragma once
// The view and display commands of the plan: the whole plan in view (11), zooming into a
// rectangle (12), all grid lines shown or hidden (16), the level labels (15) and the
// thickening legend refresh (27).
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"

namespace planeditor::commands {

// Called after every change of the visible area (the grid names at the window's edges).
using ViewChanged = std::function<void()>;

class ZoomFitCommand : public Command {
 public:
  ZoomFitCommand(DrawingControl& control, ViewChanged changed) : control_(control), changed_(std::move(changed)) {}
  bool execute() override;

 protected:
  bool onCancel() override { return true; }

 private:
  DrawingControl& control_;
  ViewChanged changed_;
};

class ZoomInCommand : public Command {
 public:
  ZoomInCommand(CommandManager& manager, DrawingControl& control, ViewChanged changed);

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onCancel() override;

 private:
  enum Step { kFirstCorner, kSecondCorner };
  DrawingControl& control_;
  ViewChanged changed_;
  platform::cad::Point first_;
};

class GridDisplayCommand : public Command {
 public:
  GridDisplayCommand(CommandManager& manager, platform::cad::Document& plan, DrawingControl& control);
  bool execute() override;

 private:
  platform::cad::Document& plan_;
  DrawingControl& control_;
};

// Level labels (15): removes the stray texts of the fill layer and every level label (tag 999);
// the labels are written again for the members while the menu item is checked.
class LevelLabelCommand : public Command {
 public:
  LevelLabelCommand(platform::cad::Document& plan, DrawingControl& control, std::function<void()> drawLabels)
      : plan_(plan), control_(control), drawLabels_(std::move(drawLabels)) {}
  bool execute() override;

 private:
  platform::cad::Document& plan_;
  DrawingControl& control_;
  std::function<void()> drawLabels_;
};

// A command that does its work in execute() and ends at once (15's sibling 27, and the shell's
// commands that only open a modal dialog).
class OneShotCommand : public Command {
 public:
  explicit OneShotCommand(std::function<void()> run) : run_(std::move(run)) {}
  bool execute() override {
    if (run_) run_();
    return true;
  }

 private:
  std::function<void()> run_;
};

inline constexpr std::int32_t kLevelLabelTag = 999;

// Deletes the texts of the fill layer that belong to no group and carry no tag.
void delStrayFillText(platform::cad::Document& plan);

}  // namespace planeditor::commands
