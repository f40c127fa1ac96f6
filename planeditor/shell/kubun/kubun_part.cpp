/*
 * Joins the two category dialogs to the command layer, which sees them only as callbacks.
 * attachKubun() fills the context's dialog part from the window, then registers the commands that
 * use it.
 */
#include "planeditor/shell/kubun/kubun_part.h"

#include <QString>

#include "planeditor/commands/kubun/kubun_commands.h"
#include "planeditor/shell/kubun/frm_kubun_id.h"
#include "planeditor/shell/kubun/frm_kubun_setting.h"
#include "ui/services/dialog_service.h"

namespace planeditor::shell::kubun {

namespace {

// The callbacks keep references to the context, the message box and the plan control, so these
// must outlive the returned object. The category list and the plan's view area are read at each
// call, so a dialog opens on their current state.
std::shared_ptr<const commands::kubun::KubunDialogs> kubunDialogs(QWidget* window, model::EditorContext& context,
                                                                   commands::MessageBox& messages,
                                                                   commands::DrawingControl& plan) {
  commands::kubun::KubunDialogs d;
  d.askKubunId = [window, &context](const std::string& preset) {
    return askKubunId(window, context.data.masters.kubun, preset);
  };
  d.showKubunSetting = [window, &context, &messages, &plan] {
    ui::dialogs().run<int>(QStringLiteral("frmKubunSetting"), [&] {
      frmKubunSetting dialog(
          context, messages,
          [window, &context](const std::string& preset) { return askKubunId(window, context.data.masters.kubun, preset); },
          plan.viewArea(), window);
      // The result of exec() is dropped: the window has already committed its session if it was
      // confirmed.
      dialog.exec();
      return 0;
    });
  };
  return std::make_shared<const commands::kubun::KubunDialogs>(std::move(d));
}

}  // namespace

void attachKubun(host::WindowHost& window) {
  commands::CommandContext& commands = window.commandContext();
  commands.kubun = kubunDialogs(window.hostWidget(), window.context(), window.messageBox(), *window.planDrawing().control);
  commands::kubun::registerKubunCommands(commands);
}

}  // namespace planeditor::shell::kubun
