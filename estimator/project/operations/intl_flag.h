#pragma once
// Bukken_IntlFlagRead: the international-rebar flag of a project that is not open (物件概要１.
// 国際鉄筋フラグ = 1), read on a connection of its own that is closed again.
#include <string_view>

#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"

namespace estimator::project::operations {

// -1 and the flag when it was read; 0 when the project has no such column (flag false, and
// with showMessage "対象の物件は再計算が必要です。物件を開き計算を実施してください。") or after a
// database error (shown, "エラーメッセージ").
int Bukken_IntlFlagRead(platform::db::Catalogue& catalogue, std::string_view projectDbName, bool showMessage,
                        bool& intlBarFlag, shell::UserPrompt& prompt);
// The same on a connection the caller holds.
int Bukken_IntlFlagRead(platform::db::Connection& project, bool showMessage, bool& intlBarFlag, shell::UserPrompt& prompt);

}  // namespace estimator::project::operations
