#pragma once
// The earthwork parts' property commands: one part's screen (170, also the quick edit of a right
// click with no command running) and the parts of one kind gathered by a box and picks, edited
// together on one screen (171).
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

// Registers 170 and 171 with the context's earthwork part.
void registerSoilPropertyCommands(CommandContext& context);

}  // namespace planeditor::commands::earthwork
