#pragma once
// The two operation rights of a login user (ログイン.権限２): character 1 the right to manage
// projects, character 2 the right to manage masters; a blank or missing character denies, any
// other grants. The project manager reads them once at its load (KengenRead), disables the
// controls a denied right forbids, and every guarded command asks again when it runs, so that a
// key or a pop-up that stayed on cannot go round a denied right.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::project::manager {

struct OperationRights {
  bool projects = false;
  bool masters = false;
};

// The rights a stored 権限２ grants (trailing blanks do not count).
OperationRights rightsOfText(std::string_view kengen);

// KengenRead: the login user's rights. A user without a row, a database error or a Null
// column grant nothing; the first two show why ("ｴﾗｰﾒｯｾｰｼﾞ", critical).
OperationRights KengenRead(platform::db::Connection& basicInfo, std::string_view loginUser, shell::UserPrompt& prompt);

enum class Right { None, Projects, Masters };

// Which right a command of the project manager needs.
Right rightOfCommand(std::string_view command);
// The controls (menus, menu items, tool buttons) disabled while a right is denied.
const std::vector<std::string>& controlsOfRight(Right right);
bool granted(const OperationRights& rights, Right right);

// Whether a command works on the files of a server root, which a server of the server engine
// does not have: the plan data sets (複写, 名前の変更, 削除 of 伏図データ, their saves and restores,
// the older version's sets taken over) and the IFC import (its converter's folders). On such a
// server the manager refuses them with serverFoldersRefusal before anything is done. (The
// data-list check compares the register with the server's schemas there.)
bool needsServerFolders(std::string_view command);
std::string serverFoldersRefusal(std::string_view serverName);

// The refusal of a guarded command reached while its right is denied.
inline constexpr std::string_view kNoRightText = "この操作を実行する権限がありません。";

}  // namespace estimator::project::manager
