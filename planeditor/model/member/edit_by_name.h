#pragma once
// Editing a member known only by its group name (the 3D and elevation views pick members
// there): its property screen is opened on its own storey, and the member is written back with
// what the screen confirmed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

// A member's property screen as the editors drive it. The screens live with the window; the
// member model knows them only through this.
class SpPropertyScreen {
 public:
  virtual ~SpPropertyScreen() = default;
  // Loads the member of the group; false when it cannot be shown.
  virtual bool SetInitialInf(std::string& groupName) = 0;
  // Loads the members of an area (of one kind); false for none given. Screens without an area
  // mode refuse.
  virtual bool SetInitialAreaInf(const std::vector<std::string>& groups) { return (void)groups, false; }
  // Posts member i of the area with what the screen holds laid over it; false outside the area.
  virtual bool GetEditAreaInf(int index) { return (void)index, false; }
  // Sets the loaded member up as the screen would show it, without a show (the member check).
  virtual bool SetInitialSpart() { return true; }
  // Shows the screen modally. On "確定" it sets gbRet and posts its edit record through the
  // result slots before it closes.
  virtual void showModal() = 0;
  // The footing screen's "SL値 柱連動" (1 checked); 0 on every other screen.
  virtual int chkSlPlr() const { return 0; }
  bool gbRet = false;
};

// The property screens by member kind (kinds 11 and 12 share one).
class SpScreenRegistry {
 public:
  using Factory = std::function<std::unique_ptr<SpPropertyScreen>()>;
  void add(int kind, Factory make) { factories_[kind] = std::move(make); }
  // The screen of the kind; null for a kind without one.
  std::unique_ptr<SpPropertyScreen> create(int kind) const;
  // The screen's name: "frmEditSpPfoundation" … "frmEditSpPSleeve"; empty outside 1 to 15.
  static std::string screenName(int kind);

 private:
  std::map<int, Factory> factories_;
};

struct EditByNameContext {
  EditByNameContext(platform::cad::Document& d, const start::StartData& s, SpProperty& p, SpIdCounters& c,
                    SpEditResults& r, const SpScreenRegistry& screens, int& floor)
      : drawing(d), data(s), property(p), counters(c), results(r), screens(screens), curFlr(floor) {}
  platform::cad::Document& drawing;
  const start::StartData& data;
  SpProperty& property;
  SpIdCounters& counters;
  SpEditResults& results;
  const SpScreenRegistry& screens;
  // The current storey: the member's own for the duration, then the one before again.
  int& curFlr;
  SpGroupIndex* index = nullptr;
  double stairTextSize = 800;
  std::function<void()> beep;
  // The line members attached to the member follow it (kind, the edit record written). Unset:
  // RemakeConnectSpart on the member's storey, shown through followDisplay while that storey is
  // the one on show.
  std::function<void(int kind, const SpEditInf&)> remakeConnect;
  const FollowDisplay* followDisplay = nullptr;
  // The display of the member on show: its fill, the drawing order of the members, the levels.
  std::function<void(const std::string& group)> refresh;
};

// "SL値 柱連動": the first column on the footing's intersection takes the footing's level,
// without its sign, as its storey height, written into every figure of the column. False when
// the level is no number or no column stands there.
bool linkColumnLevel(BuildContext& b, const SpFoundationInf& footing);

// True when the member was edited and written again.
bool EditSpPropertyByName(EditByNameContext& c, const std::string& groupName);

}  // namespace planeditor::model::member
