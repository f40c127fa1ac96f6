#pragma once
// Stairs placement (61): one stairs mark per click, where clicked. Sleeve placement (63): a
// sleeve of the chosen size across the beam under the click, four at most per beam; other
// commands drive it with the beam's id and the sleeve entry.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/place/placement_command.h"

namespace planeditor::commands::place {

class StairsCommand : public PlacementCommand {
 public:
  StairsCommand(CommandManager& manager, PlaceServices& services);

 protected:
  std::string readyGuide() const override;
  PutResult putOnePoint(platform::cad::Point at, const std::string& text) override;
};

inline constexpr const char* kSleeveSizeFirst = "情報設定フォームにて配置するスリーブのサイズを指定して下さい";

class SleeveCommand : public PlacementCommand {
 public:
  SleeveCommand(CommandManager& manager, PlaceServices& services);

  // Driven placement (putType 1): a click's text names the beam's id (empty or 0: the beam at
  // the point), drivenListIdx the sleeve entry; the new sleeve's group comes back in newGroup.
  int putType = 0;
  int drivenListIdx = -1;
  std::string newGroup;

 protected:
  std::string readyGuide() const override;
  PutResult putOnePoint(platform::cad::Point at, const std::string& text) override;
  std::optional<std::array<double, 2>> previewSize() override;
  std::vector<std::string> findHosts() override;
  bool driven() const override { return putType == 1; }
};

// Wall openings (60): by size (11) or by fitting (12), across the wall under the click, at the
// wall connection position the position dialog gives; other commands drive it with "w,h,id" in
// the click's text and the fitting index (-1: by size).
class OpenWallCommand : public PlacementCommand {
 public:
  OpenWallCommand(CommandManager& manager, PlaceServices& services);

  int putType = 0;
  int drivenListIdx = -1;
  std::string newGroup;

 protected:
  std::string readyGuide() const override;
  PutResult putOnePoint(platform::cad::Point at, const std::string& text) override;
  std::optional<std::array<double, 2>> previewSize() override;
  std::vector<std::string> findHosts() override;
  bool driven() const override { return putType == 1; }

 private:
  bool bySize_ = false;
  int fitIdx_ = -1;
  std::array<double, 2> sizes_{};
  int position_ = 4;
};

inline constexpr const char* kOpeningSizeFirst = "情報設定フォームにて配置する開口部のサイズを指定して下さい";

void registerOtherCommands(CommandContext& context);

}  // namespace planeditor::commands::place
