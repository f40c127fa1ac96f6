#include "estimator/output/csv/screens/register_screens.h"

#include <memory>

#include "estimator/output/csv/screens/frm_csv_out.h"
#include "estimator/output/csv/screens/frm_csv_out2.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/config/user_settings.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::output::csv::screens {

namespace {

constexpr int kCsvActivity = 307;  // 外部入出力～ＣＳＶ出力 作業中

// Whether 物件概要１ has the international-rebar column (a project not calculated since it came).
bool hasRebarFlag(platform::db::Connection& project) {
  for (const auto r : project.query("SELECT name FROM pragma_table_info('物件概要１')"))
    if (platform::db::asText(r[0]) == "国際鉄筋フラグ") return true;
  return false;
}

// What both dialogs do first for the project selected in the register: its connection and element
// names; false (after saying why) when the dialog is not to open.
struct Opened {
  std::string name, dbName;
  std::unique_ptr<platform::db::Connection> conn;
  shell::element_names::ElementNames names;
};

bool openProject(project::manager::screens::ManagerCommandContext& ctx, Opened& o) {
  o.name = ctx.selectedProject;
  if (o.name.empty()) return false;
  o.dbName = std::string(project::kDbPrefix) + o.name;
  auto& catalogue = ctx.host.catalogue();
  try {
    o.conn = std::make_unique<platform::db::Connection>(catalogue.open(o.dbName));
    if (!hasRebarFlag(*o.conn)) {
      ui::messages().show({QString(), QStringLiteral("対象の物件は再計算が必要です。物件を開き計算を実施してください。"),
                           ui::Icon::Exclamation});
      return false;
    }
    o.names.Bui_TableLoad(*o.conn, [&catalogue] { return catalogue.open(std::string(project::kNameMaster)); });
  } catch (const std::exception& e) {
    ui::dbError(e);
    return false;
  }
  return true;
}

// Runs show while the user's row holds the CSV activity on the project.
void underActivity(project::manager::screens::ManagerCommandContext& ctx, const std::string& dbName,
                   const std::function<void()>& show) {
  project::SharedLockTable locks(ctx.basicInfo, ctx.host.state().LoginUser, shell::messagePrompt(),
                                 project::Sessions_Liveness(ctx.host.catalogue()));
  struct Release {
    project::SharedLockTable& locks;
    ~Release() { locks.HaitaCommon_Reset(); }
  } release{locks};
  if (locks.HaitaCommon_Take(kCsvActivity, dbName, {dbName})) show();
}

void openCsvExport(project::manager::screens::ManagerCommandContext& ctx) {
  Opened o;
  if (!openProject(ctx, o)) return;
  underActivity(ctx, o.dbName, [&] {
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
  Opened o;
  if (!openProject(ctx, o)) return;
  o.conn.reset();  // each OK opens a connection of its own
  auto& catalogue = ctx.host.catalogue();
  underActivity(ctx, o.dbName, [&] {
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
