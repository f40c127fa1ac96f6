/*
 * Opens the export dialog for the project selected in the project manager. The selected project
 * supplies the name and the database, the host supplies the catalogue and the settings file, and
 * the dialog runs inside the activity so that it covers the whole time the dialog is open.
 */
#include "estimator/output/meridan/screens/register_screens.h"

#include "estimator/output/csv/screens/manager_steps.h"
#include "estimator/output/meridan/screens/dlg_out_mrd.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "platform/config/user_settings.h"
#include "ui/services/dialog_service.h"

namespace estimator::output::meridan::screens {

namespace {

constexpr int kMeridanActivity = 308;  // 外部入出力～メリダン出力 作業中

void openMeridanExport(project::manager::screens::ManagerCommandContext& ctx) {
  csv::screens::SelectedProject o;
  if (!csv::screens::openSelectedProject(ctx, o)) return;
  o.conn.reset();  // the dialog opens its own
  auto& catalogue = ctx.host.catalogue();
  csv::screens::underActivity(ctx, kMeridanActivity, o.dbName, [&] {
    // The callbacks hold the catalogue by reference, which the host owns, but copy the database
    // name. Each call opens a new connection.
    MeridanDialogContext dc{o.name, [&catalogue, db = o.dbName] { return catalogue.open(db); },
                            [&catalogue] { return catalogue.open(std::string(project::kNameMaster)); },
                            ctx.host.context().systemFile("ZOVEZIZAZ.ini"), platform::config::defaultDataFolder()};
    ui::dialogs().run<bool>(QStringLiteral("dlg_OutMrd"), [&] {
      dlg_OutMrd dialog(dc, ctx.parent);
      dialog.exec();
      return true;
    });
  });
}

}  // namespace

// Both command names lead to the same handler.
void registerManagerCommands(project::manager::screens::ManagerCommands& commands) {
  commands.add("mnu_Meridan", openMeridanExport);
  commands.add("MrOut", openMeridanExport);
}

}  // namespace estimator::output::meridan::screens
