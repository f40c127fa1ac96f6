#pragma once
// Commands 19 (断面図表示, the section of the current storey) and 28 (軸組図表示, the frame
// elevation of every storey): a grid or auxiliary line picked on the plan opens the elevation
// screen of that line; the command then waits for the next line until Esc.
#include <functional>

#include "planeditor/commands/command_context.h"

namespace planeditor::commands::elevation {

// What the window does for the commands.
struct ElevationHooks {
  // Opens the screen for the line, modal, and comes back when it is closed: the section of the
  // current storey (section true) or the frame elevation. false when the screen could not be
  // set up or opened. The window is locked while the screen is open and the plan shows the
  // storey it showed before, whichever way the screen ends.
  std::function<bool(platform::cad::ElementNo line, bool section)> show;
};

void registerElevationCommands(CommandContext& context);

}  // namespace planeditor::commands::elevation
