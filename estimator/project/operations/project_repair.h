#pragma once
// The repair of a project (mnu_ba) and the data information update (Frm_DateUpdate).
//
// The repair holds the project under processing number 108 (checked free in the same step),
// asks, then ends the idle connections to its database, settles a placing of the name killed
// half-way (as the next copy or restore would), attaches it from CurrentFolder when it is not
// attached (ending any placing record still standing: what is attached is the project), and
// compacts it. The closing message says which steps failed, when any did. The list it was chosen
// from may be older than the settling: a move the settling finished is repaired in its target,
// a removal it finished leaves nothing to attach, and the closing message says which was
// finished. Another user's removal still at work on the name refuses the repair.
// The data information update writes the register's date and management number; a refused
// write says so. Its name is checked first as every command checks the names it touches, and only
// the row of the folder it was chosen from is written: a row naming another folder (the project
// moved since the list was read) or none (removed since) is refused.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "estimator/project/operations/project_copy.h"

namespace estimator::project::operations {

inline constexpr int kDateUpdateNumber = 101;

enum class RepairEnd { Refused, Cancelled, Repaired, Failed };

RepairEnd repairProject(OperationServices services, const std::string& name, StepFailure failAt = {});

// Opening Frm_DateUpdate (options item 6): the project checked free and held under 101.
bool openDateUpdate(OperationServices services, const std::string& name);
// OK of Frm_DateUpdate: false (after the message) when the date is not a date "YYYY/MM/DD" or
// the register refused the write; the dialog then stays open.
bool writeDateUpdate(OperationServices services, const std::string& name, std::string_view date,
                     std::string_view number);
// The date of a text "YYYY/MM/DD" (or "YYYY/M/D"); nothing when it is no valid date.
std::optional<std::chrono::year_month_day> parseDate(std::string_view text);

}  // namespace estimator::project::operations
