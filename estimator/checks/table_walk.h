#pragma once
// What the element checks need to walk a table in キー order with the bar moving: the rows it
// holds and the key of its last row. A leaf, so that a list check, a take-off check and the
// step that runs them all take it without calling each other.
#include <string_view>

#include "estimator/checks/check_context.h"

namespace estimator::checks {

// The walk of one table: the percent base + (n × 20) div rows for the n-th of rows (the rows
// counted beforehand, so that a key of 0, Null or far above the count neither divides by zero
// nor stalls the bar).
int wallProgress(int base, long long n, long long rows);
// The rows a query would give, counted by SQLite.
long long wallRowCount(CheckContext& ctx, std::string_view table, std::string_view where);

// The キー of a table's last row in キー order, 0 when it has none: the progress of a pass is
// n × 100 div this key.
int lastKeyOf(CheckContext& ctx, std::string_view table, std::string_view where = {});

}  // namespace estimator::checks
