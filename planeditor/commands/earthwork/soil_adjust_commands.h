#pragma once
// The earthwork commands that adjust and measure: "余幅調整" (173, root sides moved onto a
// reference line by their margins) and "根切り線間隔" (142, the spacing of two parallel lines).
#include <string>

#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

// The spacing as the dialog shows it: whole millimetres, a half to the even neighbour.
std::string soilSpacingText(double spacing);

void registerSoilAdjustCommands(CommandContext& context);

}  // namespace planeditor::commands::earthwork
