#pragma once
// What every screen of an open project is given by the opener that shows it: the project
// connection, the project's screen locks, the frame that holds the child windows and the
// frame's hooks. The main frame makes one per frame (its binding); a test makes its own. Every
// hook may be left empty and a screen then does without it (no frame: the screens are top-level
// windows, as in tests).
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "estimator/project/screens/seq_seek.h"
#include "platform/db/connection.h"

namespace ui {
class MdiFrame;
class Screen;
}  // namespace ui

namespace estimator::project {
class ScreenLocks;
}

namespace estimator::project::screens {

struct ScreenContext {
  platform::db::Connection& project;  // ProjectConn
  ScreenLocks& locks;                 // the open project's screen locks, for LoginUser
  ui::MdiFrame* frame = nullptr;

  // MDIFrm_MENU.BtnEnabledCTL: a screen code ("G7", "ZZ") and 1 (opened) or 0 (closing).
  std::function<void(const std::string& code, int flag)> BtnEnabledCTL = {};
  // Runs one of the frame's commands by its name ("Com_K1_Click", "Com_L2_Click",
  // "mnu_Errorlist", "Form_鉄筋名称B.Display" ...), as the frame's own menu item does.
  std::function<void(const QString& command)> runCommand = {};
  // The storey form screen, for screen choice 12 = 1 and the table screen's "絵入力"; empty while
  // the program has none, which keeps the table screen.
  std::function<void()> openStoreyForm = {};
  // The storey table screen itself (the coding sheet), for the form screen's "表入力" in either
  // mode; its lock stays taken across the switch.
  std::function<void()> openStoreyTable = {};
  // SimpleMode and VoidSlabOption of the program.
  std::function<bool()> simpleMode = {};
  // SwitchMode of the program: the print screens stay usable beside the frame.
  std::function<bool()> switchMode = {};
  bool voidSlabOption = false;
  // Records the form name of the screen that became active (ActiveScreenName).
  std::function<void(const QString& formName)> activated = {};
  // The error list's jump: the screen of an opener ("Com_L3_Click") found loaded, or opened by
  // the opener (its lock checked and taken in one step), then sent to the line of the SEQ.
  // Empty (a context without the frame's openers, as tests make one): every target is a
  // screen it cannot find (JumpResult::NotBuilt).
  std::function<JumpResult(std::string_view opener, const SeqSeek& seek)> jumpTo = {};
  // Leaves simple mode for good and lays the frame out for detailed mode (BtnEnabledCTL("", 1)).
  std::function<void()> toDetailedMode = {};
  // Enables or disables one of the frame's menus or buttons by its name ("mnu_KIJYUN", "btnC0"),
  // as a standards menu does while one of its pages is open.
  std::function<void(const QString& name, bool enabled)> setItemEnabled = {};
  // A connection of its own to a company master database by its name ("Q80_ＲＣ単位マスター");
  // empty where there is none (tests), and a screen then goes without the master's lists.
  std::function<platform::db::Connection(std::string_view database)> openMaster = {};
  // The frame's tag colour (付箋色) as a colour number (red + 256 × green + 65536 × blue), read
  // when a sheet paints it; empty where there is no frame, and a sheet then paints its own.
  std::function<std::int32_t()> tagColour = {};
  // DataTbl_TouchOpen: stamps the open project's register row (its folder and today), as a
  // generator of project data does before it writes; a register out of reach is said here in a
  // plain box and the generator goes on.
  std::function<void()> touchRegister = {};

  // Bui_TableLoad of the program: reloads the element names every screen and report of the
  // project reads, after a screen rewrote the project's 部位名称; empty where there is none.
  std::function<void()> reloadElementNames = {};

  bool isSimpleMode() const { return simpleMode && simpleMode(); }
  bool isSwitchMode() const { return switchMode && switchMode(); }
  void buttons(const std::string& code, int flag) const {
    if (BtnEnabledCTL) BtnEnabledCTL(code, flag);
  }
  void command(const QString& name) const {
    if (runCommand) runCommand(name);
  }
  void itemEnabled(const QString& name, bool enabled) const {
    if (setItemEnabled) setItemEnabled(name, enabled);
  }
  // Form_LoadCheck: a screen or dialog of that name is loaded in the frame (case does not count).
  bool isLoaded(std::string_view formName) const;
  // Puts the screen into a child window of the frame when there is one, then loads and shows it.
  void show(ui::Screen* screen) const;
};

}  // namespace estimator::project::screens
