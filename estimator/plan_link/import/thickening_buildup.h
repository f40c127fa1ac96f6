#pragma once
// The floor build-up on a beam under placed slabs: a concrete build-up on the beam top filling the
// gap to the slab's underside, its formwork on both sides, main bars along the span and
// reinforcement bars across it, by the floor standard and the slab's own list row.
#include "estimator/plan_link/import/import_run.h"

namespace estimator::plan_link::import {

// Adds the span's main record and one or two reinforcement records to run.floorBuildUp; the
// slab's own bars from its 床一般リスト row (run.thickening.slabListItem), the adjustments read only.
// A count type that is not a number, or the enclosing length without a beam width, stops the
// span: its records so far stand and the message goes to run.thickening.errors.
void YukaMashi_Hari(ImportRun& run, PlacedSlabSpan& span);

}  // namespace estimator::plan_link::import
