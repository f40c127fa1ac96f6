#pragma once
// The project's code lists the figure screens' choice boxes offer: the chosen formwork kinds
// and the chosen structure divisions, read through the shared loaders.
#include <string>
#include <vector>

#include "estimator/takeoff/figure/figure_sheet.h"
#include "platform/db/connection.h"

namespace estimator::takeoff::figure {

// The chosen formwork kinds in 型枠種別 order, each the kind's first character as the sheets
// store it, shown as 型枠種別, separator, 変更名称.
std::vector<Choice> formworkChoices(platform::db::Connection& project, const std::string& separator);

// The chosen structure divisions with a name in 躯体区分コード order, each the code, shown as
// "code:name". A name of blanks only (single-byte white space or the ideographic space) is no
// division.
std::vector<Choice> divisionChoices(platform::db::Connection& project);

}  // namespace estimator::takeoff::figure
