#pragma once
// What the storey and calculation-conditions screens need of the main frame, handed to them by
// the frame's openers: the project connection, the project's screen locks, the frame that holds
// the child windows and the frame's commands. Every hook may be left empty; a screen then does
// without it (no frame: the screens are top-level windows, as in tests).
#include <QString>
#include <functional>
#include <string>

#include "platform/db/connection.h"

namespace ui {
class MdiFrame;
}

namespace estimator::project {
class ScreenLocks;
}

namespace estimator::project::header::screens {

struct FrameContext {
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
  // SimpleMode and VoidSlabOption of the program.
  std::function<bool()> simpleMode = {};
  bool voidSlabOption = false;
  // Records the form name of the screen that became active (ActiveScreenName).
  std::function<void(const QString& formName)> activated = {};

  bool isSimpleMode() const { return simpleMode && simpleMode(); }
  void buttons(const std::string& code, int flag) const {
    if (BtnEnabledCTL) BtnEnabledCTL(code, flag);
  }
  void command(const QString& name) const {
    if (runCommand) runCommand(name);
  }
};

}  // namespace estimator::project::header::screens
