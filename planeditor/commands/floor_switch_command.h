#pragma once
// Command 20, the storey switch: the window's storey dialog (modeless) switches the storey, copies
// storeys and deletes members, and tells the command through notices: kDlgFileCopy runs the copy
// it set up, kDlgOkEnd ends the command after the switch.
#include <functional>
#include <memory>
#include <vector>

#include "planeditor/commands/dialog_command.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"

namespace planeditor::commands {

// What the command asks of the storey dialog.
class FloorDialog : public CommandDialog {
 public:
  virtual int copySourceFloor() const = 0;
  virtual std::vector<int> copyTargetFloors() const = 0;
  virtual bool columnsOnly() const = 0;
  // The storey list built again (after a copy the targets show "有り").
  virtual void buildList() = 0;
  // The plan is saved before the switch ends.
  virtual bool saveOnSwitch() const = 0;
  virtual bool floorChanged() const = 0;
};

struct FloorSwitchHooks {
  std::function<std::unique_ptr<FloorDialog>()> open;
  // What the copy shares with the placements (their id counters, the stairs' mark size).
  std::function<model::FloorCopyHooks()> copyHooks;
  // Saves the plan; true when the save failed.
  std::function<bool()> savePlan;
  // The busy pointer on or off around the copy.
  std::function<void(bool)> busy;
};

class FloorSwitchCommand : public DialogCommand<FloorDialog> {
 public:
  FloorSwitchCommand(CommandManager& manager, model::EditorContext& context, DrawingControl& plan,
                     MessageBox& messages, FloorSwitchHooks hooks);

 protected:
  bool onText(const std::string& text, short button) override;
  void finish() override { end(); }

 private:
  void end();
  model::EditorContext& context_;
  DrawingControl& plan_;
  MessageBox& messages_;
  FloorSwitchHooks hooks_;
};

}  // namespace planeditor::commands
