#pragma once
// The earthwork drawing's view commands: "根切り寸法表示／非表示" (141, the roots' size labels
// on or off), "全画面表示" (146, the whole drawing in view) and "拡大表示" (147, the box of two
// clicks in view), the last two the plan's own view commands on the earthwork control.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

void registerSoilViewCommands(CommandContext& context);

}  // namespace planeditor::commands::earthwork
