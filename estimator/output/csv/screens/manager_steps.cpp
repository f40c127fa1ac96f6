/*
 * Prepares the project selected in the manager and runs a dialog under its lock.
 * openSelectedProject() fills the caller's structure step by step: names, connection, column
 * check, element names. A refusal can leave it half filled, so it is fit for use only after true.
 * underActivity() then takes the lock for the database name and calls show only if it was granted.
 */
#include "estimator/output/csv/screens/manager_steps.h"

#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/services/message_service.h"

namespace estimator::output::csv::screens {

namespace {

// Looks for the column itself through the table's schema; the value stored in it plays no part.
bool hasRebarFlag(platform::db::Connection& project) {
  for (const auto r : project.query("SELECT name FROM pragma_table_info('物件概要１')"))
    if (platform::db::asText(r[0]) == "国際鉄筋フラグ") return true;
  return false;
}

}  // namespace

bool openSelectedProject(project::manager::screens::ManagerCommandContext& ctx, SelectedProject& o) {
  o.name = ctx.selectedProject;
  if (o.name.empty()) {
    ui::refuse(QStringLiteral("物件を選択して下さい"));
    return false;
  }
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
    shell::ui_bridge::dbError(e);
    return false;
  }
  return true;
}

void underActivity(project::manager::screens::ManagerCommandContext& ctx, int activity, const std::string& dbName,
                   const std::function<void()>& show) {
  project::SharedLockTable locks(ctx.basicInfo, ctx.host.state().LoginUser, shell::ui_bridge::messagePrompt(),
                                 project::Sessions_Liveness(ctx.host.catalogue()));
  // A destructor gives the lock back even when show throws. release is declared after locks and so
  // is destroyed first, while the lock table still exists.
  struct Release {
    project::SharedLockTable& locks;
    ~Release() { locks.HaitaCommon_Reset(); }
  } release{locks};
  if (locks.HaitaCommon_Take(activity, dbName, {dbName})) show();
}

}  // namespace estimator::output::csv::screens
