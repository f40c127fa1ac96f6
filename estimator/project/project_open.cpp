/*
 * Decides whether a project can be opened and takes it for the user. projectAttachment tells
 * whether the database is attached, merely lying on disk or absent; HaitaCommon_OpenCheck then
 * looks for a blocking row and records the user's own in one transaction. The remaining functions
 * choose between the repair hint and a plainer message when a step does not succeed.
 */
#include "estimator/project/project_open.h"

#include <algorithm>
#include <system_error>

#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/field_text.h"
#include "platform/db/error.h"
#include "platform/text/width.h"

namespace estimator::project {

namespace fs = std::filesystem;
using platform::db::Value;
using shell::PromptIcon;

const std::vector<int>& openRuleProjectNumbers() {
  static const std::vector<int> n = {2, 3, 101, 102, 103, 104, 105, 106, 108, 301, 302, 303, 307, 308, 309, 310};
  return n;
}

const std::vector<int>& openRuleReferenceNumbers() {
  static const std::vector<int> n = {5, 101, 105};
  return n;
}

namespace {

// Builds the inside of an IN list, {5, 101, 105} giving "5, 101, 105". The numbers go into the SQL
// as text, which suits the constant lists above; names are bound as parameters instead.
std::string inList(const std::vector<int>& numbers) {
  std::string s;
  for (int n : numbers) s += (s.empty() ? "" : ", ") + std::to_string(n);
  return s;
}

}  // namespace

bool HaitaCommon_OpenCheck(platform::db::Connection& db, std::string_view loginUser, std::string_view projectDbName,
                           shell::UserPrompt& prompt, const SessionLiveness& live) {
  const std::string user = shell::trimSpaces(loginUser);
  const Value project{std::string(projectDbName)};
  // Stays empty while nothing blocks. It lives outside the try block so that the refusal is shown
  // after the transaction object is gone, and the dialog does not keep the lock table held while
  // the user reads it.
  std::string refusal;
  try {
    // IMMEDIATE: nobody records a copy, move or delete of the project between the test and the
    // write of our row.
    auto tx = db.begin(platform::db::TxMode::Immediate);
    const auto rows = db.query("SELECT ユーザー名, 処理番号 FROM 排他共通 WHERE (物件ファイル名 = ?1 AND 処理番号 IN (" +
                                   inList(openRuleProjectNumbers()) + ")) OR (参照ファイル名 = ?1 AND 処理番号 IN (" +
                                   inList(openRuleReferenceNumbers()) + ")) ORDER BY rowid",
                               {project});
    for (auto r : rows) {
      const std::string holder = shell::trimSpaces(platform::db::asText(r[0]));
      // Liveness is asked only about other users' rows. The user's own row blocks without that
      // question, and with no liveness function every row found blocks.
      if (live && platform::text::collationKey(holder) != platform::text::collationKey(user) && !live(holder))
        continue;  // a crashed program's row
      // The first blocking row in rowid order supplies the holder and activity shown; later ones
      // are not looked at.
      refusal = HaitaCommon_RefusalText(platform::db::asText(r[0]), static_cast<int>(platform::db::asInt(r[1])));
      break;
    }
    if (refusal.empty()) {
      db.exec("UPDATE 排他共通 SET 物件ファイル名 = ?1, 処理番号 = 1 WHERE ユーザー名 = ?2", {project, Value(user)});
      // No row changed means the user has none yet, so one is inserted. An existing row keeps its
      // 参照ファイル名, since the update sets only the project and the number.
      if (db.changes() == 0)
        db.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES (?1, ?2, '', 1)",
                {Value(user), project});
      tx.commit();
      return true;
    }
  } catch (const std::exception& e) {
    prompt.show({"排他制御", e.what(), PromptIcon::Critical});
    return false;
  }
  prompt.refuse(refusal);
  return false;
}

Attachment projectAttachment(DbAdmin& admin, const ConnectionState& state, std::string_view name,
                             std::string_view lookIn, std::string& folder) {
  const std::string db = std::string(kDbPrefix) + std::string(name);
  // An attached database wins, wherever it lies; lookIn matters only once the catalogue does not
  // have it.
  if (admin.MDFDirChk(db + ".mdf", folder) == 1) return Attachment::Attached;
  if (lookIn.empty()) return Attachment::NotFound;
  try {
    std::error_code ec;
    // With the error code argument a missing or unreadable path counts as no file instead of
    // throwing. The catch covers what else can throw here, such as resolving lookIn, and the
    // answer is then NotFound.
    if (fs::is_regular_file(state.serverPath(lookIn) / (db + ".mdf"), ec)) return Attachment::DetachedOnDisk;
  } catch (const std::exception&) {
  }
  return Attachment::NotFound;
}

void showRepairHint(shell::UserPrompt& prompt) { prompt.show({"", std::string(shell::kRepairHint), PromptIcon::Exclamation}); }

// Meant for the two results that are not Attached: anything other than DetachedOnDisk gets the
// not-found message.
void showNotAttached(shell::UserPrompt& prompt, Attachment a, std::string_view name) {
  if (a == Attachment::DetachedOnDisk) showRepairHint(prompt);
  else prompt.refuse("ﾌｧｲﾙ名「" + std::string(name) + "」は見つかりませんでした。");
}

void showOpenError(shell::UserPrompt& prompt, const std::exception& error) {
  if (shell::needsRepair(error)) {
    showRepairHint(prompt);
    return;
  }
  prompt.dbError(error.what());
}

}  // namespace estimator::project
