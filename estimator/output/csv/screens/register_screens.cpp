/*
 * Adds two commands to the project manager, each opening an export dialog for the selected
 * project. Both handlers prepare the project, stop if that is refused, and run the dialog inside
 * underActivity(), so the lock lasts as long as the dialog is open. They differ in the connection:
 * the report dialog borrows the one already open, while the list dump gets a function that opens
 * one.
 */
#include "estimator/output/csv/screens/register_screens.h"

#include <memory>

#include "estimator/output/csv/screens/frm_csv_out.h"
#include "estimator/output/csv/screens/frm_csv_out2.h"
#include "estimator/output/csv/screens/manager_steps.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "platform/config/user_settings.h"
#include "ui/services/dialog_service.h"

namespace estimator::output::csv::screens {

namespace {

constexpr int kCsvActivity = 307;  // 外部入出力～ＣＳＶ出力 作業中

void openCsvExport(project::manager::screens::ManagerCommandContext& ctx) {
  SelectedProject o;
  if (!openSelectedProject(ctx, o)) return;
  underActivity(ctx, kCsvActivity, o.dbName, [&] {
    // The context refers to the connection and names inside o, which must outlive the dialog;
    // exec() blocks, so it does.
    CsvDialogContext dc{*o.conn, o.names, o.name, ctx.host.context().systemFile("ZOVEZIZAZ.ini"),
                        platform::config::defaultDataFolder()};
    ui::dialogs().run<bool>(QStringLiteral("Frm_CSV_OUT"), [&] {
      Frm_CSV_OUT dialog(dc, ctx.parent);
      dialog.exec();
      return true;
    });
  });
}

void openListDump(project::manager::screens::ManagerCommandContext& ctx) {
  SelectedProject o;
  if (!openSelectedProject(ctx, o)) return;
  o.conn.reset();  // each OK opens a connection of its own
  auto& catalogue = ctx.host.catalogue();
  underActivity(ctx, kCsvActivity, o.dbName, [&] {
    // The function keeps its own copy of the database name but only a reference to the host's
    // catalogue.
    ListDialogContext dc{o.name, [&catalogue, db = o.dbName] { return catalogue.open(db); }, platform::config::defaultDataFolder()};
    ui::dialogs().run<bool>(QStringLiteral("Frm_CSV_OUT2"), [&] {
      Frm_CSV_OUT2 dialog(dc, ctx.parent);
      dialog.exec();
      return true;
    });
  });
}

}  // namespace

void registerManagerCommands(project::manager::screens::ManagerCommands& commands) {
  commands.add("mnu_Csv", openCsvExport);
  commands.add("mnu_ListCsv", openListDump);
}

}  // namespace estimator::output::csv::screens
