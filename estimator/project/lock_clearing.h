#pragma once
// The clearing of rows of the shared lock table 排他共通 of a server, for one login or for all,
// so that a user whose program crashed can log in again; and the list of a project's screen
// locks for the editor viewer.
//
// Who may clear what: a user may always clear his own row. Clearing another login's row, or
// every row of the server, needs right 2 of the requesting login (its ログイン row decides: no
// row, no right), unless the rows concerned belong to users whose sessions have ended (no live
// connection of theirs in the server's catalogue) — those are left-overs of crashed programs.
// The requesting login is the logged-in user, or on the login screen the login whose password
// has just been checked.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::project {

// "全ての排他情報": entry 0 of the dialog's login list.
inline constexpr std::string_view kAllLockInformation = "全ての排他情報";

struct ClearTarget {
  bool all = false;
  std::string login;  // when not all
};

// The question asked before clearing.
std::string ExclusiveClear_Question(const ClearTarget& target);

class LockClearing {
 public:
  LockClearing(platform::db::Connection& basicInfo, std::string requester, SessionLiveness live,
               shell::UserPrompt& prompt);

  // The logins of ログイン in name order (the dialog's entries 1 to n).
  std::vector<std::string> logins();

  // Whether the requester may clear the target; when not, the refusal has been shown. A database
  // error is shown and refuses.
  bool mayClear(const ClearTarget& target);
  // Clears (checking mayClear again first) and shows the outcome: "全てのユーザーの排他情報を
  // クリアしました。", "ユーザー名： ｢" + login + "」の排他情報をクリアしました。", or the failure.
  bool clear(const ClearTarget& target);

 private:
  bool sameUser(std::string_view a, std::string_view b) const;
  // The other users' rows that are still alive (their sessions run).
  std::vector<std::string> liveOthers();

  platform::db::Connection& conn_;
  std::string requester_;
  SessionLiveness live_;
  shell::UserPrompt& prompt_;
};

// One line of the editor viewer: who holds which screen lock of the open project.
struct ScreenLockHolder {
  std::string login;   // the holder
  std::string screen;  // the lock column's name, or "エラー表示" for an open error list
};
// Every non-empty lock column of 物件排他 (table order, キー left out) and every row of エラー排他.
// Each failing step shows its error and the list keeps what was gathered before it.
std::vector<ScreenLockHolder> UsrView_Holders(platform::db::Connection& project, shell::UserPrompt& prompt);

}  // namespace estimator::project
