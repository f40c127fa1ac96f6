#pragma once
// The company master of 拾い入力画面選択2 (basic-information database): for screens 1 to 25,
// whether a new project opens them in figure form (フラグ 1) or as their table (0). The boxes of
// the screens that have no figure form are always off.
#include <array>
#include <string>

#include "platform/db/connection.h"

namespace estimator::project::manager {

inline constexpr int kScreenChoiceCount = 25;
inline constexpr int kScreenChoiceLock = 401;  // the shared lock's processing number while it is edited

struct ScreenChoiceBox {
  int number;
  const char* caption;
  bool fixed;  // no figure form: always cleared and disabled
};

const std::array<ScreenChoiceBox, kScreenChoiceCount>& screenChoiceBoxes();

using ScreenChoiceFlags = std::array<bool, kScreenChoiceCount>;

// Box i is on when the row of キー i holds フラグ 1 (Null, 0, 2 or a missing row: off); the fixed
// boxes are always off. A database error reaches the caller.
ScreenChoiceFlags readScreenChoiceMaster(platform::db::Connection& basicInfo);

// Stores フラグ 1 or 0 for キー 1 to 25 (0 for the fixed boxes), adding the rows a master lacks;
// one transaction. Rows after 25 stay as they are.
void writeScreenChoiceMaster(platform::db::Connection& basicInfo, const ScreenChoiceFlags& flags);

}  // namespace estimator::project::manager
