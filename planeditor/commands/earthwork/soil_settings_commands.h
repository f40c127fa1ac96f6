#pragma once
// The earthwork settings: the colours "環境設定" and the standards "土工事基準", each in the
// project copy (123, 130: saved with the plan's settings file and shown on the earthwork drawing
// at once) and the master copy (124, 131: saved with the master settings file only, after a
// question).
#include <optional>
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace planeditor::commands::earthwork {

// The earthwork colours of edited (line colours of the parts, fills and their switches, depth
// colours and their switch) into the project or master copy, which is then saved; a failed save
// puts the copy back and gives the save's message. The project copy also recolours the earthwork
// drawing.
std::optional<std::string> storeSoilColours(CommandContext& c, bool master,
                                            const model::plan_files::DrawSetting& edited);

// The standards edited into the project or master copy, which is then saved; the project copy
// also writes the plan's rubble table (the master copy keeps its own table: the master screen's
// table edits are not taken) and redraws the earthwork drawing. A failed save puts the copy back
// and gives the save's message.
std::optional<std::string> storeSoilStandards(CommandContext& c, bool master,
                                              const model::plan_files::SoilStandSetting& edited);

void registerSoilSettingsCommands(CommandContext& context);

}  // namespace planeditor::commands::earthwork
