#pragma once
// One pile-sheet run (杭データ作成): locks 57 (pile list) and 58 (pile take-off) taken first and
// given back on every path; the input read and checked, the findings and the renumbered ＳＥＱ
// committed on their own (they stay for the pile error list); then, only without findings, the
// sheet made in memory and written with its slot and its sheet lock in one transaction, so a
// failure leaves no half sheet and no used empty slot.
#include <functional>
#include <string>

#include "estimator/checks/error_list.h"
#include "estimator/earthwork/piles/pile_sheet.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::piles {

inline constexpr int kPileListLock = 57;
inline constexpr int kPileTakeoffLock = 58;
inline constexpr const char* kInputErrorsText = "入力エラーがあるため、計算を中止します。";

enum class PileRunOutcome {
  Created,   // the sheet is written (key), its lock held by the user
  Findings,  // input errors are in 杭エラーリスト; no slot taken
  NoSlot,    // twenty sheets in use
  Refused,   // a lock is held elsewhere (message)
  Stopped,   // the sheet cannot be made (message names mark and field)
};

struct PileRunResult {
  PileRunOutcome outcome = PileRunOutcome::Stopped;
  int key = 0;
  std::string message;
  int findings = 0;
};

// The refusal text of a pile lock, for the screen that takes it ("杭リスト", "杭拾い").
std::string pileLockRefusalText(const project::HaitaRefusal& refusal, int lock);

// Kui_Create. Database errors reach the caller, with the locks given back and nothing of the
// sheet written. `locked` runs once both locks are held, before the input is read: what is kept
// only for a run that goes ahead (the dialog's rates as the next defaults) is kept there.
PileRunResult Kui_Create(platform::db::Connection& project, project::ScreenLocks& locks,
                         const checks::ErrorDefinitions& definitions, const std::string& sheetName, LossRates rates,
                         shell::UserPrompt& prompt, const std::function<void()>& locked = {});

}  // namespace estimator::earthwork::piles
