#pragma once
// The earthwork drawing's view commands: "根切り選択表示" (140, what is shown),
// "根切り寸法表示／非表示" (141, the roots' size labels
// on or off), "全画面表示" (146, the whole drawing in view) and "拡大表示" (147, the box of two
// clicks in view), the last two the plan's own view commands on the earthwork control.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

// The display switches applied to the current floor: its parts painted again, then every line and
// fill of the roots, skimmings, overall excavations, member copies and grid shown or hidden.
void applySoilDisp(CommandContext& c);

// The current floor shown: its layers alone, its text in the floor box (empty for a floor outside
// the table), the whole of it in view, the display switches applied, the drawing redrawn.
void showSoilFloor(CommandContext& c);

// The size labels' state as the drawing has it: shown when a root of any floor carries its label.
void readSoilDimDisp(CommandContext& c);

void registerSoilViewCommands(CommandContext& context);

}  // namespace planeditor::commands::earthwork
