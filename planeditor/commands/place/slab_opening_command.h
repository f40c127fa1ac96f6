#pragma once
// Slab-opening placement: footing-slab openings (53, kind 13) in the footing slabs and floor
// openings (58, kind 14) in the floor slabs of the current storey. The size comes from the
// slab-opening frame's size boxes, the placement position from its nine options; the opening is
// centred on the click inside a slab the command collected when it started.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/place/placement_command.h"

namespace planeditor::commands::place {

inline constexpr const char* kNoOpeningHost = "指定位置には開口部を配置できません";
inline constexpr const char* kOpeningThere = "指定位置には既に開口部が存在します";
inline constexpr const char* kOpeningInfoBad = "開口部作成用情報が不正です。再度情報設定しなおしてください";

class SlabOpeningCommand : public PlacementCommand {
 public:
  // openKind 13 (footing-slab openings) or 14 (floor openings).
  SlabOpeningCommand(CommandManager& manager, PlaceServices& services, int openKind);

  // The host slabs collected at the start (group names, in the order their labels were drawn).
  const std::vector<std::string>& hosts() const { return hosts_; }

 protected:
  std::string readyGuide() const override;
  // Refusals the command has told the user of are done; a failure restarts with the message.
  PutResult putOnePoint(platform::cad::Point at, const std::string& text) override;
  std::optional<std::array<double, 2>> previewSize() override;
  std::vector<std::string> findHosts() override;

 private:
  // The slab of the list holding the point (its record figure); 0 when none does.
  platform::cad::ElementNo hostAt(platform::cad::Point at);

  const int openKind_;
  const int hostKind_;
  std::array<double, 2> sizes_{};
};

void registerSlabOpeningCommands(CommandContext& context);

}  // namespace planeditor::commands::place
