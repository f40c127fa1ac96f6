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
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/gathering_loop.h"
#include "planeditor/commands/property/property_commands.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::earthwork {

inline constexpr const char* kHiddenSoil = "不正な表示状態で部位調整を行うことは出来ません";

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

// What the commands that gather parts by a box and picks share: the gathering loop
// (gathering_loop.h; a single pick at the first step ends the gathering at once, no further box),
// the gathered groups in order, the box on the earthwork drawing and the end. The commands give
// what a box and a pick gather and what the right button does.
class SoilGatherCommand : public SoilEditCommand, protected GatheringLoop::Hooks {
 protected:
  SoilGatherCommand(CommandContext& c, int frame, const char* checkTitle, std::string guide, std::string cornerGuide)
      : SoilEditCommand(c, frame, checkTitle, std::move(guide)), cornerGuide_(std::move(cornerGuide)) {}
  enum Step {
    kFirstCorner = GatheringLoop::kFirstCorner,
    kSecondCorner = GatheringLoop::kOppositeCorner,
    kGathered = GatheringLoop::kGathered
  };

  bool onClick(short button, double x, double y, const std::string&) override { return loop_.click(button, {x, y}); }
  bool onNumber(double) override { return false; }
  bool stepBack() override { return loop_.back(); }
  void beep() override { c_.messages.beep(); }
  void finish() override {
    unmarkGathered();
    names_.clear();
    close(true);
  }
  void reset() {
    unmarkGathered();
    step_ = kFirstCorner;
    names_.clear();
    close(false);
  }
  // Gives the gathered parts their own look back where the command highlighted them.
  virtual void unmarkGathered() {}

  // The loop's hooks the family answers alike.
  void showBox(platform::cad::Point corner) override {
    first_ = corner;
    c_.soil.setFixedPoint(1, first_);
    c_.soil.setRubber(platform::cad::kRubberRect);
    c_.manager.setGuide(cornerGuide_);
  }
  void hideBox() override { c_.soil.resetRubber(); }
  void gatheredGuide() override { c_.manager.setGuide(kGatheredGuide); }
  void restart() override { reset(); }

  platform::cad::Point first_{};
  std::vector<std::string> names_;

 private:
  std::string cornerGuide_;
  GatheringLoop loop_{*this, step_};
};

}  // namespace planeditor::commands::earthwork
