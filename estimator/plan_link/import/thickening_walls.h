#pragma once
// The build-out of a wall line: per thickened face its concrete, a blank formwork item and the
// vertical and horizontal bars of the build-out.
#include "estimator/plan_link/import/import_run.h"

namespace estimator::plan_link::import {

// A height, width or pitch it cannot use (a pitch 0 in the line and the standard included)
// stops the wall's build-out: the rows made stand, the message goes to run.thickening.errors.
void Conv_ZA_Kabe(ImportRun& run, const WallThickening& wall);

}  // namespace estimator::plan_link::import
