#pragma once
// "断面図表示" (152): a grid or auxiliary line of the earthwork drawing is picked, the section of
// its members and their excavation is built unseen and follows the pointer (right button: turned
// by 90°) until a left click places it on the storey's earthwork layer as part 37#<id>; then the
// next line, until Esc.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

// Registers 152 with the context's earthwork part.
void registerSectionCommand(CommandContext& context);

}  // namespace planeditor::commands::earthwork
