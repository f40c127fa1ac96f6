#pragma once
// Layout texts with columns that repeat across a table: the lines of one column written once and
// repeated for each column, a fixed step to the right.
#include <string>
#include <string_view>

namespace estimator::output::reports {

// The lines of the first column, then of each further one: "{n}" stands for the column's number
// (1, 2, …) and "{+X}" for the position X moved right by stride per column.
std::string repeatColumns(std::string_view lines, int count, int stride);

}  // namespace estimator::output::reports
