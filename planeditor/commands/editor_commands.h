#pragma once
// Registers the commands of the editor shell that need no window of their own: undo (77), the
// view commands (11, 12), the grid display (16), the level labels (15), the thickening legend
// refresh (27), the display and highlight commands and the measuring commands (21, 95, 999,
// 1000, 1001). The window registers the commands that open its dialogs (2, 3, 20, 93, 94, 14)
// next to them.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands {

void registerEditorCommands(CommandContext& context);

}  // namespace planeditor::commands
