#pragma once
// 梁フカシ基準 holds four beam build-out settings (キー 1 to 4) and a pointer row (キー 0) whose
// 主筋名称 names the one in force. This is the one reading of that pointer, for the build-out
// commands and their settings screen as for the plan import's thickening and its standards
// editor, so that all of them put the same setting in force.
#include "platform/db/connection.h"

namespace estimator::shell::lookups {

// The number of the setting in force: the pointer's number when it is a whole number (blanks
// about it allowed) from 1 whose row is there (the screens write 1 to 4; a row beyond them that
// another writer left is taken when the pointer names it); otherwise 1, as for no pointer row.
// Other writers or older projects may leave a Null, a blank or other text, or 0 (the pointer row
// itself); none of them names a setting.
int beamBuildoutSettingInForce(platform::db::Connection& db);

}  // namespace estimator::shell::lookups
