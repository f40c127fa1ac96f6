#pragma once
// The screen locks of a project, kept in the project's own database: table 物件排他 has one row
// (キー 1) whose every other column is a lock holding the login name of its holder (Null or blank
// = free); table エラー排他 has one row per user who has the error list open (lock 41).
//
// States of one lock column:
//   free --Haita_Take / Haita_Set by user U--> held by U --Haita_Clear by U--> free
// A column held by another user is never overwritten, and Haita_Clear empties a column only
// while the caller still holds it, so one user's close cannot release another user's lock.
//
// A lock whose holder has no live session (a program that crashed while it held the lock) is
// free for the next taker: the liveness is asked inside the take's transaction, and the taker's
// write replaces the dead holder's name. Without a liveness (tests, tools) every holder counts
// as live.
//
// Checking and taking are one step: Haita_Take and Haita_TakeAll run the test of the report
// list and the write in one BEGIN IMMEDIATE transaction, so two users who open conflicting
// screens at the same moment cannot both get in. Haita_Check and Haita_CheckAll stay for
// callers that only ask. Any database error is shown and refuses.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::project {

// Lock 41 is the error list's row in エラー排他, not a column.
inline constexpr int kErrorListLock = 41;

// The column of a lock number ("" for 41 and for numbers without a column).
std::string_view Haita_ColumnName(int number);
// A lock column's name as the system spells it, from the name a result set gives (the database
// layer folds full-width ASCII: 概要1 for 概要１); a name of no lock column as it is given.
std::string Haita_ColumnSpelling(std::string_view resultName);

// One letter of a check number's report list: the column and whether anyone holding it
// refuses (held) or only another user (held by another user).
struct HaitaCheckEntry {
  std::string_view column;
  bool heldByAnyone;
};
// The report list of a check number, letter a first.
std::vector<HaitaCheckEntry> Haita_ReportList(int number);

// The columns Haita_CheckAll tests, and whether a holder of one is "処理中" (a job or plan
// exchange) rather than "画面を編集中" (a screen).
const std::vector<std::string_view>& Haita_CheckAllColumns();
bool Haita_IsJobColumn(std::string_view column);

// Why a take was refused: the check number that refused, its letter, the holder and the column.
struct HaitaRefusal {
  int number = 0;
  char letter = 0;
  std::string holder;
  std::string column;
};

// The one refusal text of every lock check: who ("ユーザー名" or "物件データ") + "： ｢" + holder +
// "｣ が ｢" + activity + "｣ 画面を編集中です。" for a screen, "｣ 処理中です。" for a job
// (Haita_IsJobColumn of the column that refused).
std::string Haita_RefusalText(std::string_view holder, std::string_view activity, bool job,
                              std::string_view who = "ユーザー名");

class ScreenLocks {
 public:
  // project: a connection to the project database; loginUser: LoginUser of the program; live:
  // whether a holder still works (Sessions_Liveness of the project's server).
  ScreenLocks(platform::db::Connection& project, std::string loginUser, shell::UserPrompt& prompt,
              SessionLiveness live = {});

  // Takes the lock's column for the user unless another user holds it (false then, nothing
  // shown). Number 41 replaces the user's rows of エラー排他 by one. A project that lost its row
  // キー 1 gets it back.
  bool Haita_Set(int number);
  // LoginUser, whom the locks are taken for.
  const std::string& loginUser() const { return user_; }
  // Empties the lock's column if, and only if, the user holds it; 41 deletes the user's rows.
  bool Haita_Clear(int number);

  // True when the screen of `number` may open; false with the holder and the letter of the
  // first column of the report list that refuses. After a database error (shown): false, out
  // values untouched.
  bool Haita_Check(int number, std::string& holder, char& letter);
  // True when nobody has the error list open and no other user holds a tested column; false
  // with the finished refusal. After a database error (shown): false, message untouched.
  bool Haita_CheckAll(std::string& message);

  // Check-and-take in one step: the screen opener's Haita_Check of each of checkNumbers (in
  // order) and Haita_Set of lockNumber. The single-number form checks and takes the same number.
  // The caller shows its refusal from `refusal`. A database error is shown and refuses.
  bool Haita_Take(int number, HaitaRefusal* refusal = nullptr);
  bool Haita_Take(const std::vector<int>& checkNumbers, int lockNumber, HaitaRefusal* refusal = nullptr);
  // The job's Haita_CheckAll and Haita_Set of lockNumber in one step (lockNumber 0: the job
  // takes no lock).
  bool Haita_TakeAll(int lockNumber, std::string& message);

 private:
  struct State;
  State readState();
  bool refusedBy(const State& s, int number, HaitaRefusal& out) const;
  std::string checkAllRefusal(const State& s) const;
  void ensureRow();
  bool writeLock(int number);
  bool held(std::string_view value) const;
  bool heldByOther(std::string_view value) const;
  bool isMe(std::string_view value) const;
  // A holder other than the user whose session has ended.
  bool holderIsGone(std::string_view value) const;

  platform::db::Connection& conn_;
  std::string user_;
  shell::UserPrompt& prompt_;
  SessionLiveness live_;
};

}  // namespace estimator::project
