#pragma once
// The member editing commands: the family's table of numbers and classes.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::edit {

// Registers every editing command built (73 rotate, 74 face set, 76 delete, 78 envelope, 80 beam join, 82 footing mirror, 83 stairs move) on the context's placement part (made
// when it has none).
void registerEditCommands(CommandContext& context);

}  // namespace planeditor::commands::edit
