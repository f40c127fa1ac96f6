#pragma once
// What the earthwork commands share beyond the command base: the family's dialogs, the floor's
// build context, a part built again from a record, the fills and labels painted again, and a
// part's property screen opened by name.
#include <optional>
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

// The input a command leaves on the earthwork drawing taken away: the drag, the rubber band and
// the selection.
void clearSoilInput(CommandContext& c);

// The layer flags of the storey's earthwork layer kept at the start and written back at the end.
struct KeptSoilLayer {
  std::string name;
  std::optional<platform::cad::LayerInfo> info;
  // Reads the current storey's layer; true when it is there and shown.
  bool read(const CommandContext& c);
  void restore(platform::cad::Document& soil) const {
    if (info) soil.setLayerFlags(name, info->current, info->visible, info->usable);
  }
};

// Every element of the part's group, its head last, removed; false when any was left.
bool removeSoilGroup(platform::cad::Document& soil, const std::string& group);

}  // namespace planeditor::commands::earthwork
