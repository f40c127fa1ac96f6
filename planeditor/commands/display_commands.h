#pragma once
// The display commands that mark members or auxiliary lines until the user ends them: the
// undefined members (24), the auxiliary lines and their names hidden in a rectangle or shown
// again one by one (17, 23, 18, 22), and the invalid-element search (1002). The thickening
// legend of "増打寸法表示" and the level labels' menu state are kept here as well.
#include <array>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"

namespace planeditor::commands {

// "未定義部材表示" (24): the footings, columns, beams and walls of the shown storey whose
// symbol is "未", in the selection colour until Esc or Enter.
class PendingSpCommand : public Command {
 public:
  PendingSpCommand(CommandManager& manager, model::EditorContext& context, DrawingControl& control,
                   MessageBox& messages)
      : manager_(manager), context_(context), control_(control), messages_(messages) {}
  bool execute() override;
  const std::vector<std::string>& groups() const { return groups_; }

 protected:
  bool onText(const std::string& text, short button) override;
  bool onCancel() override;

 private:
  void collect();
  void paint(int color, int lineType, int lineWidth);
  bool end();
  CommandManager& manager_;
  model::EditorContext& context_;
  DrawingControl& control_;
  MessageBox& messages_;
  std::array<int, 3> look_{15, 0, 2};
  std::vector<std::string> groups_;
};

// The four auxiliary-line commands: hide lines (17) or names (23) inside a rectangle, show
// hidden lines (18) or names (22) picked one by one. The states are per storey and kept by the
// grid model; these commands only choose the lines.
class HlineDispCommand : public Command {
 public:
  enum class Mode { HideLines, HideNames, ShowLines, ShowNames };
  HlineDispCommand(CommandManager& manager, model::EditorContext& context, DrawingControl& control,
                   MessageBox& messages, Mode mode)
      : manager_(manager), context_(context), control_(control), messages_(messages), mode_(mode) {}
  bool execute() override;
  const std::vector<platform::cad::ElementNo>& listed() const { return listed_; }

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override;
  void beep() override;
  bool onCancel() override { return end(); }

 private:
  // The steps of the rectangle that hides.
  enum Step { kFirstCorner, kSecondCorner };
  bool hides() const { return mode_ == Mode::HideLines || mode_ == Mode::HideNames; }
  std::vector<platform::cad::ElementNo> auxLines(bool visibleOnly) const;
  void applyHide(platform::cad::Point a, platform::cad::Point b);
  void pick(double x, double y);
  void confirm();
  bool end();
  void failed();
  CommandManager& manager_;
  model::EditorContext& context_;
  DrawingControl& control_;
  MessageBox& messages_;
  Mode mode_;
  platform::cad::LayerInfo aux_;
  bool hadAux_ = false;
  platform::cad::Point first_;
  std::vector<platform::cad::ElementNo> listed_;
};

// "不正要素検索" (1002): broken grid points, unknown grid lines, stray figures and invalid
// members of the shown storey, shown red; deleted when the user agrees.
class InvalidSearchCommand : public Command {
 public:
  InvalidSearchCommand(model::EditorContext& context, DrawingControl& control, MessageBox& messages)
      : context_(context), control_(control), messages_(messages) {}
  bool execute() override;
  const std::vector<platform::cad::ElementNo>& found() const { return found_; }

 protected:
  bool onCancel() override { return true; }

 private:
  // The member of the mark text is one the editor can use.
  bool memberValid(platform::cad::ElementNo mark) const;
  // A slab's boundary lines exist and still close its outline.
  bool slabBoundaryValid(const model::MemberRecord& record) const;
  void take(platform::cad::ElementNo no, bool highlight);
  model::EditorContext& context_;
  DrawingControl& control_;
  MessageBox& messages_;
  std::vector<platform::cad::ElementNo> found_;
};

// The thickening legend "増打寸法表示" shows in the view's top left corner: three window-fixed
// texts. show() removes the legend first and, with on, shows it again.
class PlusLegend {
 public:
  void show(DrawingControl& control, bool on);
  bool shown() const { return handles_[0] != 0; }

 private:
  std::array<int, 3> handles_{};
};

// The level labels and the legend switched off around a change of the drawing on show and
// back on afterwards (saving the plan, the earthwork mode).
class DispModeSaver {
 public:
  void save(model::EditorContext& context, DrawingControl& control, PlusLegend& legend);
  void restore(model::EditorContext& context, DrawingControl& control, PlusLegend& legend);

 private:
  bool level_ = false;
  bool plus_ = false;
};

// Registers 17, 18, 22, 23, 24 and 1002 on the plan drawing.
void registerDisplayCommands(CommandContext& context);

}  // namespace planeditor::commands
