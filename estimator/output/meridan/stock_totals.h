#pragma once
// The material totals of the stock-length element totals (部材別集計定尺), which the text file
// reads in place of 部材別集計 when asked: one row per material of 部位別集計定尺, per wall-slit
// kind and per anchor-plate diameter, named from the project's material settings (concrete by the
// names master's names for the file). Rebuilt in one transaction: a failure leaves the rows as
// they were.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::output::meridan {

// (コンクリート強度, ＭＲ名称) of the names master's コンクリート名称, in strength order.
using ConcreteNames = std::vector<std::pair<std::string, std::string>>;

// The rows written.
long rebuildStockTotals(platform::db::Connection& project, const ConcreteNames& concreteNames);

}  // namespace estimator::output::meridan
