#include "estimator/app/frame/frame_commands.h"

#include "estimator/project/screens/user_view.h"
#include "estimator/shell/dialogs/frm_easy_check.h"
#include "estimator/shell/dialogs/frm_filejyouhou.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/window_helpers.h"
#include "ui/frame/screen.h"
#include "ui/services/desktop_open.h"
#include "ui/services/message_service.h"

namespace estimator::app::frame {

void installFrameCommands(MDIFrm_MENU& frame, project::FrameContext& ctx, shell::help::DocumentOpener open) {
  MDIFrm_MENU* f = &frame;
  // An open error list stays on top of everything; these windows stand in front of it while shown.
  auto errorListTopmost = [f](bool topmost) { shell::window_helpers::ErrList_ZOrder(f->screens(), topmost ? 0 : 1); };

  frame.setCommand(QStringLiteral("mnu_UsrView"), [f, &ctx, errorListTopmost] {
    if (!ctx.projectConn) return;
    project::screens::Frm_UsrView view(*ctx.projectConn, ctx.state.ProjectDbName, errorListTopmost, f);
    view.exec();
  });
  frame.setCommand(QStringLiteral("mnu_KaniCheck"), [f, &ctx] {
    shell::dialogs::Frm_EasyCheck box(ctx.guide(), f);
    box.Display();
  });
  frame.setCommand(QStringLiteral("mnu_filejyouhou"), [f, &ctx, errorListTopmost] {
    if (!ctx.projectConn) return;
    try {
      shell::dialogs::Frm_filejyouhou info(*ctx.projectConn, errorListTopmost, f);
      info.exec();
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
    }
  });
  if (!open) open = ui::openWithDesktop;
  frame.setCommand(QStringLiteral("mnu_HELP"), [f, &ctx, open] {
    const ui::Screen* active = f->activeScreen();
    const std::string form = active ? active->formName().toStdString() : std::string();
    shell::help::Help_Open(ctx.state.localPath(ctx.state.SystemDir), form, open, shell::ui_bridge::messagePrompt());
  });
}

}  // namespace estimator::app::frame
