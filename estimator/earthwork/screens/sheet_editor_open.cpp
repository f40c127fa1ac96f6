/*
 * Takes the sheet's lock and only then opens the editor, which expects to hold it and gives it
 * back on closing. An open main screen opens the editor itself; otherwise the editor is created
 * here and shown through the context.
 */
#include "estimator/earthwork/screens/sheet_editor_open.h"

#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/project/hand_takeoff_locks.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::screens {

using namespace sheets;

bool takeSheetLock(platform::db::Connection& project, int key, const std::string& loginUser) {
  project::SheetHolder holder;
  if (project::TeHiroi_HaitaTake(project, key, loginUser, holder, shell::ui_bridge::messagePrompt())) return true;
  // Only a refusal that names a holder gets the in-use message.
  if (!holder.user.empty())
    ui::messages().show({QString(), QString::fromStdString(project::TeHiroi_InUseText(holder)), ui::Icon::Exclamation});
  return false;
}

Form_A08* openSheetEditor(project::screens::ScreenContext& ctx, int key, const QString& name, bool calculate) {
  if (!takeSheetLock(ctx.project, key, ctx.locks.loginUser())) return nullptr;
  // Without a frame or a main screen this is null; the cast below then gives null too and the
  // editor opens on its own.
  QWidget* open = ctx.frame ? ctx.frame->screens().find(QStringLiteral("Form_A06")) : nullptr;
  if (auto* main = dynamic_cast<Form_A06*>(open)) return main->openEditor(key, name, calculate);
  auto* editor = new Form_A08(ctx, ctx.locks.loginUser(), SheetKey(key), name, calculate);
  ctx.show(editor);
  return editor;
}

}  // namespace estimator::earthwork::screens
