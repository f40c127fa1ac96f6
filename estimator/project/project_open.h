#pragma once
// Opening a project: the tests and the lock that come before the main frame opens.
//
//   selected --attachment checked--> attached --open rule--> taken (排他共通: 処理番号 1 and the
//   project's database in the user's row) --ProjectConn opened--> open (the main frame loads)
//
// The open rule refuses while any row of the shared lock table, the user's own included, names
// the project's database in 物件ファイル名 under one of the numbers that copy, move, delete,
// save, exchange or create it, or in 参照ファイル名 under 5, 101 or 105. Other users who have the
// project open (processing number 1) do not block. The rule's test and the write of the user's
// row are one transaction, so an operation that another user starts in between is seen.
//
// A refused open and an open that fails after the lock was taken both reset the user's row; a
// connection opened before the failure is closed again, so the project is not held by a window
// that never came up.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/connection_state.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project {

// The processing numbers that refuse an open while they name the project as 物件ファイル名, and
// those that refuse it as 参照ファイル名.
const std::vector<int>& openRuleProjectNumbers();
const std::vector<int>& openRuleReferenceNumbers();

// HaitaCommon_OpenCheck: applies the open rule to projectDbName for loginUser and, when nothing
// refuses, records the project with processing number 1 in the user's row (which is written
// again when it was cleared meanwhile). A refusal shows "ユーザー名： ｢" + holder + "｣ が ｢" +
// activity + "｣ です。" (exclamation, "確認"); a database error shows its text (critical,
// "排他制御"). True when the project is taken. With a liveness, the row of another user whose
// session has ended (a crashed program's) refuses nothing.
bool HaitaCommon_OpenCheck(platform::db::Connection& basicInfo, std::string_view loginUser,
                           std::string_view projectDbName, shell::UserPrompt& prompt,
                           const SessionLiveness& live = {});

// Where the project's database stands before it is opened.
enum class Attachment {
  Attached,        // catalogued; folder says where
  NotFound,        // not catalogued and no file where the project should lie
  DetachedOnDisk,  // not catalogued, but its file lies in lookIn: a project operation stopped
                   // half-way; the repair attaches it again
};
// MDFDirChk for "Q80_" + name + ".mdf", and when it is not attached whether its data file lies in
// lookIn (a folder in the relative "\" form). folder: where it is attached, no "\" at the end.
Attachment projectAttachment(DbAdmin& admin, const ConnectionState& state, std::string_view name,
                             std::string_view lookIn, std::string& folder);

// The message of a database that is not there: "ﾌｧｲﾙ名「" + name + "」は見つかりませんでした。"
// (exclamation, "確認"), or for DetachedOnDisk the repair hint.
void showNotAttached(shell::UserPrompt& prompt, Attachment a, std::string_view name);

// The repair hint (shell::kRepairHint; exclamation, no title of its own).
void showRepairHint(shell::UserPrompt& prompt);

// The message of an error of the open: a database that cannot be reached or read, or that
// lacks a table it must hold (shell::needsRepair), gives the repair hint; any other error its
// description (critical, "エラーメッセージ").
void showOpenError(shell::UserPrompt& prompt, const std::exception& error);

}  // namespace estimator::project
