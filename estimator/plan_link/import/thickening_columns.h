#pragma once
// The build-out of a column storey: per thickened face its concrete and formwork, then the main
// bars and hoops of the build-out, from the member's own bars or the column standard.
#include "estimator/plan_link/import/import_run.h"

namespace estimator::plan_link::import {

// A thickness or width that is not a number stops the column's build-out: the rows it made
// stand, the message goes to run.thickening.errors and the next column converts.
void Conv_ZA_Hashira(ImportRun& run, const ColumnThickening& column);

}  // namespace estimator::plan_link::import
