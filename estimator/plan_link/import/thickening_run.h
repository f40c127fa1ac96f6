#pragma once
// The build-out of one import: its standards and tables loaded before anything converts, its
// builders installed in the converters' seam, and what it has to tell at the end of the run.
#include <string>

#include "estimator/plan_link/import/import_run.h"

namespace estimator::plan_link::import {

// Loads the standards and the bar tables into run.thickening and installs the build-out builders;
// the sections come from the run (prepareImport with thickening). run.thickening reads the slab
// list through conn, so the run must not outlive it. A database error reaches the caller (the
// import rolls back).
void prepareThickening(platform::db::Connection& conn, ImportRun& run);

// The members whose build-out stopped and the diameters that got no joints for a stock length
// of 0, one text; empty when there is nothing to tell.
std::string thickeningNotes(const ImportRun& run);

}  // namespace estimator::plan_link::import
