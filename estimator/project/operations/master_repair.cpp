/*
 * Runs two maintenance commands that share one pattern: take a hold in the shared lock table, do
 * the work, report, and let a scope guard give the hold back. The repair goes on past a master
 * that fails and gathers the names for one closing message, while the lock clearing is a single
 * transaction that fails as a whole. The user's question comes after the hold in the repair, but
 * before it in the lock clearing.
 */
#include "estimator/project/operations/master_repair.h"

#include <stdexcept>

#include "estimator/project/db_admin.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "platform/faults/kill_point.h"

namespace estimator::project::operations {

using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

// Created only once the hold is taken; a refused take is reset by hand before its return. It must
// be declared after the lock table it refers to, so that it is destroyed first.
struct ResetRow {
  SharedLockTable& locks;
  ~ResetRow() { locks.HaitaCommon_Reset(); }
};

// The kill point is passed before the hook is asked, and an empty hook fails no step.
bool failsAt(const StepFailure& failAt, std::string_view op, std::string_view step) {
  platform::faults::killPoint(std::string(op) + "." + std::string(step));
  return failAt && failAt(step);
}

}  // namespace

const std::vector<std::string>& repairedMasters() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> masters = {
      "ＲＣ部位別基準マスター", "ＲＣ定着マスター", "ＲＣ単重マスター", "ＲＣフックマスター",
      "ＲＣロス率マスター",     "ＲＣ名称マスター", "ＲＣ定尺マスター", "ＲＣ用途マスター",
      "ＲＣ構造マスター",       "ＲＣ土工事マスター", "ＲＣ単位マスター", "ＲＣ基準値マスター",
  };
  return masters;
}

MaintenanceEnd repairMasters(OperationServices s, StepFailure failAt) {
  SharedLockTable locks(s.basicInfo, s.state.LoginUser, s.prompt, s.live);
  if (!locks.OtherUser_Check()) return MaintenanceEnd::Refused;
  if (!locks.HaitaCommon_Take(kMasterRepairNumber, "")) {
    locks.HaitaCommon_Reset();
    return MaintenanceEnd::Refused;
  }
  ResetRow reset{locks};
  if (s.prompt.show({"修復", "全てのマスターファイルを修復します。よろしいですか？", PromptIcon::Information,
                     PromptButtons::OkCancel}) != PromptAnswer::Ok)
    return MaintenanceEnd::Cancelled;

  // The attach messages of single masters go into the closing message, not one box each.
  CollectingPrompt quiet;
  DbAdmin admin(s.state, s.catalogue, quiet);
  std::vector<std::string> failed;
  for (const std::string& master : repairedMasters()) {
    const std::string db = std::string(kDbPrefix) + master;
    bool ok = true;
    try {
      if (failsAt(failAt, "master_repair", "sweep:" + master)) throw std::runtime_error("sweep");
      admin.Kill_SleepingProcs(db);
    } catch (const std::exception&) {
      // The attach is still tried after a failed sweep, but the master is reported as failed even
      // if that attach succeeds.
      ok = false;
    }
    // An injected failure skips the attach itself, since the right side of the "or" is then not
    // evaluated.
    if (failsAt(failAt, "master_repair", "attach:" + master) || admin.DB_Attach(db, "1") != 0) ok = false;
    if (!ok) failed.push_back(master);
  }
  if (failed.empty()) {
    s.prompt.show({"修復終了", "マスター修復終了", PromptIcon::Information});
    return MaintenanceEnd::Done;
  }
  std::string text = "次のマスターを修復できませんでした。";
  for (const std::string& f : failed) text += "\n・" + f;
  s.prompt.show({"修復終了", text, PromptIcon::Exclamation});
  return MaintenanceEnd::Failed;
}

MaintenanceEnd clearProjectLocks(OperationServices s, std::string_view selected, StepFailure failAt) {
  const std::string name = shell::trimSpaces(selected);
  if (name.empty()) return MaintenanceEnd::Nothing;
  // Asked before anything is held, so an unanswered question keeps nobody out of the project.
  if (s.prompt.show({"", "物件「" + name + "」の排他情報をクリアします。\nよろしいですか？", PromptIcon::None,
                     PromptButtons::YesNo}) != PromptAnswer::Yes)
    return MaintenanceEnd::Cancelled;
  const std::string db = std::string(kDbPrefix) + name;
  SharedLockTable locks(s.basicInfo, s.state.LoginUser, s.prompt, s.live);
  // Nobody may open the project while its locks are emptied: checked free and held at once.
  if (!locks.HaitaCommon_Take(kLockClearNumber, db, {db})) {
    locks.HaitaCommon_Reset();
    return MaintenanceEnd::Refused;
  }
  ResetRow reset{locks};
  try {
    platform::db::Connection project = s.catalogue.open(db);
    platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
    project.exec("DELETE FROM 物件排他");
    // Throwing leaves the block before the commit, so the delete above is not kept.
    if (failsAt(failAt, "lock_clear", "empty")) throw std::runtime_error("物件排他を空にできませんでした");
    project.exec("DELETE FROM エラー排他");
    // Put back in the same commit as the delete, so other connections never see the table
    // committed without its row.
    project.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
    if (failsAt(failAt, "lock_clear", "commit")) throw std::runtime_error("排他情報を書き込めませんでした");
    tx.commit();
  } catch (const std::exception& e) {
    s.prompt.dbError(e.what());
    return MaintenanceEnd::Failed;
  }
  // The project is still held while this message is up; the guard resets the hold on return.
  s.prompt.show({"確認", "物件「" + name + "」の排他情報をクリアしました", PromptIcon::Information});
  return MaintenanceEnd::Done;
}

}  // namespace estimator::project::operations
