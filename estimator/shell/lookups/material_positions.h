#pragma once
// Positions of a material among the materials chosen for the project (選択区分 = 1), in the
// order the material combos of the list detail screens list them: entry 0 of such a combo is
// blank and entry n the n-th chosen material, so the position is the combo index to select and
// 0 selects the blank entry. Database errors pass to the caller.
#include <string_view>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

// Position of the formwork kind among the chosen 物件概要３型枠 rows (型枠種別 order); the kind
// is compared as it stands.
int Katawaku_Pos(platform::db::Connection& project, std::string_view kind);
// Position of the concrete strength among the chosen 物件概要３コンクリート rows; compared as it
// stands.
int Con_Pos(platform::db::Connection& project, std::string_view strength);
// Position of the bar grade among the chosen 物件概要３鉄筋 rows; both sides trimmed.
int Zaisyu_Pos(platform::db::Connection& project, std::string_view grade);

}  // namespace estimator::shell::lookups
