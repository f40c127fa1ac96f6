#pragma once
// The per-country joint kinds of the elements in the per-element standards master
// (国際部位径別継手設定): a set of kinds per element and country, one per international bar
// diameter, keyed by 国コード. A country without rows starts with gas-pressure welds everywhere
// (the kind of a diameter without a row); a save rewrites the listed countries' rows of the
// elements in one transaction and keeps every other country's rows.
#include <map>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::standards {

// By 国コード: the kinds in the order of the international diameters.
using CountryJoints = std::map<int, std::vector<int>>;
// By 部位コード.
using ElementCountryJoints = std::map<int, CountryJoints>;

// The sets of the listed countries; throws StandardsError.
ElementCountryJoints readCountryJoints(platform::db::Connection& master, const std::vector<int>& elements,
                                       const std::vector<int>& countries);
// Throws StandardsError, rolled back.
void saveCountryJoints(platform::db::Connection& master, const ElementCountryJoints& sets);

}  // namespace estimator::standards
