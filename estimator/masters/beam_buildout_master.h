#pragma once
// The company's beam build-out standard: the setting of キー 1 of 梁フカシ基準 in the
// standard-values master, which a new project copies. The master's screen edits the columns
// below (its anchorage and joint boxes three wide, the beam width four); saving writes them
// into the row of key 1 in one transaction, bound values, and leaves the row's other columns
// and the rows of the other keys as they were. A missing row is made.
#include <optional>
#include <vector>

#include "estimator/takeoff/buildout/hukashi_settings.h"

namespace estimator::masters {

inline constexpr int kMasterBuildOutKey = 1;

// The columns the master's screen writes, in its order (キー aside).
const std::vector<takeoff::buildout::SettingColumn>& masterBuildOutColumns();

std::optional<takeoff::buildout::HukashiSetting> readMasterBuildOut(platform::db::Connection& standards);
void saveMasterBuildOut(platform::db::Connection& standards, const takeoff::buildout::HukashiSetting& setting);

}  // namespace estimator::masters
