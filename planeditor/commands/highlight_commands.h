#pragma once
// Member highlight displays of the shown storey, kept until Esc: beams with haunches (301),
// beams with a list direction (302), walls with slits (26) and thickened columns, beams and
// walls (25). The marks are temporary elements of the command, deleted when it ends.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/display_commands.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"

namespace planeditor::commands {

class MemberHighlightCommand : public Command {
 public:
  enum class Kind { Haunch, ListDirection, Slit, Thickening };
  // chooseKinds (Thickening only) shows the dialog and gives columns, beams, walls ticked;
  // nullopt when it was cancelled.
  using KindChooser = std::function<std::optional<std::array<bool, 3>>()>;
  MemberHighlightCommand(CommandManager& manager, model::EditorContext& context, DrawingControl& control, Kind kind,
                         KindChooser chooseKinds = {}, PlusLegend* menuLegend = nullptr);
  bool execute() override;
  const std::vector<platform::cad::ElementNo>& made() const { return made_; }
  const std::vector<std::string>& marked() const { return groups_; }

 protected:
  bool onCancel() override;

 private:
  void markBeam(const std::string& group, const model::MemberRecord& r);
  void markSlit(const std::string& group, const model::MemberRecord& r);
  void markThickening(const std::string& group, int kind, const model::MemberRecord& r);
  void keep(platform::cad::ElementNo no) {
    if (no > 0) made_.push_back(no);
  }
  CommandManager& manager_;
  model::EditorContext& context_;
  DrawingControl& control_;
  Kind kind_;
  KindChooser chooseKinds_;
  PlusLegend* menuLegend_;
  std::array<bool, 3> kinds_{};
  bool menuPlus_ = false;
  PlusLegend legend_;
  std::optional<platform::cad::LayerInfo> layer0_;
  std::vector<platform::cad::ElementNo> made_;
  std::vector<std::string> groups_;
};

// The two end letters of a beam's haunches ("B", "C", "F", "") and whether they mark it (an
// end with B or C).
struct EndTexts {
  std::string start, end;
  bool marked = false;
};
EndTexts haunchTexts(int start, int end);
EndTexts listDirectionTexts(int direction);

// Registers 301, 302 and 26; the window registers the thickening (25) with its kind dialog.
void registerHighlightCommands(CommandContext& context);

}  // namespace planeditor::commands
