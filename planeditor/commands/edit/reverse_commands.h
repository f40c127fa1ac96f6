#pragma once
// Commands on one picked member at a time, staying for the next until cancelled: the footing
// mirror (82) switches an isolated footing's mirrored flag and rebuilds it; the stairs move (83)
// drags a stairs member to the clicked point.
#include <string>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/edit/edit_support.h"
#include "planeditor/commands/place/placement_command.h"

namespace planeditor::commands::edit {

// What both share: the start check of the mark layer, the pick of a member of their kind, the
// rewrite through the edit record and the end.
class OneMemberCommand : public Command {
 public:
  bool execute() override;

 protected:
  OneMemberCommand(CommandManager& manager, place::PlaceServices& services, int kind, std::string title,
                   std::string guide);
  void beep() override { s_.messages.beep(); }
  void finish() override;

  // The group of the member of the kind at the point; empty when none was picked.
  std::string pick(double x, double y);
  // The member's record in the edit record's part of the kind, with its group and entry; false
  // when it cannot be read.
  bool read(const std::string& group, model::member::SpEditInf& edit);
  // Writes the member back and repaints its fill; false when the write failed.
  bool write(model::member::SpEditInf& edit);
  void failed();
  // Ready for the next member: the drawing cleared, the guidance again.
  void restart();

  CommandManager& manager_;
  place::PlaceServices& s_;
  const int kind_;

 private:
  void clearDrawing();
  std::string title_;
  std::string guide_;
  MarkLayerState marks_;
};

class ReverseCommand : public OneMemberCommand {
 public:
  ReverseCommand(CommandManager& manager, place::PlaceServices& services);

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override { return false; }
};

class MoveStairsCommand : public OneMemberCommand {
 public:
  MoveStairsCommand(CommandManager& manager, place::PlaceServices& services);

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override;

 private:
  enum Step { kPickStairs, kNewPosition };
  bool startDrag(const std::string& group);
  bool moveTo(double x, double y);
  std::string group_;
};

}  // namespace planeditor::commands::edit
