#include "estimator/earthwork/piles/screens/register_screens.h"

#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/earthwork/piles/screens/form_a02.h"
#include "estimator/earthwork/piles/screens/form_a02_01_sub.h"
#include "estimator/earthwork/piles/screens/form_a06_new4.h"
#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/lists/pile/pile_list.h"
#include "estimator/lists/pile/screens/form_a02_222.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::piles::screens {

bool takePileLock(project::screens::ScreenContext& ctx, int lock) {
  project::HaitaRefusal refusal;
  if (ctx.locks.Haita_Take(lock, &refusal)) return true;
  // A database error has been shown; it leaves no holder to name.
  if (!refusal.holder.empty())
    ui::messages().show({QString(), QString::fromStdString(pileLockRefusalText(refusal, lock)), ui::Icon::Exclamation});
  return false;
}

namespace {

// A pile screen already open: the lock checked as for opening it (the user's own never stands in
// the way), then that screen brought to the front. False when it is not open.
bool toFront(project::screens::ScreenContext& ctx, const char* formName, int lock) {
  if (!ctx.isLoaded(formName)) return false;
  if (!takePileLock(ctx, lock)) return true;
  if (auto* open = qobject_cast<ui::Screen*>(ctx.frame->screens().find(QString::fromUtf8(formName)))) open->display();
  return true;
}

}  // namespace

void registerScreens(GuideOf guide) {
  earthwork::screens::registerSheetAction("杭リスト", [guide](project::screens::ScreenContext& ctx, int) {
    if (toFront(ctx, "Form_A02_222", kPileListLock)) return;
    if (!takePileLock(ctx, kPileListLock)) return;
    bool old = false;
    try {
      old = lists::pile::oldPileLayout(ctx.project);
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
      ctx.locks.Haita_Clear(kPileListLock);
      return;
    }
    if (old) {
      // A project of an older version keeps the old columns: their own coding sheet.
      auto* sheet = new Form_A02(ctx);
      ctx.show(sheet);
      if (sheet->loadFailed()) sheet->requestClose(ui::Screen::CloseReason::Code);
      return;
    }
    lists::pile::screens::showPileList(ctx, guide ? guide() : std::nullopt, nullptr);
  });
  earthwork::screens::registerSheetAction("杭拾い", [guide](project::screens::ScreenContext& ctx, int) {
    if (toFront(ctx, "Form_A02_01_Sub", kPileTakeoffLock)) return;
    if (!takePileLock(ctx, kPileTakeoffLock)) return;
    showPileTakeoff(ctx, guide ? guide() : std::nullopt, nullptr);
  });
  earthwork::screens::registerSheetAction("杭ﾃﾞｰﾀ作成", [guide](project::screens::ScreenContext& ctx, int) {
    QWidget* main = ctx.frame ? ctx.frame->screens().find(QStringLiteral("Form_A06")) : nullptr;
    Form_A06_New4 dialog(ctx, guide ? guide() : std::nullopt, main);
    dialog.refreshed = [main] {
      if (auto* a06 = dynamic_cast<earthwork::screens::Form_A06*>(main)) {
        a06->dataRead();
        a06->display();
      }
    };
    dialog.Display();
  });
}

}  // namespace estimator::earthwork::piles::screens
