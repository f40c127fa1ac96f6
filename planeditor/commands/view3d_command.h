#pragma once
// Command 30, "3D表示": opens the plan 3D view over the main window; command 155 (earthwork mode
// only) the earthwork 3D view of the earthwork drawing's current floor. The screens are Qt and
// live in the window; the commands reach them through the context's 3D part.
#include <functional>

#include "planeditor/commands/command_context.h"

namespace planeditor::commands::view3d {

struct View3DHooks {
  // Shows the plan 3D screen modeless over the main window.
  std::function<void()> open;
  // Shows the earthwork 3D screen modeless beside the main window.
  std::function<void()> openEarthwork;
};

// The refusal of command 155 outside earthwork mode.
inline constexpr const char* kSoil3DRefused = "3D表示は土工事モードで行ってください。";

// Registers 30 and 155 with the context's 3D part (nothing opens when it has none).
void registerView3DCommands(CommandContext& context);

}  // namespace planeditor::commands::view3d
