#pragma once
// The screen openers of the main frame (Com_G1_Click ... Com_H14_Click, mnu_JYOUKEN) and the
// registry of the screens the program has. Each area registers how its forms are shown (see
// estimator/project/screens/screen_openers.h); only the openers of registered screens become
// commands of the frame, and the menu items, tool buttons and panel buttons of the others are
// kept out of sight after every enabling call, so a user never meets a command that does
// nothing.
//
// An opener, in order: nothing when its screen is loaded already; the lock checked and taken in
// one step (refused with the holder and the activity otherwise); for a take-off whose figure
// screen is chosen, comment rows switch the choice to the table screen for good; the variant
// chosen (its table form when the program lacks the chosen one) and shown; then
// BtnEnabledCTL(code, 1). When showing fails the lock is released again and the error shown.
// The screen releases its lock and calls BtnEnabledCTL(code, 0) when it closes.
//
// Every frame gets one binding: the screen context its screens are shown with (the project's
// screen locks and the frame's hooks), made when its first opener runs, since the project
// connection exists only once the frame has loaded.
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/screen_openers.h"
#include "estimator/project/frame_context.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/openers/opener_table.h"

namespace estimator::app::openers {

using project::screens::OpenRequest;
using project::screens::ScreenContext;
using project::screens::ScreenShow;

// The refusal of an opener whose lock check found another user: the holder and the activity
// the user knows, "物件データ" for the column take-off's property checks.
std::string openerRefusalText(const OpenerDef& def, const project::HaitaRefusal& refusal, bool simpleMode);
// The refusal of a jump from a list row to the screen named `name`: every holder is said as
// editing a screen, the standards change as the project data's.
std::string jumpRefusalText(std::string_view name, const OpenerDef& def, const project::HaitaRefusal& refusal,
                            bool simpleMode);

class FrameOpeners : public project::screens::OpenerRegistry {
 public:
  // A name outside the opener table, or a form that is none of the opener's, is a programming
  // error (std::logic_error).
  void registerScreen(std::string_view opener, ScreenShow show) override;
  void registerForm(std::string_view opener, std::string_view form, ScreenShow show) override;
  void registerCommand(std::string_view command, std::function<void(ScreenContext&)> run) override;
  bool isRegistered(std::string_view opener) const;
  // The program has the form of that opener.
  bool canShow(const OpenerDef& def, std::string_view form) const;

  // The openers of the registered screens become the frame's commands; the enabling keeps the
  // others out of sight.
  void install(frame::MDIFrm_MENU& frame, project::FrameContext& ctx);

  // The opener itself, with the screens shown in `ctx`; `seek`, when given, goes to the shown
  // screen. False when it opened nothing (open already, refused, failed).
  bool open(const OpenerDef& def, ScreenContext& ctx, const project::screens::SeqSeek* seek = nullptr);
  // The error list's jump: a screen of the opener already loaded is asked to seek (no lock
  // involved); else the opener opens it with the seek.
  project::screens::JumpResult jump(const OpenerDef& def, ScreenContext& ctx, const project::screens::SeqSeek& seek);

  // Set around the call of the simple storey screen's "詳細".
  bool StoreyDetailRequest = false;

  // The holder and letter of the last refusal, kept between calls.
  const project::HaitaRefusal& lastRefusal() const { return lastRefusal_; }

 private:
  struct Shows {
    ScreenShow any;                                     // every form of the opener
    std::map<std::string, ScreenShow, std::less<>> forms;  // one form each
  };
  struct FrameBinding;

  const ScreenShow* showOf(const OpenerDef& def, std::string_view form) const;
  bool show(const OpenerDef& def, const Variant& variant, ScreenContext& ctx,
            const project::screens::SeqSeek* seek = nullptr) const;
  bool takeLock(const OpenerDef& def, ScreenContext& ctx, const project::screens::SeqSeek* seek = nullptr);
  ScreenContext& bind(FrameBinding& binding, frame::MDIFrm_MENU& frame, project::FrameContext& ctx);
  void hideUnbuilt(frame::MDIFrm_MENU& frame, const project::FrameContext& ctx) const;

  std::map<std::string, Shows, std::less<>> shows_;
  std::map<std::string, std::function<void(ScreenContext&)>, std::less<>> commands_;
  project::HaitaRefusal lastRefusal_;
};

}  // namespace estimator::app::openers
