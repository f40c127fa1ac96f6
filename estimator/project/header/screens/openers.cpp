/*
 * Opens two screens of the main frame, each behind its own edit lock. Both openers follow one
 * order: leave if the screen is already loaded, take the lock, show the screen, close it again if
 * its load failed, and only then tell the frame's buttons. A null return therefore does not by
 * itself mean a refusal.
 */
#include "estimator/project/header/screens/openers.h"

#include <QApplication>

#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/frm_kj_settei.h"
#include "estimator/shell/menus/screen_choice.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens {

namespace {

constexpr int kStoreyLock = 7;
constexpr int kConditionsLock = 37;

template <class S>
S* show(FrameContext& ctx, S* screen) {
  if (ctx.frame) ctx.frame->addScreen(screen);
  screen->display();
  return screen;
}

bool loaded(FrameContext& ctx, const QString& form) { return ctx.frame && ctx.frame->screens().isLoaded(form); }

}  // namespace

// The job test uses the unshortened column. In simple mode a holder on "概要１" is reported as "概要"
// with the editing ending, since only the activity text is cut.
std::string storeyLockRefusalText(const HaitaRefusal& refusal, bool simpleMode) {
  std::string activity = refusal.column;
  if (simpleMode && activity.rfind("概要", 0) == 0) activity = "概要";
  return "ユーザー名： ｢" + refusal.holder + "｣ が ｢" + activity +
         (Haita_IsJobColumn(refusal.column) ? "｣ 処理中です。" : "｣ 画面を編集中です。");
}

Frm_G7* openStoreyTable(FrameContext& ctx) {
  if (loaded(ctx, QStringLiteral("Frm_G7"))) return nullptr;
  const bool simple = ctx.isSimpleMode();
  HaitaRefusal refusal;
  const bool taken = simple ? ctx.locks.Haita_Take({771, 772, 773, 774, 775, 776}, kStoreyLock, &refusal)
                            : ctx.locks.Haita_Take(kStoreyLock, &refusal);
  if (!taken) {
    // A database error has been shown by the check itself.
    if (!refusal.holder.empty()) ui::refuseUntitled(QString::fromStdString(storeyLockRefusalText(refusal, simple)));
    return nullptr;
  }
  // Stays 0 when the setting can't be read, so after the error message the table screen opens.
  int choice = 0;
  try {
    choice = shell::menus::Gamen_FlagGet(ctx.project, shell::menus::kChoiceStoreyTable);
  } catch (const std::exception& e) {
    ui::dbError(e);
  }
  Frm_G7* screen = nullptr;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (choice == 1 && ctx.openStoreyForm) {
    ctx.openStoreyForm();
  } else {
    screen = show(ctx, new Frm_G7(ctx));
    if (screen->loadFailed()) {
      // Override cursors stack, so this early exit has to pop the one set above, just as the
      // normal path does.
      QApplication::restoreOverrideCursor();
      screen->requestClose(ui::Screen::CloseReason::Code);
      return nullptr;
    }
  }
  // Reached for the form screen too, although the function then returns null.
  ctx.buttons("G7", 1);
  QApplication::restoreOverrideCursor();
  return screen;
}

Frm_KJ_Settei* openCalculationConditions(FrameContext& ctx) {
  // Tested before the lock, so repeating the command on an open screen never reaches the lock
  // call.
  if (loaded(ctx, QStringLiteral("Frm_KJ_Settei"))) return nullptr;
  std::string message;
  if (!ctx.locks.Haita_TakeAll(kConditionsLock, message)) {
    if (!message.empty()) ui::refuseUntitled(QString::fromStdString(message));
    return nullptr;
  }
  Frm_KJ_Settei* screen = show(ctx, new Frm_KJ_Settei(ctx));
  if (screen->loadFailed()) {
    screen->requestClose(ui::Screen::CloseReason::Code);
    return nullptr;
  }
  ctx.buttons("ZZ", 1);
  return screen;
}

}  // namespace estimator::project::header::screens
