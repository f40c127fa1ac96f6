#pragma once
// Face set (74): a picked beam or wall is aligned by the frame's option with its end columns'
// faces (0, 1) or centre (3), the grid line (2), or, for walls, the beam above (4 to 6), and
// rebuilt. Columns standing differently at the two ends refuse.
#include <string>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/edit/edit_support.h"
#include "planeditor/commands/place/placement_command.h"

namespace planeditor::commands::edit {

inline constexpr const char* kFaceSetGuide = "編集する部位を指定してください(左ボタン:要素指定)";
inline constexpr const char* kFaceSetUneven = "接続柱のずれ量が一致していない為、面セット出来ません。";

class FaceSetCommand : public Command {
 public:
  FaceSetCommand(CommandManager& manager, place::PlaceServices& services);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onText(const std::string& text, short button) override;
  bool stepBack() override { return false; }
  void beep() override { s_.messages.beep(); }
  void finish() override;

 private:
  // True when the member was written or a message said why not.
  bool align(const std::string& group, int kind);
  void restart();

  CommandManager& manager_;
  place::PlaceServices& s_;
  int option_ = 0;
  MarkLayerState marks_;
};

}  // namespace planeditor::commands::edit
