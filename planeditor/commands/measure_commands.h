#pragma once
// The measuring commands: a length along picked points or the area they enclose (95 and 999),
// and the real distance between two points (1001). They draw nothing that stays: the line or
// outline shown with a result is taken out again with its journal entries.
#include <vector>

#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"

namespace planeditor::commands {

// Plain decimal text of a rounded value: no grouping, no trailing zeros.
std::string plainNumber(double value);
// The value with up to ten significant digits, as a box or the clipboard takes it ("%.10g").
std::string decimalText(double value);

class DistanceAreaCommand : public Command {
 public:
  DistanceAreaCommand(CommandManager& manager, platform::cad::Document& drawing, DrawingControl& control,
                      MessageBox& messages, bool earthwork);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override;
  bool onText(const std::string& text, short button) override;
  bool onCancel() override;

 private:
  void reset();
  void rebuildRubber();
  void showResult();

  CommandManager& manager_;
  platform::cad::Document& drawing_;
  DrawingControl& control_;
  MessageBox& messages_;
  bool earthwork_;
  int mode_ = -1;  // -1 before the first point, 0 length, 1 area
  std::vector<platform::cad::Point> points_;
};

class RealDistanceCommand : public Command {
 public:
  RealDistanceCommand(CommandManager& manager, platform::cad::Document& plan, DrawingControl& control,
                      MessageBox& messages);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override;
  bool onCancel() override;

 private:
  enum Step { kFirstPoint, kSecondPoint };
  void setUp();

  CommandManager& manager_;
  platform::cad::Document& plan_;
  DrawingControl& control_;
  MessageBox& messages_;
  platform::cad::Point first_;
};

}  // namespace planeditor::commands
