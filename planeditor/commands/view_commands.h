#pragma once
// The view and display commands of the plan: the whole plan in view (11), zooming into a
// rectangle (12), all grid lines shown or hidden (16), the level labels (15) and the
// thickening legend refresh (27).
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"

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

namespace planeditor::commands {

// Deletes the elements that belong to no member and no grid: red lines, arcs, points and fills
// without group or tag on the grid layers and the current storey's layers, and texts and points
// without group or tag on its mark layer. Gives how many were deleted.
int delStrayElm(platform::cad::Document& plan, const model::start::FloorInf* floor);

// "記号無部材検索" (1000): the members of the current storey placed without a section mark
// (their symbol holds "無") or that cannot be read are highlighted; the message tells how many.
class NoMarkSearchCommand : public Command {
 public:
  NoMarkSearchCommand(model::EditorContext& context, DrawingControl& control, MessageBox& messages)
      : context_(context), control_(control), messages_(messages) {}
  bool execute() override;

 private:
  model::EditorContext& context_;
  DrawingControl& control_;
  MessageBox& messages_;
};

}  // namespace planeditor::commands
