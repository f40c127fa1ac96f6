#pragma once
// The earthwork mode's file and mode commands and the new excavation drawing: the switch to
// earthwork mode (7) and back (126), saving the earthwork drawing (120), its export (125), the
// printer setting (122) and "根切り図新規作成" (150), and the registration of the whole family. What
// the family's commands share is in soil_command_support.h.
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/earthwork/earthwork_dialogs.h"

namespace planeditor::commands::earthwork {

// The export's path with the filter's extension added when it ends in none the export knows.
std::string exportPathWithExtension(const std::string& path);

// Registers 7, 120, 122, 125, 126 and 150 with the context's earthwork part.
void registerEarthworkCommands(CommandContext& context);

}  // namespace planeditor::commands::earthwork
