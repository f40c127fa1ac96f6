#pragma once
// Two maintenance commands of the project manager without a window of their own.
//
// Master repair (mnu_MST_A): only while no other user is logged in; holds 216 (checked in the
// same step), asks, then for each master database ends its idle connections and attaches it
// again from the master folder. The closing message names the masters whose steps failed.
//
// Project lock clearing (options item 4): asks, then holds the project under 404 in the same
// step as checking that nobody (the user included) has it, empties the project's screen locks
// and error-list holders and writes the single row of 物件排他 back, in one transaction, so a
// failure leaves the locks as they were.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/operations/project_copy.h"

namespace estimator::project::operations {

inline constexpr int kMasterRepairNumber = 216;
inline constexpr int kLockClearNumber = 404;

// The masters in the order they are repaired (without "Q80_").
const std::vector<std::string>& repairedMasters();

enum class MaintenanceEnd { Nothing, Refused, Cancelled, Done, Failed };

MaintenanceEnd repairMasters(OperationServices services, StepFailure failAt = {});
// name: the selected project without "Q80_"; blank: nothing.
MaintenanceEnd clearProjectLocks(OperationServices services, std::string_view name, StepFailure failAt = {});

}  // namespace estimator::project::operations
