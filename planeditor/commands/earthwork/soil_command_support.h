#pragma once
// What the earthwork commands share beyond the command base: the storeys' earthwork layers and
// picks, the family's dialogs, the floor's build context, a part built again from a record, the
// fills and labels painted again, and a part's property screen opened by name. Every command file
// of the family stands on it; the registration (earthwork_commands.h) stands above them all.
#include <optional>
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/earthwork/earthwork_dialogs.h"
#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::earthwork {

// "<n>_soil層" of the storey at index floor (n = index + 1).
std::string soilLayerName(int floor);

// The current storey's earthwork layer shown and usable, every other storey's hidden.
void setSoilFloorLayer(platform::cad::Document& soil, int floor);

// The picks on the earthwork drawing's current storey: its parts read as parts, several
// candidates through the pick list.
model::member::PickContext soilPickContext(CommandContext& c);

// The context's earthwork part; an empty one (no dialog answers) when unset.
const EarthworkDialogs& earthworkDialogs(const CommandContext& c);

// The busy pointer for one scope: on when made, off again on every path out of it.
class SoilBusy {
 public:
  explicit SoilBusy(const EarthworkDialogs& d) : d_(d) {
    if (d_.busy) d_.busy(true);
  }
  explicit SoilBusy(const CommandContext& c) : SoilBusy(earthworkDialogs(c)) {}
  ~SoilBusy() {
    if (d_.busy) d_.busy(false);
  }
  SoilBusy(const SoilBusy&) = delete;
  SoilBusy& operator=(const SoilBusy&) = delete;

 private:
  const EarthworkDialogs& d_;
};

// The current storey's build context; ids from the run's series, else from localIds.
model::earthwork::SoilFloorContext soilFloorContext(CommandContext& c, model::earthwork::SoilIdSeries& localIds);

// The current storey's fills, stacking order and size labels painted again.
void redrawSoilFloorParts(CommandContext& c, bool depthColours);

// The part of the group built again from the record (one batch, reverted on failure), then
// painted again; false when the build failed.
bool rebuildSoilGroup(CommandContext& c, const std::string& group, const model::earthwork::SoilSpartInf& record);

inline constexpr const char* kSoilPropertyFault = "プロパティ編集 不正";

// The kind a part's screen is asked for: a retaining line (38) is told apart from its kind 36.
int soilScreenKindOf(const platform::cad::Document& soil, const std::string& group);

enum class SoilScreenOutcome { Cancelled, Edited, Failed };

// The property screen of the part's kind over the group, modal; on 確定 the posted record
// builds the part again. allRootFocus puts the focus on a root's overall-excavation value.
// Failed when the screen could not open or the rebuild failed (told in either case).
SoilScreenOutcome editSoilPartOnScreen(CommandContext& c, const std::string& group, bool allRootFocus);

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
