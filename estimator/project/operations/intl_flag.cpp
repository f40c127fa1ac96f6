/*
 * Opens a project's database by name, or takes a connection already open, and reads one flag from
 * it; a database error in either step is shown and returned as 0.
 */
#include "estimator/project/operations/intl_flag.h"
#include "estimator/shell/lookups/project_conditions.h"

#include "platform/db/error.h"

namespace estimator::project::operations {

int Bukken_IntlFlagRead(platform::db::Catalogue& catalogue, std::string_view projectDbName, bool showMessage,
                        bool& intlBarFlag, shell::UserPrompt& prompt) {
  intlBarFlag = false;
  try {
    platform::db::Connection project = catalogue.open(projectDbName);
    return Bukken_IntlFlagRead(project, showMessage, intlBarFlag, prompt);
  } catch (const platform::db::Error& e) {
    prompt.dbError(e);
    return 0;
  }
}

int Bukken_IntlFlagRead(platform::db::Connection& project, bool showMessage, bool& intlBarFlag, shell::UserPrompt& prompt) {
  // Cleared before anything can fail, so a return of 0 never leaves the caller's earlier value
  // standing.
  intlBarFlag = false;
  try {
    // Asked first, so a missing column is told as a needed recalculation, not as a database error.
    if (!project.columnExists("物件概要１", "国際鉄筋フラグ")) {
      if (showMessage)
        prompt.show({"", "対象の物件は再計算が必要です。物件を開き計算を実施してください。", shell::PromptIcon::Exclamation});
      return 0;
    }
    intlBarFlag = shell::lookups::readInternationalBars(project);
    return -1;
  } catch (const platform::db::Error& e) {
    prompt.dbError(e);
    return 0;
  }
}

}  // namespace estimator::project::operations
