#pragma once
// The earthwork property screens as the earthwork commands drive them. The screens live with the
// window; the commands reach them through this registry, so tests give fakes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/model/member/soil_kinds.h"

namespace planeditor::model::member {

class SoilPropertyScreen {
 public:
  virtual ~SoilPropertyScreen() = default;
  // Loads the part of the group; false when it is not of the screen's kind or cannot be read.
  virtual bool SetInitialInf(const std::string& groupName) = 0;
  // Loads the parts of an area (others than the screen's kind are passed over); false for none.
  virtual bool SetInitialAreaInf(const std::vector<std::string>& groups) = 0;
  // Posts part i of the area with the edited fields laid over it; false outside the area.
  virtual bool GetEditAreaInf(int index) = 0;
  // The overall-excavation box takes the focus when the screen is first shown (kinds 30 to 33).
  virtual void SetAlRtValFocus(bool focus) { (void)focus; }
  // Shows the screen modally; on "確定" it posts its record through the result slots, sends the
  // dialog's notice and sets gbRet before it closes.
  virtual void showModal() = 0;
  bool gbRet = false;
};

// The screens by part kind: 32 and 33 share one, as do 36 and 38.
class SoilScreenRegistry {
 public:
  using Factory = std::function<std::unique_ptr<SoilPropertyScreen>(int kind)>;
  void add(int kind, Factory make) { factories_[keyOf(kind)] = std::move(make); }
  std::unique_ptr<SoilPropertyScreen> create(int kind) const {
    const auto it = factories_.find(keyOf(kind));
    return it == factories_.end() ? nullptr : it->second(kind);
  }
  // The screen's name: "frmSoilEditPfnd" …; empty for a kind without a screen.
  static std::string screenName(int kind) {
    switch (kind) {
      case kSoilBaseFloor: return "frmSoilEditPbflr";
      case kSoilFloor: return "frmSoilEditPflr";
      case kSoilFootRoot: return "frmSoilEditPfnd";
      case kSoilAreaFootRoot: return "frmSoilEditPafnd";
      case kSoilGirderRoot: case kSoilSmallBeamRoot: return "frmSoilEditPbeam";
      case kSoilPlow: return "frmSoilEditPst";
      case kSoilAllRoot: case kSoilRetainingLine: return "frmSoilEditAlRt";
      default: return {};
    }
  }

 private:
  static int keyOf(int kind) {
    if (kind == kSoilSmallBeamRoot) return kSoilGirderRoot;
    if (kind == kSoilRetainingLine) return kSoilAllRoot;
    return kind;
  }
  std::map<int, Factory> factories_;
};

}  // namespace planeditor::model::member
