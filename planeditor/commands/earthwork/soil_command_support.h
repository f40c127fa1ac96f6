#pragma once
// What the earthwork commands share beyond the command base: the family's dialogs, the floor's
// build context, a part built again from a record, the fills and labels painted again, and a
// part's property screen opened by name.
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/earthwork/earthwork_dialogs.h"
#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::earthwork {

// The context's earthwork part; an empty one (no dialog answers) when unset.
const EarthworkDialogs& earthworkDialogs(const CommandContext& c);

// The current storey's build context; ids from the run's series, else from localIds.
model::earthwork::SoilFloorContext soilFloorContext(CommandContext& c, model::earthwork::SoilIdSeries& localIds);

// The current storey's fills, stacking order and size labels painted again.
void redrawSoilFloorParts(CommandContext& c, bool depthColours);

// The part of the group built again from the record (one batch, reverted on failure), then
// painted again; false when the build failed.
bool rebuildSoilGroup(CommandContext& c, const std::string& group, const model::earthwork::SoilSpartInf& record);

enum class SoilScreenOutcome { Cancelled, Edited, Failed };

// The property screen of the part's kind over the group, modal; on 確定 the posted record
// builds the part again. allRootFocus puts the focus on a root's overall-excavation value.
// Failed when the screen could not open or the rebuild failed (told in either case).
SoilScreenOutcome editSoilPartOnScreen(CommandContext& c, const std::string& group, bool allRootFocus);

// soilPickContext (the member and part picks of the storey's earthwork drawing) is in
// earthwork_commands.h.

// Every element of the part's group, its head last, removed; false when any was left.
bool removeSoilGroup(platform::cad::Document& soil, const std::string& group);

}  // namespace planeditor::commands::earthwork
