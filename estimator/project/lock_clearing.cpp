/*
 * Decides who may delete rows of 排他共通, deletes them, and lists the screen locks held in a project.
 * clear runs mayClear first, which weighs the requester's own name, then right 2, then whether the
 * sessions concerned still run. Clearing everything checks the right once more inside its
 * transaction, because users can log in between the check and the deletion. Database errors end in
 * a prompt instead of reaching the caller of these steps.
 */
#include "estimator/project/lock_clearing.h"

#include "estimator/project/login_users.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/field_text.h"
#include "platform/db/error.h"
#include "platform/text/width.h"

namespace estimator::project {

using platform::db::Error;
using platform::db::TxMode;
using platform::db::Value;

std::string ExclusiveClear_Question(const ClearTarget& target) {
  if (target.all) return "システム全体の排他情報をｸﾘｱします。よろしいですか？";
  return "ﾛｸﾞｲﾝ [" + target.login + "] の排他情報をｸﾘｱします。よろしいですか？";
}

LockClearing::LockClearing(platform::db::Connection& basicInfo, std::string requester, SessionLiveness live,
                           shell::UserPrompt& prompt)
    : conn_(basicInfo), requester_(shell::trimSpaces(requester)), live_(std::move(live)), prompt_(prompt) {}

// Both sides are trimmed and compared by collation key, so names need not be byte-identical to
// count as one user.
bool LockClearing::sameUser(std::string_view a, std::string_view b) const {
  return platform::text::collationKey(shell::trimSpaces(a)) == platform::text::collationKey(shell::trimSpaces(b));
}

std::vector<std::string> LockClearing::logins() {
  std::vector<std::string> out;
  for (auto r : conn_.query("SELECT ユーザー名 FROM ログイン ORDER BY ユーザー名")) out.push_back(platform::db::asText(r[0]));
  return out;
}

std::vector<std::string> LockClearing::liveOthers() {
  std::vector<std::string> out;
  for (auto r : conn_.query("SELECT ユーザー名 FROM 排他共通 ORDER BY rowid")) {
    const std::string user = platform::db::asText(r[0]);
    // The requester's own row is left out, so his running session does not block a clearing of all
    // rows. Without a liveness test nobody counts as live.
    if (!sameUser(user, requester_) && live_ && live_(user)) out.push_back(user);
  }
  return out;
}

bool LockClearing::mayClear(const ClearTarget& target) {
  try {
    // Settled before any query, so one's own row needs neither the right nor a database read.
    if (!target.all && sameUser(target.login, requester_)) return true;
    if (LoginUsers(conn_).KengenRead(requester_).right2) return true;
    if (target.all) {
      if (liveOthers().empty()) return true;
      prompt_.refuse("システム全体の排他情報をｸﾘｱする権限がありません。");
      return false;
    }
    if (!(live_ && live_(target.login))) return true;
    prompt_.refuse("ﾛｸﾞｲﾝ [" + target.login + "] の排他情報をｸﾘｱする権限がありません。");
    return false;
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return false;
  }
}

bool LockClearing::clear(const ClearTarget& target) {
  if (!mayClear(target)) return false;
  if (target.all) {
    try {
      // Immediate takes the write lock at the start, so the right and the rows read below cannot
      // change before the deletion.
      auto tx = conn_.begin(TxMode::Immediate);
      if (LoginUsers(conn_).KengenRead(requester_).right2) {
        conn_.exec("DELETE FROM 排他共通");
      } else {
        // Without the right only the requester's own row and rows of ended sessions go; a user
        // who logged in meanwhile keeps his.
        for (auto r : conn_.query("SELECT ユーザー名 FROM 排他共通")) {
          const std::string user = platform::db::asText(r[0]);
          // With rows A (the requester), B (running) and C (ended), A and C are deleted and B
          // stays.
          if (sameUser(user, requester_) || !(live_ && live_(user)))
            conn_.exec("DELETE FROM 排他共通 WHERE ユーザー名 = ?1", {Value(user)});
        }
      }
      tx.commit();
    } catch (const Error& e) {
      prompt_.dbError(e.what());
      return false;
    }
    prompt_.show({"", "全てのユーザーの排他情報をクリアしました。", shell::PromptIcon::None});
    return true;
  }
  try {
    // A login without a row deletes nothing and still counts as cleared.
    conn_.exec("DELETE FROM 排他共通 WHERE ユーザー名 = ?1", {Value(target.login)});
  } catch (const Error&) {
    prompt_.show({"",
                  "｢" + target.login + "｣の排他情報ｸﾘｱに失敗しました。\n" +
                      "｢ﾛｸﾞｲﾝ｣を｢全ての排他情報｣に変更し｢排他情報ｸﾘｱ｣を実行して下さい。",
                  shell::PromptIcon::Critical});
    return false;
  }
  prompt_.show({"", "ユーザー名： ｢" + target.login + "」の排他情報をクリアしました。", shell::PromptIcon::None});
  return true;
}

std::vector<ScreenLockHolder> UsrView_Holders(platform::db::Connection& project, shell::UserPrompt& prompt) {
  std::vector<ScreenLockHolder> out;
  try {
    platform::db::Rows rows = project.query("SELECT * FROM 物件排他 WHERE キー = 1");
    if (!rows.empty()) {
      // Starts at 1 because column 0 is キー; values 1, "", "A" give one entry, for the third
      // column.
      for (std::size_t i = 1; i < rows.columns().size(); ++i) {
        const std::string v = platform::db::asText(rows[0][i]);
        if (!v.empty()) out.push_back({v, Haita_ColumnSpelling(rows.columns()[i])});
      }
    }
  } catch (const Error& e) {
    prompt.dbError(e.what());
  }
  // A separate try, so a failure reading 物件排他 does not keep the error-list holders from being
  // listed.
  try {
    for (auto r : project.query("SELECT ユーザー名 FROM エラー排他 ORDER BY rowid"))
      out.push_back({platform::db::asText(r[0]), "エラー表示"});
  } catch (const Error& e) {
    prompt.dbError(e.what());
  }
  return out;
}

}  // namespace estimator::project
