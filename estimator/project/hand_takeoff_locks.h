#pragma once
// The locks of a project's hand take-off sheets (table 手拾い排他 of the project database: one
// row per sheet, キー as in 手拾い一覧, ユーザー名 the holder; Null, '' or blanks = free).
//
// A sheet held by the current user (left over from a crash of his program) is free for him, as
// is one whose holder has no live session when a liveness is given. The check and the take are
// one step (TeHiroi_HaitaTake, one BEGIN IMMEDIATE transaction), so of two users opening the
// same sheet at the same moment only one gets it. A database error is shown and refuses; it is
// never taken for "free".
#include <string>
#include <string_view>

#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::project {

struct SheetHolder {
  std::string user;       // who holds the sheet ("" when free)
  std::string sheetName;  // 手拾い一覧.名称 of the key ("" when the list has none)
};

// True when the sheet is free for loginUser; otherwise the holder. False after a database
// error (shown, "エラーメッセージ").
bool TeHiroi_HaitaCheck(platform::db::Connection& project, int key, std::string_view loginUser, SheetHolder& holder,
                        shell::UserPrompt& prompt, const SessionLiveness& live = {});
// The check and, when free, the take, in one step. A key without a row: true, nothing written.
bool TeHiroi_HaitaTake(platform::db::Connection& project, int key, std::string_view loginUser, SheetHolder& holder,
                       shell::UserPrompt& prompt, const SessionLiveness& live = {});
// ユーザー名 = loginUser for the key (false after a database error, shown).
bool TeHiroi_HaitaSet(platform::db::Connection& project, int key, std::string_view loginUser, shell::UserPrompt& prompt);
// ユーザー名 = '' for the key, only while loginUser holds it.
bool TeHiroi_HaitaClear(platform::db::Connection& project, int key, std::string_view loginUser, shell::UserPrompt& prompt);
// "ユーザー名： ｢" + holder + "｣ が ｢" + sheet name + "｣ データを編集中です。"
std::string TeHiroi_InUseText(const SheetHolder& holder);

}  // namespace estimator::project
