#pragma once
// The screen openers of the main frame (Com_G1_Click ... Com_H14_Click) and the registry of the
// screens the program has. A screen's subsystem registers how its forms are shown; only the
// openers of registered screens become commands of the frame, and the menu items, tool buttons
// and panel buttons of the others are kept out of sight after every enabling call, so a user
// never meets a command that does nothing.
//
// An opener, in order: nothing when its screen is loaded already; the lock checked and taken in
// one step (refused with the holder and the activity otherwise); for a take-off whose figure
// screen is chosen, comment rows switch the choice to the table screen for good; the variant
// chosen and shown; then BtnEnabledCTL(code, 1). When showing fails the lock is released again
// and the error shown. The screen releases its lock and calls BtnEnabledCTL(code, 0) when it
// closes; releaseOnClose() does both for a screen that has nothing else to do then.
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "estimator/project/screen_locks.h"
#include "estimator/project/frame_context.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/openers/opener_table.h"

namespace ui {
class Screen;
}

namespace estimator::app::openers {

struct OpenRequest {
  const OpenerDef& def;
  Variant variant;
  frame::MDIFrm_MENU& frame;
  project::FrameContext& ctx;
};

// Shows the variant's forms (throws what it cannot handle: the opener releases the lock and
// shows it).
using ScreenShow = std::function<void(const OpenRequest&)>;

// The refusal of an opener whose lock check found another user: "ユーザー名： ｢" holder "｣ が ｢"
// activity and "｣ 画面を編集中です。" for a screen or "｣ 処理中です。" for a job.
std::string openerRefusalText(const OpenerDef& def, const project::HaitaRefusal& refusal, bool simpleMode);

class FrameOpeners {
 public:
  // Registers the screen behind an opener ("Com_G7_Click"); a name outside the opener table is
  // a programming error (std::logic_error).
  void registerScreen(std::string_view opener, ScreenShow show);
  // An opener its screen's subsystem builds whole (its own lock, variants and enabling call):
  // `make` gives each new frame its command.
  using OwnOpener = std::function<std::function<void()>(frame::MDIFrm_MENU&, project::FrameContext&)>;
  void registerOpener(std::string_view opener, OwnOpener make);
  bool isRegistered(std::string_view opener) const;

  // The openers of the registered screens become the frame's commands; the enabling keeps the
  // others out of sight.
  void install(frame::MDIFrm_MENU& frame, project::FrameContext& ctx);

  // The opener itself.
  void open(const OpenerDef& def, frame::MDIFrm_MENU& frame, project::FrameContext& ctx);

  // Set around the call of the simple storey screen's "詳細".
  bool StoreyDetailRequest = false;

  // The holder and letter of the last refusal, kept between calls.
  const project::HaitaRefusal& lastRefusal() const { return lastRefusal_; }

 private:
  void hideUnbuilt(frame::MDIFrm_MENU& frame, const project::FrameContext& ctx) const;

  std::map<std::string, ScreenShow, std::less<>> screens_;
  std::map<std::string, OwnOpener, std::less<>> own_;
  project::HaitaRefusal lastRefusal_;
};

// On the screen's close: Haita_Clear of the lock, then BtnEnabledCTL(code, 0) while the screen
// is still loaded.
void releaseOnClose(ui::Screen* screen, const OpenerDef& def, frame::MDIFrm_MENU& frame, project::FrameContext& ctx);

// The storey table's own opener (lock 7) behind Com_G7_Click.
void registerStoreyScreens(FrameOpeners& openers);
// The calculation conditions (条件設定, lock 37) behind the frame's mnu_JYOUKEN.
void installCalculationConditions(frame::MDIFrm_MENU& frame, project::FrameContext& ctx);

}  // namespace estimator::app::openers
