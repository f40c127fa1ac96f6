#include "estimator/earthwork/piles/pile_run.h"

#include <stdexcept>

#include "estimator/earthwork/piles/pile_check.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/hand_takeoff_locks.h"
#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::earthwork::piles {

using namespace sheets;

namespace {

// Whether the user already holds the lock (his own open pile screen): a run then leaves it held.
bool heldByUser(platform::db::Connection& project, int lock, const std::string& user) {
  const std::string column(project::Haita_ColumnName(lock));
  if (column.empty()) return false;
  // The column name comes from the fixed lock table, never from input.
  auto rows = project.query("SELECT \"" + column + "\" FROM 物件排他 WHERE キー = 1");
  return !rows.empty() && shell::trimSpaces(platform::db::asText(rows[0][0])) == user && !user.empty();
}

// Gives back on every path the locks the run took.
class LockGuard {
 public:
  explicit LockGuard(project::ScreenLocks& locks) : locks_(locks) {}
  ~LockGuard() {
    for (int n : taken_) {
      try {
        locks_.Haita_Clear(n);
      } catch (...) {
      }
    }
  }
  void taken(int n) { taken_.push_back(n); }

 private:
  project::ScreenLocks& locks_;
  std::vector<int> taken_;
};

}  // namespace

std::string pileLockRefusalText(const project::HaitaRefusal& refusal, int lock) {
  const bool own = refusal.letter == 'a' || refusal.letter == 0;
  // The plan exchange that holds the pile screens off is told by what the user calls it.
  const std::string activity = own ? (lock == kPileListLock ? "杭リスト" : "杭拾い")
                               : refusal.letter == 'g' ? "伏図取込"
                                                       : refusal.column;
  const bool project = refusal.letter == 'f' || refusal.letter == 'g';
  return project::Haita_RefusalText(refusal.holder, activity, !own && project::Haita_IsJobColumn(refusal.column),
                                    project ? "物件データ" : "ユーザー名");
}

PileRunResult Kui_Create(platform::db::Connection& db, project::ScreenLocks& locks,
                         const checks::ErrorDefinitions& definitions, const std::string& sheetName, LossRates rates,
                         shell::UserPrompt& prompt, const std::function<void()>& locked) {
  PileRunResult result;
  if (freeSheetCount(db) == 0) {
    result.outcome = PileRunOutcome::NoSlot;
    result.message = kTwentySheetsText;
    return result;
  }
  LockGuard guard(locks);
  for (int lock : {kPileListLock, kPileTakeoffLock}) {
    const bool own = heldByUser(db, lock, locks.loginUser());
    project::HaitaRefusal refusal;
    if (!locks.Haita_Take(lock, &refusal)) {
      result.outcome = PileRunOutcome::Refused;
      // A database error has been shown and names no holder.
      if (!refusal.holder.empty()) result.message = pileLockRefusalText(refusal, lock);
      return result;
    }
    if (!own) guard.taken(lock);
  }
  if (locked) locked();
  PileInput in = loadPileInput(db, definitions);
  const std::vector<PileFinding> findings = writePileCheck(db, in);
  if (!findings.empty()) {
    result.outcome = PileRunOutcome::Findings;
    result.findings = static_cast<int>(findings.size());
    result.message = kInputErrorsText;
    return result;
  }
  std::vector<SheetRow> rows;
  try {
    rows = pileSheetRows(in, rates);
  } catch (const PileSheetStop& e) {
    result.outcome = PileRunOutcome::Stopped;
    result.message = e.what();
    return result;
  }
  platform::db::TransactionScope tx(db);
  const int key = allocateSheet(db, sheetName, prompt);
  if (key == 0) {
    result.outcome = PileRunOutcome::NoSlot;
    return result;  // the message has been shown; the scope rolls back
  }
  writeRows(db, SheetKey(key), 1, rows);
  if (!project::TeHiroi_HaitaSet(db, key, locks.loginUser(), prompt))
    throw std::runtime_error("手拾い排他 を設定できません");
  tx.commit();
  result.outcome = PileRunOutcome::Created;
  result.key = key;
  return result;
}

}  // namespace estimator::earthwork::piles
