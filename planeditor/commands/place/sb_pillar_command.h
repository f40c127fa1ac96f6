#pragma once
// Set-back column placement (55): the foot on a free intersection, the head by its distances
// from the foot ("値指定", a new free point when no intersection lies there) or on a second
// intersection ("点指定"), then the offsets of foot and head and the rise H.
#include <optional>
#include <string>

#include "planeditor/commands/place/placement_command.h"
#include "planeditor/commands/place/sb_offsets.h"

namespace planeditor::commands::place {

inline constexpr const char* kSBFootGuide = "SB柱(柱脚部)を配置する交点、又はSB柱に置換える柱を指定してください";

class SBPillarCommand : public PlacementCommand {
 public:
  SBPillarCommand(CommandManager& manager, PlaceServices& services);

 protected:
  std::string readyGuide() const override { return kSBFootGuide; }
  std::string secondPointGuide() const override;
  // 値指定: the foot, then the head by its distances.
  PutResult putOnePoint(platform::cad::Point at, const std::string& text) override;
  // 点指定: the foot's intersection, then the head's.
  bool firstPoint(platform::cad::Point& at) override;
  PutResult putInArea(platform::cad::Point foot, platform::cad::Point at) override;
  void clearPutInf() override;

 private:
  // The intersection at the point (the foot refuses where a column stands); nullopt when none.
  std::optional<platform::cad::ElementNo> pickSBPoint(bool foot, platform::cad::Point& at);
  std::vector<platform::cad::ElementNo> crossPointsAt(platform::cad::Point at);
  bool setHeadByDistance(bool& cancelled);
  bool putSBPillar(bool& cancelled);
  std::array<platform::cad::ElementNo, 2> points_{};
  std::array<double, 2> headDistance_{};
};

}  // namespace planeditor::commands::place
