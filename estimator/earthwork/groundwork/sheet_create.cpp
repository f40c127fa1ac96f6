/*
 * Takes a new sheet, has its rows written, locks it for the user and only then commits; leaving
 * earlier undoes everything. The ground-work variant passes its row writer in as a callback.
 */
#include "estimator/earthwork/groundwork/sheet_create.h"

#include <stdexcept>

#include "estimator/earthwork/groundwork/groundwork.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/hand_takeoff_locks.h"
#include "platform/db/transaction_scope.h"

namespace estimator::earthwork::groundwork {

int createSheet(platform::db::Connection& project, const std::string& name, int orderBase, const std::string& loginUser,
                shell::UserPrompt& prompt, const std::function<bool(sheets::SheetKey)>& fill) {
  platform::db::TransactionScope tx(project);
  const int key = sheets::allocateSheet(project, name, prompt, orderBase);
  if (key == 0) return 0;  // the message has been shown; the scope rolls back
  if (!fill(sheets::SheetKey(key))) return 0;
  // Throws rather than returning 0, so the caller can tell a failed lock from a full sheet list or
  // a stopped fill.
  if (!project::TeHiroi_HaitaSet(project, key, loginUser, prompt)) throw std::runtime_error("手拾い排他 を設定できません");
  tx.commit();
  return key;
}

int createGroundworkSheet(platform::db::Connection& project, const std::string& name, int floorMode,
                          const std::string& loginUser, shell::UserPrompt& prompt, platform::db::Connection* master) {
  GroundworkRun run(project, master);
  // The rows are built before the transaction opens, so an error in the calculation comes before
  // any key is allocated.
  const std::vector<sheets::SheetRow> rows = run.Chigyou_Main(floorMode);
  return createSheet(project, name, kGroundworkOrderBase, loginUser, prompt, [&](sheets::SheetKey key) {
    sheets::writeRows(project, key, 1, rows);
    return true;
  });
}

}  // namespace estimator::earthwork::groundwork
