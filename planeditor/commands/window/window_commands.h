#pragma once
// The commands that open one of the window's own dialogs: the print (2) and the printer (3), the
// project and master settings (4, 5), the member display (14), the storey switch (20), the
// thickened members (25), the Enter key (93) and the ID search (94). The dialogs are Qt and stay
// in the window; the commands reach them through the context's window part.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/floor_commands.h"
#include "planeditor/commands/floor_switch_command.h"
#include "planeditor/commands/print_command.h"

namespace planeditor::commands {

class PlusLegend;

namespace window {

struct WindowDialogs {
  // The modeless print dialog (2) and storey dialog (20).
  std::function<std::unique_ptr<PrintDialog>()> print;
  std::function<std::unique_ptr<FloorDialog>()> floor;
  // The printer list with the current one chosen; the printer chosen, nothing when cancelled.
  std::function<std::optional<std::string>(const std::string& current)> printer;
  // The question before the master settings are set again; true to go on (unset: go on).
  std::function<bool()> confirmMaster;
  // The settings dialog, plan (false) or master (true), modal; applied runs on each 確定.
  std::function<void(bool master, const std::function<void()>& applied)> settings;
  // The member display dialog, modal; applied runs on each 確定.
  std::function<void(const std::function<void()>& applied)> memberDisplay;
  // The thickened kinds (columns, beams, walls); nothing when cancelled.
  std::function<std::optional<std::array<bool, 3>>()> thickenedKinds;
  // The thickening legend the menu's display shows; the command takes it down.
  PlusLegend* legend = nullptr;
  // The Enter key dialog and the ID search dialog, modal.
  std::function<void()> enterKey;
  std::function<void(IdSearch&)> idSearch;
  // The busy pointer on or off.
  std::function<void(bool)> busy;
};

// Registers 2, 3, 4, 5, 14, 20, 25, 93 and 94 with the context's window part (none answer when
// it has none). 20 copies storeys with the placement part's hooks.
void registerWindowCommands(CommandContext& context);

}  // namespace window
}  // namespace planeditor::commands
