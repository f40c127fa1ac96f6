#pragma once
// The bases of the earthwork editing commands: SoilEditCommand (the storey's layer checked and
// given back, the target kind read from the frame, the picks, the reset and the end) and
// SoilGatherCommand (parts gathered by a box and picks, in order). The commands on them are in
// soil_property_commands.cpp (170, 171) and soil_order_commands.cpp (143, 172).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/property/property_commands.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::earthwork {

inline constexpr const char* kHiddenSoil = "不正な表示状態で部位調整を行うことは出来ません";
inline constexpr const char* kGatheredGuide = "選択追加または除外する部位を指定してください(右ボタン:選択終了)";

// What the earthwork editing commands share: the layer check, the target kind, the pick and the
// end.
class SoilEditCommand : public Command {
 protected:
  SoilEditCommand(CommandContext& c, int frame, const char* checkTitle, std::string guide)
      : c_(c), frame_(frame), checkTitle_(checkTitle), guide_(std::move(guide)) {}

  bool start() {
    if (!kept_.read(c_)) {
      c_.messages.informTitled(checkTitle_, kHiddenSoil);
      close(true);
      return false;
    }
    c_.manager.setGuide(guide_);
    if (!readTarget()) {
      c_.messages.informTitled(checkTitle_, property::kNoTarget);
      close(true);
      return false;
    }
    return true;
  }
  bool readTarget() {
    const auto& d = earthworkDialogs(c_);
    model::member::I2 kind = 0;
    const int option = d.soilTarget ? d.soilTarget(frame_) : -1;
    const bool ok = frame_ == 28 ? model::member::GetSoilDelKind(option, kind)
                                 : model::member::GetSoilPropKind(option == 0 ? 1 : option, kind);
    if (!ok) return false;
    target_ = kind < 0 ? 0 : kind;
    return true;
  }
  std::vector<model::member::I2> targetKinds() const {
    if (target_ != 0) return {static_cast<model::member::I2>(target_)};
    return {3, 4, 30, 31, 32, 33, 34, 36, 37, 38};
  }
  model::member::PickContext pickContext() { return soilPickContext(c_); }
  // The kinds a pick can look for: footing slabs and floors only where the storey's own layer is
  // on the earthwork drawing.
  std::vector<model::member::I2> pickable(std::vector<model::member::I2> kinds) const {
    const auto* floor = c_.editor.currentFloor();
    if (floor && c_.editor.soil.layerInfo(floor->floorName)) return kinds;
    std::erase_if(kinds, [](model::member::I2 k) { return k == 3 || k == 4; });
    return kinds;
  }
  // The reset (end false: ready again) or the end (layer flags back, fills painted again).
  void close(bool end) {
    auto& soil = c_.editor.soil;
    clearSoilInput(c_);
    if (end) {
      kept_.restore(soil);
      if (frame_ == 27) redrawSoilFloorParts(c_, false);
      if (c_.frame) c_.frame->setPutFrame(-1);
    } else {
      soil.beginCmd();
      c_.manager.setGuide(guide_);
    }
    c_.soil.redraw();
  }
  void beep() override { c_.messages.beep(); }
  bool stepBack() override { return false; }
  void finish() override { close(true); }

  CommandContext& c_;
  int frame_;
  const char* checkTitle_;
  std::string guide_;
  int target_ = 0;
  KeptSoilLayer kept_;
};

// What the commands that gather parts by a box and picks share: the steps (first corner or a
// pick, second corner, adding and removing), the gathered groups in order, Backspace at the
// second corner and the end.
class SoilGatherCommand : public SoilEditCommand {
 protected:
  using SoilEditCommand::SoilEditCommand;
  enum Step { kFirstCorner, kSecondCorner, kGathered };

  // The first corner kept, the box shown, the second corner next.
  void firstCorner(double x, double y, const std::string& guide) {
    first_ = {x, y};
    c_.soil.setFixedPoint(1, first_);
    c_.soil.setRubber(7);
    c_.manager.setGuide(guide);
    step_ = kSecondCorner;
  }
  bool onNumber(double) override { return false; }
  bool stepBack() override {
    if (step_ != kSecondCorner) return false;
    reset();
    return true;
  }
  void finish() override {
    names_.clear();
    close(true);
  }
  void reset() {
    step_ = kFirstCorner;
    names_.clear();
    close(false);
  }

  platform::cad::Point first_{};
  std::vector<std::string> names_;
};

}  // namespace planeditor::commands::earthwork
