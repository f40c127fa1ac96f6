#pragma once
// What the project window's "ﾌｧｲﾙ情報" shows of the open project: the state of its last
// calculation, when that ended, and the program versions that created and last calculated it,
// all from the first row of its table バージョン.
#include <string>

#include "platform/db/connection.h"

namespace estimator::shell::dialogs {

struct FileInformation {
  std::string state;         // "未計算" ... or "バージョンテーブル不正" without a row
  std::string calculatedAt;  // "2026/5/7  9:5": the parts as stored, without leading zeros
  std::string createdWith;   // "8.0.0019"
  std::string calculatedWith;
};

// The text of a チェック計算フラグ; "" for a value without one.
std::string calculationStateText(long long flag);

// A database error reaches the caller.
FileInformation readFileInformation(platform::db::Connection& project);

}  // namespace estimator::shell::dialogs
