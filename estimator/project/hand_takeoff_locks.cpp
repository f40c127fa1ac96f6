/*
 * Reads and writes the user name that marks a take-off sheet as held. holderOf looks for another
 * user on the sheet; the check only reports its answer, while the take asks inside a write
 * transaction and stores the name when nobody is found. Names are trimmed before they are compared
 * or stored, which lets TeHiroi_HaitaClear match what the take wrote.
 */
#include "estimator/project/hand_takeoff_locks.h"

#include "estimator/shell/field_text.h"
#include "platform/db/error.h"

namespace estimator::project {

using platform::db::TxMode;
using platform::db::Value;

namespace {

// The holder of the sheet other than the user, "" when free.
SheetHolder holderOf(platform::db::Connection& db, int key, std::string_view loginUser, const SessionLiveness& live) {
  SheetHolder h;
  const std::string me = shell::trimSpaces(loginUser);
  for (auto r : db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = ?1", {Value(std::int64_t{key})})) {
    if (platform::db::isNull(r[0])) continue;
    const std::string user = shell::trimSpaces(platform::db::asText(r[0]));
    if (user.empty() || user == me) continue;
    // Without a liveness function nobody can be ruled out, so any other user's name counts as a
    // holder.
    if (live && !live(user)) continue;  // his program has ended: the sheet is free
    h.user = user;
    break;
  }
  if (!h.user.empty()) {
    auto names = db.query("SELECT 名称 FROM 手拾い一覧 WHERE キー = ?1", {Value(std::int64_t{key})});
    if (!names.empty() && !platform::db::isNull(names[0][0])) h.sheetName = platform::db::asText(names[0][0]);
  }
  return h;
}

void showError(shell::UserPrompt& prompt, const std::exception& e) { prompt.dbError(e.what()); }

}  // namespace

bool TeHiroi_HaitaCheck(platform::db::Connection& db, int key, std::string_view loginUser, SheetHolder& holder,
                        shell::UserPrompt& prompt, const SessionLiveness& live) {
  try {
    // If this throws, holder keeps what the caller passed in. With an empty holder passed, false
    // and an empty user therefore mean an error, not a held sheet.
    holder = holderOf(db, key, loginUser, live);
    return holder.user.empty();
  } catch (const platform::db::Error& e) {
    showError(prompt, e);
    return false;
  }
}

bool TeHiroi_HaitaTake(platform::db::Connection& db, int key, std::string_view loginUser, SheetHolder& holder,
                       shell::UserPrompt& prompt, const SessionLiveness& live) {
  try {
    // Immediate takes the write lock before holderOf reads, so its answer still holds when the
    // update runs.
    auto tx = db.begin(TxMode::Immediate);
    holder = holderOf(db, key, loginUser, live);
    if (!holder.user.empty()) return false;
    db.exec("UPDATE 手拾い排他 SET ユーザー名 = ?1 WHERE キー = ?2",
            {Value(shell::trimSpaces(loginUser)), Value(std::int64_t{key})});
    tx.commit();
    return true;
  } catch (const platform::db::Error& e) {
    showError(prompt, e);
    return false;
  }
}

// Writes the name without looking at the present holder, so it replaces another user's hold.
bool TeHiroi_HaitaSet(platform::db::Connection& db, int key, std::string_view loginUser, shell::UserPrompt& prompt) {
  try {
    db.exec("UPDATE 手拾い排他 SET ユーザー名 = ?1 WHERE キー = ?2",
            {Value(shell::trimSpaces(loginUser)), Value(std::int64_t{key})});
    return true;
  } catch (const platform::db::Error& e) {
    showError(prompt, e);
    return false;
  }
}

bool TeHiroi_HaitaClear(platform::db::Connection& db, int key, std::string_view loginUser, shell::UserPrompt& prompt) {
  try {
    // When the sheet has meanwhile passed to someone else, no row matches, his hold stays, and the
    // result is still true.
    db.exec("UPDATE 手拾い排他 SET ユーザー名 = '' WHERE キー = ?1 AND ユーザー名 = ?2",
            {Value(std::int64_t{key}), Value(shell::trimSpaces(loginUser))});
    return true;
  } catch (const platform::db::Error& e) {
    showError(prompt, e);
    return false;
  }
}

std::string TeHiroi_InUseText(const SheetHolder& holder) {
  return "ユーザー名： ｢" + holder.user + "｣ が ｢" + holder.sheetName + "｣ データを編集中です。";
}

}  // namespace estimator::project
