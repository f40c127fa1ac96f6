#pragma once
// A generated sheet taken and written in one step: the lowest free key allocated, its rows
// written and its lock set for the user, in one transaction. A failure anywhere (a row that
// cannot be written, the lock) rolls all of it back: no sheet is taken and no row stays.
#include <functional>
#include <string>

#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::groundwork {

// The list position bases of the two generators' new sheets: the ground-work sheet stands
// after them with 51, the earthwork import's with 21 as every other new sheet.
inline constexpr int kGroundworkOrderBase = 51;
inline constexpr int kPlanImportOrderBase = 21;

// fill writes the sheet's rows (into the given key, inside the transaction) and gives false
// when it stopped, which rolls back too. The key of the new sheet, or 0: no free key (the
// 20-sheet message has been shown) or fill stopped. Database errors reach the caller, with
// nothing written.
int createSheet(platform::db::Connection& project, const std::string& name, int orderBase, const std::string& loginUser,
                shell::UserPrompt& prompt, const std::function<bool(sheets::SheetKey)>& fill);

// The ground-work sheet named name: its rows built from the project (GroundworkRun), then the
// sheet taken, written and locked in one transaction (base 51); a project with nothing to take
// gets the headings, the totals without terms and the additional items. The key, or 0 (no free
// key).
// Database errors and a beam line's multiplier that is not whole reach the caller, nothing
// written.
int createGroundworkSheet(platform::db::Connection& project, const std::string& name, int floorMode,
                          const std::string& loginUser, shell::UserPrompt& prompt, platform::db::Connection* master);

}  // namespace estimator::earthwork::groundwork
