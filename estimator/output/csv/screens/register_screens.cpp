#include "estimator/output/csv/screens/register_screens.h"

#include <memory>

#include "estimator/output/csv/screens/frm_csv_out.h"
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

void openCsvExport(project::manager::screens::ManagerCommandContext& ctx) {
  const std::string name = ctx.selectedProject;
  if (name.empty()) return;
  const std::string dbName = std::string(project::kDbPrefix) + name;
  auto& catalogue = ctx.host.catalogue();
  std::unique_ptr<platform::db::Connection> conn;
  shell::element_names::ElementNames names;
  try {
    conn = std::make_unique<platform::db::Connection>(catalogue.open(dbName));
    if (!hasRebarFlag(*conn)) {
      ui::messages().show({QString(), QStringLiteral("対象の物件は再計算が必要です。物件を開き計算を実施してください。"),
                           ui::Icon::Exclamation});
      return;
    }
    names.Bui_TableLoad(*conn, [&catalogue] { return catalogue.open(std::string(project::kNameMaster)); });
  } catch (const std::exception& e) {
    ui::dbError(e);
    return;
  }
  project::SharedLockTable locks(ctx.basicInfo, ctx.host.state().LoginUser, shell::messagePrompt(),
                                 project::Sessions_Liveness(catalogue));
  if (!locks.HaitaCommon_Take(kCsvActivity, dbName, {dbName})) {
    locks.HaitaCommon_Reset();
    return;
  }
  struct Release {
    project::SharedLockTable& locks;
    ~Release() { locks.HaitaCommon_Reset(); }
  } release{locks};
  CsvDialogContext dc{*conn, names, name, ctx.host.context().systemFile("ZOVEZIZAZ.ini"), platform::config::defaultDataFolder()};
  ui::dialogs().run<bool>(QStringLiteral("Frm_CSV_OUT"), [&] {
    Frm_CSV_OUT dialog(dc, ctx.parent);
    dialog.exec();
    return true;
  });
}

}  // namespace

void registerManagerCommands(project::manager::screens::ManagerCommands& commands) { commands.add("mnu_Csv", openCsvExport); }

}  // namespace estimator::output::csv::screens
