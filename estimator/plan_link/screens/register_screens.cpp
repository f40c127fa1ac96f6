/*
 * Fills two slots of the project manager with dialogs of the plan link. The lambdas capture
 * nothing: each takes the host and parent window from the context passed at the call, so project
 * state, flags and catalogue are read when the command runs, not at registration.
 */
#include "estimator/plan_link/screens/register_screens.h"

#include "estimator/plan_link/screens/frm_cad_in.h"
#include "estimator/plan_link/screens/frm_cad_list_sub2.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/services/dialog_service.h"

namespace estimator::plan_link::screens {

void registerManagerCommands(project::manager::screens::ManagerCommands& commands) {
  commands.setDataSetChooser([](project::manager::screens::ManagerCommandContext& ctx, int mode) {
    return ui::dialogs()
        .run<QString>(QStringLiteral("Frm_CAD_In"),
                      [&] {
                        // Proposes the open project's data set (and, where the mode uses it, the
                        // one last chosen for plan work), as the main frame's chooser does.
                        const auto& state = ctx.host.state();
                        Frm_CAD_In chooser(state.serverPath(state.CadDir), mode, QString::fromStdString(ctx.host.flags().Cad_LastDataSet),
                                           QString::fromStdString(state.ProjectDbName), ctx.parent);
                        // Blocks until the dialog closes. The result of exec() is not looked at,
                        // so what chosen() returns is the only answer the manager gets, after a
                        // cancel too.
                        chooser.exec();
                        return chooser.chosen();
                      })
        .toStdString();
  });
  // The conditions dialog works on the standards taken from the host's catalogue, not on those of
  // an open project.
  commands.setMasterBuildoutStandards([](project::manager::screens::ManagerCommandContext& ctx) {
    openThickeningConditions(ctx.parent, masterStandards(ctx.host.catalogue()), shell::ui_bridge::messagePrompt());
  });
}

}  // namespace estimator::plan_link::screens
