#pragma once
// Command 30, "3D表示": opens the plan 3D view over the main window. The screen is Qt and lives
// in the window; the command reaches it through the context's 3D part.
#include <functional>

#include "planeditor/commands/command_context.h"

namespace planeditor::commands::view3d {

struct View3DHooks {
  // Shows the plan 3D screen modeless over the main window.
  std::function<void()> open;
};

// Registers 30 with the context's 3D part (nothing opens when it has none).
void registerView3DCommands(CommandContext& context);

}  // namespace planeditor::commands::view3d
