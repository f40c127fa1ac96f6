#pragma once
// The build-out of a beam span: per thickened face its concrete and formwork, then the main bars,
// stirrups and web bars of the build-out, from the beam's own bar groups or the beam setting the
// beam names (refilled into run.thickening.kijun.beam before the rows are made).
#include <string>
#include <string_view>

#include "estimator/plan_link/import/import_run.h"

namespace estimator::plan_link::import {

// A smaller main-bar diameter for the build-out: one or two sizes down from the section's, "16"
// at least; two blanks for a diameter not in the list or a step other than 1 and 2.
std::string Kei_Down(std::string_view diameter, int steps);

// A fixed stirrup length: perDiameter × diameter (rounded to 10 mm) when both are numbers, plus
// addition when that is a number.
long long ST_FixLen(std::string_view perDiameter, std::string_view addition, std::string_view diameter);

// The rows of one span. A thickness or pitch that is not a number, or a pitch setting of 0 that
// a count divides by, stops the span's build-out: the rows it made stand, the message goes to
// run.thickening.errors and the next span converts.
void Fukashi_Hari(ImportRun& run, const BeamThickening& beam);

}  // namespace estimator::plan_link::import
