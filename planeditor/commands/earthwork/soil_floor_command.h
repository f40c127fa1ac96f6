#pragma once
// "階切替" of earthwork mode (144): the floor dialog lists the floors, highest first, and
// switches the earthwork drawing to the floor chosen; the command ends with a message when the
// dialog reports the switch.
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

// The dialog's rows: row i stands for floor count − 1 − i ("1階/2G"); twelve rows when there are
// fewer floors, the rows beyond them empty (floor −1).
struct SoilFloorRow {
  int floor = -1;
  std::string text;
};
std::vector<SoilFloorRow> soilFloorRows(const model::EditorContext& editor);

// The current earthwork floor becomes floor: its layers shown, the others hidden, its parts
// painted again under the display switches and the view fitted. False (nothing changed) for the current floor or one
// outside the floor table.
bool switchSoilFloor(CommandContext& c, int floor);

void registerSoilFloorCommand(CommandContext& context);

}  // namespace planeditor::commands::earthwork
