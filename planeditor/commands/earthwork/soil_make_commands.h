#pragma once
// The earthwork making commands: "根切り図個別作成" (151, a root per member copy clicked),
// "総掘" (153, overall excavations drawn as outlines), "山留線" (154, retaining lines) and
// "すきとり 領域" (161, which only ends the running commands).
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

void registerSoilMakeCommands(CommandContext& context);

}  // namespace planeditor::commands::earthwork
