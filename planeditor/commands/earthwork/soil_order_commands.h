#pragma once
// The earthwork parts' order and deletion: a root brought to the front of its neighbours or sent
// behind them (143), and the parts gathered by a box and picks deleted after a question (172).
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

// Registers 143 and 172 with the context's earthwork part.
void registerSoilOrderCommands(CommandContext& context);

}  // namespace planeditor::commands::earthwork
