#pragma once
// Existence tests on database objects. Names are table and column names of the system, never
// input; both widths of a name find the same object.
#include <exception>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace estimator::shell {

// Number of objects of that name (0: none).
int Table_Chk(platform::db::Connection& conn, std::string_view name);
// True when the table has the column.
bool Column_Chk(platform::db::Connection& conn, std::string_view table, std::string_view column);

// What a project that lacks a part it must hold is answered with, instead of the engine's words.
inline constexpr std::string_view kRepairHint = "物件管理の修復を実行してください。";
// What a project operation says of a project whose database it could not attach or set aside, or
// of one left of itself under a name: the repair in the project manager takes it back.
inline constexpr std::string_view kInvalidDatabase = "データベースが不正です。修復して下さい。";
// What mends a project list whose rows no longer match the projects (a row an undo could not put
// back): the list check of the options menu.
inline constexpr std::string_view kListCheckHint = "ｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してください。";
// Whether an error says so: a table the project must hold is gone (whichever table, found by
// whichever statement), or the database cannot be reached or read as the one its name says.
bool needsRepair(const std::exception& error);
// What a user is told of an error: the repair hint where needsRepair says so, else the error's
// own description. Every message that passes an engine's error on takes its text from here.
std::string errorText(const std::exception& error);

}  // namespace estimator::shell
